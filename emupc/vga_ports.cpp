// The VGA as the PC's device: its ports (attribute controller, misc output,
// sequencer, DAC, graphics controller, CRTC, input status) and the way the
// CPU reaches its memory at A000:0000-FFFF. The retrace runs on the PC's
// clock, taken at the very I/O instruction.
//
// Chained (chain-4 on), guest memory at A0000h is the chained screen itself
// and the CPU writes it at full speed, with no hook; the planes' chained
// bytes are taken from it whenever they are needed. When chain-4 goes off,
// a write and a read hook on the window route every access through the
// planes, the latches and the graphics controller; guest memory there is
// then only where each read's result is put just before the CPU loads it.
// Back in chain-4 the hooks go when the planes agree with the chained
// screen (a planar write since may have left them apart; the hooks stay
// then, so that reads give the planes' bytes as there).
#include <algorithm>

#include "common/mode13h.h"
#include "emupc/pc_state.h"

namespace emupc {

namespace {

// The VGA's 70 Hz mode-13h frame: 449 lines, 400 shown, the vertical retrace
// on lines 412 and 413; in each line the last fifth is horizontal blanking.
constexpr std::uint64_t kFrameInstructions = kInstructionsPerMs * 1000 * 1000 / 70086;
constexpr std::uint64_t kFrameLines = 449;
constexpr std::uint64_t kShownLines = 400;
constexpr std::uint64_t kRetraceFirst = 412, kRetraceEnd = 414;
constexpr std::uint8_t kStatusDisplayOff = 0x01, kStatusRetrace = 0x08;

}  // namespace

bool IsVgaPort(std::uint16_t port) { return port >= 0x3C0 && port <= 0x3DF; }

std::uint8_t Machine::State::RetraceStatus() const {
  const std::uint64_t now = ioInstructions + m.serviceTime_;
  const std::uint64_t inFrame = (now % kFrameInstructions) * kFrameLines;
  const std::uint64_t line = inFrame / kFrameInstructions;
  const std::uint64_t inLine = inFrame % kFrameInstructions;
  std::uint8_t status = 0;
  if (line >= kRetraceFirst && line < kRetraceEnd) status |= kStatusRetrace;
  if (line >= kShownLines || inLine * 5 >= kFrameInstructions * 4) status |= kStatusDisplayOff;
  return status;
}

bool Machine::State::VgaOut(std::uint16_t port, std::uint8_t value, int size) {
  switch (port) {
    case 0x3C0:
      if (!vga.attrFlipFlop) {
        vga.attrIndex = value;
      } else {
        vga.attr[vga.attrIndex & (attr::kRegisters - 1)] = value;
      }
      vga.attrFlipFlop = !vga.attrFlipFlop;
      return true;
    case 0x3C2:
      vga.misc = value;
      return true;
    case 0x3C4:
      vga.seqIndex = value;
      return true;
    case 0x3C5:
      vga.seq[vga.seqIndex] = value;
      if (vga.seqIndex == seq::kMemoryMode) VgaFollowChain4();
      return true;
    case 0x3C6:
      if (value != m.dac_.PelMask()) vga.pelMaskChanged = true;
      m.dac_.SetPelMask(value);
      return true;
    case 0x3C7:
      m.dac_.SetReadIndex(value);
      return true;
    case 0x3C8:
      m.dac_.SetWriteIndex(value);
      return true;
    case 0x3C9:
      m.dac_.WriteData(value);
      return true;
    case 0x3CE:
      vga.gcIndex = value;
      return true;
    case 0x3CF:
      vga.gc[vga.gcIndex & 0x0F] = value;
      if ((vga.gcIndex & 0x0F) == gc::kMisc) VgaFollowChain4();  // where the memory appears
      return true;
    case 0x3D4:
      vga.crtcIndex = value;
      return true;
    case 0x3D5:
      vga.crtc[vga.crtcIndex] = value;
      return true;
    default:
      return UnsupportedOut(port, size);
  }
}

bool Machine::State::VgaIn(std::uint16_t port, int size, std::uint8_t* value) {
  switch (port) {
    case 0x3C1:
      *value = vga.attr[vga.attrIndex & (attr::kRegisters - 1)];
      return true;
    case 0x3C4:
      *value = vga.seqIndex;
      return true;
    case 0x3C5:
      *value = vga.seq[vga.seqIndex];
      return true;
    case 0x3C6:
      *value = m.dac_.PelMask();
      return true;
    case 0x3C7:
      *value = m.dac_.State();
      return true;
    case 0x3C8:
      *value = m.dac_.WriteIndex();
      return true;
    case 0x3C9:
      *value = m.dac_.ReadData();
      return true;
    case 0x3CC:
      *value = vga.misc;
      return true;
    case 0x3CE:
      *value = vga.gcIndex;
      return true;
    case 0x3CF:
      *value = vga.gc[vga.gcIndex & 0x0F];
      return true;
    case 0x3D4:
      *value = vga.crtcIndex;
      return true;
    case 0x3D5:
      *value = vga.crtc[vga.crtcIndex];
      return true;
    case 0x3DA:
      vga.attrFlipFlop = false;
      *value = RetraceStatus();
      return true;
    default:
      return UnsupportedIn(port, size);
  }
}

void Machine::State::VgaTakeChainedScreen() {
  SpreadChained(mem + kVideoMemory, vram.Planes().data());
  std::copy(mem + kVideoMemory, mem + kVideoMemory + kVgaPlaneBytes, vram.Linear().begin());
}

void Machine::State::VgaFollowChain4() {
  // Planar memory needs the hooks where it appears at A0000h; mapped at
  // B0000h or B8000h (the CGA modes) it leaves A0000h alone.
  const bool planarAtA000 =
      !vga.Chain4() && (vga.gc[gc::kMisc] & gc::kMemoryMapMask) < gc::kMemoryMapB0000;
  const bool wantHooks = planarAtA000 || vgaAlwaysHooked;
  if (wantHooks && !vgaHooked) {
    if (vgaAlwaysHooked) {
      VgaInstallHooks();
      return;
    }
    if (vgaHookPending) return;
    // An OUT in the middle of a translated block: the rest of the block
    // runs as translated, without the hooks, so the switch waits for its
    // end; what that rest writes to video memory is checked then.
    vgaHookPending = true;
    vgaScreenAtSwitch.assign(mem + kVideoMemory, mem + kVideoMemory + kVgaPlaneBytes);
    vgaSwitchAt = WhereIo();
    flushAtNextBlock = true;
  } else if (!wantHooks && vgaHookPending) {
    // Off and on again inside one block: no planar access can have come
    // between, but a write to video memory there would have been planar.
    if (!std::equal(vgaScreenAtSwitch.begin(), vgaScreenAtSwitch.end(), mem + kVideoMemory)) {
      Fail(Ending::Fault, "video memory written while chain-4 was off between " + vgaSwitchAt +
                              " and " + WhereIo() +
                              " inside one translated block, which the PC does not emulate");
      return;
    }
    vgaHookPending = false;
  } else if (!wantHooks && vgaHooked) {
    if (HoldChained(vram.Planes().data(), vram.Linear().data())) VgaUnhook();
  }
}

void Machine::State::VgaInstallHooks() {
  VgaTakeChainedScreen();
  uc_hook_add(uc, &vgaWriteHook, UC_HOOK_MEM_WRITE, reinterpret_cast<void*>(&OnVgaWrite), this,
              kVideoMemory, kVideoMemory + kVgaPlaneBytes - 1);
  uc_hook_add(uc, &vgaReadHook, UC_HOOK_MEM_READ, reinterpret_cast<void*>(&OnVgaRead), this,
              kVideoMemory, kVideoMemory + kVgaPlaneBytes - 1);
  vgaHooked = true;
  // Code translated before has its accesses compiled without the hooks: it
  // is dropped before the next block runs.
  flushAtNextBlock = true;
}

// The end of the block whose OUT turned chain-4 off. Bytes the rest of the
// block wrote to video memory went to the chained screen; on the reference
// PC they were planar writes, which are made now with the registers as they
// stand (exact for the plain writes that clearing or drawing through the map
// mask uses); other writes there are refused. Reads there saw the chained
// screen (not checked).
void Machine::State::VgaHookNow() {
  vgaHookPending = false;
  std::vector<std::uint32_t> written;
  for (std::uint32_t n = 0; n < kVgaPlaneBytes; ++n) {
    if (mem[kVideoMemory + n] != vgaScreenAtSwitch[n]) written.push_back(n);
  }
  std::vector<std::uint8_t> values;
  for (std::uint32_t n : written) {
    values.push_back(mem[kVideoMemory + n]);
    mem[kVideoMemory + n] = vgaScreenAtSwitch[n];
  }
  VgaInstallHooks();
  if (written.empty()) return;
  const bool plain = (vga.gc[gc::kMode] & gc::kWriteModeMask) == 0 &&
                     (vga.gc[gc::kEnableSetReset] & 0x0F) == 0 && vga.gc[gc::kRotate] == 0 &&
                     vga.gc[gc::kBitMask] == 0xFF;
  if (!plain) {
    Fail(Ending::Fault,
         "video memory written right after chain-4 went off at " + vgaSwitchAt +
             ", inside the same translated block, with the graphics controller in write mode " +
             Hex(vga.gc[gc::kMode] & gc::kWriteModeMask, 2) + "h (bit mask " +
             Hex(vga.gc[gc::kBitMask], 2) + "h), which the PC does not emulate");
    return;
  }
  for (std::size_t i = 0; i < written.size(); ++i) vram.Write(vga, written[i], values[i]);
}

void Machine::State::VgaUnhook() {
  if (!vgaHooked) return;
  // Guest memory becomes the chained screen again.
  std::copy(vram.Linear().begin(), vram.Linear().end(), mem + kVideoMemory);
  uc_hook_del(uc, vgaWriteHook);
  uc_hook_del(uc, vgaReadHook);
  vgaWriteHook = vgaReadHook = 0;
  vgaHooked = false;
  flushAtNextBlock = true;
}

void Machine::State::VgaReset() {
  vgaHookPending = false;
  VgaUnhook();
  vram.Clear();
  vbeMode = kNoVbeMode;
}

void Machine::State::OnVgaWrite(uc_engine*, uc_mem_type, std::uint64_t address, int size,
                                std::int64_t value, void* user) {
  State& s = *static_cast<State*>(user);
  const std::uint32_t offset = static_cast<std::uint32_t>(address - kVideoMemory);
  for (int i = 0; i < size && offset + i < kVgaPlaneBytes; ++i) {
    s.vram.Write(s.vga, offset + static_cast<std::uint32_t>(i),
                 static_cast<std::uint8_t>(static_cast<std::uint64_t>(value) >> (8 * i)));
  }
}

void Machine::State::OnVgaRead(uc_engine*, uc_mem_type, std::uint64_t address, int size,
                               std::int64_t, void* user) {
  State& s = *static_cast<State*>(user);
  const std::uint32_t offset = static_cast<std::uint32_t>(address - kVideoMemory);
  for (int i = 0; i < size && offset + i < kVgaPlaneBytes; ++i) {
    const std::uint32_t n = offset + static_cast<std::uint32_t>(i);
    s.mem[kVideoMemory + n] = s.vram.Read(s.vga, n);
  }
}

VgaFrame Machine::State::RenderScreen() const {
  const std::uint8_t* oddEven = vga.OddEvenDisplay() ? mem + kOddEvenMemory : nullptr;
  if (vgaHooked) return RenderVga(vga, vram.Linear().data(), vram.Planes().data(), oddEven);
  const std::uint8_t* linear = mem + kVideoMemory;
  // The planes are not shown.
  if (oddEven != nullptr) return RenderVga(vga, linear, nullptr, oddEven);
  if (vga.Doubleword() && (vga.gc[gc::kMode] & gc::kShift256))
    return RenderVga(vga, linear, nullptr);
  std::vector<std::uint8_t> planes = vram.Planes();
  SpreadChained(linear, planes.data());
  return RenderVga(vga, linear, planes.data());
}

std::vector<std::uint8_t> Machine::State::VisibleScreen() const {
  VgaFrame frame = RenderScreen();
  if (!frame.pixels.empty()) return frame.pixels;
  // Not a 320x200 display: the chained screen's first 64000 bytes, for a
  // look at what the program drew (never grabbed as its picture).
  const std::uint8_t* linear = vgaHooked ? vram.Linear().data() : mem + kVideoMemory;
  return std::vector<std::uint8_t>(linear, linear + mode13h::kFrameBytes);
}

}  // namespace emupc
