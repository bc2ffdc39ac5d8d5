/*
 * Finds the longest earlier repetition of the bytes at p by comparing them at every distance the
 * history allows.
 */
#include "tests/bitpack/reference_search.h"

#include <algorithm>

namespace bitpack_test {

using bitpack::kWindow;
using bitpack::Match;

Match ReferenceFind(const bitpack::ScreenImage& image, unsigned p, unsigned r, unsigned h) {
  if (r <= 2) return {};
  const unsigned window = std::min(h, kWindow);
  const unsigned limit = std::min(r, kWindow);
  unsigned best = 0, distance = 0;
  for (unsigned d = window; d >= 1; --d) {
    const unsigned q = p - d;
    if (image[q] != image[p] || image[q + 1] != image[p + 1]) continue;
    unsigned k = 0;
    while (k < limit && image[q + k] == image[p + k]) ++k;
    // A count that reaches the limit gives up one byte: with r = 4 and all bytes equal, k is 4 and
    // the length 3.
    const unsigned length = k == limit ? limit - 1 : k;
    if (length >= best) {
      best = length;
      distance = d;
    }
  }
  if (best < bitpack::kMinMatchLength) return {};
  return {static_cast<std::uint16_t>(best), static_cast<std::uint16_t>(distance)};
}

}  // namespace bitpack_test
