#include "cmpack/decode_budget.h"

#include "cmpack/decoder_program.h"

namespace cmpack {

// Measured by tests/cmpack/emulated_test.cpp (DecodeBounds), which checks
// every row: the run plus its slack stays within it, and within 1% of it.
constexpr DecodeBound kBounds[] = {
    {6, 1, 36'500'000}, {6, 2, 49'300'000},  {6, 3, 62'000'000},  {6, 4, 74'700'000},
    {6, 5, 88'000'000}, {7, 1, 41'800'000},  {7, 2, 56'800'000},  {7, 3, 71'700'000},
    {7, 4, 86'500'000}, {7, 5, 102'100'000}, {8, 1, 47'500'000},  {8, 2, 64'600'000},
    {8, 3, 81'800'000}, {8, 4, 98'900'000},  {6, 6, 101'500'000}, {7, 6, 117'800'000},
};
std::span<const DecodeBound> DecodeBounds() { return kBounds; }

namespace {

std::optional<std::uint64_t> RowFor(const Config& config) {
  if (!Fits(config)) return std::nullopt;
  for (const DecodeBound& b : kBounds)
    if (b.bitsPerSymbol == config.bitsPerSymbol && b.inputs == config.inputs) return b.instructions;
  return std::nullopt;
}

// The rows were measured on programs without the left-byte routine; its
// bytes only shorten the stream a program can hold.
Config WithoutFlag(Config config) {
  config.leftFlag = false;
  return config;
}

constexpr std::uint64_t kStreamBitMargin = 16;

std::uint64_t MostPositions(const Config& config) {
  return std::uint64_t{kChannels} * (1u << config.bitsPerSymbol) + kPixelPositions;
}

}  // namespace

std::uint64_t MostStreamBits(const Config& config) {
  return 8 * std::uint64_t{kProgramLimit - kBitReadBytes - DecoderBytes(WithoutFlag(config))};
}

std::optional<std::uint64_t> InstructionBound(const Config& config, const DecodeCounts& counts) {
  const std::optional<std::uint64_t> row = RowFor(WithoutFlag(config));
  if (!row) return std::nullopt;
  // The row covers the most bits a program can hold but for a few the
  // coder's end may leave unread; a stream that reads fewer bits takes
  // their loop's rows that many times less.
  const std::uint64_t covered = MostStreamBits(config) - kStreamBitMargin;
  const std::uint64_t bits = std::min(counts.bitsRead, covered);
  std::uint64_t bound = *row - kInstructionsPerStreamBit * (covered - bits);
  if (config.leftFlag) {
    const std::uint64_t k = config.inputs;
    const std::uint64_t flag = kFlagRoutineMost + kDecisionMost + kPerInput * k;
    const std::uint64_t tree =
        std::uint64_t{config.bitsPerSymbol} * (kDecisionFewest + kNodeStep + kPerInput * k) -
        kSettledTailExtra;
    const std::uint64_t settled = counts.positions - counts.treeSymbols;
    bound += counts.positions * flag - settled * tree;
  }
  return bound;
}

std::optional<std::uint64_t> WorstCaseInstructions(const Config& config) {
  if (!RowFor(WithoutFlag(config))) return std::nullopt;
  return InstructionBound(config, {MostPositions(config), MostPositions(config), MostStreamBits(config)});
}

}  // namespace cmpack
