#include "bitpack/number_code.h"

namespace bitpack {

void WriteNumber(BitStream* out, std::uint16_t value, NumberCode code) {
  unsigned width = code.startWidth;
  int increment = static_cast<int>(code.startWidth);
  while (value >= (1u << width)) {
    out->AppendBit(1);
    increment += code.step;
    width = static_cast<unsigned>(static_cast<int>(width) + increment);
  }
  out->AppendBit(0);
  out->AppendBits(value, width);
}

}  // namespace bitpack
