// The plain exhaustive match search, kept as the reference that the shipped
// search must agree with: every distance from the farthest to the nearest,
// a two-byte pre-check, a byte-by-byte count, and ">=" so that among equal
// lengths the nearest wins.
#pragma once

#include "bitpack/match_search.h"
#include "bitpack/screen_image.h"

namespace bitpack_test {

bitpack::Match ReferenceFind(const bitpack::ScreenImage& image, unsigned p, unsigned r, unsigned h);

}  // namespace bitpack_test
