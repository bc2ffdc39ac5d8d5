// How long a program takes in DOSBox at its default speed (cycles=auto,
// which runs real-mode programs at a fixed rate): measured with
// scripts/measure-dosbox-speed.sh (DOSBox 0.74, a loop of three
// instructions counted over five seconds of the BIOS clock: 2,999,130
// instructions a second), as the emulated PC counts instructions.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

namespace dosbox {

inline constexpr double kDefaultInstructionsPerSecond = 3'000'000;

constexpr double SecondsFor(std::uint64_t instructions) {
  return static_cast<double>(instructions) / kDefaultInstructionsPerSecond;
}

// How the programs print an instruction count (98900000 as "98.9 M") and
// its seconds in DOSBox ("33.0").
inline std::string MillionsText(std::uint64_t instructions) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f M", static_cast<double>(instructions) / 1e6);
  return text;
}
inline std::string SecondsText(std::uint64_t instructions) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f", SecondsFor(instructions));
  return text;
}

}  // namespace dosbox
