// comgrab: runs ENTRY.COM on the emulated PC and writes ENTRY.RAW, the
// picture (DAC and mode-13h screen) at the moment the program first waits for
// a key. ENTRY.RAW is written only when the whole run succeeded: the program
// waited for a key, then ended normally in text mode. On any failure an old
// ENTRY.RAW is removed, so no stale picture can pass for this program's.
//
// Exit codes: 0 success; 1 ENTRY.COM missing, unreadable, empty or too long;
// 2 the program failed (fault, budget, no key wait, wrong final mode);
// 3 ENTRY.RAW could not be written.
#include <cstdio>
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

// Prints the reason, removes any old ENTRY.RAW, and gives the exit code.
int Failure(const std::string& reason, int exitCode) {
  std::fprintf(stderr, "comgrab: %s\n", reason.c_str());
  dosfs::Error error;
  const std::string old = dosfs::ResolveName(kOutputName);
  if (dosfs::Remove(kOutputName, &error)) {
    std::fprintf(stderr, "comgrab: removed the old %s\n", old.c_str());
  } else if (error.dos != dosfs::kFileNotFound) {
    std::fprintf(stderr, "comgrab: the old %s stays: %s\n", kOutputName, error.text.c_str());
  }
  return exitCode;
}

}  // namespace

int main() {
  std::vector<std::uint8_t> com;
  dosfs::Error fileError;
  if (!dosfs::ReadFile(kInputName, emupc::kMaxComSize, &com, &fileError))
    return Failure(fileError.text, kExitBadInput);
  if (com.empty()) return Failure(std::string(kInputName) + " is empty", kExitBadInput);
  if (com.size() > emupc::kMaxComSize) {
    return Failure(std::string(kInputName) + " is longer than " +
                       std::to_string(emupc::kMaxComSize) + " bytes, the most a .COM can hold",
                   kExitBadInput);
  }

  // In a child process, so that even a crash of the CPU emulator ends in a
  // clear message.
  const emupc::RunResult result = emupc::RunComIsolated(com);
  if (!result.ok) {
    std::string reason = kInputName + std::string(": ") + result.message;
    if (result.instructions > 0) {  // unknown when the emulator itself crashed
      reason += " after " + std::to_string(result.instructions) +
                (result.instructions == 1 ? " instruction" : " instructions");
    }
    return Failure(reason, kExitRunFailed);
  }
  if (!dosfs::WriteFileAtomically(kOutputName, result.grab.data(), result.grab.size(),
                                  &fileError))
    return Failure(fileError.text, kExitWriteFailed);
  std::printf("%s: %zu bytes, ran %llu instructions.\n", kInputName, com.size(),
              static_cast<unsigned long long>(result.instructions));
  std::printf("Grabbed the screen at the first key wait, in video mode %02Xh.\n",
              result.modeAtGrab);
  std::printf("The program ended by %s, in text mode %02Xh.\n", emupc::EndingName(result.ending),
              result.finalMode);
  std::printf("Wrote %s (%zu bytes).\n", kOutputName, result.grab.size());
  return 0;
}
