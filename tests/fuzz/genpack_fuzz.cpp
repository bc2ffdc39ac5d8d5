// genpack on arbitrary pictures: the program it writes must show exactly the
// pixels it says it shows, and nothing wrong at all when the palette suits
// the DAC (entry 0 black, values up to 63).
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "genpack/driver.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<std::uint8_t> picture = fuzz::PictureFromInput(data, size);
  genpack::RunReport report = genpack::RunPacker(picture);
  const packing::PackResult& packed = report.result;
  if (report.status != genpack::RunReport::Status::Written) {
    if (report.status != genpack::RunReport::Status::TooLarge) {
      std::fprintf(stderr, "genpack refused a picture: %s\n", packed.consoleOut.c_str());
      std::abort();
    }
    return 0;
  }
  unsigned shown = fuzz::WrongPixelsShown("genpack", packed.program, picture);
  if (shown != packed.claimedWrongPixels) {
    std::fprintf(stderr, "genpack predicted %u wrong pixels, the emulated PC shows %u\n",
                 packed.claimedWrongPixels, shown);
    std::abort();
  }
  bool suitsTheDac = picture[0] == 0 && picture[1] == 0 && picture[2] == 0;
  for (std::size_t i = 0; i < raw::kPaletteBytes; ++i)
    suitsTheDac &= picture[i] <= raw::kMaxDacValue;
  if (suitsTheDac && shown != 0) std::abort();
  return 0;
}
