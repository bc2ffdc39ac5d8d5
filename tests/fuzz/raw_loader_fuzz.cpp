// The checkers' loader and comparison on arbitrary file contents: a file of
// any size must load only when it is exactly one picture, and comparing a
// loaded picture with itself finds nothing wrong.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "common/raw_picture.h"
#include "compare/raw_loader.h"
#include "compare/rgb_compare.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const std::string dir = [] {
    char tmpl[] = "/tmp/fuzz-loader-XXXXXX";
    if (!mkdtemp(tmpl)) std::abort();
    if (chdir(tmpl) != 0) std::abort();
    return std::string(tmpl);
  }();
  // Inputs are tiled to reach the sizes that matter: a picture and its neighbours.
  std::vector<std::uint8_t> file;
  if (size > 0) {
    std::size_t target = size;
    if (size >= 2) target = raw::kFileSize - 1 + data[0] % 3;  // 64767, 64768 or 64769
    file.resize(target);
    for (std::size_t i = 0; i < target; ++i) file[i] = data[i % size];
  }
  FILE* f = std::fopen("velk.raw", "wb");
  if (!f) std::abort();
  std::fwrite(file.data(), 1, file.size(), f);
  std::fclose(f);

  std::vector<std::uint8_t> picture;
  bool loaded = compare::LoadRawFile("VELK.RAW", &picture);
  if (loaded != (file.size() == raw::kFileSize)) std::abort();
  if (loaded) {
    if (picture.size() < raw::kFileSize) std::abort();
    if (compare::CountWrongPixels(picture.data(), picture.data()) != 0) std::abort();
  }
  return 0;
}
