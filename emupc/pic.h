// One 8259A interrupt controller: eight request lines, the mask, the lines
// in service until their end of interrupt, and the vector base the
// initialisation words set.
#pragma once

#include <cstdint>

namespace emupc {

class Pic {
 public:
  Pic(std::uint8_t vectorBase, std::uint8_t mask) : base_(vectorBase), imr_(mask) {}

  // The command port (20h, A0h) and the data port (21h, A1h).
  void WriteCommand(std::uint8_t value);
  void WriteData(std::uint8_t value);
  std::uint8_t ReadCommand() const { return readIsr_ ? isr_ : irr_; }
  std::uint8_t ReadData() const { return imr_; }

  // A device raises `line`; it is served when unmasked and no line of the
  // same or a higher priority is in service.
  void Raise(unsigned line) { irr_ |= static_cast<std::uint8_t>(1u << line); }
  // The line served next, or -1.
  int Next() const;
  // The CPU takes `line`: its vector; the line is in service from then.
  std::uint8_t Acknowledge(unsigned line);
  // A non-specific end of interrupt: the highest-priority line in service ends.
  void EndOfInterrupt();
  std::uint8_t Mask() const { return imr_; }
  std::uint8_t InService() const { return isr_; }

 private:
  std::uint8_t base_;
  std::uint8_t imr_;
  std::uint8_t irr_ = 0, isr_ = 0;
  unsigned initWord_ = 0;  // the next initialisation word expected (2 to 4), 0 when none
  bool needIcw4_ = false, single_ = false, autoEoi_ = false, readIsr_ = false;
};

}  // namespace emupc
