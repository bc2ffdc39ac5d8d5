// The stub constant against a second transcription: the nasm source written
// from the instruction listing, assembled here.
#include <gtest/gtest.h>

#include <cstdio>

#include "lzwpack/decoder_stub.h"
#include "tests/support/nasm.h"

namespace {

TEST(LzwDecoderStub, MatchesTheAssembledListing) {
  const auto assembled = testing_support::AssembleWithNasm(std::string(VELK_TEST_SOURCE_DIR) +
                                                           "/lzwpack/decoder_stub.asm");
  ASSERT_EQ(assembled.size(), lzwpack::kStubSize);
  for (std::size_t i = 0; i < assembled.size(); ++i) {
    char at[8];
    std::snprintf(at, sizeof at, "%04zXh", i + 0x100);
    EXPECT_EQ(assembled[i], lzwpack::LzwDecoderStub[i]) << "at COM offset " << at;
  }
}

}  // namespace
