// Threads within the process's limits, and the guard around every program's
// main work: out of memory and a failed standard output.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <pthread.h>
#include <sched.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <functional>
#include <new>
#include <string>
#include <thread>
#include <vector>

#include "platform/console.h"
#include "platform/program_guard.h"
#include "platform/threads.h"

namespace {

struct ChildResult {
  int status = -1;  // exit status, or 128 + signal
  std::string err;  // what it wrote on standard error
};

// Runs `body` in a forked child (so that limits and affinity set there stay
// there), its standard output on /dev/full when `fullStdout`.
ChildResult InChild(const std::function<int()>& body, bool fullStdout = false) {
  int pipeFds[2];
  if (pipe(pipeFds) != 0) return {};
  std::fflush(stdout);  // or the child's first write repeats what the test printed
  const pid_t pid = fork();
  if (pid == 0) {
    close(pipeFds[0]);
    dup2(pipeFds[1], STDERR_FILENO);
    if (fullStdout) {
      const int full = open("/dev/full", O_WRONLY);
      dup2(full, STDOUT_FILENO);
    }
    _exit(body());
  }
  close(pipeFds[1]);
  ChildResult r;
  char buf[512];
  for (ssize_t n; (n = read(pipeFds[0], buf, sizeof buf)) > 0;) r.err.append(buf, n);
  close(pipeFds[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  r.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return r;
}

// Runs ParallelFor and checks that every job ran exactly once: 0 when so.
int EveryJobOnce(std::size_t count, unsigned threads) {
  std::vector<std::atomic<int>> runs(count);
  platform::ParallelFor(count, threads, [&](std::size_t i) { runs[i].fetch_add(1); });
  for (const auto& r : runs)
    if (r.load() != 1) return 1;
  return 0;
}

TEST(UsableCpuCount, FollowsTheAffinitySet) {
  cpu_set_t set;
  ASSERT_EQ(sched_getaffinity(0, sizeof set, &set), 0);
  EXPECT_EQ(platform::UsableCpuCount(), static_cast<unsigned>(CPU_COUNT(&set)));
  const ChildResult one = InChild([] {
    cpu_set_t own;
    sched_getaffinity(0, sizeof own, &own);
    int first = 0;
    while (!CPU_ISSET(first, &own)) ++first;
    cpu_set_t single;
    CPU_ZERO(&single);
    CPU_SET(first, &single);
    if (sched_setaffinity(0, sizeof single, &single) != 0) return 10;
    return platform::UsableCpuCount() == 1 ? 0 : 1;
  });
  EXPECT_EQ(one.status, 0);
}

TEST(ParallelFor, RunsEveryJobOnceWhateverTheThreadCount) {
  struct Case {
    std::size_t count;
    unsigned threads;
  } cases[] = {{0, 0}, {1, 0}, {7, 1}, {100, 0}, {3, 64}, {1000, 16}, {50, 1024}};
  for (const Case& c : cases) EXPECT_EQ(EveryJobOnce(c.count, c.threads), 0) << c.count;
}

// A thousand threads asked for under a 400 MB address space, and threads
// whose stacks the system cannot give: every job still runs, on fewer.
TEST(ParallelFor, DegradesToFewerThreadsInsteadOfFailing) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "AddressSanitizer reserves far more address space than the limit";
#endif
  const ChildResult limited = InChild([] {
    const rlimit limit{400000ul * 1024, 400000ul * 1024};
    if (setrlimit(RLIMIT_AS, &limit) != 0) return 10;
    return EveryJobOnce(5000, 1024);
  });
  EXPECT_EQ(limited.status, 0) << limited.err;
  const ChildResult noStacks = InChild([] {
    // A terabyte a stack: no thread can start (or, where the system lets
    // even that be reserved, they start, and all is as usual).
    pthread_attr_t attr;
    pthread_attr_init(&attr);
    pthread_attr_setstacksize(&attr, std::size_t{1} << 40);
    if (pthread_setattr_default_np(&attr) != 0) return 10;
    return EveryJobOnce(200, 8);
  });
  EXPECT_EQ(noStacks.status, 0) << noStacks.err;
}

TEST(ParallelFor, PassesTheFirstFailureOnAfterEveryThreadStopped) {
  for (const unsigned threads : {1u, 4u}) {
    std::atomic<int> started{0};
    std::atomic<bool> thrown{false};
    // Jobs after the failing one wait until it has thrown and then take a
    // while, so a pool that kept going could not finish them all before the
    // failure is seen.
    EXPECT_THROW(platform::ParallelFor(1000, threads,
                                       [&](std::size_t i) {
                                         started.fetch_add(1);
                                         if (i == 10) {
                                           thrown = true;
                                           throw std::bad_alloc();
                                         }
                                         if (i < 10) return;
                                         while (!thrown.load()) std::this_thread::yield();
                                         std::this_thread::sleep_for(std::chrono::milliseconds(2));
                                       }),
                 std::bad_alloc);
    EXPECT_LT(started.load(), 1000) << "jobs after the failure were not skipped";
  }
}

int RunsOutOfMemory(int, char**) { throw std::bad_alloc(); }
int WritesAndSucceeds(int, char**) {
  platform::WriteOut("a line\n");
  return 0;
}
int WritesAndFails(int, char**) {
  platform::WriteOut("a line\n");
  return 2;
}

TEST(RunGuarded, EndsOnMemoryAndReportsAFailedStandardOutput) {
  struct Case {
    const char* what;
    int (*body)(int, char**);
    bool fullStdout;
    int status;
    std::string err;
  } cases[] = {
      {"out of memory", RunsOutOfMemory, false, 7,
       "prog: not enough memory for the work (DOS error 8, not enough memory)\n"},
      {"written", WritesAndSucceeds, false, 0, ""},
      {"standard output full", WritesAndSucceeds, true, platform::kExitConsoleFailed,
       "prog: cannot write to standard output (DOS error 29, write fault)\n"},
      {"standard output full after a failure", WritesAndFails, true, 2,
       "prog: cannot write to standard output (DOS error 29, write fault)\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const ChildResult r = InChild(
        [&] {
          char name[] = "prog";
          char* argv[] = {name, nullptr};
          return platform::RunGuarded("prog", 7, 1, argv, c.body);
        },
        c.fullStdout);
    EXPECT_EQ(r.status, c.status);
    EXPECT_EQ(r.err, c.err);
  }
}

}  // namespace
