// The picture in the order in which the decoder rebuilds it in video memory,
// and the eight block copies that finish it.
//
// Every position of the packer is an offset into the ScreenImage: offsets 0 to
// 63999 hold the 64000 pixels (pixel (x, y) at 320*y + x), offsets 64000 to
// 64767 the 768 palette bytes (entry i at 64000 + 3*i: R, G, B). The decoder
// writes the byte of position p to video memory at A000h:p; the palette part
// lies beyond the visible screen, from where it is sent to the DAC.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "common/mode13h.h"
#include "common/raw_picture.h"

namespace bitpack {

inline constexpr std::size_t kScreenImageBytes = raw::kFileSize;  // 64768 (FD00h)
inline constexpr std::size_t kPalettePosition = raw::kPixelCount;  // 64000 (FA00h)
using ScreenImage = std::array<std::uint8_t, kScreenImageBytes>;

// Rows 0 to 9 are never coded: the decoder leaves them as the mode switch
// left them (index 0). Coding starts at row 10 and may refer back into row 9.
inline constexpr std::size_t kFirstCodedRow = 10;
inline constexpr std::size_t kFirstCodedPosition = kFirstCodedRow * mode13h::kWidth;  // 3200
inline constexpr std::size_t kInitialHistory = mode13h::kWidth;                         // 320

// Literal widths by region. From row 153 on a literal keeps only its low three
// bits and decodes to 248 + v; palette bytes keep six bits and decode to
// 192 + v, of which the DAC takes the low six.
inline constexpr std::size_t kNarrowLiteralPosition = 153 * mode13h::kWidth;  // 48960 (BF40h)
inline constexpr unsigned kWideLiteralBits = 8;
inline constexpr unsigned kNarrowLiteralBits = 3;
inline constexpr unsigned kPaletteLiteralBits = 6;
inline constexpr std::uint8_t kNarrowLiteralBase = 248;   // 1Fh << 3
inline constexpr std::uint8_t kPaletteLiteralBase = 192;  // 1Fh << 6, low byte

constexpr unsigned LiteralBits(std::size_t p) {
  return p >= kPalettePosition        ? kPaletteLiteralBits
         : p >= kNarrowLiteralPosition ? kNarrowLiteralBits
                                       : kWideLiteralBits;
}

// The byte that the decoder stores for a literal at p whose field is `v`.
constexpr std::uint8_t DecodedLiteral(std::size_t p, unsigned v) {
  return p >= kPalettePosition        ? static_cast<std::uint8_t>(kPaletteLiteralBase + (v & 0x3F))
         : p >= kNarrowLiteralPosition ? static_cast<std::uint8_t>(kNarrowLiteralBase + (v & 0x07))
                                       : static_cast<std::uint8_t>(v);
}

// One block copy: 36 rows of 15 bytes from source to destination, both given
// as the ScreenImage offset of the block's top-left byte.
struct CopyBlock {
  std::uint16_t source;
  std::uint16_t destination;
};
inline constexpr unsigned kCopyBlockWidth = 15;
inline constexpr unsigned kCopyBlockRows = 36;
inline constexpr std::size_t kCopyBlockCount = 8;

// The same table closes the decoder template, where the decoder walks it from
// entry 7 down to entry 0. All blocks lie in rows 153 to 188; no source block
// overlaps a destination block.
inline constexpr std::array<CopyBlock, kCopyBlockCount> kCopyBlockTable = {{
    {0xBF58, 0xBF68},  // (24, 153) -> (40, 153)
    {0xBF58, 0xBF98},  // (24, 153) -> (88, 153)
    {0xBF58, 0xBFA8},  // (24, 153) -> (104, 153)
    {0xBF58, 0xBFE8},  // (24, 153) -> (168, 153)
    {0xBF58, 0xC048},  // (24, 153) -> (264, 153)
    {0xBF58, 0xC058},  // (24, 153) -> (280, 153)
    {0xBF88, 0xC028},  // (72, 153) -> (232, 153)
    {0xBFB8, 0xC068},  // (120, 153) -> (296, 153)
}};

// The value the packer puts into the destination blocks before coding. The
// decoder overwrites these bytes at the end, so their contents do not matter
// to the picture, but they are coded and later tokens may copy from them. In
// rows 153 to 199 a literal decodes to 248 + v, so 248 is the one value for
// which the packer's copy stays equal to what the decoder rebuilds.
inline constexpr std::uint8_t kBlankValue = kNarrowLiteralBase;

// Puts the picture file's bytes into ScreenImage order: pixels first, palette
// behind them. Returns false when fewer than 64768 bytes are given (the pixel
// part would come up short); bytes beyond 64768 are ignored.
bool LoadScreenImage(const std::uint8_t* file, std::size_t size, ScreenImage* image);

// Sets every byte of the eight destination blocks to kBlankValue.
void BlankCopyBlocks(ScreenImage* image);

// Copies every block of the table from its source to its destination, entry 7
// first, as the decoder does at the end.
void ApplyCopyBlocks(std::uint8_t* video);

}  // namespace bitpack
