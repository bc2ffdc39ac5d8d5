// The emitted blocks of the generated program, byte for byte: against the
// bytes of their instruction listings, and against an independent assembly
// of the same instructions with nasm (generated_program.asm).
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
#include "genpack/token_writer.h"
#include "tests/genpack/listed_program.h"
#include "tests/genpack/test_bits.h"
#include "tests/support/nasm.h"
#include "tests/support/scratch_dir.h"

namespace genpack {
namespace {

using genpack_test::Bytes;
namespace listing = genpack_listing;

struct Slots {
  std::uint16_t data = 0, bss = 0, records = 0, paintStart = 0, tokenCount = 0;
};

void AppendListed(std::span<const int> block, const Slots& slots, Bytes* out) {
  std::uint16_t word = 0;
  for (int b : block) {
    switch (b) {
      case listing::kData: word = slots.data; break;
      case listing::kBss: word = slots.bss; break;
      case listing::kRecords: word = slots.records; break;
      case listing::kPaintStart: word = slots.paintStart; break;
      case listing::kTokenCount: word = slots.tokenCount; break;
      case listing::kHigh:
        out->push_back(static_cast<std::uint8_t>(word >> 8));
        continue;
      default:
        out->push_back(static_cast<std::uint8_t>(b));
        continue;
    }
    out->push_back(static_cast<std::uint8_t>(word & 0xFF));
  }
}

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

TEST(CodeBlocks, SizesOfTheTables) {
  EXPECT_EQ(BlockSize(StartupCodeRows()), 16u);
  EXPECT_EQ(BlockSize(PaletteDecoderRows()), 87u);
  EXPECT_EQ(BlockSize(PixelDecoderRows()), 159u);
  EXPECT_EQ(BlockSize(BitRoutineRows()), 128u);
}

TEST(CodeBlocks, MatchTheListings) {
  std::size_t dataBytes = 0;
  const Bytes program = FullProgram(&dataBytes);
  constexpr std::size_t kCode = 16 + 87 + 159 + 128;
  ASSERT_EQ(program.size(), kCode + dataBytes);
  Slots slots;
  slots.data = static_cast<std::uint16_t>(0x100 + kCode);
  slots.bss = static_cast<std::uint16_t>(0x100 + kCode + dataBytes);
  slots.records = 5;
  slots.paintStart = kPaintStart;
  slots.tokenCount = kTokenCount;
  Bytes expected;
  AppendListed(listing::kStartupCode, slots, &expected);
  AppendListed(listing::kPaletteDecoder, slots, &expected);
  AppendListed(listing::kTokenLoop, slots, &expected);
  AppendListed(listing::kBitRoutines, slots, &expected);
  const Bytes code(program.begin(), program.begin() + kCode);
  for (std::size_t i = 0; i < kCode; ++i)
    EXPECT_EQ(code[i], expected[i]) << "code offset " << std::hex << i;
  // The records (63 bits), then the two literals from the next bit on.
  EXPECT_EQ(dataBytes, 11u);
  EXPECT_EQ(program[kCode + 7] & 1, 1);  // bit 64: the first literal's prefix 10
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
  EXPECT_EQ(program.size(), 16u + 128u);
  EXPECT_EQ(program, Nasm({"-DNOPALETTE", "-DNOTOKENS"}, {}));
}

}  // namespace
}  // namespace genpack
