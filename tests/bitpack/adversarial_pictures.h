// Pictures made to stress the match search: long runs, short periods, few
// symbols, no repetition at all, and repetitions at the very end. Shared by
// the differential tests and the benchmark.
#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

namespace bitpack_test {

struct NamedPicture {
  std::string name;
  std::vector<std::uint8_t> file;  // a RawPicture in file order, 64768 bytes
};

// Test parameters print as their names.
inline void PrintTo(const NamedPicture& p, std::ostream* os) { *os << p.name; }

std::vector<NamedPicture> AdversarialPictures();

// A RawPicture in file order whose ScreenImage (pixels first, palette behind)
// is `screen`.
std::vector<std::uint8_t> FileFromScreen(const std::vector<std::uint8_t>& screen);

}  // namespace bitpack_test
