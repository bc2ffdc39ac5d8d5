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

// The run-time error number for a DOS error: a failed write is the run-time
// library's own "disk write error"; other numbers are DOS's.
int RuntimeErrorNumber(int dosError) {
  return dosError == dosfs::kWriteFault ? genpack::kDiskWriteError : dosError;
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
    if (!load.reason.empty()) WriteAll(STDERR_FILENO, "genpack: " + load.reason + "\n");
    return load.number;
  }

  // entry.com is claimed before the packing starts and replaced only once the
  // program is complete; a failed run leaves an old one exactly as it was.
  dosfs::Error outputError;
  dosfs::FileReplacement output = dosfs::BeginReplacement(kOutputName, &outputError);
  genpack::PackOptions options;
  options.console = &out;
  options.pendingOutputError = output.IsOpen() ? 0 : RuntimeErrorNumber(outputError.dos);
  const genpack::PackResult result = genpack::PackPicture(picture.data(), options);
  out.Write(result.message);
  if (result.status == genpack::PackResult::Status::OutputError)
    WriteAll(STDERR_FILENO, "genpack: " + outputError.text + "\n");
  if (result.status != genpack::PackResult::Status::Written) return result.exitCode;

  if (!output.Write(result.program.data(), result.program.size(), &outputError) ||
      !output.Commit(&outputError)) {
    const int number = RuntimeErrorNumber(outputError.dos);
    out.Write(genpack::RuntimeErrorReport(number, "writing entry.com"));
    WriteAll(STDERR_FILENO, "genpack: " + outputError.text + "\n");
    return number;
  }
  WriteAll(STDERR_FILENO, result.warning);
  return 0;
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
