// picconv's GIF reader on arbitrary bytes: a reason for every refusal, a
// consistent picture for every acceptance (see picconv_readers_fuzz.h).
#include <cstdint>
#include <span>

#include "picconv/gif_reader.h"
#include "tests/fuzz/picconv_readers_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string error;
  const auto image = picconv::DecodeGif(std::span<const std::uint8_t>(data, size), &error);
  fuzz::CheckDecoded(image, error);
  return 0;
}
