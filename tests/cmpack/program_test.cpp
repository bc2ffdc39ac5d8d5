// The cmpack program: its command line, its files and its exit codes.
#include <gtest/gtest.h>

#include "cmpack/pack.h"
#include "common/command_line.h"
#include "common/raw_picture.h"
#include "tests/cmpack/stress_pictures.h"
#include "tests/support/program_runner.h"
#include "tests/support/scratch_dir.h"

namespace {

using testing_support::Bytes;
using testing_support::RunCommand;
using testing_support::ScratchDir;

// Runs cmpack with no paths at all, so it must find its picture and name its output itself, then
// holds the file and the console text against a direct PackPicture call on the same bytes.
TEST(CmpackProgram, WritesWhatTheCoreMakesUnderTheFixedNames) {
  ScratchDir dir;
  const Bytes picture = testing_support::SharedPicture("stb2-title");
  dir.Write("velk.raw", picture);  // found without regard to case
  const auto run = RunCommand({PROGRAM_CMPACK}, dir.Path());
  EXPECT_EQ(run.exitCode, 0) << run.err;
  ASSERT_TRUE(dir.Exists("ENTRY.COM"));
  const auto core = cmpack::PackPicture(picture);
  EXPECT_EQ(dir.Read("ENTRY.COM"), core.program);
  EXPECT_EQ(run.out, core.consoleOut);
  // An exact list, not just an existence check, so a temporary file left by the run fails here
  // too.
  EXPECT_EQ(dir.List(), (std::vector<std::string>{"ENTRY.COM", "velk.raw"}));
}

TEST(CmpackProgram, TakesBothPathsAndAThreadCount) {
  ScratchDir dir;
  dir.Write("in.raw", testing_support::ZeroPicture());
  const auto run = RunCommand({PROGRAM_CMPACK, "--threads=2", "in.raw", "out.com"}, dir.Path());
  EXPECT_EQ(run.exitCode, 0) << run.err;
  // PackPicture gets no thread count here, so equality also demands that two threads give the same
  // bytes as the default.
  EXPECT_EQ(dir.Read("out.com"), cmpack::PackPicture(testing_support::ZeroPicture()).program);
}

TEST(CmpackProgram, SaysWhenColoursCannotBeShown) {
  ScratchDir dir;
  // The picture is picked by its name in StressPictures; if none matched, VELK.RAW would not be
  // written and the run would have nothing to pack.
  for (const auto& p : cmpack_testing::StressPictures())
    if (p.name == "values-above-63") dir.Write("VELK.RAW", p.picture);
  const auto run = RunCommand({PROGRAM_CMPACK}, dir.Path());
  // Inexact colours still yield ENTRY.COM, with an exit code of their own; the kExitNoProgram
  // cases below must write nothing.
  EXPECT_EQ(run.exitCode, cmpack::kExitInexact);
  EXPECT_TRUE(dir.Exists("ENTRY.COM"));
  EXPECT_NE(run.err.find("above 63"), std::string::npos) << run.err;
}

// The budget chooses among the configurations, and the program says what
// its choice takes.
TEST(CmpackProgram, StaysWithinTheInstructionBudgetItIsGiven) {
  const Bytes picture = testing_support::SharedPicture("stb2-title");
  std::size_t largest = 0;
  for (const char* budget : {"1000000000", "50000000", "40000000"}) {
    SCOPED_TRACE(budget);
    ScratchDir dir;
    dir.Write("VELK.RAW", picture);
    const auto run =
        RunCommand({PROGRAM_CMPACK, std::string("--max-instructions=") + budget}, dir.Path());
    EXPECT_EQ(run.exitCode, 0) << run.err;
    packing::PackOptions options;
    options.maxInstructions = std::stoull(budget);
    const auto core = cmpack::PackPicture(picture, options);
    EXPECT_EQ(dir.Read("ENTRY.COM"), core.program);
    EXPECT_EQ(run.out, core.consoleOut);
    EXPECT_NE(run.out.find("s in DOSBox"), std::string::npos) << run.out;
    // A smaller budget never buys a smaller program.
    EXPECT_GE(core.program.size(), largest);
    largest = core.program.size();
  }
}

struct BadCase {
  const char* name;
  std::vector<std::string> args;
  Bytes input;  // written as VELK.RAW unless empty
  int exitCode;
  const char* says;  // on standard error
};

TEST(CmpackProgram, BadInputLeavesTheOldProgramUntouched) {
  const BadCase cases[] = {
      {"no picture", {}, {}, cmpack::kExitNoProgram, "cannot read VELK.RAW"},
      {"short picture", {}, Bytes(raw::kFileSize - 1, 0), cmpack::kExitNoProgram, "not 64767"},
      {"long picture", {}, Bytes(raw::kFileSize + 1, 0), cmpack::kExitNoProgram, "not 64769"},
      {"two bytes long", {}, Bytes(raw::kFileSize + 2, 0), cmpack::kExitNoProgram, "not 64770"},
      {"noise", {}, cmpack_testing::FullNoisePicture(), cmpack::kExitNoProgram, "more than"},
      {"unknown option", {"--fast"}, testing_support::ZeroPicture(), cli::kUsageExitCode, "fast"},
      {"bad thread count",
       {"--threads=many"},
       testing_support::ZeroPicture(),
       cli::kUsageExitCode,
       "many"},
      {"three paths", {"a", "b", "c"}, testing_support::ZeroPicture(), cli::kUsageExitCode, ""},
      {"budget below the range",
       {"--max-instructions=9999999"},
       testing_support::ZeroPicture(),
       cli::kUsageExitCode,
       "10000000 to 1000000000"},
      {"budget above the range",
       {"--max-instructions=1000000001"},
       testing_support::ZeroPicture(),
       cli::kUsageExitCode,
       "not \"1000000001\""},
      {"budget not a number",
       {"--max-instructions=1e8"},
       testing_support::ZeroPicture(),
       cli::kUsageExitCode,
       "1e8"},
      {"budget too small for any configuration",
       {"--max-instructions=10000000"},
       testing_support::ZeroPicture(),
       cmpack::kExitNoProgram,
       "the cheapest takes 11.1 M"},
  };
  for (const BadCase& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchDir dir;
    if (!c.input.empty()) dir.Write("VELK.RAW", c.input);
    dir.Write("ENTRY.COM", std::string("old program"));
    std::vector<std::string> argv = {PROGRAM_CMPACK};
    argv.insert(argv.end(), c.args.begin(), c.args.end());
    const auto run = RunCommand(argv, dir.Path());
    EXPECT_EQ(run.exitCode, c.exitCode) << run.err;
    EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
    const Bytes old = dir.Read("ENTRY.COM");
    EXPECT_EQ(std::string(old.begin(), old.end()), "old program");
    EXPECT_EQ(dir.List().size(), c.input.empty() ? 1u : 2u) << "a file was left behind";
  }
}

TEST(CmpackProgram, HelpAndVersion) {
  ScratchDir dir;
  const auto help = RunCommand({PROGRAM_CMPACK, "--help"}, dir.Path());
  EXPECT_EQ(help.exitCode, 0);
  EXPECT_NE(help.out.find("[PICTURE [ENTRY.COM]]"), std::string::npos);
  EXPECT_NE(help.out.find("64"), std::string::npos);
  const auto version = RunCommand({PROGRAM_CMPACK, "--version"}, dir.Path());
  EXPECT_EQ(version.exitCode, 0);
  EXPECT_EQ(version.out, cli::VersionText("cmpack"));
  EXPECT_TRUE(dir.List().empty());
}

}  // namespace
