// The host's services behind the ROM routines, by vector, and the small BIOS
// services (equipment, memory size, INT 15h, the clock, the mouse). The video
// BIOS is in bios_video.cpp, the keyboard BIOS in bios_keyboard.cpp, DOS in
// dos_services.cpp; interrupts.cpp brings the CPU to them.
#include <algorithm>
#include <cstring>

#include "common/mode13h.h"
#include "emupc/pc_state.h"

namespace emupc {

namespace {

constexpr std::uint16_t kZeroFlag = 0x0040;

constexpr std::uint32_t kTicksPerDay = 0x1800B0;
constexpr std::uint16_t kA20ByPorts = 0x0003;  // INT 15h AX=2403h: port 92h and the 8042

// The mouse driver's answers: installed, three buttons (the reference PC's
// driver says so), pointer in the middle.

// The services that draw on or read the screen: the BIOS's text, pixel and
// scroll calls and DOS's console output.
bool DrawsOnScreen(std::uint8_t vector, std::uint8_t ah) {
  switch (vector) {
    case 0x10:
      return ah == 0x06 || ah == 0x07 || ah == 0x09 || ah == 0x0A || ah == 0x0C || ah == 0x0D ||
             ah == 0x0E || ah == 0x13;
    case 0x21:
      return ah == 0x01 || ah == 0x02 || ah == 0x06 || ah == 0x09 || ah == 0x0A || ah == 0x40;
    case 0x29:
      return true;
    default:
      return false;
  }
}

std::uint8_t High(std::uint32_t v) { return static_cast<std::uint8_t>(v >> 8); }
std::uint8_t Low(std::uint32_t v) { return static_cast<std::uint8_t>(v); }

}  // namespace

void Machine::State::RomRoutine(std::uint8_t vector) {
  // The program's handler passed the call on with the interrupt frame still on the stack. Flag
  // results must go into that frame, since the IRET would overwrite any set in the CPU.
  Service(vector, FlagsAt::Stack, "the ROM routine of INT " + Hex(vector, 2) + "h");
}

bool Machine::State::TimerInterrupt(FlagsAt flags) {
  // The BIOS's IRQ 0 routine: the tick count, the end of interrupt, then the
  // program's INT 1Ch when it set one (returning to the IRET past this
  // routine's own, or straight to the program when it called INT 8 itself).
  std::uint32_t ticks =
      Word(kBiosData + bda::kTicks) | (std::uint32_t{Word(kBiosData + bda::kTicks + 2)} << 16);
  if (++ticks >= kTicksPerDay) {
    ticks = 0;
    Byte(kBiosData + bda::kMidnight) = 1;
  }
  SetBdaWord(bda::kTicks, static_cast<std::uint16_t>(ticks));
  SetBdaWord(bda::kTicks + 2, static_cast<std::uint16_t>(ticks >> 16));
  if (flags == FlagsAt::Stack) {
    master.EndOfInterrupt();
    UpdateIrqPending();
  }
  const std::uint32_t userTick =
      (std::uint32_t{Word(kUserTickVector * 4 + 2)} << 16) | Word(kUserTickVector * 4);
  if (userTick != defaultVector[kUserTickVector]) {
    const std::uint16_t returnIp = flags == FlagsAt::Stack
                                       ? static_cast<std::uint16_t>(retryIp + 1)
                                       : static_cast<std::uint16_t>(RegRead(UC_X86_REG_IP));
    Deliver(kUserTickVector, returnIp);
  }
  return true;
}

Machine::State::ClockTime Machine::State::TimeOfDay() const {
  const std::uint32_t ticks =
      Word(kBiosData + bda::kTicks) | (std::uint32_t{Word(kBiosData + bda::kTicks + 2)} << 16);
  // 1193180 / 65536 ticks a second.
  const std::uint64_t centiseconds = std::uint64_t{ticks} * 65536 * 100 / 1193180;
  const std::uint64_t seconds = centiseconds / 100;
  return ClockTime{
      static_cast<std::uint8_t>(seconds / 3600 % 24), static_cast<std::uint8_t>(seconds / 60 % 60),
      static_cast<std::uint8_t>(seconds % 60), static_cast<std::uint8_t>(centiseconds % 100)};
}

std::uint16_t Machine::State::CallerFlags(FlagsAt at) const {
  if (at == FlagsAt::Cpu) return static_cast<std::uint16_t>(RegRead(UC_X86_REG_EFLAGS));
  // The frame holds IP at SP, CS at SP+2 and FLAGS at SP+4, so SP must still point at the frame
  // when a service asks. The sum is cut to 16 bits to wrap inside the stack segment.
  return Word((std::uint32_t{Seg(UC_X86_REG_SS)} << 4) +
              static_cast<std::uint16_t>(RegRead(UC_X86_REG_SP) + 4));
}

void Machine::State::SetCallerFlags(FlagsAt at, std::uint16_t flags) {
  if (at == FlagsAt::Cpu) {
    // Only the low 16 bits are the caller's FLAGS; the upper half of EFLAGS is kept.
    RegWrite(UC_X86_REG_EFLAGS, (RegRead(UC_X86_REG_EFLAGS) & 0xFFFF0000u) | flags);
  } else {
    PutWord((std::uint32_t{Seg(UC_X86_REG_SS)} << 4) +
                static_cast<std::uint16_t>(RegRead(UC_X86_REG_SP) + 4),
            flags);
  }
}

void Machine::State::SetCarry(FlagsAt at, bool carry) {
  const std::uint16_t f = CallerFlags(at);
  SetCallerFlags(at, carry ? f | kCarryFlag : f & ~kCarryFlag);
}

void Machine::State::SetZero(FlagsAt at, bool zero) {
  const std::uint16_t f = CallerFlags(at);
  SetCallerFlags(at, zero ? f | kZeroFlag : f & ~kZeroFlag);
}

void Machine::State::Terminate(Ending ending) {
  // The first stop wins: an ending already recorded is not replaced by a later one.
  if (stopRequested) return;
  stopRequested = true;
  m.ending_ = ending;
}

// ---------------------------------------------------------------------------
// The services.

bool Machine::State::Service(std::uint8_t vector, FlagsAt flags, const std::string& at) {
  const std::uint32_t ax = RegRead(UC_X86_REG_AX) & 0xFFFF;
  const std::uint8_t ah = High(ax), al = Low(ax);
  auto unsupported = [&](const char* what) {
    Fail(Ending::Fault, std::string(what) + ": unsupported function " + Hex(ah, 2) + "h at " + at);
    return false;
  };
  // The BIOS's pixels (INT 10h AH=0Ch/0Dh) are drawn in every graphics
  // mode; its text and scrolling only in modes 03h and 13h.
  const bool biosPixel = vector == 0x10 && (ah == 0x0C || ah == 0x0D);
  if (IsCgaOrEgaMode(m.videoMode_) && DrawsOnScreen(vector, ah) && !biosPixel) {
    Fail(Ending::Fault, "INT " + Hex(vector, 2) + "h function " + Hex(ah, 2) +
                            "h draws on the screen in video mode " + Hex(m.videoMode_, 2) +
                            "h, which the PC does not emulate, at " + at);
    return false;
  }
  if ((vgaHooked || vgaHookPending) && DrawsOnScreen(vector, ah) &&
      !(biosPixel && IsCgaOrEgaMode(m.videoMode_))) {
    Fail(Ending::Fault,
         "INT " + Hex(vector, 2) + "h function " + Hex(ah, 2) +
             "h draws on the screen, which with chain-4 off (the planes reached through the "
             "latches) is not emulated, at " +
             at);
    return false;
  }
  Charge(kServiceInstructions);
  // The same service again, after it waited for a key? (The hardware
  // interrupts' routines come between, and leave this as it is.)
  // (The keyboard intercept and the user tick, which the hardware
  // interrupts' routines call, leave it too.)
  if (vector != kTimerVector && vector != kKeyboardVector && vector != kUserTickVector &&
      !(vector == kSystemVector && ah == 0x4F)) {
    serviceAgain = waitingServiceAt == (std::uint32_t{retryCs} << 4) + retryIp;
    waitingServiceAt = 0;
    idleInService = false;
  }
  struct At {
    std::string& where;
    ~At() { where.clear(); }
  } serviceAtScope{serviceAt};
  serviceAt = at;
  switch (vector) {
    case 0x08:
      return TimerInterrupt(flags);
    case 0x09:
      return KeyboardInterrupt(flags);
    case 0x10:
      return Video(flags, at);
    case 0x11:
      RegWrite(UC_X86_REG_AX, BdaWord(bda::kEquipment));
      return true;
    case 0x12:
      RegWrite(UC_X86_REG_AX, BdaWord(bda::kMemoryKb));
      return true;
    case kUserTickVector:  // the user timer tick: nothing but its IRET
      return true;
    case 0x15:
      if (ah == 0x4F) {  // the keyboard intercept: keep the key
        SetCarry(flags, true);
        return true;
      }
      if (ah == 0x86) {  // wait CX:DX microseconds
        const std::uint64_t us = (std::uint64_t{RegRead(UC_X86_REG_CX) & 0xFFFF} << 16) |
                                 (RegRead(UC_X86_REG_DX) & 0xFFFF);
        Charge(us * kInstructionsPerMs / 1000);
        SetCarry(flags, false);
        return true;
      }
      if (ah == 0x24 && al <= 0x03) {  // the A20 gate: off, on, state, support
        if (al <= 0x01) SetA20(al == 0x01);
        RegWrite(UC_X86_REG_AX, al == 0x02 ? (a20 ? 1u : 0u) : al == 0x03 ? kA20ByPorts : 0u);
        if (al == 0x03) RegWrite(UC_X86_REG_BX, kA20ByPorts);
        SetCarry(flags, false);
        return true;
      }
      if (ah == 0x88) {  // extended memory size: none, as the XMS driver holds it all
        RegWrite(UC_X86_REG_AX, 0);
        SetCarry(flags, false);
        return true;
      }
      if (ah == 0x87) {  // move CX words between the descriptors' bases at ES:SI + 10h, 18h
        const std::uint32_t gdt = (std::uint32_t{Seg(UC_X86_REG_ES)} << 4) +
                                  static_cast<std::uint16_t>(RegRead(UC_X86_REG_SI));
        auto base = [&](std::uint32_t descriptor) {
          return Byte(gdt + descriptor + 2) | std::uint32_t{Byte(gdt + descriptor + 3)} << 8 |
                 std::uint32_t{Byte(gdt + descriptor + 4)} << 16 |
                 std::uint32_t{Byte(gdt + descriptor + 7)} << 24;
        };
        const std::uint32_t from = base(0x10), to = base(0x18);
        const std::uint32_t bytes = 2 * (RegRead(UC_X86_REG_CX) & 0xFFFF);
        if (from + bytes > kAllMemory || to + bytes > kAllMemory) return unsupported("INT 15h");
        std::memmove(mem + to, mem + from, bytes);
        RegWrite(UC_X86_REG_AX, 0);  // AH=00h, success; AL cleared as well
        SetCarry(flags, false);
        return true;
      }
      return unsupported("INT 15h");
    case 0x1A: {
      const std::uint32_t ticks =
          Word(kBiosData + bda::kTicks) | (std::uint32_t{Word(kBiosData + bda::kTicks + 2)} << 16);
      if (ah == 0x00) {
        RegWrite(UC_X86_REG_CX, ticks >> 16);
        RegWrite(UC_X86_REG_DX, ticks & 0xFFFF);
        RegWrite(UC_X86_REG_AX, (ax & 0xFF00) | Byte(kBiosData + bda::kMidnight));
        Byte(kBiosData + bda::kMidnight) = 0;
        return true;
      }
      if (ah == 0x01) {
        SetBdaWord(bda::kTicks, static_cast<std::uint16_t>(RegRead(UC_X86_REG_DX)));
        SetBdaWord(bda::kTicks + 2, static_cast<std::uint16_t>(RegRead(UC_X86_REG_CX)));
        return true;
      }
      if (ah == 0x02) {  // the clock chip's time, in BCD; no daylight saving
        const ClockTime t = TimeOfDay();
        RegWrite(UC_X86_REG_CX, (std::uint32_t{Bcd(t.hours)} << 8) | Bcd(t.minutes));
        RegWrite(UC_X86_REG_DX, std::uint32_t{Bcd(t.seconds)} << 8);
        SetCarry(flags, false);
        return true;
      }
      if (ah == 0x04) {  // the clock chip's date, in BCD
        const ClockDate& d = kClockDate;
        RegWrite(UC_X86_REG_CX, (std::uint32_t{Bcd(d.century)} << 8) | Bcd(d.year));
        RegWrite(UC_X86_REG_DX, (std::uint32_t{Bcd(d.month)} << 8) | Bcd(d.day));
        SetCarry(flags, false);
        return true;
      }
      return unsupported("INT 1Ah");
    }
    case 0x20:
      Terminate(Ending::Int20);
      return true;
    case 0x27:  // stay resident (DX bytes from the PSP), exit code 0
      m.exitCode_ = 0;
      Terminate(Ending::Int27);
      return true;
    case 0x29:  // fast console output: the BIOS teletype, with the caller's BL as colour
      Teletype(al, static_cast<std::uint8_t>(RegRead(UC_X86_REG_BX)));
      return true;
    case 0x33:
      return MouseService(at);
    case 0x16:
      return KeyboardService(flags, at);
    case 0x21:
      return Dos(flags, at);
    case 0x2F:
      return Multiplex(flags, at);
    case 0x67:
      return Ems(flags, at);
    default:
      Fail(Ending::Fault, "unsupported interrupt INT " + Hex(vector, 2) + "h at " + at);
      return false;
  }
}

}  // namespace emupc
