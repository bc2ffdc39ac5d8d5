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
// Returns `exitCode`, for the program to end with, or kExitConsoleFailed
// when the answer could not be written to standard output (the caller's
// program guard reports that).
int WriteAnswer(std::string_view text, int exitCode);
// The same for a program without a guard: a failed write to standard output
// is reported on standard error in `program`'s name.
int WriteAnswer(std::string_view program, std::string_view text, int exitCode);

// Says on standard error that standard output could not be written, in
// `program`'s name.
void ReportStandardOutputFailure(std::string_view program);

// Whether a write to standard output has failed since the program started.
bool StandardOutputFailed();
// Records such a failure found elsewhere (the C library's own buffer).
void NoteConsoleFailure();

}  // namespace platform
