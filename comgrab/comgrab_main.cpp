// comgrab: runs ENTRY.COM on the emulated PC and writes ENTRY.RAW, the
// picture (DAC and mode-13h screen) at the moment the program first waits for
// a key. ENTRY.RAW is written only when the whole run succeeded: the program
// waited for a key in mode 13h, then ended normally in text mode. An old
// ENTRY.RAW is removed before the run starts, so no stale picture can pass
// for this program's, however the run ends.
//
// The program then runs a second time with junk in the memory past it and in
// the upper halves of the 32-bit registers; when that grab differs, comgrab
// warns on stderr (the exit code stays as it is).
//
// Exit codes: 0 success; 1 ENTRY.COM missing, unreadable, empty or too long;
// 2 the program failed (fault, budget, no key wait, wrong final mode);
// 3 ENTRY.RAW could not be written.
#include <cstdio>
#include <filesystem>
#include <system_error>
#include <cstring>
#include <string>
#include <vector>

#include "comgrab/emulated_pc.h"
#include "comgrab/isolated_run.h"
#include "common/raw_picture.h"
#include "platform/dos_file.h"

namespace {

constexpr const char* kInputName = "ENTRY.COM";
constexpr const char* kOutputName = "ENTRY.RAW";

constexpr int kExitBadInput = 1;
constexpr int kExitRunFailed = 2;
constexpr int kExitWriteFailed = 3;

std::string DosErrorText(int error) {
  switch (error) {
    case dosfs::kFileNotFound: return "DOS error 2, file not found";
    case dosfs::kPathNotFound: return "DOS error 3, path not found";
    case dosfs::kNoHandleLeft: return "DOS error 4, no handle left";
    case dosfs::kAccessDenied: return "DOS error 5, access denied";
    default: return "error " + std::to_string(error) + ", " + std::strerror(error);
  }
}

// Prints the reason and gives the exit code.
int Failure(const std::string& reason, int exitCode) {
  std::fprintf(stderr, "comgrab: %s\n", reason.c_str());
  return exitCode;
}

// Removes an old ENTRY.RAW; false (with a message) when one is there and
// cannot be removed. A link by that name is left for the write to deal with.
bool RemoveOldGrab() {
  int dosError = 0;
  const std::string old = dosfs::ResolveName(kOutputName);
  std::error_code error;
  if (std::filesystem::is_symlink(std::filesystem::symlink_status(old, error))) return true;
  if (dosfs::Remove(old, &dosError)) {
    std::fprintf(stderr, "comgrab: removed the old %s\n", old.c_str());
    return true;
  }
  if (dosError == dosfs::kFileNotFound) return true;
  std::fprintf(stderr, "comgrab: cannot remove the old %s (%s)\n", old.c_str(),
               DosErrorText(dosError).c_str());
  return false;
}

}  // namespace

int main() {
  std::vector<std::uint8_t> com;
  int dosError = 0;
  if (!RemoveOldGrab()) return kExitWriteFailed;
  if (!dosfs::ReadFile(kInputName, emupc::kMaxComSize, &com, &dosError)) {
    return Failure(std::string("cannot read ") + kInputName + " (" + DosErrorText(dosError) + ")",
                   kExitBadInput);
  }
  if (com.empty()) return Failure(std::string(kInputName) + " is empty", kExitBadInput);
  if (com.size() > emupc::kMaxComSize) {
    return Failure(std::string(kInputName) + " is longer than " +
                       std::to_string(emupc::kMaxComSize) + " bytes, the most a .COM can hold",
                   kExitBadInput);
  }

  // In a child process, so that even a crash of the CPU emulator ends in a
  // clear message.
  const emupc::RunResult result = emupc::RunComIsolated(com);
  if (result.ok) {
    emupc::RunOptions junk;
    junk.start = emupc::StartState::Junk;
    const emupc::RunResult second = emupc::RunComIsolated(com, junk);
    if (!second.ok || second.grab != result.grab) {
      std::fprintf(stderr, "comgrab: warning: %s %s\n", kInputName, emupc::kPortabilityWarning);
    }
  }
  if (!result.ok) {
    std::string reason = kInputName + std::string(": ") + result.message;
    if (result.instructions > 0) {  // unknown when the emulator itself crashed
      reason += " after " + std::to_string(result.instructions) +
                (result.instructions == 1 ? " instruction" : " instructions");
    }
    return Failure(reason, kExitRunFailed);
  }
  if (!dosfs::WriteFileAtomically(kOutputName, result.grab.data(), result.grab.size(),
                                  &dosError)) {
    return Failure(std::string("cannot write ") + kOutputName + " (" + DosErrorText(dosError) +
                       ")",
                   kExitWriteFailed);
  }
  std::printf("%s: %zu bytes, ran %llu instructions.\n", kInputName, com.size(),
              static_cast<unsigned long long>(result.instructions));
  std::printf("Grabbed the screen at the first key wait, in video mode %02Xh.\n",
              result.modeAtGrab);
  std::printf("The program ended by %s, in text mode %02Xh.\n", emupc::EndingName(result.ending),
              result.finalMode);
  std::printf("Wrote %s (%zu bytes).\n", kOutputName, result.grab.size());
  return 0;
}
