#include "tests/support/pictures.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "common/raw_picture.h"

namespace fs = std::filesystem;

namespace testing_support {

Bytes ReadBytes(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  if (!f) throw std::runtime_error("cannot read " + path);
  return Bytes(std::istreambuf_iterator<char>(f), {});
}

std::string SamplePicturePath() { return std::string(VELK_SAMPLES_DIR) + "/VELK.RAW"; }

Bytes SamplePicture() { return ReadBytes(SamplePicturePath()); }

std::vector<std::string> SharedPictureNames() {
  std::vector<std::string> names;
  fs::path dir = fs::path(VELK_PICTURES_DIR);
  for (const auto& e : fs::directory_iterator(dir))
    if (e.path().extension() == ".raw") names.push_back(e.path().stem().string());
  std::sort(names.begin(), names.end());
  if (names.empty()) throw std::runtime_error("no test pictures in " + dir.string());
  return names;
}

Bytes SharedPicture(const std::string& name) {
  return ReadBytes(std::string(VELK_PICTURES_DIR) + "/" + name + ".raw");
}

Bytes MakePicture(const Bytes& palette768, const Bytes& pixels64000) {
  if (palette768.size() != raw::kPaletteBytes || pixels64000.size() != raw::kPixelCount)
    throw std::invalid_argument("MakePicture: wrong sizes");
  Bytes out(palette768);
  out.insert(out.end(), pixels64000.begin(), pixels64000.end());
  return out;
}

Bytes ZeroPicture() { return Bytes(raw::kFileSize, 0); }

}  // namespace testing_support
