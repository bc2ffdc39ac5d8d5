// A display for tests: it keeps a log of every operation and, at each key
// wait, a copy of what a screen would show at that moment.
#pragma once

#include <string>
#include <vector>

#include "compare/display.h"

namespace compare {

class RecordingDisplay : public MemoryDisplay {
 public:
  // What the screen holds while the program waits for a key.
  struct Shot {
    std::uint8_t mode;
    FrameBuffer frame;
    std::array<std::uint8_t, VgaDac::kBytes> dac;
    std::string caption;
  };

  void SetMode(std::uint8_t mode) override;
  void LoadDac(std::uint8_t firstEntry, std::span<const std::uint8_t> bytes) override;
  void WaitKey() override;

  // One line per operation: "mode 13h", "mode 03h", "dac 0+768", "key".
  const std::vector<std::string>& Log() const { return log_; }
  const std::vector<Shot>& Shots() const { return shots_; }

 protected:
  // Called after each operation has been logged; lets a test look around.
  virtual void Logged() {}

 private:
  void Note(std::string line);
  std::vector<std::string> log_;
  std::vector<Shot> shots_;
};

}  // namespace compare
