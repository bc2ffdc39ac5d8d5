#include "picconv/raw_conversion.h"

#include <array>
#include <cstdio>
#include <map>

#include "common/raw_picture.h"
#include "picconv/dac_colour.h"

namespace picconv {

namespace {

std::string Triple(unsigned a, unsigned b, unsigned c) {
  return std::to_string(a) + "," + std::to_string(b) + "," + std::to_string(c);
}

// An 8-bit value on the DAC's scale, to two decimals.
std::string InDacUnits(std::uint8_t v) {
  char text[16];
  std::snprintf(text, sizeof text, "%.2f", DacUnits(v));
  return text;
}

std::string InDacUnits(const Rgb& c) {
  return InDacUnits(c.r) + "," + InDacUnits(c.g) + "," + InDacUnits(c.b);
}

Rgb ToDac(const Rgb& c) { return {DacFrom8Bit(c.r), DacFrom8Bit(c.g), DacFrom8Bit(c.b)}; }
Rgb Widened(const Rgb& dac) { return {Widen(dac.r), Widen(dac.g), Widen(dac.b)}; }

std::string Entries(std::size_t n) { return std::to_string(n) + (n == 1 ? " entry" : " entries"); }

}  // namespace

Bytes IndexedToRaw(const Image& image, Notes* notes) {
  Bytes out(raw::kFileSize, 0);
  for (std::size_t i = 0; i < image.palette.size() && i < raw::kPaletteEntries; ++i) {
    const Rgb dac = ToDac(image.palette[i]);
    out[raw::kPaletteOffset + i * raw::kBytesPerEntry] = dac.r;
    out[raw::kPaletteOffset + i * raw::kBytesPerEntry + 1] = dac.g;
    out[raw::kPaletteOffset + i * raw::kBytesPerEntry + 2] = dac.b;
  }
  std::array<bool, raw::kPaletteEntries> used{};
  for (std::size_t i = 0; i < raw::kPixelCount && i < image.pixels.size(); ++i) {
    out[raw::kPixelOffset + i] = image.pixels[i];
    used[image.pixels[i]] = true;
  }

  Note lossy;
  std::map<std::array<std::uint8_t, 3>, std::vector<std::size_t>> byDac;
  for (std::size_t i = 0; i < image.palette.size(); ++i) {
    if (!used[i]) continue;
    const Rgb& c = image.palette[i];
    const Rgb dac = ToDac(c);
    if (!ExactOnDac(c.r) || !ExactOnDac(c.g) || !ExactOnDac(c.b))
      lossy.details.push_back("entry " + std::to_string(i) + ": " + InDacUnits(c) + " becomes " +
                              Triple(dac.r, dac.g, dac.b));
    byDac[{dac.r, dac.g, dac.b}].push_back(i);
  }
  const std::size_t lost = lossy.details.size();
  if (lost > 0) {
    lossy.summary = Entries(lost) + " used by pixels " + (lost == 1 ? "loses" : "lose") +
                    " colour in the VGA's six bits per value (DAC values 0-63)";
    notes->push_back(std::move(lossy));
  }
  Note merged;
  std::size_t mergedEntries = 0;
  for (const auto& [dac, entries] : byDac) {
    bool differ = false;
    for (std::size_t e : entries) differ |= !(image.palette[e] == image.palette[entries[0]]);
    if (!differ) continue;
    std::string group = "entries";
    for (std::size_t k = 0; k < entries.size(); ++k)
      group += (k ? ", " : " ") + std::to_string(entries[k]) + " (" +
               InDacUnits(image.palette[entries[k]]) + ")";
    merged.details.push_back(group + " all become " + Triple(dac[0], dac[1], dac[2]));
    mergedEntries += entries.size();
  }
  if (!merged.details.empty()) {
    merged.summary = std::to_string(mergedEntries) + " entries of different colours become " +
                     std::to_string(merged.details.size()) +
                     " DAC colour(s): the VGA cannot tell them apart";
    notes->push_back(std::move(merged));
  }
  return out;
}

bool CheckRawSize(std::span<const std::uint8_t> raw, std::string* error) {
  if (raw.size() == raw::kFileSize) return true;
  *error = "a raw picture holds exactly " + std::to_string(raw::kFileSize) +
           " bytes (a 256-colour palette and 320x200 pixels), not " + std::to_string(raw.size());
  return false;
}

bool CheckRawPicture(std::span<const std::uint8_t> raw, std::string* error) {
  if (!CheckRawSize(raw, error)) return false;
  for (std::size_t i = 0; i < raw::kPaletteBytes; ++i)
    if (raw[raw::kPaletteOffset + i] > raw::kMaxDacValue) {
      *error = "palette entry " + std::to_string(i / raw::kBytesPerEntry) + " holds " +
               std::to_string(raw[raw::kPaletteOffset + i]) + ", above the DAC's " +
               std::to_string(raw::kMaxDacValue);
      return false;
    }
  return true;
}

// Reads the full fixed layout whatever the span's length, so the caller must supply a complete raw
// picture. All 256 entries are kept, used or not, so every index byte has a colour.
Image RawToImage(std::span<const std::uint8_t> raw) {
  Image image;
  image.width = raw::kWidth;
  image.height = raw::kHeight;
  image.indexed = true;
  for (std::size_t i = 0; i < raw::kPaletteEntries; ++i) {
    const std::uint8_t* e = raw.data() + raw::kPaletteOffset + i * raw::kBytesPerEntry;
    image.palette.push_back(Widened({e[0], e[1], e[2]}));
  }
  image.pixels.assign(raw.begin() + raw::kPixelOffset, raw.begin() + raw::kFileSize);
  return image;
}

}  // namespace picconv
