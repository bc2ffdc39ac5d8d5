#include "picconv/dac_range.h"

#include "common/raw_picture.h"

namespace picconv {

std::vector<unsigned> EntriesAboveDacRange(const std::vector<std::uint8_t>& picture) {
  return raw::EntriesAboveDacRange(picture.data());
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
