// The picture the VGA shows, rendered from its registers and memory as the
// reference PC (DOSBox 0.74, svga_s3) renders a 256-colour display: the
// timing registers give the size, the CRTC the start address, row offset,
// preset row scan, maximum scan line, double scan and line compare, the
// attribute controller the pixel panning. A display that is not 320x200 in
// 256 colours is refused, naming the register and its value.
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

// `linear` is the chained screen (64 KB), `planes` the four planes
// interleaved (256 KB); with the CRTC in doubleword mode the chained screen
// is shown, otherwise the planes.
VgaFrame RenderVga(const VgaRegisters& r, const std::uint8_t* linear, const std::uint8_t* planes);

}  // namespace emupc
