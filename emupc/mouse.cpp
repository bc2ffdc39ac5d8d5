// The mouse driver (INT 33h) as the reference PC's: three buttons, none
// pressed, the mouse never moved; the position the program sets, in the
// driver's 640x200 coordinates; and in mode 13h the cursor drawn into the
// picture as the reference PC's driver draws it: the default arrow, its
// screen mask ANDed with and its cursor mask XORed into the picture as
// colour 0Fh, the hot spot at its top left, at x / 2 and y; what it covered
// is put back when it is hidden or moved.
#include <algorithm>

#include "emupc/pc_state.h"

namespace emupc {

namespace {

constexpr std::uint16_t kMouseInstalled = 0xFFFF;
constexpr std::uint16_t kMouseButtons = 0x0003;
constexpr std::uint8_t kCursorColour = 0x0F;

constexpr std::array<std::uint16_t, 16> kScreenMask = {
    0x3FFF, 0x1FFF, 0x0FFF, 0x07FF, 0x03FF, 0x01FF, 0x00FF, 0x007F,
    0x003F, 0x001F, 0x01FF, 0x00FF, 0x30FF, 0xF87F, 0xF87F, 0xFCFF,
};
constexpr std::array<std::uint16_t, 16> kCursorMask = {
    0x0000, 0x4000, 0x6000, 0x7000, 0x7800, 0x7C00, 0x7E00, 0x7F00,
    0x7F80, 0x7C00, 0x6C00, 0x4600, 0x0600, 0x0300, 0x0300, 0x0000,
};

}  // namespace

void Machine::State::ResetMouse() { mouse = Mouse{}; }

void Machine::State::PlaceMouse(int x, int y) {
  mouse.x = std::clamp(x, mouse.minX, mouse.maxX);
  mouse.y = std::clamp(y, mouse.minY, mouse.maxY);
  // In mode 13h a screen pixel is two of the driver's 640 columns: the
  // position moves by whole pixels.
  if (m.videoMode_ == mode13h::kMode) mouse.x &= ~1;
}

void Machine::State::DrawMouseCursor() {
  if (m.videoMode_ != mode13h::kMode) return;
  mouse.drawnX = mouse.x / 2;
  mouse.drawnY = mouse.y;
  for (unsigned row = 0; row < kCursorSize; ++row) {
    for (unsigned column = 0; column < kCursorSize; ++column) {
      const unsigned x = mouse.drawnX + column, y = mouse.drawnY + row;
      const std::uint8_t under = GetPixel(x, y);
      mouse.under[row * kCursorSize + column] = under;
      const std::uint16_t bit = static_cast<std::uint16_t>(0x8000 >> column);
      std::uint8_t pixel = (kScreenMask[row] & bit) != 0 ? under : 0;
      if ((kCursorMask[row] & bit) != 0) pixel ^= kCursorColour;
      PutPixel(x, y, pixel);  // (off the screen, nothing)
    }
  }
  mouse.drawn = true;
}

void Machine::State::RemoveMouseCursor() {
  if (!mouse.drawn) return;
  mouse.drawn = false;
  if (m.videoMode_ != mode13h::kMode) return;
  for (unsigned row = 0; row < kCursorSize; ++row) {
    for (unsigned column = 0; column < kCursorSize; ++column) {
      PutPixel(mouse.drawnX + column, mouse.drawnY + row, mouse.under[row * kCursorSize + column]);
    }
  }
}

bool Machine::State::MouseService(const std::string& at) {
  const std::uint16_t ax = static_cast<std::uint16_t>(RegRead(UC_X86_REG_AX));
  const auto cx = static_cast<std::int16_t>(RegRead(UC_X86_REG_CX));
  const auto dx = static_cast<std::int16_t>(RegRead(UC_X86_REG_DX));
  const bool graphics =
      Byte(kBiosData + bda::kVideoMode) > 0x03 && Byte(kBiosData + bda::kVideoMode) != 0x07;
  const bool drawsHere = m.videoMode_ == mode13h::kMode;
  auto refuseDrawing = [&](const char* what) {
    Fail(Ending::Fault, std::string("INT 33h: ") + what + " (function " + Hex(ax, 4) +
                            "h) in video mode " + Hex(Byte(kBiosData + bda::kVideoMode), 2) +
                            "h, whose drawn cursor is not emulated, at " + at);
    return false;
  };
  // The cursor drawn into the screen while the planes are reached through
  // the hooks would bypass them.
  if ((ax == 0x0001 || mouse.drawn) && (vgaHooked || vgaHookPending)) {
    return refuseDrawing("the mouse cursor with chain-4 off");
  }
  switch (ax) {
    case 0x0000:
      RemoveMouseCursor();
      ResetMouse();
      RegWrite(UC_X86_REG_AX, kMouseInstalled);
      RegWrite(UC_X86_REG_BX, kMouseButtons);
      return true;
    case 0x0001:
      if (graphics && !drawsHere) return refuseDrawing("show the mouse cursor");
      if (mouse.hidden > 0 && --mouse.hidden == 0 && drawsHere) DrawMouseCursor();
      return true;
    case 0x0002:
      if (mouse.hidden++ == 0) RemoveMouseCursor();
      return true;
    case 0x0003:
      RegWrite(UC_X86_REG_BX, 0);
      RegWrite(UC_X86_REG_CX, static_cast<std::uint16_t>(mouse.x));
      RegWrite(UC_X86_REG_DX, static_cast<std::uint16_t>(mouse.y));
      return true;
    case 0x0004: {
      const bool shown = mouse.drawn;
      RemoveMouseCursor();
      PlaceMouse(cx, dx);
      if (shown) DrawMouseCursor();
      return true;
    }
    case 0x0007:
    case 0x0008: {
      int& low = ax == 0x0007 ? mouse.minX : mouse.minY;
      int& high = ax == 0x0007 ? mouse.maxX : mouse.maxY;
      low = std::min<int>(cx, dx);
      high = std::max<int>(cx, dx);
      const bool shown = mouse.drawn;
      RemoveMouseCursor();
      PlaceMouse(mouse.x, mouse.y);
      if (shown) DrawMouseCursor();
      return true;
    }
    case 0x000B:
      RegWrite(UC_X86_REG_CX, 0);
      RegWrite(UC_X86_REG_DX, 0);
      return true;
    default:
      Fail(Ending::Fault, "INT 33h: unsupported mouse function " + Hex(ax, 4) + "h at " + at);
      return false;
  }
}

}  // namespace emupc
