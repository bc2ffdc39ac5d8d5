// genpack as a user runs it: no arguments, fixed file names in the current
// directory, the exact console bytes and exit codes, and what is left on disk.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <random>
#include <string>
#include <vector>

#include "common/raw_picture.h"
#include "genpack/bit_routines.h"
#include "genpack/palette_decoder.h"
#include "genpack/pixel_decoder.h"
#include "genpack/startup_code.h"
#include "tests/support/pictures.h"
#include "tests/support/program_runner.h"
#include "tests/support/scratch_dir.h"

namespace {

using testing_support::Bytes;
using testing_support::RunProgram;
using testing_support::ScratchDir;

// A small picture: a few colours in a band of rows 50 to 59.
Bytes SmallPicture() {
  // Each band pixel is 1 to 7 and all others stay 0, so the painted range starts exactly at pixel
  // 50 * 320 = 16000. Entry 0 stays black, and the components stay within 0 to 63: for k = 7 the
  // entry is 56, 7, 20.
  Bytes picture(raw::kFileSize, 0);
  for (int k = 1; k < 8; ++k) {
    picture[3 * k] = static_cast<std::uint8_t>(8 * k);
    picture[3 * k + 1] = static_cast<std::uint8_t>(63 - 8 * k);
    picture[3 * k + 2] = 20;
  }
  for (int i = 50 * 320; i < 60 * 320; ++i)
    picture[raw::kPixelOffset + i] = static_cast<std::uint8_t>(1 + (i / 7 + i / 320) % 7);
  return picture;
}

// The progress output: decimal positions, each followed by CR, rising,
// starting at `first`.
void ExpectOnlyProgress(const std::string& out, unsigned first) {
  // A failed ASSERT returns only from this helper, so the calling test still runs its later
  // checks.
  ASSERT_FALSE(out.empty());
  // With a CR as the last character, the find in the loop succeeds for every number; trailing text
  // without its CR fails here.
  ASSERT_EQ(out.back(), '\r');
  long previous = -1;
  std::size_t at = 0;
  while (at < out.size()) {
    const std::size_t cr = out.find('\r', at);
    ASSERT_NE(cr, std::string::npos);
    const std::string number = out.substr(at, cr - at);
    // The checks for empty and non-digit text must come before std::stol, which throws on text it
    // cannot convert.
    ASSERT_FALSE(number.empty());
    ASSERT_EQ(number.find_first_not_of("0123456789"), std::string::npos) << number;
    ASSERT_TRUE(number == "0" || number[0] != '0') << number;
    const long pos = std::stol(number);
    // Only the first number meets a negative previous, because a string of digits cannot give a
    // negative position.
    if (previous < 0) {
      EXPECT_EQ(pos, static_cast<long>(first));
    }
    ASSERT_GT(pos, previous);
    previous = pos;
    at = cr + 1;
  }
}

TEST(GenpackProgram, SuccessPrintsOnlyTheProgressCounter) {
  ScratchDir dir;
  dir.Write("velk.raw", SmallPicture());
  const auto r = RunProgram(PROGRAM_GENPACK, dir.Path());
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_EQ(r.err, "");
  ExpectOnlyProgress(r.out, 50 * 320);
  EXPECT_EQ(dir.List(), (std::vector<std::string>{"entry.com", "velk.raw"}));
  // The file must be larger than the four code blocks together, so it has to hold more than the
  // routines.
  EXPECT_GT(dir.Read("entry.com").size(),
            BlockSize(genpack::StartupCodeRows()) + BlockSize(genpack::PaletteDecoderRows()) +
                BlockSize(genpack::PixelDecoderRows()) + BlockSize(genpack::BitRoutineRows()));
}

TEST(GenpackProgram, ReadsTheSampleInAnyCaseAndIgnoresExtraBytes) {
  ScratchDir exact, longer;
  Bytes picture = testing_support::SamplePicture();
  exact.Write("VELK.RAW", picture);
  // The tail is added after the exact file is written, so both files share the whole sample and
  // differ only in the case of the name and these 1000 bytes.
  picture.insert(picture.end(), 1000, 0x77);
  longer.Write("velk.raw", picture);
  const auto a = RunProgram(PROGRAM_GENPACK, exact.Path());
  const auto b = RunProgram(PROGRAM_GENPACK, longer.Path());
  EXPECT_EQ(a.exitCode, 0);
  EXPECT_EQ(b.exitCode, 0);
  EXPECT_EQ(a.out, b.out);
  ASSERT_TRUE(exact.Exists("entry.com"));
  EXPECT_EQ(exact.Read("entry.com"), longer.Read("entry.com"));
}

TEST(GenpackProgram, FileFailures) {
  struct Case {
    const char* name;
    std::function<void(const ScratchDir&)> setUp;
    std::string out;
    int exitCode;
    std::string err;  // the file layer's reason, on standard error
  };
  // The lambdas below capture this picture by reference, so it must live as long as the cases are
  // used.
  const Bytes picture = SmallPicture();
  // In each row the exit code equals the number in the runtime error text, and the two files that
  // are too short leave standard error empty.
  const Case cases[] = {
      {"no velk.raw", [](const ScratchDir&) {}, "Runtime error 002 at opening velk.raw.\r\n", 2,
       "genpack: cannot read velk.raw (DOS error 2, file not found)\n"},
      {"64767 bytes",
       [&](const ScratchDir& d) { d.Write("velk.raw", Bytes(picture.begin(), picture.end() - 1)); },
       "Runtime error 100 at reading velk.raw.\r\n", 100, ""},
      {"palette only",
       [&](const ScratchDir& d) {
         d.Write("velk.raw", Bytes(picture.begin(), picture.begin() + 768));
       },
       "Runtime error 100 at reading velk.raw.\r\n", 100, ""},
      {"velk.raw a directory",
       [](const ScratchDir& d) { ::mkdir(d.File("velk.raw").c_str(), 0755); },
       "Runtime error 005 at opening velk.raw.\r\n", 5,
       "genpack: cannot read velk.raw: it is a directory, not a regular file (DOS error 5, access "
       "denied)\n"},
      // entry.com cannot be made: reported at the first progress output.
      {"entry.com a directory",
       [&](const ScratchDir& d) {
         // The picture itself is valid, so the expected output has the first position, 16000,
         // ahead of the error text.
         d.Write("velk.raw", picture);
         ::mkdir(d.File("entry.com").c_str(), 0755);
       },
       std::to_string(50 * 320) + "\rRuntime error 005 at creating entry.com.\r\n", 5,
       "genpack: cannot write entry.com: it is a directory, not a regular file (DOS error 5, "
       "access denied)\n"},
  };
  for (const Case& c : cases) {
    ScratchDir dir;
    c.setUp(dir);
    // Taken after setUp, so the files and directories a case prepares are expected to remain,
    // while anything the program adds or removes shows up as a difference.
    const auto before = dir.List();
    const auto r = RunProgram(PROGRAM_GENPACK, dir.Path());
    EXPECT_EQ(r.out, c.out) << c.name;
    EXPECT_EQ(r.exitCode, c.exitCode) << c.name;
    EXPECT_EQ(r.err, c.err) << c.name;
    EXPECT_EQ(dir.List(), before) << c.name << ": nothing may be left behind";
  }
}

TEST(GenpackProgram, TooLargeKeepsTheOldEntryCom) {
  Bytes picture(raw::kFileSize, 0);
  std::mt19937 random(99);
  // Starting at 3 leaves entry 0 black. The pixels below are 1 to 255, never 0, so painting starts
  // at pixel 0 and so does the progress. Noise offers hardly any matches: at 10 bits for a
  // literal, 64000 pixels need about 80000 bytes, more than the 65536 of a segment.
  for (std::size_t i = 3; i < raw::kPaletteBytes; ++i) picture[i] = random() % 64;
  for (std::size_t i = 0; i < raw::kPixelCount; ++i)
    picture[raw::kPixelOffset + i] = static_cast<std::uint8_t>(1 + random() % 255);
  ScratchDir dir;
  dir.Write("velk.raw", picture);
  const std::string kOlder = "an older result";
  dir.Write("entry.com", kOlder);
  const auto r = RunProgram(PROGRAM_GENPACK, dir.Path());
  EXPECT_EQ(r.exitCode, 1);
  const std::size_t message = r.out.find("entry.com would not fit one .COM segment");
  // The test has to stop if the message is missing, because substr with npos would pass the whole
  // output on. Cutting at the message also checks that it directly follows the CR of the last
  // position.
  ASSERT_NE(message, std::string::npos) << r.out;
  ExpectOnlyProgress(r.out.substr(0, message), 0);
  EXPECT_EQ(r.out.substr(r.out.size() - 2), "\r\n");
  EXPECT_EQ(dir.List(), (std::vector<std::string>{"entry.com", "velk.raw"}));
  EXPECT_EQ(dir.Read("entry.com"), Bytes(kOlder.begin(), kOlder.end()));
}

TEST(GenpackProgram, WarnsOnStandardErrorAndStillWrites) {
  Bytes picture = SmallPicture();
  // The band covers 10 * 320 = 3200 pixels; the other 64000 - 3200 = 60800 use entry 0, which is
  // the count the warning must give.
  picture[0] = 30;  // entry 0 not black
  ScratchDir dir;
  dir.Write("velk.raw", picture);
  const auto r = RunProgram(PROGRAM_GENPACK, dir.Path());
  EXPECT_EQ(r.exitCode, 0);
  ExpectOnlyProgress(r.out, 50 * 320);
  EXPECT_EQ(r.err,
            "genpack: warning: entry.com will not show the picture exactly: 60800 pixels will "
            "come out in a wrong colour (palette entry 0 is not black).\n");
  EXPECT_TRUE(dir.Exists("entry.com"));
}

}  // namespace
