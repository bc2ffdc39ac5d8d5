#include "platform/dos_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <utility>

namespace dosfs {

int DosErrorFromErrno(int err) {
  switch (err) {
    case ENOENT:
      return kFileNotFound;
    case ENOTDIR:
    case ENAMETOOLONG:
      return kPathNotFound;
    case EMFILE:
    case ENFILE:
      return kNoHandleLeft;
    case EACCES:
    case EPERM:
    case EISDIR:
    case EROFS:
      return kAccessDenied;
    default:
      return err;
  }
}

namespace {

void SetError(int* dosError, int err) {
  if (dosError) *dosError = DosErrorFromErrno(err);
}

std::string JoinPath(const std::string& dir, const std::string& name) {
  if (dir.empty() || dir == ".") return name;
  return dir + "/" + name;
}

}  // namespace

std::string ResolveName(std::string_view name, const std::string& dir) {
  const std::string wanted(name);
  DIR* d = opendir(dir.c_str());
  if (!d) return JoinPath(dir, wanted);
  std::string found;
  while (dirent* e = readdir(d)) {
    if (wanted == e->d_name) {
      found = e->d_name;
      break;
    }
    if (found.empty() && strcasecmp(wanted.c_str(), e->d_name) == 0) found = e->d_name;
  }
  closedir(d);
  return JoinPath(dir, found.empty() ? wanted : found);
}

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
      SetError(dosError, errno);
      return -1;
    }
    if (n == 0) break;
    done += static_cast<std::size_t>(n);
  }
  return static_cast<long>(done);
}

bool File::Write(const void* src, std::size_t count, int* dosError) {
  const auto* p = static_cast<const unsigned char*>(src);
  std::size_t done = 0;
  while (done < count) {
    ssize_t n = ::write(fd_, p + done, count - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      SetError(dosError, errno);
      return false;
    }
    if (n == 0) {
      SetError(dosError, ENOSPC);
      return false;
    }
    done += static_cast<std::size_t>(n);
  }
  return true;
}

bool File::Close(int* dosError) {
  if (fd_ < 0) return true;
  int rc = ::close(std::exchange(fd_, -1));
  if (rc != 0) {
    SetError(dosError, errno);
    return false;
  }
  return true;
}

File OpenForRead(std::string_view name, int* dosError) {
  std::string path = ResolveName(name);
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    SetError(dosError, errno);
    return File();
  }
  struct stat st;
  if (fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
    ::close(fd);
    SetError(dosError, EACCES);
    return File();
  }
  return File(fd, std::move(path));
}

File CreateForWrite(std::string_view name, int* dosError) {
  std::string path = ResolveName(name);
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd < 0) {
    SetError(dosError, errno);
    return File();
  }
  return File(fd, std::move(path));
}

bool Remove(std::string_view name, int* dosError) {
  std::string path = ResolveName(name);
  if (::unlink(path.c_str()) != 0) {
    SetError(dosError, errno);
    return false;
  }
  return true;
}

bool ReadFile(std::string_view name, std::size_t limit, std::vector<std::uint8_t>* out,
              int* dosError) {
  File f = OpenForRead(name, dosError);
  if (!f.IsOpen()) return false;
  out->assign(limit + 1, 0);
  long n = f.Read(out->data(), out->size(), dosError);
  if (n < 0) {
    out->clear();
    return false;
  }
  out->resize(static_cast<std::size_t>(n));
  return true;
}

bool WriteFileAtomically(std::string_view name, const void* bytes, std::size_t count,
                         int* dosError) {
  const std::string target = ResolveName(name);
  struct stat st;
  bool exists = ::stat(target.c_str(), &st) == 0;
  if (exists && S_ISDIR(st.st_mode)) {
    SetError(dosError, EISDIR);
    return false;
  }
  if (exists && !S_ISREG(st.st_mode)) {
    // A device or pipe behind the name: there is nothing to replace, so the
    // bytes go straight to it.
    File f = CreateForWrite(name, dosError);
    if (!f.IsOpen()) return false;
    return f.Write(bytes, count, dosError) && f.Close(dosError);
  }

  // The temporary file lies beside the target, so that the final rename stays
  // within one file system.
  std::string dir = ".";
  std::string base = target;
  if (auto slash = target.rfind('/'); slash != std::string::npos) {
    dir = target.substr(0, slash);
    base = target.substr(slash + 1);
  }
  std::string tmpl = dir + "/." + base + ".XXXXXX";
  int fd = ::mkstemp(tmpl.data());
  if (fd < 0) {
    SetError(dosError, errno);
    return false;
  }
  mode_t mask = ::umask(0);
  ::umask(mask);
  ::fchmod(fd, exists ? (st.st_mode & 07777) : (0666 & ~mask));
  File f(fd, tmpl);
  bool ok = f.Write(bytes, count, dosError) && f.Close(dosError);
  if (ok && ::rename(tmpl.c_str(), target.c_str()) != 0) {
    SetError(dosError, errno);
    ok = false;
  }
  if (!ok) ::unlink(tmpl.c_str());
  return ok;
}

}  // namespace dosfs
