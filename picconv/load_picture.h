// A picture file, of any format picconv reads, as a RawPicture: the one call
// for a program that takes a drawing where it wants a raw picture.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "picconv/convert.h"
#include "platform/dos_file.h"

namespace picconv {

// Picture files larger than this are refused unread.
inline constexpr std::size_t kMaxInputBytes = std::size_t{64} << 20;

// The bytes of the regular file `path` (matched as every program matches
// names), read into no more memory than the file holds. A file of more than
// kMaxInputBytes is refused (DOS error 8). On failure: nullopt and
// `error`, its text naming the file and the reason.
std::optional<Bytes> ReadPictureFile(const std::string& path, platform::Error* error);

// Reads `path` (.raw, .png, .gif or .pcx, told by its ending) and converts it
// as ToRawPicture does; `notes` receives what ToRawPicture notes. On failure:
// nullopt and `error`: a DOS error number when the file could not be read or
// the memory for its picture could not be had (kNotEnoughMemory), else 0,
// and a text naming the file.
std::optional<Bytes> LoadPicture(const std::string& path, const ConvertOptions& options,
                                 Notes* notes, platform::Error* error);

}  // namespace picconv
