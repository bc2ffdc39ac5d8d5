// How genpack's tests and benchmarks name tokens and find the painted range
// of a bare pixel array.
#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "genpack/token.h"

namespace genpack {

// "Copy(len 5, pixel 0, add 0, dv 2)"
inline std::string Describe(const Token& t) {
  static const char* const kNames[] = {"Literal", "Run", "Copy", "CopyAdd", "BwCopy"};
  return std::string(kNames[static_cast<int>(t.kind)]) + "(len " + std::to_string(t.length) +
         ", pixel " + std::to_string(t.pixel) + ", add " + std::to_string(t.addConstant) + ", dv " +
         std::to_string(t.distanceValue) + ")";
}

// Printed by gtest when a token comparison fails.
inline void PrintTo(const Token& t, std::ostream* os) { *os << Describe(t); }

}  // namespace genpack

namespace genpack_test {

struct Range {
  std::uint16_t start = 0, end = 0;
};

// The stretch from the first to one past the last non-zero pixel (empty at
// the end when every pixel is 0).
inline Range PaintedRange(const std::vector<std::uint8_t>& pixels) {
  std::size_t s = 0;
  while (s < pixels.size() && pixels[s] == 0) ++s;
  std::size_t e = pixels.size();
  while (e > s && pixels[e - 1] == 0) --e;
  return {static_cast<std::uint16_t>(s), static_cast<std::uint16_t>(e)};
}

}  // namespace genpack_test
