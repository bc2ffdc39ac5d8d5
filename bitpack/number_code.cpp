#include "bitpack/number_code.h"

namespace bitpack {

void WriteNumber(BitStream* out, std::uint16_t value, NumberCode code) {
  unsigned width = code.startWidth;
  int increment = static_cast<int>(code.startWidth);
  unsigned ones = 0;
  while (value >= (1u << width)) {
    ++ones;
    increment += code.step;
    width = static_cast<unsigned>(static_cast<int>(width) + increment);
  }
  // A 1 bit per step, then the 0 that ends them: one field of ones + 1 bits.
  out->AppendBits(static_cast<std::uint16_t>(((1u << ones) - 1) << 1), ones + 1);
  out->AppendBits(value, width);
}

}  // namespace bitpack
