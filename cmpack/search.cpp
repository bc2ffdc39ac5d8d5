#include "cmpack/search.h"

#include <algorithm>
#include <atomic>
#include <iterator>
#include <limits>
#include <numeric>
#include <optional>
#include <utility>

#include "cmpack/decode_budget.h"
#include "cmpack/decoder_program.h"
#include "platform/threads.h"

namespace cmpack {

namespace {

constexpr std::uint8_t kMixerShifts[] = {15, 16};
constexpr std::int16_t kStartWeight = 0x1C00;
constexpr std::uint8_t kProbeJointShifts[] = {0, kMaxJointShift};

// The configurations of the hashed input (mixer rate, which bytes it uses
// and how coarsely) for `inputs` inputs, the hash mixed in input `slot`'s place.
void AddHashed(std::vector<Config>& all, std::uint8_t inputs, std::uint8_t slot) {
  for (std::uint8_t shift : kMixerShifts)
    for (std::uint8_t joint = 0; joint <= kMaxJointShift; ++joint)
      for (std::int16_t third : {kAboveRight, kAboveLeft})
        for (std::int16_t fourth : {kRight, kAboveLeft}) {
          if (third == kAboveLeft && fourth == kAboveLeft) continue;
          Config c{shift, kStartWeight, joint, third, fourth};
          c.inputs = inputs;
          c.hashSlot = slot;
          all.push_back(c);
        }
}

// Whether `config` (with the left-byte decision) is worth coding: only
// where the same configuration without it might be over the budget, as it
// costs its routine's bytes and spends the instructions it saves.
bool FlagWorthCoding(const Config& config, const DecodeCounts& counts,
                     std::uint64_t maxInstructions) {
  Config plain = config;
  plain.leftFlag = false;
  const std::optional<std::uint64_t> most = MostInstructions(plain, counts.positions);
  return !most || *most > maxInstructions;
}

// The symbols a stream codes down their tree with the left-byte decision.
std::uint64_t TreeSymbols(const std::vector<std::uint8_t>& symbols) {
  // The left byte of each position is the symbol before it (the palette's
  // last byte left of the first pixel, the offset wrapping); the first
  // symbol always goes down its tree.
  std::uint64_t n = symbols.empty() ? 0 : 1;
  for (std::size_t s = 1; s < symbols.size(); ++s) n += symbols[s] != symbols[s - 1];
  return n;
}

}  // namespace

std::vector<Config> Configs() {
  std::vector<Config> all;
  for (std::uint8_t inputs : {kInputs, kPairInputs, kMaxInputs}) AddHashed(all, inputs, kHashSlot);
  // Without input 3 its hash is still formed but not mixed: only the
  // mixer's rate is left to choose.
  for (std::uint8_t inputs = kInputs - 1; inputs >= kMinInputs; --inputs)
    for (std::uint8_t shift : kMixerShifts) {
      Config c{shift, kStartWeight};
      c.inputs = inputs;
      all.push_back(c);
    }
  // Two or three inputs with the hashed one among them, in the place of
  // input 1 or 2 (worth coding only where four inputs are over the budget).
  for (std::uint8_t inputs = kInputs - 1; inputs > kMinInputs; --inputs)
    for (std::uint8_t slot = 1; slot < inputs; ++slot) AddHashed(all, inputs, slot);
  // Each again with the left-byte decision first.
  const std::size_t plain = all.size();
  for (std::size_t i = 0; i < plain; ++i) {
    Config c = all[i];
    c.leftFlag = true;
    all.push_back(c);
  }
  return all;
}

bool WithinBudget(const Config& config, const DecodeCounts& counts, std::uint64_t maxInstructions) {
  const std::optional<std::uint64_t> n = Instructions(config, counts);
  return n && *n <= maxInstructions;
}

std::vector<Config> ProbeConfigs() {
  std::vector<Config> probes;
  for (std::uint8_t joint : kProbeJointShifts) {
    // Apart from the joint shift a probe keeps Config's defaults; the symbol width is set later
    // for each order.
    Config c;
    c.jointShift = joint;
    probes.push_back(c);
  }
  return probes;
}

Choice ChooseSmallest(std::span<const std::uint8_t> picture, const SearchOptions& options) {
  const unsigned threads = options.threads;
  constexpr std::size_t kOrders = std::size(kPaletteOrders);
  std::vector<ReducedPicture> reduced(kOrders);
  std::vector<std::vector<std::uint8_t>> symbols(kOrders);
  std::vector<unsigned> bits(kOrders);
  platform::ParallelFor(kOrders, threads, [&](std::size_t o) {
    reduced[o] = Reduce(picture, kPaletteOrders[o]);
    symbols[o] = StreamSymbols(reduced[o]);
    bits[o] = BitsPerSymbol(symbols[o], static_cast<unsigned>(reduced[o].colours.size()));
  });
  // Every configuration of an order codes its symbols with as few bits as fit.
  auto forOrder = [&](std::size_t o, Config c) {
    c.bitsPerSymbol = static_cast<std::uint8_t>(bits[o]);
    return c;
  };
  // What every stream of an order takes before its decisions are known.
  std::vector<DecodeCounts> counts(kOrders);
  for (std::size_t o = 0; o < kOrders; ++o)
    counts[o] = {symbols[o].size(), TreeSymbols(symbols[o])};
  // The hashed input is moved only where no configuration of four inputs
  // can be within the budget.
  std::vector<bool> fewInputs(kOrders);
  for (std::size_t o = 0; o < kOrders; ++o) {
    Config four = forOrder(o, Config{});
    four.leftFlag = true;
    const bool flagged = WithinBudget(four, counts[o], options.maxInstructions);
    four.leftFlag = false;
    fewInputs[o] = !flagged && !WithinBudget(four, counts[o], options.maxInstructions);
  }
  // A configuration is coded when its fewest instructions are within the
  // budget, and kept when its stream's are.
  // The stream is kept in `keptStream` when given.
  auto size = [&](std::size_t o, const Config& c, CodedStream* keptStream) {
    const Config config = forOrder(o, c);
    const std::size_t none = std::numeric_limits<std::size_t>::max();
    if (config.hashSlot != kHashSlot && !fewInputs[o]) return none;
    if (config.leftFlag && !FlagWorthCoding(config, counts[o], options.maxInstructions))
      return none;
    if (!WithinBudget(config, counts[o], options.maxInstructions)) return none;
    const CodedStream stream =
        EncodeSymbols(symbols[o], static_cast<unsigned>(reduced[o].colours.size()), config, false);
    if (!WithinBudget(config, stream.counts, options.maxInstructions)) return none;
    const std::size_t bytes = DecoderBytes(config) + stream.bytes.size();
    if (keptStream) *keptStream = std::move(stream);
    return bytes;
  };

  // Round 1: rank the orders by their probes' programs, whatever the
  // budget (the probes only rank; a small budget's programs come from round 2).
  const std::vector<Config> probes = ProbeConfigs();
  std::vector<std::size_t> probed(kOrders * probes.size());
  platform::ParallelFor(probed.size(), threads, [&](std::size_t i) {
    const std::size_t o = i / probes.size();
    const Config config = forOrder(o, probes[i % probes.size()]);
    probed[i] =
        DecoderBytes(config) +
        EncodeSymbols(symbols[o], static_cast<unsigned>(reduced[o].colours.size()), config, false)
            .bytes.size();
  });
  std::vector<std::size_t> best(kOrders, std::numeric_limits<std::size_t>::max());
  for (std::size_t i = 0; i < probed.size(); ++i)
    best[i / probes.size()] = std::min(best[i / probes.size()], probed[i]);
  std::vector<std::size_t> kept(kOrders);
  std::iota(kept.begin(), kept.end(), std::size_t{0});
  std::stable_sort(kept.begin(), kept.end(),
                   [&](std::size_t a, std::size_t b) { return best[a] < best[b]; });
  kept.resize(std::min<std::size_t>(kOrdersKept, kOrders));
  std::sort(kept.begin(), kept.end());

  // Round 2: every configuration for the kept orders.
  const std::vector<Config> configs = Configs();
  std::vector<std::size_t> sizes(kept.size() * configs.size());
  std::vector<CodedStream> streams(sizes.size());
  platform::ParallelFor(sizes.size(), threads, [&](std::size_t i) {
    sizes[i] = size(kept[i / configs.size()], configs[i % configs.size()], &streams[i]);
  });
  const std::size_t winner =
      static_cast<std::size_t>(std::min_element(sizes.begin(), sizes.end()) - sizes.begin());

  Choice choice;
  // Configurations the picture cannot take, or not within the budget, were not coded.
  const auto coded = std::count_if(sizes.begin(), sizes.end(), [](std::size_t n) {
    return n != std::numeric_limits<std::size_t>::max();
  });
  choice.streamsCoded = static_cast<unsigned>(probed.size() + static_cast<std::size_t>(coded));
  if (coded == 0) {
    // The cheapest configuration of the kept orders, to say what it takes:
    // the least bound with no stream bit read, then with its stream's bits.
    std::optional<std::pair<std::size_t, Config>> cheapest;
    std::uint64_t least = 0;
    for (std::size_t o : kept)
      for (const Config& c : configs) {
        const Config config = forOrder(o, c);
        const auto bound = Instructions(config, counts[o]);
        if (bound && (!cheapest || *bound < least)) {
          cheapest = {o, config};
          least = *bound;
        }
      }
    if (cheapest) {
      const auto [o, config] = *cheapest;
      const CodedStream stream = EncodeSymbols(
          symbols[o], static_cast<unsigned>(reduced[o].colours.size()), config, false);
      choice.leastInstructions = Instructions(config, stream.counts).value_or(0);
    }
    return choice;
  }
  choice.found = true;
  const std::size_t o = kept[winner / configs.size()];
  choice.order = kPaletteOrders[o];
  choice.config = forOrder(o, configs[winner % configs.size()]);
  choice.picture = std::move(reduced[o]);
  choice.symbols = std::move(symbols[o]);
  // The winner's stream as round 2 coded it, or again with its costs.
  choice.stream =
      options.wantCosts
          ? EncodeSymbols(choice.symbols, static_cast<unsigned>(choice.picture.colours.size()),
                          choice.config, true)
          : std::move(streams[winner]);
  choice.instructions = *Instructions(choice.config, choice.stream.counts);
  return choice;
}

}  // namespace cmpack
