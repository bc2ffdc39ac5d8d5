/*
 * Runs a DOS .COM program on a Unicorn x86 CPU in 16-bit mode, with just enough BIOS, DOS and VGA
 * palette hardware around it to reach a key wait and then an ending. LoadCom sets up memory,
 * registers and counters, and Run then starts the CPU at CS:IP. While it executes, the callbacks
 * in Hooks count instructions and answer interrupts and port accesses. They share their findings
 * with Run through the machine's stopRequested_, keyWaitStop_ and ending_ fields, from which Run
 * derives its Stop value. RunCom ties this together: it loads, runs to the first key wait, takes
 * the picture, resumes to the end and judges the outcome.
 */
#include "comgrab/emulated_pc.h"

#include <unicorn/unicorn.h>

#include <algorithm>
#include <cstdio>
#include <stdexcept>
#include <utility>

#include "comgrab/default_palette.h"
#include "common/mode13h.h"
#include "common/raw_picture.h"

namespace emupc {

namespace {

constexpr std::uint64_t kMemorySize = 0x100000;  // the real-mode megabyte
constexpr std::uint64_t kSegmentSize = 0x10000;
// uc_emu_start's stop address: outside the mapped memory, so never reached.
constexpr std::uint64_t kNeverReached = 0x1000000;

// The interrupt hook compares these opcodes with program bytes to tell a software interrupt, a
// breakpoint and a halt apart, because the emulator reports only a vector or a plain stop.
constexpr std::uint8_t kIntOpcode = 0xCD;
constexpr std::uint8_t kInt3Opcode = 0xCC;
constexpr std::uint8_t kHltOpcode = 0xF4;

// Interrupt vectors and functions the emulated BIOS and DOS provide.
constexpr std::uint32_t kVideoInt = 0x10;
constexpr std::uint8_t kSetModeFunction = 0x00;
constexpr std::uint32_t kKeyboardInt = 0x16;
constexpr std::uint8_t kReadKeyFunction = 0x00;
constexpr std::uint8_t kReadExtendedKeyFunction = 0x10;
// Each key read gets this same answer at once, so a program that loops until Esc also gets out of
// its loop.
constexpr std::uint16_t kKeyReturned = 0x011B;  // scan code 01h, ASCII 1Bh: Esc
constexpr std::uint32_t kTerminateInt = 0x20;
constexpr std::uint32_t kDosInt = 0x21;
constexpr std::uint8_t kExitFunction = 0x4C;

// The program segment prefix DOS builds in front of a .COM.
constexpr std::uint16_t kPspMemoryTopOffset = 0x02;  // first segment past the program
// LoadCom stores this in the PSP low byte first, as FFh 9Fh. It stands for linear address 9FFF0h,
// just under video memory at A0000h.
constexpr std::uint16_t kMemoryTopSegment = 0x9FFF;
constexpr std::uint16_t kPspCommandTail = 0x80;      // length byte, then text and CR
constexpr std::uint8_t kCarriageReturn = 0x0D;
// What a return to the PSP lands on: INT 20h at offset 0, so IP is 2 after it.
constexpr std::uint16_t kPspTerminateIp = 2;

// The registers DOS sets when it starts a .COM.
constexpr std::uint16_t kInitialSp = 0xFFFE;
constexpr std::uint16_t kInitialCx = 0x00FF;
constexpr std::uint16_t kInitialBp = 0x091C;
constexpr std::uint32_t kFlagsReserved = 0x0002;  // bit 1 always reads 1
constexpr std::uint32_t kInterruptFlag = 0x0200;

// The DAC index ports count entries while dac_ is a flat byte array, so an entry number is
// multiplied by this to get its byte position: entry 16 starts at byte 48.
constexpr unsigned kDacComponents = 3;  // R, G, B per entry
constexpr unsigned kDacBytes = raw::kPaletteBytes;

// The prefix bytes an instruction may start with.
bool IsPrefix(std::uint8_t byte) {
  switch (byte) {
    case 0x26: case 0x2E: case 0x36: case 0x3E: case 0x64: case 0x65:  // segment overrides
    case 0x66: case 0x67:                                              // operand, address size
    case 0xF0: case 0xF2: case 0xF3:                                   // LOCK, REPNE, REP
      return true;
    default:
      return false;
  }
}

// CPU exceptions a real-mode program can raise, for the fault message.
const char* ExceptionName(std::uint32_t vector) {
  switch (vector) {
    case 0: return "divide error";
    case 1: return "debug";
    case 3: return "breakpoint";
    case 4: return "overflow";
    case 5: return "bound range exceeded";
    case 6: return "invalid opcode";
    case 7: return "device not available";
    case 8: return "double fault";
    case 12: return "stack fault";
    case 13: return "general protection";
    case 16: return "floating-point error";
    default: return "exception";
  }
}

// Upper-case hex, padded with zeros to at least `digits` places; a longer value is not cut.
// Hex(0x7, 4) gives "0007".
std::string Hex(unsigned value, int digits) {
  char text[16];
  std::snprintf(text, sizeof text, "%0*X", digits, value);
  return text;
}

int UcReg(Reg reg) {
  switch (reg) {
    case Reg::AX: return UC_X86_REG_AX;
    case Reg::BX: return UC_X86_REG_BX;
    case Reg::CX: return UC_X86_REG_CX;
    case Reg::DX: return UC_X86_REG_DX;
    case Reg::SI: return UC_X86_REG_SI;
    case Reg::DI: return UC_X86_REG_DI;
    case Reg::BP: return UC_X86_REG_BP;
    case Reg::SP: return UC_X86_REG_SP;
    case Reg::EAX: return UC_X86_REG_EAX;
    case Reg::EBX: return UC_X86_REG_EBX;
    case Reg::ECX: return UC_X86_REG_ECX;
    case Reg::EDX: return UC_X86_REG_EDX;
    case Reg::ESI: return UC_X86_REG_ESI;
    case Reg::EDI: return UC_X86_REG_EDI;
    case Reg::EBP: return UC_X86_REG_EBP;
    case Reg::ESP: return UC_X86_REG_ESP;
    case Reg::CS: return UC_X86_REG_CS;
    case Reg::DS: return UC_X86_REG_DS;
    case Reg::ES: return UC_X86_REG_ES;
    case Reg::SS: return UC_X86_REG_SS;
    case Reg::FS: return UC_X86_REG_FS;
    case Reg::GS: return UC_X86_REG_GS;
    case Reg::IP: return UC_X86_REG_IP;
    case Reg::FLAGS: return UC_X86_REG_FLAGS;
  }
  return UC_X86_REG_INVALID;
}

// Relies on the order of the Reg enumerators: EAX to ESP must stay one unbroken run with no 16-bit
// register inside it. A register added in the wrong place would get the wrong mask in Get and Set.
bool IsSixteenBit(Reg reg) { return reg < Reg::EAX || reg > Reg::ESP; }

std::string UcErrorText(uc_err err) {
  switch (err) {
    case UC_ERR_INSN_INVALID: return "invalid instruction";
    case UC_ERR_READ_UNMAPPED: return "memory read outside the first megabyte";
    case UC_ERR_WRITE_UNMAPPED: return "memory write outside the first megabyte";
    case UC_ERR_FETCH_UNMAPPED: return "instruction fetch outside the first megabyte";
    case UC_ERR_READ_PROT: return "memory read fault";
    case UC_ERR_WRITE_PROT: return "memory write fault";
    case UC_ERR_FETCH_PROT: return "instruction fetch fault";
    case UC_ERR_READ_UNALIGNED:
    case UC_ERR_WRITE_UNALIGNED:
    case UC_ERR_FETCH_UNALIGNED: return "unaligned memory access";
    case UC_ERR_EXCEPTION: return "unhandled CPU exception";
    default: return std::string("CPU emulator error: ") + uc_strerror(err);
  }
}

}  // namespace

// The texts are written to fit in sentences such as "the program ended (INT 20h) without waiting
// for a key", so a new one should read well there.
const char* EndingName(Ending ending) {
  switch (ending) {
    case Ending::None: return "not ended";
    case Ending::Int20: return "INT 20h";
    case Ending::Int21_4C: return "INT 21h function 4Ch";
    case Ending::RetToPsp: return "a return to the INT 20h at PSP:0000";
    case Ending::Fault: return "fault";
    case Ending::Budget: return "instruction budget exhausted";
  }
  return "?";
}

// The callbacks the CPU emulator calls; they forward to the machine.
struct Machine::Hooks {
  // Counts every instruction and stops the run when the budget is spent.
  static void Code(uc_engine* uc, std::uint64_t address, std::uint32_t size, void* user) {
    auto* m = static_cast<Machine*>(user);
    if (m->stopRequested_) {  // a hook of the previous instruction stopped the run
      uc_emu_stop(uc);
      return;
    }
    if (m->instructions_ >= m->budget_) {
      m->Fail(Ending::Budget, "the program ran past the instruction budget of " +
                                  std::to_string(m->budget_) + " instructions (at " +
                                  m->Where() + ")");
      uc_emu_stop(uc);
      return;
    }
    ++m->instructions_;
    // Interrupt needs the address and length of the current instruction to work out what raised
    // the vector, so they are recorded for every instruction.
    m->insnAddress_ = address;
    m->insnSize_ = size;
  }

  // Serves the few BIOS and DOS calls a program may make. A served call returns straight to the
  // program, which goes on behind its INT; the cases that break out of the switch stop the CPU at
  // the end of the function.
  static void Interrupt(uc_engine* uc, std::uint32_t vector, void* user) {
    auto* m = static_cast<Machine*>(user);
    if (m->stopRequested_) return;
    const std::uint16_t ip = static_cast<std::uint16_t>(m->Get(Reg::IP));
    const std::uint16_t cs = static_cast<std::uint16_t>(m->Get(Reg::CS));
    const std::uint8_t ah = static_cast<std::uint8_t>(m->Get(Reg::AX) >> 8);
    const std::uint8_t al = static_cast<std::uint8_t>(m->Get(Reg::AX));
    // The interrupt came from the instruction the code hook saw last. It is a
    // software interrupt when that instruction is INT n (behind prefixes at
    // most) and IP has moved past it; else a CPU exception, a fault (IP still
    // on the instruction) or a trap (IP past it).
    const std::uint64_t insn = m->insnAddress_;
    const std::uint64_t insnEnd = insn + m->insnSize_;
    const std::uint64_t here = (static_cast<std::uint64_t>(cs) << 4) + ip;
    // Splits a linear address into a segment and an offset below 16, so 0x1123 is read as
    // 0112h:0003h. The cast drops bits above the megabyte, in line with the wrap in ReadByte.
    auto byteAt = [m](std::uint64_t linear) {
      return m->ReadByte(static_cast<std::uint16_t>(linear >> 4),
                         static_cast<std::uint16_t>(linear & 0xF));
    };
    // The vector must match the last byte as well as the opcode before it. For 66 CD 21 the length
    // is 3, the last two bytes are CD 21, and the loop below checks the leading 66.
    bool isIntInstruction = m->insnSize_ >= 2 && here == insnEnd &&
                            byteAt(insnEnd - 2) == kIntOpcode && byteAt(insnEnd - 1) == vector;
    // Without this check an instruction that merely ends in such bytes, like B8 CD 21 (MOV
    // AX,21CDh), could pass for an INT 21h. Every byte before the final two has to be a prefix; a
    // plain two-byte INT skips the loop.
    for (std::uint64_t a = insn; isIntInstruction && a + 2 < insnEnd; ++a) {
      isIntInstruction = IsPrefix(byteAt(a));
    }
    // IP is already past the two-byte INT, so this names the CD byte: an IP of 0102h is reported
    // as 0100h. With prefixes it is still the CD byte, not the first prefix.
    const std::string at = Hex(cs, 4) + ":" + Hex(static_cast<std::uint16_t>(ip - 2), 4);
    if (!isIntInstruction) {
      std::string what;
      // When IP is at either end of the recorded instruction, the message gives the instruction's
      // start, so faults and traps are reported alike. Anywhere else the record can't be tied to
      // the event, and the raw IP is used.
      const bool known = here == insn || here == insnEnd;
      const std::uint16_t faultIp =
          known ? static_cast<std::uint16_t>(insn - (static_cast<std::uint64_t>(cs) << 4)) : ip;
      // Only the one-byte form CCh comes here. The two-byte CD 03 counts as a software interrupt
      // and ends in the switch's default case as an unsupported INT 03h.
      if (vector == 3 && known && m->insnSize_ == 1 && byteAt(insn) == kInt3Opcode) {
        what = "INT 3 (breakpoint)";
      } else {
        what = "CPU exception " + Hex(vector, 2) + "h (" + ExceptionName(vector) + ")";
      }
      m->Fail(Ending::Fault, what + " at " + Hex(cs, 4) + ":" + Hex(faultIp, 4));
      uc_emu_stop(uc);
      return;
    }
    switch (vector) {
      case kVideoInt:
        if (ah == kSetModeFunction && (al == mode13h::kMode || al == mode13h::kTextMode)) {
          m->SetVideoMode(al);
          return;
        }
        if (ah == kSetModeFunction) {
          m->Fail(Ending::Fault, "INT 10h: unsupported video mode " + Hex(al, 2) + "h at " + at);
        } else {
          m->Fail(Ending::Fault,
                  "INT 10h: unsupported function " + Hex(ah, 2) + "h at " + at);
        }
        break;
      case kKeyboardInt:
        if (ah == kReadKeyFunction || ah == kReadExtendedKeyFunction) {
          // AX gets its key before the stop, and IP is already behind the INT. A later Run thus
          // resumes as if the key had just been pressed, and the wait is neither repeated nor
          // counted twice.
          ++m->keyWaits_;
          m->Set(Reg::AX, kKeyReturned);
          if (m->stopAtKeyWait_) {
            // ending_ stays None here, which is how Run tells a pause that can be resumed from a
            // real end.
            m->stopRequested_ = true;
            m->keyWaitStop_ = true;
            break;
          }
          return;
        }
        m->Fail(Ending::Fault, "INT 16h: unsupported function " + Hex(ah, 2) + "h at " + at);
        break;
      case kTerminateInt:
        m->stopRequested_ = true;
        // LoadCom leaves a zero word on the stack, so a plain RET jumps to offset 0 of the PSP and
        // executes the INT 20h there. Only that leaves IP at 2 in the program's segment; an INT
        // 20h elsewhere counts as an explicit one.
        m->ending_ = (cs == kProgramSegment && ip == kPspTerminateIp) ? Ending::RetToPsp
                                                                        : Ending::Int20;
        break;
      case kDosInt:
        if (ah == kExitFunction) {
          m->stopRequested_ = true;
          m->ending_ = Ending::Int21_4C;
          break;
        }
        m->Fail(Ending::Fault, "INT 21h: unsupported DOS function " + Hex(ah, 2) + "h at " + at);
        break;
      default:
        m->Fail(Ending::Fault, "unsupported interrupt INT " + Hex(vector, 2) + "h at " + at);
        break;
    }
    uc_emu_stop(uc);
  }

  static void Out(uc_engine* uc, std::uint32_t port, int size, std::uint32_t value, void* user) {
    auto* m = static_cast<Machine*>(user);
    if (m->stopRequested_) return;
    // The PC's I/O bus is 8 bits wide: a word or doubleword OUT is a series of
    // byte writes to consecutive ports, low byte first.
    for (int i = 0; i < size; ++i) {
      // A word of 1234h sends 34h to `port` and 12h to `port` + 1. If a later byte meets an
      // unsupported port, the earlier ones have already taken effect. `size` is passed along only
      // for the error text.
      if (!m->OutByte(static_cast<std::uint16_t>(port + i),
                      static_cast<std::uint8_t>(value >> (8 * i)), size)) {
        uc_emu_stop(uc);
        return;
      }
    }
  }

  // Builds the value from single-byte reads, the lowest port giving the lowest byte. After a
  // failure the 0 returned carries no meaning, as the run is being stopped.
  static std::uint32_t In(uc_engine* uc, std::uint32_t port, int size, void* user) {
    auto* m = static_cast<Machine*>(user);
    if (m->stopRequested_) return 0;
    std::uint32_t value = 0;
    for (int i = 0; i < size; ++i) {
      std::uint8_t byte = 0;
      if (!m->InByte(static_cast<std::uint16_t>(port + i), size, &byte)) {
        uc_emu_stop(uc);
        return 0;
      }
      value |= static_cast<std::uint32_t>(byte) << (8 * i);
    }
    return value;
  }
};

// The hooks get `this` as their user pointer, so the object has to stay at its address for as long
// as the engine lives. Each setup step runs only if the previous ones succeeded, which leaves the
// first error in `err` for the exception.
Machine::Machine() {
  uc_engine* uc = nullptr;
  uc_err err = uc_open(UC_ARCH_X86, UC_MODE_16, &uc);
  if (err != UC_ERR_OK) {
    throw std::runtime_error(std::string("cannot start the CPU emulator: ") + uc_strerror(err));
  }
  uc_ = uc;
  err = uc_mem_map(uc, 0, kMemorySize, UC_PROT_ALL);
  uc_hook hook;
  if (err == UC_ERR_OK) {
    // A begin address of 1 with an end of 0 is Unicorn's way of asking for a hook on all
    // addresses.
    err = uc_hook_add(uc, &hook, UC_HOOK_CODE, reinterpret_cast<void*>(&Hooks::Code), this, 1, 0);
  }
  if (err == UC_ERR_OK) {
    err = uc_hook_add(uc, &hook, UC_HOOK_INTR, reinterpret_cast<void*>(&Hooks::Interrupt), this,
                      1, 0);
  }
  if (err == UC_ERR_OK) {
    err = uc_hook_add(uc, &hook, UC_HOOK_INSN, reinterpret_cast<void*>(&Hooks::Out), this, 1, 0,
                      UC_X86_INS_OUT);
  }
  if (err == UC_ERR_OK) {
    err = uc_hook_add(uc, &hook, UC_HOOK_INSN, reinterpret_cast<void*>(&Hooks::In), this, 1, 0,
                      UC_X86_INS_IN);
  }
  if (err != UC_ERR_OK) {
    // The destructor does not run for an object whose constructor throws, so the engine has to be
    // closed here.
    uc_close(uc);
    uc_ = nullptr;
    throw std::runtime_error(std::string("cannot set up the CPU emulator: ") + uc_strerror(err));
  }
}

Machine::~Machine() {
  if (uc_ != nullptr) {
    // Dropping every translated block also frees the emulator's per-page
    // records of code, which uc_close would leak.
    uc_ctl_remove_cache(static_cast<uc_engine*>(uc_), 0, kMemorySize);
    uc_close(static_cast<uc_engine*>(uc_));
  }
}

// Puts the machine into a fresh start state and may be called again to load another program. A
// program of unfit size is refused before anything changes, so the earlier state survives;
// `message` may be null.
bool Machine::LoadCom(const std::vector<std::uint8_t>& com, std::string* message) {
  if (com.empty() || com.size() > kMaxComSize) {
    if (message != nullptr) {
      *message = com.empty() ? "the program is empty"
                             : "the program is " + std::to_string(com.size()) +
                                   " bytes long; a .COM holds at most " +
                                   std::to_string(kMaxComSize) + " bytes";
    }
    return false;
  }
  // The whole megabyte gets the fill pattern, then the PSP, the file and the
  // stack go in.
  WriteBytes(0, 0, std::vector<std::uint8_t>(kMemorySize, kFillByte));
  WriteBytes(kProgramSegment, 0, {kIntOpcode, static_cast<std::uint8_t>(kTerminateInt)});
  WriteBytes(kProgramSegment, kPspMemoryTopOffset,
             {static_cast<std::uint8_t>(kMemoryTopSegment & 0xFF),
              static_cast<std::uint8_t>(kMemoryTopSegment >> 8)});
  // A length of 0 followed by the carriage return is an empty command line.
  WriteBytes(kProgramSegment, kPspCommandTail, {0, kCarriageReturn});
  WriteBytes(kProgramSegment, mode13h::kComLoadOffset, com);
  // The zero word at the top of the segment, where SP starts, is the return address that a final
  // RET pops to reach the INT 20h at offset 0.
  WriteBytes(kProgramSegment, kInitialSp, {0, 0});

  // The 32-bit registers are cleared first because the 16-bit writes below change only the lower
  // halves. In the opposite order this loop would wipe the start values again.
  for (Reg r : {Reg::EAX, Reg::EBX, Reg::ECX, Reg::EDX, Reg::ESI, Reg::EDI, Reg::EBP, Reg::ESP,
                Reg::FS, Reg::GS}) {
    Set(r, 0);
  }
  for (Reg r : {Reg::CS, Reg::DS, Reg::ES, Reg::SS}) Set(r, kProgramSegment);
  Set(Reg::CX, kInitialCx);
  Set(Reg::DX, kProgramSegment);
  Set(Reg::SI, mode13h::kComLoadOffset);
  Set(Reg::DI, kInitialSp);
  Set(Reg::BP, kInitialBp);
  Set(Reg::SP, kInitialSp);
  Set(Reg::FLAGS, kFlagsReserved | kInterruptFlag);
  Set(Reg::IP, mode13h::kComLoadOffset);

  instructions_ = 0;
  insnAddress_ = 0;
  insnSize_ = 0;
  keyWaits_ = 0;
  videoMode_ = mode13h::kTextMode;
  ending_ = Ending::None;
  message_.clear();
  dac_.fill(0);
  dacWriteIndex_ = 0;
  dacReadIndex_ = 0;
  loaded_ = true;
  return true;
}

// Starts or resumes the program from its current CS:IP. Once it has ended, failed or used up its
// budget, further calls execute nothing and return the same result until LoadCom resets ending_.
// After a key wait the call clears the stop flags and goes on.
Stop Machine::Run(std::uint64_t instructionBudget, bool stopAtKeyWait) {
  if (!loaded_) {
    Fail(Ending::Fault, "no program loaded");
    return Stop::Fault;
  }
  if (ending_ == Ending::Fault) return Stop::Fault;
  if (ending_ == Ending::Budget) return Stop::Budget;
  if (ending_ != Ending::None) return Stop::Ended;
  budget_ = instructionBudget;
  stopAtKeyWait_ = stopAtKeyWait;
  stopRequested_ = false;
  keyWaitStop_ = false;
  for (;;) {
    // The emulator takes a linear start address, hence segment * 16 + offset.
    const std::uint64_t start = (static_cast<std::uint64_t>(Get(Reg::CS)) << 4) + Get(Reg::IP);
    const uc_err err = uc_emu_start(static_cast<uc_engine*>(uc_), start, kNeverReached, 0, 0);
    // An error that turns up after a hook has asked for the stop is ignored, so the hook's own
    // reason stands.
    if (err != UC_ERR_OK && !stopRequested_) Fail(Ending::Fault, UcErrorText(err) + " at " + Where());
    // Ending comes before the key wait in these tests; both are set by the hooks during
    // uc_emu_start.
    if (ending_ == Ending::Fault) return Stop::Fault;
    if (ending_ == Ending::Budget) return Stop::Budget;
    if (ending_ != Ending::None) return Stop::Ended;
    if (keyWaitStop_) return Stop::KeyWait;
    // The emulator stops by itself only at HLT, which on a PC waits for a
    // hardware interrupt; this PC has none, so the program would hang.
    const std::uint16_t ip = static_cast<std::uint16_t>(Get(Reg::IP));
    const std::uint16_t cs = static_cast<std::uint16_t>(Get(Reg::CS));
    // IP has moved past the one-byte HLT by now, so the opcode is looked for one byte back.
    if (ReadByte(cs, static_cast<std::uint16_t>(ip - 1)) == kHltOpcode) {
      Fail(Ending::Fault, "HLT (no hardware interrupt will come) at " + Hex(cs, 4) + ":" +
                              Hex(static_cast<std::uint16_t>(ip - 1), 4));
    } else {
      Fail(Ending::Fault, "the CPU stopped unexpectedly at " + Where());
    }
    return Stop::Fault;
  }
}

// Records why the run ends but does not halt the CPU: a hook that calls this must also call
// uc_emu_stop. A key wait or a normal ending sets stopRequested_ too, so it can't be overwritten
// by a later failure.
void Machine::Fail(Ending ending, std::string message) {
  if (stopRequested_) return;  // the first reason to stop is the one reported
  stopRequested_ = true;
  ending_ = ending;
  message_ = std::move(message);
}

std::string Machine::Where() const {
  return Hex(Get(Reg::CS), 4) + ":" + Hex(Get(Reg::IP), 4);
}

// Entering mode 13h blanks the full 64 KB video segment and loads the default palette, even when
// that mode is already set. Going to text mode leaves both the screen bytes and the DAC as they
// were.
void Machine::SetVideoMode(std::uint8_t mode) {
  videoMode_ = mode;
  if (mode == mode13h::kMode) {
    const std::vector<std::uint8_t> zero(kSegmentSize, 0);
    uc_mem_write(static_cast<uc_engine*>(uc_),
                 static_cast<std::uint64_t>(mode13h::kVideoSegment) << 4, zero.data(),
                 zero.size());
    dac_ = kVgaDefaultPalette;
  }
  dacWriteIndex_ = 0;
  dacReadIndex_ = 0;
}

// Handles one byte of an OUT. The write index is set in entries but advances in bytes: after index
// 16, three data writes fill bytes 48 to 50 and the next one begins entry 17. Past the last byte
// it wraps to 0, which keeps it inside dac_.
bool Machine::OutByte(std::uint16_t port, std::uint8_t value, int size) {
  switch (port) {
    case mode13h::kDacWriteIndexPort:
      dacWriteIndex_ = value * kDacComponents;
      return true;
    case mode13h::kDacReadIndexPort:
      dacReadIndex_ = value * kDacComponents;
      return true;
    case mode13h::kDacDataPort:
      // Only the bits the DAC holds are stored, so a program reading the entry back gets the
      // masked value, and the grabbed picture contains it too.
      dac_[dacWriteIndex_] = value & mode13h::kDacValueMask;
      dacWriteIndex_ = (dacWriteIndex_ + 1) % kDacBytes;
      return true;
    default:
      Fail(Ending::Fault, "OUT to unsupported port " + Hex(port, 4) + "h (" +
                              (size == 1 ? "byte" : size == 2 ? "word" : "doubleword") +
                              " write) at " + Where());
      return false;
  }
}

// Only the DAC data port can be read. Reads have their own index, so reading the palette does not
// move the place where the next write goes. On failure `value` is left untouched.
bool Machine::InByte(std::uint16_t port, int size, std::uint8_t* value) {
  if (port == mode13h::kDacDataPort) {
    *value = dac_[dacReadIndex_];
    dacReadIndex_ = (dacReadIndex_ + 1) % kDacBytes;
    return true;
  }
  Fail(Ending::Fault, "IN from unsupported port " + Hex(port, 4) + "h (" +
                          (size == 1 ? "byte" : size == 2 ? "word" : "doubleword") +
                          " read) at " + Where());
  return false;
}

std::uint32_t Machine::Get(Reg reg) const {
  // The emulator fills only as many bytes as the register is wide, so the rest must already be
  // zero.
  std::uint64_t value = 0;
  uc_reg_read(static_cast<uc_engine*>(uc_), UcReg(reg), &value);
  return static_cast<std::uint32_t>(IsSixteenBit(reg) ? value & 0xFFFF : value & 0xFFFFFFFF);
}

void Machine::Set(Reg reg, std::uint32_t value) {
  std::uint64_t v = IsSixteenBit(reg) ? value & 0xFFFF : value;
  uc_reg_write(static_cast<uc_engine*>(uc_), UcReg(reg), &v);
}

// An address past the megabyte wraps to the bottom: FFFFh:0010h reads linear address 0.
std::uint8_t Machine::ReadByte(std::uint16_t segment, std::uint16_t offset) const {
  std::uint8_t byte = 0;
  uc_mem_read(static_cast<uc_engine*>(uc_),
              ((static_cast<std::uint64_t>(segment) << 4) + offset) % kMemorySize, &byte, 1);
  return byte;
}

// The second byte's offset wraps within the segment, so a word at offset FFFFh takes its high byte
// from offset 0 of the same segment.
std::uint16_t Machine::ReadWord(std::uint16_t segment, std::uint16_t offset) const {
  return static_cast<std::uint16_t>(
      ReadByte(segment, offset) |
      (ReadByte(segment, static_cast<std::uint16_t>(offset + 1)) << 8));
}

// Unlike ReadWord, this runs on linearly past the end of the segment and wraps only at the
// megabyte. Reading 32 bytes from FFFFh:0000h takes 16 from FFFF0h, then 16 from address 0.
std::vector<std::uint8_t> Machine::ReadBytes(std::uint16_t segment, std::uint16_t offset,
                                             std::size_t count) const {
  std::vector<std::uint8_t> bytes(count);
  const std::uint64_t start = (static_cast<std::uint64_t>(segment) << 4) + offset;
  for (std::size_t done = 0; done < count;) {
    const std::uint64_t address = (start + done) % kMemorySize;
    const std::size_t piece =
        static_cast<std::size_t>(std::min<std::uint64_t>(count - done, kMemorySize - address));
    uc_mem_read(static_cast<uc_engine*>(uc_), address, bytes.data() + done, piece);
    done += piece;
  }
  return bytes;
}

// Splits the data at the megabyte in the same way as ReadBytes. LoadCom's fill of all memory
// starts at 0 and so goes in as one piece.
void Machine::WriteBytes(std::uint16_t segment, std::uint16_t offset,
                         const std::vector<std::uint8_t>& bytes) {
  const std::uint64_t start = (static_cast<std::uint64_t>(segment) << 4) + offset;
  for (std::size_t done = 0; done < bytes.size();) {
    const std::uint64_t address = (start + done) % kMemorySize;
    const std::size_t piece = static_cast<std::size_t>(
        std::min<std::uint64_t>(bytes.size() - done, kMemorySize - address));
    uc_mem_write(static_cast<uc_engine*>(uc_), address, bytes.data() + done, piece);
    done += piece;
  }
  // Code translated from the old bytes must not run again.
  uc_ctl_remove_cache(static_cast<uc_engine*>(uc_), start, start + bytes.size());
}

std::vector<std::uint8_t> Machine::Screen() const {
  return ReadBytes(mode13h::kVideoSegment, 0, mode13h::kFrameBytes);
}

// The palette bytes come first, then the screen, both as they are at the moment of the call.
// RunCom therefore has to call this before it resumes the program.
std::vector<std::uint8_t> Machine::Picture() const {
  std::vector<std::uint8_t> picture(dac_.begin(), dac_.end());
  const std::vector<std::uint8_t> screen = Screen();
  picture.insert(picture.end(), screen.begin(), screen.end());
  return picture;
}

// A run is ok only if it paused for a key, then ended by itself, and did so in text mode. When a
// later check fails, the grab already taken stays in the result, so callers must look at `ok` and
// not just at `grabbed`.
RunResult RunCom(const std::vector<std::uint8_t>& com, const RunOptions& options) {
  RunResult result;
  Machine machine;
  if (!machine.LoadCom(com, &result.message)) return result;

  Stop stop = machine.Run(options.instructionBudget, /*stopAtKeyWait=*/true);
  if (stop == Stop::KeyWait) {
    result.grabbed = true;
    result.grab = machine.Picture();
    result.modeAtGrab = machine.VideoMode();
    // Key waits no longer stop the program here; each one gets its key and the run goes on. The
    // budget is not renewed, since the instruction count continues from the first part.
    stop = machine.Run(options.instructionBudget, /*stopAtKeyWait=*/false);
  }
  result.instructions = machine.Instructions();
  result.finalMode = machine.VideoMode();
  result.ending = machine.GetEnding();
  // The machine's own failure text comes first, as it is the most direct cause; a missing key wait
  // and a wrong final mode are considered only for a program that ended normally.
  if (stop != Stop::Ended) {
    result.message = machine.Message();
  } else if (!result.grabbed) {
    result.message = std::string("the program ended (") + EndingName(result.ending) +
                     ") without waiting for a key";
  } else if (result.finalMode != mode13h::kTextMode) {
    result.message = std::string("the program ended (") + EndingName(result.ending) +
                     ") in video mode " + Hex(result.finalMode, 2) + "h, not in text mode 03h";
  } else {
    result.ok = true;
  }
  return result;
}

}  // namespace emupc
