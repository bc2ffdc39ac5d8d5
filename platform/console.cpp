#include "platform/console.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace platform {

namespace {

void WriteAll(int fd, std::FILE* stream, std::string_view bytes) {
  // Whatever the C library still holds for this stream goes first.
  std::fflush(stream);
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;  // a console that takes nothing more: nothing to report to
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
}

}  // namespace

void WriteOut(std::string_view bytes) { WriteAll(STDOUT_FILENO, stdout, bytes); }
void WriteErr(std::string_view bytes) { WriteAll(STDERR_FILENO, stderr, bytes); }

int WriteAnswer(std::string_view text, int exitCode) {
  if (exitCode == 0) {
    WriteOut(text);
  } else {
    WriteErr(text);
  }
  return exitCode;
}

}  // namespace platform
