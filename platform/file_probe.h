// File services beyond opening, reading and writing: whether an output can
// be made before any work is spent on it, and removing only what is a
// regular file. Names are matched as in dos_file.h; failures carry DOS error
// numbers.
#pragma once

#include <string_view>

namespace dosfs {

// Whether `name` can be written: an existing file is opened for writing
// without truncating it (a device is not waited for), otherwise a file is
// created and removed again. Returns 0 or the DOS error number (5 for a
// directory).
int ProbeWritable(std::string_view name);

// Removes `name` when it is a regular file; a directory, device or link to
// one is left alone. Returns whether a file was removed.
bool RemoveRegularFile(std::string_view name);

}  // namespace dosfs
