// The fixed 210-byte start of every ENTRY.COM that bitpack writes: 80386
// real-mode code that rebuilds the picture from the bit stream behind it,
// followed by the block copy table.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "bitpack/format.h"

namespace bitpack {

extern const std::array<std::uint8_t, kDecoderTemplateBytes> kDecoderTemplate;

}  // namespace bitpack
