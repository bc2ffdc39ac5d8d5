// lzwpack: packs velk.raw into entry.com, a DOS program that shows it, with
// GIF-style LZW codes behind a 302-byte 80186 decoder.
#include <cstdio>
#include <string>
#include <vector>

#include "lzwpack/lzwpack_core.h"
#include "platform/dos_file.h"

namespace {

constexpr const char* kInputName = "velk.raw";
constexpr const char* kOutputName = "entry.com";
constexpr std::size_t kOutputBufferBytes = 8192;

// The files in the current directory and the console. entry.com is written
// through a buffer, in file order as the bytes arrive.
class FileHost : public lzwpack::PackHost {
 public:
  void Print(std::string_view consoleBytes) override {
    std::fwrite(consoleBytes.data(), 1, consoleBytes.size(), stdout);
    std::fflush(stdout);
  }

  bool ReadPicture(std::uint8_t* picture, std::size_t capacity, int* dosError) override {
    dosfs::File in = dosfs::OpenForRead(kInputName, dosError);
    if (!in.IsOpen()) return false;
    return in.Read(picture, capacity, dosError) >= 0;
  }

  bool CreateOutput(int* dosError) override {
    out_ = dosfs::CreateForWrite(kOutputName, dosError);
    if (!out_.IsOpen()) return false;
    path_ = out_.Path();
    buffer_.reserve(kOutputBufferBytes);
    return true;
  }

  void Write(const std::uint8_t* bytes, std::size_t count) override {
    if (writeError_ != 0) return;
    if (buffer_.size() + count > kOutputBufferBytes) Flush();
    if (count >= kOutputBufferBytes) {
      if (!out_.Write(bytes, count, &writeError_) && writeError_ == 0) writeError_ = lzwpack::kDosWriteFault;
      return;
    }
    buffer_.insert(buffer_.end(), bytes, bytes + count);
  }

  bool CloseOutput(int* dosError) override {
    Flush();
    int closeError = 0;
    const bool closed = out_.Close(&closeError);
    if (writeError_ == 0 && !closed) writeError_ = closeError == 0 ? lzwpack::kDosWriteFault : closeError;
    *dosError = writeError_;
    return writeError_ == 0;
  }

  void RemoveOutput() override { dosfs::Remove(path_); }

 private:
  void Flush() {
    if (writeError_ == 0 && !buffer_.empty() && !out_.Write(buffer_.data(), buffer_.size(), &writeError_) &&
        writeError_ == 0)
      writeError_ = lzwpack::kDosWriteFault;
    buffer_.clear();
  }

  dosfs::File out_;
  std::string path_;
  std::vector<std::uint8_t> buffer_;
  int writeError_ = 0;
};

}  // namespace

int main() {
  FileHost host;
  return lzwpack::RunLzwpack(host).exitStatus;
}
