// What every one of our programs does around its main work: memory that
// cannot be had ends the program with DOS error 8 and a message instead of
// an abort, and a failed write to standard output (a full disk, a closed
// pipe) is reported and makes the exit status 1.
#pragma once

namespace platform {

// The exit status of a program whose standard output could not be written.
inline constexpr int kExitConsoleFailed = 1;

// Runs body(argc, argv) and returns its exit status; `program` names the
// program in the messages. When the body runs out of memory (std::bad_alloc)
// the status is `outOfMemoryExit`. When standard output could not be written
// and the body succeeded, the status is kExitConsoleFailed.
int RunGuarded(const char* program, int outOfMemoryExit, int argc, char** argv,
               int (*body)(int, char**));

}  // namespace platform
