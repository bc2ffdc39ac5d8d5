// A pixel token of the generated decoder's stream, as the search chooses it
// and the writer puts it into the data stream.
#pragma once

#include <cstdint>

namespace genpack {

enum class TokenKind : std::uint8_t { Literal, Run, Copy, CopyAdd, BwCopy };

struct Token {
  TokenKind kind = TokenKind::Literal;
  std::uint16_t length = 1;         // pixels the token produces
  std::uint8_t pixel = 0;           // Literal, Run
  std::uint8_t addConstant = 0;     // CopyAdd: added to each source pixel, mod 256
  std::uint16_t distanceValue = 0;  // as written: distance - length (Copy, CopyAdd),
                                    // the distance itself (BwCopy)
};

// Length class of the number code: the smallest n >= 0 with 2^(n+1) - 2 >= v.
// A number v costs 4 + BitLen(v) bits.
std::uint8_t BitLen(std::uint16_t v);

// Exact size in bits of the token's form in the stream.
unsigned TokenBits(const Token& token);

}  // namespace genpack
