// The token loop of the generated program: draws the pixel tokens from the
// bit stream into the mode-13h frame buffer, which doubles as the copy
// history. 159 bytes; the same for every picture but for the two immediates
// PaintStart and TokenCount.
//
//   00 len-3:3 number          copy of 3..10 pixels, number = distance - length
//   01 number number           copy of 11.. pixels (length - 11, distance - length)
//   10 pixel:8                 literal
//   1100 len-2:4 pixel:8       run of 2..17
//   1101 add:3 len-4:3 number  copy adding FEh FFh 1 2 3 4 5 6 (codes 0..7)
//   1110 len-4:3 number        mirrored copy of 4..11, number = distance
//   1111 number number         mirrored copy of 12.. (length - 12, distance)
#pragma once

#include <cstdint>
#include <span>

#include "genpack/asm/code_image.h"
#include "genpack/asm/code_table.h"

namespace genpack {

std::span<const CodeRow> PixelDecoderRows();

// Appends the token loop and defines "exit" behind it, where the exit
// sequence of EmitBitRoutines begins. With no token to decode the loop (which
// counts BP down before it tests) is left out and only "exit" is defined, so
// the program goes straight from the palette to the key wait.
void EmitPixelDecoder(CodeImage& image, std::uint16_t paintStart, std::uint16_t tokenCount);

}  // namespace genpack
