// The fixed 80186 decoder that heads every entry.com lzwpack writes (its
// memory map is in format.h).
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

#include "lzwpack/format.h"

namespace lzwpack {

// The stub, byte for byte.
extern const std::array<std::uint8_t, kStubSize> LzwDecoderStub;

}  // namespace lzwpack
