// The planar write modes 0-3 (rotation, set/reset, logical operation, bit
// mask, map mask) and read modes 0 and 1 (colour compare), with the latches
// loaded at every planar read; chained accesses go straight to one plane.
#include "emupc/vga_memory.h"

#include <algorithm>

namespace emupc {

namespace {

// Each of the four low bits of v as a whole byte of its plane.
std::uint32_t Fill(unsigned v) {
  std::uint32_t word = 0;
  for (unsigned p = 0; p < kVgaPlanes; ++p) {
    if (v & (1u << p)) word |= 0xFFu << (8 * p);
  }
  return word;
}

// The byte v in every plane.
std::uint32_t Expand(std::uint8_t v) { return 0x01010101u * v; }

std::uint8_t RotateRight(std::uint8_t v, unsigned count) {
  count &= 7;
  return static_cast<std::uint8_t>((v >> count) | (v << ((8 - count) & 7)));
}

enum LogicOp : unsigned { kReplace = 0, kAnd = 1, kOr = 2, kXor = 3 };

}  // namespace

std::uint32_t VgaMemory::PlaneWord(std::uint32_t a) const {
  const std::uint8_t* b = &planes_[kVgaPlanes * a];
  return std::uint32_t{b[0]} | std::uint32_t{b[1]} << 8 | std::uint32_t{b[2]} << 16 |
         std::uint32_t{b[3]} << 24;
}

void VgaMemory::SetPlaneWord(std::uint32_t a, std::uint32_t word) {
  for (unsigned p = 0; p < kVgaPlanes; ++p) {
    planes_[kVgaPlanes * a + p] = static_cast<std::uint8_t>(word >> (8 * p));
  }
}

std::uint32_t VgaMemory::ModeOperation(const VgaRegisters& r, std::uint8_t value) const {
  const unsigned rotate = r.gc[gc::kRotate] & 7;
  const unsigned op = (r.gc[gc::kRotate] >> 3) & 3;
  const std::uint32_t bitMask = Expand(r.gc[gc::kBitMask]);
  const std::uint32_t setReset = Fill(r.gc[gc::kSetReset]);
  const std::uint32_t enable = Fill(r.gc[gc::kEnableSetReset]);
  auto logic = [&](std::uint32_t input, std::uint32_t mask) -> std::uint32_t {
    switch (op) {
      case kAnd:
        return (input | ~mask) & latch_;
      case kOr:
        return (input & mask) | latch_;
      case kXor:
        return (input & mask) ^ latch_;
      default:
        return (input & mask) | (latch_ & ~mask);
    }
  };
  switch (r.gc[gc::kMode] & gc::kWriteModeMask) {
    case 0: {
      const std::uint32_t data = Expand(RotateRight(value, rotate));
      return logic((data & ~enable) | (setReset & enable), bitMask);
    }
    case 1:
      return latch_;
    case 2:
      return logic(Fill(value), bitMask);
    default:
      return logic(setReset, Expand(RotateRight(value, rotate)) & bitMask);
  }
}

void VgaMemory::Write(const VgaRegisters& r, std::uint32_t offset, std::uint8_t value) {
  offset &= kVgaPlaneBytes - 1;
  Allocate();
  touched_ = true;
  if (r.Chain4()) {
    planes_[ChainedIndex(offset)] = value;
    linear_[offset] = value;
    return;
  }
  const std::uint32_t data = ModeOperation(r, value);
  const std::uint32_t mapMask = Fill(r.seq[seq::kMapMask]);
  SetPlaneWord(offset, (PlaneWord(offset) & ~mapMask) | (data & mapMask));
}

std::uint8_t VgaMemory::Read(const VgaRegisters& r, std::uint32_t offset) {
  offset &= kVgaPlaneBytes - 1;
  Allocate();
  if (r.Chain4()) return planes_[ChainedIndex(offset)];
  latch_ = PlaneWord(offset);
  if ((r.gc[gc::kMode] & gc::kReadMode1) == 0) {
    return static_cast<std::uint8_t>(latch_ >> (8 * (r.gc[gc::kReadMap] & 3)));
  }
  const std::uint32_t care = Fill(r.gc[gc::kColorDontCare]);
  const std::uint32_t differ =
      (latch_ & care) ^ Fill(r.gc[gc::kColorCompare] & r.gc[gc::kColorDontCare]);
  return static_cast<std::uint8_t>(~(differ | differ >> 8 | differ >> 16 | differ >> 24));
}

void VgaMemory::Clear() {
  latch_ = 0;
  if (!touched_) return;
  touched_ = false;
  std::fill(planes_.begin(), planes_.end(), 0);
  std::fill(linear_.begin(), linear_.end(), 0);
}

}  // namespace emupc
