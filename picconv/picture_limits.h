// The largest pictures the readers take. A picture for the 320x200 screen
// never needs more; anything larger is refused from its header, before any
// pixel memory is taken, so that no file can make a reader ask for more than
// a few hundred MB (a 16-megapixel RGB picture, read as it is and shrunk).
#pragma once

#include <cstddef>
#include <optional>
#include <string>

namespace picconv {

// The largest width or height a picture file may declare.
inline constexpr std::size_t kMaxSide = 16384;
// The most pixels a picture file may declare (4096x4096, 5120x3200).
inline constexpr std::size_t kMaxPixels = std::size_t{1} << 24;

// Empty when a picture of this size may be read, else why not.
inline std::string SizeRefusal(std::size_t width, std::size_t height) {
  const std::string size = std::to_string(width) + "x" + std::to_string(height);
  if (width == 0 || height == 0) return "it declares an empty picture (" + size + ")";
  if (width > kMaxSide || height > kMaxSide)
    return "it declares a picture of " + size + "; picconv reads at most " +
           std::to_string(kMaxSide) + " pixels a side";
  if (width * height > kMaxPixels)
    return "it declares a picture of " + size + " (" + std::to_string(width * height) +
           " pixels); picconv reads at most " + std::to_string(kMaxPixels) + " pixels";
  return "";
}

}  // namespace picconv
