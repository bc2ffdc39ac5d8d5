// bitpack: packs VELK.RAW into ENTRY.COM, a DOS program that shows it.
#include <string>
#include <vector>

#include "bitpack/console_text.h"
#include "bitpack/pack.h"
#include "common/raw_picture.h"
#include "platform/console.h"
#include "platform/dos_file.h"

namespace {

using namespace bitpack;

int Fail(const std::string& why) {
  dosfs::WriteOut(std::string(kStartText) + std::string(kFailureText));
  dosfs::WriteErr(FailureLine(why));
  return kFailureExit;
}

std::string DosError(std::string_view what, std::string_view name, int error) {
  return std::string(what) + " " + std::string(name) + " (DOS error " + std::to_string(error) + ")";
}

}  // namespace

int main() {
  std::vector<std::uint8_t> file;
  int error = 0;
  if (!dosfs::ReadFile(kInputName, raw::kFileSize, &file, &error))
    return Fail(DosError("cannot read", kInputName, error));

  const packing::PackResult packed = PackPicture(file);
  // Written in one step: a failed write leaves no truncated program behind.
  if (packed.Produced() && !dosfs::WriteFileAtomically(kOutputName, packed.program.data(),
                                                       packed.program.size(), &error))
    return Fail(DosError("cannot write", kOutputName, error));
  dosfs::WriteOut(packed.consoleOut);
  dosfs::WriteErr(packed.consoleErr);
  return packed.exitCode;
}
