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

inline constexpr std::size_t kDecoderRowCount = 187;
extern const std::array<DecoderRow, kDecoderRowCount> kDecoderRows;
inline constexpr std::size_t kDecoderBytes = 472;  // the decoder without a routine appended

// Routines appended for some configurations, in this order: `flag` (the
// left-byte decision), `swap` (the hashed input's place), `six` (input 5),
// `pair` (input 4). The decoder calls the first of them, where the decoder
// without them sets the first node (the call is as long as that
// instruction); `flag` calls the next one in the same way first; `swap`
// and `six` run on into the next; the last and `flag` end by setting the
// first node and return. `flag`
// always lies right behind the decoder, so its rows give their offsets as
// loaded; the rows of `six` and `pair` give theirs from the routine's first
// byte (they refer to no address of their own).
inline constexpr std::size_t kFlagRowCount = 52;
extern const std::array<DecoderRow, kFlagRowCount> kFlagRows;
inline constexpr std::size_t kFlagBytes = 139;
inline constexpr std::uint16_t kFlagEntry = 0x2D8;  // right behind the decoder
// `swap` moves the hashed input to the place Config::hashSlot says, and the
// input there to input 3's place; without `pair` its end sets the first
// node and returns (kSwapEndRows).
inline constexpr std::size_t kSwapRowCount = 3;
extern const std::array<DecoderRow, kSwapRowCount> kSwapRows;
inline constexpr std::size_t kSwapBytes = 10;
inline constexpr std::size_t kSwapEndRowCount = 2;
extern const std::array<DecoderRow, kSwapEndRowCount> kSwapEndRows;
inline constexpr std::size_t kSwapEndBytes = 4;
inline constexpr std::size_t kSixRowCount = 11;
extern const std::array<DecoderRow, kSixRowCount> kSixRows;
inline constexpr std::size_t kSixBytes = 39;
inline constexpr std::size_t kPairRowCount = 10;
extern const std::array<DecoderRow, kPairRowCount> kPairRows;
inline constexpr std::size_t kPairBytes = 31;

// The decoder's length for `config`; the stream follows it, and the bit
// reader addresses it there.
constexpr std::size_t DecoderBytes(const Config& config) {
  const bool pair = config.inputs > kInputs;
  const bool swap = config.hashSlot != kHashSlot;
  return kDecoderBytes + (config.leftFlag ? kFlagBytes : 0) +
         (swap ? kSwapBytes + (pair ? 0 : kSwapEndBytes) : 0) + (pair ? kPairBytes : 0) +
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
inline constexpr PatchSite kStreamSite = {0x2C3, 2, "stream"};
// With a routine appended: the call that replaces `mov si, NODE0`, and in
// `flag` the same for `six` or `pair`.
inline constexpr PatchSite kRoutineCallSite = {0x1B7, 3, "NODE0"};
inline constexpr PatchSite kFlagRoutineCallSite = {0x2D8, 3, "NODE0"};
// The first node in `flag` (both rows) and in `pair` (from its first byte).
inline constexpr PatchSite kFlagFirstNodeSite = {0x2D9, 2, "NODE0"};
inline constexpr PatchSite kFlagTreeNodeSite = {0x360, 2, "NODE0"};
inline constexpr PatchSite kPairFirstNodeSite = {0x1C, 2, "NODE0"};
// In `swap` (from its first byte): the segment word of the hashed input's
// place; in its end, the first node.
inline constexpr PatchSite kSwapSlotSite = {0x5, 2, "HASHSLOT"};
inline constexpr PatchSite kSwapEndFirstNodeSite = {0x1, 2, "NODE0"};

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
