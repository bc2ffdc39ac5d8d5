// Where the costs of small, known streams land: each token's bits on the
// pixels it covers, evenly, and nothing on the others.
#include <gtest/gtest.h>

#include <vector>

#include "bitpack/pack.h"
#include "common/raw_picture.h"
#include "genpack/pack.h"
#include "lzwpack/pack.h"
#include "tests/support/pictures.h"

namespace {

using testing_support::Bytes;

packing::PackResult WithCosts(packing::PackResult (*pack)(std::span<const std::uint8_t>,
                                                          const packing::PackOptions&),
                              const Bytes& picture) {
  packing::PackOptions options;
  options.wantCosts = true;
  return pack(picture, options);
}

TEST(CostMap, BitpackLeavesUncodedRowsFreeAndSpreadsAMatch) {
  // All pixels 0: rows 0 to 9 are never coded; the first token, at row 10,
  // is the longest match, 16383 zeros at distance 1: flag (1), length field
  // 16381 in the length set (4 + 14) and distance field 0 (1 + 5).
  const packing::PackResult r = WithCosts(bitpack::PackPicture, testing_support::ZeroPicture());
  ASSERT_TRUE(r.Produced());
  const std::vector<double>& bits = r.costs.pixelBits;
  ASSERT_EQ(bits.size(), raw::kPixelCount);
  for (std::size_t i = 0; i < 3200; ++i) ASSERT_EQ(bits[i], 0.0) << i;
  for (std::size_t i : {std::size_t{3200}, std::size_t{3200 + 16382}})
    EXPECT_DOUBLE_EQ(bits[i], 25.0 / 16383) << i;
}

TEST(CostMap, LzwStringsShareTheirCodesBits) {
  // All pixels 0: the codes stand for 1, 2, 3, ... zeros, each 9 bits wide
  // at first.
  const packing::PackResult r = WithCosts(lzwpack::PackPicture, testing_support::ZeroPicture());
  ASSERT_TRUE(r.Produced());
  const std::vector<double>& bits = r.costs.pixelBits;
  ASSERT_EQ(bits.size(), raw::kPixelCount);
  EXPECT_DOUBLE_EQ(bits[0], 9.0);
  EXPECT_DOUBLE_EQ(bits[1], 4.5);
  EXPECT_DOUBLE_EQ(bits[2], 4.5);
  for (std::size_t i = 3; i < 6; ++i) EXPECT_DOUBLE_EQ(bits[i], 3.0) << i;
  for (std::size_t i = 6; i < 10; ++i) EXPECT_DOUBLE_EQ(bits[i], 9.0 / 4) << i;
  EXPECT_DOUBLE_EQ(r.costs.paletteBits, 8.0 * raw::kPaletteBytes);
}

TEST(CostMap, GenpackTokenAndPaletteRecord) {
  // Five pixels in colour 4 and nothing else: one palette record sent whole
  // (4 + 3 x 6 bits) and one token on the five pixels. The colour becomes
  // index 1, so the cheapest token copies five of the cleared zeros before
  // them adding 1 (4 + 3 + 3 bits, and distance value 1 in 4 + 1), cheaper
  // than a run (4 + 4 + 8); 3 bits complete the last byte.
  Bytes picture = testing_support::ZeroPicture();
  picture[3 * 4] = 10;
  picture[3 * 4 + 1] = 20;
  picture[3 * 4 + 2] = 30;
  for (std::size_t i = 640; i < 645; ++i) picture[raw::kPixelOffset + i] = 4;
  const packing::PackResult r = WithCosts(genpack::PackPicture, picture);
  ASSERT_TRUE(r.Produced());
  const std::vector<double>& bits = r.costs.pixelBits;
  ASSERT_EQ(bits.size(), raw::kPixelCount);
  for (std::size_t i = 0; i < raw::kPixelCount; ++i)
    ASSERT_DOUBLE_EQ(bits[i], i >= 640 && i < 645 ? 15.0 / 5 : 0.0) << i;
  EXPECT_DOUBLE_EQ(r.costs.paletteBits, 22.0);
  EXPECT_DOUBLE_EQ(r.costs.otherBits, 3.0);
  EXPECT_EQ(r.program.size() - r.decoderBytes, 5u);
}

}  // namespace
