/*
 * Gathers the real pictures and builds the artificial ones that the cmpack tests pack, the latter
 * mostly from a palette and a pixel array joined by MakePicture. Fixed seeds make each run see the
 * same random bytes. StressPictures draws from one generator in turn, so an added or moved draw
 * changes the random values that follow it.
 */
#include "tests/cmpack/stress_pictures.h"

#include <random>

#include "common/raw_picture.h"

namespace cmpack_testing {

using testing_support::Bytes;

std::vector<NamedPicture> RealPictures() {
  std::vector<NamedPicture> all;
  for (const std::string& name : testing_support::SharedPictureNames())
    all.push_back({name, testing_support::SharedPicture(name)});
  all.push_back({"sample", testing_support::SamplePicture()});
  return all;
}

Bytes RandomPalette(std::mt19937& rng) {
  Bytes palette(raw::kPaletteBytes);
  for (auto& v : palette) v = static_cast<std::uint8_t>(rng() % (raw::kMaxDacValue + 1));
  return palette;
}

std::vector<NamedPicture> StressPictures() {
  std::mt19937 rng(15);
  std::vector<NamedPicture> all;
  all.push_back({"all-zero", testing_support::ZeroPicture()});

  Bytes palette = RandomPalette(rng);
  palette[0] = 63, palette[1] = 20, palette[2] = 5;
  all.push_back({"one-colour", testing_support::MakePicture(palette, Bytes(raw::kPixelCount, 0))});

  Bytes noise(raw::kPixelCount);
  // Only 16 indices occur, spread over the palette: 3, 19, 35 and so on up to 16 * 15 + 3 = 243.
  for (auto& p : noise) p = static_cast<std::uint8_t>(16 * (rng() % 16) + 3);
  all.push_back({"noise-16", testing_support::MakePicture(RandomPalette(rng), noise)});

  // Entry 0 white, entries 1 and 200 the same colour, bands of every index.
  Bytes odd = RandomPalette(rng);
  odd[0] = odd[1] = odd[2] = 63;
  for (unsigned k = 0; k < 3; ++k) odd[3 * 200 + k] = odd[3 + k];
  Bytes bands(raw::kPixelCount);
  // Pixel 320, the first of the second row, gets 45 + 1 = 46.
  for (std::size_t i = 0; i < bands.size(); ++i)
    bands[i] = static_cast<std::uint8_t>((i / 7 + i / 320) % 256);
  all.push_back({"entry0-white", testing_support::MakePicture(odd, bands)});

  // Values above 63 in a few entries; pixels of those entries cannot be right.
  Bytes high = RandomPalette(rng);
  high[3 * 5] = 64;
  high[3 * 9 + 2] = 255;
  Bytes gradient(raw::kPixelCount);
  // Indices reach 15 + 3 = 18 over 320 x 200 pixels, so entries 5 and 9 with the high values are
  // both on screen.
  for (std::size_t i = 0; i < gradient.size(); ++i)
    gradient[i] = static_cast<std::uint8_t>((i % 320) / 20 + (i / 320) / 50);
  all.push_back({"values-above-63", testing_support::MakePicture(high, gradient)});
  return all;
}

Bytes FullNoisePicture() {
  std::mt19937 rng(7);
  Bytes noise(raw::kPixelCount);
  for (auto& p : noise) p = static_cast<std::uint8_t>(rng());
  return testing_support::MakePicture(RandomPalette(rng), noise);
}

}  // namespace cmpack_testing
