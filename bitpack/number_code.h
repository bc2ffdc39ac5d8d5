// The variable-width number code of match lengths and distances.
//
// A value v is written with a parameter pair (start width s, step t): the
// width w starts at s and the increment d at s. While v does not fit in w
// bits, a 1 bit is written, then d += t and w += d. Then a 0 bit and v itself
// in w bits, most significant first (not v minus the range below it). Each
// value has exactly one code, in the first width that holds it.
//
//   length set   (2, +1): widths 2, 5, 9, 14  -- the field holds length - 2
//   distance set (5, -1): widths 5, 9, 12, 14 -- the field holds distance - 1
#pragma once

#include <cstdint>

#include "bitpack/bit_stream.h"

namespace bitpack {

struct NumberCode {
  unsigned startWidth;
  int step;
};
inline constexpr NumberCode kLengthCode = {2, +1};
inline constexpr NumberCode kDistanceCode = {5, -1};

// Both sets reach 14 bits after three 1 bits; the values in use stay below
// 2^14.
inline constexpr unsigned kMaxNumberWidth = 14;

void WriteNumber(BitStream* out, std::uint16_t value, NumberCode code);

}  // namespace bitpack
