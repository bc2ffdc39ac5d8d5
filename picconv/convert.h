// picconv's steps between files and RawPictures, told by the names'
// extensions.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "picconv/fit_screen.h"
#include "picconv/image.h"
#include "picconv/notes.h"
#include "picconv/raw_conversion.h"

namespace picconv {

enum class Format { kRaw, kPng, kGif, kPcx };

// The format a file name's extension names (.raw, .png, .gif, .pcx, in any
// case), or nullopt.
std::optional<Format> FormatOf(std::string_view path);

// A picture file's bytes as an Image. A .raw file must be a RawPicture and
// comes back as RawToImage gives it.
std::optional<Image> DecodeFile(std::span<const std::uint8_t> file, Format format,
                                std::string* error);

struct ConvertOptions {
  bool dither = false;
  Fit fit;
};

// Any decoded Image as a RawPicture. `notes` receives what the user should
// know, one note per kind: colour lost to the DAC, merged entries,
// transparency dropped, and for a true-colour picture how its colours were
// reduced and how far the result is from it (mean and worst colour distance
// per pixel, in DAC values).
std::optional<Bytes> ToRawPicture(const Image& image, const ConvertOptions& options, Notes* notes,
                                  std::string* error);

// The bytes of a picture file of `format` (.raw or .png) showing `raw`.
std::optional<Bytes> EncodeRawPicture(std::span<const std::uint8_t> raw, Format format,
                                      std::string* error);

}  // namespace picconv
