// A decoded picture in memory, as the readers give it and the writers take
// it: either indexed (a palette of 8-bit R, G, B entries and one index per
// pixel) or true colour (R, G, B per pixel).
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace picconv {

struct Rgb {
  std::uint8_t r = 0, g = 0, b = 0;
  friend bool operator==(const Rgb&, const Rgb&) = default;
};

inline constexpr std::size_t kMaxPaletteEntries = 256;
inline constexpr std::size_t kRgbBytes = 3;

struct Image {
  std::size_t width = 0;
  std::size_t height = 0;
  bool indexed = false;
  // Indexed pictures: the entries the file defines (1 to 256).
  std::vector<Rgb> palette;
  // Indexed: width × height indices; true colour: width × height × 3 bytes.
  std::vector<std::uint8_t> pixels;
  // Some pixel was not fully opaque in the file (its alpha is ignored).
  bool hadTransparency = false;

  std::size_t PixelCount() const { return width * height; }
  Rgb ColourAt(std::size_t i) const {
    if (indexed) return palette[pixels[i]];
    return {pixels[kRgbBytes * i], pixels[kRgbBytes * i + 1], pixels[kRgbBytes * i + 2]};
  }
};

}  // namespace picconv
