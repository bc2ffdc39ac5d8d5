// 8-bit colour values and the 6-bit values of the VGA's DAC.
#pragma once

#include <cstdint>

namespace picconv {

// The DAC value for an 8-bit value: its top six bits.
constexpr std::uint8_t DacFrom8Bit(std::uint8_t v) { return static_cast<std::uint8_t>(v >> 2); }

// The 8-bit value a VGA shows for a DAC value: the six bits, then their top
// two again, so that 0 stays 0 and 63 becomes 255.
constexpr std::uint8_t Widen(std::uint8_t dac) {
  return static_cast<std::uint8_t>((dac << 2) | (dac >> 4));
}

// Whether `v` stands for its DAC value without losing anything: it is that
// value shifted left (low bits 00), or that value widened as a VGA shows it.
// Any other value loses colour in the reduction to six bits.
constexpr bool ExactOnDac(std::uint8_t v) { return (v & 3) == 0 || Widen(DacFrom8Bit(v)) == v; }

// An 8-bit value on the DAC's scale of 0 to 63, unrounded.
constexpr double DacUnits(std::uint8_t v) { return v * 63.0 / 255.0; }

static_assert(Widen(63) == 255 && Widen(0) == 0 && Widen(32) == 130);
static_assert(ExactOnDac(252) && ExactOnDac(255) && ExactOnDac(130) && !ExactOnDac(129));

}  // namespace picconv
