// Worker threads within the limits the process runs under: the CPUs it may
// use (its affinity set, not the machine's count), the address space it may
// take, and threads the system refuses to start.
#pragma once

#include <cstddef>
#include <functional>

namespace platform {

// The number of CPUs this process may run on (at least 1).
unsigned UsableCpuCount();

// Runs job(i) for every i in [0, count) on up to `threads` threads, the
// calling one among them; 0 means UsableCpuCount(). Fewer are used when an
// address-space limit (ulimit -v) leaves room for fewer stacks, and a thread
// the system cannot start leaves its share to the others. The first
// exception a job throws (std::bad_alloc, say) is thrown again here once
// every thread has stopped; jobs not yet begun are then skipped.
void ParallelFor(std::size_t count, unsigned threads, const std::function<void(std::size_t)>& job);

}  // namespace platform
