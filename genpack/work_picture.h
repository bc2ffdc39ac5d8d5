// The picture every packing step works on: a RawPicture (palette, then
// pixels) and the three words the passes set behind it.
#pragma once

#include <array>
#include <cstdint>

#include "common/raw_picture.h"

namespace genpack {

struct WorkPicture {
  std::array<std::uint8_t, raw::kFileSize> raw{};
  std::uint16_t paletteCount = 0;  // entries after reduction, entry 0 included
  std::uint16_t paintStart = 0;    // first pixel that is not 0
  std::uint16_t paintEnd = 0;      // one past the last pixel that is not 0

  std::uint8_t* Palette() { return raw.data() + raw::kPaletteOffset; }
  const std::uint8_t* Palette() const { return raw.data() + raw::kPaletteOffset; }
  std::uint8_t* Pixels() { return raw.data() + raw::kPixelOffset; }
  const std::uint8_t* Pixels() const { return raw.data() + raw::kPixelOffset; }
};

// Sets paintStart and paintEnd: the stretch of pixels the generated program
// has to draw; everything outside it is 0. Both scans stay within the 64000
// pixels; a picture without any non-zero pixel gets the empty range 0, 0.
void FindPaintedRange(WorkPicture& picture);

}  // namespace genpack
