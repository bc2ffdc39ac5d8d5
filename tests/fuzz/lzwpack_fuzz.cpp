// lzwpack on arbitrary pictures: every result within its size limit must
// show the picture exactly on the emulated PC.
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "lzwpack/lzwpack_core.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<std::uint8_t> picture = fuzz::PictureFromInput(data, size);
  // The decoder keeps six bits of each DAC value; compare what it can show.
  for (std::size_t i = 0; i < raw::kPaletteBytes; ++i) picture[i] &= raw::kMaxDacValue;
  lzwpack::PackResult packed = lzwpack::PackPicture(picture);
  if (!packed.fileKept) {
    if (packed.outcome != lzwpack::Outcome::kTooLarge) std::abort();
    return 0;
  }
  unsigned wrong = fuzz::WrongPixelsShown("lzwpack", packed.entryCom, picture);
  if (wrong != 0) {
    std::fprintf(stderr, "lzwpack's program shows %u wrong pixels\n", wrong);
    std::abort();
  }
  return 0;
}
