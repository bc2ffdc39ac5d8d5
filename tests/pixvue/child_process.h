// Starting and stopping the helper programs of the window test (Xvfb,
// xdotool, import) and pixvue itself, each with a time limit.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

namespace pixvue_test {

// Whether `name` is an executable file in a directory of PATH.
bool OnPath(const std::string& name);

struct SpawnOptions {
  std::string dir = ".";              // working directory
  std::vector<std::string> env;       // extra "NAME=value" entries
  std::string outFile = "/dev/null";  // where standard output goes
  std::string errFile = "/dev/null";  // where standard error goes
  int passFd = -1;                    // a descriptor the child gets as fd 3
};

// Starts argv[0] (looked up in PATH unless it holds a slash). Standard input
// is closed (/dev/null). Returns the process id.
pid_t Spawn(const std::vector<std::string>& argv, const SpawnOptions& options);

// Waits at most `seconds` for the process to end. Returns its exit code
// (128 + signal when killed by one), or -1 after killing it when time ran out.
int WaitExit(pid_t pid, double seconds);

// Whether the process is still running (it is reaped when it has ended, and
// its exit code stored in *exitCode).
bool StillRunning(pid_t pid, int* exitCode);

// Ends the process: SIGTERM, then SIGKILL when it lingers.
void Stop(pid_t pid);

}  // namespace pixvue_test
