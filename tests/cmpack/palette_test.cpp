// Palette reduction and order, and the symbols of the palette.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "cmpack/palette.h"
#include "common/raw_picture.h"
#include "tests/cmpack/stress_pictures.h"

namespace {

using cmpack::Colour;
using testing_support::Bytes;

// The colour pixel i shows in `picture` (masked to what a DAC keeps).
Colour Shown(const Bytes& picture, std::size_t i) {
  const std::uint8_t* e = &picture[3 * picture[raw::kPixelOffset + i]];
  return {static_cast<std::uint8_t>(e[0] & 63), static_cast<std::uint8_t>(e[1] & 63),
          static_cast<std::uint8_t>(e[2] & 63)};
}

TEST(Reduce, EveryOrderKeepsEveryPixelsColourWithOneEntryPerColour) {
  std::vector<cmpack_testing::NamedPicture> pictures = cmpack_testing::StressPictures();
  pictures.push_back({"heroes-title", testing_support::SharedPicture("heroes-title")});
  for (const auto& [name, picture] : pictures)
    for (cmpack::PaletteOrder order : cmpack::kPaletteOrders) {
      SCOPED_TRACE(name + " order " + std::to_string(static_cast<int>(order)));
      const cmpack::ReducedPicture r = cmpack::Reduce(picture, order);
      const std::set<Colour> distinct(r.colours.begin(), r.colours.end());
      EXPECT_EQ(distinct.size(), r.colours.size());
      std::vector<bool> used(r.colours.size(), false);
      unsigned wrong = 0;
      for (std::size_t i = 0; i < raw::kPixelCount; ++i) {
        ASSERT_LT(r.pixels[i], r.colours.size());
        used[r.pixels[i]] = true;
        wrong += r.colours[r.pixels[i]] != Shown(picture, i);
      }
      EXPECT_EQ(wrong, 0u);
      EXPECT_TRUE(std::all_of(used.begin(), used.end(), [](bool u) { return u; }))
          << "unused entry kept";
    }
}

TEST(Reduce, CountsThePixelsNoDacShows) {
  Bytes palette(raw::kPaletteBytes, 0);
  palette[3] = 64;       // entry 1: red 64 shows as 0, the colour of entry 0
  palette[6 + 2] = 200;  // entry 2: blue 200
  Bytes pixels(raw::kPixelCount, 0);
  for (std::size_t i = 0; i < 100; ++i) pixels[i] = 1;
  for (std::size_t i = 100; i < 130; ++i) pixels[i] = 2;
  const auto r = cmpack::Reduce(testing_support::MakePicture(palette, pixels),
                                cmpack::PaletteOrder::kFirstUse);
  EXPECT_EQ(r.unshowablePixels, 130u);
  EXPECT_EQ(r.colours.size(), 2u);  // entries 0 and 1 look alike on a DAC
}

TEST(Reduce, OrdersAsNamed) {
  // Colours: 0 grey 30 (most used), 1 white, 2 black, 3 grey 28, first used in that order.
  Bytes palette(raw::kPaletteBytes, 0);
  const std::uint8_t levels[] = {30, 63, 0, 28};
  for (unsigned e = 0; e < 4; ++e)
    palette[3 * e] = palette[3 * e + 1] = palette[3 * e + 2] = levels[e];
  Bytes pixels(raw::kPixelCount, 0);
  pixels[1] = 1;
  pixels[2] = 2;
  for (std::size_t i = 3; i < 10; ++i) pixels[i] = 3;
  const Bytes picture = testing_support::MakePicture(palette, pixels);
  auto levelsIn = [&](cmpack::PaletteOrder order) {
    std::vector<int> out;
    for (const Colour& c : cmpack::Reduce(picture, order).colours) out.push_back(c[0]);
    return out;
  };
  EXPECT_EQ(levelsIn(cmpack::PaletteOrder::kFirstUse), (std::vector<int>{30, 63, 0, 28}));
  EXPECT_EQ(levelsIn(cmpack::PaletteOrder::kFrequency), (std::vector<int>{30, 28, 63, 0}));
  EXPECT_EQ(levelsIn(cmpack::PaletteOrder::kLuminance), (std::vector<int>{0, 28, 30, 63}));
  EXPECT_EQ(levelsIn(cmpack::PaletteOrder::kNearestChain), (std::vector<int>{0, 28, 30, 63}));
  EXPECT_EQ(levelsIn(cmpack::PaletteOrder::kNearestChainFromCommonest),
            (std::vector<int>{30, 28, 0, 63}));
  EXPECT_EQ(levelsIn(cmpack::PaletteOrder::kSplitByRange), (std::vector<int>{0, 28, 30, 63}));
  EXPECT_EQ(levelsIn(cmpack::PaletteOrder::kSplitByVariance), (std::vector<int>{0, 28, 30, 63}));
  EXPECT_EQ(levelsIn(cmpack::PaletteOrder::kSplitPca), (std::vector<int>{0, 28, 30, 63}));
}

// The split orders put colours that differ in one channel into different
// halves of the tree first, at the power of two the tree splits at.
TEST(Reduce, SplitOrdersHalveAsTheTreeHalves) {
  // Six colours: red 0 or 60, green 0..2 (narrow); five pixels of each.
  Bytes palette(raw::kPaletteBytes, 0);
  const int red[] = {60, 0, 60, 0, 60, 0};
  for (unsigned e = 0; e < 6; ++e)
    palette[3 * e] = static_cast<std::uint8_t>(red[e]),
                palette[3 * e + 1] = static_cast<std::uint8_t>(e / 2);
  Bytes pixels(raw::kPixelCount, 0);
  for (std::size_t i = 0; i < raw::kPixelCount; ++i) pixels[i] = static_cast<std::uint8_t>(i % 6);
  const Bytes picture = testing_support::MakePicture(palette, pixels);
  for (cmpack::PaletteOrder order :
       {cmpack::PaletteOrder::kSplitByRange, cmpack::PaletteOrder::kSplitByVariance,
        cmpack::PaletteOrder::kSplitPca}) {
    const auto r = cmpack::Reduce(picture, order);
    ASSERT_EQ(r.colours.size(), 6u);
    // The first four (the tree's first half of 8) hold the three dark reds
    // and one bright.
    std::vector<int> reds, greens;
    for (const Colour& c : r.colours) reds.push_back(c[0]), greens.push_back(c[1]);
    EXPECT_EQ(reds, (std::vector<int>{0, 0, 0, 60, 60, 60}));
    // Split by one channel, green rises within each half of two; the
    // principal axis of the first four leans against green instead.
    if (order == cmpack::PaletteOrder::kSplitPca)
      EXPECT_EQ(greens, (std::vector<int>{1, 2, 0, 0, 1, 2}));
    else
      EXPECT_EQ(greens, (std::vector<int>{0, 1, 2, 0, 1, 2}));
  }
}

TEST(StreamSymbols, PaletteAsSixBitDeltasThenPixels) {
  cmpack::ReducedPicture r;
  r.colours = {{10, 0, 63}, {5, 1, 0}};
  r.pixels.assign(raw::kPixelCount, 1);
  const auto s = cmpack::StreamSymbols(r);
  ASSERT_EQ(s.size(), 6 + raw::kPixelCount);
  EXPECT_EQ(std::vector<int>(s.begin(), s.begin() + 6), (std::vector<int>{10, 0, 63, 59, 1, 1}));
  EXPECT_EQ(s[6], 1);
  EXPECT_EQ(s.back(), 1);
}

}  // namespace
