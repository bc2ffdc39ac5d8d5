// An emulated DOS PC with a VGA, just large enough to run the decoders that
// the packers write: a 16-bit real-mode x86 (on the Unicorn CPU emulator),
// DOS's .COM loader and termination, BIOS video mode set (13h and 03h), a
// BIOS key wait, and the VGA DAC ports. Everything else a program touches
// (another interrupt or port, an invalid instruction, a CPU exception, a
// memory fault) stops the run with a message that names it and its CS:IP.
//
// RunCom runs a whole program and grabs the picture (DAC and mode-13h frame
// buffer) at its first key wait. The Machine class below gives tests a
// lower-level handle: load a program, run it, then read registers, memory,
// the DAC and the screen. comgrab/isolated_run.h runs RunCom in a child
// process, for programs that might crash the CPU emulator itself.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace emupc {

// Far above what any decoder needs (they run roughly 5 to 30 million
// instructions), so only a program caught in a loop reaches it.
inline constexpr std::uint64_t kDefaultInstructionBudget = 500'000'000;

// A .COM lies at offset 100h of its 64 KB segment; 256 bytes stay free at the
// top, so the largest file DOS would load is FF00h bytes.
inline constexpr std::size_t kMaxComSize = 0xFF00;  // 65280

// The segment the program is loaded into (PSP at offset 0, code at 100h).
inline constexpr std::uint16_t kProgramSegment = 0x1000;

// Memory that the loaded file does not cover holds this byte, so a program
// that reads memory it never wrote sees a conspicuous non-zero value, and one
// that jumps into it stops at once: CCh is INT 3, which faults.
inline constexpr std::uint8_t kFillByte = 0xCC;

// How the run ended.
enum class Ending { None, Int20, Int21_4C, RetToPsp /* via INT 20h at PSP:0 */, Fault, Budget };

// The text naming an ending, e.g. "INT 21h function 4Ch".
const char* EndingName(Ending ending);

struct RunResult {
  bool ok = false;            // grabbed at the first key wait AND ended normally in text mode 3
  bool grabbed = false;       // a key wait happened; `grab` holds the picture then
  std::vector<std::uint8_t> grab;   // 64768-byte RawPicture: DAC (6-bit) then A000:0000..F9FF
  std::string message;        // empty when ok; else the reason (fault with CS:IP, budget, no key wait...)
  std::uint64_t instructions = 0;
  std::uint8_t modeAtGrab = 0;
  std::uint8_t finalMode = 0;
  Ending ending = Ending::None;
};

struct RunOptions {
  std::uint64_t instructionBudget = kDefaultInstructionBudget;
};

// Loads `com` as DOS would, runs it to its end and grabs the picture at the
// first key wait. Sizes outside 1..kMaxComSize give ok = false with a message.
RunResult RunCom(const std::vector<std::uint8_t>& com, const RunOptions& options = {});

// The registers tests may read and set. The 16-bit names are the low halves
// of the 32-bit ones; IP and FLAGS are 16 bits in real mode.
enum class Reg {
  AX, BX, CX, DX, SI, DI, BP, SP,
  EAX, EBX, ECX, EDX, ESI, EDI, EBP, ESP,
  CS, DS, ES, SS, FS, GS,
  IP, FLAGS,
};

// Why Machine::Run returned.
enum class Stop {
  Ended,    // the program ended (INT 20h, INT 21h/4Ch, or a return to PSP:0)
  KeyWait,  // it called for a key and the run was asked to stop there
  Fault,    // something outside the emulated PC; see Machine::Message()
  Budget,   // the instruction budget ran out
};

// One emulated PC. Not copyable; each instance owns its own CPU and memory.
class Machine {
 public:
  // Throws std::runtime_error when the CPU emulator cannot be opened.
  Machine();
  ~Machine();
  Machine(const Machine&) = delete;
  Machine& operator=(const Machine&) = delete;

  // Lays `com` out as DOS does: the memory fill pattern, a PSP whose offset 0
  // holds INT 20h, the file at 100h, a zero word at the top of the stack and
  // the registers DOS sets for a .COM (AX = BX = 0, CX = 00FFh, DX = segment,
  // SI = 0100h, DI = SP = FFFEh, BP = 091Ch, IF set, DF clear). Also resets
  // the video mode to 3, the DAC and the counters. Returns false with
  // `message` set when the size is outside 1..kMaxComSize.
  bool LoadCom(const std::vector<std::uint8_t>& com, std::string* message = nullptr);

  // Runs from the current CS:IP until the program ends, faults, or has run
  // `instructionBudget` instructions in total since LoadCom. A key wait
  // (INT 16h function 00h or 10h) returns a key (AX = 011Bh, Esc) and goes
  // on, unless `stopAtKeyWait`: then Run returns Stop::KeyWait with IP past
  // the INT, and a later Run continues from there.
  Stop Run(std::uint64_t instructionBudget = kDefaultInstructionBudget,
           bool stopAtKeyWait = false);

  // After a Stop::Ended: which way the program ended; Fault / Budget after
  // those stops; None while it has not ended.
  Ending GetEnding() const { return ending_; }
  // The reason of a Fault or Budget stop (names it and its CS:IP); else empty.
  const std::string& Message() const { return message_; }
  // Instructions executed since LoadCom.
  std::uint64_t Instructions() const { return instructions_; }
  // Key waits so far.
  unsigned KeyWaits() const { return keyWaits_; }
  // The BIOS video mode last set (3 after LoadCom).
  std::uint8_t VideoMode() const { return videoMode_; }

  std::uint32_t Get(Reg reg) const;
  void Set(Reg reg, std::uint32_t value);

  // Real-mode memory access; the address is segment * 16 + offset (offsets
  // wrap inside the first megabyte as the linear address does).
  std::uint8_t ReadByte(std::uint16_t segment, std::uint16_t offset) const;
  std::uint16_t ReadWord(std::uint16_t segment, std::uint16_t offset) const;
  std::vector<std::uint8_t> ReadBytes(std::uint16_t segment, std::uint16_t offset,
                                      std::size_t count) const;
  void WriteBytes(std::uint16_t segment, std::uint16_t offset,
                  const std::vector<std::uint8_t>& bytes);

  // The 256 DAC entries, R, G, B each, 6 bits.
  const std::array<std::uint8_t, 768>& Dac() const { return dac_; }
  // Video memory A000:0000..F9FF (64000 bytes).
  std::vector<std::uint8_t> Screen() const;
  // Dac() followed by Screen(): a 64768-byte RawPicture.
  std::vector<std::uint8_t> Picture() const;

  // For the CPU emulator's callbacks only.
  struct Hooks;

 private:
  friend struct Hooks;
  std::string Where() const;  // "CS:IP" of the current instruction
  // Records the first reason to stop; later ones are ignored.
  void Fail(Ending ending, std::string message);
  void SetVideoMode(std::uint8_t mode);
  bool OutByte(std::uint16_t port, std::uint8_t value, int size);
  bool InByte(std::uint16_t port, int size, std::uint8_t* value);

  void* uc_ = nullptr;  // the uc_engine
  bool loaded_ = false;
  std::uint64_t instructions_ = 0;
  // The instruction being executed (linear address and length), as the code
  // hook last saw it: tells a software INT from a CPU exception.
  std::uint64_t insnAddress_ = 0;
  std::uint32_t insnSize_ = 0;
  std::uint64_t budget_ = 0;
  unsigned keyWaits_ = 0;
  std::uint8_t videoMode_ = 0x03;
  Ending ending_ = Ending::None;
  std::string message_;
  bool stopAtKeyWait_ = false;
  bool stopRequested_ = false;  // a hook asked the current run to stop
  bool keyWaitStop_ = false;    // ... because of a key wait
  std::array<std::uint8_t, 768> dac_{};
  unsigned dacWriteIndex_ = 0;  // entry * 3 + component
  unsigned dacReadIndex_ = 0;
};

}  // namespace emupc
