// The stub constant against a second transcription: the nasm source written
// from the instruction listing, assembled here.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

#include "lzwpack/decoder_stub.h"
#include "tests/support/pictures.h"
#include "tests/support/scratch_dir.h"

namespace {

TEST(LzwDecoderStub, MatchesTheAssembledListing) {
  testing_support::ScratchDir dir;
  const std::string source = std::string(VELK_TEST_SOURCE_DIR) + "/lzwpack/decoder_stub.asm";
  const std::string out = dir.File("stub.bin");
  const std::string command = std::string("'") + NASM_EXECUTABLE + "' -f bin -o '" + out + "' '" + source + "'";
  ASSERT_EQ(std::system(command.c_str()), 0) << command;
  const auto assembled = testing_support::ReadBytes(out);
  ASSERT_EQ(assembled.size(), lzwpack::kStubSize);
  for (std::size_t i = 0; i < assembled.size(); ++i) {
    char at[8];
    std::snprintf(at, sizeof at, "%04zXh", i + 0x100);
    EXPECT_EQ(assembled[i], lzwpack::LzwDecoderStub[i]) << "at COM offset " << at;
  }
}

}  // namespace
