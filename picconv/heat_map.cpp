#include "picconv/heat_map.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

#include "common/raw_picture.h"
#include "picconv/nearest.h"
#include "picconv/png_io.h"
#include "picconv/raw_conversion.h"
#include "picconv/tiny_font.h"
#include "platform/dos_file.h"

namespace picconv {

namespace {

constexpr double kBitsPerByte = 8;
// The parts of a split count as adding up within this many bytes.
constexpr double kSplitTolerance = 0.05;
constexpr Rgb kBackground = {16, 16, 16};
constexpr Rgb kInk = {230, 230, 230};
constexpr std::size_t kBarHeight = 16;
constexpr std::size_t kTickHeight = 4;
constexpr std::size_t kLineGap = 4;
constexpr std::size_t kTextHeight = kGlyphHeight * kLegendTextScale;

struct Stop {
  double at;
  Rgb colour;
};
// The stops must ascend from 0.0 to 1.0: HeatColour searches them in order and divides by the
// distance between neighbours, so two equal positions would divide by zero.
constexpr std::array<Stop, 6> kScale = {{
    {0.0, {0, 0, 0}},
    {0.2, {50, 10, 110}},
    {0.45, {180, 30, 90}},
    {0.7, {245, 120, 20}},
    {0.9, {250, 225, 60}},
    {1.0, {255, 255, 255}},
}};

std::string Fixed(double value, int decimals) {
  char text[64];
  std::snprintf(text, sizeof text, "%.*f", decimals, value);
  return text;
}

std::string TickLabel(double bits) { return Fixed(bits, 0); }

// Clips at the right and bottom edges, so a rectangle that overhangs the image is cut and not
// written out of bounds.
void Fill(Image* image, std::size_t x0, std::size_t y0, std::size_t w, std::size_t h,
          const Rgb& c) {
  for (std::size_t y = y0; y < y0 + h && y < image->height; ++y)
    for (std::size_t x = x0; x < x0 + w && x < image->width; ++x) {
      std::uint8_t* p = image->pixels.data() + (y * image->width + x) * kRgbBytes;
      p[0] = c.r;
      p[1] = c.g;
      p[2] = c.b;
    }
}

double ScalePosition(double bits, double top) {
  // Written as a negated test so that NaN ends up at 0 along with zero and negative costs.
  if (!(bits > 0)) return 0;
  return std::min(1.0, std::log2(1 + bits) / std::log2(1 + top));
}

}  // namespace

HeatLegend MakeHeatLegend(const packing::CostMap& costs) {
  HeatLegend legend;
  for (double bits : costs.pixelBits) {
    legend.pixelBits += bits;
    legend.mostBits = std::max(legend.mostBits, bits);
  }
  while (legend.top < legend.mostBits) legend.top *= 2;
  legend.ticks.push_back(0);
  for (double t = 1; t <= legend.top; t *= 2) legend.ticks.push_back(t);

  const double total = legend.pixelBits + costs.paletteBits + costs.otherBits;
  const double mean = costs.pixelBits.empty() ? 0 : legend.pixelBits / costs.pixelBits.size();
  legend.lines = {
      "PIXELS " + Fixed(legend.pixelBits, 1) + " BITS, PALETTE " + Fixed(costs.paletteBits, 1) +
          ", OTHER " + Fixed(costs.otherBits, 1),
      "SUM " + Fixed(total, 1) + " BITS = " + Fixed(total / kBitsPerByte, 1) + " BYTES OF STREAM",
      "PER PIXEL: MEAN " + Fixed(mean, 2) + ", MAX " + Fixed(legend.mostBits, 2) + " BITS",
  };
  return legend;
}

Rgb HeatColour(double bits, double top) {
  const double t = ScalePosition(bits, top);
  for (std::size_t k = 1; k < kScale.size(); ++k) {
    // Finds the first stop at or above t. With 1 bit and top 8, t is 1 / log2(9) = 0.315, between
    // 0.2 and 0.45, so f is 0.46 and the colour {110, 19, 101}.
    if (t > kScale[k].at) continue;
    const Stop& a = kScale[k - 1];
    const Stop& b = kScale[k];
    const double f = (t - a.at) / (b.at - a.at);
    auto mix = [f](std::uint8_t x, std::uint8_t y) {
      return static_cast<std::uint8_t>(std::lround(x + (y - x) * f));
    };
    return {mix(a.colour.r, b.colour.r), mix(a.colour.g, b.colour.g), mix(a.colour.b, b.colour.b)};
  }
  return kScale.back().colour;
}

Image RenderHeatMap(const packing::CostMap& costs, std::span<const std::uint8_t> picture) {
  const HeatLegend legend = MakeHeatLegend(costs);
  const bool withPicture = !picture.empty();
  Image out;
  // 648 columns with the picture, 320 without it; the bar's length and the label positions follow
  // from this width.
  out.width = withPicture ? 2 * raw::kWidth + kHeatPanelGap : raw::kWidth;
  out.height = raw::kHeight + kLegendHeight;
  out.pixels.resize(out.PixelCount() * kRgbBytes);
  Fill(&out, 0, 0, out.width, out.height, kBackground);

  std::size_t mapLeft = 0;
  if (withPicture) {
    const Image shown = RawToImage(picture);
    for (std::size_t y = 0; y < raw::kHeight; ++y)
      for (std::size_t x = 0; x < raw::kWidth; ++x)
        Fill(&out, x, y, 1, 1, shown.ColourAt(y * raw::kWidth + x));
    mapLeft = raw::kWidth + kHeatPanelGap;
  }
  for (std::size_t y = 0; y < raw::kHeight; ++y)
    for (std::size_t x = 0; x < raw::kWidth; ++x)
      Fill(&out, mapLeft + x, y, 1, 1,
           HeatColour(costs.pixelBits[y * raw::kWidth + x], legend.top));

  std::size_t y = raw::kHeight + kLineGap + 2;
  DrawText(&out, kLegendMargin, y, "BITS PER PIXEL, LOG SCALE", kLegendTextScale, kInk);
  y += kTextHeight + kLineGap;
  const std::size_t barLeft = kLegendMargin;
  const std::size_t barWidth = out.width - 2 * kLegendMargin;
  for (std::size_t x = 0; x < barWidth; ++x) {
    // The bits per pixel at this column: the scale's position turned back.
    const double t = static_cast<double>(x) / (barWidth - 1);
    // Inverts ScalePosition: (1 + top)^t - 1, which is 0 at the left end and top at the right.
    // With top 8 the middle of the bar stands for 2 bits, not 4.
    const double bits = std::exp2(t * std::log2(1 + legend.top)) - 1;
    Fill(&out, barLeft + x, y, 1, kBarHeight, HeatColour(bits, legend.top));
  }
  y += kBarHeight;
  for (double tick : legend.ticks) {
    const std::size_t x =
        barLeft +
        static_cast<std::size_t>(std::lround(ScalePosition(tick, legend.top) * (barWidth - 1)));
    Fill(&out, x, y, 1, kTickHeight, kInk);
    const std::string label = TickLabel(tick);
    const std::size_t w = TextWidth(label, kLegendTextScale);
    // Centres the label under its tick. The test keeps the unsigned x - w / 2 from wrapping, and
    // min pulls a label that would overhang back inside the right edge.
    const std::size_t left = std::min(x > w / 2 ? x - w / 2 : 0, out.width - w);
    DrawText(&out, left, y + kTickHeight + 2, label, kLegendTextScale, kInk);
  }
  y += kTickHeight + 2 + kTextHeight + 2 * kLineGap;
  for (const std::string& line : legend.lines) {
    DrawText(&out, kLegendMargin, y, line, kLegendTextScale, kInk);
    y += kTextHeight + kLineGap;
  }
  return out;
}

Image Enlarged(const Image& image, unsigned scale) {
  if (scale <= 1) return image;
  return Nearest(image, image.width * scale, image.height * scale);
}

bool WriteHeatMapPng(std::string_view path, const packing::CostMap& costs,
                     std::span<const std::uint8_t> picture, std::string* error, unsigned scale,
                     platform::Existing existing) {
  if (scale < 1 || scale > kMaxHeatMapScale) {
    *error = "the heat map's scale is " + std::to_string(scale) + ", not 1 to " +
             std::to_string(kMaxHeatMapScale);
    return false;
  }
  if (costs.pixelBits.size() != raw::kPixelCount) {
    *error = "the cost map holds " + std::to_string(costs.pixelBits.size()) + " pixels, not " +
             std::to_string(raw::kPixelCount);
    return false;
  }
  if (!picture.empty() && !CheckRawPicture(picture, error)) return false;
  std::vector<std::uint8_t> png;
  if (!EncodePng(Enlarged(RenderHeatMap(costs, picture), scale), &png, error)) return false;
  int dosError = 0;
  if (!platform::WriteFileAtomically(path, png.data(), png.size(), &dosError, existing)) {
    *error = "cannot write " + std::string(path) + " (DOS error " + std::to_string(dosError) + ")";
    return false;
  }
  return true;
}

std::string FormatByteSplit(std::size_t programBytes, std::size_t decoderBytes,
                            const packing::CostMap& costs, std::string_view programName) {
  double pixelBits = 0;
  for (double bits : costs.pixelBits) pixelBits += bits;
  const double palette = costs.paletteBits / kBitsPerByte;
  const double pixels = pixelBits / kBitsPerByte;
  const double other = costs.otherBits / kBitsPerByte;
  char text[256];
  std::snprintf(text, sizeof text,
                "%.*s: %zu bytes\n  decoder  %8zu\n  palette  %10.1f\n  pixels   %10.1f\n"
                "  other    %10.1f\n",
                static_cast<int>(programName.size()), programName.data(), programBytes,
                decoderBytes, palette, pixels, other);
  std::string out = text;
  const double sum = static_cast<double>(decoderBytes) + palette + pixels + other;
  if (std::fabs(sum - static_cast<double>(programBytes)) > kSplitTolerance)
    out += "  (the parts add up to " + Fixed(sum, 1) + " bytes, not " +
           std::to_string(programBytes) + ")\n";
  return out;
}

}  // namespace picconv
