// A plain C++ decoder of cmpack's programs: reads the settings from the
// decoder's patch sites and decodes the stream behind it, as the x86 decoder
// does, into what the screen and the DAC show.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "cmpack/decode_budget.h"
#include "cmpack/palette.h"

namespace cmpack {

struct ReferencePicture {
  std::vector<Colour> colours;       // the DAC entries the program sets, from 0
  std::vector<std::uint8_t> pixels;  // video memory 0..F9FFh
  DecodeCounts counts;               // what the decoding took
  std::uint64_t instructions = 0;    // the instructions that takes (decode_budget.h)
};

// Nothing when `program` does not start with cmpack's decoder. Bits past the
// program's end come from `tail` (repeated; zeros when empty).
std::optional<ReferencePicture> DecodeProgram(std::span<const std::uint8_t> program,
                                              const std::vector<std::uint8_t>& tail = {});

}  // namespace cmpack
