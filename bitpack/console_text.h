// bitpack's console texts and exit codes. Standard output carries the fixed
// texts only; anything more (why a run failed, or that the written program
// will not show the picture exactly) goes to standard error.
#pragma once

#include <string>
#include <string_view>

namespace bitpack {

inline constexpr std::string_view kInputName = "VELK.RAW";
inline constexpr std::string_view kOutputName = "ENTRY.COM";

inline constexpr std::string_view kStartText =
    "\r\nVery lame & late LZ packer for Velk Compo #7\r\n"
    "by ZUB, (damn that deadline... )\r\n\r\nPacking: VELK.RAW\r\n";
inline constexpr std::string_view kSuccessText = "\r\nOkay!";
inline constexpr std::string_view kFailureText = "**ERROR** \r\n";
inline constexpr int kFailureExit = 255;

// "bitpack: WHY\n", the standard-error line of a failure.
std::string FailureLine(std::string_view why);

}  // namespace bitpack
