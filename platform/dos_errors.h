// DOS error numbers, their wording, and the failure every file service
// reports. No host errno value is ever passed on as a DOS number.
#pragma once

#include <string>

namespace platform {

// DOS error numbers the programs report.
inline constexpr int kFileNotFound = 2;
inline constexpr int kPathNotFound = 3;
inline constexpr int kNoHandleLeft = 4;
// Also: a name that is no regular file, that matches several files, or a
// read-only file to be replaced.
inline constexpr int kAccessDenied = 5;
inline constexpr int kNotEnoughMemory = 8;
// Any failed write or close of an output: a full disk, a quota, a file-size
// limit, an I/O error.
inline constexpr int kWriteFault = 29;
// A failed read of an input that did open.
inline constexpr int kReadFault = 30;
// Whatever else the host reports that DOS has no number for.
inline constexpr int kGeneralFailure = 31;
// An output that must not replace an existing file finds one.
inline constexpr int kFileExists = 80;

// The DOS wording of an error number ("file not found", "write fault").
std::string DosErrorName(int dosError);

// Maps an errno value from opening, creating or removing a file to the DOS
// error number; values without a DOS counterpart become kGeneralFailure.
int DosErrorFromErrno(int err);

// A failure: the DOS error number and one line that says what went wrong,
// naming the file or files concerned, e.g.
// "velk.raw: more than one file has this name ... (DOS error 5, access denied)".
struct Error {
  int dos = 0;
  std::string text;
};

}  // namespace platform
