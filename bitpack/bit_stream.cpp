#include "bitpack/bit_stream.h"

namespace bitpack {

void BitStream::AppendBit(unsigned bit) {
  const std::size_t at = bits_ / 8;
  if (at == bytes_.size()) bytes_.push_back(0);
  const auto mask = static_cast<std::uint8_t>(1u << (bits_ % 8));
  // Clear, then set: the outcome does not depend on what the byte held.
  bytes_[at] = static_cast<std::uint8_t>(bytes_[at] & ~mask);
  if (bit & 1u) bytes_[at] = static_cast<std::uint8_t>(bytes_[at] | mask);
  ++bits_;
}

void BitStream::AppendBits(std::uint16_t value, unsigned count) {
  for (unsigned i = count; i-- > 0;) AppendBit((value >> i) & 1u);
}

}  // namespace bitpack
