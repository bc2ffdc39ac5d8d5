// What every packer's core gives back, and what it is asked for. Each packer
// folder has a `pack.h` declaring its core as
//
//   packing::PackResult PackPicture(std::span<const std::uint8_t> picture,
//                                   const packing::PackOptions& options = {});
//
// so that bestpack, the tests and the benchmarks can hold the packers in one
// table and treat them alike.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace packing {

// Where the bytes of the stream go (the part of ENTRY.COM after the decoder).
// The three parts add up to the stream's bits: pixelBits summed, plus
// paletteBits, plus otherBits, equals 8 × (program size − decoderBytes).
struct CostMap {
  // One entry per pixel (64000, row by row): the stream bits charged to it.
  // A token's bits are spread evenly over the pixels it covers.
  std::vector<double> pixelBits;
  double paletteBits = 0;  // the palette's records
  double otherBits = 0;    // headers, padding, the stream's end
};

// The most instructions a written program may take to show its picture,
// as the emulated PC counts them (PackOptions::maxInstructions), and the
// range a command line may ask for.
inline constexpr std::uint64_t kDefaultMaxInstructions = 100'000'000;
inline constexpr std::uint64_t kLeastMaxInstructions = 10'000'000;
inline constexpr std::uint64_t kMostMaxInstructions = 1'000'000'000;

struct PackOptions {
  // Fill PackResult::costs (it costs time, so only when asked).
  bool wantCosts = false;
  // Worker threads a packer may use for its own search; 0: as many as the
  // machine has.
  unsigned threads = 0;
  // A packer whose decoding time depends on its choices makes only
  // programs that take at most this many instructions; bestpack keeps no
  // program that takes more.
  std::uint64_t maxInstructions = kDefaultMaxInstructions;
  // What a packer's messages call the program it makes.
  std::string programName = "ENTRY.COM";
  // Receives console output as the run goes (progress counters); may be empty.
  std::function<void(std::string_view)> progress;
};

struct PackResult {
  // ENTRY.COM's bytes; empty when no program was made.
  std::vector<std::uint8_t> program;
  // One line saying why there is no program (empty when there is one).
  std::string failure;
  // Texts for standard output and standard error, byte for byte as the
  // packer's program prints them (progress output excluded).
  std::string consoleOut;
  std::string consoleErr;
  // The exit code the packer's program ends with.
  int exitCode = 0;
  // Pixels the packer itself expects its program to show in another colour.
  unsigned claimedWrongPixels = 0;
  // Bytes of ENTRY.COM before the stream: decoder and set-up.
  std::size_t decoderBytes = 0;
  // Filled when PackOptions::wantCosts was set and a program was made.
  CostMap costs;

  bool Produced() const { return !program.empty(); }
};

}  // namespace packing
