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

constexpr std::array<cli::Option, 6> kOptions = {{
    {"dither", "", "spread the error"},
    {"crop", "X,Y", "cut a window at X,Y"},
    {"heat-map", "FILE", "write the heat map"},
    {"output", "FILE", "write OUT as FILE", 'o'},
    {"quiet", "", "print errors only", 'q'},
    {"force", "", "replace a read-only output", 'f'},
}};

constexpr cli::ProgramDescription kProgram = {
    .name = "tryprog",
    .synopsis = "[IN [OUT]]",
    .summary = "Converts IN to OUT.",
    .options = kOptions,
    .maxPositional = 2,
    .exitCodes = "  0  done\n  1  a file failed\n 64  usage error\n",
    .outputPosition = 1,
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
      {"a short flag", {"-q"}, {}, {{"quiet", ""}}},
      {"short flags in one word", {"-qf", "a"}, {"a"}, {{"quiet", ""}, {"force", ""}}},
      {"short value separate", {"-o", "x.com"}, {}, {{"output", "x.com"}}},
      {"short value in the word", {"-ox.com"}, {}, {{"output", "x.com"}}},
      {"flags, then a value in one word",
       {"-fqo", "x.com"},
       {},
       {{"force", ""}, {"quiet", ""}, {"output", "x.com"}}},
      {"short value taken as it is", {"-o", "-q"}, {}, {{"output", "-q"}}},
      {"-o with the input before", {"in.png", "-o", "x"}, {"in.png"}, {{"output", "x"}}},
      {"-o before the input", {"-o", "x", "in.png"}, {"in.png"}, {{"output", "x"}}},
      {"after --, a short option is a path", {"--", "-q"}, {"-q"}, {}},
  };
  for (const RunCase& c : cases) {
    const cli::Parsed p = ParseArgs(c.args);
    EXPECT_EQ(p.action, Action::kRun) << c.what << ": " << p.text;
    EXPECT_EQ(p.exitCode, 0) << c.what;
    EXPECT_EQ(p.positional, c.positional) << c.what;
    EXPECT_EQ(p.values, c.values) << c.what;
  }
}

struct ErrorCase {
  const char* what;
  std::vector<std::string> args;
  std::string message;  // the first line, after "tryprog: "
};

TEST(CommandLine, ArgumentListsThatAreUsageErrors) {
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
      {"unknown letter among known ones", {"-qx"}, "unknown option '-x'"},
      {"a long option with one dash", {"-quiet"}, "unknown option '-u'"},
      {"-o at the end", {"-o"}, "option '-o' needs a value (FILE)"},
      {"-o empty", {"--output="}, "option '-o' needs a file name"},
      {"the output named twice",
       {"a", "b", "-o", "c"},
       "the output is named twice: 'b' and -o 'c'"},
      {"-o and too many paths", {"a", "b", "c", "-o", "d"}, "too many arguments"},
  };
  for (const ErrorCase& c : cases) {
    const cli::Parsed p = ParseArgs(c.args);
    EXPECT_EQ(p.action, Action::kUsageError) << c.what;
    EXPECT_EQ(p.exitCode, 64) << c.what;
    EXPECT_EQ(p.text, "tryprog: " + c.message + "\nTry 'tryprog --help'.\n") << c.what;
  }
}

TEST(CommandLine, HelpAndVersionStopTheParseWhereverTheyStand) {
  const std::vector<std::string> lists[] = {{"--help"},
                                            {"a", "b", "--help"},
                                            {"--help", "--bogus"},
                                            {"--dither", "--help", "x", "y", "z"},
                                            {"-h"},
                                            {"-qh"},
                                            {"-h", "--bogus"}};
  for (const auto& args : lists) {
    const cli::Parsed p = ParseArgs(args);
    EXPECT_EQ(p.action, Action::kShowText) << args.back();
    EXPECT_EQ(p.exitCode, 0);
    EXPECT_TRUE(p.text.starts_with("Usage: tryprog [OPTION]... [IN [OUT]]\nConverts IN to OUT.\n"))
        << p.text;
  }
  for (const char* version : {"--version", "-V"}) {
    const cli::Parsed v = ParseArgs({"in.png", version, "--bogus"});
    EXPECT_EQ(v.action, Action::kShowText);
    EXPECT_EQ(v.exitCode, 0);
    EXPECT_EQ(v.text, std::string("tryprog ") + VELK_VERSION + "\n");
  }
}

TEST(CommandLine, HelpListsEveryOptionAndTheExitCodes) {
  const std::string help = ParseArgs({"--help"}).text;
  for (const char* line : {"\n      --dither              spread the error\n",
                           "\n      --crop=X,Y            cut a window at X,Y\n",
                           "\n      --heat-map=FILE       write the heat map\n",
                           "\n  -o, --output=FILE         write OUT as FILE\n",
                           "\n  -h, --help                show this text and exit\n",
                           "\n  -V, --version             show the version and exit\n"})
    EXPECT_NE(help.find(line), std::string::npos) << line << "\nin:\n" << help;
  EXPECT_TRUE(help.ends_with("\nExit codes:\n  0  done\n  1  a file failed\n 64  usage error\n"))
      << help;
}

TEST(CommandLine, PathsAndValuesFallBackWhenNotGiven) {
  const cli::Parsed one = ParseArgs({"IN.PNG", "--crop=7,8"});
  EXPECT_EQ(one.Path(0, "VELK.RAW"), "IN.PNG");
  EXPECT_EQ(one.Path(1, "ENTRY.COM"), "ENTRY.COM");
  EXPECT_EQ(one.Value("crop", "0,0"), "7,8");
  EXPECT_EQ(one.Value("heat-map", "none"), "none");
  EXPECT_TRUE(one.Has("crop"));
  EXPECT_FALSE(one.Has("dither"));
  EXPECT_FALSE(one.Has("cro"));
  EXPECT_FALSE(one.Given(1));
  const cli::Parsed named = ParseArgs({"IN.PNG", "-o", "X.COM"});
  EXPECT_EQ(named.Path(1, "ENTRY.COM"), "X.COM");
  EXPECT_TRUE(named.Given(1));
  EXPECT_EQ(named.Path(0, "VELK.RAW"), "IN.PNG");
}

// A flag can move the output: -o then stands for the path at the other
// position, and only that one makes it named twice.
TEST(CommandLine, AFlagMovesTheOutput) {
  static constexpr cli::Option kMoving[] = {{"output", "FILE", "write OUT as FILE", 'o'},
                                            {"diff", "", "compare two pictures"}};
  constexpr cli::ProgramDescription kMover = {.name = "mover",
                                              .synopsis = "[A [B [MAP]]]",
                                              .summary = "Moves.",
                                              .options = kMoving,
                                              .maxPositional = 3,
                                              .exitCodes = "",
                                              .outputPosition = 1,
                                              .outputMovedBy = "diff",
                                              .movedOutputPosition = 2};
  auto parse = [&](std::vector<std::string> args) {
    args.insert(args.begin(), "mover");
    std::vector<const char*> argv;
    for (const std::string& a : args) argv.push_back(a.c_str());
    return cli::Parse(kMover, static_cast<int>(args.size()), argv.data());
  };
  const struct {
    std::vector<std::string> args;
    std::size_t at;  // where -o's file stands
  } named[] = {{{"a", "-o", "m"}, 1}, {{"--diff", "a", "b", "-o", "m"}, 2}, {{"-om", "--diff"}, 2}};
  for (const auto& c : named) {
    const cli::Parsed p = parse(c.args);
    ASSERT_EQ(p.action, Action::kRun) << p.text;
    EXPECT_EQ(p.Path(c.at, "X"), "m") << c.at;
    EXPECT_TRUE(p.Given(c.at));
    EXPECT_NE(p.Path(c.at == 1 ? 2 : 1, "X"), "m") << c.at;
  }
  const std::pair<std::vector<std::string>, std::string> twice[] = {
      {{"a", "b", "-o", "m"}, "'b'"}, {{"--diff", "a", "b", "c", "-o", "m"}, "'c'"}};
  for (const auto& [args, which] : twice)
    EXPECT_EQ(parse(args).text,
              "mover: the output is named twice: " + which + " and -o 'm'\nTry 'mover --help'.\n");
}

TEST(CommandLine, WrapBreaksLongLinesAtSpacesOnly) {
  struct Case {
    const char* what;
    std::string text;
    std::size_t width, indent;
    std::string wrapped;
  };
  const Case cases[] = {
      {"short lines stay", "ab cd\nef", 10, 0, "ab cd\nef"},
      {"a final newline stays", "ab\n", 10, 0, "ab\n"},
      {"empty lines stay", "a\n\nb", 10, 0, "a\n\nb"},
      {"broken at the last space that fits", "aaa bbb ccc ddd", 8, 0, "aaa bbb\nccc ddd"},
      {"exactly the width fits", "aaaa bbbb", 9, 0, "aaaa bbbb"},
      {"continuations indented", "  1  aaa bbb ccc", 10, 5, "  1  aaa\n     bbb\n     ccc"},
      {"a word longer than the width stands alone", "a bbbbbbbbbbbb c", 5, 0, "a\nbbbbbbbbbbbb\nc"},
      {"runs of spaces at a break vanish", "aaa    bbb", 5, 0, "aaa\nbbb"},
      {"leading spaces never make an empty line", "      aaaaaaaa", 5, 0, "      aaaaaaaa"},
  };
  for (const Case& c : cases) EXPECT_EQ(cli::Wrap(c.text, c.width, c.indent), c.wrapped) << c.what;
}

TEST(CommandLine, HelpKeepsWithinTheWidth) {
  static constexpr cli::Option kLong[] = {
      {"long", "",
       "an option whose help goes on and on well past the edge of any terminal "
       "that is only eighty columns wide"}};
  constexpr cli::ProgramDescription kWordy = {
      .name = "wordy",
      .synopsis = "",
      .summary =
          "One paragraph of summary that is far too long for one line of the help and "
          "must be wrapped at spaces, twice or more, to keep within the width.",
      .options = kLong,
      .maxPositional = 0,
      .exitCodes = "",
  };
  const std::string help = cli::HelpText(kWordy);
  std::size_t from = 0;
  while (from < help.size()) {
    const std::size_t end = help.find('\n', from);
    EXPECT_LE(end - from, cli::kHelpWidth) << help.substr(from, end - from);
    from = end + 1;
  }
  EXPECT_NE(
      help.find("\n                            edge of any terminal that is only eighty columns\n"),
      std::string::npos)
      << help;
}

TEST(CommandLine, ProgramsWithoutArgumentsAnswerOnlyQuestions) {
  constexpr cli::ProgramDescription kSeed = {.name = "seed",
                                             .synopsis = "",
                                             .summary = "Does one thing.",
                                             .options = {},
                                             .maxPositional = 0,
                                             .exitCodes = ""};
  auto parse = [&](std::vector<std::string> args) {
    args.insert(args.begin(), "seed");
    std::vector<const char*> argv;
    for (const std::string& a : args) argv.push_back(a.c_str());
    return cli::ParseSeed(kSeed, static_cast<int>(args.size()), argv.data());
  };
  EXPECT_EQ(parse({}).action, Action::kRun);
  for (const char* question : {"--help", "-h"}) {
    const cli::Parsed p = parse({question});
    EXPECT_EQ(p.action, Action::kShowText) << question;
    EXPECT_TRUE(p.text.starts_with("Usage: seed\nDoes one thing.\n")) << p.text;
  }
  for (const char* question : {"--version", "-V"})
    EXPECT_EQ(parse({question}).text, std::string("seed ") + VELK_VERSION + "\n") << question;
  const std::pair<std::vector<std::string>, std::string> refused[] = {
      {{"x"}, "x"},
      {{"-q"}, "-q"},
      {{"--help=1"}, "--help=1"},
      {{"--", "-h"}, "--"},
      {{"-hV"}, "-hV"},
      {{"--help", "x"}, "x"},
      {{"-h", "-V"}, "-V"},
      {{"VELK.RAW"}, "VELK.RAW"},
  };
  for (const auto& [args, named] : refused) {
    const cli::Parsed p = parse(args);
    EXPECT_EQ(p.action, Action::kUsageError) << named;
    EXPECT_EQ(p.exitCode, 64) << named;
    EXPECT_EQ(p.text, "seed: unexpected argument '" + named +
                          "'; nothing was done\nUsage: seed   (no arguments; seed --help tells "
                          "more)\n");
  }
}

// Whole numbers: digits only, within the range; anything else leaves the
// value as it was.
TEST(CommandLine, WholeNumbersAreDigitsWithinTheirRange) {
  struct Case {
    const char* text;
    bool ok;
    std::uint64_t value;
  };
  const Case cases[] = {
      {"0", true, 0},     {"1024", true, 1024}, {"0007", true, 7},
      {"1025", false, 0}, {"", false, 0},       {"+5", false, 0},
      {" 5", false, 0},   {"5 ", false, 0},     {"-1", false, 0},
      {"12a", false, 0},  {"1e3", false, 0},    {"99999999999999999999", false, 0},  // past 64 bits
  };
  for (const Case& c : cases) {
    std::uint64_t value = 12345;
    EXPECT_EQ(cli::ParseWhole(c.text, 0, 1024, &value), c.ok) << "'" << c.text << "'";
    EXPECT_EQ(value, c.ok ? c.value : 12345u) << "'" << c.text << "'";
  }
  std::uint64_t value = 0;
  EXPECT_FALSE(cli::ParseWhole("0", 1, 9, &value)) << "below the least";
}

}  // namespace
