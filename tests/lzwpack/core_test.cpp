// The packer's main flow in memory: file layout, the size limit at its seam,
// the ratio, the input length rule and the shared pictures.
#include <gtest/gtest.h>

#include <algorithm>

#include "common/raw_picture.h"
#include "lzwpack/console_text.h"
#include "lzwpack/decoder_stub.h"
#include "lzwpack/lzwpack_core.h"
#include "tests/lzwpack/lzw_reference.h"
#include "tests/lzwpack/seam_pictures.h"
#include "tests/support/pictures.h"

namespace {

using Bytes = std::vector<std::uint8_t>;
using lzwpack::Outcome;

const std::string kProgress =
    "Reading raw image file ...\r\nCompressing image data ...\r\n"
    "\xFE Writting decompression code\r\n\xFE Writting palette\r\n"
    "\xFE Initializing decompression\r\n\xFE Compressing ...\r\n";

std::string Success(int size, const char* ratio) {
  return kProgress + "Compression done.\r\nCompressed size: " + std::to_string(size) + " bytes.\r\nRatio:" + ratio +
         ".\r\nentry.com was generated succesfully!\r\n";
}

std::string TooLarge(int size) {
  return kProgress + "Raw image file could not be compressed enough.\r\nCompressed image size=" +
         std::to_string(size) + " bytes.\r\n";
}

// entry.com is the stub, the palette, a stream that decodes to the pixels,
// and the trailer; its size is the stub plus CompressedSize.
void ExpectLayout(const lzwpack::PackResult& r, const Bytes& picture) {
  ASSERT_EQ(r.entryCom.size(), lzwpack::kStubSize + static_cast<std::size_t>(r.compressedSize));
  EXPECT_TRUE(std::equal(lzwpack::LzwDecoderStub.begin(), lzwpack::LzwDecoderStub.end(), r.entryCom.begin()));
  EXPECT_TRUE(std::equal(picture.begin(), picture.begin() + raw::kPaletteBytes,
                         r.entryCom.begin() + lzwpack::kStubSize));
  EXPECT_EQ(r.entryCom.back(), lzwpack::kTrailerByte);
  const std::size_t streamAt = lzwpack::kStubSize + raw::kPaletteBytes;
  const lzwref::Decoded d = lzwref::DecodeStream(r.entryCom.data() + streamAt, r.entryCom.size() - streamAt);
  ASSERT_TRUE(d.ok) << d.error;
  EXPECT_EQ(d.framedSize, r.entryCom.size() - streamAt - 1) << "only the trailer follows the stream";
  EXPECT_TRUE(d.pixels == Bytes(picture.begin() + raw::kPixelOffset, picture.end()));
  EXPECT_EQ(r.compressedSize, lzwref::CompressedSizeFor(d.dataCodes));
}

TEST(LzwpackCore, AllZeroPicture) {
  const lzwpack::PackResult r = lzwpack::PackPicture(testing_support::ZeroPicture());
  EXPECT_EQ(r.outcome, Outcome::kGenerated);
  EXPECT_EQ(r.exitStatus, 0);
  EXPECT_TRUE(r.fileKept);
  EXPECT_EQ(r.compressedSize, 1190);
  EXPECT_EQ(r.entryCom.size(), 1492u);
  EXPECT_EQ(r.console, Success(1190, "1.84"));
  ExpectLayout(r, testing_support::ZeroPicture());
}

// velk.raw is read into a zeroed 64768-byte buffer: a shorter file counts the
// rest as zero bytes, a longer one is cut.
TEST(LzwpackCore, InputLengthRule) {
  const Bytes full = testing_support::SamplePicture();
  ASSERT_EQ(full.size(), raw::kFileSize);
  Bytes longer = full;
  longer.insert(longer.end(), 5000, 0xAB);
  Bytes half(full.begin(), full.begin() + 30001);
  Bytes halfPadded = half;
  halfPadded.resize(raw::kFileSize, 0);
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
    const lzwpack::PackResult got = lzwpack::PackPicture(c.input);
    const lzwpack::PackResult want = lzwpack::PackPicture(c.packedAs);
    EXPECT_EQ(got.entryCom, want.entryCom);
    EXPECT_EQ(got.console, want.console);
    ExpectLayout(got, c.packedAs);
  }
}

TEST(LzwpackCore, RatioIsTheSinglePrecisionProduct) {
  // A double product would print 9.37 and 21.87.
  const std::pair<int, const char*> cases[] = {
      {1190, "1.84"}, {6072, "9.38"}, {14168, "21.88"}, {16768, "25.89"}};
  for (const auto& [size, ratio] : cases)
    EXPECT_EQ(lzwpack::ConsoleBytes(lzwpack::SuccessText(size)),
              "Compression done.\r\nCompressed size: " + std::to_string(size) + " bytes.\r\nRatio:" + ratio + ".\r\n");
}

TEST(LzwpackCore, SizeLimitDecision) {
  EXPECT_TRUE(lzwpack::FitsSizeLimit(16767));
  EXPECT_TRUE(lzwpack::FitsSizeLimit(16768));
  EXPECT_FALSE(lzwpack::FitsSizeLimit(16769));
}

// CompressedSize follows from the number of data codes alone, and steps over
// 16768: the sizes around the limit that a picture can have are 16767 and 16769.
TEST(LzwpackCore, SizesAroundTheLimit) {
  bool seen16767 = false, seen16769 = false;
  for (int codes = 1; codes < 15000; ++codes) {
    const std::int32_t size = lzwref::CompressedSizeFor(codes);
    ASSERT_NE(size, 16768) << codes;
    seen16767 |= size == 16767;
    seen16769 |= size == 16769;
  }
  EXPECT_TRUE(seen16767);
  EXPECT_TRUE(seen16769);

  const Bytes passes = lzwtest::PictureWithCompressedSize(16767);
  ASSERT_FALSE(passes.empty());
  const lzwpack::PackResult ok = lzwpack::PackPicture(passes);
  EXPECT_EQ(ok.outcome, Outcome::kGenerated);
  EXPECT_TRUE(ok.fileKept);
  EXPECT_EQ(ok.entryCom.size(), 17069u);
  EXPECT_EQ(ok.console, Success(16767, "25.89"));
  ExpectLayout(ok, passes);

  const Bytes fails = lzwtest::PictureWithCompressedSize(16769);
  ASSERT_FALSE(fails.empty());
  const lzwpack::PackResult big = lzwpack::PackPicture(fails);
  EXPECT_EQ(big.outcome, Outcome::kTooLarge);
  EXPECT_EQ(big.exitStatus, 1);
  EXPECT_FALSE(big.fileKept);
  EXPECT_EQ(big.console, TooLarge(16769));
  ExpectLayout(big, fails);  // written whole before it is deleted
}

TEST(LzwpackCore, SharedPictures) {
  for (const std::string& name : testing_support::SharedPictureNames()) {
    SCOPED_TRACE(name);
    const Bytes picture = testing_support::SharedPicture(name);
    const lzwpack::PackResult r = lzwpack::PackPicture(picture);
    ExpectLayout(r, picture);
    if (r.compressedSize <= 16768) {
      EXPECT_EQ(r.outcome, Outcome::kGenerated);
      EXPECT_TRUE(r.fileKept);
    } else {
      EXPECT_EQ(r.outcome, Outcome::kTooLarge);
      EXPECT_FALSE(r.fileKept);
      EXPECT_EQ(r.console, TooLarge(r.compressedSize));
    }
  }
}

}  // namespace
