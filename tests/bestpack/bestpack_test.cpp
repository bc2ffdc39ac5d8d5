// bestpack against the programs it stands for: each packer, comgrab and
// rgbcount run one by one must give the same table and the same ENTRY.COM.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <random>
#include <stdexcept>
#include <string>

#include "bestpack/best_pack.h"
#include "bestpack/packer_table.h"
#include "common/command_line.h"
#include "common/raw_picture.h"
#include "tests/support/pictures.h"
#include "tests/support/program_runner.h"
#include "tests/support/scratch_dir.h"

namespace {

using testing_support::Bytes;
using testing_support::RunCommand;
using testing_support::RunProgram;
using testing_support::ScratchDir;

// The built program of the packer called `name`, from the list the build
// passes in ("name=path|name=path|...").
std::string PackerProgram(std::string_view name) {
  std::string_view list = PACKER_PROGRAMS;
  while (!list.empty()) {
    const std::string_view entry = list.substr(0, list.find('|'));
    list.remove_prefix(std::min(list.size(), entry.size() + 1));
    const std::size_t eq = entry.find('=');
    if (entry.substr(0, eq) == name) return std::string(entry.substr(eq + 1));
  }
  ADD_FAILURE() << "no program built for the packer " << name;
  return {};
}

const bestpack::Row& RowOf(const bestpack::BestPack& result, std::string_view packer) {
  for (const bestpack::Row& row : result.rows)
    if (row.packer == packer) return row;
  throw std::invalid_argument("no row for " + std::string(packer));
}

struct ByHand {
  bool produced = false;
  Bytes program;
  bool grabbed = false;
  int wrongPixels = -1;
};

// What a size-coder gets by running the packer, comgrab and rgbcount in turn.
ByHand RunByHand(const std::string& packer, const Bytes& picture) {
  ScratchDir dir;
  dir.Write("VELK.RAW", picture);
  RunProgram(packer, dir.Path());
  ByHand r;
  for (const char* name : {"ENTRY.COM", "entry.com"})
    if (dir.Exists(name)) {
      r.produced = true;
      r.program = dir.Read(name);
    }
  if (!r.produced) return r;
  if (RunProgram(PROGRAM_COMGRAB, dir.Path()).exitCode != 0) return r;
  r.grabbed = true;
  auto check = RunProgram(PROGRAM_RGBCOUNT, dir.Path());
  const std::string suffix = " incorrect pixel(s) found.\r\n";
  EXPECT_GE(check.out.size(), suffix.size() + 5);
  r.wrongPixels = std::stoi(check.out.substr(check.out.size() - suffix.size() - 5, 5));
  return r;
}

void ExpectTableMatchesThePrograms(const Bytes& picture) {
  bestpack::BestPack result = bestpack::PackWithEveryPacker(picture);
  const auto packers = bestpack::Packers();
  ASSERT_EQ(result.rows.size(), packers.size());
  for (std::size_t i = 0; i < packers.size(); ++i) {
    SCOPED_TRACE(std::string(packers[i].name));
    const bestpack::Row& row = result.rows[i];
    EXPECT_EQ(row.packer, packers[i].name);
    ByHand hand = RunByHand(PackerProgram(packers[i].name), picture);
    EXPECT_EQ(row.produced, hand.produced);
    EXPECT_EQ(row.program, hand.program);
    EXPECT_EQ(row.ran, hand.grabbed);
    if (hand.grabbed) {
      EXPECT_EQ(static_cast<int>(row.wrongPixels), hand.wrongPixels);
    }
  }

  // The program keeps the chosen row's bytes.
  ScratchDir dir;
  dir.Write("VELK.RAW", picture);
  auto run = RunProgram(PROGRAM_BESTPACK, dir.Path());
  ASSERT_TRUE(result.best.has_value());
  EXPECT_EQ(run.exitCode, 0) << run.out << run.err;
  EXPECT_EQ(dir.Read("ENTRY.COM"), result.rows[*result.best].program);
}

TEST(Bestpack, TableMatchesTheProgramsOnTheSample) {
  Bytes sample = testing_support::SamplePicture();
  ExpectTableMatchesThePrograms(sample);
  // Every packer shows the sample exactly, so the smallest of all wins.
  bestpack::BestPack result = bestpack::PackWithEveryPacker(sample);
  for (const bestpack::Row& row : result.rows) {
    EXPECT_TRUE(row.Exact()) << row.packer << ": " << row.failure;
    EXPECT_LE(result.rows[*result.best].program.size(), row.program.size());
  }
}

TEST(Bestpack, KeepsTheSmallestExactRowOfARealPicture) {
  // bitpack's format cannot show this picture; lzwpack refuses it as too
  // large; of the exact programs, cmpack's is the smallest.
  Bytes picture = testing_support::SharedPicture("al-allegro");
  ExpectTableMatchesThePrograms(picture);
  bestpack::BestPack result = bestpack::PackWithEveryPacker(picture);
  const bestpack::Row& bit = RowOf(result, "bitpack");
  const bestpack::Row& lzw = RowOf(result, "lzwpack");
  ASSERT_TRUE(result.best.has_value());
  const bestpack::Row& best = result.rows[*result.best];
  EXPECT_EQ(best.packer, "cmpack");
  EXPECT_TRUE(best.Exact());
  for (const bestpack::Row& row : result.rows) {
    if (row.Exact()) {
      EXPECT_GE(row.program.size(), best.program.size()) << row.packer;
    }
  }
  EXPECT_FALSE(bit.Exact());
  EXPECT_FALSE(lzw.produced);
  EXPECT_NE(lzw.failure.find("too large"), std::string::npos);
}

TEST(Bestpack, ChoosesTheSmallestExactRowAndTheFirstOfEqualOnes) {
  auto row = [](std::size_t size, bool exact) {
    bestpack::Row r;
    r.produced = true;
    r.ran = true;
    r.program.assign(size, 0);
    r.wrongPixels = exact ? 0 : 5;
    r.portable = true;
    r.withinBudget = true;
    return r;
  };
  bestpack::Row notProduced;
  struct Case {
    const char* name;
    std::vector<bestpack::Row> rows;
    std::optional<std::size_t> best;
  } cases[] = {
      {"smallest exact", {row(300, true), row(200, true), row(250, true)}, 1},
      {"smaller inexact loses", {row(100, false), row(200, true), row(300, true)}, 1},
      {"equal sizes: first", {row(200, true), row(200, true)}, 0},
      {"none exact", {row(100, false), notProduced}, std::nullopt},
      {"exact only from zeroed memory loses",
       {[&] {
          bestpack::Row r = row(100, true);
          r.portable = false;
          return r;
        }(),
        row(200, true)},
       1},
      {"over the instruction budget loses",
       {[&] {
          bestpack::Row r = row(100, true);
          r.withinBudget = false;
          return r;
        }(),
        row(200, true)},
       1},
  };
  for (const Case& c : cases) EXPECT_EQ(bestpack::ChooseBest(c.rows), c.best) << c.name;
}

// A program that copies the memory past itself to the screen shows the
// all-black picture only while that memory is zero: the run from junk tells.
packing::PackResult CopiesMemoryPastItself(std::span<const std::uint8_t>,
                                           const packing::PackOptions&) {
  packing::PackResult result;
  result.program = {
      0xB8, 0x13, 0x00,  // mov ax, 13h
      0xCD, 0x10,        // int 10h
      0x68, 0x00, 0xA0,  // push 0A000h
      0x07,              // pop es
      0x31, 0xFF,        // xor di, di
      0xBE, 0x00, 0x10,  // mov si, 1000h
      0xB9, 0x00, 0x60,  // mov cx, 6000h (the words up to D000h, below the stack)
      0xF3, 0xA5,        // rep movsw
      0x31, 0xC0,        // xor ax, ax
      0xCD, 0x16,        // int 16h
      0xB8, 0x03, 0x00,  // mov ax, 3
      0xCD, 0x10,        // int 10h
      0xC3,              // ret
  };
  return result;
}

// A budget smaller than cmpack's cheapest configuration: cmpack makes no
// program, and of the others only one within the budget can be kept.
TEST(Bestpack, KeepsOnlyAProgramWithinTheInstructionBudget) {
  packing::PackOptions options;
  options.maxInstructions = 10'000'000;
  const bestpack::BestPack result =
      bestpack::PackWithEveryPacker(testing_support::SamplePicture(), options);
  const bestpack::Row& cm = RowOf(result, "cmpack");
  EXPECT_FALSE(cm.produced);
  EXPECT_NE(cm.failure.find("within 10.0 M instructions"), std::string::npos) << cm.failure;
  ASSERT_TRUE(result.best.has_value());
  for (const bestpack::Row& row : result.rows) {
    if (!row.ran) continue;
    EXPECT_GT(row.instructions, 0u) << row.packer;
    EXPECT_EQ(row.withinBudget, row.instructions <= options.maxInstructions) << row.packer;
  }
  EXPECT_TRUE(result.rows[*result.best].withinBudget);
  const std::string table = bestpack::FormatTable(result);
  EXPECT_NE(table.find("DOSBox s"), std::string::npos) << table;
}

TEST(Bestpack, AProgramExactOnlyFromZeroedMemoryIsNotExact) {
  const Bytes picture = testing_support::ZeroPicture();
  const bestpack::Packer packer{"zeroed", CopiesMemoryPastItself};
  const bestpack::Row row = bestpack::PackAndProve(packer, picture);
  ASSERT_TRUE(row.ran) << row.failure;
  EXPECT_EQ(row.wrongPixels, 0u);
  EXPECT_FALSE(row.portable);
  EXPECT_FALSE(row.Exact());
  EXPECT_NE(row.failure.find("zeroed memory"), std::string::npos) << row.failure;
}

// LOCK before CMPSB, which the CPU emulator aborts on while translating it:
// the proof fails, and bestpack goes on.
packing::PackResult CrashesTheEmulator(std::span<const std::uint8_t>, const packing::PackOptions&) {
  packing::PackResult result;
  result.program = {0xF0, 0xA6};
  return result;
}

TEST(Bestpack, AProgramThatCrashesTheEmulatorEndsOnlyItsOwnProof) {
  const bestpack::Packer packer{"crashing", CrashesTheEmulator};
  const bestpack::Row row = bestpack::PackAndProve(packer, testing_support::ZeroPicture());
  EXPECT_TRUE(row.produced);
  EXPECT_FALSE(row.ran);
  EXPECT_FALSE(row.Exact());
  EXPECT_NE(row.failure.find("does not run: the CPU emulator crashed"), std::string::npos)
      << row.failure;
}

// With too little address space left for the emulated PC, the proof is the
// host's failure, no verdict on the program.
TEST(Bestpack, AProofTheHostCannotRunLeavesTheRowUnproven) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the address sanitizer cannot run under an address-space limit";
#endif
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // 8 MB more than this process holds: the PC needs several times that.
    std::ifstream statm("/proc/self/statm");
    unsigned long pages = 0;
    statm >> pages;
    const rlim_t bytes = pages * static_cast<rlim_t>(sysconf(_SC_PAGESIZE)) + (8u << 20);
    const rlimit limit{bytes, bytes};
    if (setrlimit(RLIMIT_AS, &limit) != 0) _exit(10);
    const bestpack::Packer packer{"zeroed", CopiesMemoryPastItself};
    const bestpack::Row row = bestpack::PackAndProve(packer, testing_support::ZeroPicture());
    if (!row.unproven || row.ran) _exit(11);
    if (row.failure.find("could not be proven: the host's memory ran out") != 0) _exit(12);
    _exit(0);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "10: no limit set, 11: not unproven, 12: other message";
}

TEST(Bestpack, WritesNothingWhenNoPackerIsExact) {
  // Noise in every pixel and a palette whose entry 0 is not black: bitpack
  // cannot show rows 153-199, genpack shows index 0 black, lzwpack is too large.
  Bytes palette(raw::kPaletteBytes), pixels(raw::kPixelCount);
  std::mt19937 rng(5);
  for (auto& b : palette) b = static_cast<std::uint8_t>(rng() % 64);
  palette[0] = 40;
  for (auto& p : pixels) p = static_cast<std::uint8_t>(rng());
  ScratchDir dir;
  dir.Write("VELK.RAW", testing_support::MakePicture(palette, pixels));
  dir.Write("ENTRY.COM", std::string("older program"));
  auto run = RunProgram(PROGRAM_BESTPACK, dir.Path());
  EXPECT_EQ(run.exitCode, 2);
  EXPECT_NE(run.out.find("No packer shows this picture exactly"), std::string::npos) << run.out;
  EXPECT_EQ(dir.Read("ENTRY.COM"),
            Bytes({'o', 'l', 'd', 'e', 'r', ' ', 'p', 'r', 'o', 'g', 'r', 'a', 'm'}));
}

TEST(Bestpack, RefusesAMissingOrMisSizedPicture) {
  struct Case {
    const char* name;
    long size;  // -1: missing
  } cases[] = {{"missing", -1},
               {"empty", 0},
               {"one byte short", raw::kFileSize - 1},
               {"one byte long", raw::kFileSize + 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchDir dir;
    if (c.size >= 0) dir.Write("VELK.RAW", Bytes(static_cast<std::size_t>(c.size), 0));
    auto run = RunProgram(PROGRAM_BESTPACK, dir.Path());
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find("VELK.RAW"), std::string::npos) << run.err;
    EXPECT_FALSE(dir.Exists("ENTRY.COM"));
  }
}

TEST(Bestpack, CommandLine) {
  const Bytes sample = testing_support::SamplePicture();
  std::string names;
  for (const bestpack::Packer& p : bestpack::Packers()) names += std::string(p.name) + "\n";
  struct Case {
    const char* name;
    std::vector<std::string> args;
    int exitCode;
    std::string outHas;  // standard output holds it (exactly, when `exactOut`)
    bool exactOut;
    std::string errHas;
    std::vector<std::string> written;  // files that must exist afterwards besides VELK.RAW
  };
  const Case cases[] = {
      {"help", {"--help"}, 0, "Usage: bestpack [OPTION]... [PICTURE [ENTRY.COM]]", false, "", {}},
      {"help names the exit codes",
       {"--help"},
       0,
       " 64  the command line is not understood",
       false,
       "",
       {}},
      {"help names the heat map", {"--help"}, 0, "  --heat-map=FILE.PNG  ", false, "", {}},
      {"help names the split", {"--help"}, 0, "  --split  ", false, "", {}},
      {"version", {"--version"}, 0, "bestpack ", false, "", {}},
      {"list of packers: the table, in order", {"--list-packers"}, 0, names, true, "", {}},
      {"unknown option",
       {"--fastest"},
       cli::kUsageExitCode,
       "",
       true,
       "unknown option '--fastest'",
       {}},
      {"too many paths", {"a", "b", "c"}, cli::kUsageExitCode, "", true, "too many arguments", {}},
      {"a picture path", {"VELK.RAW"}, 0, "smallest exact: kept", false, "", {"ENTRY.COM"}},
      {"both paths", {"VELK.RAW", "OUT.COM"}, 0, "smallest exact: kept", false, "", {"OUT.COM"}},
      {"a picture that is not there", {"OTHER.RAW"}, 1, "", true, "cannot read OTHER.RAW", {}},
      {"a budget below the range",
       {"--max-instructions=9000000"},
       cli::kUsageExitCode,
       "",
       true,
       "from 10000000 to 1000000000, not \"9000000\"",
       {}},
      {"a budget that is no number",
       {"--max-instructions=lots"},
       cli::kUsageExitCode,
       "",
       true,
       "not \"lots\"",
       {}},
      {"a small budget: the table shows instructions and DOSBox seconds",
       {"--max-instructions=20000000"},
       0,
       "instructions  DOSBox s",
       false,
       "",
       {"ENTRY.COM"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchDir dir;
    dir.Write("VELK.RAW", sample);
    std::vector<std::string> argv = {PROGRAM_BESTPACK};
    argv.insert(argv.end(), c.args.begin(), c.args.end());
    const auto run = RunCommand(argv, dir.Path());
    EXPECT_EQ(run.exitCode, c.exitCode) << run.out << run.err;
    if (c.exactOut) {
      EXPECT_EQ(run.out, c.outHas);
    } else {
      EXPECT_NE(run.out.find(c.outHas), std::string::npos) << run.out;
    }
    EXPECT_NE(run.err.find(c.errHas), std::string::npos) << run.err;
    std::vector<std::string> want = c.written;
    want.push_back("VELK.RAW");
    std::sort(want.begin(), want.end());
    EXPECT_EQ(dir.List(), want);
  }
}

}  // namespace
