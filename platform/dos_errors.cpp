#include "platform/dos_errors.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/failure_text.h"

namespace platform {

std::string DosErrorName(int dosError) {
  switch (dosError) {
    case kFileNotFound:
      return "file not found";
    case kPathNotFound:
      return "path not found";
    case kNoHandleLeft:
      return "no handle left";
    case kAccessDenied:
      return "access denied";
    case kNotEnoughMemory:
      return "not enough memory";
    case kWriteFault:
      return "write fault";
    case kReadFault:
      return "read fault";
    case kGeneralFailure:
      return "general failure";
    case kFileExists:
      return "file exists";
    default:
      return "error";
  }
}

int DosErrorFromErrno(int err) {
  switch (err) {
    case ENOENT:
      return kFileNotFound;
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP:
      return kPathNotFound;
    case EMFILE:
    case ENFILE:
      return kNoHandleLeft;
    case EACCES:
    case EPERM:
    case EISDIR:
    case EROFS:
    case ETXTBSY:
    case ENXIO:
    case ENODEV:
      return kAccessDenied;
    case ENOMEM:
      return kNotEnoughMemory;
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
      return kWriteFault;
    case EEXIST:
      return kFileExists;
    default:
      return kGeneralFailure;
  }
}

namespace detail {

void Fail(Error* error, int dos, std::string_view verb, const std::string& name,
          const std::string& detail, int hostErr) {
  if (!error) return;
  error->dos = dos;
  error->text = "cannot " + std::string(verb) + " " + name;
  if (!detail.empty()) error->text += ": " + detail;
  error->text += " (DOS error " + std::to_string(dos) + ", " + DosErrorName(dos);
  if (hostErr != 0 && dos >= kWriteFault && dos != kFileExists)
    error->text += std::string("; ") + std::strerror(hostErr);
  error->text += ")";
}

void FailErrno(Error* error, std::string_view verb, const std::string& name, int err) {
  Fail(error, DosErrorFromErrno(err), verb, name, "", err);
}

namespace {

// What kind of non-regular file `mode` describes.
const char* KindOf(mode_t mode) {
  if (S_ISDIR(mode)) return "a directory";
  if (S_ISFIFO(mode)) return "a FIFO";
  if (S_ISCHR(mode)) return "a character device";
  if (S_ISBLK(mode)) return "a block device";
  if (S_ISSOCK(mode)) return "a socket";
  if (S_ISLNK(mode)) return "a symbolic link";
  return "not a plain file";
}

}  // namespace

void FailNotRegular(Error* error, std::string_view verb, const std::string& path, mode_t mode) {
  Fail(error, kAccessDenied, verb, path,
       std::string("it is ") + KindOf(mode) + ", not a regular file");
}

std::string JoinPath(const std::string& dir, const std::string& name) {
  if (dir.empty() || dir == ".") return name;
  if (dir.back() == '/') return dir + name;
  return dir + "/" + name;
}

std::string JoinNames(const std::vector<std::string>& names) {
  std::string all;
  for (const std::string& n : names) all += (all.empty() ? "" : ", ") + n;
  return all;
}

int WriteAll(int fd, const void* src, std::size_t count) {
  const auto* p = static_cast<const unsigned char*>(src);
  std::size_t done = 0;
  while (done < count) {
    ssize_t n = ::write(fd, p + done, count - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    if (n == 0) return ENOSPC;
    done += static_cast<std::size_t>(n);
  }
  return 0;
}

}  // namespace detail

}  // namespace platform
