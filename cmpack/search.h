// The packer's choice per picture: every palette order and configuration the
// decoder supports is coded in full, in parallel, and the smallest stream
// wins (ties go to the earlier candidate, so the result never depends on the
// number of threads).
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "cmpack/format.h"
#include "cmpack/palette.h"
#include "cmpack/symbol_stream.h"

namespace cmpack {

struct Candidate {
  PaletteOrder order = PaletteOrder::kNearestChain;
  Config config;
};

// Every candidate, in the order ties are broken.
std::vector<Candidate> Candidates();

struct Choice {
  Candidate candidate;
  ReducedPicture picture;
  std::vector<std::uint8_t> symbols;
  CodedStream stream;  // with per-symbol costs when asked for
};

// Codes every candidate of `candidates` on `threads` threads (0: all cores)
// and returns the smallest.
Choice ChooseSmallest(std::span<const std::uint8_t> picture, const std::vector<Candidate>& candidates,
                      unsigned threads, bool wantCosts);

}  // namespace cmpack
