// Opening, reading and removing regular files by their DOS-style names (see
// name_matching.h). Only regular files are read, written or removed: a
// directory, FIFO, device or socket behind a name is refused at once, without
// being opened in a way that could block.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dos_errors.h"

namespace platform {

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
// open and the error says why (2 when no such file exists, 3 when a folder on
// the way is missing; 5 for a name that is no regular file or that matches
// several files).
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
// error set when the file cannot be opened or read, or when the memory for
// it cannot be had (kNotEnoughMemory).
bool ReadFile(std::string_view name, std::size_t limit, std::vector<std::uint8_t>* out,
              Error* error);
bool ReadFile(std::string_view name, std::size_t limit, std::vector<std::uint8_t>* out,
              int* dosError = nullptr);

// Makes a write past the file-size limit (ulimit -f) fail with a write
// fault instead of ending the process with SIGXFSZ (a signal left at its
// default action is ignored). The writers call it themselves.
void ReportFileSizeLimitAsWriteFault();

}  // namespace platform
