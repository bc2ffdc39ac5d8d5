// Interrupts as the CPU takes them: a software INT or a CPU exception goes
// through the interrupt table, to the program's own handler when it set one,
// else to the ROM routine the reference PC's table names (which the host
// runs in one step); a hardware interrupt comes from the interrupt
// controllers at the start of a block, when IF is set.
#include "emupc/pc_state.h"

namespace emupc {

namespace {

constexpr std::uint16_t kTrapFlag = 0x0100;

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

constexpr std::uint32_t kDoubleFault = 8;
constexpr std::uint32_t kDivideError = 0, kGeneralProtection = 13;

}  // namespace

std::uint32_t Machine::State::ContributoryException(std::uint32_t linear) const {
  // Past the prefixes: DIV and IDIV (F6/F7 /6, /7) and AAM raise the divide
  // error; anything else contributory in real mode is a general protection
  // fault.
  std::uint32_t at = linear;
  for (int i = 0; i < 4; ++i) {
    const std::uint8_t p = mem[at % kMemorySize];
    if (p != 0x26 && p != 0x2E && p != 0x36 && p != 0x3E && p != 0x64 && p != 0x65 && p != 0x66 &&
        p != 0x67 && p != 0xF0 && p != 0xF2 && p != 0xF3) {
      break;
    }
    ++at;
  }
  const std::uint8_t opcode = mem[at % kMemorySize];
  const unsigned reg = (mem[(at + 1) % kMemorySize] >> 3) & 7;
  if (opcode == 0xD4 || ((opcode == 0xF6 || opcode == 0xF7) && reg >= 6)) return kDivideError;
  return kGeneralProtection;
}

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
  if (!soft) exceptionTaken = true;
  if (vector == kDoubleFault && !soft) {
    // The CPU emulator keeps its note of the exception in flight after this
    // hook took one in its place, and so calls the next contributory
    // exception a double fault; a real-mode PC raises the exception itself.
    vector = ContributoryException(here);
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
  retryCs = cs;
  retryIp = insnIp;
  Service(static_cast<std::uint8_t>(vector), FlagsAt::Cpu, at);
}

void Machine::State::Deliver(std::uint8_t vector, std::uint16_t returnIp) {
  if (inBlockHook) {
    // The CPU emulator sets IP back to the block's start when it leaves a
    // block from its hook: the interrupt is taken once it has left.
    deferredDeliver = true;
    deferredVector = vector;
    deferredReturnIp = returnIp;
    pcChanged = true;
    return;
  }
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

bool Machine::State::InvalidOpcode() {
  constexpr std::uint8_t kInvalidOpcodeVector = 6;
  const std::uint32_t target =
      (std::uint32_t{Word(kInvalidOpcodeVector * 4 + 2)} << 16) | Word(kInvalidOpcodeVector * 4);
  if (target == defaultVector[kInvalidOpcodeVector]) return false;
  const std::uint16_t cs = Seg(UC_X86_REG_CS);
  const std::uint16_t ip = static_cast<std::uint16_t>(RegRead(UC_X86_REG_IP));
  const std::uint32_t here = (std::uint32_t{cs} << 4) + ip;
  const Block* b = block;
  if (b != nullptr && here >= b->address && here < b->address + b->size) {
    m.instructions_ = blockStart + b->CountBefore(here - b->address) + 1;
  }
  Deliver(kInvalidOpcodeVector, ip);
  return true;
}

void Machine::State::RaiseIrq(unsigned line) {
  if (line < 8) {
    master.Raise(line);
  } else {
    slave.Raise(line - 8);
  }
  UpdateIrqPending();
}

void Machine::State::UpdateIrqPending() {
  if (slave.Next() >= 0) {
    master.Raise(kCascadeIrq);
  }
  irqPending = master.Next() >= 0;
}

bool Machine::State::DeliverIrq(std::uint32_t linear) {
  const bool enabled =
      (RegRead(UC_X86_REG_EFLAGS) & kInterruptFlag) != 0 || (idleInService && linear == idleAt);
  if (!enabled) return false;
  const int line = master.Next();
  if (line < 0) {
    irqPending = false;
    return false;
  }
  std::uint8_t vector = master.Acknowledge(static_cast<unsigned>(line));
  if (static_cast<unsigned>(line) == kCascadeIrq) {
    const int slaveLine = slave.Next();
    if (slaveLine < 0) {
      master.EndOfInterrupt();  // a spurious request
      UpdateIrqPending();
      return false;
    }
    vector = slave.Acknowledge(static_cast<unsigned>(slaveLine));
  }
  UpdateIrqPending();
  const std::uint16_t cs = Seg(UC_X86_REG_CS);
  Deliver(vector, static_cast<std::uint16_t>(linear - (std::uint32_t{cs} << 4)));
  return true;
}

}  // namespace emupc
