// The EMS driver the reference PC loads (ems=true): INT 67h, with the
// device name EMMXXXX0 at offset 0Ah of the vector's segment, the page frame
// at E000h (four physical pages of 16 KB). Served: the status, the page
// frame, allocate, map (and unmap) and free, and the version; any other
// function is refused by name. A handle's logical pages are kept by the host;
// a mapped page is copied into the frame, and back out when another takes its
// place, so a program sees the same bytes as through the reference PC's
// paging.
#include <algorithm>
#include <cstring>

#include "emupc/pc_state.h"

namespace emupc {

namespace {

constexpr std::uint16_t kPageFrameSegment = 0xE000;
constexpr std::uint32_t kPageFrame = std::uint32_t{kPageFrameSegment} << 4;
constexpr std::uint32_t kEmsPage = 0x4000;
// The reference PC counts EMS pages in its whole 16 MB, and as free as many
// as its XMS memory has free (AH=42h at start: 03B4h of 0400h, XMS's free
// 3B40h KB); here EMS's pages do not come out of XMS's.
constexpr std::uint16_t kEmsTotalPages = 1024;
constexpr unsigned kEmsHandles = 255;
constexpr std::uint8_t kEmsVersion = 0x40;
// Status codes in AH.
constexpr std::uint8_t kEmsOk = 0x00, kEmsBadHandle = 0x83, kEmsNoHandles = 0x85;
constexpr std::uint8_t kEmsTooManyPages = 0x87, kEmsNoFreePages = 0x88, kEmsZeroPages = 0x89;
constexpr std::uint8_t kEmsBadLogicalPage = 0x8A, kEmsBadPhysicalPage = 0x8B;

}  // namespace

void Machine::State::EmsSave(unsigned physical) {
  Window& w = emsWindows[physical];
  if (w.handle == 0) return;
  std::memcpy(emsHandles[w.handle - 1].data() + std::size_t{w.logical} * kEmsPage,
              mem + kPageFrame + physical * kEmsPage, kEmsPage);
}

bool Machine::State::Ems(FlagsAt, const std::string& at) {
  const std::uint32_t ax = RegRead(UC_X86_REG_AX) & 0xFFFF;
  const std::uint8_t ah = static_cast<std::uint8_t>(ax >> 8), al = static_cast<std::uint8_t>(ax);
  const std::uint16_t bx = static_cast<std::uint16_t>(RegRead(UC_X86_REG_BX));
  const std::uint16_t dx = static_cast<std::uint16_t>(RegRead(UC_X86_REG_DX));
  auto status = [&](std::uint8_t code) {
    RegWrite(UC_X86_REG_AX, (std::uint32_t{code} << 8) | al);
    return true;
  };
  auto pagesOf = [&](std::uint16_t handle) -> std::vector<std::uint8_t>* {
    if (handle == 0 || handle > emsHandles.size() || !emsUsed[handle - 1]) return nullptr;
    return &emsHandles[handle - 1];
  };
  std::size_t taken = 0;
  for (std::size_t h = 0; h < emsHandles.size(); ++h) {
    if (emsUsed[h]) taken += emsHandles[h].size() / kEmsPage;
  }
  const std::size_t free = std::min<std::size_t>(XmsFree() / kEmsPage, kEmsTotalPages) -
                           std::min<std::size_t>(taken, XmsFree() / kEmsPage);
  switch (ah) {
    case 0x40:  // status
      return status(kEmsOk);
    case 0x41:  // the page frame's segment
      RegWrite(UC_X86_REG_BX, kPageFrameSegment);
      return status(kEmsOk);
    case 0x42:  // pages free in BX, in all in DX
      RegWrite(UC_X86_REG_BX, static_cast<std::uint16_t>(free));
      RegWrite(UC_X86_REG_DX, kEmsTotalPages);
      return status(kEmsOk);
    case 0x43: {  // allocate BX pages: the handle in DX
      if (bx == 0) return status(kEmsZeroPages);
      if (bx > kEmsTotalPages) return status(kEmsTooManyPages);
      if (bx > free) return status(kEmsNoFreePages);
      std::size_t handle = 0;
      while (handle < emsHandles.size() && emsUsed[handle]) ++handle;
      if (handle >= kEmsHandles) return status(kEmsNoHandles);
      if (handle == emsHandles.size()) {
        emsHandles.emplace_back();
        emsUsed.push_back(false);
      }
      emsHandles[handle].assign(std::size_t{bx} * kEmsPage, 0);
      emsUsed[handle] = true;
      RegWrite(UC_X86_REG_DX, static_cast<std::uint32_t>(handle + 1));
      return status(kEmsOk);
    }
    case 0x44: {  // map logical page BX of handle DX at physical page AL (BX=FFFFh: unmap)
      std::vector<std::uint8_t>* pages = pagesOf(dx);
      if (pages == nullptr) return status(kEmsBadHandle);
      if (al >= emsWindows.size()) return status(kEmsBadPhysicalPage);
      if (bx != 0xFFFF && std::size_t{bx} >= pages->size() / kEmsPage) {
        return status(kEmsBadLogicalPage);
      }
      EmsSave(al);
      emsWindows[al] = Window{};
      if (bx != 0xFFFF) {
        // The same page shown in another window: its bytes first.
        for (unsigned w = 0; w < emsWindows.size(); ++w) {
          if (emsWindows[w].handle == dx && emsWindows[w].logical == bx) EmsSave(w);
        }
        std::memcpy(mem + kPageFrame + al * kEmsPage, pages->data() + std::size_t{bx} * kEmsPage,
                    kEmsPage);
        emsWindows[al] = Window{dx, bx};
        flushAtNextBlock = true;  // the program's code may be in the frame
      }
      return status(kEmsOk);
    }
    case 0x45: {  // free the pages of handle DX
      if (pagesOf(dx) == nullptr) return status(kEmsBadHandle);
      for (Window& w : emsWindows) {
        if (w.handle == dx) w = Window{};
      }
      emsHandles[dx - 1].clear();
      emsUsed[dx - 1] = false;
      return status(kEmsOk);
    }
    case 0x46:  // version 4.0
      RegWrite(UC_X86_REG_AX, kEmsVersion);
      return true;
    default:
      Fail(Ending::Fault, "INT 67h: unsupported EMS function " + Hex(ah, 2) + "h at " + at);
      return false;
  }
}

}  // namespace emupc
