// The pixel token search: at each position of the painted range it measures a
// literal or run, the longest forward copy, the longest forward copy with a
// constant added, and the longest mirrored (backward) copy, prices each by its
// exact token size and returns the token that saves the most bits.
//
// The choice at every position is defined by exhaustive scans over all earlier
// pixels (see token_search.cpp for the exact rules). This implementation finds
// the same token through tables of short strings of the pixels, of their
// differences and of the mirrored pixels, built once per picture, so a whole
// picture is searched in milliseconds.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "genpack/token.h"

namespace genpack {

class TokenSearch {
 public:
  // pixels: the 64000 remapped pixels (they must outlive the search);
  // paintEnd: one past the last non-zero pixel. Runs stop at paintEnd, copies
  // may match on into the zero pixels behind it.
  TokenSearch(const std::uint8_t* pixels, std::uint16_t paintEnd);
  ~TokenSearch();
  TokenSearch(const TokenSearch&) = delete;
  TokenSearch& operator=(const TokenSearch&) = delete;

  // The token written at pos (pos < paintEnd): its kind, the number of pixels
  // it produces, and its pixel, add constant and distance value as written.
  Token Choose(std::uint16_t pos);

 private:
  struct Index;
  std::unique_ptr<Index> index_;
};

namespace detail {

// The whole token sequence of the painted range [paintStart, paintEnd): the
// pixel pass's loop of Choose and advance, for the tests and benchmarks.
std::vector<Token> ChooseTokens(const std::uint8_t* pixels, std::uint16_t paintStart,
                                std::uint16_t paintEnd);

}  // namespace detail

}  // namespace genpack
