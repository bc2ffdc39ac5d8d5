// The picture with its palette reduced to the colours its pixels use (one
// entry per colour), in an order the packer chooses, and the symbols the
// stream codes for it.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

namespace cmpack {

using Colour = std::array<std::uint8_t, 3>;  // 6-bit R, G, B

enum class PaletteOrder {
  kNearestChain,               // from the darkest colour, each next the nearest one left
  kFrequency,                  // most used first
  kFirstUse,                   // as the pixels meet them, row by row
  kLuminance,                  // darkest first
  kNearestChainFromCommonest,  // as kNearestChain, from the most used colour
  kSplitByRange,               // halved as the tree halves, along the channel of the widest range
  kSplitByVariance,            // the same along the channel of the largest variance over the pixels
  kSplitPca,                   // the same along the principal axis of the colours over the pixels
};
inline constexpr PaletteOrder kPaletteOrders[] = {PaletteOrder::kNearestChain,
                                                  PaletteOrder::kFrequency,
                                                  PaletteOrder::kFirstUse,
                                                  PaletteOrder::kLuminance,
                                                  PaletteOrder::kNearestChainFromCommonest,
                                                  PaletteOrder::kSplitByRange,
                                                  PaletteOrder::kSplitByVariance,
                                                  PaletteOrder::kSplitPca};

struct ReducedPicture {
  std::vector<Colour> colours;       // at least one
  std::vector<std::uint8_t> pixels;  // 64000 indices into `colours`
  // Pixels whose colour has a value above 63: no DAC shows them, so they are
  // shown in the colour the DAC makes of it (each value's low six bits).
  unsigned unshowablePixels = 0;
};

// `picture` is a whole RawPicture (64768 bytes).
ReducedPicture Reduce(std::span<const std::uint8_t> picture, PaletteOrder order);

// 3·n palette deltas (each channel to the same channel of the entry before,
// modulo 64), then the pixels.
std::vector<std::uint8_t> StreamSymbols(const ReducedPicture& picture);

}  // namespace cmpack
