// Writing outputs. Outputs are never written in place: a new version of a
// file is written to a temporary file beside it, flushed to disk, and takes
// the name in one rename once it is complete; on any failure the old file is
// exactly as it was. A symbolic link at the name is replaced by that rename,
// never written through.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/dos_errors.h"

namespace platform {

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

// How a replacement treats a file that already has the target's name.
enum class Existing {
  // A writable file (or a symbolic link) is replaced; a read-only file (no
  // write permission for anyone, or none for this user) is refused with
  // kAccessDenied, as DOS refuses to overwrite a read-only file.
  kReplace,
  // Any regular file or link is replaced, a read-only one too (the
  // programs' -f).
  kForce,
  // Anything by that name is refused with kFileExists.
  kRefuse,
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
  // Flushes the temporary file to disk, closes it and renames it over the
  // target.
  bool Commit(Error* error);
  // Removes the temporary file; the target stays as it was.
  void Discard();

 private:
  friend FileReplacement BeginReplacement(std::string_view, Error*, Temporary, Existing);
  int fd_ = -1;
  std::string target_;    // the name to replace
  std::string dir_;       // the directory that holds it
  std::string tempPath_;  // the temporary's name; empty while it has none
  int slot_ = -1;         // its entry in the signal clean-up list
  Error firstError_;
};

// Starts a replacement of `name` (matched as name_matching.h says). Fails,
// with nothing created, when the name matches several files or is a
// directory or another non-regular file (a symbolic link is fine, whatever
// it points to), when `existing` refuses the file there, or when no file can
// be created beside it.
FileReplacement BeginReplacement(std::string_view name, Error* error,
                                 Temporary temporary = Temporary::kUnnamedWhereSupported,
                                 Existing existing = Existing::kReplace);

// Writes `bytes` as the file `name` through a FileReplacement: no
// half-written file can ever be taken for a result, and on failure nothing
// is left behind and an existing file of that name is untouched.
bool WriteFileAtomically(std::string_view name, const void* bytes, std::size_t count, Error* error,
                         Existing existing = Existing::kReplace);
bool WriteFileAtomically(std::string_view name, const void* bytes, std::size_t count,
                         int* dosError = nullptr, Existing existing = Existing::kReplace);

}  // namespace platform
