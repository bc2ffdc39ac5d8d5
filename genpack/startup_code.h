// The first instructions of every generated program, at code offset 0
// (run-time 100h, the entry point): set mode 13h, point the bit reader at the
// data stream, start the DAC writes at entry 1.
#pragma once

#include <span>

#include "genpack/asm/code_image.h"
#include "genpack/asm/code_table.h"

namespace genpack {

// 16 bytes.
std::span<const CodeRow> StartupCodeRows();
void EmitStartupCode(CodeImage& image);

}  // namespace genpack
