// A plain reading of lzwpack's code stream, written from the format and not
// from the encoder: it parses the sub-block framing, reads codes lowest bit
// first with the decoder's own width rule and rebuilds the pixels. The tests
// hold the encoder's output against it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace lzwref {

struct Code {
  int value;
  int width;
};

struct Decoded {
  bool ok = false;
  std::string error;
  std::vector<Code> codes;  // every code read, clears and end code included
  std::vector<std::uint8_t> pixels;
  std::vector<int> blockLengths;  // every length byte, the zero-length block included
  std::size_t framedSize = 0;     // bytes up to and including the zero-length block
  std::size_t bytesNeeded = 0;    // framed bytes read up to the end code's last bit
  long endBit = 0;                // data bits read up to and including the end code
  std::size_t dataBytes = 0;      // data bytes in the sub-blocks
  int dataCodes = 0;              // codes that are neither clear nor end
};

Decoded DecodeStream(const std::uint8_t* stream, std::size_t size);

// The CompressedSize a picture whose stream has `dataCodes` data codes gets:
// palette, framed stream, zero-length block and trailer.
std::int32_t CompressedSizeFor(int dataCodes);
// The number of bits of such a stream: initial clear, data codes, the clear
// after each full segment that more codes follow, end code.
long StreamBitsFor(int dataCodes);

// The smallest data code count whose last code is the `position`-th of its
// segment (255, 767 or 1791: the end code one bit wider) and whose end code's
// extra bit begins a new byte; 0 when none within eight segments.
int WideEndCodeOpeningAByte(int position);

// `count` pixels in which no two neighbours form a pair that occurred before:
// every pixel misses the dictionary, so the stream holds exactly `count` data
// codes, all single pixels.
std::vector<std::uint8_t> UniquePairPixels(std::size_t count);

}  // namespace lzwref
