// A true-colour Image reduced to at most 256 colours.
#pragma once

#include <optional>
#include <string>

#include "picconv/image.h"

namespace picconv {

struct Reduction {
  Image indexed;
  std::size_t sourceColours = 0;  // distinct colours of the true-colour picture
  bool exact = false;             // it had at most 256, and each was kept as it is
};

// A picture of at most 256 distinct colours keeps them exactly, numbered in
// the order they first appear. Any other goes through libimagequant, asked for
// colours of six significant bits (which the VGA's DAC shows without loss),
// with Floyd-Steinberg dithering or without. On failure: nullopt and `error`.
std::optional<Reduction> ReduceColours(const Image& trueColour, bool dither, std::string* error);

// How far what a RawPicture shows is from the true-colour picture it came
// from, pixel by pixel, as the distance between the two 8-bit R, G, B colours
// (0 to 441.7).
struct ColourError {
  double mean = 0;
  double worst = 0;
};
ColourError MeasureColourError(const Image& original, const std::vector<std::uint8_t>& raw);

}  // namespace picconv
