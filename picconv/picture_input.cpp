#include "picconv/picture_input.h"

#include <array>
#include <filesystem>
#include <system_error>

#include "common/raw_picture.h"
#include "picconv/convert.h"
#include "platform/dos_file.h"

namespace picconv {

namespace {

// Drawings larger than this are refused unread (as picconv refuses them).
constexpr std::size_t kMaxDrawingBytes = 64u << 20;

}  // namespace

std::optional<std::vector<std::uint8_t>> ReadPictureInput(const std::string& path,
                                                          std::vector<std::string>* notes,
                                                          std::string* error) {
  const std::optional<Format> format = FormatOf(path);
  const bool drawing = format && *format != Format::kRaw;
  std::vector<std::uint8_t> bytes;
  platform::Error fileError;
  if (!platform::ReadFile(path, drawing ? kMaxDrawingBytes : raw::kFileSize, &bytes, &fileError)) {
    *error = fileError.text;
    return std::nullopt;
  }
  if (!drawing) {
    if (bytes.size() == raw::kFileSize) return bytes;
    // The read stops one byte past a picture's size; a longer file's size
    // is asked of the file system.
    std::error_code unknown;
    const auto onDisk = std::filesystem::file_size(platform::ResolveName(path), unknown);
    const std::string size = bytes.size() <= raw::kFileSize ? std::to_string(bytes.size())
                             : unknown ? "more than " + std::to_string(raw::kFileSize)
                                       : std::to_string(onDisk);
    *error = path + " holds " + size + " bytes; a raw picture holds exactly " +
             std::to_string(raw::kFileSize) +
             " (a 256-colour palette and 320x200 pixels), and a drawing is named .png, .gif "
             "or .pcx";
    return std::nullopt;
  }
  if (bytes.size() > kMaxDrawingBytes) {
    *error = path + " is larger than " + std::to_string(kMaxDrawingBytes >> 20) + " MB";
    return std::nullopt;
  }
  std::string why;
  std::optional<Image> image = DecodeFile(bytes, *format, &why);
  std::optional<std::vector<std::uint8_t>> picture;
  if (image) picture = ToRawPicture(*image, ConvertOptions{}, notes, &why);
  if (!picture) {
    *error = path + ": " + why;
    return std::nullopt;
  }
  return picture;
}

std::vector<unsigned> EntriesAboveDacRange(const std::vector<std::uint8_t>& picture) {
  std::array<bool, raw::kPaletteEntries> used{};
  for (std::size_t i = 0; i < raw::kPixelCount; ++i) used[picture[raw::kPixelOffset + i]] = true;
  std::vector<unsigned> entries;
  for (unsigned e = 0; e < raw::kPaletteEntries; ++e) {
    if (!used[e]) continue;
    for (std::size_t c = 0; c < raw::kBytesPerEntry; ++c)
      if (picture[raw::kPaletteOffset + e * raw::kBytesPerEntry + c] > raw::kMaxDacValue) {
        entries.push_back(e);
        break;
      }
  }
  return entries;
}

std::string DescribeEntriesAboveDacRange(const std::vector<unsigned>& entries, std::size_t shown) {
  std::string text = entries.size() == 1 ? "entry " : "entries ";
  for (std::size_t i = 0; i < entries.size() && i < shown; ++i) {
    if (i > 0) text += i + 1 == entries.size() ? " and " : ", ";
    text += std::to_string(entries[i]);
  }
  if (entries.size() > shown) text += " and " + std::to_string(entries.size() - shown) + " more";
  return text;
}

}  // namespace picconv
