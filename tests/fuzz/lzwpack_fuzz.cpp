// lzwpack on arbitrary pictures: every result within its size limit must
// show the picture exactly on the emulated PC.
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "comgrab/emulated_pc.h"
#include "compare/rgb_compare.h"
#include "lzwpack/lzwpack_core.h"
#include "tests/fuzz/fuzz_picture.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<std::uint8_t> picture = fuzz::PictureFromInput(data, size);
  // The decoder keeps six bits of each DAC value; compare what it can show.
  for (std::size_t i = 0; i < raw::kPaletteBytes; ++i) picture[i] &= raw::kMaxDacValue;
  lzwpack::PackResult packed = lzwpack::PackPicture(picture);
  if (!packed.fileKept) {
    if (packed.outcome != lzwpack::Outcome::kTooLarge) std::abort();
    return 0;
  }
  emupc::RunResult run = emupc::RunCom(packed.entryCom);
  if (!run.ok) {
    std::fprintf(stderr, "lzwpack's program did not run: %s\n", run.message.c_str());
    std::abort();
  }
  unsigned wrong = compare::CountWrongPixels(picture.data(), run.grab.data());
  if (wrong != 0) {
    std::fprintf(stderr, "lzwpack's program shows %u wrong pixels\n", wrong);
    std::abort();
  }
  return 0;
}
