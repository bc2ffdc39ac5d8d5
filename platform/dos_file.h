// The DOS-style file services every program uses.
//
// The programs ask for fixed names (VELK.RAW, entry.com) in the current
// directory. As under DOS, a name is matched case-insensitively: asking for
// velk.raw opens VELK.RAW and the reverse. Where the host's case-sensitive
// directory holds more than one match (VELK.RAW and velk.raw), no operation
// guesses: each refuses, naming every match. Only regular files are read,
// written or removed: a directory, FIFO, device or socket behind a name is
// refused at once, without being opened in a way that could block.
//
// Outputs are never written in place. A new version of a file is written to
// a temporary file beside it, which takes the name in one rename once it is
// complete; on any failure the old file is exactly as it was. A symbolic link
// at the name is replaced by that rename, never written through.
//
// Failures carry DOS error numbers, from DOS's own table: no host errno value
// is ever passed on as one.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// DOS error numbers the programs report.
inline constexpr int kFileNotFound = 2;
inline constexpr int kPathNotFound = 3;
inline constexpr int kNoHandleLeft = 4;
// Also: a name that is no regular file, or that matches several files.
inline constexpr int kAccessDenied = 5;
inline constexpr int kNotEnoughMemory = 8;
// Any failed write or close of an output: a full disk, a quota, a file-size
// limit, an I/O error.
inline constexpr int kWriteFault = 29;
// A failed read of an input that did open.
inline constexpr int kReadFault = 30;
// Whatever else the host reports that DOS has no number for.
inline constexpr int kGeneralFailure = 31;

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

// The names of the entries in `dir` that match `name` without regard to
// case, sorted; empty when there is none.
std::vector<std::string> MatchingNames(std::string_view name, const std::string& dir = ".");

// The name of the directory entry in `dir` that matches `name` without regard
// to case (an exact match wins), or `name` itself when there is none. The
// operations below refuse a name with more than one match; this only names
// one of them.
std::string ResolveName(std::string_view name, const std::string& dir = ".");

// An open file handle; closes itself when it goes out of scope.
class File {
 public:
  File() = default;
  ~File();
  File(File&& other) noexcept;
  File& operator=(File&& other) noexcept;
  File(const File&) = delete;
  File& operator=(const File&) = delete;

  bool IsOpen() const { return fd_ >= 0; }
  // The name the file has on disk.
  const std::string& Path() const { return path_; }

  // Reads up to `count` bytes, retrying short reads until end of file.
  // Returns the number read, or -1 with `dosError` set (kReadFault).
  long Read(void* dest, std::size_t count, int* dosError = nullptr);
  // Writes all `count` bytes. Returns false with `dosError` set (kWriteFault).
  bool Write(const void* src, std::size_t count, int* dosError = nullptr);
  // Closes the handle. Returns false with `dosError` set on failure.
  bool Close(int* dosError = nullptr);

 private:
  friend File OpenForRead(std::string_view, Error*);
  friend File CreateForWrite(std::string_view, Error*);
  File(int fd, std::string path) : fd_(fd), path_(std::move(path)) {}
  int fd_ = -1;
  std::string path_;
};

// Opens an existing regular file for reading. On failure the result is not
// open and the error says why (2 when no such file exists; 5 for a name that
// is no regular file or that matches several files).
File OpenForRead(std::string_view name, Error* error);
File OpenForRead(std::string_view name, int* dosError = nullptr);

// Creates or truncates a regular file and writes it in place. A symbolic
// link, a non-regular file or an ambiguous name is refused. The programs
// write their outputs through FileReplacement instead.
File CreateForWrite(std::string_view name, Error* error);
File CreateForWrite(std::string_view name, int* dosError = nullptr);

// Deletes a regular file or a symbolic link (not what it points to).
bool Remove(std::string_view name, Error* error);
bool Remove(std::string_view name, int* dosError = nullptr);

// Reads a whole regular file of at most `limit` bytes; `limit + 1` bytes are
// asked for so the caller can tell a longer file. Returns false with the
// error set when the file cannot be opened or read.
bool ReadFile(std::string_view name, std::size_t limit, std::vector<std::uint8_t>* out,
              Error* error);
bool ReadFile(std::string_view name, std::size_t limit, std::vector<std::uint8_t>* out,
              int* dosError = nullptr);

// How the temporary file of a replacement is made.
enum class Temporary {
  // Without a name (O_TMPFILE) where the file system allows it: a process
  // killed while writing, even by SIGKILL, leaves nothing behind. Falls back
  // to kNamed elsewhere.
  kUnnamedWhereSupported,
  // A hidden name beside the target from the start. While it exists, SIGTERM,
  // SIGINT and SIGHUP remove it before they take their usual effect.
  kNamed,
};

// A new version of the file `name`, written as it goes to a temporary file
// beside it, and put in place of the old one (or of a symbolic link) by
// Commit in one rename. Until then the old file is untouched; a replacement
// destroyed without Commit removes its temporary file and nothing else.
class FileReplacement {
 public:
  FileReplacement() = default;
  ~FileReplacement();
  FileReplacement(FileReplacement&& other) noexcept;
  FileReplacement& operator=(FileReplacement&& other) noexcept;
  FileReplacement(const FileReplacement&) = delete;
  FileReplacement& operator=(const FileReplacement&) = delete;

  bool IsOpen() const { return fd_ >= 0; }
  // The name that the file will have on disk.
  const std::string& Target() const { return target_; }

  // Appends the bytes. On failure the replacement stays open, but Commit
  // will fail with the first error.
  bool Write(const void* bytes, std::size_t count, Error* error);
  // Closes the temporary file and renames it over the target.
  bool Commit(Error* error);
  // Removes the temporary file; the target stays as it was.
  void Discard();

 private:
  friend FileReplacement BeginReplacement(std::string_view, Error*, Temporary);
  int fd_ = -1;
  std::string target_;    // the name to replace
  std::string dir_;       // the directory that holds it
  std::string tempPath_;  // the temporary's name; empty while it has none
  int slot_ = -1;         // its entry in the signal clean-up list
  Error firstError_;
};

// Starts a replacement of `name` (matched case-insensitively). Fails, with
// nothing created, when the name matches several files or is a directory or
// another non-regular file (a symbolic link is fine, whatever it points to),
// or when no file can be created beside it.
FileReplacement BeginReplacement(std::string_view name, Error* error,
                                 Temporary temporary = Temporary::kUnnamedWhereSupported);

// Writes `bytes` as the file `name` through a FileReplacement: no
// half-written file can ever be taken for a result, and on failure nothing
// is left behind and an existing file of that name is untouched.
bool WriteFileAtomically(std::string_view name, const void* bytes, std::size_t count, Error* error);
bool WriteFileAtomically(std::string_view name, const void* bytes, std::size_t count,
                         int* dosError = nullptr);

}  // namespace platform
