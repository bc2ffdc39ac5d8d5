/*
 * Runs the whole packing job against an abstract PackHost, which supplies the input and takes the
 * console text and output bytes. RunLzwpack reads, creates the output, then writes stub, palette,
 * code stream and trailer in that order, and only afterwards learns whether the size allows the
 * result to be kept. PackPicture runs the same flow over a MemoryHost, so a run in memory takes
 * the same decisions as one on files.
 */
#include "lzwpack/lzwpack_core.h"

#include <algorithm>
#include <cstring>

#include "common/mode13h.h"
#include "common/raw_picture.h"
#include "compare/rgb_compare.h"
#include "lzwpack/console_text.h"
#include "lzwpack/decoder_stub.h"
#include "lzwpack/lzw_encoder.h"

namespace lzwpack {

void MemorySink::Write(const std::uint8_t* data, std::size_t count) {
  bytes.insert(bytes.end(), data, data + count);
}

// 16768 still passes: loaded from offset 22Eh, that many bytes end just below 43AEh, where the
// decoder's prefix table begins.
bool FitsSizeLimit(std::int32_t compressedSize) { return compressedSize < kMaxCompressedSize + 1; }

std::vector<std::uint8_t> ShownPicture(std::span<const std::uint8_t> picture) {
  std::vector<std::uint8_t> shown(picture.begin(), picture.end());
  // Indexes the copy without a bounds check, so `picture` must reach the end of the palette;
  // RunLzwpack passes its full-size buffer.
  for (std::size_t i = 0; i < raw::kPaletteBytes; ++i) shown[raw::kPaletteOffset + i] &= mode13h::kDacValueMask;
  return shown;
}

namespace {

void Say(PackHost& host, std::string_view text) { host.Print(ConsoleBytes(text)); }

RunReport Failed(Outcome outcome, int status, std::int32_t size = 0) { return {outcome, status, size}; }

}  // namespace

RunReport RunLzwpack(PackHost& host) {
  Say(host, kReadingText);
  // The zero fill is what pads a short picture, since a host overwrites only the bytes it has.
  std::vector<std::uint8_t> picture(raw::kFileSize, 0);
  int error = 0;
  if (!host.ReadPicture(picture.data(), picture.size(), &error)) {
    Say(host, CannotReadText(error));
    return Failed(Outcome::kCannotRead, error);
  }

  Say(host, kCompressingText);
  // Nothing exists to remove yet, so this failure returns at once; later failures must discard the
  // output first.
  if (!host.CreateOutput(&error)) return Failed(Outcome::kCannotCreate, error);

  Say(host, kWritingStubText);
  host.Write(LzwDecoderStub.data(), LzwDecoderStub.size());

  Say(host, kWritingPaletteText);
  LzwEncoder encoder;
  encoder.writer.output = &host;
  host.Write(picture.data() + raw::kPaletteOffset, raw::kPaletteBytes);
  // The palette went straight to the host, past the writer's own counting, so the count has to
  // start at its 768 bytes.
  encoder.writer.CompressedSize = raw::kPaletteBytes;

  Say(host, kInitializingText);
  if (!StartEncoder(encoder)) {
    Say(host, NoTableMemoryText());
    // The output is closed before it is removed, as RemoveOutput expects. The result of closing is
    // ignored because the run has already failed with status 8.
    host.CloseOutput(&error);
    host.RemoveOutput();
    return Failed(Outcome::kNoTableMemory, kDosNotEnoughMemory);
  }

  Say(host, kEncodingText);
  EncodeLzwStream(encoder, picture.data() + raw::kPixelOffset, raw::kPixelCount);

  PutRawByte(encoder.writer, kTrailerByte);
  const std::int32_t size = encoder.writer.CompressedSize;
  if (!host.CloseOutput(&error)) {
    // A failure must not end with status 0, which stands for a kept file, so an error without a
    // number becomes a write fault.
    if (error == 0) error = kDosWriteFault;
    Say(host, CannotWriteText(error));
    host.RemoveOutput();
    return Failed(Outcome::kWriteFailed, error, size);
  }

  if (FitsSizeLimit(size)) {
    if (!host.KeepOutput(&error)) {
      if (error == 0) error = kDosWriteFault;
      Say(host, CannotWriteText(error));
      host.RemoveOutput();
      return Failed(Outcome::kWriteFailed, error, size);
    }
    Say(host, SuccessText(size));
    Say(host, kGeneratedText);
    RunReport report{Outcome::kGenerated, 0, size};
    report.wrongPixels = compare::CountWrongPixels(picture.data(), ShownPicture(picture).data());
    return report;
  }
  Say(host, kTooLargeText);
  Say(host, TooLargeSizeText(size));
  host.RemoveOutput();
  return {Outcome::kTooLarge, kTooLargeStatus, size};
}

namespace {

// Keeps only references to the input and to the result, so both must outlive the host.
class MemoryHost : public PackHost {
 public:
  MemoryHost(std::span<const std::uint8_t> velkRaw, PackResult& result)
      : velkRaw_(velkRaw), result_(result) {}

  void Print(std::string_view consoleBytes) override { result_.console += consoleBytes; }
  bool ReadPicture(std::uint8_t* picture, std::size_t capacity, int*) override {
    const std::size_t n = std::min(capacity, velkRaw_.size());
    // The test for zero keeps an empty span, whose data pointer may be null, away from memcpy.
    if (n > 0) std::memcpy(picture, velkRaw_.data(), n);
    return true;
  }
  bool CreateOutput(int*) override {
    result_.entryCom.clear();
    result_.entryCom.reserve(kStubSize + kMaxCompressedSize + 1);
    result_.fileKept = false;
    return true;
  }
  void Write(const std::uint8_t* bytes, std::size_t count) override {
    result_.entryCom.insert(result_.entryCom.end(), bytes, bytes + count);
  }
  bool CloseOutput(int*) override { return true; }
  bool KeepOutput(int*) override {
    result_.fileKept = true;
    return true;
  }
  // Only the flag is cleared; the bytes stay in entryCom so that a caller can inspect a rejected
  // file.
  void RemoveOutput() override { result_.fileKept = false; }

 private:
  std::span<const std::uint8_t> velkRaw_;
  PackResult& result_;
};

}  // namespace

PackResult PackPicture(std::span<const std::uint8_t> velkRaw) {
  PackResult result;
  MemoryHost host(velkRaw, result);
  const RunReport report = RunLzwpack(host);
  result.outcome = report.outcome;
  result.exitStatus = report.exitStatus;
  result.compressedSize = report.compressedSize;
  result.wrongPixels = report.wrongPixels;
  return result;
}

}  // namespace lzwpack
