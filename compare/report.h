// What both checkers print and how they end.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace compare {

// Exit codes of both checkers.
inline constexpr int kExitNoneWrong = 0;
inline constexpr int kExitLoadFailed = 1;
inline constexpr int kExitSomeWrong = 2;

inline constexpr char kReferenceName[] = "VELK.RAW";
inline constexpr char kEntryName[] = "ENTRY.RAW";

inline constexpr std::string_view kLoadFailurePrefix = "\r\n**Error** ";
inline constexpr std::string_view kCantLoadReference = "Can't load \"VELK.RAW\" image\r\n";
inline constexpr std::string_view kCantLoadEntry = "Can't load \"ENTRY.RAW\" image\r\n";
inline constexpr std::string_view kCountSuffix = " incorrect pixel(s) found.\r\n";

// The count as a 5-character field: right-aligned decimal, spaces in front.
std::string FormatCount(std::uint16_t count);

// Writes the bytes to standard output exactly as given.
void Print(std::string_view text);

// Prints the load-failure text naming the file; a `reason` (why the file
// could not be loaded) goes to standard error on a line of its own. Returns
// the exit code the checker then ends with (1).
int ReportLoadFailure(std::string_view fileText, std::string_view reason = {});

// The exit code for a finished comparison.
inline int ExitCodeFor(std::uint16_t wrongPixels) {
  return wrongPixels == 0 ? kExitNoneWrong : kExitSomeWrong;
}

}  // namespace compare
