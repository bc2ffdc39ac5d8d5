// Whether two names are one file, so that a program never writes its output
// over one of its inputs.
#pragma once

#include <string_view>

#include "platform/dos_errors.h"

namespace platform {

// True when both names, each matched as name_matching.h says and each
// followed through symbolic links, lead to the same file (the same device
// and inode: so also through relative and absolute paths and hard links).
// False when either does not exist.
bool SameFile(std::string_view a, std::string_view b);

// True when the two names are one path (matched without regard to case,
// as the file layer matches names, after `.` and `..` are taken out) or,
// for files that exist, lead to the same file: for outputs that may not
// exist yet.
bool SameName(std::string_view a, std::string_view b);

// False, with the error set (kAccessDenied, naming both), when the output
// `output` is the same file as the input `input`; true otherwise.
bool DistinctFromInput(std::string_view input, std::string_view output, Error* error);

}  // namespace platform
