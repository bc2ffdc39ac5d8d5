#include "bitpack/rebuild.h"

#include <algorithm>
#include <array>

#include "bitpack/bit_stream.h"
#include "bitpack/number_code.h"
#include "bitpack/screen_image.h"
#include "common/vga_dac.h"

namespace bitpack {

namespace {

// The decoder's registers and memory, as far as decoding touches them.
class Decoder {
 public:
  Decoder(const std::uint8_t* stream, std::size_t size) : stream_(stream), size_(size) {}

  void Run(std::uint8_t* video) {
    // Garbage could make the output position wrap; a sound stream ends long
    // before its bits run out.
    const std::uint64_t lastBit = 8 * static_cast<std::uint64_t>(size_) + 32;
    std::uint16_t di = kFirstCodedPosition;
    while (di < kScreenImageBytes && bit_ <= lastBit) {
      if (ReadBit() == kLiteralFlag) {
        const std::uint8_t width = static_cast<std::uint8_t>(LiteralBits(di));
        video[di] = static_cast<std::uint8_t>(ReadBits(kLiteralFill, width));
        ++di;
      } else {
        const std::uint16_t length = static_cast<std::uint16_t>(ReadNumber(kLengthCode) + kMatchLengthBias);
        const std::uint16_t distance = static_cast<std::uint16_t>(ReadNumber(kDistanceCode) + kDistanceBias);
        std::uint16_t count = length;
        do {
          video[di] = video[static_cast<std::uint16_t>(di - distance)];
          ++di;
        } while (--count != 0);
      }
    }
  }

 private:
  unsigned ReadBit() { return StreamBit(stream_, size_, bit_++); }

  // Shifts `width` bits into `ax`, most significant first; 8-bit counter.
  std::uint16_t ReadBits(std::uint16_t ax, std::uint8_t width) {
    do {
      ax = static_cast<std::uint16_t>(2 * ax + ReadBit());
    } while (--width != 0);
    return ax;
  }

  // The number code read back: all width arithmetic is 8-bit.
  std::uint16_t ReadNumber(NumberCode code) {
    std::uint8_t increment = static_cast<std::uint8_t>(code.startWidth);
    const std::uint8_t step = static_cast<std::uint8_t>(code.step);
    std::uint8_t width = increment;
    while (ReadBit()) {
      increment = static_cast<std::uint8_t>(increment + step);
      width = static_cast<std::uint8_t>(width + increment);
    }
    return ReadBits(0, width);
  }

  const std::uint8_t* stream_;
  std::size_t size_;
  std::uint32_t bit_ = 0;
};

}  // namespace

std::vector<std::uint8_t> RebuildPicture(const std::uint8_t* stream, std::size_t size) {
  // The whole 64 KB window at A000h, cleared by the mode switch.
  std::vector<std::uint8_t> video(1u << 16, 0);
  Decoder(stream, size).Run(video.data());

  std::vector<std::uint8_t> picture(raw::kFileSize);
  for (std::size_t i = 0; i < raw::kPaletteBytes; ++i)
    picture[raw::kPaletteOffset + i] =
        vga::DacValue(video[kPalettePosition + i]);
  ApplyCopyBlocks(video.data());
  std::copy_n(video.begin(), raw::kPixelCount, picture.begin() + raw::kPixelOffset);
  return picture;
}


}  // namespace bitpack
