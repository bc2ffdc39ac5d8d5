// pixvue, the visual checker: shows VELK.RAW, then a map of the pixels whose
// colour in ENTRY.RAW differs, then reports the count as rgbcount does.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "compare/display.h"

namespace compare {

inline constexpr std::string_view kPixvueStartText = "\r\nZUB's 64768 byte image test suite V1.00";
inline constexpr std::string_view kPixvueReportText =
    "\r\nImage test suite V1.00 results:-\r\n\r\nCompared \"VELK.RAW\" against \"ENTRY.RAW\".\r\n";

// The two map colours, loaded over DAC entries 0 and 1 for the second phase.
inline constexpr std::uint8_t kRightPixel = 0;  // map index of a right pixel
inline constexpr std::uint8_t kWrongPixel = 1;  // map index of a wrong pixel
inline constexpr std::array<std::uint8_t, 6> kMarkerPalette = {
    0,  32, 0,   // entry 0: dark green
    63, 63, 63,  // entry 1: white
};

// The whole run on `display`, in the current directory:
//  1. print the start text;
//  2.-3. load VELK.RAW, then ENTRY.RAW (a failure prints its text and returns
//     exit code 1, before the screen has changed);
//  4.-7. mode 13h, VELK.RAW's palette into the DAC, its pixels into the frame
//     buffer, wait for a key;
//  8.-10. the marker palette over entries 0 and 1, then pixel by pixel the map
//     (1 wrong, 0 right) over the picture while counting, wait for a key;
//  11.-12. text mode, then the report.
// The display's caption names each phase and the key that ends it:
// PixvuePictureCaption() during the first wait, PixvueMapCaption(wrong)
// during the second.
// Returns the exit code: 0 no pixel wrong, 2 some pixel wrong, 1 a file failed
// to load.
int RunPixvue(Display& display);

std::string PixvuePictureCaption();
std::string PixvueMapCaption(unsigned wrongPixels);

}  // namespace compare
