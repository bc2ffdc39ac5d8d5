// How many instructions a cmpack program takes. The decoder's work is fixed
// by what its stream makes it do: the positions, the symbols that go down
// their tree, the decisions, which of them give a 0 or clamp the mixer's
// sum, and the stream bits it reads. The packer counts all of these as it
// codes, so a program's count is known exactly (tests/cmpack checks it
// against the emulated PC on every program it runs, the worst pictures of
// each configuration among them); before coding, the fewest it can take
// for a picture and the most it can take for any picture bound it.
#pragma once

#include <cstdint>
#include <optional>

#include "cmpack/format.h"

namespace cmpack {

// Rows of the listing (decoder_program.cpp) each part runs, as the
// emulated PC counts them:
// - outside the decoding: the start-up (tables, counters), the mode sets,
//   the wait for a key and the return, measured on the emulated PC;
inline constexpr std::uint64_t kStartAndEnd = 343'914;
// - the palette sent to the DAC: 6 rows a byte;
inline constexpr unsigned kPerPaletteEntry = 3 * 6;
// - every position: choosing inputs 0..3 (the three calls of `ctx`
//   included) and the first node's row or the call in its place;
inline constexpr unsigned kPositionHead = 48 + 1;
// - inputs 4 and 5 where mixed: `pair`'s rows (its call in the place of the
//   first node's row), and `six`'s (its call in the place of `pair`'s);
inline constexpr unsigned kPairRoutineRows = 10;
inline constexpr unsigned kSixRoutineRows = 11;
// - the hashed input moved to its place where it is (`swap`'s rows, and
//   its end's 2 without `pair`), once a position;
inline constexpr unsigned kSwapRoutineRows = 3;
inline constexpr unsigned kSwapEndRoutineRows = 2;
// - a symbol down its tree: storing it and the loop's test;
inline constexpr unsigned kTreeEnd = 5;
// - with the left-byte decision, every position: `flag`'s first row (its
//   call is the position's), the pattern (3 loads + 8 pairs of 4) and
//   choosing and restoring the block (8 + 2) around the decision's call; a
//   position it settles then stores the left byte (6 rows), one it does not
//   sets the first node (2);
inline constexpr unsigned kFlagRoutine = 1 + 3 + 8 * 4 + 8 + 1 + 2;
inline constexpr unsigned kSettledEnd = 6;
inline constexpr unsigned kFlagToTree = 2;
// - every decision: `decide` for a 1 bit with its two loops over the
//   inputs, 31 rows an input; 2 more for a 0, 4 for the clamp, 6 for each
//   stream bit; a tree's decision adds its call and the node step.
inline constexpr unsigned kDecision = 35;
inline constexpr unsigned kPerInput = 31;
inline constexpr unsigned kZeroBitRows = 2;
inline constexpr unsigned kClampRows = 4;
inline constexpr unsigned kPerStreamBit = 6;
inline constexpr unsigned kNodeStep = 1 + 4;

// What a stream makes the decoder do, as the packer counts it.
struct DecodeCounts {
  std::uint64_t positions = 0;    // symbols: 3 a palette entry, then the pixels
  std::uint64_t treeSymbols = 0;  // of them, those that go down their tree
  std::uint64_t bitsRead = 0;     // stream bits the decoder fetches
  // Known once the stream is coded (0 before):
  std::uint64_t zeroBits = 0;  // decisions that gave 0
  std::uint64_t clamps = 0;    // decisions whose mixer sum was clamped
};

// The instructions a program of `config` takes to decode a stream with
// these counts (its decisions: one a position with the left-byte decision,
// and each tree's); none for a configuration the decoder cannot run.
std::optional<std::uint64_t> Instructions(const Config& config, const DecodeCounts& counts);

// The fewest instructions a stream with these positions and tree symbols
// can take: its decisions all 1 bits, no clamp, no stream bit read.
std::optional<std::uint64_t> FewestInstructions(const Config& config, std::uint64_t positions,
                                                std::uint64_t treeSymbols);

// The most a program of `config` with this many positions can take: every
// position down its tree, every decision a clamped 0, and the most stream
// bits a program can hold.
std::optional<std::uint64_t> MostInstructions(const Config& config, std::uint64_t positions);

// The same whatever the picture: every palette entry the bits allow.
std::optional<std::uint64_t> WorstCaseInstructions(const Config& config);

// The most stream bits a program of `config` can hold.
std::uint64_t MostStreamBits(const Config& config);

}  // namespace cmpack
