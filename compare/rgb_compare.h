// Comparing two pictures by the colour each pixel shows, not by its index.
#pragma once

#include <cstddef>
#include <cstdint>

#include "common/raw_picture.h"

namespace compare {

// Pixel i is wrong when the palette colour its byte names in `first` differs
// from the colour its byte names in `second`, in any of the 8 bits of R, G or
// B. Both pointers address a RawPicture in file order.
inline bool PixelWrong(const std::uint8_t* first, const std::uint8_t* second, std::size_t i) {
  const std::uint8_t* a = first + raw::kBytesPerEntry * first[raw::kPixelOffset + i];
  const std::uint8_t* b = second + raw::kBytesPerEntry * second[raw::kPixelOffset + i];
  return a[0] != b[0] || a[1] != b[1] || a[2] != b[2];
}

// The number of wrong pixels, 0 to 64000.
std::uint16_t CountWrongPixels(const std::uint8_t* first, const std::uint8_t* second);

}  // namespace compare
