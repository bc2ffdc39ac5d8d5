// The template array against a second transcription: the instruction
// listing in decoder_template.asm, assembled by nasm.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "bitpack/decoder_template.h"
#include "tests/support/pictures.h"
#include "tests/support/scratch_dir.h"

namespace {

TEST(DecoderTemplate, MatchesTheAssembledListing) {
  testing_support::ScratchDir dir;
  const std::string source = std::string(VELK_TEST_SOURCE_DIR) + "/bitpack/decoder_template.asm";
  const std::string out = dir.File("template.bin");
  const std::string command = std::string("'") + NASM_EXECUTABLE + "' -f bin -o '" + out + "' '" + source + "'";
  ASSERT_EQ(std::system(command.c_str()), 0) << command;
  const testing_support::Bytes assembled = testing_support::ReadBytes(out);
  ASSERT_EQ(assembled.size(), bitpack::kDecoderTemplateBytes);
  for (std::size_t i = 0; i < assembled.size(); ++i) {
    char where[16];
    std::snprintf(where, sizeof where, "%03zXh", 0x100 + i);
    EXPECT_EQ(static_cast<unsigned>(bitpack::kDecoderTemplate[i]), static_cast<unsigned>(assembled[i]))
        << "at offset " << where;
  }
}

}  // namespace
