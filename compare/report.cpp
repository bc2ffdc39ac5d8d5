/*
 * Formats the count and writes the checkers' texts, with the reason for a failed load kept apart
 * on standard error.
 */
#include "compare/report.h"

#include "platform/console.h"

namespace compare {

std::string FormatCount(std::uint16_t count) {
  static constexpr unsigned kDivisors[] = {10000, 1000, 100, 10};
  std::string field;
  unsigned rest = count;
  bool digitSeen = false;
  for (unsigned divisor : kDivisors) {
    unsigned digit = rest / divisor;
    rest %= divisor;
    // After the first nonzero digit, zeros print as digits: 1050 gives " 1050". The last digit
    // stands outside the loop, so 0 gives "    0".
    digitSeen = digitSeen || digit != 0;
    field += digitSeen ? static_cast<char>('0' + digit) : ' ';
  }
  field += static_cast<char>('0' + rest);
  return field;
}

void Print(std::string_view text) { platform::WriteOut(text); }

int ReportLoadFailure(std::string_view fileText, std::string_view reason) {
  Print(std::string(kLoadFailurePrefix) + std::string(fileText));
  if (!reason.empty()) platform::WriteErr(std::string(reason) + "\n");
  return kExitLoadFailed;
}

}  // namespace compare
