#include "platform/program_guard.h"

#include <cstdio>
#include <new>
#include <string>

#include "platform/console.h"
#include "platform/dos_errors.h"

namespace platform {

int RunGuarded(const char* program, int outOfMemoryExit, int argc, char** argv,
               int (*body)(int, char**)) {
  int status = 0;
  try {
    status = body(argc, argv);
  } catch (const std::bad_alloc&) {
    WriteErr(std::string(program) + ": not enough memory for the work (DOS error " +
             std::to_string(kNotEnoughMemory) + ", " + DosErrorName(kNotEnoughMemory) + ")\n");
    return outOfMemoryExit;
  }
  if (std::fflush(stdout) != 0 || std::ferror(stdout)) NoteConsoleFailure();
  if (StandardOutputFailed()) {
    ReportStandardOutputFailure(program);
    if (status == 0) status = kExitConsoleFailed;
  }
  return status;
}

}  // namespace platform
