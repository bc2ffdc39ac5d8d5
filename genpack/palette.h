// The palette pass: reduce the palette to the colours the picture shows,
// order the entries greedily so that each step to the next entry costs the
// fewest bits, and send them as a chain of delta records.
//
// Entry 0 takes no part in the chain: it is never sent, and the generated
// program leaves DAC entry 0 black from the mode set.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "genpack/asm/code_image.h"
#include "genpack/format.h"
#include "genpack/work_picture.h"

namespace genpack {

// Bits per channel of a step (1, 2, 3, 4, or 6 for an entry sent whole):
// the narrowest class whose range holds all three differences.
//   1: 0..1   2: -1..2   3: -4..3   4: -8..7   6: anything else
std::uint8_t DeltaClass(std::int16_t dr, std::int16_t dg, std::int16_t db);

// Size in bits of a record of that class: 6, 7, 11, 16, 22.
unsigned RecordBits(std::uint8_t deltaClass);

struct Rgb {
  std::int16_t r = 0, g = 0, b = 0;
};

// One record of the palette stream: the class with the differences to the
// entry before (classes 1 to 4) or the colour itself (class 6).
struct PaletteRecord {
  std::uint8_t deltaClass = 6;
  std::int16_t dr = 0, dg = 0, db = 0;
  std::uint8_t r = 0, g = 0, b = 0;
};

// Writes the record's prefix and its three fields (format.h) into `sink`
// (PutBits(value, count)); RecordBits is what it writes into a BitCounter.
template <class Sink>
void WritePaletteRecord(Sink& sink, const PaletteRecord& record) {
  const RecordForm form = FormOf(record.deltaClass);
  sink.PutBits(form.prefix.value, form.prefix.bits);
  if (record.deltaClass == kWholeEntry) {
    for (std::uint8_t channel : {record.r, record.g, record.b}) sink.PutBits(channel, kChannelBits);
    return;
  }
  for (std::int16_t d : {record.dr, record.dg, record.db})
    sink.PutBits(static_cast<std::uint16_t>(d + form.offset), record.deltaClass);
}
void WritePaletteRecord(CodeImage& image, const PaletteRecord& record);

// The steps of the pass, apart for the tests.
namespace detail {

// Working state of the ordering.
struct PaletteOrder {
  std::array<std::uint8_t, 256> used{};      // the entry has been placed
  std::array<std::uint8_t, 256> indexMap{};  // old index -> placement rank
  std::array<std::uint8_t, raw::kPaletteBytes> newPalette{};
  std::uint16_t placed = 0;
};

// Gives entry k of `palette` the next new index.
void PlaceEntry(PaletteOrder& order, const std::uint8_t* palette, std::uint16_t k);

// Keeps entry 0 and every other entry some pixel uses, in the order of their
// old indexes, merging entries of equal colour (a used colour equal to entry
// 0 joins entry 0); remaps the pixels and sets paletteCount.
void ReducePalette(WorkPicture& picture);

struct NextEntry {
  std::uint16_t index = 0;
  std::uint8_t deltaClass = 6;
};

// The unplaced entry (among the first `count`) whose step from `prev` has the
// lowest class; of equal classes the lowest index.
NextEntry SelectNext(const std::uint8_t* palette, std::uint16_t count,
                     const std::array<std::uint8_t, 256>& used, Rgb prev);

// Places entries 1 to paletteCount - 1 greedily after entry 0 (which must be
// placed already), writing one record per entry, then emits the palette
// decoder. Returns the records written. With a single-entry palette there is
// nothing to send: no record, and no decoder is emitted.
std::vector<PaletteRecord> OrderPalette(CodeImage& image, const WorkPicture& picture,
                                        PaletteOrder& order);

}  // namespace detail

// The whole palette pass: emits the start-up code, reduces, orders (writing
// the records, emitting the decoder), and leaves the picture's palette in
// placement order with every pixel remapped.
void PreparePalette(CodeImage& image, WorkPicture& picture);

}  // namespace genpack
