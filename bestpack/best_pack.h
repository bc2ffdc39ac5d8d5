// Packs a picture with every packer, proves each result by running it on the
// emulated PC and comparing the grab with the picture by colour, and picks
// the smallest result that shows the picture exactly.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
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
  // The host could not run the proof (no memory or process for it): no
  // verdict on the program.
  bool unproven = false;
  double packMs = 0, runMs = 0, checkMs = 0;
  // Instructions the program took on the emulated PC to show the picture
  // (when ran); a program over the budget cannot win.
  std::uint64_t instructions = 0;
  std::size_t decoderBytes = 0;  // bytes of the program before its stream
  packing::CostMap costs;        // filled when the packer was asked for it

  bool withinBudget = false;

  bool Exact() const { return produced && ran && wrongPixels == 0 && portable; }
};

// Index of the smallest exact row within the budget; among equal sizes the
// first. None when there is no such row.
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
// (only programs within options.maxInstructions can be kept)
// (with wantCosts set, each produced row holds its cost map).
BestPack PackWithEveryPacker(std::span<const std::uint8_t> picture,
                             const packing::PackOptions& options = {});

// The table of rows as the program prints it, then the verdict line, which
// names the program as `programName`.
std::string FormatTable(const BestPack& result, std::string_view programName = "ENTRY.COM");
// The table's rows alone, and the verdict line alone (printed once the kept
// program is written).
std::string FormatRows(const BestPack& result);
std::string FormatVerdict(const BestPack& result, std::string_view programName = "ENTRY.COM");

}  // namespace bestpack
