// The fixed 210-byte start of every ENTRY.COM that bitpack writes: 80386
// real-mode code that rebuilds the picture from the bit stream behind it,
// followed by the block copy table.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace bitpack {

inline constexpr std::size_t kDecoderCodeBytes = 178;
inline constexpr std::size_t kDecoderTemplateBytes = 210;
// The bit stream follows the template directly; loaded at 100h, it starts at
// 1D2h, where the decoder's bit test reads it.
inline constexpr std::size_t kStreamOffset = kDecoderTemplateBytes;

extern const std::array<std::uint8_t, kDecoderTemplateBytes> kDecoderTemplate;

}  // namespace bitpack
