// Writes a match length or distance in the number code of format.h.
#pragma once

#include <cstdint>

#include "bitpack/bit_stream.h"
#include "bitpack/format.h"

namespace bitpack {

void WriteNumber(BitStream* out, std::uint16_t value, NumberCode code);

}  // namespace bitpack
