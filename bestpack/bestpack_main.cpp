// bestpack: packs VELK.RAW with every packer, runs each result on the
// emulated PC, and keeps the smallest one that shows the picture exactly as
// ENTRY.COM.
#include <cstdio>
#include <string>
#include <vector>

#include "bestpack/best_pack.h"
#include "common/raw_picture.h"
#include "platform/dos_file.h"

namespace {

constexpr char kPictureName[] = "VELK.RAW";
constexpr char kProgramName[] = "ENTRY.COM";
constexpr int kExitNoExactResult = 2;
constexpr int kExitFileError = 1;

int Fail(const std::string& message, int code) {
  std::fprintf(stderr, "bestpack: %s\n", message.c_str());
  return code;
}

}  // namespace

int main() {
  std::vector<std::uint8_t> picture;
  dosfs::Error err;
  if (!dosfs::ReadFile(kPictureName, raw::kFileSize, &picture, &err))
    return Fail(err.text, kExitFileError);
  if (picture.size() != raw::kFileSize)
    return Fail(std::string(kPictureName) + " must hold exactly " +
                    std::to_string(raw::kFileSize) + " bytes (a 256-colour palette and 320x200 pixels)",
                kExitFileError);

  // ENTRY.COM is claimed before the work and replaced only by a result; a
  // name that cannot take one is refused before anything is packed.
  dosfs::FileReplacement output = dosfs::BeginReplacement(kProgramName, &err);
  if (!output.IsOpen()) return Fail(err.text, kExitFileError);

  bestpack::BestPack result = bestpack::PackWithEveryPacker(picture);
  std::fputs(bestpack::FormatTable(result).c_str(), stdout);
  std::fflush(stdout);
  if (!result.best) return kExitNoExactResult;

  const std::vector<std::uint8_t>& program = result.rows[*result.best].program;
  if (!output.Write(program.data(), program.size(), &err) || !output.Commit(&err))
    return Fail(err.text, kExitFileError);
  return 0;
}
