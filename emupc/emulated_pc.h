// An emulated DOS PC with a VGA, laid out and answering as the reference PC
// (DOSBox 0.74, machine svga_s3) does for a .COM program: a 16-bit real-mode
// x86 on the Unicorn CPU emulator; the start-up memory (zeroed memory, a full
// PSP, the interrupt table, the BIOS data area with its keyboard buffer and
// tick count, the ROM fonts); BIOS and DOS services behind the interrupt
// table; the VGA's DAC, retrace and sequencer/CRTC ports, the timer and its
// IRQ 0, the keyboard controller and its IRQ 1, the interrupt controllers,
// the A20 gate and 16 MB of memory. Time on this PC is its instruction count
// (plus the services' shares and the time spent waiting for an interrupt):
// the timer, the retrace and the keyboard advance with it. Anything else a program touches (another
// service or port, an invalid instruction, a CPU exception) stops the run with a message naming it
// and its CS:IP. The README's comgrab section lists what the PC provides.
//
// RunCom runs a whole program, grabs the picture (DAC and mode-13h frame
// buffer) when it waits, presses the key, and tells how it ended. The Machine class gives tests a
// lower-level handle: load a program, run it, then read registers, memory,
// the DAC and the screen. emupc/isolated_run.h runs RunCom in a child
// process, for programs that might crash the CPU emulator itself.
#pragma once

#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/vga_dac.h"
#include "emupc/keys.h"

namespace emupc {

// Far above what any decoder needs (they run roughly 5 to 80 million
// instructions), so only a program caught in a loop reaches it.
inline constexpr std::uint64_t kDefaultInstructionBudget = 500'000'000;
// The wall-clock limit beside the budget.
inline constexpr std::chrono::milliseconds kDefaultTimeLimit{30'000};

// A BIOS or DOS service runs on the host in one step; towards the budget and
// the PC's clock it counts as this many instructions (a ROM routine's own
// work), a video mode set (which clears the screen) as kModeSetInstructions.
inline constexpr std::uint64_t kServiceInstructions = 200;
inline constexpr std::uint64_t kModeSetInstructions = 65536;

// The PC's speed: instructions per millisecond of its time (the reference
// PC's default for real-mode programs).
inline constexpr std::uint64_t kInstructionsPerMs = 3000;

// When a program waits (the README's comgrab section tells how it is
// decided), in milliseconds of the PC's time: it runs a small loop (or
// halts, or waits in a service) for kSettleMs, then its memory and its
// picture stay the same for kStillMs, compared every kCompareMs. The key is
// held down kKeyHoldMs; a program still running kHangAfterKeyMs after the key
// went down hangs.
inline constexpr std::uint64_t kSettleMs = 100, kStillMs = 1000, kCompareMs = 100;
inline constexpr std::uint64_t kKeyHoldMs = 100, kHangAfterKeyMs = 5000;

// A .COM lies at offset 100h of its 64 KB segment; 256 bytes stay free at the
// top, so the largest file DOS would load is FF00h bytes.
inline constexpr std::size_t kMaxComSize = 0xFF00;  // 65280

// The segment the program is loaded into (PSP at offset 0, code at 100h), as
// on the reference PC.
inline constexpr std::uint16_t kProgramSegment = 0x0191;

// How the run ended.
enum class Ending {
  None,
  Int20,
  Int21_4C,
  RetToPsp /* via INT 20h at PSP:0 */,
  Int21_00,
  Int21_31 /* stayed resident */,
  Int27 /* stayed resident */,
  Fault,
  Budget,
  TimeLimit,
  WrongMode,
  Hang /* still running, or waiting again, after the key */,
  // The host lacked what the run needs (memory, a process, a file handle):
  // no verdict on the program.
  HostFailure,
};
inline constexpr Ending kLastEnding = Ending::HostFailure;

// The text naming an ending, e.g. "INT 21h function 4Ch".
const char* EndingName(Ending ending);

struct RunResult {
  bool ok = false;  // grabbed at the wait AND then ended normally in text mode 3
  bool grabbed =
      false;  // the program waited in mode 13h; `grab` holds the picture, the key was pressed
  std::vector<std::uint8_t> grab;  // 64768-byte RawPicture: DAC (6-bit) then what the VGA shows
  std::string message;  // empty when ok; else the reason (fault with CS:IP, budget, no key wait...)
  std::uint64_t instructions = 0;  // instructions the program's CPU executed
  std::uint8_t modeAtGrab = 0;
  std::uint8_t finalMode = 0;
  Ending ending = Ending::None;
  std::uint8_t exitCode = 0;     // AL of INT 21h AH=4Ch; 0 for the other endings
  std::uint64_t msToWait = 0;    // the PC's time (ms) from the start to the grab
  std::uint64_t msAfterKey = 0;  // the PC's time (ms) from the key to the end of the run
  // Whether the program ran to an end (INT 20h, INT 21h 00h/4Ch, a return
  // to the PSP) after the picture was grabbed.
  bool Ended() const;
};

// What a run starts from beside the program: the reference PC's state, or
// junk in the memory past the program and in the upper halves of the 32-bit
// registers (a real PC need not have zeros there).
enum class StartState { Reference, Junk };

struct RunOptions {
  std::uint64_t instructionBudget = kDefaultInstructionBudget;
  std::chrono::milliseconds timeLimit = kDefaultTimeLimit;
  StartState start = StartState::Reference;
  Key key = SpaceKey();  // the key pressed at the wait
};

// Loads `com` as DOS would, runs it to its end and grabs the picture when it
// waits (then presses options.key). Sizes outside 1..kMaxComSize give ok = false with a message.
RunResult RunCom(const std::vector<std::uint8_t>& com, const RunOptions& options = {});

// Both runs of a program: from the reference state and from junk.
struct PortabilityResult {
  RunResult reference;
  RunResult junk;
  // Both ran ok and grabbed the same picture.
  bool Same() const;
};
inline constexpr const char* kPortabilityWarning =
    "relies on zeroed memory or registers; a real PC may show otherwise";
// Both runs go side by side, each on its own machine.
PortabilityResult RunComTwice(const std::vector<std::uint8_t>& com, const RunOptions& options = {});

// The registers tests may read and set. The 16-bit names are the low halves
// of the 32-bit ones; IP and FLAGS are 16 bits in real mode.
enum class Reg {
  AX,
  BX,
  CX,
  DX,
  SI,
  DI,
  BP,
  SP,
  EAX,
  EBX,
  ECX,
  EDX,
  ESI,
  EDI,
  EBP,
  ESP,
  CS,
  DS,
  ES,
  SS,
  FS,
  GS,
  IP,
  FLAGS,
};

// Why Machine::Run returned.
enum class Stop {
  Ended,      // the program ended (INT 20h, INT 21h/00h or 4Ch, or a return to PSP:0)
  KeyWait,    // it waited for a key and the run was asked to stop there
  Fault,      // something outside the emulated PC; see Machine::Message()
  Budget,     // the instruction budget ran out
  TimeLimit,  // the wall-clock limit ran out
  Hang,       // it went on running, or waited again, after the key
};

// What Machine's constructor throws when the host lacks the memory for the
// PC; any other failure to start the CPU emulator is a std::runtime_error.
struct HostMemoryError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// One emulated PC. Not copyable; each instance owns its own CPU and memory.
class Machine {
 public:
  // Throws HostMemoryError or std::runtime_error (see above) when the PC
  // cannot be set up.
  Machine();
  ~Machine();
  Machine(const Machine&) = delete;
  Machine& operator=(const Machine&) = delete;

  // Lays `com` out as DOS does (see the file comment) with the registers DOS
  // sets for a .COM (AX = BX = 0, CX = 00FFh, DX = segment, SI = 0100h,
  // DI = SP = FFFEh, BP = 091Ch, FLAGS 7202h). Also resets the video mode to
  // 3, the DAC, the clock and the counters. Returns false with `message` set
  // when the size is outside 1..kMaxComSize.
  bool LoadCom(const std::vector<std::uint8_t>& com, std::string* message = nullptr,
               StartState start = StartState::Reference);

  // Runs from the current CS:IP until the program ends, faults, or has used
  // `instructionBudget` in total since LoadCom (instructions plus the
  // services' counts), or `timeLimit` of wall-clock time in this call. When
  // the program waits (see the README's comgrab section) the picture is
  // grabbed (see Grabbed()) and the key pressed; a program still running
  // 5 s of the PC's time after the key, or waiting again, hangs (Stop::Hang).
  // With `stopAtKeyWait`, Run returns Stop::KeyWait at the wait, just after
  // the key went down; a later Run continues from there.
  Stop Run(std::uint64_t instructionBudget = kDefaultInstructionBudget, bool stopAtKeyWait = false,
           std::chrono::milliseconds timeLimit = kDefaultTimeLimit);

  // After a Stop::Ended: which way the program ended; the failure kind after
  // the other stops; None while it has not ended.
  Ending GetEnding() const { return ending_; }
  // The reason of a failed stop (names it and its CS:IP); else empty.
  const std::string& Message() const { return message_; }
  // Instructions the CPU executed since LoadCom.
  std::uint64_t Instructions() const { return instructions_; }
  // The PC's clock: instructions plus what the services counted.
  std::uint64_t Clock() const { return instructions_ + serviceTime_; }
  // Waits so far (1 at the grab; 2 when it waited again after the key).
  unsigned KeyWaits() const { return keyWaits_; }
  // The key pressed at the wait (space unless set before the run).
  void SetKey(const Key& key);
  // The PC's clock at the grab.
  std::uint64_t GrabClock() const { return grabClock_; }
  // AL of the INT 21h AH=4Ch that ended the program.
  std::uint8_t ExitCode() const { return exitCode_; }
  // The BIOS video mode last set (3 after LoadCom).
  std::uint8_t VideoMode() const { return videoMode_; }
  // The picture at the wait (when it was in mode 13h).
  bool Grabbed() const { return !grab_.empty(); }
  const std::vector<std::uint8_t>& Grab() const { return grab_; }
  std::uint8_t ModeAtFirstKeyWait() const { return modeAtFirstWait_; }

  // A second, plain count for tests: one callback per instruction the CPU
  // emulator starts (it starts an instruction twice when the instruction
  // rewrote its own block). Call before LoadCom; slow.
  void CountEachInstruction();
  std::uint64_t EachInstructionCount() const;
  // For tests: every access to A000:0000-FFFF goes through the VGA's model
  // of its memory (the hooks), chained too, instead of straight to guest
  // memory; what the program sees and shows must not change. Slow.
  void RouteVideoMemoryThroughTheVga();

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

  // The DAC as the screen shows it: 256 entries, R, G, B each, 6 bits.
  vga::Dac::Table Dac() const { return dac_.Shown(); }
  // Video memory A000:0000..F9FF (64000 bytes).
  std::vector<std::uint8_t> Screen() const;
  // Dac() followed by Screen(): a 64768-byte RawPicture.
  std::vector<std::uint8_t> Picture() const;

  // For the CPU emulator's callbacks only.
  struct Hooks;
  struct State;

 private:
  friend struct Hooks;
  std::unique_ptr<State> s_;
  std::uint64_t instructions_ = 0;
  std::uint64_t serviceTime_ = 0;
  unsigned keyWaits_ = 0;
  std::uint8_t videoMode_ = 0x03;
  std::uint8_t modeAtFirstWait_ = 0;
  std::uint8_t exitCode_ = 0;
  std::uint64_t grabClock_ = 0;
  Ending ending_ = Ending::None;
  std::string message_;
  std::vector<std::uint8_t> grab_;
  vga::Dac dac_;
};

}  // namespace emupc
