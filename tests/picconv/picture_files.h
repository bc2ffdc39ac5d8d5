// Small picture files written by the tests themselves: PNG of every kind
// through libpng, GIF through giflib's writer, PCX by a plain encoder here.
#pragma once

#include <cstdint>
#include <vector>

#include "picconv/image.h"
#include "picconv/notes.h"

namespace picconv_test {

using Bytes = std::vector<std::uint8_t>;
using picconv::Rgb;

struct PngSpec {
  std::size_t width = 0, height = 0;
  int colourType = 0;  // PNG_COLOR_TYPE_*
  int bitDepth = 8;
  bool interlaced = false;
  std::vector<Rgb> palette;         // palette pictures
  std::vector<std::uint8_t> alpha;  // tRNS for palette pictures
  // One sample per channel per pixel, row by row (16-bit samples as they are,
  // lower bit depths one sample per value); packed to the bit depth here.
  std::vector<std::uint16_t> samples;
};
Bytes WritePng(const PngSpec& layout);

struct GifLayout {
  std::size_t screenWidth = 0, screenHeight = 0;
  std::vector<Rgb> globalMap;  // empty: none; sizes must be powers of two
  std::uint8_t background = 0;
  std::size_t left = 0, top = 0, width = 0, height = 0;
  std::vector<Rgb> localMap;
  bool interlaced = false;
  bool transparentIndex = false;     // a graphics control block naming index 0
  std::vector<std::uint8_t> pixels;  // width × height, row by row as shown
  bool secondFrame = false;          // another (all index 1) picture after the first
};
Bytes WriteGif(const GifLayout& layout);

struct PcxSpec {
  std::size_t width = 0, height = 0;
  int bits = 8, planes = 1;
  std::size_t bytesPerLine = 0;      // 0: the least, rounded up to even
  std::vector<Rgb> palette;          // 256 (8 bits, 1 plane) or 16 (1 bit, 4 planes)
  std::vector<std::uint8_t> pixels;  // indices, or R, G, B per pixel for 3 planes
  bool runsAcrossRows = false;       // code the whole picture as one stream
};
Bytes WritePcx(const PcxSpec& layout);

// A palette of `count` distinct colours.
std::vector<Rgb> DistinctPalette(std::size_t count);
// A 320x200 indexed Image using entries 0..count-1 in a pattern.
picconv::Image IndexedScreen(std::size_t count);

// The notes as picconv prints them with --verbose: each summary, then its
// details indented by two spaces.
std::vector<std::string> Lines(const picconv::Notes& notes);

}  // namespace picconv_test
