// True-colour pictures to 256 colours: few colours kept exactly, many reduced
// within a stated error, with colours the DAC shows without loss.
#include "picconv/quantize.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "common/raw_picture.h"
#include "picconv/convert.h"
#include "picconv/dac_colour.h"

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

TEST(ReduceColours, AFewColoursAreKeptExactlyInTheOrderTheyAppear) {
  const Rgb colours[] = {{9, 9, 9}, {255, 0, 0}, {0, 128, 255}, {17, 34, 51}};
  const Image image = TrueColour(raw::kWidth, raw::kHeight, [&](std::size_t x, std::size_t y) {
    return colours[(x / 10 + y / 10) % 4];
  });
  std::string error;
  const auto r = picconv::ReduceColours(image, false, &error);
  ASSERT_TRUE(r) << error;
  EXPECT_TRUE(r->exact);
  EXPECT_EQ(r->sourceColours, 4u);
  EXPECT_EQ(r->indexed.palette, std::vector<Rgb>(std::begin(colours), std::end(colours)));
  for (std::size_t i = 0; i < image.PixelCount(); ++i)
    ASSERT_EQ(r->indexed.ColourAt(i), image.ColourAt(i)) << i;
}

TEST(ReduceColours, ExactlyTwoHundredFiftySixIsStillExactAndOneMoreIsNot) {
  for (std::size_t count : {256u, 257u}) {
    const Image image = TrueColour(raw::kWidth, raw::kHeight, [&](std::size_t x, std::size_t y) {
      const std::size_t k = (y * raw::kWidth + x) % count;
      return Rgb{static_cast<std::uint8_t>(k), static_cast<std::uint8_t>(k >> 8), 7};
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
    std::vector<std::string> notes;
    const picconv::Bytes raw = picconv::IndexedToRaw(r->indexed, &notes);
    EXPECT_TRUE(notes.empty()) << notes.front();
    const picconv::ColourError e = picconv::MeasureColourError(gradient, raw);
    EXPECT_LT(e.mean, c.mean) << "dither " << c.dither;
    EXPECT_LT(e.worst, c.worst) << "dither " << c.dither;
    EXPECT_GT(e.mean, 0.0);
    blockError[c.dither] = BlockError(gradient, raw);
  }
  EXPECT_LT(blockError[1], blockError[0]);
}

TEST(ColourError, IsTheDistanceToWhatTheVgaShows) {
  // One pixel of each colour, against a picture showing DAC (32, 0, 63).
  struct Case {
    Rgb want;
    double distance;
  } cases[] = {
      {{130, 0, 255}, 0.0},
      {{128, 0, 252}, std::sqrt(4.0 + 9.0)},
      {{0, 0, 0}, std::sqrt(130.0 * 130 + 255.0 * 255)},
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
  std::vector<std::string> notes;
  std::string error;
  picconv::ConvertOptions options;
  options.dither = true;
  const auto raw = picconv::ToRawPicture(Gradient(), options, &notes, &error);
  ASSERT_TRUE(raw) << error;
  ASSERT_EQ(notes.size(), 2u);
  EXPECT_TRUE(notes[0].starts_with("true colour: ")) << notes[0];
  EXPECT_TRUE(notes[0].ends_with(" by libimagequant, dithered")) << notes[0];
  EXPECT_TRUE(
      notes[1].starts_with("colour error per pixel (distance of 8-bit R,G,B, 0-441): mean "))
      << notes[1];
}

TEST(ToRawPicture, AFewTrueColoursAreKeptAndTheirErrorReported) {
  // Colours the VGA shows exactly, and one it cannot (9 is no DAC value
  // widened or shifted), in a picture that had transparency.
  struct Case {
    std::vector<Rgb> colours;
    bool transparency;
    std::vector<std::string> notes;
  } cases[] = {
      {{{0, 0, 0}, {255, 130, 4}},
       false,
       {"true colour: its 2 colour(s) kept as they are",
        "colour error per pixel (distance of 8-bit R,G,B, 0-441): mean 0.00, worst 0.00"}},
      {{{0, 0, 0}, {9, 0, 0}},
       true,
       {"the picture's transparency is ignored: every pixel shows its colour",
        "1 palette entry loses colour in the VGA's six bits per value: entry 1 9,0,0 shows as "
        "8,0,0",
        "true colour: its 2 colour(s) kept as they are",
        "colour error per pixel (distance of 8-bit R,G,B, 0-441): mean 0.50, worst 1.00"}},
  };
  for (const Case& c : cases) {
    Image image = TrueColour(raw::kWidth, raw::kHeight, [&](std::size_t x, std::size_t) {
      return c.colours[x % c.colours.size()];
    });
    image.hadTransparency = c.transparency;
    std::vector<std::string> notes;
    std::string error;
    ASSERT_TRUE(picconv::ToRawPicture(image, {}, &notes, &error)) << error;
    EXPECT_EQ(notes, c.notes);
  }
}

}  // namespace
