#include "cmpack/model.h"

#include <algorithm>

namespace cmpack {

namespace {

MixerTables BuildTables() {
  MixerTables t;
  // squash: Euler steps of p' = p(1 − p) from x = 0 outwards, mirrored;
  // p in 0.32 fixed point. The last step (x = 8) fills entry 0 only.
  std::uint32_t q = kSquashStart;
  for (unsigned i = kSquashCentre; i <= kSquashEntries; ++i) {
    const std::uint16_t high = static_cast<std::uint16_t>(q >> 16);
    const std::uint16_t mirrored = static_cast<std::uint16_t>(0x10000 - high);
    if (i < kSquashEntries) t.squash[i] = high;
    t.squash[kSquashEntries - i] = mirrored;
    // The step is q·(1 − q) with q in all its 32 bits: the decoder
    // multiplies the whole of q by the 16-bit mirrored value.
    q += static_cast<std::uint32_t>((std::uint64_t{q} * mirrored) >> (16 + kSquashStepShift));
  }
  // stretch: entry k is the first squash index whose value reaches
  // 16k + 8 (4096 when none does), less the centre.
  unsigned i = 0;
  for (unsigned k = 0; k < kStretchEntries; ++k) {
    const unsigned threshold = (k << kStretchIndexShift) + kStretchThresholdBias;
    while (i < kSquashEntries && t.squash[i] < threshold) ++i;
    t.stretch[k] = static_cast<std::int16_t>(static_cast<int>(i) - kSquashCentre);
  }
  return t;
}

}  // namespace

const MixerTables& Tables() {
  static const MixerTables tables = BuildTables();
  return tables;
}

std::uint16_t UpdatedCounter(std::uint16_t counter, unsigned bit) {
  const unsigned count = counter & kCounterStateMask;
  const std::int32_t target = bit ? 0xFFFF : 0;
  // The decoder halves the 17-bit difference, then shifts by the count, and
  // adds the last bit shifted out: the move rounded half up.
  const std::int32_t moved = counter + ((target - counter + (1 << count)) >> (count + 1));
  return static_cast<std::uint16_t>((moved & ~kCounterStateMask & 0xFFFF) |
                                    std::min(count + 1, kCounterStateMax));
}

Model::Model(const Config& config, std::uint8_t* biasMemory)
    : config_(config),
      tables_(Tables()),
      counters_(kCounterMemoryBytes / 2, kCounterStart),
      bias_(biasMemory ? biasMemory : ownBias_.data()) {
  for (auto& set : weights_) set.fill(config.startWeight);
}

std::int16_t Model::Bias(unsigned node) const {
  return static_cast<std::int16_t>(bias_[2 * node] | bias_[2 * node + 1] << 8);
}

void Model::SetBlocks(const std::array<std::uint16_t, kMaxInputs>& paragraphs) {
  for (unsigned j = 0; j < kMaxInputs; ++j) block_[j] = static_cast<std::size_t>(paragraphs[j]) * 8;
}

std::uint16_t Model::Predict(unsigned node) {
  std::int32_t dot = 0;
  for (unsigned j = 0; j < config_.inputs; ++j) {
    const std::uint16_t c = counters_[block_[j] + node];
    stretched_[j] = tables_.stretch[c >> kStretchIndexShift];
    dot += static_cast<std::int32_t>(stretched_[j]) * weights_[j][node];
  }
  int x = (dot >> kWeightShift) + (Bias(node) >> kBiasScaleShift) + kSquashCentre;
  if (x < 0 || x >= static_cast<int>(kSquashEntries)) ++clamps_;
  x = std::clamp(x, 0, static_cast<int>(kSquashEntries) - 1);
  p_ = tables_.squash[x];
  return p_;
}

void Model::Update(unsigned node, unsigned bit) {
  // The decoder forms bit·65536 − p − 1 in 17 bits (NOT p, the bit's
  // complement on top) and halves it.
  const std::int32_t error =
      ((bit ? 0x10000 : 0) - static_cast<std::int32_t>(p_) - 1) >> kErrorShift;
  if (!bit) ++zeroBits_;
  const auto bias = static_cast<std::uint16_t>(Bias(node) + (error >> kBiasShift));
  bias_[2 * node] = static_cast<std::uint8_t>(bias);
  bias_[2 * node + 1] = static_cast<std::uint8_t>(bias >> 8);
  for (unsigned j = 0; j < config_.inputs; ++j) {
    const std::int32_t product = static_cast<std::int32_t>(stretched_[j]) * error;
    const auto delta = static_cast<std::int16_t>(product >> config_.mixerShift);
    weights_[j][node] = static_cast<std::int16_t>(weights_[j][node] + delta);
    std::uint16_t& c = counters_[block_[j] + node];
    c = UpdatedCounter(c, bit);
  }
}

}  // namespace cmpack
