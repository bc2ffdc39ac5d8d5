// MSB-first bit writers: BitWriter packs bits into a byte and hands each full
// byte to the virtual FlushByte; BufferBitWriter stores those bytes one after
// another in a memory buffer that grows as needed.
//
// Bit order: the first bit written becomes bit 7 of the first byte, the
// eighth bit 0; the ninth starts the second byte. A field written with
// WriteBits stands most significant bit first, fields follow one another
// without alignment. WriteBits(6, 3), WriteBits(1, 1), Done() leave D0h.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace genpack {

class BitWriter {
 public:
  // `active` = 1: Done hands out a partly filled byte; 0: Done leaves it alone.
  explicit BitWriter(std::uint8_t active) : active_(active) {}
  virtual ~BitWriter() = default;
  BitWriter(const BitWriter&) = delete;
  BitWriter& operator=(const BitWriter&) = delete;

  // Places one bit (0 or 1) at the next position; a full byte goes to FlushByte.
  void WriteBit(unsigned bit);
  // Writes the low `count` bits of `value`, the most significant first. Higher
  // bits are dropped; a count of 0 writes nothing.
  void WriteBits(std::uint32_t value, std::uint8_t count);
  // Completes the stream: a partly filled byte is flushed with its unwritten
  // low bits 0. Calling it again adds nothing.
  void Done();

  std::uint8_t BitCount() const { return bitCount_; }

 protected:
  // Hands Acc to the medium.
  virtual void FlushByte() = 0;

  std::uint8_t active_;
  std::uint8_t acc_ = 0;
  std::uint8_t bitCount_ = 0;
};

// Stores the stream in `*buffer` from index 0 on. The buffer is the caller's;
// it is enlarged whenever the stream reaches its end, so nothing is ever
// written past it.
class BufferBitWriter : public BitWriter {
 public:
  explicit BufferBitWriter(std::vector<std::uint8_t>* buffer) : BitWriter(1), buffer_(buffer) {}

  // Bytes stored so far; once Done has run, the stream's length.
  std::size_t WritePos() const { return writePos_; }

 protected:
  void FlushByte() override;

 private:
  std::vector<std::uint8_t>* buffer_;
  std::size_t writePos_ = 0;
};

}  // namespace genpack
