// The VGA's colour table (DAC), one model for every part that shows or grabs
// a picture: 256 entries of R, G, B, six bits each.
//
// Bytes written through the data port go to the entry at the write index,
// R, then G, then B; only the low six bits are kept. The colour an entry
// shows changes when its third byte arrives: an entry written only in part
// keeps showing its last complete triple (while a read back through the data
// port already sees the new bytes). After B the write index moves to the next
// entry (after 255 comes 0). Setting an index starts a fresh entry. The PEL
// mask (port 3C6h) is ANDed with each pixel's index before the lookup.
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
  static constexpr std::size_t kEntries = mode13h::kDacEntries;
  static constexpr std::size_t kBytes = kEntries * 3;
  using Table = std::array<std::uint8_t, kBytes>;

  // Port 3C8h: the entry the next data bytes go to.
  void SetWriteIndex(std::uint8_t entry) {
    writeIndex_ = entry;
    writeComponent_ = 0;
    reading_ = false;
  }
  // Port 3C7h (write): the entry the next data reads come from.
  void SetReadIndex(std::uint8_t entry) {
    readIndex_ = entry;
    readComponent_ = 0;
    reading_ = true;
  }
  // Port 3C9h (write): the next component of the current entry.
  void WriteData(std::uint8_t value) {
    const std::size_t at = 3 * std::size_t{writeIndex_};
    stored_[at + writeComponent_] = value & mode13h::kDacValueMask;
    if (++writeComponent_ == 3) {
      for (std::size_t c = 0; c < 3; ++c) shown_[at + c] = stored_[at + c];
      writeIndex_ = static_cast<std::uint8_t>(writeIndex_ + 1);
      writeComponent_ = 0;
    }
  }
  // Port 3C9h (read): the next component from the read index on.
  std::uint8_t ReadData() {
    const std::uint8_t value = stored_[3 * std::size_t{readIndex_} + readComponent_];
    if (++readComponent_ == 3) {
      readIndex_ = static_cast<std::uint8_t>(readIndex_ + 1);
      readComponent_ = 0;
    }
    return value;
  }
  // Port 3C7h (read): 3 after a read index was set, 0 after a write index.
  std::uint8_t State() const { return reading_ ? 3 : 0; }
  // Port 3C8h (read): the write index.
  std::uint8_t WriteIndex() const { return writeIndex_; }

  // Port 3C6h.
  void SetPelMask(std::uint8_t mask) { pelMask_ = mask; }
  std::uint8_t PelMask() const { return pelMask_; }

  // Sets whole entries at once, as the BIOS palette calls do.
  void SetEntry(std::uint8_t entry, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    const std::size_t at = 3 * std::size_t{entry};
    stored_[at] = shown_[at] = r & mode13h::kDacValueMask;
    stored_[at + 1] = shown_[at + 1] = g & mode13h::kDacValueMask;
    stored_[at + 2] = shown_[at + 2] = b & mode13h::kDacValueMask;
  }
  void Load(const Table& table) {
    for (std::size_t e = 0; e < kEntries; ++e) {
      SetEntry(static_cast<std::uint8_t>(e), table[3 * e], table[3 * e + 1], table[3 * e + 2]);
    }
  }
  // An entry as the data port reads it back.
  const Table& Stored() const { return stored_; }

  // Entry e's colour as the screen shows a pixel of index e (through the PEL
  // mask): R, G, B at bytes 3e, 3e + 1, 3e + 2; each 0..63.
  Table Shown() const {
    Table out{};
    for (std::size_t e = 0; e < kEntries; ++e) {
      const std::size_t from = 3 * (e & pelMask_);
      for (std::size_t c = 0; c < 3; ++c) out[3 * e + c] = shown_[from + c];
    }
    return out;
  }
  // The entries' last complete triples, without the PEL mask.
  const Table& Complete() const { return shown_; }

 private:
  Table stored_{};
  Table shown_{};
  std::uint8_t writeIndex_ = 0;
  std::size_t writeComponent_ = 0;
  std::uint8_t readIndex_ = 0;
  std::size_t readComponent_ = 0;
  bool reading_ = false;
  std::uint8_t pelMask_ = 0xFF;
};

}  // namespace vga
