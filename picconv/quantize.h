// A true-colour Image reduced to at most 256 colours.
#pragma once

#include <optional>
#include <string>

#include "picconv/image.h"

namespace picconv {

struct Reduction {
  Image indexed;                  // one palette entry per DAC colour, as a VGA shows it
  std::size_t sourceColours = 0;  // distinct 8-bit colours of the true-colour picture
  std::size_t dacColours = 0;     // exact: how many DAC colours those are
  bool exact = false;             // they are at most 256 DAC colours, each kept
};

// A picture whose colours are at most 256 DAC colours (each 8-bit value's top
// six bits) keeps them, numbered in the order they first appear. Any other
// goes through libimagequant, asked for colours of six significant bits, with
// Floyd-Steinberg dithering or without. Either way no two palette entries
// show the same DAC colour. On failure: nullopt and `error`.
std::optional<Reduction> ReduceColours(const Image& trueColour, bool dither, std::string* error);

// How far what a RawPicture shows is from the true-colour picture it came
// from, pixel by pixel, as the distance between the two colours (the one
// the VGA shows and the picture's), in DAC values: 8-bit values scaled to
// 0-63, so 0 to 109.1.
struct ColourError {
  double mean = 0;
  double worst = 0;
};
ColourError MeasureColourError(const Image& original, const std::vector<std::uint8_t>& raw);

}  // namespace picconv
