// The LZW encoder: GIF-style codes of 9 to 12 bits over the picture's pixels,
// written through a SubBlockWriter.
//
// Code space, shared with the decoder stub: 0..255 single pixels (never in the
// table), 256 clear, 257 end of stream, 258..4094 strings handed out in order
// since the last clear. The code stream is: clear (9 bits); segments of data
// codes, each but the last followed by a clear; the end code. A full segment
// holds 3837 data codes, the width growing after its 255th, 767th and 1791st
// code; its clear is written in 12 bits. The stream closes with the final
// sub-block and the zero-length block.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "lzwpack/format.h"
#include "lzwpack/sub_block_writer.h"

namespace lzwpack {

// The dictionary, direct-mapped: cell c * 256 + p holds the code of the string
// of code c followed by pixel p, or -1 while that string has none. A lookup is
// one memory read; the price is 2 MB and a full rewrite at every clear.
struct CodeTable {
  static constexpr std::size_t kCells = std::size_t{1} << 20;
  std::unique_ptr<std::int16_t[]> cells;
};

// Sets every cell to -1.
void ResetCodeTable(CodeTable& table);

// Where the stream's bits are charged when costs are asked for: a data code's
// bits spread evenly over the pixels of its string, every other code (clear,
// end) to `otherBits`.
struct CodeCosts {
  double* pixelBits = nullptr;  // one entry per pixel coded
  double otherBits = 0;
};

struct LzwEncoder {
  SubBlockWriter writer;
  CodeCosts* costs = nullptr;  // none: nothing is charged
  CodeTable table;
  int prefix = -1;  // code of the string matched so far; -1 before the first pixel
  int nextCode = kFirstStringCode;
  int codeWidth = kMinCodeWidth;
};

// Starts the stream: writes the initial clear code, allocates the table and
// empties it. Returns false when the table cannot be allocated.
bool StartEncoder(LzwEncoder& encoder);

// Codes `count` (>= 1) pixels, then the last string, the end code, the final
// sub-block and the zero-length block; releases the table.
void EncodeLzwStream(LzwEncoder& encoder, const std::uint8_t* pixels, std::size_t count);

}  // namespace lzwpack
