// pixvue's run on a recording display: what the screen shows at each key
// wait, the order of the steps, the console bytes and the exit code.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "common/raw_picture.h"
#include "compare/display_recording.h"
#include "compare/pixvue.h"
#include "tests/support/pictures.h"
#include "tests/support/scratch_dir.h"

namespace {

using compare::RecordingDisplay;
using testing_support::Bytes;
using testing_support::ScratchDir;

// Has no line end of its own; the CR LF that opens kReportHead finishes this line.
const std::string kStart = "\r\nZUB's 64768 byte image test suite V1.00";
const std::string kReportHead =
    "\r\nImage test suite V1.00 results:-\r\n\r\nCompared \"VELK.RAW\" against \"ENTRY.RAW\".\r\n";
// `field` is the count already padded to five characters, as in "    1" or "64000"; nothing is
// padded here.
std::string Report(const char* field) {
  return kReportHead + field + " incorrect pixel(s) found.\r\n";
}

constexpr std::uint8_t kDarkGreen[3] = {0, 32, 0};
constexpr std::uint8_t kWhite[3] = {63, 63, 63};

// 256 different colours, every DAC value in 0..63, and pixels that use
// entries 0..9 in a pattern, so that a pixel's index and colour differ.
Bytes Reference() {
  Bytes pal(raw::kPaletteBytes), px(raw::kPixelCount);
  // Red holds the low six bits of e and green the high six, so no two entries share a colour and
  // giving a pixel another index makes it wrong. Entry 200 becomes (8, 50, 55).
  for (std::size_t e = 0; e < 256; ++e) {
    pal[3 * e] = static_cast<std::uint8_t>(e & 63);
    pal[3 * e + 1] = static_cast<std::uint8_t>(e >> 2);
    pal[3 * e + 2] = static_cast<std::uint8_t>(63 - (e & 63));
  }
  for (std::size_t i = 0; i < px.size(); ++i) px[i] = static_cast<std::uint8_t>(i % 10);
  return testing_support::MakePicture(pal, px);
}

std::uint8_t& Pixel(Bytes& b, std::size_t i) { return b[raw::kPixelOffset + i]; }

// Runs RunPixvue with `dir` as the current directory, capturing what it prints.
struct RunResult {
  int exitCode;
  std::string out;
};
// RunPixvue is given no paths, so the current directory is switched around the call. It is put
// back before returning, as the caller's scratch directory may go away right after.
RunResult RunIn(const ScratchDir& dir, compare::Display& display) {
  const auto home = std::filesystem::current_path();
  std::filesystem::current_path(dir.Path());
  testing::internal::CaptureStdout();
  const int code = compare::RunPixvue(display);
  std::string out = testing::internal::GetCapturedStdout();
  std::filesystem::current_path(home);
  return {code, out};
}

// The scratch directory lasts only for this call; what the run showed stays in `display` for the
// caller to check.
RunResult RunOn(const Bytes& velk, const Bytes& entry, RecordingDisplay& display) {
  ScratchDir dir;
  dir.Write("VELK.RAW", velk);
  dir.Write("ENTRY.RAW", entry);
  return RunIn(dir, display);
}

TEST(PixvueFlow, ShowsTheReferenceInItsOwnColoursWhateverEntryHolds) {
  const Bytes sample = testing_support::SamplePicture();
  const Bytes shared =
      testing_support::SharedPicture(testing_support::SharedPictureNames().front());
  struct Case {
    const char* name;
    Bytes velk, entry;
  } cases[] = {
      {"pattern against the same", Reference(), Reference()},
      {"pattern against zeros", Reference(), testing_support::ZeroPicture()},
      {"pattern against bytes FFh", Reference(), Bytes(raw::kFileSize, 0xFF)},
      {"sample against a shared picture", sample, shared},
      {"shared picture against the sample", shared, sample},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RecordingDisplay display;
    RunOn(c.velk, c.entry, display);
    // One shot is kept for each key wait: the reference picture, then the map. The assertion ends
    // the test before a missing shot could be indexed.
    ASSERT_EQ(display.Shots().size(), 2u);
    const RecordingDisplay::Shot& shot = display.Shots()[0];
    EXPECT_EQ(shot.mode, mode13h::kMode);
    EXPECT_TRUE(
        std::equal(shot.frame.begin(), shot.frame.end(), c.velk.begin() + raw::kPixelOffset));
    EXPECT_TRUE(std::equal(shot.dac.begin(), shot.dac.end(), c.velk.begin()));
  }
}

TEST(PixvueFlow, MapsWrongPixelsWhiteAndRightOnesDarkGreen) {
  struct Case {
    const char* name;
    std::function<void(Bytes& entry)> change;  // applied to a copy of Reference()
    std::vector<std::size_t> wrong;            // the pixels the map must show white
    std::string report;
    int exitCode;
  };
  std::vector<std::size_t> all(raw::kPixelCount);
  for (std::size_t i = 0; i < all.size(); ++i) all[i] = i;
  std::vector<std::size_t> usingEntry7;
  for (std::size_t i = 7; i < raw::kPixelCount; i += 10) usingEntry7.push_back(i);

  const Case cases[] = {
      {"identical files", [](Bytes&) {}, {}, Report("    0"), 0},
      {"every pixel wrong",
       [](Bytes& e) {
         for (std::size_t b = 0; b < raw::kPaletteBytes; b += 3) e[b] ^= 1;
       },
       all, Report("64000"), 2},
      {"only pixel 0 wrong", [](Bytes& e) { Pixel(e, 0) = 200; }, {0}, Report("    1"), 2},
      {"same colour through another index",
       [](Bytes& e) {
         // Entry 250 gets entry 3's colour; the pixels of entry 3 use it.
         std::copy_n(e.begin() + 3 * 3, 3, e.begin() + 3 * 250);
         for (std::size_t i = 3; i < raw::kPixelCount; i += 10) Pixel(e, i) = 250;
         Pixel(e, 319) = 77;  // and a few really wrong ones
         Pixel(e, 320) = 78;
         Pixel(e, 63999) = 79;
       },
       {319, 320, 63999},
       Report("    3"),
       2},
      {"a palette byte differing above the DAC's six bits", [](Bytes& e) { e[3 * 7 + 2] |= 0x80; },
       usingEntry7, Report(" 6400"), 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Bytes velk = Reference();
    Bytes entry = Reference();
    c.change(entry);
    RecordingDisplay display;
    const RunResult run = RunOn(velk, entry, display);
    EXPECT_EQ(run.out, kStart + c.report);
    EXPECT_EQ(run.exitCode, c.exitCode);
    ASSERT_EQ(display.Shots().size(), 2u);
    const RecordingDisplay::Shot& map = display.Shots()[1];
    // The title of each phase: what is shown, the key, and the count.
    EXPECT_EQ(display.Shots()[0].caption,
              "pixvue - VELK.RAW - press any key for the map of wrong pixels");
    EXPECT_EQ(map.caption, "pixvue - map: " + std::to_string(c.wrong.size()) +
                               (c.wrong.size() == 1 ? " wrong pixel" : " wrong pixels") +
                               " of ENTRY.RAW in white - press any key to end");

    compare::FrameBuffer expected{};  // all 0: dark green
    for (std::size_t i : c.wrong) expected[i] = 1;
    EXPECT_EQ(map.frame, expected);

    // Index 0 dark green, index 1 white, 2..255 still the picture's colours.
    EXPECT_TRUE(std::equal(kDarkGreen, kDarkGreen + 3, map.dac.begin()));
    EXPECT_TRUE(std::equal(kWhite, kWhite + 3, map.dac.begin() + 3));
    EXPECT_TRUE(std::equal(map.dac.begin() + 6, map.dac.end(), velk.begin() + 6));
  }
}

// Notes, at every display operation, how many bytes the program has printed.
class PrintWatchingDisplay : public RecordingDisplay {
 public:
  std::vector<long> printedAt;

 protected:
  // CaptureStdout sends standard output to a file, so the file's size is the count of bytes that
  // have arrived there. Text still held in a stdio buffer is not counted, so the start text has to
  // be flushed before the first display operation. A failed fstat records -1, which matches no
  // expected value.
  void Logged() override {
    struct stat st;
    printedAt.push_back(fstat(STDOUT_FILENO, &st) == 0 ? static_cast<long>(st.st_size) : -1);
  }
};

TEST(PixvueFlow, LoadsBothBeforeTheModeSwitchAndReportsInTextMode) {
  Bytes entry = Reference();
  Pixel(entry, 1234) = 99;
  ScratchDir dir;
  dir.Write("VELK.RAW", Reference());
  dir.Write("ENTRY.RAW", entry);
  PrintWatchingDisplay display;
  const RunResult run = RunIn(dir, display);
  // 768 bytes load the picture's 256 entries, 6 bytes the map's two colours; each key wait follows
  // the load it shows.
  EXPECT_EQ(display.Log(), (std::vector<std::string>{"mode 13h", "dac 0+768", "key", "dac 0+6",
                                                     "key", "mode 03h"}));
  // Nothing but the start text has been printed until text mode is back.
  const long start = static_cast<long>(kStart.size());
  // One value for each of the six log entries, the switch back to text mode included, so the
  // report must come after that switch.
  EXPECT_EQ(display.printedAt, (std::vector<long>(6, start)));
  EXPECT_EQ(run.out, kStart + Report("    1"));
  EXPECT_EQ(run.exitCode, 2);
}

TEST(PixvueFlow, FindsItsFilesWhateverTheirCase) {
  Bytes entry = Reference();
  // Pixel 5 used entry 5, so index 0 gives it another colour and the count is 1. A run that read
  // one file for both pictures would report 0.
  Pixel(entry, 5) = 0;
  ScratchDir dir;
  dir.Write("velk.raw", Reference());
  dir.Write("Entry.Raw", entry);
  RecordingDisplay display;
  const RunResult run = RunIn(dir, display);
  EXPECT_EQ(run.out, kStart + Report("    1"));
  EXPECT_EQ(run.exitCode, 2);
}

}  // namespace
