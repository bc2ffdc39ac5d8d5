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
  platform::WriteOut(std::string(kStartText) + std::string(kFailureText));
  platform::WriteErr(FailureLine(why));
  return kFailureExit;
}

}  // namespace

int main() {
  std::vector<std::uint8_t> file;
  platform::Error error;
  if (!platform::ReadFile(kInputName, raw::kFileSize, &file, &error)) return Fail(error.text);

  const packing::PackResult packed = PackPicture(file);
  // Written in one step: a failed write leaves no truncated program behind.
  if (packed.Produced() && !platform::WriteFileAtomically(kOutputName, packed.program.data(),
                                                          packed.program.size(), &error))
    return Fail(error.text);
  platform::WriteOut(packed.consoleOut);
  platform::WriteErr(packed.consoleErr);
  return packed.exitCode;
}
