#include "tests/lzwpack/lzw_reference.h"

#include <vector>

namespace lzwref {

namespace {

constexpr int kClear = 256, kEnd = 257, kFirst = 258, kTableSize = 4096;
constexpr int kSegmentCodes = 3837;

int WidthAt(int positionInSegment) {
  if (positionInSegment <= 255) return 9;
  if (positionInSegment <= 767) return 10;
  if (positionInSegment <= 1791) return 11;
  return 12;
}

}  // namespace

Decoded DecodeStream(const std::uint8_t* stream, std::size_t size) {
  Decoded d;
  // Framing: length byte, that many data bytes, until a length of zero.
  std::vector<std::uint8_t> data;
  std::vector<std::size_t> framedEnd;  // framed offset just past each data byte
  std::size_t pos = 0;
  for (;;) {
    if (pos >= size) {
      d.error = "stream ends before the zero-length block";
      return d;
    }
    const int n = stream[pos++];
    d.blockLengths.push_back(n);
    if (n == 0) break;
    if (pos + n > size) {
      d.error = "sub-block runs past the end";
      return d;
    }
    for (int i = 0; i < n; ++i) {
      data.push_back(stream[pos++]);
      framedEnd.push_back(pos);
    }
  }
  d.framedSize = pos;

  long bitPos = 0;
  auto read = [&](int width, int* value) {
    if (bitPos + width > static_cast<long>(data.size()) * 8) return false;
    int v = 0;
    for (int b = 0; b < width; ++b, ++bitPos)
      if (data[bitPos / 8] >> (bitPos % 8) & 1) v |= 1 << b;
    *value = v;
    return true;
  };

  int prefix[kTableSize] = {}, suffix[kTableSize] = {};
  int next = kFirst, width = 9, previous = -1, first = 0;
  bool expectClear = true, afterClear = false;
  for (;;) {
    int x;
    if (!read(width, &x)) {
      d.error = "no end code before the data runs out";
      return d;
    }
    d.codes.push_back({x, width});
    if (expectClear && x != kClear) {
      d.error = "stream does not begin with a clear code";
      return d;
    }
    expectClear = false;
    if (x == kEnd) break;
    if (x == kClear) {
      next = kFirst;
      width = 9;
      afterClear = true;
      continue;
    }
    ++d.dataCodes;
    if (afterClear) {
      if (x > 255) {
        d.error = "code after a clear is not a single pixel";
        return d;
      }
      afterClear = false;
      previous = first = x;
      d.pixels.push_back(static_cast<std::uint8_t>(x));
      continue;
    }
    if (x > next) {
      d.error = "code above next code";
      return d;
    }
    std::vector<std::uint8_t> stack;
    int c = x;
    if (c == next) {
      stack.push_back(static_cast<std::uint8_t>(first));
      c = previous;
    }
    while (c >= kFirst) {
      stack.push_back(static_cast<std::uint8_t>(suffix[c]));
      c = prefix[c];
    }
    first = c;
    d.pixels.push_back(static_cast<std::uint8_t>(c));
    d.pixels.insert(d.pixels.end(), stack.rbegin(), stack.rend());
    if (next < kTableSize) {
      suffix[next] = first;
      prefix[next] = previous;
      ++next;
      if (next > (1 << width) - 1) ++width;
      if (width > 12) {
        d.error = "code width above 12";
        return d;
      }
    }
    previous = x;
  }
  // Only the zero bits that fill the last byte may follow the end code.
  if ((bitPos + 7) / 8 != static_cast<long>(data.size())) {
    d.error = "data bytes after the end code";
    return d;
  }
  for (long b = bitPos; b < static_cast<long>(data.size()) * 8; ++b)
    if (data[b / 8] >> (b % 8) & 1) {
      d.error = "bits set after the end code";
      return d;
    }
  d.endBit = bitPos;
  d.dataBytes = data.size();
  d.bytesNeeded = bitPos == 0 ? 0 : framedEnd[(bitPos - 1) / 8];
  d.ok = true;
  return d;
}

long StreamBitsFor(int dataCodes) {
  long bits = 9;  // the initial clear
  int position = 0;
  for (int i = 0; i < dataCodes; ++i) {
    bits += WidthAt(++position);
    if (position == kSegmentCodes && i + 1 < dataCodes) {
      bits += 12;  // the clear after a full segment that more codes follow
      position = 0;
    }
  }
  const bool grows = position == 255 || position == 767 || position == 1791;
  bits += WidthAt(position) + (grows ? 1 : 0);  // the end code
  return bits;
}

std::int32_t CompressedSizeFor(int dataCodes) {
  const long bytes = (StreamBitsFor(dataCodes) + 7) / 8;
  // Full blocks carry a length byte each, the last (maybe empty) block one
  // more; then the zero-length block, the palette and the trailer.
  return static_cast<std::int32_t>(768 + bytes + bytes / 255 + 1 + 1 + 1);
}

int WideEndCodeOpeningAByte(int position) {
  for (int segments = 0; segments < 8; ++segments)
    if (StreamBitsFor(kSegmentCodes * segments + position) % 8 == 1)
      return kSegmentCodes * segments + position;
  return 0;
}

std::vector<std::uint8_t> UniquePairPixels(std::size_t count) {
  // Walk the graph of all 65536 pairs, always taking the largest unused
  // successor; this walk never gets stuck before every pair is used.
  std::vector<bool> used(65536, false);
  std::vector<std::uint8_t> out;
  int current = 0;
  out.push_back(0);
  while (out.size() < count) {
    int nextPixel = -1;
    for (int b = 255; b >= 0; --b)
      if (!used[current * 256 + b]) {
        nextPixel = b;
        break;
      }
    if (nextPixel < 0) break;  // caller checks the size
    used[current * 256 + nextPixel] = true;
    out.push_back(static_cast<std::uint8_t>(nextPixel));
    current = nextPixel;
  }
  return out;
}

}  // namespace lzwref
