// The decoder at the start of every ENTRY.COM that cmpack writes: 80386
// real-mode code, one instruction per row with its offset as loaded (100h)
// and its assembler text. The packer patches a few immediates per picture;
// each patch site is named below by the offset of its first byte.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "cmpack/format.h"

namespace cmpack {

struct DecoderRow {
  std::uint16_t offset;  // as loaded, from 100h
  std::uint8_t size;
  std::array<std::uint8_t, 12> bytes;
  const char* text;
};

inline constexpr std::size_t kDecoderRowCount = 189;
extern const std::array<DecoderRow, kDecoderRowCount> kDecoderRows;
inline constexpr std::size_t kDecoderBytes = 475;  // the decoder without input 4

// With input 4 the decoder gets the routine `pair` appended (these rows)
// and calls it where the decoder without it sets the first node (the call
// is as long as that instruction, and the routine does it instead).
inline constexpr std::size_t kPairRowCount = 10;
extern const std::array<DecoderRow, kPairRowCount> kPairRows;
inline constexpr std::size_t kPairBytes = 31;
// With input 5 as well, the routine `six` follows `pair`; the decoder calls
// `six`, which chooses input 5's block and jumps on to `pair`.
inline constexpr std::size_t kSixRowCount = 12;
extern const std::array<DecoderRow, kSixRowCount> kSixRows;
inline constexpr std::size_t kSixBytes = 39;

// The decoder's length for `config`; the stream follows it, and the bit
// reader addresses it there.
constexpr std::size_t DecoderBytes(const Config& config) {
  return kDecoderBytes + (config.inputs > kInputs ? kPairBytes : 0) +
         (config.inputs > kPairInputs ? kSixBytes : 0);
}

// Patch sites (offsets as loaded) and the row text that names each field.
struct PatchSite {
  std::uint16_t offset;
  std::uint8_t size;  // bytes of the immediate
  const char* field;  // the name in the row's assembler text
};
inline constexpr PatchSite kStartWeightSite = {0x14B, 2, "W0"};
inline constexpr PatchSite kFirstPositionSites[] = {{0x167, 2, "START"}};
inline constexpr PatchSite kJointShiftSite = {0x188, 1, "JSHIFT"};
inline constexpr PatchSite kJointThirdSite = {0x19C, 1, "JTHIRD"};
inline constexpr PatchSite kJointFourthSite = {0x1A7, 2, "JFOURTH"};
inline constexpr PatchSite kFirstNodeSite = {0x1B8, 2, "NODE0"};
inline constexpr PatchSite kLastInputSites[] = {{0x206, 1, "LAST"}, {0x278, 1, "LAST"}};
inline constexpr PatchSite kMixerShiftSite = {0x282, 1, "RATE"};
inline constexpr PatchSite kStreamSite = {0x2C6, 2, "stream"};
// With input 4: the call that replaces `mov si, NODE0` (to `pair`, or to
// `six` with input 5), and that row in `pair`.
inline constexpr PatchSite kPairCallSite = {0x1B7, 3, "NODE0"};
inline constexpr PatchSite kPairFirstNodeSite = {0x2F7, 2, "NODE0"};

// The decoder's bytes for a picture of `paletteEntries` colours coded with
// `config`.
std::vector<std::uint8_t> DecoderFor(unsigned paletteEntries, const Config& config);

// What a decoder's patch sites hold; false when `program` is shorter than
// the decoder or a site holds a value the packer never writes.
struct DecoderSettings {
  unsigned paletteEntries = 0;
  Config config;
};
bool ReadSettings(std::span<const std::uint8_t> program, DecoderSettings* settings);

}  // namespace cmpack
