// The fixed 80186 decoder that heads every entry.com lzwpack writes, and the
// memory map it works in (offsets of the one .COM segment).
//
// The stub sets mode 13h, sends the palette that follows it to the DAC with one
// REP OUTSB, decodes the LZW code stream behind the palette straight into video
// memory, waits for a key, sets text mode 3 and returns to the termination word
// at offset 0. It finds the palette and the stream at fixed offsets, so it is
// written unchanged; its last five bytes are its own variables.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "common/mode13h.h"
#include "common/raw_picture.h"

namespace lzwpack {

inline constexpr std::size_t kStubSize = 302;

// COM offsets of the stub's variables (start values in the stub bytes).
inline constexpr std::uint16_t kNextCodeVar = 0x229;     // word, 258
inline constexpr std::uint16_t kCodeWidthVar = 0x22B;    // byte, 9
inline constexpr std::uint16_t kBitsLeftVar = 0x22C;     // byte, 0
inline constexpr std::uint16_t kBlockLeftVar = 0x22D;    // byte, 0

// Where the file's parts land once DOS has loaded it at 100h.
inline constexpr std::uint16_t kPaletteComOffset = mode13h::kComLoadOffset + kStubSize;  // 22Eh
inline constexpr std::uint16_t kStreamComOffset =
    kPaletteComOffset + raw::kPaletteBytes;                                           // 52Eh

// The decoder's tables, beyond the loaded file.
inline constexpr std::uint16_t kPrefixTable = 0x43AE;  // 4096 words
inline constexpr std::uint16_t kSuffixTable = 0x63AE;  // 4096 bytes
inline constexpr std::uint16_t kPixelStack = 0x73AE;   // 4096 bytes, filled upward

// Everything written after the stub must end below the prefix table: 16768.
inline constexpr std::int32_t kMaxCompressedSize = kPrefixTable - kPaletteComOffset;

static_assert(kPaletteComOffset == 0x22E && kStreamComOffset == 0x52E);
static_assert(kMaxCompressedSize == 16768);

// The stub, byte for byte.
extern const std::array<std::uint8_t, kStubSize> LzwDecoderStub;

}  // namespace lzwpack
