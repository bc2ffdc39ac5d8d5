// What every packer in bestpack's table owes its callers, on every test
// picture: asking for costs changes nothing else, and the costs account for
// every bit of the stream behind the decoder; a picture too short for the
// packer is refused or padded without reading past its end.
#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <numeric>
#include <ostream>
#include <string>
#include <vector>

#include "bestpack/packer_table.h"
#include "common/raw_picture.h"
#include "tests/support/pictures.h"

namespace {

using testing_support::Bytes;

// The packer is held by address from the listing of the cases until the tests run, so the entries
// of the table must live that long.
struct Case {
  const bestpack::Packer* packer;
  std::string picture;  // a name in tests/pictures, or "sample"
};

// GoogleTest finds this function through the namespace of Case, so the two must stay together;
// without it a failure would show the raw bytes of the struct.
void PrintTo(const Case& c, std::ostream* os) { *os << c.packer->name << " on " << c.picture; }

// Pairs each packer with the sample and each shared picture, so a packer added to the table or a
// picture added to the folder is tested with no change here.
std::vector<Case> AllCases() {
  std::vector<std::string> pictures = testing_support::SharedPictureNames();
  pictures.insert(pictures.begin(), "sample");
  std::vector<Case> cases;
  // The loop must take the packer by reference, as its address is stored; the address of a copy
  // would dangle after the loop.
  for (const bestpack::Packer& packer : bestpack::Packers())
    for (const std::string& picture : pictures) cases.push_back({&packer, picture});
  return cases;
}

// GoogleTest accepts just letters, digits and underscores here, so mm-title becomes mm_title.
// Names must also stay distinct: two pictures that differ in punctuation alone would collide.
std::string CaseName(const testing::TestParamInfo<Case>& info) {
  std::string name = std::string(info.param.packer->name) + "_" + info.param.picture;
  for (char& c : name)
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  return name;
}

// The name "sample" is reserved: a shared picture called so would not be loaded.
Bytes Picture(const std::string& name) {
  return name == "sample" ? testing_support::SamplePicture() : testing_support::SharedPicture(name);
}

class EveryPacker : public testing::TestWithParam<Case> {};

TEST_P(EveryPacker, CostsAccountForEveryStreamBitAndChangeNothingElse) {
  const Bytes picture = Picture(GetParam().picture);
  ASSERT_EQ(picture.size(), raw::kFileSize);
  const bestpack::PackFunction pack = GetParam().packer->pack;
  const packing::PackResult plain = pack(picture, {});
  packing::PackOptions options;
  options.wantCosts = true;
  const packing::PackResult costed = pack(picture, options);

  // These comparisons stand before the check for a program, so a refusal too must be the same with
  // and without costs.
  EXPECT_EQ(costed.program, plain.program);
  EXPECT_EQ(costed.consoleOut, plain.consoleOut);
  EXPECT_EQ(costed.consoleErr, plain.consoleErr);
  EXPECT_EQ(costed.exitCode, plain.exitCode);
  EXPECT_EQ(costed.claimedWrongPixels, plain.claimedWrongPixels);
  EXPECT_TRUE(plain.costs.pixelBits.empty()) << "costs only when asked";
  if (!costed.Produced()) {
    EXPECT_NE(costed.exitCode, 0);
    EXPECT_FALSE(costed.failure.empty());
    GTEST_SKIP() << "no program: " << costed.failure;
  }
  EXPECT_EQ(costed.exitCode, 0);
  EXPECT_TRUE(costed.failure.empty());
  // A decoder that filled the whole program would leave no stream, and a larger one would wrap the
  // unsigned subtraction below, so the test stops here.
  ASSERT_GT(costed.decoderBytes, 0u);
  ASSERT_LT(costed.decoderBytes, costed.program.size());

  const packing::CostMap& costs = costed.costs;
  ASSERT_EQ(costs.pixelBits.size(), raw::kPixelCount);
  for (std::size_t i = 0; i < raw::kPixelCount; ++i) ASSERT_GE(costs.pixelBits[i], 0.0) << i;
  EXPECT_GT(costs.paletteBits, 0.0);
  EXPECT_GE(costs.otherBits, 0.0);
  const double pixels = std::accumulate(costs.pixelBits.begin(), costs.pixelBits.end(), 0.0);
  const double streamBits = 8.0 * static_cast<double>(costed.program.size() - costed.decoderBytes);
  // Bits shared among pixels are fractions that do not add up exactly, hence a relative tolerance.
  // It stays below one bit for streams under a million bits: 16000 bytes are 128000 bits and allow
  // 0.128.
  EXPECT_NEAR(pixels + costs.paletteBits + costs.otherBits, streamBits, 1e-6 * streamBits)
      << "pixels " << pixels << ", palette " << costs.paletteBits << ", other " << costs.otherBits;
}

INSTANTIATE_TEST_SUITE_P(Table, EveryPacker, testing::ValuesIn(AllCases()), CaseName);

TEST(EveryPackerOnShortInput, RefusesOrPadsWithoutReadingPastTheEnd) {
  const Bytes sample = testing_support::SamplePicture();
  for (const bestpack::Packer& packer : bestpack::Packers()) {
    // The sizes leave out everything, cut the palette short after 100 bytes, and drop just the
    // last pixel.
    for (std::size_t size : {std::size_t{0}, std::size_t{100}, raw::kFileSize - 1}) {
      SCOPED_TRACE(std::string(packer.name) + ", " + std::to_string(size) + " bytes");
      // A buffer of exactly `size` bytes, so that a read past it is caught
      // under the address sanitizer.
      const Bytes shorter(sample.begin(), sample.begin() + static_cast<long>(size));
      const packing::PackResult r = packer.pack(shorter, {});
      // Either answer is accepted, but it must be consistent: a program with exit code 0, or a
      // nonzero code with a reason and some console text.
      if (r.Produced()) {
        EXPECT_EQ(r.exitCode, 0);
      } else {
        EXPECT_NE(r.exitCode, 0);
        EXPECT_FALSE(r.failure.empty());
        EXPECT_FALSE(r.consoleOut.empty() && r.consoleErr.empty()) << "a refusal says why";
      }
    }
  }
}

}  // namespace
