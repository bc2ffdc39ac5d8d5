// Sizes of the pixel tokens: the number code's length class and the exact bit
// size of every token form. The search prices its candidates with these and
// the writer emits exactly these many bits, so the two cannot drift apart.
#include "genpack/token.h"

namespace genpack {

namespace {

// Prefix and fixed field widths of the token forms.
constexpr unsigned kNumberCountBits = 4;           // the 4-bit length class of a number
constexpr unsigned kCopyPrefixBits = 2;            // 00 short copy, 01 long copy
constexpr unsigned kCopyShortLenBits = 3;          // length - 3, lengths 3..10
constexpr unsigned kLiteralBits = 2 + 8;           // prefix 10, pixel
constexpr unsigned kRunBits = 4 + 4 + 8;           // prefix 1100, length - 2, pixel
constexpr unsigned kCopyAddFixedBits = 4 + 3 + 3;  // prefix 1101, add code, length - 4
constexpr unsigned kBwPrefixBits = 4;              // 1110 short, 1111 long
constexpr unsigned kBwShortLenBits = 3;            // length - 4, lengths 4..11
constexpr std::uint16_t kCopyLongMin = 11;         // first length of the long copy form
constexpr std::uint16_t kBwLongMin = 12;           // first length of the long backward form

unsigned NumberBits(std::uint16_t v) { return kNumberCountBits + BitLen(v); }

}  // namespace

std::uint8_t BitLen(std::uint16_t v) {
  // Class n holds the values 2^n - 1 .. 2^(n+1) - 2.
  std::uint8_t n = 0;
  while ((std::uint32_t{2} << n) - 2 < v) ++n;
  return n;
}

unsigned TokenBits(const Token& token) {
  switch (token.kind) {
    case TokenKind::Literal:
      return kLiteralBits;
    case TokenKind::Run:
      return kRunBits;
    case TokenKind::Copy:
      if (token.length < kCopyLongMin)
        return kCopyPrefixBits + kCopyShortLenBits + NumberBits(token.distanceValue);
      return kCopyPrefixBits + NumberBits(token.length - kCopyLongMin) +
             NumberBits(token.distanceValue);
    case TokenKind::CopyAdd:
      return kCopyAddFixedBits + NumberBits(token.distanceValue);
    case TokenKind::BwCopy:
      if (token.length < kBwLongMin)
        return kBwPrefixBits + kBwShortLenBits + NumberBits(token.distanceValue);
      return kBwPrefixBits + NumberBits(token.length - kBwLongMin) +
             NumberBits(token.distanceValue);
  }
  return 0;
}

}  // namespace genpack
