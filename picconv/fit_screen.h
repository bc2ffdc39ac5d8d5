// Bringing a picture of any size to the 320x200 screen, only when asked.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "picconv/image.h"

namespace picconv {

struct Fit {
  enum class Mode { kExact, kScale, kCrop };
  Mode mode = Mode::kExact;
  std::size_t left = 0, top = 0;  // kCrop: the window's top left corner
};

// kExact refuses any size but 320x200; kScale stretches the picture to
// 320x200, each pixel taken from the source pixel nearest its centre; kCrop
// cuts the 320x200 window at (left, top), which must lie inside the picture.
// Indexed pictures stay indexed with their palette. On failure: nullopt and
// `error`.
std::optional<Image> FitToScreen(const Image& image, const Fit& fit, std::string* error);

// "X,Y" as a crop corner; nullopt when it is not two decimal numbers.
std::optional<Fit> ParseCrop(const std::string& text);

}  // namespace picconv
