#include "picconv/dac_range.h"

#include <array>

#include "common/raw_picture.h"

namespace picconv {

std::vector<unsigned> EntriesAboveDacRange(const std::vector<std::uint8_t>& picture) {
  std::array<bool, raw::kPaletteEntries> used{};
  for (std::size_t i = 0; i < raw::kPixelCount; ++i) used[picture[raw::kPixelOffset + i]] = true;
  std::vector<unsigned> entries;
  for (unsigned e = 0; e < raw::kPaletteEntries; ++e) {
    if (!used[e]) continue;
    for (std::size_t c = 0; c < raw::kBytesPerEntry; ++c)
      if (picture[raw::kPaletteOffset + e * raw::kBytesPerEntry + c] > raw::kMaxDacValue) {
        entries.push_back(e);
        break;
      }
  }
  return entries;
}

std::string DescribeEntriesAboveDacRange(const std::vector<unsigned>& entries, std::size_t shown) {
  std::string text = entries.size() == 1 ? "entry " : "entries ";
  for (std::size_t i = 0; i < entries.size() && i < shown; ++i) {
    if (i > 0) text += i + 1 == entries.size() ? " and " : ", ";
    text += std::to_string(entries[i]);
  }
  if (entries.size() > shown) text += " and " + std::to_string(entries.size() - shown) + " more";
  return text;
}

}  // namespace picconv
