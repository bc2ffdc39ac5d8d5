// 8-bit palettes to DAC values: which values lose colour, which entries run
// together, and what the user is told about it.
#include "picconv/raw_conversion.h"

#include <gtest/gtest.h>

#include "common/raw_picture.h"
#include "picconv/dac_colour.h"
#include "tests/picconv/picture_files.h"

namespace {

using picconv::Image;
using picconv::Rgb;

// A DAC value d has two exact 8-bit forms: shifted, d * 4, and widened, where the top two bits of
// d also fill the low end. For 32 these are 128 and 130, so 129 and 131 still map to 32 but are
// not exact. For 0 both forms are 0, which leaves 3 inexact.
TEST(DacColour, ExactValuesAreShiftedOrWidenedDacValues) {
  struct Case {
    std::uint8_t v;
    std::uint8_t dac;
    bool exact;
  } cases[] = {
      {0, 0, true},     {3, 0, false},    {4, 1, true},    {5, 1, false},   {63, 15, false},
      {64, 16, true},   {65, 16, true},   {66, 16, false}, {128, 32, true}, {130, 32, true},
      {129, 32, false}, {131, 32, false}, {252, 63, true}, {255, 63, true}, {253, 63, false},
      {254, 63, false}, {191, 47, false}, {190, 47, true}, {188, 47, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(picconv::DacFrom8Bit(c.v), c.dac) << int(c.v);
    EXPECT_EQ(picconv::ExactOnDac(c.v), c.exact) << int(c.v);
  }
  // Every DAC value widened is exact and comes back as itself.
  for (unsigned d = 0; d <= raw::kMaxDacValue; ++d) {
    const std::uint8_t wide = picconv::Widen(static_cast<std::uint8_t>(d));
    EXPECT_EQ(picconv::DacFrom8Bit(wide), d);
    EXPECT_TRUE(picconv::ExactOnDac(wide)) << d;
  }
}

// A 320x200 picture whose pixels use the first `used` entries of `palette`.
Image Using(std::vector<Rgb> palette, std::size_t used) {
  // Only the pixels of the generated screen are kept. `used` must not exceed the size of
  // `palette`, or pixels would refer to entries that are not there.
  Image image = picconv_test::IndexedScreen(used);
  image.palette = std::move(palette);
  return image;
}

TEST(IndexedToRaw, KeepsIndicesAndShiftsTheValues) {
  Image image = picconv_test::IndexedScreen(200);
  picconv::Notes notes;
  const picconv::Bytes raw = picconv::IndexedToRaw(image, &notes);
  ASSERT_EQ(raw.size(), raw::kFileSize);
  for (std::size_t e = 0; e < raw::kPaletteEntries; ++e) {
    const Rgb want = e < 200 ? image.palette[e] : Rgb{};  // entries the file lacks are black
    EXPECT_EQ(raw[3 * e], want.r >> 2) << e;
    EXPECT_EQ(raw[3 * e + 1], want.g >> 2) << e;
    EXPECT_EQ(raw[3 * e + 2], want.b >> 2) << e;
  }
  EXPECT_TRUE(
      std::equal(image.pixels.begin(), image.pixels.end(), raw.begin() + raw::kPixelOffset));
}

TEST(IndexedToRaw, SaysWhatTheSixBitsCost) {
  struct Case {
    const char* what;
    std::vector<Rgb> palette;
    std::size_t used;
    std::vector<std::string> notes;  // each expected note, in order
  } cases[] = {
      {"widened and shifted values", {{0, 0, 0}, {255, 130, 4}, {252, 128, 65}}, 3, {}},
      {"one lossy value",
       {{0, 0, 0}, {129, 0, 0}, {8, 8, 8}},
       3,
       {"1 entry used by pixels loses colour in the VGA's six bits per value (DAC values 0-63)",
        "  entry 1: 31.87,0.00,0.00 becomes 32,0,0"}},
      {"lossy but unused", {{0, 0, 0}, {8, 8, 8}, {129, 1, 2}}, 2, {}},
      {"two colours become one",
       {{0, 0, 0}, {200, 12, 8}, {201, 12, 8}},
       3,
       {"1 entry used by pixels loses colour in the VGA's six bits per value (DAC values 0-63)",
        "  entry 2: 49.66,2.96,1.98 becomes 50,3,2",
        "2 entries of different colours become 1 DAC colour(s): the VGA cannot tell them apart",
        "  entries 1 (49.41,2.96,1.98), 2 (49.66,2.96,1.98) all become 50,3,2"}},
      {"equal entries are not a merge", {{0, 0, 0}, {64, 64, 64}, {64, 64, 64}}, 3, {}},
      {"a merge with an unused entry does not count",
       {{0, 0, 0}, {64, 64, 64}, {66, 64, 64}},
       2,
       {}},
  };
  for (const Case& c : cases) {
    picconv::Notes notes;
    picconv::IndexedToRaw(Using(c.palette, c.used), &notes);
    EXPECT_EQ(picconv_test::Lines(notes), c.notes) << c.what;
  }
}

// However many entries lose colour or merge, each kind is one line; the
// entries are its details.
TEST(IndexedToRaw, OneNotePerKind) {
  std::vector<Rgb> palette;
  for (std::uint8_t i = 0; i < 200; ++i)
    palette.push_back({2, i, 0});  // red 2 is no DAC value; greens 4k to 4k+3 merge
  picconv::Notes notes;
  picconv::IndexedToRaw(Using(palette, 200), &notes);
  ASSERT_EQ(notes.size(), 2u);
  EXPECT_EQ(notes[0].summary,
            "200 entries used by pixels lose colour in the VGA's six bits per value (DAC values "
            "0-63)");
  EXPECT_EQ(notes[0].details.size(), 200u);
  EXPECT_EQ(notes[0].details[3], "entry 3: 0.49,0.74,0.00 becomes 0,0,0");
  EXPECT_EQ(notes[1].summary,
            "200 entries of different colours become 50 DAC colour(s): the VGA cannot tell them "
            "apart");
  EXPECT_EQ(notes[1].details.size(), 50u);
}

TEST(RawPictureCheck, RefusesWrongSizesAndValuesAboveTheDac) {
  picconv::Bytes good(raw::kFileSize, 0);
  // 63 is the highest value allowed, so the accepted picture also tests the upper limit.
  good[5] = 63;
  picconv::Bytes high = good;
  // This is the blue value of entry 17, the last of its three bytes; the message names the entry,
  // not the byte.
  high[3 * 17 + 2] = 64;
  struct Case {
    const char* what;
    picconv::Bytes raw;
    std::string error;  // empty: accepted
  } cases[] = {
      {"a picture", good, ""},
      {"one byte short", picconv::Bytes(raw::kFileSize - 1, 0),
       "a raw picture holds exactly 64768 bytes (a 256-colour palette and 320x200 pixels), not "
       "64767"},
      {"one byte long", picconv::Bytes(raw::kFileSize + 1, 0), "not 64769"},
      {"empty", {}, "not 0"},
      {"palette value 64", high, "palette entry 17 holds 64, above the DAC's 63"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_EQ(picconv::CheckRawPicture(c.raw, &error), c.error.empty()) << c.what;
    // Only the end is compared, so the rows for wrong sizes need not repeat the wording they
    // share.
    EXPECT_TRUE(error.ends_with(c.error)) << c.what << ": " << error;
  }
}

}  // namespace
