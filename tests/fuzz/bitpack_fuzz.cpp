// bitpack on arbitrary pictures: what the packer says the decoder rebuilds
// must be what the emulated PC shows, pixel for pixel by colour.
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "bitpack/pack.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<std::uint8_t> picture = fuzz::PictureFromInput(data, size);
  packing::PackResult packed = bitpack::PackPicture(picture);
  if (!packed.Produced()) return 0;
  unsigned shown = fuzz::WrongPixelsShown("bitpack", packed.program, picture);
  if (shown != packed.claimedWrongPixels) {
    std::fprintf(stderr, "bitpack predicted %u wrong pixels, the emulated PC shows %u\n",
                 packed.claimedWrongPixels, shown);
    std::abort();
  }
  return 0;
}
