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

}  // namespace

int main() {
  std::vector<std::uint8_t> file;
  dosfs::Error error;
  if (!dosfs::ReadFile(kInputName, raw::kFileSize, &file, &error)) return Fail(error.text);

  const packing::PackResult packed = PackPicture(file);
  // Written in one step: a failed write leaves no truncated program behind.
  if (packed.Produced() && !dosfs::WriteFileAtomically(kOutputName, packed.program.data(),
                                                       packed.program.size(), &error))
    return Fail(error.text);
  dosfs::WriteOut(packed.consoleOut);
  dosfs::WriteErr(packed.consoleErr);
  return packed.exitCode;
}
