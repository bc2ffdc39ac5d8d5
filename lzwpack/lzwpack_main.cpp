// lzwpack: packs velk.raw into entry.com, a DOS program that shows it, with
// GIF-style LZW codes behind a 302-byte 80186 decoder.
#include <cstdio>
#include <string>
#include <vector>

#include "lzwpack/console_text.h"
#include "lzwpack/lzwpack_core.h"
#include "platform/dos_file.h"

namespace {

constexpr const char* kInputName = "velk.raw";
constexpr const char* kOutputName = "entry.com";
constexpr std::size_t kOutputBufferBytes = 8192;

void Explain(const dosfs::Error& error) { std::fprintf(stderr, "lzwpack: %s\n", error.text.c_str()); }

// The files in the current directory and the console. entry.com is written
// through a buffer, in file order as the bytes arrive, to a temporary file
// beside it that takes its name only when the result is kept.
class FileHost : public lzwpack::PackHost {
 public:
  void Print(std::string_view consoleBytes) override {
    std::fwrite(consoleBytes.data(), 1, consoleBytes.size(), stdout);
    std::fflush(stdout);
  }

  bool ReadPicture(std::uint8_t* picture, std::size_t capacity, int* dosError) override {
    dosfs::Error error;
    dosfs::File in = dosfs::OpenForRead(kInputName, &error);
    if (!in.IsOpen()) {
      Explain(error);
      *dosError = error.dos;
      return false;
    }
    return in.Read(picture, capacity, dosError) >= 0;
  }

  bool CreateOutput(int* dosError) override {
    dosfs::Error error;
    out_ = dosfs::BeginReplacement(kOutputName, &error);
    if (!out_.IsOpen()) {
      Explain(error);
      *dosError = error.dos;
      return false;
    }
    buffer_.reserve(kOutputBufferBytes);
    return true;
  }

  void Write(const std::uint8_t* bytes, std::size_t count) override {
    if (buffer_.size() + count > kOutputBufferBytes) Flush();
    if (count >= kOutputBufferBytes) {
      out_.Write(bytes, count, &error_);
      return;
    }
    buffer_.insert(buffer_.end(), bytes, bytes + count);
  }

  bool CloseOutput(int* dosError) override {
    Flush();
    *dosError = error_.dos;
    return error_.dos == 0;
  }

  bool KeepOutput(int* dosError) override {
    if (out_.Commit(&error_)) return true;
    *dosError = error_.dos;
    return false;
  }

  void RemoveOutput() override {
    if (error_.dos != 0) Explain(error_);
    out_.Discard();
  }

 private:
  void Flush() {
    if (!buffer_.empty()) out_.Write(buffer_.data(), buffer_.size(), &error_);
    buffer_.clear();
  }

  dosfs::FileReplacement out_;
  std::vector<std::uint8_t> buffer_;
  dosfs::Error error_;  // the first failure of a write, close or rename
};

}  // namespace

int main() {
  FileHost host;
  const lzwpack::RunReport report = lzwpack::RunLzwpack(host);
  if (report.outcome == lzwpack::Outcome::kGenerated && report.wrongPixels != 0)
    std::fputs(lzwpack::InexactWarningText(report.wrongPixels).c_str(), stderr);
  return report.exitStatus;
}
