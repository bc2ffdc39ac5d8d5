// The model's integer steps: the tables the decoder builds, and the counters.
#include <gtest/gtest.h>

#include "cmpack/model.h"

namespace {

using cmpack::Tables;

TEST(MixerTables, SquashIsAnIncreasingSymmetricCurveTheCoderCanUse) {
  const auto& s = Tables().squash;
  EXPECT_EQ(s[cmpack::kSquashCentre], 0x8000);
  for (unsigned i = 1; i < s.size(); ++i) {
    EXPECT_LE(s[i - 1], s[i]) << i;
    EXPECT_EQ(s[i] + s[cmpack::kSquashEntries - i], 0x10000) << i;
  }
  // The coder needs 2 <= p <= 65534 (both halves of the range non-empty).
  EXPECT_GE(s[0], 2);
  EXPECT_LE(s[s.size() - 1], 65534);
  // Close to 1 / (1 + e^-x) at x = ±1, ±4 (x in 1/256 steps).
  struct {
    int x;
    double p;
  } points[] = {{256, 0.7311}, {-256, 0.2689}, {1024, 0.9820}, {-1024, 0.0180}};
  for (auto pt : points)
    EXPECT_NEAR(s[cmpack::kSquashCentre + pt.x] / 65536.0, pt.p, 0.002) << pt.x;
}

TEST(MixerTables, StretchInvertsSquash) {
  const auto& t = Tables();
  // Where p >> 4 still resolves the curve: |x| up to 4 (1024 steps).
  for (int x = -1000; x <= 1000; x += 25) {
    const std::uint16_t p = t.squash[cmpack::kSquashCentre + x];
    const int back = t.stretch[p >> cmpack::kStretchIndexShift];
    EXPECT_NEAR(back, x, 4) << "x = " << x;
  }
  for (unsigned k = 1; k < cmpack::kStretchEntries; ++k)
    EXPECT_LE(t.stretch[k - 1], t.stretch[k]) << k;
  EXPECT_EQ(t.stretch[0], -cmpack::kSquashCentre);
  EXPECT_EQ(t.stretch[cmpack::kStretchEntries - 1], cmpack::kSquashCentre);
}

struct CounterCase {
  std::uint16_t before;
  unsigned bit;
  std::uint16_t after;
};

// Worked by hand: shift = state + 1; p += (target − p) / 2^shift rounded
// half up (target FFFFh for a 1, 0 for a 0); then the state (low two bits)
// counts on, up to 3.
const CounterCase kCounterCases[] = {
    {0x8000, 1, 0xC001},                       // (7FFF + 1) >> 1 = 4000: C000, state 1
    {0x8000, 0, 0x4001}, {0xC001, 1, 0xD002},  // shift 2: (3FFE + 2) >> 2 = 1000: D001
    {0x4001, 0, 0x3002},                       // shift 2: (−4001 + 2) >> 2 = −1000: 3001
    {0x3002, 0, 0x2A03},  // shift 3: (−3002 + 4) >> 3 = −600: 2A02, state 3
    {0x2A03, 0, 0x2763},  // shift 4 from here on: −2A0: 2763
    {0x8003, 1, 0x8803},  // (7FFC + 8) >> 4 = 800, half up
    {0xFFFF, 1, 0xFFFF},  // no overflow at the top
    {0x0003, 0, 0x0003},  // nor below the bottom
};

TEST(Counter, UpdatesAsWorkedByHand) {
  for (const CounterCase& c : kCounterCases)
    EXPECT_EQ(cmpack::UpdatedCounter(c.before, c.bit), c.after)
        << std::hex << c.before << " bit " << c.bit;
}

TEST(Model, LearnsARepeatedSymbol) {
  cmpack::Model model(cmpack::Config{});
  model.SetBlocks({0x20, 0x2040, 0x4060, 0x6000});
  // Node 1 always 1: P(1) must climb well above one half and stay in range.
  std::uint16_t p = 0;
  for (int i = 0; i < 50; ++i) {
    p = model.Predict(1);
    model.Update(1, 1);
  }
  EXPECT_GT(p, 60000);
  // Fresh counters in other contexts stretch to 0, so only the node's bias
  // speaks: it has learnt that node 1 is mostly 1, but less surely than the
  // counters had.
  model.SetBlocks({0x80, 0x20A0, 0x40C0, 0x6100, 0x3100});
  const std::uint16_t fresh = model.Predict(1);
  EXPECT_GT(fresh, 0x8000 + 0x400);
  EXPECT_LT(fresh, p);
}

}  // namespace
