// bestpack end to end on every shared picture and the sample: three packers,
// three runs on the emulated PC, three colour comparisons.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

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
  std::vector<std::string> paths = {std::string(VELK_SAMPLES_DIR) + "/VELK.RAW"};
  for (const auto& e : std::filesystem::directory_iterator(std::string(VELK_PICTURES_DIR)))
    if (e.path().extension() == ".raw") paths.push_back(e.path().string());
  std::sort(paths.begin() + 1, paths.end());
  for (const std::string& p : paths)
    benchmark::RegisterBenchmark(("bestpack/" + std::filesystem::path(p).stem().string()).c_str(),
                                 BestPack, p)
        ->Unit(benchmark::kMillisecond);
  return 0;
}
const int registered = Register();

}  // namespace

BENCHMARK_MAIN();
