// Pictures that stress cmpack beyond the real ones: flat, noisy, and with
// palettes that are not what a paint program writes.
#pragma once

#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "tests/support/pictures.h"

namespace cmpack_testing {

struct NamedPicture {
  std::string name;
  testing_support::Bytes picture;
};
// gtest prints a test's parameter by its name.
inline void PrintTo(const NamedPicture& p, std::ostream* os) { *os << p.name; }

// The shared real pictures and the sample.
std::vector<NamedPicture> RealPictures();
// All-zero, one colour (not black, entry 0 not black), 16-colour noise,
// a palette whose entry 0 is not black and duplicate entries, and colour
// values above 63 (which no DAC shows).
std::vector<NamedPicture> StressPictures();
// A palette of random 6-bit values.
testing_support::Bytes RandomPalette(std::mt19937& rng);
// 256-colour noise: too large for any .COM.
testing_support::Bytes FullNoisePicture();

}  // namespace cmpack_testing
