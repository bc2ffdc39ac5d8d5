// lzwpack: packs velk.raw into entry.com, a DOS program that shows it, with
// GIF-style LZW codes behind a 302-byte 80186 decoder.
//
// The core gives the whole run's text; the file steps come between its
// lines where the program takes them: velk.raw is read after the first line,
// entry.com is claimed after the second (a failure ends the run there, with
// the DOS error as status), and the finished program takes its place at the
// end. Until then the new bytes live in a temporary file beside it, so a run
// that fails or keeps no result leaves an old entry.com exactly as it was.
#include <string>
#include <string_view>
#include <vector>

#include "common/command_line.h"
#include "common/raw_picture.h"
#include "lzwpack/console_text.h"
#include "lzwpack/pack.h"
#include "platform/console.h"
#include "platform/dos_file.h"

namespace {

using namespace lzwpack;

constexpr cli::ProgramDescription kProgram = {
    .name = "lzwpack",
    .synopsis = "",
    .summary =
        "Packs velk.raw of the current directory into entry.com, a DOS program for an "
        "80186 that shows it: GIF-style LZW codes of 9 to 12 bits behind a 302-byte "
        "decoder. Takes no arguments. Refuses results over 16768 bytes.",
    .options = {},
    .maxPositional = 0,
    .exitCodes =
        "  0  entry.com written\n"
        "  1  the picture did not compress enough; nothing written\n"
        "  N  the DOS error N reading velk.raw or writing entry.com (2 not found, 5 "
        "access denied, 29 write fault, ...)\n"
        " 64  an argument other than --help or --version; nothing done\n",
};

void Explain(const platform::Error& error) { platform::WriteErr("lzwpack: " + error.text + "\n"); }

int Run() {
  const std::string reading = ConsoleBytes(kReadingText);
  platform::WriteOut(reading);
  std::vector<std::uint8_t> picture;
  platform::Error error;
  if (!platform::ReadFile(kInputName, raw::kFileSize, &picture, &error)) {
    platform::WriteOut(ConsoleBytes(CannotReadText(error.dos)));
    Explain(error);
    return error.dos;
  }

  const std::string started = reading + ConsoleBytes(kCompressingText);
  platform::WriteOut(std::string_view(started).substr(reading.size()));
  // Claimed before the work starts, so that a name that cannot take the
  // result is refused at once.
  platform::FileReplacement out = platform::BeginReplacement(kOutputName, &error);
  if (!out.IsOpen()) {
    Explain(error);
    return error.dos;
  }

  const packing::PackResult packed = PackPicture(picture);
  const std::string_view text(packed.consoleOut);
  if (packed.Produced() &&
      (!out.Write(packed.program.data(), packed.program.size(), &error) || !out.Commit(&error))) {
    // The progress lines up to the stream, then why no new file was kept.
    const std::string progress = started + ConsoleBytes(kWritingStubText) +
                                 ConsoleBytes(kWritingPaletteText) +
                                 ConsoleBytes(kInitializingText) + ConsoleBytes(kEncodingText);
    const int dosError = error.dos != 0 ? error.dos : kDosWriteFault;
    platform::WriteOut(std::string_view(progress).substr(started.size()));
    platform::WriteOut(ConsoleBytes(CannotWriteText(dosError)));
    Explain(error);
    return dosError;
  }
  // Without a program the replacement is dropped unused: nothing changes.
  platform::WriteOut(text.substr(started.size()));
  platform::WriteErr(packed.consoleErr);
  return packed.exitCode;
}

}  // namespace

int main(int argc, char** argv) {
  const cli::Parsed args = cli::ParseSeed(kProgram, argc, argv);
  if (args.action != cli::Parsed::Action::kRun)
    return platform::WriteAnswer(kProgram.name, args.text, args.exitCode);
  return Run();
}
