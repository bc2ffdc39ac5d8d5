#include "genpack/picture_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "common/raw_picture.h"
#include "platform/dos_file.h"

namespace genpack {

namespace {

FileFault Fault(int number, std::string_view what, std::string_view name) {
  return {number, std::string(what) + " " + std::string(name)};
}

}  // namespace

FileFault LoadPicture(std::string_view name, std::uint8_t* picture) {
  int error = 0;
  dosfs::File file = dosfs::OpenForRead(name, &error);
  if (!file.IsOpen()) return Fault(error, "opening", name);
  struct Part {
    std::size_t offset, size;
  };
  for (const Part part : {Part{raw::kPaletteOffset, raw::kPaletteBytes},
                          Part{raw::kPixelOffset, raw::kPixelCount}}) {
    const long got = file.Read(picture + part.offset, part.size, &error);
    if (got < 0) return Fault(error, "reading", name);
    if (static_cast<std::size_t>(got) != part.size) return Fault(kShortRead, "reading", name);
  }
  if (!file.Close(&error)) return Fault(error, "closing", name);
  return {};
}

int ProbeOutput(std::string_view name) {
  const std::string path = dosfs::ResolveName(name);
  struct stat st;
  if (::stat(path.c_str(), &st) == 0) {
    if (S_ISDIR(st.st_mode)) return dosfs::kAccessDenied;
    const int fd = ::open(path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return dosfs::DosErrorFromErrno(errno);
    ::close(fd);
    return 0;
  }
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (fd < 0) return dosfs::DosErrorFromErrno(errno);
  ::close(fd);
  ::unlink(path.c_str());
  return 0;
}

void RemoveOutput(std::string_view name) {
  const std::string path = dosfs::ResolveName(name);
  struct stat st;
  if (::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode)) ::unlink(path.c_str());
}

}  // namespace genpack
