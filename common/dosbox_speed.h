// How long a program takes in DOSBox at its default speed (cycles=auto,
// which runs real-mode programs at a fixed rate): measured with
// scripts/measure-dosbox-speed.sh (DOSBox 0.74, a loop of three
// instructions counted over five seconds of the BIOS clock: 2,999,130
// instructions a second), as the emulated PC counts instructions.
#pragma once

#include <cstdint>

namespace dosbox {

inline constexpr double kDefaultInstructionsPerSecond = 3'000'000;

constexpr double SecondsFor(std::uint64_t instructions) {
  return static_cast<double>(instructions) / kDefaultInstructionsPerSecond;
}

}  // namespace dosbox
