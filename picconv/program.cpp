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

constexpr std::array<cli::Option, 6> kOptions = {{
    {"dither", "", "true colour: spread the error over neighbours"},
    {"no-dither", "", "true colour: each pixel its nearest colour (default)"},
    {"scale", "", "stretch a picture of another size to 320x200"},
    {"crop", "X,Y", "cut the 320x200 window at X,Y out of a larger picture"},
    {"diff", "", "write the difference map of two pictures (see above)"},
    {"side-by-side", "", "with --diff: both pictures beside the map"},
}};

constexpr cli::ProgramDescription kProgram = {
    .name = kName,
    .synopsis = "[IN [OUT]]",
    .summary =
        "Converts pictures to and from raw pictures (64768 bytes: 256 VGA DAC colours,\n"
        "then 320x200 indices), the formats told by the names' endings: .raw, .png,\n"
        ".gif, .pcx in, .raw or .png out. IN defaults to VELK.RAW; OUT to IN's name\n"
        "ending in .png when IN is a .raw, else to VELK.RAW. Indexed pictures keep\n"
        "their palette order and indices; true-colour ones are reduced to 256 colours.\n"
        "\n"
        "picconv --diff [VELK.RAW [ENTRY.RAW [DIFF.PNG]]] writes the difference map of\n"
        "two pictures as a PNG: dark green where the second shows the first's colour,\n"
        "white where it does not.",
    .options = kOptions,
    .maxPositional = 3,
    .exitCodes =
        "  0  done (--diff: every pixel shows the same colour)\n"
        "  1  a file could not be read, understood or written, or the picture was refused\n"
        "  2  --diff: some pixels show another colour\n"
        " 64  the command line could not be understood\n",
};

ProgramRun UsageError(const std::string& message) {
  return {cli::kUsageExitCode, "",
          std::string(kName) + ": " + message + "\nTry 'picconv --help'.\n"};
}

ProgramRun Failure(const std::string& message) {
  return {kExitFailed, "", std::string(kName) + ": " + message + "\n"};
}

bool WriteOutput(const std::string& path, const Bytes& bytes, std::string* error) {
  platform::Error failure;
  if (platform::WriteFileAtomically(path, bytes.data(), bytes.size(), &failure)) return true;
  *error = failure.text;
  return false;
}

// A picture file read and turned into a RawPicture.
std::optional<Bytes> LoadAsRaw(const std::string& path, const ConvertOptions& options,
                               std::vector<std::string>* notes, std::string* error) {
  platform::Error failure;
  std::optional<Bytes> raw = LoadPicture(path, options, notes, &failure);
  if (!raw) *error = failure.text;
  return raw;
}

// VELK.RAW gives VELK.PNG, entry.raw entry.png.
std::string DefaultOutput(const std::string& in) {
  if (FormatOf(in) != Format::kRaw) return kReferenceName;
  const std::size_t dot = in.rfind('.');
  const bool upper = dot + 1 < in.size() && in[dot + 1] == 'R';
  return in.substr(0, dot) + (upper ? ".PNG" : ".png");
}

ProgramRun Diff(const cli::Parsed& args) {
  const std::string first = args.Path(0, kReferenceName);
  const std::string second = args.Path(1, kGrabName);
  const std::string out = args.Path(2, kDiffName);
  if (FormatOf(out) != Format::kPng)
    return UsageError("the difference map is written as a .png: " + out);
  std::vector<std::string> notes;
  std::string error;
  const ConvertOptions options;
  std::optional<Bytes> reference = LoadAsRaw(first, options, &notes, &error);
  if (!reference) return Failure(error);
  std::optional<Bytes> grab = LoadAsRaw(second, options, &notes, &error);
  if (!grab) return Failure(error);
  const Image map =
      args.Has("side-by-side") ? SideBySide(*reference, *grab) : DifferenceMap(*reference, *grab);
  Bytes png;
  if (!EncodePng(map, &png, &error) || !WriteOutput(out, png, &error)) return Failure(error);
  const unsigned wrong = compare::CountWrongPixels(reference->data(), grab->data());
  ProgramRun run;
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
  if (args.Has("dither") && args.Has("no-dither"))
    return UsageError("--dither and --no-dither exclude each other");
  if (args.Has("scale") && args.Has("crop"))
    return UsageError("--scale and --crop exclude each other");
  if (args.Has("diff")) {
    if (args.Has("dither") || args.Has("no-dither") || args.Has("scale") || args.Has("crop"))
      return UsageError("--diff compares raw pictures as they are; it takes no conversion options");
    return Diff(args);
  }
  if (args.Has("side-by-side")) return UsageError("--side-by-side goes with --diff");
  if (args.positional.size() > 2) return UsageError("too many arguments");

  ConvertOptions options;
  options.dither = args.Has("dither");
  if (args.Has("scale")) options.fit.mode = Fit::Mode::kScale;
  if (args.Has("crop")) {
    const std::optional<Fit> crop = ParseCrop(args.Value("crop"));
    if (!crop)
      return UsageError("--crop wants X,Y (two numbers), not '" + args.Value("crop") + "'");
    options.fit = *crop;
  }
  const std::string in = args.Path(0, kReferenceName);
  const std::string out = args.Path(1, DefaultOutput(in));
  const std::optional<Format> outFormat = FormatOf(out);
  if (outFormat != Format::kRaw && outFormat != Format::kPng)
    return UsageError("picconv writes .raw and .png files, not " + out);

  std::vector<std::string> notes;
  std::string error;
  std::optional<Bytes> raw = LoadAsRaw(in, options, &notes, &error);
  if (!raw) return Failure(error);
  ProgramRun run;
  for (const std::string& note : notes)
    run.err += std::string(kName) + ": " + in + ": " + note + "\n";
  std::optional<Bytes> bytes = EncodeRawPicture(*raw, *outFormat, &error);
  if (!bytes || !WriteOutput(out, *bytes, &error)) {
    run.exitCode = kExitFailed;
    run.err += std::string(kName) + ": " + error + "\n";
    return run;
  }
  run.out = in + " -> " + out + " (" + std::to_string(bytes->size()) + " bytes)\n";
  return run;
}

}  // namespace picconv
