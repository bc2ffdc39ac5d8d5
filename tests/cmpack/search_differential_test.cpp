// The threaded search against the plainest one: code every candidate, one
// after the other, keep the first of the smallest, and build the program.
#include <gtest/gtest.h>

#include "cmpack/decoder_program.h"
#include "cmpack/pack.h"
#include "cmpack/search.h"
#include "tests/cmpack/special_pictures.h"

namespace {

std::vector<std::uint8_t> OneByOne(const testing_support::Bytes& picture) {
  std::vector<std::uint8_t> best;
  for (const cmpack::Candidate& c : cmpack::Candidates()) {
    const cmpack::ReducedPicture r = cmpack::Reduce(picture, c.order);
    const auto entries = static_cast<unsigned>(r.colours.size());
    std::vector<std::uint8_t> program = cmpack::DecoderFor(entries, c.config);
    const auto stream = cmpack::EncodeSymbols(cmpack::StreamSymbols(r), entries, c.config, false);
    program.insert(program.end(), stream.bytes.begin(), stream.bytes.end());
    if (best.empty() || program.size() < best.size()) best = program;
  }
  return best;
}

TEST(SearchDifferential, SameProgramAsCodingEveryCandidateInTurn) {
  for (const char* name : {"stb2-title", "fd-credit"}) {
    SCOPED_TRACE(name);
    const auto picture = testing_support::SharedPicture(name);
    EXPECT_EQ(cmpack::PackPicture(picture).program, OneByOne(picture));
  }
  for (const auto& p : cmpack_testing::SpecialPictures()) {
    SCOPED_TRACE(p.name);
    EXPECT_EQ(cmpack::PackPicture(p.picture).program, OneByOne(p.picture));
  }
}

}  // namespace
