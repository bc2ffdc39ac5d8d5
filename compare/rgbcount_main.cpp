// rgbcount: counts the pixels of ENTRY.RAW whose colour differs from VELK.RAW.
#include <cstdint>
#include <string>
#include <vector>

#include "common/command_line.h"
#include "compare/raw_loader.h"
#include "compare/report.h"
#include "compare/rgb_compare.h"
#include "platform/console.h"

namespace {

// There is no line end at the close, because the report and the load-failure prefix both begin
// with their own.
constexpr std::string_view kStartText =
    "\r\nZUB's fast RGB compare program.\r\n"
    "(NOTE: this version just counts errors. Use PIXVUE to see them).";
constexpr std::string_view kReportText =
    "\r\n\r\nRGB compare results:-\r\nCompared \"VELK.RAW\" against \"ENTRY.RAW\".\r\n";

constexpr cli::ProgramDescription kProgram = {
    .name = "rgbcount",
    .synopsis = "",
    .summary =
        "Counts the pixels of ENTRY.RAW whose colour (palette entry's R, G, B) differs "
        "from the same pixel's in VELK.RAW, both raw pictures of 64768 bytes in the "
        "current directory. Takes no arguments.",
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
  compare::Print(kStartText);
  std::vector<std::uint8_t> reference, entry;
  std::string reason;
  if (!compare::LoadRawFile(compare::kReferenceName, &reference, &reason))
    return compare::ReportLoadFailure(compare::kCantLoadReference, "rgbcount: " + reason);
  if (!compare::LoadRawFile(compare::kEntryName, &entry, &reason))
    return compare::ReportLoadFailure(compare::kCantLoadEntry, "rgbcount: " + reason);

  const std::uint16_t wrong = compare::CountWrongPixels(reference.data(), entry.data());
  compare::Print(std::string(kReportText) + compare::FormatCount(wrong) +
                 std::string(compare::kCountSuffix));
  return compare::ExitCodeFor(wrong);
}
