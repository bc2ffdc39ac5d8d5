// The XMS driver the reference PC loads (xms=true): INT 2Fh AX=4300h says it
// is there, AX=4310h gives its entry point, and a far call there runs the
// function in AH. The A20 functions are served (the global and the local
// enable and disable, and the query); the memory ones answer "not
// implemented", as the emulated PC keeps no extended memory blocks.
#include "emupc/pc_state.h"

namespace emupc {

namespace {

constexpr std::uint16_t kXmsInstalled = 0x0080;
constexpr std::uint16_t kXmsVersion = 0x0300, kXmsRevision = 0x0301;
constexpr std::uint8_t kXmsNotImplemented = 0x80;

}  // namespace

bool Machine::State::Multiplex(FlagsAt, const std::string& at) {
  const std::uint16_t ax = static_cast<std::uint16_t>(RegRead(UC_X86_REG_AX));
  switch (ax) {
    case 0x4300:
      RegWrite(UC_X86_REG_AX, (ax & 0xFF00) | kXmsInstalled);
      return true;
    case 0x4310:
      RegWrite(UC_X86_REG_ES, kXmsEntry >> 4);
      RegWrite(UC_X86_REG_BX, kXmsEntry & 0x0F);
      return true;
    default:
      Fail(Ending::Fault, "INT 2Fh: unsupported function " + Hex(ax, 4) + "h at " + at);
      return false;
  }
}

void Machine::State::XmsCall() {
  Charge(kServiceInstructions);
  const std::uint8_t function = static_cast<std::uint8_t>(RegRead(UC_X86_REG_AX) >> 8);
  const std::uint32_t bx = RegRead(UC_X86_REG_BX);
  auto answer = [&](std::uint16_t ax, std::uint8_t bl) {
    RegWrite(UC_X86_REG_AX, ax);
    RegWrite(UC_X86_REG_BX, (bx & 0xFF00) | bl);
  };
  switch (function) {
    case 0x00:  // version; the HMA exists
      RegWrite(UC_X86_REG_AX, kXmsVersion);
      RegWrite(UC_X86_REG_BX, kXmsRevision);
      RegWrite(UC_X86_REG_DX, 1);
      return;
    case 0x03:  // global enable
    case 0x05:  // local enable
      SetA20(true);
      answer(1, 0);
      return;
    case 0x04:  // global disable
    case 0x06:  // local disable
      SetA20(false);
      answer(1, 0);
      return;
    case 0x07:  // query
      answer(a20 ? 1 : 0, 0);
      return;
    default:
      answer(0, kXmsNotImplemented);
      return;
  }
}

}  // namespace emupc
