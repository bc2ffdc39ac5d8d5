// PCX files in memory, read by hand: the run-length coded kinds a paint
// program writes.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "picconv/image.h"

namespace picconv {

// Kinds read:
//   8 bits, 1 plane  - 256 colours, palette after the pixels (byte 12, then
//                      768 bytes of R, G, B); indexed
//   1 bit,  4 planes - 16 colours, palette in the header; indexed
//   8 bits, 3 planes - true colour, one plane each of R, G, B per row
// Others are refused. On failure: nullopt and `error`.
std::optional<Image> DecodePcx(std::span<const std::uint8_t> file, std::string* error);

}  // namespace picconv
