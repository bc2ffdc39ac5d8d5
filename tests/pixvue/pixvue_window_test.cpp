// pixvue in a real window: an X server of its own (Xvfb), screenshots of the
// window taken with ImageMagick's import, keys sent with xdotool. Checks that
// the window shows the reference picture in its colours, then the map, dark
// green and white exactly where the pictures differ, and that the report and
// exit code follow the second key.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <set>
#include <sstream>
#include <thread>

#include "common/raw_picture.h"
#include "compare/pixvue.h"
#include "tests/pixvue/child_process.h"
#include "tests/pixvue/window_close.h"
#include "tests/support/pictures.h"
#include "tests/support/program_runner.h"
#include "tests/support/scratch_dir.h"

namespace {

using namespace pixvue_test;
using testing_support::Bytes;
using testing_support::ScratchDir;
using Clock = std::chrono::steady_clock;

constexpr double kStepSeconds = 20;  // the most any one step may take

// An X server on a display number of its own, ended with the test.
class VirtualScreen {
 public:
  // Starts Xvfb; false (with the reason) when it does not come up.
  bool Start(std::string* why) {
    int fds[2];
    if (pipe(fds) != 0) return *why = "pipe failed", false;
    SpawnOptions options;
    options.passFd = fds[1];
    // -displayfd: Xvfb picks a free display number and writes it to fd 3
    // once it accepts connections.
    pid_ = Spawn(
        {"Xvfb", "-displayfd", "3", "-screen", "0", "1280x1024x24", "-nolisten", "tcp", "-noreset"},
        options);
    close(fds[1]);
    std::string number;
    const auto deadline = Clock::now() + std::chrono::duration<double>(kStepSeconds);
    while (Clock::now() < deadline) {
      pollfd p = {fds[0], POLLIN, 0};
      if (poll(&p, 1, 100) > 0) {
        char c;
        if (read(fds[0], &c, 1) != 1 || c == '\n') break;
        number += c;
      }
    }
    close(fds[0]);
    if (number.empty()) return *why = "Xvfb did not report a display number", false;
    display_ = ":" + number;
    return true;
  }
  ~VirtualScreen() { Stop(pid_); }

  const std::string& Display() const { return display_; }
  std::string DisplayEnv() const { return "DISPLAY=" + display_; }

 private:
  pid_t pid_ = -1;
  std::string display_;
};

struct Rgb {
  int r, g, b;
  bool operator==(const Rgb&) const = default;
};
std::string ToString(Rgb c) {
  return "(" + std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) + ")";
}

// A screenshot as RGB triples.
struct Image {
  int width = 0, height = 0;
  std::vector<std::uint8_t> rgb;
  Rgb At(int x, int y) const {
    const std::uint8_t* p = &rgb[3 * (static_cast<std::size_t>(y) * width + x)];
    return {p[0], p[1], p[2]};
  }
};

// Parses a binary PPM (P6, maxval 255).
bool ParsePpm(const std::string& data, Image* image) {
  std::size_t pos = 0;
  auto token = [&]() {
    while (pos < data.size()) {
      if (data[pos] == '#') {
        while (pos < data.size() && data[pos] != '\n') ++pos;
      } else if (isspace(static_cast<unsigned char>(data[pos]))) {
        ++pos;
      } else {
        break;
      }
    }
    std::string t;
    while (pos < data.size() && !isspace(static_cast<unsigned char>(data[pos]))) t += data[pos++];
    return t;
  };
  if (token() != "P6") return false;
  const int w = std::atoi(token().c_str()), h = std::atoi(token().c_str());
  if (token() != "255" || w <= 0 || h <= 0) return false;
  ++pos;  // the one whitespace byte before the samples
  const std::size_t bytes = 3 * static_cast<std::size_t>(w) * h;
  if (data.size() - pos < bytes) return false;
  image->width = w;
  image->height = h;
  image->rgb.assign(data.begin() + static_cast<long>(pos),
                    data.begin() + static_cast<long>(pos + bytes));
  return true;
}

// What the window must show: the colour of each 320x200 screen pixel.
using Expected = std::function<Rgb(std::size_t pixel)>;

// How far a screenshot is from the expected screen: "" when it matches
// exactly, at a whole scale (each screen pixel a square of window pixels).
std::string Mismatch(const Image& shot, const Expected& expected) {
  const int scale = shot.width / static_cast<int>(raw::kWidth);
  if (scale < 1 || shot.width != scale * static_cast<int>(raw::kWidth) ||
      shot.height != scale * static_cast<int>(raw::kHeight))
    return "window is " + std::to_string(shot.width) + "x" + std::to_string(shot.height) +
           ", not a whole multiple of 320x200";
  long wrong = 0;
  std::string first;
  for (int y = 0; y < shot.height; ++y)
    for (int x = 0; x < shot.width; ++x) {
      const std::size_t pixel = static_cast<std::size_t>(y / scale) * raw::kWidth + x / scale;
      const Rgb want = expected(pixel), got = shot.At(x, y);
      if (got == want) continue;
      if (wrong++ == 0)
        first = "at window (" + std::to_string(x) + "," + std::to_string(y) +
                "): " + ToString(got) + " instead of " + ToString(want);
    }
  return wrong == 0 ? "" : std::to_string(wrong) + " window pixels differ, first " + first;
}

// A DAC value (0..63) as the 8-bit level a VGA puts on the screen.
int Level(int dac) { return (dac << 2) | (dac >> 4); }

class PixvueWindow : public testing::Test {
 protected:
  void SetUp() override {
    for (const char* tool : {"Xvfb", "xdotool", "import"})
      if (!OnPath(tool))
        GTEST_SKIP() << tool << " is not installed (packages xvfb, xdotool, imagemagick); "
                     << "the window test needs all three";
    std::string why;
    ASSERT_TRUE(screen_.Start(&why)) << why;
    env_ = {screen_.DisplayEnv()};
  }
  void TearDown() override { Stop(pixvue_); }

  // The id of pixvue's visible window, waiting for it to appear.
  std::string FindWindow() {
    const auto deadline = Clock::now() + std::chrono::duration<double>(kStepSeconds);
    while (Clock::now() < deadline) {
      int code;
      if (!StillRunning(pixvue_, &code)) {
        pixvue_ = -1;
        ADD_FAILURE() << "pixvue ended (exit " << code << ") before its window appeared";
        return "";
      }
      testing_support::RunResult r = testing_support::RunCommand(
          {"xdotool", "search", "--onlyvisible", "--name", "^pixvue"}, ".", env_, 5);
      std::istringstream ids(r.out);
      std::string id;
      if (r.exitCode == 0 && ids >> id) return id;
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    ADD_FAILURE() << "no pixvue window within " << kStepSeconds << " s";
    return "";
  }

  // Takes screenshots of the window until one shows `expected`; fails with
  // the last difference when none does in time (and returns false).
  bool ExpectWindowShows(const std::string& window, const Expected& expected, const char* what) {
    std::string last = "no screenshot taken";
    const auto deadline = Clock::now() + std::chrono::duration<double>(kStepSeconds);
    while (Clock::now() < deadline) {
      testing_support::RunResult r = testing_support::RunCommand(
          {"import", "-window", window, "-depth", "8", "ppm:-"}, ".", env_, 10);
      Image shot;
      if (r.exitCode != 0) {
        last = "import failed (exit " + std::to_string(r.exitCode) + "): " + r.err;
      } else if (!ParsePpm(r.out, &shot)) {
        last = "import gave no 8-bit PPM picture";
      } else {
        last = Mismatch(shot, expected);
        if (last.empty()) return true;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    ADD_FAILURE() << "the window never showed " << what << ": " << last;
    return false;
  }

  // The window's title as the window manager sees it.
  std::string TitleOf(const std::string& window) {
    const testing_support::RunResult r =
        testing_support::RunCommand({"xdotool", "getwindowname", window}, ".", env_, 10);
    return r.out;
  }

  // Sends a key press and release to the window. After the last key the
  // window may be gone before the release reaches it, so only the first
  // keys must be delivered without an error.
  void PressKey(const std::string& window, const char* key, bool last = false) {
    const testing_support::RunResult r =
        testing_support::RunCommand({"xdotool", "key", "--window", window, key}, ".", env_, 10);
    if (!last) {
      EXPECT_EQ(r.exitCode, 0) << "xdotool key " << key << ": " << r.err;
    }
  }

  // Starts pixvue on the two pictures in a scratch directory.
  void StartPixvue(const Bytes& velk, const Bytes& entry) {
    dir_.Write("VELK.RAW", velk);
    dir_.Write("ENTRY.RAW", entry);
    SpawnOptions options;
    options.dir = dir_.Path();
    options.env = env_;
    // In sanitizer builds: SDL_Quit unloads the X11 libraries SDL opened,
    // and what they still held then reads as leaked from unknown modules.
    // pixvue's own code is leak-checked by the tests without a window.
    options.env.push_back("LSAN_OPTIONS=detect_leaks=0");
    options.outFile = dir_.File("out.txt");
    options.errFile = dir_.File("err.txt");
    pixvue_ = Spawn({PROGRAM_PIXVUE}, options);
  }

  // Waits for pixvue to end; checks its exit code, report and silence on
  // standard error.
  void ExpectEnd(int exitCode, const char* countField) {
    const int code = WaitExit(pixvue_, kStepSeconds);
    pixvue_ = -1;
    EXPECT_EQ(code, exitCode);
    const Bytes out = dir_.Read("out.txt"), err = dir_.Read("err.txt");
    EXPECT_EQ(std::string(out.begin(), out.end()),
              std::string("\r\nZUB's 64768 byte image test suite V1.00"
                          "\r\nImage test suite V1.00 results:-\r\n\r\n"
                          "Compared \"VELK.RAW\" against \"ENTRY.RAW\".\r\n") +
                  countField + " incorrect pixel(s) found.\r\n");
    EXPECT_EQ(std::string(err.begin(), err.end()), "");
  }

  VirtualScreen screen_;
  std::vector<std::string> env_;
  ScratchDir dir_;
  pid_t pixvue_ = -1;
};

std::array<std::uint8_t, 3> ColourOf(const Bytes& pic, std::size_t pixel) {
  const std::uint8_t* c = &pic[3 * pic[raw::kPixelOffset + pixel]];
  return {c[0], c[1], c[2]};
}

// Gives each of the pixels in `entry` the first colour that differs from
// what it shows in `velk`.
void MakeWrong(const Bytes& velk, const std::set<std::size_t>& pixels, Bytes* entry) {
  for (std::size_t i : pixels) {
    std::uint8_t& p = (*entry)[raw::kPixelOffset + i];
    for (int q = 0; q < 256; ++q) {
      p = static_cast<std::uint8_t>(q);
      if (ColourOf(*entry, i) != ColourOf(velk, i)) break;
    }
    ASSERT_NE(ColourOf(*entry, i), ColourOf(velk, i));
  }
}

// The reference picture's colours as the screen shows them.
Expected PictureColours(const Bytes& velk) {
  return [&velk](std::size_t pixel) {
    const auto c = ColourOf(velk, pixel);
    return Rgb{Level(c[0]), Level(c[1]), Level(c[2])};
  };
}

TEST_F(PixvueWindow, ShowsThePictureThenTheMapThenReports) {
  const Bytes velk = testing_support::SamplePicture();

  // ENTRY.RAW: the same colours with entries 1 and 2 swapped and their pixels
  // renumbered (no pixel wrong by that), then a known set of pixels given a
  // colour that differs from the reference's.
  Bytes entry = velk;
  std::swap_ranges(entry.begin() + 3, entry.begin() + 6, entry.begin() + 6);
  for (std::size_t i = 0; i < raw::kPixelCount; ++i) {
    std::uint8_t& p = entry[raw::kPixelOffset + i];
    p = p == 1 ? 2 : p == 2 ? 1 : p;
  }
  std::set<std::size_t> changed = {0, 319};  // the top corners
  for (std::size_t x = 0; x < raw::kWidth; ++x)
    changed.insert(199 * raw::kWidth + x);  // bottom row
  for (std::size_t y = 90; y < 100; ++y)    // a 20x10 block
    for (std::size_t x = 150; x < 170; ++x) changed.insert(y * raw::kWidth + x);
  ASSERT_EQ(changed.size(), 522u);
  MakeWrong(velk, changed, &entry);

  StartPixvue(velk, entry);
  const std::string window = FindWindow();
  ASSERT_FALSE(window.empty());

  // The reference picture in its own colours, drawn again when the window
  // has been hidden and comes back.
  if (!ExpectWindowShows(window, PictureColours(velk), "VELK.RAW")) return;
  for (const char* action : {"windowunmap", "windowmap"})
    ASSERT_EQ(
        testing_support::RunCommand({"xdotool", action, "--sync", window}, ".", env_, kStepSeconds)
            .exitCode,
        0)
        << action;
  if (!ExpectWindowShows(window, PictureColours(velk), "VELK.RAW after being hidden")) return;
  EXPECT_EQ(TitleOf(window), compare::PixvuePictureCaption() + "\n");
  PressKey(window, "space");

  // The map: white exactly where the pictures differ, dark green elsewhere.
  const Rgb darkGreen = {0, 130, 0}, white = {255, 255, 255};  // DAC (0, 32, 0) and (63, 63, 63)
  if (!ExpectWindowShows(
          window, [&](std::size_t pixel) { return changed.count(pixel) ? white : darkGreen; },
          "the wrong-pixel map"))
    return;
  EXPECT_EQ(TitleOf(window),
            "pixvue - map: 522 wrong pixels of ENTRY.RAW in white - press any "
            "key to end\n");
  PressKey(window, "Return", /*last=*/true);

  ExpectEnd(2, "  522");
}

TEST_F(PixvueWindow, ClosingTheWindowEndsTheShowing) {
  if (!CanCloseWindows())
    GTEST_SKIP() << "built without Xlib (libx11-dev): cannot close the window";
  const Bytes velk = testing_support::SamplePicture();
  Bytes entry = velk;
  MakeWrong(velk, {12345}, &entry);

  StartPixvue(velk, entry);
  const std::string window = FindWindow();
  ASSERT_FALSE(window.empty());
  if (!ExpectWindowShows(window, PictureColours(velk), "VELK.RAW")) return;

  // No key at all: the close ends the first wait and the map is not shown;
  // the comparison and report go on.
  std::string why;
  ASSERT_TRUE(CloseWindow(screen_.Display(), window, &why)) << why;
  ExpectEnd(2, "    1");
}

}  // namespace
