/*
 * Splits a painted pixel range into tokens greedily: EncodeTokens asks ChooseToken for one token,
 * moves on by its length and repeats. ChooseToken collects the run at the position, the longest
 * plain and add matches and the longest mirrored match, then compares them by bits saved against 8
 * bits per pixel. Match sources lie wholly before the position. No state is kept between calls.
 */
#include "tests/genpack/token_search_reference.h"

#include <algorithm>

namespace genpack_reference {

namespace {
constexpr std::uint32_t kPixels = 64000;
}

// Class n covers 2^n - 1 to 2^(n+1) - 2, so 6 is in class 2 and 7 in class 3. The largest value
// with a class is 65534, in class 15.
std::uint8_t BitLen(std::uint16_t v) {
  std::uint8_t n = 0;
  while (static_cast<std::uint16_t>((1u << (n + 1)) - 2) < v) n = n + 1;
  return n;
}

void RunLength(const std::uint8_t* p, std::uint16_t paintEnd, std::uint16_t pos,
               std::uint8_t& pixel, std::uint16_t& length) {
  pixel = p[pos];
  length = 1;
  while (pos + length < paintEnd && p[pos + length] == pixel) length = length + 1;
}

CopyCandidates FindCopy(const std::uint8_t* p, std::uint16_t pos) {
  CopyCandidates r;
  const std::uint8_t cur = p[pos];
  r.copyLength = 0;
  r.addLength = 0;
  // The scan stops once a start is no farther from pos than the add length, which ends the search
  // for plain copies too. With 1 2 3 4 1 2 3 4 painted from pixel 1000, at 1004 start 999 gives an
  // add match of 4, so start 1000 with its exact copy is never tried.
  for (std::uint32_t i = 0; i + r.addLength < pos; i = i + 1) {
    const std::uint8_t delta = static_cast<std::uint8_t>(cur - p[i]);
    std::uint32_t len = 1;
    while (i + len < pos && pos + len < kPixels &&
           static_cast<std::uint8_t>(p[i + len] + delta) == p[pos + len])
      len = len + 1;
    if (delta == 0) {
      // The >= lets a later, nearer start win a tie.
      if (len >= r.copyLength) {
        r.copyLength = static_cast<std::uint16_t>(len);
        r.copyDistance = static_cast<std::uint16_t>(pos - i);
      }
    } else {
      if (len >= r.addLength) {
        r.addLength = static_cast<std::uint16_t>(len);
        r.addDistance = static_cast<std::uint16_t>(pos - i);
        r.addConstant = delta;
      }
    }
  }
  return r;
}

BackwardCandidate FindBackwardCopy(const std::uint8_t* p, std::uint16_t pos) {
  BackwardCandidate r;
  r.length = 0;
  std::uint32_t i = 0;
  while (i < pos) {
    std::uint32_t len = 0;
    while (len <= i && pos + len < kPixels && p[pos + len] == p[i - len]) len = len + 1;
    if (len >= r.length) {
      r.length = static_cast<std::uint16_t>(len);
      r.distance = static_cast<std::uint16_t>(pos - i);
    }
    i = i + 1;
    if (i < r.length) i = r.length;
  }
  return r;
}

genpack::Token ChooseToken(const std::uint8_t* p, std::uint16_t paintEnd, std::uint16_t pos) {
  using genpack::Token;
  using genpack::TokenKind;

  std::uint8_t pixel;
  std::uint16_t runLength;
  RunLength(p, paintEnd, pos, pixel, runLength);
  int runTaken, runCost;
  if (runLength == 1) {
    runTaken = 1;
    runCost = 10;
  } else {
    runTaken = std::min<int>(runLength, 17);
    runCost = 16;
  }

  const CopyCandidates c = FindCopy(p, pos);
  // Taking 0 pixels at cost 100 gives a gain of -100, below a literal's 8 - 10 = -2, so an option
  // that is not available cannot win.
  int copyTaken = 0, copyCost = 100;
  std::uint16_t copyD = 0;
  if (c.copyLength >= 3 && c.copyLength <= 10) {
    copyTaken = c.copyLength;
    copyD = static_cast<std::uint16_t>(c.copyDistance - c.copyLength);
    copyCost = 9 + BitLen(copyD);
  } else if (c.copyLength >= 11) {
    copyTaken = c.copyLength;
    copyD = static_cast<std::uint16_t>(c.copyDistance - c.copyLength);
    copyCost = 10 + BitLen(static_cast<std::uint16_t>(c.copyLength - 11)) + BitLen(copyD);
  }
  int addTaken = 0, addCost = 100;
  std::uint16_t addD = 0;
  const std::uint8_t k = c.addConstant;
  if (c.addLength >= 4 && ((k >= 1 && k <= 6) || k == 254 || k == 255)) {
    addTaken = std::min<int>(c.addLength, 11);
    // Measured from the capped length: a match of 15 at distance 20 is cut to 11 and gets 20 - 11
    // = 9.
    addD = static_cast<std::uint16_t>(c.addDistance - addTaken);
    addCost = 14 + BitLen(addD);
  }

  const BackwardCandidate b = FindBackwardCopy(p, pos);
  int bwTaken = 0, bwCost = 100;
  if (b.length >= 4 && b.length <= 11) {
    bwTaken = b.length;
    bwCost = 11 + BitLen(b.distance);
  } else if (b.length >= 12) {
    bwTaken = b.length;
    bwCost = 12 + BitLen(static_cast<std::uint16_t>(b.length - 12)) + BitLen(b.distance);
  }

  const int gRun = 8 * runTaken - runCost;
  const int gCopy = 8 * copyTaken - copyCost;
  const int gAdd = 8 * addTaken - addCost;
  const int gBw = 8 * bwTaken - bwCost;

  Token t;
  // The comparisons are strict, so ties go to the run or literal first, then to copy, then to
  // copy-with-add.
  if (gCopy > gRun || gAdd > gRun || gBw > gRun) {
    if (gBw > gCopy && gBw > gAdd) {
      t.kind = TokenKind::BwCopy;
      t.length = static_cast<std::uint16_t>(bwTaken);
      t.distanceValue = b.distance;
    } else if (gAdd > gCopy) {
      t.kind = TokenKind::CopyAdd;
      t.length = static_cast<std::uint16_t>(addTaken);
      t.addConstant = c.addConstant;
      t.distanceValue = addD;
    } else {
      t.kind = TokenKind::Copy;
      t.length = static_cast<std::uint16_t>(copyTaken);
      t.distanceValue = copyD;
    }
  } else if (runLength >= 2) {
    t.kind = TokenKind::Run;
    t.length = static_cast<std::uint16_t>(runTaken);
    t.pixel = pixel;
  } else {
    t.kind = TokenKind::Literal;
    t.length = 1;
    t.pixel = pixel;
  }
  return t;
}

std::vector<genpack::Token> EncodeTokens(const std::uint8_t* p, std::uint16_t paintStart,
                                         std::uint16_t paintEnd) {
  std::vector<genpack::Token> tokens;
  std::uint32_t pos = paintStart;
  while (pos < paintEnd) {
    const genpack::Token t = ChooseToken(p, paintEnd, static_cast<std::uint16_t>(pos));
    tokens.push_back(t);
    // A copy may pass paintEnd, since matches are bounded by kPixels; every token has at least one
    // pixel, so the loop ends.
    pos = pos + t.length;
  }
  return tokens;
}

}  // namespace genpack_reference
