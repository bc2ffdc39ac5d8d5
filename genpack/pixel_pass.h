// The pixel pass: code the painted range as tokens, then emit the token loop
// and the closing block of bit routines.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>

#include "genpack/asm/code_image.h"
#include "genpack/console.h"
#include "genpack/work_picture.h"

namespace genpack {

// The progress counter: once per token, before its search, the position in
// decimal followed by a carriage return (no line feed), so the number is
// rewritten in place. The bytes are gathered in a buffer and handed to the
// sink at most once per interval, and always on Flush.
class ProgressCounter {
 public:
  explicit ProgressCounter(ConsoleSink* sink,
                           std::chrono::milliseconds interval = std::chrono::milliseconds(50));
  ~ProgressCounter();
  ProgressCounter(const ProgressCounter&) = delete;
  ProgressCounter& operator=(const ProgressCounter&) = delete;

  void Show(std::uint16_t pos);
  void Flush();

 private:
  ConsoleSink* sink_;
  std::chrono::milliseconds interval_;
  std::chrono::steady_clock::time_point lastFlush_;
  std::string buffer_;
  unsigned sinceClockCheck_ = 0;
};

struct PixelPassOptions {
  ProgressCounter* progress = nullptr;
  // A DOS error number still pending from creating the output file, or 0.
  // It stops the pass right after its first progress output.
  int pendingOutputError = 0;
  // When given (one entry per pixel): every token's bits, spread evenly over
  // the pixels it produces, are added here.
  double* pixelBits = nullptr;
};

enum class PixelPassStatus { Done, StoppedByPendingError };

// Finds the painted range, then chooses and writes one token after another
// from paintStart on, counting them in `tokenCount`.
PixelPassStatus EncodePixels(CodeImage& image, std::uint16_t& tokenCount, WorkPicture& picture,
                             const PixelPassOptions& options = {});

// EncodePixels, then the token loop with paintStart and tokenCount, then the
// exit sequence and bit routines.
PixelPassStatus PackPixels(CodeImage& image, std::uint16_t& tokenCount, WorkPicture& picture,
                           const PixelPassOptions& options = {});

}  // namespace genpack
