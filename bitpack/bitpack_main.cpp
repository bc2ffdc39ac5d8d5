// bitpack: packs VELK.RAW into ENTRY.COM, a DOS program that shows it.
#include <string>
#include <vector>

#include "bitpack/console_text.h"
#include "bitpack/pack.h"
#include "common/command_line.h"
#include "common/raw_picture.h"
#include "platform/console.h"
#include "platform/dos_file.h"

namespace {

using namespace bitpack;

constexpr cli::ProgramDescription kProgram = {
    .name = "bitpack",
    .synopsis = "",
    .summary =
        "Packs VELK.RAW of the current directory into ENTRY.COM, a DOS program for an "
        "80386 that shows it: an LZ bit stream (greedy longest match, 16 KB window) "
        "behind a 210-byte decoder. Takes no arguments. Rows 0-9 stay black, literals "
        "in rows 153-199 come out as entries 248-255 and eight blocks are copied over; "
        "when the picture will not come out exact, bitpack says so with the count of "
        "wrong pixels.",
    .options = {},
    .maxPositional = 0,
    .exitCodes =
        "  0  ENTRY.COM written\n"
        "255  nothing written: VELK.RAW cannot be read, or the stream is too long\n"
        " 64  an argument other than --help or --version; nothing done\n",
};

int Fail(const std::string& why) {
  platform::WriteOut(std::string(kStartText) + std::string(kFailureText));
  platform::WriteErr(FailureLine(why));
  return kFailureExit;
}

}  // namespace

int main(int argc, char** argv) {
  const cli::Parsed args = cli::ParseSeed(kProgram, argc, argv);
  if (args.action != cli::Parsed::Action::kRun)
    return platform::WriteAnswer(kProgram.name, args.text, args.exitCode);
  std::vector<std::uint8_t> file;
  platform::Error error;
  if (!platform::ReadFile(kInputName, raw::kFileSize, &file, &error)) return Fail(error.text);

  const packing::PackResult packed = PackPicture(file);
  // Written in one step: a failed write leaves no truncated program behind.
  if (packed.Produced() && !platform::WriteFileAtomically(kOutputName, packed.program.data(),
                                                          packed.program.size(), &error))
    return Fail(error.text);
  platform::WriteOut(packed.consoleOut);
  platform::WriteErr(packed.consoleErr);
  return packed.exitCode;
}
