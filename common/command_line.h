// The command line of our own programs (bestpack, comgrab, picconv, cmpack):
// `--help`, `--version`, options of the form `--name` or `--name=VALUE` (or
// `--name VALUE`), and positional paths that default to the fixed names.
// Parsing only: the caller prints `text` and ends with `exitCode` when the
// action is not kRun.
#pragma once

#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace cli {

// Exit code for a command line that cannot be understood.
inline constexpr int kUsageExitCode = 64;

struct Option {
  std::string_view name;       // without the leading "--"
  std::string_view valueName;  // empty: a flag without a value
  std::string_view help;
};

struct ProgramDescription {
  std::string_view name;      // "cmpack"
  std::string_view synopsis;  // "[VELK.RAW [ENTRY.COM]]"
  std::string_view summary;   // one paragraph on what the program does
  std::span<const Option> options;
  std::size_t maxPositional = 0;
  std::string_view exitCodes;  // lines "  0  ...", shown by --help
};

struct Parsed {
  enum class Action { kRun, kShowText, kUsageError };
  Action action = Action::kRun;
  // --help or --version text (stdout, exit 0) or the error (stderr, exit 64).
  std::string text;
  int exitCode = 0;
  std::vector<std::string> positional;
  std::map<std::string, std::string, std::less<>> values;  // flags map to ""

  bool Has(std::string_view name) const { return values.find(name) != values.end(); }
  std::string Value(std::string_view name, std::string_view fallback = {}) const;
  // The positional argument at `index`, or `fallback` when it was not given.
  std::string Path(std::size_t index, std::string_view fallback) const;
};

Parsed Parse(const ProgramDescription& program, int argc, const char* const* argv);

// "NAME VERSION\n"
std::string VersionText(std::string_view name);
// The whole --help text.
std::string HelpText(const ProgramDescription& program);

}  // namespace cli
