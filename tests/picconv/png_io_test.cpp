// PNG in and out: every kind of PNG read as the file holds it, raw pictures
// written and read back unchanged, bad files refused with a reason.
#include "picconv/png_io.h"

#include <gtest/gtest.h>
#include <png.h>

#include "common/raw_picture.h"
#include "picconv/convert.h"
#include "picconv/dac_colour.h"
#include "tests/picconv/picture_files.h"
#include "tests/support/pictures.h"

namespace {

using picconv::Image;
using picconv::Rgb;
using picconv_test::PngSpec;

// Samples for a small picture: a pattern of values below `limit`.
std::vector<std::uint16_t> Pattern(std::size_t count, unsigned limit, unsigned step = 7) {
  // The i / 5 term breaks up the plain repeat. With a limit of 3 and a step of 7 the values start
  // 0, 1, 2, 0, 1, and then 0 where 2 would have been next.
  std::vector<std::uint16_t> samples;
  for (std::size_t i = 0; i < count; ++i)
    samples.push_back(static_cast<std::uint16_t>((i * step + i / 5) % limit));
  return samples;
}

// `indexed` and `transparency` are what the decoded image must report, not settings for the
// writer; `what` names the case in failure messages.
struct KindCase {
  const char* what;
  PngSpec layout;
  bool indexed;
  bool transparency;
};

// The colour a true-colour case's pixel `i` should come out as: samples
// widened to 8 bits (grey to all three), alpha left out.
Rgb Expected(const PngSpec& s, std::size_t i) {
  // The largest sample at this bit depth, for instance 15 at 4 bits, which has to come out as 255.
  const unsigned max = (1u << s.bitDepth) - 1;
  // Adding half of max rounds to nearest. A 4-bit 7 gives (1785 + 7) / 15 = 119. Even a 16-bit
  // sample times 255 fits in an unsigned int.
  auto to8 = [&](std::uint16_t v) { return static_cast<std::uint8_t>((v * 255u + max / 2) / max); };
  switch (s.colourType) {
    case PNG_COLOR_TYPE_GRAY: {
      const std::uint8_t v = to8(s.samples[i]);
      return {v, v, v};
    }
    case PNG_COLOR_TYPE_GRAY_ALPHA: {
      // Samples come in pairs here, so the grey of pixel i is at 2 * i and its alpha just after
      // it.
      const std::uint8_t v = to8(s.samples[2 * i]);
      return {v, v, v};
    }
    case PNG_COLOR_TYPE_RGB:
      return {to8(s.samples[3 * i]), to8(s.samples[3 * i + 1]), to8(s.samples[3 * i + 2])};
    // This serves RGBA. Palette cases do not get here, because the caller compares their indices
    // and palette directly.
    default:
      return {to8(s.samples[4 * i]), to8(s.samples[4 * i + 1]), to8(s.samples[4 * i + 2])};
  }
}

TEST(PngReader, ReadsEveryKindAsTheFileHoldsIt) {
  const std::size_t w = 13, h = 9, n = w * h;  // odd sizes: partial bytes and interlace passes
  // Overwrites the last channel of every pixel with `full`: for 4 channels these are samples 3, 7,
  // 11 and so on. The pattern arrives by value, so the changed copy is what goes back.
  auto opaque = [](std::vector<std::uint16_t> s, std::size_t channels, std::uint16_t full) {
    for (std::size_t i = channels - 1; i < s.size(); i += channels) s[i] = full;
    return s;
  };
  // Multiples of 257 have two equal bytes, such as 0B0Bh for 11. They come down to 8 bits as the
  // same value whether a reader scales them or drops the low byte, so the test does not depend on
  // the method.
  std::vector<std::uint16_t> sixteen;
  for (std::size_t i = 0; i < 3 * n; ++i)
    sixteen.push_back(static_cast<std::uint16_t>(257 * ((i * 11) % 256)));
  // The alpha lists cover just two of the four palette entries, leaving the rest opaque. With
  // {255, 0} the picture must report transparency; with {255, 255} it must not, although the file
  // has a tRNS chunk. The RGBA pair checks the same for an alpha channel. The 200-entry and
  // 3-entry palettes are smaller than their bit depth allows, and must come back at that length.
  const KindCase cases[] = {
      {"palette, 8 bits",
       {w,
        h,
        PNG_COLOR_TYPE_PALETTE,
        8,
        false,
        picconv_test::DistinctPalette(200),
        {},
        Pattern(n, 200)},
       true,
       false},
      {"palette, 4 bits",
       {w,
        h,
        PNG_COLOR_TYPE_PALETTE,
        4,
        false,
        picconv_test::DistinctPalette(16),
        {},
        Pattern(n, 16)},
       true,
       false},
      {"palette, 2 bits, interlaced",
       {w, h, PNG_COLOR_TYPE_PALETTE, 2, true, picconv_test::DistinctPalette(3), {}, Pattern(n, 3)},
       true,
       false},
      {"palette, 1 bit",
       {w,
        h,
        PNG_COLOR_TYPE_PALETTE,
        1,
        false,
        picconv_test::DistinctPalette(2),
        {},
        Pattern(n, 2)},
       true,
       false},
      {"palette with a transparent entry",
       {w,
        h,
        PNG_COLOR_TYPE_PALETTE,
        8,
        false,
        picconv_test::DistinctPalette(4),
        {255, 0},
        Pattern(n, 4)},
       true,
       true},
      {"palette with only opaque alpha",
       {w,
        h,
        PNG_COLOR_TYPE_PALETTE,
        8,
        false,
        picconv_test::DistinctPalette(4),
        {255, 255},
        Pattern(n, 4)},
       true,
       false},
      {"grey, 8 bits",
       {w, h, PNG_COLOR_TYPE_GRAY, 8, false, {}, {}, Pattern(n, 256, 29)},
       false,
       false},
      {"grey, 4 bits", {w, h, PNG_COLOR_TYPE_GRAY, 4, false, {}, {}, Pattern(n, 16)}, false, false},
      {"grey and alpha",
       {w, h, PNG_COLOR_TYPE_GRAY_ALPHA, 8, false, {}, {}, Pattern(2 * n, 256, 13)},
       false,
       true},
      {"RGB, 8 bits",
       {w, h, PNG_COLOR_TYPE_RGB, 8, false, {}, {}, Pattern(3 * n, 256, 31)},
       false,
       false},
      {"RGB, 8 bits, interlaced",
       {w, h, PNG_COLOR_TYPE_RGB, 8, true, {}, {}, Pattern(3 * n, 256, 31)},
       false,
       false},
      {"RGB, 16 bits", {w, h, PNG_COLOR_TYPE_RGB, 16, false, {}, {}, sixteen}, false, false},
      {"RGBA, all opaque",
       {w, h, PNG_COLOR_TYPE_RGB_ALPHA, 8, false, {}, {}, opaque(Pattern(4 * n, 256, 17), 4, 255)},
       false,
       false},
      {"RGBA, some transparent",
       {w, h, PNG_COLOR_TYPE_RGB_ALPHA, 8, false, {}, {}, Pattern(4 * n, 256, 17)},
       false,
       true},
  };
  for (const KindCase& c : cases) {
    std::string error;
    const std::optional<Image> image = picconv::DecodePng(picconv_test::WritePng(c.layout), &error);
    // An ASSERT, since the lines below dereference the image; it ends the whole test, so later
    // kinds are not tried.
    ASSERT_TRUE(image) << c.what << ": " << error;
    EXPECT_EQ(image->width, w) << c.what;
    EXPECT_EQ(image->height, h) << c.what;
    EXPECT_EQ(image->indexed, c.indexed) << c.what;
    EXPECT_EQ(image->hadTransparency, c.transparency) << c.what;
    if (c.indexed) {
      EXPECT_EQ(image->palette, c.layout.palette) << c.what;
      // The indices are widened to 16 bits to compare with the samples. They must equal them one
      // for one, so packed or interlaced pixels have to come out one per entry in row order.
      EXPECT_EQ(std::vector<std::uint16_t>(image->pixels.begin(), image->pixels.end()),
                c.layout.samples)
          << c.what;
    } else {
      // Pictures without a palette hold three bytes per pixel whatever the file had, grey and
      // alpha kinds included. The size is settled before ColourAt reads any pixel.
      ASSERT_EQ(image->pixels.size(), n * 3) << c.what;
      for (std::size_t i = 0; i < n; ++i)
        ASSERT_EQ(image->ColourAt(i), Expected(c.layout, i)) << c.what << ", pixel " << i;
    }
  }
}

TEST(PngReader, RefusesBadFilesWithAReason) {
  // The refused files are this 8 × 8 picture cut short or altered, apart from the two that are not
  // PNG at all and the one that is too wide.
  PngSpec small{
      8, 8, PNG_COLOR_TYPE_PALETTE, 8, false, picconv_test::DistinctPalette(4), {}, Pattern(64, 4)};
  const picconv_test::Bytes good = picconv_test::WritePng(small);
  PngSpec beyond = small;
  // Pixel 4 of row 2. The file itself is well formed, as WritePng turns off libpng's index check,
  // so the refusal has to come from comparing the index with the palette.
  beyond.samples[20] = 9;  // the palette has 4 entries
  // One pixel over the limit and a single row high, which keeps the file small. The pattern has to
  // be as long as the width, or WritePng would throw for lack of samples.
  PngSpec wide{picconv::kMaxSide + 1,
               1,
               PNG_COLOR_TYPE_GRAY,
               8,
               false,
               {},
               {},
               Pattern(picconv::kMaxSide + 1, 256)};
  picconv_test::Bytes badCrc = good;
  // The signature takes 8 bytes, the chunk's length and type 4 each, and its data 13, so the
  // checksum starts at byte 29.
  badCrc[29] ^= 0xFF;  // IHDR's CRC
  // The cut at 20 bytes falls inside IHDR's data, just after the width. The end chunk is 12 bytes
  // long (length, type and checksum, no data), so the file without it has all its pixels and must
  // still be refused.
  struct Case {
    const char* what;
    picconv_test::Bytes file;
    std::string reason;
  } cases[] = {
      {"empty", {}, "not a PNG file"},
      {"text", picconv_test::Bytes{'h', 'e', 'l', 'l', 'o', ' ', 'p', 'n', 'g'}, "not a PNG file"},
      {"signature only", picconv_test::Bytes(good.begin(), good.begin() + 8), "bad PNG file"},
      {"cut in the header", picconv_test::Bytes(good.begin(), good.begin() + 20), "bad PNG file"},
      {"cut in the pixels", picconv_test::Bytes(good.begin(), good.begin() + good.size() / 2),
       "bad PNG file"},
      {"cut before the end chunk", picconv_test::Bytes(good.begin(), good.end() - 12),
       "bad PNG file"},
      {"header checksum wrong", badCrc, "bad PNG file"},
      {"index beyond the palette", picconv_test::WritePng(beyond),
       "pixel index 9 beyond its palette of 4 entries"},
      {"wider than allowed", picconv_test::WritePng(wide), "bad PNG file"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(picconv::DecodePng(c.file, &error)) << c.what;
    // The reason needs only to occur somewhere in the message, so the decoder may add detail
    // around it.
    EXPECT_NE(error.find(c.reason), std::string::npos) << c.what << ": " << error;
  }
}

picconv_test::Bytes Crafted(const std::string& name) {
  return testing_support::ReadBytes(std::string(VELK_TEST_SOURCE_DIR) + "/hardening/crafted/" +
                                    name);
}

// Valid files that compress far better than ordinary pictures are read; files
// declaring more than a reader may take are refused from their headers.
TEST(PngReader, ReadsWhatItCanHoldAndRefusesTheRest) {
  for (const char* name : {"black-grey-1bit.png", "black-grey-8bit.png", "black-grey-16bit.png"}) {
    std::string error;
    const std::optional<Image> image = picconv::DecodePng(Crafted(name), &error);
    ASSERT_TRUE(image) << name << ": " << error;
    EXPECT_EQ(image->width, raw::kWidth) << name;
    EXPECT_EQ(image->height, raw::kHeight) << name;
    EXPECT_EQ(image->pixels, std::vector<std::uint8_t>(raw::kPixelCount * 3, 0)) << name;
  }
  struct Case {
    const char* name;
    std::string reason;
  } refused[] = {
      {"text-chunk-2gb.png", "bad PNG file: the file ends early"},
      {"black-8192x8192.png",
       "bad PNG file: it declares a picture of 8192x8192 (67108864 pixels); picconv reads at most "
       "16777216 pixels"},
  };
  for (const Case& c : refused) {
    std::string error;
    EXPECT_FALSE(picconv::DecodePng(Crafted(c.name), &error)) << c.name;
    EXPECT_EQ(error, c.reason) << c.name;
  }
  // The largest picture allowed is read.
  std::string error;
  const std::optional<Image> largest = picconv::DecodePng(Crafted("black-4096x4096.png"), &error);
  ASSERT_TRUE(largest) << error;
  EXPECT_EQ(largest->PixelCount(), picconv::kMaxPixels);
  // A picture whose compressed data is shorter than any deflate stream of its
  // rows could be is refused before its pixels take memory.
  picconv_test::Bytes cut = Crafted("black-4096x4096.png");
  const std::size_t idatLength = 2116 - 8 - 25 - 12 - 12;
  ASSERT_EQ(cut.size(), 2116u);
  cut[33 + 2] = static_cast<std::uint8_t>((idatLength / 4) >> 8);
  cut[33 + 3] = static_cast<std::uint8_t>(idatLength / 4);
  cut.resize(33 + 8 + idatLength / 4);
  EXPECT_FALSE(picconv::DecodePng(cut, &error));
  EXPECT_EQ(error, "bad PNG file: the file is too short for the picture it declares");
}

TEST(PngWriter, RawPicturesComeBackByteForByte) {
  std::vector<std::pair<std::string, testing_support::Bytes>> pictures = {
      {"sample", testing_support::SamplePicture()}};
  for (const std::string& name : testing_support::SharedPictureNames())
    pictures.emplace_back(name, testing_support::SharedPicture(name));
  for (const auto& [name, raw] : pictures) {
    std::string error;
    const auto png = picconv::EncodeRawPicture(raw, picconv::Format::kPng, &error);
    ASSERT_TRUE(png) << name << ": " << error;
    const std::optional<Image> image = picconv::DecodePng(*png, &error);
    ASSERT_TRUE(image) << name << ": " << error;
    // An indexed PNG of all 256 entries, each DAC value widened as a VGA does.
    ASSERT_TRUE(image->indexed) << name;
    ASSERT_EQ(image->palette.size(), raw::kPaletteEntries) << name;
    for (std::size_t e = 0; e < raw::kPaletteEntries; ++e)
      ASSERT_EQ(image->palette[e], (Rgb{picconv::Widen(raw[3 * e]), picconv::Widen(raw[3 * e + 1]),
                                        picconv::Widen(raw[3 * e + 2])}))
          << name << " entry " << e;
    picconv::Notes notes;
    const auto back = picconv::ToRawPicture(*image, {}, &notes, &error);
    ASSERT_TRUE(back) << name << ": " << error;
    EXPECT_TRUE(*back == raw) << name;
    EXPECT_TRUE(notes.empty()) << name << ": " << notes.front().summary;
  }
}

// The previews in tests/pictures were made from the raw pictures; each
// converts back to its raw picture exactly and without a note, as every
// palette value in them stands for its DAC value without loss.
TEST(PngReader, ThePicturePreviewsConvertToTheirRawPictures) {
  for (const std::string& name : testing_support::SharedPictureNames()) {
    if (name.starts_with("extra/")) continue;
    const auto file =
        testing_support::ReadBytes(std::string(VELK_PICTURES_DIR) + "/" + name + ".png");
    std::string error;
    const std::optional<Image> image = picconv::DecodePng(file, &error);
    ASSERT_TRUE(image) << name << ": " << error;
    EXPECT_TRUE(image->indexed) << name;
    picconv::Notes notes;
    const auto raw = picconv::ToRawPicture(*image, {}, &notes, &error);
    ASSERT_TRUE(raw) << name << ": " << error;
    EXPECT_TRUE(*raw == testing_support::SharedPicture(name)) << name;
    EXPECT_TRUE(notes.empty()) << name << ": " << notes.front().summary;
  }
}

}  // namespace
