// Writes pixel tokens into the data stream in the seven forms the token loop
// reads (see pixel_decoder.h for the bit layout).
#pragma once

#include <cstdint>

#include "genpack/asm/code_image.h"
#include "genpack/token.h"

namespace genpack {

// The 3-bit add code of a copy-with-add: FEh FFh 1 2 3 4 5 6 -> 0..7.
// Returns -1 for a constant the token cannot carry.
int AddCode(std::uint8_t addConstant);

// Writes one token with PutBits and PutNumber. A token whose fields do not
// fit its form (a run of more than 17, an add constant without a code, ...)
// throws std::invalid_argument and writes nothing.
void WriteToken(CodeImage& image, const Token& token);

}  // namespace genpack
