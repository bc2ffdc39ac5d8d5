// lzwpack run as a user runs it: exact console bytes, exit codes and the
// files left in the directory.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <functional>

#include "common/raw_picture.h"
#include "lzwpack/entry_file.h"
#include "lzwpack/pack.h"
#include "tests/lzwpack/seam_pictures.h"
#include "tests/support/pictures.h"
#include "tests/support/program_runner.h"
#include "tests/support/scratch_dir.h"

namespace {

using Bytes = std::vector<std::uint8_t>;
using testing_support::RunProgram;
using testing_support::ScratchDir;
using Names = std::vector<std::string>;

// These constants nest: one holds the whole console text up to a stage, and the next adds to it,
// so a test takes the last stage reached and appends the final message. They are set up from top
// to bottom, so their order must stay. Carriage returns and spelling are part of the expected
// bytes.
const std::string kReading = "Reading raw image file ...\r\n";
const std::string kStarted = kReading + "Compressing image data ...\r\n";
const std::string kProgress = kStarted +
                              "\xFE Writting decompression code\r\n\xFE Writting palette\r\n"
                              "\xFE Initializing decompression\r\n\xFE Compressing ...\r\n";

// A refusal follows the full progress text, so the size is judged after the compressing step has
// been announced, and the size itself is printed back.
std::string TooLarge(int size) {
  return kProgress + "Raw image file could not be compressed enough.\r\nCompressed image size=" +
         std::to_string(size) + " bytes.\r\n";
}

// A picture of pseudo-random pixels: far over the limit.
Bytes Noise() {
  Bytes p = lzwtest::DistinctPalette();
  std::uint32_t s = 1;
  // The palette counts towards kFileSize, so the loop adds just the pixels. The seed is fixed,
  // which gives the same picture on each run. The product wraps at 32 bits and the top byte is
  // taken, as the low bits of such a generator repeat quickly: from s = 1 the first state is
  // 1015568748 and the first pixel 60.
  while (p.size() < raw::kFileSize)
    p.push_back(static_cast<std::uint8_t>((s = s * 1664525u + 1013904223u) >> 24));
  return p;
}

TEST(LzwpackProgram, Packs) {
  // The search returns an empty vector when its family has no picture of this size. Empty input is
  // packed as the all-zero picture, so without the assertion the seam case would run on the wrong
  // picture.
  const Bytes seam = lzwtest::PictureWithCompressedSize(16767);
  ASSERT_FALSE(seam.empty());
  struct Case {
    const char* name;
    std::string inputName;
    Bytes input;
    std::string out;  // empty: the text of the same run in memory
  };
  // The ratio is the compressed size as a percentage of the 64768 raw bytes (768 of palette, 64000
  // of pixels): 1190 bytes give 1.84 and 16767 bytes give 25.89.
  const Case cases[] = {
      {"empty velk.raw: the all-zero picture",
       "velk.raw",
       {},
       kProgress + "Compression done.\r\nCompressed size: 1190 bytes.\r\nRatio:1.84.\r\n"
                   "entry.com was generated succesfully!\r\n"},
      {"the sample, found under its upper-case name", "VELK.RAW", testing_support::SamplePicture(),
       ""},
      {"the largest size that passes", "velk.raw", seam,
       kProgress + "Compression done.\r\nCompressed size: 16767 bytes.\r\nRatio:25.89.\r\n"
                   "entry.com was generated succesfully!\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchDir dir;
    dir.Write(c.inputName, c.input);
    const auto r = RunProgram(PROGRAM_LZWPACK, dir.Path());
    // The same bytes packed in memory are the reference: the file written by the program must
    // equal this result byte for byte.
    const packing::PackResult inMemory = lzwpack::PackPicture(c.input);
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out, c.out.empty() ? inMemory.consoleOut : c.out);
    // Upper-case letters sort before lower-case ones, so entry.com stands after VELK.RAW but
    // before velk.raw. Sorting covers both spellings, and comparing the whole list also catches a
    // stray temporary file.
    Names files{c.inputName, "entry.com"};
    std::sort(files.begin(), files.end());
    EXPECT_EQ(dir.List(), files);
    EXPECT_EQ(dir.Read("entry.com"), inMemory.program);
  }
}

TEST(LzwpackProgram, TooLargeLeavesNoNewFile) {
  const Bytes seam = lzwtest::PictureWithCompressedSize(16769);
  ASSERT_FALSE(seam.empty());
  const Bytes noise = Noise();
  // The size of the noise is taken from the library rather than written down. The assertion after
  // it makes sure the picture is over the limit, or the noise cases would not test a refusal.
  const int noiseSize = lzwpack::detail::BuildEntryFile(noise).compressedSize;
  ASSERT_GT(noiseSize, 16769);
  struct Case {
    const char* name;
    Bytes input;
    int size;
    std::string oldName;  // an old output, which must stay exactly as it was
  };
  const Case cases[] = {
      {"one byte over the seam", seam, 16769, ""},
      {"noise", noise, noiseSize, ""},
      {"noise over an old ENTRY.COM", noise, noiseSize, "ENTRY.COM"},
      {"noise over an old entry.com", noise, noiseSize, "entry.com"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchDir dir;
    dir.Write("velk.raw", c.input);
    const std::string old = "an older program";
    // Both spellings are tried because a DOS file name has no case: an old output must survive
    // whichever way its name is written.
    if (!c.oldName.empty()) dir.Write(c.oldName, old);
    const auto r = RunProgram(PROGRAM_LZWPACK, dir.Path());
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.out, TooLarge(c.size));
    // The list holds the old name exactly as it was written, so a renamed output or a second one
    // in the other case would fail here, as would a leftover temporary file.
    Names left{"velk.raw"};
    if (!c.oldName.empty()) left.push_back(c.oldName);
    std::sort(left.begin(), left.end());
    EXPECT_EQ(dir.List(), left);
    if (!c.oldName.empty()) {
      EXPECT_EQ(dir.Read(c.oldName), Bytes(old.begin(), old.end()));
    }
  }
}

// A shell line that runs the program with files limited to 1 KiB and the
// signal of that limit ignored, so that a longer write fails with EFBIG.
const std::string kSizeLimited = "trap '' XFSZ; ulimit -f 1; exec \"$0\"";

TEST(LzwpackProgram, FileFailures) {
  const std::string old = "an older program";
  struct Case {
    const char* name;
    std::function<void(const ScratchDir&)> setUp;
    int exitCode;
    std::string out;
    std::string err;  // the file layer's reason, on standard error
    Names left;
    bool sizeLimited = false;
  };
  // The exit code is the DOS error number in the message. The console text shows how far the run
  // got: a directory in the place of entry.com stops it before any packing progress, while a
  // failing write comes after all of it.
  const Case cases[] = {
      {"velk.raw missing",
       [](const ScratchDir&) {},
       2,
       kReading + "Cannot read velk.raw (DOS error 2).\r\n",
       "lzwpack: cannot read velk.raw (DOS error 2, file not found)\n",
       {}},
      {"velk.raw is a directory",
       [](const ScratchDir& d) { std::filesystem::create_directory(d.File("velk.raw")); },
       5,
       kReading + "Cannot read velk.raw (DOS error 5).\r\n",
       "lzwpack: cannot read velk.raw: it is a directory, not a regular file (DOS error 5, "
       "access denied)\n",
       {"velk.raw"}},
      {"entry.com cannot be created",
       [](const ScratchDir& d) {
         d.Write("velk.raw", Bytes{});
         std::filesystem::create_directory(d.File("entry.com"));
       },
       5,
       kStarted,
       "lzwpack: cannot write entry.com: it is a directory, not a regular file (DOS error 5, "
       "access denied)\n",
       {"entry.com", "velk.raw"}},
      {"writes to entry.com fail",
       [&](const ScratchDir& d) {
         // Zero bytes of input are enough to reach the write. They pack to a compressed size of
         // 1190 bytes, which is over the 1 KiB file limit, so the write must fail.
         d.Write("velk.raw", Bytes{});
         d.Write("entry.com", old);
       },
       29,
       kProgress + "Cannot write entry.com (DOS error 29); entry.com is as it was.\r\n",
       "lzwpack: cannot write entry.com (DOS error 29, write fault; File too large)\n",
       {"entry.com", "velk.raw"},
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchDir dir;
    c.setUp(dir);
    // The argument after the script becomes the shell's $0, which the script then runs with exec.
    // The program thus replaces the shell, and the exit code read here is its own.
    const auto r = c.sizeLimited ? testing_support::RunCommand(
                                       {"/bin/sh", "-c", kSizeLimited, PROGRAM_LZWPACK}, dir.Path())
                                 : RunProgram(PROGRAM_LZWPACK, dir.Path());
    EXPECT_EQ(r.exitCode, c.exitCode) << r.err;
    EXPECT_EQ(r.out, c.out);
    EXPECT_EQ(r.err, c.err);
    EXPECT_EQ(dir.List(), c.left);
    if (c.sizeLimited) {
      EXPECT_EQ(dir.Read("entry.com"), Bytes(old.begin(), old.end()));
    }
  }
}

// A picture with palette values above 63 is still packed, with a warning
// that counts the pixels the DAC's 6 bits will show in another colour.
TEST(LzwpackProgram, WarnsWhenThePictureWillNotShowExactly) {
  struct Case {
    const char* name;
    std::function<void(Bytes&)> change;
  };
  // Entries to change are looked up through a pixel, as in p[3 * p[raw::kPixelOffset + 5]], so the
  // entry is in use whatever the sample holds.
  const Case cases[] = {
      {"exact", [](Bytes&) {}},
      {"one used entry with red 64", [](Bytes& p) { p[3 * p[raw::kPixelOffset + 5]] = 64; }},
      {"blue 255 in two used entries",
       [](Bytes& p) {
         p[3 * p[raw::kPixelOffset] + 2] = 255;
         p[3 * p[raw::kPixelOffset + raw::kPixelCount - 1] + 2] = 200;
       }},
      {"an unused entry above 63 only",
       [](Bytes& p) {
         std::vector<bool> used(256);
         for (std::size_t i = 0; i < raw::kPixelCount; ++i) used[p[raw::kPixelOffset + i]] = true;
         const auto unused = std::find(used.begin(), used.end(), false) - used.begin();
         // If the sample used all 256 entries, unused would be 256 and the write below would land
         // at offset 769, in the pixels. The assertion leaves just this lambda, not the test
         // around it.
         ASSERT_LT(unused, 256);
         p[3 * unused + 1] = 99;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Bytes picture = testing_support::SamplePicture();
    c.change(picture);
    // Counted here pixel by pixel: one whose entry holds a value the DAC cuts.
    unsigned expected = 0;
    // A pixel counts once even when two or three of its components are above 63, since the
    // comparison adds 0 or 1.
    for (std::size_t i = 0; i < raw::kPixelCount; ++i) {
      const std::uint8_t* rgb = &picture[3 * picture[raw::kPixelOffset + i]];
      expected += rgb[0] > 63 || rgb[1] > 63 || rgb[2] > 63;
    }
    ScratchDir dir;
    dir.Write("velk.raw", picture);
    const auto r = RunProgram(PROGRAM_LZWPACK, dir.Path());
    EXPECT_EQ(r.exitCode, 0) << r.err;
    const packing::PackResult inMemory = lzwpack::PackPicture(picture);
    EXPECT_EQ(r.out, inMemory.consoleOut);
    EXPECT_EQ(dir.Read("entry.com"), inMemory.program);
    EXPECT_EQ(inMemory.claimedWrongPixels, expected);
    EXPECT_EQ(inMemory.consoleErr, r.err);
    EXPECT_EQ(r.err, expected == 0
                         ? ""
                         : "lzwpack: warning: entry.com will not show the picture exactly: " +
                               std::to_string(expected) + (expected == 1 ? " pixel" : " pixels") +
                               " will come out in a wrong colour (DAC values above 63).\n");
  }
}

// Under an address-space limit that leaves room for the program but not for
// its 2 MB code table: a message, status 8, and entry.com as it was.
TEST(LzwpackProgram, NoMemoryForTheCodeTable) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the address sanitizer needs more address space than any limit leaves";
#else
  ScratchDir dir;
  dir.Write("velk.raw", Bytes{});
  // The limit is set in a script that then becomes the program through exec, so it does not touch
  // the test process. The script lies in the scratch directory and therefore shows up in the file
  // list checked at the end.
  auto runLimited = [&](long kilobytes) {
    dir.Write("run.sh", "#!/bin/sh\nulimit -v " + std::to_string(kilobytes) + "\nexec '" +
                            PROGRAM_LZWPACK + "'\n");
    chmod(dir.File("run.sh").c_str(), 0755);
    return RunProgram(dir.File("run.sh"), dir.Path());
  };
  // The smallest limit under which the program succeeds.
  long lo = 1024, hi = 1024 * 1024;
  // The search keeps hi as a limit known to work, so its starting value must be proved first.
  // Halving the 1047552 KiB range down to 16 takes 16 runs.
  ASSERT_EQ(runLimited(hi).exitCode, 0);
  while (hi - lo > 16) {
    const long mid = (lo + hi) / 2;
    (runLimited(mid).exitCode == 0 ? hi : lo) = mid;
  }
  const std::string old = "an older program";
  // The successful runs above have left a packed entry.com, which this text replaces so that an
  // untouched file can be told from a new one.
  dir.Write("entry.com", old);
  // The cut of 512 KiB is far larger than the 16 KiB the search may be off, so the table cannot
  // fit, yet small enough for the program itself to start and report.
  const auto r = runLimited(hi - 512);  // a quarter of the table short
  EXPECT_EQ(r.exitCode, 8) << r.err;
  // The text ends before the compressing line, because the table is asked for ahead of that step.
  EXPECT_EQ(r.out, kStarted +
                       "\xFE Writting decompression code\r\n\xFE Writting palette\r\n"
                       "\xFE Initializing decompression\r\n"
                       "Not enough memory for the 2 MB code table; entry.com is as it was.\r\n");
  EXPECT_EQ(dir.List(), (Names{"entry.com", "run.sh", "velk.raw"}));
  EXPECT_EQ(dir.Read("entry.com"), Bytes(old.begin(), old.end()));
#endif
}

}  // namespace
