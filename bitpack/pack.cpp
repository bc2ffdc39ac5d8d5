/*
 * Turns a picture's bytes into a runnable program plus the texts and exit code to report.
 * PackPicture puts the picture into screen order, blanks the blocks that the decoder copies over,
 * codes the image as a bit stream and appends that to the decoder template. Blanking has to come
 * before the search is built, because the search indexes the image and needs it unchanged from
 * then on. A short picture or an overlong stream leaves through Failed without a program.
 * Otherwise the stream is decoded again and compared with the input.
 */
#include "bitpack/pack.h"

#include <memory>
#include <string>

#include "bitpack/console_text.h"
#include "bitpack/decoder_template.h"
#include "bitpack/encoder.h"
#include "bitpack/format.h"
#include "bitpack/match_search.h"
#include "bitpack/rebuild.h"
#include "bitpack/screen_image.h"
#include "common/raw_picture.h"
#include "compare/rgb_compare.h"

namespace bitpack {

std::string FailureLine(std::string_view why) { return "bitpack: " + std::string(why) + "\n"; }

namespace {

// Clears a partly filled cost map and appends to the console text, so the start text already in it
// stays in front.
packing::PackResult Failed(packing::PackResult result, std::string failure, std::string_view why) {
  result.failure = std::move(failure);
  result.costs = {};
  result.consoleOut += kFailureText;
  result.consoleErr = FailureLine(why);
  result.exitCode = kFailureExit;
  return result;
}

}  // namespace

packing::PackResult PackPicture(std::span<const std::uint8_t> picture,
                                const packing::PackOptions& options) {
  packing::PackResult result;
  result.consoleOut = kStartText;
  auto image = std::make_unique<ScreenImage>();
  if (!LoadScreenImage(picture.data(), picture.size(), image.get()))
    return Failed(std::move(result), "picture too short",
                  std::string(kInputName) + " holds " + std::to_string(picture.size()) +
                      " bytes, fewer than the " + std::to_string(raw::kFileSize) + " of a picture");
  BlankCopyBlocks(image.get());

  const MatchSearch search(*image);
  BitStream stream;
  packing::CostMap* costs = nullptr;
  // The pointer stays null when no costs are wanted, and it also decides below whether the padding
  // bits are counted.
  if (options.wantCosts) {
    costs = &result.costs;
    costs->pixelBits.assign(raw::kPixelCount, 0.0);
  }
  // The limit is in bits: 50014 bytes are 400112 bits.
  const bool fits = CodeScreenImage(*image, search, &stream, 8 * kMaxStreamBytes, costs);
  if (!fits)
    return Failed(std::move(result), "stream over " + std::to_string(kMaxStreamBytes) + " bytes",
                  "the picture needs more than the " + std::to_string(kMaxStreamBytes) +
                      " stream bytes that " + std::string(kOutputName) +
                      " can hold; nothing written");

  // The template plus every stream byte that holds at least one written bit.
  result.program.assign(kDecoderTemplate.begin(), kDecoderTemplate.end());
  result.program.insert(result.program.end(), stream.Bytes().begin(), stream.Bytes().end());
  result.decoderBytes = kDecoderTemplateBytes;
  // The last byte's unused high bits.
  if (costs) costs->otherBits = 8.0 * stream.Bytes().size() - stream.BitCount();

  const std::vector<std::uint8_t> shown =
      RebuildPicture(stream.Bytes().data(), stream.Bytes().size());
  // A mismatch adds a warning but keeps the program and the exit code.
  result.claimedWrongPixels = compare::CountWrongPixels(picture.data(), shown.data());
  if (result.claimedWrongPixels != 0)
    result.consoleErr = "bitpack: warning: " + std::string(kOutputName) + " will not show " +
                        std::string(kInputName) +
                        " exactly: " + std::to_string(result.claimedWrongPixels) +
                        " pixel(s) will come out in the wrong colour\n";
  result.consoleOut += kSuccessText;
  return result;
}

}  // namespace bitpack
