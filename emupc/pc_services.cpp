// Interrupts and the BIOS and DOS services behind them (the video BIOS is in
// bios_video.cpp). A program's INT goes through the interrupt table: to the
// program's own handler when it set one, else to the ROM routine of the
// reference PC's table, which the host runs in one step.
#include <algorithm>

#include "common/mode13h.h"
#include "emupc/pc_state.h"

namespace emupc {

namespace {

constexpr std::uint16_t kCarryFlag = 0x0001;
constexpr std::uint16_t kZeroFlag = 0x0040;
constexpr std::uint16_t kTrapFlag = 0x0100;
constexpr std::uint16_t kInterruptFlag = 0x0200;

constexpr std::uint16_t kEscKey = 0x011B;  // scan code 01h, ASCII 1Bh

constexpr std::uint8_t kCurrentDrive = 2;      // C:, where the program was started from
constexpr std::uint16_t kDosVersion = 0x0005;  // 5.0
constexpr std::uint16_t kMemoryTop = 0x9FFF;   // first paragraph past the conventional memory

// DOS error codes.
constexpr std::uint16_t kErrorInvalidHandle = 6;
constexpr std::uint16_t kErrorNoMemory = 8;
constexpr std::uint16_t kErrorBadBlock = 9;

// The colour DOS's console output draws in, in mode 13h.
constexpr std::uint8_t kDosTextColour = 0x0F;

// Where INT 21h notes its caller's stack: PSP:2Eh, SS:SP at the INT less
// 24 bytes; functions from 6Ch up leave it.
constexpr std::uint32_t kPspCallerStack = 0x2E;
constexpr std::uint16_t kDosStackNoteBelow = 24;
constexpr std::uint8_t kFirstUnnotedDosFunction = 0x6C;
constexpr std::uint16_t kInterruptFrameBytes = 6;  // FLAGS, CS, IP

// The mouse driver's answers: installed, three buttons (the reference PC's
// driver says so), pointer in the middle.
constexpr std::uint16_t kMouseInstalled = 0xFFFF;
constexpr std::uint16_t kMouseButtons = 0x0003;

// The services that draw on or read the screen: the BIOS's text, pixel and
// scroll calls and DOS's console output.
bool DrawsOnScreen(std::uint8_t vector, std::uint8_t ah) {
  switch (vector) {
    case 0x10:
      return ah == 0x06 || ah == 0x07 || ah == 0x09 || ah == 0x0A || ah == 0x0C || ah == 0x0D ||
             ah == 0x0E || ah == 0x13;
    case 0x21:
      return ah == 0x01 || ah == 0x02 || ah == 0x06 || ah == 0x09 || ah == 0x40;
    case 0x29:
      return true;
    default:
      return false;
  }
}

const char* ExceptionName(std::uint32_t vector) {
  switch (vector) {
    case 0:
      return "divide error";
    case 1:
      return "debug";
    case 3:
      return "breakpoint";
    case 4:
      return "overflow";
    case 5:
      return "bound range exceeded";
    case 6:
      return "invalid opcode";
    case 7:
      return "device not available";
    case 8:
      return "double fault";
    case 12:
      return "stack fault";
    case 13:
      return "general protection";
    case 16:
      return "floating-point error";
    default:
      return "exception";
  }
}

std::uint8_t High(std::uint32_t v) { return static_cast<std::uint8_t>(v >> 8); }
std::uint8_t Low(std::uint32_t v) { return static_cast<std::uint8_t>(v); }

}  // namespace

// ---------------------------------------------------------------------------
// Interrupt delivery.

void Machine::State::Interrupt(std::uint32_t vector) {
  const std::uint16_t cs = Seg(UC_X86_REG_CS);
  const std::uint16_t ip = static_cast<std::uint16_t>(RegRead(UC_X86_REG_IP));
  const std::uint32_t here = (std::uint32_t{cs} << 4) + ip;
  const Block* b = block;
  // A software interrupt ends its block, and the CPU stands past it; a CPU
  // exception leaves the CPU on the instruction that raised it (a fault) or
  // past it (a trap).
  const bool soft = b != nullptr && b->last.kind == InsnKind::SoftInt && b->last.vector == vector &&
                    here == b->address + b->size;
  if (!soft && b != nullptr && here >= b->address && here < b->address + b->size) {
    m.instructions_ = blockStart + b->CountBefore(here - b->address) + 1;
  }
  const std::uint32_t target = (std::uint32_t{Word(vector * 4 + 2)} << 16) | Word(vector * 4);
  if (target != defaultVector[vector]) {
    Deliver(static_cast<std::uint8_t>(vector), ip);
    return;
  }
  if (!soft) {
    // INTO traps from inside its block, past itself: name the INTO.
    const bool into = vector == 4 && mem[(here - 1) % kMemorySize] == 0xCE;
    Fail(Ending::Fault, "CPU exception " + Hex(vector, 2) + "h (" + ExceptionName(vector) +
                            ") at " + Hex(cs, 4) + ":" +
                            Hex(static_cast<std::uint16_t>(into ? ip - 1 : ip), 4));
    return;
  }
  const std::uint16_t insnIp =
      static_cast<std::uint16_t>(b->address + b->starts.back() - (std::uint32_t{cs} << 4));
  const std::uint8_t opcode =
      mem[(b->address + b->starts.back() + b->last.length - 1) % kMemorySize];
  const std::string at = Hex(cs, 4) + ":" + Hex(insnIp, 4);
  if (b->last.length == 1 || opcode != vector) {
    // INT 3, INTO, INT1: the one-byte forms.
    if (vector == 3) {
      Fail(Ending::Fault, "INT 3 (breakpoint) at " + at);
    } else {
      Fail(Ending::Fault,
           "CPU exception " + Hex(vector, 2) + "h (" + ExceptionName(vector) + ") at " + at);
    }
    return;
  }
  if (vector == 0x20 && cs == kProgramSegment && insnIp == 0) {
    Terminate(Ending::RetToPsp);  // the INT 20h at PSP:0000
    return;
  }
  Service(static_cast<std::uint8_t>(vector), FlagsAt::Cpu, at);
}

void Machine::State::Deliver(std::uint8_t vector, std::uint16_t returnIp) {
  const std::uint16_t ss = Seg(UC_X86_REG_SS);
  std::uint16_t sp = static_cast<std::uint16_t>(RegRead(UC_X86_REG_SP));
  const std::uint16_t flags = static_cast<std::uint16_t>(RegRead(UC_X86_REG_EFLAGS));
  const std::uint16_t cs = Seg(UC_X86_REG_CS);
  for (std::uint16_t word : {flags, cs, returnIp}) {
    sp = static_cast<std::uint16_t>(sp - 2);
    PutWord((std::uint32_t{ss} << 4) + sp, word);
  }
  RegWrite(UC_X86_REG_SP, sp);
  RegWrite(UC_X86_REG_EFLAGS,
           (RegRead(UC_X86_REG_EFLAGS) & ~std::uint32_t{kInterruptFlag | kTrapFlag}));
  RegWrite(UC_X86_REG_CS, Word(vector * 4 + 2));
  RegWrite(UC_X86_REG_IP, Word(vector * 4));
  pcChanged = true;
}

void Machine::State::RomRoutine(std::uint8_t vector) {
  Service(vector, FlagsAt::Stack, "the ROM routine of INT " + Hex(vector, 2) + "h");
}

std::uint16_t Machine::State::CallerFlags(FlagsAt at) const {
  if (at == FlagsAt::Cpu) return static_cast<std::uint16_t>(RegRead(UC_X86_REG_EFLAGS));
  return Word((std::uint32_t{Seg(UC_X86_REG_SS)} << 4) +
              static_cast<std::uint16_t>(RegRead(UC_X86_REG_SP) + 4));
}

void Machine::State::SetCallerFlags(FlagsAt at, std::uint16_t flags) {
  if (at == FlagsAt::Cpu) {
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
  if (stopRequested) return;
  stopRequested = true;
  m.ending_ = ending;
}

// ---------------------------------------------------------------------------
// Keyboard.

bool Machine::State::KeyWait(bool /*blocking*/) {
  ++m.keyWaits_;
  if (m.keyWaits_ == 1) {
    m.modeAtFirstWait_ = m.videoMode_;
    const VgaFrame frame = RenderScreen();
    const std::string at = serviceAt.empty() ? Where() : serviceAt;
    if (frame.text && m.videoMode_ != mode13h::kMode) {
      Fail(Ending::WrongMode, "the program waited for a key in video mode " + Hex(m.videoMode_, 2) +
                                  "h; only a picture in mode 13h is grabbed (at " + at + ")");
      return false;
    }
    if (!frame.refused.empty()) {
      Fail(Ending::WrongMode, "the program waited for a key showing " + frame.refused +
                                  "; only a 320x200 picture in 256 colours is grabbed (at " + at +
                                  ")");
      return false;
    }
    m.modeAtFirstWait_ = mode13h::kMode;
    const vga::Dac::Table dac = m.Dac();
    m.grab_.assign(dac.begin(), dac.end());
    m.grab_.insert(m.grab_.end(), frame.pixels.begin(), frame.pixels.end());
  }
  // From the first wait on, Esc is pressed whenever the program looks for a
  // key and finds none.
  keyPressed = true;
  if (!KeyInBuffer()) PressEsc();
  if (stopAtKeyWait) {
    keyWaitStop = true;
    stopRequested = true;
  }
  return true;
}

void Machine::State::PressEsc() {
  const std::uint16_t start = BdaWord(bda::kKeyBufferStart);
  const std::uint16_t end = BdaWord(bda::kKeyBufferEnd);
  const std::uint16_t tail = BdaWord(bda::kKeyTail);
  std::uint16_t next = static_cast<std::uint16_t>(tail + 2);
  if (next >= end) next = start;
  if (next == BdaWord(bda::kKeyHead)) return;  // full
  SetBdaWord(tail, kEscKey);
  SetBdaWord(bda::kKeyTail, next);
}

void Machine::State::TakeKey() {
  if (!KeyInBuffer()) return;
  std::uint16_t head = static_cast<std::uint16_t>(BdaWord(bda::kKeyHead) + 2);
  if (head >= BdaWord(bda::kKeyBufferEnd)) head = BdaWord(bda::kKeyBufferStart);
  SetBdaWord(bda::kKeyHead, head);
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
  if (vgaHooked && DrawsOnScreen(vector, ah)) {
    Fail(Ending::Fault, "INT " + Hex(vector, 2) + "h function " + Hex(ah, 2) +
                            "h draws on the screen, which in unchained 256-colour mode is not "
                            "emulated, at " +
                            at);
    return false;
  }
  Charge(kServiceInstructions);
  struct At {
    std::string& where;
    ~At() { where.clear(); }
  } serviceAtScope{serviceAt};
  serviceAt = at;
  switch (vector) {
    case 0x10:
      return Video(flags, at);
    case 0x11:
      RegWrite(UC_X86_REG_AX, BdaWord(bda::kEquipment));
      return true;
    case 0x12:
      RegWrite(UC_X86_REG_AX, BdaWord(bda::kMemoryKb));
      return true;
    case 0x15:
      if (ah == 0x86) {  // wait CX:DX microseconds
        const std::uint64_t us = (std::uint64_t{RegRead(UC_X86_REG_CX) & 0xFFFF} << 16) |
                                 (RegRead(UC_X86_REG_DX) & 0xFFFF);
        Charge(us * kInstructionsPerMs / 1000);
        SetCarry(flags, false);
        return true;
      }
      return unsupported("INT 15h");
    case 0x16: {
      const bool extended = ah >= 0x10;
      switch (ah) {
        case 0x00:
        case 0x10:
          if (!KeyWait(true)) return false;
          if (!KeyInBuffer()) PressEsc();
          RegWrite(UC_X86_REG_AX, Word(kBiosData + BdaWord(bda::kKeyHead)));
          TakeKey();
          return true;
        case 0x01:
        case 0x11:
          if (KeyInBuffer()) {
            RegWrite(UC_X86_REG_AX, Word(kBiosData + BdaWord(bda::kKeyHead)));
            SetZero(flags, false);
            return true;
          }
          SetZero(flags, true);
          return KeyWait(false);
        case 0x02:
        case 0x12: {
          const std::uint8_t shift = Byte(kBiosData + bda::kShiftFlags);
          RegWrite(UC_X86_REG_AX, extended ? shift : (ax & 0xFF00) | shift);
          if (m.keyWaits_ == 0) return KeyWait(false);
          return true;
        }
        default:
          return unsupported("INT 16h");
      }
    }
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
      return unsupported("INT 1Ah");
    }
    case 0x20:
      Terminate(Ending::Int20);
      return true;
    case 0x29:  // fast console output: the BIOS teletype, with the caller's BL as colour
      Teletype(al, static_cast<std::uint8_t>(RegRead(UC_X86_REG_BX)));
      return true;
    case 0x33: {
      switch (ax) {
        case 0x0000:
          RegWrite(UC_X86_REG_AX, kMouseInstalled);
          RegWrite(UC_X86_REG_BX, kMouseButtons);
          return true;
        case 0x0001:
        case 0x0002:
        case 0x0004:
        case 0x0007:
        case 0x0008:
          return true;
        case 0x0003:
          RegWrite(UC_X86_REG_BX, 0);
          RegWrite(UC_X86_REG_CX, 320);
          RegWrite(UC_X86_REG_DX, 100);
          return true;
        case 0x000B:
          RegWrite(UC_X86_REG_CX, 0);
          RegWrite(UC_X86_REG_DX, 0);
          return true;
        default:
          Fail(Ending::Fault, "INT 33h: unsupported mouse function " + Hex(ax, 4) + "h at " + at);
          return false;
      }
    }
    case 0x21:
      break;
    default:
      Fail(Ending::Fault, "unsupported interrupt INT " + Hex(vector, 2) + "h at " + at);
      return false;
  }

  // INT 21h, DOS. Most functions first note the caller's stack in the PSP
  // (SS:SP at the INT less 24 bytes, at PSP:2Eh), as the reference PC's DOS
  // does; the PSP queries (50h, 51h, 62h, 64h) and those from 6Ch up do not.
  if (ah < kFirstUnnotedDosFunction && ah != 0x50 && ah != 0x51 && ah != 0x62 && ah != 0x64) {
    const std::uint16_t callerSp = static_cast<std::uint16_t>(
        RegRead(UC_X86_REG_SP) + (flags == FlagsAt::Stack ? kInterruptFrameBytes : 0));
    const std::uint32_t psp = std::uint32_t{kProgramSegment} << 4;
    PutWord(psp + kPspCallerStack, static_cast<std::uint16_t>(callerSp - kDosStackNoteBelow));
    PutWord(psp + kPspCallerStack + 2, Seg(UC_X86_REG_SS));
  }
  const std::uint16_t ds = Seg(UC_X86_REG_DS);
  const std::uint16_t dx = static_cast<std::uint16_t>(RegRead(UC_X86_REG_DX));
  auto setAl = [&](std::uint8_t v) { RegWrite(UC_X86_REG_AX, (ax & 0xFF00) | v); };
  auto readChar = [&](bool blocking) -> bool {
    if (!blocking && !KeyInBuffer()) {
      setAl(0);
      SetZero(flags, true);
      return KeyWait(false);
    }
    if (!KeyWait(true)) return false;
    setAl(Low(Word(kBiosData + BdaWord(bda::kKeyHead))));
    TakeKey();
    SetZero(flags, false);
    return true;
  };
  auto dosError = [&](std::uint16_t code) {
    RegWrite(UC_X86_REG_AX, code);
    SetCarry(flags, true);
    return true;
  };
  switch (ah) {
    case 0x00:
      Terminate(Ending::Int21_00);
      return true;
    case 0x01:
    case 0x07:
    case 0x08:
      return readChar(true);
    case 0x02:
      Teletype(Low(dx), kDosTextColour);
      setAl(Low(dx));
      return true;
    case 0x06:
      if (Low(dx) == 0xFF) return readChar(false);
      Teletype(Low(dx), kDosTextColour);
      setAl(Low(dx));
      return true;
    case 0x09: {
      std::uint16_t off = dx;
      for (unsigned n = 0; n < 0x10000 && Byte((std::uint32_t{ds} << 4) + off) != '$'; ++n, ++off) {
        Teletype(Byte((std::uint32_t{ds} << 4) + off), kDosTextColour);
      }
      setAl('$');
      return true;
    }
    case 0x0B:
      if (KeyInBuffer()) {
        setAl(0xFF);
        return true;
      }
      setAl(0x00);
      return KeyWait(false);
    case 0x0C: {
      SetBdaWord(bda::kKeyHead, BdaWord(bda::kKeyTail));
      switch (al) {
        case 0x01:
        case 0x07:
        case 0x08:
          return readChar(true);
        case 0x06:
          if (Low(dx) == 0xFF) return readChar(false);
          Teletype(Low(dx), kDosTextColour);
          return true;
        default:
          return true;
      }
    }
    case 0x19:
      setAl(kCurrentDrive);
      return true;
    case 0x25:
      PutWord(al * 4u, dx);
      PutWord(al * 4u + 2, ds);
      return true;
    case 0x30:
      RegWrite(UC_X86_REG_AX, kDosVersion);
      RegWrite(UC_X86_REG_BX, 0);
      RegWrite(UC_X86_REG_CX, 0);
      return true;
    case 0x35:
      RegWrite(UC_X86_REG_BX, Word(al * 4u));
      RegWrite(UC_X86_REG_ES, Word(al * 4u + 2));
      return true;
    case 0x40: {
      const std::uint16_t handle = static_cast<std::uint16_t>(RegRead(UC_X86_REG_BX));
      const std::uint16_t count = static_cast<std::uint16_t>(RegRead(UC_X86_REG_CX));
      if (handle != 1 && handle != 2) return dosError(kErrorInvalidHandle);
      for (std::uint16_t i = 0; i < count; ++i) {
        Teletype(Byte((std::uint32_t{ds} << 4) + static_cast<std::uint16_t>(dx + i)),
                 kDosTextColour);
      }
      RegWrite(UC_X86_REG_AX, count);
      SetCarry(flags, false);
      return true;
    }
    case 0x48:
    case 0x49:
    case 0x4A: {
      // Memory blocks: the program's (from its PSP) and any it allocates, each
      // behind a one-paragraph header, up to the top of conventional memory.
      const std::uint16_t bx = static_cast<std::uint16_t>(RegRead(UC_X86_REG_BX));
      const std::uint16_t es = Seg(UC_X86_REG_ES);
      std::vector<std::pair<std::uint16_t, std::uint16_t>> used;  // segment, paragraphs
      used.push_back({kProgramSegment, programParagraphs});
      for (const auto& blk : allocated) used.push_back(blk);
      std::sort(used.begin(), used.end());
      auto gapAfter = [&](std::size_t i) -> std::uint32_t {
        const std::uint32_t end = std::uint32_t{used[i].first} + used[i].second;
        const std::uint32_t next = i + 1 < used.size() ? used[i + 1].first - 1u : kMemoryTop;
        return next > end ? next - end : 0;
      };
      if (ah == 0x48) {
        std::uint32_t largest = 0;
        for (std::size_t i = 0; i < used.size(); ++i) {
          const std::uint32_t gap = gapAfter(i);
          if (gap > 0 && gap - 1 >= bx) {
            const std::uint16_t seg =
                static_cast<std::uint16_t>(used[i].first + used[i].second + 1);
            allocated.push_back({seg, bx});
            RegWrite(UC_X86_REG_AX, seg);
            SetCarry(flags, false);
            return true;
          }
          if (gap > 0) largest = std::max(largest, gap - 1);
        }
        RegWrite(UC_X86_REG_BX, largest);
        return dosError(kErrorNoMemory);
      }
      const auto it =
          std::find_if(used.begin(), used.end(), [&](const auto& blk) { return blk.first == es; });
      if (it == used.end()) return dosError(kErrorBadBlock);
      if (ah == 0x49) {
        if (es == kProgramSegment) return dosError(kErrorBadBlock);
        allocated.erase(std::find_if(allocated.begin(), allocated.end(),
                                     [&](const auto& blk) { return blk.first == es; }));
        SetCarry(flags, false);
        return true;
      }
      const std::size_t i = static_cast<std::size_t>(it - used.begin());
      const std::uint32_t room = it->second + gapAfter(i);
      if (bx > room) {
        RegWrite(UC_X86_REG_BX, room);
        return dosError(kErrorNoMemory);
      }
      if (es == kProgramSegment) {
        programParagraphs = bx;
      } else {
        for (auto& blk : allocated) {
          if (blk.first == es) blk.second = bx;
        }
      }
      SetCarry(flags, false);
      return true;
    }
    case 0x4C:
      Terminate(Ending::Int21_4C);
      return true;
    default:
      Fail(Ending::Fault, "INT 21h: unsupported DOS function " + Hex(ah, 2) + "h at " + at);
      return false;
  }
}

}  // namespace emupc
