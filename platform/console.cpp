#include "platform/console.h"

#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <string>

#include "platform/dos_errors.h"
#include "platform/failure_text.h"
#include "platform/program_guard.h"

namespace platform {

namespace {

std::atomic<bool> gOutputFailed{false};

// False when the console took less than all of it.
bool WriteAll(int fd, std::FILE* stream, std::string_view bytes) {
  // Whatever the C library still holds for this stream goes first.
  const bool ok = std::fflush(stream) == 0;
  return detail::WriteAll(fd, bytes.data(), bytes.size()) == 0 && ok;
}

}  // namespace

void WriteOut(std::string_view bytes) {
  if (!WriteAll(STDOUT_FILENO, stdout, bytes)) NoteConsoleFailure();
}
// Standard error is where failures are told: one there has nowhere to go.
void WriteErr(std::string_view bytes) { (void)WriteAll(STDERR_FILENO, stderr, bytes); }

bool StandardOutputFailed() { return gOutputFailed.load(); }
void NoteConsoleFailure() { gOutputFailed = true; }

void ReportStandardOutputFailure(std::string_view program) {
  WriteErr(std::string(program) + ": cannot write to standard output (DOS error " +
           std::to_string(kWriteFault) + ", " + DosErrorName(kWriteFault) + ")\n");
}

int WriteAnswer(std::string_view text, int exitCode) {
  if (exitCode != 0) {
    WriteErr(text);
    return exitCode;
  }
  WriteOut(text);
  return StandardOutputFailed() ? kExitConsoleFailed : 0;
}

int WriteAnswer(std::string_view program, std::string_view text, int exitCode) {
  const int status = WriteAnswer(text, exitCode);
  if (exitCode == 0 && status != 0) ReportStandardOutputFailure(program);
  return status;
}

}  // namespace platform
