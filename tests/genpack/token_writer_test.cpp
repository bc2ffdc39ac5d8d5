// WriteToken's seven forms at their seams, checked bit for bit and against
// the size the cost model gives each token.
#include <gtest/gtest.h>

#include <vector>

#include "genpack/token.h"
#include "tests/genpack/test_bits.h"

namespace genpack {
namespace {

using genpack_test::Bytes;
using genpack_test::FromBits;

// Distance comes before pixel in the argument list, so literals and runs pass 0 for it, and plain
// copies can leave out the last two.
Token Make(TokenKind kind, std::uint16_t length, std::uint16_t distanceValue = 0,
           std::uint8_t pixel = 0, std::uint8_t add = 0) {
  Token t;
  t.kind = kind;
  t.length = length;
  t.distanceValue = distanceValue;
  t.pixel = pixel;
  t.addConstant = add;
  return t;
}

// The spaces in `bits` only set the fields apart: prefix, add code where there is one, length,
// then distance or pixel.
struct Case {
  const char* name;
  Token token;
  const char* bits;
};

TEST(WriteToken, FormsAtTheirSeams) {
  // Short lengths are stored less the smallest their form takes: a run of 17 gives 15, 1111.
  // Distances, and the lengths of copies from 11 and backward copies from 12, are stored as value
  // plus one: four bits count the binary digits after its leading 1, then those digits follow.
  // Distance value 5 becomes 6, binary 110, so 0010 and then 10; value 0 becomes 1 and needs no
  // digits after 0000.
  const Case cases[] = {
      {"literal", Make(TokenKind::Literal, 1, 0, 0xA5), "10 10100101"},
      {"run of 2", Make(TokenKind::Run, 2, 0, 60), "1100 0000 00111100"},
      {"run of 17", Make(TokenKind::Run, 17, 0, 255), "1100 1111 11111111"},
      {"copy of 3", Make(TokenKind::Copy, 3, 5), "00 000 0010 10"},
      {"copy of 10", Make(TokenKind::Copy, 10, 0), "00 111 0000"},
      {"copy of 11", Make(TokenKind::Copy, 11, 0), "01 0000 0000"},
      {"copy of 12, distance value 2", Make(TokenKind::Copy, 12, 2), "01 0001 0 0001 1"},
      {"copy-with-add 254 (code 000)", Make(TokenKind::CopyAdd, 4, 0, 0, 254), "1101 000 000 0000"},
      {"copy-with-add 255 (code 001)", Make(TokenKind::CopyAdd, 4, 1, 0, 255),
       "1101 001 000 0001 0"},
      {"copy-with-add 1 (code 010)", Make(TokenKind::CopyAdd, 11, 0, 0, 1), "1101 010 111 0000"},
      {"copy-with-add 6 (code 111)", Make(TokenKind::CopyAdd, 5, 3, 0, 6), "1101 111 001 0010 00"},
      {"backward copy of 4", Make(TokenKind::BwCopy, 4, 1), "1110 000 0001 0"},
      {"backward copy of 11", Make(TokenKind::BwCopy, 11, 3), "1110 111 0010 00"},
      {"backward copy of 12", Make(TokenKind::BwCopy, 12, 3), "1111 0000 0010 00"},
      {"backward distance 63999", Make(TokenKind::BwCopy, 4, 63999),
       "1110 000 1111 111101000000000"},
      {"long copy of 64000", Make(TokenKind::Copy, 64000, 0), "01 1111 111100111110110 0000"},
  };
  for (const Case& c : cases) {
    const Bytes stream =
        genpack_test::StreamOf([&](CodeImage& image) { WriteToken(image, c.token); });
    EXPECT_EQ(stream, FromBits(c.bits)) << c.name;
    // Whole bytes can hide a few bits of padding, so the exact bit count is compared on its own.
    EXPECT_EQ(TokenBits(c.token), genpack_test::BitCount(c.bits)) << c.name;
  }
}

TEST(WriteToken, WorkedExample) {
  // 10 20 30 40 50 60 60 50 40 30 20 10: five literals, a run of 2 and a
  // backward copy of 5 at distance 3; 79 bits.
  std::vector<Token> tokens;
  for (std::uint8_t p : {10, 20, 30, 40, 50}) tokens.push_back(Make(TokenKind::Literal, 1, 0, p));
  tokens.push_back(Make(TokenKind::Run, 2, 0, 60));
  // Seven pixels are out by now, so 3 back is the 50 at index 4, and reading on downwards gives 50
  // 40 30 20 10.
  tokens.push_back(Make(TokenKind::BwCopy, 5, 3));
  unsigned bits = 0;
  const Bytes stream = genpack_test::StreamOf([&](CodeImage& image) {
    for (const Token& t : tokens) {
      WriteToken(image, t);
      bits += TokenBits(t);
    }
  });
  // Five literals of 10 bits, a run of 16 and a backward copy of 4+3+4+2 make 79; the last byte
  // ends in one zero bit of padding.
  EXPECT_EQ(bits, 79u);
  EXPECT_EQ(stream, (Bytes{0x82, 0xA1, 0x48, 0x7A, 0x28, 0x8C, 0xB0, 0x0F, 0x38, 0x90}));
}

TEST(WriteToken, AddCodes) {
  // Read as signed bytes, the constants with a code are -2, -1 and 1 to 6; 0, 7 and 253 lie just
  // outside.
  const std::pair<std::uint8_t, int> codes[] = {{254, 0},  {255, 1},  {1, 2},   {2, 3},  {3, 4},
                                                {4, 5},    {5, 6},    {6, 7},   {0, -1}, {7, -1},
                                                {251, -1}, {253, -1}, {100, -1}};
  for (auto [constant, code] : codes) EXPECT_EQ(AddCode(constant), code) << int(constant);
}

TEST(WriteToken, RefusesTokensThatDoNotFitTheirForm) {
  // Lengths here lie just outside their form's range, 7 has no add code, and distance value 65535
  // plus one needs 16 digits after its leading 1, more than four bits can count.
  const Token bad[] = {
      Make(TokenKind::Literal, 2),
      Make(TokenKind::Run, 1),
      Make(TokenKind::Run, 18),
      Make(TokenKind::Copy, 2),
      Make(TokenKind::CopyAdd, 3, 0, 0, 1),
      Make(TokenKind::CopyAdd, 12, 0, 0, 1),
      Make(TokenKind::CopyAdd, 4, 0, 0, 7),
      Make(TokenKind::BwCopy, 3),
      Make(TokenKind::Copy, 5, 65535),
  };
  for (const Token& t : bad) {
    CodeImage image;
    EXPECT_THROW(WriteToken(image, t), std::invalid_argument) << int(t.kind) << " " << t.length;
    // The refusal must come before the first bit goes out, so the fresh image has to be still
    // empty after the throw.
    image.DataWriter().Done();
    EXPECT_EQ(image.DataLength(), 0u);
    EXPECT_EQ(image.DataWriter().BitCount(), 0u);
  }
}

}  // namespace
}  // namespace genpack
