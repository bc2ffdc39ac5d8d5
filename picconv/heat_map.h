// Where a packed program's bytes go: a picture of the bits each pixel costs,
// with a legend, and the split of ENTRY.COM into decoder, palette and pixels.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "common/pack_result.h"
#include "picconv/image.h"
#include "platform/dos_file.h"

namespace picconv {

// The legend's numbers and texts, as RenderHeatMap draws them.
struct HeatLegend {
  double top = 1;  // bits per pixel at the bright end of the scale (a power of two, at least 1)
  std::vector<double> ticks;       // bits per pixel marked under the scale: 0, 1, 2, 4, ... top
  double pixelBits = 0;            // the map's sum
  double mostBits = 0;             // the dearest pixel
  std::vector<std::string> lines;  // the text under the scale, top to bottom
};
HeatLegend MakeHeatLegend(const packing::CostMap& costs);

// The colour of a pixel costing `bits` on a scale up to `top`: black for
// nothing, through purple, red, orange and yellow to white at `top` and
// above. The scale is logarithmic, log2(1 + bits) / log2(1 + top), so that
// both the long cheap stretches and the dear single pixels can be told apart.
Rgb HeatColour(double bits, double top);

// Layout of the rendered picture: the picture (when given) and the heat map
// side by side, 320x200 each, the legend below.
inline constexpr std::size_t kHeatPanelGap = 8;
inline constexpr std::size_t kLegendHeight = 104;
inline constexpr std::size_t kLegendMargin = 16;
inline constexpr std::size_t kLegendTextScale = 2;

// A true-colour Image: the RawPicture `picture` (may be empty: then only the
// map) beside the map of costs.pixelBits, and the legend. `costs` must hold
// 64000 pixels.
Image RenderHeatMap(const packing::CostMap& costs, std::span<const std::uint8_t> picture);

// `image` with each pixel drawn as a square of `scale` × `scale` pixels.
Image Enlarged(const Image& image, unsigned scale);

// The most a heat map is enlarged by.
inline constexpr unsigned kMaxHeatMapScale = 4;

// Renders the heat map, enlarged `scale` times (1 to kMaxHeatMapScale), and
// writes it as the PNG file `path` (whole or not at all). On failure: false
// and `error` (a cost map that is not 64000 pixels, a picture that is not a
// RawPicture, a scale out of range, a file that cannot be written, or one
// that `existing` refuses to replace).
bool WriteHeatMapPng(std::string_view path, const packing::CostMap& costs,
                     std::span<const std::uint8_t> picture, std::string* error, unsigned scale = 1,
                     platform::Existing existing = platform::Existing::kReplace);

// Lines saying how ENTRY.COM's bytes divide into decoder, palette, pixels and
// the rest of the stream, e.g.
//   ENTRY.COM: 4034 bytes
//     decoder       210
//     palette       130.5
//     pixels       3690.0
//     other           3.5
// with one more line when the parts do not add up to the program's size.
// `programName` names the program in the first line.
std::string FormatByteSplit(std::size_t programBytes, std::size_t decoderBytes,
                            const packing::CostMap& costs,
                            std::string_view programName = "ENTRY.COM");

}  // namespace picconv
