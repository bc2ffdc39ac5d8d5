/*
 * Finds picture files by name and loads them whole as bytes, or builds them in memory. The names
 * from SharedPictureNames are the keys that SharedPicturePath turns back into paths, so both must
 * agree on the "extra/" prefix. Folder locations come from build-time macros, and unreadable files
 * raise exceptions.
 */
#include "tests/support/pictures.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string_view>

#include "common/raw_picture.h"

namespace fs = std::filesystem;

namespace testing_support {

Bytes ReadBytes(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  if (!f) throw std::runtime_error("cannot read " + path);
  // The stream buffer iterator takes raw characters, so bytes that look like white space are kept.
  return Bytes(std::istreambuf_iterator<char>(f), {});
}

std::string SamplePicturePath() { return std::string(VELK_SAMPLES_DIR) + "/VELK.RAW"; }

Bytes SamplePicture() { return ReadBytes(SamplePicturePath()); }

namespace {

// Pictures of the extra folder are named "extra/NAME", so that they can never
// be taken for one of tests/pictures.
constexpr std::string_view kExtraPrefix = "extra/";

// Directory iteration has no defined order; sorting keeps the list the same from run to run.
std::vector<std::string> RawStems(const fs::path& dir) {
  std::vector<std::string> stems;
  for (const auto& e : fs::directory_iterator(dir))
    if (e.path().extension() == ".raw") stems.push_back(e.path().stem().string());
  std::sort(stems.begin(), stems.end());
  return stems;
}

}  // namespace

std::string ExtraPicturesDir() { return VELK_EXTRA_PICTURES_DIR; }

std::vector<std::string> SharedPictureNames() {
  const fs::path dir = fs::path(VELK_PICTURES_DIR);
  std::vector<std::string> names = RawStems(dir);
  // An empty folder is an error, since a test looping over no pictures would pass without checking
  // anything.
  if (names.empty()) throw std::runtime_error("no test pictures in " + dir.string());
  const std::string extra = ExtraPicturesDir();
  if (!extra.empty()) {
    for (const std::string& stem : RawStems(extra)) {
      const fs::path file = fs::path(extra) / (stem + ".raw");
      // Extra pictures are checked for size while listing, so a bad one is reported by its path
      // before a test loads it.
      if (fs::file_size(file) != raw::kFileSize)
        throw std::runtime_error("extra test picture " + file.string() + " is not " +
                                 std::to_string(raw::kFileSize) + " bytes");
      names.push_back(std::string(kExtraPrefix) + stem);
    }
  }
  return names;
}

std::string SharedPicturePath(const std::string& name) {
  // With no extra folder set, a prefixed name falls through and is looked up below the ordinary
  // pictures folder.
  if (name.starts_with(kExtraPrefix) && !ExtraPicturesDir().empty())
    return ExtraPicturesDir() + "/" + name.substr(kExtraPrefix.size()) + ".raw";
  return std::string(VELK_PICTURES_DIR) + "/" + name + ".raw";
}

Bytes SharedPicture(const std::string& name) { return ReadBytes(SharedPicturePath(name)); }

Bytes MakePicture(const Bytes& palette768, const Bytes& pixels64000) {
  if (palette768.size() != raw::kPaletteBytes || pixels64000.size() != raw::kPixelCount)
    throw std::invalid_argument("MakePicture: wrong sizes");
  // The palette comes first, then the pixels: 768 + 64000 = 64768 bytes.
  Bytes out(palette768);
  out.insert(out.end(), pixels64000.begin(), pixels64000.end());
  return out;
}

Bytes ZeroPicture() { return Bytes(raw::kFileSize, 0); }

}  // namespace testing_support
