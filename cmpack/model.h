// The probability model the decoder runs, step for step in the same integer
// arithmetic: the squash and stretch tables as the decoder builds them, the
// counters and the mixer.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "cmpack/format.h"

namespace cmpack {

struct MixerTables {
  std::array<std::uint16_t, kSquashEntries> squash{};
  std::array<std::int16_t, kStretchEntries> stretch{};
};

// Built once, as the decoder builds them at start-up.
const MixerTables& Tables();

class Model {
 public:
  // The node biases live in `biasMemory` (kBiasTableBytes, little-endian
  // words by node, zero at the start) when given: the decoder keeps them in
  // video memory, where contexts can read them. Otherwise in the model.
  explicit Model(const Config& config, std::uint8_t* biasMemory = nullptr);
  Model(const Model&) = delete;
  Model& operator=(const Model&) = delete;

  // Chooses the counter blocks for the next symbol: input j's block starts
  // `paragraphs[j]` paragraphs (16 bytes) into the counter memory. Only the
  // configuration's first `inputs` are mixed.
  void SetBlocks(const std::array<std::uint16_t, kMaxInputs>& paragraphs);
  // P(bit = 1) for `node` (1..255) in 1/65536; remembers what Update needs.
  std::uint16_t Predict(unsigned node);
  // Learns the bit of the node last predicted.
  void Update(unsigned node, unsigned bit);

  // What the decisions so far made the decoder do: how many took the clamp
  // of the mixer's sum, and how many gave a 0 (its longer path).
  std::uint64_t Clamps() const { return clamps_; }
  std::uint64_t ZeroBits() const { return zeroBits_; }

 private:
  Config config_;
  const MixerTables& tables_;
  std::vector<std::uint16_t> counters_;  // the counter memory, word by word
  std::array<std::array<std::int16_t, kTreeNodes>, kMaxInputs> weights_{};
  std::array<std::uint8_t, kBiasTableBytes> ownBias_{};
  std::uint8_t* bias_;
  std::int16_t Bias(unsigned node) const;
  std::array<std::size_t, kMaxInputs> block_{};
  std::array<std::int16_t, kMaxInputs> stretched_{};
  std::uint16_t p_ = 0;
  std::uint64_t clamps_ = 0;
  std::uint64_t zeroBits_ = 0;
};

// The counter update, shared with the tests.
std::uint16_t UpdatedCounter(std::uint16_t counter, unsigned bit);

}  // namespace cmpack
