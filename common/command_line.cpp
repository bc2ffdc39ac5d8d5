#include "common/command_line.h"

namespace cli {

namespace {

// Where the help of an option starts in --help.
constexpr std::size_t kHelpColumn = 28;
// How far the lines of an exit code's text after its first are indented.
constexpr std::size_t kExitCodeIndent = 5;

const Option* Find(const ProgramDescription& program, std::string_view name) {
  for (const Option& option : program.options)
    if (option.name == name) return &option;
  return nullptr;
}

const Option* FindShort(const ProgramDescription& program, char letter) {
  for (const Option& option : program.options)
    if (option.shortName == letter) return &option;
  return nullptr;
}

std::string OptionName(std::string_view name) {
  std::string text("'--");
  text.append(name);
  text.push_back('\'');
  return text;
}

Parsed ShowText(std::string text) {
  Parsed parsed;
  parsed.action = Parsed::Action::kShowText;
  parsed.text = std::move(text);
  return parsed;
}

bool IsHelp(std::string_view arg) { return arg == "--help" || arg == "-h"; }
bool IsVersion(std::string_view arg) { return arg == "--version" || arg == "-V"; }

}  // namespace

Parsed UsageError(const ProgramDescription& program, const std::string& what) {
  Parsed parsed;
  parsed.action = Parsed::Action::kUsageError;
  parsed.exitCode = kUsageExitCode;
  parsed.text = std::string(program.name) + ": " + what + "\nTry '" + std::string(program.name) +
                " --help'.\n";
  return parsed;
}

// The fallback stands in only for an option that was not given: "--out=" yields the empty string.
std::string Parsed::Value(std::string_view name, std::string_view fallback) const {
  auto it = values.find(name);
  return it == values.end() ? std::string(fallback) : it->second;
}

std::string Parsed::Path(std::size_t index, std::string_view fallback) const {
  if (index == outputPosition && Has(kOutputOption)) return Value(kOutputOption);
  return index < positional.size() ? positional[index] : std::string(fallback);
}

bool Parsed::Given(std::size_t index) const {
  return (index == outputPosition && Has(kOutputOption)) || index < positional.size();
}

std::string VersionText(std::string_view name) {
  return std::string(name) + " " + VELK_VERSION + "\n";
}

std::string Wrap(std::string_view text, std::size_t width, std::size_t indent) {
  std::string out;
  std::size_t from = 0;
  while (true) {
    const std::size_t end = text.find('\n', from);
    std::string_view line = text.substr(from, end == std::string_view::npos ? end : end - from);
    std::size_t lead = 0;
    while (lead + line.size() > width) {
      // The last space that keeps the line within the width, past its
      // leading spaces; a word longer than the width stands alone.
      const std::size_t start = line.find_first_not_of(' ');
      if (start == std::string_view::npos) break;
      std::size_t cut = width > lead ? line.rfind(' ', width - lead) : std::string_view::npos;
      if (cut == std::string_view::npos || cut < start) cut = line.find(' ', start);
      if (cut == std::string_view::npos) break;
      const std::size_t next = line.find_first_not_of(' ', cut);
      if (next == std::string_view::npos) break;
      const std::size_t last = line.find_last_not_of(' ', cut);
      out.append(lead, ' ').append(line.substr(0, last + 1)).append("\n");
      line = line.substr(next);
      lead = indent;
    }
    out.append(line.empty() ? 0 : lead, ' ').append(line);
    if (end == std::string_view::npos) return out;
    out.append("\n");
    from = end + 1;
  }
}

std::string HelpText(const ProgramDescription& program) {
  std::string text("Usage: ");
  text.append(program.name);
  if (!program.options.empty() || program.maxPositional > 0) text.append(" [OPTION]...");
  if (!program.synopsis.empty()) text.append(" ").append(program.synopsis);
  text.append("\n").append(Wrap(program.summary, kHelpWidth)).append("\n\nOptions:\n");
  auto line = [&text](char letter, std::string_view left, std::string_view help) {
    std::string entry("  ");
    if (letter != 0)
      entry.append("-").append(1, letter).append(", ");
    else
      entry.append("    ");
    entry.append(left);
    entry.append(entry.size() + 2 <= kHelpColumn ? kHelpColumn - entry.size() : 2, ' ');
    text.append(Wrap(entry.append(help), kHelpWidth, kHelpColumn)).append("\n");
  };
  for (const Option& option : program.options) {
    std::string left("--");
    left.append(option.name);
    if (!option.valueName.empty()) left.append("=").append(option.valueName);
    line(option.shortName, left, option.help);
  }
  line('h', "--help", "show this text and exit");
  line('V', "--version", "show the version and exit");
  if (!program.exitCodes.empty())
    text.append("\nExit codes:\n").append(Wrap(program.exitCodes, kHelpWidth, kExitCodeIndent));
  return text;
}

Parsed ParseSeed(const ProgramDescription& program, int argc, const char* const* argv) {
  if (argc <= 1) return Parsed();
  const std::string_view arg = argv[1];
  if (argc == 2 && IsHelp(arg)) return ShowText(HelpText(program));
  if (argc == 2 && IsVersion(arg)) return ShowText(VersionText(program.name));
  // The first argument that is not a question, else the second question.
  int bad = 2;
  for (int i = 1; i < argc; ++i)
    if (!IsHelp(argv[i]) && !IsVersion(argv[i])) {
      bad = i;
      break;
    }
  Parsed parsed;
  parsed.action = Parsed::Action::kUsageError;
  parsed.exitCode = kUsageExitCode;
  const std::string name(program.name);
  parsed.text = name + ": unexpected argument '" + argv[bad] +
                "'; nothing was done\nUsage: " + name + "   (no arguments; " + name +
                " --help tells more)\n";
  return parsed;
}

namespace {

// How an error names an option: its one-letter form where it has one.
std::string DisplayName(const ProgramDescription& program, std::string_view name) {
  const Option* option = Find(program, name);
  if (option != nullptr && option->shortName != 0) return std::string("-") + option->shortName;
  return "--" + std::string(name);
}

}  // namespace

bool ParseWhole(std::string_view text, std::uint64_t least, std::uint64_t most,
                std::uint64_t* value) {
  // 19 digits always fit 64 bits.
  if (text.empty() || text.size() > 19) return false;
  std::uint64_t n = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    n = 10 * n + static_cast<unsigned>(c - '0');
  }
  if (n < least || n > most) return false;
  *value = n;
  return true;
}

Parsed Parse(const ProgramDescription& program, int argc, const char* const* argv) {
  Parsed parsed;
  parsed.outputPosition = program.outputPosition;
  bool onlyPositional = false;
  for (int i = 1; i < argc; ++i) {
    std::string_view arg = argv[i];
    if (onlyPositional || arg.size() < 2 || arg[0] != '-') {
      parsed.positional.emplace_back(arg);
      continue;
    }
    if (arg == "--") {
      onlyPositional = true;
      continue;
    }
    if (arg[1] != '-') {
      // One-letter options, several flags in one word; a letter that takes
      // a value takes the rest of the word, or the next argument.
      for (std::size_t k = 1; k < arg.size(); ++k) {
        const char letter = arg[k];
        if (letter == 'h') return ShowText(HelpText(program));
        if (letter == 'V') return ShowText(VersionText(program.name));
        const Option* option = FindShort(program, letter);
        if (option == nullptr)
          return UsageError(program, "unknown option '-" + std::string(1, letter) + "'");
        std::string value;
        if (!option->valueName.empty()) {
          if (k + 1 < arg.size())
            value = arg.substr(k + 1);
          else if (i + 1 < argc)
            value = argv[++i];
          else
            return UsageError(program, "option '-" + std::string(1, letter) + "' needs a value (" +
                                           std::string(option->valueName) + ")");
          parsed.values[std::string(option->name)] = value;
          break;
        }
        parsed.values[std::string(option->name)] = value;
      }
      continue;
    }
    std::string_view body = arg.substr(2);
    std::string_view name = body.substr(0, body.find('='));
    const bool hasInlineValue = name.size() < body.size();
    if (name == "help" || name == "version") {
      if (hasInlineValue)
        return UsageError(program, "option " + OptionName(name) + " takes no value");
      return ShowText(name == "help" ? HelpText(program) : VersionText(program.name));
    }
    const Option* option = Find(program, name);
    if (option == nullptr) return UsageError(program, "unknown option " + OptionName(name));
    std::string value;
    if (option->valueName.empty()) {
      if (hasInlineValue)
        return UsageError(program, "option " + OptionName(name) + " takes no value");
    } else if (hasInlineValue) {
      value = body.substr(name.size() + 1);
    } else if (i + 1 < argc) {
      value = argv[++i];
    } else {
      return UsageError(program, "option " + OptionName(name) + " needs a value (" +
                                     std::string(option->valueName) + ")");
    }
    parsed.values[std::string(name)] = value;
  }
  if (parsed.positional.size() > program.maxPositional)
    return UsageError(program, "too many arguments");
  for (const auto& [a, b] : program.exclusive)
    if (parsed.Has(a) && parsed.Has(b))
      return UsageError(program, DisplayName(program, a) + " and " + DisplayName(program, b) +
                                     " exclude each other");
  if (!program.outputMovedBy.empty() && parsed.Has(program.outputMovedBy))
    parsed.outputPosition = program.movedOutputPosition;
  if (parsed.Has(kOutputOption)) {
    if (parsed.Value(kOutputOption).empty())
      return UsageError(program, "option '-o' needs a file name");
    if (parsed.positional.size() > parsed.outputPosition)
      return UsageError(program, "the output is named twice: '" +
                                     parsed.positional[parsed.outputPosition] + "' and -o '" +
                                     parsed.Value(kOutputOption) + "'");
  }
  return parsed;
}

}  // namespace cli
