// The video BIOS's answers about the display: INT 10h AH=1Ah (the display
// combination, read and set through the index at 0040:008Ah into the ROM's
// combination table) and AH=1Bh (the functionality and state table the
// program's 64-byte buffer receives), with the ROM tables they name: the
// static functionality table, and the save pointer table the data area's
// dword at 00A8h points to, its secondary table and the combination table.
#include <array>
#include <cstdint>

#include "common/mode13h.h"
#include "emupc/pc_state.h"

namespace emupc {

namespace {

constexpr std::uint32_t kVideoRom = 0xC0000;
constexpr std::uint16_t kVideoRomSegment = 0xC000;
constexpr std::uint32_t kSavePointerAt = 0x4A8;  // 0040:00A8h, a far pointer
constexpr std::uint32_t kCombinationIndexAt = 0x48A;

// The static functionality table at C000:2700h: the modes supported (bits
// of bytes 0-2), the scan lines, the character blocks, and the BIOS's
// abilities, as the reference PC's ROM holds them.
constexpr std::uint16_t kStaticTableAt = 0x2700;
constexpr std::array<std::uint8_t, 16> kStaticTable = {
    0xFF, 0xFF, 0x0F, 0x00, 0x00, 0x00, 0x00, 0x07, 0x04, 0x02, 0xFF, 0x0E, 0x00, 0x00, 0x00, 0x00,
};

// The save pointer table (seven far pointers; the first names the video
// parameter tables, the fifth the secondary table), the secondary table
// (its length, then the combination table's pointer) and the combination
// table (entries, version, the highest display code, a reserved byte, then
// a pair of display codes per index), where the reference PC keeps them.
constexpr std::uint16_t kSavePointerTableAt = 0x2E8F;
constexpr std::uint16_t kParameterTablesAt = 0x2711;
constexpr std::uint16_t kSecondaryTableAt = 0x2E75;
constexpr std::uint16_t kSecondaryTableLength = 0x1A;
constexpr std::uint32_t kSecondaryPointerOffset = 0x10;
constexpr std::uint32_t kCombinationPointerOffset = 2;
constexpr std::uint16_t kCombinationTableAt = 0x2E51;
constexpr std::array<std::uint8_t, 4 + 2 * 16> kCombinationTable = {
    0x10, 0x01, 0x08, 0x00,                          // 16 pairs, version 1, codes up to 08h
    0x00, 0x00, 0x00, 0x01, 0x00, 0x02, 0x02, 0x01,  // none; MDA; CGA; CGA and MDA
    0x00, 0x04, 0x04, 0x01, 0x00, 0x05, 0x02, 0x05,  // EGA colour (+ MDA); EGA mono (+ CGA)
    0x00, 0x06, 0x01, 0x06, 0x05, 0x06, 0x00, 0x08,  // PGA (+ MDA, + EGA mono); VGA colour, 0Bh
    0x01, 0x08, 0x00, 0x07, 0x02, 0x07, 0x06, 0x07,  // VGA colour + MDA; VGA mono (+ CGA, + PGA)
};
constexpr unsigned kCombinationPairs = 4;  // where the pairs start

// INT 10h AH=1Ah's answer when it worked, in AL (AH becomes 0).
constexpr std::uint8_t kCombinationDone = 0x1A;
enum CombinationCall : std::uint8_t { kReadCombination = 0x00, kSetCombination = 0x01 };
constexpr std::uint8_t kNoCombination = 0xFF;

// AH=1Bh: the buffer's fields past the data area's copy.
constexpr std::uint8_t kStateDone = 0x1B;
constexpr std::uint32_t kStateBytes = 64;
constexpr std::uint32_t kDataAreaCopyFrom = 0x49, kDataAreaCopyBytes = 0x1E;
enum StateField : std::uint32_t {
  kStateRows = 0x22,
  kStateCharHeight = 0x23,
  kStateActiveDisplay = 0x25,
  kStateColours = 0x27,
  kStatePages = 0x29,
  kStateScanLines = 0x2A,
  kStateMisc = 0x2D,
  kStateVideoMemory = 0x31,
};
constexpr std::uint8_t kVideoMemory256K = 0x03;
// What the state table says of each mode: its colours, display pages, scan
// lines (0: 200, 1: 350, 2: 400, 3: 480) and the flags byte (bit 0 all modes
// on all displays, bit 5 blinking rather than bright backgrounds).
struct ModeState {
  std::uint8_t mode;
  std::uint16_t colours;
  std::uint8_t pages, scanLines, misc;
};
constexpr ModeState kModeStates[] = {
    {0x03, 0x0010, 8, 2, 0x21}, {0x04, 0x0004, 1, 0, 0x01}, {0x05, 0x0004, 1, 0, 0x01},
    {0x0D, 0x0010, 8, 0, 0x01}, {0x13, 0x0100, 1, 0, 0x01},
};

}  // namespace

void Machine::State::LayOutDisplayStateRom() {
  for (unsigned i = 0; i < kStaticTable.size(); ++i) {
    mem[kVideoRom + kStaticTableAt + i] = kStaticTable[i];
  }
  for (unsigned i = 0; i < kCombinationTable.size(); ++i) {
    mem[kVideoRom + kCombinationTableAt + i] = kCombinationTable[i];
  }
  const std::uint32_t secondary = kVideoRom + kSecondaryTableAt;
  PutWord(secondary, kSecondaryTableLength);
  PutWord(secondary + kCombinationPointerOffset, kCombinationTableAt);
  PutWord(secondary + kCombinationPointerOffset + 2, kVideoRomSegment);
  const std::uint32_t pointers = kVideoRom + kSavePointerTableAt;
  PutWord(pointers, kParameterTablesAt);
  PutWord(pointers + 2, kVideoRomSegment);
  PutWord(pointers + kSecondaryPointerOffset, kSecondaryTableAt);
  PutWord(pointers + kSecondaryPointerOffset + 2, kVideoRomSegment);
}

std::uint32_t Machine::State::CombinationTable() const {
  auto far = [&](std::uint32_t at) { return (std::uint32_t{Word(at + 2)} << 4) + Word(at); };
  return far(far(far(kSavePointerAt) + kSecondaryPointerOffset) + kCombinationPointerOffset);
}

std::uint16_t Machine::State::DisplayCombination() const {
  const std::uint32_t table = CombinationTable();
  const std::uint8_t index = mem[kCombinationIndexAt];
  if (index >= mem[table % kMemorySize]) return 0xFFFF;
  // A pair with no first code names its display alone: BL = the other.
  const std::uint32_t pair = table + kCombinationPairs + 2u * index;
  const std::uint8_t first = mem[pair % kMemorySize], second = mem[(pair + 1) % kMemorySize];
  return first == 0 ? second : static_cast<std::uint16_t>(second << 8 | first);
}

bool Machine::State::CombinationCall() {
  const std::uint32_t ax = RegRead(UC_X86_REG_AX) & 0xFFFF;
  const std::uint16_t bx = static_cast<std::uint16_t>(RegRead(UC_X86_REG_BX));
  switch (static_cast<std::uint8_t>(ax)) {
    case kReadCombination:
      RegWrite(UC_X86_REG_BX, DisplayCombination());
      break;
    case kSetCombination: {
      // The index of the pair that holds both codes, in either order.
      const std::uint32_t table = CombinationTable();
      const std::uint8_t entries = mem[table % kMemorySize];
      std::uint8_t index = kNoCombination;
      for (unsigned i = 0; i < entries && index == kNoCombination; ++i) {
        const std::uint32_t pair = table + kCombinationPairs + 2 * i;
        const std::uint16_t codes = static_cast<std::uint16_t>(mem[(pair + 1) % kMemorySize] << 8 |
                                                               mem[pair % kMemorySize]);
        if (codes == bx || codes == static_cast<std::uint16_t>(bx << 8 | bx >> 8)) {
          index = static_cast<std::uint8_t>(i);
        }
      }
      mem[kCombinationIndexAt] = index;
      break;
    }
    default:
      return true;  // any other AL: nothing changes, AL says nothing
  }
  RegWrite(UC_X86_REG_AX, kCombinationDone);
  return true;
}

bool Machine::State::StateTableCall(const std::string& at) {
  const std::uint32_t ax = RegRead(UC_X86_REG_AX) & 0xFFFF;
  if ((RegRead(UC_X86_REG_BX) & 0xFFFF) != 0) {
    RegWrite(UC_X86_REG_AX, ax & 0xFF00);  // only implementation type 0
    return true;
  }
  const ModeState* state = nullptr;
  for (const ModeState& s : kModeStates) {
    if (s.mode == m.videoMode_) state = &s;
  }
  if (state == nullptr) {
    Fail(Ending::Fault, "INT 10h AH=1Bh: the state table of mode " + Hex(m.videoMode_, 2) +
                            "h is not known, at " + at);
    return false;
  }
  const std::uint32_t es = std::uint32_t{Seg(UC_X86_REG_ES)} << 4;
  const std::uint16_t di = static_cast<std::uint16_t>(RegRead(UC_X86_REG_DI));
  std::array<std::uint8_t, kStateBytes> buffer{};
  buffer[0] = static_cast<std::uint8_t>(kStaticTableAt);
  buffer[1] = static_cast<std::uint8_t>(kStaticTableAt >> 8);
  buffer[2] = static_cast<std::uint8_t>(kVideoRomSegment);
  buffer[3] = static_cast<std::uint8_t>(kVideoRomSegment >> 8);
  for (unsigned i = 0; i < kDataAreaCopyBytes; ++i) {
    buffer[4 + i] = Byte(kBiosData + kDataAreaCopyFrom + i);
  }
  buffer[kStateRows] = static_cast<std::uint8_t>(Byte(kBiosData + bda::kRows) + 1);
  buffer[kStateCharHeight] = Byte(kBiosData + bda::kCharHeight);
  buffer[kStateCharHeight + 1] = Byte(kBiosData + bda::kCharHeight + 1);
  // The active display's code (0 where the index names no pair); the
  // inactive one's byte stays 0.
  const std::uint16_t combination = DisplayCombination();
  buffer[kStateActiveDisplay] = combination == 0xFFFF ? 0 : static_cast<std::uint8_t>(combination);
  buffer[kStateColours] = static_cast<std::uint8_t>(state->colours);
  buffer[kStateColours + 1] = static_cast<std::uint8_t>(state->colours >> 8);
  buffer[kStatePages] = state->pages;
  buffer[kStateScanLines] = state->scanLines;
  buffer[kStateMisc] = state->misc;
  buffer[kStateVideoMemory] = kVideoMemory256K;
  for (unsigned i = 0; i < kStateBytes; ++i) {
    Byte(es + static_cast<std::uint16_t>(di + i)) = buffer[i];
  }
  RegWrite(UC_X86_REG_AX, (ax & 0xFF00) | kStateDone);
  return true;
}

}  // namespace emupc
