// The command line of our own programs (bestpack, comgrab, picconv, cmpack):
// `--help`/`-h`, `--version`/`-V`, options of the form `--name` or
// `--name=VALUE` (or `--name VALUE`), their one-letter forms (`-q`, `-o FILE`,
// `-oFILE`, several flags in one word as `-qf`), `--` ending the options, and
// positional paths that default to the fixed names. Parsing only: the caller
// prints `text` and ends with `exitCode` when the action is not kRun.
//
// The seed programs (bitpack, lzwpack, genpack, rgbcount, pixvue) take no
// arguments; ParseSeed gives them `--help` and `--version` and refuses
// anything else, so that no argument ever makes them touch a file.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace cli {

// Exit code for a command line that cannot be understood.
inline constexpr int kUsageExitCode = 64;
// The width help texts are wrapped to.
inline constexpr std::size_t kHelpWidth = 79;

struct Option {
  std::string_view name;       // without the leading "--"
  std::string_view valueName;  // empty: a flag without a value
  std::string_view help;
  char shortName = 0;  // the one-letter form ('o' for -o), or 0 for none
};

// The options our programs share, by their long names.
inline constexpr std::string_view kOutputOption = "output";    // -o FILE
inline constexpr std::string_view kQuietOption = "quiet";      // -q
inline constexpr std::string_view kVerboseOption = "verbose";  // -v
inline constexpr std::string_view kForceOption = "force";      // -f

struct ProgramDescription {
  std::string_view name;      // "cmpack"
  std::string_view synopsis;  // "[VELK.RAW [ENTRY.COM]]"
  std::string_view summary;   // what the program does; wrapped to kHelpWidth
  std::span<const Option> options;
  std::size_t maxPositional = 0;
  std::string_view exitCodes;  // lines "  0  ...", shown by --help
  // The positional path that `-o FILE` (kOutputOption) names instead, when
  // the program has that option: giving both is a usage error.
  std::size_t outputPosition = 0;
  // A flag that moves the output to another position, and that position:
  // picconv's --diff writes its map third, and -o then names that one.
  std::string_view outputMovedBy = {};
  std::size_t movedOutputPosition = 0;
  // Pairs of options that exclude each other ("-q and -v exclude each other").
  std::span<const std::array<std::string_view, 2>> exclusive = {};
};

// The pair every program with -q and -v has.
inline constexpr std::array<std::string_view, 2> kQuietOrVerbose[] = {
    {kQuietOption, kVerboseOption}};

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
  // The positional argument at `index` (for the output's position, -o's
  // value when that was given), or `fallback` when it was not given.
  std::string Path(std::size_t index, std::string_view fallback) const;
  // Whether the positional argument at `index` (or -o for it) was given.
  bool Given(std::size_t index) const;

  std::size_t outputPosition = 0;
};

Parsed Parse(const ProgramDescription& program, int argc, const char* const* argv);

// For a program without arguments: kRun when there are none, the text of
// `--help`/`-h` or `--version`/`-V` (alone), else a usage error naming the
// first argument, with the program's one-line usage.
Parsed ParseSeed(const ProgramDescription& program, int argc, const char* const* argv);

// "NAME VERSION\n"
std::string VersionText(std::string_view name);
// The whole --help text, no line longer than kHelpWidth unless one word is.
std::string HelpText(const ProgramDescription& program);
// `text` with every line longer than `width` broken at spaces; the lines it
// adds start with `indent` spaces.
std::string Wrap(std::string_view text, std::size_t width, std::size_t indent = 0);
// An option's whole number: decimal digits only, from `least` to `most`;
// false (and `value` untouched) otherwise.
bool ParseWhole(std::string_view text, std::uint64_t least, std::uint64_t most,
                std::uint64_t* value);
// "NAME: MESSAGE\nTry 'NAME --help'.\n", exit 64.
Parsed UsageError(const ProgramDescription& program, const std::string& message);

}  // namespace cli
