// Packs a picture with every packer, proves each result by running it on the
// emulated PC and comparing the grab with the picture by colour, and picks
// the smallest result that shows the picture exactly.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "bestpack/packer_table.h"
#include "common/pack_result.h"

namespace bestpack {

struct Row {
  std::string packer;
  bool produced = false;  // the packer wrote a program
  std::vector<std::uint8_t> program;
  bool ran = false;          // the emulated PC grabbed a picture and the program ended normally
  unsigned wrongPixels = 0;  // by colour, when ran
  // Shows the picture exactly also when it starts with junk in the memory
  // past it and in the upper halves of the 32-bit registers (when ran).
  bool portable = false;
  std::string failure;  // why the row cannot win, when it can't
  double packMs = 0, runMs = 0, checkMs = 0;
  std::size_t decoderBytes = 0;  // bytes of the program before its stream
  packing::CostMap costs;        // filled when the packer was asked for it

  bool Exact() const { return produced && ran && wrongPixels == 0 && portable; }
};

// Index of the smallest exact row; among equal sizes the first. None when no
// row is exact.
std::optional<std::size_t> ChooseBest(const std::vector<Row>& rows);

// Packs `picture` with one packer, passing it `options`, and proves the
// result on the emulated PC.
Row PackAndProve(const Packer& packer, std::span<const std::uint8_t> picture,
                 const packing::PackOptions& options = {});

struct BestPack {
  std::vector<Row> rows;            // one per packer, in the table's order
  std::optional<std::size_t> best;  // the row whose program to keep
};

// `picture` is one RawPicture of 64768 bytes; every packer gets `options`
// (with wantCosts set, each produced row holds its cost map).
BestPack PackWithEveryPacker(std::span<const std::uint8_t> picture,
                             const packing::PackOptions& options = {});

// The table of rows as the program prints it, then the verdict line.
std::string FormatTable(const BestPack& result);
// The table's rows alone, and the verdict line alone (printed once the kept
// program is written).
std::string FormatRows(const BestPack& result);
std::string FormatVerdict(const BestPack& result);

}  // namespace bestpack
