/*
 * Loads a picture file into a local vector, checks that it is exactly one picture long, and only
 * then moves it into the caller's buffer, so a failed load leaves that buffer as it was.
 */
#include "compare/raw_loader.h"

#include "platform/dos_file.h"

namespace compare {

bool LoadRawFile(std::string_view name, std::vector<std::uint8_t>* buffer, std::string* reason) {
  std::vector<std::uint8_t> bytes;
  platform::Error error;
  if (!platform::ReadFile(name, raw::kFileSize, &bytes, &error)) {
    if (reason) *reason = error.text;
    return false;
  }
  if (bytes.size() != raw::kFileSize) {
    if (reason) {
      *reason = std::string(name) + " holds " +
                (bytes.size() > raw::kFileSize ? "more than " + std::to_string(raw::kFileSize)
                                               : std::to_string(bytes.size())) +
                " bytes; a picture has exactly " + std::to_string(raw::kFileSize);
    }
    return false;
  }
  // One zero byte goes behind the file's 64768, making 64769.
  bytes.resize(kLoadBufferSize, 0);
  *buffer = std::move(bytes);
  return true;
}

}  // namespace compare
