// lzwpack: packs velk.raw into entry.com, a DOS program that shows it, with
// GIF-style LZW codes behind a 302-byte 80186 decoder.
//
// The core gives the whole run's text; the file steps come between its
// lines where the program takes them: velk.raw is read after the first line,
// entry.com is created after the second (a failure ends the run there, with
// the DOS error as status) and written at the end, and a result that is not
// kept is deleted again.
#include <string>
#include <string_view>
#include <vector>

#include "common/raw_picture.h"
#include "lzwpack/console_text.h"
#include "lzwpack/pack.h"
#include "platform/console.h"
#include "platform/dos_file.h"

namespace {

using namespace lzwpack;

// The first `lines` lines of `text` (CR LF line ends).
std::string_view FirstLines(std::string_view text, int lines) {
  std::size_t end = 0;
  for (int i = 0; i < lines && end < text.size(); ++i) {
    const std::size_t lf = text.find('\n', end);
    end = lf == std::string_view::npos ? text.size() : lf + 1;
  }
  return text.substr(0, end);
}

int Run() {
  const std::string reading = ConsoleBytes(kReadingText);
  dosfs::WriteOut(reading);
  std::vector<std::uint8_t> picture;
  int error = 0;
  if (!dosfs::ReadFile(kInputName, raw::kFileSize, &picture, &error)) {
    dosfs::WriteOut(ConsoleBytes(CannotReadText(error)));
    return error;
  }

  const packing::PackResult packed = PackPicture(picture);
  const std::string_view text(packed.consoleOut);
  const std::string_view started = FirstLines(text, 2);
  dosfs::WriteOut(started.substr(reading.size()));

  dosfs::File out = dosfs::CreateForWrite(kOutputName, &error);
  if (!out.IsOpen()) return error;
  const std::string path = out.Path();
  bool written = out.Write(packed.program.data(), packed.program.size(), &error);
  if (!written && error == 0) error = kDosWriteFault;
  int closeError = 0;
  if (!out.Close(&closeError) && written) {
    written = false;
    error = closeError == 0 ? kDosWriteFault : closeError;
  }
  if (!written) {
    // The progress lines up to the stream, then why nothing was left.
    const std::string progress = reading + ConsoleBytes(kCompressingText) +
                                 ConsoleBytes(kWritingStubText) +
                                 ConsoleBytes(kWritingPaletteText) +
                                 ConsoleBytes(kInitializingText) + ConsoleBytes(kEncodingText);
    dosfs::WriteOut(std::string_view(progress).substr(started.size()));
    dosfs::WriteOut(ConsoleBytes(CannotWriteText(error)));
    dosfs::Remove(path);
    return error;
  }
  dosfs::WriteOut(text.substr(started.size()));
  if (!packed.Produced()) dosfs::Remove(path);
  return packed.exitCode;
}

}  // namespace

int main() { return Run(); }
