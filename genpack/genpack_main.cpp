// genpack: packs velk.raw into entry.com, a DOS program that shows it.
// No arguments; on success the only output is the progress counter.
#include <new>
#include <string_view>
#include <vector>

#include "common/raw_picture.h"
#include "genpack/driver.h"
#include "genpack/picture_file.h"
#include "platform/console.h"
#include "platform/dos_file.h"
#include "platform/file_probe.h"

namespace {

constexpr std::string_view kPictureName = "velk.raw";
constexpr std::string_view kOutputName = "entry.com";

class StandardOutput : public genpack::ConsoleSink {
 public:
  void Write(std::string_view bytes) override { dosfs::WriteOut(bytes); }
};

int Run() {
  StandardOutput out;
  std::vector<std::uint8_t> picture(raw::kFileSize);
  const genpack::FileFault load = genpack::LoadPicture(kPictureName, picture.data());
  if (load.number != 0) {
    dosfs::WriteOut(genpack::RuntimeErrorReport(load.number, load.place));
    return load.number;
  }

  genpack::RunOptions options;
  options.console = &out;
  options.pendingOutputError = dosfs::ProbeWritable(kOutputName);
  const genpack::RunReport report = genpack::RunPacker(picture, options);
  const packing::PackResult& result = report.result;
  dosfs::WriteOut(result.consoleOut);
  if (result.Produced()) {
    int error = 0;
    if (!dosfs::WriteFileAtomically(kOutputName, result.program.data(), result.program.size(),
                                    &error)) {
      dosfs::WriteOut(genpack::RuntimeErrorReport(error, "writing entry.com"));
      return error;
    }
    dosfs::WriteErr(result.consoleErr);
    return 0;
  }
  // The run had claimed entry.com when it failed: none is left behind.
  if (report.status != genpack::RunReport::Status::OutputError)
    dosfs::RemoveRegularFile(kOutputName);
  return result.exitCode;
}

}  // namespace

int main() {
  try {
    return Run();
  } catch (const std::bad_alloc&) {
    dosfs::WriteOut(genpack::RuntimeErrorReport(genpack::kOutOfMemory, "allocating memory"));
    return genpack::kOutOfMemory;
  }
}
