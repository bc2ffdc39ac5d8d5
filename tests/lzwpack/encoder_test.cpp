// The code stream as bytes: bit packing, widths, clears, sub-block framing
// and the end of the stream, on short inputs and whole pictures.
#include <gtest/gtest.h>

#include "lzwpack/lzw_encoder.h"
#include "lzwpack/sub_block_writer.h"
#include "tests/lzwpack/lzw_reference.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

struct Encoded {
  Bytes stream;          // sub-blocks and the zero-length block
  std::int32_t counted;  // CompressedSize added by the encoder
};

Encoded Encode(const Bytes& pixels) {
  lzwpack::MemorySink sink;
  lzwpack::LzwEncoder encoder;
  encoder.writer.output = &sink;
  EXPECT_TRUE(lzwpack::StartEncoder(encoder));
  lzwpack::EncodeLzwStream(encoder, pixels.data(), pixels.size());
  EXPECT_EQ(encoder.table.cells, nullptr) << "the table is released after the last code";
  return {sink.bytes, encoder.writer.CompressedSize};
}

std::vector<int> Values(const lzwref::Decoded& d) {
  std::vector<int> v;
  for (const auto& c : d.codes) v.push_back(c.value);
  return v;
}

TEST(LzwEncoder, ShortInputsByteForByte) {
  struct Case {
    const char* name;
    Bytes pixels;
    std::vector<int> codes;
    Bytes bytes;
  };
  const Case cases[] = {
      // 258 arrives before the decoder has defined it.
      {"7 7 7", {7, 7, 7}, {256, 7, 258, 257}, {0x05, 0x00, 0x0F, 0x08, 0x0C, 0x08, 0x00}},
      {"single pixel 5", {5}, {256, 5, 257}, {0x04, 0x00, 0x0B, 0x04, 0x04, 0x00}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Encoded e = Encode(c.pixels);
    EXPECT_EQ(e.stream, c.bytes);
    EXPECT_EQ(e.counted, static_cast<std::int32_t>(c.bytes.size()));
    const lzwref::Decoded d = lzwref::DecodeStream(e.stream.data(), e.stream.size());
    ASSERT_TRUE(d.ok) << d.error;
    EXPECT_EQ(Values(d), c.codes);
    for (const auto& code : d.codes) EXPECT_EQ(code.width, 9);
    EXPECT_EQ(d.pixels, c.pixels);
  }
}

TEST(LzwEncoder, AllZeroPicture) {
  const Encoded e = Encode(Bytes(64000, 0));
  const lzwref::Decoded d = lzwref::DecodeStream(e.stream.data(), e.stream.size());
  ASSERT_TRUE(d.ok) << d.error;
  EXPECT_EQ(d.dataCodes, 358);
  int nine = 0, ten = 0;
  for (std::size_t i = 1; i + 1 < d.codes.size(); ++i) {
    if (d.codes[i].width == 9)
      ++nine;
    else if (d.codes[i].width == 10)
      ++ten;
    else
      ADD_FAILURE() << "code " << i << " has " << d.codes[i].width << " bits";
  }
  EXPECT_EQ(nine, 255);
  EXPECT_EQ(ten, 103);
  EXPECT_EQ(d.blockLengths, (std::vector<int>{255, 163, 0}));
  EXPECT_EQ(e.stream.size(), 418u + 3u);
  EXPECT_EQ(d.pixels, Bytes(64000, 0));
  EXPECT_EQ(e.counted + 768 + 1, 1190);
}

// Inputs whose every pixel misses the dictionary give exactly one data code
// per pixel, so the code count, and with it each width step, is set directly.
TEST(LzwEncoder, EndCodeWidthAndSegmentEnds) {
  struct Case {
    int dataCodes;
    int lastDataWidth;
    int endWidth;
  };
  const Case cases[] = {
      {254, 9, 9},
      {255, 9, 10},
      {256, 10, 10},
      {767, 10, 11},
      {768, 11, 11},
      {1791, 11, 12},
      {1792, 12, 12},
      {3837, 12, 12},
      // The 3837th code falls on the last pixel: clear in 12 bits, the last
      // pixel as a 9-bit code, the end code in 9 bits.
      {3838, 9, 9},
      // The 255th code of the second segment.
      {3837 + 255, 9, 10},
  };
  // The same steps where the end code's extra bit opens a byte of its own,
  // so that a stream written one bit short would come out a byte short.
  std::vector<Case> all(std::begin(cases), std::end(cases));
  for (const auto& [position, width] :
       {std::pair{255, 9}, std::pair{767, 10}, std::pair{1791, 11}}) {
    const int codes = lzwref::WideEndCodeOpeningAByte(position);
    ASSERT_GT(codes, 0);
    all.push_back({codes, width, width + 1});
  }
  for (const Case& c : all) {
    SCOPED_TRACE(c.dataCodes);
    const Bytes pixels = lzwref::UniquePairPixels(c.dataCodes);
    ASSERT_EQ(pixels.size(), static_cast<std::size_t>(c.dataCodes));
    const Encoded e = Encode(pixels);
    const lzwref::Decoded d = lzwref::DecodeStream(e.stream.data(), e.stream.size());
    ASSERT_TRUE(d.ok) << d.error;
    EXPECT_EQ(d.pixels, pixels);
    EXPECT_EQ(d.dataCodes, c.dataCodes);
    ASSERT_GE(d.codes.size(), 3u);
    const auto& end = d.codes.back();
    const auto& last = d.codes[d.codes.size() - 2];
    EXPECT_EQ(end.value, 257);
    EXPECT_EQ(end.width, c.endWidth);
    EXPECT_EQ(last.width, c.lastDataWidth);
    EXPECT_EQ(e.counted + 768 + 1, lzwref::CompressedSizeFor(c.dataCodes));
    if (c.dataCodes == 3838) {
      const auto& clear = d.codes[d.codes.size() - 3];
      EXPECT_EQ(clear.value, 256);
      EXPECT_EQ(clear.width, 12);
      EXPECT_EQ(last.value, pixels.back());
    }
  }
}

TEST(LzwEncoder, FullSegmentsAreClearedInTwelveBits) {
  const Bytes pixels = lzwref::UniquePairPixels(3 * 3837 + 100);
  const Encoded e = Encode(pixels);
  const lzwref::Decoded d = lzwref::DecodeStream(e.stream.data(), e.stream.size());
  ASSERT_TRUE(d.ok) << d.error;
  std::vector<std::size_t> clears;
  for (std::size_t i = 0; i < d.codes.size(); ++i)
    if (d.codes[i].value == 256) {
      clears.push_back(i);
      EXPECT_EQ(d.codes[i].width, i == 0 ? 9 : 12);
    }
  // Clear, 3837 codes, clear, ...: the clears sit 3838 codes apart.
  EXPECT_EQ(clears, (std::vector<std::size_t>{0, 3838, 2 * 3838, 3 * 3838}));
  EXPECT_EQ(d.pixels, pixels);
}

// The end code that completes a 255-byte block: the block goes out at once,
// then the flush writes a length 0 of its own ahead of the zero-length block.
TEST(LzwEncoder, EndCodeCompletesABlock) {
  int dataCodes = 0;
  for (int n = 1; n < 12000 && dataCodes == 0; ++n)
    if (lzwref::StreamBitsFor(n) % (255 * 8) == 0) dataCodes = n;
  ASSERT_GT(dataCodes, 0);
  const Bytes pixels = lzwref::UniquePairPixels(dataCodes);
  const Encoded e = Encode(pixels);
  ASSERT_GE(e.stream.size(), 2u);
  EXPECT_EQ(e.stream[e.stream.size() - 1], 0);
  EXPECT_EQ(e.stream[e.stream.size() - 2], 0);
  const lzwref::Decoded d = lzwref::DecodeStream(e.stream.data(), e.stream.size());
  ASSERT_TRUE(d.ok) << d.error;
  EXPECT_EQ(d.blockLengths.back(), 0);
  EXPECT_EQ(d.blockLengths[d.blockLengths.size() - 2], 255);
  // The end code's last bit is the last bit of the full block.
  EXPECT_EQ(d.bytesNeeded, e.stream.size() - 2);
  EXPECT_EQ(d.pixels, pixels);
  EXPECT_EQ(e.counted + 768 + 1, lzwref::CompressedSizeFor(dataCodes));
}

TEST(LzwEncoder, RoundTripsMixedInputs) {
  std::uint32_t seed = 12345;
  auto rnd = [&] { return seed = seed * 1103515245u + 12345u, seed >> 16; };
  struct Case {
    const char* name;
    Bytes pixels;
  };
  Bytes fourSymbols(40000), gradient(64000), runs(64000);
  for (auto& p : fourSymbols) p = static_cast<std::uint8_t>(rnd() % 4);
  for (std::size_t i = 0; i < gradient.size(); ++i)
    gradient[i] = static_cast<std::uint8_t>((i % 320 + i / 320) / 3);
  for (std::size_t i = 0, v = 0; i < runs.size(); ++v) {
    const std::size_t len = 1 + rnd() % 40;
    for (std::size_t k = 0; k < len && i < runs.size(); ++k)
      runs[i++] = static_cast<std::uint8_t>(v * 37);
  }
  const Case cases[] = {{"four-symbol noise", fourSymbols}, {"gradient", gradient}, {"runs", runs}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Encoded e = Encode(c.pixels);
    const lzwref::Decoded d = lzwref::DecodeStream(e.stream.data(), e.stream.size());
    ASSERT_TRUE(d.ok) << d.error;
    EXPECT_EQ(d.pixels, c.pixels);
    EXPECT_EQ(d.framedSize, e.stream.size());
    EXPECT_EQ(e.counted + 768 + 1, lzwref::CompressedSizeFor(d.dataCodes));
    // Every block but the last two (final partial, zero-length) is full.
    for (std::size_t i = 0; i + 2 < d.blockLengths.size(); ++i) ASSERT_EQ(d.blockLengths[i], 255);
  }
}

}  // namespace
