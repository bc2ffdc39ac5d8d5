#include "bitpack/bit_stream.h"

namespace bitpack {

void BitStream::AppendBit(unsigned bit) { AppendBits(static_cast<std::uint16_t>(bit & 1u), 1); }

void BitStream::AppendBits(std::uint16_t value, unsigned count) {
  // The field goes out most significant bit first, into each byte from its
  // low bit up: reversed, it is written low bits first, a byte's worth at a
  // time. Bytes are appended as zeros and bits above the last written one
  // are never set, so OR-ing in is enough.
  std::uint32_t reversed = 0;
  for (unsigned i = 0; i < count; ++i) reversed |= ((value >> (count - 1 - i)) & 1u) << i;
  while (count > 0) {
    const std::size_t at = bits_ / 8;
    if (at == bytes_.size()) bytes_.push_back(0);
    const unsigned shift = bits_ % 8;
    const unsigned take = count < 8 - shift ? count : 8 - shift;
    bytes_[at] = static_cast<std::uint8_t>(bytes_[at] | ((reversed & ((1u << take) - 1)) << shift));
    reversed >>= take;
    count -= take;
    bits_ += take;
  }
}

}  // namespace bitpack
