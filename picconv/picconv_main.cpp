// picconv: converts pictures to and from raw pictures, and draws difference
// maps; see program.h.
#include "picconv/program.h"
#include "platform/console.h"
#include "platform/program_guard.h"

namespace {

int Run(int argc, char** argv) {
  const picconv::ProgramRun run = picconv::RunPicconv(argc, argv);
  platform::WriteOut(run.out);
  platform::WriteErr(run.err);
  return run.exitCode;
}

}  // namespace

int main(int argc, char** argv) {
  return platform::RunGuarded("picconv", picconv::kExitFailed, argc, argv, Run);
}
