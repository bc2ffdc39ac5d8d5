#include "cmpack/search.h"

#include <algorithm>
#include <atomic>
#include <limits>
#include <thread>

namespace cmpack {

namespace {

constexpr std::uint8_t kMixerShifts[] = {12, 13};
constexpr std::int16_t kStartWeights[] = {0x1800};

}  // namespace

std::vector<Candidate> Candidates() {
  std::vector<Candidate> all;
  for (PaletteOrder order : kPaletteOrders)
    for (std::uint8_t shift : kMixerShifts)
      for (std::int16_t weight : kStartWeights)
        for (std::uint8_t joint = 0; joint <= kMaxJointShift; ++joint)
          for (std::int16_t third : {kAboveRight, kAboveLeft})
            for (std::int16_t fourth : {kRight, kAboveLeft}) {
              if (third == kAboveLeft && fourth == kAboveLeft) continue;
              all.push_back({order, {shift, weight, joint, third, fourth}});
            }
  return all;
}

Choice ChooseSmallest(std::span<const std::uint8_t> picture, const std::vector<Candidate>& candidates,
                      unsigned threads, bool wantCosts) {
  std::vector<ReducedPicture> reduced;
  std::vector<std::vector<std::uint8_t>> symbols;
  for (PaletteOrder order : kPaletteOrders) {
    reduced.push_back(Reduce(picture, order));
    symbols.push_back(StreamSymbols(reduced.back()));
  }
  auto orderIndex = [](PaletteOrder o) {
    return static_cast<std::size_t>(std::find(std::begin(kPaletteOrders), std::end(kPaletteOrders), o) -
                                    std::begin(kPaletteOrders));
  };

  std::vector<std::size_t> sizes(candidates.size(), std::numeric_limits<std::size_t>::max());
  std::atomic<std::size_t> next{0};
  auto work = [&] {
    for (std::size_t i; (i = next.fetch_add(1)) < candidates.size();) {
      const std::size_t o = orderIndex(candidates[i].order);
      sizes[i] = EncodeSymbols(symbols[o], static_cast<unsigned>(reduced[o].colours.size()),
                               candidates[i].config, false)
                     .bytes.size();
    }
  };
  if (threads == 0) threads = std::max(1u, std::thread::hardware_concurrency());
  threads = std::min<unsigned>(threads, static_cast<unsigned>(candidates.size()));
  std::vector<std::thread> pool;
  for (unsigned t = 1; t < threads; ++t) pool.emplace_back(work);
  work();
  for (std::thread& t : pool) t.join();

  const std::size_t best = static_cast<std::size_t>(std::min_element(sizes.begin(), sizes.end()) - sizes.begin());
  Choice choice;
  choice.candidate = candidates[best];
  const std::size_t o = orderIndex(choice.candidate.order);
  choice.picture = std::move(reduced[o]);
  choice.symbols = std::move(symbols[o]);
  choice.stream = EncodeSymbols(choice.symbols, static_cast<unsigned>(choice.picture.colours.size()),
                                choice.candidate.config, wantCosts);
  return choice;
}

}  // namespace cmpack
