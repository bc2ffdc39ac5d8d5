// The GIF and PCX readers on small files written here: each kind read as it
// was written, bad and cut files refused with a reason.
#include <gtest/gtest.h>

#include "picconv/gif_reader.h"
#include "picconv/pcx_reader.h"
#include "tests/picconv/picture_files.h"

namespace {

using picconv::Image;
using picconv::Rgb;
using picconv_test::Bytes;
using picconv_test::GifLayout;
using picconv_test::PcxSpec;

// The factors for x and y differ and x / 4 breaks the regular step, so swapped axes or misplaced
// rows show up. With count 16, the pixel at x = 5, y = 2 is (15 + 10 + 1) mod 16 = 10. The result
// stays below count, so it fits a table of that many colours.
std::vector<std::uint8_t> Indices(std::size_t w, std::size_t h, std::size_t count) {
  std::vector<std::uint8_t> p;
  for (std::size_t y = 0; y < h; ++y)
    for (std::size_t x = 0; x < w; ++x)
      p.push_back(static_cast<std::uint8_t>((x * 3 + y * 5 + x / 4) % count));
  return p;
}

// Every prefix of `file` shorter than it, at a few lengths, must fail.
std::vector<std::size_t> CutLengths(std::size_t size) {
  // The short lengths end inside the header, and 12 is one byte less than a GIF's signature and
  // screen descriptor. The last two lose just the end of the file. The size must be at least 2, or
  // the unsigned subtraction wraps.
  return {0, 1, 5, 12, size / 3, size / 2, size - 2, size - 1};
}

// --- GIF --------------------------------------------------------------------

struct GifCase {
  // The layout is both what the writer is given and what the reader must return, so a case needs
  // no separate expected picture.
  const char* what;
  GifLayout layout;
  bool transparency;
};

TEST(GifReader, ReadsTheFirstPictureOnItsScreen) {
  const auto global = picconv_test::DistinctPalette(256);
  const auto local = picconv_test::DistinctPalette(16);
  // The tables have 256 and 16 entries, so taking the wrong one is noticed. The interlaced picture
  // has 21 rows, not a multiple of 8, which makes its four passes uneven: 3, 3, 5 and 10 rows.
  const GifCase cases[] = {
      {"global table, whole screen",
       {320, 200, global, 0, 0, 0, 320, 200, {}, false, false, Indices(320, 200, 256)},
       false},
      {"local table",
       {40, 30, global, 0, 0, 0, 40, 30, local, false, false, Indices(40, 30, 16)},
       false},
      {"interlaced", {33, 21, {}, 0, 0, 0, 33, 21, local, true, false, Indices(33, 21, 16)}, false},
      {"smaller picture on a background",
       {50, 40, local, 7, 10, 5, 20, 30, {}, false, false, Indices(20, 30, 16)},
       false},
      {"a transparent index",
       {16, 8, local, 0, 0, 0, 16, 8, {}, false, true, Indices(16, 8, 16)},
       true},
      {"a second picture is left alone",
       {16, 8, local, 0, 0, 0, 16, 8, {}, false, false, Indices(16, 8, 3), true},
       false},
  };
  for (const GifCase& c : cases) {
    std::string error;
    const std::optional<Image> image = picconv::DecodeGif(picconv_test::WriteGif(c.layout), &error);
    ASSERT_TRUE(image) << c.what << ": " << error;
    EXPECT_TRUE(image->indexed) << c.what;
    // The image has the size of the screen, not of the picture on it: the 20x30 picture must come
    // back as 50x40.
    EXPECT_EQ(image->width, c.layout.screenWidth) << c.what;
    EXPECT_EQ(image->height, c.layout.screenHeight) << c.what;
    // A local table takes precedence over the global one.
    EXPECT_EQ(image->palette, c.layout.localMap.empty() ? c.layout.globalMap : c.layout.localMap)
        << c.what;
    EXPECT_EQ(image->hadTransparency, c.transparency) << c.what;
    for (std::size_t y = 0; y < c.layout.screenHeight; ++y)
      for (std::size_t x = 0; x < c.layout.screenWidth; ++x) {
        // In the case with a background, the picture covers x from 10 to 29 and y from 5 to 34.
        // The pixel at 29,34 is read from index 29 * 20 + 19 = 599, the last one, and the pixel at
        // 30,5 must be the background, 7. Rows are stored from top to bottom even for the
        // interlaced case.
        const bool inside = x >= c.layout.left && x < c.layout.left + c.layout.width &&
                            y >= c.layout.top && y < c.layout.top + c.layout.height;
        const std::uint8_t want =
            inside ? c.layout.pixels[(y - c.layout.top) * c.layout.width + x - c.layout.left]
                   : c.layout.background;
        ASSERT_EQ(image->pixels[y * c.layout.screenWidth + x], want)
            << c.what << " at " << x << "," << y;
      }
  }
}

TEST(GifReader, RefusesBadAndCutFiles) {
  const GifLayout layout{64,    32,    picconv_test::DistinctPalette(64),
                         0,     0,     0,
                         64,    32,    {},
                         false, false, Indices(64, 32, 64)};
  const Bytes good = picconv_test::WriteGif(layout);
  for (std::size_t n : CutLengths(good.size())) {
    std::string error;
    EXPECT_FALSE(picconv::DecodeGif(Bytes(good.begin(), good.begin() + n), &error)) << n;
    EXPECT_FALSE(error.empty()) << n;
  }
  // The same file with its global colour table taken out (flag and bytes).
  Bytes noTable(good.begin(), good.begin() + 13);
  // Offset 10 holds the flags, and the top bit announces the global table. The 192 bytes of
  // colours are left out as well, or the reader would take them for the blocks that follow.
  noTable[10] &= 0x7F;
  noTable.insert(noTable.end(), good.begin() + 13 + 3 * 64, good.end());
  Bytes outside = good;
  outside[6] = 10;  // the screen is now 10 wide, the picture 64
  outside[7] = 0;
  Bytes screenOnly(good.begin(), good.begin() + 13 + 3 * 64);  // header, screen, table
  screenOnly.push_back(';');                                   // the end
  struct Case {
    const char* what;
    Bytes file;
    std::string error;
  } cases[] = {
      {"not a GIF", Bytes{'P', 'K', 3, 4, 0, 0, 0, 0, 0, 0, 0, 0, 0}, "not a GIF file"},
      {"no colour table", noTable, "bad GIF file: the picture has no colour table"},
      {"picture outside its screen", outside, "bad GIF file: the picture lies outside its screen"},
      {"only a screen", screenOnly, "bad GIF file: it holds no picture"},
  };
  // The exact message is compared, so a file refused for another reason than the one meant does
  // not pass.
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(picconv::DecodeGif(c.file, &error)) << c.what;
    EXPECT_EQ(error, c.error) << c.what;
  }
}

// --- PCX --------------------------------------------------------------------

struct PcxCase {
  const char* what;
  PcxSpec layout;
};

// Red wraps at 256, so pixel 37 has 259 - 256 = 3. The constant blue is above C0h, a range PCX
// keeps for run counts, so it has to be coded as a run even when it stands alone.
std::vector<std::uint8_t> RgbPixels(std::size_t w, std::size_t h) {
  std::vector<std::uint8_t> p;
  for (std::size_t i = 0; i < w * h; ++i)
    p.insert(p.end(), {static_cast<std::uint8_t>(i * 7), static_cast<std::uint8_t>(i / 3), 0xC5});
  return p;
}

TEST(PcxReader, ReadsEachKindAsWritten) {
  const auto palette = picconv_test::DistinctPalette(256);
  const auto sixteen = picconv_test::DistinctPalette(16);
  // Indices in long runs and of C0h and above, which need a run of one.
  std::vector<std::uint8_t> runs;
  // Stretches of 100 equal pixels alternate between i / 700, which goes from 0 to 91, and C7h. A
  // PCX run holds at most 63 pixels, so a stretch needs several, and as 100 does not divide 320
  // some stretches cross a row's end.
  for (std::size_t i = 0; i < 320 * 200; ++i)
    runs.push_back(static_cast<std::uint8_t>(i / 100 % 2 ? 0xC7 : i / 700));
  const PcxCase cases[] = {
      {"256 colours, 320x200", {320, 200, 8, 1, 0, palette, runs, false}},
      {"256 colours, odd width and padded lines",
       {37, 11, 8, 1, 40, palette, Indices(37, 11, 256), false}},
      {"256 colours, runs across rows",
       {64, 16, 8, 1, 0, palette, std::vector<std::uint8_t>(64 * 16, 0xFE), true}},
      {"16 colours in four planes", {29, 7, 1, 4, 0, sixteen, Indices(29, 7, 16), false}},
      {"true colour in three planes", {21, 9, 8, 3, 0, {}, RgbPixels(21, 9), false}},
  };
  for (const PcxCase& c : cases) {
    std::string error;
    const std::optional<Image> image = picconv::DecodePcx(picconv_test::WritePcx(c.layout), &error);
    ASSERT_TRUE(image) << c.what << ": " << error;
    EXPECT_EQ(image->width, c.layout.width) << c.what;
    EXPECT_EQ(image->height, c.layout.height) << c.what;
    // Three planes mean true colour, where pixels holds three bytes each and there is no palette
    // to compare.
    EXPECT_EQ(image->indexed, c.layout.planes != 3) << c.what;
    if (image->indexed) {
      EXPECT_EQ(image->palette, c.layout.palette) << c.what;
    }
    // The expected pixels hold no padding, so the extra bytes at the end of a padded line must
    // have been dropped.
    EXPECT_EQ(image->pixels, c.layout.pixels) << c.what;
  }
}

TEST(PcxReader, RefusesBadAndCutFiles) {
  const PcxSpec layout{40,   20, 8, 1, 0, picconv_test::DistinctPalette(256), Indices(40, 20, 256),
                       false};
  const Bytes good = picconv_test::WritePcx(layout);
  for (std::size_t n : CutLengths(good.size())) {
    std::string error;
    EXPECT_FALSE(picconv::DecodePcx(Bytes(good.begin(), good.begin() + n), &error)) << n;
    EXPECT_FALSE(error.empty()) << n;
  }
  Bytes noMarker = good;
  noMarker[good.size() - 769] = 0;
  Bytes shortPixels(good.begin(), good.begin() + 200);  // header and a few rows
  shortPixels.insert(shortPixels.end(), good.end() - 769, good.end());
  Bytes twoBits = good;
  twoBits[3] = 2;
  Bytes emptyWindow = good;
  emptyWindow[8] = 0;  // xmax 0 < xmin 5
  emptyWindow[9] = 0;
  emptyWindow[4] = 5;
  Bytes narrowLines = good;
  narrowLines[66] = 10;  // 10 bytes per line for 40 pixels
  Bytes wideLines = good;
  wideLines[66] = 0xFF;  // 65535 bytes per line for 40 pixels
  wideLines[67] = 0xFF;
  Bytes notPcx = good;
  notPcx[0] = 0x0B;
  struct Case {
    const char* what;
    Bytes file;
    std::string error;
  } cases[] = {
      {"not a PCX", notPcx, "not a PCX file"},
      {"no palette marker", noMarker, "bad PCX file: no 256-colour palette at its end"},
      {"pixels end early", shortPixels, "bad PCX file: the pixel data ends early"},
      {"2 bits per pixel", twoBits,
       "PCX files of 2 bit(s) in 1 plane(s) are not supported (only 256 colours, 16 colours in 4 "
       "planes, or RGB)"},
      {"empty window", emptyWindow, "bad PCX file: its window is empty"},
      {"lines too short", narrowLines, "bad PCX file: 10 bytes per line for a width of 40"},
      {"lines too long", wideLines, "bad PCX file: 65535 bytes per line for a width of 40"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(picconv::DecodePcx(c.file, &error)) << c.what;
    EXPECT_EQ(error, c.error) << c.what;
  }
}

}  // namespace
