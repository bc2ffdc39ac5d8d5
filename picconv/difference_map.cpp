/*
 * Compares two RawPictures pixel by pixel and shows the result, alone or beside the pictures
 * themselves. DifferenceMap yields an indexed Image of right and wrong marks, while SideBySide
 * builds a true-colour row and has Paste copy the decoded reference, the decoded grab and a fresh
 * map into it. PixelWrong receives bare data pointers with no size, so both spans must be whole
 * RawPictures.
 */
#include "picconv/difference_map.h"

#include "common/raw_picture.h"
#include "compare/pixvue.h"
#include "compare/rgb_compare.h"
#include "picconv/dac_colour.h"
#include "picconv/raw_conversion.h"

namespace picconv {

namespace {

Rgb MarkerColour(std::uint8_t index) {
  const std::uint8_t* dac = compare::kMarkerPalette.data() + raw::kBytesPerEntry * index;
  return {Widen(dac[0]), Widen(dac[1]), Widen(dac[2])};
}

void Paste(const Image& part, std::size_t left, Image* row) {
  for (std::size_t y = 0; y < part.height; ++y)
    for (std::size_t x = 0; x < part.width; ++x) {
      const Rgb c = part.ColourAt(y * part.width + x);
      std::uint8_t* out = row->pixels.data() + (y * row->width + left + x) * kRgbBytes;
      out[0] = c.r;
      out[1] = c.g;
      out[2] = c.b;
    }
}

}  // namespace

Image DifferenceMap(std::span<const std::uint8_t> reference, std::span<const std::uint8_t> grab) {
  Image map;
  map.width = raw::kWidth;
  map.height = raw::kHeight;
  map.indexed = true;
  // The pixels below hold the compare constants themselves, so this order works only while
  // kRightPixel is 0 and kWrongPixel is 1.
  map.palette = {MarkerColour(compare::kRightPixel), MarkerColour(compare::kWrongPixel)};
  map.pixels.resize(raw::kPixelCount);
  for (std::size_t i = 0; i < raw::kPixelCount; ++i)
    map.pixels[i] = compare::PixelWrong(reference.data(), grab.data(), i) ? compare::kWrongPixel
                                                                          : compare::kRightPixel;
  return map;
}

Image SideBySide(std::span<const std::uint8_t> reference, std::span<const std::uint8_t> grab) {
  Image row;
  // 3 * 320 + 2 * 8 = 976 columns; the parts start at columns 0, 328 and 656.
  row.width = 3 * raw::kWidth + 2 * kSideBySideGap;
  row.height = raw::kHeight;
  row.pixels.resize(row.PixelCount() * kRgbBytes);
  // The whole row gets the gap colour first; the three pastes then leave just the gaps showing.
  for (std::size_t i = 0; i < row.PixelCount(); ++i) {
    row.pixels[i * kRgbBytes] = kGapColour.r;
    row.pixels[i * kRgbBytes + 1] = kGapColour.g;
    row.pixels[i * kRgbBytes + 2] = kGapColour.b;
  }
  Paste(RawToImage(reference), 0, &row);
  Paste(RawToImage(grab), raw::kWidth + kSideBySideGap, &row);
  Paste(DifferenceMap(reference, grab), 2 * (raw::kWidth + kSideBySideGap), &row);
  return row;
}

}  // namespace picconv
