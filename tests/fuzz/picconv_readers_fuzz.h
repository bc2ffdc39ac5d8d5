// What every picture reader's fuzz target checks on what the reader accepts:
// a consistent Image (sizes within bounds, every index inside its palette),
// which goes to PNG and back unchanged, and, when indexed and no larger than
// the screen, becomes a valid RawPicture once scaled to it. A refusal must give its reason.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

#include "common/raw_picture.h"
#include "picconv/convert.h"
#include "picconv/png_io.h"

namespace fuzz {

inline void Require(bool ok, const char* what) {
  if (!ok) {
    std::fprintf(stderr, "%s\n", what);
    std::abort();
  }
}

inline void CheckDecoded(const std::optional<picconv::Image>& image, const std::string& error) {
  if (!image) {
    Require(!error.empty(), "a refusal without a reason");
    return;
  }
  Require(image->width > 0 && image->height > 0 && image->width <= picconv::kMaxSide &&
              image->height <= picconv::kMaxSide,
          "size out of bounds");
  Require(image->pixels.size() == image->PixelCount() * (image->indexed ? 1 : picconv::kRgbBytes),
          "pixel bytes do not match the size");
  if (image->indexed) {
    Require(!image->palette.empty() && image->palette.size() <= picconv::kMaxPaletteEntries,
            "palette size");
    for (std::uint8_t index : image->pixels)
      Require(index < image->palette.size(), "index beyond the palette");
  }

  // Pictures larger than this are checked for consistency only: writing and
  // converting them takes too long for a fuzzing run.
  constexpr std::size_t kLargestChecked = std::size_t{1} << 20;
  if (image->PixelCount() > kLargestChecked) return;
  std::vector<std::uint8_t> png;
  std::string why;
  Require(picconv::EncodePng(*image, &png, &why),
          "an accepted picture could not be written as PNG");
  const std::optional<picconv::Image> back = picconv::DecodePng(png, &why);
  Require(back.has_value(), "our own PNG could not be read");
  Require(back->width == image->width && back->height == image->height &&
              back->indexed == image->indexed && back->palette == image->palette &&
              back->pixels == image->pixels,
          "the PNG round trip changed the picture");

  // Colour reduction is too slow to fuzz here: only pictures that stay
  // indexed, those the screen holds (enlarged, never averaged), go on.
  if (!image->indexed || image->width > raw::kWidth || image->height > raw::kHeight) return;
  picconv::ConvertOptions options;
  options.fit.mode = picconv::Fit::Mode::kScale;
  picconv::Notes notes;
  const std::optional<picconv::Bytes> raw = picconv::ToRawPicture(*image, options, &notes, &why);
  Require(raw.has_value(), "an indexed picture did not convert");
  Require(picconv::CheckRawPicture(*raw, &why), "the conversion is not a RawPicture");
}

}  // namespace fuzz
