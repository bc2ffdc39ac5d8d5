#include "emupc/emulated_pc.h"
#include "emupc/isolated_run.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "common/mode13h.h"
#include "common/raw_picture.h"
#include "tests/comgrab/fixtures.h"
#include "tests/support/nasm.h"
#include "tests/support/scratch_dir.h"

namespace {

using namespace comgrab_fixtures;
using emupc::Ending;
using emupc::Machine;
using emupc::Reg;
using emupc::RunCom;
using emupc::Stop;
using Bytes = std::vector<std::uint8_t>;

constexpr std::uint16_t kSeg = emupc::kProgramSegment;

// The BIOS default palette as the shared reference file lists it.
Bytes DefaultPaletteFromFile() {
  std::ifstream in(std::string(VELK_TEST_SOURCE_DIR) + "/comgrab/default-palette.txt");
  Bytes palette;
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream fields(line);
    int r, g, b;
    if (fields >> r >> g >> b) {
      palette.push_back(static_cast<std::uint8_t>(r));
      palette.push_back(static_cast<std::uint8_t>(g));
      palette.push_back(static_cast<std::uint8_t>(b));
    }
  }
  return palette;
}

// A picture as the grab should be: the given DAC, then an all-zero screen.
Bytes BlankPicture(const Bytes& dac) {
  Bytes picture = dac;
  picture.resize(raw::kFileSize, 0);
  return picture;
}

void SetEntry(Bytes& picture, unsigned entry, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  picture[entry * 3] = r;
  picture[entry * 3 + 1] = g;
  picture[entry * 3 + 2] = b;
}

std::uint8_t& Pixel(Bytes& picture, unsigned x, unsigned y) {
  return picture[raw::kPixelOffset + y * raw::kWidth + x];
}

// Where the first difference of two pictures lies, for failure messages.
std::string FirstDifference(const Bytes& got, const Bytes& want) {
  if (got.size() != want.size()) return "size " + std::to_string(got.size());
  for (std::size_t i = 0; i < got.size(); ++i) {
    if (got[i] != want[i]) {
      return (i < raw::kPixelOffset ? "DAC byte " + std::to_string(i)
                                    : "pixel " + std::to_string(i - raw::kPixelOffset)) +
             ": got " + std::to_string(got[i]) + ", want " + std::to_string(want[i]);
    }
  }
  return "none";
}

TEST(EmuPcFixtures, MatchWhatNasmAssembles) {
  const std::pair<const char*, const Fixture*> all[] = {
      {"EntryState", &kEntryState},
      {"ModeSet", &kModeSet},
      {"Dac", &kDac},
      {"KeyGrab", &kKeyGrab},
      {"ShowAndWait", &kShowAndWait},
      {"NoKeyWait", &kNoKeyWait},
      {"EndsInMode13", &kEndsInMode13},
      {"Spin", &kSpin},
      {"UnknownInterrupt", &kUnknownInterrupt},
      {"UnknownVideoMode", &kUnknownVideoMode},
      {"TextInCgaMode", &kTextInCgaMode},
      {"EchoInCgaMode", &kEchoInCgaMode},
      {"UnknownVideoFunction", &kUnknownVideoFunction},
      {"UnknownKeyFunction", &kUnknownKeyFunction},
      {"UnknownDosFunction", &kUnknownDosFunction},
      {"UnknownPortIn", &kUnknownPortIn},
      {"UnknownPortOut", &kUnknownPortOut},
      {"WordOutPastDac", &kWordOutPastDac},
      {"InvalidOpcode", &kInvalidOpcode},
      {"DivideError", &kDivideError},
      {"DivideErrorAfterIntLikeBytes", &kDivideErrorAfterIntLikeBytes},
      {"SingleStepTrapOnIntLikeBytes", &kSingleStepTrapOnIntLikeBytes},
      {"OverflowTrap", &kOverflowTrap},
      {"Breakpoint", &kBreakpoint},
      {"Halt", &kHalt},
      {"ReadPastMemory", &kReadPastMemory},
      {"JumpIntoUnwritten", &kJumpIntoUnwritten},
  };
  testing_support::ScratchDir dir;
  for (const auto& [name, fixture] : all) {
    dir.Write("f.asm", Source(*fixture));
    EXPECT_EQ(testing_support::AssembleWithNasm(dir.File("f.asm")), Code(*fixture)) << name;
  }
}

TEST(EmuPcLoader, SetsTheRegistersAndMemoryDosGivesACom) {
  Machine m;
  ASSERT_TRUE(m.LoadCom(Code(kEntryState)));
  ASSERT_EQ(m.Run(), Stop::Ended) << m.Message();
  EXPECT_EQ(m.GetEnding(), Ending::Int20);
  struct Word {
    const char* what;
    std::uint16_t offset, value;
  } words[] = {
      {"AX", 0x200, 0x0000},
      {"BX", 0x202, 0x0000},
      {"CX", 0x204, 0x00FF},
      {"DX", 0x206, kSeg},
      {"SI", 0x208, 0x0100},
      {"DI", 0x20A, 0xFFFE},
      {"BP", 0x20C, 0x091C},
      {"SP", 0x20E, 0xFFFE},
      {"FLAGS (IF on, DF clear, IOPL 3, NT)", 0x210, 0x7202},
      {"CS", 0x212, kSeg},
      {"DS", 0x214, kSeg},
      {"ES", 0x216, kSeg},
      {"SS", 0x218, kSeg},
      {"word on the stack", 0x21A, 0x0000},
      {"PSP:0 (INT 20h)", 0x21C, 0x20CD},
  };
  for (const Word& w : words) EXPECT_EQ(m.ReadWord(kSeg, w.offset), w.value) << w.what;
}

// The reference PC's start-up memory in the corpus's configuration, as dumped
// (tests/comgrab/dosbox-facts/corpus-config.txt).
struct StartupFacts {
  Bytes psp, bda, bda13, psp21, env;
  std::vector<std::uint32_t> ivt;  // segment << 16 | offset
};

// The offsets where two byte strings of the same length differ, with both
// values ("2Eh: E0 not E6"), for a readable failure.
std::string Differences(const Bytes& got, const Bytes& want) {
  if (got.size() != want.size()) return "lengths differ";
  std::ostringstream out;
  out << std::hex << std::uppercase;
  for (std::size_t i = 0; i < got.size(); ++i) {
    if (got[i] != want[i]) out << i << "h: " << +got[i] << " not " << +want[i] << "; ";
  }
  return out.str();
}

StartupFacts ReadStartupFacts() {
  std::ifstream in(std::string(VELK_TEST_SOURCE_DIR) + "/comgrab/dosbox-facts/corpus-config.txt");
  StartupFacts facts;
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream fields(line);
    std::string kind, a, b;
    fields >> kind >> a >> b;
    auto hexBytes = [](const std::string& text, Bytes& out) {
      for (std::size_t i = 0; i + 1 < text.size(); i += 2) {
        out.push_back(static_cast<std::uint8_t>(std::stoul(text.substr(i, 2), nullptr, 16)));
      }
    };
    if (kind == "psp") hexBytes(b, facts.psp);
    if (kind == "bda") hexBytes(b, facts.bda);
    if (kind == "bda13") hexBytes(b, facts.bda13);
    if (kind == "psp21") hexBytes(b, facts.psp21);
    if (kind == "env") hexBytes(b, facts.env);
    if (kind == "ivt") {
      facts.ivt.push_back(static_cast<std::uint32_t>(std::stoul(b.substr(0, 4), nullptr, 16) << 16 |
                                                     std::stoul(b.substr(5, 4), nullptr, 16)));
    }
  }
  return facts;
}

TEST(EmuPcLoader, LaysOutMemoryAsTheReferencePc) {
  const StartupFacts facts = ReadStartupFacts();
  ASSERT_EQ(facts.psp.size(), 256u);
  ASSERT_EQ(facts.bda.size(), 256u);
  ASSERT_EQ(facts.ivt.size(), 256u);
  Machine m;
  ASSERT_TRUE(m.LoadCom(Code(kEntryState)));
  EXPECT_EQ(m.ReadBytes(kSeg, 0, 256), facts.psp);
  Bytes bda = m.ReadBytes(0x40, 0, 256);
  Bytes want = facts.bda;
  for (unsigned i = 0x6C; i < 0x70; ++i) want[i] = 0;  // the reference takes the host's time
  EXPECT_EQ(bda, want);
  for (unsigned v = 0; v < 256; ++v) {
    const std::uint32_t got =
        static_cast<std::uint32_t>(m.ReadWord(0, static_cast<std::uint16_t>(4 * v + 2))) << 16 |
        m.ReadWord(0, static_cast<std::uint16_t>(4 * v));
    EXPECT_EQ(got, facts.ivt[v]) << "vector " << std::hex << v;
  }
  // The environment, the program's memory control block and the PSP behind it.
  ASSERT_EQ(facts.env.size(), 256u);
  EXPECT_EQ(m.ReadBytes(m.ReadWord(kSeg, 0x2C), 0, 256), facts.env);
  // Memory past the program is zero, in its segment and the next.
  const std::size_t end = mode13h::kComLoadOffset + Code(kEntryState).size();
  EXPECT_EQ(m.ReadBytes(kSeg, static_cast<std::uint16_t>(end), 0xFFFE - end),
            Bytes(0xFFFE - end, 0));
  EXPECT_EQ(m.ReadBytes(kSeg + 0x1000, 0, 0x10000), Bytes(0x10000, 0));
}

// What DOS and the BIOS change there as a program runs: INT 21h notes the
// caller's stack in the PSP; a mode set rewrites the video fields of the
// BIOS data area.
TEST(EmuPcLoader, ServicesChangeLowMemoryAsOnTheReferencePc) {
  const StartupFacts facts = ReadStartupFacts();
  ASSERT_EQ(facts.psp21.size(), 256u);
  ASSERT_EQ(facts.bda13.size(), 256u);
  Machine m;
  // mov ax, 13h / int 10h / mov ah, 30h / int 21h / xor ah, ah / int 16h
  const Bytes com = {0xB8, 0x13, 0x00, 0xCD, 0x10, 0xB4, 0x30, 0xCD, 0x21, 0x30, 0xE4, 0xCD, 0x16};
  ASSERT_TRUE(m.LoadCom(com));
  ASSERT_EQ(m.Run(emupc::kDefaultInstructionBudget, true), Stop::KeyWait) << m.Message();
  EXPECT_EQ(Differences(m.ReadBytes(kSeg, 0, 256), facts.psp21), "");
  // Not compared: the keyboard buffer (the key went down at the wait) and
  // the tick count (the reference's is the host's time).
  Bytes want = facts.bda13;
  Bytes bda = m.ReadBytes(0x40, 0, 256);
  for (Bytes* b : {&want, &bda}) {
    std::fill(b->begin() + 0x1A, b->begin() + 0x3E, 0);
    std::fill(b->begin() + 0x6C, b->begin() + 0x70, 0);
  }
  EXPECT_EQ(Differences(bda, want), "");
}

TEST(EmuPcLoader, JunkStartFillsOnlyWhatTheReferenceLeavesZero) {
  Machine m;
  ASSERT_TRUE(m.LoadCom(Code(kEntryState), nullptr, emupc::StartState::Junk));
  const StartupFacts facts = ReadStartupFacts();
  EXPECT_EQ(m.ReadBytes(kSeg, 0, 256), facts.psp);
  EXPECT_EQ(m.ReadBytes(kSeg, 0x100, Code(kEntryState).size()), Code(kEntryState));
  const Bytes past = m.ReadBytes(kSeg, 0x300, 0x1000);
  EXPECT_NE(past, Bytes(0x1000, 0));
  EXPECT_NE(m.Get(Reg::EAX) >> 16, 0u);
  EXPECT_EQ(m.Get(Reg::AX), 0u);
  EXPECT_EQ(m.Get(Reg::CX), 0x00FFu);
}

TEST(EmuPcLoader, ResetsAMachineForTheNextProgram) {
  Machine m;
  ASSERT_TRUE(m.LoadCom(Code(kKeyGrab)));
  ASSERT_EQ(m.Run(), Stop::Ended) << m.Message();
  ASSERT_TRUE(m.LoadCom(Code(kEntryState)));
  EXPECT_EQ(m.Instructions(), 0u);
  EXPECT_EQ(m.KeyWaits(), 0u);
  EXPECT_EQ(m.GetEnding(), Ending::None);
  EXPECT_EQ(m.VideoMode(), mode13h::kTextMode);
  ASSERT_EQ(m.Run(), Stop::Ended) << m.Message();
  EXPECT_EQ(m.ReadWord(kSeg, 0x204), 0x00FF);  // CX as DOS sets it, not as left before
  EXPECT_EQ(m.ReadBytes(mode13h::kVideoSegment, 0, 16), Bytes(16, 0));
}

TEST(EmuPcComSize, RejectsEmptyAndOverlongPrograms) {
  struct Case {
    std::size_t size;
    const char* message;
  } cases[] = {
      {0, "the program is empty"},
      {emupc::kMaxComSize + 1, "the program is 65281 bytes long; a .COM holds at most 65280 bytes"},
  };
  for (const Case& c : cases) {
    const emupc::RunResult r = RunCom(Bytes(c.size, 0x90));
    EXPECT_FALSE(r.ok);
    EXPECT_FALSE(r.grabbed);
    EXPECT_EQ(r.message, c.message);
    EXPECT_EQ(r.instructions, 0u);
  }
}

TEST(EmuPcComSize, RunsTheLargestProgram) {
  Bytes com = Code(Concat(kShowAndWait, {{{0xCD, 0x20}, "int 20h"}}));
  com.resize(emupc::kMaxComSize, 0x90);
  const emupc::RunResult r = RunCom(com);
  EXPECT_TRUE(r.ok) << r.message;
}

TEST(EmuPcVideo, ModeSetClearsTheWindowAndLoadsTheDefaultPalette) {
  const Bytes palette = DefaultPaletteFromFile();
  ASSERT_EQ(palette.size(), raw::kPaletteBytes);
  const emupc::RunResult r = RunCom(Code(kModeSet));
  ASSERT_TRUE(r.ok) << r.message;
  EXPECT_EQ(r.modeAtGrab, mode13h::kMode);
  const Bytes want = BlankPicture(palette);
  EXPECT_EQ(r.grab, want) << FirstDifference(r.grab, want);
}

TEST(EmuPcDac, MasksToSixBitsStepsEntriesAndReadsBack) {
  Bytes want = BlankPicture(DefaultPaletteFromFile());
  SetEntry(want, 1, 0x3F, 0x00, 0x2A);  // FFh and 40h keep their low 6 bits
  // The fourth byte went to entry 2, R; the word OUT set index 5 (AL) and
  // sent AH = CCh as its R; the rep outsb completed entry 255 and sent entry
  // 0's R: none of these partial entries shows on the screen.
  SetEntry(want, 255, 0x01, 0x02, 0x03);
  // Read back from entry 1: R, G, B, then entry 2's R and G.
  const std::uint8_t readBack[] = {0x3F, 0x00, 0x2A, 0x15, want[2 * 3 + 1]};
  for (unsigned i = 0; i < 5; ++i) Pixel(want, i, 0) = readBack[i];

  const emupc::RunResult r = RunCom(Code(kDac));
  ASSERT_TRUE(r.ok) << r.message;
  EXPECT_EQ(r.ending, Ending::RetToPsp);
  EXPECT_EQ(r.grab, want) << FirstDifference(r.grab, want);
}

TEST(EmuPcKeyWait, GrabsThePictureAtTheFirstWait) {
  Bytes want = BlankPicture(DefaultPaletteFromFile());
  SetEntry(want, 15, 0x0F, 0x0F, 0x0F);
  Pixel(want, 160, 100) = 0x0F;
  const emupc::RunResult r = RunCom(Code(kKeyGrab));
  ASSERT_TRUE(r.ok) << r.message;
  EXPECT_TRUE(r.grabbed);
  EXPECT_EQ(r.modeAtGrab, mode13h::kMode);
  EXPECT_EQ(r.finalMode, mode13h::kTextMode);
  EXPECT_EQ(r.ending, Ending::Int21_4C);
  EXPECT_EQ(r.grab, want) << FirstDifference(r.grab, want);
}

TEST(EmuPcKeyWait, GrabIsNotAnotherPicture) {
  // The same program grabbed against a picture that differs in one pixel or
  // one DAC byte must not compare equal: the check above can fail.
  const emupc::RunResult r = RunCom(Code(kKeyGrab));
  ASSERT_TRUE(r.ok) << r.message;
  Bytes after = BlankPicture(DefaultPaletteFromFile());  // the state after the wait
  SetEntry(after, 15, 0, 0, 0);
  Pixel(after, 160, 100) = 0x01;
  EXPECT_NE(r.grab, after);
  Bytes noPixel = BlankPicture(DefaultPaletteFromFile());
  SetEntry(noPixel, 15, 0x0F, 0x0F, 0x0F);
  EXPECT_NE(r.grab, noPixel);
}

TEST(EmuPcKeyWait, MachineCanStopThereAndGoOn) {
  Machine m;
  ASSERT_TRUE(m.LoadCom(Code(kKeyGrab)));
  ASSERT_EQ(m.Run(emupc::kDefaultInstructionBudget, true), Stop::KeyWait);
  EXPECT_EQ(m.KeyWaits(), 1u);
  // The program waits in its INT 16h, which it has not left yet.
  std::size_t offset = mode13h::kComLoadOffset;
  for (const Insn& insn : kKeyGrab) {
    if (std::string(insn.text) == "int 16h") break;
    offset += insn.bytes.size();
  }
  EXPECT_EQ(m.Get(Reg::IP), offset);
  EXPECT_EQ(m.Screen()[100 * 320 + 160], 0x0F);
  // The key went down at the wait, so the program goes on: space, 39h 20h.
  ASSERT_EQ(m.Run(emupc::kDefaultInstructionBudget, true), Stop::Ended) << m.Message();
  EXPECT_EQ(m.Screen()[100 * 320 + 160], 0x01);
  EXPECT_EQ(m.ReadWord(0x40, 0x1E), 0x3920u);  // the key, still in the buffer's first slot
  EXPECT_EQ(m.KeyWaits(), 1u);
  EXPECT_EQ(m.VideoMode(), mode13h::kTextMode);
}

TEST(EmuPcEnding, EachWayOfEndingIsRecognised) {
  struct Case {
    Fixture ending;
    Ending want;
    std::size_t moreInstructions;  // run outside the program
  } cases[] = {
      {{{{0xCD, 0x20}, "int 20h"}}, Ending::Int20, 0},
      {{{{0xB8, 0x00, 0x4C}, "mov ax, 4C00h"}, {{0xCD, 0x21}, "int 21h"}}, Ending::Int21_4C, 0},
      {{{{0xC3}, "ret"}}, Ending::RetToPsp, 1},  // and the INT 20h at PSP:0
  };
  for (const Case& c : cases) {
    const Fixture program = Concat(kShowAndWait, c.ending);
    const emupc::RunResult r = RunCom(Code(program));
    EXPECT_TRUE(r.ok) << c.ending[0].text << ": " << r.message;
    EXPECT_TRUE(r.message.empty()) << r.message;
    EXPECT_EQ(r.ending, c.want) << c.ending[0].text;
    EXPECT_EQ(r.finalMode, mode13h::kTextMode);
    EXPECT_EQ(r.instructions, program.size() + c.moreInstructions) << c.ending[0].text;
  }
}

TEST(EmuPcFaults, StopTheRunAndNameWhatAndWhere) {
  struct Case {
    const char* name;
    Fixture program;
    std::string message;
    bool grabbed = false;
  } cases[] = {
      {"interrupt", kUnknownInterrupt, "unsupported interrupt INT 13h at 0191:0101"},
      {"video mode", kUnknownVideoMode, "INT 10h: unsupported video mode 12h at 0191:0103"},
      {"text in mode 04h", kTextInCgaMode,
       "INT 10h function 0Eh draws on the screen in video mode 04h, which the PC does not "
       "emulate, at 0191:0108"},
      {"DOS's echo in mode 04h", kEchoInCgaMode,
       "text drawn by the BIOS in video mode 04h, which the PC does not emulate, at 0191:0116"},
      {"video function", kUnknownVideoFunction, "INT 10h: unsupported function 1Ch at 0191:0102"},
      {"key function", kUnknownKeyFunction, "INT 16h: unsupported function 09h at 0191:0102"},
      {"DOS function", kUnknownDosFunction, "INT 21h: unsupported DOS function 3Dh at 0191:0102"},
      {"port in", kUnknownPortIn, "IN from unsupported port 0201h (byte read) at 0191:0104"},
      {"port out", kUnknownPortOut, "OUT to unsupported port 0378h (byte write) at 0191:0106"},
      {"word out", kWordOutPastDac, "OUT to unsupported port 03CAh (word write) at 0191:0105"},
      {"invalid opcode", kInvalidOpcode, "invalid instruction at 0191:0101"},
      {"divide error", kDivideError, "CPU exception 00h (divide error) at 0191:0103"},
      {"divide error after bytes CD 00", kDivideErrorAfterIntLikeBytes,
       "CPU exception 00h (divide error) at 0191:0103"},
      // The trap comes after the instruction that follows the POPF.
      {"single-step trap after bytes CD 01", kSingleStepTrapOnIntLikeBytes,
       "CPU exception 01h (debug) at 0191:010A"},
      {"overflow trap", kOverflowTrap, "CPU exception 04h (overflow) at 0191:0104"},
      {"breakpoint", kBreakpoint, "INT 3 (breakpoint) at 0191:0101"},
      {"halt with interrupts off in text mode", kHalt,
       "the program waited in video mode 03h (for a key, or in a loop that changes nothing); "
       "only a picture in mode 13h is grabbed (at 0191:0102)"},
      {"memory", kReadPastMemory,
       "memory read past the PC's 16 MB in the instructions from 0191:0100"},
      {"after the grab", Concat(kShowAndWait, kDivideError),
       "CPU exception 00h (divide error) at 0191:0111", true},
      {"no key wait", kNoKeyWait, "the program ended (INT 20h) without waiting for a key"},
      {"mode 13h at the end", kEndsInMode13,
       "the program ended (INT 20h) in video mode 13h, not in text mode 03h", true},
  };
  for (const Case& c : cases) {
    const emupc::RunResult r = RunCom(Code(c.program));
    EXPECT_FALSE(r.ok) << c.name;
    EXPECT_EQ(r.message, c.message) << c.name;
    EXPECT_EQ(r.grabbed, c.grabbed) << c.name;
    EXPECT_EQ(r.grab.size(), c.grabbed ? raw::kFileSize : 0u) << c.name;
  }
}

TEST(EmuPcFaults, AFaultEndsTheCountAtTheFaultingInstruction) {
  // The CPU emulator may finish the block the failed OUT is in, but the run
  // counts up to the OUT and stays stopped.
  Machine m;
  ASSERT_TRUE(m.LoadCom(Code(Concat(kUnknownPortOut, {{{0x40}, "inc ax"}}))));
  ASSERT_EQ(m.Run(), Stop::Fault);
  EXPECT_EQ(m.GetEnding(), Ending::Fault);
  EXPECT_EQ(m.Instructions(), 4u);
  EXPECT_EQ(m.Message(), "OUT to unsupported port 0378h (byte write) at 0191:0106");
  EXPECT_EQ(m.Run(), Stop::Fault);  // stays stopped
  EXPECT_EQ(m.Instructions(), 4u);
}

TEST(EmuPcBudget, StopsALoopingProgramAtTheBudget) {
  emupc::RunOptions options;
  options.instructionBudget = 1000;
  const emupc::RunResult r = RunCom(Code(kSpin), options);
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.ending, Ending::Budget);
  EXPECT_EQ(r.instructions, 1000u);
  EXPECT_EQ(r.message,
            "the program ran past the instruction budget of 1000 instructions (at 0191:0100)");
}

TEST(EmuPcBudget, CountsInstructionsAndServicesAcrossTheKeyWait) {
  // The budget covers the whole run, the wait's time included, not each
  // part: past the wait (and the mode set after it) each further unit of
  // budget is one more instruction of the loop, and the run stops exactly at
  // the budget.
  Machine probe;
  ASSERT_TRUE(probe.LoadCom(Code(Concat(kShowAndWait, kSpin))));
  ASSERT_EQ(probe.Run(emupc::kDefaultInstructionBudget, true), Stop::KeyWait) << probe.Message();
  const std::uint64_t past = probe.Clock() + 2 * emupc::kModeSetInstructions;
  std::uint64_t instructionsAtPast = 0;
  for (const std::uint64_t loop : {0u, 1u, 1000u}) {
    Machine m;
    ASSERT_TRUE(m.LoadCom(Code(Concat(kShowAndWait, kSpin))));
    ASSERT_EQ(m.Run(past + loop), Stop::Budget) << loop;
    EXPECT_TRUE(m.Grabbed());
    EXPECT_EQ(m.Clock(), past + loop) << loop;
    if (loop == 0) instructionsAtPast = m.Instructions();
    EXPECT_EQ(m.Instructions(), instructionsAtPast + loop);
  }
}

TEST(EmuPcTimeLimit, StopsAProgramThatOutlastsIt) {
  struct Case {
    const char* name;
    Fixture program;
  } cases[] = {
      {"busy loop", kCount},
      {"a loop of BIOS calls",
       {{{0xB4, 0x0F}, "l: mov ah, 0Fh"},
        {{0xCD, 0x10}, "int 10h"},
        {{0xFF, 0x06, 0x00, 0x02}, "inc word [0200h]"},
        {{0xEB, 0xF6}, "jmp l"}}},
  };
  for (const Case& c : cases) {
    emupc::RunOptions options;
    options.timeLimit = std::chrono::milliseconds(300);
    const emupc::RunResult r = RunCom(Code(c.program), options);
    EXPECT_EQ(r.ending, Ending::TimeLimit) << c.name;
    EXPECT_EQ(
        r.message.rfind("the program ran past the wall-clock time limit of 300 ms (at 0191:", 0),
        0u)
        << c.name << ": " << r.message;
  }
}

TEST(EmuPcTimeLimit, DefaultIsThirtySecondsAndNamedInWholeSeconds) {
  EXPECT_EQ(emupc::RunOptions{}.timeLimit, std::chrono::milliseconds(30000));
  Machine m;
  ASSERT_TRUE(m.LoadCom(Code(kCount)));
  ASSERT_EQ(m.Run(emupc::kDefaultInstructionBudget, false, std::chrono::seconds(1)),
            Stop::TimeLimit);
  EXPECT_EQ(
      m.Message().rfind("the program ran past the wall-clock time limit of 1 s (at 0191:010", 0),
      0u)
      << m.Message();
}

// Programs that patch their own code in a loop: the count stays exact (each
// patch is one instruction, not two) and the run ends.
TEST(EmuPcSelfModifyingCode, CountsExactlyAndEnds) {
  struct Case {
    const char* name;
    unsigned outer;  // times round the 65536-patch loop
    std::uint64_t instructions;
  } cases[] = {
      {"one pass", 1, 3 + 1 + 3 * 65536 + 2 + 6},
      {"four passes", 4, 3 + 4 * (1 + 3 * 65536 + 2) + 6},
  };
  for (const Case& c : cases) {
    testing_support::ScratchDir dir;
    dir.Write("smc.asm",
              "org 100h\n"
              "  mov ax, 13h\n  int 10h\n"
              "  mov bp, " +
                  std::to_string(c.outer) +
                  "\n"
                  "outer:\n  xor cx, cx\n"
                  "patch: mov byte [imm+1], cl\n"
                  "imm: mov al, 0\n"
                  "  loop patch\n"
                  "  dec bp\n  jnz outer\n"
                  "  xor ah, ah\n  int 16h\n"
                  "  mov ax, 3\n  int 10h\n  ret\n");
    const Bytes com = testing_support::AssembleWithNasm(dir.File("smc.asm"));
    const emupc::RunResult r = RunCom(com);
    EXPECT_TRUE(r.ok) << c.name << ": " << r.message;
    EXPECT_EQ(r.instructions, c.instructions) << c.name;
  }
}

TEST(EmuPcMachine, RunsARoutineOnRegistersAndMemory) {
  // What the packers' tests do with generated code: place it, set registers,
  // run, read the result. Here the 386 bit test with a 32-bit bit offset far
  // past the first doubleword, then a return to PSP:0.
  const Fixture routine = {
      {{0x66, 0x0F, 0xA3, 0x04}, "bt [si], eax"},
      {{0x0F, 0x92, 0xC3}, "setc bl"},
      {{0xC3}, "ret"},
  };
  for (const bool bitSet : {false, true}) {
    Machine m;
    ASSERT_TRUE(m.LoadCom(Code(routine)));
    m.WriteBytes(kSeg, 0x8000, {0x00, static_cast<std::uint8_t>(bitSet ? 0x20 : 0xDF)});
    m.Set(Reg::SI, 0x7000);
    m.Set(Reg::EAX, (0x1001u * 8) + 5);  // byte 7000h + 1001h, bit 5
    m.Set(Reg::BX, 0x5555);
    ASSERT_EQ(m.Run(), Stop::Ended) << m.Message();
    EXPECT_EQ(m.GetEnding(), Ending::RetToPsp);
    EXPECT_EQ(m.Get(Reg::BX), bitSet ? 0x5501u : 0x5500u);
    EXPECT_EQ(m.Get(Reg::EAX), (0x1001u * 8) + 5);
  }
}

TEST(EmuPcIsolated, GivesWhatRunComGives) {
  emupc::RunOptions small;
  small.instructionBudget = 500;
  const std::pair<Fixture, emupc::RunOptions> runs[] = {
      {kKeyGrab, {}}, {kDivideError, {}}, {kEndsInMode13, {}}, {kSpin, small}};
  for (const auto& [fixture, options] : runs) {
    const emupc::RunResult want = RunCom(Code(fixture), options);
    const emupc::RunResult got = emupc::RunComIsolated(Code(fixture), options);
    EXPECT_EQ(got.ok, want.ok) << want.message;
    EXPECT_EQ(got.grabbed, want.grabbed) << want.message;
    EXPECT_EQ(got.grab, want.grab) << want.message;
    EXPECT_EQ(got.message, want.message);
    EXPECT_EQ(got.instructions, want.instructions) << want.message;
    EXPECT_EQ(got.modeAtGrab, want.modeAtGrab) << want.message;
    EXPECT_EQ(got.finalMode, want.finalMode) << want.message;
    EXPECT_EQ(got.ending, want.ending) << want.message;
  }
}

TEST(EmuPcIsolated, TurnsAnEmulatorCrashIntoAFault) {
  // LOCK before CMPSB: Unicorn 2.0.1 aborts while translating it.
  const emupc::RunResult r = emupc::RunComIsolated({0xF0, 0xA6});
  EXPECT_FALSE(r.ok);
  EXPECT_FALSE(r.grabbed);
  EXPECT_EQ(r.ending, Ending::Fault);
  EXPECT_EQ(r.message,
            "the CPU emulator crashed (signal 6) on the program's code, most likely an invalid "
            "instruction it cannot translate");
}

}  // namespace
