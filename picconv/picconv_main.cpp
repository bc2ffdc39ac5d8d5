// picconv: converts pictures to and from raw pictures, and draws difference
// maps; see program.h.
#include <cstdio>

#include "picconv/program.h"

int main(int argc, char** argv) {
  const picconv::ProgramRun run = picconv::RunPicconv(argc, argv);
  std::fputs(run.out.c_str(), stdout);
  std::fputs(run.err.c_str(), stderr);
  return run.exitCode;
}
