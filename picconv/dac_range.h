// Palette values no VGA DAC shows (above 63), in the entries a picture's
// pixels use: what makes a raw picture impossible to show exactly.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace picconv {

// The palette entries of a RawPicture that pixels use and that hold a value
// above 63; empty when there are none.
std::vector<unsigned> EntriesAboveDacRange(const std::vector<std::uint8_t>& picture);

// "entry 3" or "entries 3, 17 and 200" for those entries, at most `shown`
// of them named ("and 5 more" for the rest).
std::string DescribeEntriesAboveDacRange(const std::vector<unsigned>& entries,
                                         std::size_t shown = 8);

}  // namespace picconv
