// PNG files in memory, through libpng: any PNG read as an indexed or a
// true-colour Image, and an Image written as an indexed or an RGB PNG.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "picconv/image.h"

namespace picconv {

// The largest width or height a picture file may declare; larger ones are
// refused before any pixel memory is taken.
inline constexpr std::size_t kMaxSide = 8192;

// A palette PNG (any bit depth) becomes an indexed Image with the file's
// palette and indices as they are; every other kind (grey, RGB, with alpha,
// 16-bit) becomes true colour at 8 bits per channel. Transparency is dropped
// and noted in Image::hadTransparency. On failure: nullopt and `error`.
std::optional<Image> DecodePng(std::span<const std::uint8_t> file, std::string* error);

// Writes an indexed Image as an 8-bit palette PNG with exactly its palette,
// a true-colour one as an 8-bit RGB PNG. On failure (a malformed Image):
// false and `error`.
bool EncodePng(const Image& image, std::vector<std::uint8_t>* file, std::string* error);

}  // namespace picconv
