#include "picconv/pcx_reader.h"

#include "picconv/picture_limits.h"

namespace picconv {

namespace {

constexpr std::size_t kHeaderBytes = 128;
constexpr std::uint8_t kManufacturer = 0x0A;
constexpr std::uint8_t kRunLengthCoded = 1;
constexpr std::size_t kBitsOffset = 3;
constexpr std::size_t kWindowOffset = 4;  // xmin, ymin, xmax, ymax
constexpr std::size_t kHeaderPaletteOffset = 16;
constexpr std::size_t kPlanesOffset = 65;
constexpr std::size_t kBytesPerLineOffset = 66;
constexpr std::size_t kHeaderPaletteEntries = 16;
constexpr std::uint8_t kPaletteMarker = 12;
constexpr std::size_t kTrailerBytes = 1 + kMaxPaletteEntries * kRgbBytes;  // marker + 768
constexpr std::uint8_t kRunFlag = 0xC0;
constexpr std::uint8_t kRunCountMask = 0x3F;

// A line may hold this many bytes past the least its width needs (writers
// round it up to an even count); more is a lying header.
constexpr std::size_t kMaxLinePadding = 8;

// Low byte first: 0x3F, 0x01 gives 319. The caller must make sure that offset + 1 is inside the
// file.
unsigned Word(std::span<const std::uint8_t> file, std::size_t offset) {
  return file[offset] | (file[offset + 1] << 8);
}

// The run-length coded bytes between two offsets, expanded a row at a time;
// a run may go on into the next row.
class Expander {
 public:
  Expander(std::span<const std::uint8_t> file, std::size_t position, std::size_t end)
      : file_(file), position_(position), end_(end) {}

  // Fills `out`; false when the data ends first.
  bool Next(std::vector<std::uint8_t>* out) {
    std::size_t written = 0;
    while (written < out->size()) {
      if (runLeft_ == 0) {
        if (position_ >= end_) return false;
        runValue_ = file_[position_++];
        runLeft_ = 1;
        if ((runValue_ & kRunFlag) == kRunFlag) {
          runLeft_ = runValue_ & kRunCountMask;
          if (position_ >= end_) return false;
          runValue_ = file_[position_++];
        }
        continue;
      }
      (*out)[written++] = runValue_;
      --runLeft_;
    }
    return true;
  }

 private:
  std::span<const std::uint8_t> file_;
  std::size_t position_, end_;
  std::size_t runLeft_ = 0;
  std::uint8_t runValue_ = 0;
};

}  // namespace

std::optional<Image> DecodePcx(std::span<const std::uint8_t> file, std::string* error) {
  if (file.size() < kHeaderBytes || file[0] != kManufacturer || file[2] != kRunLengthCoded) {
    *error = "not a PCX file";
    return std::nullopt;
  }
  const unsigned bits = file[kBitsOffset];
  const unsigned planes = file[kPlanesOffset];
  const unsigned xMin = Word(file, kWindowOffset), yMin = Word(file, kWindowOffset + 2);
  const unsigned xMax = Word(file, kWindowOffset + 4), yMax = Word(file, kWindowOffset + 6);
  const std::size_t bytesPerLine = Word(file, kBytesPerLineOffset);
  if (xMax < xMin || yMax < yMin) {
    *error = "bad PCX file: its window is empty";
    return std::nullopt;
  }
  if (const std::string refusal = SizeRefusal(xMax - xMin + 1, yMax - yMin + 1); !refusal.empty()) {
    *error = "bad PCX file: " + refusal;
    return std::nullopt;
  }
  Image image;
  image.width = xMax - xMin + 1;
  image.height = yMax - yMin + 1;
  const bool paletted256 = bits == 8 && planes == 1;
  const bool planar16 = bits == 1 && planes == 4;
  const bool trueColour = bits == 8 && planes == 3;
  if (!paletted256 && !planar16 && !trueColour) {
    *error = "PCX files of " + std::to_string(bits) + " bit(s) in " + std::to_string(planes) +
             " plane(s) are not supported (only 256 colours, 16 colours in 4 planes, or RGB)";
    return std::nullopt;
  }
  const std::size_t minLine = bits == 8 ? image.width : (image.width + 7) / 8;
  if (bytesPerLine < minLine || bytesPerLine > minLine + kMaxLinePadding) {
    *error = "bad PCX file: " + std::to_string(bytesPerLine) + " bytes per line for a width of " +
             std::to_string(image.width);
    return std::nullopt;
  }

  std::size_t dataEnd = file.size();
  if (paletted256) {
    if (file.size() < kHeaderBytes + kTrailerBytes ||
        file[file.size() - kTrailerBytes] != kPaletteMarker) {
      *error = "bad PCX file: no 256-colour palette at its end";
      return std::nullopt;
    }
    dataEnd = file.size() - kTrailerBytes;
    const std::uint8_t* p = file.data() + dataEnd + 1;
    for (std::size_t i = 0; i < kMaxPaletteEntries; ++i, p += kRgbBytes)
      image.palette.push_back({p[0], p[1], p[2]});
  } else if (planar16) {
    const std::uint8_t* p = file.data() + kHeaderPaletteOffset;
    for (std::size_t i = 0; i < kHeaderPaletteEntries; ++i, p += kRgbBytes)
      image.palette.push_back({p[0], p[1], p[2]});
  }

  const std::size_t rowBytes = bytesPerLine * planes;
  // Two bytes expand to at most 63: a file too short for its window is
  // refused before memory is taken.
  if (rowBytes * image.height > (dataEnd - kHeaderBytes) / 2 * kRunCountMask + kRunCountMask) {
    *error = "bad PCX file: the pixel data ends early";
    return std::nullopt;
  }
  Expander expander(file, kHeaderBytes, dataEnd);
  std::vector<std::uint8_t> line(rowBytes);
  image.indexed = !trueColour;
  image.pixels.resize(image.PixelCount() * (trueColour ? kRgbBytes : 1));
  for (std::size_t y = 0; y < image.height; ++y) {
    if (!expander.Next(&line)) {
      *error = "bad PCX file: the pixel data ends early";
      return std::nullopt;
    }
    const std::uint8_t* row = line.data();
    for (std::size_t x = 0; x < image.width; ++x) {
      const std::size_t i = y * image.width + x;
      if (paletted256) {
        image.pixels[i] = row[x];
      } else if (trueColour) {
        for (std::size_t c = 0; c < kRgbBytes; ++c)
          image.pixels[i * kRgbBytes + c] = row[c * bytesPerLine + x];
      } else {
        std::uint8_t index = 0;
        for (unsigned plane = 0; plane < planes; ++plane)
          index |= ((row[plane * bytesPerLine + x / 8] >> (7 - x % 8)) & 1) << plane;
        image.pixels[i] = index;
      }
    }
  }
  return image;
}

}  // namespace picconv
