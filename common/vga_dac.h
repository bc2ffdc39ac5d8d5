// The VGA's DAC, the one model of it that every part of the toolkit uses:
// the packers when they say what their programs will show, and the screens
// that show a picture.
//
// The DAC holds 256 entries of R, G, B, six bits each. Bytes are written
// through the data port 3C9h after the write index (3C8h) has been set; each
// third byte completes an entry, which then goes live, and the index moves
// to the next entry (after 255 comes 0). Reads through 3C9h after the read
// index (3C7h) has been set give the entries' bytes in the same order. Only
// the low six bits of a written byte are kept.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "common/mode13h.h"

namespace vga {

// What the DAC keeps of a byte written to it.
constexpr std::uint8_t DacValue(std::uint8_t written) {
  return static_cast<std::uint8_t>(written & mode13h::kDacValueMask);
}

// A byte the DAC holds (0..63) as an 8-bit screen level, the way a VGA's
// 6-bit DAC spans the full range: the top two bits repeat below the six.
constexpr std::uint8_t WidenDacValue(std::uint8_t v) {
  return static_cast<std::uint8_t>((v << 2) | (v >> 4));
}

class Dac {
 public:
  static constexpr std::size_t kComponents = 3;  // R, G, B
  static constexpr std::size_t kBytes = mode13h::kDacEntries * kComponents;
  using TableBytes = std::array<std::uint8_t, kBytes>;

  // OUT 3C8h: the entry the next data bytes go to.
  void SetWriteIndex(std::uint8_t entry) {
    writeEntry_ = entry;
    component_ = 0;
  }
  // OUT 3C9h: the next component (R, G, then B) of the current entry.
  void WriteData(std::uint8_t value) {
    latch_[component_] = DacValue(value);
    if (++component_ == kComponents) {
      for (std::size_t c = 0; c < kComponents; ++c)
        table_[kComponents * std::size_t{writeEntry_} + c] = latch_[c];
      writeEntry_ = static_cast<std::uint8_t>(writeEntry_ + 1);
      component_ = 0;
    }
  }
  // OUT 3C7h: the entry the next reads come from.
  void SetReadIndex(std::uint8_t entry) { readByte_ = kComponents * std::size_t{entry}; }
  // IN 3C9h: the next byte of the table.
  std::uint8_t ReadData() {
    const std::uint8_t value = table_[readByte_];
    readByte_ = (readByte_ + 1) % kBytes;
    return value;
  }
  // Replaces the whole table (a mode set loading its default colours).
  void Load(const TableBytes& table) { table_ = table; }

  // Entry e's R, G, B at bytes 3e, 3e + 1, 3e + 2; each 0..63.
  const TableBytes& Table() const { return table_; }

 private:
  TableBytes table_{};
  std::array<std::uint8_t, kComponents> latch_{};
  std::uint8_t writeEntry_ = 0;
  std::size_t component_ = 0;
  std::size_t readByte_ = 0;
};

}  // namespace vga
