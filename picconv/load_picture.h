// A picture file, of any format picconv reads, as a RawPicture: the one way
// picconv, bestpack and cmpack turn a file into a picture, with the same
// notes and refusals.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "picconv/convert.h"
#include "platform/dos_file.h"

namespace picconv {

// Picture files larger than this are refused unread.
inline constexpr std::size_t kMaxInputBytes = std::size_t{64} << 20;

// What a file that is not a drawing (.png, .gif, .pcx) is taken for.
enum class RawFiles {
  // picconv: a .raw name is a raw picture, checked (palette values 0-63)
  // and converted as any indexed picture; any other name is refused.
  kConverted,
  // The packers: any other name is a raw picture of exactly 64768 bytes,
  // taken as it is, palette values above 63 too, for the packer to judge.
  kAsTheyAre,
};

// The bytes of the regular file `path` (matched as every program matches
// names), read into no more memory than the file holds. A file of more than
// kMaxInputBytes is refused (DOS error 8). On failure: nullopt and
// `error`, its text naming the file and the reason.
std::optional<Bytes> ReadPictureFile(const std::string& path, platform::Error* error);

// Reads `path` (its format told by its ending) and converts a drawing as
// ToRawPicture does; `notes` receives what ToRawPicture notes. On failure:
// nullopt and `error`: a DOS error number when the file could not be read or
// the memory for its picture could not be had (kNotEnoughMemory), else 0,
// and a text naming the file.
std::optional<Bytes> LoadPicture(const std::string& path, const ConvertOptions& options,
                                 RawFiles rawFiles, Notes* notes, platform::Error* error);

}  // namespace picconv
