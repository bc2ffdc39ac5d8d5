// The packer's main flow in memory: file layout, the size limit at its seam,
// the ratio, the input length rule and the shared pictures.
#include <gtest/gtest.h>

#include <algorithm>

#include "common/raw_picture.h"
#include "lzwpack/console_text.h"
#include "lzwpack/decoder_stub.h"
#include "lzwpack/entry_file.h"
#include "lzwpack/format.h"
#include "lzwpack/pack.h"
#include "tests/lzwpack/lzw_reference.h"
#include "tests/lzwpack/seam_pictures.h"
#include "tests/support/pictures.h"

namespace {

using Bytes = std::vector<std::uint8_t>;
using lzwpack::detail::BuildEntryFile;
using lzwpack::detail::EntryFile;

// Both outcomes print these lines first, so Success and TooLarge build on them. The comparison is
// byte for byte, spelling and CR LF included.
const std::string kProgress =
    "Reading raw image file ...\r\nCompressing image data ...\r\n"
    "\xFE Writting decompression code\r\n\xFE Writting palette\r\n"
    "\xFE Initializing decompression\r\n\xFE Compressing ...\r\n";

// The ratio comes in as finished text, so the expectation doesn't repeat the rounding under test.
std::string Success(int size, const char* ratio) {
  return kProgress + "Compression done.\r\nCompressed size: " + std::to_string(size) +
         " bytes.\r\nRatio:" + ratio + ".\r\nentry.com was generated succesfully!\r\n";
}

std::string TooLarge(int size) {
  return kProgress + "Raw image file could not be compressed enough.\r\nCompressed image size=" +
         std::to_string(size) + " bytes.\r\n";
}

// entry.com is the stub, the palette, a stream that decodes to the pixels,
// and the trailer; its size is the stub plus CompressedSize.
void ExpectLayout(const EntryFile& f, const Bytes& picture) {
  const Bytes& com = f.bytes;
  // ASSERT_EQ leaves only this helper; the calling test carries on after a failure here.
  ASSERT_EQ(com.size(), lzwpack::kStubSize + static_cast<std::size_t>(f.compressedSize));
  EXPECT_TRUE(
      std::equal(lzwpack::LzwDecoderStub.begin(), lzwpack::LzwDecoderStub.end(), com.begin()));
  EXPECT_TRUE(std::equal(picture.begin(), picture.begin() + raw::kPaletteBytes,
                         com.begin() + lzwpack::kStubSize));
  EXPECT_EQ(com.back(), lzwpack::kTrailerByte);
  const std::size_t streamAt = lzwpack::kStubSize + raw::kPaletteBytes;
  // The trailer is handed over too. DecodeStream stops at the zero-length block, so framedSize
  // shows where the stream really ended.
  const lzwref::Decoded d = lzwref::DecodeStream(com.data() + streamAt, com.size() - streamAt);
  ASSERT_TRUE(d.ok) << d.error;
  EXPECT_EQ(d.framedSize, com.size() - streamAt - 1) << "only the trailer follows the stream";
  EXPECT_TRUE(d.pixels == Bytes(picture.begin() + raw::kPixelOffset, picture.end()));
  // The size is derived a second time, from the number of codes. For the all-zero picture, 358
  // codes take 3344 bits, or 418 bytes, and 768 + 418 + 1 + 3 = 1190.
  EXPECT_EQ(f.compressedSize, lzwref::CompressedSizeFor(d.dataCodes));
}

TEST(LzwpackCore, AllZeroPicture) {
  const packing::PackResult r = lzwpack::PackPicture(testing_support::ZeroPicture());
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_TRUE(r.Produced());
  // 302 stub bytes plus the 1190 counted in CompressedSize.
  EXPECT_EQ(r.program.size(), 1492u);
  EXPECT_EQ(r.decoderBytes, lzwpack::kStubSize);
  EXPECT_EQ(r.consoleOut, Success(1190, "1.84"));
  const EntryFile f = BuildEntryFile(testing_support::ZeroPicture());
  EXPECT_EQ(f.compressedSize, 1190);
  EXPECT_EQ(f.bytes, r.program);
  ExpectLayout(f, testing_support::ZeroPicture());
}

// velk.raw is read into a zeroed 64768-byte buffer: a shorter file counts the
// rest as zero bytes, a longer one is cut.
TEST(LzwpackCore, InputLengthRule) {
  const Bytes full = testing_support::SamplePicture();
  ASSERT_EQ(full.size(), raw::kFileSize);
  Bytes longer = full;
  // The extra bytes are not zero, so packing any of them would change the program.
  longer.insert(longer.end(), 5000, 0xAB);
  Bytes half(full.begin(), full.begin() + 30001);
  Bytes halfPadded = half;
  halfPadded.resize(raw::kFileSize, 0);
  // 700 bytes end inside the 768-byte palette, so its last 68 bytes and all pixels come from the
  // zero fill.
  Bytes paletteOnly(full.begin(), full.begin() + 700);
  Bytes paletteOnlyPadded = paletteOnly;
  paletteOnlyPadded.resize(raw::kFileSize, 0);
  struct Case {
    const char* name;
    Bytes input, packedAs;
  };
  const Case cases[] = {
      {"empty", {}, testing_support::ZeroPicture()},
      {"part of the palette", paletteOnly, paletteOnlyPadded},
      {"part of the pixels", half, halfPadded},
      {"longer", longer, full},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const packing::PackResult got = lzwpack::PackPicture(c.input);
    const packing::PackResult want = lzwpack::PackPicture(c.packedAs);
    EXPECT_EQ(got.program, want.program);
    EXPECT_EQ(got.consoleOut, want.consoleOut);
    // The layout is checked against the full-length picture, because ExpectLayout reads the whole
    // palette and the pixels after it, which a short input lacks.
    ExpectLayout(BuildEntryFile(c.input), c.packedAs);
  }
}

// 6072 and 14168 are exactly 9.375 and 21.875 percent of 64768. Both lie halfway between two
// printable values, so the tiny error of the product decides the last digit.
TEST(LzwpackCore, RatioIsTheSinglePrecisionProduct) {
  // A double product would print 9.37 and 21.87.
  const std::pair<int, const char*> cases[] = {
      {1190, "1.84"}, {6072, "9.38"}, {14168, "21.88"}, {16768, "25.89"}};
  for (const auto& [size, ratio] : cases)
    EXPECT_EQ(lzwpack::ConsoleBytes(lzwpack::SuccessText(size)),
              "Compression done.\r\nCompressed size: " + std::to_string(size) +
                  " bytes.\r\nRatio:" + ratio + ".\r\n");
}

// The limit itself still passes. It is tested on the function directly because no picture packs to
// 16768.
TEST(LzwpackCore, SizeLimitDecision) {
  EXPECT_TRUE(lzwpack::FitsSizeLimit(16767));
  EXPECT_TRUE(lzwpack::FitsSizeLimit(16768));
  EXPECT_FALSE(lzwpack::FitsSizeLimit(16769));
}

// CompressedSize follows from the number of data codes alone, and steps over
// 16768: the sizes around the limit that a picture can have are 16767 and 16769.
TEST(LzwpackCore, SizesAroundTheLimit) {
  bool seen16767 = false, seen16769 = false;
  // Near the limit each further code adds 12 bits, so the stream grows by one or two bytes. 11322
  // codes need 15934 bytes and 11323 need 15936, which takes the size from 16767 straight to
  // 16769.
  for (int codes = 1; codes < 15000; ++codes) {
    const std::int32_t size = lzwref::CompressedSizeFor(codes);
    ASSERT_NE(size, 16768) << codes;
    seen16767 |= size == 16767;
    seen16769 |= size == 16769;
  }
  EXPECT_TRUE(seen16767);
  EXPECT_TRUE(seen16769);

  const Bytes passes = lzwtest::PictureWithCompressedSize(16767);
  // An empty input would be packed as the all-zero picture, so it must be caught here.
  ASSERT_FALSE(passes.empty());
  const packing::PackResult ok = lzwpack::PackPicture(passes);
  EXPECT_EQ(ok.exitCode, 0);
  EXPECT_TRUE(ok.Produced());
  EXPECT_EQ(ok.program.size(), 17069u);
  EXPECT_EQ(ok.consoleOut, Success(16767, "25.89"));
  ExpectLayout(BuildEntryFile(passes), passes);

  const Bytes fails = lzwtest::PictureWithCompressedSize(16769);
  ASSERT_FALSE(fails.empty());
  const packing::PackResult big = lzwpack::PackPicture(fails);
  EXPECT_EQ(big.exitCode, 1);
  EXPECT_FALSE(big.Produced());
  EXPECT_EQ(big.consoleOut, TooLarge(16769));
  EXPECT_EQ(big.failure, "too large: 16769 > 16768 bytes");
  // BuildEntryFile applies no size limit, so the layout can be checked even for a picture that
  // PackPicture rejects.
  ExpectLayout(BuildEntryFile(fails), fails);  // written whole before it is deleted
}

TEST(LzwpackCore, SharedPictures) {
  for (const std::string& name : testing_support::SharedPictureNames()) {
    SCOPED_TRACE(name);
    const Bytes picture = testing_support::SharedPicture(name);
    const packing::PackResult r = lzwpack::PackPicture(picture);
    const EntryFile f = BuildEntryFile(picture);
    ExpectLayout(f, picture);
    // The size from BuildEntryFile picks the expected outcome, so PackPicture's own decision is
    // checked and not assumed.
    if (f.compressedSize <= 16768) {
      EXPECT_EQ(r.exitCode, 0);
      EXPECT_EQ(r.program, f.bytes);
    } else {
      EXPECT_EQ(r.exitCode, 1);
      EXPECT_FALSE(r.Produced());
      EXPECT_EQ(r.consoleOut, TooLarge(f.compressedSize));
    }
  }
}

}  // namespace
