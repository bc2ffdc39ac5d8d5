#include "compare/display.h"

namespace compare {

// Setting a mode clears the screen: in mode 13h every pixel becomes index 0.
// The DAC keeps what it holds (pixvue loads all of it right after).
void MemoryDisplay::SetMode(std::uint8_t mode) {
  mode_ = mode;
  frame_.fill(0);
}

void MemoryDisplay::LoadDac(std::uint8_t firstEntry, std::span<const std::uint8_t> bytes) {
  dac_.SetWriteIndex(firstEntry);
  for (std::uint8_t b : bytes) dac_.WriteData(b);
}

}  // namespace compare
