// genpack: packs velk.raw into entry.com, a DOS program that shows it.
// No arguments; on success the only output is the progress counter.
#include <unistd.h>

#include <cerrno>
#include <new>
#include <string_view>
#include <vector>

#include "common/raw_picture.h"
#include "genpack/driver.h"
#include "genpack/picture_file.h"
#include "platform/dos_file.h"

namespace {

constexpr std::string_view kPictureName = "velk.raw";
constexpr std::string_view kOutputName = "entry.com";

void WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
}

class StandardOutput : public genpack::ConsoleSink {
 public:
  void Write(std::string_view bytes) override { WriteAll(STDOUT_FILENO, bytes); }
};

int Run() {
  StandardOutput out;
  std::vector<std::uint8_t> picture(raw::kFileSize);
  const genpack::FileFault load = genpack::LoadPicture(kPictureName, picture.data());
  if (load.number != 0) {
    out.Write(genpack::RuntimeErrorReport(load.number, load.place));
    return load.number;
  }

  genpack::PackOptions options;
  options.console = &out;
  options.pendingOutputError = genpack::ProbeOutput(kOutputName);
  const genpack::PackResult result = genpack::PackPicture(picture.data(), options);
  out.Write(result.message);
  if (result.status == genpack::PackResult::Status::Written) {
    int error = 0;
    if (!dosfs::WriteFileAtomically(kOutputName, result.program.data(), result.program.size(),
                                    &error)) {
      out.Write(genpack::RuntimeErrorReport(error, "writing entry.com"));
      return error;
    }
    WriteAll(STDERR_FILENO, result.warning);
    return 0;
  }
  // The run had claimed entry.com when it failed: none is left behind.
  if (result.status != genpack::PackResult::Status::OutputError)
    genpack::RemoveOutput(kOutputName);
  return result.exitCode;
}

}  // namespace

int main() {
  try {
    return Run();
  } catch (const std::bad_alloc&) {
    WriteAll(STDOUT_FILENO,
             genpack::RuntimeErrorReport(genpack::kOutOfMemory, "allocating memory"));
    return genpack::kOutOfMemory;
  }
}
