// The length of one x86 instruction in 16-bit code (8086 to Pentium-class
// encodings, with operand- and address-size prefixes), and what kind of
// instruction it is, as far as the emulated PC needs to know: the translated
// blocks of the CPU emulator are counted instruction by instruction from
// these lengths, and the I/O and INT instructions inside a block are found
// the same way.
#pragma once

#include <cstddef>
#include <cstdint>

namespace emupc {

enum class InsnKind : std::uint8_t {
  Other,
  PortIo,   // IN, OUT, INS, OUTS (each I/O instruction triggers one port hook)
  SoftInt,  // INT n, INT 3, INTO, INT1
};

struct DecodedInsn {
  std::uint8_t length = 0;  // 0: not a complete instruction within the bytes given
  InsnKind kind = InsnKind::Other;
  std::uint8_t vector = 0;  // for SoftInt: the interrupt number
};

// The longest encoding the CPU accepts; longer ones raise an exception.
inline constexpr std::size_t kMaxInsnLength = 15;

// Decodes the instruction at `code` (at most `available` bytes).
DecodedInsn DecodeInsn(const std::uint8_t* code, std::size_t available);

}  // namespace emupc
