// Token coding: the LZ bit stream that rebuilds ScreenImage positions 3200 to
// 64767 (the token forms are in format.h).
//
// The parse is greedy: whenever any earlier position repeats at least two
// bytes, the longest (nearest among equals) is taken as a match, whatever it
// costs against literals, with no look-ahead.
#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>

#include "bitpack/bit_stream.h"
#include "bitpack/format.h"
#include "bitpack/match_search.h"
#include "bitpack/number_code.h"
#include "bitpack/screen_image.h"
#include "common/pack_result.h"

namespace bitpack {

// A search is anything that answers (p, r, h) -> best match as
// MatchSearch::Find does: a MatchSearch itself or a callable.
inline Match FindMatch(const MatchSearch& search, unsigned p, unsigned r, unsigned h) {
  return search.Find(p, r, h);
}
template <class Search>
Match FindMatch(const Search& search, unsigned p, unsigned r, unsigned h) {
  return search(p, r, h);
}

// Codes the token at p (r positions left including p, h positions of
// history) and returns the number of positions it covers: 1 for a literal,
// the length for a match.
template <class Search>
unsigned EncodeToken(const ScreenImage& image, const Search& search, unsigned p, unsigned r,
                     unsigned h, BitStream* out) {
  const Match best = FindMatch(search, p, r, h);
  if (best.length >= kMinMatchLength) {
    out->AppendBits(kMatchFlag, kFlagBits);
    WriteNumber(out, static_cast<std::uint16_t>(best.length - kMatchLengthBias), kLengthCode);
    WriteNumber(out, static_cast<std::uint16_t>(best.distance - kDistanceBias), kDistanceCode);
    return best.length;
  }
  out->AppendBits(kLiteralFlag, kFlagBits);
  out->AppendBits(image[p], LiteralBits(p));
  return 1;
}

inline constexpr std::uint32_t kUnlimitedBits = std::numeric_limits<std::uint32_t>::max();

// Charges the `bits` of a token that covers positions [p, p + n) to them,
// evenly: pixels to their own entry, palette positions to the palette.
void ChargeToken(packing::CostMap* costs, unsigned p, unsigned n, std::uint32_t bits);

// Codes positions 3200 to 64767 of `image`, the history starting at 320 so
// that the first tokens may refer back into row 9. Returns false, with the
// stream cut short, as soon as the stream holds more than `maxBits` bits.
// With `costs`, every token's bits are charged to the positions it covers
// (`costs->pixelBits` must hold one entry per pixel).
template <class Search>
bool CodeScreenImage(const ScreenImage& image, const Search& search, BitStream* out,
                     std::uint32_t maxBits = kUnlimitedBits, packing::CostMap* costs = nullptr) {
  unsigned p = kFirstCodedPosition;
  unsigned r = kScreenImageBytes - kFirstCodedPosition;
  unsigned h = kInitialHistory;
  while (r > 0) {
    const std::uint32_t before = out->BitCount();
    const unsigned n = EncodeToken(image, search, p, r, h, out);
    if (out->BitCount() > maxBits) return false;
    if (costs) ChargeToken(costs, p, n, out->BitCount() - before);
    h += n;
    p += n;
    r -= n;
  }
  return true;
}

}  // namespace bitpack
