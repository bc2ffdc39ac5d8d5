#include "picconv/nearest.h"

namespace picconv {

Image Nearest(const Image& image, std::size_t w, std::size_t h) {
  Image out = image;
  out.width = w;
  out.height = h;
  const std::size_t bytes = image.indexed ? 1 : kRgbBytes;
  out.pixels.assign(w * h * bytes, 0);
  for (std::size_t y = 0; y < h; ++y)
    for (std::size_t x = 0; x < w; ++x) {
      const std::size_t sx = (2 * x + 1) * image.width / (2 * w);
      const std::size_t sy = (2 * y + 1) * image.height / (2 * h);
      for (std::size_t c = 0; c < bytes; ++c)
        out.pixels[(y * w + x) * bytes + c] = image.pixels[(sy * image.width + sx) * bytes + c];
    }
  return out;
}

}  // namespace picconv
