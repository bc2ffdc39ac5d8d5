// Turns a fuzzer's input into a whole picture, so that short inputs still
// reach every part of a packer: the bytes are tiled over the 64768 bytes of a
// RawPicture, and the first byte picks how the palette is formed.
#pragma once

#include <cstdint>
#include <vector>

#include "common/raw_picture.h"

namespace fuzz {

inline std::vector<std::uint8_t> PictureFromInput(const std::uint8_t* data, std::size_t size) {
  std::vector<std::uint8_t> picture(raw::kFileSize, 0);
  if (size == 0) return picture;
  for (std::size_t i = 0; i < raw::kFileSize; ++i) picture[i] = data[(i + 1) % size];
  switch (data[0] % 3) {
    case 0:  // palette as given, any byte values
      break;
    case 1:  // DAC values as a real picture has them, entry 0 black
      for (std::size_t i = 0; i < raw::kPaletteBytes; ++i) picture[i] &= raw::kMaxDacValue;
      picture[0] = picture[1] = picture[2] = 0;
      break;
    case 2:  // few colours and long stretches: pixel bytes repeat in runs
      for (std::size_t i = 0; i < raw::kPaletteBytes; ++i) picture[i] &= raw::kMaxDacValue;
      for (std::size_t i = 0; i < raw::kPixelCount; ++i)
        picture[raw::kPixelOffset + i] = data[(i / 97) % size] & 7;
      break;
  }
  return picture;
}

}  // namespace fuzz
