// The keyboard controller (8042): the keyboard's scan codes reach port 60h
// one at a time, each raising IRQ 1; bit 0 of the status at port 64h is set
// while a byte waits there. Port 60h keeps the last byte after it was read
// (it reads 00h before the first key, as on the reference PC). The
// controller's output port carries the A20 gate.
#pragma once

#include <cstdint>
#include <deque>

namespace emupc {

class KeyboardController {
 public:
  // The keyboard sends `code` (a make or break code).
  void Send(std::uint8_t code) { queue_.push_back(code); }
  // Moves the next code into port 60h when it is free and its time has
  // come; true when it did (IRQ 1 is raised then).
  bool Load(std::uint64_t now);
  // When the next code can be loaded; ~0 when none waits.
  std::uint64_t NextLoad() const;

  std::uint8_t ReadData(std::uint64_t now);
  std::uint8_t Status() const;
  // A command at port 64h, a data byte at port 60h (for a command that takes
  // one); the A20 gate they may set.
  void WriteCommand(std::uint8_t command);
  void WriteData(std::uint8_t value);
  bool A20() const { return a20_; }
  void SetA20(bool on) { a20_ = on; }
  // Whether the program has read a code the keyboard sent (port 60h read
  // while a byte waited there).
  unsigned CodesRead() const { return codesRead_; }

 private:
  std::deque<std::uint8_t> queue_;
  std::uint8_t data_ = 0;
  bool full_ = false;
  std::uint64_t loadAt_ = 0;
  std::uint8_t pendingCommand_ = 0;
  bool a20_ = false;
  unsigned codesRead_ = 0;
};

}  // namespace emupc
