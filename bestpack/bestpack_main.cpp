// bestpack: packs VELK.RAW with every packer, runs each result on the
// emulated PC, and keeps the smallest one that shows the picture exactly as
// ENTRY.COM; on request also where that program's bytes go.
#include <algorithm>
#include <cctype>
#include <filesystem>
#include <string>
#include <vector>

#include "bestpack/best_pack.h"
#include "bestpack/packer_table.h"
#include "common/command_line.h"
#include "common/raw_picture.h"
#include "picconv/heat_map.h"
#include "platform/console.h"
#include "platform/dos_file.h"
#include "platform/program_guard.h"

namespace {

constexpr char kPictureName[] = "VELK.RAW";
constexpr char kProgramName[] = "ENTRY.COM";
constexpr int kExitFileError = 1;
constexpr int kExitNoExactResult = 2;
constexpr int kExitHeatMapNotWritten = 3;

constexpr char kHeatMapOption[] = "heat-map";
constexpr char kSplitOption[] = "split";

constexpr cli::Option kOptions[] = {
    {"list-packers", "", "print the packers' names, one a line, in the order tried, and exit"},
    {kHeatMapOption, "FILE.PNG",
     "write the kept program's cost per pixel as a heat map; implies --split"},
    {kSplitOption, "", "print how the kept program divides into decoder, palette and pixel bytes"},
};

constexpr cli::ProgramDescription kProgram = {
    "bestpack",
    "[VELK.RAW [ENTRY.COM]]",
    "Packs the picture with every packer, runs each program on the emulated PC,\n"
    "compares what it shows with the picture by colour, prints a table of the\n"
    "results and writes the smallest exact program. The paths default to\n"
    "VELK.RAW and ENTRY.COM in the current directory. With --heat-map the kept\n"
    "program's bits per pixel are drawn beside the picture, with a legend; the\n"
    "map is written only when a program is kept, after the program.",
    kOptions,
    2,
    "  0  a program shows the picture exactly; it was written (and the heat\n"
    "     map, when asked for)\n"
    "  1  the picture cannot be read or is not 64768 bytes, or the program or\n"
    "     the heat map cannot be written there (both names are tried before\n"
    "     packing; nothing is left half-written)\n"
    "  2  no packer's program shows the picture exactly; nothing written\n"
    "  3  the program was written, but the heat map could not be (no part of\n"
    "     it is left; an older file of that name stays as it was)\n"
    " 64  the command line is not understood, the program is named like the\n"
    "     picture, or the heat map like either (by name or as the same file)\n",
};

int Fail(const std::string& message, int code) {
  platform::WriteErr("bestpack: " + message + "\n");
  return code;
}

// Whether two paths name the same file: by their text (names are matched
// without regard to case, as the file layer does), or, for files that
// exist, by what they lead to (links, hard links, other spellings of a path).
bool SameName(const std::string& a, const std::string& b) {
  auto folded = [](const std::string& path) {
    std::string text = std::filesystem::path(path).lexically_normal().string();
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
  };
  return folded(a) == folded(b) || platform::SameFile(a, b);
}

int Run(int argc, char** argv) {
  const cli::Parsed args = cli::Parse(kProgram, argc, argv);
  if (args.action != cli::Parsed::Action::kRun)
    return platform::WriteAnswer(args.text, args.exitCode);
  if (args.Has("list-packers")) {
    std::string names;
    for (const bestpack::Packer& packer : bestpack::Packers())
      names.append(packer.name).append("\n");
    platform::WriteOut(names);
    return 0;
  }
  const std::string picturePath = args.Path(0, kPictureName);
  const std::string programPath = args.Path(1, kProgramName);
  const bool wantHeatMap = args.Has(kHeatMapOption);
  const std::string heatMapPath = args.Value(kHeatMapOption);
  std::string clash;
  if (SameName(programPath, picturePath))
    clash = "the program would overwrite the picture " + picturePath;
  else if (wantHeatMap && heatMapPath.empty())
    clash = "the heat map needs a file name";
  else if (wantHeatMap && SameName(heatMapPath, picturePath))
    clash = "the heat map would overwrite " + picturePath;
  else if (wantHeatMap && SameName(heatMapPath, programPath))
    clash = "the heat map would overwrite " + programPath;
  if (!clash.empty()) {
    platform::WriteErr("bestpack: " + clash + "\nTry 'bestpack --help'.\n");
    return cli::kUsageExitCode;
  }

  std::vector<std::uint8_t> picture;
  platform::Error err;
  if (!platform::ReadFile(picturePath, raw::kFileSize, &picture, &err))
    return Fail(err.text, kExitFileError);
  if (picture.size() != raw::kFileSize)
    return Fail(picturePath + " must hold exactly " + std::to_string(raw::kFileSize) +
                    " bytes (a 256-colour palette and 320x200 pixels)",
                kExitFileError);

  // ENTRY.COM is claimed before the work and replaced only by a result; a
  // name that cannot take one is refused before anything is packed.
  platform::FileReplacement output = platform::BeginReplacement(programPath, &err);
  if (!output.IsOpen()) return Fail(err.text, kExitFileError);
  // So is a heat map's name; the map itself is written whole at the end.
  if (wantHeatMap) {
    platform::FileReplacement trial = platform::BeginReplacement(heatMapPath, &err);
    if (!trial.IsOpen()) return Fail(err.text, kExitFileError);
    trial.Discard();
  }

  packing::PackOptions options;
  options.wantCosts = wantHeatMap || args.Has(kSplitOption);
  bestpack::BestPack result = bestpack::PackWithEveryPacker(picture, options);
  platform::WriteOut(bestpack::FormatRows(result));
  if (!result.best) {
    platform::WriteOut(bestpack::FormatVerdict(result));
    return kExitNoExactResult;
  }

  const bestpack::Row& kept = result.rows[*result.best];
  if (!output.Write(kept.program.data(), kept.program.size(), &err) || !output.Commit(&err))
    return Fail(err.text, kExitFileError);
  platform::WriteOut(bestpack::FormatVerdict(result));
  if (options.wantCosts)
    platform::WriteOut(
        picconv::FormatByteSplit(kept.program.size(), kept.decoderBytes, kept.costs));
  if (wantHeatMap) {
    std::string why;
    if (!picconv::WriteHeatMapPng(heatMapPath, kept.costs, picture, &why))
      return Fail("heat map not written: " + why + "; " + programPath + " was written",
                  kExitHeatMapNotWritten);
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  return platform::RunGuarded("bestpack", kExitFileError, argc, argv, Run);
}
