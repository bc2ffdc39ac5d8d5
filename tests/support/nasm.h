// nasm, the independent assembler that every fixed decoder's bytes are
// checked against: the tests keep each decoder as a second transcription,
// written from its instruction listing, and compare what nasm makes of it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace testing_support {

// Assembles `sourcePath` as a flat binary (nasm -f bin) with the extra
// command-line `options` (e.g. "-DNAME=value"). Records a test failure and
// returns nothing when nasm fails.
std::vector<std::uint8_t> AssembleWithNasm(const std::string& sourcePath,
                                           const std::vector<std::string>& options = {});

}  // namespace testing_support
