/*
 * Turns argv into a Parsed value in one left-to-right pass and builds the texts that go with it.
 * Parse looks options up in the program's own table and handles --help and --version itself, so
 * they work without being listed there. The first argument it cannot accept ends the pass with a
 * fresh usage-error result; values and paths gathered before it are dropped.
 */
#include "common/command_line.h"

namespace cli {

namespace {

const Option* Find(const ProgramDescription& program, std::string_view name) {
  for (const Option& option : program.options)
    if (option.name == name) return &option;
  return nullptr;
}

Parsed UsageError(const ProgramDescription& program, const std::string& what) {
  Parsed parsed;
  parsed.action = Parsed::Action::kUsageError;
  parsed.exitCode = kUsageExitCode;
  parsed.text = std::string(program.name) + ": " + what + "\nTry '" + std::string(program.name) +
                " --help'.\n";
  return parsed;
}

std::string OptionName(std::string_view name) {
  std::string text("'--");
  text.append(name);
  text.push_back('\'');
  return text;
}

}  // namespace

// The fallback stands in only for an option that was not given: "--out=" yields the empty string.
std::string Parsed::Value(std::string_view name, std::string_view fallback) const {
  auto it = values.find(name);
  return it == values.end() ? std::string(fallback) : it->second;
}

std::string Parsed::Path(std::size_t index, std::string_view fallback) const {
  return index < positional.size() ? positional[index] : std::string(fallback);
}

std::string VersionText(std::string_view name) {
  return std::string(name) + " " + VELK_VERSION + "\n";
}

std::string HelpText(const ProgramDescription& program) {
  std::string text("Usage: ");
  text.append(program.name).append(" [OPTION]...");
  if (!program.synopsis.empty()) text.append(" ").append(program.synopsis);
  text.append("\n").append(program.summary).append("\n\nOptions:\n");
  auto line = [&text](std::string_view left, std::string_view help) {
    const std::size_t start = text.size();
    text.append("  ").append(left);
    const std::size_t width = text.size() - start;
    // Help starts in column 24: "  --help" is 8 wide, so 16 spaces follow. A left part of 24 or
    // more gets two spaces, which also keeps the unsigned subtraction from wrapping.
    text.append(width < 24 ? 24 - width : 2, ' ');
    text.append(help).append("\n");
  };
  for (const Option& option : program.options) {
    std::string left("--");
    left.append(option.name);
    if (!option.valueName.empty()) left.append("=").append(option.valueName);
    line(left, option.help);
  }
  line("--help", "show this text and exit");
  line("--version", "show the version and exit");
  if (!program.exitCodes.empty()) text.append("\nExit codes:\n").append(program.exitCodes);
  return text;
}

Parsed Parse(const ProgramDescription& program, int argc, const char* const* argv) {
  Parsed parsed;
  bool onlyPositional = false;
  for (int i = 1; i < argc; ++i) {
    std::string_view arg = argv[i];
    // A lone "-" and an empty argument count as positional. "-x" is an error here, but a path once
    // "--" has been seen.
    if (onlyPositional || arg.size() < 2 || arg.substr(0, 2) != "--") {
      if (!onlyPositional && arg.size() > 1 && arg[0] == '-')
        return UsageError(program, "unknown option '" + std::string(arg) + "'");
      parsed.positional.emplace_back(arg);
      continue;
    }
    if (arg == "--") {
      onlyPositional = true;
      continue;
    }
    std::string_view body = arg.substr(2);
    // Without '=' find gives npos and the name is the whole body. Only the first '=' splits:
    // "--out=a=b" gives "out" and "a=b".
    std::string_view name = body.substr(0, body.find('='));
    const bool hasInlineValue = name.size() < body.size();
    // Answered at once, so arguments after it are not checked, while an error before it wins.
    if (name == "help" || name == "version") {
      if (hasInlineValue)
        return UsageError(program, "option " + OptionName(name) + " takes no value");
      parsed.action = Parsed::Action::kShowText;
      parsed.text = name == "help" ? HelpText(program) : VersionText(program.name);
      return parsed;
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
      // The next argument is taken as the value even if it starts with "--".
      value = argv[++i];
    } else {
      return UsageError(program, "option " + OptionName(name) + " needs a value (" +
                                     std::string(option->valueName) + ")");
    }
    // A repeated option keeps its last value.
    parsed.values[std::string(name)] = value;
  }
  if (parsed.positional.size() > program.maxPositional)
    return UsageError(program, "too many arguments");
  return parsed;
}

}  // namespace cli
