/*
 * Builds the complete output in memory first and judges it afterwards. BuildEntryFile pads or cuts
 * the picture, then sends stub, palette, codes and trailer into one MemorySink; PackPicture turns
 * its result into console text, an exit code and, if the size fits, a program. The console lines
 * are therefore put together after the work they describe, in the order a step-by-step run would
 * print them.
 */
#include "lzwpack/pack.h"

#include <algorithm>
#include <string>
#include <vector>

#include "common/raw_picture.h"
#include "common/vga_dac.h"
#include "compare/rgb_compare.h"
#include "lzwpack/console_text.h"
#include "lzwpack/decoder_stub.h"
#include "lzwpack/entry_file.h"
#include "lzwpack/format.h"
#include "lzwpack/lzw_encoder.h"

namespace lzwpack {

namespace detail {

EntryFile BuildEntryFile(std::span<const std::uint8_t> picture, double* pixelBits) {
  // The name before :: is looked up only among namespaces and types, so raw::kFileSize still means
  // the namespace although the vector is also called raw.
  std::vector<std::uint8_t> raw(raw::kFileSize, 0);
  std::copy_n(picture.begin(), std::min(picture.size(), raw.size()), raw.begin());

  EntryFile file;
  MemorySink sink;
  sink.bytes.reserve(kStubSize + kMaxCompressedSize + 1);
  sink.Write(LzwDecoderStub.data(), LzwDecoderStub.size());

  LzwEncoder encoder;
  encoder.writer.output = &sink;
  sink.Write(raw.data() + raw::kPaletteOffset, raw::kPaletteBytes);
  // The sink took the palette directly, so its 768 bytes are entered here by hand; the stub stays
  // uncounted.
  encoder.writer.CompressedSize = raw::kPaletteBytes;
  CodeCosts costs{pixelBits, 0.0};
  // The encoder keeps a pointer to this local, which has to live until the stream is finished.
  if (pixelBits) encoder.costs = &costs;

  if (!StartEncoder(encoder)) {
    file.tableAllocated = false;
  } else {
    EncodeLzwStream(encoder, raw.data() + raw::kPixelOffset, raw::kPixelCount);
    // Must follow EncodeLzwStream, which has flushed the last sub-block and written the
    // zero-length block.
    PutRawByte(encoder.writer, kTrailerByte);
    // The zero-length block and the trailer are a byte each.
    file.otherBits = costs.otherBits + encoder.writer.framingBits + 8.0 + 8.0;
  }
  file.compressedSize = encoder.writer.CompressedSize;
  file.bytes = std::move(sink.bytes);
  return file;
}

}  // namespace detail

namespace {

void Say(packing::PackResult& result, std::string_view text) {
  result.consoleOut += ConsoleBytes(text);
}

}  // namespace

packing::PackResult PackPicture(std::span<const std::uint8_t> picture,
                                const packing::PackOptions& options) {
  packing::PackResult result;
  std::vector<double> pixelBits;
  // Sized before its address is handed out and not resized afterwards, since the encoder adds into
  // it through a bare pointer.
  if (options.wantCosts) pixelBits.assign(raw::kPixelCount, 0.0);
  detail::EntryFile file =
      detail::BuildEntryFile(picture, options.wantCosts ? pixelBits.data() : nullptr);

  // lzwpack_main.cpp prints the first two texts itself and cuts their length off consoleOut, so
  // these must stay first and in this order.
  for (std::string_view text :
       {kReadingText, kCompressingText, kWritingStubText, kWritingPaletteText, kInitializingText})
    Say(result, text);
  if (!file.tableAllocated) {
    Say(result, NoTableMemoryText());
    result.failure = "no memory for the code table";
    result.exitCode = kDosNotEnoughMemory;
    return result;
  }
  Say(result, kEncodingText);
  // An oversized file returns here with `program` still empty; its bytes are dropped with `file`.
  if (!FitsSizeLimit(file.compressedSize)) {
    Say(result, kTooLargeText);
    Say(result, TooLargeSizeText(file.compressedSize));
    result.failure = "too large: " + std::to_string(file.compressedSize) + " > " +
                     std::to_string(kMaxCompressedSize) + " bytes";
    result.exitCode = kTooLargeStatus;
    return result;
  }
  Say(result, SuccessText(file.compressedSize));
  Say(result, kGeneratedText);
  result.program = std::move(file.bytes);
  result.decoderBytes = kStubSize;

  // The stub sends the palette to the DAC as it stands, which keeps six bits.
  std::vector<std::uint8_t> asGiven(raw::kFileSize, 0), shown;
  // Padded and cut just as in BuildEntryFile, so the count is taken on the picture that was really
  // packed.
  std::copy_n(picture.begin(), std::min(picture.size(), asGiven.size()), asGiven.begin());
  shown = asGiven;
  for (std::size_t i = 0; i < raw::kPaletteBytes; ++i)
    shown[raw::kPaletteOffset + i] = vga::DacValue(shown[raw::kPaletteOffset + i]);
  result.claimedWrongPixels = compare::CountWrongPixels(asGiven.data(), shown.data());
  if (result.claimedWrongPixels != 0)
    result.consoleErr = InexactWarningText(result.claimedWrongPixels);

  // Pixel, palette and other bits add up to 8 times the compressed size, apart from rounding; the
  // stub is reported separately in decoderBytes.
  if (options.wantCosts) {
    result.costs.pixelBits = std::move(pixelBits);
    result.costs.paletteBits = 8.0 * raw::kPaletteBytes;
    result.costs.otherBits = file.otherBits;
  }
  return result;
}

}  // namespace lzwpack
