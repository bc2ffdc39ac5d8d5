// A DOS .COM program: loaded at offset 100h of one 64 KB segment, so it can
// hold at most 65280 bytes.
#pragma once

#include <cstddef>

#include "common/mode13h.h"

namespace com {

inline constexpr std::size_t kLoadOffset = mode13h::kComLoadOffset;  // 100h
inline constexpr std::size_t kSegmentBytes = 0x10000;
inline constexpr std::size_t kMaxBytes = kSegmentBytes - kLoadOffset;  // 65280 (FF00h)

static_assert(kMaxBytes == 0xFF00);

}  // namespace com
