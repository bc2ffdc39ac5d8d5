// The one way our programs reach the console: bytes go out exactly as given
// (no line-end translation, no buffering left behind), so that what a
// program prints on standard output and standard error arrives in the order
// in which it was written.
#pragma once

#include <string_view>

namespace platform {

// Writes all of `bytes` to standard output. A failure is remembered (see
// StandardOutputFailed): there is nowhere to report it at once.
void WriteOut(std::string_view bytes);
// Writes all of `bytes` to standard error.
void WriteErr(std::string_view bytes);

// Prints a command line's answer (--help or --version text, or a usage
// error): on standard output when `exitCode` is 0, else on standard error.
// Returns `exitCode`, for the program to end with.
int WriteAnswer(std::string_view text, int exitCode);

// Whether a write to standard output has failed since the program started.
bool StandardOutputFailed();
// Records such a failure found elsewhere (the C library's own buffer).
void NoteConsoleFailure();

}  // namespace platform
