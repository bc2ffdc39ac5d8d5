// The bit writer's placement and the number code, checked against bit
// strings written out by hand.
#include <gtest/gtest.h>

#include <string>

#include "bitpack/bit_stream.h"
#include "bitpack/number_code.h"
#include "tests/bitpack/stream_bits.h"

namespace {

using bitpack::BitStream;

using bitpack_test::Bits;

TEST(BitStream, FirstBitIsLowBitOfFirstByte) {
  BitStream s;
  for (char c : std::string("1011000011")) s.AppendBit(c == '1');
  ASSERT_EQ(s.BitCount(), 10u);
  // Bits 0..7 into byte 0 from the bottom up, bits 8 and 9 into byte 1; the
  // bits above the last one stay 0.
  ASSERT_EQ(s.Bytes().size(), 2u);
  EXPECT_EQ(s.Bytes()[0], 0b00001101);
  EXPECT_EQ(s.Bytes()[1], 0b00000011);
}

TEST(BitStream, FieldsGoMostSignificantBitFirstAndHighBitsAreIgnored) {
  struct Case {
    std::uint16_t value;
    unsigned count;
    const char* bits;
  } cases[] = {
      {0x0005, 3, "101"},      {0xFFF5, 3, "101"},  // bits above the count ignored
      {0x0001, 8, "00000001"}, {0x8001, 16, "1000000000000001"},
      {0x0002, 1, "0"},
  };
  for (const Case& c : cases) {
    BitStream s;
    s.AppendBits(c.value, c.count);
    EXPECT_EQ(Bits(s), c.bits) << c.value << "/" << c.count;
  }
}

TEST(BitStream, ThirtyTwoBitWordsSeeTheSameBits) {
  // The decoder tests bit k in the little-endian word at byte 4 * (k / 32).
  BitStream s;
  for (unsigned k = 0; k < 80; ++k) s.AppendBit((k * 7 + k / 3) % 5 == 0);
  const auto& b = s.Bytes();
  ASSERT_EQ(b.size(), 10u);
  for (unsigned k = 0; k < 64; ++k) {
    const std::size_t at = 4 * (k / 32);
    const std::uint32_t word =
        b[at] | b[at + 1] << 8 | b[at + 2] << 16 | std::uint32_t{b[at + 3]} << 24;
    EXPECT_EQ((word >> (k % 32)) & 1, (k * 7 + k / 3) % 5 == 0 ? 1u : 0u) << k;
  }
}

TEST(BitStream, EightTimesMBitsFillExactlyMBytes) {
  BitStream s;
  s.AppendBits(0xFFFF, 16);
  EXPECT_EQ(s.Bytes().size(), 2u);
  s.AppendBit(0);
  EXPECT_EQ(s.Bytes().size(), 3u);
}

TEST(WriteNumber, CodesAtEveryWidthBoundary) {
  struct Case {
    std::uint16_t value;
    bitpack::NumberCode code;
    const char* bits;  // prefix, 0, then the value in the width
    // clang-format off
  } cases[] = {
      // length set: widths 2, 5, 9, 14
      {0, bitpack::kLengthCode, "0" "00"},
      {3, bitpack::kLengthCode, "0" "11"},
      {4, bitpack::kLengthCode, "10" "00100"},
      {31, bitpack::kLengthCode, "10" "11111"},
      {32, bitpack::kLengthCode, "110" "000100000"},
      {511, bitpack::kLengthCode, "110" "111111111"},
      {512, bitpack::kLengthCode, "1110" "00001000000000"},
      {16381, bitpack::kLengthCode, "1110" "11111111111101"},
      // distance set: widths 5, 9, 12, 14
      {0, bitpack::kDistanceCode, "0" "00000"},
      {31, bitpack::kDistanceCode, "0" "11111"},
      {32, bitpack::kDistanceCode, "10" "000100000"},
      {511, bitpack::kDistanceCode, "10" "111111111"},
      {512, bitpack::kDistanceCode, "110" "001000000000"},
      {4095, bitpack::kDistanceCode, "110" "111111111111"},
      {4096, bitpack::kDistanceCode, "1110" "01000000000000"},
      {16383, bitpack::kDistanceCode, "1110" "11111111111111"},
  };
  // clang-format on
  for (const Case& c : cases) {
    BitStream s;
    bitpack::WriteNumber(&s, c.value, c.code);
    EXPECT_EQ(Bits(s), c.bits) << c.value << " start " << c.code.startWidth;
  }
}

}  // namespace
