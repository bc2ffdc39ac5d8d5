// The plain exhaustive pixel token search, written out step by step as the
// token choice is defined: every earlier start is tried at every position.
// It is slow (quadratic in the painted size) and exists to check the indexed
// search in genpack/token_search.cpp token by token.
#pragma once

#include <cstdint>
#include <vector>

#include "genpack/token.h"

namespace genpack_reference {

struct CopyCandidates {
  std::uint16_t copyLength = 0, copyDistance = 0;
  std::uint16_t addLength = 0, addDistance = 0;
  std::uint8_t addConstant = 0;
};

struct BackwardCandidate {
  std::uint16_t length = 0, distance = 0;
};

// p: the 64000 pixels.
void RunLength(const std::uint8_t* p, std::uint16_t paintEnd, std::uint16_t pos,
               std::uint8_t& pixel, std::uint16_t& length);
CopyCandidates FindCopy(const std::uint8_t* p, std::uint16_t pos);
BackwardCandidate FindBackwardCopy(const std::uint8_t* p, std::uint16_t pos);
std::uint8_t BitLen(std::uint16_t v);

// The token chosen at pos, with the costs of the options table.
genpack::Token ChooseToken(const std::uint8_t* p, std::uint16_t paintEnd, std::uint16_t pos);

// All tokens from paintStart while pos < paintEnd.
std::vector<genpack::Token> EncodeTokens(const std::uint8_t* p, std::uint16_t paintStart,
                                         std::uint16_t paintEnd);

}  // namespace genpack_reference
