// genpack's data stream format, stated once: the number code, the pixel
// token forms and the palette records. The writers, the search's prices and
// the generated decoder all read these; the decoder blocks' immediates are
// checked against them at compile time (palette_decoder.cpp,
// pixel_decoder.cpp, bit_routines.cpp).
//
// Bits go most significant first (bit_writer.h). A token's or a record's size
// is never restated: it is what its writer puts into a BitCounter.
#pragma once

#include <cstdint>
#include <stdexcept>

namespace genpack {

// -- bit sinks ----------------------------------------------------------------
// Every writer below takes a sink with PutBits(value, count): the code
// image's data stream, or a BitCounter that only counts.
struct BitCounter {
  unsigned bits = 0;
  constexpr void PutBits(std::uint16_t, std::uint8_t count) { bits += count; }
};

// -- the number code ----------------------------------------------------------
// A value v (0 to 65534) is its length class n in 4 bits, the smallest n with
// 2^(n+1) - 2 >= v, then v - (2^n - 1) in n bits. Class n holds the values
// 2^n - 1 to 2^(n+1) - 2.
inline constexpr std::uint8_t kNumberClassBits = 4;
inline constexpr std::uint16_t kLargestNumber = 65534;

constexpr std::uint8_t BitLen(std::uint16_t v) {
  std::uint8_t n = 0;
  while ((std::uint32_t{2} << n) - 2 < v) ++n;
  return n;
}
constexpr std::uint16_t NumberClassBase(std::uint8_t n) {
  return static_cast<std::uint16_t>((1u << n) - 1);
}

template <class Sink>
constexpr void PutNumber(Sink& sink, std::uint16_t value) {
  if (value > kLargestNumber) throw std::out_of_range("PutNumber: 65535 has no number code");
  const std::uint8_t n = BitLen(value);
  sink.PutBits(n, kNumberClassBits);
  sink.PutBits(static_cast<std::uint16_t>(value - NumberClassBase(n)), n);
}

// -- the pixel tokens ---------------------------------------------------------
//   00 len-3:3 number          copy of 3..10 pixels, number = distance - length
//   01 number number           copy of 11.. pixels (length - 11, distance - length)
//   10 pixel:8                 literal
//   1100 len-2:4 pixel:8       run of 2..17
//   1101 add:3 len-4:3 number  copy adding FEh FFh 1 2 3 4 5 6 (codes 0..7)
//   1110 len-4:3 number        mirrored copy of 4..11, number = distance
//   1111 number number         mirrored copy of 12.. (length - 12, distance)
struct Prefix {
  std::uint8_t value;
  std::uint8_t bits;
};
inline constexpr Prefix kShortCopyPrefix = {0b00, 2};
inline constexpr Prefix kLongCopyPrefix = {0b01, 2};
inline constexpr Prefix kLiteralPrefix = {0b10, 2};
inline constexpr Prefix kRunPrefix = {0b1100, 4};
inline constexpr Prefix kCopyAddPrefix = {0b1101, 4};
inline constexpr Prefix kShortBwPrefix = {0b1110, 4};
inline constexpr Prefix kLongBwPrefix = {0b1111, 4};

inline constexpr std::uint8_t kPixelBits = 8;

// A fixed-width length field: length - min in `bits` bits.
struct LengthField {
  std::uint16_t min;
  std::uint8_t bits;
  constexpr std::uint16_t Max() const { return static_cast<std::uint16_t>(min + (1u << bits) - 1); }
};
inline constexpr LengthField kRunLength = {2, 4};        // 2..17
inline constexpr LengthField kShortCopyLength = {3, 3};  // 3..10
inline constexpr LengthField kCopyAddLength = {4, 3};    // 4..11
inline constexpr LengthField kShortBwLength = {4, 3};    // 4..11
// The long forms take over where the short ones end; their length is a number.
inline constexpr std::uint16_t kLongCopyMin = kShortCopyLength.Max() + 1;  // 11
inline constexpr std::uint16_t kLongBwMin = kShortBwLength.Max() + 1;      // 12

// The add constants of a copy-with-add: code c carries c - 2 for c < 2 (FEh,
// FFh), c - 1 otherwise (1 to 6).
inline constexpr std::uint8_t kAddCodeBits = 3;
inline constexpr unsigned kAddCodes = 1u << kAddCodeBits;
constexpr std::uint8_t AddConstant(unsigned code) {
  return static_cast<std::uint8_t>(code < 2 ? code - 2 : code - 1);
}
// The code of an add constant, or -1 for one no code carries.
constexpr int AddCode(std::uint8_t constant) {
  for (unsigned code = 0; code < kAddCodes; ++code)
    if (AddConstant(code) == constant) return static_cast<int>(code);
  return -1;
}

// -- the palette records ------------------------------------------------------
// One record per entry after entry 0: a step from the entry before in one of
// four delta classes, or the colour itself. A delta class w has three fields
// of w bits, each difference + offset; the whole entry three 6-bit channels.
//   class 2: 0 (d+1):2 x3      class 3: 10 (d+4):3 x3     class 1: 110 dr:1 dg:1 db:1
//   class 4: 1110 (d+8):4 x3   class 6: 1111 R:6 G:6 B:6
// The prefixes are unary, in the order the decoder tests them.
inline constexpr std::uint8_t kWholeEntry = 6;
inline constexpr std::uint8_t kChannelBits = 6;

struct RecordForm {
  std::uint8_t deltaClass;  // also the field width (6: a whole channel)
  Prefix prefix;
  std::int16_t offset;  // added to each difference; the range is -offset..2^w-1-offset
};
inline constexpr RecordForm kRecordForms[] = {
    {2, {0b0, 1}, 1},
    {3, {0b10, 2}, 4},
    {1, {0b110, 3}, 0},
    {4, {0b1110, 4}, 8},
    {kWholeEntry, {0b1111, 4}, 0},
};

constexpr RecordForm FormOf(std::uint8_t deltaClass) {
  for (const RecordForm& form : kRecordForms)
    if (form.deltaClass == deltaClass) return form;
  throw std::invalid_argument("no such delta class");
}

}  // namespace genpack
