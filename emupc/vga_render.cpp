// The reference PC draws a frame line by line. In 256 colours each line
// reads 320 bytes from the display address (start address and byte panning
// times 4, plus the pixel panning), repeats it for the scan lines of a row,
// then advances by 8 times the offset register; at the line compare the
// address restarts at 0. In 16 colours (and the CGA's 4) each character
// clock gives 8 pixels from the four planes at one address, bit 7 first (or,
// with the interleaved shift, two bits a pixel from planes 0 and 1), each
// pixel's 4 bits going through the attribute controller's palette to a DAC
// index. Its screenshot is 320x200 only when the display is 320 pixels
// wide and its lines are halved into 200 (double scan, or an even count of
// scan lines a row).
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

constexpr unsigned kPixelsPerCharacter = 4;    // 256 colours: 4 pixels a character clock
constexpr unsigned kPixelsPerCharacter16 = 8;  // 16 (or 4) colours: 8
constexpr unsigned kCharactersPerLine = mode13h::kWidth / kPixelsPerCharacter16;
constexpr std::uint32_t kOddEvenMask = kOddEvenBytes - 1;
// The address bits a row scan counter's bits 0 and 1 may stand in for.
constexpr std::uint32_t kAddressBit13 = 0x2000, kAddressBit14 = 0x4000;
constexpr std::uint32_t kLinearMask = kVgaPlaneBytes - 1;
constexpr std::uint32_t kPlanarMask = kVgaPlanarBytes - 1;
// Memory configuration, 256-colour mode, extended mode, start address and
// offset high bits, horizontal and vertical overflow, extended start.
constexpr unsigned kS3DisplayRegisters[] = {0x31, 0x3A, 0x43, 0x51, 0x5D, 0x5E, 0x69};

// The scan of a 16-colour (or CGA 4-colour) display, once its size was
// found to be 320x200: `scanLines` a row, the first `vblankSkip` lines of
// the frame blanked, the split after line `splitLine`.
void ScanPlanar(const VgaRegisters& r, const std::uint8_t* planes, const std::uint8_t* oddEven,
                unsigned scanLines, unsigned vblankSkip, unsigned splitLine, std::uint8_t* out) {
  const auto& c = r.crtc;
  const std::uint8_t modeControl = r.attr[attr::kModeControl];
  // Each 4-bit pixel's DAC index.
  std::uint8_t index[attr::kPaletteRegisters];
  const std::uint8_t colorSelect = r.attr[attr::kColorSelect];
  for (unsigned v = 0; v < attr::kPaletteRegisters; ++v) {
    unsigned i = r.attr[v & r.attr[attr::kPlaneEnable] & 0x0F] & 0x3F;
    if (modeControl & attr::kPaletteBits54) i = (i & 0x0F) | (colorSelect & 0x03) << 4;
    index[v] = static_cast<std::uint8_t>(i | (colorSelect & 0x0C) << 4);
  }
  const std::uint8_t addressMode = c[crtc::kModeControl];
  const unsigned shift = r.Doubleword() ? 2 : (addressMode & crtc::kByteMode) ? 0 : 1;
  const bool interleave = (r.gc[gc::kMode] & gc::kShiftInterleave) != 0;
  const std::uint32_t lineAdd = 2u * c[crtc::kOffset];
  const std::uint32_t bytesSkip = (c[crtc::kPresetRowScan] >> 5) & 3;
  unsigned panning = r.attr[attr::kPanning] & 7;
  std::uint32_t address = std::uint32_t{c[crtc::kStartHigh]} << 8 | c[crtc::kStartLow];
  address += bytesSkip;
  unsigned addressLine = c[crtc::kPresetRowScan] & 0x1F;
  auto split = [&] {
    if (modeControl & attr::kPanningCompatible) {
      address = 0;
      panning = 0;
    } else {
      address = bytesSkip;
    }
    addressLine = 0;
  };
  if (splitLine == 0) split();
  address += lineAdd * (vblankSkip / scanLines);

  std::uint8_t line[(kCharactersPerLine + 1) * kPixelsPerCharacter16];
  for (unsigned y = 0; y < mode13h::kHeight; ++y) {
    for (unsigned ch = 0; ch <= kCharactersPerLine; ++ch) {
      std::uint32_t m = (address + ch) << shift;
      if ((addressMode & crtc::kNoBank13) == 0)
        m = (m & ~kAddressBit13) | ((addressLine & 1u) ? kAddressBit13 : 0);
      if ((addressMode & crtc::kNoBank14) == 0)
        m = (m & ~kAddressBit14) | ((addressLine & 2u) ? kAddressBit14 : 0);
      std::uint8_t b[kVgaPlanes] = {};
      if (oddEven != nullptr) {  // CPU byte a is plane a AND 1 at a AND NOT 1
        b[0] = oddEven[(m & ~1u) & kOddEvenMask];
        b[1] = oddEven[(m | 1u) & kOddEvenMask];
      } else {
        for (unsigned p = 0; p < kVgaPlanes; ++p) b[p] = planes[kVgaPlanes * (m & kLinearMask) + p];
      }
      std::uint8_t* px = &line[ch * kPixelsPerCharacter16];
      for (unsigned k = 0; k < kPixelsPerCharacter16; ++k) {
        unsigned v = 0;
        if (interleave) {
          const unsigned at = 6 - 2 * (k & 3), lo = k < 4 ? 0 : 1;
          v = ((b[lo] >> at) & 3) | ((b[lo + 2] >> at) & 3) << 2;
        } else {
          for (unsigned p = 0; p < kVgaPlanes; ++p) v |= ((b[p] >> (7 - k)) & 1u) << p;
        }
        px[k] = index[v];
      }
    }
    std::memcpy(out + y * mode13h::kWidth, line + panning, mode13h::kWidth);
    if (++addressLine >= scanLines) {
      addressLine = 0;
      address += lineAdd;
    }
    if (y + 1 == splitLine) split();
  }
}

}  // namespace

VgaFrame RenderVga(const VgaRegisters& r, const std::uint8_t* linear, const std::uint8_t* planes,
                   const std::uint8_t* oddEven) {
  VgaFrame frame;
  const auto& c = r.crtc;
  const std::uint8_t modeControl = r.attr[attr::kModeControl];
  if ((modeControl & attr::kGraphics) == 0) {
    frame.text = true;
    frame.refused = "a text display: " +
                    Reg("attribute register", attr::kModeControl, "mode control", modeControl);
    return frame;
  }
  const bool colours256 = (r.gc[gc::kMode] & gc::kShift256) != 0;
  const bool oddEvenDisplay = r.OddEvenDisplay();
  if (oddEvenDisplay &&
      ((r.gc[gc::kMisc] & gc::kMemoryMapMask) != gc::kMemoryMapB8000 || oddEven == nullptr)) {
    frame.refused = "odd/even memory outside B8000h-BFFFFh, which the PC does not model: " +
                    Reg("graphics register", gc::kMisc, "miscellaneous", r.gc[gc::kMisc]);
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
  const unsigned perCharacter = colours256 ? kPixelsPerCharacter : kPixelsPerCharacter16;
  if (hdend * perCharacter != mode13h::kWidth) {
    frame.refused =
        std::string(colours256 ? "a display " : "a 16-colour display ") +
        std::to_string(hdend * perCharacter) + " pixels wide, not 320: " +
        Reg("CRTC register", crtc::kHorizontalDisplayEnd, "horizontal display end",
            c[crtc::kHorizontalDisplayEnd]) +
        ", " +
        Reg("CRTC register", crtc::kHorizontalBlankStart, "horizontal blanking start", hbstart) +
        (colours256 ? std::string()
                    : ", " + Reg("graphics register", gc::kMode, "graphics mode", r.gc[gc::kMode]));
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

  const unsigned lineCompare =
      c[crtc::kLineCompare] | (overflow & 0x10) << 4 | (maxScan & 0x40) << 3;
  // The split comes after line (line compare + 1) / 2 of the halved frame;
  // a line compare of 0 splits before the first line.
  unsigned splitLine = lineCompare == 0 ? 0 : (lineCompare + 1) / 2;
  splitLine -= vblankSkip;  // unsigned, as there: a skip past it never splits
  if (!colours256) {
    if (r.pelMaskChanged) {
      frame.refused =
          "a 16-colour display after its PEL mask (port 3C6h) was changed, whose colours the PC "
          "does not model";
      return frame;
    }
    frame.pixels.resize(mode13h::kFrameBytes);
    ScanPlanar(r, planes, oddEvenDisplay ? oddEven : nullptr, scanLines, vblankSkip, splitLine,
               frame.pixels.data());
    return frame;
  }

  // The scan.
  const bool showLinear = r.Doubleword();
  const std::uint8_t* source = showLinear ? linear : planes;
  const std::uint32_t mask = showLinear ? kLinearMask : kPlanarMask;
  const std::uint32_t lineAdd = 8u * c[crtc::kOffset];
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
