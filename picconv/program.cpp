#include "picconv/program.h"

#include <array>

#include "common/command_line.h"
#include "compare/rgb_compare.h"
#include "picconv/convert.h"
#include "picconv/difference_map.h"
#include "picconv/load_picture.h"
#include "picconv/png_io.h"
#include "platform/dos_file.h"

namespace picconv {

namespace {

constexpr std::string_view kName = "picconv";
constexpr char kReferenceName[] = "VELK.RAW";
constexpr char kGrabName[] = "ENTRY.RAW";
constexpr char kDiffName[] = "DIFF.PNG";

constexpr char kDiffOption[] = "diff";
// Where the output stands among the paths, without --diff and with it.
constexpr std::size_t kOutputPosition = 1;
constexpr std::size_t kDiffOutputPosition = 2;

constexpr std::array<cli::Option, 12> kOptions = {{
    {cli::kOutputOption, "FILE", "write to FILE instead of OUT (with --diff: the map)", 'o'},
    {cli::kForceOption, "", "replace an existing output (else picconv refuses)", 'f'},
    {cli::kQuietOption, "", "say nothing but errors", 'q'},
    {cli::kVerboseOption, "", "name every palette entry a note is about", 'v'},
    {"dither", "", "true colour: spread the error over neighbours"},
    {"no-dither", "", "true colour: each pixel its nearest colour (default)"},
    {"scale", "", "stretch a picture of another size to 320x200"},
    {"fit", "", "scale a picture whole to fit, keeping its shape"},
    {"background", "COLOUR", "with --fit: the colour around, #RRGGBB or R,G,B (0-63)"},
    {"crop", "X,Y", "cut the 320x200 window at X,Y out of a larger picture"},
    {kDiffOption, "", "write the difference map of two pictures (see above)"},
    {"side-by-side", "", "with --diff: both pictures beside the map"},
}};

constexpr std::array<std::string_view, 2> kExclusive[] = {{cli::kQuietOption, cli::kVerboseOption},
                                                          {"dither", "no-dither"}};

constexpr cli::ProgramDescription kProgram = {
    .name = kName,
    .synopsis = "[IN [OUT]]",
    .summary =
        "Converts pictures to and from raw pictures (64768 bytes: 256 VGA DAC colours,\n"
        "then 320x200 indices), the formats told by the names' endings: .raw, .png,\n"
        ".gif, .pcx in, .raw or .png out. IN defaults to VELK.RAW; OUT to IN's name\n"
        "ending in .png when IN is a .raw, else to VELK.RAW. Indexed pictures keep\n"
        "their palette order and indices; true-colour ones are reduced to 256 colours,\n"
        "one palette entry per DAC colour. A picture shrunk by --scale or --fit is\n"
        "averaged over the area each pixel covers. An existing OUT is replaced only\n"
        "with -f; OUT may never be IN.\n"
        "\n"
        "picconv --diff [VELK.RAW [ENTRY.RAW [DIFF.PNG]]] writes the difference map of\n"
        "two pictures as a PNG: dark green where the second shows the first's colour,\n"
        "white where it does not; -o names the map then.\n"
        "\n"
        "-- ends the options: a name after it may begin with a dash.",
    .options = kOptions,
    .maxPositional = kDiffOutputPosition + 1,
    .exitCodes =
        "  0  done (--diff: every pixel shows the same colour)\n"
        "  1  a file could not be read, understood or written, the picture was refused,\n"
        "     or OUT exists and -f was not given\n"
        "  2  --diff: some pixels show another colour\n"
        " 64  the command line could not be understood, or OUT is IN\n",
    .outputPosition = kOutputPosition,
    .outputMovedBy = kDiffOption,
    .movedOutputPosition = kDiffOutputPosition,
    .exclusive = kExclusive,
};

ProgramRun UsageError(const std::string& message) {
  return {cli::kUsageExitCode, "",
          std::string(kName) + ": " + message + "\nTry 'picconv --help'.\n"};
}

ProgramRun Failure(const std::string& message) {
  return {kExitFailed, "", std::string(kName) + ": " + message + "\n"};
}

struct Settings {
  bool force = false;
  bool quiet = false;
  bool verbose = false;
};

// Writes the output; an existing file of that name only with -f (then a
// read-only one too).
bool WriteOutput(const std::string& path, const Bytes& bytes, const Settings& settings,
                 std::string* error) {
  platform::Error failure;
  const platform::Existing existing =
      settings.force ? platform::Existing::kForce : platform::Existing::kRefuse;
  if (platform::WriteFileAtomically(path, bytes.data(), bytes.size(), &failure, existing))
    return true;
  *error = failure.text;
  if (failure.dos == platform::kFileExists) *error += "; -f replaces it";
  return false;
}

// A picture file read and turned into a RawPicture.
std::optional<Bytes> LoadAsRaw(const std::string& path, const ConvertOptions& options, Notes* notes,
                               std::string* error) {
  platform::Error failure;
  std::optional<Bytes> raw = LoadPicture(path, options, RawFiles::kConverted, notes, &failure);
  if (!raw) *error = failure.text;
  return raw;
}

// VELK.RAW gives VELK.PNG, entry.raw entry.png.
std::string DefaultOutput(const std::string& in) {
  // An unrecognised ending gives an empty optional, which also differs from kRaw, so such a name
  // falls to the fixed default too.
  if (FormatOf(in) != Format::kRaw) return kReferenceName;
  const std::size_t dot = in.rfind('.');
  // The case of the first letter after the dot decides for the whole ending: Entry.Raw gives
  // Entry.PNG.
  const bool upper = dot + 1 < in.size() && in[dot + 1] == 'R';
  return in.substr(0, dot) + (upper ? ".PNG" : ".png");
}

ProgramRun Diff(const cli::Parsed& args, const Settings& settings) {
  const std::string first = args.Path(0, kReferenceName);
  const std::string second = args.Path(1, kGrabName);
  const std::string out = args.Path(kDiffOutputPosition, kDiffName);
  if (FormatOf(out) != Format::kPng)
    return UsageError("the difference map is written as a .png: " + out);
  for (const std::string& in : {first, second})
    if (platform::SameFile(in, out))
      return UsageError("the map " + out + " would replace its input " + in);
  Notes notes;
  std::string error;
  const ConvertOptions options;
  std::optional<Bytes> reference = LoadAsRaw(first, options, &notes, &error);
  if (!reference) return Failure(error);
  std::optional<Bytes> grab = LoadAsRaw(second, options, &notes, &error);
  if (!grab) return Failure(error);
  const Image map =
      args.Has("side-by-side") ? SideBySide(*reference, *grab) : DifferenceMap(*reference, *grab);
  Bytes png;
  if (!EncodePng(map, &png, &error) || !WriteOutput(out, png, settings, &error))
    return Failure(error);
  const unsigned wrong = compare::CountWrongPixels(reference->data(), grab->data());
  ProgramRun run;
  if (!settings.quiet)
    run.out = std::to_string(wrong) + " incorrect pixel(s) in " + second + " against " + first +
              "; map written to " + out + "\n";
  run.exitCode = wrong == 0 ? kExitDone : kExitPixelsDiffer;
  return run;
}

}  // namespace

ProgramRun RunPicconv(int argc, const char* const* argv) {
  const cli::Parsed args = cli::Parse(kProgram, argc, argv);
  if (args.action == cli::Parsed::Action::kShowText) return {args.exitCode, args.text, ""};
  if (args.action == cli::Parsed::Action::kUsageError) return {args.exitCode, "", args.text};
  Settings settings;
  settings.force = args.Has(cli::kForceOption);
  settings.quiet = args.Has(cli::kQuietOption);
  settings.verbose = args.Has(cli::kVerboseOption);
  if (args.Has("scale") + args.Has("crop") + args.Has("fit") > 1)
    return UsageError("--scale, --fit and --crop exclude each other");
  if (args.Has("background") && !args.Has("fit")) return UsageError("--background goes with --fit");
  if (args.Has(kDiffOption)) {
    if (args.Has("dither") || args.Has("no-dither") || args.Has("scale") || args.Has("crop") ||
        args.Has("fit"))
      return UsageError("--diff compares raw pictures as they are; it takes no conversion options");
    return Diff(args, settings);
  }
  if (args.Has("side-by-side")) return UsageError("--side-by-side goes with --diff");
  if (args.positional.size() > kOutputPosition + 1) return UsageError("too many arguments");

  ConvertOptions options;
  options.dither = args.Has("dither");
  if (args.Has("scale")) options.fit.mode = Fit::Mode::kScale;
  if (args.Has("fit")) {
    options.fit.mode = Fit::Mode::kFit;
    if (args.Has("background")) {
      const std::optional<Rgb> colour = ParseColour(args.Value("background"));
      if (!colour)
        return UsageError("--background wants #RRGGBB or R,G,B (DAC values 0-63), not '" +
                          args.Value("background") + "'");
      options.fit.background = *colour;
    }
  }
  if (args.Has("crop")) {
    const std::optional<Fit> crop = ParseCrop(args.Value("crop"));
    if (!crop)
      return UsageError("--crop wants X,Y (two numbers), not '" + args.Value("crop") + "'");
    options.fit = *crop;
  }
  const std::string in = args.Path(0, kReferenceName);
  const std::string out = args.Path(kOutputPosition, DefaultOutput(in));
  const std::optional<Format> outFormat = FormatOf(out);
  if (outFormat != Format::kRaw && outFormat != Format::kPng)
    return UsageError("picconv writes .raw and .png files, not " + out);
  if (platform::SameFile(in, out))
    return UsageError("the output " + out + " would replace its input " + in);

  Notes notes;
  std::string error;
  std::optional<Bytes> raw = LoadAsRaw(in, options, &notes, &error);
  if (!raw) return Failure(error);
  ProgramRun run;
  if (!settings.quiet) run.err = NoteLines(kName, in, notes, settings.verbose);
  std::optional<Bytes> bytes = EncodeRawPicture(*raw, *outFormat, &error);
  if (!bytes || !WriteOutput(out, *bytes, settings, &error)) {
    run.exitCode = kExitFailed;
    run.err += std::string(kName) + ": " + error + "\n";
    return run;
  }
  if (!settings.quiet)
    run.out = in + " -> " + out + " (" + std::to_string(bytes->size()) + " bytes)\n";
  return run;
}

}  // namespace picconv
