// The competition picture as it lies in a file or buffer: 256 palette entries
// of R, G, B (VGA DAC values 0..63), then 320x200 pixel indices, top row first.
#pragma once

#include <cstddef>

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

static_assert(kFileSize == 0xFD00);

}  // namespace raw
