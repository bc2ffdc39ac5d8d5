// lzwpack's core: a picture's bytes in; entry.com's bytes, the program's
// console texts and its exit status out.
//
// The run is the program's own: it prints its progress lines, builds
// entry.com in file order (format.h) and judges it by CompressedSize. The
// file work around it (reading velk.raw, putting the new entry.com in place
// of the old one) is the program's (lzwpack_main.cpp).
#pragma once

#include <cstdint>
#include <span>

#include "common/pack_result.h"

namespace lzwpack {

// Packs `picture`, the contents of velk.raw: a shorter one is padded with
// zero bytes, a longer one is cut at 64768. consoleOut holds every line the
// program prints when its files give no trouble, from "Reading raw image
// file ..." on. A result over the size limit (exit status 1) or a code table
// that cannot be allocated (status 8) gives no program. The claim of wrong
// pixels counts what the DAC's six bits change; when there are any,
// consoleErr holds the warning that says how many.
packing::PackResult PackPicture(std::span<const std::uint8_t> picture,
                                const packing::PackOptions& options = {});

}  // namespace lzwpack
