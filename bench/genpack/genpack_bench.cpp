// The whole packer in-process, per picture: palette pass, token search and
// writing, code generation, and the shown-colour check. The program adds
// only loading velk.raw and writing entry.com.
#include <benchmark/benchmark.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "bench/support/bench_pictures.h"
#include "common/raw_picture.h"
#include "genpack/driver.h"
#include "genpack/pixel_pass.h"

namespace {

// Returns an empty vector when the file cannot be opened, which the size test in PackPicture turns
// into a skipped benchmark.
std::vector<std::uint8_t> Load(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(f), {});
}

// Stands in for the console so that no terminal output is timed. Passing the pointer to
// DoNotOptimize keeps the compiler from dropping the text that was prepared for it.
class Discard : public genpack::ConsoleSink {
 public:
  void Write(std::string_view bytes) override { benchmark::DoNotOptimize(bytes.data()); }
};

void PackPicture(benchmark::State& state, const std::string& path) {
  const std::vector<std::uint8_t> picture = Load(path);
  // Only a file that is too short is refused here; a longer one is passed on whole.
  if (picture.size() < raw::kFileSize) {
    state.SkipWithError(("cannot read " + path).c_str());
    return;
  }
  Discard console;
  std::size_t size = 0;
  for (auto _ : state) {
    const packing::PackResult r = genpack::RunPacker(picture, {&console, 0}).result;
    size = r.program.size();
    benchmark::DoNotOptimize(size);
  }
  state.counters["entry.com bytes"] = static_cast<double>(size);
}

// pos grows by 7 before each call and wraps at 65536: after 65534 comes 5. As 7 is odd, the
// counter goes through all 65536 values before one repeats.
void ProgressCounter(benchmark::State& state) {
  Discard console;
  genpack::ProgressCounter progress(&console);
  std::uint16_t pos = 0;
  for (auto _ : state) progress.Show(pos += 7);
}
BENCHMARK(ProgressCounter);

// Runs during static initialisation, so the per-picture benchmarks exist before main looks for
// them.
const int kRegistered = [] {
  const std::vector<bench_support::NamedPicture> pictures = bench_support::BenchPictures();
  for (const auto& [name, path] : pictures)
    benchmark::RegisterBenchmark(("PackPicture/" + name).c_str(), PackPicture, path)
        ->Unit(benchmark::kMillisecond);
  return 0;
}();

}  // namespace

BENCHMARK_MAIN();
