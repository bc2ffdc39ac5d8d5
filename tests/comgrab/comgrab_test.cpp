// comgrab as a user runs it: ENTRY.COM in the current directory, ENTRY.RAW
// out, exit code and console texts.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "comgrab/emulated_pc.h"
#include "common/raw_picture.h"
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
    dir.Write("ENTRY.RAW", kStaleGrab);  // replaced by the new grab
    const auto run = RunProgram(kProgram, dir.Path());
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out,
              "ENTRY.COM: " + std::to_string(Code(kKeyGrab).size()) + " bytes, ran " +
                  std::to_string(kKeyGrab.size()) + " instructions.\n"
              "Grabbed the screen at the first key wait, in video mode 13h.\n"
              "The program ended by INT 21h function 4Ch, in text mode 03h.\n"
              "Wrote ENTRY.RAW (64768 bytes).\n");
    // The same picture the library grabs (whose exact content the library
    // tests check pixel by pixel).
    const emupc::RunResult lib = emupc::RunCom(Code(kKeyGrab));
    ASSERT_TRUE(lib.ok) << lib.message;
    EXPECT_EQ(dir.Read("ENTRY.RAW"), lib.grab) << name;
    std::vector<std::string> files = {"ENTRY.RAW", name};
    if (files[1] < files[0]) std::swap(files[0], files[1]);
    EXPECT_EQ(dir.List(), files);  // no temporary file left
  }
}

TEST(Comgrab, RunsTheLargestCom) {
  ScratchDir dir;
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
       "comgrab: ENTRY.COM: CPU exception 00h (divide error) at 0192:0103 after 3 "
       "instructions\n"},
      {"fault after the key wait", true, Code(Concat(kShowAndWait, kUnknownInterrupt)), 2,
       "comgrab: ENTRY.COM: unsupported interrupt INT 13h at 0192:010F after 8 instructions\n"},
      {"no key wait", true, Code(kNoKeyWait), 2,
       "comgrab: ENTRY.COM: the program ended (INT 20h) without waiting for a key after 5 "
       "instructions\n"},
      {"emulator crash", true, {0xF0, 0xA6}, 2,  // lock cmpsb: the emulator aborts on it
       "comgrab: ENTRY.COM: the CPU emulator crashed (signal 6) on the program's code, most "
       "likely an invalid instruction it cannot translate\n"},
      {"ends in mode 13h", true, Code(kEndsInMode13), 2,
       "comgrab: ENTRY.COM: the program ended (INT 20h) in video mode 13h, not in text mode "
       "03h after 5 instructions\n"},
  };
  for (const Case& c : cases) {
    for (const bool stale : {false, true}) {
      ScratchDir dir;
      if (c.writeCom) dir.Write("ENTRY.COM", c.com);
      if (stale) dir.Write("ENTRY.RAW", kStaleGrab);
      const auto run = RunProgram(kProgram, dir.Path());
      EXPECT_EQ(run.exitCode, c.exitCode) << c.name;
      EXPECT_EQ(run.out, "") << c.name;
      EXPECT_EQ(run.err, c.err + (stale ? "comgrab: removed the old ENTRY.RAW\n" : ""))
          << c.name;
      EXPECT_FALSE(dir.Exists("ENTRY.RAW")) << c.name << (stale ? ", stale grab" : "");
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
  EXPECT_NE(run.err.find("comgrab: cannot write ENTRY.RAW"), std::string::npos) << run.err;
}

}  // namespace
