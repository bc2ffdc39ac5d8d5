// Small helpers shared by genpack's tests.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "genpack/asm/code_image.h"

namespace genpack_test {

using Bytes = std::vector<std::uint8_t>;

// "1101 0" -> the bytes of those bits from a byte boundary, the last byte
// completed with zero bits. Blanks only group the bits.
inline Bytes FromBits(const std::string& bits) {
  Bytes out;
  int n = 0;
  for (char c : bits) {
    if (c == ' ') continue;
    if (n % 8 == 0) out.push_back(0);
    if (c == '1') out.back() |= static_cast<std::uint8_t>(0x80 >> (n % 8));
    ++n;
  }
  return out;
}

inline unsigned BitCount(const std::string& bits) {
  unsigned n = 0;
  for (char c : bits) n += c != ' ';
  return n;
}

// The data stream of an image that holds no code: FinishImage's result.
template <typename Fill>
Bytes StreamOf(Fill fill) {
  genpack::CodeImage image;
  fill(image);
  return image.FinishImage();
}

}  // namespace genpack_test
