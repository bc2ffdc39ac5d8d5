/*
 * Reads a picture's palette and pixels from disk into one buffer supplied by the caller, and turns
 * the first failure into an error number and a place text for the report.
 */
#include "genpack/picture_file.h"

#include <utility>

#include "common/raw_picture.h"
#include "platform/dos_file.h"

namespace genpack {

namespace {

FileFault Fault(int number, std::string_view what, std::string_view name, std::string reason = "") {
  return {number, std::string(what) + " " + std::string(name), std::move(reason)};
}

}  // namespace

FileFault LoadPicture(std::string_view name, std::uint8_t* picture) {
  platform::Error openError;
  platform::File file = platform::OpenForRead(name, &openError);
  if (!file.IsOpen()) return Fault(openError.dos, "opening", name, openError.text);
  int error = 0;
  struct Part {
    std::size_t offset, size;
  };
  // The offsets apply to the buffer only; the file is read straight through, so its palette must
  // come before its pixels.
  for (const Part part :
       {Part{raw::kPaletteOffset, raw::kPaletteBytes}, Part{raw::kPixelOffset, raw::kPixelCount}}) {
    const long got = file.Read(picture + part.offset, part.size, &error);
    if (got < 0) return Fault(kShortRead, "reading", name);  // a disk read error
    if (static_cast<std::size_t>(got) != part.size) return Fault(kShortRead, "reading", name);
  }
  if (!file.Close(&error)) return Fault(error, "closing", name);
  return {};
}

}  // namespace genpack
