// The video BIOS (INT 10h) for text mode 03h, mode 13h and the CGA and EGA
// graphics modes 04h, 05h and 0Dh: mode set, cursor, scrolling, text (drawn
// in mode 13h with the ROM's 8x8 font, the glyph in the colour given and its
// background 0), pixels, the DAC and palette calls and the font pointers.
#include <algorithm>
#include <array>
#include <cstring>

#include "common/mode13h.h"
#include "emupc/bios_fonts.h"
#include "emupc/default_palette.h"
#include "emupc/pc_state.h"

namespace emupc {

namespace {

constexpr std::uint32_t kTextMemory = kOddEvenMemory;
// The CGA modes' two banks: even rows from B800:0000h, odd rows from
// B800:2000h, 80 bytes (four 2-bit pixels each) a row.
constexpr std::uint32_t kCgaBank = 0x2000, kCgaRowBytes = 80;
// Mode 0Dh: 40 bytes a row in each plane, bit 7 the leftmost pixel; the
// BIOS's pixels on pages 0-7, 2000h bytes apart (on the reference PC a
// pixel of page 8 or more is not drawn and reads as 0).
constexpr std::uint32_t kEgaRowBytes = 40;
constexpr unsigned kEgaPages = 8;
// INT 10h AH=0Ch in the CGA and EGA modes: a colour with bit 7 set is XORed
// into the pixel (mode 13h writes it as it is).
constexpr std::uint8_t kXorPixel = 0x80;
// Mode 13h's pixels as INT 10h AH=0Ch/0Dh reach them: byte y * 320 + x of
// the 64 KB window at A000:0000.
constexpr std::uint32_t kMode13hWindow = 0x10000;
std::uint32_t LinearPixelOffset(unsigned x, unsigned y) { return y * mode13h::kWidth + x; }
constexpr unsigned kTextColumns = 80, kTextRows = 25;
constexpr unsigned kGraphicsColumns = mode13h::kWidth / 8, kGraphicsRows = mode13h::kHeight / 8;
constexpr std::uint8_t kBlankAttribute = 0x07;
constexpr std::uint16_t kCursorShape = 0x0607;
constexpr std::uint8_t kNoClearBit = 0x80;

// INT 10h function 1130h: the font pointers, as the reference PC answers.
constexpr std::uint32_t kFontPointers[8] = {
    0,          0,  // the INT 1Fh and INT 43h vectors, read from the table
    0xC0000900, 0xC0000100, 0xC0000500, 0xC0002710, 0xC0001700, 0xC0002710,
};
// The page size the BIOS notes at 0040:004Ch: 4 KB in text mode 03h; in
// mode 13h the reference PC notes 8 KB (not the 64000 bytes a page holds).
constexpr std::uint16_t kTextPageBytes = 0x1000;
constexpr std::uint16_t kGraphicsPageBytes = 0x2000;  // also mode 0Dh's
constexpr std::uint16_t kCgaPageBytes = 0x4000;
// The CGA's mode control (0040:0065h) as the reference PC notes it for
// modes 03h, 04h and 05h, and its colour select (0040:0066h): palette 1,
// intensity on.
constexpr std::uint8_t kCgaModeControl03 = 0x29, kCgaModeControl04 = 0x2A, kCgaModeControl05 = 0x2E;
constexpr std::uint8_t kCgaColourSelect = 0x30;
// The attribute controller: sixteen palette registers, then the border
// (overscan) colour at index 11h.
constexpr unsigned kPaletteRegisters = attr::kPaletteRegisters;
constexpr unsigned kOverscanRegister = attr::kOverscan;
constexpr std::uint32_t kGraphicsFont = 0xC0000100;  // INT 43h in mode 13h
constexpr std::uint32_t kTextFont = 0xC0001700;      // INT 43h in text mode
// INT 10h AH=12h: its subfunctions (BL), the answer of one that worked, and
// the data area's bits they set: cursor emulation in the video control
// byte, grey summing and no palette loading in the mode-set control byte.
enum AlternateSelect : std::uint8_t {
  kEgaInformation = 0x10,
  kAlternatePrintScreen = 0x20,
  kScanLines = 0x30,
  kPaletteLoading = 0x31,
  kVideoAddressing = 0x32,
  kGreySumming = 0x33,
  kCursorEmulation = 0x34,
  kDisplaySwitch = 0x35,
  kRefresh = 0x36,
};
constexpr std::uint8_t kAlternateSelectDone = 0x12;
constexpr std::uint16_t kEgaMemory256K = 0x03, kMonoCrtc = 0x3B4;
constexpr std::uint8_t kCursorEmulationOff = 0x01;                 // 0040:0087
constexpr std::uint8_t kGreySummingOn = 0x02, kGreyOrMono = 0x06,  // 0040:0089
    kPaletteLoadingOff = 0x08;

// The registers the BIOS programs for each mode (sequencer from index 0,
// graphics controller, CRTC, attribute controller).
struct ModeRegisters {
  std::array<std::uint8_t, 5> seq;
  std::array<std::uint8_t, 9> gc;
  std::array<std::uint8_t, 25> crtc;
  std::array<std::uint8_t, 21> attr;
};
constexpr ModeRegisters kMode13hRegisters = {
    {0x03, 0x01, 0x0F, 0x00, 0x0E},
    {0x00, 0x00, 0x00, 0x00, 0x00, 0x40, 0x05, 0x0F, 0xFF},
    {0x5F, 0x4F, 0x50, 0x82, 0x54, 0x80, 0xBF, 0x1F, 0x00, 0x41, 0x00, 0x00, 0x00,
     0x00, 0x00, 0x00, 0x9C, 0x8E, 0x8F, 0x28, 0x40, 0x96, 0xB9, 0xA3, 0xFF},
    {0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x09, 0x0A,
     0x0B, 0x0C, 0x0D, 0x0E, 0x0F, 0x41, 0x00, 0x0F, 0x00, 0x00},
};
constexpr ModeRegisters kTextModeRegisters = {
    {0x03, 0x00, 0x03, 0x00, 0x02},
    {0x00, 0x00, 0x00, 0x00, 0x00, 0x10, 0x0E, 0x00, 0xFF},
    {0x5F, 0x4F, 0x50, 0x82, 0x54, 0x80, 0xBF, 0x1F, 0x00, 0x4F, 0x00, 0x00, 0x00,
     0x00, 0x00, 0x00, 0x9C, 0x8E, 0x8F, 0x28, 0x1F, 0x96, 0xB9, 0xA3, 0xFF},
    {0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x14, 0x07, 0x38, 0x39, 0x3A,
     0x3B, 0x3C, 0x3D, 0x3E, 0x3F, 0x0C, 0x00, 0x0F, 0x08, 0x00},
};
// Modes 04h and 05h as the reference PC's BIOS leaves them (read back from
// its ports): 40 characters of 8 pixels, 400 lines double-scanned into 200,
// two lines a row with the row scan's bit 0 as address bit 13 (the CGA's
// banks), word addressing, the interleaved shift, odd/even memory at
// B8000h; palette registers 1-3 on 13h, 15h, 17h (palette 1, intense).
constexpr ModeRegisters kCgaRegisters = {
    {0x00, 0x09, 0x00, 0x00, 0x02},
    {0x00, 0x00, 0x00, 0x00, 0x00, 0x20, 0x0F, 0x0F, 0xFF},
    {0x2D, 0x27, 0x28, 0x90, 0x2B, 0x80, 0xBF, 0x1F, 0x00, 0xC1, 0x00, 0x00, 0x00,
     0x00, 0x00, 0x00, 0x9C, 0x8E, 0x8F, 0x14, 0x00, 0x96, 0xB9, 0xA2, 0xFF},
    {0x00, 0x13, 0x15, 0x17, 0x02, 0x04, 0x06, 0x07, 0x10, 0x11, 0x12,
     0x13, 0x14, 0x15, 0x16, 0x17, 0x01, 0x00, 0x0F, 0x00, 0x00},
};
// Mode 0Dh: the same timing, one line a row, byte addressing, four planes
// at A0000h (chain-4 off); palette registers 0-7 and 10h-17h.
constexpr ModeRegisters kEgaRegisters = {
    {0x00, 0x09, 0x0F, 0x00, 0x02},
    {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x05, 0x0F, 0xFF},
    {0x2D, 0x27, 0x28, 0x90, 0x2B, 0x80, 0xBF, 0x1F, 0x00, 0xC0, 0x00, 0x00, 0x00,
     0x00, 0x00, 0x00, 0x9C, 0x8E, 0x8F, 0x14, 0x00, 0x96, 0xB9, 0xE3, 0xFF},
    {0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x10, 0x11, 0x12,
     0x13, 0x14, 0x15, 0x16, 0x17, 0x01, 0x00, 0x0F, 0x00, 0x00},
};

bool IsCgaMode(std::uint8_t mode) { return mode == kCgaMode04 || mode == kCgaMode05; }

// The BIOS's text and scrolling in modes 04h, 05h and 0Dh, which the PC
// does not draw.
std::string TextNotDrawn(std::uint8_t mode, const std::string& at) {
  return "text drawn by the BIOS in video mode " + Hex(mode, 2) +
         "h, which the PC does not emulate, at " + at;
}

}  // namespace

bool IsCgaOrEgaMode(std::uint8_t mode) { return IsCgaMode(mode) || mode == kEgaMode0D; }

void Machine::State::SetMode(std::uint8_t modeByte) {
  const std::uint8_t mode = modeByte & ~kNoClearBit;
  const bool clear = (modeByte & kNoClearBit) == 0;
  m.videoMode_ = mode;
  const bool cga = IsCgaMode(mode), ega = mode == kEgaMode0D;
  const bool graphics = mode == mode13h::kMode || cga || ega;
  // The mouse driver hides its cursor at a mode set, and forgets what it
  // covered.
  mouse.drawn = false;
  mouse.hidden = 1;
  Byte(kBiosData + bda::kVideoMode) = mode;
  SetBdaWord(bda::kColumns, graphics ? kGraphicsColumns : kTextColumns);
  SetBdaWord(bda::kPageSize, cga ? kCgaPageBytes : graphics ? kGraphicsPageBytes : kTextPageBytes);
  SetBdaWord(bda::kPageStart, 0);
  for (unsigned page = 0; page < 8; ++page) SetBdaWord(bda::kCursor + 2 * page, 0);
  SetBdaWord(bda::kCursorShape, kCursorShape);
  Byte(kBiosData + bda::kActivePage) = 0;
  Byte(kBiosData + bda::kRows) = kTextRows - 1;
  Byte(kBiosData + bda::kCharHeight) = graphics ? 8 : 16;
  // The CGA's mode control and colour select: noted for 03h, 04h and 05h;
  // 0Dh and 13h leave them.
  if (cga || mode == mode13h::kTextMode) {
    Byte(kBiosData + bda::kModeControl) = mode == kCgaMode04   ? kCgaModeControl04
                                          : mode == kCgaMode05 ? kCgaModeControl05
                                                               : kCgaModeControl03;
    Byte(kBiosData + bda::kColourSelect) = kCgaColourSelect;
  }
  const std::uint32_t font = graphics ? kGraphicsFont : kTextFont;
  PutWord(0x43 * 4, static_cast<std::uint16_t>(font));
  PutWord(0x43 * 4 + 2, static_cast<std::uint16_t>(font >> 16));

  // The registers the BIOS programs for the mode.
  vgaHookPending = false;
  VgaUnhook();
  vga.seq = {};
  vga.gc = {};
  vga.crtc = {};
  vga.attr = {};
  const auto& table = mode == mode13h::kMode ? kMode13hRegisters
                      : cga                  ? kCgaRegisters
                      : ega                  ? kEgaRegisters
                                             : kTextModeRegisters;
  std::copy(table.seq.begin(), table.seq.end(), vga.seq.begin());
  std::copy(table.gc.begin(), table.gc.end(), vga.gc.begin());
  std::copy(table.crtc.begin(), table.crtc.end(), vga.crtc.begin());
  std::copy(table.attr.begin(), table.attr.end(), vga.attr.begin());
  vga.misc = 0x63;
  vga.attrFlipFlop = false;
  vga.pelMaskChanged = false;
  m.dac_.SetPelMask(0xFF);
  m.dac_.SetWriteIndex(0);
  if (graphics) {
    if (clear) {
      std::fill(mem + kVideoMemory, mem + kVideoMemory + kVideoWindow, 0);
      if (cga) std::fill(mem + kOddEvenMemory, mem + kOddEvenMemory + kOddEvenBytes, 0);
      vram.Clear();
    }
    m.dac_.Load(mode == mode13h::kMode ? kVgaDefaultPalette : kCgaEgaPalette);
    // Mode 0Dh's planes are reached through the latches from the start.
    if (ega) VgaInstallHooks();
  } else if (clear) {
    for (unsigned i = 0; i < kTextColumns * kTextRows; ++i) {
      PutWord(kTextMemory + 2 * i, static_cast<std::uint16_t>(kBlankAttribute << 8 | ' '));
    }
  }
  if (vgaAlwaysHooked) VgaFollowChain4();  // tests that route memory through the hooks
}

void Machine::State::PutPixel(unsigned x, unsigned y, std::uint8_t colour, unsigned page) {
  if (x >= mode13h::kWidth || y >= mode13h::kHeight) return;
  if (IsCgaMode(m.videoMode_)) {
    std::uint8_t& b = mem[kOddEvenMemory + (y & 1) * kCgaBank + (y >> 1) * kCgaRowBytes + x / 4];
    const unsigned shift = 6 - 2 * (x & 3);
    const std::uint8_t bits = static_cast<std::uint8_t>((colour & 3) << shift);
    b = (colour & kXorPixel) ? b ^ bits : static_cast<std::uint8_t>((b & ~(3 << shift)) | bits);
    return;
  }
  if (m.videoMode_ == kEgaMode0D) {
    // Through the planes, as the reference PC's BIOS draws it with the
    // set/reset register (which keeps the colour afterwards).
    if (page >= kEgaPages) return;
    auto& planes = vram.Planes();
    const std::uint32_t at = kVgaPlanes * (page * kGraphicsPageBytes + y * kEgaRowBytes + x / 8);
    const std::uint8_t bit = static_cast<std::uint8_t>(0x80 >> (x & 7));
    for (unsigned p = 0; p < kVgaPlanes; ++p) {
      const bool on = (colour >> p) & 1;
      std::uint8_t& b = planes[at + p];
      if (colour & kXorPixel) {
        if (on) b ^= bit;
      } else {
        b = on ? b | bit : b & ~bit;
      }
    }
    vga.gc[gc::kSetReset] = colour & 0x0F;
    return;
  }
  mem[kVideoMemory + y * mode13h::kWidth + x] = colour;
}

void Machine::State::BiosWritePixel(unsigned x, unsigned y, std::uint8_t colour, unsigned page) {
  if (m.videoMode_ == mode13h::kMode) {
    // The byte at y * 320 + x, an x past the row's end too (it lands on a
    // row further down), as the reference PC's BIOS has it.
    const std::uint32_t offset = LinearPixelOffset(x, y);
    if (offset < kMode13hWindow) mem[kVideoMemory + offset] = colour;
    return;
  }
  PutPixel(x, y, colour, page);
}

std::uint8_t Machine::State::BiosReadPixel(unsigned x, unsigned y, unsigned page) const {
  if (m.videoMode_ == mode13h::kMode) {
    const std::uint32_t offset = LinearPixelOffset(x, y);
    return offset < kMode13hWindow ? mem[kVideoMemory + offset] : 0;
  }
  return GetPixel(x, y, page);
}

std::uint8_t Machine::State::GetPixel(unsigned x, unsigned y, unsigned page) const {
  if (x >= mode13h::kWidth || y >= mode13h::kHeight) return 0;
  if (IsCgaMode(m.videoMode_)) {
    const std::uint8_t b =
        mem[kOddEvenMemory + (y & 1) * kCgaBank + (y >> 1) * kCgaRowBytes + x / 4];
    return (b >> (6 - 2 * (x & 3))) & 3;
  }
  if (m.videoMode_ == kEgaMode0D) {
    if (page >= kEgaPages) return 0;
    const auto& planes = vram.Planes();
    const std::uint32_t at = kVgaPlanes * (page * kGraphicsPageBytes + y * kEgaRowBytes + x / 8);
    std::uint8_t colour = 0;
    for (unsigned p = 0; p < kVgaPlanes; ++p) {
      colour |= static_cast<std::uint8_t>(((planes[at + p] >> (7 - (x & 7))) & 1) << p);
    }
    return colour;
  }
  return mem[kVideoMemory + y * mode13h::kWidth + x];
}

void Machine::State::DrawGlyph(std::uint8_t ch, unsigned column, unsigned row, std::uint8_t colour,
                               bool keepAttribute) {
  if (IsCgaOrEgaMode(m.videoMode_)) {  // (a DOS echo, say, that came this far)
    Fail(Ending::Fault, TextNotDrawn(m.videoMode_, serviceAt));
    return;
  }
  if (m.videoMode_ == mode13h::kMode) {
    if (column >= kGraphicsColumns || row >= kGraphicsRows) return;
    HostWork(8 * 8);
    // The graphics font INT 43h names (the mode set's 8x8 font, or the
    // program's own by INT 10h AX=1121h), 8 bytes a glyph.
    const std::uint32_t font = (std::uint32_t{Word(0x43 * 4 + 2)} << 4) + Word(0x43 * 4);
    for (unsigned gy = 0; gy < 8; ++gy) {
      const std::uint8_t bits = Byte(font + ch * 8u + gy);
      for (unsigned gx = 0; gx < 8; ++gx) {
        PutPixel(column * 8 + gx, row * 8 + gy, (bits & (0x80 >> gx)) ? colour : 0);
      }
    }
    return;
  }
  if (column >= kTextColumns || row >= kTextRows) return;
  const std::uint32_t at = kTextMemory + 2 * (row * kTextColumns + column);
  mem[at] = ch;
  if (!keepAttribute) mem[at + 1] = colour;
}

void Machine::State::Scroll(bool up, unsigned lines, unsigned top, unsigned left, unsigned bottom,
                            unsigned right, std::uint8_t fill) {
  if (IsCgaOrEgaMode(m.videoMode_)) {  // (a DOS echo, say, that came this far)
    Fail(Ending::Fault, TextNotDrawn(m.videoMode_, serviceAt));
    return;
  }
  const bool graphics = m.videoMode_ == mode13h::kMode;
  const unsigned columns = graphics ? kGraphicsColumns : kTextColumns;
  const unsigned rows = graphics ? kGraphicsRows : kTextRows;
  if (right >= columns) right = columns - 1;
  if (bottom >= rows) bottom = rows - 1;
  if (top > bottom || left > right) return;
  const unsigned height = bottom - top + 1;
  if (lines == 0 || lines > height) lines = height;
  HostWork(std::uint64_t{height} * (right - left + 1) * (graphics ? 8 * 8 : 1));
  // In mode 13h a character row is 8 lines of pixels, each moved or cleared
  // in one piece.
  const unsigned x0 = left * 8, width = (right - left + 1) * 8;
  auto line = [&](unsigned row, unsigned y) {
    return mem + kVideoMemory + (row * 8 + y) * mode13h::kWidth + x0;
  };
  auto copyRow = [&](unsigned to, unsigned from) {
    if (graphics) {
      for (unsigned y = 0; y < 8; ++y) std::memmove(line(to, y), line(from, y), width);
    } else {
      for (unsigned c = left; c <= right; ++c) {
        PutWord(kTextMemory + 2 * (to * columns + c), Word(kTextMemory + 2 * (from * columns + c)));
      }
    }
  };
  auto clearRow = [&](unsigned r) {
    if (graphics) {
      for (unsigned y = 0; y < 8; ++y) std::memset(line(r, y), fill, width);
    } else {
      for (unsigned c = left; c <= right; ++c) {
        PutWord(kTextMemory + 2 * (r * columns + c), static_cast<std::uint16_t>(fill << 8 | ' '));
      }
    }
  };
  if (up) {
    for (unsigned r = top; r + lines <= bottom; ++r) copyRow(r, r + lines);
    for (unsigned r = bottom + 1 - lines; r <= bottom; ++r) clearRow(r);
  } else {
    for (unsigned r = bottom; r >= top + lines; --r) copyRow(r, r - lines);
    for (unsigned r = top; r < top + lines; ++r) clearRow(r);
  }
}

// Writes one character at the cursor and advances it; bell, backspace, carriage return and line
// feed are not drawn. The position is read from and stored in the BIOS data area, so it carries
// over from call to call.
void Machine::State::Teletype(std::uint8_t ch, std::uint8_t colour) {
  const bool graphics = m.videoMode_ == mode13h::kMode;
  const unsigned columns = graphics ? kGraphicsColumns : kTextColumns;
  const unsigned rows = graphics ? kGraphicsRows : kTextRows;
  const std::uint8_t page = graphics ? 0 : Byte(kBiosData + bda::kActivePage) & 7;
  const std::uint16_t pos = BdaWord(bda::kCursor + 2 * page);
  unsigned column = pos & 0xFF, row = pos >> 8;
  switch (ch) {
    case 0x07:
      return;  // bell
    case 0x08:
      if (column > 0) --column;
      break;
    case 0x0D:
      column = 0;
      break;
    case 0x0A:
      ++row;
      break;
    default:
      DrawGlyph(ch, column, row, colour, /*keepAttribute=*/!graphics);
      if (++column >= columns) {
        column = 0;
        ++row;
      }
  }
  // A line feed on the last row and a character that wraps there both end up here: the screen
  // scrolls once and the cursor stays on the last row.
  if (row >= rows) {
    Scroll(true, 1, 0, 0, rows - 1, columns - 1, graphics ? 0 : kBlankAttribute);
    row = rows - 1;
  }
  SetBdaWord(bda::kCursor + 2 * page, static_cast<std::uint16_t>(row << 8 | column));
}

void Machine::State::PaletteStateCall(std::uint8_t al) {
  // INT 10h AX=1007h-1009h, 1018h, 1019h, 101Ah: read from (or, 1018h,
  // written to) the attribute controller and the DAC as they stand, so a
  // program reads back what it set there.
  const std::uint32_t bx = RegRead(UC_X86_REG_BX) & 0xFFFF;
  const std::uint8_t bl = static_cast<std::uint8_t>(bx);
  auto setBh = [&](std::uint8_t v) {
    RegWrite(UC_X86_REG_BX, (bx & 0x00FF) | std::uint32_t{v} << 8);
  };
  switch (al) {
    case 0x07:  // one register (the index keeps 5 bits, as the port does)
      setBh(vga.attr[bl % attr::kRegisters]);
      return;
    case 0x08:
      setBh(vga.attr[kOverscanRegister]);
      return;
    case 0x09: {  // the 16 palette registers and the overscan at ES:DX
      const std::uint32_t es = std::uint32_t{Seg(UC_X86_REG_ES)} << 4;
      const std::uint16_t table = static_cast<std::uint16_t>(RegRead(UC_X86_REG_DX));
      for (unsigned i = 0; i < kPaletteRegisters; ++i)
        Byte(es + static_cast<std::uint16_t>(table + i)) = vga.attr[i];
      Byte(es + static_cast<std::uint16_t>(table + kPaletteRegisters)) =
          vga.attr[kOverscanRegister];
      return;
    }
    case 0x18:  // the PEL mask, as a write to port 3C6h sets it
      if (bl != m.dac_.PelMask()) vga.pelMaskChanged = true;
      m.dac_.SetPelMask(bl);
      return;
    case 0x19:
      RegWrite(UC_X86_REG_BX, (bx & 0xFF00) | m.dac_.PelMask());
      return;
    case 0x1A: {  // BL the paging mode (mode control bit 7), BH the page
      const bool sixteenPages = (vga.attr[attr::kModeControl] & attr::kPaletteBits54) != 0;
      const std::uint8_t select = vga.attr[attr::kColorSelect];
      const std::uint8_t pageOf = sixteenPages ? (select & 0x0F) : ((select >> 2) & 0x03);
      RegWrite(UC_X86_REG_BX, std::uint32_t{pageOf} << 8 | (sixteenPages ? 1u : 0u));
      return;
    }
    default:
      return;
  }
}

bool Machine::State::Video(FlagsAt /*flags*/, const std::string& at) {
  const std::uint32_t ax = RegRead(UC_X86_REG_AX) & 0xFFFF;
  const std::uint32_t bx = RegRead(UC_X86_REG_BX) & 0xFFFF;
  const std::uint32_t cx = RegRead(UC_X86_REG_CX) & 0xFFFF;
  const std::uint32_t dx = RegRead(UC_X86_REG_DX) & 0xFFFF;
  const std::uint8_t ah = static_cast<std::uint8_t>(ax >> 8), al = static_cast<std::uint8_t>(ax);
  const std::uint8_t bh = static_cast<std::uint8_t>(bx >> 8), bl = static_cast<std::uint8_t>(bx);
  const std::uint8_t page = bh & 7;
  const std::uint32_t es = std::uint32_t{Seg(UC_X86_REG_ES)} << 4;
  auto unsupported = [&]() {
    Fail(Ending::Fault, "INT 10h: unsupported function " + Hex(ah, 2) + "h at " + at);
    return false;
  };
  switch (ah) {
    case 0x00: {
      const std::uint8_t mode = al & ~kNoClearBit;
      if (mode != mode13h::kMode && mode != mode13h::kTextMode && !IsCgaOrEgaMode(mode)) {
        Fail(Ending::Fault, "INT 10h: unsupported video mode " + Hex(al, 2) + "h at " + at);
        return false;
      }
      if (mode != mode13h::kTextMode && !PlainPaletteLoads(at)) return false;
      Charge(kModeSetInstructions);
      SetMode(al);
      vbeMode = kNoVbeMode;
      return true;
    }
    case 0x12:
      return AlternateSelect(at);
    case 0x1A:
      return CombinationCall();
    case 0x1B:
      return StateTableCall(at);
    case 0x4F:
      return Vbe(at);
    case 0x02:
      SetBdaWord(bda::kCursor + 2 * page, static_cast<std::uint16_t>(dx));
      return true;
    case 0x03:
      RegWrite(UC_X86_REG_DX, BdaWord(bda::kCursor + 2 * page));
      RegWrite(UC_X86_REG_CX, BdaWord(bda::kCursorShape));
      return true;
    case 0x06:
    case 0x07:
      Scroll(ah == 0x06, al, cx >> 8, cx & 0xFF, dx >> 8, dx & 0xFF, bh);
      return true;
    case 0x09:
    case 0x0A: {
      const bool graphics = m.videoMode_ == mode13h::kMode;
      const std::uint16_t pos = BdaWord(bda::kCursor + 2 * (graphics ? 0 : page));
      const unsigned columns = graphics ? kGraphicsColumns : kTextColumns;
      unsigned column = pos & 0xFF, row = pos >> 8;
      for (std::uint32_t n = 0; n < cx && !stopRequested; ++n) {
        DrawGlyph(al, column, row, bl, /*keepAttribute=*/!graphics && ah == 0x0A);
        if (++column >= columns) {
          column = 0;
          ++row;
        }
      }
      return true;
    }
    case 0x0B: {
      // The background and border colour (BH=00h) or the CGA palette
      // (BH=01h): the data area's palette byte and the attribute
      // controller's registers (in the graphics modes palette register 0
      // and 1-3 too, as the reference PC sets them in 0Dh as in 04h; mode
      // 13h's 256 colours do not show them).
      const bool graphics = m.videoMode_ != mode13h::kTextMode;
      const std::uint8_t bl = static_cast<std::uint8_t>(bx);
      const std::uint8_t bh = static_cast<std::uint8_t>(bx >> 8);
      std::uint8_t& palette = Byte(kBiosData + bda::kColourSelect);
      if (bh == 0x00) {
        palette = static_cast<std::uint8_t>((palette & 0xE0) | (bl & 0x1F));
        const std::uint8_t colour = static_cast<std::uint8_t>(((bl << 1) & 0x10) | (bl & 0x07));
        vga.attr[kOverscanRegister] = colour;
        if (graphics) vga.attr[0] = colour;
      } else if (bh == 0x01) {
        palette = static_cast<std::uint8_t>((palette & 0xDF) | ((bl & 1) << 5));
      } else {
        return unsupported();
      }
      if (graphics) {
        const std::uint8_t first =
            static_cast<std::uint8_t>((palette & 0x10) | 2 | ((palette & 0x20) >> 5));
        for (unsigned i = 1; i <= 3; ++i)
          vga.attr[i] = static_cast<std::uint8_t>(first + 2 * (i - 1));
      }
      return true;
    }
    case 0x0C:
      if (m.videoMode_ != mode13h::kTextMode) BiosWritePixel(cx, dx, al, bh);
      return true;
    case 0x0D:
      RegWrite(
          UC_X86_REG_AX,
          (ax & 0xFF00) | (m.videoMode_ != mode13h::kTextMode ? BiosReadPixel(cx, dx, bh) : 0));
      return true;
    case 0x0E:
      Teletype(al, bl);
      return true;
    case 0x0F:
      RegWrite(UC_X86_REG_AX, std::uint32_t{Byte(kBiosData + bda::kColumns)} << 8 | m.videoMode_);
      RegWrite(UC_X86_REG_BX,
               (bx & 0x00FF) | std::uint32_t{Byte(kBiosData + bda::kActivePage)} << 8);
      return true;
    case 0x10:
      switch (al) {
        // The attribute controller's palette and border registers: kept
        // (port 3C1h reads them back), shown neither in the palette nor in
        // the indices of mode 13h, as on the reference PC.
        case 0x00:
          vga.attr[bl & 0x0F] = bh;
          return true;
        case 0x01:
          vga.attr[kOverscanRegister] = bh;
          return true;
        case 0x02: {
          const std::uint16_t table = static_cast<std::uint16_t>(dx);
          for (unsigned i = 0; i < kPaletteRegisters; ++i) {
            vga.attr[i] = Byte(es + static_cast<std::uint16_t>(table + i));
          }
          vga.attr[kOverscanRegister] =
              Byte(es + static_cast<std::uint16_t>(table + kPaletteRegisters));
          return true;
        }
        case 0x10:
          if (!PlainPaletteLoads(at)) return false;
          m.dac_.SetEntry(bl, dx >> 8, cx >> 8, cx & 0xFF);
          return true;
        case 0x12: {
          if (!PlainPaletteLoads(at)) return false;
          const std::uint16_t table = static_cast<std::uint16_t>(dx);
          for (std::uint32_t i = 0; i < cx; ++i) {
            const std::uint32_t from = es + static_cast<std::uint16_t>(table + 3 * i);
            m.dac_.SetEntry(static_cast<std::uint8_t>(bx + i), Byte(from), Byte(from + 1),
                            Byte(from + 2));
          }
          return true;
        }
        case 0x15: {
          const auto& stored = m.dac_.Stored();
          RegWrite(UC_X86_REG_DX, (dx & 0xFF) | std::uint32_t{stored[3 * bl]} << 8);
          RegWrite(UC_X86_REG_CX, std::uint32_t{stored[3 * bl + 1]} << 8 | stored[3 * bl + 2]);
          return true;
        }
        case 0x17: {
          const auto& stored = m.dac_.Stored();
          const std::uint16_t table = static_cast<std::uint16_t>(dx);
          for (std::uint32_t i = 0; i < cx; ++i) {
            const unsigned entry = (bx + i) & 0xFF;
            const std::uint32_t to = es + static_cast<std::uint16_t>(table + 3 * i);
            for (unsigned c = 0; c < 3; ++c) Byte(to + c) = stored[3 * entry + c];
          }
          return true;
        }
        case 0x1B: {
          for (std::uint32_t i = 0; i < cx; ++i) {
            const unsigned entry = (bx + i) & 0xFF;
            const auto& stored = m.dac_.Stored();
            const unsigned grey = (77 * stored[3 * entry] + 151 * stored[3 * entry + 1] +
                                   28 * stored[3 * entry + 2] + 0x80) >>
                                  8;
            const std::uint8_t g = static_cast<std::uint8_t>(grey > 63 ? 63 : grey);
            m.dac_.SetEntry(static_cast<std::uint8_t>(entry), g, g, g);
          }
          return true;
        }
        case 0x07:
        case 0x08:
        case 0x09:
        case 0x18:
        case 0x19:
        case 0x1A:
          PaletteStateCall(al);
          return true;
        default:
          Fail(Ending::Fault, "INT 10h: unsupported function 10" + Hex(al, 2) + "h at " + at);
          return false;
      }
    case 0x11: {
      if (al == 0x21 && m.videoMode_ == mode13h::kMode) {
        // A graphics font of the program's own (ES:BP, CX bytes a glyph)
        // for BL's number of rows (0: DL rows; 1, 2, 3: 14, 25, 43): INT 43h.
        const std::uint8_t bl = static_cast<std::uint8_t>(bx);
        const unsigned rows = bl == 0   ? (dx & 0xFF)
                              : bl == 1 ? 14
                              : bl == 2 ? 25
                              : bl == 3 ? 43
                                        : 0;
        if ((cx & 0xFFFF) != 8 || rows != kGraphicsRows) {
          Fail(Ending::Fault,
               "INT 10h AX=1121h: a graphics font of " + std::to_string(cx & 0xFFFF) +
                   " bytes a glyph for " + std::to_string(rows) +
                   " rows, where the emulated PC draws 8x8 glyphs on 25 rows, at " + at);
          return false;
        }
        PutWord(0x43 * 4, static_cast<std::uint16_t>(RegRead(UC_X86_REG_BP)));
        PutWord(0x43 * 4 + 2, Seg(UC_X86_REG_ES));
        return true;
      }
      if (al != 0x30) {
        Fail(Ending::Fault, "INT 10h: unsupported function 11" + Hex(al, 2) + "h at " + at);
        return false;
      }
      std::uint32_t pointer = bh < 8 ? kFontPointers[bh] : 0;
      if (bh == 0 || bh == 1) {
        const unsigned vector = bh == 0 ? 0x1F : 0x43;
        pointer = std::uint32_t{Word(vector * 4 + 2)} << 16 | Word(vector * 4);
      }
      RegWrite(UC_X86_REG_ES, pointer >> 16);
      RegWrite(UC_X86_REG_BP, pointer & 0xFFFF);
      RegWrite(UC_X86_REG_CX, Byte(kBiosData + bda::kCharHeight));
      RegWrite(UC_X86_REG_DX, (dx & 0xFF00) | Byte(kBiosData + bda::kRows));
      return true;
    }
    case 0x13: {
      const bool graphics = m.videoMode_ == mode13h::kMode;
      const unsigned pageUsed = graphics ? 0 : page;
      const std::uint16_t saved = BdaWord(bda::kCursor + 2 * pageUsed);
      SetBdaWord(bda::kCursor + 2 * pageUsed, static_cast<std::uint16_t>(dx));
      std::uint16_t bp = static_cast<std::uint16_t>(RegRead(UC_X86_REG_BP));
      const bool withAttributes = (al & 2) != 0;
      for (std::uint32_t i = 0; i < cx && !stopRequested; ++i) {
        const std::uint8_t ch = Byte(es + bp);
        bp = static_cast<std::uint16_t>(bp + 1);
        std::uint8_t colour = bl;
        if (withAttributes) {
          colour = Byte(es + bp);
          bp = static_cast<std::uint16_t>(bp + 1);
        }
        Teletype(ch, colour);
      }
      if ((al & 1) == 0) SetBdaWord(bda::kCursor + 2 * pageUsed, saved);
      return true;
    }
    default:
      return unsupported();
  }
}

// INT 10h AH=12h as the reference PC answers each subfunction: most only
// note a bit in the data area and say AL=12h; an AL out of range gives
// AL=0. What the bits change later (grey summing, a mode set that keeps the
// palette) is refused when it would apply to a palette load, by INT 10h AX=1010h
// or 1012h or mode 13h's mode set (PlainPaletteLoads).
bool Machine::State::AlternateSelect(const std::string& at) {
  const std::uint8_t al = static_cast<std::uint8_t>(RegRead(UC_X86_REG_AX));
  const std::uint8_t bl = static_cast<std::uint8_t>(RegRead(UC_X86_REG_BX));
  std::uint8_t& videoControl = Byte(kBiosData + bda::kVideoControl);
  std::uint8_t& modeSetControl = Byte(kBiosData + bda::kModeSetControl);
  std::uint8_t answer = kAlternateSelectDone;
  switch (bl) {
    case kEgaInformation: {
      const std::uint8_t switches = Byte(kBiosData + bda::kSwitches);
      RegWrite(UC_X86_REG_BX, (BdaWord(bda::kCrtcBase) == kMonoCrtc ? 0x0100 : 0) | kEgaMemory256K);
      RegWrite(UC_X86_REG_CX, std::uint32_t{switches} >> 4 << 8 | (switches & 0x0F));
      return true;
    }
    case kAlternatePrintScreen:
      return true;
    case kScanLines:
      if (al > 2) answer = 0;
      break;
    case kPaletteLoading:
      if (al > 1) {
        answer = 0;
      } else {
        modeSetControl = (modeSetControl & ~kPaletteLoadingOff) | (al & 1 ? kPaletteLoadingOff : 0);
      }
      break;
    case kVideoAddressing:
    case kRefresh:
      if (al > 1) answer = 0;
      break;
    case kGreySumming:
      if (al > 1) {
        answer = 0;
      } else {
        modeSetControl = (modeSetControl & ~kGreySummingOn) | (al & 1 ? 0 : kGreySummingOn);
      }
      break;
    case kCursorEmulation:
      if (al > 1) {
        answer = 0;
      } else {
        videoControl = (videoControl & ~kCursorEmulationOff) | al;
      }
      break;
    case kDisplaySwitch:
      break;
    default:
      Fail(Ending::Fault, "INT 10h: unsupported function 12h with BL=" + Hex(bl, 2) + "h at " + at);
      return false;
  }
  RegWrite(UC_X86_REG_AX, (RegRead(UC_X86_REG_AX) & 0xFF00) | answer);
  return true;
}

bool Machine::State::PlainPaletteLoads(const std::string& at) {
  const std::uint8_t modeSetControl = Byte(kBiosData + bda::kModeSetControl);
  if ((modeSetControl & (kGreyOrMono | kPaletteLoadingOff)) == 0) return true;
  Fail(Ending::Fault,
       "INT 10h: a palette load with grey summing or palette loading off (AH=12h BL=31h/33h, "
       "0040:0089 = " +
           Hex(modeSetControl, 2) + "h) is not emulated, at " + at);
  return false;
}

}  // namespace emupc
