// The picture loaders on files of any contents and size around a picture's:
// the checkers' loader takes exactly 64768 bytes, genpack's at least that
// many (the rest ignored, fewer a short read), and the file layer's whole-file
// read returns the file as it is, one byte past its limit at most.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "common/raw_picture.h"
#include "compare/raw_loader.h"
#include "compare/rgb_compare.h"
#include "genpack/picture_file.h"
#include "platform/dos_file.h"

namespace {

void Check(bool ok, const char* what) {
  if (!ok) {
    std::fprintf(stderr, "%s\n", what);
    std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const std::string dir = [] {
    char tmpl[] = "/tmp/fuzz-loaders-XXXXXX";
    if (!mkdtemp(tmpl) || chdir(tmpl) != 0) std::abort();
    return std::string(tmpl);
  }();
  // Inputs are tiled to reach the sizes that matter: a picture and its
  // neighbours; inputs of one byte stay tiny files.
  std::vector<std::uint8_t> file;
  if (size > 0) {
    std::size_t target = size == 1 ? 1 : raw::kFileSize - 2 + data[0] % 5;  // 64766..64770
    file.resize(target);
    for (std::size_t i = 0; i < target; ++i) file[i] = data[i % size];
  }
  FILE* f = std::fopen("velk.raw", "wb");
  Check(f != nullptr, "cannot write the input file");
  std::fwrite(file.data(), 1, file.size(), f);
  std::fclose(f);

  std::vector<std::uint8_t> picture;
  bool loaded = compare::LoadRawFile("VELK.RAW", &picture);
  Check(loaded == (file.size() == raw::kFileSize), "checkers' loader: wrong size rule");
  if (loaded) {
    Check(std::memcmp(picture.data(), file.data(), raw::kFileSize) == 0, "checkers' loader: bytes");
    Check(compare::CountWrongPixels(picture.data(), picture.data()) == 0, "self-compare");
  }

  std::vector<std::uint8_t> work(raw::kFileSize, 0);
  genpack::FileFault fault = genpack::LoadPicture("velk.raw", work.data());
  if (file.size() >= raw::kFileSize) {
    Check(fault.number == 0, "genpack's loader refused a whole picture");
    Check(std::memcmp(work.data(), file.data(), raw::kFileSize) == 0, "genpack's loader: bytes");
  } else {
    Check(fault.number == genpack::kShortRead, "genpack's loader: short file not a short read");
  }

  std::vector<std::uint8_t> whole;
  Check(platform::ReadFile("Velk.Raw", raw::kFileSize, &whole), "file layer: read failed");
  std::size_t expected = std::min(file.size(), raw::kFileSize + 1);
  Check(whole.size() == expected, "file layer: size");
  Check(expected == 0 || std::memcmp(whole.data(), file.data(), expected) == 0,
        "file layer: bytes");
  return 0;
}
