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

#include "bitpack/format.h"
#include "common/mode13h.h"

namespace bitpack {

using ScreenImage = std::array<std::uint8_t, kScreenImageBytes>;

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
