/*
 * Collects variable-width codes in a 255-byte buffer and sends it on as length-prefixed blocks,
 * keeping the size and framing totals as it goes. PutCode fills the buffer, FlushSubBlock ends the
 * stream's last block, and PutRawByte bypasses the buffer, so it belongs after the flush.
 */
#include "lzwpack/sub_block_writer.h"

namespace lzwpack {

namespace {

constexpr std::uint8_t kFullBlockLength = kSubBlockBytes;  // FFh

void WriteFullBlock(SubBlockWriter& w) {
  w.output->Write(&kFullBlockLength, 1);
  w.output->Write(w.block, kSubBlockBytes);
  w.CompressedSize += 1 + kSubBlockBytes;
  w.framingBits += 8;
  w.byteCount = 0;
}

}  // namespace

void MemorySink::Write(const std::uint8_t* data, std::size_t count) {
  bytes.insert(bytes.end(), data, data + count);
}

// `code` must fit in `width` bits, or its excess would be mixed into the next code. From an empty
// writer, 256 in 9 bits gives byte 00h and leaves one bit set; 65 in 9 bits then completes 83h and
// leaves two bits used.
void PutCode(SubBlockWriter& w, int code, int width) {
  int total = w.bitCount + width;
  int shift = w.bitCount;
  for (;;) {
    const int part = shift >= 0 ? code << shift : code >> -shift;
    const auto bits = static_cast<std::uint8_t>(part);
    // A fresh byte is assigned, not ORed, because the buffer still holds the previous block's
    // data.
    if (w.bitCount == 0)
      w.block[w.byteCount] = bits;
    else
      w.block[w.byteCount] |= bits;
    if (total <= 7) {
      w.bitCount = total;
      return;
    }
    // The byte is complete.
    w.bitCount = 0;
    ++w.byteCount;
    total -= 8;
    shift -= 8;
    if (w.byteCount == kSubBlockBytes) WriteFullBlock(w);
    if (total == 0) return;
  }
}

void FlushSubBlock(SubBlockWriter& w) {
  // At most 254 + 1 = 255, so the length fits its byte.
  const int n = w.byteCount + (w.bitCount > 0 ? 1 : 0);
  const auto length = static_cast<std::uint8_t>(n);
  w.output->Write(&length, 1);
  if (n > 0) w.output->Write(w.block, static_cast<std::size_t>(n));
  w.CompressedSize += 1 + n;
  w.framingBits += 8 + (w.bitCount > 0 ? 8 - w.bitCount : 0);
}

void PutRawByte(SubBlockWriter& w, std::uint8_t byte) {
  w.output->Write(&byte, 1);
  ++w.CompressedSize;
}

}  // namespace lzwpack
