// VGA mode 13h as every decoder and the visual checker use it.
#pragma once

#include <cstdint>

namespace mode13h {

inline constexpr std::uint8_t kMode = 0x13;      // 320x200, 256 colours
inline constexpr std::uint8_t kTextMode = 0x03;  // 80x25 text
inline constexpr std::uint16_t kVideoSegment = 0xA000;
inline constexpr unsigned kWidth = 320;
inline constexpr unsigned kHeight = 200;
inline constexpr unsigned kFrameBytes = kWidth * kHeight;  // pixel (x, y) at 320*y + x

inline constexpr std::uint16_t kDacWriteIndexPort = 0x3C8;
inline constexpr std::uint16_t kDacReadIndexPort = 0x3C7;
inline constexpr std::uint16_t kDacDataPort = 0x3C9;
inline constexpr unsigned kDacEntries = 256;
inline constexpr std::uint8_t kDacValueMask = 0x3F;  // the DAC keeps 6 bits

inline constexpr std::uint16_t kComLoadOffset = 0x100;  // DOS loads a .COM here

}  // namespace mode13h
