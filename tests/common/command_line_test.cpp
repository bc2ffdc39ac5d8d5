// The command line our own programs share: what each kind of argument list
// gives the program (run, show a text, or a usage error with exit 64).
#include "common/command_line.h"

#include <gtest/gtest.h>

#include <array>
#include <map>
#include <string>
#include <vector>

namespace {

using Action = cli::Parsed::Action;

// An empty second field marks a flag, which refuses a value. A non-empty one means the option
// needs a value, and its text is the hint shown in the help and in the missing-value error, as in
// "needs a value (X,Y)".
constexpr std::array<cli::Option, 3> kOptions = {{
    {"dither", "", "spread the error"},
    {"crop", "X,Y", "cut a window at X,Y"},
    {"heat-map", "FILE", "write the heat map"},
}};

// With maxPositional at 2, a third path is a usage error. The exitCodes text is expected unchanged
// at the very end of the help.
constexpr cli::ProgramDescription kProgram = {
    .name = "tryprog",
    .synopsis = "[IN [OUT]]",
    .summary = "Converts IN to OUT.",
    .options = kOptions,
    .maxPositional = 2,
    .exitCodes = "  0  done\n  1  a file failed\n 64  usage error\n",
};

// Builds what main would receive: the program's name first, then the arguments. The pointers in
// argv refer to the strings in args, which are gone once this returns, so the result must hold its
// own copies.
cli::Parsed ParseArgs(std::vector<std::string> args) {
  args.insert(args.begin(), "tryprog");
  std::vector<const char*> argv;
  // Taken only after the insert above, since growing the vector can move its strings and leave
  // earlier pointers dangling.
  for (const std::string& a : args) argv.push_back(a.c_str());
  // The closing null is not counted: argc comes from args.size(), so {"--dither"} gives argc 2 and
  // three pointers.
  argv.push_back(nullptr);
  return cli::Parse(kProgram, static_cast<int>(args.size()), argv.data());
}

struct RunCase {
  const char* what;
  std::vector<std::string> args;
  std::vector<std::string> positional;
  std::map<std::string, std::string, std::less<>> values;
};

TEST(CommandLine, ArgumentListsThatRun) {
  // An inline value starts after the first '=', so "--heat-map=a=b.png" splits into "heat-map" and
  // "a=b.png". A separate value is taken unexamined: "--heat-map --dither" stores "--dither" as
  // the file and leaves the dither flag unset.
  const RunCase cases[] = {
      {"nothing", {}, {}, {}},
      {"two paths", {"a.png", "B.RAW"}, {"a.png", "B.RAW"}, {}},
      {"a flag", {"--dither"}, {}, {{"dither", ""}}},
      {"value inline", {"--crop=4,5"}, {}, {{"crop", "4,5"}}},
      {"value separate", {"--crop", "4,5"}, {}, {{"crop", "4,5"}}},
      {"empty value inline", {"--crop="}, {}, {{"crop", ""}}},
      {"value holding '='", {"--heat-map=a=b.png"}, {}, {{"heat-map", "a=b.png"}}},
      {"separate value taken as it is", {"--heat-map", "--dither"}, {}, {{"heat-map", "--dither"}}},
      {"last of a repeated option wins", {"--crop=1,2", "--crop=3,4"}, {}, {{"crop", "3,4"}}},
      {"options between paths",
       {"in.gif", "--dither", "out.raw"},
       {"in.gif", "out.raw"},
       {{"dither", ""}}},
      {"a lone dash is a path", {"-"}, {"-"}, {}},
      {"after --, options are paths", {"--", "--dither", "-x"}, {"--dither", "-x"}, {}},
      {"-- itself is not a path", {"a", "--"}, {"a"}, {}},
  };
  for (const RunCase& c : cases) {
    const cli::Parsed p = ParseArgs(c.args);
    EXPECT_EQ(p.action, Action::kRun) << c.what << ": " << p.text;
    EXPECT_EQ(p.exitCode, 0) << c.what;
    EXPECT_EQ(p.positional, c.positional) << c.what;
    // Compares the whole map, so an option recorded by mistake fails as surely as a missing one.
    EXPECT_EQ(p.values, c.values) << c.what;
  }
}

struct ErrorCase {
  const char* what;
  std::vector<std::string> args;
  std::string message;  // the first line, after "tryprog: "
};

TEST(CommandLine, ArgumentListsThatAreUsageErrors) {
  // An unknown option is reported without its value, so "--bogus=1" is named '--bogus'. The "--"
  // itself does not count as a path, yet "a -- b c" still holds three.
  const ErrorCase cases[] = {
      {"unknown long option", {"--bogus"}, "unknown option '--bogus'"},
      {"unknown option with a value", {"--bogus=1"}, "unknown option '--bogus'"},
      {"short option", {"-x"}, "unknown option '-x'"},
      {"short option after a path", {"a", "-d"}, "unknown option '-d'"},
      {"missing value at the end", {"--crop"}, "option '--crop' needs a value (X,Y)"},
      {"value given to a flag", {"--dither=yes"}, "option '--dither' takes no value"},
      {"value given to --help", {"--help=all"}, "option '--help' takes no value"},
      {"value given to --version", {"--version=1"}, "option '--version' takes no value"},
      {"too many paths", {"a", "b", "c"}, "too many arguments"},
      {"too many paths after --", {"a", "--", "b", "c"}, "too many arguments"},
      {"an error before --help", {"--bogus", "--help"}, "unknown option '--bogus'"},
  };
  for (const ErrorCase& c : cases) {
    const cli::Parsed p = ParseArgs(c.args);
    EXPECT_EQ(p.action, Action::kUsageError) << c.what;
    EXPECT_EQ(p.exitCode, 64) << c.what;
    EXPECT_EQ(p.text, "tryprog: " + c.message + "\nTry 'tryprog --help'.\n") << c.what;
  }
}

// Arguments are judged from left to right and the first decisive one settles the result: "--help
// --bogus" shows the help, while "--bogus --help" is an error in the test above. Likewise the x,
// y, z after "--help" never count against the limit of two paths.
TEST(CommandLine, HelpAndVersionStopTheParseWhereverTheyStand) {
  const std::vector<std::string> lists[] = {{"--help"},
                                            {"a", "b", "--help"},
                                            {"--help", "--bogus"},
                                            {"--dither", "--help", "x", "y", "z"}};
  for (const auto& args : lists) {
    const cli::Parsed p = ParseArgs(args);
    EXPECT_EQ(p.action, Action::kShowText) << args.back();
    EXPECT_EQ(p.exitCode, 0);
    EXPECT_TRUE(p.text.starts_with("Usage: tryprog [OPTION]... [IN [OUT]]\nConverts IN to OUT.\n"))
        << p.text;
  }
  const cli::Parsed v = ParseArgs({"in.png", "--version", "--bogus"});
  EXPECT_EQ(v.action, Action::kShowText);
  EXPECT_EQ(v.exitCode, 0);
  EXPECT_EQ(v.text, std::string("tryprog ") + VELK_VERSION + "\n");
}

TEST(CommandLine, HelpListsEveryOptionAndTheExitCodes) {
  const std::string help = ParseArgs({"--help"}).text;
  // The newlines at both ends make each match a whole line, including the padding that starts
  // every description after 24 characters.
  for (const char* line : {"\n  --dither              spread the error\n",
                           "\n  --crop=X,Y            cut a window at X,Y\n",
                           "\n  --heat-map=FILE       write the heat map\n",
                           "\n  --help                show this text and exit\n",
                           "\n  --version             show the version and exit\n"})
    EXPECT_NE(help.find(line), std::string::npos) << line << "\nin:\n" << help;
  EXPECT_TRUE(help.ends_with("\nExit codes:\n  0  done\n  1  a file failed\n 64  usage error\n"))
      << help;
}

TEST(CommandLine, PathsAndValuesFallBackWhenNotGiven) {
  const cli::Parsed one = ParseArgs({"IN.PNG", "--crop=7,8"});
  EXPECT_EQ(one.Path(0, "VELK.RAW"), "IN.PNG");
  // Only one path was given, so index 1 lies past the end and yields the fallback.
  EXPECT_EQ(one.Path(1, "ENTRY.COM"), "ENTRY.COM");
  EXPECT_EQ(one.Value("crop", "0,0"), "7,8");
  EXPECT_EQ(one.Value("heat-map", "none"), "none");
  EXPECT_TRUE(one.Has("crop"));
  EXPECT_FALSE(one.Has("dither"));
  // Names must match in full; a prefix of "crop" does not find it.
  EXPECT_FALSE(one.Has("cro"));
}

}  // namespace
