// A picture resized by taking, for each pixel, the source pixel nearest its
// centre: fit_screen enlarges small pictures so, the heat map its scale.
#pragma once

#include <cstddef>

#include "picconv/image.h"

namespace picconv {

// The picture at w x h; an indexed picture stays indexed.
Image Nearest(const Image& image, std::size_t w, std::size_t h);

}  // namespace picconv
