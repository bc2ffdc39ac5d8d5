// The token search on small pictures whose tokens are known, the number code
// classes and the size of every token form.
#include "genpack/token_search.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "common/raw_picture.h"
#include "genpack/token.h"
#include "tests/genpack/test_tokens.h"
#include "tests/genpack/token_search_reference.h"

namespace genpack {

namespace {

using Pixels = std::vector<std::uint8_t>;

Token Lit(std::uint8_t pixel) { return Token{TokenKind::Literal, 1, pixel, 0, 0}; }
Token RunOf(std::uint16_t length, std::uint8_t pixel) {
  return Token{TokenKind::Run, length, pixel, 0, 0};
}
Token Copy(std::uint16_t length, std::uint16_t dv) {
  return Token{TokenKind::Copy, length, 0, 0, dv};
}
Token Add(std::uint16_t length, std::uint8_t constant, std::uint16_t dv) {
  return Token{TokenKind::CopyAdd, length, 0, constant, dv};
}
Token Bw(std::uint16_t length, std::uint16_t distance) {
  return Token{TokenKind::BwCopy, length, 0, 0, distance};
}

struct Painted {
  Pixels pixels;
  std::uint16_t start = 0, end = 0;
};

// A picture of zeros with `values` placed from pixel `at`; the painted range
// is the stretch from the first to one past the last non-zero pixel.
Painted PictureWith(std::size_t at, const Pixels& values) {
  Painted p;
  p.pixels.assign(raw::kPixelCount, 0);
  std::copy(values.begin(), values.end(), p.pixels.begin() + at);
  const genpack_test::Range range = genpack_test::PaintedRange(p.pixels);
  p.start = range.start;
  p.end = range.end;
  return p;
}

struct Example {
  std::string name;
  std::size_t at;
  Pixels values;
  std::vector<Token> tokens;
};

void PrintTo(const Example& ex, std::ostream* os) { *os << ex.name; }

std::vector<Example> Examples() {
  std::vector<Token> fiveLiterals = {Lit(12), Lit(22), Lit(32), Lit(42), Lit(52)};
  std::vector<Token> hidden = {Lit(10), Lit(20), Lit(30), Lit(40), Lit(50), Lit(60),
                               Lit(17), Lit(27), Lit(37), Lit(47), Lit(57), Lit(67)};
  hidden.insert(hidden.end(), fiveLiterals.begin(), fiveLiterals.end());
  return {
      {"TwentyEqualThenZeros", 0, Pixels(20, 9), {RunOf(17, 9), Copy(3, 0)}},
      {"TwoEqual", 0, {7, 7}, {RunOf(2, 7)}},
      {"AddFromZerosHidesExactCopy",
       1000,
       {1, 2, 3, 4, 1, 2, 3, 4},
       {Lit(1), Lit(2), Lit(3), Lit(4), Add(4, 1, 1)}},
      {"AddTwo",
       0,
       {10, 20, 30, 40, 50, 60, 12, 22, 32, 42, 52, 62},
       {Lit(10), Lit(20), Lit(30), Lit(40), Lit(50), Lit(60), Add(6, 2, 0)}},
      {"AddMinusTwo",
       0,
       {10, 20, 30, 40, 50, 60, 8, 18, 28, 38, 48, 58},
       {Lit(10), Lit(20), Lit(30), Lit(40), Lit(50), Lit(60), Add(6, 254, 0)}},
      {"Mirror",
       0,
       {10, 20, 30, 40, 50, 60, 60, 50, 40, 30, 20, 10},
       {Lit(10), Lit(20), Lit(30), Lit(40), Lit(50), RunOf(2, 60), Bw(5, 3)}},
      {"UncodableConstantHidesUsableMatch",
       0,
       {10, 20, 30, 40, 50, 60, 17, 27, 37, 47, 57, 67, 12, 22, 32, 42, 52},
       hidden},
      {"AddMatchTouchingPosLosesToFartherOne",
       0,
       {11, 12, 13, 14, 19, 20, 25, 26, 27, 28, 29, 30, 31, 32, 33},
       // At the 30, the starts 25 (+5) and 26 (+4) both match 4 pixels; the
       // 26 ends right at the 30, so once the 25 has set the add length to
       // 4 the scan stops before it: the farther start wins.
       [] {
         std::vector<Token> t;
         for (std::uint8_t v : {11, 12, 13, 14, 19, 20, 25, 26, 27, 28, 29}) t.push_back(Lit(v));
         t.push_back(Add(4, 5, 1));
         return t;
       }()},
      {"CopyRunsPastPaintEnd",
       0,
       {7, 8, 9, 0, 0, 0, 0, 7, 8, 9},
       // The copy at pixel 7 goes on into the zeros behind the painted range
       // (which ends at 10); the run of zeros inside it stops at the 7.
       {Lit(7), Lit(8), Lit(9), RunOf(4, 0), Copy(7, 0)}},
      {"LongCopyAndRunCap",
       0,
       // Eighteen pixels of 5 and a 1, twice: the run stops at 17, and the
       // second group is one copy in the long form (19 pixels, distance 19).
       [] {
         Pixels twice;
         for (int copy = 0; copy < 2; ++copy) {
           twice.resize(twice.size() + 18, 5);
           twice.push_back(1);
         }
         return twice;
       }(),
       {RunOf(17, 5), Lit(5), Lit(1), Copy(19, 0)}},
  };
}

class WorkedExample : public ::testing::TestWithParam<Example> {};

TEST_P(WorkedExample, ChoosesTheKnownTokens) {
  const Example& ex = GetParam();
  const Painted p = PictureWith(ex.at, ex.values);
  const std::vector<Token> tokens = detail::ChooseTokens(p.pixels.data(), p.start, p.end);
  ASSERT_EQ(tokens.size(), ex.tokens.size());
  for (std::size_t i = 0; i < tokens.size(); ++i)
    EXPECT_EQ(tokens[i], ex.tokens[i]) << "token " << i;
  // The plain exhaustive search agrees on these small cases.
  EXPECT_EQ(genpack_reference::EncodeTokens(p.pixels.data(), p.start, p.end), tokens);
}

INSTANTIATE_TEST_SUITE_P(TokenSearch, WorkedExample, ::testing::ValuesIn(Examples()),
                         [](const auto& info) { return info.param.name; });

TEST(BitLen, ClassBoundaries) {
  struct Case {
    std::uint16_t v;
    std::uint8_t n;
  };
  const Case cases[] = {{0, 0},  {1, 1},  {2, 1},  {3, 2},  {6, 2},      {7, 3},
                        {14, 3}, {15, 4}, {30, 4}, {31, 5}, {63999, 15}, {65534, 15}};
  for (const Case& c : cases) {
    EXPECT_EQ(BitLen(c.v), c.n) << c.v;
    EXPECT_EQ(genpack_reference::BitLen(c.v), c.n) << c.v;
  }
}

TEST(TokenBits, EveryForm) {
  struct Case {
    Token token;
    unsigned bits;
  };
  const Case cases[] = {
      {Lit(200), 10},
      {RunOf(2, 1), 16},
      {RunOf(17, 1), 16},
      {Copy(3, 0), 9},            // 00 000 0000
      {Copy(10, 2), 10},          // short form, distance value in class 1
      {Copy(11, 0), 10 + 0 + 0},  // long form: 01, number 0, number 0
      {Copy(11 + 14, 30), 10 + 3 + 4},
      {Add(4, 1, 0), 14},  // 1101 ccc lll 0000
      {Add(11, 255, 63988), 14 + 15},
      {Bw(4, 1), 12},  // 1110 lll number(1)
      {Bw(11, 3), 13},
      {Bw(12, 3), 12 + 0 + 2},  // 1111, number 0, number 3
      {Bw(12 + 6, 63999), 12 + 2 + 15},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TokenBits(c.token), c.bits) << ::testing::PrintToString(c.token);
  }
}

}  // namespace
}  // namespace genpack
