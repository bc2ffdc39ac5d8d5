// bitpack: packs VELK.RAW into ENTRY.COM, a DOS program that shows it.
//
// Standard output carries the program's fixed texts only; anything more (why
// a run failed, or that the written program will not show the picture
// exactly) goes to standard error.
#include <cstdio>
#include <string>
#include <vector>

#include "bitpack/packer.h"
#include "common/raw_picture.h"
#include "platform/dos_file.h"

namespace {

constexpr char kInputName[] = "VELK.RAW";
constexpr char kOutputName[] = "ENTRY.COM";
constexpr char kStartText[] =
    "\r\nVery lame & late LZ packer for Velk Compo #7\r\n"
    "by ZUB, (damn that deadline... )\r\n\r\nPacking: VELK.RAW\r\n";
constexpr char kSuccessText[] = "\r\nOkay!";
constexpr char kFailureText[] = "**ERROR** \r\n";
constexpr int kFailureExit = 255;

void Print(const char* text) {
  std::fputs(text, stdout);
  std::fflush(stdout);
}

int Fail(const std::string& why) {
  Print(kFailureText);
  std::fprintf(stderr, "bitpack: %s\n", why.c_str());
  return kFailureExit;
}

}  // namespace

int main() {
  Print(kStartText);

  std::vector<std::uint8_t> file;
  dosfs::Error error;
  if (!dosfs::ReadFile(kInputName, raw::kFileSize, &file, &error)) return Fail(error.text);

  const bitpack::PackResult packed = bitpack::PackPicture(file.data(), file.size());
  switch (packed.status) {
    case bitpack::PackStatus::kOk:
      break;
    case bitpack::PackStatus::kPictureTooShort:
      return Fail(std::string(kInputName) + " holds " + std::to_string(file.size()) +
                  " bytes, fewer than the " + std::to_string(raw::kFileSize) + " of a picture");
    case bitpack::PackStatus::kStreamTooLong:
      return Fail("the picture needs more than the " + std::to_string(bitpack::kMaxStreamBytes) +
                  " stream bytes that " + kOutputName + " can hold; nothing written");
  }

  // Written in one step: a failed write leaves no truncated program behind.
  if (!dosfs::WriteFileAtomically(kOutputName, packed.program.data(), packed.program.size(), &error))
    return Fail(error.text);

  if (packed.wrongPixels != 0)
    std::fprintf(stderr,
                 "bitpack: warning: %s will not show %s exactly: %u pixel(s) will come out in "
                 "the wrong colour\n",
                 kOutputName, kInputName, packed.wrongPixels);
  Print(kSuccessText);
  return 0;
}
