// Both checkers share one loader and one load-failure exit: every file that
// is not exactly one picture is refused with the same texts and exit code 1,
// VELK.RAW first, before pixvue switches any mode (standard error then holds
// only the reason, nothing about a window).
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "common/raw_picture.h"
#include "tests/support/pictures.h"
#include "tests/support/program_runner.h"
#include "tests/support/scratch_dir.h"

namespace {

using testing_support::Bytes;
using testing_support::RunProgram;
using testing_support::ScratchDir;

const std::string kNoVelk = "\r\n**Error** Can't load \"VELK.RAW\" image\r\n";
const std::string kNoEntry = "\r\n**Error** Can't load \"ENTRY.RAW\" image\r\n";

struct Checker {
  const char* name;
  const char* program;
  std::string start;
};

const Checker kCheckers[] = {
    {"rgbcount", PROGRAM_RGBCOUNT,
     "\r\nZUB's fast RGB compare program.\r\n"
     "(NOTE: this version just counts errors. Use PIXVUE to see them)."},
    {"pixvue", PROGRAM_PIXVUE, "\r\nZUB's 64768 byte image test suite V1.00"},
};

// No X or Wayland display: were a mode switched, pixvue would say on
// standard error that no window can be opened.
const std::vector<std::string> kNoDisplay = {"DISPLAY=", "WAYLAND_DISPLAY=", "SDL_VIDEODRIVER="};

TEST(CheckersLoad, RefuseFilesThatAreNotOnePicture) {
  struct Case {
    const char* name;
    long velkSize, entrySize;  // -1: file missing; -2: a directory of that name
    const std::string& failure;
    std::string reason;  // on standard error, after the program's name
  } cases[] = {
      {"VELK.RAW missing", -1, raw::kFileSize, kNoVelk,
       "cannot read VELK.RAW (DOS error 2, file not found)"},
      {"VELK.RAW a directory", -2, raw::kFileSize, kNoVelk,
       "cannot read VELK.RAW: it is a directory, not a regular file (DOS error 5, access denied)"},
      {"VELK.RAW empty", 0, raw::kFileSize, kNoVelk,
       "VELK.RAW holds 0 bytes; a picture has exactly 64768"},
      {"ENTRY.RAW missing", raw::kFileSize, -1, kNoEntry,
       "cannot read ENTRY.RAW (DOS error 2, file not found)"},
      {"ENTRY.RAW one byte short", raw::kFileSize, raw::kFileSize - 1, kNoEntry,
       "ENTRY.RAW holds 64767 bytes; a picture has exactly 64768"},
      {"ENTRY.RAW one byte long", raw::kFileSize, raw::kFileSize + 1, kNoEntry,
       "ENTRY.RAW holds more than 64768 bytes; a picture has exactly 64768"},
      {"both wrong: VELK.RAW named first", raw::kFileSize + 1, 5, kNoVelk,
       "VELK.RAW holds more than 64768 bytes; a picture has exactly 64768"},
      {"VELK.RAW short, ENTRY.RAW missing", 3, -1, kNoVelk,
       "VELK.RAW holds 3 bytes; a picture has exactly 64768"},
  };
  for (const Checker& checker : kCheckers) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(checker.program) + ": " + c.name);
      ScratchDir dir;
      auto place = [&](const char* name, long size) {
        if (size == -2) std::filesystem::create_directory(dir.File(name));
        if (size >= 0) dir.Write(name, Bytes(static_cast<std::size_t>(size), 1));
      };
      place("VELK.RAW", c.velkSize);
      place("ENTRY.RAW", c.entrySize);
      auto r = RunProgram(checker.program, dir.Path(), kNoDisplay, 60);
      EXPECT_EQ(r.out, checker.start + c.failure);
      EXPECT_EQ(r.exitCode, 1);
      EXPECT_EQ(r.err, std::string(checker.name) + ": " + c.reason + "\n");
    }
  }
}

}  // namespace
