// GIF files in memory, through giflib: the first picture of the file on its
// logical screen, as an indexed Image.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "picconv/image.h"

namespace picconv {

// The Image has the logical screen's size and the colour table the first
// picture uses (its own, else the global one). Where the picture does not
// cover the screen, the screen's background index shows. Later pictures of an
// animation are skipped, though the file must be whole to its end. A
// transparent index is noted in hadTransparency and otherwise kept as an
// ordinary index. On failure: nullopt and `error`.
std::optional<Image> DecodeGif(std::span<const std::uint8_t> file, std::string* error);

}  // namespace picconv
