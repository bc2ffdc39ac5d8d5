/*
 * Finds the first and last non-zero pixels by scanning inwards from both ends.
 */
#include "genpack/work_picture.h"

namespace genpack {

void FindPaintedRange(WorkPicture& picture) {
  const std::uint8_t* p = picture.Pixels();
  std::uint32_t start = 0;
  while (start < raw::kPixelCount && p[start] == 0) ++start;
  if (start == raw::kPixelCount) {
    picture.paintStart = 0;
    picture.paintEnd = 0;
    return;
  }
  // Needs no bounds test: the pixel at start is non-zero and stops it.
  std::uint32_t end = raw::kPixelCount;
  while (p[end - 1] == 0) --end;
  picture.paintStart = static_cast<std::uint16_t>(start);
  picture.paintEnd = static_cast<std::uint16_t>(end);
}

}  // namespace genpack
