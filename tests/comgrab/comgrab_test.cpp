// comgrab as a user runs it: ENTRY.COM in the current directory, ENTRY.RAW
// out, exit code and console texts.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "common/raw_picture.h"
#include "emupc/emulated_pc.h"
#include "tests/comgrab/fixtures.h"
#include "tests/support/program_runner.h"
#include "tests/support/scratch_dir.h"

namespace {

using namespace comgrab_fixtures;
using testing_support::RunProgram;
using testing_support::ScratchDir;
using Bytes = std::vector<std::uint8_t>;

const std::string kProgram = PROGRAM_COMGRAB;

// What an old run left behind; a failed run must not leave it to be taken
// for this program's picture.
const Bytes kStaleGrab(raw::kFileSize, 0x77);

TEST(Comgrab, WritesThePictureAtTheKeyWaitAndReports) {
  for (const char* name : {"ENTRY.COM", "entry.com"}) {
    ScratchDir dir;
    dir.Write(name, Code(kKeyGrab));
    dir.Write("ENTRY.RAW", kStaleGrab);  // removed first, then the new grab is written
    const auto run = RunProgram(kProgram, dir.Path());
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.err, "comgrab: removed the old ENTRY.RAW\n");
    // The same picture the library grabs (whose exact content the library
    // tests check pixel by pixel).
    const emupc::RunResult lib = emupc::RunCom(Code(kKeyGrab));
    ASSERT_TRUE(lib.ok) << lib.message;
    EXPECT_EQ(run.out, "ENTRY.COM: " + std::to_string(Code(kKeyGrab).size()) + " bytes, ran " +
                           std::to_string(kKeyGrab.size()) +
                           " instructions.\n"
                           "Grabbed the screen when the program waited, " +
                           std::to_string(lib.msToWait) +
                           " ms (emulated) after its start, in video mode 13h; pressed space.\n"
                           "After the key the program ended by INT 21h function 4Ch, exit code "
                           "0, in text mode 03h.\n"
                           "Wrote ENTRY.RAW (64768 bytes).\n");
    EXPECT_EQ(dir.Read("ENTRY.RAW"), lib.grab) << name;
    std::vector<std::string> files = {"ENTRY.RAW", name};
    if (files[1] < files[0]) std::swap(files[0], files[1]);
    EXPECT_EQ(dir.List(), files);  // no temporary file left
  }
}

TEST(Comgrab, RunsTheLargestCom) {
  ScratchDir dir;
  // 65280 bytes is a 64 KB segment less the 256-byte PSP. The padding lies behind the ret, so it
  // only lengthens the file.
  Bytes com = Code(Concat(kShowAndWait, {{{0xC3}, "ret"}}));
  com.resize(emupc::kMaxComSize, 0x90);
  dir.Write("ENTRY.COM", com);
  const auto run = RunProgram(kProgram, dir.Path());
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_TRUE(dir.Exists("ENTRY.RAW"));
}

TEST(Comgrab, FailsWithoutAPictureOnBadInputOrABadRun) {
  struct Case {
    const char* name;
    bool writeCom;
    Bytes com;
    int exitCode;
    std::string err;
  } cases[] = {
      {"missing", false, {}, 1, "comgrab: cannot read ENTRY.COM (DOS error 2, file not found)\n"},
      {"empty", true, {}, 1, "comgrab: ENTRY.COM is empty\n"},
      {"too long", true, Bytes(emupc::kMaxComSize + 1, 0x90), 1,
       "comgrab: ENTRY.COM is longer than 65280 bytes, the most a .COM can hold\n"},
      {"fault", true, Code(kDivideError), 2,
       "comgrab: ENTRY.COM: CPU exception 00h (divide error) at 0191:0103 after 3 "
       "instructions\n"},
      {"no key wait", true, Code(kNoKeyWait), 2,
       "comgrab: ENTRY.COM: the program ended (INT 20h) without waiting for a key after 5 "
       "instructions\n"},
      {"emulator crash",
       true,
       {0xF0, 0xA6},
       2,  // lock cmpsb: the emulator aborts on it
       "comgrab: ENTRY.COM: the CPU emulator crashed (signal 6) on the program's code, most "
       "likely an invalid instruction it cannot translate\n"},
      {"key wait in text mode",
       true,
       {0x31, 0xC0, 0xCD, 0x16, 0xCD, 0x20},
       2,
       "comgrab: ENTRY.COM: the program waited in video mode 03h (for a key, or in a loop that "
       "changes nothing); only a picture in mode 13h is grabbed (at 0191:0102) after 1 "
       "instruction\n"},
      {"key wait after going back to text mode", true,
       Code({{{0xB8, 0x13, 0x00}, "mov ax, 13h"},
             {{0xCD, 0x10}, "int 10h"},
             {{0xB8, 0x03, 0x00}, "mov ax, 3"},
             {{0xCD, 0x10}, "int 10h"},
             {{0x30, 0xE4}, "xor ah, ah"},
             {{0xCD, 0x16}, "int 16h"},
             {{0xCD, 0x20}, "int 20h"}}),
       2,
       "comgrab: ENTRY.COM: the program waited in video mode 03h (for a key, or in a loop that "
       "changes nothing); only a picture in mode 13h is grabbed (at 0191:010C) after 5 "
       "instructions\n"},
  };
  for (const Case& c : cases) {
    for (const bool stale : {false, true}) {
      ScratchDir dir;
      if (c.writeCom) dir.Write("ENTRY.COM", c.com);
      if (stale) dir.Write("ENTRY.RAW", kStaleGrab);
      const auto run = RunProgram(kProgram, dir.Path());
      EXPECT_EQ(run.exitCode, c.exitCode) << c.name;
      EXPECT_EQ(run.out, "") << c.name;
      // A program that cannot be read touches nothing; once it is read, an
      // old grab is removed before the run.
      const bool read = c.writeCom;
      const std::string removed = stale && read ? "comgrab: removed the old ENTRY.RAW\n" : "";
      EXPECT_EQ(run.err.substr(0, removed.size() + c.err.size()), removed + c.err) << c.name;
      EXPECT_EQ(dir.Exists("ENTRY.RAW"), stale && !read) << c.name << (stale ? ", stale grab" : "");
    }
  }
}

// After the key: the grab is written however the program ended, the end
// state is reported, and --fail-on makes the states it names a failure (exit
// 2, no picture).
TEST(Comgrab, ReportsHowTheProgramEndedAfterTheKey) {
  struct Case {
    const char* name;
    Fixture after;  // after kShowAndWait
    std::vector<std::string> args;
    int exitCode;
    const char* report;  // in standard output (exit 0) or standard error (exit 2)
  } cases[] = {
      {"text mode",
       {{{0xC3}, "ret"}},
       {},
       0,
       "After the key the program ended by a return to the INT 20h at PSP:0000, in text mode "
       "03h.\n"},
      {"mode 13h kept",
       {{{0xB8, 0x13, 0x00}, "mov ax, 13h"}, {{0xCD, 0x10}, "int 10h"}, {{0xC3}, "ret"}},
       {},
       0,
       "After the key the program ended by a return to the INT 20h at PSP:0000, in video mode "
       "13h (text mode not restored).\n"},
      {"mode 13h kept, failing",
       {{{0xB8, 0x13, 0x00}, "mov ax, 13h"}, {{0xCD, 0x10}, "int 10h"}, {{0xC3}, "ret"}},
       {"--fail-on=mode13h"},
       2,
       "comgrab: ENTRY.COM: After the key the program ended by a return to the INT 20h at "
       "PSP:0000, in video mode 13h (text mode not restored) (a failure by --fail-on); no "
       "picture written\n"},
      {"exit code 3",
       {{{0xB8, 0x03, 0x4C}, "mov ax, 4C03h"}, {{0xCD, 0x21}, "int 21h"}},
       {"--fail-on=hang,fault"},
       0,
       "After the key the program ended by INT 21h function 4Ch, exit code 3, in text mode "
       "03h.\n"},
      {"exit code 3, failing",
       {{{0xB8, 0x03, 0x4C}, "mov ax, 4C03h"}, {{0xCD, 0x21}, "int 21h"}},
       {"--fail-on=exitcode"},
       2,
       "comgrab: ENTRY.COM: After the key the program ended by INT 21h function 4Ch, exit code "
       "3, in text mode 03h (a failure by --fail-on); no picture written\n"},
      {"a fault after the key",
       kUnknownInterrupt,
       {},
       0,
       "After the key: unsupported interrupt INT 13h at 0191:010F.\n"},
      {"a fault after the key, failing",
       kUnknownInterrupt,
       {"--fail-on=all"},
       2,
       "comgrab: ENTRY.COM: After the key: unsupported interrupt INT 13h at 0191:010F (a "
       "failure by --fail-on); no picture written\n"},
      {"waiting for another key",
       {{{0x30, 0xE4}, "xor ah, ah"}, {{0xCD, 0x16}, "int 16h"}},
       {"--fail-on=hang"},
       2,
       "comgrab: ENTRY.COM: After the key the program hung: the program waits again after the "
       "key (at 0191:0110) (a failure by --fail-on); no picture written\n"},
  };
  for (const Case& c : cases) {
    ScratchDir dir;
    dir.Write("ENTRY.COM", Code(Concat(kShowAndWait, c.after)));
    std::vector<std::string> argv = {kProgram};
    argv.insert(argv.end(), c.args.begin(), c.args.end());
    const auto run = testing_support::RunCommand(argv, dir.Path());
    EXPECT_EQ(run.exitCode, c.exitCode) << c.name << ": " << run.err;
    if (c.exitCode == 0) {
      EXPECT_NE(run.out.find(c.report), std::string::npos) << c.name << ": " << run.out;
      EXPECT_TRUE(dir.Exists("ENTRY.RAW")) << c.name;
    } else {
      EXPECT_EQ(run.err, c.report) << c.name;
      EXPECT_FALSE(dir.Exists("ENTRY.RAW")) << c.name;
    }
  }
}

TEST(Comgrab, FailsWhenThePictureCannotBeWritten) {
  ScratchDir dir;
  dir.Write("ENTRY.COM", Code(kKeyGrab));
  ASSERT_TRUE(std::filesystem::create_directory(dir.File("ENTRY.RAW")));
  const auto run = RunProgram(kProgram, dir.Path());
  EXPECT_EQ(run.exitCode, 3);
  EXPECT_EQ(run.out, "");
  // A directory in its place is refused before the run.
  EXPECT_EQ(run.err,
            "comgrab: cannot write ENTRY.RAW: it is a directory, not a regular file (DOS error 5, "
            "access denied)\n");
}

}  // namespace

namespace {

// Programs that show the same picture on every PC, and programs whose picture
// depends on what the reference PC happens to leave zero.
TEST(Comgrab, WarnsWhenThePictureDependsOnZeroedMemoryOrRegisters) {
  // Leaves ES:DI at A000:0000, the first pixel of mode 13h. The colour part that follows must set
  // AL and keep ES and DI, because the stosb that opens the last part writes AL there.
  const Fixture show = {{{0xB8, 0x13, 0x00}, "mov ax, 13h"},
                        {{0xCD, 0x10}, "int 10h"},
                        {{0x68, 0x00, 0xA0}, "push word 0A000h"},
                        {{0x07}, "pop es"},
                        {{0x31, 0xFF}, "xor di, di"}};
  // Clearing AH selects function 00h of INT 16h, which waits for a key. The return to mode 03h is
  // needed because a program that ends in mode 13h counts as a failed run.
  const Fixture wait = {{{0xAA}, "stosb"},         {{0x30, 0xE4}, "xor ah, ah"},
                        {{0xCD, 0x16}, "int 16h"}, {{0xB8, 0x03, 0x00}, "mov ax, 3"},
                        {{0xCD, 0x10}, "int 10h"}, {{0xC3}, "ret"}};
  struct Case {
    const char* name;
    Fixture colour;  // leaves the pixel's colour in AL
    bool warns;
  } cases[] = {
      {"colour from the program itself", {{{0xB0, 0x0F}, "mov al, 0Fh"}}, false},
      {"colour from memory past the program", {{{0xA0, 0x00, 0x80}, "mov al, [8000h]"}}, true},
      {"colour from the upper half of EBX",
       {{{0x66, 0x89, 0xD8}, "mov eax, ebx"}, {{0x66, 0xC1, 0xE8, 0x10}, "shr eax, 16"}},
       true},
  };
  for (const Case& c : cases) {
    ScratchDir dir;
    dir.Write("ENTRY.COM", Code(Concat(Concat(show, c.colour), wait)));
    const auto run = RunProgram(kProgram, dir.Path());
    // The warning does not make the run fail: the grab is written and the exit code stays 0 in all
    // three cases.
    EXPECT_EQ(run.exitCode, 0) << c.name << ": " << run.err;
    EXPECT_TRUE(dir.Exists("ENTRY.RAW")) << c.name;
    EXPECT_EQ(run.err, c.warns ? "comgrab: warning: ENTRY.COM relies on zeroed memory or "
                                 "registers; a real PC may show otherwise\n"
                               : "")
        << c.name;
  }
}

// comgrab killed while the program runs: no emulator process stays behind
// and no picture is left.
TEST(Comgrab, EndsItsEmulatorAndLeavesNoPictureWhenKilled) {
  // SIGTERM and SIGINT can be caught, SIGKILL cannot, so for the last one the emulator's end
  // cannot rest on a handler in comgrab.
  for (const int sig : {SIGTERM, SIGINT, SIGKILL}) {
    ScratchDir dir;
    dir.Write("ENTRY.COM", Code(kSpin));
    dir.Write("ENTRY.RAW", kStaleGrab);
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    // The forked copy leaves only through execl or _exit; _exit skips the exit handlers and
    // buffered output copied from the test process, and 127 is the shell's code for a command that
    // could not be run.
    if (pid == 0) {
      if (chdir(dir.Path().c_str()) != 0) _exit(127);
      const int null = open("/dev/null", O_WRONLY);
      dup2(null, STDERR_FILENO);
      execl(kProgram.c_str(), kProgram.c_str(), static_cast<char*>(nullptr));
      _exit(127);
    }
    // Wait for the emulator child to appear.
    pid_t child = 0;
    for (int i = 0; i < 200 && child == 0; ++i) {
      usleep(10000);
      // Lists the children of comgrab's main thread, whose thread id equals the process id. While
      // the list is empty the read leaves child at 0 and the loop goes on; a child forked by
      // another thread would not appear here.
      std::ifstream children("/proc/" + std::to_string(pid) + "/task/" + std::to_string(pid) +
                             "/children");
      children >> child;
    }
    ASSERT_NE(child, 0) << "no emulator child seen";
    EXPECT_FALSE(dir.Exists("ENTRY.RAW")) << "the old picture is removed before the run";
    ASSERT_EQ(kill(pid, sig), 0);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    // Comgrab must die of the signal itself; if it cleaned up in a handler and then exited with a
    // code, this would fail.
    EXPECT_TRUE(WIFSIGNALED(status)) << sig;
    bool gone = false;
    for (int i = 0; i < 200 && !gone; ++i) {
      // The third field is the process state. A file that cannot be read means the process has
      // gone, and Z means it is dead but not yet reaped by whichever process inherited it, which
      // the test cannot do itself. The name is read as one word, so the check relies on a process
      // name without spaces.
      std::ifstream stat("/proc/" + std::to_string(child) + "/stat");
      std::string pidText, comm, state;
      gone = !(stat >> pidText >> comm >> state) || state == "Z";
      if (!gone) usleep(10000);
    }
    EXPECT_TRUE(gone) << "the emulator child outlived comgrab (signal " << sig << ")";
    EXPECT_FALSE(dir.Exists("ENTRY.RAW"));
  }
}

// Under an address-space limit of 400 MB the emulator still starts and runs.
TEST(Comgrab, RunsUnderATightAddressSpaceLimit) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "AddressSanitizer reserves far more address space than the limit";
#endif
  ScratchDir dir;
  dir.Write("ENTRY.COM", Code(kKeyGrab));
  // ulimit -v counts units of 1024 bytes and the limit is kept through exec. The shell takes the
  // argument after the script as $0, here the path of comgrab, and exec lets comgrab replace the
  // shell so the exit code is its own.
  const auto run = testing_support::RunCommand(
      {"/bin/sh", "-c", "ulimit -v 400000 && exec \"$0\"", kProgram}, dir.Path());
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_TRUE(dir.Exists("ENTRY.RAW"));
}

// The command line: paths in place of the fixed names, the time limit, and
// what it refuses before anything is run or removed.
TEST(Comgrab, CommandLine) {
  struct Case {
    const char* what;
    std::vector<std::string> args;
    int exitCode;
    const char* errStart;  // "" when standard error must be empty
    const char* writes;    // the grab file expected afterwards, or nullptr
  } cases[] = {
      {"paths", {"PROG.COM", "OUT.RAW"}, 0, "", "OUT.RAW"},
      {"a time limit", {"--time-limit=5", "PROG.COM"}, 0, "", "ENTRY.RAW"},
      {"a zero time limit", {"--time-limit=0", "PROG.COM"}, 64, "comgrab: --time-limit", nullptr},
      {"a time limit that is no number",
       {"--time-limit", "soon", "PROG.COM"},
       64,
       "comgrab: --time-limit",
       nullptr},
      {"an unknown option", {"--fast"}, 64, "comgrab: unknown option '--fast'", nullptr},
      {"a key", {"--key=Enter", "PROG.COM"}, 0, "", "ENTRY.RAW"},
      {"an unknown key",
       {"--key=f13", "PROG.COM"},
       64,
       "comgrab: --key needs one of space",
       nullptr},
      {"an unknown end state",
       {"--fail-on=hang,late", "PROG.COM"},
       64,
       "comgrab: --fail-on",
       nullptr},
      {"an empty end state list", {"--fail-on=", "PROG.COM"}, 64, "comgrab: --fail-on", nullptr},
      {"three paths", {"A", "B", "C"}, 64, "comgrab: too many arguments", nullptr},
  };
  for (const Case& c : cases) {
    ScratchDir dir;
    dir.Write("PROG.COM", Code(kKeyGrab));
    std::vector<std::string> argv = {kProgram};
    argv.insert(argv.end(), c.args.begin(), c.args.end());
    const auto run = testing_support::RunCommand(argv, dir.Path());
    EXPECT_EQ(run.exitCode, c.exitCode) << c.what << ": " << run.err;
    if (*c.errStart == '\0') {
      EXPECT_EQ(run.err, "") << c.what;
    } else {
      EXPECT_EQ(run.err.rfind(c.errStart, 0), 0u) << c.what << ": " << run.err;
    }
    const std::vector<std::string> expected = c.writes
                                                  ? std::vector<std::string>{c.writes, "PROG.COM"}
                                                  : std::vector<std::string>{"PROG.COM"};
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(dir.Path()))
      names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    std::vector<std::string> sortedExpected = expected;
    std::sort(sortedExpected.begin(), sortedExpected.end());
    EXPECT_EQ(names, sortedExpected) << c.what;
    if (c.writes) {
      EXPECT_EQ(std::filesystem::file_size(dir.File(c.writes)), raw::kFileSize) << c.what;
    }
  }
}

TEST(Comgrab, HelpAndVersion) {
  // No ENTRY.COM is provided, so both options must be answered without a program file to run.
  ScratchDir dir;
  const auto help = testing_support::RunCommand({kProgram, "--help"}, dir.Path());
  EXPECT_EQ(help.exitCode, 0);
  EXPECT_EQ(help.out.rfind("Usage: comgrab [OPTION]... [ENTRY.COM [ENTRY.RAW]]\n", 0), 0u)
      << help.out;
  EXPECT_NE(help.out.find("--time-limit=SECONDS"), std::string::npos);
  EXPECT_NE(help.out.find("Exit codes:"), std::string::npos);
  const auto version = testing_support::RunCommand({kProgram, "--version"}, dir.Path());
  EXPECT_EQ(version.exitCode, 0);
  EXPECT_EQ(version.out.rfind("comgrab ", 0), 0u) << version.out;
  EXPECT_EQ(version.err, "");
}

}  // namespace
