// The palette decoder of the generated program: reads the palette records
// from the bit stream and writes DAC entries 1 to n, one record each.
//
// A record is a class prefix (a run of 1 bits ended by a 0, at most four
// bits), then three fields R, G, B:
//   0    class 2: d + 1 in 2 bits      110  class 1: d in 1 bit
//   10   class 3: d + 4 in 3 bits      1110 class 4: d + 8 in 4 bits
//   1111 class 6: the channel value in 6 bits
// d is the difference to the colour decoded before, kept in the three bytes
// at "bss".
#pragma once

#include <cstdint>
#include <span>

#include "genpack/asm/code_image.h"
#include "genpack/asm/code_table.h"

namespace genpack {

// 87 bytes; the immediate "n" is the number of records.
std::span<const CodeRow> PaletteDecoderRows();
// `records` is at least 1: the loop decrements before it tests.
void EmitPaletteDecoder(CodeImage& image, std::uint16_t records);

}  // namespace genpack
