// The match search and token coder on small hand-made work copies: window
// and length limits, the nearest-among-equals rule, the greedy parse and the
// literal widths. Each case is checked with the shipped search and with the
// exhaustive reference.
#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>

#include "bitpack/encoder.h"
#include "bitpack/match_search.h"
#include "bitpack/screen_image.h"
#include "tests/bitpack/adversarial_pictures.h"
#include "tests/bitpack/reference_search.h"
#include "tests/bitpack/stream_bits.h"

namespace {

using bitpack::BitStream;
using bitpack::Match;
using bitpack::ScreenImage;

using bitpack_test::Bits;

std::string Binary(unsigned v, unsigned width) {
  std::string out;
  for (unsigned i = width; i-- > 0;) out += (v >> i) & 1 ? '1' : '0';
  return out;
}

// Random bytes below 100: planted bytes of 200 and more repeat nowhere else.
std::unique_ptr<ScreenImage> Background() {
  auto image = std::make_unique<ScreenImage>();
  std::mt19937 rng(7);
  for (auto& b : *image) b = static_cast<std::uint8_t>(rng() % 100);
  return image;
}

// History as the coding loop keeps it: everything from row 9 on.
unsigned History(unsigned p) {
  return p - (bitpack::kFirstCodedPosition - bitpack::kInitialHistory);
}

// Both searches must give `want`.
void ExpectFind(const ScreenImage& image, unsigned p, unsigned r, unsigned h, Match want) {
  const bitpack::MatchSearch fast(image);
  const Match got = fast.Find(p, r, h);
  EXPECT_EQ(got.length, want.length) << "shipped, p = " << p;
  EXPECT_EQ(got.distance, want.distance) << "shipped, p = " << p;
  const Match ref = bitpack_test::ReferenceFind(image, p, r, h);
  EXPECT_EQ(ref.length, want.length) << "reference, p = " << p;
  EXPECT_EQ(ref.distance, want.distance) << "reference, p = " << p;
}

TEST(TokenCoding, AllZeroWorkCopyIsFourMatchesAndALiteral) {
  auto image = std::make_unique<ScreenImage>();
  image->fill(0);
  const bitpack::MatchSearch search(*image);
  std::vector<std::pair<unsigned, Match>> tokens;
  BitStream out;
  ASSERT_TRUE(bitpack::CodeScreenImage(
      *image,
      [&](unsigned p, unsigned r, unsigned h) {
        const Match m = search.Find(p, r, h);
        tokens.push_back({p, m});
        return m;
      },
      &out));
  // No match exceeds 16383, and none covers the last position.
  // clang-format off
  const std::vector<std::pair<unsigned, Match>> want = {
      {3200, {16383, 1}}, {19583, {16383, 1}}, {35966, {16383, 1}}, {52349, {12418, 1}}, {64767, {}}};
  EXPECT_EQ(tokens, want);
  EXPECT_EQ(out.BitCount(), 107u);  // 4 * 25 + 7
  EXPECT_EQ(out.Bytes().size(), 14u);
  // The last token: flag 1 and the six-bit literal 0.
  EXPECT_EQ(Bits(out).substr(100), "1000000");
  // A match of 16383 at distance 1: flag, 1110 + 14 bits of 16381, 0 + 5 bits of 0.
  EXPECT_EQ(Bits(out).substr(0, 25), "0" "1110" + Binary(16381, 14) + "0" "00000");
}

TEST(TokenCoding, CodingStopsOnlyOnceTheStreamExceedsItsLimit) {
  auto image = std::make_unique<ScreenImage>();
  image->fill(0);
  const bitpack::MatchSearch search(*image);
  auto find = [&](unsigned p, unsigned r, unsigned h) { return search.Find(p, r, h); };
  BitStream exact, over;
  EXPECT_TRUE(bitpack::CodeScreenImage(*image, find, &exact, 107));
  EXPECT_EQ(exact.BitCount(), 107u);
  EXPECT_FALSE(bitpack::CodeScreenImage(*image, find, &over, 106));
}

// Cheap enough for every build, sanitizers included: each match the shipped
// search returns on the stress pictures is a real repetition inside the
// window that ends at a difference or at the length limit. (That it is also
// the longest and nearest is the differential tests' part.)
TEST(TokenCoding, ShippedMatchesAreGenuineRepetitions) {
  for (const auto& pic : bitpack_test::AdversarialPictures()) {
    SCOPED_TRACE(pic.name);
    auto image = std::make_unique<ScreenImage>();
    ASSERT_TRUE(bitpack::LoadScreenImage(pic.file.data(), pic.file.size(), image.get()));
    bitpack::BlankCopyBlocks(image.get());
    const bitpack::MatchSearch search(*image);
    unsigned bad = 0;
    BitStream out;
    bitpack::CodeScreenImage(
        *image,
        [&](unsigned p, unsigned r, unsigned h) {
          const Match m = search.Find(p, r, h);
          if (m.length == 0) return m;
          const unsigned cap = std::min(r, bitpack::kWindow) - 1;
          bool ok = m.length >= 2 && m.length <= cap && m.distance >= 1 &&
                    m.distance <= std::min(h, bitpack::kWindow);
          for (unsigned i = 0; ok && i < m.length; ++i) ok = (*image)[p - m.distance + i] == (*image)[p + i];
          if (ok && m.length < cap) ok = (*image)[p - m.distance + m.length] != (*image)[p + m.length];
          bad += !ok;
          return m;
        },
        &out);
    EXPECT_EQ(bad, 0u);
  }
}

TEST(TokenCoding, NearestWinsAmongEqualLengths) {
  struct Case {
    unsigned lengthAt700, lengthAt20;
    Match want;
  } cases[] = {
      {4, 4, {4, 20}},
      {6, 6, {6, 20}},
      {5, 4, {5, 700}},  // farther but longer
      {4, 5, {5, 20}},
      {2, 2, {2, 20}},
  };
  // clang-format on
  const unsigned p = 30000;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.lengthAt700) + " at 700, " + std::to_string(c.lengthAt20) +
                 " at 20");
    auto image = Background();
    for (unsigned i = 0; i < 10; ++i) (*image)[p + i] = static_cast<std::uint8_t>(200 + i);
    for (unsigned i = 0; i < c.lengthAt700; ++i)
      (*image)[p - 700 + i] = static_cast<std::uint8_t>(200 + i);
    for (unsigned i = 0; i < c.lengthAt20; ++i)
      (*image)[p - 20 + i] = static_cast<std::uint8_t>(200 + i);
    ExpectFind(*image, p, bitpack::kScreenImageBytes - p, History(p), c.want);
  }
}

TEST(TokenCoding, WindowReachesRowNineAtFirstAndThen16384Back) {
  struct Case {
    const char* what;
    unsigned p, h, plantedAt;
    Match want;
  } cases[] = {
      {"row 9 start, distance 320", 3200, 320, 2880, {2, 320}},
      {"row 8 end, distance 321", 3200, 320, 2879, {}},
      {"distance 16384", 40000, History(40000), 40000 - 16384, {2, 16384}},
      {"distance 16385", 40000, History(40000), 40000 - 16385, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto image = Background();
    (*image)[c.p] = (*image)[c.plantedAt] = 210;
    (*image)[c.p + 1] = (*image)[c.plantedAt + 1] = 211;
    (*image)[c.p + 2] = 230;
    (*image)[c.plantedAt + 2] = 231;
    ExpectFind(*image, c.p, bitpack::kScreenImageBytes - c.p, c.h, c.want);
  }
}

TEST(TokenCoding, LastPositionsAndTheLMinusOneRule) {
  // Everything repeats: still, no match covers the last position.
  struct Case {
    unsigned r;
    unsigned covered;
    const char* bits;
    // clang-format off
  } cases[] = {
      {4, 3, "0" "001" "0" "00000"},  // all 4 bytes agree: length L - 1 = 3
      {3, 2, "0" "000" "0" "00000"},  // length 2
      {2, 1, "1" "000111"},           // two left: literal (and then another)
      {1, 1, "1" "000111"},           // the last palette byte: a 6-bit literal
  };
  // clang-format on
  auto image = std::make_unique<ScreenImage>();
  image->fill(7);
  const bitpack::MatchSearch search(*image);
  for (const Case& c : cases) {
    SCOPED_TRACE("r = " + std::to_string(c.r));
    const unsigned p = bitpack::kScreenImageBytes - c.r;
    BitStream out;
    const unsigned n = bitpack::EncodeToken(
        *image, [&](unsigned q, unsigned r, unsigned h) { return search.Find(q, r, h); }, p, c.r,
        History(p), &out);
    EXPECT_EQ(n, c.covered);
    EXPECT_EQ(Bits(out), c.bits);
    const Match ref = bitpack_test::ReferenceFind(*image, p, c.r, History(p));
    EXPECT_EQ(ref.length, c.covered > 1 ? c.covered : 0u);
  }
}

TEST(TokenCoding, TwoByteRepetitionIsAMatchEvenWhereLiteralsAreShorter) {
  // In rows 153 to 199 two literals cost 8 bits; the match costs 22.
  const unsigned p = 50000;
  auto image = Background();
  (*image)[p] = (*image)[p - 5000] = 220;
  (*image)[p + 1] = (*image)[p - 5000 + 1] = 221;
  (*image)[p + 2] = 230;
  (*image)[p - 5000 + 2] = 231;
  const bitpack::MatchSearch search(*image);
  BitStream out;
  const unsigned n = bitpack::EncodeToken(
      *image, [&](unsigned q, unsigned r, unsigned h) { return search.Find(q, r, h); }, p,
      bitpack::kScreenImageBytes - p, History(p), &out);
  EXPECT_EQ(n, 2u);
  EXPECT_EQ(Bits(out),
            "0"
            "000"
            "1110" +
                Binary(4999, 14));
}

TEST(TokenCoding, LiteralWidthsByRegion) {
  struct Case {
    unsigned p;
    const char* bits;
    // clang-format off
  } cases[] = {
      {3200, "1" "10100101"},   {48959, "1" "10100101"},  // rows 10 to 152: 8 bits
      {48960, "1" "101"},       {63999, "1" "101"},       // rows 153 to 199: 3 bits
      {64000, "1" "100101"},    {64767, "1" "100101"},    // palette: 6 bits
  };
  // clang-format on
  auto image = std::make_unique<ScreenImage>();
  image->fill(0xA5);
  const bitpack::MatchSearch search(*image);
  for (const Case& c : cases) {
    BitStream out;
    // No history: nothing to copy from.
    const unsigned n = bitpack::EncodeToken(
        *image, [&](unsigned q, unsigned r, unsigned h) { return search.Find(q, r, h); }, c.p,
        bitpack::kScreenImageBytes - c.p, 0, &out);
    EXPECT_EQ(n, 1u);
    EXPECT_EQ(Bits(out), c.bits) << c.p;
  }
}

}  // namespace
