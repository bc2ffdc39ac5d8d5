// rgbcount: counts the pixels of ENTRY.RAW whose colour differs from VELK.RAW.
#include <cstdint>
#include <string>
#include <vector>

#include "compare/raw_loader.h"
#include "compare/report.h"
#include "compare/rgb_compare.h"

namespace {

// There is no line end at the close, because the report and the load-failure prefix both begin
// with their own.
constexpr std::string_view kStartText =
    "\r\nZUB's fast RGB compare program.\r\n"
    "(NOTE: this version just counts errors. Use PIXVUE to see them).";
constexpr std::string_view kReportText =
    "\r\n\r\nRGB compare results:-\r\nCompared \"VELK.RAW\" against \"ENTRY.RAW\".\r\n";

}  // namespace

// Loads the reference first and ends with exit code 1 at the first file that fails, so the
// comparison runs only on two complete pictures.
int main() {
  compare::Print(kStartText);
  std::vector<std::uint8_t> reference, entry;
  std::string reason;
  if (!compare::LoadRawFile(compare::kReferenceName, &reference, &reason))
    return compare::ReportLoadFailure(compare::kCantLoadReference, "rgbcount: " + reason);
  if (!compare::LoadRawFile(compare::kEntryName, &entry, &reason))
    return compare::ReportLoadFailure(compare::kCantLoadEntry, "rgbcount: " + reason);

  // The comparison checks no bounds itself; it relies on the exact size that LoadRawFile has
  // enforced for both buffers.
  const std::uint16_t wrong = compare::CountWrongPixels(reference.data(), entry.data());
  compare::Print(std::string(kReportText) + compare::FormatCount(wrong) +
                 std::string(compare::kCountSuffix));
  return compare::ExitCodeFor(wrong);
}
