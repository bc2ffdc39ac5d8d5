#include "lzwpack/lzw_encoder.h"

#include <cstring>
#include <new>

namespace lzwpack {

namespace {

constexpr std::uint8_t kZeroLengthBlock = 0x00;
constexpr int kNoCode = -1;

}  // namespace

void ResetCodeTable(CodeTable& table) {
  // Every byte FFh makes every cell -1.
  std::memset(table.cells.get(), 0xFF, CodeTable::kCells * sizeof(std::int16_t));
}

bool StartEncoder(LzwEncoder& e) {
  e.nextCode = kFirstStringCode;
  e.codeWidth = kMinCodeWidth;
  e.prefix = kNoCode;
  e.writer.byteCount = 0;
  e.writer.bitCount = 0;
  PutCode(e.writer, kClearCode, e.codeWidth);
  e.table.cells.reset(new (std::nothrow) std::int16_t[CodeTable::kCells]);
  if (!e.table.cells) return false;
  ResetCodeTable(e.table);
  return true;
}

void EncodeLzwStream(LzwEncoder& e, const std::uint8_t* pixels, std::size_t count) {
  std::int16_t* const cells = e.table.cells.get();
  SubBlockWriter& w = e.writer;
  int prefix = e.prefix;
  int nextCode = e.nextCode;
  int codeWidth = e.codeWidth;
  int growAt = (1 << codeWidth) + 1;

  std::size_t i = 0;
  if (prefix == kNoCode) prefix = pixels[i++];  // a single pixel is its own code
  for (; i < count; ++i) {
    const int p = pixels[i];
    std::int16_t& cell = cells[static_cast<std::size_t>(prefix) << 8 | static_cast<std::size_t>(p)];
    if (cell != kNoCode) {
      prefix = cell;
      continue;
    }
    cell = static_cast<std::int16_t>(nextCode++);
    PutCode(w, prefix, codeWidth);
    if (nextCode == growAt) growAt = (1 << ++codeWidth) + 1;
    if (nextCode == kResetAtCode) {
      PutCode(w, kClearCode, codeWidth);
      nextCode = kFirstStringCode;
      codeWidth = kMinCodeWidth;
      growAt = (1 << codeWidth) + 1;
      ResetCodeTable(e.table);
    }
    prefix = p;
  }

  PutCode(w, prefix, codeWidth);
  // The decoder grows its width after this last code as after any other.
  if (nextCode == 1 << codeWidth) ++codeWidth;
  PutCode(w, kEndCode, codeWidth);
  FlushSubBlock(w);
  PutRawByte(w, kZeroLengthBlock);
  e.prefix = prefix;
  e.nextCode = nextCode;
  e.codeWidth = codeWidth;
  e.table.cells.reset();
}

}  // namespace lzwpack
