// The shipped search against the plain exhaustive reference: the whole
// stream must come out byte for byte the same on every real picture, the
// sample and the adversarial inputs, and single searches must agree at
// positions that the greedy parse does not visit.
#include <gtest/gtest.h>

#include <memory>

#include "bitpack/encoder.h"
#include "bitpack/match_search.h"
#include "bitpack/screen_image.h"
#include "tests/bitpack/adversarial_pictures.h"
#include "tests/bitpack/reference_search.h"
#include "tests/support/pictures.h"

namespace {

using bitpack::BitStream;
using bitpack::ScreenImage;
using bitpack_test::NamedPicture;

std::vector<NamedPicture> AllPictures() {
  std::vector<NamedPicture> all;
  for (const std::string& name : testing_support::SharedPictureNames())
    all.push_back({name, testing_support::SharedPicture(name)});
  all.push_back({"sample", testing_support::SamplePicture()});
  for (NamedPicture& p : bitpack_test::AdversarialPictures()) all.push_back(std::move(p));
  return all;
}

class SearchDifferential : public testing::TestWithParam<NamedPicture> {};

std::unique_ptr<ScreenImage> Prepared(const std::vector<std::uint8_t>& file) {
  auto image = std::make_unique<ScreenImage>();
  EXPECT_TRUE(bitpack::LoadScreenImage(file.data(), file.size(), image.get()));
  bitpack::BlankCopyBlocks(image.get());
  return image;
}

TEST_P(SearchDifferential, SameStreamAsExhaustiveScan) {
  const auto image = Prepared(GetParam().file);
  const bitpack::MatchSearch fast(*image);
  BitStream shipped, reference;
  bitpack::CodeScreenImage(
      *image, [&](unsigned p, unsigned r, unsigned h) { return fast.Find(p, r, h); }, &shipped);
  bitpack::CodeScreenImage(
      *image,
      [&](unsigned p, unsigned r, unsigned h) {
        return bitpack_test::ReferenceFind(*image, p, r, h);
      },
      &reference);
  ASSERT_EQ(shipped.BitCount(), reference.BitCount());
  EXPECT_TRUE(shipped.Bytes() == reference.Bytes());
}

TEST_P(SearchDifferential, SameMatchAtSampledPositions) {
  const auto image = Prepared(GetParam().file);
  const bitpack::MatchSearch fast(*image);
  const unsigned first = bitpack::kFirstCodedPosition;
  const unsigned end = bitpack::kScreenImageBytes;
  // A stride prime to every period in use, the first positions, the region
  // borders, and the last positions. (Few: on long runs the reference spends
  // about 0.1 s on a single position.)
  std::vector<unsigned> positions;
  for (unsigned p = first; p < end; p += 4093) positions.push_back(p);
  for (unsigned k = 0; k < 4; ++k) {
    positions.push_back(first + k);
    positions.push_back(end - 1 - k);
    positions.push_back(static_cast<unsigned>(bitpack::kNarrowLiteralPosition) - 4 + k);
    positions.push_back(static_cast<unsigned>(bitpack::kPalettePosition) - 4 + k);
    positions.push_back(first + bitpack::kWindow - 4 + k);
  }
  for (unsigned p : positions) {
    const unsigned r = end - p, h = p - (first - bitpack::kInitialHistory);
    const bitpack::Match want = bitpack_test::ReferenceFind(*image, p, r, h);
    const bitpack::Match got = fast.Find(p, r, h);
    ASSERT_EQ(got.length, want.length) << "p = " << p;
    ASSERT_EQ(got.distance, want.distance) << "p = " << p;
  }
}

// Positions of every kind of stretch, most of them inside matches, where the
// run and hash shortcuts meet window edges and length caps mid-stretch.
TEST(SearchDifferentialDense, SameMatchAtEveryThirdPositionOfMixedPictures) {
  int checked = 0;
  for (const NamedPicture& pic : bitpack_test::AdversarialPictures()) {
    if (pic.name.rfind("mixed", 0) != 0) continue;
    ++checked;
    SCOPED_TRACE(pic.name);
    const auto image = Prepared(pic.file);
    const bitpack::MatchSearch fast(*image);
    const unsigned first = bitpack::kFirstCodedPosition;
    for (unsigned p = first; p < bitpack::kScreenImageBytes; p += 3) {
      const unsigned r = bitpack::kScreenImageBytes - p, h = p - (first - bitpack::kInitialHistory);
      const bitpack::Match want = bitpack_test::ReferenceFind(*image, p, r, h);
      const bitpack::Match got = fast.Find(p, r, h);
      ASSERT_EQ(got.length, want.length) << "p = " << p;
      ASSERT_EQ(got.distance, want.distance) << "p = " << p;
    }
  }
  EXPECT_GT(checked, 0) << "no mixed pictures in the adversarial set";
}

INSTANTIATE_TEST_SUITE_P(Pictures, SearchDifferential, testing::ValuesIn(AllPictures()),
                         [](const testing::TestParamInfo<NamedPicture>& info) {
                           std::string name;
                           for (char c : info.param.name)
                             name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                           return name;
                         });

}  // namespace
