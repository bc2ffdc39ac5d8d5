// The threaded two-round search against the plainest one: the same rounds,
// every stream coded one after the other, and the program built from the
// first of the smallest.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <limits>

#include "cmpack/decode_budget.h"
#include "cmpack/decoder_program.h"
#include "cmpack/pack.h"
#include "cmpack/search.h"
#include "tests/cmpack/stress_pictures.h"

namespace {

// The configuration with the fewest bits per symbol that hold every symbol
// and leave the first one's top coded bit 0, found by trying them in turn.
cmpack::Config Narrowest(const std::vector<std::uint8_t>& symbols, cmpack::Config c) {
  for (unsigned bits = cmpack::kMinSymbolBits; bits < cmpack::kSymbolBits; ++bits) {
    const bool fits =
        std::all_of(symbols.begin(), symbols.end(), [&](std::uint8_t s) { return s >> bits == 0; });
    if (fits && (symbols[0] >> (bits - 1) & 1) == 0) {
      c.bitsPerSymbol = static_cast<std::uint8_t>(bits);
      return c;
    }
  }
  c.bitsPerSymbol = cmpack::kSymbolBits;
  return c;
}

std::size_t StreamSize(const cmpack::ReducedPicture& r, const cmpack::Config& c) {
  const std::vector<std::uint8_t> symbols = cmpack::StreamSymbols(r);
  return cmpack::EncodeSymbols(symbols, static_cast<unsigned>(r.colours.size()),
                               Narrowest(symbols, c), false)
      .bytes.size();
}

std::vector<std::uint8_t> OneByOne(const testing_support::Bytes& picture,
                                   std::uint64_t maxInstructions) {
  // Round 1: each order's smallest stream over the probes.
  std::vector<std::pair<std::size_t, std::size_t>> ranked;  // (size, order index)
  for (std::size_t o = 0; o < std::size(cmpack::kPaletteOrders); ++o) {
    const cmpack::ReducedPicture r = cmpack::Reduce(picture, cmpack::kPaletteOrders[o]);
    std::size_t smallest = std::numeric_limits<std::size_t>::max();
    for (const cmpack::Config& c : cmpack::ProbeConfigs())
      smallest = std::min(smallest, StreamSize(r, c));
    ranked.push_back({smallest, o});
  }
  std::sort(ranked.begin(), ranked.end());  // equal sizes: the earlier order first
  std::vector<std::size_t> kept;
  for (unsigned k = 0; k < cmpack::kOrdersKept && k < ranked.size(); ++k)
    kept.push_back(ranked[k].second);
  std::sort(kept.begin(), kept.end());

  // Round 2: every configuration for the kept orders; the first smallest wins.
  std::vector<std::uint8_t> best;
  for (std::size_t o : kept) {
    const cmpack::ReducedPicture r = cmpack::Reduce(picture, cmpack::kPaletteOrders[o]);
    const auto entries = static_cast<unsigned>(r.colours.size());
    const std::vector<std::uint8_t> symbols = cmpack::StreamSymbols(r);
    // The hashed input is moved only where four inputs cannot fit, with the
    // left-byte decision or without.
    std::uint64_t tree = 1;
    for (std::size_t s = 1; s < symbols.size(); ++s) tree += symbols[s] != symbols[s - 1];
    bool fourFit = false;
    for (bool flag : {false, true}) {
      cmpack::Config four = Narrowest(symbols, cmpack::Config{});
      four.leftFlag = flag;
      const auto fewest =
          cmpack::FewestInstructions(four, symbols.size(), flag ? tree : symbols.size());
      fourFit = fourFit || (fewest && *fewest <= maxInstructions);
    }
    for (const cmpack::Config& any : cmpack::Configs()) {
      const cmpack::Config c = Narrowest(symbols, any);
      if (c.inputs > cmpack::kInputs && c.bitsPerSymbol > cmpack::kMaxBitsForPairInput) continue;
      if (c.hashSlot != cmpack::kHashSlot && fourFit) continue;
      // The left-byte decision only where the same inputs without it might
      // take more than the budget.
      if (c.leftFlag) {
        cmpack::Config plain = c;
        plain.leftFlag = false;
        const auto most = cmpack::MostInstructions(plain, symbols.size());
        if (most && *most <= maxInstructions) continue;
      }
      // Every stream coded, and kept when its program's instructions are
      // within the budget.
      const auto stream = cmpack::EncodeSymbols(symbols, entries, c, false);
      const auto taken = cmpack::Instructions(c, stream.counts);
      if (!taken || *taken > maxInstructions) continue;
      std::vector<std::uint8_t> program = cmpack::DecoderFor(entries, c);
      program.insert(program.end(), stream.bytes.begin(), stream.bytes.end());
      if (best.empty() || program.size() < best.size()) best = program;
    }
  }
  return best;
}

TEST(SearchDifferential, SameProgramAsCodingEveryStreamInTurn) {
  const std::uint64_t budget = packing::kDefaultMaxInstructions;
  for (const char* name : {"stb2-title", "fd-credit"}) {
    SCOPED_TRACE(name);
    const auto picture = testing_support::SharedPicture(name);
    EXPECT_EQ(cmpack::PackPicture(picture).program, OneByOne(picture, budget));
  }
  for (const auto& p : cmpack_testing::StressPictures()) {
    SCOPED_TRACE(p.name);
    EXPECT_EQ(cmpack::PackPicture(p.picture).program, OneByOne(p.picture, budget));
  }
}

// Budgets that leave fewer inputs (and, for the smallest, some pictures
// none at all) choose the same way.
TEST(SearchDifferential, SameProgramWithinSmallerAndLargerBudgets) {
  const auto picture = testing_support::SharedPicture("mm-title");
  for (std::uint64_t budget : {10'000'000ull, 25'000'000ull, 40'000'000ull, 60'000'000ull,
                               80'000'000ull, 1'000'000'000ull}) {
    SCOPED_TRACE(budget);
    packing::PackOptions options;
    options.maxInstructions = budget;
    EXPECT_EQ(cmpack::PackPicture(picture, options).program, OneByOne(picture, budget));
  }
}

}  // namespace

// Budgets below what the probe configurations take (four inputs without the
// left-byte decision), where the left-byte decision still fits: the orders
// are ranked by their probe streams all the same. Pictures whose smallest
// probe streams are not those of the first orders of kPaletteOrders.
TEST(SearchDifferential, RanksTheOrdersWhereTheProbesAreOverTheBudget) {
  const struct {
    const char* picture;
    std::uint64_t budget;
  } cases[] = {
      {"heroes-title", 60'000'000}, {"sk-astronaut", 70'000'000}, {"stb2-title", 40'000'000}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.picture);
    const auto picture = testing_support::SharedPicture(c.picture);
    packing::PackOptions options;
    options.maxInstructions = c.budget;
    const packing::PackResult packed = cmpack::PackPicture(picture, options);
    ASSERT_TRUE(packed.Produced()) << packed.failure;
    const std::vector<std::uint8_t> reference = OneByOne(picture, c.budget);
    EXPECT_EQ(packed.program.size(), reference.size());
    EXPECT_TRUE(packed.program == reference);
  }
}
