#include "picconv/load_picture.h"

#include <new>

namespace picconv {

namespace {

platform::Error Refusal(int dos, const std::string& text) {
  platform::Error error;
  error.dos = dos;
  error.text = text;
  if (dos != 0)
    error.text += " (DOS error " + std::to_string(dos) + ", " + platform::DosErrorName(dos) + ")";
  return error;
}

}  // namespace

std::optional<Bytes> ReadPictureFile(const std::string& path, platform::Error* error) {
  Bytes bytes;
  if (!platform::ReadFile(path, kMaxInputBytes, &bytes, error)) return std::nullopt;
  if (bytes.size() > kMaxInputBytes) {
    *error = Refusal(platform::kNotEnoughMemory, path + " is larger than picconv reads (" +
                                                     std::to_string(kMaxInputBytes >> 20) + " MB)");
    return std::nullopt;
  }
  return bytes;
}

std::optional<Bytes> LoadPicture(const std::string& path, const ConvertOptions& options,
                                 RawFiles rawFiles, Notes* notes, platform::Error* error) {
  const std::optional<Format> format = FormatOf(path);
  const bool drawing = format && *format != Format::kRaw;
  if (!format && rawFiles == RawFiles::kConverted) {
    *error = Refusal(0, path + ": not a .raw, .png, .gif or .pcx name");
    return std::nullopt;
  }
  try {
    std::optional<Bytes> file = ReadPictureFile(path, error);
    if (!file) return std::nullopt;
    std::string why;
    if (!drawing && rawFiles == RawFiles::kAsTheyAre) {
      if (CheckRawSize(*file, &why)) return file;
      *error = Refusal(0, path + ": " + why + "; a drawing is named .png, .gif or .pcx");
      return std::nullopt;
    }
    std::optional<Image> image = DecodeFile(*file, *format, &why);
    file.reset();
    std::optional<Bytes> raw;
    if (image) raw = ToRawPicture(*image, options, notes, &why);
    if (!raw) *error = Refusal(0, path + ": " + why);
    return raw;
  } catch (const std::bad_alloc&) {
    *error = Refusal(platform::kNotEnoughMemory, path + ": not enough memory for its picture");
    return std::nullopt;
  }
}

}  // namespace picconv
