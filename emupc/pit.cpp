// The timer (8253/8254): three counters at 1193182 Hz on the PC's clock, and
// port 61h (the speaker gate, counter 2's output and the refresh toggle).
#include "emupc/pc_state.h"

namespace emupc {

namespace {

constexpr std::uint64_t kPitHz = 1193182;

constexpr std::uint64_t kClockHz = kInstructionsPerMs * 1000;

std::uint64_t PitTicks(std::uint64_t clock) { return clock * kPitHz / kClockHz; }
// The first clock value at which PitTicks reaches `ticks`.
std::uint64_t ClockOfPitTicks(std::uint64_t ticks) {
  return (ticks * kClockHz + kPitHz - 1) / kPitHz;
}

}  // namespace

bool IsPitPort(std::uint16_t port) { return (port >= 0x40 && port <= 0x43) || port == 0x61; }

void Machine::State::ScheduleTimerIrq() {
  // Counter 0 reaches zero every `reload` of its input ticks; IRQ 0 follows.
  const Counter& c = pit[0];
  irq0At = ClockOfPitTicks(PitTicks(c.startClock) + (irq0Count + 1) * c.reload);
}

std::uint16_t Machine::State::CounterValue(unsigned counter) const {
  const Counter& c = pit[counter];
  const std::uint64_t elapsed = PitTicks(ioInstructions + m.serviceTime_) - PitTicks(c.startClock);
  return static_cast<std::uint16_t>(c.reload - elapsed % c.reload);
}

bool Machine::State::PitOut(std::uint16_t port, std::uint8_t value) {
  switch (port) {
    case 0x43: {
      const unsigned counter = value >> 6;
      if (counter == 3) return true;  // read-back command
      Counter& c = pit[counter];
      const std::uint8_t access = (value >> 4) & 3;
      if (access == 0) {
        c.latch = CounterValue(counter);
        c.latched = true;
        c.highNext = false;
      } else {
        c.access = access;
        c.highNext = c.writeHighNext = false;
        c.latched = false;
      }
      return true;
    }
    case 0x61:
      port61 = value;
      return true;
    default: {
      Counter& c = pit[port - 0x40];
      if (c.access == 1 || (c.access == 3 && !c.writeHighNext)) {
        c.reload = (c.reload & 0xFF00) | value;
      } else {
        c.reload = (c.reload & 0x00FF) | (std::uint32_t{value} << 8);
      }
      if (c.access == 3) c.writeHighNext = !c.writeHighNext;
      if ((c.reload & 0xFFFF) == 0) c.reload = 0x10000;
      c.startClock = ioInstructions + m.serviceTime_;
      if (port == 0x40 && !c.writeHighNext) {
        irq0Count = 0;
        ScheduleTimerIrq();
        ScheduleEvents();
      }
      return true;
    }
  }
}

bool Machine::State::PitIn(std::uint16_t port, int size, std::uint8_t* value) {
  switch (port) {
    case 0x43:
      return UnsupportedIn(port, size);  // the mode register is write-only
    case 0x61: {
      const std::uint64_t ticks = PitTicks(ioInstructions + m.serviceTime_);
      const std::uint8_t refresh = ((ticks / 18) & 1) ? 0x10 : 0x00;
      const std::uint16_t c2 = CounterValue(2);
      const std::uint8_t out2 = c2 < pit[2].reload / 2 ? 0x20 : 0x00;
      *value = static_cast<std::uint8_t>((port61 & 0x0F) | refresh | out2);
      return true;
    }
    default: {
      Counter& c = pit[port - 0x40];
      const std::uint16_t v = c.latched ? c.latch : CounterValue(port - 0x40u);
      bool high = c.access == 2 || (c.access == 3 && c.highNext);
      *value = static_cast<std::uint8_t>(high ? v >> 8 : v);
      if (c.access == 3) c.highNext = !c.highNext;
      if (c.latched && (c.access != 3 || !c.highNext)) c.latched = false;
      return true;
    }
  }
}

}  // namespace emupc
