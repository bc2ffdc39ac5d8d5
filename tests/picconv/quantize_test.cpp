// True-colour pictures to 256 colours: few colours kept exactly, many reduced
// within a stated error, with colours the DAC shows without loss.
#include "picconv/quantize.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "common/raw_picture.h"
#include "picconv/convert.h"
#include "picconv/dac_colour.h"
#include "tests/picconv/picture_files.h"

namespace {

using picconv::Image;
using picconv::Rgb;

Image TrueColour(std::size_t w, std::size_t h, auto colourAt) {
  Image image;
  image.width = w;
  image.height = h;
  for (std::size_t y = 0; y < h; ++y)
    for (std::size_t x = 0; x < w; ++x) {
      const Rgb c = colourAt(x, y);
      for (std::uint8_t v : {c.r, c.g, c.b}) image.pixels.push_back(v);
    }
  return image;
}

// A smooth gradient over the whole screen: red across, green down, blue
// along the diagonal; about 50000 distinct colours.
Image Gradient() {
  return TrueColour(raw::kWidth, raw::kHeight, [](std::size_t x, std::size_t y) {
    return Rgb{static_cast<std::uint8_t>(x * 255 / 319), static_cast<std::uint8_t>(y * 255 / 199),
               static_cast<std::uint8_t>((x + y) * 255 / 518)};
  });
}

// As a VGA shows a colour: each value's top six bits, widened.
Rgb OnTheDac(const Rgb& c) {
  return {picconv::Widen(picconv::DacFrom8Bit(c.r)), picconv::Widen(picconv::DacFrom8Bit(c.g)),
          picconv::Widen(picconv::DacFrom8Bit(c.b))};
}

TEST(ReduceColours, AFewColoursAreKeptAsDacColoursInTheOrderTheyAppear) {
  const Rgb colours[] = {{9, 9, 9}, {255, 0, 0}, {0, 128, 255}, {17, 34, 51}};
  const Image image = TrueColour(raw::kWidth, raw::kHeight, [&](std::size_t x, std::size_t y) {
    return colours[(x / 10 + y / 10) % 4];
  });
  std::string error;
  const auto r = picconv::ReduceColours(image, false, &error);
  ASSERT_TRUE(r) << error;
  EXPECT_TRUE(r->exact);
  EXPECT_EQ(r->sourceColours, 4u);
  EXPECT_EQ(r->dacColours, 4u);
  EXPECT_EQ(r->indexed.palette,
            (std::vector<Rgb>{{8, 8, 8}, {255, 0, 0}, {0, 130, 255}, {16, 32, 48}}));
  for (std::size_t i = 0; i < image.PixelCount(); ++i)
    ASSERT_EQ(r->indexed.ColourAt(i), OnTheDac(image.ColourAt(i))) << i;
}

TEST(ReduceColours, ExactlyTwoHundredFiftySixIsStillExactAndOneMoreIsNot) {
  for (std::size_t count : {256u, 257u}) {
    const Image image = TrueColour(raw::kWidth, raw::kHeight, [&](std::size_t x, std::size_t y) {
      const std::size_t k = (y * raw::kWidth + x) % count;
      return Rgb{static_cast<std::uint8_t>((k & 63) << 2), static_cast<std::uint8_t>((k >> 6) << 2),
                 28};
    });
    std::string error;
    const auto r = picconv::ReduceColours(image, false, &error);
    ASSERT_TRUE(r) << error;
    EXPECT_EQ(r->exact, count == 256) << count;
    EXPECT_EQ(r->sourceColours, count);
    EXPECT_LE(r->indexed.palette.size(), 256u);
  }
}

// The mean distance between 8x8 block averages of the original and of what
// `raw` shows: how close the picture looks from a step back.
double BlockError(const Image& original, const picconv::Bytes& raw) {
  constexpr std::size_t kBlock = 8;
  double sum = 0;
  std::size_t blocks = 0;
  for (std::size_t by = 0; by < raw::kHeight; by += kBlock)
    for (std::size_t bx = 0; bx < raw::kWidth; bx += kBlock, ++blocks) {
      double d[3] = {0, 0, 0};
      for (std::size_t y = by; y < by + kBlock; ++y)
        for (std::size_t x = bx; x < bx + kBlock; ++x) {
          const std::size_t i = y * raw::kWidth + x;
          const Rgb want = original.ColourAt(i);
          const std::uint8_t* e = raw.data() + 3 * raw[raw::kPixelOffset + i];
          d[0] += picconv::Widen(e[0]) - want.r;
          d[1] += picconv::Widen(e[1]) - want.g;
          d[2] += picconv::Widen(e[2]) - want.b;
        }
      for (double& v : d) v /= kBlock * kBlock;
      sum += std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
    }
  return sum / static_cast<double>(blocks);
}

// The gradient through libimagequant, with and without dithering: every
// palette value is one the DAC shows as it is, and what the RawPicture shows
// stays within the stated colour distance per pixel: without dithering a mean
// under 8 and a worst under 24, with dithering (which trades each pixel's
// error for the area's) a mean under 10 and a worst under 36. Seen: 7.2 / 18
// and 8.9 / 28. The gradient's colours fill a plane of R, G, B, so 256
// colours leave steps of about 16 per value. From a step back (8x8 block
// averages) the dithered picture is the closer one.
TEST(ReduceColours, AGradientComesOutWithinTheStatedError) {
  const Image gradient = Gradient();
  struct Case {
    bool dither;
    double mean, worst;
  } cases[] = {{false, 8, 24}, {true, 10, 36}};
  double blockError[2] = {0, 0};
  for (const Case& c : cases) {
    std::string error;
    const auto r = picconv::ReduceColours(gradient, c.dither, &error);
    ASSERT_TRUE(r) << error;
    EXPECT_FALSE(r->exact);
    EXPECT_GT(r->sourceColours, 40000u);
    ASSERT_LE(r->indexed.palette.size(), 256u);
    EXPECT_GT(r->indexed.palette.size(), 200u) << c.dither;
    for (const Rgb& p : r->indexed.palette)
      EXPECT_TRUE(picconv::ExactOnDac(p.r) && picconv::ExactOnDac(p.g) && picconv::ExactOnDac(p.b))
          << int(p.r) << "," << int(p.g) << "," << int(p.b);
    std::set<std::tuple<int, int, int>> dacColours;
    for (const Rgb& p : r->indexed.palette) dacColours.insert({p.r >> 2, p.g >> 2, p.b >> 2});
    EXPECT_EQ(dacColours.size(), r->indexed.palette.size()) << "two entries show one DAC colour";
    picconv::Notes notes;
    const picconv::Bytes raw = picconv::IndexedToRaw(r->indexed, &notes);
    EXPECT_TRUE(notes.empty()) << notes.front().summary;
    const picconv::ColourError e = picconv::MeasureColourError(gradient, raw);
    EXPECT_LT(e.mean, c.mean) << "dither " << c.dither;
    EXPECT_LT(e.worst, c.worst) << "dither " << c.dither;
    EXPECT_GT(e.mean, 0.0);
    blockError[c.dither] = BlockError(gradient, raw);
  }
  EXPECT_LT(blockError[1], blockError[0]);
}

TEST(ColourError, IsTheDistanceToWhatTheVgaShowsInDacValues) {
  // One pixel of each colour, against a picture showing DAC (32, 0, 63),
  // which a VGA shows as 130, 0, 255.
  constexpr double kDacPer8Bit = 63.0 / 255.0;
  struct Case {
    Rgb want;
    double distance;
  } cases[] = {
      {{130, 0, 255}, 0.0},
      {{128, 0, 252}, kDacPer8Bit * std::sqrt(4.0 + 9.0)},
      {{0, 0, 0}, kDacPer8Bit * std::sqrt(130.0 * 130 + 255.0 * 255)},
  };
  Image original;
  original.width = 3;
  original.height = 1;
  for (const Case& c : cases)
    for (std::uint8_t v : {c.want.r, c.want.g, c.want.b}) original.pixels.push_back(v);
  picconv::Bytes raw(raw::kFileSize, 0);
  raw[0] = 32;
  raw[2] = 63;
  const picconv::ColourError e = picconv::MeasureColourError(original, raw);
  EXPECT_DOUBLE_EQ(e.worst, cases[2].distance);
  EXPECT_DOUBLE_EQ(e.mean, (cases[0].distance + cases[1].distance + cases[2].distance) / 3);
}

TEST(ToRawPicture, ReportsTheReductionAndItsError) {
  picconv::Notes notes;
  std::string error;
  picconv::ConvertOptions options;
  options.dither = true;
  const auto raw = picconv::ToRawPicture(Gradient(), options, &notes, &error);
  ASSERT_TRUE(raw) << error;
  const std::vector<std::string> lines = picconv_test::Lines(notes);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_TRUE(lines[0].starts_with("true colour: ")) << lines[0];
  EXPECT_TRUE(lines[0].ends_with(" DAC colours by libimagequant, dithered")) << lines[0];
  EXPECT_TRUE(lines[1].starts_with("colour error per pixel (distance in DAC values, 0-109): mean "))
      << lines[1];
}

TEST(ToRawPicture, AFewTrueColoursAreKeptAsDacColoursAndTheirErrorReported) {
  // Colours the VGA shows exactly, one it cannot (9 is no DAC value widened
  // or shifted) in a picture that had transparency, and grey levels that
  // are fewer DAC colours than 8-bit ones.
  std::vector<Rgb> greys;
  for (std::uint8_t v = 0; v < 250; ++v) greys.push_back({v, v, v});
  struct Case {
    std::vector<Rgb> colours;
    bool transparency;
    std::vector<std::string> notes;
    std::size_t entries;
  } cases[] = {
      {{{0, 0, 0}, {255, 130, 4}},
       false,
       {"true colour: its 2 colour(s) kept as 2 DAC colour(s)",
        "colour error per pixel (distance in DAC values, 0-109): mean 0.00, worst 0.00"},
       2},
      {{{0, 0, 0}, {9, 0, 0}},
       true,
       {"the picture's transparency is ignored: every pixel shows its colour",
        "true colour: its 2 colour(s) kept as 2 DAC colour(s)",
        "colour error per pixel (distance in DAC values, 0-109): mean 0.12, worst 0.25"},
       2},
      {greys,
       false,
       {"true colour: its 250 colour(s) kept as 63 DAC colour(s)",
        "colour error per pixel (distance in DAC values, 0-109): mean 0.54, worst 1.28"},
       63},
  };
  for (const Case& c : cases) {
    Image image = TrueColour(raw::kWidth, raw::kHeight, [&](std::size_t x, std::size_t y) {
      return c.colours[(y * raw::kWidth + x) % c.colours.size()];
    });
    image.hadTransparency = c.transparency;
    picconv::Notes notes;
    std::string error;
    const auto raw = picconv::ToRawPicture(image, {}, &notes, &error);
    ASSERT_TRUE(raw) << error;
    EXPECT_EQ(picconv_test::Lines(notes), c.notes);
    // One entry per DAC colour: the entries past them are black, unused.
    std::set<std::tuple<int, int, int>> shown;
    std::set<std::uint8_t> used((*raw).begin() + raw::kPixelOffset, (*raw).end());
    for (std::uint8_t e : used) shown.insert({(*raw)[3 * e], (*raw)[3 * e + 1], (*raw)[3 * e + 2]});
    EXPECT_EQ(used.size(), c.entries);
    EXPECT_EQ(shown.size(), c.entries);
  }
}

}  // namespace
