// lzwpack on arbitrary pictures: every result within its size limit must
// show the picture exactly on the emulated PC.
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "lzwpack/pack.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<std::uint8_t> picture = fuzz::PictureFromInput(data, size);
  // The decoder keeps six bits of each DAC value; compare what it can show.
  for (std::size_t i = 0; i < raw::kPaletteBytes; ++i) picture[i] &= raw::kMaxDacValue;
  packing::PackResult packed = lzwpack::PackPicture(picture);
  if (!packed.Produced()) {
    if (packed.exitCode != 1) std::abort();  // only "too large" may refuse
    return 0;
  }
  unsigned wrong = fuzz::WrongPixelsShown("lzwpack", packed.program, picture);
  if (wrong != 0) {
    std::fprintf(stderr, "lzwpack's program shows %u wrong pixels\n", wrong);
    std::abort();
  }
  return 0;
}
