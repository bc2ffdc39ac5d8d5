// The bytes of entry.com as the run builds them, before the size test judges
// them: the core of PackPicture (pack.h), kept apart so that tests can see a
// file that the program never keeps.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace lzwpack::detail {

struct EntryFile {
  bool tableAllocated = true;       // false: the run stopped before the stream
  std::vector<std::uint8_t> bytes;  // in file order: stub, palette, stream, trailer
  std::int32_t compressedSize = 0;  // everything after the stub
  // With pixel costs asked for: the bits of the clear and end codes and of
  // the framing (length bytes, padding, zero-length block, trailer).
  double otherBits = 0;
};

// `picture` as velk.raw's contents: a shorter one is padded with zero bytes,
// a longer one is cut at 64768. `pixelBits` (64000 entries, or none)
// receives each data code's bits spread evenly over its string's pixels.
EntryFile BuildEntryFile(std::span<const std::uint8_t> picture, double* pixelBits = nullptr);

}  // namespace lzwpack::detail
