// The two interrupt controllers (8259A, master at 20h, slave at A0h).
#include "emupc/pc_state.h"

namespace emupc {

bool IsPicPort(std::uint16_t port) {
  return port == 0x20 || port == 0x21 || port == 0xA0 || port == 0xA1;
}

bool Machine::State::PicOut(std::uint16_t port, std::uint8_t value) {
  switch (port) {
    case 0x21:
      picMask = value;
      return true;
    case 0xA1:
      picSlaveMask = value;
      return true;
    default:
      return true;  // end of interrupt: nothing to do
  }
}

bool Machine::State::PicIn(std::uint16_t port, std::uint8_t* value) {
  switch (port) {
    case 0x21:
      *value = picMask;
      return true;
    case 0xA1:
      *value = picSlaveMask;
      return true;
    default:
      *value = 0;
      return true;
  }
}

}  // namespace emupc
