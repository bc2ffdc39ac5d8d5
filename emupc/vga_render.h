// The picture the VGA shows, rendered from its registers and memory as the
// reference PC (DOSBox 0.74, svga_s3) renders a 256-colour, 16-colour or
// CGA 4-colour display: the timing registers give the size, the CRTC the
// start address, row offset, preset row scan, maximum scan line, double
// scan, line compare and (in 16 colours) the address bits its row scan
// replaces, the attribute controller the pixel panning and, in 16 colours,
// the palette from pixel to DAC index. A display that is not 320x200 is
// refused, naming the register and its value.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "emupc/vga_registers.h"

namespace emupc {

struct VgaFrame {
  std::vector<std::uint8_t> pixels;  // 320x200 indices, empty when refused
  std::string refused;               // why, naming the register and its value
  bool text = false;                 // refused as a text display
};

// The CPU's window on odd/even memory at B8000h (32 KB): byte a is plane
// a AND 1 at a AND NOT 1.
inline constexpr std::uint32_t kOddEvenBytes = 0x8000;

// `linear` is the chained screen (64 KB), `planes` the four planes
// interleaved (256 KB); in 256 colours with the CRTC in doubleword mode the
// chained screen is shown, otherwise the planes. `oddEven` is the CPU's
// window at B8000h, shown when the graphics controller chains odd/even
// addresses (planes 2 and 3 are then shown as 0); null when the caller has
// none.
VgaFrame RenderVga(const VgaRegisters& r, const std::uint8_t* linear, const std::uint8_t* planes,
                   const std::uint8_t* oddEven = nullptr);

}  // namespace emupc
