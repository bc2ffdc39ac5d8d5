// The bad-input sweep's rows for comgrab's limits: programs that push them
// (code sprayed over all memory, services that write 64 K characters a call,
// loops of HLT and mode sets) and a host short of memory or file handles.
// Each run must end with the limit that ended it named in the program's terms
// (instructions, emulated time, wall-clock time, host memory), within that
// limit, and with the exit code the README gives: 2 for the program's
// failure, 3 for the host's. The crafted programs are in
// tests/comgrab/limits/.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <chrono>
#include <string>
#include <vector>

#include "emupc/block_cache.h"
#include "emupc/emulated_pc.h"
#include "emupc/isolated_run.h"
#include "emupc/unicorn_patches.h"
#include "tests/comgrab/fixtures.h"
#include "tests/support/nasm.h"
#include "tests/support/program_runner.h"
#include "tests/support/scratch_dir.h"

namespace {

using namespace comgrab_fixtures;
using testing_support::ScratchDir;
using Bytes = std::vector<std::uint8_t>;

const std::string kProgram = PROGRAM_COMGRAB;
const std::string kLimitsDir = std::string(VELK_TEST_SOURCE_DIR) + "/comgrab/limits";

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kAddressSanitizer = true;
#else
constexpr bool kAddressSanitizer = false;
#endif

Bytes Assemble(const std::string& name, const std::vector<std::string>& defines = {}) {
  return testing_support::AssembleWithNasm(kLimitsDir + "/" + name, defines);
}

// Loops that spend the PC's clock on HLT and on mode sets.
const Fixture kHltLoop = {
    {{0xFB}, "sti"},
    {{0xF4}, "l: hlt"},
    {{0xEB, 0xFD}, "jmp l"},
};
const Fixture kModeSetLoop = {
    {{0xB8, 0x13, 0x00}, "l: mov ax, 13h"},
    {{0xCD, 0x10}, "int 10h"},
    {{0xEB, 0xF9}, "jmp l"},
};

struct Row {
  const char* what;
  Bytes program;
  std::vector<std::string> args;
  const char* limits;  // shell commands that set the limits, or nullptr
  int exitCode;
  std::vector<std::string> err;  // what the output and standard error must hold
  bool withoutSanitizer;         // a limit the address sanitizer's runtime cannot start under
};

std::vector<Row> Rows() {
  const char* kWallLimit = "ran past the wall-clock time limit of 1 s (at 0191:";
  return {
      // 65,536 starts of blocks of up to 256 NOPs: the caches stay bounded.
      {"code sprayed over a segment, under 400 MB",
       Assemble("code_spray.asm", {"-DSEGMENTS=1"}),
       {},
       "ulimit -v 400000",
       0,
       {"Wrote ENTRY.RAW"},
       true},
      // 64 K characters a call, each line feed scrolling the whole screen.
      {"INT 21h AH=40h, 64 K characters a call",
       Assemble("text_flood.asm", {"-DSERVICE=1"}),
       {"--time-limit=1"},
       nullptr,
       2,
       {kWallLimit},
       false},
      {"INT 21h AH=09h, 64 K characters a call",
       Assemble("text_flood.asm", {"-DSERVICE=2"}),
       {"--time-limit=1"},
       nullptr,
       2,
       {kWallLimit},
       false},
      {"INT 10h AH=13h, 64 K characters a call",
       Assemble("text_flood.asm", {"-DSERVICE=3"}),
       {"--time-limit=1"},
       nullptr,
       2,
       {kWallLimit},
       false},
      // A retranslation at every patch: a million times slower than plain code.
      {"code that patches itself for ever",
       Assemble("code_patch_loop.asm"),
       {"--time-limit=1"},
       nullptr,
       2,
       {kWallLimit},
       false},
      // The clock runs on what the services and HLT count, not on
      // instructions: the limit is emulated time.
      {"a HLT loop that changes the screen",
       Assemble("clock_loop.asm"),
       {},
       nullptr,
       2,
       {"ran past the emulated time limit of 166.7 s (at 0191:", "it executed ",
        "HLT waits took the rest of the budget of 500000000 instructions' time"},
       false},
      // The host's failures are not the program's.
      {"too few file handles for the run's pipe",
       Code(kKeyGrab),
       {},
       // Standard input closed: one handle for the loader and the program.
       "exec 0<&- && ulimit -n 3",
       3,
       {"ENTRY.COM could not be run: cannot create a pipe for the run: Too many open files"},
       true},
      {"too little address space for the emulated PC",
       Code(kKeyGrab),
       {},
       "ulimit -v 45000",
       3,
       {"ENTRY.COM could not be run: the host's memory ran out for the emulated PC (the "
        "address-space limit, ulimit -v, is 43 MB)"},
       true},
  };
}

class ComgrabLimit : public testing::TestWithParam<std::size_t> {};

TEST_P(ComgrabLimit, EndsAtItsLimitNamedInTheProgramsTerms) {
  const std::vector<Row> rows = Rows();
  ASSERT_LT(GetParam(), rows.size());
  const Row& row = rows[GetParam()];
  if (row.withoutSanitizer && kAddressSanitizer) {
    GTEST_SKIP() << "the address sanitizer needs more address space or file handles";
  }
  {
    SCOPED_TRACE(row.what);
    ScratchDir dir;
    dir.Write("ENTRY.COM", row.program);
    std::vector<std::string> argv = {kProgram};
    if (row.limits != nullptr) {
      argv = {"/bin/sh", "-c", std::string(row.limits) + " && exec \"$0\" \"$@\"", kProgram};
    }
    argv.insert(argv.end(), row.args.begin(), row.args.end());
    const auto start = std::chrono::steady_clock::now();
    const auto run = testing_support::RunCommand(argv, dir.Path(), {}, 60);
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_EQ(run.exitCode, row.exitCode) << run.err;
    for (const std::string& text : row.err) {
      EXPECT_NE((run.out + run.err).find(text), std::string::npos)
          << "wants: " << text << "\ngot: " << run.out << run.err;
    }
    EXPECT_EQ(dir.Exists("ENTRY.RAW"), row.exitCode == 0);
    // A wall-clock limit of 1 s holds, whatever the program calls (the
    // comgrab of before overshot it by 0.7 s to minutes).
    if (!row.args.empty()) {
      EXPECT_LT(seconds, 1.5);
    }
  }
}

// One test a row, so that they run side by side; the rows' order in Rows().
constexpr std::size_t kRows = 8;
INSTANTIATE_TEST_SUITE_P(Rows, ComgrabLimit, testing::Range<std::size_t>(0, kRows));

TEST(ComgrabLimits, EveryRowIsATest) { EXPECT_EQ(Rows().size(), kRows); }

// The code spray once more, with comgrab's peak memory (its run's child
// included) measured: the CPU emulator's and the PC's caches of code stay
// bounded however many code addresses a program runs.
TEST(ComgrabLimits, MemoryStaysBoundedForCodeSprayedOverMemory) {
  if (kAddressSanitizer) GTEST_SKIP() << "the address sanitizer's own memory is far larger";
  ScratchDir dir;
  dir.Write("ENTRY.COM", Assemble("code_spray.asm", {"-DSEGMENTS=2"}));
  const pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    // A process of its own, whose children's peak is only comgrab's.
    const pid_t grab = fork();
    if (grab == 0) {
      if (chdir(dir.Path().c_str()) != 0) _exit(126);
      testing_support::ExecInChild({kProgram}, {});
    }
    int status = 0;
    waitpid(grab, &status, 0);
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage);
    const long peakMb = usage.ru_maxrss / 1024;
    _exit(WIFEXITED(status) && WEXITSTATUS(status) == 0 ? (peakMb > 250 ? 250 : peakMb) : 255);
  }
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  ASSERT_TRUE(WIFEXITED(status));
  ASSERT_NE(WEXITSTATUS(status), 255) << "comgrab failed on the code spray";
  // Measured: 76 MB (137 MB when every block stayed cached).
  EXPECT_LT(WEXITSTATUS(status), 120) << "peak MB";
}

TEST(ComgrabLimits, TheBlockCacheHoldsABoundedNumberOfBlocks) {
  // Every address a one-byte block (RETF); far more of them than the cache
  // holds. A block looked up again after the cache started afresh is decoded
  // again, the same.
  std::vector<std::uint8_t> memory(emupc::kMaxCachedBlocks * 3, 0xCB);
  emupc::BlockCache cache(memory.data(), memory.size());
  bool fresh = false;
  for (std::uint32_t a = 0; a < memory.size(); ++a) {
    const emupc::Block& block = cache.Get(a, 1, &fresh);
    ASSERT_TRUE(fresh);
    ASSERT_EQ(block.address, a);
    ASSERT_LE(cache.Size(), emupc::kMaxCachedBlocks);
  }
  const emupc::Block& again = cache.Get(0, 1, &fresh);
  EXPECT_TRUE(fresh);
  EXPECT_EQ(again.Count(), 1u);
  EXPECT_EQ(again.bytes, Bytes({0xCB}));
  cache.Get(0, 1, &fresh);
  EXPECT_FALSE(fresh);
}

TEST(ComgrabLimits, TheBudgetIsNamedAsWhatItCounted) {
  struct Case {
    const char* what;
    Fixture program;
    std::uint64_t budget;
    std::string message;
  } cases[] = {
      {"instructions", kSpin, 1000,
       "the program ran past the instruction budget of 1000 instructions (at 0191:0100)"},
      {"HLT waits", kHltLoop, 3'000'000,
       "the program ran past the emulated time limit of 1.0 s (at 0191:0102): it executed "},
      {"mode sets", kModeSetLoop, 3'000'000,
       "the program ran past the emulated time limit of 1.0 s (at 0191:0105): it executed "},
  };
  for (const Case& c : cases) {
    emupc::RunOptions options;
    options.instructionBudget = c.budget;
    const emupc::RunResult r = emupc::RunCom(Code(c.program), options);
    EXPECT_EQ(r.ending, emupc::Ending::Budget) << c.what;
    EXPECT_EQ(r.message.rfind(c.message, 0), 0u) << c.what << ": " << r.message;
  }
}

TEST(ComgrabLimits, IsolatedRunsSideBySideGiveWhatTheRunsInProcessGive) {
  const Fixture programs[] = {kKeyGrab, kShowAndWait, kSpin};
  emupc::RunOptions options;
  options.instructionBudget = 100'000;
  for (const Fixture& program : programs) {
    const emupc::PortabilityResult want = emupc::RunComTwice(Code(program), options);
    const emupc::PortabilityResult got = emupc::RunComTwiceIsolated(Code(program), options);
    for (const auto& [w, g] :
         {std::pair{&want.reference, &got.reference}, std::pair{&want.junk, &got.junk}}) {
      EXPECT_EQ(g->ok, w->ok) << w->message;
      EXPECT_EQ(g->message, w->message);
      EXPECT_EQ(g->grab, w->grab) << w->message;
      EXPECT_EQ(g->instructions, w->instructions) << w->message;
      EXPECT_EQ(g->ending, w->ending) << w->message;
    }
    EXPECT_EQ(got.Same(), want.Same());
  }
  // A crash of the emulator ends only its own run.
  const emupc::PortabilityResult crash = emupc::RunComTwiceIsolated({0xF0, 0xA6});
  EXPECT_EQ(crash.reference.ending, emupc::Ending::Fault);
  EXPECT_EQ(crash.junk.ending, emupc::Ending::Fault);
  EXPECT_NE(crash.reference.message.find("crashed"), std::string::npos);
}

TEST(ComgrabLimits, ALibraryWithoutTheReplacedFunctionsIsNamed) {
  // This build's library has them.
  EXPECT_EQ(emupc::UnicornPatchesProblem(), "");
  struct Case {
    emupc::SymbolLookup lookup;
    const char* message;
  } cases[] = {
      {[](const char*) -> void* { return nullptr; },
       "the CPU emulator library lacks tcg_exec_init_x86_64 and page_collection_unlock_x86_64 "
       "and helper_cc_compute_all_x86_64, which the emulated PC takes the place of (it is made "
       "for Unicorn 2.0.1)"},
      {[](const char* name) -> void* {
         static int found;
         return std::string(name) == "tcg_exec_init_x86_64" ? nullptr : &found;
       },
       "the CPU emulator library lacks tcg_exec_init_x86_64, which the emulated PC takes the "
       "place of (it is made for Unicorn 2.0.1)"},
      {[](const char*) -> void* {
         static int found;
         return &found;
       },
       ""},
  };
  for (const Case& c : cases) {
    emupc::UnicornFunctions functions;
    EXPECT_EQ(emupc::FindUnicornFunctions(c.lookup, &functions), c.message);
  }
}

}  // namespace
