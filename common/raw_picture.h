// The competition picture as it lies in a file or buffer: 256 palette entries
// of R, G, B (VGA DAC values 0..63), then 320x200 pixel indices, top row first.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace raw {

inline constexpr std::size_t kWidth = 320;
inline constexpr std::size_t kHeight = 200;
inline constexpr std::size_t kPixelCount = kWidth * kHeight;  // 64000
inline constexpr std::size_t kPaletteEntries = 256;
inline constexpr std::size_t kBytesPerEntry = 3;                                // R, G, B
inline constexpr std::size_t kPaletteBytes = kPaletteEntries * kBytesPerEntry;  // 768
inline constexpr std::size_t kPaletteOffset = 0;
inline constexpr std::size_t kPixelOffset = kPaletteBytes;             // 768
inline constexpr std::size_t kFileSize = kPaletteBytes + kPixelCount;  // 64768 (FD00h)
inline constexpr unsigned kMaxDacValue = 63;

// The palette entries of a whole raw picture that its pixels use and that
// hold a value above kMaxDacValue, which no VGA DAC shows; empty when none.
inline std::vector<unsigned> EntriesAboveDacRange(const std::uint8_t* picture) {
  std::array<bool, kPaletteEntries> used{};
  for (std::size_t i = 0; i < kPixelCount; ++i) used[picture[kPixelOffset + i]] = true;
  std::vector<unsigned> entries;
  for (unsigned e = 0; e < kPaletteEntries; ++e) {
    if (!used[e]) continue;
    for (std::size_t c = 0; c < kBytesPerEntry; ++c)
      if (picture[kPaletteOffset + e * kBytesPerEntry + c] > kMaxDacValue) {
        entries.push_back(e);
        break;
      }
  }
  return entries;
}

static_assert(kFileSize == 0xFD00);

}  // namespace raw
