// The PC's time: everything that happens by the clock (instructions plus the
// services' counts) rather than by an instruction: the timer's interrupt,
// the keyboard's codes, the person at the keyboard, the wall-clock limit.
// Each is an event at a clock value; the CPU glue calls TimeEvents at the
// start of the first block at or past the earliest one.
#include <algorithm>

#include "emupc/pc_state.h"

namespace emupc {

namespace {

// How often (in instructions of the PC's clock) the wall clock is read.
constexpr std::uint64_t kWallCheckInterval = 1u << 20;

}  // namespace

void Machine::State::ScheduleEvents() {
  std::uint64_t next = std::min({irq0At, nextWallCheck, nextSample, kbc.NextLoad()});
  if (watching) next = std::min(next, nextCompare);
  if (keyDown && !keyUp) next = std::min(next, keyUpAt);
  if (keyDown) next = std::min(next, keyDownAt + kHangAfterKey);
  nextEvent = next;
}

void Machine::State::TimeEvents() {
  const std::uint64_t now = Now();
  if (now >= irq0At) {
    // Requests the controller could not pass on while one was pending are
    // lost, as on a PC.
    RaiseIrq(kTimerIrq);
    while (irq0At <= now) {
      ++irq0Count;
      ScheduleTimerIrq();
    }
  }
  if (keyDown && !keyUp && now >= keyUpAt) {
    kbc.Send(static_cast<std::uint8_t>(key.scanCode | kBreakBit));
    keyUp = true;
  }
  if (kbc.Load(now)) RaiseIrq(kKeyboardIrq);
  if (now >= nextSample) {
    Sample(inBlockHook ? hookLinear : idleAt);
    nextSample = now + kSampleInstructions;
  }
  if (watching && now >= nextCompare) Watch();
  if (keyDown && now >= keyDownAt + kHangAfterKey && !stopRequested) {
    Fail(Ending::Hang, "the program was still running " + std::to_string(kHangAfterKeyMs / 1000) +
                           " s (emulated) after the key, at " + Where());
  }
  if (now >= nextWallCheck) {
    nextWallCheck = now + kWallCheckInterval;
    if (std::chrono::steady_clock::now() >= deadline) {
      const auto ms = timeLimit.count();
      const std::string limit =
          ms % 1000 == 0 ? std::to_string(ms / 1000) + " s" : std::to_string(ms) + " ms";
      Fail(Ending::TimeLimit,
           "the program ran past the time limit of " + limit + " (at " + Where() + ")");
    }
  }
  ScheduleEvents();
}

bool Machine::State::OverBudget() {
  if (m.Clock() <= budget) return false;
  Fail(Ending::Budget, "the program ran past the instruction budget of " + std::to_string(budget) +
                           " instructions (at " + Where() + ")");
  return true;
}

void Machine::State::IdleUntilInterrupt() {
  // The time passes to each event in turn until one brings an interrupt the
  // CPU takes.
  idle = true;
  for (;;) {
    if (irqPending) {
      const bool enabled = idleInService || (RegRead(UC_X86_REG_EFLAGS) & kInterruptFlag) != 0;
      if (enabled && master.Next() >= 0) break;
    }
    if (nextEvent > m.Clock()) m.serviceTime_ += nextEvent - m.Clock();
    TimeEvents();
    if (stopRequested || OverBudget()) break;
  }
  idle = false;
}

}  // namespace emupc
