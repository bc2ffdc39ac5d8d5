// genpack's core: a picture's bytes in; entry.com's bytes, the program's
// console texts and its exit code out. The progress counter goes to
// PackOptions::progress as the run goes.
#pragma once

#include <cstdint>
#include <span>

#include "common/pack_result.h"

namespace genpack {

// Packs `picture` (its first 64768 bytes; fewer is the short read, error
// 100). The result claims the pixels that the program will show in another
// colour (palette entry 0 shown black, DAC values cut to six bits).
packing::PackResult PackPicture(std::span<const std::uint8_t> picture,
                                const packing::PackOptions& options = {});

}  // namespace genpack
