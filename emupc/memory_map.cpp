// The memory map: the first megabyte, and the 15 MB past it as the reference
// PC has them (memsize=16). With the A20 gate off (as the PC starts) address
// line 20 is held low, so each odd megabyte shows the even one below it
// (FFFF:0500h is 0000:04F0h); with it on, the whole 16 MB are there, for
// unreal and protected mode. The gate is port 92h's bit 1, the keyboard
// controller's output port, or INT 15h AH=24h.
#include "emupc/pc_state.h"

namespace emupc {

namespace {

constexpr std::uint32_t kMegabyte = 0x100000;
constexpr std::uint8_t kPort92A20 = 0x02;

}  // namespace

bool Machine::State::MapMemory() {
  if (a20Mapped != a20 || !highMapped) {
    if (highMapped) uc_mem_unmap(uc, kMegabyte, kAllMemory - kMegabyte);
    highMapped = false;
    for (std::uint32_t at = kMegabyte; at < kAllMemory; at += kMegabyte) {
      std::uint8_t* host = mem + (a20 ? at : at & ~kMegabyte);
      if (uc_mem_map_ptr(uc, at, kMegabyte, UC_PROT_ALL, host) != UC_ERR_OK) return false;
    }
    highMapped = true;
    a20Mapped = a20;
  }
  return true;
}

void Machine::State::SetA20(bool on) {
  if (on == a20) return;
  a20 = on;
  kbc.SetA20(on);
  port92 = static_cast<std::uint8_t>(on ? port92 | kPort92A20 : port92 & ~kPort92A20);
  // At once, from the hook of the instruction that set it: the next access
  // sees the new map. (The translated code stays valid: it reaches memory
  // through the map.)
  if (!MapMemory()) Fail(Ending::Fault, "the CPU emulator cannot map the memory past 1 MB");
}

bool IsSystemPort(std::uint16_t port) { return port == 0x92; }

bool Machine::State::SystemPortOut(std::uint16_t, std::uint8_t value) {
  port92 = static_cast<std::uint8_t>(value & ~1u);  // bit 0 (a reset) does nothing here
  SetA20((value & kPort92A20) != 0);
  return true;
}

bool Machine::State::SystemPortIn(std::uint16_t, std::uint8_t* value) {
  *value = port92;
  return true;
}

}  // namespace emupc
