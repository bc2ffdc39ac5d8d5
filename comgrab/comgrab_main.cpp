// comgrab: runs ENTRY.COM on the emulated PC and writes ENTRY.RAW, the
// picture (DAC and mode-13h screen) at the moment the program waits (then the
// PC presses a key, space unless --key names another). ENTRY.RAW is written
// whenever the program waited in mode 13h; how the run went on after the key
// (ended in text mode or not, its exit code, a hang) is reported, and
// --fail-on makes the end states it names a failure. Once the program has
// been read (and is not the output itself) and the output name can take a
// new file, an old ENTRY.RAW is removed before the run, so no stale picture
// can pass for this program's, however the run ends. The picture VELK.RAW is
// never removed; a program that cannot be read touches nothing.
//
// The program then runs a second time with junk in the memory past it and in
// the upper halves of the 32-bit registers; when that grab differs, comgrab
// warns on stderr (the exit code stays as it is).
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "common/command_line.h"
#include "common/raw_picture.h"
#include "emupc/emulated_pc.h"
#include "emupc/isolated_run.h"
#include "platform/console.h"
#include "platform/dos_file.h"
#include "platform/program_guard.h"

namespace {

constexpr const char* kInputName = "ENTRY.COM";
constexpr const char* kOutputName = "ENTRY.RAW";
constexpr const char* kPictureName = "VELK.RAW";

constexpr int kExitBadInput = 1;
constexpr int kExitRunFailed = 2;
// The host failed: the grab could not be written, or the run could not be
// made (no memory, process or file handle for it).
constexpr int kExitWriteFailed = 3;

constexpr cli::Option kOptions[] = {
    {"time-limit", "SECONDS", "stop the run after this much wall-clock time (default 30)"},
    {cli::kOutputOption, "FILE", "write the grab as FILE (default ENTRY.RAW)", 'o'},
    {cli::kQuietOption, "", "print only errors and warnings", 'q'},
    {cli::kVerboseOption, "", "also say what the second run, from junk, showed", 'v'},
    {cli::kForceOption, "", "replace the grab even when it is read-only", 'f'},
    {"key", "NAME", "the key pressed at the wait: space (default), enter, esc, tab, a-z, 0-9"},
    {"fail-on", "LIST",
     "end states after the key that fail the run (comma-separated): mode13h (not back in "
     "text mode), exitcode (an exit code other than 0), hang, fault, all"},
};

// The end states --fail-on can name.
enum EndState : unsigned {
  kNotTextMode = 1,
  kExitCode = 2,
  kHang = 4,
  kFaultAfterKey = 8,
};
struct EndStateName {
  const char* name;
  unsigned states;
};
constexpr EndStateName kEndStateNames[] = {
    {"mode13h", kNotTextMode},
    {"exitcode", kExitCode},
    {"hang", kHang},
    {"fault", kFaultAfterKey},
    {"all", kNotTextMode | kExitCode | kHang | kFaultAfterKey},
};

constexpr cli::ProgramDescription kProgram = {
    .name = "comgrab",
    .synopsis = "[ENTRY.COM [ENTRY.RAW]]",
    .summary =
        "Runs a DOS .COM program on the emulated PC and writes its screen and palette, as "
        "they are when the program waits in mode 13h, as a raw picture; then presses a key "
        "and reports how the program ended. Then runs it again with junk in memory and "
        "registers and warns when that differs. Once the program is read, an old picture "
        "file is removed before the run (never VELK.RAW); a program that cannot be read, or "
        "a name that cannot take a picture, leaves everything as it was.",
    .options = kOptions,
    .maxPositional = 2,
    .exitCodes =
        "  0  the picture was grabbed and written\n"
        "  1  the program file is missing, unreadable, empty or too long\n"
        "  2  the program failed before it waited in mode 13h (a fault, a service the PC "
        "lacks, a limit, no wait, a wait outside mode 13h), or ended after the key in a state "
        "--fail-on names\n"
        "  3  the picture file could not be written, or the host lacked what the run needs "
        "(memory, a process, a file handle)\n"
        " 64  the command line is not understood, or the picture file is the program\n",
    .outputPosition = 1,
    .exclusive = cli::kQuietOrVerbose,
};

// Prints the reason and gives the exit code.
int Failure(const std::string& reason, int exitCode) {
  platform::WriteErr("comgrab: " + reason + "\n");
  return exitCode;
}

// Whether `output` is the picture that the program `input` is meant to
// show (VELK.RAW beside it, or in the current directory): never removed.
bool IsThePicture(const std::string& input, const std::string& output) {
  const std::string folder = std::filesystem::path(input).parent_path().string();
  const std::string beside = folder.empty() ? kPictureName : folder + "/" + kPictureName;
  return platform::SameFile(output, beside) || platform::SameFile(output, kPictureName);
}

// Once the program has been read and the name claimed: removes an old file
// of that name before the run, so that however the run ends no stale grab
// passes for this program's; never the picture itself. A link by that name
// is left for the write to replace. False (with a message) when an old file
// is there and cannot be removed.
bool RemoveOldGrab(const std::string& input, const std::string& output, bool quiet) {
  const std::string old = platform::ResolveName(output);
  std::error_code ignored;
  if (std::filesystem::is_symlink(std::filesystem::symlink_status(old, ignored))) return true;
  if (!std::filesystem::exists(std::filesystem::status(old, ignored))) return true;
  if (IsThePicture(input, output)) {
    if (!quiet)
      platform::WriteErr("comgrab: " + old +
                         " is the picture, not an old grab: kept until replaced\n");
    return true;
  }
  platform::Error error;
  if (platform::Remove(output, &error)) {
    if (!quiet) platform::WriteErr("comgrab: removed the old " + old + "\n");
    return true;
  }
  if (error.dos == platform::kFileNotFound) return true;
  platform::WriteErr("comgrab: cannot remove the old " + old + " (" + error.text + ")\n");
  return false;
}

// Reads the --time-limit value, whole seconds; false when it is not one.
bool ParseSeconds(const std::string& text, std::chrono::milliseconds* limit) {
  std::uint64_t seconds = 0;
  if (!cli::ParseWhole(text, 1, 999'999, &seconds)) return false;
  *limit = std::chrono::seconds(seconds);
  return true;
}

// Reads the --fail-on list; false when a name is unknown.
bool ParseEndStates(const std::string& text, unsigned* states) {
  *states = 0;
  std::size_t from = 0;
  for (;;) {
    const std::size_t comma = text.find(',', from);
    const std::string name = text.substr(from, comma == std::string::npos ? comma : comma - from);
    bool known = false;
    for (const EndStateName& n : kEndStateNames) {
      if (name == n.name) {
        *states |= n.states;
        known = true;
      }
    }
    if (!known) return false;
    if (comma == std::string::npos) return true;
    from = comma + 1;
  }
}

// The end states of a run that grabbed its picture, and the line telling
// how it ended.
unsigned EndStates(const emupc::RunResult& r, std::string* line) {
  char text[200];
  if (r.Ended()) {
    unsigned states = 0;
    std::string code;
    if (r.ending == emupc::Ending::Int21_4C) code = ", exit code " + std::to_string(r.exitCode);
    if (r.exitCode != 0) states |= kExitCode;
    if (r.finalMode != 0x03) states |= kNotTextMode;
    std::snprintf(text, sizeof text, "After the key the program ended by %s%s, %s %02Xh%s.\n",
                  emupc::EndingName(r.ending), code.c_str(),
                  r.finalMode == 0x03 ? "in text mode" : "in video mode", r.finalMode,
                  r.finalMode == 0x03 ? "" : " (text mode not restored)");
    *line = text;
    return states;
  }
  if (r.ending == emupc::Ending::Hang) {
    *line = "After the key the program hung: " + r.message + ".\n";
    return kHang;
  }
  *line = "After the key: " + r.message + ".\n";
  return kFaultAfterKey;
}

int Run(int argc, char** argv) {
  const cli::Parsed args = cli::Parse(kProgram, argc, argv);
  if (args.action != cli::Parsed::Action::kRun)
    return platform::WriteAnswer(args.text, args.exitCode);
  emupc::RunOptions options;
  if (args.Has("time-limit") && !ParseSeconds(args.Value("time-limit"), &options.timeLimit)) {
    platform::WriteErr("comgrab: --time-limit needs a whole number of seconds from 1 to 999999\n");
    return cli::kUsageExitCode;
  }
  if (args.Has("key") && !emupc::KeyByName(args.Value("key"), &options.key)) {
    platform::WriteErr("comgrab: --key needs one of " + emupc::KeyNames() + "\n");
    return cli::kUsageExitCode;
  }
  unsigned failOn = 0;
  if (args.Has("fail-on") && !ParseEndStates(args.Value("fail-on"), &failOn)) {
    platform::WriteErr("comgrab: --fail-on needs a list of mode13h, exitcode, hang, fault, all\n");
    return cli::kUsageExitCode;
  }
  const std::string input = args.Path(0, kInputName);
  const std::string output = args.Path(1, kOutputName);
  const bool quiet = args.Has(cli::kQuietOption);

  std::vector<std::uint8_t> com;
  platform::Error fileError;
  if (!platform::ReadFile(input, emupc::kMaxComSize, &com, &fileError))
    return Failure(fileError.text, kExitBadInput);
  if (!platform::DistinctFromInput(input, output, &fileError)) {
    platform::WriteErr(cli::UsageError(kProgram, fileError.text).text);
    return cli::kUsageExitCode;
  }
  // The name is claimed before the run, so that one that cannot take a grab
  // (a directory, a read-only file) is refused with the old file untouched.
  const platform::Existing existing =
      args.Has(cli::kForceOption) ? platform::Existing::kForce : platform::Existing::kReplace;
  platform::FileReplacement grab = platform::BeginReplacement(
      output, &fileError, platform::Temporary::kUnnamedWhereSupported, existing);
  if (!grab.IsOpen()) return Failure(fileError.text, kExitWriteFailed);
  if (!RemoveOldGrab(input, output, quiet)) return kExitWriteFailed;
  if (com.empty()) return Failure(input + " is empty", kExitBadInput);
  if (com.size() > emupc::kMaxComSize) {
    return Failure(input + " is longer than " + std::to_string(emupc::kMaxComSize) +
                       " bytes, the most a .COM can hold",
                   kExitBadInput);
  }

  // In a child process, so that even a crash of the CPU emulator ends in a
  // clear message.
  const emupc::RunResult result = emupc::RunComIsolated(com, options);
  if (result.ending == emupc::Ending::HostFailure)
    return Failure(input + " could not be run: " + result.message, kExitWriteFailed);
  if (!result.grabbed) {
    std::string reason = input + ": " + result.message;
    // The budget's message gives its own counts; the count is unknown when
    // the emulator itself crashed.
    if (result.instructions > 0 && result.ending != emupc::Ending::Budget) {
      reason += " after " + std::to_string(result.instructions) +
                (result.instructions == 1 ? " instruction" : " instructions");
    }
    return Failure(reason, kExitRunFailed);
  }
  std::string endLine;
  const unsigned endStates = EndStates(result, &endLine);
  if ((endStates & failOn) != 0) {
    return Failure(input + ": " + endLine.substr(0, endLine.size() - 2) +
                       " (a failure by --fail-on); no picture written",
                   kExitRunFailed);
  }
  emupc::RunOptions junk = options;
  junk.start = emupc::StartState::Junk;
  const emupc::RunResult second = emupc::RunComIsolated(com, junk);
  const bool same = second.grabbed && second.grab == result.grab;
  if (second.ending == emupc::Ending::HostFailure) {
    platform::WriteErr("comgrab: warning: " + input +
                       " could not be run a second time, from junk: " + second.message + "\n");
  } else if (!same)
    platform::WriteErr("comgrab: warning: " + input + " " + emupc::kPortabilityWarning + "\n");

  if (!grab.Write(result.grab.data(), result.grab.size(), &fileError) || !grab.Commit(&fileError))
    return Failure(fileError.text, kExitWriteFailed);
  char line[160];
  std::snprintf(line, sizeof line, "%s: %zu bytes, ran %llu instructions.\n", input.c_str(),
                com.size(), static_cast<unsigned long long>(result.instructions));
  std::string out = line;
  std::snprintf(line, sizeof line,
                "Grabbed the screen when the program waited, %llu ms (emulated) after its start, "
                "in video mode %02Xh; pressed %s.\n",
                static_cast<unsigned long long>(result.msToWait), result.modeAtGrab,
                options.key.name);
  out += line;
  out += endLine;
  out += "Wrote " + output + " (" + std::to_string(result.grab.size()) + " bytes).\n";
  if (args.Has(cli::kVerboseOption)) {
    if (!second.grabbed)
      out += "From junk in memory and registers the program failed: " + second.message + ".\n";
    else
      out += std::string("From junk in memory and registers it showed ") +
             (same ? "the same picture" : "another picture") + " and ran " +
             std::to_string(second.instructions) + " instructions.\n";
  }
  if (!quiet) platform::WriteOut(out);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  return platform::RunGuarded("comgrab", kExitBadInput, argc, argv, Run);
}
