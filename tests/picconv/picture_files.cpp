#include "tests/picconv/picture_files.h"

#include <gif_lib.h>
#include <png.h>

#include <csetjmp>
#include <stdexcept>

namespace picconv_test {

namespace {

// libpng requires an error handler not to return, so this one leaves by a jump to the setjmp in
// WritePng. The message is copied first, into the string that WritePng registered, because that
// string outlives the jump.
void PngFailed(png_structp png, png_const_charp message) {
  *static_cast<std::string*>(png_get_error_ptr(png)) = message;
  png_longjmp(png, 1);
}

void PngAppend(png_structp png, png_bytep data, std::size_t n) {
  auto* out = static_cast<Bytes*>(png_get_io_ptr(png));
  out->insert(out->end(), data, data + n);
}

// The default also serves palette pictures, whose single channel is the index.
int Channels(int colourType) {
  switch (colourType) {
    case PNG_COLOR_TYPE_GRAY:
      return 1;
    case PNG_COLOR_TYPE_GRAY_ALPHA:
      return 2;
    case PNG_COLOR_TYPE_RGB:
      return 3;
    case PNG_COLOR_TYPE_RGB_ALPHA:
      return 4;
    default:
      return 1;
  }
}

// giflib takes a return value other than n as a failed write, so the full count is returned once
// the bytes are in.
int GifAppend(GifFileType* gif, const GifByteType* data, int n) {
  auto* out = static_cast<Bytes*>(gif->UserData);
  out->insert(out->end(), data, data + n);
  return n;
}

// An empty list gives a null map, which giflib takes as no colour map at all. A list of, say, 3
// colours throws, as GIF stores a map's size as a power of two. The caller frees the map.
ColorMapObject* MakeMap(const std::vector<Rgb>& colours) {
  if (colours.empty()) return nullptr;
  std::vector<GifColorType> entries;
  for (const Rgb& c : colours) entries.push_back({c.r, c.g, c.b});
  ColorMapObject* map = GifMakeMapObject(static_cast<int>(entries.size()), entries.data());
  if (map == nullptr)
    throw std::runtime_error("GifMakeMapObject: a colour count that is not a power of two");
  return map;
}

void Check(bool ok, const char* what) {
  if (!ok) throw std::runtime_error(std::string("WriteGif: ") + what);
}

// PCX run-length coding: runs of up to 63, and a lone byte of C0h or more
// as a run of one.
void CodeRuns(const std::uint8_t* data, std::size_t n, Bytes* out) {
  // Three bytes 05 become C3 05, a lone 05 stays as it is, and a lone C5 becomes C1 C5, since a
  // reader would otherwise take it for a run count. Seventy equal bytes become a run of 63 and a
  // run of 7, because the count has only the low six bits.
  for (std::size_t i = 0; i < n;) {
    std::size_t run = 1;
    while (i + run < n && run < 63 && data[i + run] == data[i]) ++run;
    if (run > 1 || data[i] >= 0xC0) out->push_back(static_cast<std::uint8_t>(0xC0 | run));
    out->push_back(data[i]);
    i += run;
  }
}

}  // namespace

Bytes WritePng(const PngSpec& layout) {
  const int channels = Channels(layout.colourType);
  // Rounded up to whole bytes: 13 samples of 4 bits are 52 bits and take 7 bytes. The unused bits
  // at the end of a row stay zero.
  const std::size_t rowBytes = (layout.width * channels * layout.bitDepth + 7) / 8;
  std::vector<Bytes> rows(layout.height, Bytes(rowBytes, 0));
  for (std::size_t y = 0; y < layout.height; ++y)
    for (std::size_t s = 0; s < layout.width * channels; ++s) {
      // at() throws when the description holds fewer samples than width, height and channels call
      // for.
      const std::uint16_t v = layout.samples.at(y * layout.width * channels + s);
      Bytes& row = rows[y];
      if (layout.bitDepth == 16) {
        // PNG stores 16-bit samples high byte first.
        row[2 * s] = static_cast<std::uint8_t>(v >> 8);
        row[2 * s + 1] = static_cast<std::uint8_t>(v);
      } else {
        const std::size_t bit = s * layout.bitDepth;
        // The leftmost sample takes the highest bits. At 4 bits, sample 0 is shifted by 4 and
        // sample 1 by 0 within the same byte. Each value must fit the bit depth, or its extra bits
        // run into the neighbouring sample.
        row[bit / 8] |= static_cast<std::uint8_t>(v << (8 - layout.bitDepth - bit % 8));
      }
    }
  std::vector<png_bytep> rowPointers;
  for (Bytes& row : rows) rowPointers.push_back(row.data());
  std::vector<png_color> entries;
  for (const Rgb& c : layout.palette) entries.push_back({c.r, c.g, c.b});
  Bytes out;
  std::string error;

  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &error, PngFailed, nullptr);
  png_infop info = png_create_info_struct(png);
  // setjmp returns 0 at first and 1 after PngFailed has jumped, when the message is already in
  // `error`. The rows, pointers and palette are built before this point because a longjmp that
  // skips destructors is undefined in C++; keep such objects out of the calls below.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    throw std::runtime_error("WritePng: " + error);
  }
  png_set_write_fn(png, &out, PngAppend, nullptr);
  png_set_check_for_invalid_index(png, 0);  // the tests write bad indices on purpose
  png_set_IHDR(png, info, static_cast<png_uint_32>(layout.width),
               static_cast<png_uint_32>(layout.height), layout.bitDepth, layout.colourType,
               layout.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  if (!entries.empty()) png_set_PLTE(png, info, entries.data(), static_cast<int>(entries.size()));
  // The list may be shorter than the palette; PNG treats the entries it does not reach as opaque.
  if (!layout.alpha.empty())
    png_set_tRNS(png, info, layout.alpha.data(), static_cast<int>(layout.alpha.size()), nullptr);
  png_write_info(png, info);
  // libpng splits the full rows into the Adam7 passes itself, so they are handed over in plain
  // order in both cases.
  png_write_image(png, rowPointers.data());
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return out;
}

Bytes WriteGif(const GifLayout& layout) {
  Bytes out;
  int error = 0;
  // giflib keeps &out as UserData, which is where GifAppend finds the buffer.
  GifFileType* gif = EGifOpen(&out, GifAppend, &error);
  Check(gif != nullptr, "EGifOpen");
  ColorMapObject* global = MakeMap(layout.globalMap);
  ColorMapObject* local = MakeMap(layout.localMap);
  Check(EGifPutScreenDesc(gif, static_cast<int>(layout.screenWidth),
                          static_cast<int>(layout.screenHeight), 8, layout.background,
                          global) != GIF_ERROR,
        "screen");
  // A graphics control block applies to the picture that follows it, so it has to go out before
  // the image descriptor.
  if (layout.transparentIndex) {
    // Flags (transparent index given), delay 0, index 0.
    const GifByteType control[4] = {0x01, 0, 0, 0};
    Check(EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, 4, control) != GIF_ERROR, "extension");
  }
  Check(EGifPutImageDesc(gif, static_cast<int>(layout.left), static_cast<int>(layout.top),
                         static_cast<int>(layout.width), static_cast<int>(layout.height),
                         layout.interlaced, local) != GIF_ERROR,
        "picture");
  // giflib writes lines in the order it is given them, even when the descriptor says interlaced,
  // so the four GIF passes are put together here. For a height of 9 the order is 0, 8, then 4,
  // then 2, 6, then 1, 3, 5, 7.
  std::vector<std::size_t> order;
  if (layout.interlaced) {
    for (std::size_t y = 0; y < layout.height; y += 8) order.push_back(y);
    for (std::size_t y = 4; y < layout.height; y += 8) order.push_back(y);
    for (std::size_t y = 2; y < layout.height; y += 4) order.push_back(y);
    for (std::size_t y = 1; y < layout.height; y += 2) order.push_back(y);
  } else {
    for (std::size_t y = 0; y < layout.height; ++y) order.push_back(y);
  }
  for (std::size_t y : order) {
    // The line is copied because EGifPutLine takes a pointer to non-const pixels. `pixels` must
    // hold width × height entries, as the range is not checked.
    std::vector<GifPixelType> line(layout.pixels.begin() + y * layout.width,
                                   layout.pixels.begin() + (y + 1) * layout.width);
    Check(EGifPutLine(gif, line.data(), static_cast<int>(layout.width)) != GIF_ERROR, "line");
  }
  // This picture starts at the screen's top left with the first one's size and no local map, so
  // its index 1 is looked up in the global map.
  if (layout.secondFrame) {
    Check(EGifPutImageDesc(gif, 0, 0, static_cast<int>(layout.width),
                           static_cast<int>(layout.height), false, nullptr) != GIF_ERROR,
          "second picture");
    std::vector<GifPixelType> line(layout.width, 1);
    for (std::size_t y = 0; y < layout.height; ++y)
      Check(EGifPutLine(gif, line.data(), static_cast<int>(layout.width)) != GIF_ERROR,
            "second line");
  }
  Check(EGifCloseFile(gif, &error) != GIF_ERROR, "close");
  // The maps from MakeMap still belong to this function after the file is closed; either may be
  // null here.
  GifFreeMapObject(global);
  GifFreeMapObject(local);
  return out;
}

Bytes WritePcx(const PcxSpec& layout) {
  // One plane's row takes a byte per pixel at 8 bits and a bit per pixel otherwise. By default it
  // is rounded up to even, so a width of 13 at 8 bits gives 14. A length set by the caller is used
  // as it stands and must not be below `least`.
  const std::size_t least = layout.bits == 8 ? layout.width : (layout.width + 7) / 8;
  const std::size_t bytesPerLine = layout.bytesPerLine ? layout.bytesPerLine : (least + 1) / 2 * 2;
  Bytes out(128, 0);
  // PCX words are stored low byte first.
  auto word = [&out](std::size_t at, std::size_t v) {
    out[at] = static_cast<std::uint8_t>(v);
    out[at + 1] = static_cast<std::uint8_t>(v >> 8);
  };
  out[0] = 0x0A;
  out[1] = 5;
  out[2] = 1;
  out[3] = static_cast<std::uint8_t>(layout.bits);
  // The header holds the last column and row, not the size: 320 pixels are stored as 319, bytes 3F
  // 01. The first column and row stay zero from the buffer's fill.
  word(8, layout.width - 1);
  word(10, layout.height - 1);
  out[65] = static_cast<std::uint8_t>(layout.planes);
  word(66, bytesPerLine);
  word(68, 1);
  // The 16-colour palette lies inside the 128-byte header, so entries past the sixteenth are
  // dropped and absent ones stay black.
  if (layout.bits == 1)
    for (std::size_t i = 0; i < layout.palette.size() && i < 16; ++i) {
      out[16 + 3 * i] = layout.palette[i].r;
      out[17 + 3 * i] = layout.palette[i].g;
      out[18 + 3 * i] = layout.palette[i].b;
    }
  Bytes all;
  for (std::size_t y = 0; y < layout.height; ++y) {
    // A row holds its planes one after another. With 14 bytes per line and 3 planes, pixel 2 has
    // its red at byte 2, green at 16 and blue at 30. Padding stays zero.
    Bytes line(bytesPerLine * layout.planes, 0);
    for (std::size_t x = 0; x < layout.width; ++x) {
      const std::size_t i = y * layout.width + x;
      if (layout.bits == 8 && layout.planes == 1) {
        line[x] = layout.pixels[i];
      } else if (layout.bits == 8) {
        for (int p = 0; p < layout.planes; ++p)
          line[p * bytesPerLine + x] = layout.pixels[i * layout.planes + p];
      } else {
        // Bit p of the index goes to plane p, with the leftmost pixel in the top bit. Index 5 at x
        // = 9 sets 40h in byte 1 of planes 0 and 2.
        for (int p = 0; p < layout.planes; ++p)
          if ((layout.pixels[i] >> p) & 1) line[p * bytesPerLine + x / 8] |= 0x80 >> (x % 8);
      }
    }
    // Coded row by row, a run stops at the end of the row, though it may pass from one plane to
    // the next. Otherwise the rows are collected and coded once after the loop.
    if (layout.runsAcrossRows)
      all.insert(all.end(), line.begin(), line.end());
    else
      CodeRuns(line.data(), line.size(), &out);
  }
  if (layout.runsAcrossRows) CodeRuns(all.data(), all.size(), &out);
  if (layout.bits == 8 && layout.planes == 1) {
    // The 256-colour palette follows the pixels, after a marker byte of 12, and always fills 768
    // bytes however few entries were given.
    out.push_back(12);
    for (std::size_t i = 0; i < 256; ++i) {
      const Rgb c = i < layout.palette.size() ? layout.palette[i] : Rgb{};
      out.insert(out.end(), {c.r, c.g, c.b});
    }
  }
  return out;
}

// The red value alone keeps entries apart, so they are distinct only up to 256; entry 10 is (10,
// 245, 114).
std::vector<Rgb> DistinctPalette(std::size_t count) {
  std::vector<Rgb> palette;
  for (std::size_t i = 0; i < count; ++i)
    palette.push_back({static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(255 - i),
                       static_cast<std::uint8_t>((i * 37) & 0xFF)});
  return palette;
}

// `count` must lie between 1 and 256: zero would divide by zero, and larger indices would not fit
// a byte.
picconv::Image IndexedScreen(std::size_t count) {
  picconv::Image image;
  image.width = 320;
  image.height = 200;
  image.indexed = true;
  image.palette = DistinctPalette(count);
  for (std::size_t y = 0; y < 200; ++y)
    for (std::size_t x = 0; x < 320; ++x)
      image.pixels.push_back(static_cast<std::uint8_t>((x / 7 + y * 3 + (x * y) % 5) % count));
  return image;
}

std::vector<std::string> Lines(const picconv::Notes& notes) {
  std::vector<std::string> lines;
  for (const picconv::Note& note : notes) {
    lines.push_back(note.summary);
    for (const std::string& detail : note.details) lines.push_back("  " + detail);
  }
  return lines;
}

}  // namespace picconv_test
