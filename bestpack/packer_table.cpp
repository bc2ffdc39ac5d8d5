/*
 * Ties each name to its packer's entry point in a constant array, so the span handed out stays
 * valid for the whole run.
 */
#include "bestpack/packer_table.h"

#include "bitpack/pack.h"
#include "cmpack/pack.h"
#include "genpack/pack.h"
#include "lzwpack/pack.h"

namespace bestpack {

namespace {

constexpr Packer kPackers[] = {
    {"bitpack", bitpack::PackPicture},
    {"lzwpack", lzwpack::PackPicture},
    {"genpack", genpack::PackPicture},
    {"cmpack", cmpack::PackPicture},
};

}  // namespace

std::span<const Packer> Packers() { return kPackers; }

}  // namespace bestpack
