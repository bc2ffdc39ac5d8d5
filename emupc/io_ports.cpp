// The I/O bus: each port goes to the device that answers it (the VGA, the
// timer, the interrupt controllers, the keyboard controller); a port no
// device answers stops the run with a message. (Port 92h, the A20 gate, is
// in memory_map.cpp.) Every device takes the PC's
// clock at the very I/O instruction (BeginIo).
#include <algorithm>

#include "emupc/pc_state.h"

namespace emupc {

namespace {

const char* AccessName(int size) { return size == 1 ? "byte" : size == 2 ? "word" : "doubleword"; }

}  // namespace

// Works out which I/O instruction of the current block is executing, and its time. It has to run
// before In or Out, whose clock readings rest on ioInstructions. Without a block or a list of its
// I/O instructions, the block's address and the machine's own count serve instead.
void Machine::State::BeginIo() {
  const Block* b = block;
  if (b == nullptr || b->ioInsns.empty()) {
    ioAddress = blockAddress;
    ioInstructions = m.instructions_;
    return;
  }
  // ioCursor counts the port accesses seen in this block. Accesses beyond the list stay on its
  // last entry, and the test for an empty list above keeps size() - 1 from wrapping.
  const unsigned n = std::min<unsigned>(ioCursor, static_cast<unsigned>(b->ioInsns.size() - 1));
  ++ioCursor;
  const unsigned index = b->ioInsns[n];
  ioAddress = b->address + b->starts[index];
  // The clock includes the I/O instruction itself: with blockStart 1000 and index 2, the third
  // instruction, it reads 1003.
  ioInstructions = blockStart + index + 1;
}

bool Machine::State::Out(std::uint16_t port, std::uint8_t value, int size) {
  if (IsVgaPort(port)) return VgaOut(port, value, size);
  if (IsPitPort(port)) return PitOut(port, value);
  if (IsPicPort(port)) return PicOut(port, value);
  if (IsKeyboardPort(port)) return KeyboardOut(port, value);
  if (IsSystemPort(port)) return SystemPortOut(port, value);
  return UnsupportedOut(port, size);
}

bool Machine::State::In(std::uint16_t port, int size, std::uint8_t* value) {
  if (IsVgaPort(port)) return VgaIn(port, size, value);
  if (IsPitPort(port)) return PitIn(port, size, value);
  if (IsPicPort(port)) return PicIn(port, value);
  if (IsKeyboardPort(port)) return KeyboardIn(port, value);
  if (IsSystemPort(port)) return SystemPortIn(port, value);
  return UnsupportedIn(port, size);
}

bool Machine::State::UnsupportedOut(std::uint16_t port, int size) {
  Fail(Ending::Fault, "OUT to unsupported port " + Hex(port, 4) + "h (" + AccessName(size) +
                          " write) at " + WhereIo());
  return false;
}

bool Machine::State::UnsupportedIn(std::uint16_t port, int size) {
  Fail(Ending::Fault, "IN from unsupported port " + Hex(port, 4) + "h (" + AccessName(size) +
                          " read) at " + WhereIo());
  return false;
}

}  // namespace emupc
