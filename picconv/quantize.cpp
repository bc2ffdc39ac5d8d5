#include "picconv/quantize.h"

#include <libimagequant.h>

#include <cmath>
#include <memory>
#include <unordered_map>

#include "common/raw_picture.h"
#include "picconv/dac_colour.h"

namespace picconv {

namespace {

// The DAC drops the low two bits of every 8-bit value.
constexpr int kBitsTheDacDrops = 2;
constexpr double kFullDither = 1.0;
constexpr std::size_t kRgbaBytes = 4;
constexpr std::uint8_t kOpaque = 255;

struct AttrFree {
  void operator()(liq_attr* p) const { liq_attr_destroy(p); }
};
struct ImageFree {
  void operator()(liq_image* p) const { liq_image_destroy(p); }
};
struct ResultFree {
  void operator()(liq_result* p) const { liq_result_destroy(p); }
};

// Packs a colour into 24 bits, so different colours cannot share a key: 1, 2, 3 gives 0x010203.
std::uint32_t Key(const Rgb& c) { return (c.r << 16) | (c.g << 8) | c.b; }

// The colour a VGA shows for `c`: each value's DAC value, widened.
Rgb OnTheDac(const Rgb& c) {
  return {Widen(DacFrom8Bit(c.r)), Widen(DacFrom8Bit(c.g)), Widen(DacFrom8Bit(c.b))};
}

// Entries that show the same DAC colour become the first of them; the
// palette keeps one entry per DAC colour, each as the VGA shows it.
void OneEntryPerDacColour(Image* image) {
  std::unordered_map<std::uint32_t, std::uint8_t> first;
  std::vector<Rgb> palette;
  std::vector<std::uint8_t> renumbered(image->palette.size());
  for (std::size_t i = 0; i < image->palette.size(); ++i) {
    const Rgb shown = OnTheDac(image->palette[i]);
    auto [it, added] = first.try_emplace(Key(shown), static_cast<std::uint8_t>(palette.size()));
    if (added) palette.push_back(shown);
    renumbered[i] = it->second;
  }
  for (std::uint8_t& p : image->pixels) p = renumbered[p];
  image->palette = std::move(palette);
}

}  // namespace

std::optional<Reduction> ReduceColours(const Image& picture, bool dither, std::string* error) {
  Reduction reduction;
  Image& out = reduction.indexed;
  out.width = picture.width;
  out.height = picture.height;
  out.indexed = true;
  out.hadTransparency = picture.hadTransparency;
  out.pixels.resize(picture.PixelCount());

  std::unordered_map<std::uint32_t, std::uint8_t> seen;  // DAC colours and their entries
  std::unordered_map<std::uint32_t, bool> colours;       // 8-bit colours
  bool fits = true;
  for (std::size_t i = 0; i < picture.PixelCount(); ++i) {
    const Rgb c = picture.ColourAt(i);
    colours.try_emplace(Key(c), true);
    if (!fits) continue;
    const Rgb shown = OnTheDac(c);
    auto [it, added] = seen.try_emplace(Key(shown), static_cast<std::uint8_t>(seen.size()));
    if (added) {
      if (seen.size() > kMaxPaletteEntries) {
        fits = false;
        continue;
      }
      out.palette.push_back(shown);
    }
    out.pixels[i] = it->second;
  }
  reduction.sourceColours = colours.size();
  if (fits) {
    reduction.dacColours = seen.size();
    reduction.exact = true;
    return reduction;
  }

  std::vector<std::uint8_t> rgba(picture.PixelCount() * kRgbaBytes, kOpaque);
  for (std::size_t i = 0; i < picture.PixelCount(); ++i)
    for (std::size_t c = 0; c < kRgbBytes; ++c)
      rgba[i * kRgbaBytes + c] = picture.pixels[i * kRgbBytes + c];

  std::unique_ptr<liq_attr, AttrFree> attr(liq_attr_create());
  if (!attr || liq_set_max_colors(attr.get(), kMaxPaletteEntries) != LIQ_OK ||
      liq_set_min_posterization(attr.get(), kBitsTheDacDrops) != LIQ_OK) {
    *error = "libimagequant could not be set up";
    return std::nullopt;
  }
  std::unique_ptr<liq_image, ImageFree> image(
      liq_image_create_rgba(attr.get(), rgba.data(), static_cast<int>(picture.width),
                            static_cast<int>(picture.height), 0));
  liq_result* raw = nullptr;
  if (!image || liq_image_quantize(image.get(), attr.get(), &raw) != LIQ_OK) {
    *error = "libimagequant could not reduce the colours";
    return std::nullopt;
  }
  std::unique_ptr<liq_result, ResultFree> result(raw);
  liq_set_dithering_level(result.get(), dither ? kFullDither : 0.0);
  if (liq_write_remapped_image(result.get(), image.get(), out.pixels.data(), out.pixels.size()) !=
      LIQ_OK) {
    *error = "libimagequant could not map the pixels";
    return std::nullopt;
  }
  const liq_palette* palette = liq_get_palette(result.get());
  out.palette.clear();
  for (unsigned i = 0; i < palette->count; ++i)
    out.palette.push_back({palette->entries[i].r, palette->entries[i].g, palette->entries[i].b});
  OneEntryPerDacColour(&out);
  return reduction;
}

ColourError MeasureColourError(const Image& original, const std::vector<std::uint8_t>& raw) {
  ColourError error;
  double sum = 0;
  for (std::size_t i = 0; i < original.PixelCount(); ++i) {
    const Rgb want = original.ColourAt(i);
    const std::uint8_t* dac =
        raw.data() + raw::kPaletteOffset + raw::kBytesPerEntry * raw[raw::kPixelOffset + i];
    const double dr = Widen(dac[0]) - want.r, dg = Widen(dac[1]) - want.g,
                 db = Widen(dac[2]) - want.b;
    const double distance = DacUnits(1) * std::sqrt(dr * dr + dg * dg + db * db);
    sum += distance;
    error.worst = std::max(error.worst, distance);
  }
  error.mean = original.PixelCount() ? sum / static_cast<double>(original.PixelCount()) : 0;
  return error;
}

}  // namespace picconv
