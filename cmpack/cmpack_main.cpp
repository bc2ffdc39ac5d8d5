// cmpack: packs VELK.RAW (or a PNG, GIF or PCX drawing) into ENTRY.COM with a
// context-modelling arithmetic coder behind an 80386 decoder.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "cmpack/pack.h"
#include "common/command_line.h"
#include "common/instruction_budget.h"
#include "common/raw_picture.h"
#include "picconv/heat_map.h"
#include "picconv/load_picture.h"
#include "platform/console.h"
#include "platform/dos_file.h"
#include "platform/program_guard.h"

namespace {

constexpr char kPictureName[] = "VELK.RAW";
constexpr std::string_view kProgramName = "ENTRY.COM";

constexpr cli::Option kOptions[] = {
    {"threads", "N", "search with N threads (default: one per CPU this process may use)"},
    {packing::kMaxInstructionsOption, "N", packing::kMaxInstructionsHelp},
    {cli::kOutputOption, "FILE", "write the program as FILE (default ENTRY.COM)", 'o'},
    {cli::kQuietOption, "", "print only errors and warnings", 'q'},
    {cli::kVerboseOption, "",
     "also print how the program divides into decoder, palette and pixel bytes, and the "
     "entries behind the picture's notes",
     'v'},
    {cli::kForceOption, "", "replace the program even when it is read-only", 'f'},
};

constexpr cli::ProgramDescription kProgram = {
    .name = "cmpack",
    .synopsis = "[PICTURE [ENTRY.COM]]",
    .summary =
        "Packs a 320x200 picture of 256 colours into ENTRY.COM, a DOS program for an 80386 that "
        "shows it. PICTURE (default VELK.RAW) is a raw picture (768 palette bytes, then 64000 "
        "pixels) or a .png, .gif or .pcx drawing, converted as picconv converts it. The palette "
        "is reduced to the colours in use; palette and pixels are coded by a binary arithmetic "
        "coder whose probabilities mix contexts of the neighbouring pixels. The picture is coded "
        "with eight palette orders and the decoder's configurations, on every CPU it may use, "
        "and the smallest program within the instruction budget is kept; it prints the "
        "instructions the program takes and the seconds that is in DOSBox at its default "
        "speed.",
    .options = kOptions,
    .maxPositional = 2,
    .exitCodes =
        "  0  the program was written; it shows the picture exactly\n"
        "  1  nothing written: the picture cannot be read or converted, is not 64768 "
        "bytes, or is too large, no configuration decodes it within the instruction budget, "
        "or the program cannot be written\n"
        "  2  the program was written, but some palette values above 63 cannot be "
        "shown\n"
        " 64  the command line cannot be understood, or the program is named like the "
        "picture\n",
    .outputPosition = 1,
    .exclusive = cli::kQuietOrVerbose,
};

// Hands back the exit code instead of exiting, so main can return it directly.
int Fail(const std::string& why) {
  platform::WriteErr("cmpack: " + why + "\n");
  return cmpack::kExitNoProgram;
}

int Run(int argc, char** argv) {
  const cli::Parsed args = cli::Parse(kProgram, argc, argv);
  if (args.action != cli::Parsed::Action::kRun)
    return platform::WriteAnswer(args.text, args.exitCode);
  const std::string input = args.Path(0, kPictureName);
  const std::string output = args.Path(1, kProgramName);
  const bool quiet = args.Has(cli::kQuietOption);

  packing::PackOptions options;
  options.wantCosts = args.Has(cli::kVerboseOption);
  options.programName = output;
  if (args.Has("threads")) {
    const std::string text = args.Value("threads");
    std::uint64_t n = 0;
    if (!cli::ParseWhole(text, 0, 1024, &n)) {
      platform::WriteErr("cmpack: --threads wants a number from 0 to 1024, not \"" + text + "\"\n");
      return cli::kUsageExitCode;
    }
    options.threads = static_cast<unsigned>(n);
  }
  if (args.Has(packing::kMaxInstructionsOption)) {
    std::string why;
    if (!packing::ParseMaxInstructions(args.Value(packing::kMaxInstructionsOption),
                                       &options.maxInstructions, &why)) {
      platform::WriteErr("cmpack: " + why + "\n");
      return cli::kUsageExitCode;
    }
  }

  platform::Error error;
  if (!platform::DistinctFromInput(input, output, &error)) {
    platform::WriteErr(cli::UsageError(kProgram, error.text).text);
    return cli::kUsageExitCode;
  }
  picconv::Notes notes;
  const std::optional<std::vector<std::uint8_t>> picture =
      picconv::LoadPicture(input, {}, picconv::RawFiles::kAsTheyAre, &notes, &error);
  platform::WriteErr(picconv::NoteLines("cmpack", input, notes, args.Has(cli::kVerboseOption)));
  if (!picture) return Fail(error.text);
  // Claimed before the work, so that a name that cannot take the program is
  // refused at once; replaced only by a finished program.
  const platform::Existing existing =
      args.Has(cli::kForceOption) ? platform::Existing::kForce : platform::Existing::kReplace;
  platform::FileReplacement claimed = platform::BeginReplacement(
      output, &error, platform::Temporary::kUnnamedWhereSupported, existing);
  if (!claimed.IsOpen()) return Fail(error.text);

  const packing::PackResult packed = cmpack::PackPicture(*picture, options);
  platform::WriteErr(packed.consoleErr);
  if (!packed.Produced()) return packed.exitCode;
  if (!claimed.Write(packed.program.data(), packed.program.size(), &error) ||
      !claimed.Commit(&error))
    return Fail(error.text);
  if (!quiet) platform::WriteOut(packed.consoleOut);
  if (options.wantCosts)
    platform::WriteOut(
        picconv::FormatByteSplit(packed.program.size(), packed.decoderBytes, packed.costs, output));
  return packed.exitCode;
}

}  // namespace

int main(int argc, char** argv) {
  return platform::RunGuarded("cmpack", cmpack::kExitNoProgram, argc, argv, Run);
}
