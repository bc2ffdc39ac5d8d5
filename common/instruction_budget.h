// The --max-instructions=N option of cmpack and bestpack: N in decimal,
// from packing::kLeastMaxInstructions to packing::kMostMaxInstructions.
#pragma once

#include <cstdint>
#include <string>

#include "common/pack_result.h"

namespace packing {

inline constexpr char kMaxInstructionsOption[] = "max-instructions";
inline constexpr char kMaxInstructionsHelp[] =
    "make only programs that show the picture within N instructions "
    "(10000000 to 1000000000; default 100000000)";

// Whether `text` names a budget in the range (then `budget` holds it);
// else `why` holds the message that says what the option takes.
bool ParseMaxInstructions(const std::string& text, std::uint64_t* budget, std::string* why);

}  // namespace packing
