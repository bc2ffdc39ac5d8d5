// What the packers' fuzz targets share: a whole picture made from a short
// input, and the proof of a packed program on the emulated PC.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "common/raw_picture.h"
#include "compare/rgb_compare.h"
#include "emupc/emulated_pc.h"

namespace fuzz {

// Turns a fuzzer's input into a whole picture, so that short inputs still
// reach every part of a packer: the bytes are tiled over the 64768 bytes of a
// RawPicture, and the first byte picks how the palette is formed.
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

// Runs `program` on the emulated PC and returns how many pixels of its grab
// differ from `picture` by colour; a program that does not run to its end
// is a finding.
inline unsigned WrongPixelsShown(const char* packer, const std::vector<std::uint8_t>& program,
                                 const std::vector<std::uint8_t>& picture) {
  emupc::RunResult run = emupc::RunCom(program);
  if (!run.ok) {
    std::fprintf(stderr, "%s's program did not run: %s\n", packer, run.message.c_str());
    std::abort();
  }
  return compare::CountWrongPixels(picture.data(), run.grab.data());
}

}  // namespace fuzz
