// The keyboard controller (8042) and its ports 60h and 64h.
#include "emupc/keyboard_controller.h"

#include "emupc/pc_state.h"

namespace emupc {

namespace {

// Status: system flag, keyboard enabled (not inhibited), the last write a
// command; bit 0 while a byte waits in port 60h.
constexpr std::uint8_t kStatusIdle = 0x1C, kStatusOutputFull = 0x01;
// Commands that concern the PC beyond the keyboard: the output port (bit 1
// the A20 gate) read and written, and A20 off and on directly.
constexpr std::uint8_t kReadOutputPort = 0xD0, kWriteOutputPort = 0xD1, kA20Off = 0xDD,
                       kA20On = 0xDF;
constexpr std::uint8_t kOutputPortBase = 0xDD, kOutputPortA20 = 0x02;
// After a byte was read, the next one follows this much later (the
// keyboard's serial line).
constexpr std::uint64_t kTransferInstructions = kInstructionsPerMs;

}  // namespace

bool KeyboardController::Load(std::uint64_t now) {
  if (full_ || queue_.empty() || now < loadAt_) return false;
  data_ = queue_.front();
  queue_.pop_front();
  full_ = true;
  return true;
}

std::uint64_t KeyboardController::NextLoad() const {
  return full_ || queue_.empty() ? ~std::uint64_t{0} : loadAt_;
}

std::uint8_t KeyboardController::ReadData(std::uint64_t now) {
  if (full_) {
    full_ = false;
    ++codesRead_;
    loadAt_ = now + kTransferInstructions;
  }
  return data_;
}

std::uint8_t KeyboardController::Status() const {
  return full_ ? kStatusIdle | kStatusOutputFull : kStatusIdle;
}

void KeyboardController::WriteCommand(std::uint8_t command) {
  pendingCommand_ = 0;
  switch (command) {
    case kReadOutputPort:
      data_ = static_cast<std::uint8_t>(kOutputPortBase | (a20_ ? kOutputPortA20 : 0));
      full_ = true;
      return;
    case kWriteOutputPort:
      pendingCommand_ = command;
      return;
    case kA20Off:
      a20_ = false;
      return;
    case kA20On:
      a20_ = true;
      return;
    default:
      return;  // other commands: nothing to do
  }
}

void KeyboardController::WriteData(std::uint8_t value) {
  if (pendingCommand_ == kWriteOutputPort) a20_ = (value & kOutputPortA20) != 0;
  pendingCommand_ = 0;  // a byte for the keyboard itself: nothing to do
}

bool IsKeyboardPort(std::uint16_t port) { return port == 0x60 || port == 0x64; }

bool Machine::State::KeyboardOut(std::uint16_t port, std::uint8_t value) {
  const bool a20 = kbc.A20();
  if (port == 0x60) {
    kbc.WriteData(value);
  } else {
    kbc.WriteCommand(value);
  }
  if (kbc.A20() != a20) SetA20(kbc.A20());
  return true;
}

bool Machine::State::KeyboardIn(std::uint16_t port, std::uint8_t* value) {
  const std::uint64_t now = ioInstructions + m.serviceTime_;
  if (port == 0x60) {
    *value = kbc.ReadData(now);
    ScheduleEvents();
  } else {
    *value = kbc.Status();
  }
  return true;
}

}  // namespace emupc
