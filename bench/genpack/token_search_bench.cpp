// The indexed token search against the exhaustive one, over every shared
// picture and the sample: one whole token sequence per iteration.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "common/raw_picture.h"
#include "genpack/token_search.h"
#include "tests/genpack/test_tokens.h"
#include "tests/genpack/token_search_reference.h"

namespace {

using Pixels = std::vector<std::uint8_t>;

// One search input: the palette indices without the palette, and the range handed to both
// searches. The range runs from start up to but not including end, so a fully painted picture has
// end equal to the pixel count.
struct Picture {
  std::string name;
  Pixels pixels;
  std::uint16_t start = 0, end = 0;
};

// Shared pictures come first, sorted by path, because a directory iterator gives no fixed order.
// The sample is added after the sort and so stays last.
std::vector<Picture> LoadPictures() {
  std::vector<std::filesystem::path> files;
  // The extension is matched with its case, so a name ending in .RAW is not picked up here.
  for (const auto& e : std::filesystem::directory_iterator(std::string(VELK_PICTURES_DIR)))
    if (e.path().extension() == ".raw") files.push_back(e.path());
  std::sort(files.begin(), files.end());
  const std::filesystem::path sample = std::string(VELK_SAMPLES_DIR) + "/VELK.RAW";
  if (std::filesystem::exists(sample)) files.push_back(sample);
  std::vector<Picture> pictures;
  for (const auto& f : files) {
    std::ifstream in(f, std::ios::binary);
    std::vector<std::uint8_t> bytes(std::istreambuf_iterator<char>(in), {});
    // Short files are left out without a message. The test also keeps the pixel slice below inside
    // the buffer.
    if (bytes.size() < raw::kFileSize) continue;
    Picture p;
    p.name = f.stem().string();
    p.pixels.assign(bytes.begin() + raw::kPixelOffset,
                    bytes.begin() + raw::kPixelOffset + raw::kPixelCount);
    const genpack_test::Range range = genpack_test::PaintedRange(p.pixels);
    p.start = range.start;
    p.end = range.end;
    pictures.push_back(std::move(p));
  }
  return pictures;
}

// Reports its token count under the same counter name as Exhaustive, so the two results for a
// picture can be set side by side. The picture is passed by pointer and must outlive the run.
void Indexed(benchmark::State& state, const Picture* p) {
  std::size_t tokens = 0;
  for (auto _ : state) {
    auto t = genpack::detail::ChooseTokens(p->pixels.data(), p->start, p->end);
    tokens = t.size();
    benchmark::DoNotOptimize(t.data());
  }
  state.counters["tokens"] = static_cast<double>(tokens);
}

void Exhaustive(benchmark::State& state, const Picture* p) {
  std::size_t tokens = 0;
  for (auto _ : state) {
    auto t = genpack_reference::EncodeTokens(p->pixels.data(), p->start, p->end);
    tokens = t.size();
    benchmark::DoNotOptimize(t.data());
  }
  state.counters["tokens"] = static_cast<double>(tokens);
}

// Constructed pictures that stress the search: long runs, short periods,
// long copy-with-add matches, noise. Painted from pixel 0 to the last pixel.
std::vector<Picture> ConstructedPictures() {
  // The makers capture nothing, so each lambda converts to a plain function pointer that gives the
  // value of pixel k.
  struct Maker {
    const char* name;
    std::uint8_t (*value)(std::size_t k);
  };
  // The dither maker repeats every four pixels: k = 0 to 3 gives 1, 1, 2, 2. The noise maker keeps
  // eight bits from the middle of a product, so neighbouring pixels are unrelated: k = 1 gives
  // 187.
  static const Maker makers[] = {
      {"flat", [](std::size_t) -> std::uint8_t { return 1; }},
      {"dither", [](std::size_t k) -> std::uint8_t { return std::uint8_t(1 + ((k / 2) & 1)); }},
      {"gradient-rows",
       [](std::size_t k) -> std::uint8_t {
         // Each row climbs by a fixed step from 1 to 5, chosen by the row number, and starts at
         // the row number. Pixel 650 is row 2, column 10, and gets 10 * 3 + 2 = 32. Larger values
         // keep their low eight bits.
         return std::uint8_t((k % 320) * (1 + (k / 320) % 5) + k / 320);
       }},
      {"noise",
       [](std::size_t k) -> std::uint8_t { return std::uint8_t((k * 2654435761u) >> 13); }},
  };
  std::vector<Picture> pictures;
  for (const Maker& m : makers) {
    Picture p;
    p.name = m.name;
    p.pixels.resize(raw::kPixelCount);
    for (std::size_t k = 0; k < raw::kPixelCount; ++k) p.pixels[k] = m.value(k);
    // The gradient and noise makers give 0 for k = 0. Setting both end pixels to 1 makes them
    // agree with the full range set by hand below.
    p.pixels.front() = p.pixels.back() = 1;
    p.start = 0;
    // The count of 320 * 200 = 64000 still fits in 16 bits.
    p.end = static_cast<std::uint16_t>(raw::kPixelCount);
    pictures.push_back(std::move(p));
  }
  return pictures;
}

}  // namespace

// Registration needs the loaded pictures, so it is done here, before RunSpecifiedBenchmarks. Both
// vectors are static and complete before an address is taken; adding to them later could move the
// pictures and leave the registered pointers dangling.
int main(int argc, char** argv) {
  static const std::vector<Picture> pictures = LoadPictures();
  for (const Picture& p : pictures) {
    benchmark::RegisterBenchmark(("TokenSearch/indexed/" + p.name).c_str(), Indexed, &p)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("TokenSearch/exhaustive/" + p.name).c_str(), Exhaustive, &p)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(1);
  }
  static const std::vector<Picture> constructed = ConstructedPictures();
  // The constructed pictures are timed with the indexed search only.
  for (const Picture& p : constructed)
    benchmark::RegisterBenchmark(("TokenSearch/indexed/constructed-" + p.name).c_str(), Indexed, &p)
        ->Unit(benchmark::kMillisecond);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
