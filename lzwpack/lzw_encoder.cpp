/*
 * Turns pixels into LZW codes by extending the current match one pixel at a time and looking up
 * each extension in a direct-mapped table. StartEncoder must succeed first, because
 * EncodeLzwStream works in the table it allocates and frees that table at the end. Codes leave
 * through the encoder's SubBlockWriter; with costs attached, their bits are also charged to pixels
 * or to otherBits.
 */
#include "lzwpack/lzw_encoder.h"

#include <cstring>
#include <new>

namespace lzwpack {

namespace {

constexpr int kNoCode = -1;

// Needs end > first, which holds because a matched string has at least one pixel. A 12-bit code
// over 3 pixels adds 4 bits to each.
void Charge(CodeCosts* costs, std::size_t first, std::size_t end, int width) {
  const double share = static_cast<double>(width) / static_cast<double>(end - first);
  for (std::size_t i = first; i < end; ++i) costs->pixelBits[i] += share;
}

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
  if (e.costs) e.costs->otherBits += e.codeWidth;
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
  // An LZW decoder completes each string one code after the encoder, so 9 bits last until nextCode
  // is 513, not 512. The test runs after PutCode, so the code just written keeps the old width.
  int growAt = (1 << codeWidth) + 1;

  CodeCosts* const costs = e.costs;
  std::size_t i = 0;
  std::size_t start = 0;                        // first pixel of the string matched so far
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
    if (costs) {
      Charge(costs, start, i, codeWidth);
      start = i;
    }
    if (nextCode == growAt) growAt = (1 << ++codeWidth) + 1;
    if (nextCode == kResetAtCode) {
      PutCode(w, kClearCode, codeWidth);
      if (costs) costs->otherBits += codeWidth;
      nextCode = kFirstStringCode;
      codeWidth = kMinCodeWidth;
      growAt = (1 << codeWidth) + 1;
      ResetCodeTable(e.table);
    }
    prefix = p;
  }

  // This last code adds no string, so nextCode is one lower than after a code in the loop; the
  // growth test below therefore compares with 512 where the loop used 513.
  PutCode(w, prefix, codeWidth);
  if (costs) Charge(costs, start, count, codeWidth);
  // The decoder grows its width after this last code as after any other.
  if (nextCode == 1 << codeWidth) ++codeWidth;
  PutCode(w, kEndCode, codeWidth);
  if (costs) costs->otherBits += codeWidth;
  FlushSubBlock(w);
  PutRawByte(w, kZeroLengthBlock);
  e.prefix = prefix;
  e.nextCode = nextCode;
  e.codeWidth = codeWidth;
  e.table.cells.reset();
}

}  // namespace lzwpack
