// Packs LZW codes least significant bit first into bytes and frames the bytes
// in sub-blocks of at most 255 bytes, each led by its length byte, as in the
// image data of a GIF file. A block leaves for the output the moment its
// 255th byte is complete; only that one block is ever held.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "lzwpack/format.h"

namespace lzwpack {

// Where the bytes of entry.com go, in file order.
class ByteSink {
 public:
  virtual ~ByteSink() = default;
  virtual void Write(const std::uint8_t* bytes, std::size_t count) = 0;
};

// A ByteSink that collects the bytes.
class MemorySink : public ByteSink {
 public:
  void Write(const std::uint8_t* data, std::size_t count) override;
  std::vector<std::uint8_t> bytes;
};

struct SubBlockWriter {
  int byteCount = 0;  // complete bytes in `block`, 0..254 between calls
  int bitCount = 0;   // bits used in block[byteCount], 0..7; the bits above are 0
  std::uint8_t block[kSubBlockBytes] = {};
  ByteSink* output = nullptr;
  // Bytes written to the output after the decoder stub: palette, sub-blocks,
  // zero-length block and trailer.
  std::int32_t CompressedSize = 0;
  // Bits spent on the framing: length bytes, and the unused high bits of a
  // flushed block's partly used byte.
  std::int32_t framingBits = 0;
};

// Appends the low `width` bits (9..12) of `code`.
void PutCode(SubBlockWriter& writer, int code, int width);

// Writes the pending partial block (its length, counting a partly used byte,
// then its bytes) and leaves the counts as they are. A writer that has just
// sent a full block writes the length 0 alone.
void FlushSubBlock(SubBlockWriter& writer);

// Writes one byte outside the block framing (the zero-length block, the
// trailer) and counts it.
void PutRawByte(SubBlockWriter& writer, std::uint8_t byte);

}  // namespace lzwpack
