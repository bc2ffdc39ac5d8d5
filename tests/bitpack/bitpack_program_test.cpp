// bitpack run as a user runs it: the exact console bytes, exit codes, and
// what is left in the directory.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "bitpack/pack.h"
#include "common/raw_picture.h"
#include "tests/bitpack/adversarial_pictures.h"
#include "tests/bitpack/fitting_picture.h"
#include "tests/support/pictures.h"
#include "tests/support/program_runner.h"
#include "tests/support/scratch_dir.h"

namespace {

using testing_support::Bytes;
using testing_support::RunProgram;
using testing_support::ScratchDir;

// Printed before the outcome is known, so success and failure share it, even when there is no
// VELK.RAW. The file name here stays upper case when the input on disk is called velk.raw.
const std::string kStart =
    "\r\nVery lame & late LZ packer for Velk Compo #7\r\n"
    "by ZUB, (damn that deadline... )\r\n\r\nPacking: VELK.RAW\r\n";
// Nothing follows the exclamation mark, not even a line end.
const std::string kSuccess = kStart + "\r\nOkay!";
// The console text gives no reason for the failure; the tests look for that on standard error.
const std::string kFailure = kStart + "**ERROR** \r\n";

// The expected file, packed in-process by the library. Comparing with it tests the command's
// reading and writing, not whether the encoding is right.
Bytes Program(const Bytes& picture) { return bitpack::PackPicture(picture).program; }

const Bytes kOldEntry = {'o', 'l', 'd', ' ', 'p', 'r', 'o', 'g', 'r', 'a', 'm'};

TEST(BitpackProgram, PacksVelkRawIntoEntryCom) {
  const Bytes sample = testing_support::SamplePicture();
  Bytes longer = sample;
  longer.insert(longer.end(), 300, 0xEE);
  struct Case {
    const char* what;
    const char* inputName;
    Bytes input;
    bool oldEntry;  // an ENTRY.COM from an earlier run lies there
  } cases[] = {
      {"the sample", "VELK.RAW", sample, false},
      {"a longer file: its first 64768 bytes", "VELK.RAW", longer, false},
      {"a lower-case name", "velk.raw", sample, false},
      {"an earlier ENTRY.COM is replaced whole", "VELK.RAW", sample, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ScratchDir dir;
    dir.Write(c.inputName, c.input);
    // If the old file were overwritten without being truncated, its 0x90 tail would remain behind
    // the new program and the byte comparison below would fail.
    Bytes old(60000, 0x90);  // longer than the new program
    if (c.oldEntry) dir.Write("ENTRY.COM", old);
    const auto run = RunProgram(PROGRAM_BITPACK, dir.Path());
    EXPECT_EQ(run.out, kSuccess);
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.err, "");
    // The expectation is the packed sample in the longer case too, so the 300 appended bytes must
    // leave no trace in the output.
    EXPECT_EQ(dir.Read("ENTRY.COM"), Program(sample));
    // The exact list also rules out leftover temporary files and a renamed input.
    EXPECT_EQ(dir.List(), (std::vector<std::string>{"ENTRY.COM", c.inputName}));
  }
}

TEST(BitpackProgram, FailuresPrintTheErrorTextAndLeaveEntryComAsItWas) {
  const Bytes sample = testing_support::SamplePicture();
  Bytes random;
  for (const auto& p : bitpack_test::AdversarialPictures())
    if (p.name == "random-bytes") random = p.file;
  // Without this check, a missing "random-bytes" entry would turn the overflow case into one with
  // an empty input file, which fails for a different reason.
  ASSERT_FALSE(random.empty());
  struct Case {
    const char* what;
    // Puts the input into a fresh directory. It runs twice per case, once without and once with an
    // earlier ENTRY.COM.
    std::function<void(const ScratchDir&)> setUp;
    const char* errMentions;
  } cases[] = {
      {"no VELK.RAW", [](const ScratchDir&) {}, "VELK.RAW"},
      {"64767 bytes",
       [&](const ScratchDir& d) { d.Write("VELK.RAW", Bytes(sample.begin(), sample.end() - 1)); },
       "64767"},
      {"shorter than the palette", [](const ScratchDir& d) { d.Write("VELK.RAW", Bytes(700, 1)); },
       "700"},
      {"VELK.RAW is a directory",
       [](const ScratchDir& d) { std::filesystem::create_directory(d.File("VELK.RAW")); },
       "VELK.RAW"},
      {"a stream too long for the output image",
       [&](const ScratchDir& d) { d.Write("VELK.RAW", random); }, "50014"},
  };
  for (const Case& c : cases) {
    for (bool oldEntry : {false, true}) {
      SCOPED_TRACE(std::string(c.what) + (oldEntry ? ", with an earlier ENTRY.COM" : ""));
      ScratchDir dir;
      c.setUp(dir);
      if (oldEntry) dir.Write("ENTRY.COM", kOldEntry);
      // Taken after the setup and just before the run, so an equal list afterwards means that a
      // failed run neither created ENTRY.COM nor removed one.
      const auto before = dir.List();
      const auto run = RunProgram(PROGRAM_BITPACK, dir.Path());
      EXPECT_EQ(run.out, kFailure);
      EXPECT_EQ(run.exitCode, 255);
      EXPECT_NE(run.err.find(c.errMentions), std::string::npos) << run.err;
      EXPECT_EQ(dir.List(), before);
      // The list compares names only; the old content needs its own check.
      if (oldEntry) {
        EXPECT_EQ(dir.Read("ENTRY.COM"), kOldEntry);
      }
    }
  }
}

TEST(BitpackProgram, UnwritableEntryComIsAFailure) {
  ScratchDir dir;
  dir.Write("VELK.RAW", testing_support::SamplePicture());
  // A directory under the output's name stops the write even for a user whom file permissions
  // would not hold back.
  std::filesystem::create_directory(dir.File("ENTRY.COM"));
  const auto run = RunProgram(PROGRAM_BITPACK, dir.Path());
  EXPECT_EQ(run.out, kFailure);
  EXPECT_EQ(run.exitCode, 255);
  EXPECT_NE(run.err.find("ENTRY.COM"), std::string::npos) << run.err;
  EXPECT_EQ(dir.List(), (std::vector<std::string>{"ENTRY.COM", "VELK.RAW"}));
  EXPECT_TRUE(std::filesystem::is_directory(dir.File("ENTRY.COM")));
}

TEST(BitpackProgram, SaysOnStandardErrorWhenThePictureWillNotShowExactly) {
  struct Case {
    std::string what;
    Bytes picture;
    bool exact;
  };
  std::vector<Case> cases = {{"fitting", bitpack_test::FittingPicture(11), true},
                             {"all zero", testing_support::ZeroPicture(), true}};
  for (const std::string& name : testing_support::SharedPictureNames())
    cases.push_back({name, testing_support::SharedPicture(name), false});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ScratchDir dir;
    dir.Write("VELK.RAW", c.picture);
    const auto run = RunProgram(PROGRAM_BITPACK, dir.Path());
    // Standard output and the exit code stay as on any success.
    EXPECT_EQ(run.out, kSuccess);
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(dir.Read("ENTRY.COM"), Program(c.picture));
    if (c.exact) {
      EXPECT_EQ(run.err, "");
    } else {
      // The library's count for the same picture, which the command must report unchanged.
      const unsigned wrong = bitpack::PackPicture(c.picture).claimedWrongPixels;
      ASSERT_GT(wrong, 0u);
      // The leading space makes the number match as a whole: 12 is not found in " 112 pixel(s)".
      std::string needle = " ";
      needle += std::to_string(wrong);
      needle += " pixel(s)";
      EXPECT_NE(run.err.find(needle), std::string::npos) << run.err;
    }
  }
}

}  // namespace
