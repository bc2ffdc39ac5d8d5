#include "compare/raw_loader.h"

#include "platform/dos_file.h"

namespace compare {

bool LoadRawFile(std::string_view name, std::vector<std::uint8_t>* buffer) {
  std::vector<std::uint8_t> bytes;
  if (!dosfs::ReadFile(name, raw::kFileSize, &bytes)) return false;
  if (bytes.size() != raw::kFileSize) return false;
  bytes.resize(kLoadBufferSize, 0);
  *buffer = std::move(bytes);
  return true;
}

}  // namespace compare
