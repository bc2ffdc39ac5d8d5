#include "bitpack/bit_stream.h"

#include <array>

namespace bitpack {

namespace {

// Each byte with its bits in the opposite order.
constexpr std::array<std::uint8_t, 256> kReversed = [] {
  std::array<std::uint8_t, 256> table{};
  for (unsigned b = 0; b < 256; ++b)
    for (unsigned i = 0; i < 8; ++i)
      if (b >> i & 1u) table[b] = static_cast<std::uint8_t>(table[b] | 0x80u >> i);
  return table;
}();

}  // namespace

void BitStream::AppendBit(unsigned bit) { AppendBits(static_cast<std::uint16_t>(bit & 1u), 1); }

void BitStream::AppendBits(std::uint16_t value, unsigned count) {
  // The field goes out most significant bit first, into each byte from its
  // low bit up: reversed, its first bit is its lowest, and it is OR-ed in at
  // the bit position. Bytes are appended as zeros and bits above the last
  // written one are never set, so OR-ing is enough.
  const std::uint32_t reversed16 =
      static_cast<std::uint32_t>(kReversed[value & 0xFF]) << 8 | kReversed[value >> 8];
  std::uint32_t bits = reversed16 >> (16 - count);
  const std::size_t newSize = (bits_ + count + 7) / 8;
  while (bytes_.size() < newSize) bytes_.push_back(0);
  bits <<= bits_ % 8;
  for (std::size_t at = bits_ / 8; bits != 0; ++at, bits >>= 8)
    bytes_[at] = static_cast<std::uint8_t>(bytes_[at] | (bits & 0xFF));
  bits_ += count;
}

}  // namespace bitpack
