// Every program cmpack writes, run on the emulated PC: it must show the
// picture's colours (wrong only where the packer says so), the very screen
// and DAC the reference decoder makes, within the instruction budget.
#include <gtest/gtest.h>

#include "cmpack/decode_budget.h"
#include "cmpack/decoder_program.h"
#include "cmpack/model.h"
#include "cmpack/pack.h"
#include "cmpack/reference_decoder.h"
#include "common/raw_picture.h"
#include "compare/rgb_compare.h"
#include "emupc/emulated_pc.h"
#include "tests/cmpack/stress_pictures.h"

namespace {

using testing_support::Bytes;

class OnTheEmulatedPc : public ::testing::TestWithParam<cmpack_testing::NamedPicture> {};

TEST_P(OnTheEmulatedPc, ShowsThePictureAsTheReferenceDecoderDoes) {
  const Bytes& picture = GetParam().picture;
  const packing::PackResult packed = cmpack::PackPicture(picture);
  ASSERT_TRUE(packed.Produced()) << packed.failure;
  const emupc::RunResult run = emupc::RunCom(packed.program);
  ASSERT_TRUE(run.ok) << run.message;
  EXPECT_EQ(compare::CountWrongPixels(picture.data(), run.grab.data()), packed.claimedWrongPixels);

  // The program's bound, from what its stream makes the decoder do.
  const auto reference = cmpack::DecodeProgram(packed.program);
  ASSERT_TRUE(reference.has_value());
  EXPECT_LE(reference->instructions, packing::kDefaultMaxInstructions);
  EXPECT_EQ(run.instructions, reference->instructions);
  EXPECT_TRUE(std::equal(reference->pixels.begin(), reference->pixels.end(),
                         run.grab.begin() + raw::kPixelOffset))
      << "the screen differs from the reference decoder's";
  for (std::size_t e = 0; e < reference->colours.size(); ++e)
    for (unsigned k = 0; k < 3; ++k)
      ASSERT_EQ(run.grab[3 * e + k], reference->colours[e][k]) << "DAC entry " << e;
  std::printf("%s: %zu bytes, %llu instructions, at most %llu\n", GetParam().name.c_str(),
              packed.program.size(), static_cast<unsigned long long>(run.instructions),
              static_cast<unsigned long long>(reference->instructions));
}

std::vector<cmpack_testing::NamedPicture> AllPictures() {
  auto all = cmpack_testing::RealPictures();
  for (auto& p : cmpack_testing::StressPictures()) all.push_back(p);
  return all;
}

INSTANTIATE_TEST_SUITE_P(Pictures, OnTheEmulatedPc, ::testing::ValuesIn(AllPictures()),
                         [](const auto& info) {
                           std::string n = info.param.name;
                           for (char& c : n)
                             if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                           return n;
                         });

// The most work a decoder of each configuration can be given: the most
// decisions (every palette entry its bits allow, so the most palette
// symbols too) and a stream near the largest a program may hold (noise over
// most rows), so the coder also reads nearly as many bits as it can. The
// run takes exactly the instructions its counts say, and stays within the
// configuration's worst case.
struct Worst {
  std::uint8_t bitsPerSymbol;
  std::uint8_t inputs;
  bool leftFlag;
  std::uint8_t hashSlot = cmpack::kHashSlot;
};

std::vector<Worst> EveryConfiguration() {
  std::vector<Worst> all;
  for (bool flag : {false, true})
    for (std::uint8_t bits = cmpack::kMinSymbolBits; bits <= cmpack::kSymbolBits; ++bits)
      for (std::uint8_t inputs = cmpack::kMinInputs; inputs <= cmpack::kMaxInputs; ++inputs) {
        cmpack::Config c;
        c.bitsPerSymbol = bits;
        c.inputs = inputs;
        if (cmpack::Fits(c)) all.push_back({bits, inputs, flag});
      }
  // The hashed input moved, with and without the routines around it.
  all.push_back({8, 2, false, 1});
  all.push_back({6, 3, true, 2});
  all.push_back({7, 5, true, 1});
  return all;
}

class DecodeBounds : public ::testing::TestWithParam<Worst> {};

TEST_P(DecodeBounds, TheWorstPictureTakesWhatItsCountsSay) {
  const Worst& worst = GetParam();
  const unsigned colours = 1u << worst.bitsPerSymbol;
  const unsigned noiseRows = 9 * cmpack::kProgramLimit / (10 * worst.bitsPerSymbol * 40);
  packing::PackResult packed;
  cmpack::DecoderSettings settings;
  // A palette whose first delta needs no extra bit, so the picture takes
  // the row's bits a symbol.
  for (unsigned seed = colours;; ++seed) {
    ASSERT_LT(seed, colours + 50) << "no palette gives " << int{worst.bitsPerSymbol} << " bits";
    std::mt19937 rng(seed);
    const Bytes palette = cmpack_testing::RandomPalette(rng);
    Bytes pixels(raw::kPixelCount, 0);
    for (std::size_t i = 0; i < noiseRows * raw::kWidth; ++i)
      pixels[i] = static_cast<std::uint8_t>(i < colours ? i : rng() % colours);
    cmpack::Config config;
    config.inputs = worst.inputs;
    config.leftFlag = worst.leftFlag;
    config.hashSlot = worst.hashSlot;
    packed = cmpack::PackWith(testing_support::MakePicture(palette, pixels),
                              cmpack::PaletteOrder::kFrequency, config);
    ASSERT_TRUE(packed.Produced()) << packed.failure;
    ASSERT_TRUE(cmpack::ReadSettings(packed.program, &settings));
    if (settings.config.bitsPerSymbol == worst.bitsPerSymbol) break;
  }
  ASSERT_EQ(settings.config.inputs, worst.inputs);
  ASSERT_EQ(settings.config.leftFlag, worst.leftFlag);
  ASSERT_EQ(settings.config.hashSlot, worst.hashSlot);
  ASSERT_EQ(settings.paletteEntries, colours);
  EXPECT_GT(packed.program.size(), cmpack::kProgramLimit * 8 / 10);

  const emupc::RunResult run = emupc::RunCom(packed.program);
  ASSERT_TRUE(run.ok) << run.message;
  const auto reference = cmpack::DecodeProgram(packed.program);
  ASSERT_TRUE(reference.has_value());
  EXPECT_TRUE(std::equal(reference->pixels.begin(), reference->pixels.end(),
                         run.grab.begin() + raw::kPixelOffset));
  EXPECT_EQ(run.instructions, reference->instructions);
  const auto most = cmpack::WorstCaseInstructions(settings.config);
  ASSERT_TRUE(most.has_value());
  EXPECT_LE(run.instructions, *most);
  std::printf("%u bits, %u inputs%s: %zu bytes, %llu instructions, at most %llu\n",
              unsigned{worst.bitsPerSymbol}, unsigned{worst.inputs},
              worst.leftFlag ? ", left-byte decision" : "", packed.program.size(),
              static_cast<unsigned long long>(run.instructions),
              static_cast<unsigned long long>(*most));
}

INSTANTIATE_TEST_SUITE_P(Configurations, DecodeBounds, ::testing::ValuesIn(EveryConfiguration()),
                         [](const auto& info) {
                           return std::to_string(info.param.bitsPerSymbol) + "bits_" +
                                  std::to_string(info.param.inputs) + "inputs" +
                                  (info.param.leftFlag ? "_flag" : "") +
                                  (info.param.hashSlot != cmpack::kHashSlot
                                       ? "_hash" + std::to_string(info.param.hashSlot)
                                       : "");
                         });

// Loads `program` with `junk` in the upper halves of every 32-bit register
// and runs it to its wait for a key.
void RunWithJunk(emupc::Machine& pc, const Bytes& program, std::uint32_t junk) {
  ASSERT_TRUE(pc.LoadCom(program));
  using emupc::Reg;
  for (Reg r : {Reg::EAX, Reg::EBX, Reg::ECX, Reg::EDX, Reg::ESI, Reg::EDI, Reg::EBP})
    pc.Set(r, pc.Get(r) | junk);
  ASSERT_EQ(pc.Run(emupc::kDefaultInstructionBudget, true), emupc::Stop::KeyWait) << pc.Message();
}

// With junk in the upper halves of every 32-bit register and in memory, the
// decoder still builds the model's tables and shows the picture.
TEST(EmulatedDecoder, BuildsTheModelsTablesWhateverTheRegistersHold) {
  const Bytes picture = testing_support::SharedPicture("stb2-title");
  const packing::PackResult packed = cmpack::PackPicture(picture);
  ASSERT_TRUE(packed.Produced());
  emupc::Machine pc;
  RunWithJunk(pc, packed.program, 0xA5C30000u);
  if (HasFatalFailure()) return;
  using emupc::Reg;
  const auto cs = static_cast<std::uint16_t>(pc.Get(Reg::CS));
  const auto& tables = cmpack::Tables();
  for (unsigned i = 0; i < cmpack::kSquashEntries; ++i)
    ASSERT_EQ(pc.ReadWord(cs, static_cast<std::uint16_t>(cmpack::kSquashTable + 2 * i)),
              tables.squash[i])
        << i;
  for (unsigned k = 0; k < cmpack::kStretchEntries; ++k)
    ASSERT_EQ(static_cast<std::int16_t>(
                  pc.ReadWord(cs, static_cast<std::uint16_t>(cmpack::kStretchTable + 2 * k))),
              tables.stretch[k])
        << k;
  ASSERT_TRUE(pc.Grabbed());
  EXPECT_EQ(compare::CountWrongPixels(picture.data(), pc.Grab().data()), 0u);
}

// The same with every routine appended: the left-byte decision, the hashed
// input moved, inputs 4 and 5.
TEST(EmulatedDecoder, RunsEveryRoutineWhateverTheRegistersHold) {
  const Bytes picture = testing_support::SharedPicture("mm-title");
  cmpack::Config config;
  config.inputs = cmpack::kMaxInputs;
  config.leftFlag = true;
  config.hashSlot = 2;
  const packing::PackResult packed =
      cmpack::PackWith(picture, cmpack::PaletteOrder::kNearestChain, config);
  ASSERT_TRUE(packed.Produced());
  cmpack::DecoderSettings settings;
  ASSERT_TRUE(cmpack::ReadSettings(packed.program, &settings));
  ASSERT_EQ(settings.config.inputs, cmpack::kMaxInputs);
  ASSERT_TRUE(settings.config.leftFlag);
  ASSERT_EQ(settings.config.hashSlot, 2);
  emupc::Machine pc;
  RunWithJunk(pc, packed.program, 0x5A3C0000u);
  if (HasFatalFailure()) return;
  ASSERT_TRUE(pc.Grabbed());
  EXPECT_EQ(compare::CountWrongPixels(picture.data(), pc.Grab().data()), 0u);
}

}  // namespace
