// The command lines of all nine programs, run as built in a folder that
// holds a real picture, a real program, a real grab and a drawing: what each
// answers, what each refuses, and that a refused command leaves every file
// byte for byte as it was and adds none.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "bitpack/pack.h"
#include "common/raw_picture.h"
#include "picconv/png_io.h"
#include "picconv/raw_conversion.h"
#include "tests/support/pictures.h"
#include "tests/support/program_runner.h"
#include "tests/support/scratch_dir.h"

namespace {

using testing_support::Bytes;
using testing_support::RunCommand;
using testing_support::RunResult;
using testing_support::ScratchDir;

constexpr int kUsage = 64;
constexpr std::size_t kHelpWidth = 79;

struct Program {
  const char* name;
  const char* path;
  bool seed;  // takes no arguments
};

const std::vector<Program>& Programs() {
  static const std::vector<Program> programs = {
      {"bitpack", PROGRAM_BITPACK, true},    {"lzwpack", PROGRAM_LZWPACK, true},
      {"genpack", PROGRAM_GENPACK, true},    {"rgbcount", PROGRAM_RGBCOUNT, true},
#ifdef PROGRAM_PIXVUE
      {"pixvue", PROGRAM_PIXVUE, true},
#endif
      {"cmpack", PROGRAM_CMPACK, false},     {"comgrab", PROGRAM_COMGRAB, false},
      {"bestpack", PROGRAM_BESTPACK, false}, {"picconv", PROGRAM_PICCONV, false},
  };
  return programs;
}

const char* PathOf(const std::string& name) {
  for (const Program& p : Programs())
    if (name == p.name) return p.path;
  ADD_FAILURE() << "no program " << name;
  return "/nonexistent";
}

// The palette entry of the sample's first pixel, which lossy.png gives a
// red that loses colour on the DAC.
unsigned LossyEntry() { return testing_support::SamplePicture()[raw::kPixelOffset]; }

// The sample as a drawing whose first pixel's entry has a red (129) that is
// no DAC value widened or shifted, so that converting it is noted.
Bytes LossyDrawing() {
  picconv::Image image = picconv::RawToImage(testing_support::SamplePicture());
  image.palette[LossyEntry()].r = 129;
  Bytes png;
  std::string error;
  EXPECT_TRUE(picconv::EncodePng(image, &png, &error)) << error;
  return png;
}

// The folder every case starts from: the sample picture, bitpack's program
// for it, the picture again as a perfect grab, the sample's PNG preview as a
// drawing, and a drawing whose conversion is noted.
std::map<std::string, Bytes> StartingFiles() {
  const Bytes sample = testing_support::SamplePicture();
  const Bytes program = bitpack::PackPicture(sample).program;
  EXPECT_FALSE(program.empty());
  return {{"VELK.RAW", sample},
          {"ENTRY.COM", program},
          {"ENTRY.RAW", sample},
          {"drawing.png",
           testing_support::ReadBytes(testing_support::SamplePicturePath().substr(
                                          0, testing_support::SamplePicturePath().size() - 3) +
                                      "png")},
          {"lossy.png", LossyDrawing()}};
}

std::map<std::string, Bytes> Snapshot(const ScratchDir& dir) {
  std::map<std::string, Bytes> files;
  for (const std::string& name : dir.List()) files[name] = dir.Read(name);
  return files;
}

// Every help line fits the width.
void ExpectWithinWidth(const std::string& help, const std::string& what) {
  std::size_t from = 0;
  while (from < help.size()) {
    std::size_t end = help.find('\n', from);
    if (end == std::string::npos) end = help.size();
    EXPECT_LE(end - from, kHelpWidth) << what << ": " << help.substr(from, end - from);
    from = end + 1;
  }
}

struct Case {
  std::string program;
  std::vector<std::string> args;
  int exitCode;
  std::string outHas;  // in standard output ("" for anything); "=" + text for exactly text
  std::string errHas;  // in standard error ("" for anything); "=" + text for exactly text
  // The files that may differ or appear afterwards; every other one stays
  // byte for byte as it was, and no other appears.
  std::vector<std::string> changed;
  std::vector<std::string> readOnly = {};  // files made read-only before the run
};

void Check(const Case& c, const std::map<std::string, Bytes>& start) {
  std::string what = c.program;
  for (const std::string& a : c.args) what += " " + a;
  SCOPED_TRACE(what);
  ScratchDir dir;
  for (const auto& [name, bytes] : start) dir.Write(name, bytes);
  for (const std::string& name : c.readOnly)
    std::filesystem::permissions(dir.File(name), std::filesystem::perms::owner_read |
                                                     std::filesystem::perms::group_read |
                                                     std::filesystem::perms::others_read);
  std::vector<std::string> argv = {PathOf(c.program)};
  argv.insert(argv.end(), c.args.begin(), c.args.end());
  // No display: pixvue only compares, should it ever get that far.
  const RunResult run = RunCommand(argv, dir.Path(), {"SDL_VIDEODRIVER=dummy", "DISPLAY="});
  EXPECT_EQ(run.exitCode, c.exitCode) << run.out << run.err;
  if (c.outHas.starts_with("="))
    EXPECT_EQ(run.out, c.outHas.substr(1));
  else
    EXPECT_NE(run.out.find(c.outHas), std::string::npos) << run.out;
  if (c.errHas.starts_with("="))
    EXPECT_EQ(run.err, c.errHas.substr(1));
  else
    EXPECT_NE(run.err.find(c.errHas), std::string::npos) << run.err;

  const std::map<std::string, Bytes> after = Snapshot(dir);
  auto mayChange = [&](const std::string& name) {
    return std::find(c.changed.begin(), c.changed.end(), name) != c.changed.end();
  };
  for (const auto& [name, bytes] : start)
    if (!mayChange(name)) {
      ASSERT_TRUE(after.count(name)) << name << " was removed";
      EXPECT_TRUE(after.at(name) == bytes) << name << " was changed";
    }
  for (const auto& [name, bytes] : after)
    EXPECT_TRUE(start.count(name) || mayChange(name)) << name << " appeared";
  for (const std::string& name : c.changed)
    if (!start.count(name)) {
      EXPECT_TRUE(after.count(name)) << name << " was not written";
    }
}

TEST(EveryProgram, AnswersQuestionsAndRefusesOtherArgumentsTouchingNothing) {
  const std::map<std::string, Bytes> start = StartingFiles();
  std::vector<Case> cases;
  for (const Program& p : Programs()) {
    const std::string name = p.name;
    const std::string version = "=" + name + " " + VELK_VERSION + "\n";
    const std::string usage = "Usage: " + name;
    for (const char* help : {"--help", "-h"}) cases.push_back({name, {help}, 0, usage, "=", {}});
    for (const char* v : {"--version", "-V"}) cases.push_back({name, {v}, 0, version, "=", {}});
    const std::string refusal = p.seed ? "unexpected argument" : "Try '" + name + " --help'.";
    for (std::vector<std::string> args : std::vector<std::vector<std::string>>{
             {"--bogus"}, {"-x"}, {"--help=all"}, {"a", "b", "c", "d"}})
      cases.push_back({name, args, kUsage, "=", refusal, {}});
    if (p.seed) {
      // Anything at all: a path, the end of options, a question with more.
      for (std::vector<std::string> args : std::vector<std::vector<std::string>>{{"VELK.RAW"},
                                                                                 {"ENTRY.COM"},
                                                                                 {"--"},
                                                                                 {"-"},
                                                                                 {"--help", "x"},
                                                                                 {"-V", "-h"},
                                                                                 {"-hV"},
                                                                                 {"-q"},
                                                                                 {"-o", "X.COM"}})
        cases.push_back({name, args, kUsage, "=", "Usage: " + name + "   (no arguments;", {}});
    }
  }
  // The dialect of our packers and runner: both names for the output, or
  // quiet and verbose at once, are refused before any work.
  for (const char* name : {"cmpack", "comgrab", "bestpack", "picconv"}) {
    cases.push_back({name, {"a", "b", "-o", "c"}, kUsage, "=", "the output is named twice", {}});
    cases.push_back({name, {"-o"}, kUsage, "=", "option '-o' needs a value (FILE)", {}});
    cases.push_back({name, {"-q", "-v"}, kUsage, "=", "-q and -v exclude each other", {}});
    cases.push_back({name, {"-qv"}, kUsage, "=", "-q and -v exclude each other", {}});
  }
  for (const Case& c : cases) Check(c, start);

  // The help of every program fits 79 columns.
  for (const Program& p : Programs()) {
    const RunResult help = RunCommand({p.path, "--help"}, "/");
    ExpectWithinWidth(help.out, p.name);
  }
}

TEST(EveryProgram, OptionsNameTheFilesAndQuietenTheOutput) {
  const std::map<std::string, Bytes> start = StartingFiles();
  const std::vector<Case> cases = {
      // cmpack: the program named by -o or a path, the message naming it.
      {"cmpack", {"-o", "c.com"}, 0, "c.com: 2368 bytes", "=", {"c.com"}},
      {"cmpack", {"VELK.RAW", "c.com"}, 0, "c.com: 2368 bytes", "=", {"c.com"}},
      {"cmpack", {"-q", "drawing.png", "-oc.com"}, 0, "=", "=", {"c.com"}},
      {"cmpack", {"-v", "drawing.png"}, 0, "ENTRY.COM: 2368 bytes\n  decoder", "=", {"ENTRY.COM"}},
      {"cmpack", {"--", "-o"}, 1, "=", "cannot read -o", {}},
      // comgrab: the grab named by -o; ENTRY.RAW is left alone then.
      {"comgrab", {"-o", "g.raw"}, 0, "Wrote g.raw (64768 bytes).", "=", {"g.raw"}},
      {"comgrab", {"-q", "ENTRY.COM", "g.raw"}, 0, "=", "=", {"g.raw"}},
      {"comgrab",
       {"-v", "-og.raw"},
       0,
       "From junk in memory and registers it showed the same",
       "=",
       {"g.raw"}},
      {"comgrab", {"-q"}, 0, "=", "=", {"ENTRY.RAW"}},
      // (an old grab is removed before the program is read, so that no
      // stale picture can pass for this program's)
      {"comgrab", {"--", "-q"}, 1, "=", "cannot read -q", {"ENTRY.RAW"}},
      // bestpack: one step from a drawing, the program named as asked.
      {"bestpack",
       {"drawing.png", "-o", "OUT.COM"},
       0,
       "OUT.COM: 2368 bytes from cmpack",
       "=",
       {"OUT.COM"}},
      {"bestpack", {"-q", "-o", "OUT.COM"}, 0, "=", "=", {"OUT.COM"}},
      {"bestpack", {"nothere.png"}, 1, "=", "nothere.png", {}},
      // A read-only output is kept unless -f; the output is never an input.
      {"cmpack", {}, 1, "=", "ENTRY.COM", {}, {"ENTRY.COM"}},
      {"cmpack", {"-f"}, 0, "ENTRY.COM: 2368 bytes", "=", {"ENTRY.COM"}, {"ENTRY.COM"}},
      {"comgrab", {}, 3, "=", "ENTRY.RAW", {}, {"ENTRY.RAW"}},
      {"comgrab", {"-qf"}, 0, "=", "=", {"ENTRY.RAW"}, {"ENTRY.RAW"}},
      {"bestpack", {"-q"}, 1, "=", "ENTRY.COM", {}, {"ENTRY.COM"}},
      {"bestpack", {"-q", "-f"}, 0, "=", "=", {"ENTRY.COM"}, {"ENTRY.COM"}},
      {"cmpack", {"VELK.RAW", "./velk.raw"}, kUsage, "=", "VELK.RAW", {}},
      {"bestpack", {"-o", "velk.raw"}, kUsage, "=", "would overwrite the picture", {}},
      {"bestpack",
       {"drawing.png", "./drawing.png"},
       kUsage,
       "=",
       "would overwrite the picture",
       {}},
      {"comgrab", {"-o", "ENTRY.COM"}, kUsage, "=", "ENTRY.COM", {}},
      // picconv: the output named by -o or a path (with --diff the map), an
      // existing one replaced only with -f, never one of its inputs.
      {"picconv", {"-o", "v.png"}, 0, "VELK.RAW -> v.png (", "=", {"v.png"}},
      {"picconv",
       {"drawing.png", "-od.raw"},
       0,
       "=drawing.png -> d.raw (64768 bytes)\n",
       "=",
       {"d.raw"}},
      {"picconv", {"-q", "ENTRY.RAW", "-o", "g.png"}, 0, "=", "=", {"g.png"}},
      {"picconv",
       {"--diff", "-o", "m.png"},
       0,
       "=0 incorrect pixel(s) in ENTRY.RAW against VELK.RAW; map written to m.png\n",
       "=",
       {"m.png"}},
      {"picconv",
       {"drawing.png"},
       1,
       "=",
       "=picconv: cannot write VELK.RAW: the file exists (DOS error 80, file exists); -f replaces "
       "it\n",
       {}},
      {"picconv", {"-o", "VELK.RAW", "drawing.png"}, 1, "=", "-f replaces it", {}},
      {"picconv",
       {"-f", "drawing.png"},
       0,
       "=drawing.png -> VELK.RAW (64768 bytes)\n",
       "=",
       {"VELK.RAW"}},
      {"picconv",
       {"-qf", "VELK.RAW", "-o", "./velk.raw"},
       kUsage,
       "=",
       "the output ./velk.raw would replace its input VELK.RAW",
       {}},
      {"picconv", {"--", "drawing.png", "-x.raw"}, 0, "drawing.png -> -x.raw (", "=", {"-x.raw"}},
      {"picconv", {"--", "-o"}, 1, "=", "-o: not a .raw, .png, .gif or .pcx name", {}},
  };
  for (const Case& c : cases) Check(c, start);
}

// A drawing's conversion is noted alike by picconv and by the packers that
// read it: one line per kind, naming the file, and the entries under -v.
TEST(EveryProgram, ADrawingsNotesAreOneLinePerKindWithTheEntriesUnderVerbose) {
  const std::map<std::string, Bytes> start = StartingFiles();
  const std::string summary =
      ": lossy.png: 1 entry used by pixels loses colour in the VGA's six bits per value (DAC "
      "values 0-63)";
  const std::string entry = "\n  entry " + std::to_string(LossyEntry()) + ": ";
  const std::vector<Case> cases = {
      {"picconv",
       {"lossy.png", "l.raw"},
       0,
       "",
       "=picconv" + summary + " (-v names them)\n",
       {"l.raw"}},
      {"picconv", {"-v", "lossy.png", "l.raw"}, 0, "", "picconv" + summary + entry, {"l.raw"}},
      {"picconv", {"-q", "lossy.png", "l.raw"}, 0, "=", "=", {"l.raw"}},
      {"cmpack",
       {"lossy.png", "-o", "c.com"},
       0,
       "",
       "=cmpack" + summary + " (-v names them)\n",
       {"c.com"}},
      {"cmpack", {"-v", "lossy.png", "-o", "c.com"}, 0, "", "cmpack" + summary + entry, {"c.com"}},
      {"bestpack",
       {"-q", "lossy.png", "-o", "b.com"},
       0,
       "=",
       "=bestpack" + summary + " (-v names them)\n",
       {"b.com"}},
      {"bestpack",
       {"-v", "lossy.png", "-o", "b.com"},
       0,
       "",
       "bestpack" + summary + entry,
       {"b.com"}},
  };
  for (const Case& c : cases) Check(c, start);
}

TEST(EveryProgram, BestpackRefusesValuesNoDacShowsBeforePacking) {
  std::map<std::string, Bytes> start = StartingFiles();
  Bytes& picture = start["VELK.RAW"];
  // The first pixel's entry made too red is named; an entry no pixel uses
  // made too blue is no reason to refuse.
  const unsigned usedByPixels = picture[768];
  picture[3 * usedByPixels] = 200;
  std::vector<bool> used(256, false);
  for (std::size_t i = 768; i < picture.size(); ++i) used[picture[i]] = true;
  unsigned unused = 0;
  while (unused < 256 && used[unused]) ++unused;
  ASSERT_LT(unused, 256u) << "the sample uses every entry";
  picture[3 * unused + 2] = 64;
  const std::string named =
      "palette entry " + std::to_string(usedByPixels) + " (used by pixels) holds a value above 63";
  Check({"bestpack", {}, 2, "=", named, {}}, start);
  Check({"bestpack", {"-q", "-o", "X.COM"}, 2, "=", named, {}}, start);
}

}  // namespace
