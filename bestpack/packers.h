// The three packers behind one face: picture bytes in, ENTRY.COM bytes (or
// the reason there are none) out. Each runs in-process through the packer's
// own core, exactly as its program would pack the same picture.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace bestpack {

enum class Packer { Bitpack, Lzwpack, Genpack };
inline constexpr Packer kAllPackers[] = {Packer::Bitpack, Packer::Lzwpack, Packer::Genpack};

const char* PackerName(Packer packer);

struct PackOutput {
  bool produced = false;              // the packer's program would leave ENTRY.COM behind
  std::vector<std::uint8_t> program;  // its bytes, when produced
  std::string failure;                // why not, when not produced
};

// `picture` is one RawPicture of 64768 bytes.
PackOutput Pack(Packer packer, std::span<const std::uint8_t> picture);

}  // namespace bestpack
