// The emulated PC's inner state, shared by the CPU core (emulated_pc.cpp),
// the start-up memory (start_memory.cpp), the BIOS and DOS services
// (pc_services.cpp, bios_video.cpp) and the devices on the I/O bus
// (io_ports.cpp and the files it names).
#pragma once

#include <unicorn/unicorn.h>

#include <array>
#include <chrono>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "emupc/block_cache.h"
#include "emupc/emulated_pc.h"
#include "emupc/keyboard_controller.h"
#include "emupc/keys.h"
#include "emupc/pic.h"
#include "emupc/vga_memory.h"
#include "emupc/vga_registers.h"
#include "emupc/vga_render.h"

namespace emupc {

inline constexpr std::uint32_t kMemorySize = 0x100000;  // the real-mode megabyte
// All the memory, as the reference PC's 16 MB: what lies past the first
// megabyte is reached with the A20 gate on (unreal mode, protected mode).
inline constexpr std::uint32_t kAllMemory = 0x1000000;
inline constexpr std::uint32_t kVideoMemory = 0xA0000;
inline constexpr std::uint32_t kVideoWindow = 0x10000;
// Odd/even memory (text mode 03h, the CGA modes 04h and 05h) from B8000h.
inline constexpr std::uint32_t kOddEvenMemory = 0xB8000;
// The BIOS's CGA and EGA graphics modes: 320x200 in 4 colours (05h the
// CGA's without colour burst) and in 16 colours.
inline constexpr std::uint8_t kCgaMode04 = 0x04, kCgaMode05 = 0x05, kEgaMode0D = 0x0D;
bool IsCgaOrEgaMode(std::uint8_t mode);
inline constexpr std::uint32_t kBiosData = 0x400;
inline constexpr std::uint32_t kRomStart = 0xC0000;  // video BIOS, then the system ROM
inline constexpr std::uint8_t kIretOpcode = 0xCF, kRetfOpcode = 0xCB;
// The XMS driver's entry point (xms.cpp), in a part of the ROM no vector
// names: a RETF the host runs the driver's function in front of.
inline constexpr std::uint32_t kXmsEntry = 0xF0F00;  // F000:0F00
// The BIOS's keyboard routine (INT 9), and the part of it the program's
// keyboard intercept (INT 15h AH=4Fh) returns to: an IRET past the
// routine's own, which the host runs the rest of the routine in front of.
inline constexpr std::uint16_t kRomSegment = 0xF000;
inline constexpr std::uint16_t kKeyboardRoutineIp = 0xE987;
inline constexpr std::uint32_t kKeyboardAfterIntercept =
    (std::uint32_t{kRomSegment} << 4) + kKeyboardRoutineIp + 1;
inline constexpr std::uint8_t kSystemVector = 0x15;
// The interrupt controllers' masks as the reference PC starts a program:
// IRQ 0, 1 and 2 (the timer, the keyboard, the cascade) on; on the second
// controller IRQ 8 and 12 (the clock, the mouse).
inline constexpr std::uint8_t kPicMaskAtStart = 0xF8;
inline constexpr std::uint8_t kPicSlaveMaskAtStart = 0xEE;
inline constexpr std::uint8_t kMasterVectorBase = 0x08, kSlaveVectorBase = 0x70;
inline constexpr unsigned kTimerIrq = 0, kKeyboardIrq = 1, kCascadeIrq = 2;
inline constexpr std::uint8_t kTimerVector = 0x08, kKeyboardVector = 0x09, kUserTickVector = 0x1C;
inline constexpr std::uint64_t kNever = ~std::uint64_t{0};
inline constexpr std::uint32_t kInterruptFlag = 0x0200;
inline constexpr std::uint16_t kTrapFlag = 0x0100, kCarryFlag = 0x0001;
inline constexpr std::uint64_t kHangAfterKey = kHangAfterKeyMs * kInstructionsPerMs;
// How often the watch for a wait notes where the CPU is: each millisecond.
inline constexpr std::uint64_t kSampleInstructions = kInstructionsPerMs;
// The blocks a waiting program's loop may run through (beside the
// interrupts' own), as sampled by the watch for a wait.
inline constexpr unsigned kLoopBlocks = 16;

// BIOS data area offsets (from 0040:0000).
namespace bda {
inline constexpr std::uint32_t kEquipment = 0x10;
inline constexpr std::uint32_t kMemoryKb = 0x13;
inline constexpr std::uint32_t kShiftFlags = 0x17;
inline constexpr std::uint32_t kKeyHead = 0x1A;
inline constexpr std::uint32_t kKeyTail = 0x1C;
inline constexpr std::uint32_t kKeyBufferStart = 0x80;
inline constexpr std::uint32_t kKeyBufferEnd = 0x82;
inline constexpr std::uint32_t kVideoMode = 0x49;
inline constexpr std::uint32_t kColumns = 0x4A;
inline constexpr std::uint32_t kPageSize = 0x4C;
inline constexpr std::uint32_t kPageStart = 0x4E;
inline constexpr std::uint32_t kCursor = 0x50;  // 8 pages: column, row
inline constexpr std::uint32_t kCursorShape = 0x60;
inline constexpr std::uint32_t kActivePage = 0x62;
inline constexpr std::uint32_t kCrtcBase = 0x63;
inline constexpr std::uint32_t kModeControl = 0x65;
inline constexpr std::uint32_t kColourSelect = 0x66;
inline constexpr std::uint32_t kTicks = 0x6C;
inline constexpr std::uint32_t kMidnight = 0x70;
inline constexpr std::uint32_t kRows = 0x84;  // rows - 1
inline constexpr std::uint32_t kCharHeight = 0x85;
inline constexpr std::uint32_t kVideoControl = 0x87;
inline constexpr std::uint32_t kSwitches = 0x88;
inline constexpr std::uint32_t kModeSetControl = 0x89;
}  // namespace bda

// Where the caller's FLAGS live while a service runs: in the CPU (the
// program's INT went straight to the host) or in the interrupt frame on the
// stack (the program reached the ROM routine through a handler of its own).
enum class FlagsAt { Cpu, Stack };

struct Machine::State {
  explicit State(Machine& machine);
  ~State();

  Machine& m;
  uc_engine* uc = nullptr;
  std::uint8_t* mem = nullptr;
  bool memoryUntouched = true;  // still the system's zero pages
  BlockCache blocks;

  // The block the CPU is in, and the instruction count before it.
  const Block* block = nullptr;
  std::uint32_t blockAddress = 0, blockSize = 0;
  std::uint64_t blockStart = 0;
  unsigned ioCursor = 0;
  std::uint32_t ioAddress = 0;       // linear address of the I/O instruction being run
  std::uint64_t ioInstructions = 0;  // the instruction count up to and with it

  // The run.
  bool loaded = false;
  std::uint64_t budget = 0;
  bool stopAtKeyWait = false;
  bool stopRequested = false;
  bool keyWaitStop = false;
  bool pcChanged = false;  // a hook moved CS:IP; the run goes on from there
  // An interrupt, or a jump back to a waiting service, that a block hook
  // asked for: done once the CPU has left the block.
  bool deferredDeliver = false, deferredJump = false;
  std::uint8_t deferredVector = 0;
  std::uint16_t deferredReturnIp = 0;
  std::uint32_t stepInstructions = 0;  // run this many one by one next (to the segment's end)
  bool stepping = false;
  std::uint32_t stepEndIp = 0;  // where IP stands after them
  bool flushPending = false;
  bool inBlockHook = false, stoppedAtBlock = false;
  std::uint32_t hookLinear = 0;  // the block being started
  std::uint64_t eachInstruction = 0;
  // the plain count, when enabled  // empty the translated-code buffer, then go on
  std::uint64_t blocksSinceFlush = 0, translatedBytes = 0;
  std::chrono::steady_clock::time_point deadline;
  std::chrono::milliseconds timeLimit{0};
  std::uint64_t nextEvent = 0, nextWallCheck = 0;
  std::uint64_t hostWork = 0;  // work of the services since the wall clock was last read
  // The program waits for an interrupt (HLT, or a BIOS or DOS service that
  // waits for a key): the run goes on at the next one.
  bool idle = false;
  bool idleInService = false;  // the service waits with interrupts on, whatever IF says
  std::uint32_t idleAt = 0;    // linear address of the waiting instruction
  // Where a service that must wait starts again: the INT, or the ROM routine.
  std::uint16_t retryCs = 0, retryIp = 0;
  // The service that waited last, and whether the one running is it again.
  std::uint32_t waitingServiceAt = 0;
  bool serviceAgain = false;

  // The ROM routine behind each vector the reference PC fills in.
  std::array<std::uint32_t, 256> defaultVector{};              // segment << 16 | offset
  std::unordered_map<std::uint32_t, std::uint8_t> romRoutine;  // linear address -> vector

  // DOS memory blocks: the program's, from its PSP, and those it allocated
  // (segment, paragraphs).
  std::uint16_t programParagraphs = 0;
  std::vector<std::pair<std::uint16_t, std::uint16_t>> allocated;

  // The interrupt controllers, and whether one has a line to serve.
  Pic master{kMasterVectorBase, kPicMaskAtStart};
  Pic slave{kSlaveVectorBase, kPicSlaveMaskAtStart};
  bool irqPending = false;
  // The timer's interrupt: when IRQ 0 comes next, and how many came since
  // counter 0 was loaded.
  std::uint64_t irq0At = 0, irq0Count = 0;

  // The keyboard controller, the A20 gate and port 92h.
  KeyboardController kbc;
  bool a20 = false, a20Mapped = false, highMapped = false;
  std::uint8_t port92 = 0;
  std::string consoleLine;      // the line INT 21h AH=0Ah is being typed
  std::uint16_t stdinRead = 0;  // characters INT 21h AH=3Fh has read so far in this call

  // The person at the keyboard (waiting.cpp): the key, and the watch for a
  // wait: the blocks sampled since `quietSince`, then a copy of memory and
  // of the picture, compared until the wait is certain.
  Key key = SpaceKey();
  std::uint64_t nextSample = 0;
  std::array<std::uint32_t, kLoopBlocks> loopBlocks{};
  unsigned loopCount = 0;
  std::uint64_t quietSince = 0;
  bool watching = false;  // the copies are taken
  std::uint64_t watchFrom = 0, nextCompare = 0;
  std::vector<std::uint8_t> watchedMemory, watchedPicture, watchedPlanes;
  std::uint32_t watchedStack = 0;
  bool keyDown = false, keyUp = false;  // the key was pressed, and released
  std::uint64_t keyDownAt = 0, keyUpAt = kNever;

  // The VGA (vga_ports.cpp): registers, memory, and whether the CPU
  // reaches that memory through hooks (chain-4 off, or the planes not in
  // step with the chained screen) or straight (chained).
  VgaRegisters vga;
  VgaMemory vram;
  bool vgaHooked = false;
  bool vgaAlwaysHooked = false;  // the hooks even when chained (tests)
  bool flushAtNextBlock = false;
  uc_hook vgaWriteHook = 0, vgaReadHook = 0;
  void VgaFollowChain4();
  // Chain-4 went off in the middle of a translated block: the hooks come at
  // its end (VgaHookNow, between runs); the chained screen as it was then.
  bool vgaHookPending = false;
  std::vector<std::uint8_t> vgaScreenAtSwitch;
  std::string vgaSwitchAt;
  void VgaHookNow();
  void VgaInstallHooks();
  void VgaTakeChainedScreen();
  void VgaUnhook();
  void VgaReset();
  static void OnVgaWrite(uc_engine* uc, uc_mem_type type, std::uint64_t address, int size,
                         std::int64_t value, void* user);
  static void OnVgaRead(uc_engine* uc, uc_mem_type type, std::uint64_t address, int size,
                        std::int64_t value, void* user);
  VgaFrame RenderScreen() const;
  std::uint16_t vbeMode = 0xFFFF;  // the mode VBE set last, kNoVbeMode after INT 10h AH=00h
  static constexpr std::uint16_t kNoVbeMode = 0xFFFF;
  std::vector<std::uint8_t> VisibleScreen() const;

  // Timer (8253/8254) counters and the rest of the chipset.
  struct Counter {
    std::uint32_t reload = 0x10000;
    std::uint8_t access = 3;  // 1 low byte, 2 high byte, 3 low then high
    bool highNext = false, writeHighNext = false;
    bool latched = false;
    std::uint16_t latch = 0;
    std::uint64_t startClock = 0;
  };
  std::array<Counter, 3> pit{};
  std::uint8_t port61 = 0;

  // Where the service being run was called from (for messages); empty
  // outside services.
  std::string serviceAt;

  // Helpers.
  std::uint64_t Now() const { return m.Clock(); }
  std::string Where() const;    // CS:IP of the instruction being run
  std::string WhereIo() const;  // CS:IP of the I/O instruction
  void Fail(Ending ending, std::string message);
  void StopRun();
  void Charge(std::uint64_t instructions) { m.serviceTime_ += instructions; }
  std::uint16_t Seg(int reg) const;
  std::uint32_t RegRead(int reg) const;
  void RegWrite(int reg, std::uint32_t value);
  std::uint8_t& Byte(std::uint32_t linear) { return mem[linear % kMemorySize]; }
  std::uint16_t Word(std::uint32_t linear) const;
  void PutWord(std::uint32_t linear, std::uint16_t value);
  std::uint16_t BdaWord(std::uint32_t offset) const { return Word(kBiosData + offset); }
  void SetBdaWord(std::uint32_t offset, std::uint16_t value) { PutWord(kBiosData + offset, value); }

  // Time (events.cpp): the events due by the PC's clock, the next one, and
  // the wait for an interrupt.
  void TimeEvents();
  void ScheduleEvents();
  // Whether the wall-clock limit still holds; when it has run out, the run
  // fails (Ending::TimeLimit) and the answer is false.
  bool InTime();
  // A service's own work on the host (a pixel or a character cell drawn,
  // moved or cleared is one unit) counts towards reading the wall clock, so
  // that a service that works long holds the time limit too; false when the
  // run has stopped (a service's loop ends then).
  bool HostWork(std::uint64_t units);
  // The message of a run that used up its instruction budget.
  std::string BudgetMessage() const;
  void IdleUntilInterrupt();
  void ScheduleTimerIrq();
  bool OverBudget();

  // The memory map (memory_map.cpp): A20 and what lies past 1 MB.
  bool MapMemory();
  void SetA20(bool on);
  bool SystemPortOut(std::uint16_t port, std::uint8_t value);
  bool SystemPortIn(std::uint16_t port, std::uint8_t* value);

  // Hardware interrupts (interrupts.cpp).
  void RaiseIrq(unsigned line);
  void UpdateIrqPending();
  // At a block's start: delivers the interrupt due, when the CPU takes one;
  // true when it did (CS:IP is the handler's then).
  bool DeliverIrq(std::uint32_t linear);

  // The person at the keyboard (waiting.cpp).
  void Sample(std::uint32_t linear);
  void Watch();
  void ResetWatch();
  void Waiting();
  void PressKey();

  // Start-up memory (start_memory.cpp).
  void LayOutMemory(StartState start);

  // Interrupts from the CPU (interrupts.cpp) and the services behind the
  // interrupt table (pc_services.cpp, bios_keyboard.cpp, dos_services.cpp).
  void Interrupt(std::uint32_t vector);
  // The exception a "double fault" from the CPU emulator stands for. (After
  // that one the emulator stops at each further one, as it would at a HLT.)
  bool exceptionTaken = false;
  // The CPU emulator stops at an invalid opcode: to the program's INT 6
  // handler when it set one (true), else the run fails.
  bool InvalidOpcode();
  std::uint32_t ContributoryException(std::uint32_t linear) const;
  void Deliver(std::uint8_t vector, std::uint16_t returnIp);
  void RomRoutine(std::uint8_t vector);
  // Runs the host's service for `vector`; false when the PC lacks it (the
  // run has failed with a message then).
  bool Service(std::uint8_t vector, FlagsAt flags, const std::string& at);
  std::uint16_t CallerFlags(FlagsAt at) const;
  void SetCallerFlags(FlagsAt at, std::uint16_t flags);
  void SetCarry(FlagsAt at, bool carry);
  void SetZero(FlagsAt at, bool zero);
  // The BIOS keyboard: its interrupt routine, INT 16h and the buffer.
  bool KeyboardInterrupt(FlagsAt flags);
  // The rest of the keyboard routine, after the program's intercept
  // returned: the key (AL) is kept when the carry is still set.
  void KeyboardAfterIntercept();
  void KeepScanCode(std::uint8_t code);
  std::uint16_t keyboardAx = 0;  // the AX the keyboard routine restores
  bool KeyboardService(FlagsAt flags, const std::string& at);
  bool TimerInterrupt(FlagsAt flags);
  void PutKey(std::uint16_t key);
  void TakeKey();
  bool KeyInBuffer() const { return BdaWord(bda::kKeyHead) != BdaWord(bda::kKeyTail); }
  std::uint16_t NextKey() const { return Word(kBiosData + BdaWord(bda::kKeyHead)); }
  // A service that waits for a key and finds none: it runs again at the
  // next interrupt.
  void WaitInService();
  // DOS's line editor on the console, for INT 21h AH=0Ah: keys
  // echoed, backspace takes one back, extended keys ignored, at most
  // `room` characters into consoleLine (when full, all keys but backspace
  // ring the bell, Enter too). True once Enter ends the line
  // (echoed as a carriage return); false while it waits for keys.
  bool EditConsoleLine(std::size_t room);
  bool Dos(FlagsAt flags, const std::string& at);
  // INT 2Fh (the XMS driver's presence and entry) and the driver (xms.cpp).
  bool Multiplex(FlagsAt flags, const std::string& at);
  void XmsCall();
  // The XMS driver's extended memory blocks, by handle - 1.
  struct ExtendedBlock {
    std::uint32_t start = 0, size = 0;
    unsigned locks = 0;
    bool used = false;
  };
  std::vector<ExtendedBlock> xmsBlocks;
  std::uint32_t XmsLargestFree() const;
  // The EMS driver (ems.cpp): INT 67h, each handle's pages (handle 0 is the
  // driver's own), what each of the page frame's four windows shows, the
  // frame's own memory while a page hides it, and the map a handle saved.
  bool Ems(FlagsAt flags, const std::string& at);
  struct Window {
    // The frame's own memory, a handle's page, or the bytes of a page
    // freed while it was shown (they stay until the window changes).
    enum class Shows : std::uint8_t { Memory, Page, FreedPage };
    Shows shows = Shows::Memory;
    std::uint16_t handle = 0, logical = 0;
  };
  using PageMap = std::array<Window, 4>;
  struct EmsHandle {
    bool used = false;
    std::vector<std::uint8_t> pages;
    bool saved = false;  // AH=47h took the map, AH=48h not yet
    PageMap savedMap{};
  };
  std::vector<EmsHandle> emsHandles;
  PageMap emsWindows{};
  std::vector<std::uint8_t> emsFrameMemory;
  void EmsReset();
  void EmsSave(unsigned physical);
  void EmsShow(unsigned physical, Window shows);
  bool SystemPageShown(std::uint16_t handle, std::uint16_t logical, const std::string& at);
  bool PageMapCall(std::uint8_t al, const std::string& at);  // AH=4Eh
  std::uint32_t XmsFree() const;
  void Terminate(Ending ending);

  // The time of day the BIOS tick count stands for (the PC starts at
  // midnight), and the clock chip's registers behind ports 70h and 71h.
  struct ClockTime {
    std::uint8_t hours, minutes, seconds, hundredths;
  };
  ClockTime TimeOfDay() const;
  // The date the clock chip holds, the same on every run: Tuesday, 1 January
  // 1980, DOS's first day (the grabs check only its form).
  // The day of the week (0 = Sunday) of day `day` counted from the first of
  // `month` in `year`, in the Gregorian calendar.
  static std::uint8_t DayOfWeek(unsigned year, unsigned month, unsigned day);
  struct ClockDate {
    std::uint8_t century, year, month, day;
  };
  static constexpr ClockDate kClockDate = {19, 80, 1, 1};
  // The date DOS keeps (INT 21h AH=2Ah, 2Bh): the clock chip's at the start,
  // then what the program set; the clock chip does not follow it.
  struct DosDate {
    std::uint16_t year;
    std::uint8_t month, day;
  };
  DosDate dosDate{};
  // Two decimal digits in one byte, as the clock chip and the BIOS give them.
  static std::uint8_t Bcd(std::uint8_t v) {
    return static_cast<std::uint8_t>((v / 10) << 4 | (v % 10));
  }
  std::uint8_t cmosIndex = 0;
  bool CmosOut(std::uint16_t port, std::uint8_t value);
  bool CmosIn(std::uint16_t port, std::uint8_t* value);

  // The mouse driver (mouse.cpp): the position, the range, the hide count
  // (the cursor shows at 0) and what the drawn cursor covers.
  static constexpr unsigned kCursorSize = 16;
  struct Mouse {
    int x = 320, y = 100;
    int minX = 0, maxX = 639, minY = 0, maxY = 199;
    int hidden = 1;
    bool drawn = false;
    unsigned drawnX = 0, drawnY = 0;
    std::array<std::uint8_t, kCursorSize * kCursorSize> under{};
  };
  Mouse mouse;
  bool MouseService(const std::string& at);
  void ResetMouse();
  // The mouse at (x, y), within its ranges and the mode's granularity.
  void PlaceMouse(int x, int y);
  void DrawMouseCursor();
  void RemoveMouseCursor();

  // Video BIOS (bios_video.cpp).
  bool Video(FlagsAt flags, const std::string& at);
  bool Vbe(const std::string& at);  // bios_vbe.cpp
  void LayOutVbeRom();
  bool AlternateSelect(const std::string& at);
  // INT 10h AH=1Ah and AH=1Bh, and the ROM tables they read
  // (bios_display_state.cpp).
  bool CombinationCall();
  bool StateTableCall(const std::string& at);
  void LayOutDisplayStateRom();
  std::uint32_t CombinationTable() const;    // linear address, by the save pointer tables
  std::uint16_t DisplayCombination() const;  // BL active, BH inactive; FFFFh: none
  bool PlainPaletteLoads(const std::string& at);
  void PaletteStateCall(std::uint8_t al);  // INT 10h AX=1007h-1009h, 1018h-101Ah
  void SetMode(std::uint8_t mode);
  void DrawGlyph(std::uint8_t ch, unsigned column, unsigned row, std::uint8_t colour, bool xorMode);
  void Teletype(std::uint8_t ch, std::uint8_t colour);
  // An echoed character taken back: backspace, a space over it, backspace.
  void EraseEchoed(std::uint8_t colour);
  // A pixel of the graphics modes; `page` counts only in mode 0Dh.
  void PutPixel(unsigned x, unsigned y, std::uint8_t colour, unsigned page = 0);
  std::uint8_t GetPixel(unsigned x, unsigned y, unsigned page = 0) const;
  // INT 10h AH=0Ch/0Dh: as PutPixel/GetPixel, but mode 13h's pixels are
  // reached by their offset y * 320 + x, so an x past 319 lands further on.
  void BiosWritePixel(unsigned x, unsigned y, std::uint8_t colour, unsigned page);
  std::uint8_t BiosReadPixel(unsigned x, unsigned y, unsigned page) const;
  void Scroll(bool up, unsigned lines, unsigned top, unsigned left, unsigned bottom, unsigned right,
              std::uint8_t fill);

  // The I/O bus (io_ports.cpp) and the devices behind it, each in its own
  // file: the VGA (vga_ports.cpp), the timer (pit.cpp), the interrupt
  // controllers (pic.cpp), the keyboard controller (keyboard_controller.cpp).
  void BeginIo();
  bool Out(std::uint16_t port, std::uint8_t value, int size);
  bool In(std::uint16_t port, int size, std::uint8_t* value);
  bool UnsupportedOut(std::uint16_t port, int size);
  bool UnsupportedIn(std::uint16_t port, int size);
  bool VgaOut(std::uint16_t port, std::uint8_t value, int size);
  bool VgaIn(std::uint16_t port, int size, std::uint8_t* value);
  std::uint8_t RetraceStatus() const;
  bool PitOut(std::uint16_t port, std::uint8_t value);
  bool PitIn(std::uint16_t port, int size, std::uint8_t* value);
  std::uint16_t CounterValue(unsigned counter) const;
  bool PicOut(std::uint16_t port, std::uint8_t value);
  bool PicIn(std::uint16_t port, std::uint8_t* value);
  bool KeyboardOut(std::uint16_t port, std::uint8_t value);
  bool KeyboardIn(std::uint16_t port, std::uint8_t* value);
};

std::string Hex(unsigned value, int digits);

// Which device answers a port.
bool IsVgaPort(std::uint16_t port);
bool IsPitPort(std::uint16_t port);
bool IsPicPort(std::uint16_t port);
bool IsKeyboardPort(std::uint16_t port);
bool IsSystemPort(std::uint16_t port);
bool IsCmosPort(std::uint16_t port);

}  // namespace emupc
