// lzwpack's entry.com format, stated once: the file's layout, the memory map
// the decoder stub works in, the code space of the LZW stream and its
// sub-block framing. The encoder, the writer and the stub read these; the
// stub's immediates are checked against them at compile time
// (decoder_stub.cpp).
//
// entry.com, in file order: the 302-byte decoder stub, the 768-byte palette,
// the LZW code stream in sub-blocks with its zero-length block, and the
// trailer byte 3Bh. CompressedSize counts everything after the stub; the
// result is kept only when it is at most 16768, so that the loaded program
// ends below the decoder's tables at 43AEh.
#pragma once

#include <cstddef>
#include <cstdint>

#include "common/mode13h.h"
#include "common/raw_picture.h"

namespace lzwpack {

// -- the file and the memory map (offsets of the one .COM segment) ----------
inline constexpr std::size_t kStubSize = 302;

// The stub's variables, its last five bytes (start values in the stub).
inline constexpr std::uint16_t kNextCodeVar = 0x229;   // word
inline constexpr std::uint16_t kCodeWidthVar = 0x22B;  // byte
inline constexpr std::uint16_t kBitsLeftVar = 0x22C;   // byte, 0
inline constexpr std::uint16_t kBlockLeftVar = 0x22D;  // byte, 0

// Where the file's parts land once DOS has loaded it at 100h.
inline constexpr std::uint16_t kPaletteComOffset = mode13h::kComLoadOffset + kStubSize;    // 22Eh
inline constexpr std::uint16_t kStreamComOffset = kPaletteComOffset + raw::kPaletteBytes;  // 52Eh

// The decoder's tables and scratch words, beyond the loaded file.
inline constexpr std::uint16_t kPrefixTable = 0x43AE;   // 4096 words
inline constexpr std::uint16_t kSuffixTable = 0x63AE;   // 4096 bytes
inline constexpr std::uint16_t kPixelStack = 0x73AE;    // 4096 bytes, filled upward
inline constexpr std::uint16_t kPreviousCode = 0x83AE;  // word
inline constexpr std::uint16_t kFirstPixel = 0x83B0;    // byte: first pixel of the last string
inline constexpr std::uint16_t kInputByte = 0x83B1;     // byte: the stream byte being read

// Everything written after the stub must end below the prefix table: 16768.
inline constexpr std::int32_t kMaxCompressedSize = kPrefixTable - kPaletteComOffset;

inline constexpr std::uint8_t kTrailerByte = 0x3B;  // ';'

static_assert(kPaletteComOffset == 0x22E && kStreamComOffset == 0x52E);
static_assert(kMaxCompressedSize == 16768);
// The variables are the stub's last five bytes.
static_assert(kNextCodeVar == kPaletteComOffset - 5 && kBlockLeftVar + 1 == kPaletteComOffset);

// The size test: CompressedSize must stay below 16769.
constexpr bool FitsSizeLimit(std::int32_t compressedSize) {
  return compressedSize < kMaxCompressedSize + 1;
}

// -- the code stream --------------------------------------------------------
// Code space: 0..255 single pixels (never in the table), 256 clear, 257 end
// of stream, 258..4094 strings handed out in order since the last clear. The
// code stream is: clear (9 bits); segments of data codes, each but the last
// followed by a clear; the end code. The width grows by one once the next
// code passes the largest value of the current width; the table is cleared
// when the next code would be 4095.
inline constexpr int kClearCode = 256;
inline constexpr int kEndCode = 257;
inline constexpr int kFirstStringCode = 258;
inline constexpr int kResetAtCode = 4095;  // next code at which the table is cleared
inline constexpr int kTableCodes = 4096;   // the decoder's table size
inline constexpr int kMinCodeWidth = 9;

// Codes are packed least significant bit first into bytes, the bytes framed
// in sub-blocks of at most 255, each led by its length byte; a zero-length
// block closes the stream.
inline constexpr int kSubBlockBytes = 255;
inline constexpr std::uint8_t kZeroLengthBlock = 0x00;

}  // namespace lzwpack
