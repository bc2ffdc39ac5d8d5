#include "cmpack/range_coder.h"

#include <cmath>
#include <stdexcept>

#include "cmpack/format.h"

namespace cmpack {

// Adds one to the settled bits as a binary number: 0,1,0,1,1 becomes 0,1,1,0,0.
void BitEncoder::Carry() {
  std::size_t i = settled_.size();
  while (i > 0 && settled_[i - 1] == 1) settled_[--i] = 0;
  if (i == 0) throw std::logic_error("cmpack: carry out of the stream's leading bit");
  settled_[i - 1] = 1;
}

double BitEncoder::Encode(std::uint16_t p, unsigned bit) {
  const std::uint32_t before = range_;
  const std::uint32_t t = (range_ * p) >> 16;
  const std::uint32_t after = bit ? t : range_ - t;
  Code(p, bit);
  return std::log2(static_cast<double>(before) / after);
}

void BitEncoder::Code(std::uint16_t p, unsigned bit) {
  const std::uint32_t t = (range_ * p) >> 16;
  if (bit) {
    range_ = t;
  } else {
    low_ += t;
    range_ -= t;
    if (low_ >= 0x10000) {
      Carry();
      low_ -= 0x10000;
    }
  }
  while (range_ < kRangeTop) {
    range_ <<= 1;
    settled_.push_back(static_cast<std::uint8_t>((low_ >> 15) & 1));
    low_ = (low_ << 1) & 0xFFFF;
  }
}

std::vector<std::uint8_t> BitEncoder::Finish() const {
  // The code value may end anywhere in [low, low + range) at the window's
  // scale; cut j low bits (the largest j that leaves a whole block of 2^j
  // inside the interval) and round the rest up.
  unsigned cut = 0;
  // With low 1234h and range 8000h, j = 15 does not fit, but j = 14 does: 2DCCh + 4000h <= 8000h.
  // The head becomes the bits 01, and 4000h to 7FFFh lies inside the interval.
  for (unsigned j = 15; j > 0; --j) {
    const std::uint32_t block = 1u << j;
    const std::uint32_t up = (block - (low_ & (block - 1))) & (block - 1);
    if (up + block <= range_) {
      cut = j;
      break;
    }
  }
  std::vector<std::uint8_t> bits = settled_;
  const std::uint32_t block = 1u << cut;
  std::uint32_t head = low_ >> cut;
  if (low_ & (block - 1)) ++head;  // at most 10000h >> cut: a carry out of the window
  const unsigned headBits = 16 - cut;
  if (head >> headBits) {
    std::size_t i = bits.size();
    while (i > 0 && bits[i - 1] == 1) bits[--i] = 0;
    if (i == 0) throw std::logic_error("cmpack: carry out of the stream's leading bit");
    bits[i - 1] = 1;
  }
  for (unsigned b = headBits; b-- > 0;) bits.push_back(static_cast<std::uint8_t>((head >> b) & 1));
  if (bits.empty() || bits[0] != 0) throw std::logic_error("cmpack: stream's leading bit is set");
  std::vector<std::uint8_t> bytes((bits.size() - 1 + 7) / 8, 0);
  // The leading 0 is left out, and bytes fill from their lowest bit, as NextBit reads them.
  for (std::size_t k = 1; k < bits.size(); ++k)
    bytes[(k - 1) / 8] |= static_cast<std::uint8_t>(bits[k] << ((k - 1) % 8));
  return bytes;
}

BitDecoder::BitDecoder(const std::uint8_t* begin, std::size_t size, std::vector<std::uint8_t> tail)
    : stream_(begin), size_(size), tail_(std::move(tail)) {
  // With range_ at 1, the usual doubling also loads the first bits.
  Normalise();
}

unsigned BitDecoder::NextBit() {
  const std::uint64_t byte = bit_ / 8;
  const unsigned shift = bit_ % 8;
  ++bit_;
  std::uint8_t b = 0;
  if (byte < size_)
    b = stream_[byte];
  else if (!tail_.empty())
    b = tail_[(byte - size_) % tail_.size()];
  return (b >> shift) & 1;
}

void BitDecoder::Normalise() {
  while (range_ < kRangeTop) {
    range_ <<= 1;
    value_ = (value_ << 1) | NextBit();
  }
}

unsigned BitDecoder::Decode(std::uint16_t p) {
  const std::uint32_t t = (range_ * p) >> 16;
  unsigned bit;
  if (value_ < t) {
    bit = 1;
    range_ = t;
  } else {
    bit = 0;
    value_ -= t;
    range_ -= t;
  }
  Normalise();
  return bit;
}

}  // namespace cmpack
