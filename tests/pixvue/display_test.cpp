// The display layer's model of the VGA: DAC port writes and the mode switch.
#include <gtest/gtest.h>

#include <vector>

#include "compare/display.h"

namespace {

using compare::MemoryDisplay;

TEST(VgaDac, WidensSixBitsToEightAsTheVgaDoes) {
  // The top two of the six bits repeat below them: 0 stays black, 63 is full.
  struct Case {
    // 15 and 16 sit on either side of the point where the repeated bits become nonzero: 15 gives
    // 60 + 0, 16 gives 64 + 1 = 65.
    std::uint8_t dac, screen;
  } cases[] = {{0, 0}, {1, 4}, {15, 60}, {16, 65}, {32, 130}, {48, 195}, {62, 251}, {63, 255}};
  // The cast makes a failure print the DAC value as a number, since a stream shows a uint8_t as a
  // character.
  for (const Case& c : cases) EXPECT_EQ(compare::WidenDacValue(c.dac), c.screen) << int{c.dac};
}

TEST(VgaDac, LoadsEntriesFromTheWriteIndexOn) {
  struct Case {
    const char* name;
    std::uint8_t first;
    std::vector<std::uint8_t> bytes;
    // {entry, r, g, b} expected afterwards; every other entry stays 0.
    std::vector<std::array<int, 4>> entries;
  } cases[] = {
      {"one entry", 5, {1, 2, 3}, {{5, 1, 2, 3}}},
      {"two entries", 0, {0, 32, 0, 63, 63, 63}, {{0, 0, 32, 0}, {1, 63, 63, 63}}},
      {"the index wraps from 255 to 0",
       255,
       {7, 8, 9, 10, 11, 12},
       {{255, 7, 8, 9}, {0, 10, 11, 12}}},
      {"only six bits are kept", 9, {0x40, 0xFF, 0x81}, {{9, 0, 63, 1}}},
      {"an unfinished entry does not change", 3, {1, 2, 3, 4, 5}, {{3, 1, 2, 3}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    MemoryDisplay d;
    d.LoadDac(c.first, c.bytes);
    // Starts all zero and is compared as a whole table, so a byte stored in an entry the case does
    // not list fails too. Entry e begins at byte 3 * e: the blue of entry 255 is byte 767.
    std::array<std::uint8_t, compare::VgaDac::kBytes> expected{};
    for (const auto& e : c.entries)
      for (int k = 0; k < 3; ++k) expected[3 * e[0] + k] = static_cast<std::uint8_t>(e[1 + k]);
    EXPECT_EQ(d.Dac().Table(), expected);
  }
}

TEST(VgaDac, NewWriteIndexStartsAFreshEntry) {
  MemoryDisplay d;
  d.LoadDac(1, std::vector<std::uint8_t>{9, 9});  // two components, then a new index
  d.LoadDac(2, std::vector<std::uint8_t>{4, 5, 6});
  // Byte 3 is entry 1's red. Had the two 9s stayed pending, the 4 would have completed entry 1
  // instead of starting entry 2 at byte 6.
  EXPECT_EQ(d.Dac().Table()[3], 0);
  EXPECT_EQ(d.Dac().Table()[6], 4);
  EXPECT_EQ(d.Dac().Table()[8], 6);
}

TEST(VgaDac, ReadsBackFromTheReadIndexOn) {
  vga::Dac dac;
  dac.SetWriteIndex(254);
  for (std::uint8_t v : {1, 2, 3, 4, 5, 6, 7, 8, 9}) dac.WriteData(v);  // 254, 255, then 0
  struct Case {
    const char* name;
    std::uint8_t first;
    std::vector<std::uint8_t> expected;
  } cases[] = {
      {"one entry", 255, {4, 5, 6}},
      {"on past 255 to entry 0", 254, {1, 2, 3, 4, 5, 6, 7, 8, 9}},
      {"an entry never written reads 0", 1, {0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share one DAC, so each sets its own read index. Three reads use up an entry.
    dac.SetReadIndex(c.first);
    std::vector<std::uint8_t> read;
    for (std::size_t i = 0; i < c.expected.size(); ++i) read.push_back(dac.ReadData());
    EXPECT_EQ(read, c.expected);
  }
}

TEST(MemoryDisplay, ModeSwitchClearsTheFrame) {
  for (std::uint8_t mode : {mode13h::kMode, mode13h::kTextMode}) {
    MemoryDisplay d;
    // Without the fill, a frame that was zero from the start would pass even if SetMode left it
    // alone.
    d.Frame().fill(7);
    d.SetMode(mode);
    EXPECT_EQ(d.Mode(), mode);
    EXPECT_EQ(d.Frame(), compare::FrameBuffer{});
  }
}

}  // namespace
