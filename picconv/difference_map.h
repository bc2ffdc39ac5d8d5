// pixvue's second screen as a picture: where a grab shows the reference's
// colours and where it does not.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "picconv/image.h"

namespace picconv {

// Columns of background between the three parts of SideBySide.
inline constexpr std::size_t kSideBySideGap = 8;
inline constexpr Rgb kGapColour = {64, 64, 64};

// An indexed 320x200 Image of two entries, pixvue's map colours widened as a
// VGA shows them: entry 0 (dark green) where both RawPictures show the same
// colour, entry 1 (white) where they differ.
Image DifferenceMap(std::span<const std::uint8_t> reference, std::span<const std::uint8_t> grab);

// The reference, the grab and their map in one true-colour row, left to
// right, with grey gaps between them.
Image SideBySide(std::span<const std::uint8_t> reference, std::span<const std::uint8_t> grab);

}  // namespace picconv
