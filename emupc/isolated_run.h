// RunCom in a child process.
//
// The CPU emulator (Unicorn 2.0.1) aborts the whole process when it meets a
// few invalid encodings, e.g. LOCK before an instruction that cannot take it
// (F0 A6) or a far CALL/JMP through a register (FF D8..DF, FF E8..EF), and
// exits or aborts when an allocation of its own fails. Valid code never
// reaches the first, but a program of unknown origin may. Run in a child,
// such a crash becomes an ordinary failed RunResult, and no program can end
// the process that asked for the run.
#pragma once

#include <cstdint>
#include <vector>

#include "emupc/emulated_pc.h"

namespace emupc {

// As RunCom. When the child dies instead of reporting, the result has
// ok = false and a message saying so: ending Fault for a crash on the
// program's code; ending HostFailure when the host lacked what the run needs
// (a pipe, a process, memory: a crash or exit of the emulator close to the
// address-space limit, ulimit -v, counts as want of memory) or the PC could
// not be set up, with no verdict on the program. The emulator's own console output from the child
// is discarded.
RunResult RunComIsolated(const std::vector<std::uint8_t>& com, const RunOptions& options = {});

// As RunComTwice, each run in a child of its own; the two run side by side.
PortabilityResult RunComTwiceIsolated(const std::vector<std::uint8_t>& com,
                                      const RunOptions& options = {});

}  // namespace emupc
