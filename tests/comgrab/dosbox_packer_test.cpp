// A packer's real output on the reference PC: the packer packs the sample
// picture, scripts/dosbox-grab.sh runs the program in DOSBox under Xvfb and
// grabs its screen, and the grab must show the picture exactly. Skipped when
// DOSBox, Xvfb, xdotool or python3 is not installed.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "common/raw_picture.h"
#include "compare/rgb_compare.h"
#include "tests/support/pictures.h"
#include "tests/support/program_runner.h"
#include "tests/support/scratch_dir.h"

namespace {

using testing_support::Bytes;

const std::string kGrabScript = std::string(VELK_TEST_SOURCE_DIR) + "/../scripts/dosbox-grab.sh";

struct Packer {
  const char* name;
  const char* program;  // path of the built packer
  const char* output;   // the name it writes
  int seconds;          // how long DOSBox runs the decoder before the grab
  std::vector<std::string> arguments = {};
};

const Packer kPackers[] = {
    {"bitpack", PROGRAM_BITPACK, "ENTRY.COM", 4},
    {"lzwpack", PROGRAM_LZWPACK, "entry.com", 4},
    {"genpack", PROGRAM_GENPACK, "entry.com", 4},
    {"cmpack", PROGRAM_CMPACK, "ENTRY.COM", 10},
    // A small budget: the left-byte decision before the tree.
    {"cmpack_within_25M", PROGRAM_CMPACK, "ENTRY.COM", 6, {"--max-instructions=25000000"}},
};

bool Installed(const char* tool) {
  return std::system((std::string("command -v ") + tool + " >/dev/null 2>&1").c_str()) == 0;
}

class DosboxPacker : public testing::TestWithParam<Packer> {};

TEST_P(DosboxPacker, ShowsTheSampleExactly) {
  for (const char* tool : {"dosbox", "Xvfb", "xdotool", "python3"}) {
    if (!Installed(tool)) GTEST_SKIP() << tool << " is not installed (scripts/install-deps.sh)";
  }
  const Packer& packer = GetParam();
  testing_support::ScratchDir dir;
  const Bytes sample = testing_support::SamplePicture();
  dir.Write("VELK.RAW", sample);

  std::vector<std::string> argv = {packer.program};
  argv.insert(argv.end(), packer.arguments.begin(), packer.arguments.end());
  const auto pack = testing_support::RunCommand(argv, dir.Path());
  ASSERT_EQ(pack.exitCode, 0) << pack.err;
  ASSERT_TRUE(dir.Exists(packer.output));

  const auto grab = testing_support::RunCommand(
      {kGrabScript, packer.output, "DOSBOX.RAW", "--seconds", std::to_string(packer.seconds)},
      dir.Path(), {}, 60);
  ASSERT_EQ(grab.exitCode, 0) << grab.err;
  const Bytes shown = dir.Read("DOSBOX.RAW");
  ASSERT_EQ(shown.size(), raw::kFileSize);
  EXPECT_EQ(compare::CountWrongPixels(sample.data(), shown.data()), 0u) << packer.name;
}

INSTANTIATE_TEST_SUITE_P(Packers, DosboxPacker, testing::ValuesIn(kPackers),
                         [](const testing::TestParamInfo<Packer>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
