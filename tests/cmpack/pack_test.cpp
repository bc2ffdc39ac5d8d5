// The core on whole pictures: the program it writes decodes back (by the
// reference decoder) to the picture's colours, its costs add up to the
// stream, and bad input gives no program.
#include <gtest/gtest.h>

#include <iterator>
#include <numeric>
#include <random>

#include "cmpack/decoder_program.h"
#include "cmpack/pack.h"
#include "cmpack/reference_decoder.h"
#include "cmpack/search.h"
#include "common/raw_picture.h"
#include "tests/cmpack/stress_pictures.h"

namespace {

using testing_support::Bytes;

// Pixels whose colour on the reference decoder's screen differs from the
// picture's (8-bit compare, as the checkers do).
unsigned WrongByReference(const cmpack::ReferencePicture& shown, const Bytes& picture) {
  unsigned wrong = 0;
  for (std::size_t i = 0; i < raw::kPixelCount; ++i) {
    // A pixel byte is a palette index and each entry takes three bytes, so index 5 is found at
    // bytes 15 to 17.
    const std::uint8_t* want = &picture[3 * picture[raw::kPixelOffset + i]];
    // The bounds-checked at() turns a decoded index beyond the palette into a test failure instead
    // of a stray read.
    const cmpack::Colour& got = shown.colours.at(shown.pixels[i]);
    // Adds at most 1 a pixel, however many channels differ. The picture's value is not masked, so
    // a 64 that the DAC shows as 0 counts as wrong.
    wrong += want[0] != got[0] || want[1] != got[1] || want[2] != got[2];
  }
  return wrong;
}

class EveryPicture : public ::testing::TestWithParam<cmpack_testing::NamedPicture> {};

// Packs with costs on, then checks the result in three ways: sizes and exit code against the
// program itself, costs against the stream's length, and pixels by decoding the program again.
TEST_P(EveryPicture, DecodesBackAndCostsAddUpToTheStream) {
  const Bytes& picture = GetParam().picture;
  packing::PackOptions options;
  options.wantCosts = true;
  const packing::PackResult r = cmpack::PackPicture(picture, options);
  ASSERT_TRUE(r.Produced()) << r.failure;
  cmpack::DecoderSettings settings;
  ASSERT_TRUE(cmpack::ReadSettings(r.program, &settings));
  EXPECT_EQ(r.decoderBytes, cmpack::DecoderBytes(settings.config));
  EXPECT_EQ(r.exitCode, r.claimedWrongPixels ? cmpack::kExitInexact : cmpack::kExitExact);
  EXPECT_NE(r.consoleOut.find(std::to_string(r.program.size()) + " bytes"), std::string::npos);

  ASSERT_EQ(r.costs.pixelBits.size(), raw::kPixelCount);
  // The 0.0 matters: std::accumulate sums in the type of its start value, and an integer would
  // drop each pixel's fraction of a bit.
  const double pixels = std::accumulate(r.costs.pixelBits.begin(), r.costs.pixelBits.end(), 0.0);
  // What follows the decoder in the program is all stream. With a 100-byte stream the three costs
  // must sum to 800 bits, so otherBits takes up the rounding and may be negative, hence the abs
  // below.
  const double streamBits = 8.0 * static_cast<double>(r.program.size() - r.decoderBytes);
  EXPECT_NEAR(pixels + r.costs.paletteBits + r.costs.otherBits, streamBits, 1e-6);
  // The coder's end and rounding: a few bits, so the map shows where bytes go.
  EXPECT_LT(std::abs(r.costs.otherBits), 32.0);
  EXPECT_GT(r.costs.paletteBits, 0.0);

  // Seeded from the program's size, so a failing tail comes back on the next run.
  std::mt19937 rng(static_cast<unsigned>(r.program.size()));
  Bytes junk(100);
  for (auto& b : junk) b = static_cast<std::uint8_t>(rng());
  // The tail stands for whatever memory holds behind the program. The decoder may read past the
  // stream's end, so the picture must not depend on these bytes.
  for (const Bytes& tail : {Bytes{}, Bytes{0xFF}, Bytes{0xCC}, junk}) {
    const auto shown = cmpack::DecodeProgram(r.program, tail);
    ASSERT_TRUE(shown.has_value());
    EXPECT_EQ(WrongByReference(*shown, picture), r.claimedWrongPixels) << "tail " << tail.size();
  }
}

std::vector<cmpack_testing::NamedPicture> AllPictures() {
  auto all = cmpack_testing::RealPictures();
  for (auto& p : cmpack_testing::StressPictures()) all.push_back(p);
  return all;
}

INSTANTIATE_TEST_SUITE_P(Pictures, EveryPicture, ::testing::ValuesIn(AllPictures()),
                         [](const auto& info) {
                           // gtest accepts only letters, digits and underscores in a test name.
                           // Names must also stay distinct after the replacement: "a-b" and "a b"
                           // would collide.
                           std::string n = info.param.name;
                           for (char& c : n)
                             if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                           return n;
                         });

TEST(PackPicture, ClaimsThePixelsNoDacShows) {
  for (const auto& p : cmpack_testing::StressPictures()) {
    if (p.name != "values-above-63") continue;
    const auto r = cmpack::PackPicture(p.picture);
    ASSERT_TRUE(r.Produced());
    // Here the program is still written, but the result has to own up in all three places: the
    // count, the exit code and the error text.
    EXPECT_GT(r.claimedWrongPixels, 0u);
    EXPECT_EQ(r.exitCode, cmpack::kExitInexact);
    EXPECT_FALSE(r.consoleErr.empty());
  }
}

// The search must choose its winner by the candidates alone, not by which thread finishes first;
// otherwise equal candidates could give different programs from run to run.
TEST(PackPicture, TheSameProgramOnAnyNumberOfThreads) {
  const Bytes picture = testing_support::SharedPicture("mm-title");
  packing::PackOptions one, many;
  one.threads = 1;
  many.threads = 5;
  EXPECT_EQ(cmpack::PackPicture(picture, one).program, cmpack::PackPicture(picture, many).program);
}

TEST(PackPicture, RefusesWhatIsNotAPicture) {
  // Empty, one byte short and one byte long: the size must match exactly, and the message must
  // quote the size it was given.
  for (std::size_t size : {std::size_t{0}, raw::kFileSize - 1, raw::kFileSize + 1}) {
    const auto r = cmpack::PackPicture(Bytes(size, 0));
    EXPECT_FALSE(r.Produced()) << size;
    EXPECT_EQ(r.exitCode, cmpack::kExitNoProgram);
    EXPECT_NE(r.failure.find(std::to_string(size)), std::string::npos) << r.failure;
  }
}

TEST(PackPicture, RefusesAPictureTooLargeForAProgram) {
  const auto r = cmpack::PackPicture(cmpack_testing::FullNoisePicture());
  EXPECT_FALSE(r.Produced());
  EXPECT_EQ(r.exitCode, cmpack::kExitNoProgram);
  EXPECT_NE(r.failure.find("more than"), std::string::npos) << r.failure;
}

// Each case damages a good program in one way: cut inside the decoder, a fixed byte changed, then
// two patched fields given values the packer would not write.
TEST(DecodeProgram, KnowsOnlyItsOwnDecoder) {
  const auto good = cmpack::PackPicture(testing_support::ZeroPicture()).program;
  // The edits below index into the program, so an empty one must stop the test.
  ASSERT_FALSE(good.empty());
  EXPECT_TRUE(cmpack::DecodeProgram(good).has_value());
  Bytes shortened(good.begin(), good.begin() + cmpack::kDecoderBytes - 1);
  EXPECT_FALSE(cmpack::DecodeProgram(shortened).has_value());
  Bytes changed = good;
  changed[10] ^= 1;  // inside the squash table's set-up
  EXPECT_FALSE(cmpack::DecodeProgram(changed).has_value());
  Bytes badShift = good;
  // A patched byte may differ between programs, so comparing it with the fixed code cannot catch
  // this; the value itself has to be judged.
  badShift[cmpack::kMixerShiftSite.offset - cmpack::kLoadOffset] = 3;
  EXPECT_FALSE(cmpack::DecodeProgram(badShift).has_value());
  Bytes badStart = good;
  // Changes one bit at the first of the start position's sites and leaves the rest of the list as
  // written.
  badStart[cmpack::kFirstPositionSites[0].offset - cmpack::kLoadOffset] ^= 1;
  EXPECT_FALSE(cmpack::DecodeProgram(badStart).has_value());
}

}  // namespace

namespace {

// The narrowest tree that holds every index and leaves the first coded bit
// (the decoder's first decision, always 0) clear.
TEST(BitsPerSymbol, FewestThatHoldThePaletteAndStartWithZero) {
  struct Case {
    unsigned entries;
    std::uint8_t firstDelta;
    unsigned bits;
  };
  // Six bits is the floor even for one entry, as palette deltas run to 63. A 6-bit 31 is 011111
  // and starts with 0, but 32 is 100000 and needs a seventh bit. So does 40 with 33 entries,
  // though the indices alone would fit in six.
  const Case cases[] = {{1, 0, 6},    {64, 31, 6}, {64, 32, 7},  {65, 0, 7},
                        {128, 63, 7}, {129, 0, 8}, {256, 63, 8}, {33, 40, 7}};
  for (const Case& c : cases) {
    // Three deltas an entry, then one symbol for each of the 64000 pixels. All but the first
    // symbol stay 0, so only the palette size and the first delta can decide the width.
    std::vector<std::uint8_t> symbols(3 * c.entries + 64000, 0);
    symbols[0] = c.firstDelta;
    EXPECT_EQ(cmpack::BitsPerSymbol(symbols, c.entries), c.bits)
        << c.entries << " entries, first delta " << unsigned{c.firstDelta};
  }
}

// One order and configuration without the search: the program carries the
// configuration in its patch sites and decodes back to the picture.
TEST(PackWith, EveryOrderAndAFewConfigurations) {
  const Bytes picture = testing_support::SharedPicture("mm-title");
  const std::vector<cmpack::Config> configs = cmpack::Configs();
  for (std::size_t i = 0; i < std::size(cmpack::kPaletteOrders); ++i) {
    // Steps through the list by sevens (0, 7, 14, ...), wrapping at its end, to pair the orders
    // with configurations that lie apart.
    const cmpack::Config& config = configs[(7 * i) % configs.size()];
    const auto r = cmpack::PackWith(picture, cmpack::kPaletteOrders[i], config);
    ASSERT_TRUE(r.Produced()) << r.failure;
    cmpack::DecoderSettings settings;
    ASSERT_TRUE(cmpack::ReadSettings(r.program, &settings));
    // The width is not compared with the configuration's, because the packer works it out from the
    // symbols.
    EXPECT_EQ(settings.config.mixerShift, config.mixerShift);
    EXPECT_EQ(settings.config.jointShift, config.jointShift);
    EXPECT_EQ(settings.config.jointThird, config.jointThird);
    EXPECT_EQ(settings.config.jointFourth, config.jointFourth);
    // 42 colours: 6 decisions a symbol, 7 when the first delta is 32 or more.
    EXPECT_LT(settings.config.bitsPerSymbol, cmpack::kSymbolBits) << "order " << i;
    const auto shown = cmpack::DecodeProgram(r.program);
    ASSERT_TRUE(shown.has_value());
    EXPECT_EQ(WrongByReference(*shown, picture), 0u) << "order " << i;
  }
  // PackWith must refuse input of the wrong size by itself, as it can be called without
  // PackPicture.
  EXPECT_FALSE(cmpack::PackWith(Bytes(10, 0), cmpack::PaletteOrder::kFirstUse, {}).Produced());
}

}  // namespace
