// A pixel token of the generated decoder's stream, as the search chooses it,
// and its writer. The writer is the one definition of a token's form and
// size: the stream gets what it writes into the code image, the search's
// price is what it writes into a BitCounter (format.h has the forms).
#pragma once

#include <cstdint>
#include <stdexcept>

#include "genpack/format.h"

namespace genpack {

enum class TokenKind : std::uint8_t { Literal, Run, Copy, CopyAdd, BwCopy };

struct Token {
  TokenKind kind = TokenKind::Literal;
  std::uint16_t length = 1;         // pixels the token produces
  std::uint8_t pixel = 0;           // Literal, Run
  std::uint8_t addConstant = 0;     // CopyAdd: added to each source pixel, mod 256
  std::uint16_t distanceValue = 0;  // as written: distance - length (Copy, CopyAdd),
                                    // the distance itself (BwCopy)
  friend bool operator==(const Token&, const Token&) = default;
};

namespace detail {

template <class Sink>
constexpr void Put(Sink& sink, Prefix prefix) {
  sink.PutBits(prefix.value, prefix.bits);
}
template <class Sink>
constexpr void Put(Sink& sink, LengthField field, std::uint16_t length) {
  sink.PutBits(static_cast<std::uint16_t>(length - field.min), field.bits);
}
[[noreturn]] inline void Reject(const char* what) { throw std::invalid_argument(what); }

}  // namespace detail

// Writes one token into `sink` (PutBits(value, count)). A token whose fields
// do not fit its form (a run of more than 17, an add constant without a
// code, ...) throws std::invalid_argument and writes nothing.
template <class Sink>
constexpr void WriteToken(Sink& sink, const Token& t) {
  using detail::Put;
  using detail::Reject;
  const std::uint16_t len = t.length;
  if (t.kind != TokenKind::Literal && t.kind != TokenKind::Run && t.distanceValue > kLargestNumber)
    Reject("distance beyond the number code");
  switch (t.kind) {
    case TokenKind::Literal:
      if (len != 1) Reject("a literal is one pixel");
      Put(sink, kLiteralPrefix);
      sink.PutBits(t.pixel, kPixelBits);
      return;
    case TokenKind::Run:
      if (len < kRunLength.min || len > kRunLength.Max()) Reject("run length outside 2..17");
      Put(sink, kRunPrefix);
      Put(sink, kRunLength, len);
      sink.PutBits(t.pixel, kPixelBits);
      return;
    case TokenKind::Copy:
      if (len < kShortCopyLength.min) Reject("copy shorter than 3");
      if (len < kLongCopyMin) {
        Put(sink, kShortCopyPrefix);
        Put(sink, kShortCopyLength, len);
      } else {
        Put(sink, kLongCopyPrefix);
        PutNumber(sink, static_cast<std::uint16_t>(len - kLongCopyMin));
      }
      PutNumber(sink, t.distanceValue);
      return;
    case TokenKind::CopyAdd: {
      const int code = AddCode(t.addConstant);
      if (code < 0) Reject("add constant without an add code");
      if (len < kCopyAddLength.min || len > kCopyAddLength.Max())
        Reject("copy-with-add length outside 4..11");
      Put(sink, kCopyAddPrefix);
      sink.PutBits(static_cast<std::uint16_t>(code), kAddCodeBits);
      Put(sink, kCopyAddLength, len);
      PutNumber(sink, t.distanceValue);
      return;
    }
    case TokenKind::BwCopy:
      if (len < kShortBwLength.min) Reject("backward copy shorter than 4");
      if (len < kLongBwMin) {
        Put(sink, kShortBwPrefix);
        Put(sink, kShortBwLength, len);
      } else {
        Put(sink, kLongBwPrefix);
        PutNumber(sink, static_cast<std::uint16_t>(len - kLongBwMin));
      }
      PutNumber(sink, t.distanceValue);
      return;
  }
  Reject("unknown token kind");
}

// Exact size in bits of the token's form in the stream.
constexpr unsigned TokenBits(const Token& token) {
  BitCounter counter;
  WriteToken(counter, token);
  return counter.bits;
}

static_assert(TokenBits(Token{}) == 10);  // prefix 10 and the pixel

}  // namespace genpack
