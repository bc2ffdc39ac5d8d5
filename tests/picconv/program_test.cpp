// picconv as a user runs it: conversions both ways through files, the
// default names, the difference map, the messages and exit codes, and bad
// input refused with nothing written.
#include <gtest/gtest.h>
#include <png.h>

#include <filesystem>

#include "common/raw_picture.h"
#include "picconv/difference_map.h"
#include "picconv/png_io.h"
#include "picconv/raw_conversion.h"
#include "tests/picconv/picture_files.h"
#include "tests/support/pictures.h"
#include "tests/support/program_runner.h"
#include "tests/support/scratch_dir.h"

namespace {

using picconv::Image;
using picconv::Rgb;
using testing_support::Bytes;
using testing_support::RunCommand;
using testing_support::RunResult;
using testing_support::ScratchDir;

// picconv with a 1 KB limit on the size of any file it writes: every
// write past it fails, as on a full disk.
RunResult PicconvWithFileLimit(const ScratchDir& dir, std::vector<std::string> args) {
  // The shell takes picconv's path as $0 and args as "$@", so no argument is parsed again as shell
  // text. Ignoring XFSZ comes first and survives the exec; without it the first write past the
  // limit would kill picconv by signal instead of returning an error. The exec puts picconv in the
  // shell's place, so the exit code seen is picconv's own.
  args.insert(args.begin(),
              {"/bin/sh", "-c", "trap '' XFSZ; ulimit -f 1; exec \"$0\" \"$@\"", PROGRAM_PICCONV});
  return RunCommand(args, dir.Path());
}

// Callers pass only what follows the program's name; the path goes in front here. The bare names
// they use are files in dir.
RunResult Picconv(const ScratchDir& dir, std::vector<std::string> args) {
  args.insert(args.begin(), PROGRAM_PICCONV);
  return RunCommand(args, dir.Path());
}

// A failed encoding is recorded without ending the test, since gtest's ASSERT macros cannot be
// used in a function that returns a value. The caller then goes on with whatever png holds.
Bytes PngOf(const Image& image) {
  Bytes png;
  std::string error;
  if (!picconv::EncodePng(image, &png, &error)) ADD_FAILURE() << error;
  return png;
}

// Both sides must be at least 2, because the ramps divide by w - 1 and h - 1. The first pixel
// comes out as 0,0,0 and the last as 255,255,255, three bytes per pixel, row by row.
Image TrueColour(std::size_t w, std::size_t h) {
  Image image;
  image.width = w;
  image.height = h;
  for (std::size_t y = 0; y < h; ++y)
    for (std::size_t x = 0; x < w; ++x)
      image.pixels.insert(image.pixels.end(),
                          {static_cast<std::uint8_t>(x * 255 / (w - 1)),
                           static_cast<std::uint8_t>(y * 255 / (h - 1)),
                           static_cast<std::uint8_t>((x + y) * 255 / (w + h - 2))});
  return image;
}

TEST(PicconvProgram, HelpAndVersion) {
  ScratchDir dir;
  const RunResult help = Picconv(dir, {"--help"});
  EXPECT_EQ(help.exitCode, 0);
  EXPECT_TRUE(help.out.starts_with("Usage: picconv [OPTION]... [IN [OUT]]\n")) << help.out;
  EXPECT_NE(help.out.find("\nExit codes:\n"), std::string::npos);
  const RunResult version = Picconv(dir, {"--version"});
  EXPECT_EQ(version.exitCode, 0);
  EXPECT_EQ(version.out, std::string("picconv ") + VELK_VERSION + "\n");
  // Without arguments picconv converts VELK.RAW, so an empty folder also shows that neither option
  // falls through to a conversion.
  EXPECT_TRUE(dir.List().empty());
}

TEST(PicconvProgram, UsageErrorsExit64AndWriteNothing) {
  struct Case {
    std::vector<std::string> args;
    std::string message;
  } cases[] = {
      {{"--bogus"}, "unknown option '--bogus'"},
      {{"--dither", "--no-dither", "IN.PNG"}, "--dither and --no-dither exclude each other"},
      {{"--scale", "--crop=0,0", "IN.PNG"}, "--scale, --fit and --crop exclude each other"},
      {{"--crop=1;2", "IN.PNG"}, "--crop wants X,Y (two numbers), not '1;2'"},
      {{"--side-by-side", "IN.PNG"}, "--side-by-side goes with --diff"},
      {{"A.PNG", "B.RAW", "C.RAW"}, "too many arguments"},
      {{"A.PNG", "B.GIF"}, "picconv writes .raw and .png files, not B.GIF"},
      {{"A.PNG", "B"}, "picconv writes .raw and .png files, not B"},
      {{"--diff", "A.RAW", "B.RAW", "C.RAW"}, "the difference map is written as a .png: C.RAW"},
      {{"--diff", "--scale"},
       "--diff compares raw pictures as they are; it takes no conversion options"},
      {{"--diff", "A", "B", "C", "D"}, "too many arguments"},
      {{"-x", "IN.PNG"}, "unknown option '-x'"},
      {{"-qx", "IN.PNG"}, "unknown option '-x'"},
      {{"-q", "-v", "IN.PNG"}, "-q and -v exclude each other"},
      {{"--fit", "--scale", "IN.PNG"}, "--scale, --fit and --crop exclude each other"},
      {{"--background=#000000", "IN.PNG"}, "--background goes with --fit"},
      {{"--fit", "--background=red", "IN.PNG"},
       "--background wants #RRGGBB or R,G,B (DAC values 0-63), not 'red'"},
      {{"-o", "A.RAW", "IN.PNG", "B.RAW"}, "the output is named twice: 'B.RAW' and -o 'A.RAW'"},
      {{"IN.PNG", "-o"}, "option '-o' needs a value (FILE)"},
      {{"--diff", "-oM.PNG", "A.RAW", "B.RAW", "C.PNG"},
       "the output is named twice: 'C.PNG' and -o 'M.PNG'"},
  };
  for (const Case& c : cases) {
    ScratchDir dir;
    const RunResult r = Picconv(dir, c.args);
    EXPECT_EQ(r.exitCode, 64) << c.message;
    EXPECT_EQ(r.err, "picconv: " + c.message + "\nTry 'picconv --help'.\n");
    EXPECT_TRUE(r.out.empty());
    EXPECT_TRUE(dir.List().empty()) << c.message;
  }
}

// The criterion for the whole converter: every test picture and the sample
// go to PNG and back to the very same bytes.
TEST(PicconvProgram, EveryPictureRoundTripsThroughPng) {
  std::vector<std::pair<std::string, std::string>> pictures = {
      {"sample", testing_support::SamplePicturePath()}};
  for (const std::string& name : testing_support::SharedPictureNames())
    pictures.emplace_back(name, testing_support::SharedPicturePath(name));
  for (const auto& [name, path] : pictures) {
    // A new folder for each picture keeps a BACK.RAW from the turn before from passing for this
    // one's.
    ScratchDir dir;
    const Bytes raw = testing_support::ReadBytes(path);
    dir.Write("IN.RAW", raw);
    const RunResult toPng = Picconv(dir, {"IN.RAW", "PIC.PNG"});
    ASSERT_EQ(toPng.exitCode, 0) << name << ": " << toPng.err;
    // Silence matters here: a raw palette widened to 8 bits loses nothing on the way back, so a
    // note about lost colour in either direction would be false.
    EXPECT_TRUE(toPng.err.empty()) << toPng.err;
    const RunResult back = Picconv(dir, {"PIC.PNG", "BACK.RAW"});
    ASSERT_EQ(back.exitCode, 0) << name << ": " << back.err;
    EXPECT_TRUE(back.err.empty()) << name << ": " << back.err;
    // 64768 is 256 palette entries of 3 bytes, 768, plus 320 x 200 = 64000 pixels of one byte.
    EXPECT_EQ(back.out, "PIC.PNG -> BACK.RAW (64768 bytes)\n");
    // Comparing whole files covers more than the visible colours: index numbers, palette order and
    // entries that no pixel uses must survive as well.
    EXPECT_TRUE(dir.Read("BACK.RAW") == raw) << name;
  }
}

// Three defaults are covered: no names at all means VELK.RAW to VELK.PNG, a raw input gives a PNG
// with its own stem, and a PNG input gives VELK.RAW whatever the input is called.
TEST(PicconvProgram, DefaultNames) {
  ScratchDir dir;
  const Bytes sample = testing_support::SamplePicture();
  dir.Write("VELK.RAW", sample);
  const RunResult preview = Picconv(dir, {});
  ASSERT_EQ(preview.exitCode, 0) << preview.err;
  // The compressed size is not fixed, so the expected line takes it from the file just written.
  EXPECT_EQ(preview.out,
            "VELK.RAW -> VELK.PNG (" + std::to_string(dir.Read("VELK.PNG").size()) + " bytes)\n");

  dir.Write("entry.raw", sample);
  ASSERT_EQ(Picconv(dir, {"entry.raw"}).exitCode, 0);
  EXPECT_TRUE(dir.Exists("entry.png"));

  // With the old VELK.RAW gone, the one compared at the end can only come from drawing.png. The
  // rename gives the PNG another stem, which shows that the output name is not derived from it.
  std::filesystem::remove(dir.File("VELK.RAW"));
  std::filesystem::rename(dir.File("VELK.PNG"), dir.File("drawing.png"));
  const RunResult drawing = Picconv(dir, {"drawing.png"});
  ASSERT_EQ(drawing.exitCode, 0) << drawing.err;
  EXPECT_EQ(drawing.out, "drawing.png -> VELK.RAW (64768 bytes)\n");
  EXPECT_TRUE(dir.Read("VELK.RAW") == sample);
}

TEST(PicconvProgram, GifAndPcxPicturesBecomeRawPictures) {
  const Image screen = picconv_test::IndexedScreen(256);
  Bytes expected(raw::kFileSize);
  for (std::size_t e = 0; e < 256; ++e) {
    expected[3 * e] = screen.palette[e].r >> 2;
    expected[3 * e + 1] = screen.palette[e].g >> 2;
    expected[3 * e + 2] = screen.palette[e].b >> 2;
  }
  std::copy(screen.pixels.begin(), screen.pixels.end(), expected.begin() + raw::kPixelOffset);
  const Bytes gif = picconv_test::WriteGif(
      {320, 200, screen.palette, 0, 0, 0, 320, 200, {}, false, false, screen.pixels});
  const Bytes pcx =
      picconv_test::WritePcx({320, 200, 8, 1, 0, screen.palette, screen.pixels, false});
  for (const auto& [name, file] : {std::pair{"TITLE.GIF", gif}, {"title.pcx", pcx}}) {
    ScratchDir dir;
    dir.Write(name, file);
    const RunResult r = Picconv(dir, {name, "OUT.RAW"});
    ASSERT_EQ(r.exitCode, 0) << name << ": " << r.err;
    EXPECT_TRUE(dir.Read("OUT.RAW") == expected) << name;
    // DistinctPalette's values are mostly not DAC values: the note says so.
    EXPECT_NE(r.err.find("entries used by pixels lose colour in the VGA's six bits per value"),
              std::string::npos)
        << r.err;
  }
}

TEST(PicconvProgram, ATrueColourDrawingIsReducedAndTheErrorReported) {
  for (const char* dither : {"--no-dither", "--dither"}) {
    ScratchDir dir;
    dir.Write("DRAWING.PNG", PngOf(TrueColour(320, 200)));
    const RunResult r = Picconv(dir, {dither, "DRAWING.PNG"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out, "DRAWING.PNG -> VELK.RAW (64768 bytes)\n");
    const std::string label = "mean ";
    const std::size_t at = r.err.find(label);
    ASSERT_NE(at, std::string::npos) << r.err;
    const double mean = std::strtod(r.err.c_str() + at + label.size(), nullptr);
    EXPECT_LT(mean, 2.5) << dither << ": " << r.err;
    const std::size_t worstAt = r.err.find("worst ");
    ASSERT_NE(worstAt, std::string::npos);
    EXPECT_LT(std::strtod(r.err.c_str() + worstAt + 6, nullptr), 9.0) << r.err;
    EXPECT_TRUE(dir.Exists("VELK.RAW"));
  }
}

TEST(PicconvProgram, OtherSizesOnlyWhenAsked) {
  ScratchDir dir;
  dir.Write("BIG.PNG", PngOf(TrueColour(640, 400)));
  const RunResult refused = Picconv(dir, {"BIG.PNG", "OUT.RAW"});
  EXPECT_EQ(refused.exitCode, 1);
  EXPECT_EQ(refused.err,
            "picconv: BIG.PNG: the picture is 640x400; it must be 320x200 (picconv --scale "
            "stretches it, "
            "--fit scales it whole, --crop=X,Y cuts a window)\n");
  EXPECT_FALSE(dir.Exists("OUT.RAW"));
  EXPECT_EQ(Picconv(dir, {"--scale", "BIG.PNG", "S.RAW"}).exitCode, 0);
  EXPECT_EQ(Picconv(dir, {"--crop=320,200", "BIG.PNG", "C.RAW"}).exitCode, 0);
  const RunResult outside = Picconv(dir, {"--crop=321,0", "BIG.PNG", "D.RAW"});
  EXPECT_EQ(outside.exitCode, 1);
  EXPECT_EQ(outside.err,
            "picconv: BIG.PNG: a 320x200 window at 321,0 does not fit in the 640x400 picture\n");
  EXPECT_EQ(dir.List(), (std::vector<std::string>{"BIG.PNG", "C.RAW", "S.RAW"}));
}

TEST(PicconvProgram, BadInputIsRefusedAndTheOldOutputKept) {
  const Bytes sample = testing_support::SamplePicture();
  Bytes png;
  {
    std::string error;
    ASSERT_TRUE(picconv::EncodePng(picconv::RawToImage(sample), &png, &error));
  }
  const Bytes gif = picconv_test::WriteGif({16,
                                            8,
                                            picconv_test::DistinctPalette(16),
                                            0,
                                            0,
                                            0,
                                            16,
                                            8,
                                            {},
                                            false,
                                            false,
                                            std::vector<std::uint8_t>(128, 3)});
  const Bytes pcx = picconv_test::WritePcx({320, 200, 8, 1, 0, picconv_test::DistinctPalette(256),
                                            std::vector<std::uint8_t>(64000, 9), false});
  Bytes highPalette = sample;
  highPalette[30] = 64;
  struct Case {
    const char* in;
    Bytes file;  // empty: the input does not exist
    std::string err;
  } cases[] = {
      {"MISSING.PNG", {}, "picconv: cannot read MISSING.PNG (DOS error 2, file not found)\n"},
      {"CUT.PNG", Bytes(png.begin(), png.begin() + png.size() / 2),
       "picconv: CUT.PNG: bad PNG file: "},
      {"TEXT.PNG", Bytes{'n', 'o', 'p', 'e'}, "picconv: TEXT.PNG: not a PNG file\n"},
      {"CUT.GIF", Bytes(gif.begin(), gif.end() - 4), "picconv: CUT.GIF: bad GIF file: "},
      {"SMALL.GIF", gif, "picconv: SMALL.GIF: the picture is 16x8; it must be 320x200"},
      {"CUT.PCX", Bytes(pcx.begin(), pcx.begin() + 400), "picconv: CUT.PCX: bad PCX file: "},
      {"SHORT.RAW", Bytes(sample.begin(), sample.end() - 1),
       "picconv: SHORT.RAW: a raw picture holds exactly 64768"},
      {"HIGH.RAW", highPalette,
       "picconv: HIGH.RAW: palette entry 10 holds 64, above the DAC's 63\n"},
      {"PICTURE.BMP", sample, "picconv: PICTURE.BMP: not a .raw, .png, .gif or .pcx name\n"},
  };
  for (const Case& c : cases) {
    ScratchDir dir;
    if (!c.file.empty()) dir.Write(c.in, c.file);
    dir.Write("OUT.RAW", std::string("what was there before"));
    const RunResult r = Picconv(dir, {c.in, "OUT.RAW"});
    EXPECT_EQ(r.exitCode, 1) << c.in;
    EXPECT_TRUE(r.err.starts_with(c.err)) << c.in << ": " << r.err;
    EXPECT_TRUE(r.out.empty()) << c.in;
    const Bytes kept = dir.Read("OUT.RAW");
    EXPECT_EQ(std::string(kept.begin(), kept.end()), "what was there before") << c.in;
    EXPECT_EQ(dir.List().size(), c.file.empty() ? 1u : 2u) << c.in;
  }
}

// The file faults every program meets: an input that is empty or a folder,
// an output name that is a folder, an output that cannot grow.
TEST(PicconvProgram, FileFaultsLeaveNothingBehind) {
  const Bytes sample = testing_support::SamplePicture();
  struct Case {
    const char* what;
    std::vector<std::string> args;
    std::string err;
  } cases[] = {
      {"empty input",
       {"EMPTY.RAW", "OUT.PNG"},
       "picconv: EMPTY.RAW: a raw picture holds exactly 64768 bytes"},
      {"input is a folder",
       {"DIR.RAW", "OUT.PNG"},
       "picconv: cannot read DIR.RAW: it is a directory, not a regular file (DOS error 5, access "
       "denied)\n"},
      {"output is a folder",
       {"VELK.RAW", "DIR.PNG"},
       "picconv: cannot write DIR.PNG: it is a directory, not a regular file (DOS error 5, access "
       "denied)\n"},
      {"output cannot grow", {"-f", "VELK.RAW", "OLD.PNG"}, "picconv: cannot write OLD.PNG"},
      {"diff output is a folder",
       {"--diff", "VELK.RAW", "VELK.RAW", "DIR.PNG"},
       "picconv: cannot write DIR.PNG: it is a directory, not a regular file (DOS error 5, access "
       "denied)\n"},
  };
  for (const Case& c : cases) {
    ScratchDir dir;
    dir.Write("VELK.RAW", sample);
    dir.Write("EMPTY.RAW", Bytes{});
    std::filesystem::create_directory(dir.File("DIR.RAW"));
    std::filesystem::create_directory(dir.File("DIR.PNG"));
    dir.Write("OLD.PNG", std::string("what was there before"));
    const std::vector<std::string> before = dir.List();
    const RunResult r = std::string_view(c.what) == "output cannot grow"
                            ? PicconvWithFileLimit(dir, c.args)
                            : Picconv(dir, c.args);
    EXPECT_EQ(r.exitCode, 1) << c.what;
    EXPECT_TRUE(r.err.starts_with(c.err)) << c.what << ": " << r.err;
    EXPECT_EQ(dir.List(), before) << c.what;
    EXPECT_TRUE(std::filesystem::is_empty(dir.File("DIR.PNG"))) << c.what;
    const Bytes old = dir.Read("OLD.PNG");
    EXPECT_EQ(std::string(old.begin(), old.end()), "what was there before") << c.what;
  }
}

TEST(PicconvProgram, TheDifferenceMapAndItsExitCode) {
  const Bytes reference = testing_support::SamplePicture();
  Bytes grab = reference;
  for (std::size_t i = 0; i < 7; ++i) grab[raw::kPixelOffset + 320 * 100 + i] ^= 0x80;
  struct Case {
    std::vector<std::string> args;
    Bytes grab;
    int exitCode;
    std::string out;
    const char* file;
    bool sideBySide;
  } cases[] = {
      {{"--diff"},
       reference,
       0,
       "0 incorrect pixel(s) in ENTRY.RAW against VELK.RAW; map written to DIFF.PNG\n",
       "DIFF.PNG",
       false},
      {{"--diff"},
       grab,
       2,
       "7 incorrect pixel(s) in ENTRY.RAW against VELK.RAW; map written to DIFF.PNG\n",
       "DIFF.PNG",
       false},
      {{"--diff", "--side-by-side", "VELK.RAW", "ENTRY.RAW", "BUG.PNG"},
       grab,
       2,
       "7 incorrect pixel(s) in ENTRY.RAW against VELK.RAW; map written to BUG.PNG\n",
       "BUG.PNG",
       true},
  };
  for (const Case& c : cases) {
    ScratchDir dir;
    dir.Write("VELK.RAW", reference);
    dir.Write("ENTRY.RAW", c.grab);
    const RunResult r = Picconv(dir, c.args);
    EXPECT_EQ(r.exitCode, c.exitCode) << r.err;
    EXPECT_EQ(r.out, c.out);
    std::string error;
    const auto png = picconv::DecodePng(dir.Read(c.file), &error);
    ASSERT_TRUE(png) << error;
    const Image want = c.sideBySide ? picconv::SideBySide(reference, c.grab)
                                    : picconv::DifferenceMap(reference, c.grab);
    EXPECT_EQ(png->width, want.width);
    EXPECT_EQ(png->indexed, !c.sideBySide);
    EXPECT_EQ(png->pixels, want.pixels);
  }
  ScratchDir dir;
  dir.Write("VELK.RAW", reference);
  const RunResult missing = Picconv(dir, {"--diff"});
  EXPECT_EQ(missing.exitCode, 1);
  EXPECT_EQ(missing.err, "picconv: cannot read ENTRY.RAW (DOS error 2, file not found)\n");
  EXPECT_EQ(dir.List(), std::vector<std::string>{"VELK.RAW"});
}

// The short options users of packers type, and "--" before names that
// begin with a dash.
TEST(PicconvProgram, TheShortOptions) {
  const Bytes sample = testing_support::SamplePicture();
  ScratchDir dir;
  const RunResult help = Picconv(dir, {"-h"});
  EXPECT_EQ(help.exitCode, 0);
  EXPECT_EQ(help.out, Picconv(dir, {"--help"}).out);
  for (const char* flag : {"-o", "-f", "-q", "-v", "--fit", "--background=COLOUR"})
    EXPECT_NE(help.out.find(flag), std::string::npos) << flag;
  for (std::size_t at = 0, end; at < help.out.size(); at = end + 1) {
    end = help.out.find('\n', at);
    EXPECT_LE(end - at, 79u) << help.out.substr(at, end - at);
  }
  const RunResult version = Picconv(dir, {"-V"});
  EXPECT_EQ(version.exitCode, 0);
  EXPECT_EQ(version.out, std::string("picconv ") + VELK_VERSION + "\n");
  EXPECT_TRUE(dir.List().empty());

  dir.Write("VELK.RAW", sample);
  struct Case {
    std::vector<std::string> args;
    const char* written;
    std::string out;
  } cases[] = {
      {{"-o", "A.PNG"}, "A.PNG", "VELK.RAW -> A.PNG ("},
      {{"-oB.PNG", "VELK.RAW"}, "B.PNG", "VELK.RAW -> B.PNG ("},
      {{"-q", "VELK.RAW", "C.PNG"}, "C.PNG", ""},
      {{"-qfo", "C.PNG"}, "C.PNG", ""},
      {{"--", "VELK.RAW", "-d.png"}, "-d.png", "VELK.RAW -> -d.png ("},
      {{"-o", "-e.png"}, "-e.png", "VELK.RAW -> -e.png ("},
      {{"--output", "-qf.png"}, "-qf.png", "VELK.RAW -> -qf.png ("},
  };
  for (const Case& c : cases) {
    const RunResult r = Picconv(dir, c.args);
    EXPECT_EQ(r.exitCode, 0) << c.written << ": " << r.err;
    EXPECT_TRUE(r.out.starts_with(c.out) && (c.out.empty() == r.out.empty())) << r.out;
    EXPECT_TRUE(r.err.empty()) << r.err;
    EXPECT_TRUE(dir.Exists(c.written)) << c.written;
  }
  const RunResult back = Picconv(dir, {"-q", "-o", "BACK.RAW", "--", "-d.png"});
  EXPECT_EQ(back.exitCode, 0) << back.err;
  EXPECT_TRUE(dir.Read("BACK.RAW") == sample);
}

// picconv never writes over its input, whatever the name: the same text, a
// name in the other case, another path to it, a link to it, a hard link.
TEST(PicconvProgram, NeverWritesOverItsInput) {
  const Bytes sample = testing_support::SamplePicture();
  struct Case {
    std::vector<std::string> args;
    std::string message;
  } cases[] = {
      {{"VELK.RAW", "VELK.RAW"}, "the output VELK.RAW would replace its input VELK.RAW"},
      {{"-f", "VELK.RAW", "velk.raw"}, "the output velk.raw would replace its input VELK.RAW"},
      {{"-f", "velk.raw", "-o", "./VELK.RAW"},
       "the output ./VELK.RAW would replace its input velk.raw"},
      {{"-f", "VELK.RAW", "sub/../VELK.RAW"},
       "the output sub/../VELK.RAW would replace its input VELK.RAW"},
      {{"-f", "VELK.RAW", "LINK.RAW"}, "the output LINK.RAW would replace its input VELK.RAW"},
      {{"-f", "VELK.RAW", "HARD.RAW"}, "the output HARD.RAW would replace its input VELK.RAW"},
      {{"-f", "PIC.PNG", "pic.png"}, "the output pic.png would replace its input PIC.PNG"},
      {{"-f", "--diff", "VELK.RAW", "ENTRY.RAW", "pic.PNG"},
       "the map pic.PNG would replace its input ENTRY.RAW"},
  };
  for (const Case& c : cases) {
    ScratchDir dir;
    dir.Write("VELK.RAW", sample);
    dir.Write("PIC.PNG", PngOf(picconv::RawToImage(sample)));
    std::filesystem::create_directory(dir.File("sub"));
    std::filesystem::create_symlink("VELK.RAW", dir.File("LINK.RAW"));
    std::filesystem::create_hard_link(dir.File("VELK.RAW"), dir.File("HARD.RAW"));
    std::filesystem::create_symlink("PIC.PNG", dir.File("ENTRY.RAW"));
    const std::vector<std::string> before = dir.List();
    const RunResult r = Picconv(dir, c.args);
    EXPECT_EQ(r.exitCode, 64) << c.message;
    EXPECT_EQ(r.err, "picconv: " + c.message + "\nTry 'picconv --help'.\n");
    EXPECT_EQ(dir.List(), before) << c.message;
    EXPECT_TRUE(dir.Read("VELK.RAW") == sample) << c.message;
  }
}

// An existing output is replaced only with -f; its bytes stay until then.
TEST(PicconvProgram, ReplacesAnExistingOutputOnlyWhenForced) {
  const Bytes sample = testing_support::SamplePicture();
  struct Case {
    std::vector<std::string> args;
    const char* output;
  } cases[] = {
      {{"VELK.RAW"}, "VELK.PNG"},
      {{"PIC.PNG"}, "VELK.RAW"},
      {{"VELK.RAW", "old.png"}, "OLD.PNG"},
      {{"VELK.RAW", "-o", "LINK.PNG"}, "LINK.PNG"},
      {{"--diff", "VELK.RAW", "VELK.RAW"}, "DIFF.PNG"},
  };
  for (const Case& c : cases) {
    ScratchDir dir, elsewhere;
    dir.Write("VELK.RAW", sample);
    dir.Write("PIC.PNG", PngOf(picconv::RawToImage(sample)));
    for (const char* name : {"VELK.PNG", "OLD.PNG", "DIFF.PNG"})
      dir.Write(name, std::string("what was there before"));
    elsewhere.Write("KEEP.PNG", std::string("what was there before"));
    std::filesystem::create_symlink(elsewhere.File("KEEP.PNG"), dir.File("LINK.PNG"));
    const bool pictureIsOld = std::string_view(c.output) == "VELK.RAW";
    if (pictureIsOld) std::filesystem::remove(dir.File("VELK.RAW"));
    if (pictureIsOld) dir.Write("VELK.RAW", std::string("what was there before"));

    const RunResult refused = Picconv(dir, c.args);
    EXPECT_EQ(refused.exitCode, 1) << c.output;
    EXPECT_TRUE(refused.err.ends_with(" (DOS error 80, file exists); -f replaces it\n"))
        << refused.err;
    EXPECT_TRUE(refused.out.empty());
    const Bytes kept = dir.Read(c.output);
    EXPECT_EQ(std::string(kept.begin(), kept.end()), "what was there before") << c.output;

    std::vector<std::string> forced = c.args;
    forced.insert(forced.begin(), "-f");
    const RunResult replaced = Picconv(dir, forced);
    EXPECT_EQ(replaced.exitCode, 0) << c.output << ": " << replaced.err;
    EXPECT_NE(dir.Read(c.output).size(), std::string("what was there before").size()) << c.output;
    const Bytes outside = elsewhere.Read("KEEP.PNG");
    EXPECT_EQ(std::string(outside.begin(), outside.end()), "what was there before");
  }
}

// Notes: one line per kind by default, the entries behind -v, nothing with
// -q.
TEST(PicconvProgram, NotesAreOneLinePerKindWithDetailsBehindVerbose) {
  const Image screen = picconv_test::IndexedScreen(256);
  ScratchDir dir;
  dir.Write("TITLE.PCX",
            picconv_test::WritePcx({320, 200, 8, 1, 0, screen.palette, screen.pixels, false}));
  const RunResult plain = Picconv(dir, {"TITLE.PCX", "A.RAW"});
  ASSERT_EQ(plain.exitCode, 0) << plain.err;
  const RunResult verbose = Picconv(dir, {"-v", "TITLE.PCX", "B.RAW"});
  ASSERT_EQ(verbose.exitCode, 0) << verbose.err;
  const RunResult quiet = Picconv(dir, {"-q", "TITLE.PCX", "C.RAW"});
  ASSERT_EQ(quiet.exitCode, 0) << quiet.err;
  EXPECT_TRUE(quiet.out.empty() && quiet.err.empty()) << quiet.out << quiet.err;
  EXPECT_TRUE(dir.Read("A.RAW") == dir.Read("B.RAW") && dir.Read("A.RAW") == dir.Read("C.RAW"));

  auto lines = [](const std::string& text) {
    std::vector<std::string> out;
    for (std::size_t at = 0, end; at < text.size(); at = end + 1)
      out.push_back(text.substr(at, (end = text.find('\n', at)) - at));
    return out;
  };
  const std::vector<std::string> summary = lines(plain.err);
  ASSERT_EQ(summary.size(), 1u) << plain.err;
  EXPECT_TRUE(summary[0].starts_with("picconv: TITLE.PCX: ")) << summary[0];
  EXPECT_TRUE(
      summary[0].ends_with("lose colour in the VGA's six bits per value (DAC values 0-63) "
                           "(-v names them)"))
      << summary[0];
  const std::vector<std::string> detailed = lines(verbose.err);
  ASSERT_GT(detailed.size(), 100u);
  EXPECT_EQ(detailed[0] + " (-v names them)", summary[0]);
  for (std::size_t k = 1; k < detailed.size(); ++k)
    EXPECT_TRUE(detailed[k].starts_with("  entry ")) << detailed[k];
}

// --fit from the command line: the shape kept, the background as asked.
TEST(PicconvProgram, FitPutsThePictureOnTheBackground) {
  ScratchDir dir;
  Image wide;
  wide.width = 640;
  wide.height = 200;
  wide.pixels.assign(640 * 200 * 3, 255);
  dir.Write("WIDE.PNG", PngOf(wide));
  const RunResult r = Picconv(dir, {"--fit", "--background=#00FF00", "-q", "WIDE.PNG"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const Bytes raw = dir.Read("VELK.RAW");
  auto shown = [&](std::size_t x, std::size_t y) {
    const std::uint8_t* e = &raw[3 * raw[raw::kPixelOffset + y * 320 + x]];
    return Rgb{e[0], e[1], e[2]};
  };
  EXPECT_EQ(shown(0, 0), (Rgb{0, 63, 0}));
  EXPECT_EQ(shown(319, 49), (Rgb{0, 63, 0}));
  EXPECT_EQ(shown(0, 50), (Rgb{63, 63, 63}));
  EXPECT_EQ(shown(319, 149), (Rgb{63, 63, 63}));
  EXPECT_EQ(shown(160, 150), (Rgb{0, 63, 0}));
}

}  // namespace
