// The symbol sequence of a picture (palette deltas, then pixels) and its
// coding through the model, position by position as the decoder walks video
// memory.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "cmpack/decode_budget.h"
#include "cmpack/format.h"

namespace cmpack {

struct CodedStream {
  std::vector<std::uint8_t> bytes;
  std::vector<double> symbolBits;  // per symbol, when asked for
  DecodeCounts counts;             // what decoding it takes
};

// The fewest bits per symbol (Config::bitsPerSymbol) that code `symbols`
// for a palette of `paletteEntries`: enough for every index and delta, and
// with the first symbol's top coded bit 0 (the decoder's first decision
// reads no stream bits).
unsigned BitsPerSymbol(const std::vector<std::uint8_t>& symbols, unsigned paletteEntries);

// `symbols` holds 3·paletteEntries palette deltas, then 64000 pixels.
CodedStream EncodeSymbols(const std::vector<std::uint8_t>& symbols, unsigned paletteEntries,
                          const Config& config, bool wantCosts);

// Decodes the symbols of a stream of `paletteEntries` entries; bits past the
// stream's end come from `tail` (repeated; zeros when empty).
// With `counts`, also what the decoding took (decode_budget.h).
std::vector<std::uint8_t> DecodeSymbols(const std::uint8_t* stream, std::size_t size,
                                        unsigned paletteEntries, const Config& config,
                                        const std::vector<std::uint8_t>& tail = {},
                                        DecodeCounts* counts = nullptr);

}  // namespace cmpack
