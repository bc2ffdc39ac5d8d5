#include "platform/file_reading.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <new>
#include <utility>

#include "platform/failure_text.h"
#include "platform/name_matching.h"

namespace platform {

using detail::Fail;
using detail::FailErrno;
using detail::FailNotRegular;
using detail::kRead;
using detail::kRemove;
using detail::kWrite;
using detail::ToDosNumber;

File::~File() {
  if (fd_ >= 0) ::close(fd_);
}

File::File(File&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), path_(std::move(other.path_)) {}

File& File::operator=(File&& other) noexcept {
  if (this != &other) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = std::exchange(other.fd_, -1);
    path_ = std::move(other.path_);
  }
  return *this;
}

long File::Read(void* dest, std::size_t count, int* dosError) {
  auto* p = static_cast<unsigned char*>(dest);
  std::size_t done = 0;
  while (done < count) {
    ssize_t n = ::read(fd_, p + done, count - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      if (dosError) *dosError = errno == EISDIR ? kAccessDenied : kReadFault;
      return -1;
    }
    if (n == 0) break;
    done += static_cast<std::size_t>(n);
  }
  return static_cast<long>(done);
}

bool File::Write(const void* src, std::size_t count, int* dosError) {
  if (detail::WriteAll(fd_, src, count) == 0) return true;
  if (dosError) *dosError = kWriteFault;
  return false;
}

bool File::Close(int* dosError) {
  if (fd_ < 0) return true;
  int rc = ::close(std::exchange(fd_, -1));
  if (rc != 0) {
    if (dosError) *dosError = kWriteFault;
    return false;
  }
  return true;
}

void ReportFileSizeLimitAsWriteFault() {
  // Only the default action is changed: a handler of the program's own stays.
  struct sigaction previous;
  if (::sigaction(SIGXFSZ, nullptr, &previous) == 0 && !(previous.sa_flags & SA_SIGINFO) &&
      previous.sa_handler == SIG_DFL)
    ::signal(SIGXFSZ, SIG_IGN);
}

File OpenForRead(std::string_view name, Error* error) {
  std::string path;
  if (!ResolveUnique(name, kRead, &path, error)) return File();
  // Looked at before it is opened, so that a device is never opened at all;
  // then opened without blocking and looked at again through the handle, in
  // case the name changed hands in between.
  struct stat st;
  if (::stat(path.c_str(), &st) != 0) {
    FailErrno(error, kRead, path, errno);
    return File();
  }
  if (!S_ISREG(st.st_mode)) {
    FailNotRegular(error, kRead, path, st.st_mode);
    return File();
  }
  int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) {
    FailErrno(error, kRead, path, errno);
    return File();
  }
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    FailNotRegular(error, kRead, path, st.st_mode);
    return File();
  }
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  return File(fd, std::move(path));
}

File OpenForRead(std::string_view name, int* dosError) {
  Error e;
  File f = OpenForRead(name, &e);
  if (!f.IsOpen()) ToDosNumber(e, dosError);
  return f;
}

File CreateForWrite(std::string_view name, Error* error) {
  ReportFileSizeLimitAsWriteFault();
  std::string path;
  if (!ResolveUnique(name, kWrite, &path, error)) return File();
  struct stat st;
  if (::lstat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
    FailNotRegular(error, kWrite, path, st.st_mode);
    return File();
  }
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_NONBLOCK | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC,
                  0666);
  if (fd < 0) {
    FailErrno(error, kWrite, path, errno);
    return File();
  }
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    FailNotRegular(error, kWrite, path, st.st_mode);
    return File();
  }
  if (::ftruncate(fd, 0) != 0) {
    const int err = errno;
    ::close(fd);
    FailErrno(error, kWrite, path, err);
    return File();
  }
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  return File(fd, std::move(path));
}

File CreateForWrite(std::string_view name, int* dosError) {
  Error e;
  File f = CreateForWrite(name, &e);
  if (!f.IsOpen()) ToDosNumber(e, dosError);
  return f;
}

bool Remove(std::string_view name, Error* error) {
  std::string path;
  if (!ResolveUnique(name, kRemove, &path, error)) return false;
  struct stat st;
  if (::lstat(path.c_str(), &st) != 0) {
    FailErrno(error, kRemove, path, errno);
    return false;
  }
  if (!S_ISREG(st.st_mode) && !S_ISLNK(st.st_mode)) {
    FailNotRegular(error, kRemove, path, st.st_mode);
    return false;
  }
  if (::unlink(path.c_str()) != 0) {
    FailErrno(error, kRemove, path, errno);
    return false;
  }
  return true;
}

bool Remove(std::string_view name, int* dosError) {
  Error e;
  if (Remove(name, &e)) return true;
  ToDosNumber(e, dosError);
  return false;
}

bool ReadFile(std::string_view name, std::size_t limit, std::vector<std::uint8_t>* out,
              Error* error) {
  File f = OpenForRead(name, error);
  if (!f.IsOpen()) return false;
  // Room for the whole file, but never more than `limit + 1` bytes: a small
  // file asks for little memory however large the limit.
  struct stat st;
  std::size_t room = limit + 1;
  if (::stat(f.Path().c_str(), &st) == 0 && st.st_size >= 0)
    room = std::min(room, static_cast<std::size_t>(st.st_size) + 1);
  try {
    out->assign(room, 0);
  } catch (const std::bad_alloc&) {
    out->clear();
    Fail(error, kNotEnoughMemory, kRead, f.Path(), "no memory for its contents");
    return false;
  }
  std::size_t have = 0;
  for (;;) {
    int dos = 0;
    const long n = f.Read(out->data() + have, out->size() - have, &dos);
    if (n < 0) {
      const int err = errno;
      out->clear();
      Fail(error, dos, kRead, f.Path(), "", err);
      return false;
    }
    have += static_cast<std::size_t>(n);
    // Short of the room: the end of the file. Full: it grew since it was
    // looked at, or it is the limit's extra byte.
    if (have < out->size() || out->size() == limit + 1) break;
    try {
      out->resize(std::min(limit + 1, out->size() * 2));
    } catch (const std::bad_alloc&) {
      out->clear();
      Fail(error, kNotEnoughMemory, kRead, f.Path(), "no memory for its contents");
      return false;
    }
  }
  out->resize(have);
  return true;
}

bool ReadFile(std::string_view name, std::size_t limit, std::vector<std::uint8_t>* out,
              int* dosError) {
  Error e;
  if (ReadFile(name, limit, out, &e)) return true;
  ToDosNumber(e, dosError);
  return false;
}

}  // namespace platform
