#include "platform/console.h"

#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>

namespace platform {

namespace {

std::atomic<bool> gOutputFailed{false};

// False when the console took less than all of it.
bool WriteAll(int fd, std::FILE* stream, std::string_view bytes) {
  // Whatever the C library still holds for this stream goes first.
  bool ok = std::fflush(stream) == 0;
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return ok;
}

}  // namespace

void WriteOut(std::string_view bytes) {
  if (!WriteAll(STDOUT_FILENO, stdout, bytes)) NoteConsoleFailure();
}
// Standard error is where failures are told: one there has nowhere to go.
void WriteErr(std::string_view bytes) { (void)WriteAll(STDERR_FILENO, stderr, bytes); }

bool StandardOutputFailed() { return gOutputFailed.load(); }
void NoteConsoleFailure() { gOutputFailed = true; }

int WriteAnswer(std::string_view text, int exitCode) {
  if (exitCode == 0) {
    WriteOut(text);
  } else {
    WriteErr(text);
  }
  return exitCode;
}

}  // namespace platform
