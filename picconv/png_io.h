// PNG files in memory, through libpng: any PNG read as an indexed or a
// true-colour Image, and an Image written as an indexed or an RGB PNG.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "picconv/image.h"
#include "picconv/picture_limits.h"

namespace picconv {

// The longest chunk other than IDAT a PNG file may declare.
inline constexpr std::size_t kMaxChunkBytes = std::size_t{1} << 20;

// A palette PNG (any bit depth) becomes an indexed Image with the file's
// palette and indices as they are; every other kind (grey, RGB, with alpha,
// 16-bit) becomes true colour at 8 bits per channel. Transparency is dropped
// and noted in Image::hadTransparency. Only the chunks a picture needs are
// kept (IHDR, PLTE, tRNS, IDAT, IEND); any other is skipped unread into
// memory, and no chunk may declare more than kMaxChunkBytes. A picture larger
// than picture_limits.h allows, or whose compressed data is too short for
// what it declares, is refused before its pixels take memory. On failure:
// nullopt and `error`; when the memory for the pixels cannot be had,
// std::bad_alloc.
std::optional<Image> DecodePng(std::span<const std::uint8_t> file, std::string* error);

// Writes an indexed Image as an 8-bit palette PNG with exactly its palette,
// a true-colour one as an 8-bit RGB PNG. On failure (a malformed Image):
// false and `error`.
bool EncodePng(const Image& image, std::vector<std::uint8_t>* file, std::string* error);

}  // namespace picconv
