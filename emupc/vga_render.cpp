// The reference PC draws a 256-colour frame line by line: each line reads
// 320 bytes from the display address (start address and byte panning times
// 4, plus the pixel panning), repeats it for the scan lines of a row, then
// advances by 8 times the offset register; at the line compare the address
// restarts at 0. Its screenshot is 320x200 only when the display is 320
// pixels wide and its lines are halved into 200 (double scan, or an even
// count of scan lines a row).
#include "emupc/vga_render.h"

#include <cstring>

#include "common/mode13h.h"
#include "emupc/vga_memory.h"

namespace emupc {

namespace {

std::string Hex2(unsigned v) {
  static const char digits[] = "0123456789ABCDEF";
  return std::string{digits[(v >> 4) & 15], digits[v & 15]} + "h";
}

std::string Reg(const char* group, unsigned index, const char* name, unsigned value) {
  return std::string(group) + " " + Hex2(index) + " (" + name + ") = " + Hex2(value);
}

constexpr unsigned kPixelsPerCharacter = 4;  // 256 colours: 4 pixels a character clock
constexpr std::uint32_t kLinearMask = kVgaPlaneBytes - 1;
constexpr std::uint32_t kPlanarMask = kVgaPlanarBytes - 1;
// Memory configuration, 256-colour mode, extended mode, start address and
// offset high bits, horizontal and vertical overflow, extended start.
constexpr unsigned kS3DisplayRegisters[] = {0x31, 0x3A, 0x43, 0x51, 0x5D, 0x5E, 0x69};

}  // namespace

VgaFrame RenderVga(const VgaRegisters& r, const std::uint8_t* linear, const std::uint8_t* planes) {
  VgaFrame frame;
  const auto& c = r.crtc;
  const std::uint8_t modeControl = r.attr[attr::kModeControl];
  if ((modeControl & attr::kGraphics) == 0) {
    frame.text = true;
    frame.refused = "a text display: " +
                    Reg("attribute register", attr::kModeControl, "mode control", modeControl);
    return frame;
  }
  if ((r.gc[gc::kMode] & gc::kShift256) == 0) {
    frame.refused = "a 16-colour display: " +
                    Reg("graphics register", gc::kMode, "graphics mode", r.gc[gc::kMode]);
    return frame;
  }

  // The S3's own CRTC registers that change what is shown (mode, start
  // address, offset and timing bits past the VGA's) are not modelled.
  for (unsigned index : kS3DisplayRegisters) {
    if (c[index] != 0) {
      frame.refused = "S3 " + Reg("CRTC register", index, "extended display bits", c[index]) +
                      ", which the PC does not model";
      return frame;
    }
  }

  // Width: the horizontal display end, cut by an earlier blanking start.
  unsigned hdend = c[crtc::kHorizontalDisplayEnd] + 1u;
  const unsigned hbstart = c[crtc::kHorizontalBlankStart];
  if (hbstart < hdend) hdend = hbstart;
  if (hdend * kPixelsPerCharacter != mode13h::kWidth) {
    frame.refused =
        "a display " + std::to_string(hdend * kPixelsPerCharacter) + " pixels wide, not 320: " +
        Reg("CRTC register", crtc::kHorizontalDisplayEnd, "horizontal display end",
            c[crtc::kHorizontalDisplayEnd]) +
        ", " +
        Reg("CRTC register", crtc::kHorizontalBlankStart, "horizontal blanking start", hbstart);
    return frame;
  }

  // Height: the vertical display end, cut by blanking, then halved.
  const unsigned overflow = c[crtc::kOverflow], maxScan = c[crtc::kMaximumScanLine];
  const unsigned vtotal =
      (c[crtc::kVerticalTotal] | (overflow & 0x01) << 8 | (overflow & 0x20) << 4) + 2;
  const unsigned displayEnd =
      (c[crtc::kVerticalDisplayEnd] | (overflow & 0x02) << 7 | (overflow & 0x40) << 3) + 1;
  unsigned vdend = displayEnd;
  const unsigned vbstart =
      (c[crtc::kVerticalBlankStart] | (overflow & 0x08) << 5 | (maxScan & 0x20) << 4) + 1;
  // The blanking end keeps 7 bits: it ends at the next line whose low bits
  // match, and one line later.
  unsigned vbend = ((c[crtc::kVerticalBlankEnd] & 0x7F) - vbstart) & 0x7F;
  vbend = vbstart + (vbend == 0 ? 0x80 : vbend) + 1;
  unsigned vblankSkip = 0;
  if (vbstart < vtotal) {
    if (vbend > vtotal) {
      vblankSkip = (vbend & 0x7F) == 1 ? 0 : vbend & 0x7F;
      if (vbstart < vdend) vdend = vbstart;
    } else if (vbstart == 1) {
      vblankSkip = vbend;
    } else if (vbstart < vdend && vbend >= vdend) {
      vdend = vbstart;
    }
    vdend -= vblankSkip;
  }
  unsigned height = vdend;
  unsigned scanLines = (maxScan & crtc::kScanLinesMask) + 1u;
  bool halved = false;
  if (maxScan & crtc::kDoubleScan) {
    height /= 2;
    halved = true;
  } else if ((scanLines & 1) == 0) {
    scanLines /= 2;
    height /= 2;
    halved = true;
  }
  if (!halved || height != mode13h::kHeight) {
    frame.refused =
        "a display of " + std::to_string(halved ? height : vdend) + " lines" +
        (halved ? "" : " each shown once (640 pixels wide in the reference PC's screenshot)") +
        ", not 200: " +
        Reg("CRTC register", crtc::kVerticalDisplayEnd, "vertical display end",
            c[crtc::kVerticalDisplayEnd]) +
        ", " + Reg("CRTC register", crtc::kOverflow, "overflow", overflow) + ", " +
        Reg("CRTC register", crtc::kMaximumScanLine, "maximum scan line", maxScan) +
        (vdend + vblankSkip != displayEnd
             ? ", " + Reg("CRTC register", crtc::kVerticalBlankStart, "vertical blanking start",
                          c[crtc::kVerticalBlankStart])
             : std::string());
    return frame;
  }

  // The scan.
  const bool showLinear = r.Doubleword();
  const std::uint8_t* source = showLinear ? linear : planes;
  const std::uint32_t mask = showLinear ? kLinearMask : kPlanarMask;
  const std::uint32_t lineAdd = 8u * c[crtc::kOffset];
  const unsigned lineCompare =
      c[crtc::kLineCompare] | (overflow & 0x10) << 4 | (maxScan & 0x40) << 3;
  // The split comes after line (line compare + 1) / 2 of the halved frame;
  // a line compare of 0 splits before the first line.
  unsigned splitLine = lineCompare == 0 ? 0 : (lineCompare + 1) / 2;
  splitLine -= vblankSkip;  // unsigned, as there: a skip past it never splits
  const std::uint32_t bytesSkip = (c[crtc::kPresetRowScan] >> 5) & 3;
  std::uint32_t panning = (r.attr[attr::kPanning] & 7) / 2;
  const std::uint32_t start = std::uint32_t{c[crtc::kStartHigh]} << 8 | c[crtc::kStartLow];
  std::uint32_t address = (start + bytesSkip) * 4 + panning;
  unsigned addressLine = c[crtc::kPresetRowScan] & 0x1F;
  auto split = [&] {
    if (modeControl & attr::kPanningCompatible) {
      address = 0;
      panning = 0;
    } else {
      address = 4 * bytesSkip + panning;
    }
    addressLine = 0;
  };
  if (splitLine == 0) split();
  address += lineAdd * (vblankSkip / scanLines);

  frame.pixels.resize(mode13h::kFrameBytes);
  for (unsigned y = 0; y < mode13h::kHeight; ++y) {
    std::uint8_t* row = &frame.pixels[y * mode13h::kWidth];
    const std::uint32_t from = address & mask;
    if (from + mode13h::kWidth <= mask + 1) {
      std::memcpy(row, source + from, mode13h::kWidth);
    } else {  // the line wraps round the memory's end
      for (unsigned x = 0; x < mode13h::kWidth; ++x) row[x] = source[(from + x) & mask];
    }
    if (++addressLine >= scanLines) {
      addressLine = 0;
      address += lineAdd;
    }
    if (y + 1 == splitLine) split();
  }
  return frame;
}

}  // namespace emupc
