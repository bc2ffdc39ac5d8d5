// bestpack end to end on every shared picture and the sample: three packers,
// three runs on the emulated PC, three colour comparisons.
#include <benchmark/benchmark.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "bench/support/bench_pictures.h"
#include "bestpack/best_pack.h"

namespace {

std::vector<std::uint8_t> Read(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(f), {});
}

void BestPack(benchmark::State& state, std::string path) {
  std::vector<std::uint8_t> picture = Read(path);
  for (auto _ : state) {
    bestpack::BestPack result = bestpack::PackWithEveryPacker(picture);
    benchmark::DoNotOptimize(result.best);
  }
}

int Register() {
  for (const auto& [name, path] : bench_support::BenchPictures())
    benchmark::RegisterBenchmark(("bestpack/" + name).c_str(), BestPack, path)
        ->Unit(benchmark::kMillisecond);
  return 0;
}
const int registered = Register();

}  // namespace

BENCHMARK_MAIN();
