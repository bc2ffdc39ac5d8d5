#include "cmpack/decode_budget.h"

#include "cmpack/decoder_program.h"

namespace cmpack {

std::uint64_t MostStreamBits(const Config& config) {
  return 8 * std::uint64_t{kProgramLimit - kBitReadBytes - DecoderBytes(config)};
}

std::optional<std::uint64_t> Instructions(const Config& config, const DecodeCounts& counts) {
  if (!Fits(config) || counts.positions < kPixelPositions) return std::nullopt;
  const std::uint64_t k = config.inputs;
  const std::uint64_t p = counts.positions;
  const std::uint64_t t = config.leftFlag ? counts.treeSymbols : p;
  const std::uint64_t treeDecisions = t * config.bitsPerSymbol;
  const std::uint64_t decisions = treeDecisions + (config.leftFlag ? p : 0);
  const std::uint64_t entries = (p - kPixelPositions) / kChannels;
  std::uint64_t n = kStartAndEnd + entries * kPerPaletteEntry + p * kPositionHead + t * kTreeEnd +
                    decisions * (kDecision + kPerInput * k) + treeDecisions * kNodeStep +
                    counts.zeroBits * kZeroBitRows + counts.clamps * kClampRows +
                    counts.bitsRead * kPerStreamBit;
  // Inputs 4 and 5 are chosen once a position with the left-byte decision
  // (which calls their routines first), once a tree without it.
  const std::uint64_t inputsChosen = config.leftFlag ? p : t;
  if (config.inputs > kInputs) n += inputsChosen * kPairRoutineRows;
  if (config.inputs > kPairInputs) n += inputsChosen * kSixRoutineRows;
  if (config.leftFlag) n += p * kFlagRoutine + (p - t) * kSettledEnd + t * kFlagToTree;
  if (config.hashSlot != kHashSlot)
    n += p * (kSwapRoutineRows + (config.inputs > kInputs ? 0 : kSwapEndRoutineRows));
  return n;
}

std::optional<std::uint64_t> FewestInstructions(const Config& config, std::uint64_t positions,
                                                std::uint64_t treeSymbols) {
  return Instructions(config, {positions, treeSymbols, 0, 0, 0});
}

std::optional<std::uint64_t> MostInstructions(const Config& config, std::uint64_t positions) {
  const std::uint64_t decisions =
      positions * config.bitsPerSymbol + (config.leftFlag ? positions : 0);
  return Instructions(config, {positions, positions, MostStreamBits(config), decisions, decisions});
}

std::optional<std::uint64_t> WorstCaseInstructions(const Config& config) {
  return MostInstructions(
      config, std::uint64_t{kChannels} * (1u << config.bitsPerSymbol) + kPixelPositions);
}

}  // namespace cmpack
