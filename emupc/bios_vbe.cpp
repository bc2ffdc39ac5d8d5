// VBE (INT 10h AH=4Fh) as the reference PC's S3 BIOS answers it, measured
// there (tests/comgrab/dosbox-facts/vbe.txt): the information block with its
// mode list and OEM string in the video ROM, the mode information of mode
// 101h, a mode set of mode 13h or 03h by either number and the current
// mode. Every other function, and the information of other modes, is
// refused by name.
#include <cstring>

#include "common/mode13h.h"
#include "emupc/pc_state.h"

namespace emupc {

namespace {

constexpr std::uint8_t kVbeInformation = 0x00, kVbeModeInformation = 0x01, kVbeSetMode = 0x02,
                       kVbeGetMode = 0x03;
constexpr std::uint16_t kVbeSuccess = 0x004F, kVbeFailed = 0x014F;
constexpr std::uint16_t kVbeFirstMode = 0x100, kVbeKeepMemory = 0x8000, kVbeModeBits = 0x0FFF;
constexpr std::uint8_t kOldKeepMemory = 0x80;  // bit 7 of an old mode number

// The ROM's mode list (ending in FFFFh) and OEM string, where the reference
// PC keeps them.
constexpr std::uint16_t kVideoRomSegment = 0xC000;
constexpr std::uint16_t kModeListAt = 0x2EAB, kOemStringAt = 0x2F01;
constexpr std::uint16_t kModeList[] = {
    0x0100, 0x0101, 0x0102, 0x0103, 0x0104, 0x0105, 0x0106, 0x0107, 0x010D, 0x010E, 0x010F,
    0x0110, 0x0111, 0x0112, 0x0113, 0x0114, 0x0115, 0x0116, 0x0117, 0x0150, 0x0151, 0x0152,
    0x0153, 0x0160, 0x0161, 0x0162, 0x0165, 0x0170, 0x0171, 0x0172, 0x0175, 0x0190, 0x0191,
    0x0192, 0x0207, 0x0209, 0x020A, 0x0213, 0x0222, 0x0223, 0x0224, 0x0225, 0xFFFF,
};
constexpr char kOemString[] = "S3 Incorporated. Trio64";
// What follows the string there: the first two offsets of the protected-mode
// interface table (the rest of that table is not measured).
constexpr std::uint16_t kPmodeTableAt = kOemStringAt + sizeof kOemString;
constexpr std::uint16_t kPmodeWindowOffset = 0x0008, kPmodeStartOffset = 0x000D;

// The information block: 256 bytes, "VESA", version 2.0, the OEM string,
// no capabilities, the mode list, 32 blocks of 64 KB.
constexpr unsigned kInformationBytes = 256;
constexpr std::uint16_t kVersion = 0x0200, kMemoryBlocks = 32;
constexpr std::uint32_t kVbe2Signature = 0x32454256;  // "VBE2", asking for the VBE 2.0 block

// Mode 101h (640x480, 256 colours, linear): the 256-byte block as measured.
constexpr unsigned kModeInformationBytes = 256;
constexpr std::uint8_t kMode101Information[] = {
    0x9B, 0x00, 0x07, 0x00, 0x40, 0x00, 0x40, 0x00, 0x00, 0xA0, 0x00, 0x00, 0x20, 0x13, 0x00,
    0xF0, 0x80, 0x02, 0x80, 0x02, 0xE0, 0x01, 0x08, 0x10, 0x01, 0x08, 0x01, 0x04, 0x00, 0x05,
    0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xC0,
};
constexpr std::uint16_t kMeasuredMode = 0x101;

}  // namespace

void Machine::State::LayOutVbeRom() {
  const std::uint32_t rom = std::uint32_t{kVideoRomSegment} << 4;
  for (unsigned i = 0; i < sizeof kModeList / sizeof kModeList[0]; ++i) {
    PutWord(rom + kModeListAt + 2 * i, kModeList[i]);
  }
  std::memcpy(mem + rom + kOemStringAt, kOemString, sizeof kOemString);
  PutWord(rom + kPmodeTableAt, kPmodeWindowOffset);
  PutWord(rom + kPmodeTableAt + 2, kPmodeStartOffset);
}

bool Machine::State::Vbe(const std::string& at) {
  const std::uint8_t al = static_cast<std::uint8_t>(RegRead(UC_X86_REG_AX));
  const std::uint16_t bx = static_cast<std::uint16_t>(RegRead(UC_X86_REG_BX));
  const std::uint16_t cx = static_cast<std::uint16_t>(RegRead(UC_X86_REG_CX));
  const std::uint32_t buffer =
      (std::uint32_t{Seg(UC_X86_REG_ES)} << 4) + (RegRead(UC_X86_REG_DI) & 0xFFFF);
  switch (al) {
    case kVbeInformation: {
      if (Word(buffer) | std::uint32_t{Word(buffer + 2)} << 16) {
        if ((Word(buffer) | std::uint32_t{Word(buffer + 2)} << 16) == kVbe2Signature) {
          Fail(Ending::Fault,
               "INT 10h: VBE 2.0 information (AX=4F00h with \"VBE2\" in the buffer) is not "
               "emulated, at " +
                   at);
          return false;
        }
      }
      for (unsigned i = 0; i < kInformationBytes; ++i) Byte(buffer + i) = 0;
      const char vesa[] = "VESA";
      for (unsigned i = 0; i < 4; ++i) Byte(buffer + i) = static_cast<std::uint8_t>(vesa[i]);
      PutWord(buffer + 0x04, kVersion);
      PutWord(buffer + 0x06, kOemStringAt);
      PutWord(buffer + 0x08, kVideoRomSegment);
      PutWord(buffer + 0x0E, kModeListAt);
      PutWord(buffer + 0x10, kVideoRomSegment);
      PutWord(buffer + 0x12, kMemoryBlocks);
      RegWrite(UC_X86_REG_AX, kVbeSuccess);
      return true;
    }
    case kVbeModeInformation:
      if (cx < kVbeFirstMode) {
        RegWrite(UC_X86_REG_AX, kVbeFailed);
        return true;
      }
      if ((cx & kVbeModeBits) != kMeasuredMode) {
        Fail(Ending::Fault, "INT 10h: VBE mode information (AX=4F01h) for mode " + Hex(cx, 4) +
                                "h is not emulated (only for 0101h), at " + at);
        return false;
      }
      for (unsigned i = 0; i < kModeInformationBytes; ++i) {
        Byte(buffer + i) = i < sizeof kMode101Information ? kMode101Information[i] : 0;
      }
      RegWrite(UC_X86_REG_AX, kVbeSuccess);
      return true;
    case kVbeSetMode: {
      std::uint16_t mode = bx;
      bool keep = false;
      if (mode >= kVbeFirstMode) {
        keep = (mode & kVbeKeepMemory) != 0;
        mode &= kVbeModeBits;
      } else if (mode & kOldKeepMemory) {
        keep = true;
        mode &= ~kOldKeepMemory;
      }
      if (mode != mode13h::kMode && mode != mode13h::kTextMode) {
        Fail(Ending::Fault,
             "INT 10h: unsupported VBE mode " + Hex(bx, 4) + "h (AX=4F02h) at " + at);
        return false;
      }
      if (mode == mode13h::kMode && !PlainPaletteLoads(at)) return false;
      Charge(kModeSetInstructions);
      SetMode(static_cast<std::uint8_t>(mode | (keep ? kOldKeepMemory : 0)));
      vbeMode = bx & 0x7FFF;
      RegWrite(UC_X86_REG_AX, kVbeSuccess);
      return true;
    }
    case kVbeGetMode:
      RegWrite(UC_X86_REG_AX, kVbeSuccess);
      RegWrite(UC_X86_REG_BX, vbeMode != kNoVbeMode ? vbeMode : m.videoMode_);
      return true;
    default:
      Fail(Ending::Fault, "INT 10h: unsupported VBE function 4F" + Hex(al, 2) + "h at " + at);
      return false;
  }
}

}  // namespace emupc
