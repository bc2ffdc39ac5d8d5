// Whole pictures built to land on a chosen CompressedSize, for the size limit
// and for the decoder stub on long multi-segment streams.
#pragma once

#include <cstdint>
#include <vector>

namespace lzwtest {

using Bytes = std::vector<std::uint8_t>;

// 256 entries of distinct colours (R = e mod 64, G = e / 4, B = 5e mod 64).
Bytes DistinctPalette();

// A RawPicture of DistinctPalette(), then `uniquePixels` pixels of
// lzwref::UniquePairPixels, then zeros.
Bytes UniquePrefixPicture(std::size_t uniquePixels);

// A UniquePrefixPicture that lzwpack packs to exactly `compressedSize`, or an
// empty vector when the family has none.
Bytes PictureWithCompressedSize(std::int32_t compressedSize);

}  // namespace lzwtest
