#include "cmpack/pack.h"

#include <cstdio>
#include <string>

#include "cmpack/decode_budget.h"
#include "cmpack/decoder_program.h"
#include "cmpack/reference_decoder.h"
#include "cmpack/search.h"
#include "common/dosbox_speed.h"
#include "common/raw_picture.h"

namespace cmpack {

namespace {

packing::PackResult Failure(std::string why) {
  packing::PackResult r;
  r.failure = std::move(why);
  // Built from r.failure because `why` has been moved from by now.
  r.consoleErr = "cmpack: " + r.failure + "\n";
  r.exitCode = kExitNoProgram;
  return r;
}

packing::PackResult SizeFailure(std::size_t size) {
  return Failure("a picture holds " + std::to_string(raw::kFileSize) + " bytes, not " +
                 std::to_string(size));
}

// The program for a coded stream, checked by the reference decoder.
packing::PackResult Finish(const Choice& choice, bool wantCosts, const std::string& name) {
  const unsigned entries = static_cast<unsigned>(choice.picture.colours.size());

  const std::size_t fetched = (choice.stream.counts.bitsRead + 31) / 32 * kBitReadBytes;
  if (DecoderBytes(choice.config) + fetched > kProgramLimit)
    return Failure("the picture needs " +
                   std::to_string(DecoderBytes(choice.config) + choice.stream.bytes.size()) +
                   " bytes, more than the " + std::to_string(kProgramLimit - kBitReadBytes) +
                   " that ENTRY.COM can hold");

  packing::PackResult r;
  r.program = DecoderFor(entries, choice.config);
  r.decoderBytes = r.program.size();
  r.program.insert(r.program.end(), choice.stream.bytes.begin(), choice.stream.bytes.end());

  // The program must decode back to what was coded.
  const std::optional<ReferencePicture> check = DecodeProgram(r.program);
  if (!check || check->colours != choice.picture.colours || check->pixels != choice.picture.pixels)
    return Failure("internal error: the stream does not decode back to the picture");

  r.claimedWrongPixels = choice.picture.unshowablePixels;
  if (wantCosts) {
    const std::size_t paletteSymbols = kChannels * entries;
    r.costs.pixelBits.assign(choice.stream.symbolBits.begin() + paletteSymbols,
                             choice.stream.symbolBits.end());
    double coded = 0;
    for (std::size_t s = 0; s < choice.stream.symbolBits.size(); ++s) {
      if (s < paletteSymbols) r.costs.paletteBits += choice.stream.symbolBits[s];
      coded += choice.stream.symbolBits[s];
    }
    r.costs.otherBits = 8.0 * static_cast<double>(choice.stream.bytes.size()) - coded;
  }
  const std::uint64_t instructions = choice.instructions;
  r.consoleOut = name + ": " + std::to_string(r.program.size()) + " bytes (decoder " +
                 std::to_string(r.decoderBytes) + ", stream " +
                 std::to_string(choice.stream.bytes.size()) + "), " + std::to_string(entries) +
                 " colours, " + std::to_string(choice.config.inputs) +
                 (choice.config.inputs == 1 ? " input" : " inputs") +
                 (choice.config.leftFlag ? ", the left-byte decision" : "") + "; decodes in " +
                 dosbox::MillionsText(instructions) + " instructions, " +
                 dosbox::SecondsText(instructions) + " s in DOSBox at its default speed\n";
  r.exitCode = kExitExact;
  if (r.claimedWrongPixels != 0) {
    r.consoleErr = "cmpack: warning: " + std::to_string(r.claimedWrongPixels) +
                   " pixel(s) have a colour value above 63, which no VGA DAC shows\n";
    r.exitCode = kExitInexact;
  }
  return r;
}

}  // namespace

packing::PackResult PackPicture(std::span<const std::uint8_t> picture,
                                const packing::PackOptions& options) {
  if (picture.size() != raw::kFileSize) return SizeFailure(picture.size());
  const Choice choice =
      ChooseSmallest(picture, {options.threads, options.wantCosts, options.maxInstructions});
  if (options.progress)
    options.progress("cmpack: " + std::to_string(choice.streamsCoded) + " streams coded\n");
  if (!choice.found)
    return Failure("no configuration decodes this picture within " +
                   dosbox::MillionsText(options.maxInstructions) +
                   " instructions; the cheapest takes " +
                   dosbox::MillionsText(choice.leastInstructions));
  return Finish(choice, options.wantCosts, options.programName);
}

packing::PackResult PackWith(std::span<const std::uint8_t> picture, PaletteOrder order,
                             const Config& config, bool wantCosts) {
  if (picture.size() != raw::kFileSize) return SizeFailure(picture.size());
  Choice choice;
  choice.order = order;
  choice.config = config;
  choice.picture = Reduce(picture, order);
  choice.symbols = StreamSymbols(choice.picture);
  // The bits a symbol takes follow from the picture, as in the search, and
  // input 4 is mixed only where they leave it room.
  choice.config.bitsPerSymbol = static_cast<std::uint8_t>(
      BitsPerSymbol(choice.symbols, static_cast<unsigned>(choice.picture.colours.size())));
  if (!Fits(choice.config)) choice.config.inputs = kInputs;
  choice.stream =
      EncodeSymbols(choice.symbols, static_cast<unsigned>(choice.picture.colours.size()),
                    choice.config, wantCosts);
  choice.instructions = Instructions(choice.config, choice.stream.counts).value_or(0);
  choice.streamsCoded = 1;
  return Finish(choice, wantCosts, packing::PackOptions{}.programName);
}

}  // namespace cmpack
