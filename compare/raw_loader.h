// Loading a picture for the checkers: a file of exactly one RawPicture.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "common/raw_picture.h"

namespace compare {

// The buffer has room for one byte more than a RawPicture, so that a longer
// file shows itself.
inline constexpr std::size_t kLoadBufferSize = raw::kFileSize + 1;

// Reads the file `name` (matched case-insensitively in the current directory)
// into `buffer`, in file order. Fails when the file cannot be opened or read,
// or holds any number of bytes but exactly 64768; `reason` (when given) then
// says which, naming the file.
bool LoadRawFile(std::string_view name, std::vector<std::uint8_t>* buffer,
                 std::string* reason = nullptr);

}  // namespace compare
