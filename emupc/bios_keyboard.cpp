// The BIOS keyboard: its IRQ 1 routine (INT 9), which takes the scan code
// from the keyboard controller and puts the key in the buffer at 0040:001Eh,
// and INT 16h, which reads that buffer.
#include "emupc/pc_state.h"

namespace emupc {

namespace {

std::uint8_t High(std::uint32_t v) { return static_cast<std::uint8_t>(v >> 8); }

}  // namespace

bool Machine::State::KeyboardInterrupt() {
  const std::uint8_t code = kbc.ReadData(Now());
  if ((code & kBreakBit) == 0) {
    const std::uint8_t ascii = AsciiOfScanCode(code);
    if (ascii != 0) PutKey(static_cast<std::uint16_t>(code << 8 | ascii));
  }
  master.EndOfInterrupt();
  UpdateIrqPending();
  ScheduleEvents();
  return true;
}

void Machine::State::PutKey(std::uint16_t key) {
  const std::uint16_t start = BdaWord(bda::kKeyBufferStart);
  const std::uint16_t end = BdaWord(bda::kKeyBufferEnd);
  const std::uint16_t tail = BdaWord(bda::kKeyTail);
  std::uint16_t next = static_cast<std::uint16_t>(tail + 2);
  if (next >= end) next = start;
  if (next == BdaWord(bda::kKeyHead)) return;  // full
  SetBdaWord(tail, key);
  SetBdaWord(bda::kKeyTail, next);
}

void Machine::State::TakeKey() {
  if (!KeyInBuffer()) return;
  std::uint16_t head = static_cast<std::uint16_t>(BdaWord(bda::kKeyHead) + 2);
  if (head >= BdaWord(bda::kKeyBufferEnd)) head = BdaWord(bda::kKeyBufferStart);
  SetBdaWord(bda::kKeyHead, head);
}

void Machine::State::WaitInService() {
  if (inBlockHook) {
    deferredJump = true;  // see Deliver
  } else {
    RegWrite(UC_X86_REG_CS, retryCs);
    RegWrite(UC_X86_REG_IP, retryIp);
    --m.instructions_;  // the INT runs again; it counts once, when it is done
    if (eachInstruction > 0) --eachInstruction;
  }
  pcChanged = true;
  idle = true;
  idleInService = true;
  idleAt = (std::uint32_t{retryCs} << 4) + retryIp;
  waitingServiceAt = idleAt;
}

bool Machine::State::KeyboardService(FlagsAt flags, const std::string& at) {
  const std::uint32_t ax = RegRead(UC_X86_REG_AX) & 0xFFFF;
  const std::uint8_t ah = High(ax);
  const bool extended = ah >= 0x10;
  switch (ah) {
    case 0x00:
    case 0x10:
      if (!KeyInBuffer()) {
        WaitInService();
        return true;
      }
      RegWrite(UC_X86_REG_AX, NextKey());
      TakeKey();
      return true;
    case 0x01:
    case 0x11:
      if (KeyInBuffer()) RegWrite(UC_X86_REG_AX, NextKey());
      SetZero(flags, !KeyInBuffer());
      return true;
    case 0x02:
    case 0x12: {
      const std::uint8_t shift = Byte(kBiosData + bda::kShiftFlags);
      RegWrite(UC_X86_REG_AX, extended ? shift : (ax & 0xFF00) | shift);
      return true;
    }
    default:
      Fail(Ending::Fault, "INT 16h: unsupported function " + Hex(ah, 2) + "h at " + at);
      return false;
  }
}

}  // namespace emupc
