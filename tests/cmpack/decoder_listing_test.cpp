// The decoder's row table against a second transcription, decoder.asm,
// assembled by nasm with each patched field given on the command line; and
// every patch site against the row it patches.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "cmpack/decoder_program.h"
#include "tests/support/nasm.h"

namespace {

// One patched decoder to compare: the palette size, which fixes the start position, and the
// configuration that supplies the other patched fields.
struct Case {
  unsigned entries;
  cmpack::Config config;
};

cmpack::Config Flagged(cmpack::Config c) {
  c.leftFlag = true;
  return c;
}
cmpack::Config HashIn(std::uint8_t slot, cmpack::Config c) {
  c.hashSlot = slot;
  return c;
}

const Case kCases[] = {
    {256, {12, 0x1800, 0, cmpack::kAboveRight, cmpack::kRight, 8, 4}},
    {1, {8, 0x0001, 4, cmpack::kAboveLeft, cmpack::kRight, 6, 5}},
    {15, {15, -0x1234, 1, cmpack::kAboveRight, cmpack::kAboveLeft, 6, 4}},
    {100, {16, 0x1C00, 5, cmpack::kAboveRight, cmpack::kRight, 7, 5}},
    {179, {11, 0x2800, 3, cmpack::kAboveLeft, cmpack::kAboveLeft, 8, 4}},
    {128, {15, 0x1C00, 0, cmpack::kAboveRight, cmpack::kRight, 7, 5}},
    {200, {16, 0x1C00, 0, cmpack::kAboveRight, cmpack::kRight, 8, 1}},
    {40, {15, 0x1C00, 0, cmpack::kAboveRight, cmpack::kRight, 6, 2}},
    {90, {15, 0x1C00, 0, cmpack::kAboveRight, cmpack::kRight, 7, 3}},
    {33, {15, 0x1C00, 2, cmpack::kAboveLeft, cmpack::kRight, 6, 6}},
    {120, {16, 0x1C00, 5, cmpack::kAboveRight, cmpack::kAboveLeft, 7, 6}},
    // with the left-byte decision: alone, before `pair`, before `six`
    {256, Flagged({15, 0x1C00, 4, cmpack::kAboveRight, cmpack::kRight, 8, 4})},
    {3, Flagged({16, 0x1C00, 0, cmpack::kAboveLeft, cmpack::kRight, 6, 1})},
    {64, Flagged({15, 0x1C00, 0, cmpack::kAboveRight, cmpack::kAboveLeft, 6, 5})},
    {100, Flagged({16, 0x1800, 2, cmpack::kAboveRight, cmpack::kRight, 7, 6})},
    // the hashed input moved: alone, after `flag`, before `pair` and `six`
    {200, HashIn(1, {15, 0x1C00, 4, cmpack::kAboveRight, cmpack::kRight, 8, 2})},
    {30, HashIn(2, Flagged({16, 0x1C00, 0, cmpack::kAboveLeft, cmpack::kRight, 6, 3}))},
    {90, HashIn(1, Flagged({15, 0x1C00, 3, cmpack::kAboveRight, cmpack::kAboveLeft, 7, 5}))},
    {64, HashIn(2, {16, 0x1C00, 1, cmpack::kAboveRight, cmpack::kRight, 6, 6})},
};

// The row table's settings read back, and a LAST that is no input count (or
// that disagrees with the call to `pair`) refused.
TEST(DecoderListing, SettingsReadBackAndOddInputCountsRefused) {
  for (const Case& c : kCases) {
    if (c.config.mixerShift < cmpack::kMinMixerShift) continue;  // for nasm only
    SCOPED_TRACE("entries " + std::to_string(c.entries));
    auto program = cmpack::DecoderFor(c.entries, c.config);
    cmpack::DecoderSettings settings;
    ASSERT_TRUE(cmpack::ReadSettings(program, &settings));
    EXPECT_EQ(settings.paletteEntries, c.entries);
    EXPECT_EQ(settings.config.inputs, c.config.inputs);
    EXPECT_EQ(settings.config.bitsPerSymbol, c.config.bitsPerSymbol);
    EXPECT_EQ(settings.config.leftFlag, c.config.leftFlag);
    EXPECT_EQ(settings.config.hashSlot, c.config.hashSlot);
    EXPECT_EQ(settings.config.jointShift, c.config.jointShift);
    EXPECT_EQ(settings.config.jointThird, c.config.jointThird);
    EXPECT_EQ(settings.config.jointFourth, c.config.jointFourth);
    const bool pair = c.config.inputs > cmpack::kInputs;
    for (unsigned last : {1u, 3u, 12u, pair ? 6u : 8u}) {
      for (const auto& site : cmpack::kLastInputSites)
        program[site.offset - cmpack::kLoadOffset] = static_cast<std::uint8_t>(last);
      EXPECT_FALSE(cmpack::ReadSettings(program, &settings)) << "LAST " << last;
    }
  }
}

// The leading 0 makes nasm read a number where the first hex digit is a letter: FFFh becomes
// "0FFFh", which would otherwise be taken for a name.
std::string Hex(unsigned v) {
  char text[16];
  std::snprintf(text, sizeof text, "0%Xh", v);
  return text;
}

TEST(DecoderListing, MatchesNasmForEveryPatchedField) {
  for (const Case& c : kCases) {
    SCOPED_TRACE("entries " + std::to_string(c.entries));
    const auto assembled = testing_support::AssembleWithNasm(
        std::string(VELK_TEST_SOURCE_DIR) + "/cmpack/decoder.asm",
        {"-DSTART=" + Hex(cmpack::FirstPosition(c.entries)),
         "-DRATE=" + std::to_string(c.config.mixerShift),
         "-DW0=" + Hex(static_cast<std::uint16_t>(c.config.startWeight)),
         "-DJSHIFT=" + std::to_string(c.config.jointShift),
         "-DJTHIRD=" + std::to_string(c.config.jointThird),
         "-DJFOURTH=" + std::to_string(c.config.jointFourth),
         "-DNODE0=" + std::to_string(2 * cmpack::FirstNode(c.config.bitsPerSymbol)),
         "-DLAST=" + std::to_string(2 * (c.config.inputs - 1)),
         "-DFLAG=" + std::to_string(c.config.leftFlag ? 1 : 0),
         "-DHASHSLOT=" + std::to_string(c.config.hashSlot),
         "-DPAIR=" + std::to_string(c.config.inputs > cmpack::kInputs ? 1 : 0),
         "-DSIX=" + std::to_string(c.config.inputs > cmpack::kPairInputs ? 1 : 0)});
    const auto table = cmpack::DecoderFor(c.entries, c.config);
    ASSERT_EQ(assembled.size(), table.size());
    for (std::size_t i = 0; i < table.size(); ++i)
      EXPECT_EQ(unsigned{table[i]}, unsigned{assembled[i]})
          << "at " << Hex(cmpack::kLoadOffset + i);
  }
}

template <std::size_t N>
const cmpack::DecoderRow* RowHolding(const std::array<cmpack::DecoderRow, N>& rows,
                                     std::uint16_t offset) {
  for (const auto& r : rows)
    if (offset >= r.offset && offset < r.offset + r.size) return &r;
  return nullptr;
}

template <std::size_t N>
void ExpectImmediateOfItsRow(const std::array<cmpack::DecoderRow, N>& rows,
                             const cmpack::PatchSite& s) {
  SCOPED_TRACE(std::string(s.field) + " at " + Hex(s.offset));
  const cmpack::DecoderRow* row = RowHolding(rows, s.offset);
  ASSERT_NE(row, nullptr);
  EXPECT_NE(std::strstr(row->text, s.field), nullptr) << row->text;
  EXPECT_EQ(s.offset + s.size, row->offset + row->size) << "the immediate ends the instruction";
}

TEST(DecoderListing, EveryPatchSiteIsTheImmediateOfItsRow) {
  std::vector<cmpack::PatchSite> sites = {cmpack::kStartWeightSite, cmpack::kMixerShiftSite,
                                          cmpack::kJointShiftSite,  cmpack::kJointThirdSite,
                                          cmpack::kJointFourthSite, cmpack::kFirstNodeSite,
                                          cmpack::kStreamSite,      cmpack::kRoutineCallSite};
  for (const auto& s : cmpack::kFirstPositionSites) sites.push_back(s);
  for (const auto& s : cmpack::kLastInputSites) sites.push_back(s);
  for (const cmpack::PatchSite& s : sites) ExpectImmediateOfItsRow(cmpack::kDecoderRows, s);
  ExpectImmediateOfItsRow(cmpack::kPairRows, cmpack::kPairFirstNodeSite);
  ExpectImmediateOfItsRow(cmpack::kSwapRows, cmpack::kSwapSlotSite);
  ExpectImmediateOfItsRow(cmpack::kSwapEndRows, cmpack::kSwapEndFirstNodeSite);
  for (const cmpack::PatchSite& s :
       {cmpack::kFlagRoutineCallSite, cmpack::kFlagFirstNodeSite, cmpack::kFlagTreeNodeSite})
    ExpectImmediateOfItsRow(cmpack::kFlagRows, s);
  // The bit reader addresses the stream right behind the decoder, whatever
  // routines follow it.
  for (bool flag : {false, true})
    for (std::uint8_t inputs : {cmpack::kInputs, cmpack::kPairInputs, cmpack::kMaxInputs}) {
      cmpack::Config config;
      config.inputs = inputs;
      config.leftFlag = flag;
      config.hashSlot = flag ? 2 : cmpack::kHashSlot;
      config.bitsPerSymbol = cmpack::kMaxBitsForPairInput;
      const auto code = cmpack::DecoderFor(100, config);
      ASSERT_EQ(code.size(), cmpack::DecoderBytes(config));
      const std::size_t at = cmpack::kStreamSite.offset - cmpack::kLoadOffset;
      EXPECT_EQ(code[at] | code[at + 1] << 8, cmpack::kLoadOffset + code.size());
    }
}

}  // namespace
