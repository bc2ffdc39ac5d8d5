// The emitted blocks of the generated program, byte for byte, against an
// independent assembly of the same instructions with nasm
// (generated_program.asm); and where the data stream starts.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "genpack/bit_routines.h"
#include "genpack/palette.h"
#include "genpack/palette_decoder.h"
#include "genpack/pixel_decoder.h"
#include "genpack/startup_code.h"
#include "genpack/token.h"
#include "tests/genpack/test_bits.h"
#include "tests/support/nasm.h"
#include "tests/support/scratch_dir.h"

namespace genpack {
namespace {

using genpack_test::Bytes;

// A picture of six colours whose chain has records of classes 6 1 2 6 1.
std::unique_ptr<WorkPicture> SixColourPicture() {
  auto p = std::make_unique<WorkPicture>();
  const std::uint8_t palette[] = {0, 0, 0, 20, 20, 20, 40, 0, 0, 21, 21, 20, 41, 1, 1, 22, 20, 20};
  std::copy(std::begin(palette), std::end(palette), p->Palette());
  for (int i = 0; i < 6; ++i) p->Pixels()[1000 + i] = static_cast<std::uint8_t>(i);
  return p;
}

constexpr std::uint16_t kPaintStart = 1234, kTokenCount = 77;

// The program of that palette with a token loop for kPaintStart/kTokenCount
// and two literal tokens behind the records.
Bytes FullProgram(std::size_t* dataBytes) {
  auto picture = SixColourPicture();
  CodeImage image;
  PreparePalette(image, *picture);
  Token literal;
  literal.pixel = 0x5A;
  WriteToken(image, literal);
  WriteToken(image, literal);
  EmitPixelDecoder(image, kPaintStart, kTokenCount);
  EmitBitRoutines(image);
  image.DataWriter().Done();
  *dataBytes = image.DataLength();
  return image.FinishImage();
}

// The code of a program with all four blocks, as the tables give their sizes.
std::size_t CodeBytes() {
  return BlockSize(StartupCodeRows()) + BlockSize(PaletteDecoderRows()) +
         BlockSize(PixelDecoderRows()) + BlockSize(BitRoutineRows());
}

TEST(CodeBlocks, TheDataStreamFollowsTheCode) {
  std::size_t dataBytes = 0;
  const Bytes program = FullProgram(&dataBytes);
  const std::size_t code = CodeBytes();
  ASSERT_EQ(program.size(), code + dataBytes);
  // The records (63 bits), then the two literals from the next bit on.
  EXPECT_EQ(dataBytes, 11u);
  EXPECT_EQ(program[code + 7] & 1, 1);  // bit 64: the first literal's prefix 10
}

// Assembles generated_program.asm with the given definitions and data stream.
Bytes Nasm(std::vector<std::string> options, const Bytes& data) {
  testing_support::ScratchDir dir;
  dir.Write("data.bin", data);
  options.push_back("-DDATAFILE=\"" + dir.File("data.bin") + "\"");
  return testing_support::AssembleWithNasm(
      std::string(VELK_TEST_SOURCE_DIR) + "/genpack/generated_program.asm", options);
}

TEST(CodeBlocks, MatchAnIndependentAssembly) {
  std::size_t dataBytes = 0;
  const Bytes program = FullProgram(&dataBytes);
  const Bytes data(program.end() - static_cast<long>(dataBytes), program.end());
  const Bytes nasm = Nasm({"-DRECORDS=5", "-DPAINTSTART=" + std::to_string(kPaintStart),
                           "-DTOKENCOUNT=" + std::to_string(kTokenCount)},
                          data);
  ASSERT_EQ(nasm.size(), program.size());
  for (std::size_t i = 0; i < program.size(); ++i)
    EXPECT_EQ(program[i], nasm[i]) << "offset " << std::hex << i;
}

TEST(CodeBlocks, ProgramWithoutPaletteOrPixelsMatchesItsAssembly) {
  CodeImage image;
  EmitStartupCode(image);
  EmitPixelDecoder(image, 0, 0);
  EmitBitRoutines(image);
  const Bytes program = image.FinishImage();
  EXPECT_EQ(program.size(), BlockSize(StartupCodeRows()) + BlockSize(BitRoutineRows()));
  EXPECT_EQ(program, Nasm({"-DNOPALETTE", "-DNOTOKENS"}, {}));
}

}  // namespace
}  // namespace genpack
