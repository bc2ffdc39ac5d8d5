// The DOS-style file services every program uses.
//
// The programs ask for fixed names (VELK.RAW, entry.com) in the current
// directory. As under DOS, a name is matched case-insensitively: asking for
// velk.raw opens VELK.RAW and the reverse. Creating a file truncates an
// existing file whose name differs only in case; otherwise the new file takes
// the name as the program spells it. Failures carry DOS error numbers.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace dosfs {

// DOS error numbers the programs report.
inline constexpr int kFileNotFound = 2;
inline constexpr int kPathNotFound = 3;
inline constexpr int kNoHandleLeft = 4;
inline constexpr int kAccessDenied = 5;

// Maps an errno value to the DOS error number; values without a DOS
// counterpart are kept as they are.
int DosErrorFromErrno(int err);

// The name of the directory entry in `dir` that matches `name` without regard
// to case (an exact match wins), or `name` itself when there is none.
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
  // Returns the number read, or -1 with `dosError` set.
  long Read(void* dest, std::size_t count, int* dosError = nullptr);
  // Writes all `count` bytes. Returns false with `dosError` set on failure.
  bool Write(const void* src, std::size_t count, int* dosError = nullptr);
  // Closes the handle. Returns false with `dosError` set on failure.
  bool Close(int* dosError = nullptr);

 private:
  friend File OpenForRead(std::string_view, int*);
  friend File CreateForWrite(std::string_view, int*);
  friend bool WriteFileAtomically(std::string_view, const void*, std::size_t, int*);
  File(int fd, std::string path) : fd_(fd), path_(std::move(path)) {}
  int fd_ = -1;
  std::string path_;
};

// Opens an existing file for reading. On failure the result is not open and
// `dosError` holds the reason (2 when no such file exists; 5 for a directory).
File OpenForRead(std::string_view name, int* dosError = nullptr);

// Creates or truncates a file for writing.
File CreateForWrite(std::string_view name, int* dosError = nullptr);

// Deletes a file. Returns false with `dosError` set on failure.
bool Remove(std::string_view name, int* dosError = nullptr);

// Reads a whole file of at most `limit` bytes; `limit + 1` bytes are asked for
// so the caller can tell a longer file. Returns false with `dosError` set when
// the file cannot be opened or read.
bool ReadFile(std::string_view name, std::size_t limit, std::vector<std::uint8_t>* out,
              int* dosError = nullptr);

// Writes `bytes` as the file `name` so that no half-written file can ever be
// taken for a result: the bytes go to a temporary file beside it, which then
// replaces the target in one step. On failure nothing is left behind and an
// existing file of that name is untouched.
bool WriteFileAtomically(std::string_view name, const void* bytes, std::size_t count,
                         int* dosError = nullptr);

}  // namespace dosfs
