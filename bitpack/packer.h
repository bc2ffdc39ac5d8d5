// bitpack's core: a picture file's bytes in, ENTRY.COM's bytes out.
//
// ENTRY.COM is the 210-byte decoder template followed directly by the bit
// stream; it has room for at most 50014 stream bytes, so that the program and
// the 32-bit reads of its bit reader stay inside one 64 KB segment.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "bitpack/decoder_template.h"

namespace bitpack {

inline constexpr std::size_t kOutputImageBytes = 50224;
inline constexpr std::size_t kMaxStreamBytes = kOutputImageBytes - kDecoderTemplateBytes;  // 50014

enum class PackStatus {
  kOk,
  kPictureTooShort,  // fewer than 64768 bytes
  kStreamTooLong,    // the stream would need more than 50014 bytes
};

struct PackResult {
  PackStatus status = PackStatus::kOk;
  std::vector<std::uint8_t> program;  // ENTRY.COM, when kOk
  std::uint32_t streamBits = 0;       // bits written (when kStreamTooLong: when it stopped)
  // Pixels that the program will show in another colour than the picture
  // has, counted by rebuilding what the decoder rebuilds (when kOk).
  unsigned wrongPixels = 0;
};

// Packs the picture file `file` (a RawPicture; bytes beyond 64768 are
// ignored).
PackResult PackPicture(const std::uint8_t* file, std::size_t size);

}  // namespace bitpack
