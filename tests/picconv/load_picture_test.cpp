// The one way a picture file becomes a RawPicture for picconv and the
// packers: raw files checked and converted for picconv, taken as they are
// for the packers, drawings converted alike with their notes; and how the
// notes are printed.
#include "picconv/load_picture.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "common/raw_picture.h"
#include "picconv/png_io.h"
#include "tests/support/pictures.h"
#include "tests/support/scratch_dir.h"

namespace {

using picconv::Bytes;
using picconv::RawFiles;
using testing_support::ScratchDir;

// Where the red of the first pixel's palette entry stands.
std::size_t FirstPixelRed(const Bytes& picture) {
  return raw::kPaletteOffset + picture[raw::kPixelOffset] * raw::kBytesPerEntry;
}

TEST(LoadPicture, RawFilesForPicconvAndForThePackersAndDrawingsForBoth) {
  const Bytes sample = testing_support::SamplePicture();
  // The first pixel's entry with a red no DAC shows.
  Bytes high = sample;
  high[FirstPixelRed(sample)] = raw::kMaxDacValue + 1;
  // The sample as a PNG whose first pixel's red (129) is no DAC value
  // widened or shifted: it loses colour, and becomes 32.
  picconv::Image lossy = picconv::RawToImage(sample);
  lossy.palette[sample[raw::kPixelOffset]].r = 129;
  Bytes lossyPng, lossyRaw = sample;
  std::string error;
  ASSERT_TRUE(picconv::EncodePng(lossy, &lossyPng, &error)) << error;
  lossyRaw[FirstPixelRed(sample)] = 129 >> 2;

  ScratchDir dir;
  dir.Write("GOOD.RAW", sample);
  dir.Write("HIGH.RAW", high);
  dir.Write("PICTURE.BMP", sample);
  dir.Write("SHORT.RAW", Bytes(sample.begin(), sample.end() - 1));
  dir.Write("LOSSY.PNG", lossyPng);

  const std::string kShort =
      ": a raw picture holds exactly 64768 bytes (a 256-colour palette and 320x200 pixels), not "
      "64767";
  struct Case {
    const char* name;
    RawFiles rawFiles;
    std::optional<Bytes> picture;  // nullopt: refused
    std::string error;             // after the path, when refused
    int dos = 0;
    bool noted = false;  // a note that the colour is lost
  } cases[] = {
      {"GOOD.RAW", RawFiles::kConverted, sample, ""},
      {"GOOD.RAW", RawFiles::kAsTheyAre, sample, ""},
      {"HIGH.RAW", RawFiles::kConverted, std::nullopt,
       ": palette entry " + std::to_string(sample[raw::kPixelOffset]) +
           " holds 64, above the DAC's 63"},
      {"HIGH.RAW", RawFiles::kAsTheyAre, high, ""},
      {"PICTURE.BMP", RawFiles::kConverted, std::nullopt, ": not a .raw, .png, .gif or .pcx name"},
      {"PICTURE.BMP", RawFiles::kAsTheyAre, sample, ""},
      {"SHORT.RAW", RawFiles::kConverted, std::nullopt, kShort},
      {"SHORT.RAW", RawFiles::kAsTheyAre, std::nullopt,
       kShort + "; a drawing is named .png, .gif or .pcx"},
      {"LOSSY.PNG", RawFiles::kConverted, lossyRaw, "", 0, true},
      {"LOSSY.PNG", RawFiles::kAsTheyAre, lossyRaw, "", 0, true},
      {"MISSING.PNG", RawFiles::kAsTheyAre, std::nullopt, "", 2},
      {"MISSING.RAW", RawFiles::kAsTheyAre, std::nullopt, "", 2},
  };
  for (const Case& c : cases) {
    const std::string path = dir.File(c.name);
    SCOPED_TRACE(std::string(c.name) + (c.rawFiles == RawFiles::kConverted ? " converted" : ""));
    picconv::Notes notes;
    platform::Error failure;
    const std::optional<Bytes> got = picconv::LoadPicture(path, {}, c.rawFiles, &notes, &failure);
    ASSERT_EQ(got.has_value(), c.picture.has_value()) << failure.text;
    if (got) {
      EXPECT_TRUE(*got == *c.picture);
    }
    EXPECT_EQ(failure.dos, c.dos);
    if (c.dos != 0) {
      EXPECT_EQ(failure.text, "cannot read " + path + " (DOS error 2, file not found)");
    } else if (!got) {
      EXPECT_EQ(failure.text, path + c.error);
    }
    ASSERT_EQ(notes.size(), c.noted ? 1u : 0u);
    if (c.noted) {
      EXPECT_TRUE(notes[0].summary.starts_with("1 entry used by pixels loses colour"))
          << notes[0].summary;
      ASSERT_EQ(notes[0].details.size(), 1u);
      EXPECT_TRUE(notes[0].details[0].starts_with("entry " +
                                                  std::to_string(sample[raw::kPixelOffset]) + ": "))
          << notes[0].details[0];
    }
  }
}

TEST(NoteLines, OneLinePerNoteAndTheDetailsOnlyWhenVerbose) {
  const picconv::Notes notes = {{"3 entries lose colour", {"entry 1: a", "entry 2: b"}},
                                {"transparency is ignored", {}}};
  EXPECT_EQ(picconv::NoteLines("cmpack", "in.png", notes, false),
            "cmpack: in.png: 3 entries lose colour (-v names them)\n"
            "cmpack: in.png: transparency is ignored\n");
  EXPECT_EQ(picconv::NoteLines("cmpack", "in.png", notes, true),
            "cmpack: in.png: 3 entries lose colour\n"
            "  entry 1: a\n"
            "  entry 2: b\n"
            "cmpack: in.png: transparency is ignored\n");
  EXPECT_EQ(picconv::NoteLines("cmpack", "in.png", {}, true), "");
}

}  // namespace
