#include "bitpack/screen_image.h"

#include <algorithm>

namespace bitpack {

bool LoadScreenImage(const std::uint8_t* file, std::size_t size, ScreenImage* image) {
  // The loader reads the palette first, whatever its count, and then insists
  // on a full pixel read: in all, the file must hold at least 64768 bytes.
  if (size < raw::kFileSize) return false;
  std::copy_n(file + raw::kPaletteOffset, raw::kPaletteBytes, image->begin() + kPalettePosition);
  std::copy_n(file + raw::kPixelOffset, raw::kPixelCount, image->begin());
  return true;
}

void BlankCopyBlocks(ScreenImage* image) {
  for (const CopyBlock& block : kCopyBlockTable)
    for (unsigned row = 0; row < kCopyBlockRows; ++row)
      std::fill_n(image->begin() + block.destination + row * mode13h::kWidth, kCopyBlockWidth,
                  kBlankValue);
}

void ApplyCopyBlocks(std::uint8_t* video) {
  for (std::size_t e = kCopyBlockCount; e-- > 0;) {
    const CopyBlock& block = kCopyBlockTable[e];
    for (unsigned row = 0; row < kCopyBlockRows; ++row)
      std::copy_n(video + block.source + row * mode13h::kWidth, kCopyBlockWidth,
                  video + block.destination + row * mode13h::kWidth);
  }
}

}  // namespace bitpack
