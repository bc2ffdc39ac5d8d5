// A 3x5 pixel font for the numbers and words drawn into pictures (the heat
// map's legend): digits, capital letters and a few signs.
#pragma once

#include <cstddef>
#include <string_view>

#include "picconv/image.h"

namespace picconv {

inline constexpr std::size_t kGlyphWidth = 3;
inline constexpr std::size_t kGlyphHeight = 5;
// Columns from one character to the next at scale 1.
inline constexpr std::size_t kGlyphAdvance = kGlyphWidth + 1;

// The width of `text` drawn at `scale`, in pixels.
std::size_t TextWidth(std::string_view text, std::size_t scale);

// Draws `text` into a true-colour Image with its top left corner at (x, y),
// each font pixel a `scale` x `scale` square; lower-case letters are drawn as
// capitals, characters the font lacks as blanks, and whatever falls outside
// the Image is clipped.
void DrawText(Image* image, std::size_t x, std::size_t y, std::string_view text, std::size_t scale,
              const Rgb& colour);

}  // namespace picconv
