// genpack: packs velk.raw into entry.com, a DOS program that shows it.
// No arguments; on success the only output is the progress counter.
#include <new>
#include <string_view>
#include <vector>

#include "common/command_line.h"
#include "common/raw_picture.h"
#include "genpack/driver.h"
#include "genpack/picture_file.h"
#include "platform/console.h"
#include "platform/dos_file.h"

namespace {

constexpr std::string_view kPictureName = "velk.raw";
constexpr std::string_view kOutputName = "entry.com";

constexpr cli::ProgramDescription kProgram = {
    .name = "genpack",
    .synopsis = "",
    .summary =
        "Packs velk.raw of the current directory into entry.com, a DOS program that "
        "shows it: a reordered delta palette and five kinds of tokens chosen by their "
        "exact bit cost, behind a decoder generated for the picture. Takes no arguments. "
        "On success the only output is the progress counter.",
    .options = {},
    .maxPositional = 0,
    .exitCodes =
        "  0  entry.com written\n"
        "  1  the program would not fit one .COM segment; nothing written\n"
        "  N  a run-time error: DOS error N opening or creating a file, 100 a failed "
        "read, 101 a failed write, 203 out of memory\n"
        " 64  an argument other than --help or --version; nothing done\n",
};

// The run-time error number for a DOS error: a failed write is the run-time
// library's own "disk write error"; other numbers are DOS's.
int RuntimeErrorNumber(int dosError) {
  return dosError == platform::kWriteFault ? genpack::kDiskWriteError : dosError;
}

class StandardOutput : public genpack::ConsoleSink {
 public:
  void Write(std::string_view bytes) override { platform::WriteOut(bytes); }
};

int Run() {
  StandardOutput out;
  std::vector<std::uint8_t> picture(raw::kFileSize);
  const genpack::FileFault load = genpack::LoadPicture(kPictureName, picture.data());
  if (load.number != 0) {
    platform::WriteOut(genpack::RuntimeErrorReport(load.number, load.place));
    if (!load.reason.empty()) platform::WriteErr("genpack: " + load.reason + "\n");
    return load.number;
  }

  // entry.com is claimed before the packing starts and replaced only once the
  // program is complete; a failed run leaves an old one exactly as it was.
  platform::Error outputError;
  platform::FileReplacement output = platform::BeginReplacement(kOutputName, &outputError);
  genpack::RunOptions options;
  options.console = &out;
  options.pendingOutputError = output.IsOpen() ? 0 : RuntimeErrorNumber(outputError.dos);
  const genpack::RunReport report = genpack::RunPacker(picture, options);
  const packing::PackResult& result = report.result;
  platform::WriteOut(result.consoleOut);
  if (report.status == genpack::RunReport::Status::OutputError)
    platform::WriteErr("genpack: " + outputError.text + "\n");
  if (!result.Produced()) return result.exitCode;

  if (!output.Write(result.program.data(), result.program.size(), &outputError) ||
      !output.Commit(&outputError)) {
    const int number = RuntimeErrorNumber(outputError.dos);
    platform::WriteOut(genpack::RuntimeErrorReport(number, "writing entry.com"));
    platform::WriteErr("genpack: " + outputError.text + "\n");
    return number;
  }
  platform::WriteErr(result.consoleErr);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const cli::Parsed args = cli::ParseSeed(kProgram, argc, argv);
  if (args.action != cli::Parsed::Action::kRun)
    return platform::WriteAnswer(kProgram.name, args.text, args.exitCode);
  try {
    return Run();
  } catch (const std::bad_alloc&) {
    platform::WriteOut(genpack::RuntimeErrorReport(genpack::kOutOfMemory, "allocating memory"));
    return genpack::kOutOfMemory;
  }
}
