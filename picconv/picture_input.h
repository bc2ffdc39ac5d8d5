// A picture given to a packer (bestpack, cmpack) by its file name: a raw
// picture as it is, or a PNG, GIF or PCX drawing converted as picconv
// converts it, with the same notes and refusals.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace picconv {

// The picture file at `path` as a RawPicture of 64768 bytes. A name ending in
// .png, .gif or .pcx (any case) is decoded and converted with picconv's
// default options, its notes (colour the DAC cannot show, merged entries, a
// reduction) going to `notes`; any other name is read as a raw picture and
// must hold exactly 64768 bytes. nullopt with `*error` (naming the file and
// the reason) when the file cannot be read, decoded or converted.
std::optional<std::vector<std::uint8_t>> ReadPictureInput(const std::string& path,
                                                          std::vector<std::string>* notes,
                                                          std::string* error);

// The palette entries of a RawPicture that hold a value above 63, which no VGA
// DAC shows; empty when there are none.
std::vector<unsigned> EntriesAboveDacRange(const std::vector<std::uint8_t>& picture);

// "entries 3, 17 and 200 hold values above 63" style text for those
// entries, at most `shown` of them named.
std::string DescribeEntriesAboveDacRange(const std::vector<unsigned>& entries,
                                         std::size_t shown = 8);

}  // namespace picconv
