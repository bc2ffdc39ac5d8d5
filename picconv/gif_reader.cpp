#include "picconv/gif_reader.h"

#include <gif_lib.h>

#include <algorithm>
#include <cstring>
#include <memory>

#include "picconv/picture_limits.h"

namespace picconv {

namespace {

constexpr int kGraphicsControlLength = 4;
constexpr std::uint8_t kTransparentFlag = 0x01;

// Rows of an interlaced picture come in four passes: every 8th row from 0,
// every 8th from 4, every 4th from 2, every 2nd from 1.
constexpr std::size_t kPassStart[] = {0, 4, 2, 1};
constexpr std::size_t kPassStep[] = {8, 8, 4, 2};

struct Input {
  std::span<const std::uint8_t> bytes;
  std::size_t position = 0;
};

// At the end of the data this returns fewer bytes than asked, down to 0, which giflib takes as a
// read error; that is how a file cut short is noticed.
int ReadBytes(GifFileType* gif, GifByteType* out, int count) {
  Input& input = *static_cast<Input*>(gif->UserData);
  const std::size_t n =
      std::min<std::size_t>(static_cast<std::size_t>(count), input.bytes.size() - input.position);
  if (n > 0) std::memcpy(out, input.bytes.data() + input.position, n);
  input.position += n;
  return static_cast<int>(n);
}

struct Closer {
  void operator()(GifFileType* gif) const {
    int ignored = 0;
    DGifCloseFile(gif, &ignored);
  }
};

std::string Failure(const GifFileType* gif) {
  const char* text = GifErrorString(gif->Error);
  return std::string("bad GIF file: ") + (text ? text : "unknown error");
}

// The row order of the picture's lines as they come in the file.
std::vector<std::size_t> RowOrder(std::size_t height, bool interlaced) {
  std::vector<std::size_t> order;
  if (!interlaced) {
    for (std::size_t y = 0; y < height; ++y) order.push_back(y);
    return order;
  }
  // For a height of 10 the passes give 0, 8, then 4, then 2, 6, then 1, 3, 5, 7, 9, so each row
  // appears once.
  for (std::size_t pass = 0; pass < 4; ++pass)
    for (std::size_t y = kPassStart[pass]; y < height; y += kPassStep[pass]) order.push_back(y);
  return order;
}

// Reads the records after the first picture up to the file's end, skipping
// the data of later pictures and extensions, so that a file cut short is
// refused even where the first picture is whole.
bool ReadToTheEnd(GifFileType* gif) {
  for (;;) {
    GifRecordType type = UNDEFINED_RECORD_TYPE;
    if (DGifGetRecordType(gif, &type) == GIF_ERROR) return false;
    GifByteType* block = nullptr;
    switch (type) {
      case TERMINATE_RECORD_TYPE:
        return true;
      case IMAGE_DESC_RECORD_TYPE: {
        int codeSize = 0;
        if (DGifGetImageDesc(gif) == GIF_ERROR || DGifGetCode(gif, &codeSize, &block) == GIF_ERROR)
          return false;
        // The compressed data must be drained block by block, or the next DGifGetRecordType would
        // take leftover data for a record. giflib sets block to null at the end of the chain.
        while (block != nullptr)
          if (DGifGetCodeNext(gif, &block) == GIF_ERROR) return false;
        break;
      }
      case EXTENSION_RECORD_TYPE: {
        int code = 0;
        if (DGifGetExtension(gif, &code, &block) == GIF_ERROR) return false;
        while (block != nullptr)
          if (DGifGetExtensionNext(gif, &block) == GIF_ERROR) return false;
        break;
      }
      default:
        break;
    }
  }
}

}  // namespace

std::optional<Image> DecodeGif(std::span<const std::uint8_t> file, std::string* error) {
  Input input{file};
  int openError = 0;
  std::unique_ptr<GifFileType, Closer> gif(DGifOpen(&input, ReadBytes, &openError));
  if (!gif) {
    const char* text = GifErrorString(openError);
    *error = openError == D_GIF_ERR_NOT_GIF_FILE
                 ? "not a GIF file"
                 : std::string("bad GIF file: ") + (text ? text : "");
    return std::nullopt;
  }
  const std::size_t width = static_cast<std::size_t>(gif->SWidth);
  const std::size_t height = static_cast<std::size_t>(gif->SHeight);
  if (const std::string refusal = SizeRefusal(width, height); !refusal.empty()) {
    *error = "bad GIF file: its screen: " + refusal;
    return std::nullopt;
  }

  Image image;
  image.width = width;
  image.height = height;
  image.indexed = true;
  for (;;) {
    GifRecordType type = UNDEFINED_RECORD_TYPE;
    if (DGifGetRecordType(gif.get(), &type) == GIF_ERROR) {
      *error = Failure(gif.get());
      return std::nullopt;
    }
    if (type == TERMINATE_RECORD_TYPE) {
      *error = "bad GIF file: it holds no picture";
      return std::nullopt;
    }
    if (type == EXTENSION_RECORD_TYPE) {
      int code = 0;
      GifByteType* block = nullptr;
      if (DGifGetExtension(gif.get(), &code, &block) == GIF_ERROR) {
        *error = Failure(gif.get());
        return std::nullopt;
      }
      if (code == GRAPHICS_EXT_FUNC_CODE && block != nullptr && block[0] >= kGraphicsControlLength)
        image.hadTransparency |= (block[1] & kTransparentFlag) != 0;
      while (block != nullptr)
        if (DGifGetExtensionNext(gif.get(), &block) == GIF_ERROR) {
          *error = Failure(gif.get());
          return std::nullopt;
        }
      continue;
    }
    if (type != IMAGE_DESC_RECORD_TYPE) continue;

    if (DGifGetImageDesc(gif.get()) == GIF_ERROR) {
      *error = Failure(gif.get());
      return std::nullopt;
    }
    const GifImageDesc& desc = gif->Image;
    const ColorMapObject* map = desc.ColorMap ? desc.ColorMap : gif->SColorMap;
    if (map == nullptr || map->ColorCount <= 0) {
      *error = "bad GIF file: the picture has no colour table";
      return std::nullopt;
    }
    for (int i = 0; i < map->ColorCount && i < static_cast<int>(kMaxPaletteEntries); ++i)
      image.palette.push_back({map->Colors[i].Red, map->Colors[i].Green, map->Colors[i].Blue});
    const std::size_t left = static_cast<std::size_t>(desc.Left);
    const std::size_t top = static_cast<std::size_t>(desc.Top);
    const std::size_t frameWidth = static_cast<std::size_t>(desc.Width);
    const std::size_t frameHeight = static_cast<std::size_t>(desc.Height);
    if (desc.Left < 0 || desc.Top < 0 || frameWidth == 0 || frameHeight == 0 ||
        left + frameWidth > width || top + frameHeight > height) {
      *error = "bad GIF file: the picture lies outside its screen";
      return std::nullopt;
    }
    const std::size_t background = static_cast<std::size_t>(gif->SBackGroundColor);
    image.pixels.assign(width * height, background < image.palette.size()
                                            ? static_cast<std::uint8_t>(background)
                                            : 0);
    std::vector<GifPixelType> line(frameWidth);
    for (std::size_t y : RowOrder(frameHeight, desc.Interlace)) {
      if (DGifGetLine(gif.get(), line.data(), static_cast<int>(frameWidth)) == GIF_ERROR) {
        *error = Failure(gif.get());
        return std::nullopt;
      }
      for (std::size_t x = 0; x < frameWidth; ++x) {
        if (line[x] >= image.palette.size()) {
          *error = "bad GIF file: pixel index " + std::to_string(line[x]) +
                   " beyond its colour table of " + std::to_string(image.palette.size()) +
                   " entries";
          return std::nullopt;
        }
        image.pixels[(top + y) * width + left + x] = line[x];
      }
    }
    if (!ReadToTheEnd(gif.get())) {
      *error = Failure(gif.get());
      return std::nullopt;
    }
    return image;
  }
}

}  // namespace picconv
