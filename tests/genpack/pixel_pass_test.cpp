// The pixel pass and the main flow in-process: the painted range, the token
// loop with its progress counter, the open cases, the pending output error,
// the warning about colours the program cannot show, the size limit.
#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "genpack/bit_routines.h"
#include "genpack/driver.h"
#include "genpack/pixel_pass.h"
#include "genpack/startup_code.h"
#include "genpack/work_picture.h"
#include "tests/genpack/test_bits.h"

namespace genpack {
namespace {

using genpack_test::Bytes;
using genpack_test::FromBits;

class CapturedConsole : public ConsoleSink {
 public:
  void Write(std::string_view bytes) override { text.append(bytes); }
  std::string text;
};

TEST(ProgressCounter, PositionsInDecimalEachEndedByCarriageReturn) {
  CapturedConsole console;
  {
    ProgressCounter progress(&console, std::chrono::milliseconds(0));
    for (std::uint16_t pos : {0, 7, 10, 12345, 65535}) progress.Show(pos);
  }  // flushes at the end
  EXPECT_EQ(console.text, "0\r7\r10\r12345\r65535\r");
}

TEST(FindPaintedRange, Cases) {
  struct Case {
    std::vector<std::pair<std::size_t, std::uint8_t>> pixels;
    std::uint16_t start, end;
  };
  const Case cases[] = {
      {{{0, 1}, {63999, 2}}, 0, 64000}, {{{320, 9}}, 320, 321},     {{}, 0, 0},
      {{{63999, 1}}, 63999, 64000},     {{{5, 1}, {70, 1}}, 5, 71},
  };
  for (const Case& c : cases) {
    auto picture = std::make_unique<WorkPicture>();
    for (auto [i, v] : c.pixels) picture->Pixels()[i] = v;
    FindPaintedRange(*picture);
    EXPECT_EQ(picture->paintStart, c.start);
    EXPECT_EQ(picture->paintEnd, c.end);
  }
}

struct Encoded {
  std::string console;
  std::uint16_t tokenCount = 0;
  Bytes stream;
};

Encoded Encode(const std::vector<std::pair<std::size_t, std::uint8_t>>& pixels) {
  auto picture = std::make_unique<WorkPicture>();
  for (auto [i, v] : pixels) picture->Pixels()[i] = v;
  CapturedConsole console;
  Encoded result;
  CodeImage image;
  {
    ProgressCounter progress(&console);
    EXPECT_EQ(EncodePixels(image, result.tokenCount, *picture, {&progress, 0}),
              PixelPassStatus::Done);
  }
  result.console = console.text;
  result.stream = image.FinishImage();
  return result;
}

TEST(EncodePixels, TokensAndProgress) {
  // Twenty equal pixels at the start: a run of 17, then a copy of 3 at
  // distance 3 (distance value 0).
  std::vector<std::pair<std::size_t, std::uint8_t>> twenty;
  for (std::size_t i = 0; i < 20; ++i) twenty.push_back({i, 7});
  Encoded e = Encode(twenty);
  EXPECT_EQ(e.tokenCount, 2);
  EXPECT_EQ(e.console, "0\r17\r");
  EXPECT_EQ(e.stream, FromBits("1100 1111 00000111 00 000 0000"));

  // Two equal pixels alone, far into the picture: one run of 2.
  e = Encode({{5000, 3}, {5001, 3}});
  EXPECT_EQ(e.tokenCount, 1);
  EXPECT_EQ(e.console, "5000\r");
  EXPECT_EQ(e.stream, FromBits("1100 0000 00000011"));

  // The worked example: 79 bits.
  std::vector<std::pair<std::size_t, std::uint8_t>> mirrored;
  const std::uint8_t values[] = {10, 20, 30, 40, 50, 60, 60, 50, 40, 30, 20, 10};
  for (std::size_t i = 0; i < 12; ++i) mirrored.push_back({i, values[i]});
  e = Encode(mirrored);
  EXPECT_EQ(e.tokenCount, 7);
  EXPECT_EQ(e.console, "0\r1\r2\r3\r4\r5\r7\r");
  EXPECT_EQ(e.stream, (Bytes{0x82, 0xA1, 0x48, 0x7A, 0x28, 0x8C, 0xB0, 0x0F, 0x38, 0x90}));

  // Nothing painted: no token, no output.
  e = Encode({});
  EXPECT_EQ(e.tokenCount, 0);
  EXPECT_EQ(e.console, "");
  EXPECT_TRUE(e.stream.empty());
}

Bytes BlackPicture() { return Bytes(raw::kFileSize, 0); }

void SetEntry(Bytes& picture, int k, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  picture[3 * k] = r;
  picture[3 * k + 1] = g;
  picture[3 * k + 2] = b;
}

TEST(PackPicture, NothingToDrawGivesTheShortProgram) {
  // All pixels 0; and a picture whose only used colour equals entry 0.
  Bytes joined = BlackPicture();
  SetEntry(joined, 9, 0, 0, 0);
  for (int i = 0; i < 500; ++i) joined[raw::kPixelOffset + 100 + i] = 9;
  for (const Bytes& picture : {BlackPicture(), joined}) {
    CapturedConsole console;
    const RunReport r = RunPacker(picture, {&console, 0});
    EXPECT_EQ(r.status, RunReport::Status::Written);
    EXPECT_EQ(r.result.exitCode, 0);
    EXPECT_EQ(r.paletteCount, 1);
    EXPECT_EQ(r.tokenCount, 0);
    EXPECT_EQ(r.result.program.size(),  // start-up code, exit and bit routines
              BlockSize(StartupCodeRows()) + BlockSize(BitRoutineRows()));
    EXPECT_EQ(console.text, "");
    EXPECT_EQ(r.result.consoleOut, "");
    EXPECT_EQ(r.result.consoleErr, "");
  }
}

TEST(PackPicture, PendingOutputErrorStopsAtTheFirstProgressOutput) {
  Bytes picture = BlackPicture();
  SetEntry(picture, 1, 63, 63, 63);
  picture[raw::kPixelOffset + 1000] = 1;
  picture[raw::kPixelOffset + 2000] = 1;
  CapturedConsole console;
  RunReport r = RunPacker(picture, {&console, 5});
  EXPECT_EQ(r.status, RunReport::Status::OutputError);
  EXPECT_EQ(r.result.exitCode, 5);
  EXPECT_EQ(console.text, "1000\r");
  EXPECT_EQ(r.result.consoleOut, "Runtime error 005 at creating entry.com.\r\n");
  EXPECT_TRUE(r.result.program.empty());

  // With nothing to draw there is no progress output; the error still stops the run.
  CapturedConsole quiet;
  r = RunPacker(BlackPicture(), {&quiet, 2});
  EXPECT_EQ(r.status, RunReport::Status::OutputError);
  EXPECT_EQ(r.result.exitCode, 2);
  EXPECT_EQ(quiet.text, "");
  EXPECT_EQ(r.result.consoleOut, "Runtime error 002 at creating entry.com.\r\n");
}

TEST(PackPicture, WarnsAboutColoursThatCannotBeShown) {
  Bytes picture = BlackPicture();
  SetEntry(picture, 0, 10, 0, 0);  // not black: every index-0 pixel shows wrong
  SetEntry(picture, 1, 1, 2, 3);
  for (int i = 0; i < 1000; ++i) picture[raw::kPixelOffset + i] = 1;
  RunReport r = RunPacker(picture);
  EXPECT_EQ(r.status, RunReport::Status::Written);
  EXPECT_EQ(r.result.exitCode, 0);
  EXPECT_EQ(r.result.claimedWrongPixels, 63000u);
  EXPECT_EQ(r.result.consoleErr,
            "genpack: warning: entry.com will not show the picture exactly: 63000 pixels will "
            "come out in a wrong colour (palette entry 0 is not black).\n");

  // A used channel above 63: the DAC keeps 6 bits.
  picture = BlackPicture();
  SetEntry(picture, 1, 64 + 5, 2, 3);
  SetEntry(picture, 2, 200, 0, 0);  // unused: harmless
  picture[raw::kPixelOffset + 7] = 1;
  r = RunPacker(picture);
  EXPECT_EQ(r.result.claimedWrongPixels, 1u);
  EXPECT_EQ(r.result.consoleErr,
            "genpack: warning: entry.com will not show the picture exactly: 1 pixel will come "
            "out in a wrong colour (DAC values above 63).\n");

  // Entry 0 not black but unused: shown exactly, no warning.
  picture = BlackPicture();
  SetEntry(picture, 0, 10, 0, 0);
  SetEntry(picture, 1, 1, 2, 3);
  for (int i = 0; i < 64000; ++i) picture[raw::kPixelOffset + i] = 1;
  r = RunPacker(picture);
  EXPECT_EQ(r.result.claimedWrongPixels, 0u);
  EXPECT_EQ(r.result.consoleErr, "");
}

TEST(PackPicture, RefusesAProgramTooLargeForOneSegment) {
  // Noise in 255 colours codes as literals, about 80000 bytes.
  Bytes picture = BlackPicture();
  std::mt19937 random(12345);
  for (int k = 1; k < 256; ++k) SetEntry(picture, k, k & 63, (k >> 2) & 63, 7);
  for (int i = 0; i < 64000; ++i)
    picture[raw::kPixelOffset + i] = static_cast<std::uint8_t>(1 + random() % 255);
  const RunReport r = RunPacker(picture);
  EXPECT_EQ(r.status, RunReport::Status::TooLarge);
  EXPECT_EQ(r.result.exitCode, kRefusedExitCode);
  EXPECT_TRUE(r.result.program.empty());
  EXPECT_EQ(r.result.consoleOut.rfind("entry.com would not fit one .COM segment: ", 0), 0u)
      << r.result.consoleOut;
}

TEST(RuntimeErrorReport, ThreeDigits) {
  EXPECT_EQ(RuntimeErrorReport(2, "opening velk.raw"),
            "Runtime error 002 at opening velk.raw.\r\n");
  EXPECT_EQ(RuntimeErrorReport(203, "allocating memory"),
            "Runtime error 203 at allocating memory.\r\n");
}

}  // namespace
}  // namespace genpack
