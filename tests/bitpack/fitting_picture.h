// Pictures that meet the LZ format's assumptions, so that the packed program
// must show them exactly: rows 0 to 9 index 0, rows 153 to 199 in entries 248
// to 255, each copy destination block a copy of its source block, palette
// bytes below 64.
#pragma once

#include <cstdint>
#include <vector>

namespace bitpack_test {

// A tiled picture with a few gradients; `seed` varies the tiles. Its palette
// holds black entries and other zero bytes.
std::vector<std::uint8_t> FittingPicture(unsigned seed);

// The colour-compare count of two RawPictures (file order), written out here
// independently of the packer: pixel i is wrong when the palette colours its
// two indices name differ in R, G or B.
unsigned ColourDifferences(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b);

}  // namespace bitpack_test
