/*
 * Packs bits into acc_ from bit 7 down and passes each full byte to the virtual FlushByte, which
 * in the buffer version stores it at writePos_.
 */
#include "genpack/asm/bit_writer.h"

#include <algorithm>
#include <stdexcept>

namespace genpack {

namespace {
constexpr std::uint8_t kBitsPerByte = 8;
constexpr std::size_t kFirstBufferSize = 4096;
}  // namespace

void BitWriter::WriteBit(unsigned bit) {
  acc_ = static_cast<std::uint8_t>(acc_ | ((bit & 1u) << (kBitsPerByte - 1 - bitCount_)));
  if (++bitCount_ == kBitsPerByte) {
    FlushByte();
    acc_ = 0;
    bitCount_ = 0;
  }
}

void BitWriter::WriteBits(std::uint32_t value, std::uint8_t count) {
  for (int k = count - 1; k >= 0; --k) WriteBit(k < 32 ? (value >> k) & 1u : 0u);
}

void BitWriter::Done() {
  if (active_ != 0 && bitCount_ > 0) {
    FlushByte();
    bitCount_ = 0;
  }
}

void BufferBitWriter::FlushByte() {
  // Doubling keeps the vector's size ahead of the stream (an empty one grows to 4096, then 8192),
  // so the stream's length is writePos_, not size().
  if (writePos_ >= buffer_->size())
    buffer_->resize(std::max(kFirstBufferSize, 2 * buffer_->size()));
  (*buffer_)[writePos_++] = acc_;
}

}  // namespace genpack
