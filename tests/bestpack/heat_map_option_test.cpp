// bestpack --heat-map and --split: the map and the split are those of the
// kept program, written only with it, and a name that cannot take the map is
// refused before anything is packed.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "bestpack/best_pack.h"
#include "common/raw_picture.h"
#include "picconv/heat_map.h"
#include "picconv/png_io.h"
#include "tests/support/pictures.h"
#include "tests/support/program_runner.h"
#include "tests/support/scratch_dir.h"

namespace {

using testing_support::Bytes;
using testing_support::RunCommand;
using testing_support::ScratchDir;

// These bytes are put in place before a run, and finding them again afterwards shows that the run
// left the file's content alone.
const Bytes kOlderProgram = {'o', 'l', 'd', ' ', 'c', 'o', 'm'};
const Bytes kOlderMap = {'o', 'l', 'd', ' ', 'm', 'a', 'p'};

// The arguments exclude the program, which is put in front of them here. Relative names such as
// VELK.RAW refer to the scratch folder.
testing_support::RunResult RunBestpack(const ScratchDir& dir,
                                       const std::vector<std::string>& args) {
  std::vector<std::string> argv = {PROGRAM_BESTPACK};
  argv.insert(argv.end(), args.begin(), args.end());
  return RunCommand(argv, dir.Path());
}

// The kept row of bestpack's own search on `picture`, with its costs.
bestpack::Row KeptRow(const Bytes& picture) {
  packing::PackOptions options;
  options.wantCosts = true;
  bestpack::BestPack result = bestpack::PackWithEveryPacker(picture, options);
  EXPECT_TRUE(result.best.has_value());
  // The expectation above does not stop the function, so a search without a winner returns an
  // empty Row instead of dereferencing an empty optional. The row is copied out because the result
  // ends with this call.
  return result.best ? result.rows[*result.best] : bestpack::Row{};
}

// The split as printed: "ENTRY.COM: N bytes" and then "  part  value"
// lines. `found` is false when there is no such block in `out`.
struct Split {
  bool found = false;
  // No program has this size, so a split that was not filled in cannot pass a size comparison.
  double programBytes = -1;
  std::map<std::string, double> parts;
  std::vector<std::string> otherLines;  // anything after the parts
};

Split ParseSplit(const std::string& out, const std::string& program = "ENTRY.COM") {
  Split split;
  std::istringstream lines(out);
  std::string line;
  while (std::getline(lines, line)) {
    if (!split.found) {
      // The table's verdict line also starts "ENTRY.COM: " but goes on
      // "bytes from PACKER".
      std::istringstream words(line);
      std::string head, unit, rest;
      double bytes = 0;
      if (words >> head >> bytes >> unit && head == program + ":" && unit == "bytes" &&
          !(words >> rest)) {
        split.found = true;
        split.programBytes = bytes;
      }
      continue;
    }
    std::istringstream words(line);
    std::string name, rest;
    double value = 0;
    if (line.rfind("  ", 0) == 0 && words >> name >> value && !(words >> rest))
      split.parts[name] = value;
    else
      split.otherLines.push_back(line);
  }
  return split;
}

void ExpectSplitOf(const bestpack::Row& kept, const std::string& out,
                   const std::string& program = "ENTRY.COM") {
  const Split split = ParseSplit(out, program);
  ASSERT_TRUE(split.found) << out;
  EXPECT_EQ(split.programBytes, static_cast<double>(kept.program.size()));
  ASSERT_EQ(split.parts.size(), 4u) << out;
  EXPECT_EQ(split.parts.at("decoder"), static_cast<double>(kept.decoderBytes));
  EXPECT_GT(split.parts.at("palette"), 0.0);
  EXPECT_GT(split.parts.at("pixels"), 0.0);
  EXPECT_GE(split.parts.at("other"), 0.0);
  double sum = 0;
  for (const auto& [name, value] : split.parts) sum += value;
  // The three fractional parts are printed to a tenth each.
  EXPECT_NEAR(sum, split.programBytes, 0.15) << out;
  EXPECT_TRUE(split.otherLines.empty()) << "the parts do not add up:\n" << out;
}

// Asking for costs must change only what is reported. The two searches are compared row by row, so
// a packer that picks another encoding while counting bits fails here.
TEST(BestpackHeatMap, RowsHoldCostsOnlyWhenAskedAndTheSamePrograms) {
  const Bytes sample = testing_support::SamplePicture();
  const bestpack::BestPack plain = bestpack::PackWithEveryPacker(sample);
  packing::PackOptions options;
  options.wantCosts = true;
  const bestpack::BestPack costed = bestpack::PackWithEveryPacker(sample, options);
  ASSERT_EQ(plain.rows.size(), costed.rows.size());
  EXPECT_EQ(plain.best, costed.best);
  for (std::size_t i = 0; i < plain.rows.size(); ++i) {
    SCOPED_TRACE(plain.rows[i].packer);
    ASSERT_TRUE(costed.rows[i].produced);
    EXPECT_EQ(costed.rows[i].program, plain.rows[i].program);
    EXPECT_EQ(costed.rows[i].decoderBytes, plain.rows[i].decoderBytes);
    EXPECT_GT(costed.rows[i].decoderBytes, 0u);
    EXPECT_TRUE(plain.rows[i].costs.pixelBits.empty());
    // One cost per pixel is what lets the map colour each pixel; without the option the list stays
    // empty.
    EXPECT_EQ(costed.rows[i].costs.pixelBits.size(), raw::kPixelCount);
  }
}

TEST(BestpackHeatMap, DrawsTheKeptProgramsCostsBesideThePicture) {
  const Bytes sample = testing_support::SamplePicture();
  ScratchDir dir;
  dir.Write("VELK.RAW", sample);
  const auto run = RunBestpack(dir, {"--heat-map", "HEAT.PNG"});
  ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
  // The list is compared in sorted order and in full, so a leftover temporary file would fail the
  // test too.
  EXPECT_EQ(dir.List(), (std::vector<std::string>{"ENTRY.COM", "HEAT.PNG", "VELK.RAW"}));

  // The search is repeated in this process with costs, giving the row that the separate program
  // should have kept and drawn.
  packing::PackOptions costed;
  costed.wantCosts = true;
  const bestpack::BestPack result = bestpack::PackWithEveryPacker(sample, costed);
  ASSERT_TRUE(result.best.has_value());
  const bestpack::Row& kept = result.rows[*result.best];
  EXPECT_EQ(dir.Read("ENTRY.COM"), kept.program);
  ExpectSplitOf(kept, run.out);

  std::string error;
  const auto map = picconv::DecodePng(dir.Read("HEAT.PNG"), &error);
  ASSERT_TRUE(map.has_value()) << error;
  EXPECT_FALSE(map->indexed);
  EXPECT_EQ(map->width, 2 * raw::kWidth + picconv::kHeatPanelGap);
  EXPECT_EQ(map->height, raw::kHeight + picconv::kLegendHeight);
  // Pixel for pixel the kept row's map, picture and legend; any other row's
  // costs would draw another map.
  EXPECT_TRUE(map->pixels == picconv::RenderHeatMap(kept.costs, sample).pixels);
  // The match above proves the right row was drawn only if the other rows would look different.
  // Rows without a program are passed over, as is the kept one.
  for (std::size_t i = 0; i < result.rows.size(); ++i) {
    if (i == *result.best || !result.rows[i].produced) continue;
    EXPECT_FALSE(map->pixels == picconv::RenderHeatMap(result.rows[i].costs, sample).pixels)
        << result.rows[i].packer;
  }
}

TEST(BestpackHeatMap, PrintsTheSplitOnlyWhenAsked) {
  const Bytes sample = testing_support::SamplePicture();
  const bestpack::Row kept = KeptRow(sample);
  struct Case {
    const char* name;
    std::vector<std::string> args;
    bool split;
    std::string program = "ENTRY.COM";  // the name the output gives the program
  } cases[] = {
      {"plain", {}, false},
      {"--split", {"--split"}, true},
      {"-v", {"-v"}, true},
      {"--split with both paths", {"--split", "VELK.RAW", "OUT.COM"}, true, "OUT.COM"},
      {"-v with -o", {"-v", "-o", "OUT.COM"}, true, "OUT.COM"},
      {"plain with -o", {"-o", "OUT.COM"}, false, "OUT.COM"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchDir dir;
    dir.Write("VELK.RAW", sample);
    const auto run = RunBestpack(dir, c.args);
    ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
    if (c.split) {
      ExpectSplitOf(kept, run.out, c.program);
    } else {
      EXPECT_FALSE(ParseSplit(run.out, c.program).found) << run.out;
      // The table ends with its verdict, as before there was a split.
      const std::string verdict = c.program + ": " + std::to_string(kept.program.size()) +
                                  " bytes from " + kept.packer + "\n";
      ASSERT_GE(run.out.size(), verdict.size());
      EXPECT_EQ(run.out.substr(run.out.size() - verdict.size()), verdict);
    }
    // --split draws nothing.
    for (const std::string& name : dir.List())
      EXPECT_TRUE(name == "VELK.RAW" || name == "ENTRY.COM" || name == "OUT.COM") << name;
  }
}

TEST(BestpackHeatMap, ScaleEnlargesEveryPixelAndTheLegendNamesTheMax) {
  const Bytes sample = testing_support::SamplePicture();
  const bestpack::Row kept = KeptRow(sample);
  const picconv::Image one = picconv::RenderHeatMap(kept.costs, sample);
  ScratchDir dir;
  dir.Write("VELK.RAW", sample);
  const auto run = RunBestpack(dir, {"--heat-map=HEAT.PNG", "--heat-map-scale=2", "-q"});
  ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
  EXPECT_EQ(run.out, "") << "-q prints no table and no split";
  std::string error;
  const auto map = picconv::DecodePng(dir.Read("HEAT.PNG"), &error);
  ASSERT_TRUE(map.has_value()) << error;
  ASSERT_EQ(map->width, 2 * one.width);
  ASSERT_EQ(map->height, 2 * one.height);
  bool same = true;
  for (std::size_t y = 0; y < map->height && same; ++y)
    for (std::size_t x = 0; x < map->width && same; ++x)
      for (std::size_t c = 0; c < picconv::kRgbBytes; ++c)
        same = same && map->pixels[(y * map->width + x) * 3 + c] ==
                           one.pixels[((y / 2) * one.width + x / 2) * 3 + c];
  EXPECT_TRUE(same) << "each pixel of the 1:1 map is a 2x2 square";

  double dearest = 0;
  for (double bits : kept.costs.pixelBits) dearest = std::max(dearest, bits);
  const std::string line = picconv::MakeHeatLegend(kept.costs).lines.back();
  const std::size_t at = line.find(", MAX ");
  ASSERT_NE(at, std::string::npos) << line;
  EXPECT_NEAR(std::stod(line.substr(at + 6)), dearest, 0.005) << line;

  for (const char* bad :
       {"--heat-map-scale=0", "--heat-map-scale=5", "--heat-map-scale=x", "--heat-map-scale=12"}) {
    ScratchDir refused;
    refused.Write("VELK.RAW", sample);
    const auto r = RunBestpack(refused, {"--heat-map=HEAT.PNG", bad});
    EXPECT_EQ(r.exitCode, 64) << bad;
    EXPECT_NE(r.err.find("--heat-map-scale wants 1 to 4"), std::string::npos) << r.err;
    EXPECT_EQ(refused.List(), (std::vector<std::string>{"VELK.RAW"})) << bad;
  }
  ScratchDir alone;
  alone.Write("VELK.RAW", sample);
  const auto r = RunBestpack(alone, {"--heat-map-scale=2"});
  EXPECT_EQ(r.exitCode, 64);
  EXPECT_NE(r.err.find("--heat-map-scale goes with --heat-map"), std::string::npos) << r.err;
}

// Exit code 1 goes with names the file system cannot take, 64 with mistakes visible in the command
// line itself. The overwrite cases also show that names are compared as files and not as text:
// velk.raw counts as VELK.RAW, and ./OUT.COM as OUT.COM.
TEST(BestpackHeatMap, RefusesANameThatCannotTakeTheMapBeforePacking) {
  struct Case {
    const char* name;
    std::vector<std::string> args;
    int exitCode;
    std::string errHas;
  } cases[] = {
      {"a folder that is not there", {"--heat-map", "nodir/HEAT.PNG"}, 1, "nodir/HEAT.PNG"},
      {"a folder", {"--heat-map=maps"}, 1, "maps"},
      {"the picture, in other case", {"--heat-map", "velk.raw"}, 64, "overwrite VELK.RAW"},
      {"the program", {"--heat-map", "./OUT.COM", "VELK.RAW", "OUT.COM"}, 64, "overwrite OUT.COM"},
      {"the default program", {"--heat-map=ENTRY.COM"}, 64, "overwrite ENTRY.COM"},
      {"no name", {"--heat-map="}, 64, "needs a file name"},
      {"no value", {"--heat-map"}, 64, "needs a value"},
  };
  const Bytes sample = testing_support::SamplePicture();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchDir dir;
    dir.Write("VELK.RAW", sample);
    // Both possible outputs exist beforehand, so a run that writes either one before refusing the
    // map's name is noticed.
    dir.Write("ENTRY.COM", kOlderProgram);
    dir.Write("OUT.COM", kOlderProgram);
    std::filesystem::create_directory(dir.File("maps"));
    const auto run = RunBestpack(dir, c.args);
    EXPECT_EQ(run.exitCode, c.exitCode) << run.out << run.err;
    EXPECT_NE(run.err.find(c.errHas), std::string::npos) << run.err;
    // The table of packers goes to standard output, so empty output is the sign that the refusal
    // came first.
    EXPECT_EQ(run.out, "") << "nothing is packed";
    EXPECT_EQ(dir.List(), (std::vector<std::string>{"ENTRY.COM", "OUT.COM", "VELK.RAW", "maps"}));
    EXPECT_EQ(dir.Read("ENTRY.COM"), kOlderProgram);
    EXPECT_EQ(dir.Read("OUT.COM"), kOlderProgram);
    EXPECT_EQ(dir.Read("VELK.RAW"), sample);
    EXPECT_TRUE(std::filesystem::is_empty(dir.File("maps")));
  }
}

TEST(BestpackHeatMap, NoMapWithoutAKeptProgram) {
  // Noise on a palette of values above the DAC's 63: no packer can show it.
  Bytes palette(raw::kPaletteBytes), pixels(raw::kPixelCount);
  // The product is reduced before 64 is added, so values lie in 64 to 127: entry 10 gives 70 % 64
  // = 6 and becomes 70.
  for (std::size_t i = 0; i < palette.size(); ++i)
    palette[i] = static_cast<std::uint8_t>(64 + i * 7 % 64);
  // Fixed arithmetic gives the same noise on every run. Pixels 0, 1 and 2 become 0, 187 and 119.
  for (std::size_t i = 0; i < pixels.size(); ++i)
    pixels[i] = static_cast<std::uint8_t>((i * 2654435761u) >> 13);
  ScratchDir dir;
  dir.Write("VELK.RAW", testing_support::MakePicture(palette, pixels));
  dir.Write("HEAT.PNG", kOlderMap);
  const auto run = RunBestpack(dir, {"--heat-map", "HEAT.PNG"});
  EXPECT_EQ(run.exitCode, 2) << run.out << run.err;
  EXPECT_FALSE(ParseSplit(run.out).found) << run.out;
  // ENTRY.COM is absent as well: the older map stays and no program appears.
  EXPECT_EQ(dir.List(), (std::vector<std::string>{"HEAT.PNG", "VELK.RAW"}));
  EXPECT_EQ(dir.Read("HEAT.PNG"), kOlderMap);
}

TEST(BestpackHeatMap, AMapThatCannotBeWrittenLeavesTheProgramWritten) {
  // A file size limit that the program fits under and the map does not: the
  // map's name is fine, only its writing fails, after the program is kept.
  // The shell's ulimit counts blocks of 512 or 1024 bytes; both must hold.
  constexpr std::size_t kLimitBlocks = 10;
  const Bytes sample = testing_support::SamplePicture();
  const bestpack::Row kept = KeptRow(sample);
  std::vector<std::uint8_t> png;
  std::string error;
  // The map is encoded here only to learn its size, which the limits below depend on.
  ASSERT_TRUE(picconv::EncodePng(picconv::RenderHeatMap(kept.costs, sample), &png, &error));
  // The smaller unit bounds the program, 10 * 512 = 5120 bytes, and the larger one the map, 10 *
  // 1024 = 10240. Sizes outside these bounds would make the test prove nothing, so it stops.
  ASSERT_LT(kept.program.size(), kLimitBlocks * 512);
  ASSERT_GT(png.size(), kLimitBlocks * 1024);

  ScratchDir dir;
  dir.Write("VELK.RAW", sample);
  dir.Write("HEAT.PNG", kOlderMap);
  // Going over the limit raises XFSZ, which by default ends the process. Ignoring it survives
  // exec, so the write fails with an error that bestpack can report. The program's path arrives as
  // $0 and its options as $@, and exec makes the exit code bestpack's own.
  const auto run = RunCommand(
      {"/bin/sh", "-c",
       "trap '' XFSZ; ulimit -f " + std::to_string(kLimitBlocks) + " && exec \"$0\" \"$@\"",
       PROGRAM_BESTPACK, "--heat-map", "HEAT.PNG"},
      dir.Path());
  EXPECT_EQ(run.exitCode, 3) << run.out << run.err;
  EXPECT_NE(run.err.find("heat map not written"), std::string::npos) << run.err;
  EXPECT_NE(run.err.find("ENTRY.COM was written"), std::string::npos) << run.err;
  ExpectSplitOf(kept, run.out);
  EXPECT_EQ(dir.List(), (std::vector<std::string>{"ENTRY.COM", "HEAT.PNG", "VELK.RAW"}));
  EXPECT_EQ(dir.Read("ENTRY.COM"), kept.program);
  // The failed write must leave the earlier map whole, neither cut short nor removed.
  EXPECT_EQ(dir.Read("HEAT.PNG"), kOlderMap);
}

}  // namespace
