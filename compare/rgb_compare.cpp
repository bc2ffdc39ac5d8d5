/*
 * Counts wrong pixels by running PixelWrong over each one; the maximum, 64000, fits 16 bits.
 */
#include "compare/rgb_compare.h"

namespace compare {

std::uint16_t CountWrongPixels(const std::uint8_t* first, const std::uint8_t* second) {
  std::uint16_t count = 0;
  for (std::size_t i = 0; i < raw::kPixelCount; ++i) count += PixelWrong(first, second, i);
  return count;
}

}  // namespace compare
