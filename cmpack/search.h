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

#include "cmpack/decode_budget.h"
#include "cmpack/format.h"
#include "cmpack/palette.h"
#include "cmpack/symbol_stream.h"
#include "common/pack_result.h"

namespace cmpack {

// Every configuration, in the order ties are broken (the search codes only
// those the picture can take within the instruction budget).
std::vector<Config> Configs();

// The configurations that rank the palette orders in the first round.
std::vector<Config> ProbeConfigs();
inline constexpr unsigned kOrdersKept = 3;

// Whether the decoder can run `config` on a stream with `counts` within
// `maxInstructions` (decode_budget.h).
bool WithinBudget(const Config& config, const DecodeCounts& counts, std::uint64_t maxInstructions);

struct SearchOptions {
  unsigned threads = 0;  // 0: all cores
  bool wantCosts = false;
  std::uint64_t maxInstructions = packing::kDefaultMaxInstructions;
};

struct Choice {
  // False when no configuration the picture can take stays within the
  // budget; then only leastInstructions and streamsCoded are set.
  bool found = false;
  std::uint64_t leastInstructions = 0;  // what the cheapest configuration takes
  PaletteOrder order = PaletteOrder::kNearestChain;
  Config config;
  ReducedPicture picture;
  std::vector<std::uint8_t> symbols;
  CodedStream stream;              // with per-symbol costs when asked for
  std::uint64_t instructions = 0;  // the program's (decode_budget.h)
  unsigned streamsCoded = 0;
};

Choice ChooseSmallest(std::span<const std::uint8_t> picture, const SearchOptions& options);

}  // namespace cmpack
