/*
 * Builds the messages that carry numbers, and converts line ends for the console. The builders
 * return text with bare line feeds, so ConsoleBytes has to run afterwards, and once only: it puts
 * a carriage return before every line feed, even one that already has it.
 */
#include "lzwpack/console_text.h"

#include <cstdio>

namespace lzwpack {

namespace {

constexpr float kRatioFactor = 0.0015439723f;  // 100 / 64768 in single precision

std::string Format(const char* format, auto... args) {
  char buffer[160];
  const int n = std::snprintf(buffer, sizeof buffer, format, args...);
  // A negative result means snprintf failed, which yields an empty string.
  return std::string(buffer, n < 0 ? 0 : static_cast<std::size_t>(n));
}

}  // namespace

std::string ConsoleBytes(std::string_view text) {
  std::string out;
  // Leaves room for eight added carriage returns before the string may have to grow.
  out.reserve(text.size() + 8);
  for (char c : text) {
    if (c == '\n') out += '\r';
    out += c;
  }
  return out;
}

float CompressionRatio(std::int32_t compressedSize) {
  // Half the raw size, 32384 bytes, comes out as about 50.
  return static_cast<float>(compressedSize) * kRatioFactor;
}

std::string SuccessText(std::int32_t compressedSize) {
  // The width 3 never pads, since two decimals already take four characters, as in 0.00.
  return Format("Compression done.\nCompressed size: %d bytes.\nRatio:%3.2f.\n",
                static_cast<int>(compressedSize),
                static_cast<double>(CompressionRatio(compressedSize)));
}

std::string TooLargeSizeText(std::int32_t compressedSize) {
  return Format("Compressed image size=%d bytes.\n", static_cast<int>(compressedSize));
}

std::string InexactWarningText(unsigned wrongPixels) {
  return "lzwpack: warning: entry.com will not show the picture exactly: " +
         std::to_string(wrongPixels) + (wrongPixels == 1 ? " pixel" : " pixels") +
         " will come out in a wrong colour (DAC values above 63).\n";
}

std::string CannotReadText(int dosError) {
  return Format("Cannot read velk.raw (DOS error %d).\n", dosError);
}

std::string CannotWriteText(int dosError) {
  return Format("Cannot write entry.com (DOS error %d); entry.com is as it was.\n", dosError);
}

std::string NoTableMemoryText() {
  return "Not enough memory for the 2 MB code table; entry.com is as it was.\n";
}

}  // namespace lzwpack
