// The bits of a bitpack stream in the order written, as '0' and '1'.
#pragma once

#include <string>

#include "bitpack/bit_stream.h"

namespace bitpack_test {

inline std::string Bits(const bitpack::BitStream& s) {
  std::string out;
  for (std::uint32_t k = 0; k < s.BitCount(); ++k)
    out += bitpack::StreamBit(s.Bytes().data(), s.Bytes().size(), k) ? '1' : '0';
  return out;
}

}  // namespace bitpack_test
