#include "bitpack/encoder.h"

#include "bitpack/number_code.h"

namespace bitpack {

unsigned EncodeToken(const ScreenImage& image, const SearchFunction& search, unsigned p,
                     unsigned r, unsigned h, BitStream* out) {
  const Match best = search(p, r, h);
  if (best.length >= kMinMatchLength) {
    out->AppendBit(0);
    WriteNumber(out, static_cast<std::uint16_t>(best.length - kMinMatchLength), kLengthCode);
    WriteNumber(out, static_cast<std::uint16_t>(best.distance - 1), kDistanceCode);
    return best.length;
  }
  out->AppendBit(1);
  out->AppendBits(image[p], LiteralBits(p));
  return 1;
}

bool CodeScreenImage(const ScreenImage& image, const SearchFunction& search, BitStream* out,
                     std::uint32_t maxBits) {
  unsigned p = kFirstCodedPosition;
  unsigned r = kScreenImageBytes - kFirstCodedPosition;
  unsigned h = kInitialHistory;
  while (r > 0) {
    const unsigned n = EncodeToken(image, search, p, r, h, out);
    if (out->BitCount() > maxBits) return false;
    h += n;
    p += n;
    r -= n;
  }
  return true;
}

}  // namespace bitpack
