// bestpack: packs VELK.RAW with every packer, runs each result on the
// emulated PC, and keeps the smallest one that shows the picture exactly as
// ENTRY.COM.
#include <string>
#include <vector>

#include "bestpack/best_pack.h"
#include "bestpack/packer_table.h"
#include "common/command_line.h"
#include "common/raw_picture.h"
#include "platform/console.h"
#include "platform/dos_file.h"

namespace {

constexpr char kPictureName[] = "VELK.RAW";
constexpr char kProgramName[] = "ENTRY.COM";
constexpr int kExitFileError = 1;
constexpr int kExitNoExactResult = 2;

constexpr cli::Option kOptions[] = {
    {"list-packers", "", "print the packers' names, one a line, in the order tried, and exit"},
};

constexpr cli::ProgramDescription kProgram = {
    "bestpack",
    "[VELK.RAW [ENTRY.COM]]",
    "Packs the picture with every packer, runs each program on the emulated PC,\n"
    "compares what it shows with the picture by colour, prints a table of the\n"
    "results and writes the smallest exact program. The paths default to\n"
    "VELK.RAW and ENTRY.COM in the current directory.",
    kOptions,
    2,
    "  0  a program shows the picture exactly; it was written\n"
    "  1  the picture cannot be read or is not 64768 bytes, or the program\n"
    "     cannot be written (nothing is left half-written)\n"
    "  2  no packer's program shows the picture exactly; nothing written\n"
    " 64  the command line is not understood\n",
};

int Fail(const std::string& message, int code) {
  dosfs::WriteErr("bestpack: " + message + "\n");
  return code;
}

}  // namespace

int main(int argc, char** argv) {
  const cli::Parsed args = cli::Parse(kProgram, argc, argv);
  if (args.action == cli::Parsed::Action::kShowText) {
    dosfs::WriteOut(args.text);
    return args.exitCode;
  }
  if (args.action == cli::Parsed::Action::kUsageError) {
    dosfs::WriteErr(args.text);
    return args.exitCode;
  }
  if (args.Has("list-packers")) {
    std::string names;
    for (const bestpack::Packer& packer : bestpack::Packers())
      names.append(packer.name).append("\n");
    dosfs::WriteOut(names);
    return 0;
  }
  const std::string picturePath = args.Path(0, kPictureName);
  const std::string programPath = args.Path(1, kProgramName);

  std::vector<std::uint8_t> picture;
  dosfs::Error err;
  if (!dosfs::ReadFile(picturePath, raw::kFileSize, &picture, &err))
    return Fail(err.text, kExitFileError);
  if (picture.size() != raw::kFileSize)
    return Fail(picturePath + " must hold exactly " + std::to_string(raw::kFileSize) +
                    " bytes (a 256-colour palette and 320x200 pixels)",
                kExitFileError);

  // ENTRY.COM is claimed before the work and replaced only by a result; a
  // name that cannot take one is refused before anything is packed.
  dosfs::FileReplacement output = dosfs::BeginReplacement(programPath, &err);
  if (!output.IsOpen()) return Fail(err.text, kExitFileError);

  bestpack::BestPack result = bestpack::PackWithEveryPacker(picture);
  dosfs::WriteOut(bestpack::FormatTable(result));
  if (!result.best) return kExitNoExactResult;

  const std::vector<std::uint8_t>& program = result.rows[*result.best].program;
  if (!output.Write(program.data(), program.size(), &err) || !output.Commit(&err))
    return Fail(err.text, kExitFileError);
  return 0;
}
