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
  Decoder(const std::uint8_t* stream, std::size_t size)
      : size_(size), padded_(stream, stream + size) {
    padded_.resize(size + kPadding, 0);
  }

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
        const std::uint16_t length =
            static_cast<std::uint16_t>(ReadNumber(kLengthCode) + kMatchLengthBias);
        const std::uint16_t distance =
            static_cast<std::uint16_t>(ReadNumber(kDistanceCode) + kDistanceBias);
        std::uint16_t count = length;
        do {
          video[di] = video[static_cast<std::uint16_t>(di - distance)];
          ++di;
        } while (--count != 0);
      }
    }
  }

 private:
  // Zero bytes behind the stream, so that a few bytes can be read at once
  // near its end (bits past the end read as 0).
  static constexpr std::size_t kPadding = 4;

  unsigned ReadBit() {
    const std::size_t at = bit_ / 8;
    const unsigned bit = at < padded_.size() ? (padded_[at] >> (bit_ % 8)) & 1u : 0u;
    ++bit_;
    return bit;
  }

  // The next n (1 to 16) bits as a field whose first bit is the highest.
  std::uint32_t TakeBits(unsigned n) {
    const std::size_t at = bit_ / 8;
    if (at + 3 > padded_.size()) {
      std::uint32_t field = 0;
      for (unsigned i = 0; i < n; ++i) field = 2 * field + ReadBit();
      return field;
    }
    // 7 + 16 bits fit in three bytes.
    const std::uint32_t window =
        (padded_[at] | padded_[at + 1] << 8 | padded_[at + 2] << 16) >> (bit_ % 8);
    bit_ += n;
    std::uint32_t field = 0;
    for (unsigned i = 0; i < n; ++i) field = field << 1 | (window >> i & 1u);
    return field;
  }

  // Shifts `width` bits into `ax`, most significant first, as the decoder's
  // loop on an 8-bit counter does (0 counts as 256); only the last 16 bits
  // stay in AX.
  std::uint16_t ReadBits(std::uint16_t ax, std::uint8_t width) {
    unsigned n = width == 0 ? 256 : width;
    if (n > 16) {
      bit_ += n - 16;
      ax = 0;
      n = 16;
    }
    return static_cast<std::uint16_t>(static_cast<std::uint32_t>(ax) << n | TakeBits(n));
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

  std::size_t size_;
  std::vector<std::uint8_t> padded_;
  std::uint32_t bit_ = 0;
};

}  // namespace

std::vector<std::uint8_t> RebuildPicture(const std::uint8_t* stream, std::size_t size) {
  // The whole 64 KB window at A000h, cleared by the mode switch.
  std::vector<std::uint8_t> video(1u << 16, 0);
  Decoder(stream, size).Run(video.data());

  std::vector<std::uint8_t> picture(raw::kFileSize);
  for (std::size_t i = 0; i < raw::kPaletteBytes; ++i)
    picture[raw::kPaletteOffset + i] = vga::DacValue(video[kPalettePosition + i]);
  ApplyCopyBlocks(video.data());
  std::copy_n(video.begin(), raw::kPixelCount, picture.begin() + raw::kPixelOffset);
  return picture;
}

}  // namespace bitpack
