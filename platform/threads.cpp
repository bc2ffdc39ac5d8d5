#include "platform/threads.h"

#include <malloc.h>
#include <pthread.h>
#include <sched.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>
#include <exception>
#include <fstream>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

namespace platform {

namespace {

// glibc gives each thread that allocates its own malloc arena, each taking
// 64 MiB of address space: a few shared arenas keep many threads within an
// address-space limit, and the packers' threads allocate little.
constexpr int kMallocArenas = 2;
// Of the address space still free under a limit, at most this fraction goes
// to thread stacks; the rest is for the work.
constexpr std::size_t kStackShareDivisor = 4;
// Assumed when the default stack size cannot be asked for.
constexpr std::size_t kAssumedStackBytes = std::size_t{8} << 20;
// Where sched_getaffinity is first asked; doubled while it is too small.
constexpr int kFirstCpuSetSize = 1024;
constexpr int kLargestCpuSetSize = 1 << 20;

void LimitMallocArenas() {
  static std::once_flag once;
  std::call_once(once, [] { mallopt(M_ARENA_MAX, kMallocArenas); });
}

// The address space the process takes now, in bytes; 0 when unknown.
std::size_t AddressSpaceInUse() {
  std::ifstream statm("/proc/self/statm");
  unsigned long pages = 0;
  if (!(statm >> pages)) return 0;
  return static_cast<std::size_t>(pages) * static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
}

// How many threads, the calling one included, the address-space limit
// leaves room for.
unsigned ThreadsTheAddressSpaceAllows() {
  rlimit limit;
  if (getrlimit(RLIMIT_AS, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) return UINT_MAX;
  const std::size_t cap = static_cast<std::size_t>(limit.rlim_cur);
  const std::size_t used = AddressSpaceInUse();
  if (used == 0 || used >= cap) return 1;
  std::size_t stack = kAssumedStackBytes;
  pthread_attr_t attr;
  if (pthread_getattr_default_np(&attr) == 0) {
    pthread_attr_getstacksize(&attr, &stack);
    pthread_attr_destroy(&attr);
  }
  const std::size_t extra = (cap - used) / kStackShareDivisor / std::max<std::size_t>(stack, 1);
  return static_cast<unsigned>(std::min<std::size_t>(extra + 1, UINT_MAX));
}

}  // namespace

unsigned UsableCpuCount() {
  for (int size = kFirstCpuSetSize; size <= kLargestCpuSetSize; size *= 2) {
    cpu_set_t* set = CPU_ALLOC(size);
    if (!set) break;
    const std::size_t bytes = CPU_ALLOC_SIZE(size);
    CPU_ZERO_S(bytes, set);
    const int rc = sched_getaffinity(0, bytes, set);
    const int count = rc == 0 ? CPU_COUNT_S(bytes, set) : 0;
    const int err = errno;
    CPU_FREE(set);
    if (rc == 0) return static_cast<unsigned>(std::max(count, 1));
    if (err != EINVAL) break;
  }
  return 1;
}

void ParallelFor(std::size_t count, unsigned threads, const std::function<void(std::size_t)>& job) {
  if (threads == 0) threads = UsableCpuCount();
  threads = static_cast<unsigned>(
      std::min<std::size_t>({threads, count, ThreadsTheAddressSpaceAllows()}));
  std::atomic<std::size_t> next{0};
  std::atomic<bool> failed{false};
  std::exception_ptr firstFailure;
  std::mutex failureLock;
  auto work = [&] {
    try {
      for (std::size_t i; !failed.load() && (i = next.fetch_add(1)) < count;) job(i);
    } catch (...) {
      std::lock_guard<std::mutex> hold(failureLock);
      if (!firstFailure) firstFailure = std::current_exception();
      failed = true;
    }
  };
  std::vector<std::thread> pool;
  if (threads > 1) {
    LimitMallocArenas();
    try {
      pool.reserve(threads - 1);
      for (unsigned t = 1; t < threads; ++t) pool.emplace_back(work);
    } catch (const std::exception&) {
      // std::system_error (no thread) or std::bad_alloc: fewer threads.
    }
  }
  work();
  for (std::thread& t : pool) t.join();
  if (firstFailure) std::rethrow_exception(firstFailure);
}

}  // namespace platform
