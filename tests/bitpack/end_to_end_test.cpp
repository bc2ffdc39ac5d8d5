// bitpack's ENTRY.COM run on the emulated PC: what the screen shows, compared
// by colour with the picture that went in.
#include <gtest/gtest.h>

#include <regex>

#include "emupc/emulated_pc.h"
#include "tests/bitpack/fitting_picture.h"
#include "tests/support/pictures.h"
#include "tests/support/program_runner.h"
#include "tests/support/scratch_dir.h"

namespace {

using testing_support::Bytes;

struct Packed {
  Bytes program;
  std::string err;
};

// Both results are read while the scratch directory still exists. A wrong exit code is recorded
// without ending the test, so the caller carries on with whatever was left there.
Packed RunBitpack(const Bytes& picture) {
  testing_support::ScratchDir dir;
  dir.Write("VELK.RAW", picture);
  const auto run = testing_support::RunProgram(PROGRAM_BITPACK, dir.Path());
  EXPECT_EQ(run.exitCode, 0) << run.out << run.err;
  return {dir.Read("ENTRY.COM"), run.err};
}

// Uses EXPECT because gtest's ASSERT macros need a function returning void. After a failed run the
// grab may therefore have any size, and callers check it before comparing.
Bytes Grab(const Bytes& program) {
  const emupc::RunResult r = emupc::RunCom(program);
  EXPECT_TRUE(r.ok) << r.message;
  EXPECT_TRUE(r.grabbed);
  return r.grab;
}

TEST(BitpackEndToEnd, PicturesThatFitTheFormatShowExactly) {
  const std::pair<const char*, Bytes> cases[] = {
      {"sample", testing_support::SamplePicture()},
      {"fitting, synthetic", bitpack_test::FittingPicture(21)},
      {"all zero", testing_support::ZeroPicture()},
  };
  for (const auto& [what, picture] : cases) {
    SCOPED_TRACE(what);
    const Packed packed = RunBitpack(picture);
    EXPECT_EQ(packed.err, "");
    const Bytes grab = Grab(packed.program);
    ASSERT_EQ(grab.size(), picture.size());
    // Compares colours, not indices: a pixel may come back under another index if both palettes
    // give it the same colour.
    EXPECT_EQ(bitpack_test::ColourDifferences(picture, grab), 0u);
  }
}

TEST(BitpackEndToEnd, ReportedWrongPixelsAreThoseTheScreenShows) {
  const std::regex count(" ([0-9]+) pixel\\(s\\)");
  for (const std::string& name : testing_support::SharedPictureNames()) {
    SCOPED_TRACE(name);
    const Bytes picture = testing_support::SharedPicture(name);
    const Packed packed = RunBitpack(picture);
    // Holds iterators into packed.err, so that string must outlive the use of m[1] below.
    std::smatch m;
    ASSERT_TRUE(std::regex_search(packed.err, m, count)) << packed.err;
    const Bytes grab = Grab(packed.program);
    ASSERT_EQ(grab.size(), picture.size());
    // Ties the packer's prediction to a count measured independently on the emulated screen.
    EXPECT_EQ(std::stoul(m[1].str()), bitpack_test::ColourDifferences(picture, grab));
  }
}

}  // namespace
