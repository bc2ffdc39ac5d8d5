// genpack's file work: loading velk.raw, with the run-time error numbers of
// the report beside DOS's own.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace genpack {

// DOS run-time error numbers of the report.
inline constexpr int kShortRead = 100;
inline constexpr int kDiskWriteError = 101;
inline constexpr int kOutOfMemory = 203;

struct FileFault {
  int number = 0;      // 0: no fault
  std::string place;   // the operation that failed, e.g. "reading velk.raw"
  std::string reason;  // for standard error: why, when the file layer says more
};

// Reads the 768 palette bytes, then the 64000 pixel bytes of `name` into
// `picture` (64768 bytes). A longer file's rest is ignored; a shorter one is
// a short read (100), and so is a failed read.
FileFault LoadPicture(std::string_view name, std::uint8_t* picture);

}  // namespace genpack
