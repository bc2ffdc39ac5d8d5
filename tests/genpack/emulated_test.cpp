// The generated programs run on the emulated PC: the palette decoder fills
// the DAC, and every picture comes out with no pixel of a wrong colour.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "compare/rgb_compare.h"
#include "emupc/emulated_pc.h"
#include "genpack/bit_routines.h"
#include "genpack/driver.h"
#include "genpack/palette.h"
#include "genpack/startup_code.h"
#include "genpack/token_search.h"
#include "tests/support/pictures.h"

namespace genpack {
namespace {

using namespace detail;

using testing_support::Bytes;

// Builds programs, runs them on an emulated PC and compares what they leave behind with the
// source. The first test joins start-up code, palette decoder and exit code by hand, then stops at
// the key wait to read the DAC. The later tests go through ShownWrong, which packs a raw picture,
// runs the result, counts the wrong pixels and fills the caller's RunReport, so the report may be
// read only after that call. SetEntry stores channel bytes unmasked, which lets a test use values
// above 63.
void SetEntry(std::uint8_t* palette, int k, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  palette[3 * k] = r;
  palette[3 * k + 1] = g;
  palette[3 * k + 2] = b;
}

TEST(EmulatedPalette, DecoderFillsTheDacAndEndsThroughExit) {
  // A chain 6 4 2 4 2 with the class limits: (7, -8, 0), (2, -1, 0),
  // (-8, 7, 7), (-1, 2, -1).
  auto picture = std::make_unique<WorkPicture>();
  SetEntry(picture->Palette(), 1, 30, 30, 30);
  SetEntry(picture->Palette(), 2, 37, 22, 30);
  SetEntry(picture->Palette(), 3, 39, 21, 30);
  SetEntry(picture->Palette(), 4, 31, 28, 37);
  SetEntry(picture->Palette(), 5, 30, 30, 36);
  for (int i = 1; i <= 5; ++i) picture->Pixels()[i] = static_cast<std::uint8_t>(i);
  CodeImage image;
  EmitStartupCode(image);
  ReducePalette(*picture);
  PaletteOrder order;
  // Entry 0 must be placed before ordering, because the first delta is taken from it. It gets no
  // record of its own, so six entries give five records. From entry 1, entries 2, 4 and 5 are all
  // class 4, and the tie goes to index 2, which keeps the chain in index order.
  PlaceEntry(order, picture->Palette(), 0);
  const std::vector<PaletteRecord> records = OrderPalette(image, *picture, order);
  ASSERT_EQ(records.size(), 4u + 1u);
  const std::uint8_t classes[] = {6, 4, 2, 4, 2};
  for (int k = 0; k < 5; ++k) EXPECT_EQ(records[k].deltaClass, classes[k]) << k;
  // With no token loop in between, the decoder falls through into the exit code, so the label has
  // to stand exactly here, before the bit routines are emitted.
  image.DefineLabel("exit");
  EmitBitRoutines(image);
  image.DataWriter().Done();
  const Bytes program = image.FinishImage();

  emupc::Machine machine;
  ASSERT_TRUE(machine.LoadCom(program));
  // The DAC has to be read during this key wait: the exit code then sets mode 3, and a BIOS mode
  // set reloads the palette.
  ASSERT_EQ(machine.Run(emupc::kDefaultInstructionBudget, true), emupc::Stop::KeyWait)
      << machine.Message();
  for (int k = 1; k <= 5; ++k)
    for (int c = 0; c < 3; ++c)
      EXPECT_EQ(machine.Dac()[3 * k + c], order.newPalette[3 * k + c]) << k << " " << c;
  EXPECT_EQ(machine.Dac()[0] | machine.Dac()[1] | machine.Dac()[2], 0);
  // No reload here: this second run carries on from the key wait through the mode change to int
  // 20h.
  EXPECT_EQ(machine.Run(), emupc::Stop::Ended) << machine.Message();
  EXPECT_EQ(machine.GetEnding(), emupc::Ending::Int20);
  EXPECT_EQ(machine.VideoMode(), 3);
}

// Packs `picture`, runs the program, and returns the checker's count of
// wrong pixels between the picture and the screen the program left.
unsigned ShownWrong(const Bytes& picture, RunReport* packed) {
  *packed = RunPacker(picture);
  EXPECT_EQ(packed->status, RunReport::Status::Written) << packed->result.consoleOut;
  const emupc::RunResult run = emupc::RunCom(packed->result.program);
  EXPECT_TRUE(run.ok) << run.message;
  // One more than the number of pixels is a count no comparison can reach, so a missing screen
  // fails both a test for 0 and a test against the claimed count.
  if (!run.grabbed) return raw::kPixelCount + 1;
  return compare::CountWrongPixels(picture.data(), run.grab.data());
}

TEST(EmulatedGenpack, SampleAndSharedPicturesComeOutExact) {
  std::vector<std::pair<std::string, Bytes>> pictures{{"sample", testing_support::SamplePicture()}};
  for (const std::string& name : testing_support::SharedPictureNames())
    pictures.push_back({name, testing_support::SharedPicture(name)});
  for (const auto& [name, picture] : pictures) {
    RunReport packed;
    EXPECT_EQ(ShownWrong(picture, &packed), 0u) << name;
    EXPECT_EQ(packed.result.claimedWrongPixels, 0u) << name;
    EXPECT_EQ(packed.result.consoleErr, "") << name;
  }
}

TEST(EmulatedGenpack, EdgeCasesOfTheTokenLoop) {
  {
    // One run: TokenCount = 1.
    Bytes picture(raw::kFileSize, 0);
    SetEntry(picture.data(), 4, 10, 20, 30);
    // The painted range is just these five pixels, so bp drops to 0 after the first token and the
    // loop must leave without a second pass.
    for (int i = 640; i < 645; ++i) picture[raw::kPixelOffset + i] = 4;
    RunReport packed;
    EXPECT_EQ(ShownWrong(picture, &packed), 0u);
    EXPECT_EQ(packed.tokenCount, 1);
  }
  {
    // A copy whose source starts before PaintStart, in the cleared screen.
    Bytes picture(raw::kFileSize, 0);
    SetEntry(picture.data(), 1, 63, 0, 0);
    picture[raw::kPixelOffset + 1000] = 1;
    picture[raw::kPixelOffset + 1011] = 1;
    const std::vector<Token> tokens = ChooseTokens(picture.data() + raw::kPixelOffset, 1000, 1012);
    ASSERT_EQ(tokens.size(), 2u);
    EXPECT_EQ(tokens[1].kind, TokenKind::Copy);
    // The literal fills 1000, so the copy starts at 1001 and covers 11 pixels. Its source lies
    // distanceValue + length = 0 + 11 back, at 990 to 1000: ten cleared pixels, then the 1. Any
    // sum above 1 reaches back before 1000.
    EXPECT_GT(tokens[1].distanceValue + tokens[1].length, 1) << "source before PaintStart";
    RunReport packed;
    EXPECT_EQ(ShownWrong(picture, &packed), 0u);
    EXPECT_EQ(packed.tokenCount, 2);
  }
}

TEST(EmulatedGenpack, NothingToDrawShowsBlackAndEnds) {
  Bytes black(raw::kFileSize, 0);
  Bytes single(raw::kFileSize, 0);
  SetEntry(single.data(), 3, 0, 0, 0);  // used, but the colour of entry 0
  for (int i = 0; i < 64000; i += 3) single[raw::kPixelOffset + i] = 3;
  for (const Bytes& picture : {black, single}) {
    RunReport packed;
    EXPECT_EQ(ShownWrong(picture, &packed), 0u);
    EXPECT_EQ(packed.paletteCount, 1);
    const emupc::RunResult run = emupc::RunCom(packed.result.program);
    EXPECT_EQ(run.ending, emupc::Ending::Int20);
    ASSERT_TRUE(run.grabbed);
    // The indexes themselves must be 0, which asks more than a matching colour.
    for (std::size_t i = 0; i < raw::kPixelCount; ++i)
      ASSERT_EQ(run.grab[raw::kPixelOffset + i], 0) << i;
  }
}

TEST(EmulatedGenpack, WarningCountsWhatTheCheckerCounts) {
  Bytes notBlack = testing_support::SamplePicture();
  SetEntry(notBlack.data(), 0, 12, 0, 9);
  Bytes above63(raw::kFileSize, 0);
  SetEntry(above63.data(), 1, 70, 10, 10);
  SetEntry(above63.data(), 2, 6, 10, 10);
  SetEntry(above63.data(), 3, 200, 255, 64);
  // Six bits turn 70 into 6, the red of entry 2, and 200, 255, 64 into 8, 63, 0. Pixels with i % 4
  // equal to 1 or 3 therefore cannot match, 32000 in total.
  for (int i = 0; i < 64000; ++i) above63[raw::kPixelOffset + i] = static_cast<std::uint8_t>(i % 4);
  for (const Bytes& picture : {notBlack, above63}) {
    RunReport packed;
    const unsigned wrong = ShownWrong(picture, &packed);
    EXPECT_GT(wrong, 0u);
    EXPECT_EQ(packed.result.claimedWrongPixels, wrong);
    // The spaces on both sides keep the number from matching inside a longer one, as 2000 would
    // inside 32000.
    std::string count = " ";
    count += std::to_string(wrong);
    count += " pixels ";
    EXPECT_NE(packed.result.consoleErr.find(count), std::string::npos) << packed.result.consoleErr;
  }
}

}  // namespace
}  // namespace genpack
