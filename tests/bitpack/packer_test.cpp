// The core from picture bytes to ENTRY.COM bytes: the loader's rules, what
// influences the stream, the output size, and what the program will show.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>

#include "bitpack/console_text.h"
#include "bitpack/decoder_template.h"
#include "bitpack/format.h"
#include "bitpack/pack.h"
#include "bitpack/rebuild.h"
#include "bitpack/screen_image.h"
#include "common/raw_picture.h"
#include "tests/bitpack/adversarial_pictures.h"
#include "tests/bitpack/fitting_picture.h"
#include "tests/support/pictures.h"

namespace {

using testing_support::Bytes;

packing::PackResult Pack(const Bytes& file) { return bitpack::PackPicture(file); }

// With costs: their otherBits are the unused bits of the stream's last byte.
packing::PackResult PackWithCosts(const Bytes& file) {
  packing::PackOptions options;
  options.wantCosts = true;
  return bitpack::PackPicture(file, options);
}

// What the program will show, rebuilt from the stream behind the template.
Bytes Shown(const packing::PackResult& r) {
  // Needs a produced result: with an empty program the size subtraction would wrap around.
  return bitpack::RebuildPicture(r.program.data() + bitpack::kStreamOffset,
                                 r.program.size() - bitpack::kStreamOffset);
}

// Returns a reference into the picture, so callers can assign or XOR in place. Coordinates are not
// checked; x = 200, y = 170 is byte 54600 behind the pixel offset.
std::uint8_t& Pixel(Bytes& pic, unsigned x, unsigned y) {
  return pic[raw::kPixelOffset + y * raw::kWidth + x];
}

TEST(Packer, AllZeroPictureGives247Bytes) {
  // The blocks blanked to 248 break the zero run, so the stream is 37 bytes
  // rather than the 14 of an all-zero work copy.
  const packing::PackResult r = PackWithCosts(testing_support::ZeroPicture());
  ASSERT_TRUE(r.Produced());
  EXPECT_EQ(r.program.size(), 247u);
  EXPECT_EQ(r.decoderBytes, bitpack::kDecoderTemplateBytes);
  // Fewer than 8 unused bits means that the last byte still carries at least one bit of the
  // stream.
  EXPECT_LT(r.costs.otherBits, 8.0) << "no byte beyond the last stream bit";
  // The template must stand at the front unchanged, with nothing patched in for the picture.
  EXPECT_TRUE(std::equal(bitpack::kDecoderTemplate.begin(), bitpack::kDecoderTemplate.end(),
                         r.program.begin()));
  EXPECT_EQ(r.claimedWrongPixels, 0u);
}

TEST(Packer, SizeIsTemplatePlusStreamBytesRoundedUp) {
  for (const std::string& name : testing_support::SharedPictureNames()) {
    const packing::PackResult r = PackWithCosts(testing_support::SharedPicture(name));
    ASSERT_TRUE(r.Produced()) << name;
    EXPECT_GE(r.costs.otherBits, 0.0) << name;
    EXPECT_LT(r.costs.otherBits, 8.0) << name << ": no byte beyond the last stream bit";
    EXPECT_TRUE(std::equal(bitpack::kDecoderTemplate.begin(), bitpack::kDecoderTemplate.end(),
                           r.program.begin()))
        << name;
  }
}

TEST(Packer, LoaderTakesExactlyTheFirst64768Bytes) {
  const Bytes sample = testing_support::SamplePicture();
  const packing::PackResult exact = Pack(sample);
  ASSERT_TRUE(exact.Produced());

  Bytes longer = sample;
  longer.insert(longer.end(), 1000, 0x5A);
  const packing::PackResult fromLonger = Pack(longer);
  ASSERT_TRUE(fromLonger.Produced());
  EXPECT_EQ(fromLonger.program, exact.program);

  for (std::size_t size :
       {raw::kFileSize - 1, raw::kPaletteBytes, std::size_t{100}, std::size_t{0}}) {
    // The lengths are one byte short, a palette without pixels, part of a palette, and nothing at
    // all; each must be refused in the same way.
    Bytes shorter(sample.begin(), sample.begin() + static_cast<long>(size));
    const packing::PackResult r = Pack(shorter);
    EXPECT_FALSE(r.Produced()) << size;
    EXPECT_EQ(r.failure, "picture too short") << size;
    EXPECT_EQ(r.exitCode, bitpack::kFailureExit) << size;
  }
}

TEST(Packer, LoaderPutsPixelsFirstAndPaletteBehind) {
  // The i / 256 term keeps the pattern from repeating every 256 bytes. Bytes 768 apart, the length
  // of the palette, would otherwise be equal; with it they differ by 3, so data shifted by that
  // much is noticed.
  Bytes file(raw::kFileSize);
  for (std::size_t i = 0; i < file.size(); ++i)
    file[i] = static_cast<std::uint8_t>(i * 31 + i / 256);
  auto image = std::make_unique<bitpack::ScreenImage>();
  ASSERT_TRUE(bitpack::LoadScreenImage(file.data(), file.size(), image.get()));
  EXPECT_TRUE(std::equal(file.begin() + raw::kPixelOffset, file.end(), image->begin()));
  EXPECT_TRUE(std::equal(file.begin(), file.begin() + raw::kPaletteBytes, image->begin() + 64000));
}

TEST(Packer, BlankingFillsTheDestinationBlocksWith248Only) {
  auto image = std::make_unique<bitpack::ScreenImage>();
  image->fill(3);
  bitpack::BlankCopyBlocks(image.get());
  unsigned blanked = 0;
  for (std::size_t i = 0; i < image->size(); ++i) {
    // The loop runs on through the palette bytes, which get y = 200 and up, so blanking that
    // strayed into them would show as well.
    const unsigned x = static_cast<unsigned>(i % 320), y = static_cast<unsigned>(i / 320);
    bool inside = false;
    for (const auto& b : bitpack::kCopyBlockTable) {
      const unsigned bx = b.destination % 320, by = b.destination / 320;
      inside |= x >= bx && x < bx + 15 && y >= by && y < by + 36;
    }
    EXPECT_EQ((*image)[i], inside ? 248 : 3) << i;
    blanked += inside;
  }
  // The total, 4320, would come out lower if two blocks of the table overlapped.
  EXPECT_EQ(blanked, 8u * 15 * 36);
}

TEST(Packer, WhatInfluencesTheStream) {
  struct Case {
    const char* what;
    std::function<void(Bytes&)> change;
    bool changesStream;
  } cases[] = {
      {"every pixel of every destination block",
       [](Bytes& pic) {
         // XOR with a nonzero value changes every byte, yet the stream must stay the same because
         // these blocks are blanked before the search.
         for (const auto& b : bitpack::kCopyBlockTable)
           for (unsigned row = 0; row < 36; ++row)
             for (unsigned i = 0; i < 15; ++i)
               pic[raw::kPixelOffset + b.destination + 320 * row + i] ^= 0x5C;
       },
       false},
      {"every pixel of rows 0 to 8",
       [](Bytes& pic) {
         // These rows are neither coded nor within reach of a match: the history at the first
         // coded position is 320 bytes, which is row 9 alone.
         for (unsigned y = 0; y < 9; ++y)
           for (unsigned x = 0; x < 320; ++x) Pixel(pic, x, y) ^= 0x33;
       },
       false},
      {"row 9 made a copy of row 10 but for its last pixel",
       [](Bytes& pic) {
         // Row 9 is not coded but can be copied from. The altered last pixel matters for the
         // all-zero picture, where a plain copy would change nothing: it sits just before the
         // first coded byte, so the run can no longer start as a match at distance 1.
         for (unsigned x = 0; x < 320; ++x) Pixel(pic, x, 9) = Pixel(pic, x, 10);
         Pixel(pic, 319, 9) ^= 0x33;
       },
       true},
      {"the pixel left of block 0", [](Bytes& pic) { Pixel(pic, 39, 160) ^= 0x33; }, true},
      {"the pixel below block 7", [](Bytes& pic) { Pixel(pic, 296, 189) ^= 0x33; }, true},
  };
  const std::pair<const char*, Bytes> pictures[] = {{"all zero", testing_support::ZeroPicture()},
                                                    {"sample", testing_support::SamplePicture()}};
  for (const auto& [name, original] : pictures) {
    const packing::PackResult base = Pack(original);
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(name) + ": " + c.what);
      // A fresh copy for each case, so that changes do not add up.
      Bytes changed = original;
      c.change(changed);
      const packing::PackResult r = Pack(changed);
      ASSERT_TRUE(r.Produced());
      // Whole programs are compared; as the template is constant, a difference can only come from
      // the stream.
      EXPECT_EQ(r.program != base.program, c.changesStream);
    }
  }
}

TEST(Packer, FittingPicturesComeOutExactDespiteZeroPaletteBytes) {
  // Black palette entries next to blanked blocks: were the blocks blanked to
  // 0, the palette's zero runs would copy from them and come back as 248.
  std::vector<std::pair<std::string, Bytes>> pictures = {
      {"sample", testing_support::SamplePicture()}};
  for (unsigned seed : {1u, 2u, 3u})
    pictures.push_back({"fitting " + std::to_string(seed), bitpack_test::FittingPicture(seed)});
  for (const auto& [name, pic] : pictures) {
    SCOPED_TRACE(name);
    const packing::PackResult r = Pack(pic);
    ASSERT_TRUE(r.Produced());
    EXPECT_EQ(r.claimedWrongPixels, 0u);
    // Stricter than the count above: palette and indices must match byte for byte, not just the
    // colours shown.
    EXPECT_TRUE(Shown(r) == pic);
  }
}

TEST(Packer, ALowValueLiteralBelowRow153ComesBackAs248Plus) {
  Bytes pic = bitpack_test::FittingPicture(4);
  Pixel(pic, 200, 170) = 5;  // repeats nowhere: a 3-bit literal 101
  // Entries 5 and 253 differ in colour.
  pic[3 * 5] = 1;
  pic[3 * 253] = 2;
  const packing::PackResult r = Pack(pic);
  ASSERT_TRUE(r.Produced());
  const Bytes shown = Shown(r);
  // Only the low three bits of a literal are stored in this region, and the decoder adds 248: 5 is
  // 101, and 248 + 5 = 253.
  EXPECT_EQ(shown[raw::kPixelOffset + 170 * raw::kWidth + 200], 253);
  // Counted because the two entries have different colours; a changed index alone would not be an
  // error.
  EXPECT_EQ(r.claimedWrongPixels, 1u);
  EXPECT_EQ(bitpack_test::ColourDifferences(pic, shown), 1u);
}

TEST(Packer, WrongPixelCountFollowsTheColourCompare) {
  // Pictures that break the format's assumptions in known ways.
  struct Case {
    const char* what;
    std::function<void(Bytes&)> change;
    // The expected count follows from what the program shows regardless of the input: index 0 in
    // rows 0 to 9, and the source's pixels in each destination block.
    unsigned wrong;
  } cases[] = {
      {"one pixel of row 3 in another colour", [](Bytes& p) { Pixel(p, 10, 3) = 17; }, 1},
      {"row 5 in entry 0's colour under another index",
       [](Bytes& p) {
         // All 320 indices are lost and come back as 0, but the colour stays black, so none is
         // wrong.
         for (unsigned x = 0; x < 320; ++x) Pixel(p, x, 5) = 40;  // 40 is black too
       },
       0},
      {"a destination block that differs from its source",
       [](Bytes& p) { Pixel(p, 40, 153) = Pixel(p, 24, 153) == 250 ? 251 : 250; }, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // In the last case, pixel (40, 153) belongs to block 0 and is shown as a copy of (24, 153).
    // Choosing between 250 and 251 makes sure that the planted index differs from that source.
    Bytes pic = bitpack_test::FittingPicture(5);
    c.change(pic);
    const packing::PackResult r = Pack(pic);
    ASSERT_TRUE(r.Produced());
    EXPECT_EQ(r.claimedWrongPixels, c.wrong);
  }
}

TEST(Packer, RefusesAStreamThatOverflowsTheOutputImage) {
  int checked = 0;
  for (const auto& pic : bitpack_test::AdversarialPictures()) {
    if (pic.name != "random-bytes") continue;
    const packing::PackResult r = Pack(pic.file);
    EXPECT_EQ(r.failure, "stream over 50014 bytes");
    EXPECT_EQ(r.exitCode, bitpack::kFailureExit);
    // No partial program is handed out, so a caller has nothing to write by mistake.
    EXPECT_TRUE(r.program.empty());
    EXPECT_EQ(r.consoleErr,
              "bitpack: the picture needs more than the 50014 stream bytes that ENTRY.COM can "
              "hold; nothing written\n");
    ++checked;
  }
  // Without the counter, the test would pass with nothing checked if the picture were renamed.
  EXPECT_EQ(checked, 1) << "the random picture is missing from the adversarial set";
}

}  // namespace
