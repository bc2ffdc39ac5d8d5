// The binary arithmetic coder of the stream (see format.h): the encoder the
// packer uses and the decoder of the reference decoder.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace cmpack {

class BitEncoder {
 public:
  // Codes `bit` with P(1) = p / 65536 (2 <= p <= 65534) and returns what it
  // cost in stream bits: log2 of how much the range shrank.
  double Encode(std::uint16_t p, unsigned bit);
  // The same without the cost, for the search (the same stream).
  void Code(std::uint16_t p, unsigned bit);
  // The shortest stream that decodes every bit coded so far whatever follows
  // it, padded with zero bits to whole bytes.
  std::vector<std::uint8_t> Finish() const;
  // Stream bits the decoder reads by the end (its code window included),
  // whether or not they are in the stream.
  std::uint64_t BitsRead() const { return settled_.size() + 16 - 1; }

 private:
  std::vector<std::uint8_t> settled_{};  // bits above the window, a leading 0 first
  std::uint32_t low_ = 0;                // the window: 16 bits, and a carry
  std::uint32_t range_ = 0x8000;         // after the decoder's first 15 bits
  void Carry();
};

class BitDecoder {
 public:
  // `stream` is read from `begin`; bits past its end come from `tail`
  // (repeated), or are 0 when `tail` is empty.
  BitDecoder(const std::uint8_t* begin, std::size_t size, std::vector<std::uint8_t> tail = {});
  unsigned Decode(std::uint16_t p);
  std::uint64_t BitsRead() const { return bit_; }

 private:
  unsigned NextBit();
  const std::uint8_t* stream_;
  std::size_t size_;
  std::vector<std::uint8_t> tail_;
  std::uint64_t bit_ = 0;
  std::uint32_t range_ = 1;
  std::uint32_t value_ = 0;
  void Normalise();
};

}  // namespace cmpack
