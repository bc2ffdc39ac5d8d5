// How many instructions a cmpack program may take. The decoder's work is
// fixed per decision but for the paths a decision takes and the stream bits
// it reads. Without the left-byte decision it does the same for every
// picture of a configuration (bits a symbol, inputs mixed): each row below
// is a program near the largest a .COM may hold, of noise in every colour
// the configuration takes, run on the emulated PC, plus the slack below for
// every decision and every stream bit it did not read (tests/cmpack checks
// each row). With the left-byte decision a position the decision settles
// skips its tree: the bound is the row's, plus the decision's most
// instructions at every position, less the fewest a tree takes at each
// position that skips it. Either way the bound holds for whatever picture
// the counts come from.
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

// Read from the listing (decoder_program.cpp), per decision of k inputs:
// `decide` with its call, its two loops 33 a input, a 1 bit's path and no
// stream bit at least, a 0 bit's path and the clamp at most; a tree's
// decision adds the four of the node step.
inline constexpr unsigned kDecisionFewest = 36;
inline constexpr unsigned kDecisionMost = 42;
inline constexpr unsigned kPerInput = 33;
inline constexpr unsigned kNodeStep = 4;
// The left-byte routine around its decision, at most: the pattern (3 + 8
// pairs of 10), choosing the block and restoring it (11), and the first
// node's two rows it ends with, one more than the decoder without it runs.
inline constexpr unsigned kFlagRoutineMost = 3 + 8 * 10 + 11 + 1;
// A position the decision settles runs 6 rows (pop, load, jump, store,
// compare, branch) where its tree would have ended with 5 (xchg, shift,
// store, compare, branch) after the first node's row.
inline constexpr unsigned kSettledTailExtra = 1;

// The bound of every configuration without the left-byte decision.
std::span<const DecodeBound> DecodeBounds();

// The bound for `config` whatever the picture (the row of its
// bitsPerSymbol and inputs, the left-byte decision taken at every position
// and no position skipping its tree); none for a configuration the decoder
// cannot run.
std::optional<std::uint64_t> WorstCaseInstructions(const Config& config);

// What a stream makes the decoder do, as the packer counts it.
struct DecodeCounts {
  std::uint64_t positions = 0;    // symbols: 3 a palette entry, then the pixels
  std::uint64_t treeSymbols = 0;  // of them, those that go down their tree
  std::uint64_t bitsRead = 0;     // stream bits the decoder fetches
  // Known once the stream is coded (0 before):
  std::uint64_t decisions = 0;    // the left-byte decisions and the trees'
  std::uint64_t zeroBits = 0;     // decisions that gave 0
  std::uint64_t clamps = 0;       // decisions whose mixer sum was clamped
};

// The bound for `config` decoding a stream with these counts.
std::optional<std::uint64_t> InstructionBound(const Config& config, const DecodeCounts& counts);

// The most stream bits a program of `config` can hold (up to the end of
// the space a program has).
std::uint64_t MostStreamBits(const Config& config);

}  // namespace cmpack
