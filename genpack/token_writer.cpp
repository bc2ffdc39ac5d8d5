/*
 * Turns one pixel token into its bit pattern: a prefix of two or four bits that names the form,
 * then the form's length, pixel or add code and distance. WriteToken tests a token's fields before
 * its first PutBits, so a rejected token leaves no partial bits in the image. Copies have a short
 * form with a 3-bit length and a long form whose length goes through PutNumber.
 */
#include "genpack/token_writer.h"

#include <stdexcept>

namespace genpack {

namespace {

// Length ranges of the fixed-width length fields.
constexpr std::uint16_t kShortCopyMin = 3, kLongCopyMin = 11;
// The range spans 16 lengths, so length minus 2 fills the 4-bit field exactly: 17 is stored as 15.
constexpr std::uint16_t kRunMin = 2, kRunMax = 17;
constexpr std::uint16_t kAddMin = 4, kAddMax = 11;
constexpr std::uint16_t kShortBwMin = 4, kLongBwMin = 12;
constexpr std::uint8_t kPixelBits = 8;
constexpr std::uint16_t kLargestNumber = 65534;

[[noreturn]] void Reject(const char* what) { throw std::invalid_argument(what); }

}  // namespace

int AddCode(std::uint8_t c) {
  const bool codable = (c >= 1 && c <= 6) || c == 254 || c == 255;
  if (!codable) return -1;
  // Taken modulo 8 this closes the gap between 6 and 254: 254 gives 256 & 7 = 0, 255 gives 1, 1
  // gives 2 and 6 gives 7.
  const int v = (c < 100 ? c - 1 : c) + 2;
  return v & 7;
}

void WriteToken(CodeImage& image, const Token& t) {
  const std::uint16_t len = t.length;
  // Literals and runs are exempt because their distanceValue is never written.
  if (t.kind != TokenKind::Literal && t.kind != TokenKind::Run && t.distanceValue > kLargestNumber)
    Reject("distance beyond the number code");
  switch (t.kind) {
    case TokenKind::Literal:
      if (len != 1) Reject("a literal is one pixel");
      image.PutBits(0b10, 2);
      image.PutBits(t.pixel, kPixelBits);
      return;
    case TokenKind::Run:
      if (len < kRunMin || len > kRunMax) Reject("run length outside 2..17");
      image.PutBits(0b1100, 4);
      image.PutBits(len - kRunMin, 4);
      image.PutBits(t.pixel, kPixelBits);
      return;
    case TokenKind::Copy:
      if (len < kShortCopyMin) Reject("copy shorter than 3");
      // Length 10 is the last short copy, stored as 7; length 11 starts the long form as number 0.
      if (len < kLongCopyMin) {
        image.PutBits(0b00, 2);
        image.PutBits(len - kShortCopyMin, 3);
      } else {
        image.PutBits(0b01, 2);
        image.PutNumber(len - kLongCopyMin);
      }
      image.PutNumber(t.distanceValue);
      return;
    case TokenKind::CopyAdd: {
      const int code = AddCode(t.addConstant);
      if (code < 0) Reject("add constant without an add code");
      if (len < kAddMin || len > kAddMax) Reject("copy-with-add length outside 4..11");
      image.PutBits(0b1101, 4);
      image.PutBits(static_cast<std::uint16_t>(code), 3);
      image.PutBits(len - kAddMin, 3);
      image.PutNumber(t.distanceValue);
      return;
    }
    case TokenKind::BwCopy:
      if (len < kShortBwMin) Reject("backward copy shorter than 4");
      if (len < kLongBwMin) {
        image.PutBits(0b1110, 4);
        image.PutBits(len - kShortBwMin, 3);
      } else {
        image.PutBits(0b1111, 4);
        image.PutNumber(len - kLongBwMin);
      }
      image.PutNumber(t.distanceValue);
      return;
  }
  Reject("unknown token kind");
}

}  // namespace genpack
