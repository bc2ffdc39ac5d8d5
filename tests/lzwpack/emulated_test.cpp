// Every entry.com run on the emulated PC, its screen and DAC compared with
// the picture by colour: the sample, the shared pictures, and streams built
// to reach the decoder stub's corners (undefined codes, width steps, clears,
// sub-block borders, an end code that fills its block).
#include <gtest/gtest.h>

#include "common/raw_picture.h"
#include "compare/rgb_compare.h"
#include "emupc/emulated_pc.h"
#include "lzwpack/decoder_stub.h"
#include "lzwpack/format.h"
#include "lzwpack/lzw_encoder.h"
#include "lzwpack/pack.h"
#include "lzwpack/sub_block_writer.h"
#include "tests/lzwpack/lzw_reference.h"
#include "tests/lzwpack/seam_pictures.h"
#include "tests/support/pictures.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// Runs `com` and expects it to show `picture` exactly and end normally.
void ExpectShows(const Bytes& com, const Bytes& picture) {
  const emupc::RunResult r = emupc::RunCom(com);
  ASSERT_TRUE(r.grabbed) << r.message;
  EXPECT_TRUE(r.ok) << r.message;
  ASSERT_EQ(r.grab.size(), raw::kFileSize);
  EXPECT_EQ(compare::CountWrongPixels(picture.data(), r.grab.data()), 0);
}

TEST(LzwpackOnThePc, SampleAndSharedPictures) {
  std::vector<std::pair<std::string, Bytes>> pictures = {
      {"sample", testing_support::SamplePicture()}};
  for (const std::string& name : testing_support::SharedPictureNames())
    pictures.emplace_back(name, testing_support::SharedPicture(name));
  for (const auto& [name, picture] : pictures) {
    SCOPED_TRACE(name);
    const packing::PackResult packed = lzwpack::PackPicture(picture);
    if (!packed.Produced()) {
      // It takes the too-large path instead: written, then deleted.
      EXPECT_EQ(packed.exitCode, 1) << packed.consoleOut;
      continue;
    }
    ASSERT_EQ(packed.exitCode, 0);
    ExpectShows(packed.program, picture);
  }
}

TEST(LzwpackOnThePc, WholePictures) {
  struct Case {
    const char* name;
    Bytes picture;
    std::size_t fileSize;  // 0: not checked
  };
  const Case cases[] = {
      // A run of one colour: almost every code is the one not yet defined.
      {"all zero", testing_support::ZeroPicture(), 1492},
      // Three segments, about 65 sub-blocks, ending just below the tables.
      {"largest that passes", lzwtest::PictureWithCompressedSize(16767), 17069},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_EQ(c.picture.size(), raw::kFileSize);
    const packing::PackResult packed = lzwpack::PackPicture(c.picture);
    ASSERT_TRUE(packed.Produced()) << packed.consoleOut;
    if (c.fileSize) {
      EXPECT_EQ(packed.program.size(), c.fileSize);
    }
    ExpectShows(packed.program, c.picture);
  }
}

// entry.com for the first pixels of a picture only, laid out as lzwpack lays
// it out; the screen beyond them keeps the 0 of the mode set.
Bytes EntryComFor(const Bytes& palette, const Bytes& pixels) {
  lzwpack::MemorySink sink;
  sink.Write(lzwpack::LzwDecoderStub.data(), lzwpack::LzwDecoderStub.size());
  sink.Write(palette.data(), palette.size());
  lzwpack::LzwEncoder encoder;
  encoder.writer.output = &sink;
  EXPECT_TRUE(lzwpack::StartEncoder(encoder));
  lzwpack::EncodeLzwStream(encoder, pixels.data(), pixels.size());
  sink.Write(&lzwpack::kTrailerByte, 1);
  return sink.bytes;
}

TEST(LzwpackOnThePc, StreamCorners) {
  int fillsBlock = 0;  // data codes after which the end code ends a full block
  for (int n = 1; n < 12000 && fillsBlock == 0; ++n)
    if (lzwref::StreamBitsFor(n) % (255 * 8) == 0) fillsBlock = n;
  ASSERT_GT(fillsBlock, 0);
  std::uint32_t seed = 7;
  Bytes fourSymbols(40000);
  for (auto& p : fourSymbols)
    p = static_cast<std::uint8_t>((seed = seed * 1103515245u + 12345u) >> 16 & 3);

  struct Case {
    std::string name;
    Bytes pixels;
  };
  std::vector<Case> cases = {
      {"7 7 7: code 258 before it is defined", {7, 7, 7}},
      {"single pixel", {5}},
      {"255th code, end code in 10 bits", lzwref::UniquePairPixels(255)},
      {"767th code, end code in 11 bits", lzwref::UniquePairPixels(767)},
      {"1791st code, end code in 12 bits", lzwref::UniquePairPixels(1791)},
      {"3837th code on the last pixel", lzwref::UniquePairPixels(3838)},
      {"end code fills its block", lzwref::UniquePairPixels(fillsBlock)},
      {"strings over several segments", fourSymbols},
  };
  // A wider end code whose extra bit begins a byte of its own: a stream one
  // bit short would lose that byte. Within the size limit only the 11-bit
  // step after the 767th code of a third segment does so.
  const int wide11 = lzwref::WideEndCodeOpeningAByte(767);
  ASSERT_GT(wide11, 0);
  ASSERT_LE(lzwref::CompressedSizeFor(wide11), lzwpack::kMaxCompressedSize);
  cases.push_back(
      {"767th code, 11-bit end code in a byte of its own", lzwref::UniquePairPixels(wide11)});
  const Bytes palette = lzwtest::DistinctPalette();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Bytes com = EntryComFor(palette, c.pixels);
    Bytes picture = palette;
    picture.insert(picture.end(), c.pixels.begin(), c.pixels.end());
    picture.resize(raw::kFileSize, 0);
    ExpectShows(com, picture);

    // The stub stops reading at the end code: the input pointer ends just
    // past the byte that holds its last bit, before any empty block.
    const std::size_t streamAt = lzwpack::kStubSize + raw::kPaletteBytes;
    const lzwref::Decoded d = lzwref::DecodeStream(com.data() + streamAt, com.size() - streamAt);
    ASSERT_TRUE(d.ok) << d.error;
    emupc::Machine pc;
    ASSERT_TRUE(pc.LoadCom(com));
    ASSERT_EQ(pc.Run(emupc::kDefaultInstructionBudget, true), emupc::Stop::KeyWait) << pc.Message();
    EXPECT_EQ(pc.Get(emupc::Reg::SI), lzwpack::kStreamComOffset + d.bytesNeeded);
  }
}

}  // namespace
