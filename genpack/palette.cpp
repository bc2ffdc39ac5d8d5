/*
 * Turns the picture's palette into a chain of records in the code image and renumbers the pixels
 * to match. Unused and repeated colours go first; then the cheapest next entry is picked again and
 * again, and each pick is placed and written at once, so the stream order is also the new index
 * order. PaletteOrder carries the state between the steps: its used marks steer the choice, and
 * its indexMap rewrites the pixels at the end.
 */
#include "genpack/palette.h"

#include <algorithm>
#include <cstring>

#include "genpack/palette_decoder.h"
#include "genpack/startup_code.h"

namespace genpack {

namespace {

bool AllWithin(std::int16_t lo, std::int16_t hi, std::int16_t a, std::int16_t b, std::int16_t c) {
  return a >= lo && a <= hi && b >= lo && b <= hi && c >= lo && c <= hi;
}

Rgb ColourOf(const std::uint8_t* palette, std::uint16_t k) {
  const std::uint8_t* e = palette + raw::kBytesPerEntry * k;
  return {e[0], e[1], e[2]};
}

}  // namespace

std::uint8_t DeltaClass(std::int16_t dr, std::int16_t dg, std::int16_t db) {
  // The classes by the range of their fields, narrowest first.
  for (std::uint8_t w : {1, 2, 3, 4}) {
    // The field holds difference + offset in w bits, which gives the limits. Class 2 has offset 1
    // and so spans -1..2: the step (2, -1, 0) fails class 1 and lands there.
    const RecordForm form = FormOf(w);
    const std::int16_t lo = static_cast<std::int16_t>(-form.offset);
    const std::int16_t hi = static_cast<std::int16_t>((1 << w) - 1 - form.offset);
    if (AllWithin(lo, hi, dr, dg, db)) return w;
  }
  return kWholeEntry;
}

unsigned RecordBits(std::uint8_t deltaClass) {
  PaletteRecord record;
  record.deltaClass = deltaClass;
  BitCounter counter;
  WritePaletteRecord(counter, record);
  return counter.bits;
}

// The explicit template argument picks the template; a plain call would prefer this overload and
// recurse without end.
void WritePaletteRecord(CodeImage& image, const PaletteRecord& record) {
  WritePaletteRecord<CodeImage>(image, record);
}

namespace detail {

void PlaceEntry(PaletteOrder& order, const std::uint8_t* palette, std::uint16_t k) {
  order.used[k] = 1;
  std::memcpy(order.newPalette.data() + raw::kBytesPerEntry * order.placed,
              palette + raw::kBytesPerEntry * k, raw::kBytesPerEntry);
  // The rank is taken before the increment: with at most 256 entries it stays within 255 and fits
  // a byte.
  order.indexMap[k] = static_cast<std::uint8_t>(order.placed);
  ++order.placed;
}

void ReducePalette(WorkPicture& picture) {
  std::array<std::uint8_t, 256> used{};
  std::array<std::uint8_t, 256> indexMap{};
  std::array<std::uint8_t, raw::kPaletteBytes> newPalette{};
  std::uint8_t* pixels = picture.Pixels();
  const std::uint8_t* palette = picture.Palette();
  for (std::size_t i = 0; i < raw::kPixelCount; ++i) used[pixels[i]] = 1;

  std::uint16_t count = 1;
  indexMap[0] = 0;
  std::memcpy(newPalette.data(), palette, raw::kBytesPerEntry);
  for (std::uint16_t j = 1; j < raw::kPaletteEntries; ++j) {
    if (!used[j]) continue;
    const std::uint8_t* colour = palette + raw::kBytesPerEntry * j;
    std::uint16_t same = count;
    // The search stops at the first equal colour; same == count means that none was found. If only
    // entries 3 and 7 are used and both are red, with entry 0 black, both map to 1 and count ends
    // at 2.
    for (std::uint16_t k = 0; k < count && same == count; ++k)
      if (std::memcmp(newPalette.data() + raw::kBytesPerEntry * k, colour, raw::kBytesPerEntry) ==
          0)
        same = k;
    if (same == count) {
      std::memcpy(newPalette.data() + raw::kBytesPerEntry * count, colour, raw::kBytesPerEntry);
      ++count;
    }
    indexMap[j] = static_cast<std::uint8_t>(same);
  }
  picture.paletteCount = count;
  std::memcpy(picture.Palette(), newPalette.data(), raw::kPaletteBytes);
  for (std::size_t i = 0; i < raw::kPixelCount; ++i) pixels[i] = indexMap[pixels[i]];
}

NextEntry SelectNext(const std::uint8_t* palette, std::uint16_t count,
                     const std::array<std::uint8_t, 256>& used, Rgb prev) {
  // Class 7 lies above every real class, so the first unplaced entry replaces this start value; an
  // index of count comes back only when all are placed.
  NextEntry best{count, kWholeEntry + 1};
  for (std::uint16_t j = 0; j < count; ++j) {
    if (used[j]) continue;
    const Rgb c = ColourOf(palette, j);
    const std::uint8_t cls =
        DeltaClass(static_cast<std::int16_t>(c.r - prev.r), static_cast<std::int16_t>(c.g - prev.g),
                   static_cast<std::int16_t>(c.b - prev.b));
    if (cls < best.deltaClass) best = {j, cls};
  }
  return best;
}

std::vector<PaletteRecord> OrderPalette(CodeImage& image, const WorkPicture& picture,
                                        PaletteOrder& order) {
  std::vector<PaletteRecord> records;
  const std::uint16_t count = picture.paletteCount;
  if (count < 2) return records;
  const std::uint8_t* palette = picture.Palette();

  auto send = [&](std::uint16_t k, std::uint8_t cls, Rgb prev) {
    const Rgb c = ColourOf(palette, k);
    PaletteRecord rec;
    rec.deltaClass = cls;
    rec.r = static_cast<std::uint8_t>(c.r);
    rec.g = static_cast<std::uint8_t>(c.g);
    rec.b = static_cast<std::uint8_t>(c.b);
    rec.dr = static_cast<std::int16_t>(c.r - prev.r);
    rec.dg = static_cast<std::int16_t>(c.g - prev.g);
    rec.db = static_cast<std::int16_t>(c.b - prev.b);
    PlaceEntry(order, palette, k);
    WritePaletteRecord(image, rec);
    records.push_back(rec);
    return c;
  };

  // The first colour goes whole because that overwrites all three bytes of the decoder's running
  // colour, whatever they held before.
  Rgb prev = send(1, kWholeEntry, Rgb{});
  // Entries 0 and 1 are placed, so count - 2 remain: with 5 entries, three steps follow and four
  // records are written in all.
  for (std::uint16_t step = 0; step + 2 < count; ++step) {
    const NextEntry next = SelectNext(palette, count, order.used, prev);
    prev = send(next.index, next.deltaClass, prev);
  }
  EmitPaletteDecoder(image, static_cast<std::uint16_t>(count - 1));
  return records;
}

}  // namespace detail

void PreparePalette(CodeImage& image, WorkPicture& picture) {
  using namespace detail;
  EmitStartupCode(image);
  ReducePalette(picture);
  PaletteOrder order;
  PlaceEntry(order, picture.Palette(), 0);
  OrderPalette(image, picture, order);
  // The old palette may be overwritten only now, as the ordering reads its colours from there.
  std::memcpy(picture.Palette(), order.newPalette.data(), raw::kPaletteBytes);
  std::uint8_t* pixels = picture.Pixels();
  for (std::size_t i = 0; i < raw::kPixelCount; ++i) pixels[i] = order.indexMap[pixels[i]];
}

}  // namespace genpack
