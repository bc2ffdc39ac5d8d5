// bitpack's ENTRY.COM format, stated once: the layout of the file, the
// positions the stream codes, the token forms, the number code and the block
// copies. The encoder, the rebuild and the decoder template all read these;
// the template's immediates are checked against them at compile time
// (decoder_template.cpp).
//
// Positions are ScreenImage offsets (screen_image.h): 0 to 63999 the pixels,
// 64000 to 64767 the palette bytes.
//
// The stream is a sequence of tokens with no header, count or end marker; the
// decoder stops when its output position reaches 64768.
//
//   literal: flag 1, then the low W bits of the byte (W = 8 in rows 10 to
//            152, 3 in rows 153 to 199, 6 for the palette)
//   match:   flag 0, length - 2 in the length code, distance - 1 in the
//            distance code; the bytes are copied one by one from distance
//            positions back, so a distance below the length repeats them
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "common/mode13h.h"
#include "common/raw_picture.h"

namespace bitpack {

// -- the file ---------------------------------------------------------------
// ENTRY.COM: the decoder template (code, then the copy table), then the bit
// stream. Loaded at 100h, the stream starts at 1D2h, where the decoder's bit
// test reads it; the file may not pass 50224 bytes, so that the program and
// the 32-bit reads of its bit reader stay inside one 64 KB segment.
inline constexpr std::size_t kDecoderCodeBytes = 178;
inline constexpr std::size_t kDecoderTemplateBytes = 210;
inline constexpr std::size_t kStreamOffset = kDecoderTemplateBytes;
inline constexpr std::size_t kOutputImageBytes = 50224;
inline constexpr std::size_t kMaxStreamBytes = kOutputImageBytes - kDecoderTemplateBytes;  // 50014

// -- the positions ----------------------------------------------------------
inline constexpr std::size_t kScreenImageBytes = raw::kFileSize;   // 64768 (FD00h)
inline constexpr std::size_t kPalettePosition = raw::kPixelCount;  // 64000 (FA00h)

// Rows 0 to 9 are never coded: the decoder leaves them as the mode switch
// left them (index 0). Coding starts at row 10 and may refer back into row 9.
inline constexpr std::size_t kFirstCodedRow = 10;
inline constexpr std::size_t kFirstCodedPosition = kFirstCodedRow * mode13h::kWidth;  // 3200
inline constexpr std::size_t kInitialHistory = mode13h::kWidth;                       // 320

// -- the tokens -------------------------------------------------------------
inline constexpr unsigned kFlagBits = 1;
inline constexpr unsigned kLiteralFlag = 1;
inline constexpr unsigned kMatchFlag = 0;

// Literal widths by region. The decoder shifts the field into a register
// holding the fill pattern 1Fh, so the bits above the field come out as ones:
// from row 153 on a literal keeps only its low three bits and decodes to
// 248 + v; palette bytes keep six bits and decode to 192 + v, of which the
// DAC takes the low six.
inline constexpr std::size_t kNarrowLiteralRow = 153;
inline constexpr std::size_t kNarrowLiteralPosition = kNarrowLiteralRow * mode13h::kWidth;  // 48960
inline constexpr unsigned kWideLiteralBits = 8;
inline constexpr unsigned kNarrowLiteralBits = 3;
inline constexpr unsigned kPaletteLiteralBits = 6;
inline constexpr std::uint8_t kLiteralFill = 0x1F;
inline constexpr std::uint8_t kNarrowLiteralBase =
    static_cast<std::uint8_t>(kLiteralFill << kNarrowLiteralBits);  // 248
inline constexpr std::uint8_t kPaletteLiteralBase =
    static_cast<std::uint8_t>(kLiteralFill << kPaletteLiteralBits);  // 192, low byte

constexpr unsigned LiteralBits(std::size_t p) {
  return p >= kPalettePosition         ? kPaletteLiteralBits
         : p >= kNarrowLiteralPosition ? kNarrowLiteralBits
                                       : kWideLiteralBits;
}

// Matches: at least two bytes, at most 16384 positions back.
inline constexpr unsigned kWindow = 16384;  // farthest distance
inline constexpr unsigned kMinMatchLength = 2;
inline constexpr unsigned kMaxMatchLength = kWindow - 1;  // 16383
inline constexpr unsigned kMatchLengthBias = 2;           // the field holds length - 2
inline constexpr unsigned kDistanceBias = 1;              // the field holds distance - 1

// -- the number code --------------------------------------------------------
// A value v is written with a parameter pair (start width s, step t): the
// width w starts at s and the increment d at s. While v does not fit in w
// bits, a 1 bit is written, then d += t and w += d. Then a 0 bit and v itself
// in w bits, most significant first (not v minus the range below it). Each
// value has exactly one code, in the first width that holds it.
//
//   length set   (2, +1): widths 2, 5, 9, 14  -- the field holds length - 2
//   distance set (5, -1): widths 5, 9, 12, 14 -- the field holds distance - 1
struct NumberCode {
  unsigned startWidth;
  int step;
};
inline constexpr NumberCode kLengthCode = {2, +1};
inline constexpr NumberCode kDistanceCode = {5, -1};
// Both sets reach 14 bits after three 1 bits; the values in use stay below
// 2^14.
inline constexpr unsigned kMaxNumberWidth = 14;

// The decoder loads a set as one word: start width in the low byte, step in
// the high byte.
constexpr std::uint16_t NumberCodeWord(NumberCode code) {
  return static_cast<std::uint16_t>((static_cast<std::uint8_t>(code.step) << 8) | code.startWidth);
}

// -- the block copies -------------------------------------------------------
// One block copy: 36 rows of 15 bytes from source to destination, both given
// as the ScreenImage offset of the block's top-left byte.
struct CopyBlock {
  std::uint16_t source;
  std::uint16_t destination;
};
inline constexpr unsigned kCopyBlockWidth = 15;
inline constexpr unsigned kCopyBlockRows = 36;
inline constexpr std::size_t kCopyBlockCount = 8;
inline constexpr std::size_t kCopyBlockEntryBytes = 4;  // two little-endian words

// The same table closes the decoder template, where the decoder walks it from
// entry 7 down to entry 0. All blocks lie in rows 153 to 188; no source block
// overlaps a destination block.
inline constexpr std::array<CopyBlock, kCopyBlockCount> kCopyBlockTable = {{
    {0xBF58, 0xBF68},  // (24, 153) -> (40, 153)
    {0xBF58, 0xBF98},  // (24, 153) -> (88, 153)
    {0xBF58, 0xBFA8},  // (24, 153) -> (104, 153)
    {0xBF58, 0xBFE8},  // (24, 153) -> (168, 153)
    {0xBF58, 0xC048},  // (24, 153) -> (264, 153)
    {0xBF58, 0xC058},  // (24, 153) -> (280, 153)
    {0xBF88, 0xC028},  // (72, 153) -> (232, 153)
    {0xBFB8, 0xC068},  // (120, 153) -> (296, 153)
}};
static_assert(kDecoderTemplateBytes - kDecoderCodeBytes == kCopyBlockCount * kCopyBlockEntryBytes);

}  // namespace bitpack
