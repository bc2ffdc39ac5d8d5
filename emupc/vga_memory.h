// The VGA's video memory: four planes of 64 KB, kept interleaved (byte a of
// plane p at 4a + p) with the 32-bit latches between them and the CPU; what
// a write or read of A000:offset does in each mode. In chain-4 the offset's
// low two bits pick the plane and the byte lands at the offset with those
// bits cleared (plane n AND 3 at n AND NOT 3), as on the reference PC; the
// chained screen is also kept linear (one byte a pixel) for the renderer.
#pragma once

#include <cstdint>
#include <vector>

#include "emupc/vga_registers.h"

namespace emupc {

inline constexpr unsigned kVgaPlanes = 4;
inline constexpr std::uint32_t kVgaPlaneBytes = 0x10000;
inline constexpr std::uint32_t kVgaPlanarBytes = kVgaPlanes * kVgaPlaneBytes;

// Where chained offset n lives among the interleaved planes.
inline std::uint32_t ChainedIndex(std::uint32_t n) { return 4 * (n & ~3u) + (n & 3u); }

// The chained screen `linear` (kVgaPlaneBytes) put where it lives among the
// interleaved `planes`; and whether the planes hold it there.
inline void SpreadChained(const std::uint8_t* linear, std::uint8_t* planes) {
  for (std::uint32_t n = 0; n < kVgaPlaneBytes; ++n) planes[ChainedIndex(n)] = linear[n];
}
inline bool HoldChained(const std::uint8_t* planes, const std::uint8_t* linear) {
  for (std::uint32_t n = 0; n < kVgaPlaneBytes; ++n)
    if (planes[ChainedIndex(n)] != linear[n]) return false;
  return true;
}

class VgaMemory {
 public:
  // The 320 KB are allocated at the first use: most runs never need them.
  VgaMemory() = default;

  // The CPU's access to A000:offset (offset < 64 KB) in the mode the
  // registers set.
  void Write(const VgaRegisters& r, std::uint32_t offset, std::uint8_t value);
  std::uint8_t Read(const VgaRegisters& r, std::uint32_t offset);

  void Clear();
  std::uint32_t Latch() const { return latch_; }

  std::vector<std::uint8_t>& Planes() {  // interleaved, 256 KB
    Allocate();
    touched_ = true;
    return planes_;
  }
  const std::vector<std::uint8_t>& Planes() const {
    Allocate();
    return planes_;
  }
  std::vector<std::uint8_t>& Linear() {  // the chained screen, 64 KB
    Allocate();
    touched_ = true;
    return linear_;
  }
  const std::vector<std::uint8_t>& Linear() const {
    Allocate();
    return linear_;
  }

 private:
  std::uint32_t PlaneWord(std::uint32_t a) const;
  void SetPlaneWord(std::uint32_t a, std::uint32_t word);
  std::uint32_t ModeOperation(const VgaRegisters& r, std::uint8_t value) const;

  void Allocate() const {
    if (planes_.empty()) {
      planes_.assign(kVgaPlanarBytes, 0);
      linear_.assign(kVgaPlaneBytes, 0);
    }
  }

  mutable std::vector<std::uint8_t> planes_;
  mutable std::vector<std::uint8_t> linear_;
  std::uint32_t latch_ = 0;  // byte p: plane p
  bool touched_ = false;     // written since the last Clear (which is free otherwise)
};

}  // namespace emupc
