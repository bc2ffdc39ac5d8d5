// bitpack's core: a picture file's bytes in; ENTRY.COM's bytes, the program's
// console texts and its exit code out.
//
// ENTRY.COM is the 210-byte decoder template followed directly by the bit
// stream; it has room for at most 50014 stream bytes, so that the program and
// the 32-bit reads of its bit reader stay inside one 64 KB segment.
#pragma once

#include <cstdint>
#include <span>

#include "common/pack_result.h"

namespace bitpack {

// Packs the picture file `picture` (a RawPicture; bytes beyond 64768 are
// ignored, fewer is a failure). The result claims the pixels that the
// program will show in another colour, found by redoing the decoder's work.
packing::PackResult PackPicture(std::span<const std::uint8_t> picture,
                                const packing::PackOptions& options = {});

}  // namespace bitpack
