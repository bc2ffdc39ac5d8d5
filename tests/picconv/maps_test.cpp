// Fitting pictures to the screen, the difference map and the heat map.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <numeric>

#include "common/raw_picture.h"
#include "compare/pixvue.h"
#include "picconv/dac_colour.h"
#include "picconv/difference_map.h"
#include "picconv/fit_screen.h"
#include "picconv/heat_map.h"
#include "picconv/png_io.h"
#include "tests/picconv/picture_files.h"
#include "tests/support/pictures.h"
#include "tests/support/scratch_dir.h"

namespace {

using picconv::Fit;
using picconv::Image;
using picconv::Rgb;

// --- fitting ----------------------------------------------------------------

Image Indexed(std::size_t w, std::size_t h) {
  // The index wraps at 256: x = 40 in row 0 gives 280 - 256 = 24. Steps of 7 and 13 make
  // neighbours differ, so a shift by one pixel or row is seen.
  Image image;
  image.width = w;
  image.height = h;
  image.indexed = true;
  image.palette = picconv_test::DistinctPalette(256);
  for (std::size_t y = 0; y < h; ++y)
    for (std::size_t x = 0; x < w; ++x)
      image.pixels.push_back(static_cast<std::uint8_t>(x * 7 + y * 13));
  return image;
}

TEST(FitToScreen, RefusesOtherSizesUnlessAsked) {
  for (auto [w, h] : {std::pair{319, 200}, {320, 199}, {640, 400}, {1, 1}}) {
    std::string error;
    EXPECT_FALSE(picconv::FitToScreen(Indexed(w, h), {}, &error)) << w << "x" << h;
    EXPECT_EQ(error,
              "the picture is " + std::to_string(w) + "x" + std::to_string(h) +
                  "; it must be 320x200 (picconv --scale stretches it, --fit scales it whole, "
                  "--crop=X,Y cuts a window)");
  }
  std::string error;
  const Image exact = Indexed(320, 200);
  const auto same = picconv::FitToScreen(exact, {}, &error);
  ASSERT_TRUE(same) << error;
  EXPECT_EQ(same->pixels, exact.pixels);
}

Image Solid(std::size_t w, std::size_t h, Rgb c) {
  Image image;
  image.width = w;
  image.height = h;
  for (std::size_t i = 0; i < w * h; ++i) image.pixels.insert(image.pixels.end(), {c.r, c.g, c.b});
  return image;
}

Fit Mode(Fit::Mode mode, Rgb background = {}) {
  Fit fit;
  fit.mode = mode;
  fit.background = background;
  return fit;
}

TEST(FitToScreen, ShrinkingAveragesAreasInLinearLight) {
  std::string error;
  // Each 2x2 block one colour: every screen pixel is its block's colour.
  const Image small = Indexed(320, 200);
  Image blocks = Indexed(640, 400);
  for (std::size_t y = 0; y < 400; ++y)
    for (std::size_t x = 0; x < 640; ++x)
      blocks.pixels[y * 640 + x] = small.pixels[(y / 2) * 320 + x / 2];
  const auto down = picconv::FitToScreen(blocks, Mode(Fit::Mode::kScale), &error);
  ASSERT_TRUE(down) << error;
  EXPECT_FALSE(down->indexed);
  for (std::size_t i = 0; i < raw::kPixelCount; ++i)
    ASSERT_EQ(down->ColourAt(i), small.ColourAt(i)) << i;

  // Black and white pixels in turn: half the light, which sRGB codes as 188
  // (a plain average of the values would give 128, the nearest pixel 0 or 255).
  Image checks = Solid(640, 400, {});
  for (std::size_t y = 0; y < 400; ++y)
    for (std::size_t x = (y & 1); x < 640; x += 2)
      for (std::size_t c = 0; c < 3; ++c) checks.pixels[(y * 640 + x) * 3 + c] = 255;
  const auto grey = picconv::FitToScreen(checks, Mode(Fit::Mode::kScale), &error);
  ASSERT_TRUE(grey) << error;
  for (std::size_t i = 0; i < raw::kPixelCount; ++i)
    ASSERT_EQ(grey->ColourAt(i), (Rgb{188, 188, 188})) << i;

  // Sizes that are no multiple of the screen's: the shares of every screen
  // pixel still sum to one.
  for (auto [w, h] : {std::pair{1000, 701}, {321, 1999}, {333, 200}}) {
    const Rgb colour{37, 200, 90};
    const auto flat = picconv::FitToScreen(Solid(w, h, colour), Mode(Fit::Mode::kScale), &error);
    ASSERT_TRUE(flat) << error;
    for (std::size_t i = 0; i < raw::kPixelCount; ++i)
      ASSERT_EQ(flat->ColourAt(i), colour) << w << "x" << h << " pixel " << i;
  }
}

TEST(FitToScreen, EnlargingTakesTheNearestPixelAndKeepsIndices) {
  const Image half = Indexed(160, 100);
  std::string error;
  const auto up = picconv::FitToScreen(half, Mode(Fit::Mode::kScale), &error);
  ASSERT_TRUE(up) << error;
  EXPECT_TRUE(up->indexed);
  EXPECT_EQ(up->palette, half.palette);
  for (std::size_t y = 0; y < 200; ++y)
    for (std::size_t x = 0; x < 320; ++x)
      ASSERT_EQ(up->pixels[y * 320 + x], half.pixels[(y / 2) * 160 + x / 2]) << x << "," << y;
}

TEST(FitToScreen, FitKeepsTheShapeOnTheBackground) {
  const Rgb background{10, 20, 30};
  Image sixteen = Indexed(80, 100);  // half as wide as tall: 160x200 on the screen
  sixteen.palette.resize(16);
  for (std::uint8_t& p : sixteen.pixels) p &= 15;
  struct Case {
    const char* what;
    Image picture;
    std::size_t left, top, width, height;  // where the picture lands
    bool indexed;
  } cases[] = {
      {"wide, shrunk", Solid(1280, 400, {255, 255, 255}), 0, 50, 320, 100, false},
      {"tall, shrunk", Solid(500, 1000, {255, 255, 255}), 110, 0, 100, 200, false},
      {"indexed, enlarged", sixteen, 80, 0, 160, 200, true},
      {"the screen's shape", Solid(640, 400, {255, 255, 255}), 0, 0, 320, 200, false},
  };
  for (const Case& c : cases) {
    std::string error;
    const auto fitted = picconv::FitToScreen(c.picture, Mode(Fit::Mode::kFit, background), &error);
    ASSERT_TRUE(fitted) << c.what << ": " << error;
    EXPECT_EQ(fitted->indexed, c.indexed) << c.what;
    for (std::size_t y = 0; y < raw::kHeight; ++y)
      for (std::size_t x = 0; x < raw::kWidth; ++x) {
        const bool inside =
            x >= c.left && x < c.left + c.width && y >= c.top && y < c.top + c.height;
        const Rgb got = fitted->ColourAt(y * raw::kWidth + x);
        const Rgb want =
            !inside     ? background
            : c.indexed ? c.picture.ColourAt((y - c.top) / 2 * c.picture.width + (x - c.left) / 2)
                        : Rgb{255, 255, 255};
        ASSERT_EQ(got, want) << c.what << " at " << x << "," << y;
      }
  }
  // A full palette has no room for the background: the picture becomes true
  // colour.
  std::string error;
  const auto full =
      picconv::FitToScreen(Indexed(100, 100), Mode(Fit::Mode::kFit, background), &error);
  ASSERT_TRUE(full) << error;
  EXPECT_FALSE(full->indexed);
  EXPECT_EQ(full->ColourAt(0), background);
}

TEST(FitToScreen, CroppingCutsTheWindowOrSaysWhyNot) {
  // A 320x200 window has 400 - 320 = 80 columns and 260 - 200 = 60 rows to move in, so 80,60 is
  // the last position that fits, and 81 and 61 are each one too far.
  const Image big = Indexed(400, 260);
  struct Case {
    std::size_t left, top;
    bool fits;
  } cases[] = {{0, 0, true}, {80, 60, true}, {81, 0, false}, {0, 61, false}, {1000000, 0, false}};
  for (const Case& c : cases) {
    Fit crop;
    crop.mode = Fit::Mode::kCrop;
    crop.left = c.left;
    crop.top = c.top;
    std::string error;
    const auto cut = picconv::FitToScreen(big, crop, &error);
    ASSERT_EQ(cut.has_value(), c.fits) << c.left << "," << c.top;
    if (!c.fits) {
      EXPECT_EQ(error, "a 320x200 window at " + std::to_string(c.left) + "," +
                           std::to_string(c.top) + " does not fit in the 400x260 picture");
      // There is no picture to look at after a refusal, and reading cut would be undefined.
      continue;
    }
    // With the window at 80,60 its first pixel is number 60 * 400 + 80 = 24080 of the large
    // picture.
    for (std::size_t y = 0; y < 200; ++y)
      for (std::size_t x = 0; x < 320; ++x)
        ASSERT_EQ(cut->pixels[y * 320 + x], big.pixels[(c.top + y) * 400 + c.left + x]);
  }
  Fit crop;
  crop.mode = Fit::Mode::kCrop;
  std::string error;
  // A picture smaller than the window fits nowhere. A check against the unsigned width minus 320
  // would wrap for a width of 100 and let it through.
  EXPECT_FALSE(picconv::FitToScreen(Indexed(100, 100), crop, &error));
}

TEST(ParseColour, TakesHexOrDacValues) {
  struct Case {
    const char* text;
    std::optional<Rgb> colour;
  } cases[] = {
      {"#000000", Rgb{0, 0, 0}},     {"#FF8001", Rgb{255, 128, 1}},
      {"#ff8001", Rgb{255, 128, 1}}, {"63,0,32", Rgb{255, 0, 130}},
      {"0,0,0", Rgb{0, 0, 0}},       {"#FF800", std::nullopt},
      {"#FF80011", std::nullopt},    {"FF8001", std::nullopt},
      {"#GG0000", std::nullopt},     {"64,0,0", std::nullopt},
      {"1,2", std::nullopt},         {"1,2,3,", std::nullopt},
      {"1, 2,3", std::nullopt},      {"", std::nullopt},
      {"#-10000", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(picconv::ParseColour(c.text), c.colour) << c.text;
}

TEST(ParseCrop, TakesTwoNumbers) {
  struct Case {
    const char* text;
    bool ok;
    std::size_t left, top;
  } cases[] = {{"0,0", true, 0, 0},    {"12,345", true, 12, 345}, {"", false, 0, 0},
               {"12", false, 0, 0},    {"12,", false, 0, 0},      {",3", false, 0, 0},
               {"1,2,3", false, 0, 0}, {"-1,2", false, 0, 0},     {"1, 2", false, 0, 0},
               {"a,b", false, 0, 0}};
  // The whole text must be two plain numbers with one comma: a missing number, a third one, a
  // sign, a blank or a letter is refused.
  for (const Case& c : cases) {
    const auto fit = picconv::ParseCrop(c.text);
    ASSERT_EQ(fit.has_value(), c.ok) << c.text;
    if (fit) {
      EXPECT_EQ(fit->left, c.left);
      EXPECT_EQ(fit->top, c.top);
    }
  }
}

// --- difference map -----------------------------------------------------------

Rgb MarkerColour(std::size_t entry) {
  // The marker palette holds 6-bit DAC values, three per entry, while an Image holds 8-bit ones,
  // hence the widening.
  return {picconv::Widen(compare::kMarkerPalette[3 * entry]),
          picconv::Widen(compare::kMarkerPalette[3 * entry + 1]),
          picconv::Widen(compare::kMarkerPalette[3 * entry + 2])};
}

TEST(DifferenceMap, MarksThePixelsThatShowAnotherColour) {
  testing_support::Bytes reference(raw::kFileSize, 0);
  // Entries 0 and 1 are equal on purpose: a map that compared indices instead of colours would
  // mark pixel 5.
  const std::uint8_t palette[] = {1,  2,  3,  1,  2,  3,
                                  10, 10, 10, 20, 20, 20};  // entries 0 and 1 alike
  std::copy(std::begin(palette), std::end(palette), reference.begin());
  for (std::size_t i = 100; i < 110; ++i) reference[raw::kPixelOffset + i] = 3;
  testing_support::Bytes grab = reference;
  grab[raw::kPixelOffset + 5] = 1;  // another index of the same colour: right
  grab[raw::kPixelOffset + 6] = 2;  // another colour: wrong
  grab[3 * 3] = 21;                 // entry 3 shows another colour: pixels 100..109 wrong

  const Image map = picconv::DifferenceMap(reference, grab);
  ASSERT_EQ(map.width, 320u);
  ASSERT_EQ(map.height, 200u);
  EXPECT_EQ(map.palette, (std::vector<Rgb>{MarkerColour(0), MarkerColour(1)}));
  EXPECT_EQ(map.palette[0], (Rgb{0, 130, 0}));      // dark green
  EXPECT_EQ(map.palette[1], (Rgb{255, 255, 255}));  // white
  for (std::size_t i = 0; i < raw::kPixelCount; ++i) {
    // Eleven pixels are wrong: number 6 through its index, and 100 to 109 through the changed
    // palette entry although their indices are the same.
    const bool wrong = i == 6 || (i >= 100 && i < 110);
    ASSERT_EQ(map.pixels[i], wrong ? 1 : 0) << i;
  }
}

TEST(DifferenceMap, SideBySideShowsBothPicturesAndTheMap) {
  // The two pictures come with their own palettes, so a panel drawn with the other one's colours
  // would be noticed.
  const testing_support::Bytes reference = testing_support::SamplePicture();
  testing_support::Bytes grab = testing_support::SharedPicture("mm-title");
  const Image row = picconv::SideBySide(reference, grab);
  ASSERT_FALSE(row.indexed);
  ASSERT_EQ(row.width, 3 * 320 + 2 * picconv::kSideBySideGap);
  ASSERT_EQ(row.height, 200u);
  const Image map = picconv::DifferenceMap(reference, grab);
  // Looks the colour up directly in the raw bytes, palette first, so the expected value does not
  // depend on the code that draws the row.
  auto shown = [](const testing_support::Bytes& raw, std::size_t i) {
    const std::uint8_t* e = raw.data() + 3 * raw[raw::kPixelOffset + i];
    return Rgb{picconv::Widen(e[0]), picconv::Widen(e[1]), picconv::Widen(e[2])};
  };
  // The panels stand one picture plus one gap apart, so the third begins at twice the offset of
  // the second.
  const std::size_t second = 320 + picconv::kSideBySideGap, third = 2 * second;
  for (std::size_t y = 0; y < 200; ++y) {
    for (std::size_t x = 0; x < 320; ++x) {
      const std::size_t i = y * 320 + x;
      ASSERT_EQ(row.ColourAt(y * row.width + x), shown(reference, i));
      ASSERT_EQ(row.ColourAt(y * row.width + second + x), shown(grab, i));
      ASSERT_EQ(row.ColourAt(y * row.width + third + x), map.ColourAt(i));
    }
    for (std::size_t g = 0; g < picconv::kSideBySideGap; ++g) {
      ASSERT_EQ(row.ColourAt(y * row.width + 320 + g), picconv::kGapColour);
      ASSERT_EQ(row.ColourAt(y * row.width + second + 320 + g), picconv::kGapColour);
    }
  }
}

// --- heat map -----------------------------------------------------------------

packing::CostMap Costs(auto bitsAt, double palette, double other) {
  packing::CostMap costs;
  for (std::size_t i = 0; i < raw::kPixelCount; ++i) costs.pixelBits.push_back(bitsAt(i));
  costs.paletteBits = palette;
  costs.otherBits = other;
  return costs;
}

// The number after `label` in `line`.
double NumberAfter(const std::string& line, const std::string& label) {
  // A missing label is reported and gives NAN, which makes the caller's comparison fail too, as no
  // distance to NAN is within a tolerance. A label with no number after it gives 0.
  const std::size_t at = line.find(label);
  if (at == std::string::npos) ADD_FAILURE() << "no '" << label << "' in: " << line;
  return at == std::string::npos ? NAN : std::strtod(line.c_str() + at + label.size(), nullptr);
}

TEST(HeatLegend, ShowsTheMapsSumsAndAScaleAboveTheDearestPixel) {
  // The top of the scale is the power of two at or above the dearest pixel: 9 gives 16, 23.5 gives
  // 32, and 4 stays 4. A free map gets 1, so the scale is not empty.
  struct Case {
    const char* what;
    packing::CostMap costs;
    double top;
  } cases[] = {
      {"all free", Costs([](std::size_t) { return 0.0; }, 0, 0), 1},
      {"one literal per pixel", Costs([](std::size_t) { return 9.0; }, 6144, 16), 16},
      {"runs and a few dear pixels",
       Costs([](std::size_t i) { return i % 997 == 0 ? 23.5 : 1.0 / 64; }, 1234.5, 7.25), 32},
      {"exactly a power of two at most",
       Costs([](std::size_t i) { return i % 2 ? 4.0 : 0.5; }, 0, 3), 4},
  };
  for (const Case& c : cases) {
    const double sum = std::accumulate(c.costs.pixelBits.begin(), c.costs.pixelBits.end(), 0.0);
    const picconv::HeatLegend legend = picconv::MakeHeatLegend(c.costs);
    EXPECT_DOUBLE_EQ(legend.pixelBits, sum) << c.what;
    EXPECT_EQ(legend.top, c.top) << c.what;
    ASSERT_FALSE(legend.ticks.empty());
    EXPECT_EQ(legend.ticks.front(), 0) << c.what;
    EXPECT_EQ(legend.ticks.back(), c.top) << c.what;
    // The lines are indexed below, so their number must be settled first.
    ASSERT_EQ(legend.lines.size(), 3u);
    // What the legend says, read back from its text.
    EXPECT_NEAR(NumberAfter(legend.lines[0], "PIXELS "), sum, 0.05) << c.what;
    // The tolerance is half a unit of the last decimal expected in the text: one decimal here, two
    // for the mean. For nine bits per pixel, the sum is 576000 + 6144 + 16 = 582160 bits, or 72770
    // bytes.
    EXPECT_NEAR(NumberAfter(legend.lines[0], "PALETTE "), c.costs.paletteBits, 0.05) << c.what;
    EXPECT_NEAR(NumberAfter(legend.lines[0], "OTHER "), c.costs.otherBits, 0.05) << c.what;
    const double total = sum + c.costs.paletteBits + c.costs.otherBits;
    EXPECT_NEAR(NumberAfter(legend.lines[1], "SUM "), total, 0.05) << c.what;
    EXPECT_NEAR(NumberAfter(legend.lines[1], "BITS = "), total / 8, 0.05) << c.what;
    EXPECT_NEAR(NumberAfter(legend.lines[2], "MEAN "), sum / 64000, 0.005) << c.what;
  }
}

TEST(HeatColour, RunsFromBlackToWhiteGettingBrighter) {
  EXPECT_EQ(picconv::HeatColour(0, 16), (Rgb{0, 0, 0}));
  EXPECT_EQ(picconv::HeatColour(16, 16), (Rgb{255, 255, 255}));
  // Costs outside the scale take the colour of its nearer end.
  EXPECT_EQ(picconv::HeatColour(100, 16), (Rgb{255, 255, 255}));
  EXPECT_EQ(picconv::HeatColour(-1, 16), (Rgb{0, 0, 0}));
  int last = -1;
  // A step of 0.125 is exact in binary, so the loop does reach 16. Equal brightness is allowed
  // between neighbouring steps, but a drop is not.
  for (double bits = 0; bits <= 16; bits += 0.125) {
    const Rgb c = picconv::HeatColour(bits, 16);
    const int brightness = c.r + c.g + c.b;
    EXPECT_GE(brightness, last) << bits;
    last = brightness;
  }
  // Small costs are told apart from none, large ones from each other.
  EXPECT_NE(picconv::HeatColour(0.25, 16), picconv::HeatColour(0, 16));
  EXPECT_NE(picconv::HeatColour(8, 16), picconv::HeatColour(12, 16));
}

TEST(RenderHeatMap, PaintsEachPixelByItsCostBesideThePicture) {
  const testing_support::Bytes picture = testing_support::SamplePicture();
  // The cost rises along a row from 0 to 319 / 20 = 15.95, so the scale ends at 16 and a panel
  // shifted sideways gives wrong colours.
  const packing::CostMap costs = Costs([](std::size_t i) { return (i % 320) / 20.0; }, 100, 8);
  const double top = picconv::MakeHeatLegend(costs).top;
  for (bool withPicture : {true, false}) {
    // An empty span asks for the map alone, which then starts at column 0 instead of after the
    // picture and its gap.
    const Image out =
        picconv::RenderHeatMap(costs, withPicture ? std::span<const std::uint8_t>(picture)
                                                  : std::span<const std::uint8_t>());
    const std::size_t left = withPicture ? 320 + picconv::kHeatPanelGap : 0;
    ASSERT_EQ(out.width, left + 320);
    ASSERT_EQ(out.height, 200 + picconv::kLegendHeight);
    for (std::size_t y = 0; y < 200; ++y)
      for (std::size_t x = 0; x < 320; ++x) {
        ASSERT_EQ(out.ColourAt(y * out.width + left + x),
                  picconv::HeatColour(costs.pixelBits[y * 320 + x], top));
        if (!withPicture) continue;
        const std::uint8_t* e = picture.data() + 3 * picture[raw::kPixelOffset + y * 320 + x];
        ASSERT_EQ(out.ColourAt(y * out.width + x),
                  (Rgb{picconv::Widen(e[0]), picconv::Widen(e[1]), picconv::Widen(e[2])}));
      }
    // The legend holds the whole scale, black to white, and text in ink.
    std::size_t black = 0, white = 0;
    // Counting starts below the 200 rows of the panels, because the map itself has black pixels in
    // its first column.
    for (std::size_t i = 200 * out.width; i < out.PixelCount(); ++i) {
      const Rgb c = out.ColourAt(i);
      black += c == Rgb{0, 0, 0};
      white += c == Rgb{255, 255, 255};
    }
    EXPECT_GT(black, 0u);
    EXPECT_GT(white, 0u);
  }
}

TEST(WriteHeatMapPng, WritesADecodablePngOrNothing) {
  testing_support::ScratchDir dir;
  const testing_support::Bytes picture = testing_support::SamplePicture();
  const packing::CostMap costs = Costs([](std::size_t i) { return i % 3; }, 10, 2);
  std::string error;
  ASSERT_TRUE(picconv::WriteHeatMapPng(dir.File("HEAT.PNG"), costs, picture, &error)) << error;
  const auto decoded = picconv::DecodePng(dir.Read("HEAT.PNG"), &error);
  ASSERT_TRUE(decoded) << error;
  const Image expected = picconv::RenderHeatMap(costs, picture);
  EXPECT_EQ(decoded->width, expected.width);
  EXPECT_EQ(decoded->pixels, expected.pixels);

  packing::CostMap shortMap = costs;
  shortMap.pixelBits.pop_back();
  testing_support::Bytes badPicture = picture;
  badPicture[7] = 99;
  struct Case {
    const char* what;
    std::string path;
    packing::CostMap costs;
    testing_support::Bytes picture;
    std::string error;
  } cases[] = {
      {"a short cost map", dir.File("A.PNG"), shortMap, picture,
       "the cost map holds 63999 pixels, not 64000"},
      {"a palette value above 63", dir.File("B.PNG"), costs, badPicture,
       "palette entry 2 holds 99, above the DAC's 63"},
      {"no such folder", dir.File("none/C.PNG"), costs, picture,
       "cannot write " + dir.File("none/C.PNG") + " (DOS error 3)"},
  };
  for (const Case& c : cases) {
    EXPECT_FALSE(picconv::WriteHeatMapPng(c.path, c.costs, c.picture, &error)) << c.what;
    EXPECT_EQ(error, c.error) << c.what;
  }
  EXPECT_EQ(dir.List(), std::vector<std::string>{"HEAT.PNG"});
}

TEST(FormatByteSplit, DividesTheProgramAndSaysWhenThePartsDoNotAddUp) {
  const packing::CostMap costs =
      Costs([](std::size_t i) { return i < 32000 ? 0.5 : 0.25; }, 1044, 12);
  // Pixels 24000 bits = 3000 bytes, palette 130.5 bytes, other 1.5 bytes.
  EXPECT_EQ(picconv::FormatByteSplit(3342, 210, costs),
            "ENTRY.COM: 3342 bytes\n"
            "  decoder       210\n"
            "  palette       130.5\n"
            "  pixels       3000.0\n"
            "  other           1.5\n");
  // The same parts fall 58 bytes short of 3400, and the split must say so rather than hide the gap
  // in one of its lines.
  EXPECT_EQ(picconv::FormatByteSplit(3400, 210, costs),
            "ENTRY.COM: 3400 bytes\n"
            "  decoder       210\n"
            "  palette       130.5\n"
            "  pixels       3000.0\n"
            "  other           1.5\n"
            "  (the parts add up to 3342.0 bytes, not 3400)\n");
}

}  // namespace
