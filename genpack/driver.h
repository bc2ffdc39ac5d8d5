// genpack's main flow without the file work, as its program and tests drive
// it (callers that only pack use pack.h): picture bytes in; the bytes of
// entry.com, the console texts and the exit code out. The program around it
// (genpack_main.cpp) loads velk.raw, checks that entry.com can be made,
// prints, and writes the file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "common/dos_com.h"
#include "common/pack_result.h"
#include "genpack/console.h"

namespace genpack {

// The largest .COM program: one 64 KiB segment less the 256 bytes in front of
// 100h. The program's file, the 3 bytes of work space at "bss" and a stack
// reserve must fit in it.
inline constexpr std::size_t kComSegmentBytes = com::kMaxBytes;  // 65280
inline constexpr std::size_t kBssBytes = 3;
inline constexpr std::size_t kStackReserve = 256;
inline constexpr std::size_t kLargestProgram = kComSegmentBytes - kBssBytes - kStackReserve;

// Exit code of genpack's own refusals (assembler faults, a program too large).
inline constexpr int kRefusedExitCode = 1;

// "Runtime error NNN at PLACE.\r\n"
std::string RuntimeErrorReport(int errorNumber, std::string_view place);

struct RunOptions {
  // Standard output for the progress counter; none discards it.
  ConsoleSink* console = nullptr;
  // DOS error number from preparing entry.com (0: it can be written). Like a
  // failed create, it stops the run at the pixel pass's first progress output.
  int pendingOutputError = 0;
  std::string outputErrorPlace = "creating entry.com";
  // Fill result.costs.
  bool wantCosts = false;
};

// The run as the program and the tests see it: the packer's result (program,
// texts, exit code, claim, costs) and what the passes found.
struct RunReport {
  enum class Status {
    Written,         // result.program is entry.com; exit 0
    AssemblerFault,  // consoleOut holds the assembler's text
    TooLarge,        // the program would not fit a .COM segment
    OutputError,     // the pending output error stopped the run
  };
  Status status = Status::Written;
  // consoleOut: the text for standard output after the progress counter
  // ("" when written); consoleErr: the warning that the program will not
  // show the picture exactly ("" when it will).
  packing::PackResult result;

  std::uint16_t paletteCount = 0;
  std::uint16_t paintStart = 0, paintEnd = 0;
  std::uint16_t tokenCount = 0;
};

// Packs one picture (its first 64768 bytes; it must hold that many).
RunReport RunPacker(std::span<const std::uint8_t> picture, const RunOptions& options = {});

// The picture as the generated program shows it: the ordered palette with
// DAC entry 0 black and every channel cut to the DAC's 6 bits, and the
// remapped pixels. `work` is a packed picture (after the palette pass).
std::vector<std::uint8_t> ShownPicture(const std::uint8_t* workRaw, std::uint16_t paletteCount);

}  // namespace genpack
