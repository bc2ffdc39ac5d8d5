// The indexed token search against the plain exhaustive one: the whole token
// sequence over the painted range of real and constructed pictures must be
// the same, token by token.
#include "tests/genpack/token_search_reference.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "common/raw_picture.h"
#include "genpack/token_search.h"
#include "tests/support/pictures.h"

#include "genpack/asm/code_image.h"
#include "genpack/palette.h"
#include "genpack/work_picture.h"
#include "tests/genpack/test_tokens.h"

namespace {

using genpack::Token;
using Pixels = std::vector<std::uint8_t>;

using genpack_test::PaintedRange;
using genpack_test::Range;

// Walks both sequences in step and reports the first token that differs.
void ExpectSameTokens(const Pixels& pixels) {
  ASSERT_EQ(pixels.size(), raw::kPixelCount);
  const Range r = PaintedRange(pixels);
  if (r.start >= r.end) GTEST_SKIP() << "nothing painted";
  const std::vector<Token> fast = genpack::detail::ChooseTokens(pixels.data(), r.start, r.end);
  const std::vector<Token> plain = genpack_reference::EncodeTokens(pixels.data(), r.start, r.end);
  std::size_t pos = r.start;
  for (std::size_t i = 0; i < std::min(fast.size(), plain.size()); ++i) {
    ASSERT_TRUE(fast[i] == plain[i])
        << "token " << i << " at pixel " << pos << ": indexed " << genpack::Describe(fast[i])
        << ", exhaustive " << genpack::Describe(plain[i]);
    pos += plain[i].length;
  }
  ASSERT_EQ(fast.size(), plain.size());
  ::testing::Test::RecordProperty("tokens", static_cast<int>(plain.size()));
}

Pixels PixelsOf(const testing_support::Bytes& picture) {
  return Pixels(picture.begin() + raw::kPixelOffset,
                picture.begin() + raw::kPixelOffset + raw::kPixelCount);
}

// --- real pictures --------------------------------------------------------

class SharedPictureTokens : public ::testing::TestWithParam<std::string> {};

TEST_P(SharedPictureTokens, SameAsExhaustive) {
  ExpectSameTokens(PixelsOf(testing_support::SharedPicture(GetParam())));
}

INSTANTIATE_TEST_SUITE_P(TokenSearch, SharedPictureTokens,
                         ::testing::ValuesIn(testing_support::SharedPictureNames()),
                         [](const auto& info) {
                           std::string n = info.param;
                           for (char& c : n)
                             if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                           return n;
                         });

TEST(SamplePictureTokens, SameAsExhaustive) {
  ExpectSameTokens(PixelsOf(testing_support::SamplePicture()));
}

// The pixels as the search really sees them: after the palette pass has
// reduced and reordered the palette and remapped every pixel.
Pixels RemappedPixelsOf(const testing_support::Bytes& picture) {
  genpack::WorkPicture work;
  std::copy(picture.begin(), picture.begin() + raw::kFileSize, work.raw.begin());
  genpack::CodeImage image;
  genpack::PreparePalette(image, work);
  return Pixels(work.Pixels(), work.Pixels() + raw::kPixelCount);
}

TEST_P(SharedPictureTokens, RemappedSameAsExhaustive) {
  ExpectSameTokens(RemappedPixelsOf(testing_support::SharedPicture(GetParam())));
}

TEST(SamplePictureTokens, RemappedSameAsExhaustive) {
  ExpectSameTokens(RemappedPixelsOf(testing_support::SamplePicture()));
}

// --- constructed pictures -------------------------------------------------

struct Constructed {
  std::string name;
  std::function<Pixels()> make;
};

// Fills [from, from + count) by f(k), k counted from 0.
Pixels Filled(std::size_t from, std::size_t count,
              const std::function<std::uint8_t(std::size_t)>& f) {
  Pixels p(raw::kPixelCount, 0);
  for (std::size_t k = 0; k < count && from + k < p.size(); ++k) p[from + k] = f(k);
  return p;
}

std::vector<Constructed> ConstructedPictures() {
  return {
      {"RandomSmallAlphabet",
       [] {
         std::mt19937 rng(1);
         return Filled(3000, 9000, [&](std::size_t) { return std::uint8_t(1 + rng() % 4); });
       }},
      {"RandomFullAlphabet",
       [] {
         std::mt19937 rng(2);
         return Filled(100, 7000, [&](std::size_t) { return std::uint8_t(rng()); });
       }},
      {"FlatWholePicture", [] { return Pixels(raw::kPixelCount, 1); }},
      {"FlatBandsOfColours",
       [] {
         return Filled(0, raw::kPixelCount,
                       [](std::size_t k) { return std::uint8_t(1 + (k / 2000) % 5); });
       }},
      {"GradientStepOne",
       [] { return Filled(500, 20000, [](std::size_t k) { return std::uint8_t(1 + k % 200); }); }},
      {"GradientsOfManySteps",
       [] {
         // Rows that rise by a constant step; the step and start change by row,
         // so rows match each other with many different add constants.
         return Filled(320, 12000, [](std::size_t k) {
           const std::size_t row = k / 320, col = k % 320;
           return std::uint8_t(1 + (row * 37 + col * (1 + row % 7)) % 250);
         });
       }},
      {"LongAddMatchesMetAgainAndAgain",
       [] {
         // Rows of gradients whose steps repeat every fifth row, each row a
         // little brighter: long copy-with-add matches (mostly of constants
         // that cannot be coded) that stay the longest over many tokens.
         return Filled(0, 9600, [](std::size_t k) {
           const std::size_t row = k / 320, col = k % 320;
           const auto v = std::uint8_t(col * (1 + row % 5) + row);
           return v == 0 ? std::uint8_t{1} : v;
         });
       }},
      {"MirroredStretches",
       [] {
         std::mt19937 rng(3);
         Pixels seed(157);
         for (auto& v : seed) v = std::uint8_t(1 + rng() % 6);
         return Filled(200, 14000, [&](std::size_t k) {
           const std::size_t period = 2 * seed.size();
           const std::size_t m = k % period;
           const std::uint8_t v = m < seed.size() ? seed[m] : seed[period - 1 - m];
           return std::uint8_t(v + ((k / period) % 3));
         });
       }},
      {"EqualLengthMatchesAtManyDistances",
       [] {
         // The same short word repeats at irregular gaps with noise between,
         // so many starts give matches of one length.
         std::mt19937 rng(4);
         const Pixels word = {5, 9, 5, 7, 3, 8};
         Pixels p(raw::kPixelCount, 0);
         std::size_t at = 1000;
         while (at + 40 < 16000) {
           for (std::size_t k = 0; k < word.size(); ++k) p[at + k] = word[k];
           at += word.size();
           const std::size_t gap = 1 + rng() % 9;
           for (std::size_t k = 0; k < gap; ++k) p[at++] = std::uint8_t(10 + rng() % 3);
         }
         return p;
       }},
      {"MatchesRunPastPaintEnd",
       [] {
         // A pattern that ends in zeros and repeats: the last copy matches on
         // into the zero pixels behind the painted range.
         Pixels p(raw::kPixelCount, 0);
         const Pixels motif = {3, 3, 4, 0, 0, 0, 0, 0, 0, 0, 0, 0, 5, 1, 0, 0, 0, 0};
         for (std::size_t at = 40000; at < 41000; at += motif.size())
           for (std::size_t k = 0; k < motif.size(); ++k) p[at + k] = motif[k];
         p[41400] = 3;
         p[41401] = 3;
         p[41402] = 4;
         return p;
       }},
      {"PaintedToTheLastPixel",
       [] {
         std::mt19937 rng(5);
         return Filled(raw::kPixelCount - 5000, 5000, [&](std::size_t k) {
           return std::uint8_t(k % 97 == 0 ? 9 : 1 + rng() % 3);
         });
       }},
      {"UncodableDeltasHideShorterOnes",
       [] {
         // Groups of one shape at offsets 0, +100, -50, +2, -1, +6 ...: long
         // matches with unusable constants hide shorter usable ones.
         std::mt19937 rng(6);
         const int offsets[] = {0, 100, -50, 2, -1, 6, 7, 254, 3};
         Pixels p(raw::kPixelCount, 0);
         std::size_t at = 2000;
         while (at + 30 < 14000) {
           const int off = offsets[rng() % 9];
           const std::size_t len = 4 + rng() % 12;
           for (std::size_t k = 0; k < len; ++k) p[at + k] = std::uint8_t(120 + 3 * k + off);
           at += len + rng() % 3;
         }
         return p;
       }},
      {"PeriodicShortPeriods",
       [] {
         return Filled(5000, 15000, [](std::size_t k) {
           const std::size_t period = 2 + (k / 1500) % 5;
           return std::uint8_t(1 + (k % period) * 3);
         });
       }},
  };
}

class ConstructedTokens : public ::testing::TestWithParam<Constructed> {};

TEST_P(ConstructedTokens, SameAsExhaustive) { ExpectSameTokens(GetParam().make()); }

INSTANTIATE_TEST_SUITE_P(TokenSearch, ConstructedTokens, ::testing::ValuesIn(ConstructedPictures()),
                         [](const auto& info) { return info.param.name; });

}  // namespace
