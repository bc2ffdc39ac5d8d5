#include "compare/report.h"

#include <cstdio>
#include <cstdlib>

namespace compare {

std::string FormatCount(std::uint16_t count) {
  static constexpr unsigned kDivisors[] = {10000, 1000, 100, 10};
  std::string field;
  unsigned rest = count;
  bool digitSeen = false;
  for (unsigned divisor : kDivisors) {
    unsigned digit = rest / divisor;
    rest %= divisor;
    digitSeen = digitSeen || digit != 0;
    field += digitSeen ? static_cast<char>('0' + digit) : ' ';
  }
  field += static_cast<char>('0' + rest);
  return field;
}

void Print(std::string_view text) {
  std::fwrite(text.data(), 1, text.size(), stdout);
  std::fflush(stdout);
}

void LoadFailureExit(std::string_view fileText, std::string_view reason) {
  Print(kLoadFailurePrefix);
  Print(fileText);
  if (!reason.empty()) {
    std::fwrite(reason.data(), 1, reason.size(), stderr);
    std::fputc('\n', stderr);
  }
  std::exit(kExitLoadFailed);
}

}  // namespace compare
