// The VGA's ports (attribute controller, sequencer, graphics controller,
// CRTC, DAC, input status) and the unchained planes they switch on. The
// retrace runs on the PC's clock, taken at the very I/O instruction.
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

constexpr std::uint8_t kChain4 = 0x08;                             // sequencer memory mode bit
constexpr unsigned kMapMaskRegister = 2, kMemoryModeRegister = 4;  // sequencer
constexpr unsigned kSetResetEnable = 1, kRotateFunction = 3, kReadMapSelect = 4, kGraphicsMode = 5,
                   kBitMask = 8;  // graphics controller
constexpr unsigned kStartHigh = 0x0C, kStartLow = 0x0D, kRowOffset = 0x13, kUnderline = 0x14,
                   kModeControl = 0x17;                           // CRTC
constexpr std::uint8_t kDoublewordMode = 0x40, kByteMode = 0x40;  // CRTC 14h, 17h
constexpr unsigned kPlanes = 4;
constexpr std::uint32_t kPlaneBytes = 0x10000;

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
      if (!attrFlipFlop) {
        attrIndex = value;
      } else {
        attr[attrIndex & 0x1F] = value;
      }
      attrFlipFlop = !attrFlipFlop;
      return true;
    case 0x3C2:
      misc = value;
      return true;
    case 0x3C4:
      seqIndex = value;
      return true;
    case 0x3C5:
      seq[seqIndex & 7] = value;
      if ((seqIndex & 7) == kMemoryModeRegister && m.videoMode_ == mode13h::kMode) {
        SetUnchained((value & kChain4) == 0);
        if (unchained && !PlainPlaneWrites()) return RefuseGraphicsControllerMode();
      }
      return true;
    case 0x3C6:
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
      gcIndex = value;
      return true;
    case 0x3CF:
      gc[gcIndex & 0x0F] = value;
      if (unchained) {
        if (!PlainPlaneWrites()) return RefuseGraphicsControllerMode();
        if ((gcIndex & 0x0F) == kReadMapSelect) ShowReadPlane();
      }
      return true;
    case 0x3D4:
      crtcIndex = value;
      return true;
    case 0x3D5:
      crtc[crtcIndex & 0x1F] = value;
      return true;
    default:
      return UnsupportedOut(port, size);
  }
}

bool Machine::State::VgaIn(std::uint16_t port, int size, std::uint8_t* value) {
  switch (port) {
    case 0x3C1:
      *value = attr[attrIndex & 0x1F];
      return true;
    case 0x3C4:
      *value = seqIndex;
      return true;
    case 0x3C5:
      *value = seq[seqIndex & 7];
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
      *value = misc;
      return true;
    case 0x3CE:
      *value = gcIndex;
      return true;
    case 0x3CF:
      *value = gc[gcIndex & 0x0F];
      return true;
    case 0x3D4:
      *value = crtcIndex;
      return true;
    case 0x3D5:
      *value = crtc[crtcIndex & 0x1F];
      return true;
    case 0x3DA:
      attrFlipFlop = false;
      *value = RetraceStatus();
      return true;
    default:
      return UnsupportedIn(port, size);
  }
}

std::vector<std::uint8_t> Machine::State::VisibleScreen() const {
  if (!unchained) {
    return std::vector<std::uint8_t>(mem + kVideoMemory, mem + kVideoMemory + mode13h::kFrameBytes);
  }
  // Byte a of the planes shows pixels 4a..4a+3 (plane p the pixel at 4a + p);
  // a row starts 2 * the CRTC's offset register after the one before.
  std::vector<std::uint8_t> screen(mode13h::kFrameBytes);
  const std::uint32_t start = std::uint32_t{crtc[kStartHigh]} << 8 | crtc[kStartLow];
  const std::uint32_t rowBytes = 2u * crtc[kRowOffset];
  for (unsigned y = 0; y < mode13h::kHeight; ++y) {
    for (unsigned x = 0; x < mode13h::kWidth; ++x) {
      const std::uint32_t a = (start + y * rowBytes + x / kPlanes) % kPlaneBytes;
      screen[y * mode13h::kWidth + x] = planes[kPlanes * a + x % kPlanes];
    }
  }
  return screen;
}

bool Machine::State::PlainPlaneWrites() const {
  return (gc[kSetResetEnable] & 0x0F) == 0 && gc[kRotateFunction] == 0 &&
         (gc[kGraphicsMode] & 3) == 0 && gc[kBitMask] == 0xFF;
}

bool Machine::State::BytePlaneLayout() const {
  return (crtc[kModeControl] & kByteMode) != 0 && (crtc[kUnderline] & kDoublewordMode) == 0;
}

bool Machine::State::RefuseGraphicsControllerMode() {
  Fail(Ending::Fault,
       "OUT to the graphics controller: in unchained 256-colour mode only write "
       "mode 0 without set/reset, rotation, logic or bit mask is emulated (write "
       "mode " +
           Hex(gc[kGraphicsMode] & 3, 2) + "h, bit mask " + Hex(gc[kBitMask], 2) + "h), at " +
           WhereIo());
  return false;
}

void Machine::State::SetUnchained(bool on) {
  if (on == unchained) return;
  unchained = on;
  // Code the CPU emulator translated before may have its stores compiled
  // for the other case: it is dropped before the next block runs.
  flushAtNextBlock = true;
  readPlaneFixes.clear();
  if (on) {
    planes.assign(kPlanes * kPlaneBytes, 0);
    std::copy(mem + kVideoMemory, mem + kVideoMemory + kPlaneBytes, planes.begin());
    uc_hook_add(uc, &planeWriteHook, UC_HOOK_MEM_WRITE, reinterpret_cast<void*>(&OnPlaneWrite),
                this, kVideoMemory, kVideoMemory + kPlaneBytes - 1);
    ShowReadPlane();
  } else {
    uc_hook_del(uc, planeWriteHook);
    planeWriteHook = 0;
    std::copy(planes.begin(), planes.begin() + kPlaneBytes, mem + kVideoMemory);
    planes.clear();
  }
}

void Machine::State::OnPlaneWrite(uc_engine*, uc_mem_type, std::uint64_t address, int size,
                                  std::int64_t value, void* user) {
  static_cast<State*>(user)->PlaneWrite(static_cast<std::uint32_t>(address - kVideoMemory), size,
                                        static_cast<std::uint64_t>(value));
}

void Machine::State::PlaneWrite(std::uint32_t offset, int size, std::uint64_t value) {
  const unsigned mask = seq[kMapMaskRegister] & 0x0F;
  const unsigned readPlane = gc[kReadMapSelect] & 3;
  for (int i = 0; i < size && offset + i < kPlaneBytes; ++i) {
    const std::uint32_t a = offset + static_cast<std::uint32_t>(i);
    const std::uint8_t byte = static_cast<std::uint8_t>(value >> (8 * i));
    for (unsigned p = 0; p < kPlanes; ++p) {
      if (mask & (1u << p)) planes[kPlanes * a + p] = byte;
    }
    // The store itself still lands in guest memory after this hook: where
    // the plane that reads see kept its byte, that byte goes back before the
    // next block runs.
    if ((mask & (1u << readPlane)) == 0) readPlaneFixes.push_back(a);
  }
}

void Machine::State::ShowReadPlane() {
  const unsigned readPlane = gc[kReadMapSelect] & 3;
  for (std::uint32_t a = 0; a < kPlaneBytes; ++a) {
    mem[kVideoMemory + a] = planes[kPlanes * a + readPlane];
  }
}

void Machine::State::FixReadPlane() {
  const unsigned readPlane = gc[kReadMapSelect] & 3;
  for (std::uint32_t a : readPlaneFixes) mem[kVideoMemory + a] = planes[kPlanes * a + readPlane];
  readPlaneFixes.clear();
}

}  // namespace emupc
