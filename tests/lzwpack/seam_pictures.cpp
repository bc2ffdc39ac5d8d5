#include "tests/lzwpack/seam_pictures.h"

#include "common/raw_picture.h"
#include "lzwpack/entry_file.h"
#include "tests/lzwpack/lzw_reference.h"

namespace lzwtest {

Bytes DistinctPalette() {
  Bytes pal(raw::kPaletteBytes);
  for (int e = 0; e < 256; ++e) {
    pal[3 * e] = static_cast<std::uint8_t>(e & 63);
    pal[3 * e + 1] = static_cast<std::uint8_t>(e >> 2);
    pal[3 * e + 2] = static_cast<std::uint8_t>((5 * e) & 63);
  }
  return pal;
}

Bytes UniquePrefixPicture(std::size_t uniquePixels) {
  Bytes picture = DistinctPalette();
  picture.resize(raw::kFileSize, 0);
  const Bytes prefix = lzwref::UniquePairPixels(uniquePixels);
  std::copy(prefix.begin(), prefix.end(), picture.begin() + raw::kPixelOffset);
  return picture;
}

Bytes PictureWithCompressedSize(std::int32_t target) {
  auto sizeOf = [](std::size_t k) {
    return lzwpack::detail::BuildEntryFile(UniquePrefixPicture(k)).compressedSize;
  };
  // The size grows with the unique prefix, by one data code per pixel less
  // the few codes the shorter zero run saves: find the first prefix that
  // reaches the target, then look just around it.
  std::size_t lo = 0, hi = 30000;
  while (lo < hi) {
    const std::size_t mid = (lo + hi) / 2;
    if (sizeOf(mid) < target)
      lo = mid + 1;
    else
      hi = mid;
  }
  if (sizeOf(lo) == target) return UniquePrefixPicture(lo);
  for (std::size_t d = 1; d <= 50; ++d) {
    if (sizeOf(lo + d) == target) return UniquePrefixPicture(lo + d);
    if (d <= lo && sizeOf(lo - d) == target) return UniquePrefixPicture(lo - d);
  }
  return {};
}

}  // namespace lzwtest
