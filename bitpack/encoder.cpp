/*
 * Adds one token's bits to a running cost map, split where the pixels end and the palette begins.
 */
#include "bitpack/encoder.h"

namespace bitpack {

void ChargeToken(packing::CostMap* costs, unsigned p, unsigned n, std::uint32_t bits) {
  const double share = static_cast<double>(bits) / n;
  const unsigned end = p + n;
  const unsigned pixelEnd = std::min<unsigned>(end, kPalettePosition);
  for (unsigned q = p; q < pixelEnd; ++q) costs->pixelBits[q] += share;
  // A 12-bit token at 63998 with n = 4 has share 3: two pixels get 3 each, the palette 6.
  if (end > kPalettePosition)
    costs->paletteBits += share * (end - std::max<unsigned>(p, kPalettePosition));
}

}  // namespace bitpack
