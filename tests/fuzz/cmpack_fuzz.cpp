// cmpack on arbitrary pictures, with the palette order and configuration
// taken from the input too: the program it writes must show what its
// reference decoder shows (screen and DAC), wrong in exactly the pixels the
// packer claims; and the reference decoder must take any stream behind the
// decoder without harm. (The search that picks the order and configuration
// is checked against a plain one by the differential test; here it would
// make each input too slow under the sanitizers.)
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iterator>

#include "cmpack/decoder_program.h"
#include "cmpack/pack.h"
#include "cmpack/reference_decoder.h"
#include "cmpack/search.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::uint8_t first = size ? data[0] : 0;
  const std::uint8_t second = size > 1 ? data[1] : 0;
  // Two bytes choose the configuration: Configs() holds more than 256.
  const unsigned which = second | unsigned{size > 2 ? data[2] : std::uint8_t{0}} << 8;

  // Any bytes behind a real decoder decode to something, without harm.
  cmpack::Config any;
  any.bitsPerSymbol = static_cast<std::uint8_t>(cmpack::kMinSymbolBits + second % 3);
  any.inputs = static_cast<std::uint8_t>(cmpack::kMinInputs + second / 3 % cmpack::kMaxInputs);
  if (!cmpack::Fits(any)) any.inputs = cmpack::kInputs;
  // The routines appended: the left-byte decision, the hashed input moved.
  any.leftFlag = (which >> 8 & 1) != 0;
  any.hashSlot = cmpack::kHashSlots[(which >> 9) % std::size(cmpack::kHashSlots)];
  std::vector<std::uint8_t> program = cmpack::DecoderFor(1 + first, any);
  program.insert(program.end(), data, data + size);
  if (!cmpack::DecodeProgram(program).has_value()) std::abort();

  const std::vector<std::uint8_t> picture = fuzz::PictureFromInput(data, size);
  const std::vector<cmpack::Config> configs = cmpack::Configs();
  const cmpack::PaletteOrder order =
      cmpack::kPaletteOrders[first % std::size(cmpack::kPaletteOrders)];
  const packing::PackResult packed =
      cmpack::PackWith(picture, order, configs[which % configs.size()]);
  if (!packed.Produced()) {
    if (packed.exitCode != cmpack::kExitNoProgram || packed.failure.empty()) std::abort();
    return 0;
  }
  const emupc::RunResult run = emupc::RunCom(packed.program);
  if (!run.ok) {
    std::fprintf(stderr, "cmpack's program did not run: %s\n", run.message.c_str());
    std::abort();
  }
  const unsigned shown = compare::CountWrongPixels(picture.data(), run.grab.data());
  if (shown != packed.claimedWrongPixels) {
    std::fprintf(stderr, "cmpack claimed %u wrong pixels, the emulated PC shows %u\n",
                 packed.claimedWrongPixels, shown);
    std::abort();
  }
  const auto reference = cmpack::DecodeProgram(packed.program);
  if (!reference) std::abort();
  if (reference->instructions != run.instructions) {
    std::fprintf(stderr, "the program took %llu instructions, its counts say %llu\n",
                 static_cast<unsigned long long>(run.instructions),
                 static_cast<unsigned long long>(reference->instructions));
    std::abort();
  }
  for (std::size_t i = 0; i < reference->pixels.size(); ++i)
    if (run.grab[raw::kPixelOffset + i] != reference->pixels[i]) std::abort();
  for (std::size_t e = 0; e < reference->colours.size(); ++e)
    for (unsigned k = 0; k < 3; ++k)
      if (run.grab[3 * e + k] != reference->colours[e][k]) std::abort();
  return 0;
}
