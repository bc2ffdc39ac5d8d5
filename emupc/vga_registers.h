// The VGA's register groups as the ports reach them: sequencer, CRTC,
// graphics controller, attribute controller and miscellaneous output, each
// kept whole by index; the names of the registers the PC acts on.
#pragma once

#include <array>
#include <cstdint>

namespace emupc {

namespace seq {  // sequencer, port 3C4h/3C5h
inline constexpr unsigned kClockingMode = 0x01, kMapMask = 0x02, kMemoryMode = 0x04;
inline constexpr std::uint8_t kChain4 = 0x08;  // memory mode: address bits 0-1 select the plane
}  // namespace seq

namespace crtc {  // CRT controller, port 3D4h/3D5h
inline constexpr unsigned kHorizontalDisplayEnd = 0x01, kHorizontalBlankStart = 0x02,
                          kVerticalTotal = 0x06, kOverflow = 0x07, kPresetRowScan = 0x08,
                          kMaximumScanLine = 0x09, kStartHigh = 0x0C, kStartLow = 0x0D,
                          kVerticalDisplayEnd = 0x12, kOffset = 0x13, kUnderline = 0x14,
                          kVerticalBlankStart = 0x15, kVerticalBlankEnd = 0x16, kModeControl = 0x17,
                          kLineCompare = 0x18;
inline constexpr std::uint8_t kDoubleScan = 0x80, kScanLinesMask = 0x1F;  // maximum scan line
inline constexpr std::uint8_t kDoublewordMode = 0x40;                     // underline location
// Mode control: row scan bit 0 in place of address bit 13 while clear (the
// CGA's two banks), row scan bit 1 in place of bit 14 while clear, byte
// (not word) addressing while set.
inline constexpr std::uint8_t kNoBank13 = 0x01, kNoBank14 = 0x02, kByteMode = 0x40;
}  // namespace crtc

namespace gc {  // graphics controller, port 3CEh/3CFh
inline constexpr unsigned kSetReset = 0x00, kEnableSetReset = 0x01, kColorCompare = 0x02,
                          kRotate = 0x03, kReadMap = 0x04, kMode = 0x05, kMisc = 0x06,
                          kColorDontCare = 0x07, kBitMask = 0x08;
inline constexpr std::uint8_t kShift256 = 0x40, kReadMode1 = 0x08, kWriteModeMask = 0x03;
// Graphics mode bit 5: the shift registers take two bits a pixel from the
// even and odd planes (the CGA's 4 colours). Miscellaneous: odd/even
// addresses chained to planes 0 and 1, and where memory appears.
inline constexpr std::uint8_t kShiftInterleave = 0x20;
inline constexpr std::uint8_t kChainOddEven = 0x02, kMemoryMapMask = 0x0C, kMemoryMapB0000 = 0x08,
                              kMemoryMapB8000 = 0x0C;
}  // namespace gc

namespace attr {  // attribute controller, port 3C0h/3C1h
inline constexpr unsigned kModeControl = 0x10, kOverscan = 0x11, kPlaneEnable = 0x12,
                          kPanning = 0x13, kColorSelect = 0x14;
inline constexpr std::uint8_t kGraphics = 0x01, kPanningCompatible = 0x20;
// Mode control bit 7: palette bits 5-4 come from the colour select's bits
// 1-0; the colour select's bits 3-2 are always bits 7-6 of a 16-colour
// pixel's DAC index.
inline constexpr std::uint8_t kPaletteBits54 = 0x80;
inline constexpr unsigned kPaletteRegisters = 16;
inline constexpr unsigned kRegisters = 0x20;  // the index keeps 5 bits
}  // namespace attr

struct VgaRegisters {
  std::array<std::uint8_t, 256> seq{}, crtc{}, gc{};
  std::array<std::uint8_t, attr::kRegisters> attr{};
  std::uint8_t misc = 0x63;
  std::uint8_t seqIndex = 0, crtcIndex = 0, gcIndex = 0, attrIndex = 0;
  bool attrFlipFlop = false;  // false: the next 3C0h write is an index
  // A write to the DAC's PEL mask (port 3C6h) changed it since the BIOS's
  // last mode set: the reference PC then maps a 16-colour display's pixels
  // otherwise (straight to the DAC, through the mask), which is not modelled.
  bool pelMaskChanged = false;

  bool Chain4() const { return (seq[seq::kMemoryMode] & seq::kChain4) != 0; }
  bool Doubleword() const { return (crtc[crtc::kUnderline] & crtc::kDoublewordMode) != 0; }
  // The display takes planes 0 and 1 from the CPU's odd/even memory at
  // B8000h (the CGA modes).
  bool OddEvenDisplay() const {
    return (gc[gc::kMode] & gc::kShift256) == 0 && (gc[gc::kMisc] & gc::kChainOddEven) != 0;
  }
};

}  // namespace emupc
