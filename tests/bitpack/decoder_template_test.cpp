// The template array against a second transcription: the instruction
// listing in decoder_template.asm, assembled by nasm.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "bitpack/decoder_template.h"
#include "tests/support/nasm.h"
#include "tests/support/pictures.h"

namespace {

TEST(DecoderTemplate, MatchesTheAssembledListing) {
  const testing_support::Bytes assembled = testing_support::AssembleWithNasm(
      std::string(VELK_TEST_SOURCE_DIR) + "/bitpack/decoder_template.asm");
  ASSERT_EQ(assembled.size(), bitpack::kDecoderTemplateBytes);
  for (std::size_t i = 0; i < assembled.size(); ++i) {
    char where[16];
    std::snprintf(where, sizeof where, "%03zXh", 0x100 + i);
    EXPECT_EQ(static_cast<unsigned>(bitpack::kDecoderTemplate[i]),
              static_cast<unsigned>(assembled[i]))
        << "at offset " << where;
  }
}

}  // namespace
