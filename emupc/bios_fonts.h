// The VGA BIOS's character sets, as the reference PC's video BIOS holds them.
#pragma once

#include <array>
#include <cstdint>

namespace emupc {

inline constexpr unsigned kGlyphs = 256;
extern const std::array<std::uint8_t, kGlyphs * 8> kFont8x8;
extern const std::array<std::uint8_t, kGlyphs * 14> kFont8x14;
extern const std::array<std::uint8_t, kGlyphs * 16> kFont8x16;

}  // namespace emupc
