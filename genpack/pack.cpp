/*
 * Runs the packer on a picture held in memory and returns its result, handing progress text to the
 * caller's callback when there is one. A picture that is too short is turned away with the
 * run-time error text before any packing starts.
 */
#include "genpack/pack.h"

#include <string>

#include "common/raw_picture.h"
#include "genpack/driver.h"
#include "genpack/picture_file.h"

namespace genpack {

namespace {

class ProgressSink : public ConsoleSink {
 public:
  explicit ProgressSink(const packing::PackOptions& options) : options_(options) {}
  void Write(std::string_view bytes) override {
    if (options_.progress) options_.progress(bytes);
  }

 private:
  // Held by reference, so the options must outlive the sink.
  const packing::PackOptions& options_;
};

}  // namespace

packing::PackResult PackPicture(std::span<const std::uint8_t> picture,
                                const packing::PackOptions& options) {
  if (picture.size() < raw::kFileSize) {
    packing::PackResult result;
    result.failure = "picture too short";
    result.exitCode = kShortRead;
    result.consoleOut = RuntimeErrorReport(kShortRead, "reading velk.raw");
    return result;
  }
  ProgressSink sink(options);
  RunOptions run;
  run.console = options.progress ? &sink : nullptr;
  run.wantCosts = options.wantCosts;
  return RunPacker(picture, run).result;
}

}  // namespace genpack
