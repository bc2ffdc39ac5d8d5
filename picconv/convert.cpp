#include "picconv/convert.h"

#include <cctype>
#include <cstdio>

#include "picconv/gif_reader.h"
#include "picconv/pcx_reader.h"
#include "picconv/png_io.h"
#include "picconv/quantize.h"

namespace picconv {

namespace {

std::string Lower(std::string_view text) {
  std::string out(text);
  // The cast to unsigned char matters: std::tolower is undefined for negative values, which a
  // plain char above 127 can have.
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

std::string TwoDecimals(double v) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", v);
  return text;
}

}  // namespace

std::optional<Format> FormatOf(std::string_view path) {
  const std::size_t dot = path.rfind('.');
  const std::size_t slash = path.rfind('/');
  // A dot before the last slash belongs to a directory: "a.b/pic" has no extension, while
  // "a.b/pic.GIF" is a GIF.
  if (dot == std::string_view::npos || (slash != std::string_view::npos && dot < slash))
    return std::nullopt;
  const std::string ext = Lower(path.substr(dot + 1));
  if (ext == "raw") return Format::kRaw;
  if (ext == "png") return Format::kPng;
  if (ext == "gif") return Format::kGif;
  if (ext == "pcx") return Format::kPcx;
  return std::nullopt;
}

std::optional<Image> DecodeFile(std::span<const std::uint8_t> file, Format format,
                                std::string* error) {
  switch (format) {
    case Format::kRaw:
      // The check comes first because RawToImage has no way here to report a bad file.
      if (!CheckRawPicture(file, error)) return std::nullopt;
      return RawToImage(file);
    case Format::kPng:
      return DecodePng(file, error);
    case Format::kGif:
      return DecodeGif(file, error);
    case Format::kPcx:
      return DecodePcx(file, error);
  }
  return std::nullopt;
}

std::optional<Bytes> ToRawPicture(const Image& decoded, const ConvertOptions& options, Notes* notes,
                                  std::string* error) {
  std::optional<Image> image = FitToScreen(decoded, options.fit, error);
  if (!image) return std::nullopt;
  if (image->hadTransparency)
    notes->push_back({"the picture's transparency is ignored: every pixel shows its colour", {}});
  if (image->indexed) return IndexedToRaw(*image, notes);

  std::optional<Reduction> reduction = ReduceColours(*image, options.dither, error);
  if (!reduction) return std::nullopt;
  // The reduced palette holds DAC colours as a VGA shows them: nothing to note.
  Notes none;
  const Bytes raw = IndexedToRaw(reduction->indexed, &none);
  const std::string colours = std::to_string(reduction->sourceColours) + " colour(s)";
  if (reduction->exact) {
    notes->push_back({"true colour: its " + colours + " kept as " +
                          std::to_string(reduction->dacColours) + " DAC colour(s)",
                      {}});
  } else {
    notes->push_back({"true colour: " + colours + " reduced to " +
                          std::to_string(reduction->indexed.palette.size()) +
                          " DAC colours by libimagequant, " +
                          (options.dither ? "dithered" : "not dithered"),
                      {}});
  }
  const ColourError e = MeasureColourError(*image, raw);
  notes->push_back({"colour error per pixel (distance in DAC values, 0-109): mean " +
                        TwoDecimals(e.mean) + ", worst " + TwoDecimals(e.worst),
                    {}});
  return raw;
}

std::optional<Bytes> EncodeRawPicture(std::span<const std::uint8_t> raw, Format format,
                                      std::string* error) {
  // Checked for both output formats, so even a plain .raw copy is refused when the input is not a
  // valid raw picture.
  if (!CheckRawPicture(raw, error)) return std::nullopt;
  if (format == Format::kRaw) return Bytes(raw.begin(), raw.end());
  if (format != Format::kPng) {
    *error = "picconv writes .raw and .png files only";
    return std::nullopt;
  }
  Bytes png;
  if (!EncodePng(RawToImage(raw), &png, error)) return std::nullopt;
  return png;
}

}  // namespace picconv
