// The emulated PC on arbitrary .COM bytes: every run must end within its
// budget with a grab or a message, and never crash or hang. The run goes
// through a child process, as comgrab's does, because the CPU emulator itself
// aborts on a few invalid encodings.
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "common/raw_picture.h"
#include "emupc/emulated_pc.h"
#include "emupc/isolated_run.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<std::uint8_t> com(data, data + size);
  emupc::RunOptions options;
  options.instructionBudget = 2'000'000;  // keeps a looping program to a few milliseconds
  // Code that rewrites itself is translated anew at every step, far slower
  // than the budget assumes; the wall-clock limit keeps each input well
  // inside the fuzzer's own timeout.
  options.timeLimit = std::chrono::milliseconds(2000);
  emupc::RunResult run = emupc::RunComIsolated(com, options);
  if (run.instructions > options.instructionBudget + 1) std::abort();
  if (run.ok) {
    if (!run.grabbed || run.grab.size() != raw::kFileSize || !run.message.empty()) std::abort();
  } else if (run.message.empty()) {
    std::abort();
  }
  if (run.grabbed && run.grab.size() != raw::kFileSize) std::abort();
  return 0;
}
