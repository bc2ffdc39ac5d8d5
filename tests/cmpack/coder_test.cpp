// The arithmetic coder alone: every bit sequence comes back, whatever bytes
// follow the stream, at every probability the mixer can give.
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "cmpack/range_coder.h"

namespace {

using cmpack::BitDecoder;
using cmpack::BitEncoder;

struct Case {
  const char* name;
  unsigned count;
  std::uint16_t pLow, pHigh;  // probabilities drawn from [pLow, pHigh]
  unsigned onesPerMille;      // how often the bit is 1
};

const Case kCases[] = {
    {"empty", 0, 32768, 32768, 500},
    {"one bit", 1, 32768, 32768, 1000},
    {"fair", 20000, 32768, 32768, 500},
    {"sure and right", 20000, 65514, 65514, 1000},
    {"sure and wrong", 2000, 65514, 65514, 0},
    {"nearly never and never", 20000, 2, 2, 0},
    {"nearly never yet always", 300, 2, 2, 1000},
    {"any probability", 50000, 2, 65534, 500},
    {"skewed", 50000, 40000, 65000, 900},
};

class CoderRoundTrip : public ::testing::TestWithParam<Case> {};

TEST_P(CoderRoundTrip, DecodesEveryBitWhateverFollows) {
  const Case& c = GetParam();
  std::mt19937 rng(c.count);
  std::vector<std::uint16_t> p(c.count);
  std::vector<unsigned> bits(c.count);
  BitEncoder encoder;
  double cost = 0;
  for (unsigned i = 0; i < c.count; ++i) {
    p[i] = static_cast<std::uint16_t>(c.pLow + rng() % (c.pHigh - c.pLow + 1u));
    bits[i] = rng() % 1000 < c.onesPerMille;
    cost += encoder.Encode(p[i], bits[i]);
  }
  const std::vector<std::uint8_t> stream = encoder.Finish();
  // The stream holds what the coded bits cost, to within the end's rounding.
  EXPECT_LE(std::abs(8.0 * stream.size() - cost), 24.0) << stream.size() << " bytes, cost " << cost;
  EXPECT_GE(encoder.BitsRead() + 7, 8 * stream.size());

  std::vector<std::uint8_t> noise(64);
  for (auto& b : noise) b = static_cast<std::uint8_t>(rng());
  const std::vector<std::vector<std::uint8_t>> tails = {{}, {0xFF}, {0x55, 0xAA}, noise};
  for (const auto& tail : tails) {
    BitDecoder decoder(stream.data(), stream.size(), tail);
    unsigned wrong = 0;
    for (unsigned i = 0; i < c.count; ++i) wrong += decoder.Decode(p[i]) != bits[i];
    EXPECT_EQ(wrong, 0u) << "tail of " << tail.size() << " bytes";
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, CoderRoundTrip, ::testing::ValuesIn(kCases), [](const auto& info) {
  std::string n = info.param.name;
  for (char& ch : n)
    if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
  return n;
});

// A stream one byte shorter than the encoder's no longer decodes with every
// tail: the end holds no byte the decoder can do without.
TEST(CoderEnd, NoByteToSpare) {
  std::mt19937 rng(3);
  unsigned broken = 0;
  for (unsigned trial = 0; trial < 20; ++trial) {
    BitEncoder encoder;
    std::vector<unsigned> bits(2000);
    for (auto& b : bits) encoder.Encode(32768, b = rng() & 1);
    std::vector<std::uint8_t> stream = encoder.Finish();
    stream.pop_back();
    bool fails = false;
    for (std::uint8_t fill : {0x00, 0xFF}) {
      BitDecoder decoder(stream.data(), stream.size(), {fill});
      for (unsigned b : bits) fails |= decoder.Decode(32768) != b;
    }
    broken += fails;
  }
  EXPECT_EQ(broken, 20u);
}

}  // namespace
