#include "cmpack/decode_budget.h"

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

std::optional<std::uint64_t> WorstCaseInstructions(const Config& config) {
  if (!Fits(config)) return std::nullopt;
  for (const DecodeBound& b : kBounds)
    if (b.bitsPerSymbol == config.bitsPerSymbol && b.inputs == config.inputs) return b.instructions;
  return std::nullopt;
}

}  // namespace cmpack
