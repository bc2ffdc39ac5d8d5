/*
 * Both functions find out by making the real system call instead of reading permission bits, and
 * each resolves the name first.
 */
#include "platform/file_probe.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "platform/dos_file.h"

namespace dosfs {

int ProbeWritable(std::string_view name) {
  const std::string path = ResolveName(name);
  struct stat st;
  if (::stat(path.c_str(), &st) == 0) {
    if (S_ISDIR(st.st_mode)) return kAccessDenied;
    const int fd = ::open(path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return DosErrorFromErrno(errno);
    ::close(fd);
    return 0;
  }
  // O_EXCL makes this fail when the path has appeared since the stat, so the unlink is reached
  // only after this call created the file.
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (fd < 0) return DosErrorFromErrno(errno);
  ::close(fd);
  ::unlink(path.c_str());
  return 0;
}

bool RemoveRegularFile(std::string_view name) {
  const std::string path = ResolveName(name);
  struct stat st;
  return ::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::unlink(path.c_str()) == 0;
}

}  // namespace dosfs
