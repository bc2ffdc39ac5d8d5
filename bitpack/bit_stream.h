// The bit writer of the LZ stream.
//
// Bit k of the stream (k = the number of bits written before it) is bit
// k mod 8 of stream byte k / 8, bit 0 being the least significant: the first
// bit written is the low bit of the first byte. Seen through 32-bit words this
// is bit k mod 32 of the little-endian word at byte 4 * (k / 32), which is how
// the decoder's bit test reads it. Fields of several bits go most significant
// bit first. The bits of the last byte above the final bit stay 0.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace bitpack {

class BitStream {
 public:
  BitStream() { bytes_.reserve(kInitialCapacity); }

  // Appends one bit (0 or 1).
  void AppendBit(unsigned bit);
  // Appends the low `count` bits (1 to 16) of `value`, most significant of
  // them first; the bits above `count` are ignored.
  void AppendBits(std::uint16_t value, unsigned count);

  std::uint32_t BitCount() const { return bits_; }
  // The bytes that hold at least one written bit: (bits + 7) / 8 of them.
  const std::vector<std::uint8_t>& Bytes() const { return bytes_; }

 private:
  static constexpr std::size_t kInitialCapacity = 1 << 16;
  std::vector<std::uint8_t> bytes_;
  std::uint32_t bits_ = 0;
};

// Reads bit k of a stream laid out as above; bits past the end read as 0.
inline unsigned StreamBit(const std::uint8_t* bytes, std::size_t size, std::uint32_t k) {
  const std::size_t at = k / 8;
  return at < size ? (bytes[at] >> (k % 8)) & 1u : 0u;
}

}  // namespace bitpack
