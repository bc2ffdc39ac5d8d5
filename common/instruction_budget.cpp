#include "common/instruction_budget.h"

namespace packing {

bool ParseMaxInstructions(const std::string& text, std::uint64_t* budget, std::string* why) {
  std::uint64_t n = 0;
  bool ok = !text.empty() && text.size() <= 10;
  for (char c : text) {
    if (c < '0' || c > '9') ok = false;
    n = 10 * n + static_cast<unsigned>(c - '0');
  }
  if (!ok || n < kLeastMaxInstructions || n > kMostMaxInstructions) {
    *why = "--max-instructions wants a number from " + std::to_string(kLeastMaxInstructions) +
           " to " + std::to_string(kMostMaxInstructions) + ", not \"" + text + "\"";
    return false;
  }
  *budget = n;
  return true;
}

}  // namespace packing
