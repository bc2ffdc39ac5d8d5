/*
 * Starts child programs for the tests, polls them and ends them. A pid from Spawn has to be reaped
 * once, by StillRunning, WaitExit or Stop; WaitExit polls through StillRunning, and Stop builds on
 * both. Reaping uses up the exit code, so whoever sees the child end must keep it.
 */
#include "tests/pixvue/child_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "tests/support/program_runner.h"

namespace pixvue_test {

namespace {

using Clock = std::chrono::steady_clock;

int DecodeStatus(int status) {
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  // Follows the shell's convention: a child killed by SIGKILL, signal 9, gives 137.
  if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
  return -1;
}

}  // namespace

bool OnPath(const std::string& name) {
  const char* path = std::getenv("PATH");
  std::istringstream dirs(path ? path : "");
  for (std::string dir; std::getline(dirs, dir, ':');)
    if (!dir.empty() && access((dir + "/" + name).c_str(), X_OK) == 0) return true;
  return false;
}

pid_t Spawn(const std::vector<std::string>& argv, const SpawnOptions& options) {
  pid_t pid = fork();
  if (pid < 0) throw std::runtime_error("fork failed");
  if (pid == 0) {
    int in = open("/dev/null", O_RDONLY);
    int out = open(options.outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    int err = open(options.errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // _exit skips the exit handlers and stdio buffers copied from the parent, which would
    // otherwise run or be flushed twice.
    if (in < 0 || out < 0 || err < 0) _exit(126);
    if (options.passFd >= 0) {
      dup2(options.passFd, 3);
      if (options.passFd != 3) close(options.passFd);
    }
    dup2(in, 0);
    dup2(out, 1);
    dup2(err, 2);
    // Comes after the opens, so relative output names refer to the parent's folder, not to
    // options.dir.
    if (chdir(options.dir.c_str()) != 0) _exit(126);
    testing_support::ExecInChild(argv, options.env);
  }
  return pid;
}

bool StillRunning(pid_t pid, int* exitCode) {
  int status = 0;
  pid_t r = waitpid(pid, &status, WNOHANG);
  if (r == 0) return true;
  if (exitCode) *exitCode = r == pid ? DecodeStatus(status) : -1;
  return false;
}

int WaitExit(pid_t pid, double seconds) {
  const auto deadline = Clock::now() + std::chrono::duration<double>(seconds);
  int code = -1;
  while (StillRunning(pid, &code)) {
    if (Clock::now() >= deadline) {
      // SIGKILL cannot be caught, so the blocking wait that follows ends and leaves no zombie.
      kill(pid, SIGKILL);
      waitpid(pid, nullptr, 0);
      return -1;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return code;
}

void Stop(pid_t pid) {
  int code;
  if (pid <= 0 || !StillRunning(pid, &code)) return;
  kill(pid, SIGTERM);
  WaitExit(pid, 5);  // kills it outright when SIGTERM was not enough
}

}  // namespace pixvue_test
