// Bringing a picture of any size to the 320x200 screen, only when asked.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "picconv/image.h"
#include "picconv/nearest.h"

namespace picconv {

struct Fit {
  enum class Mode { kExact, kScale, kFit, kCrop };
  Mode mode = Mode::kExact;
  std::size_t left = 0, top = 0;  // kCrop: the window's top left corner
  Rgb background;                 // kFit: the colour around the picture
};

// kExact refuses any size but 320x200. kScale stretches the picture to
// 320x200; kFit scales it by one factor for both directions, as large as fits,
// and centres it on the background colour. Where a picture is made smaller
// in either direction each screen pixel is the average of the area of the
// picture it covers, taken in linear light, and the result is true colour;
// a picture only made larger takes each screen pixel from the source pixel
// nearest its centre, and an indexed one stays indexed (with the background
// added to its palette when it is not there and there is room). kCrop cuts
// the 320x200 window at (left, top), which must lie inside the picture. On
// failure: nullopt and `error`.
std::optional<Image> FitToScreen(const Image& image, const Fit& fit, std::string* error);

// "X,Y" as a crop corner; nullopt when it is not two decimal numbers.
std::optional<Fit> ParseCrop(const std::string& text);

// A colour as "#RRGGBB" (8-bit values in hexadecimal) or "R,G,B" (DAC values
// 0-63); nullopt when it is neither.
std::optional<Rgb> ParseColour(const std::string& text);

}  // namespace picconv
