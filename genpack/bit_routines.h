// The last block of every generated program: the exit sequence at "exit"
// (key wait, text mode, int 20h), the bit reader ("getbits" with its entries
// "getbyte", "testbit", "getbitlen") and the colour-tree routines
// ("readtreenodes", "getcolor"). 128 bytes.
//
// Bit reader state: SI addresses the next unread stream byte; DH holds the
// bits of the current byte not yet read, left-aligned; DL is a marker, FFh
// after a load, shifted left with DH, 0 when no bits are left.
//
// Tree layout at "bss": pairs of two entries (for bit 0, for bit 1) of 2
// bytes each, flag then value; flag 0: the value is a colour, flag 1: it is
// the index of the child pair. Colour D9h is an escape for 8 literal bits.
#pragma once

#include <span>

#include "genpack/asm/code_image.h"
#include "genpack/asm/code_table.h"

namespace genpack {

std::span<const CodeRow> BitRoutineRows();

// Appends the block; "exit" must already be defined at the current position
// (EmitPixelDecoder does that).
void EmitBitRoutines(CodeImage& image);

}  // namespace genpack
