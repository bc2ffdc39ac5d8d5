// Token coding: the LZ bit stream that rebuilds ScreenImage positions 3200 to
// 64767.
//
// The stream is a sequence of tokens with no header, count or end marker; the
// decoder stops when its output position reaches 64768.
//
//   literal: flag 1, then the low W bits of the byte (W = 8 in rows 10 to
//            152, 3 in rows 153 to 199, 6 for the palette)
//   match:   flag 0, length - 2 in the length code, distance - 1 in the
//            distance code; the bytes are copied one by one from distance
//            positions back, so a distance below the length repeats them
//
// The parse is greedy: whenever any earlier position repeats at least two
// bytes, the longest (nearest among equals) is taken as a match, whatever it
// costs against literals, with no look-ahead.
#pragma once

#include <cstdint>
#include <functional>
#include <limits>

#include "bitpack/bit_stream.h"
#include "bitpack/match_search.h"
#include "bitpack/screen_image.h"

namespace bitpack {

// The search the coder asks at every position: (p, r, h) -> best match, as
// MatchSearch::Find.
using SearchFunction = std::function<Match(unsigned p, unsigned r, unsigned h)>;

// Codes the token at p (r positions left including p, h positions of
// history) and returns the number of positions it covers: 1 for a literal,
// the length for a match.
unsigned EncodeToken(const ScreenImage& image, const SearchFunction& search, unsigned p,
                     unsigned r, unsigned h, BitStream* out);

inline constexpr std::uint32_t kUnlimitedBits = std::numeric_limits<std::uint32_t>::max();

// Codes positions 3200 to 64767 of `image`, the history starting at 320 so
// that the first tokens may refer back into row 9. Returns false, with the
// stream cut short, as soon as the stream holds more than `maxBits` bits.
bool CodeScreenImage(const ScreenImage& image, const SearchFunction& search, BitStream* out,
                     std::uint32_t maxBits = kUnlimitedBits);

}  // namespace bitpack
