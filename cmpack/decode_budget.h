// How many instructions a cmpack program may take, whatever picture it
// shows: a bound per decoder configuration (bits a symbol, inputs mixed).
// The decoder's work is fixed per decision but for the paths a decision
// takes and the stream bits it reads; each bound is a program near the
// largest a .COM may hold, of noise in every colour the configuration
// takes, run on the emulated PC, plus the slack below for every decision
// and every stream bit it did not read (tests/cmpack checks each row).
#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "cmpack/format.h"

namespace cmpack {

struct DecodeBound {
  std::uint8_t bitsPerSymbol;
  std::uint8_t inputs;
  std::uint64_t instructions;
};

// Instructions a decision may take beyond the measured run: the clamp of
// the mixer's sum (4) and a 0 bit's longer path taken on every decision (1
// more than noise's half of them).
inline constexpr unsigned kPathSlackPerDecision = 5;
// Instructions of the normalisation loop per stream bit read.
inline constexpr unsigned kInstructionsPerStreamBit = 6;

// The bound of every configuration the decoder can run.
std::span<const DecodeBound> DecodeBounds();

// The bound for `config` (by its bitsPerSymbol and inputs); none for a
// configuration the decoder cannot run.
std::optional<std::uint64_t> WorstCaseInstructions(const Config& config);

}  // namespace cmpack
