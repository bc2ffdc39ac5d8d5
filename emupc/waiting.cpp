// The person at the keyboard. The PC watches for the program to wait: every
// kSampleInstructions of the clock the block the CPU is in (or the HLT or
// service it waits in) is noted; while those stay within kLoopBlocks blocks
// for kSettleMs, the program runs a small loop. Then the memory below 1 MB,
// the VGA's planes (in unchained mode) and the picture (what the VGA shows
// and the DAC) are copied and compared
// every kCompareMs; when they stay the same for kStillMs (the tick count and
// the stack just below SS:SP aside, which interrupts change), the program is
// waiting. At its first wait the picture the VGA shows is grabbed (refused
// when it is no 320x200 picture in 256 colours: vga_render.h) and the key
// is pressed through the keyboard controller: its make code, and its break
// code kKeyHoldMs later. A wait after the key is a hang.
#include <cstring>

#include "common/mode13h.h"
#include "emupc/pc_state.h"

namespace emupc {

namespace {

constexpr std::uint64_t kSettle = kSettleMs * kInstructionsPerMs;
constexpr std::uint64_t kCompareEvery = kCompareMs * kInstructionsPerMs;
constexpr std::uint64_t kStill = kStillMs * kInstructionsPerMs;
constexpr std::uint64_t kKeyHold = kKeyHoldMs * kInstructionsPerMs;
// What an interrupt may write below SS:SP (its frame and what its handler
// pushes), and the tick count at 0040:006Ch..0070h.
constexpr std::uint32_t kStackSlack = 256;
constexpr std::uint32_t kTicksFrom = kBiosData + bda::kTicks,
                        kTicksEnd = kBiosData + bda::kMidnight + 1;

bool SameExcept(const std::uint8_t* a, const std::uint8_t* b, std::uint32_t size,
                std::uint32_t skipFrom, std::uint32_t skipEnd) {
  skipFrom = std::min(skipFrom, size);
  skipEnd = std::min(std::max(skipEnd, skipFrom), size);
  return std::memcmp(a, b, skipFrom) == 0 &&
         std::memcmp(a + skipEnd, b + skipEnd, size - skipEnd) == 0;
}

}  // namespace

void Machine::State::ResetWatch() {
  loopCount = 0;
  quietSince = Now();
  watching = false;
}

void Machine::State::Sample(std::uint32_t linear) {
  for (unsigned i = 0; i < loopCount; ++i) {
    if (loopBlocks[i] == linear) {
      if (!watching && Now() - quietSince >= kSettle) {
        // A small loop for long enough: the copies to compare against.
        watching = true;
        watchFrom = Now();
        nextCompare = watchFrom + kCompareEvery;
        std::memcpy(watchedMemory.data(), mem, kMemorySize);
        watchedPicture = m.Picture();
        watchedPlanes = vgaHooked ? vram.Planes() : std::vector<std::uint8_t>{};
        watchedStack = (std::uint32_t{Seg(UC_X86_REG_SS)} << 4) +
                       static_cast<std::uint16_t>(RegRead(UC_X86_REG_SP));
      }
      return;
    }
  }
  if (loopCount == kLoopBlocks) ResetWatch();
  loopBlocks[loopCount++] = linear;
}

void Machine::State::Watch() {
  const std::uint32_t stack =
      (std::uint32_t{Seg(UC_X86_REG_SS)} << 4) + static_cast<std::uint16_t>(RegRead(UC_X86_REG_SP));
  // Memory outside the stack's slack and the tick count: compared in three
  // pieces around the two.
  const std::uint32_t slackFrom = stack >= kStackSlack ? stack - kStackSlack : 0;
  bool same = stack == watchedStack && m.Picture() == watchedPicture &&
              (vgaHooked ? vram.Planes() == watchedPlanes : watchedPlanes.empty());
  if (same) {
    same = std::memcmp(watchedMemory.data(), mem, kTicksFrom) == 0 &&
           SameExcept(watchedMemory.data() + kTicksEnd, mem + kTicksEnd, kMemorySize - kTicksEnd,
                      slackFrom > kTicksEnd ? slackFrom - kTicksEnd : 0,
                      stack > kTicksEnd ? stack - kTicksEnd : 0);
  }
  if (!same) {
    ResetWatch();
    return;
  }
  nextCompare = Now() + kCompareEvery;
  if (Now() - watchFrom >= kStill) {
    ResetWatch();
    Waiting();
  }
}

void Machine::State::Waiting() {
  ++m.keyWaits_;
  const std::string at = Where();
  if (keyDown) {
    Fail(Ending::Hang, "the program waits again after the key (at " + at + ")");
    return;
  }
  m.modeAtFirstWait_ = m.videoMode_;
  const VgaFrame frame = RenderScreen();
  if (frame.text && m.videoMode_ != mode13h::kMode) {
    Fail(Ending::WrongMode, "the program waited in video mode " + Hex(m.videoMode_, 2) +
                                "h (for a key, or in a loop that changes nothing); only a "
                                "picture in mode 13h is grabbed (at " +
                                at + ")");
    return;
  }
  if (!frame.refused.empty()) {
    Fail(Ending::WrongMode,
         "the program waited (for a key, or in a loop that changes nothing) showing " +
             frame.refused + "; only a 320x200 picture is grabbed (at " + at + ")");
    return;
  }
  // A 256-colour display is mode 13h's, however it was set; a 16- or
  // 4-colour one is noted as the mode the BIOS set last.
  if (vga.gc[gc::kMode] & gc::kShift256) m.modeAtFirstWait_ = mode13h::kMode;
  const vga::Dac::Table dac = m.Dac();
  m.grab_.assign(dac.begin(), dac.end());
  m.grab_.insert(m.grab_.end(), frame.pixels.begin(), frame.pixels.end());
  m.grabClock_ = Now();
  PressKey();
  if (stopAtKeyWait) {
    keyWaitStop = true;
    stopRequested = true;
  }
}

void Machine::State::PressKey() {
  keyDown = true;
  keyDownAt = Now();
  keyUpAt = keyDownAt + kKeyHold;
  kbc.Send(key.scanCode);
  if (kbc.Load(Now())) RaiseIrq(kKeyboardIrq);
  ScheduleEvents();
}

}  // namespace emupc
