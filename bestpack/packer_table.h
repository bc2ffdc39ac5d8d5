// Every packer bestpack knows, in the order it tries them. A packer is a
// folder with a `pack.h` whose PackPicture has the shape below; it joins by
// one row in packer_table.cpp (and its name in VELK_PACKERS, the top-level
// CMakeLists.txt, which builds it and links it here).
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "common/pack_result.h"

namespace bestpack {

using PackFunction = packing::PackResult (*)(std::span<const std::uint8_t> picture,
                                             const packing::PackOptions& options);

struct Packer {
  std::string_view name;  // the program's name, which is also its folder
  PackFunction pack;
};

std::span<const Packer> Packers();

}  // namespace bestpack
