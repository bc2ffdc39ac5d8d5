// cmpack's core: a picture in, ENTRY.COM's bytes out, in the packers'
// common shape (common/pack_result.h).
#pragma once

#include <cstdint>
#include <span>

#include "cmpack/format.h"
#include "cmpack/palette.h"
#include "common/pack_result.h"

namespace cmpack {

// Exit codes of the program (and PackResult::exitCode).
inline constexpr int kExitExact = 0;      // written; shows the picture exactly
inline constexpr int kExitInexact = 2;    // written; some colours no DAC can show
inline constexpr int kExitNoProgram = 1;  // nothing written: bad input, too large, I/O

packing::PackResult PackPicture(std::span<const std::uint8_t> picture,
                                const packing::PackOptions& options = {});

// The program for one palette order and configuration, without the search
// (PackPicture is the search, then this): for tests and fuzzing. The
// configuration's bitsPerSymbol is set from the picture, as the search does,
// and input 4 left out where the picture leaves it no room.
packing::PackResult PackWith(std::span<const std::uint8_t> picture, PaletteOrder order,
                             const Config& config, bool wantCosts = false);

}  // namespace cmpack
