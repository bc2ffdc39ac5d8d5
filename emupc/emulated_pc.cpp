#include "emupc/emulated_pc.h"

#include <dlfcn.h>
#include <sys/mman.h>
#include <unicorn/unicorn.h>

#include <algorithm>
#include <cstring>
#include <future>
#include <stdexcept>
#include <system_error>
#include <utility>

#include "common/mode13h.h"
#include "common/raw_picture.h"
#include "emupc/pc_state.h"
#include "emupc/unicorn_patches.h"

namespace emupc {

namespace {

// uc_emu_start's stop address: outside the mapped memory, so never reached.
constexpr std::uint64_t kNeverReached = 0x1000000;
constexpr std::uint8_t kHltOpcode = 0xF4;
constexpr std::uint32_t kSegmentBytes = 0x10000;

// When the translated code is thrown away (see the block hook): the buffer
// holds 32 MB; a block of guest code takes at most this much of it.
constexpr std::uint64_t kFlushBlocks = 1u << 20;
constexpr std::uint64_t kFlushBytes = 12u << 20;
constexpr std::uint64_t kTranslatedBytesPerCodeByte = 64;
constexpr std::uint64_t kTranslatedBytesPerBlock = 1024;
constexpr std::uint64_t kTranslatedBytesPerRestart = 3 * kTranslatedBytesPerBlock;
// A block the CPU emulator translates (again) costs it some 5 to 15 us, as
// much as drawing this many pixels: code that rewrites itself runs a
// million times slower than plain code, and holds the time limit too.
constexpr std::uint64_t kTranslationWork = 2048;

int UcReg(Reg reg) {
  switch (reg) {
    case Reg::AX:
      return UC_X86_REG_AX;
    case Reg::BX:
      return UC_X86_REG_BX;
    case Reg::CX:
      return UC_X86_REG_CX;
    case Reg::DX:
      return UC_X86_REG_DX;
    case Reg::SI:
      return UC_X86_REG_SI;
    case Reg::DI:
      return UC_X86_REG_DI;
    case Reg::BP:
      return UC_X86_REG_BP;
    case Reg::SP:
      return UC_X86_REG_SP;
    case Reg::EAX:
      return UC_X86_REG_EAX;
    case Reg::EBX:
      return UC_X86_REG_EBX;
    case Reg::ECX:
      return UC_X86_REG_ECX;
    case Reg::EDX:
      return UC_X86_REG_EDX;
    case Reg::ESI:
      return UC_X86_REG_ESI;
    case Reg::EDI:
      return UC_X86_REG_EDI;
    case Reg::EBP:
      return UC_X86_REG_EBP;
    case Reg::ESP:
      return UC_X86_REG_ESP;
    case Reg::CS:
      return UC_X86_REG_CS;
    case Reg::DS:
      return UC_X86_REG_DS;
    case Reg::ES:
      return UC_X86_REG_ES;
    case Reg::SS:
      return UC_X86_REG_SS;
    case Reg::FS:
      return UC_X86_REG_FS;
    case Reg::GS:
      return UC_X86_REG_GS;
    case Reg::IP:
      return UC_X86_REG_IP;
    case Reg::FLAGS:
      return UC_X86_REG_FLAGS;
  }
  // Every enumerator returns above, so this is reached only by a value outside the enum.
  return UC_X86_REG_INVALID;
}

// Relies on the order of Reg: EAX to ESP must stay one unbroken run, with the 16-bit names before
// and after it. Get and Set mask their values by this answer.
bool IsSixteenBit(Reg reg) { return reg < Reg::EAX || reg > Reg::ESP; }

std::string UcErrorText(uc_err err) {
  switch (err) {
    case UC_ERR_INSN_INVALID:
      return "invalid instruction";
    case UC_ERR_READ_UNMAPPED:
      return "memory read past the PC's 16 MB";
    case UC_ERR_WRITE_UNMAPPED:
      return "memory write past the PC's 16 MB";
    case UC_ERR_FETCH_UNMAPPED:
      return "instruction fetch past the PC's 16 MB";
    case UC_ERR_READ_PROT:
      return "memory read fault";
    case UC_ERR_WRITE_PROT:
      return "memory write fault";
    case UC_ERR_FETCH_PROT:
      return "instruction fetch fault";
    case UC_ERR_READ_UNALIGNED:
    case UC_ERR_WRITE_UNALIGNED:
    case UC_ERR_FETCH_UNALIGNED:
      return "unaligned memory access";
    case UC_ERR_EXCEPTION:
      return "unhandled CPU exception";
    default:
      return std::string("CPU emulator error: ") + uc_strerror(err);
  }
}

}  // namespace

// Pads with zeros to at least `digits` places and does not shorten a longer value: Hex(0x191, 4)
// gives "0191", Hex(0x12345, 4) gives "12345".
std::string Hex(unsigned value, int digits) {
  char text[16];
  std::snprintf(text, sizeof text, "%0*X", digits, value);
  return text;
}

const char* EndingName(Ending ending) {
  switch (ending) {
    case Ending::None:
      return "not ended";
    case Ending::Int20:
      return "INT 20h";
    case Ending::Int21_4C:
      return "INT 21h function 4Ch";
    case Ending::RetToPsp:
      return "a return to the INT 20h at PSP:0000";
    case Ending::Int21_00:
      return "INT 21h function 00h";
    case Ending::Int21_31:
      return "INT 21h function 31h (stayed resident)";
    case Ending::Int27:
      return "INT 27h (stayed resident)";
    case Ending::Fault:
      return "fault";
    case Ending::Budget:
      return "instruction budget exhausted";
    case Ending::TimeLimit:
      return "time limit exhausted";
    case Ending::WrongMode:
      return "key wait outside mode 13h";
    case Ending::Hang:
      return "a hang after the key";
    case Ending::HostFailure:
      return "the host lacked a resource";
  }
  return "?";
}

// ---------------------------------------------------------------------------
// The callbacks the CPU emulator calls.

struct Machine::Hooks {
  // At the start of every translated block: counts its instructions, keeps
  // the budget and the clock, and runs a ROM routine the block belongs to.
  static void BlockStart(uc_engine* uc, std::uint64_t address, std::uint32_t size, void* user) {
    State& s = *static_cast<State*>(user);
    // The CPU's IP is not brought up to date between chained blocks: while
    // the hook runs, the block's own address says where the CPU is.
    s.inBlockHook = true;
    // Stays set after the hook returns: Run uses it to put IP back on this block when the hook
    // stopped the engine.
    s.hookLinear = static_cast<std::uint32_t>(address);
    BlockBody(uc, s, size);
    s.inBlockHook = false;
  }

  static void BlockBody(uc_engine* uc, State& s, std::uint32_t size) {
    Machine& m = s.m;
    const std::uint64_t address = s.hookLinear;
    if (s.stopRequested) {
      s.stoppedAtBlock = true;
      uc_emu_stop(uc);
      return;
    }
    if (s.stepping) return;  // counted by the stepping run itself
    const std::uint32_t at = static_cast<std::uint32_t>(address);
    // The emulator cuts a block short and restarts it one instruction at a
    // time when the block's code is overwritten by the block itself: then
    // only the instructions before the restart point ran.
    std::uint32_t ranBefore = 0;
    const bool insidePrevious =
        s.block != nullptr && at >= s.blockAddress && at + size < s.blockAddress + s.blockSize;
    if (insidePrevious) ranBefore = s.block->CountBefore(at - s.blockAddress);
    bool fresh = false;
    Block& b = s.blocks.Get(at, size, &fresh);
    if (fresh) {
      // Real-mode IP wraps within the segment; the emulator would run on
      // into the next one.
      const std::uint32_t csBase = std::uint32_t{s.Seg(UC_X86_REG_CS)} << 4;
      b.startIp = at - csBase;
      b.insideSegment = b.Count();
      if (b.startIp + size > kSegmentBytes) {
        b.insideSegment = 0;
        while (b.insideSegment < b.Count()) {
          const std::uint32_t i = b.insideSegment;
          const std::uint32_t end =
              i + 1 < b.Count() ? b.starts[i + 1] : static_cast<std::uint32_t>(size);
          if (b.startIp + end > kSegmentBytes) break;
          ++b.insideSegment;
        }
      }
    }
    const bool restarted = insidePrevious && b.Count() == 1;
    if (restarted) m.instructions_ = s.blockStart + ranBefore;
    // The emulator's buffer of translated code must be emptied from outside
    // the run before it fills (Unicorn 2.0.1 crashes when it fills while
    // code rewrites itself): at least every kFlushBlocks blocks, sooner when
    // much code was translated afresh.
    if (fresh) s.translatedBytes += kTranslatedBytesPerCodeByte * size + kTranslatedBytesPerBlock;
    if (restarted) s.translatedBytes += kTranslatedBytesPerRestart;
    if (++s.blocksSinceFlush >= kFlushBlocks || s.translatedBytes >= kFlushBytes ||
        s.flushAtNextBlock) {
      s.flushAtNextBlock = false;
      s.block = nullptr;
      s.flushPending = true;
      s.StopRun();
      s.stoppedAtBlock = true;
      uc_emu_stop(uc);
      return;
    }
    if (b.insideSegment < b.Count()) {
      s.block = nullptr;
      if (b.startIp >= kSegmentBytes) {
        s.RegWrite(UC_X86_REG_EIP, b.startIp & 0xFFFF);
        s.pcChanged = true;
      } else if (b.insideSegment == 0) {
        s.Fail(Ending::Fault, "an instruction runs past the end of the code segment at " +
                                  Hex(s.Seg(UC_X86_REG_CS), 4) + ":" + Hex(b.startIp, 4));
      } else {
        s.stepInstructions = b.insideSegment;  // up to the segment's end, then wrap
        s.stepEndIp = (b.startIp + b.starts[b.insideSegment]) & 0xFFFF;
        s.StopRun();
      }
      s.stoppedAtBlock = true;
      uc_emu_stop(uc);
      return;
    }

    if (m.Clock() + b.Count() > s.budget) {
      s.block = nullptr;
      s.Fail(Ending::Budget, s.BudgetMessage());
      s.stoppedAtBlock = true;
      uc_emu_stop(uc);
      return;
    }
    if (fresh || restarted) s.HostWork(kTranslationWork);
    if (m.Clock() >= s.nextEvent) s.TimeEvents();
    if (s.stopRequested) {
      s.block = nullptr;
      s.stoppedAtBlock = true;
      uc_emu_stop(uc);
      return;
    }
    // A hardware interrupt the CPU takes comes before the block runs.
    if (s.irqPending && s.DeliverIrq(at)) {
      s.block = nullptr;
      s.stoppedAtBlock = true;
      uc_emu_stop(uc);
      return;
    }
    s.blockStart = m.instructions_;
    m.instructions_ += b.Count();
    s.block = &b;
    s.blockAddress = at;
    s.blockSize = size;
    s.ioCursor = 0;
    if (at >= kRomStart && !s.stopRequested) {
      const auto routine = s.romRoutine.find(at);
      if (routine != s.romRoutine.end()) {
        // The routine's work, its IRET included, counts as the service's
        // time, not as instructions.
        m.instructions_ -= b.Count();
        s.retryCs = s.Seg(UC_X86_REG_CS);
        s.retryIp = static_cast<std::uint16_t>(at - (std::uint32_t{s.retryCs} << 4));
        s.RomRoutine(routine->second);
      } else if (at == kXmsEntry) {
        m.instructions_ -= b.Count();  // as a ROM routine's
        s.XmsCall();
      } else if (at == kKeyboardAfterIntercept) {
        m.instructions_ -= b.Count();
        s.KeyboardAfterIntercept();
      }
      if (s.stopRequested || s.pcChanged) {
        s.block = nullptr;
        s.stoppedAtBlock = true;
        uc_emu_stop(uc);
      }
    }
  }

  static void Interrupt(uc_engine* uc, std::uint32_t vector, void* user) {
    State& s = *static_cast<State*>(user);
    if (s.stopRequested) return;
    s.Interrupt(vector);
    // A changed CS:IP takes effect by leaving the engine: Run sees pcChanged and starts again from
    // the new registers.
    if (s.stopRequested || s.pcChanged) uc_emu_stop(uc);
  }

  // A failed I/O instruction is the last one counted (the emulator may still
  // run the rest of its block, which then no longer counts).
  static void AfterIo(uc_engine* uc, State& s) {
    if (!s.stopRequested) return;
    // Only these two endings go back to the count taken for the I/O instruction; other stops keep
    // the full count of the block.
    if (s.m.ending_ == Ending::Fault || s.m.ending_ == Ending::WrongMode) {
      s.m.instructions_ = s.ioInstructions;
    }
    uc_emu_stop(uc);
  }

  static void Out(uc_engine* uc, std::uint32_t port, int size, std::uint32_t value, void* user) {
    State& s = *static_cast<State*>(user);
    if (s.stopRequested) return;
    s.BeginIo();
    // The PC's I/O bus is 8 bits wide: a word or doubleword OUT is a series of
    // byte writes to consecutive ports, low byte first.
    for (int i = 0; i < size; ++i) {
      // An OUT of the word 1234h to port 3C8h sends 34h to 3C8h, then 12h to 3C9h. The first byte
      // that is refused ends the series, so the rest is not sent.
      if (!s.Out(static_cast<std::uint16_t>(port + i), static_cast<std::uint8_t>(value >> (8 * i)),
                 size)) {
        break;
      }
    }
    AfterIo(uc, s);
  }

  // CPUID answers as the reference PC's CPU (a 486 with its FPU): leaf 0
  // gives the highest leaf 1 and "GenuineIntel", leaf 1 family 4, model 0,
  // stepping 2 with the FPU flag; a higher leaf gives zeros.
  static int Cpuid(uc_engine*, void* user) {
    State& s = *static_cast<State*>(user);
    const std::uint32_t leaf = s.RegRead(UC_X86_REG_EAX);
    std::uint32_t eax = 0, ebx = 0, ecx = 0, edx = 0;
    if (leaf == 0) {
      eax = 1;
      ebx = 0x756E6547;  // "Genu"
      edx = 0x49656E69;  // "ineI"
      ecx = 0x6C65746E;  // "ntel"
    } else if (leaf == 1) {
      eax = 0x0402;
      edx = 0x00000001;
    }
    s.RegWrite(UC_X86_REG_EAX, eax);
    s.RegWrite(UC_X86_REG_EBX, ebx);
    s.RegWrite(UC_X86_REG_ECX, ecx);
    s.RegWrite(UC_X86_REG_EDX, edx);
    return 1;
  }

  // Builds the value from single-byte reads of consecutive ports, low byte first. When one fails
  // the remaining bytes stay zero, and AfterIo stops the engine.
  static std::uint32_t In(uc_engine* uc, std::uint32_t port, int size, void* user) {
    State& s = *static_cast<State*>(user);
    if (s.stopRequested) return 0;
    s.BeginIo();
    std::uint32_t value = 0;
    for (int i = 0; i < size; ++i) {
      std::uint8_t byte = 0;
      if (!s.In(static_cast<std::uint16_t>(port + i), size, &byte)) break;
      value |= static_cast<std::uint32_t>(byte) << (8 * i);
    }
    AfterIo(uc, s);
    return value;
  }

  static void EachInstruction(uc_engine*, std::uint64_t address, std::uint32_t, void* user) {
    State& s = *static_cast<State*>(user);
    if (s.stopRequested || s.stepping) return;
    // A ROM routine's IRET counts as its service's time (see the block hook).
    if (address >= kRomStart && (s.romRoutine.count(static_cast<std::uint32_t>(address)) != 0 ||
                                 address == kXmsEntry || address == kKeyboardAfterIntercept)) {
      return;
    }
    ++s.eachInstruction;
  }
};

// ---------------------------------------------------------------------------
// State helpers.

namespace {

// The CPU emulator's replaced functions are looked up once, before the first
// PC opens it.
Machine& CheckedForPatches(Machine& machine) {
  const std::string& problem = UnicornPatchesProblem();
  if (!problem.empty()) throw std::runtime_error(problem);
  return machine;
}

}  // namespace

Machine::State::State(Machine& machine)
    : m(CheckedForPatches(machine)),
      mem(static_cast<std::uint8_t*>(
          mmap(nullptr, kAllMemory, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0))),
      blocks(mem == MAP_FAILED ? nullptr : mem, kMemorySize) {
  if (mem == MAP_FAILED) {
    mem = nullptr;
    throw HostMemoryError("cannot allocate the emulated PC's memory");
  }
  watchedMemory.resize(kMemorySize);
  uc_err err = uc_open(UC_ARCH_X86, UC_MODE_16, &uc);
  if (err != UC_ERR_OK) {
    munmap(mem, kAllMemory);
    const std::string text = std::string("cannot start the CPU emulator: ") + uc_strerror(err);
    if (err == UC_ERR_NOMEM) throw HostMemoryError(text);
    throw std::runtime_error(text);
  }
  err = uc_mem_map_ptr(uc, 0, kMemorySize, UC_PROT_ALL, mem);
  if (err == UC_ERR_OK && !MapMemory()) err = UC_ERR_NOMEM;
  uc_hook hook;
  if (err == UC_ERR_OK) {
    err = uc_hook_add(uc, &hook, UC_HOOK_BLOCK, reinterpret_cast<void*>(&Hooks::BlockStart), this,
                      1, 0);
  }
  if (err == UC_ERR_OK) {
    err = uc_hook_add(uc, &hook, UC_HOOK_INTR, reinterpret_cast<void*>(&Hooks::Interrupt), this, 1,
                      0);
  }
  if (err == UC_ERR_OK) {
    err = uc_hook_add(uc, &hook, UC_HOOK_INSN, reinterpret_cast<void*>(&Hooks::Out), this, 1, 0,
                      UC_X86_INS_OUT);
  }
  if (err == UC_ERR_OK) {
    err = uc_hook_add(uc, &hook, UC_HOOK_INSN, reinterpret_cast<void*>(&Hooks::In), this, 1, 0,
                      UC_X86_INS_IN);
  }
  if (err == UC_ERR_OK) {
    err = uc_hook_add(uc, &hook, UC_HOOK_INSN, reinterpret_cast<void*>(&Hooks::Cpuid), this, 1, 0,
                      UC_X86_INS_CPUID);
  }
  if (err != UC_ERR_OK) {
    uc_close(uc);
    munmap(mem, kAllMemory);
    throw std::runtime_error(std::string("cannot set up the CPU emulator: ") + uc_strerror(err));
  }
}

Machine::State::~State() {
  // Dropping every translated block also frees the emulator's per-page
  // records of code, which uc_close would leak.
  uc_ctl_remove_cache(uc, 0, kAllMemory);
  uc_close(uc);
  munmap(mem, kAllMemory);
}

std::uint32_t Machine::State::RegRead(int reg) const {
  // Unicorn fills only as many bytes as the register has, so the zero start keeps the upper bits
  // clear for 16-bit registers.
  std::uint64_t value = 0;
  uc_reg_read(uc, reg, &value);
  return static_cast<std::uint32_t>(value);
}

void Machine::State::RegWrite(int reg, std::uint32_t value) {
  std::uint64_t v = value;
  uc_reg_write(uc, reg, &v);
}

std::uint16_t Machine::State::Seg(int reg) const {
  return static_cast<std::uint16_t>(RegRead(reg));
}

// Both bytes wrap on their own: a word at the last byte of memory takes its high byte from address
// 0.
std::uint16_t Machine::State::Word(std::uint32_t linear) const {
  return static_cast<std::uint16_t>(mem[linear % kMemorySize] |
                                    (mem[(linear + 1) % kMemorySize] << 8));
}

// Writes straight to memory and, unlike WriteBytes, does not drop translated code.
void Machine::State::PutWord(std::uint32_t linear, std::uint16_t value) {
  mem[linear % kMemorySize] = static_cast<std::uint8_t>(value);
  mem[(linear + 1) % kMemorySize] = static_cast<std::uint8_t>(value >> 8);
}

// Inside the block hook IP comes from the block's address: hookLinear 1A10h with CS 0191h (base
// 1910h) gives "0191:0100". Elsewhere EIP is used.
std::string Machine::State::Where() const {
  const std::uint16_t cs = Seg(UC_X86_REG_CS);
  const std::uint32_t ip =
      inBlockHook ? hookLinear - (std::uint32_t{cs} << 4) : RegRead(UC_X86_REG_EIP);
  return Hex(cs, 4) + ":" + Hex(ip & 0xFFFF, 4);
}

// Uses the address recorded for the I/O instruction, because Where would rely on EIP or on the
// block's start.
std::string Machine::State::WhereIo() const {
  const std::uint16_t cs = Seg(UC_X86_REG_CS);
  return Hex(cs, 4) + ":" + Hex((ioAddress - (std::uint32_t{cs} << 4)) & 0xFFFF, 4);
}

// Only records the reason; the caller still has to stop the engine or return.
void Machine::State::Fail(Ending ending, std::string message) {
  if (stopRequested) return;  // the first reason to stop is the one reported
  stopRequested = true;
  m.ending_ = ending;
  m.message_ = std::move(message);
}

// Ends the current round without an ending, so that Run can start again. A Fail after it is
// ignored until Run clears stopRequested.
void Machine::State::StopRun() { stopRequested = true; }

// ---------------------------------------------------------------------------
// Machine.

Machine::Machine() : s_(std::make_unique<State>(*this)) {}

// Defined here because unique_ptr needs the complete State to delete it, and the header only
// declares that type.
Machine::~Machine() = default;

bool Machine::LoadCom(const std::vector<std::uint8_t>& com, std::string* message,
                      StartState start) {
  if (com.empty() || com.size() > kMaxComSize) {
    if (message != nullptr) {
      *message = com.empty() ? "the program is empty"
                             : "the program is " + std::to_string(com.size()) +
                                   " bytes long; a .COM holds at most " +
                                   std::to_string(kMaxComSize) + " bytes";
    }
    return false;
  }
  State& s = *s_;
  instructions_ = 0;
  serviceTime_ = 0;
  keyWaits_ = 0;
  modeAtFirstWait_ = 0;
  exitCode_ = 0;
  grabClock_ = 0;
  ending_ = Ending::None;
  message_.clear();
  grab_.clear();
  s.LayOutMemory(start);
  s.eachInstruction = 0;
  const std::uint32_t psp = std::uint32_t{kProgramSegment} << 4;
  std::memcpy(s.mem + psp + mode13h::kComLoadOffset, com.data(), com.size());
  // DOS pushes a zero word (a return to PSP:0000) once the file is loaded.
  s.PutWord(psp + 0xFFFE, 0);
  uc_ctl_remove_cache(s.uc, 0, kAllMemory);
  s.blocks.Clear();
  s.block = nullptr;
  s.nextWallCheck = 0;
  s.ScheduleEvents();
  s.loaded = true;
  return true;
}

Stop Machine::Run(std::uint64_t instructionBudget, bool stopAtKeyWait,
                  std::chrono::milliseconds timeLimit) {
  State& s = *s_;
  auto stopOf = [this]() {
    switch (ending_) {
      case Ending::Budget:
        return Stop::Budget;
      case Ending::TimeLimit:
        return Stop::TimeLimit;
      case Ending::Fault:
      case Ending::WrongMode:
        return Stop::Fault;
      case Ending::Hang:
        return Stop::Hang;
      default:
        return Stop::Ended;
    }
  };
  if (!s.loaded) {
    s.stopRequested = false;
    s.Fail(Ending::Fault, "no program loaded");
    return Stop::Fault;
  }
  if (ending_ != Ending::None) return stopOf();
  s.budget = instructionBudget;
  s.stopAtKeyWait = stopAtKeyWait;
  s.stopRequested = false;
  s.keyWaitStop = false;
  s.timeLimit = timeLimit;
  s.deadline = std::chrono::steady_clock::now() + timeLimit;
  s.nextWallCheck = Clock();
  s.ScheduleEvents();
  for (;;) {
    s.pcChanged = false;
    s.block = nullptr;
    s.stopRequested = false;
    if (s.vgaHookPending) s.VgaHookNow();
    if (ending_ != Ending::None) return stopOf();
    if (s.flushPending) {
      s.flushPending = false;
      uc_ctl_flush_tlb(s.uc);
      s.blocksSinceFlush = 0;
      s.translatedBytes = 0;
    }
    const std::uint64_t start = (static_cast<std::uint64_t>(Get(Reg::CS)) << 4) + Get(Reg::IP);
    if (s.stepInstructions > 0) {
      // The last instructions before the end of the code segment, one at a
      // time; then IP wraps to 0000h.
      const std::uint32_t steps = s.stepInstructions;
      s.stepInstructions = 0;
      s.stopRequested = false;
      s.stepping = true;
      // The emulator counts instructions only in code translated for it.
      uc_ctl_flush_tlb(s.uc);
      const uc_err stepErr = uc_emu_start(s.uc, start, kNeverReached, 0, steps);
      s.stepping = false;
      s.flushPending = true;
      if (stepErr != UC_ERR_OK && !s.stopRequested) {
        s.Fail(Ending::Fault, UcErrorText(stepErr) + " at " + s.Where());
      }
      instructions_ += steps;
      if (ending_ != Ending::None) return stopOf();
      // The steps ran straight on to the segment's end (the emulator leaves a
      // linear address in EIP after them).
      s.RegWrite(UC_X86_REG_EIP, s.stepEndIp);
      continue;
    }
    s.stoppedAtBlock = false;
    const uc_err err = uc_emu_start(s.uc, start, kNeverReached, 0, 0);
    if (s.stoppedAtBlock && !s.pcChanged) {
      s.RegWrite(UC_X86_REG_EIP,
                 (s.hookLinear - (std::uint32_t{s.Seg(UC_X86_REG_CS)} << 4)) & 0xFFFF);
    }
    if (s.deferredDeliver) {
      s.deferredDeliver = false;
      s.Deliver(s.deferredVector, s.deferredReturnIp);
    }
    if (s.deferredJump) {
      s.deferredJump = false;
      s.RegWrite(UC_X86_REG_CS, s.retryCs);
      s.RegWrite(UC_X86_REG_IP, s.retryIp);
    }
    if (err == UC_ERR_INSN_INVALID && !s.stopRequested && s.InvalidOpcode()) continue;
    if (err != UC_ERR_OK && !s.stopRequested) {
      // The emulator does not say which instruction of its block made a data
      // access fail; the block's start is known.
      const bool data = err == UC_ERR_READ_UNMAPPED || err == UC_ERR_WRITE_UNMAPPED;
      s.Fail(Ending::Fault,
             UcErrorText(err) + (data ? " in the instructions from " : " at ") + s.Where());
    }
    if (ending_ != Ending::None) return stopOf();
    if (s.keyWaitStop) return Stop::KeyWait;
    if (s.idle) {
      // A service waits for a key: the time passes to the next interrupt.
      s.stopRequested = false;
      s.IdleUntilInterrupt();
      if (ending_ != Ending::None) return stopOf();
      if (s.keyWaitStop) return Stop::KeyWait;
      continue;
    }
    if ((s.pcChanged || s.stepInstructions > 0 || s.flushPending) && ending_ == Ending::None) {
      continue;
    }
    if (s.stopRequested) {
      s.Fail(Ending::Fault, "the CPU stopped unexpectedly at " + s.Where());
      return Stop::Fault;
    }
    const std::uint16_t ip = static_cast<std::uint16_t>(Get(Reg::IP));
    const std::uint16_t cs = static_cast<std::uint16_t>(Get(Reg::CS));
    // Once an exception of the program was taken, the emulator stops (as at
    // a triple fault) where a third would come: it is raised here.
    const std::uint32_t here = (std::uint32_t{cs} << 4) + ip;
    if (s.exceptionTaken && s.ContributoryException(here) == 0) {
      s.Interrupt(0);
      if (ending_ != Ending::None) return stopOf();
      continue;
    }
    // The emulator stops by itself at HLT, which waits for the next hardware
    // interrupt: the timer's, at the next tick.
    if (ReadByte(cs, static_cast<std::uint16_t>(ip - 1)) == kHltOpcode) {
      // With interrupts off no interrupt comes: the PC stands still for good,
      // which the watch for a wait sees (and, after the key, a hang).
      s.idleAt = (std::uint32_t{cs} << 4) + static_cast<std::uint16_t>(ip - 1);
      s.idleInService = false;
      s.IdleUntilInterrupt();
      if (ending_ != Ending::None) return stopOf();
      if (s.keyWaitStop) return Stop::KeyWait;
      continue;
    }
    s.Fail(Ending::Fault, "the CPU stopped unexpectedly at " + s.Where());
    return Stop::Fault;
  }
}

void Machine::CountEachInstruction() {
  uc_hook hook;
  // Each call adds another hook, so calling this twice on one machine would double the count.
  uc_hook_add(s_->uc, &hook, UC_HOOK_CODE, reinterpret_cast<void*>(&Hooks::EachInstruction),
              s_.get(), 1, 0);
}

std::uint64_t Machine::EachInstructionCount() const { return s_->eachInstruction; }

void Machine::RouteVideoMemoryThroughTheVga() {
  s_->vgaAlwaysHooked = true;
  s_->VgaFollowChain4();
}

std::uint32_t Machine::Get(Reg reg) const {
  const std::uint32_t value = s_->RegRead(UcReg(reg));
  return IsSixteenBit(reg) ? value & 0xFFFF : value;
}

// For a 16-bit name the upper half of the 32-bit register is left as it is.
void Machine::Set(Reg reg, std::uint32_t value) {
  s_->RegWrite(UcReg(reg), IsSixteenBit(reg) ? value & 0xFFFF : value);
}

std::uint8_t Machine::ReadByte(std::uint16_t segment, std::uint16_t offset) const {
  return s_->mem[((std::uint32_t{segment} << 4) + offset) % kMemorySize];
}

// The second byte stays in the segment: a word at offset FFFFh takes its high byte from offset
// 0000h. ReadBytes instead runs on into the following memory.
std::uint16_t Machine::ReadWord(std::uint16_t segment, std::uint16_t offset) const {
  return static_cast<std::uint16_t>(
      ReadByte(segment, offset) | (ReadByte(segment, static_cast<std::uint16_t>(offset + 1)) << 8));
}

std::vector<std::uint8_t> Machine::ReadBytes(std::uint16_t segment, std::uint16_t offset,
                                             std::size_t count) const {
  std::vector<std::uint8_t> bytes(count);
  const std::uint32_t start = (std::uint32_t{segment} << 4) + offset;
  for (std::size_t i = 0; i < count; ++i) bytes[i] = s_->mem[(start + i) % kMemorySize];
  return bytes;
}

void Machine::WriteBytes(std::uint16_t segment, std::uint16_t offset,
                         const std::vector<std::uint8_t>& bytes) {
  const std::uint32_t start = (std::uint32_t{segment} << 4) + offset;
  for (std::size_t i = 0; i < bytes.size(); ++i) s_->mem[(start + i) % kMemorySize] = bytes[i];
  // Code translated from the old bytes must not run again.
  uc_ctl_remove_cache(s_->uc, start, start + bytes.size());
}

std::vector<std::uint8_t> Machine::Screen() const { return s_->VisibleScreen(); }

std::vector<std::uint8_t> Machine::Picture() const {
  const vga::Dac::Table dac = Dac();
  std::vector<std::uint8_t> picture(dac.begin(), dac.end());
  const std::vector<std::uint8_t> screen = Screen();
  picture.insert(picture.end(), screen.begin(), screen.end());
  return picture;
}

// ---------------------------------------------------------------------------
// Whole runs.

void Machine::SetKey(const Key& key) { s_->key = key; }

bool RunResult::Ended() const {
  return ending == Ending::Int20 || ending == Ending::Int21_4C || ending == Ending::RetToPsp ||
         ending == Ending::Int21_00 || ending == Ending::Int21_31 || ending == Ending::Int27;
}

RunResult RunCom(const std::vector<std::uint8_t>& com, const RunOptions& options) {
  RunResult result;
  Machine machine;
  if (!machine.LoadCom(com, &result.message, options.start)) return result;
  machine.SetKey(options.key);

  const Stop stop =
      machine.Run(options.instructionBudget, /*stopAtKeyWait=*/false, options.timeLimit);
  result.grabbed = machine.Grabbed();
  if (result.grabbed) {
    result.grab = machine.Grab();
    result.modeAtGrab = machine.ModeAtFirstKeyWait();
    result.msToWait = machine.GrabClock() / kInstructionsPerMs;
    result.msAfterKey = (machine.Clock() - machine.GrabClock()) / kInstructionsPerMs;
  }
  result.instructions = machine.Instructions();
  result.finalMode = machine.VideoMode();
  result.ending = machine.GetEnding();
  result.exitCode = machine.ExitCode();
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

bool PortabilityResult::Same() const {
  // Two runs that failed in the same way do not count as the same.
  return reference.ok && junk.ok && reference.grab == junk.grab;
}

PortabilityResult RunComTwice(const std::vector<std::uint8_t>& com, const RunOptions& options) {
  PortabilityResult result;
  RunOptions reference = options;
  reference.start = StartState::Reference;
  RunOptions junk = options;
  junk.start = StartState::Junk;
  // Each run has its own machine, so the two go side by side, or one after
  // the other when no thread can be started for the second.
  std::future<RunResult> junkRun;
  try {
    junkRun = std::async(std::launch::async, [&] { return RunCom(com, junk); });
  } catch (const std::system_error&) {
  }
  result.reference = RunCom(com, reference);
  result.junk = junkRun.valid() ? junkRun.get() : RunCom(com, junk);
  return result;
}

}  // namespace emupc
