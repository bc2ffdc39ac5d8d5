/*
 * Builds seeded pictures that the format can hold exactly, and counts the pixels at which two
 * pictures differ in colour. The builder starts from zeros, so the rows it skips keep index 0. It
 * writes the palette, then the tiles, and the copy blocks last, because tiles written later would
 * overwrite them.
 */
#include "tests/bitpack/fitting_picture.h"

#include <random>

#include "bitpack/screen_image.h"
#include "common/raw_picture.h"

namespace bitpack_test {

std::vector<std::uint8_t> FittingPicture(unsigned seed) {
  std::mt19937 rng(seed);
  std::vector<std::uint8_t> pic(raw::kFileSize, 0);
  // Palette: entry 0 black, then ramps with zero components, all below 64.
  for (unsigned e = 1; e < raw::kPaletteEntries; ++e) {
    // The mask keeps components below 64: entry 13 gets red 65 & 63 = 1. Entry 15 has zero red and
    // green.
    std::uint8_t* c = &pic[raw::kPaletteOffset + raw::kBytesPerEntry * e];
    c[0] = static_cast<std::uint8_t>(e % 3 == 0 ? 0 : (e * 5) & 63);
    c[1] = static_cast<std::uint8_t>(e % 5 == 0 ? 0 : (e * 11) & 63);
    c[2] = static_cast<std::uint8_t>(e % 7 == 0 ? 0 : (e * 3 + seed) & 63);
  }
  // Entries 40, 90, 140 and 190.
  for (unsigned i = 0; i < 4; ++i)  // a few more black entries
    for (unsigned c = 0; c < 3; ++c) pic[raw::kPaletteOffset + 3 * (40 + 50 * i) + c] = 0;

  std::uint8_t* px = &pic[raw::kPixelOffset];
  std::uniform_int_distribution<unsigned> tile(0, 247), top(248, 255);
  std::vector<std::uint8_t> tiles(64 * 32), low(64 * 32);
  for (auto& t : tiles) t = static_cast<std::uint8_t>(tile(rng));
  for (auto& t : low) t = static_cast<std::uint8_t>(top(rng));
  for (unsigned y = bitpack::kFirstCodedRow; y < raw::kHeight; ++y)
    for (unsigned x = 0; x < raw::kWidth; ++x) {
      // Tiles are 5 pixels wide and 6 rows high: x = 12, y = 20 gives 3 * 64 + 2 = 194.
      const unsigned t = (y / 6) % 32 * 64 + (x / 5) % 64;
      std::uint8_t v;
      if (y < 153)
        v = (x + y) % 23 == 0 ? static_cast<std::uint8_t>((x + 2 * y) % 248) : tiles[t];
      else
        v = low[t];
      px[y * raw::kWidth + x] = v;
    }
  // The copy blocks: each destination holds its source.
  for (const bitpack::CopyBlock& b : bitpack::kCopyBlockTable)
    for (unsigned row = 0; row < bitpack::kCopyBlockRows; ++row)
      for (unsigned i = 0; i < bitpack::kCopyBlockWidth; ++i)
        px[b.destination + row * raw::kWidth + i] = px[b.source + row * raw::kWidth + i];
  return pic;
}

unsigned ColourDifferences(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b) {
  unsigned wrong = 0;
  for (std::size_t i = 0; i < raw::kPixelCount; ++i) {
    const std::size_t ea = raw::kBytesPerEntry * a[raw::kPixelOffset + i];
    const std::size_t eb = raw::kBytesPerEntry * b[raw::kPixelOffset + i];
    bool differs = false;
    // Collected in a flag so that a pixel counts once even if all three components differ.
    for (unsigned c = 0; c < raw::kBytesPerEntry; ++c) differs |= a[ea + c] != b[eb + c];
    wrong += differs;
  }
  return wrong;
}

}  // namespace bitpack_test
