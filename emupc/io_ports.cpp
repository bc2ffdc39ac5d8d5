// The I/O ports: the timer, the keyboard controller, port 61h, the
// interrupt controller and the VGA's retrace status (the VGA's other ports
// are in vga_ports.cpp). The retrace and the timer run on the
// PC's clock, taken at the very I/O instruction.
#include <algorithm>

#include "common/mode13h.h"
#include "emupc/pc_state.h"

namespace emupc {

namespace {

// The VGA's 70 Hz mode-13h frame: 449 lines, 400 shown, the vertical retrace
// on lines 412 and 413; in each line the last fifth is horizontal blanking.
constexpr std::uint64_t kFrameInstructions = kInstructionsPerMs * 1000 * 1000 / 70086;
constexpr std::uint64_t kFrameLines = 449;
constexpr std::uint64_t kShownLines = 400;
constexpr std::uint64_t kRetraceFirst = 412, kRetraceEnd = 414;
constexpr std::uint8_t kStatusDisplayOff = 0x01, kStatusRetrace = 0x08;

constexpr std::uint64_t kPitHz = 1193182;

// Keyboard controller status: system flag, keyboard enabled, and bit 0 while
// a byte waits in port 60h.
constexpr std::uint8_t kKbcIdle = 0x1C, kKbcOutputFull = 0x01;
constexpr std::uint8_t kEscMake = 0x01, kEscBreak = 0x81;  // Esc's scan codes

std::uint64_t PitTicks(std::uint64_t clock) { return clock * kPitHz / (kInstructionsPerMs * 1000); }

}  // namespace

void Machine::State::BeginIo() {
  const Block* b = block;
  if (b == nullptr || b->ioInsns.empty()) {
    ioAddress = blockAddress;
    ioInstructions = m.instructions_;
    return;
  }
  const unsigned n = std::min<unsigned>(ioCursor, static_cast<unsigned>(b->ioInsns.size() - 1));
  ++ioCursor;
  const unsigned index = b->ioInsns[n];
  ioAddress = b->address + b->starts[index];
  ioInstructions = blockStart + index + 1;
}

std::uint8_t Machine::State::RetraceStatus() const {
  const std::uint64_t now = ioInstructions + m.serviceTime_;
  const std::uint64_t inFrame = (now % kFrameInstructions) * kFrameLines;
  const std::uint64_t line = inFrame / kFrameInstructions;
  const std::uint64_t inLine = inFrame % kFrameInstructions;
  std::uint8_t status = 0;
  if (line >= kRetraceFirst && line < kRetraceEnd) status |= kStatusRetrace;
  if (line >= kShownLines || inLine * 5 >= kFrameInstructions * 4) status |= kStatusDisplayOff;
  return status;
}

std::uint16_t Machine::State::CounterValue(unsigned counter) const {
  const Counter& c = pit[counter];
  const std::uint64_t elapsed = PitTicks(ioInstructions + m.serviceTime_) - PitTicks(c.startClock);
  return static_cast<std::uint16_t>(c.reload - elapsed % c.reload);
}

bool Machine::State::Out(std::uint16_t port, std::uint8_t value, int size) {
  switch (port) {
    case 0x20:
    case 0x60:
    case 0x64:
    case 0xA0:
      return true;  // end of interrupt, keyboard commands: nothing to do
    case 0x21:
      picMask = value;
      return true;
    case 0xA1:
      picSlaveMask = value;
      return true;
    case 0x40:
    case 0x41:
    case 0x42: {
      Counter& c = pit[port - 0x40];
      if (c.access == 1 || (c.access == 3 && !c.writeHighNext)) {
        c.reload = (c.reload & 0xFF00) | value;
      } else {
        c.reload = (c.reload & 0x00FF) | (std::uint32_t{value} << 8);
      }
      if (c.access == 3) c.writeHighNext = !c.writeHighNext;
      if ((c.reload & 0xFFFF) == 0) c.reload = 0x10000;
      c.startClock = ioInstructions + m.serviceTime_;
      return true;
    }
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
    default:
      if (VgaOut(port, value)) return true;
      Fail(Ending::Fault, "OUT to unsupported port " + Hex(port, 4) + "h (" +
                              (size == 1   ? "byte"
                               : size == 2 ? "word"
                                           : "doubleword") +
                              " write) at " + WhereIo());
      return false;
  }
}

bool Machine::State::In(std::uint16_t port, int size, std::uint8_t* value) {
  switch (port) {
    case 0x20:
    case 0xA0:
      *value = 0;
      return true;
    case 0x21:
      *value = picMask;
      return true;
    case 0xA1:
      *value = picSlaveMask;
      return true;
    case 0x40:
    case 0x41:
    case 0x42: {
      Counter& c = pit[port - 0x40];
      const std::uint16_t v = c.latched ? c.latch : CounterValue(port - 0x40u);
      bool high = c.access == 2 || (c.access == 3 && c.highNext);
      *value = static_cast<std::uint8_t>(high ? v >> 8 : v);
      if (c.access == 3) c.highNext = !c.highNext;
      if (c.latched && (c.access != 3 || !c.highNext)) c.latched = false;
      return true;
    }
    case 0x60:
      // The first look at the keyboard is a key wait; Esc is pressed then
      // (its make code) and released (its break code).
      serviceAt = WhereIo();
      if (!keyPressed && !KeyWait(false)) return false;
      serviceAt.clear();
      *value = port60Reads++ == 0 ? kEscMake : kEscBreak;
      return true;
    case 0x64:
      if (!keyPressed) {
        serviceAt = WhereIo();
        const bool waited = KeyWait(false);
        serviceAt.clear();
        if (!waited) return false;
        *value = kKbcIdle;
        return true;
      }
      *value = port60Reads < 2 ? kKbcIdle | kKbcOutputFull : kKbcIdle;
      return true;
    case 0x61: {
      const std::uint64_t ticks = PitTicks(ioInstructions + m.serviceTime_);
      const std::uint8_t refresh = ((ticks / 18) & 1) ? 0x10 : 0x00;
      const std::uint16_t c2 = CounterValue(2);
      const std::uint8_t out2 = c2 < pit[2].reload / 2 ? 0x20 : 0x00;
      *value = static_cast<std::uint8_t>((port61 & 0x0F) | refresh | out2);
      return true;
    }
    default:
      if (VgaIn(port, value)) return true;
      Fail(Ending::Fault, "IN from unsupported port " + Hex(port, 4) + "h (" +
                              (size == 1   ? "byte"
                               : size == 2 ? "word"
                                           : "doubleword") +
                              " read) at " + WhereIo());
      return false;
  }
}

}  // namespace emupc
