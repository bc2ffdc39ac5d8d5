// The packer's choice per picture, in two rounds, each coded in full and in
// parallel. First every palette order is coded with each probe
// configuration; the kOrdersKept orders with the smallest streams go on.
// Then each kept order is coded with every configuration the decoder
// supports, and the smallest program (stream and decoder, which is longer
// with input 4) wins. Ties go to the earlier order of
// kPaletteOrders, then the earlier configuration of Configs(), so the result
// never depends on the number of threads.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "cmpack/format.h"
#include "cmpack/palette.h"
#include "cmpack/symbol_stream.h"

namespace cmpack {

// Every configuration, in the order ties are broken.
std::vector<Config> Configs();

// The configurations that rank the palette orders in the first round.
std::vector<Config> ProbeConfigs();
inline constexpr unsigned kOrdersKept = 3;

struct Choice {
  PaletteOrder order = PaletteOrder::kNearestChain;
  Config config;
  ReducedPicture picture;
  std::vector<std::uint8_t> symbols;
  CodedStream stream;  // with per-symbol costs when asked for
  unsigned streamsCoded = 0;
};

// On `threads` threads (0: all cores).
Choice ChooseSmallest(std::span<const std::uint8_t> picture, unsigned threads, bool wantCosts);

}  // namespace cmpack
