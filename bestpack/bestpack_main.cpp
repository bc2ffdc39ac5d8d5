// bestpack: packs VELK.RAW (or a PNG, GIF or PCX drawing) with every packer,
// runs each result on the emulated PC, and keeps the smallest one that shows
// the picture exactly as ENTRY.COM; on request also where that program's
// bytes go.
#include <string>
#include <vector>

#include "bestpack/best_pack.h"
#include "bestpack/packer_table.h"
#include "common/command_line.h"
#include "common/instruction_budget.h"
#include "common/raw_picture.h"
#include "picconv/dac_range.h"
#include "picconv/heat_map.h"
#include "picconv/load_picture.h"
#include "platform/console.h"
#include "platform/dos_file.h"
#include "platform/program_guard.h"

namespace {

constexpr char kPictureName[] = "VELK.RAW";
constexpr char kProgramName[] = "ENTRY.COM";
// The help text in kProgram spells out these codes, so a change here needs one there. Usage errors
// return cli::kUsageExitCode instead.
constexpr int kExitFileError = 1;
constexpr int kExitNoExactResult = 2;
constexpr int kExitHeatMapNotWritten = 3;

constexpr char kHeatMapOption[] = "heat-map";
constexpr char kHeatMapScaleOption[] = "heat-map-scale";
constexpr char kSplitOption[] = "split";

constexpr cli::Option kOptions[] = {
    {"list-packers", "", "print the packers' names, one a line, in the order tried, and exit"},
    {kHeatMapOption, "FILE.PNG",
     "write the kept program's cost per pixel as a heat map; implies --split"},
    {kHeatMapScaleOption, "N", "draw the heat map N times as large, N from 1 to 4"},
    {kSplitOption, "", "print how the kept program divides into decoder, palette and pixel bytes"},
    {packing::kMaxInstructionsOption, "N", packing::kMaxInstructionsHelp},
    {cli::kOutputOption, "FILE", "write the kept program as FILE (default ENTRY.COM)", 'o'},
    {cli::kQuietOption, "", "print only errors and warnings (no table)", 'q'},
    {cli::kVerboseOption, "",
     "also print the split, as --split does, and the entries behind the picture's notes", 'v'},
    {cli::kForceOption, "", "replace the program or the heat map even when read-only", 'f'},
};

constexpr std::array<std::string_view, 2> kExclusive[] = {{cli::kQuietOption, cli::kVerboseOption},
                                                          {cli::kQuietOption, kSplitOption}};

constexpr cli::ProgramDescription kProgram = {
    .name = "bestpack",
    .synopsis = "[PICTURE [ENTRY.COM]]",
    .summary =
        "Packs the picture with every packer, runs each program on the emulated PC, compares "
        "what it shows with the picture by colour, prints a table of the results and writes "
        "the smallest exact program within the instruction budget; the table shows each "
        "program's instructions and the seconds they take in DOSBox at its default speed. PICTURE "
        "(default VELK.RAW) is a raw picture or a .png, "
        ".gif or .pcx drawing, converted as picconv converts it; the program defaults to "
        "ENTRY.COM, both in the current directory. A raw picture whose pixels use palette "
        "values above 63 is refused before packing, naming the entries. With --heat-map the "
        "kept program's bits per pixel are drawn beside the picture, with a legend; the map is "
        "written only when a program is kept, after the program.",
    .options = kOptions,
    .maxPositional = 2,
    .exitCodes =
        "  0  a program shows the picture exactly; it was written (and the heat map, when "
        "asked for)\n"
        "  1  the picture cannot be read, converted or is not 64768 bytes, or the program or "
        "the heat map cannot be written there (both names are tried before packing; nothing "
        "is left half-written), or the host could not run a program's proof (no memory or "
        "process for it) and none was exact\n"
        "  2  no packer's program shows the picture exactly within the budget, or none can "
        "(palette values above 63); nothing written\n"
        "  3  the program was written, but the heat map could not be (no part of it is left; "
        "an older file of that name stays as it was)\n"
        " 64  the command line is not understood, or the program or the heat map is named like "
        "the picture, or the heat map like the program\n",
    .outputPosition = 1,
    .exclusive = kExclusive,
};

// Hands the code back so that main can report and leave in one return statement.
int Fail(const std::string& message, int code) {
  platform::WriteErr("bestpack: " + message + "\n");
  return code;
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
  const bool quiet = args.Has(cli::kQuietOption);
  unsigned heatMapScale = 1;
  if (args.Has(kHeatMapScaleOption)) {
    const std::string text = args.Value(kHeatMapScaleOption);
    if (text.size() != 1 || text[0] < '1' ||
        static_cast<unsigned>(text[0] - '0') > picconv::kMaxHeatMapScale) {
      platform::WriteErr(cli::UsageError(kProgram, "--heat-map-scale wants 1 to " +
                                                       std::to_string(picconv::kMaxHeatMapScale) +
                                                       ", not '" + text + "'")
                             .text);
      return cli::kUsageExitCode;
    }
    heatMapScale = static_cast<unsigned>(text[0] - '0');
  }
  std::string conflict;
  if (args.Has(kHeatMapScaleOption) && !wantHeatMap)
    conflict = "--heat-map-scale goes with --heat-map";
  if (!conflict.empty()) {
    platform::WriteErr(cli::UsageError(kProgram, conflict).text);
    return cli::kUsageExitCode;
  }
  std::string clash;
  if (platform::SameName(programPath, picturePath))
    clash = "the program would overwrite the picture " + picturePath;
  else if (wantHeatMap && heatMapPath.empty())
    clash = "the heat map needs a file name";
  else if (wantHeatMap && platform::SameName(heatMapPath, picturePath))
    clash = "the heat map would overwrite " + picturePath;
  else if (wantHeatMap && platform::SameName(heatMapPath, programPath))
    clash = "the heat map would overwrite " + programPath;
  if (!clash.empty()) {
    platform::WriteErr(cli::UsageError(kProgram, clash).text);
    return cli::kUsageExitCode;
  }

  std::uint64_t maxInstructions = packing::kDefaultMaxInstructions;
  if (args.Has(packing::kMaxInstructionsOption)) {
    std::string budgetWhy;
    if (!packing::ParseMaxInstructions(args.Value(packing::kMaxInstructionsOption),
                                       &maxInstructions, &budgetWhy)) {
      platform::WriteErr(cli::UsageError(kProgram, budgetWhy).text);
      return cli::kUsageExitCode;
    }
  }

  platform::Error err;
  picconv::Notes notes;
  const std::optional<std::vector<std::uint8_t>> read =
      picconv::LoadPicture(picturePath, {}, picconv::RawFiles::kAsTheyAre, &notes, &err);
  platform::WriteErr(
      picconv::NoteLines("bestpack", picturePath, notes, args.Has(cli::kVerboseOption)));
  if (!read) return Fail(err.text, kExitFileError);
  const std::vector<std::uint8_t>& picture = *read;
  // No program can show a value the DAC cuts to six bits: said before any
  // time goes into packing.
  const std::vector<unsigned> beyond = picconv::EntriesAboveDacRange(picture);
  if (!beyond.empty())
    return Fail(picturePath + ": palette " + picconv::DescribeEntriesAboveDacRange(beyond) +
                    " (used by pixels)" + (beyond.size() == 1 ? " holds a value" : " hold values") +
                    " above 63, which no VGA DAC shows, so no "
                    "program can show the picture exactly; nothing packed, " +
                    programPath + " not written",
                kExitNoExactResult);

  // ENTRY.COM is claimed before the work and replaced only by a result; a
  // name that cannot take one is refused before anything is packed.
  const platform::Existing existing =
      args.Has(cli::kForceOption) ? platform::Existing::kForce : platform::Existing::kReplace;
  platform::FileReplacement output = platform::BeginReplacement(
      programPath, &err, platform::Temporary::kUnnamedWhereSupported, existing);
  if (!output.IsOpen()) return Fail(err.text, kExitFileError);
  // So is a heat map's name; the map itself is written whole at the end.
  if (wantHeatMap) {
    platform::FileReplacement trial = platform::BeginReplacement(
        heatMapPath, &err, platform::Temporary::kUnnamedWhereSupported, existing);
    if (!trial.IsOpen()) return Fail(err.text, kExitFileError);
    trial.Discard();
  }

  packing::PackOptions options;
  options.wantCosts = wantHeatMap || args.Has(kSplitOption) || args.Has(cli::kVerboseOption);
  options.maxInstructions = maxInstructions;
  bestpack::BestPack result = bestpack::PackWithEveryPacker(picture, options);
  if (!quiet) platform::WriteOut(bestpack::FormatRows(result));
  // A program the host could not run leaves the choice open: without an
  // exact one it is the host's failure, beside one the kept program may not
  // be the smallest.
  bool unproven = false;
  for (const bestpack::Row& row : result.rows) {
    if (!row.unproven) continue;
    unproven = true;
    platform::WriteErr("bestpack: " + std::string(row.packer) + "'s program " + row.failure + "\n");
  }
  if (!result.best && unproven) return Fail("no program written", kExitFileError);
  if (result.best && unproven) {
    platform::WriteErr("bestpack: warning: the kept program may not be the smallest\n");
  }
  if (!result.best) {
    if (quiet)
      platform::WriteErr("bestpack: no packer's program shows " + picturePath + " exactly; " +
                         programPath + " not written\n");
    else
      platform::WriteOut(bestpack::FormatVerdict(result, programPath));
    return kExitNoExactResult;
  }

  const bestpack::Row& kept = result.rows[*result.best];
  if (!output.Write(kept.program.data(), kept.program.size(), &err) || !output.Commit(&err))
    return Fail(err.text, kExitFileError);
  if (!quiet) platform::WriteOut(bestpack::FormatVerdict(result, programPath));
  if (options.wantCosts && !quiet)
    platform::WriteOut(
        picconv::FormatByteSplit(kept.program.size(), kept.decoderBytes, kept.costs, programPath));
  if (wantHeatMap) {
    std::string why;
    if (!picconv::WriteHeatMapPng(heatMapPath, kept.costs, picture, &why, heatMapScale, existing))
      return Fail("heat map not written: " + why + "; " + programPath + " was written",
                  kExitHeatMapNotWritten);
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  return platform::RunGuarded("bestpack", kExitFileError, argc, argv, Run);
}
