// rgbcount run as a user runs it: exact console bytes and exit codes.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <functional>

#include "common/raw_picture.h"
#include "tests/support/pictures.h"
#include "tests/support/program_runner.h"
#include "tests/support/scratch_dir.h"

namespace {

using testing_support::Bytes;
using testing_support::RunProgram;
using testing_support::ScratchDir;

const std::string kStart =
    "\r\nZUB's fast RGB compare program.\r\n"
    "(NOTE: this version just counts errors. Use PIXVUE to see them).";
const std::string kReport =
    "\r\n\r\nRGB compare results:-\r\nCompared \"VELK.RAW\" against \"ENTRY.RAW\".\r\n";
const std::string kNoVelk = "\r\n**Error** Can't load \"VELK.RAW\" image\r\n";

std::string Report(const char* field) {
  return kStart + kReport + field + " incorrect pixel(s) found.\r\n";
}

// A picture with a few colours in a pattern, so that index and colour differ.
Bytes Reference() {
  Bytes pal(raw::kPaletteBytes, 0), px(raw::kPixelCount);
  for (int e = 0; e < 256; ++e)
    for (int c = 0; c < 3; ++c) pal[3 * e + c] = static_cast<std::uint8_t>((e * (c + 1)) & 63);
  for (std::size_t i = 0; i < px.size(); ++i) px[i] = static_cast<std::uint8_t>(i % 7 + 1);
  return testing_support::MakePicture(pal, px);
}

std::uint8_t& Pixel(Bytes& b, std::size_t i) { return b[raw::kPixelOffset + i]; }

struct Case {
  const char* name;
  std::function<void(Bytes& velk, Bytes& entry)> change;  // applied to two copies of Reference()
  std::string expectedOut;
  int expectedExit;
};

TEST(Rgbcount, ComparesByColour) {
  const Case cases[] = {
      {"identical", [](Bytes&, Bytes&) {}, Report("    0"), 0},
      {"one pixel", [](Bytes&, Bytes& e) { Pixel(e, 0) = 9; }, Report("    1"), 2},
      {"high bit of one palette byte",
       // Entry 3 is used by every seventh pixel: 64000 / 7 rounded up.
       [](Bytes&, Bytes& e) { e[3 * 3 + 1] ^= 0x80; }, Report(" 9143"), 2},
      {"unused entries differ",
       [](Bytes&, Bytes& e) {
         for (int i = 3 * 100; i < 768; ++i) e[i] ^= 0x55;
       },
       Report("    0"), 0},
      {"same colours, other order",
       [](Bytes&, Bytes& e) {
         // Swap entries 1 and 2 and renumber the pixels to match.
         for (int c = 0; c < 3; ++c) std::swap(e[3 + c], e[6 + c]);
         for (std::size_t i = 0; i < raw::kPixelCount; ++i) {
           std::uint8_t& p = Pixel(e, i);
           p = p == 1 ? 2 : p == 2 ? 1 : p;
         }
       },
       Report("    0"), 0},
      {"every pixel wrong",
       [](Bytes&, Bytes& e) {
         for (std::size_t i = 0; i < raw::kPixelCount; ++i) Pixel(e, i) = 200;
       },
       Report("64000"), 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchDir dir;
    Bytes velk = Reference(), entry = Reference();
    c.change(velk, entry);
    dir.Write("VELK.RAW", velk);
    dir.Write("ENTRY.RAW", entry);
    auto r = RunProgram(PROGRAM_RGBCOUNT, dir.Path());
    EXPECT_EQ(r.out, c.expectedOut);
    EXPECT_EQ(r.exitCode, c.expectedExit);
  }
}

TEST(Rgbcount, DoesNotOpenEntryRawWhenVelkRawFails) {
  ScratchDir dir;
  // Opening a FIFO for reading blocks until a writer comes: were ENTRY.RAW
  // opened, the run would hang and be killed.
  ASSERT_EQ(mkfifo(dir.File("ENTRY.RAW").c_str(), 0644), 0);
  auto r = RunProgram(PROGRAM_RGBCOUNT, dir.Path(), {}, 5);
  EXPECT_EQ(r.out, kStart + kNoVelk);
  EXPECT_EQ(r.exitCode, 1);
}

TEST(Rgbcount, FindsItsFilesWhateverTheirCase) {
  ScratchDir dir;
  Bytes velk = Reference(), entry = Reference();
  Pixel(entry, 5) = 0;
  dir.Write("velk.raw", velk);
  dir.Write("Entry.Raw", entry);
  auto r = RunProgram(PROGRAM_RGBCOUNT, dir.Path());
  EXPECT_EQ(r.out, Report("    1"));
  EXPECT_EQ(r.exitCode, 2);
}

}  // namespace
