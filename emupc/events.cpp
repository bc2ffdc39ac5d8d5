// The PC's time: everything that happens by the clock (instructions plus the
// services' counts) rather than by an instruction: the timer's interrupt,
// the keyboard's codes, the person at the keyboard, the wall-clock limit.
// Each is an event at a clock value; the CPU glue calls TimeEvents at the
// start of the first block at or past the earliest one.
#include <algorithm>
#include <cstdio>
#include <string>

#include "emupc/pc_state.h"

namespace emupc {

namespace {

// How often (in instructions of the PC's clock) the wall clock is read, and
// how often in units of a service's own work (about a millisecond of it).
constexpr std::uint64_t kWallCheckInterval = 1u << 20;
constexpr std::uint64_t kHostWorkPerWallCheck = 1u << 18;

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
    InTime();
  }
  ScheduleEvents();
}

bool Machine::State::InTime() {
  if (stopRequested) return false;
  hostWork = 0;
  if (std::chrono::steady_clock::now() < deadline) return true;
  const auto ms = timeLimit.count();
  const std::string limit =
      ms % 1000 == 0 ? std::to_string(ms / 1000) + " s" : std::to_string(ms) + " ms";
  Fail(Ending::TimeLimit, "the program ran past the wall-clock time limit of " + limit + " (at " +
                              (serviceAt.empty() ? Where() : serviceAt) + ")");
  return false;
}

bool Machine::State::HostWork(std::uint64_t units) {
  if (stopRequested) return false;
  hostWork += units;
  return hostWork < kHostWorkPerWallCheck || InTime();
}

std::string Machine::State::BudgetMessage() const {
  const std::uint64_t executed = m.instructions_, counted = m.serviceTime_;
  const std::string at = " (at " + Where() + ")";
  if (counted <= executed) {
    std::string text = "the program ran past the instruction budget of " + std::to_string(budget) +
                       " instructions" + at;
    if (counted > 0) {
      text += ": it executed " + std::to_string(executed) + ", its BIOS and DOS calls count for " +
              std::to_string(counted);
    }
    return text;
  }
  // Most of the clock went on services, mode sets and waits: what ran out
  // is emulated time.
  char seconds[32];
  std::snprintf(seconds, sizeof seconds, "%.1f",
                static_cast<double>(budget) / static_cast<double>(kInstructionsPerMs * 1000));
  return std::string("the program ran past the emulated time limit of ") + seconds + " s" + at +
         ": it executed " + std::to_string(executed) +
         " instructions, and its BIOS and DOS calls, mode sets and HLT waits took the rest of " +
         "the budget of " + std::to_string(budget) + " instructions' time (" +
         std::to_string(kInstructionsPerMs) + " a millisecond)";
}

bool Machine::State::OverBudget() {
  if (m.Clock() <= budget) return false;
  Fail(Ending::Budget, BudgetMessage());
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
