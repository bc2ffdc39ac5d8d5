// The 256-colour palette the VGA BIOS loads into the DAC when it sets mode
// 13h: the 16 EGA colours, 16 grey steps, then 216 entries of hue wheels at
// three levels of intensity and saturation, and 8 black entries.
#pragma once

#include <array>
#include <cstdint>

#include "common/raw_picture.h"

namespace emupc {

// R, G, B (6-bit DAC values) for entries 0 to 255.
extern const std::array<std::uint8_t, raw::kPaletteBytes> kVgaDefaultPalette;

// What the reference PC's BIOS loads for the 200-line CGA and EGA modes
// (04h, 05h, 0Dh): 64 entries of the 16 CGA colours, where bits 0-2 are the
// colour and bit 4 the intensity (bits 3 and 5 change nothing), and entries
// 64-255 black.
extern const std::array<std::uint8_t, raw::kPaletteBytes> kCgaEgaPalette;

}  // namespace emupc
