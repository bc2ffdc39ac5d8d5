// Runs a built program the way a user would: no arguments, in a given
// directory, capturing the exact bytes it prints and its exit code.
#pragma once

#include <string>
#include <vector>

namespace testing_support {

struct RunResult {
  int exitCode = -1;  // exit status, or 128 + signal when killed
  std::string out;    // standard output, byte for byte
  std::string err;    // standard error
};

// Runs `argv` (argv[0] looked up in PATH unless it holds a slash) in `dir`
// with standard input closed and the given extra environment entries
// ("NAME=value"). Kills it after `timeoutSeconds`.
RunResult RunCommand(const std::vector<std::string>& argv, const std::string& dir,
                     const std::vector<std::string>& env = {}, double timeoutSeconds = 120);

// In a forked child: adds the environment entries and replaces the process
// with `argv` (argv[0] looked up in PATH unless it holds a slash); exits
// with 127 when that fails.
[[noreturn]] void ExecInChild(const std::vector<std::string>& argv,
                              const std::vector<std::string>& env);

// Runs a built program without arguments, as a user runs the toolkit's programs.
inline RunResult RunProgram(const std::string& program, const std::string& dir,
                            const std::vector<std::string>& env = {}, int timeoutSeconds = 120) {
  return RunCommand({program}, dir, env, timeoutSeconds);
}

}  // namespace testing_support
