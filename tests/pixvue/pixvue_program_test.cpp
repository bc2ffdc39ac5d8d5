// pixvue run as a user runs it where no window can be opened, and with files
// that fail to load: exact console bytes, exit codes, and what it says on
// standard error.
#include <gtest/gtest.h>

#include <algorithm>

#include "common/raw_picture.h"
#include "tests/support/pictures.h"
#include "tests/support/program_runner.h"
#include "tests/support/scratch_dir.h"

namespace {

using testing_support::Bytes;
using testing_support::RunProgram;
using testing_support::ScratchDir;

const std::string kStart = "\r\nZUB's 64768 byte image test suite V1.00";
const std::string kReportHead =
    "\r\nImage test suite V1.00 results:-\r\n\r\nCompared \"VELK.RAW\" against \"ENTRY.RAW\".\r\n";
const std::string kNoWindow = "pixvue: no window can be opened";

// No X or Wayland display to open a window on, nor a runtime folder to look
// for one in; SDL chooses its driver itself.
const std::vector<std::string> kNoDisplay = {
    "DISPLAY=", "WAYLAND_DISPLAY=", "SDL_VIDEODRIVER=", "XDG_RUNTIME_DIR="};

std::size_t Occurrences(const std::string& text, const std::string& what) {
  std::size_t n = 0;
  for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

TEST(PixvueProgram, WithoutADisplayStillComparesAndReports) {
  const Bytes velk = testing_support::SamplePicture();
  struct Case {
    const char* name;
    std::vector<std::size_t> changed;  // pixels given another colour in ENTRY.RAW
    std::string report;
    int exitCode;
  } cases[] = {
      {"identical", {}, kReportHead + "    0 incorrect pixel(s) found.\r\n", 0},
      {"three pixels differ",
       {0, 32000, 63999},
       kReportHead + "    3 incorrect pixel(s) found.\r\n",
       2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Bytes entry = velk;
    for (std::size_t i : c.changed) {
      // The next index whose colour is another.
      std::uint8_t& p = entry[raw::kPixelOffset + i];
      const std::uint8_t was = p;
      while (std::equal(&velk[3 * was], &velk[3 * was + 3], &velk[3 * p])) ++p;
    }
    ScratchDir dir;
    dir.Write("VELK.RAW", velk);
    dir.Write("ENTRY.RAW", entry);
    const auto r = RunProgram(PROGRAM_PIXVUE, dir.Path(), kNoDisplay, 60);
    EXPECT_EQ(r.out, kStart + c.report);
    EXPECT_EQ(r.exitCode, c.exitCode);
    EXPECT_EQ(Occurrences(r.err, kNoWindow), 1u) << r.err;
    // That one line and nothing else, from pixvue or the libraries below it.
    EXPECT_TRUE(r.err.starts_with(kNoWindow) && Occurrences(r.err, "\n") == 1) << r.err;
  }
}

}  // namespace
