// The two interrupt controllers (8259A, master at 20h, slave at A0h on the
// master's line 2).
#include "emupc/pic.h"

#include "emupc/pc_state.h"

namespace emupc {

namespace {

constexpr std::uint8_t kIcw1 = 0x10, kIcw1NeedsIcw4 = 0x01, kIcw1Single = 0x02;
constexpr std::uint8_t kOcw3 = 0x08, kOcw3ReadRegister = 0x02, kOcw3ReadIsr = 0x01;
constexpr std::uint8_t kOcw2Eoi = 0x20, kOcw2Specific = 0x40;
constexpr std::uint8_t kIcw4AutoEoi = 0x02;

}  // namespace

void Pic::WriteCommand(std::uint8_t value) {
  if (value & kIcw1) {
    needIcw4_ = (value & kIcw1NeedsIcw4) != 0;
    single_ = (value & kIcw1Single) != 0;
    autoEoi_ = false;
    imr_ = 0;
    isr_ = 0;
    irr_ = 0;
    readIsr_ = false;
    initWord_ = 2;
    return;
  }
  if (value & kOcw3) {
    if (value & kOcw3ReadRegister) readIsr_ = (value & kOcw3ReadIsr) != 0;
    return;
  }
  if (value & kOcw2Eoi) {
    if (value & kOcw2Specific) {
      isr_ = static_cast<std::uint8_t>(isr_ & ~(1u << (value & 7)));
    } else {
      EndOfInterrupt();
    }
  }
}

void Pic::WriteData(std::uint8_t value) {
  switch (initWord_) {
    case 2:
      base_ = value & 0xF8;
      initWord_ = single_ ? (needIcw4_ ? 4 : 0) : 3;
      return;
    case 3:
      initWord_ = needIcw4_ ? 4 : 0;
      return;
    case 4:
      autoEoi_ = (value & kIcw4AutoEoi) != 0;
      initWord_ = 0;
      return;
    default:
      imr_ = value;
  }
}

int Pic::Next() const {
  const unsigned ready = irr_ & ~imr_;
  for (unsigned line = 0; line < 8; ++line) {
    if (isr_ & (1u << line)) return -1;  // the same or a higher priority is in service
    if (ready & (1u << line)) return static_cast<int>(line);
  }
  return -1;
}

std::uint8_t Pic::Acknowledge(unsigned line) {
  irr_ = static_cast<std::uint8_t>(irr_ & ~(1u << line));
  if (!autoEoi_) isr_ = static_cast<std::uint8_t>(isr_ | (1u << line));
  return static_cast<std::uint8_t>(base_ + line);
}

void Pic::EndOfInterrupt() {
  for (unsigned line = 0; line < 8; ++line) {
    if (isr_ & (1u << line)) {
      isr_ = static_cast<std::uint8_t>(isr_ & ~(1u << line));
      return;
    }
  }
}

bool IsPicPort(std::uint16_t port) {
  return port == 0x20 || port == 0x21 || port == 0xA0 || port == 0xA1;
}

bool Machine::State::PicOut(std::uint16_t port, std::uint8_t value) {
  Pic& p = port < 0xA0 ? master : slave;
  if (port & 1) {
    p.WriteData(value);
  } else {
    p.WriteCommand(value);
  }
  UpdateIrqPending();
  return true;
}

bool Machine::State::PicIn(std::uint16_t port, std::uint8_t* value) {
  const Pic& p = port < 0xA0 ? master : slave;
  *value = (port & 1) ? p.ReadData() : p.ReadCommand();
  return true;
}

}  // namespace emupc
