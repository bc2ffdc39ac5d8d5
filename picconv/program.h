// picconv as a program: the command line, the files, the messages and the
// exit code, with the console output returned rather than printed.
#pragma once

#include <string>

namespace picconv {

inline constexpr int kExitDone = 0;
inline constexpr int kExitFailed = 1;  // a file could not be read, decoded or written; a refusal
inline constexpr int kExitPixelsDiffer = 2;  // --diff: some pixel shows another colour

struct ProgramRun {
  int exitCode = kExitDone;
  std::string out;  // for standard output
  std::string err;  // for standard error
};

ProgramRun RunPicconv(int argc, const char* const* argv);

}  // namespace picconv
