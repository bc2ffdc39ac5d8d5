/*
 * Turns the painted pixels into a token stream and puts the code that decodes it into the same
 * image. The encoding loop searches a token at the current position, writes its bits and steps
 * over its pixels, reporting positions through a buffered counter. The decoder has to come after
 * that loop, because it embeds the final token count.
 */
#include "genpack/pixel_pass.h"

#include <stdexcept>

#include "genpack/bit_routines.h"
#include "genpack/pixel_decoder.h"
#include "genpack/token.h"
#include "genpack/token_search.h"

namespace genpack {

namespace {
// Reading the clock costs more than formatting a number; look at it only
// every so many tokens.
constexpr unsigned kTokensPerClockCheck = 64;
constexpr char kCarriageReturn = '\r';
}  // namespace

ProgressCounter::ProgressCounter(ConsoleSink* sink, std::chrono::milliseconds interval)
    : sink_(sink), interval_(interval), lastFlush_(std::chrono::steady_clock::now()) {
  buffer_.reserve(1 << 16);
}

// Sends what the last interval held back, so the sink must outlive the counter.
ProgressCounter::~ProgressCounter() { Flush(); }

void ProgressCounter::Show(std::uint16_t pos) {
  if (!sink_) return;
  char digits[6];
  int n = 0;
  // Digits come out last first: 305 is stored as 5, 0, 3 and appended backwards. Position 0 still
  // gives one digit.
  do {
    digits[n++] = static_cast<char>('0' + pos % 10);
    pos = static_cast<std::uint16_t>(pos / 10);
  } while (pos != 0);
  while (n > 0) buffer_.push_back(digits[--n]);
  buffer_.push_back(kCarriageReturn);
  if (++sinceClockCheck_ >= kTokensPerClockCheck) {
    sinceClockCheck_ = 0;
    if (std::chrono::steady_clock::now() - lastFlush_ >= interval_) Flush();
  }
}

void ProgressCounter::Flush() {
  if (sink_ && !buffer_.empty()) sink_->Write(buffer_);
  buffer_.clear();
  lastFlush_ = std::chrono::steady_clock::now();
}

PixelPassStatus EncodePixels(CodeImage& image, std::uint16_t& tokenCount, WorkPicture& picture,
                             const PixelPassOptions& options) {
  FindPaintedRange(picture);
  tokenCount = 0;
  std::uint32_t pos = picture.paintStart;
  const std::uint32_t end = picture.paintEnd;
  // An empty range is Done with zero tokens, even when an output error is pending.
  if (pos >= end) return PixelPassStatus::Done;

  if (options.progress) options.progress->Show(static_cast<std::uint16_t>(pos));
  if (options.pendingOutputError != 0) return PixelPassStatus::StoppedByPendingError;

  TokenSearch search(picture.Pixels(), picture.paintEnd);
  for (;;) {
    const Token token = search.Choose(static_cast<std::uint16_t>(pos));
    const std::size_t before = image.DataBits();
    WriteToken(image, token);
    // Matches may run past paintEnd, so the limit is the whole picture. The 32-bit sum cannot
    // wrap, and the check also bounds the pixelBits writes below.
    if (pos + token.length > raw::kPixelCount)
      throw std::logic_error("a token reaches past the last pixel");
    if (options.pixelBits) {
      // A run token of 16 bits over 4 pixels adds 4.0 to each.
      const double share = static_cast<double>(image.DataBits() - before) / token.length;
      for (std::uint32_t i = pos; i < pos + token.length; ++i) options.pixelBits[i] += share;
    }
    pos += token.length;
    ++tokenCount;
    if (pos >= end) break;
    if (options.progress) options.progress->Show(static_cast<std::uint16_t>(pos));
  }
  return PixelPassStatus::Done;
}

PixelPassStatus PackPixels(CodeImage& image, std::uint16_t& tokenCount, WorkPicture& picture,
                           const PixelPassOptions& options) {
  // This call also sets the paintStart used below; a stopped pass emits no decoder.
  const PixelPassStatus status = EncodePixels(image, tokenCount, picture, options);
  if (status != PixelPassStatus::Done) return status;
  EmitPixelDecoder(image, picture.paintStart, tokenCount);
  EmitBitRoutines(image);
  return status;
}

}  // namespace genpack
