#include "common/instruction_budget.h"

#include "common/command_line.h"

namespace packing {

bool ParseMaxInstructions(const std::string& text, std::uint64_t* budget, std::string* why) {
  if (!cli::ParseWhole(text, kLeastMaxInstructions, kMostMaxInstructions, budget)) {
    *why = "--max-instructions wants a number from " + std::to_string(kLeastMaxInstructions) +
           " to " + std::to_string(kMostMaxInstructions) + ", not \"" + text + "\"";
    return false;
  }
  return true;
}

}  // namespace packing
