// pixvue: shows VELK.RAW in a window, then the map of the pixels whose colour
// ENTRY.RAW gets wrong (dark green right, white wrong), each until a key is
// pressed, and reports the count. Without a display it only compares.
#include "common/command_line.h"
#include "compare/display_window.h"
#include "compare/pixvue.h"
#include "platform/console.h"

namespace {

constexpr cli::ProgramDescription kProgram = {
    .name = "pixvue",
    .synopsis = "",
    .summary =
        "Shows VELK.RAW of the current directory in a window; after a key, the map of "
        "the pixels whose colour ENTRY.RAW gets wrong (dark green right, white wrong); "
        "after another key (or closing the window) reports their count as rgbcount "
        "does. Without a display it only compares and reports. Takes no arguments.",
    .options = {},
    .maxPositional = 0,
    .exitCodes =
        "  0  every pixel shows the right colour\n"
        "  1  a file could not be loaded\n"
        "  2  some pixels show another colour\n"
        " 64  an argument other than --help or --version; nothing done\n",
};

}  // namespace

int main(int argc, char** argv) {
  const cli::Parsed args = cli::ParseSeed(kProgram, argc, argv);
  if (args.action != cli::Parsed::Action::kRun)
    return platform::WriteAnswer(kProgram.name, args.text, args.exitCode);
  compare::WindowDisplay display("pixvue");
  return compare::RunPixvue(display);
}
