// What a written ENTRY.COM will show: the decoder's work redone on the host.
//
// The format cannot show every picture: rows 0 to 9 are never coded and stay
// index 0, a literal in rows 153 to 199 decodes to 248 to 255, the copy blocks
// are overwritten from their sources, and the DAC keeps six bits of each
// palette byte. Rebuilding the stream the way the decoder does and comparing
// colours as the checkers do (compare::CountWrongPixels) tells how many
// pixels will come out wrong.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace bitpack {

// Decodes `stream` (the bytes behind the decoder template) into a fresh
// video memory as the decoder does: literal values as stored, copies byte by
// byte from the rebuilt bytes, the palette through the DAC's six bits, then
// the eight block copies. Returns the screen as a RawPicture in file order:
// the 768 DAC values, then the 64000 pixels.
std::vector<std::uint8_t> RebuildPicture(const std::uint8_t* stream, std::size_t size);

}  // namespace bitpack
