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

namespace bestpack {

struct Row {
  std::string packer;
  bool produced = false;  // the packer wrote a program
  std::vector<std::uint8_t> program;
  bool ran = false;          // the emulated PC grabbed a picture and the program ended normally
  unsigned wrongPixels = 0;  // by colour, when ran
  std::string failure;       // why the row cannot win, when it can't
  double packMs = 0, runMs = 0, checkMs = 0;

  bool Exact() const { return produced && ran && wrongPixels == 0; }
};

// Index of the smallest exact row; among equal sizes the first. None when no
// row is exact.
std::optional<std::size_t> ChooseBest(const std::vector<Row>& rows);

// Packs `picture` with one packer and proves the result on the emulated PC.
Row PackAndProve(const Packer& packer, std::span<const std::uint8_t> picture);

struct BestPack {
  std::vector<Row> rows;            // one per packer, in the table's order
  std::optional<std::size_t> best;  // the row whose program to keep
};

// `picture` is one RawPicture of 64768 bytes.
BestPack PackWithEveryPacker(std::span<const std::uint8_t> picture);

// The table of rows as the program prints it, then the verdict line.
std::string FormatTable(const BestPack& result);

}  // namespace bestpack
