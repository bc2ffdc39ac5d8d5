#include "picconv/png_io.h"

#include <png.h>

#include <csetjmp>
#include <cstring>
#include <new>

// libpng reports errors by longjmp to the setjmp in the calling function. Every
// C++ object such a function uses is made before its setjmp and has its
// memory sized before libpng is called, so no destructor is ever skipped.

namespace picconv {

namespace {

constexpr std::size_t kSignatureBytes = 8;
constexpr std::size_t kRgbaBytes = 4;
constexpr std::uint8_t kOpaque = 255;
// Deflate never expands data more than about 1032 times: a file whose
// compressed data is shorter than its rows over this cannot hold them.
constexpr std::size_t kMaxDeflateRatio = 1040;

struct Context {
  std::span<const std::uint8_t> input;
  std::size_t position = 0;
  std::vector<std::uint8_t>* output = nullptr;
  char message[200] = "";
  bool outOfMemory = false;  // the pixels' memory could not be had
};

Context& ContextOf(png_structp png) { return *static_cast<Context*>(png_get_error_ptr(png)); }

// libpng requires that its error handler not return. The jump carries only the number 1, so the
// text is stored in the Context first, cut to 199 characters if longer.
void OnError(png_structp png, png_const_charp message) {
  Context& context = ContextOf(png);
  std::snprintf(context.message, sizeof context.message, "%s", message);
  png_longjmp(png, 1);
}

void OnWarning(png_structp, png_const_charp) {}

void ReadBytes(png_structp png, png_bytep out, std::size_t count) {
  Context& context = *static_cast<Context*>(png_get_io_ptr(png));
  // Comparing with the bytes left avoids a sum that could overflow: at position 96 of 100, a
  // request for 8 exceeds the 4 left. png_error does not return, so the copy is not reached then.
  if (count > context.input.size() - context.position) png_error(png, "the file ends early");
  std::memcpy(out, context.input.data() + context.position, count);
  context.position += count;
}

void WriteBytes(png_structp png, png_bytep bytes, std::size_t count) {
  Context& context = *static_cast<Context*>(png_get_io_ptr(png));
  context.output->insert(context.output->end(), bytes, bytes + count);
}

void Flush(png_structp) {}

// Resizes `v` to `count` elements; false, with `v` as it was, when the memory
// cannot be had. libpng's error path cannot be left by an exception.
template <typename T>
bool TryResize(std::vector<T>* v, std::size_t count) {
  try {
    v->resize(count);
    return true;
  } catch (const std::bad_alloc&) {
    return false;
  }
}

}  // namespace

std::optional<Image> DecodePng(std::span<const std::uint8_t> file, std::string* error) {
  if (file.size() < kSignatureBytes || png_sig_cmp(file.data(), 0, kSignatureBytes) != 0) {
    *error = "not a PNG file";
    return std::nullopt;
  }
  Context context;
  context.input = file;
  Image image;
  // The pixels as libpng gives them: every row of an interlaced picture, one
  // row at a time of any other.
  std::vector<std::uint8_t> rgba;
  std::vector<png_bytep> rows;

  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &context, OnError, OnWarning);
  if (png == nullptr) {
    *error = "not enough memory to read a PNG file";
    return std::nullopt;
  }
  png_infop info = png_create_info_struct(png);
  if (info == nullptr || setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    // Out of libpng's frames again: the memory that could not be had is
    // reported as every allocation that fails is.
    if (context.outOfMemory) throw std::bad_alloc();
    *error = std::string("bad PNG file: ") + context.message;
    return std::nullopt;
  }
  png_set_read_fn(png, &context, ReadBytes);
  png_set_user_limits(png, kMaxSide, kMaxSide);
  png_set_chunk_malloc_max(png, kMaxChunkBytes);
  // Every chunk but IHDR, PLTE, tRNS, IDAT and IEND is skipped.
  png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_NEVER, nullptr, -1);
  png_read_info(png, info);

  const png_uint_32 width = png_get_image_width(png, info);
  const png_uint_32 height = png_get_image_height(png, info);
  // No object with a destructor may be alive when png_error jumps away.
  char refusal[sizeof context.message] = "";
  if (const std::string why = SizeRefusal(width, height); !why.empty())
    std::snprintf(refusal, sizeof refusal, "%s", why.c_str());
  if (refusal[0] != '\0') png_error(png, refusal);
  // The filtered rows as the compressed data holds them; deflate cannot code
  // them in less than 1/kMaxDeflateRatio of their size.
  const std::size_t bitsPerPixel = std::size_t{png_get_channels(png, info)} *
                                   static_cast<std::size_t>(png_get_bit_depth(png, info));
  const std::size_t storedBytes = ((width * bitsPerPixel + 7) / 8 + 1) * height;
  if (storedBytes / kMaxDeflateRatio > file.size())
    png_error(png, "the file is too short for the picture it declares");

  const int colourType = png_get_color_type(png, info);
  image.width = width;
  image.height = height;
  image.indexed = colourType == PNG_COLOR_TYPE_PALETTE;
  if (image.indexed) {
    png_colorp entries = nullptr;
    int count = 0;
    if (png_get_PLTE(png, info, &entries, &count) == 0 || count <= 0)
      png_error(png, "a palette picture without a palette");
    for (int i = 0; i < count; ++i)
      image.palette.push_back({entries[i].red, entries[i].green, entries[i].blue});
    png_bytep alpha = nullptr;
    int alphaCount = 0;
    if (png_get_tRNS(png, info, &alpha, &alphaCount, nullptr) != 0)
      for (int i = 0; i < alphaCount; ++i) image.hadTransparency |= alpha[i] != kOpaque;
    png_set_packing(png);
  } else {
    png_set_scale_16(png);
    png_set_expand(png);
    png_set_gray_to_rgb(png);
    png_set_add_alpha(png, kOpaque, PNG_FILLER_AFTER);
  }
  const int passes = png_set_interlace_handling(png);
  png_read_update_info(png, info);

  const std::size_t rowBytes = png_get_rowbytes(png, info);
  const std::size_t expected = image.indexed ? width : width * kRgbaBytes;
  if (rowBytes != expected) png_error(png, "unexpected row layout");
  const bool wholePicture = passes > 1;
  if (!TryResize(&image.pixels, image.PixelCount() * (image.indexed ? 1 : kRgbBytes)) ||
      !TryResize(&rgba, image.indexed ? 0 : rowBytes * (wholePicture ? height : 1)) ||
      !TryResize(&rows, wholePicture ? height : 0)) {
    context.outOfMemory = true;
    png_error(png, "not enough memory for its pixels");
  }
  // One true-colour row from libpng's RGBA into the Image's RGB.
  auto keepRow = [&image](const std::uint8_t* from, std::size_t y) {
    std::uint8_t* to = &image.pixels[y * image.width * kRgbBytes];
    for (std::size_t x = 0; x < image.width; ++x, from += kRgbaBytes, to += kRgbBytes) {
      std::memcpy(to, from, kRgbBytes);
      image.hadTransparency |= from[3] != kOpaque;
    }
  };
  if (image.indexed) {
    if (wholePicture) {
      for (std::size_t y = 0; y < height; ++y) rows[y] = &image.pixels[y * width];
      png_read_image(png, rows.data());
    } else {
      for (std::size_t y = 0; y < height; ++y) png_read_row(png, &image.pixels[y * width], nullptr);
    }
  } else if (wholePicture) {
    for (std::size_t y = 0; y < height; ++y) rows[y] = rgba.data() + y * rowBytes;
    png_read_image(png, rows.data());
    for (std::size_t y = 0; y < height; ++y) keepRow(rows[y], y);
  } else {
    for (std::size_t y = 0; y < height; ++y) {
      png_read_row(png, rgba.data(), nullptr);
      keepRow(rgba.data(), y);
    }
  }
  png_read_end(png, nullptr);
  png_destroy_read_struct(&png, &info, nullptr);

  if (image.indexed)
    for (std::uint8_t index : image.pixels)
      if (index >= image.palette.size()) {
        *error = "bad PNG file: pixel index " + std::to_string(index) + " beyond its palette of " +
                 std::to_string(image.palette.size()) + " entries";
        return std::nullopt;
      }
  return image;
}

bool EncodePng(const Image& image, std::vector<std::uint8_t>* file, std::string* error) {
  const std::size_t bytesPerPixel = image.indexed ? 1 : kRgbBytes;
  if (image.width == 0 || image.height == 0 || image.width > kMaxSide || image.height > kMaxSide ||
      image.pixels.size() != image.PixelCount() * bytesPerPixel ||
      (image.indexed && (image.palette.empty() || image.palette.size() > kMaxPaletteEntries))) {
    *error = "cannot write a PNG of a malformed picture";
    return false;
  }
  Context context;
  // WriteBytes appends, so old content must go first. A malformed picture leaves the caller's
  // vector untouched, but a later failure can leave part of a PNG in it.
  file->clear();
  context.output = file;
  std::vector<png_color> entries;
  for (const Rgb& c : image.palette) entries.push_back({c.r, c.g, c.b});
  std::vector<png_const_bytep> rows(image.height);
  for (std::size_t y = 0; y < image.height; ++y)
    rows[y] = image.pixels.data() + y * image.width * bytesPerPixel;

  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &context, OnError, OnWarning);
  if (png == nullptr) {
    *error = "out of memory";
    return false;
  }
  png_infop info = png_create_info_struct(png);
  if (info == nullptr || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    *error = std::string("cannot write the PNG: ") + context.message;
    return false;
  }
  png_set_write_fn(png, &context, WriteBytes, Flush);
  png_set_IHDR(png, info, static_cast<png_uint_32>(image.width),
               static_cast<png_uint_32>(image.height), 8,
               image.indexed ? PNG_COLOR_TYPE_PALETTE : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  if (image.indexed) png_set_PLTE(png, info, entries.data(), static_cast<int>(entries.size()));
  png_write_info(png, info);
  png_write_rows(png, const_cast<png_bytepp>(rows.data()), static_cast<png_uint_32>(image.height));
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

}  // namespace picconv
