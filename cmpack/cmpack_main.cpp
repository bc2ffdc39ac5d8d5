// cmpack: packs VELK.RAW into ENTRY.COM with a context-modelling arithmetic
// coder behind an 80386 decoder.
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "cmpack/pack.h"
#include "common/command_line.h"
#include "common/raw_picture.h"
#include "platform/console.h"
#include "platform/dos_file.h"
#include "platform/program_guard.h"

namespace {

constexpr cli::Option kOptions[] = {
    {"threads", "N", "search with N threads (default: one per CPU this process may use)"},
};

constexpr cli::ProgramDescription kProgram = {
    "cmpack",
    "[VELK.RAW [ENTRY.COM]]",
    "Packs a 320x200 picture of 256 colours (VELK.RAW: 768 palette bytes, then 64000 pixels) "
    "into ENTRY.COM, a DOS program for an 80386 that shows it. The palette is reduced to the "
    "colours in use; palette and pixels are coded by a binary arithmetic coder whose "
    "probabilities mix contexts of the neighbouring pixels. The picture is coded with eight "
    "palette orders and the decoder's configurations, on every CPU it may use, and the smallest "
    "program "
    "is kept.",
    kOptions,
    2,
    "  0  ENTRY.COM written; it shows the picture exactly\n"
    "  1  nothing written: the picture cannot be read, is not 64768 bytes, or is too large\n"
    "  2  ENTRY.COM written, but some palette values above 63 cannot be shown\n"
    " 64  the command line cannot be understood, or ENTRY.COM is the picture itself\n",
};

int Fail(const std::string& why) {
  platform::WriteErr("cmpack: " + why + "\n");
  return cmpack::kExitNoProgram;
}

int Run(int argc, char** argv) {
  const cli::Parsed args = cli::Parse(kProgram, argc, argv);
  if (args.action != cli::Parsed::Action::kRun)
    return platform::WriteAnswer(args.text, args.exitCode);
  const std::string input = args.Path(0, "VELK.RAW");
  const std::string output = args.Path(1, "ENTRY.COM");

  packing::PackOptions options;
  if (args.Has("threads")) {
    const std::string text = args.Value("threads");
    char* end = nullptr;
    const unsigned long n = std::strtoul(text.c_str(), &end, 10);
    if (text.empty() || *end != '\0' || n > 1024) {
      platform::WriteErr("cmpack: --threads wants a number from 0 to 1024, not \"" + text + "\"\n");
      return cli::kUsageExitCode;
    }
    options.threads = static_cast<unsigned>(n);
  }

  std::vector<std::uint8_t> picture;
  platform::Error error;
  if (!platform::ReadFile(input, raw::kFileSize, &picture, &error)) return Fail(error.text);
  if (picture.size() != raw::kFileSize) {
    // The read stops one byte past a picture's size; a longer file's size is
    // asked of the file system.
    std::error_code unknown;
    const auto onDisk = std::filesystem::file_size(platform::ResolveName(input), unknown);
    const std::string size = picture.size() <= raw::kFileSize ? std::to_string(picture.size())
                             : unknown ? "more than " + std::to_string(raw::kFileSize)
                                       : std::to_string(onDisk);
    return Fail(input + " holds " + size + " bytes; a picture holds " +
                std::to_string(raw::kFileSize));
  }
  if (!platform::DistinctFromInput(input, output, &error)) {
    platform::WriteErr("cmpack: " + error.text + "\nTry 'cmpack --help'.\n");
    return cli::kUsageExitCode;
  }
  // The name is claimed before the work, so that one that cannot take the
  // program is refused at once.
  platform::FileReplacement program = platform::BeginReplacement(output, &error);
  if (!program.IsOpen()) return Fail(error.text);

  const packing::PackResult packed = cmpack::PackPicture(picture, options);
  platform::WriteErr(packed.consoleErr);
  if (!packed.Produced()) return packed.exitCode;
  if (!program.Write(packed.program.data(), packed.program.size(), &error) ||
      !program.Commit(&error))
    return Fail(error.text);
  platform::WriteOut(packed.consoleOut);
  return packed.exitCode;
}

}  // namespace

int main(int argc, char** argv) {
  return platform::RunGuarded("cmpack", cmpack::kExitNoProgram, argc, argv, Run);
}
