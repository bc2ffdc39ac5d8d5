// The XMS driver the reference PC loads (xms=true): INT 2Fh AX=4300h says it
// is there, AX=4310h gives its entry point, and a far call there runs the
// function in AH. Served: the version, the A20 functions (the global and the
// local enable and disable, and the query), and the extended memory blocks
// (free memory, allocate, free, move, lock, unlock, handle information), kept
// in the memory from 1 MB + 192 KB up to 16 MB, where the reference PC puts
// its first block (its free memory at start 3B40h KB); any other function is
// refused by name.
#include <algorithm>
#include <cstring>

#include "emupc/pc_state.h"

namespace emupc {

namespace {

constexpr std::uint16_t kXmsInstalled = 0x0080;
constexpr std::uint16_t kXmsVersion = 0x0300, kXmsRevision = 0x0301;
constexpr std::uint32_t kExtendedStart = 0x130000;    // past the HMA and 128 KB more
constexpr std::uint32_t kConventionalEnd = 0x10FFF0;  // FFFF:FFFF + 1
constexpr unsigned kMaxHandles = 49;  // handles 1-49, as the reference PC's driver has them
// Error codes in BL.
constexpr std::uint8_t kXmsNoMemory = 0xA0, kXmsNoHandles = 0xA1, kXmsBadHandle = 0xA2;
constexpr std::uint8_t kXmsBadSourceHandle = 0xA3, kXmsBadSourceOffset = 0xA4;
constexpr std::uint8_t kXmsBadDestHandle = 0xA5, kXmsBadDestOffset = 0xA6;
constexpr std::uint8_t kXmsNotLocked = 0xAA;

}  // namespace

bool Machine::State::Multiplex(FlagsAt, const std::string& at) {
  const std::uint16_t ax = static_cast<std::uint16_t>(RegRead(UC_X86_REG_AX));
  switch (ax) {
    case 0x4300:
      RegWrite(UC_X86_REG_AX, (ax & 0xFF00) | kXmsInstalled);
      return true;
    case 0x1680:  // release the time slice: no multitasker, AX as it was
      return true;
    case 0x4310:
      RegWrite(UC_X86_REG_ES, kXmsEntry >> 4);
      RegWrite(UC_X86_REG_BX, kXmsEntry & 0x0F);
      return true;
    default:
      Fail(Ending::Fault, "INT 2Fh: unsupported function " + Hex(ax, 4) + "h at " + at);
      return false;
  }
}

std::uint32_t Machine::State::XmsLargestFree() const {
  // Blocks lie in handle order of their addresses; the gaps between are free.
  std::vector<std::pair<std::uint32_t, std::uint32_t>> used;
  for (const ExtendedBlock& b : xmsBlocks) {
    if (b.used) used.emplace_back(b.start, b.size);
  }
  std::sort(used.begin(), used.end());
  std::uint32_t at = kExtendedStart, largest = 0;
  for (const auto& [start, size] : used) {
    largest = std::max(largest, start - at);
    at = start + size;
  }
  return std::max(largest, kAllMemory - at);
}

std::uint32_t Machine::State::XmsFree() const {
  std::uint32_t taken = 0;
  for (const ExtendedBlock& b : xmsBlocks) {
    if (b.used) taken += b.size;
  }
  return kAllMemory - kExtendedStart - taken;
}

void Machine::State::XmsCall() {
  Charge(kServiceInstructions);
  const std::uint8_t function = static_cast<std::uint8_t>(RegRead(UC_X86_REG_AX) >> 8);
  const std::uint32_t bx = RegRead(UC_X86_REG_BX);
  const std::uint16_t dx = static_cast<std::uint16_t>(RegRead(UC_X86_REG_DX));
  auto answer = [&](std::uint16_t ax, std::uint8_t bl) {
    RegWrite(UC_X86_REG_AX, ax);
    RegWrite(UC_X86_REG_BX, (bx & 0xFF00) | bl);
  };
  auto fail = [&](std::uint8_t code) { answer(0, code); };
  // The block a handle names, or null.
  auto blockOf = [&](std::uint16_t handle) -> ExtendedBlock* {
    if (handle == 0 || handle > xmsBlocks.size() || !xmsBlocks[handle - 1].used) return nullptr;
    return &xmsBlocks[handle - 1];
  };
  switch (function) {
    case 0x00:  // version; the HMA exists
      RegWrite(UC_X86_REG_AX, kXmsVersion);
      RegWrite(UC_X86_REG_BX, kXmsRevision);
      RegWrite(UC_X86_REG_DX, 1);
      return;
    case 0x03:  // global enable
    case 0x05:  // local enable
      SetA20(true);
      answer(1, 0);
      return;
    case 0x04:  // global disable
    case 0x06:  // local disable
      SetA20(false);
      answer(1, 0);
      return;
    case 0x07:  // query
      answer(a20 ? 1 : 0, 0);
      return;
    case 0x08:  // free memory: the largest block and the total, in KB
      RegWrite(UC_X86_REG_AX, XmsLargestFree() / 1024);
      RegWrite(UC_X86_REG_DX, XmsFree() / 1024);
      RegWrite(UC_X86_REG_BX, bx & 0xFF00);
      return;
    case 0x09: {  // allocate DX KB: the handle in DX
      const std::uint32_t size = std::uint32_t{dx} * 1024;
      // First fit, in the order of the addresses.
      std::vector<std::pair<std::uint32_t, std::uint32_t>> used;
      for (const ExtendedBlock& b : xmsBlocks) {
        if (b.used) used.emplace_back(b.start, b.size);
      }
      std::sort(used.begin(), used.end());
      used.emplace_back(kAllMemory, 0);
      std::uint32_t at = kExtendedStart;
      bool found = false;
      for (const auto& [start, length] : used) {
        if (start - at >= size) {
          found = true;
          break;
        }
        at = start + length;
      }
      if (!found) return fail(kXmsNoMemory);
      unsigned handle = 0;
      while (handle < xmsBlocks.size() && xmsBlocks[handle].used) ++handle;
      if (handle >= kMaxHandles) return fail(kXmsNoHandles);
      if (handle == xmsBlocks.size()) xmsBlocks.emplace_back();
      xmsBlocks[handle] = ExtendedBlock{at, size, 0, true};
      answer(1, 0);
      RegWrite(UC_X86_REG_DX, handle + 1);
      return;
    }
    case 0x0A: {  // free the block of handle DX, locked or not, as the reference PC's driver does
      ExtendedBlock* b = blockOf(dx);
      if (b == nullptr) return fail(kXmsBadHandle);
      b->used = false;
      b->locks = 0;
      answer(1, 0);
      return;
    }
    case 0x0B: {  // move: the structure at DS:SI
      const std::uint32_t at = (std::uint32_t{Seg(UC_X86_REG_DS)} << 4) +
                               static_cast<std::uint16_t>(RegRead(UC_X86_REG_SI));
      auto dword = [&](std::uint32_t offset) {
        return Word(at + offset) | (std::uint32_t{Word(at + offset + 2)} << 16);
      };
      const std::uint32_t length = dword(0);
      // The reference PC moves an odd length too (the XMS text asks for an
      // even one): exactly the bytes asked for.
      // Where a handle and offset lie in the host's copy of the memory, or
      // kAllMemory when the range does not fit.
      auto place = [&](std::uint16_t handle, std::uint32_t offset, bool* badHandle) {
        *badHandle = false;
        if (handle == 0) {
          const std::uint32_t linear = ((offset >> 16) << 4) + (offset & 0xFFFF);
          return linear + length <= kConventionalEnd ? linear : kAllMemory;
        }
        const ExtendedBlock* b = blockOf(handle);
        if (b == nullptr) {
          *badHandle = true;
          return kAllMemory;
        }
        return offset <= b->size && length <= b->size - offset ? b->start + offset : kAllMemory;
      };
      bool badHandle = false;
      const std::uint32_t from = place(Word(at + 4), dword(6), &badHandle);
      if (badHandle) return fail(kXmsBadSourceHandle);
      if (from == kAllMemory) return fail(kXmsBadSourceOffset);
      const std::uint32_t to = place(Word(at + 10), dword(12), &badHandle);
      if (badHandle) return fail(kXmsBadDestHandle);
      if (to == kAllMemory) return fail(kXmsBadDestOffset);
      auto touchesVideo = [&](std::uint32_t start) {
        return start < kVideoMemory + kVideoWindow && start + length > kVideoMemory;
      };
      if ((vgaHooked || vgaHookPending) && (touchesVideo(from) || touchesVideo(to))) {
        Fail(Ending::Fault,
             "XMS move to or from video memory, which with chain-4 off (the planes reached "
             "through the latches) is not "
             "emulated, at " +
                 Where());
        return;
      }
      if (!HostWork(length / 64)) return;
      std::memmove(mem + to, mem + from, length);
      if (to < kMemorySize) flushAtNextBlock = true;  // the program's code may be there
      answer(1, 0);
      return;
    }
    case 0x0C: {  // lock: the block's linear address in DX:BX
      ExtendedBlock* b = blockOf(dx);
      if (b == nullptr) return fail(kXmsBadHandle);
      ++b->locks;
      RegWrite(UC_X86_REG_AX, 1);
      RegWrite(UC_X86_REG_DX, b->start >> 16);
      RegWrite(UC_X86_REG_BX, b->start & 0xFFFF);
      return;
    }
    case 0x0D: {  // unlock
      ExtendedBlock* b = blockOf(dx);
      if (b == nullptr) return fail(kXmsBadHandle);
      if (b->locks == 0) return fail(kXmsNotLocked);
      --b->locks;
      answer(1, 0);
      return;
    }
    case 0x0E: {  // handle information: lock count in BH, free handles in BL, KB in DX
      ExtendedBlock* b = blockOf(dx);
      if (b == nullptr) return fail(kXmsBadHandle);
      const auto taken = static_cast<unsigned>(std::count_if(
          xmsBlocks.begin(), xmsBlocks.end(), [](const ExtendedBlock& e) { return e.used; }));
      RegWrite(UC_X86_REG_AX, 1);
      RegWrite(UC_X86_REG_BX, (std::min(b->locks, 255u) << 8) | (kMaxHandles - taken));
      RegWrite(UC_X86_REG_DX, b->size / 1024);
      return;
    }
    default:
      Fail(Ending::Fault, "XMS: unsupported function " + Hex(function, 2) + "h at " + Where());
      return;
  }
}

}  // namespace emupc
