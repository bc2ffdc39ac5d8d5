// The keyboard controller (8042): the scan code at port 60h, the status at
// port 64h.
#include "emupc/pc_state.h"

namespace emupc {

namespace {

// Keyboard controller status: system flag, keyboard enabled, and bit 0 while
// a byte waits in port 60h.
constexpr std::uint8_t kKbcIdle = 0x1C, kKbcOutputFull = 0x01;
constexpr std::uint8_t kEscMake = 0x01, kEscBreak = 0x81;  // Esc's scan codes

}  // namespace

bool IsKeyboardPort(std::uint16_t port) { return port == 0x60 || port == 0x64; }

bool Machine::State::KeyboardOut(std::uint16_t, std::uint8_t) {
  return true;  // keyboard commands: nothing to do
}

bool Machine::State::KeyboardIn(std::uint16_t port, std::uint8_t* value) {
  if (port == 0x60) {
    // The first look at the keyboard is a key wait; Esc is pressed then
    // (its make code) and released (its break code).
    serviceAt = WhereIo();
    if (!keyPressed && !KeyWait(false)) return false;
    serviceAt.clear();
    *value = port60Reads++ == 0 ? kEscMake : kEscBreak;
    return true;
  }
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
}

}  // namespace emupc
