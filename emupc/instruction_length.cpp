#include "emupc/instruction_length.h"

// clang-format off  (tables laid out by hand)

namespace emupc {

namespace {

// What follows an opcode byte.
enum Operands : std::uint8_t {
  kNone,     // nothing
  kModRm,    // a ModRM byte (with its SIB and displacement)
  kModRmIb,  // ModRM, then an 8-bit immediate
  kModRmIv,  // ModRM, then a 16/32-bit immediate (operand size)
  kIb,       // an 8-bit immediate or displacement
  kIw,       // a 16-bit immediate
  kIv,       // a 16/32-bit immediate or displacement (operand size)
  kIwIb,     // ENTER: 16-bit then 8-bit
  kFarPtr,   // segment:offset, 4 or 6 bytes (operand size)
  kMoffs,    // a memory offset, 2 or 4 bytes (address size)
  kGroup3b,  // F6: ModRM, an 8-bit immediate for TEST only
  kGroup3v,  // F7: ModRM, a 16/32-bit immediate for TEST only
  kPrefix,
  kEscape,  // 0Fh
};

// The ranges are tested first and the switch takes what they leave. An opcode named in neither
// comes back as kNone, so it gets a length as well, not an error.
constexpr Operands OneByte(std::uint8_t op) {
  if (op < 0x40) {
    // The arithmetic opcodes repeat every eight: four ModRM forms, then AL with an immediate byte,
    // then AX or EAX with a full immediate, so 05h and 3Dh both give kIv. The last two columns
    // hold segment prefixes, the escape and one-byte instructions.
    switch (op & 7) {
      case 0:
      case 1:
      case 2:
      case 3:
        return kModRm;
      case 4:
        return kIb;
      case 5:
        return kIv;
      default:
        if (op == 0x0F) return kEscape;
        if (op == 0x26 || op == 0x2E || op == 0x36 || op == 0x3E) return kPrefix;
        return kNone;
    }
  }
  if (op < 0x60) return kNone;
  if (op >= 0x70 && op <= 0x7F) return kIb;
  if (op >= 0x84 && op <= 0x8F) return kModRm;
  if (op >= 0x90 && op <= 0x99) return kNone;
  if (op >= 0xB0 && op <= 0xB7) return kIb;
  if (op >= 0xB8 && op <= 0xBF) return kIv;
  if (op >= 0xD8 && op <= 0xDF) return kModRm;  // x87
  switch (op) {
    case 0x62:
    case 0x63:
      return kModRm;
    case 0x64:
    case 0x65:
    case 0x66:
    case 0x67:
      return kPrefix;
    case 0x68:
      return kIv;
    case 0x69:
      return kModRmIv;
    case 0x6A:
      return kIb;
    case 0x6B:
      return kModRmIb;
    case 0x80:
    case 0x82:
    case 0x83:
      return kModRmIb;
    case 0x81:
      return kModRmIv;
    case 0x9A:
      return kFarPtr;
    case 0xA0:
    case 0xA1:
    case 0xA2:
    case 0xA3:
      return kMoffs;
    case 0xA8:
      return kIb;
    case 0xA9:
      return kIv;
    case 0xC0:
    case 0xC1:
      return kModRmIb;
    case 0xC2:
      return kIw;
    case 0xC4:
    case 0xC5:
      return kModRm;
    case 0xC6:
      return kModRmIb;
    case 0xC7:
      return kModRmIv;
    case 0xC8:
      return kIwIb;
    case 0xCA:
      return kIw;
    case 0xCD:
      return kIb;
    case 0xD0:
    case 0xD1:
    case 0xD2:
    case 0xD3:
      return kModRm;
    case 0xD4:
    case 0xD5:
      return kIb;
    case 0xE0:
    case 0xE1:
    case 0xE2:
    case 0xE3:
      return kIb;
    case 0xE4:
    case 0xE5:
    case 0xE6:
    case 0xE7:
      return kIb;
    case 0xE8:
    case 0xE9:
      return kIv;
    case 0xEA:
      return kFarPtr;
    case 0xEB:
      return kIb;
    case 0xF0:
    case 0xF2:
    case 0xF3:
      return kPrefix;
    // The opcode alone does not tell TEST from NOT, NEG and the rest of the group; DecodeInsn
    // decides on the immediate from the ModRM byte's reg field.
    case 0xF6:
      return kGroup3b;
    case 0xF7:
      return kGroup3v;
    case 0xFE:
    case 0xFF:
      return kModRm;
    default:
      return kNone;
  }
}

// Takes the byte after 0Fh, where the same value means something else: C8h is ENTER in OneByte but
// BSWAP here.
constexpr Operands TwoByte(std::uint8_t op) {
  if (op >= 0x80 && op <= 0x8F) return kIv;     // Jcc near
  if (op >= 0x40 && op <= 0x4F) return kModRm;  // CMOVcc
  if (op >= 0x90 && op <= 0x9F) return kModRm;  // SETcc
  if (op >= 0xC8 && op <= 0xCF) return kNone;   // BSWAP
  if (op >= 0x10 && op <= 0x2F) return kModRm;  // SSE moves, hints, CR/DR moves
  if (op >= 0x50 && op <= 0x6F) return kModRm;
  if (op >= 0x70 && op <= 0x73) return kModRmIb;  // PSHUF, shifts by immediate
  if (op >= 0x74 && op <= 0x7F) return kModRm;
  if (op >= 0xD0) return kModRm;
  switch (op) {
    case 0x00:
    case 0x01:
    case 0x02:
    case 0x03:
    case 0x0D:
      return kModRm;
    case 0xA3:
    case 0xA5:
    case 0xAB:
    case 0xAD:
    case 0xAF:
      return kModRm;
    case 0xA4:
    case 0xAC:
    case 0xBA:
      return kModRmIb;
    case 0xB0:
    case 0xB1:
    case 0xB2:
    case 0xB3:
    case 0xB4:
    case 0xB5:
    case 0xB6:
    case 0xB7:
    case 0xBB:
    case 0xBC:
    case 0xBD:
    case 0xBE:
    case 0xBF:
    case 0xC0:
    case 0xC1:
    case 0xC3:
    case 0xC7:
      return kModRm;
    case 0xC2:
    case 0xC4:
    case 0xC5:
    case 0xC6:
      return kModRmIb;
    case 0x38:
      return kModRm;  // three-byte map; the third byte is counted as ModRM's opcode
    case 0x3A:
      return kModRmIb;
    default:
      return kNone;
  }
}

// Bytes taken by a ModRM byte at `p` with its SIB byte and displacement.
std::size_t ModRmLength(const std::uint8_t* p, std::size_t available, bool address32) {
  // Zero means that the ModRM or SIB byte itself is missing. Displacement bytes are counted
  // without a look at `available`; the caller's final limit check covers them.
  if (available < 1) return 0;
  const std::uint8_t modrm = p[0];
  const unsigned mod = modrm >> 6, rm = modrm & 7;
  if (mod == 3) return 1;
  if (!address32) {
    // With 16-bit addressing, mod 0 and rm 6 is a bare 16-bit offset instead of [BP], hence 1 + 2
    // bytes.
    if (mod == 0) return rm == 6 ? 3 : 1;
    return mod == 1 ? 2 : 3;
  }
  std::size_t length = 1;
  unsigned base = rm;
  if (rm == 4) {
    if (available < 2) return 0;
    base = p[1] & 7;
    ++length;
  }
  // With mod 0, base 5 stands for a 32-bit displacement, whether it came from rm or from the SIB
  // byte. ModRM 04h with SIB 25h has length 2 and base 5, which makes 6.
  if (mod == 0) return length + ((base == 5) ? 4 : 0);
  return length + (mod == 1 ? 1 : 4);
}

}  // namespace

DecodedInsn DecodeInsn(const std::uint8_t* code, std::size_t available) {
  DecodedInsn out;
  const std::size_t limit = available < kMaxInsnLength ? available : kMaxInsnLength;
  bool operand32 = false, address32 = false;
  std::size_t i = 0;
  Operands operands = kPrefix;
  std::uint8_t op = 0;
  while (i < limit) {
    op = code[i++];
    operands = OneByte(op);
    if (operands != kPrefix) break;
    if (op == 0x66) operand32 = true;
    if (op == 0x67) address32 = true;
  }
  if (operands == kPrefix) return out;  // prefixes only
  bool twoByte = false;
  if (operands == kEscape) {
    if (i >= limit) return out;
    op = code[i++];
    operands = TwoByte(op);
    twoByte = true;
    if (op == 0x38 || op == 0x3A) {
      if (i >= limit) return out;
      ++i;  // the third opcode byte
    }
  }
  const std::size_t immV = operand32 ? 4 : 2;
  std::size_t rest = 0;
  switch (operands) {
    case kNone:
      break;
    case kIb:
      rest = 1;
      break;
    case kIw:
      rest = 2;
      break;
    case kIv:
      rest = immV;
      break;
    case kIwIb:
      rest = 3;
      break;
    case kFarPtr:
      rest = immV + 2;
      break;
    case kMoffs:
      rest = address32 ? 4 : 2;
      break;
    case kModRm:
    case kModRmIb:
    case kModRmIv:
    case kGroup3b:
    case kGroup3v: {
      const std::size_t m = ModRmLength(code + i, limit - i, address32);
      if (m == 0) return out;
      const unsigned reg = (code[i] >> 3) & 7;
      rest = m;
      if (operands == kModRmIb) rest += 1;
      if (operands == kModRmIv) rest += immV;
      if (operands == kGroup3b && reg < 2) rest += 1;
      if (operands == kGroup3v && reg < 2) rest += immV;
      break;
    }
    case kPrefix:
    case kEscape:
      return out;
  }
  if (i + rest > limit) return out;
  out.length = static_cast<std::uint8_t>(i + rest);
  if (!twoByte) {
    if ((op >= 0xE4 && op <= 0xE7) || (op >= 0xEC && op <= 0xEF) || (op >= 0x6C && op <= 0x6F)) {
      out.kind = InsnKind::PortIo;
    } else if (op == 0xCD) {
      out.kind = InsnKind::SoftInt;
      out.vector = code[i];
    } else if (op == 0xCC || op == 0xCE || op == 0xF1) {
      out.kind = InsnKind::SoftInt;
      out.vector = op == 0xCC ? 3 : op == 0xCE ? 4 : 1;
    }
  }
  return out;
}

}  // namespace emupc
// clang-format on
