// RunCom in a child process.
//
// The CPU emulator (Unicorn 2.0.1) aborts the whole process when it meets a
// few invalid encodings, e.g. LOCK before an instruction that cannot take it
// (F0 A6) or a far CALL/JMP through a register (FF D8..DF, FF E8..EF). Valid
// code never reaches them, but a program of unknown origin may. Run in a
// child, such a crash becomes an ordinary failed RunResult.
#pragma once

#include <cstdint>
#include <vector>

#include "emupc/emulated_pc.h"

namespace emupc {

// As RunCom. When the child dies instead of reporting, the result has
// ok = false, ending Fault and a message saying so; the emulator's own
// console output from the child is discarded.
RunResult RunComIsolated(const std::vector<std::uint8_t>& com, const RunOptions& options = {});

}  // namespace emupc
