// The EMS driver the reference PC loads (ems=true): INT 67h, with the
// device name EMMXXXX0 at offset 0Ah of the vector's segment, the page frame
// at E000h (four physical pages of 16 KB). Served: the status, the page
// frame, the page counts, allocate, map (and unmap) and free, the version,
// the page map saved and restored per handle or through the program's own
// copy, and the handle count, pages and list; any other function is refused
// by name. Handle 0 is the driver's own, with 8 pages from the start (a
// program may map and free them, the handle stays; its page 0, which holds
// the reference PC's driver data, is refused). A handle's logical pages are
// kept by the host; a mapped page is copied into the frame, and back out
// when another takes its place, and the frame's own memory, which an
// unmapped window shows, is kept aside meanwhile, so a program sees the same
// bytes as through the reference PC's paging. A page freed while shown stays
// in its window until that changes.
#include <algorithm>
#include <cstring>

#include "emupc/pc_state.h"

namespace emupc {

namespace {

constexpr std::uint16_t kPageFrameSegment = 0xE000;
constexpr std::uint32_t kPageFrame = std::uint32_t{kPageFrameSegment} << 4;
constexpr std::uint32_t kEmsPage = 0x4000;
constexpr unsigned kFramePages = 4;
// The reference PC counts EMS pages in its whole 16 MB, and as free as many
// as its XMS memory has free (AH=42h at start: 03B4h of 0400h, XMS's free
// 3B40h KB, the driver's own 8 pages already out of it); here EMS's pages
// do not come out of XMS's, nor go back to it.
constexpr std::uint16_t kEmsTotalPages = 1024;
constexpr std::uint16_t kSystemHandle = 0, kSystemPages = 8;
constexpr unsigned kEmsHandles = 256;  // numbers 0-255
constexpr std::uint8_t kEmsVersion = 0x40;
// Status codes in AH.
constexpr std::uint8_t kEmsOk = 0x00, kEmsBadHandle = 0x83, kEmsNoHandles = 0x85;
constexpr std::uint8_t kEmsTooManyPages = 0x87, kEmsNoFreePages = 0x88, kEmsZeroPages = 0x89;
constexpr std::uint8_t kEmsBadLogicalPage = 0x8A, kEmsBadPhysicalPage = 0x8B;
constexpr std::uint8_t kEmsMapAlreadySaved = 0x8D, kEmsNoSavedMap = 0x8E;
constexpr std::uint8_t kEmsBadSubfunction = 0x8F;
constexpr std::uint16_t kUnmap = 0xFFFF;
// AH=4Eh: the page map as the program's copy holds it, a handle and a
// logical page (words) for each physical page, FFFFh twice for none.
enum PageMapCall : std::uint8_t { kGetMap = 0, kSetMap = 1, kGetAndSetMap = 2, kMapSize = 3 };
constexpr std::uint8_t kPageMapBytes = 4 * kFramePages;

using Shows = Machine::State::Window::Shows;

}  // namespace

void Machine::State::EmsReset() {
  emsHandles.assign(1, EmsHandle{});
  emsHandles[kSystemHandle].used = true;
  emsHandles[kSystemHandle].pages.assign(std::size_t{kSystemPages} * kEmsPage, 0);
  emsWindows = {};
  emsFrameMemory.assign(std::size_t{kFramePages} * kEmsPage, 0);
}

void Machine::State::EmsSave(unsigned physical) {
  const Window& w = emsWindows[physical];
  if (w.shows != Shows::Page) return;
  std::memcpy(emsHandles[w.handle].pages.data() + std::size_t{w.logical} * kEmsPage,
              mem + kPageFrame + physical * kEmsPage, kEmsPage);
}

void Machine::State::EmsShow(unsigned physical, Window shows) {
  Window& w = emsWindows[physical];
  std::uint8_t* frame = mem + kPageFrame + physical * kEmsPage;
  std::uint8_t* own = emsFrameMemory.data() + std::size_t{physical} * kEmsPage;
  const Shows before = w.shows;
  if (before == Shows::Page) {
    EmsSave(physical);
  } else if (before == Shows::Memory && shows.shows == Shows::Page) {
    std::memcpy(own, frame, kEmsPage);  // the frame's own bytes, kept aside
  }
  w = Window{};
  if (shows.shows == Shows::Page) {
    // The same page shown in another window: its bytes first.
    for (unsigned other = 0; other < kFramePages; ++other) {
      const Window& o = emsWindows[other];
      if (o.shows == Shows::Page && o.handle == shows.handle && o.logical == shows.logical) {
        EmsSave(other);
      }
    }
    std::memcpy(frame,
                emsHandles[shows.handle].pages.data() + std::size_t{shows.logical} * kEmsPage,
                kEmsPage);
  } else if (before != Shows::Memory) {
    std::memcpy(frame, own, kEmsPage);
  }
  w = shows;
  flushAtNextBlock = true;  // the program's code may be in the frame
}

bool Machine::State::SystemPageShown(std::uint16_t handle, std::uint16_t logical,
                                     const std::string& at) {
  if (handle != kSystemHandle || logical != 0) return true;
  // The reference PC's driver keeps data of its own in the first 12 KB of
  // that page (its other pages read 0).
  Fail(Ending::Fault,
       "INT 67h: page 0 of the EMS driver's own handle 0 (the driver's data) is not emulated, "
       "at " +
           at);
  return false;
}

bool Machine::State::PageMapCall(std::uint8_t al, const std::string& at) {
  if (al == kMapSize) {
    RegWrite(UC_X86_REG_AX, kPageMapBytes);  // AH=0, the size in AL
    return true;
  }
  if (al > kMapSize) {
    RegWrite(UC_X86_REG_AX, std::uint32_t{kEmsBadSubfunction} << 8 | al);
    return true;
  }
  if (al == kGetMap || al == kGetAndSetMap) {
    const std::uint32_t es = std::uint32_t{Seg(UC_X86_REG_ES)} << 4;
    const std::uint16_t di = static_cast<std::uint16_t>(RegRead(UC_X86_REG_DI));
    for (unsigned p = 0; p < kFramePages; ++p) {
      const Window& w = emsWindows[p];
      const bool none = w.shows == Shows::Memory;
      PutWord(es + static_cast<std::uint16_t>(di + 4 * p), none ? kUnmap : w.handle);
      PutWord(es + static_cast<std::uint16_t>(di + 4 * p + 2), none ? kUnmap : w.logical);
    }
  }
  if (al == kSetMap || al == kGetAndSetMap) {
    const std::uint32_t ds = std::uint32_t{Seg(UC_X86_REG_DS)} << 4;
    const std::uint16_t si = static_cast<std::uint16_t>(RegRead(UC_X86_REG_SI));
    PageMap map{};
    for (unsigned p = 0; p < kFramePages; ++p) {
      const std::uint16_t handle = Word(ds + static_cast<std::uint16_t>(si + 4 * p));
      const std::uint16_t logical = Word(ds + static_cast<std::uint16_t>(si + 4 * p + 2));
      if (handle == kUnmap && logical == kUnmap) continue;
      const bool known = handle < emsHandles.size() && emsHandles[handle].used &&
                         logical < emsHandles[handle].pages.size() / kEmsPage;
      if (!known) {
        Fail(Ending::Fault, "INT 67h AX=4E0" + Hex(al, 1) + "h: physical page " +
                                std::to_string(p) + " set to handle " + Hex(handle, 4) +
                                "h, page " + Hex(logical, 4) +
                                "h, no page of a handle in use, is not emulated, at " + at);
        return false;
      }
      if (!SystemPageShown(handle, logical, at)) return false;
      map[p] = Window{Shows::Page, handle, logical};
    }
    for (unsigned p = 0; p < kFramePages; ++p) EmsShow(p, map[p]);
  }
  RegWrite(UC_X86_REG_AX, al);  // AH=0: done
  return true;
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
  auto handleOf = [&](std::uint16_t handle) -> EmsHandle* {
    if (handle >= emsHandles.size() || !emsHandles[handle].used) return nullptr;
    return &emsHandles[handle];
  };
  auto pageCount = [](const EmsHandle& h) {
    return static_cast<std::uint16_t>(h.pages.size() / kEmsPage);
  };
  std::size_t taken = 0, handles = 0;
  for (std::size_t h = 0; h < emsHandles.size(); ++h) {
    if (!emsHandles[h].used) continue;
    ++handles;
    if (h != kSystemHandle) taken += pageCount(emsHandles[h]);
  }
  const std::size_t pool = std::min<std::size_t>(XmsFree() / kEmsPage, kEmsTotalPages) +
                           kSystemPages - pageCount(emsHandles[kSystemHandle]);
  const std::size_t free = pool - std::min(taken, pool);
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
      std::size_t handle = kSystemHandle + 1;
      while (handle < emsHandles.size() && emsHandles[handle].used) ++handle;
      if (handle >= kEmsHandles) return status(kEmsNoHandles);
      if (handle == emsHandles.size()) emsHandles.emplace_back();
      emsHandles[handle] = EmsHandle{};
      emsHandles[handle].used = true;
      emsHandles[handle].pages.assign(std::size_t{bx} * kEmsPage, 0);
      RegWrite(UC_X86_REG_DX, static_cast<std::uint32_t>(handle));
      return status(kEmsOk);
    }
    case 0x44: {  // map logical page BX of handle DX at physical page AL (BX=FFFFh: unmap)
      const EmsHandle* h = handleOf(dx);
      if (h == nullptr) return status(kEmsBadHandle);
      if (al >= kFramePages) return status(kEmsBadPhysicalPage);
      if (bx != kUnmap && bx >= pageCount(*h)) return status(kEmsBadLogicalPage);
      if (!SystemPageShown(dx, bx, at)) return false;
      EmsShow(al, bx == kUnmap ? Window{} : Window{Shows::Page, dx, bx});
      return status(kEmsOk);
    }
    case 0x45: {  // free the pages of handle DX (the driver's own handle stays)
      EmsHandle* h = handleOf(dx);
      if (h == nullptr) return status(kEmsBadHandle);
      for (Window& w : emsWindows) {
        if (w.shows == Shows::Page && w.handle == dx) w.shows = Shows::FreedPage;
      }
      *h = EmsHandle{};
      h->used = dx == kSystemHandle;
      return status(kEmsOk);
    }
    case 0x46:  // version 4.0
      RegWrite(UC_X86_REG_AX, kEmsVersion);
      return true;
    case 0x47: {  // save the page map for handle DX
      EmsHandle* h = handleOf(dx);
      if (h == nullptr) return status(kEmsBadHandle);
      if (h->saved) return status(kEmsMapAlreadySaved);
      h->saved = true;
      h->savedMap = emsWindows;
      return status(kEmsOk);
    }
    case 0x48: {  // restore the page map handle DX saved
      EmsHandle* h = handleOf(dx);
      if (h == nullptr) return status(kEmsBadHandle);
      if (!h->saved) return status(kEmsNoSavedMap);
      h->saved = false;
      const PageMap map = h->savedMap;
      for (unsigned p = 0; p < kFramePages; ++p) {
        Window shows = map[p];
        // A page no longer there (freed since): the frame's own memory.
        const EmsHandle* owner = shows.shows == Shows::Page ? handleOf(shows.handle) : nullptr;
        if (owner == nullptr || shows.logical >= pageCount(*owner)) shows = Window{};
        EmsShow(p, shows);
      }
      return status(kEmsOk);
    }
    case 0x4E:  // the page map into ES:DI, from DS:SI, both, or its size
      return PageMapCall(al, at);
    case 0x4B:  // handles in use, the driver's own among them
      RegWrite(UC_X86_REG_BX, static_cast<std::uint32_t>(handles));
      return status(kEmsOk);
    case 0x4C: {  // pages of handle DX
      const EmsHandle* h = handleOf(dx);
      if (h == nullptr) return status(kEmsBadHandle);
      RegWrite(UC_X86_REG_BX, pageCount(*h));
      return status(kEmsOk);
    }
    case 0x4D: {  // each handle in use and its pages, as two words, at ES:DI; BX = how many
      const std::uint32_t es = std::uint32_t{Seg(UC_X86_REG_ES)} << 4;
      std::uint16_t di = static_cast<std::uint16_t>(RegRead(UC_X86_REG_DI));
      for (std::size_t h = 0; h < emsHandles.size(); ++h) {
        if (!emsHandles[h].used) continue;
        PutWord(es + di, static_cast<std::uint16_t>(h));
        PutWord(es + static_cast<std::uint16_t>(di + 2), pageCount(emsHandles[h]));
        di = static_cast<std::uint16_t>(di + 4);
      }
      RegWrite(UC_X86_REG_BX, static_cast<std::uint32_t>(handles));
      return status(kEmsOk);
    }
    default:
      Fail(Ending::Fault, "INT 67h: unsupported EMS function " + Hex(ah, 2) + "h at " + at);
      return false;
  }
}

}  // namespace emupc
