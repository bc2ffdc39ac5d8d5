// cmpack per picture: the whole core with every configuration tried on all
// cores (wall time), and one configuration coded alone. The counters give
// ENTRY.COM's size and its split, and (from one emulated run outside the
// timing) the instructions the decoder takes and the pixels it shows wrong.
#include <benchmark/benchmark.h>

#include <fstream>
#include <iterator>
#include <numeric>
#include <string>
#include <vector>

#include "bench/support/bench_pictures.h"
#include "cmpack/pack.h"
#include "cmpack/palette.h"
#include "cmpack/symbol_stream.h"
#include "common/raw_picture.h"
#include "compare/rgb_compare.h"
#include "emupc/emulated_pc.h"

namespace {

// A file that cannot be opened gives an empty vector, because the stream iterator then starts at
// its end. Callers notice this by the size.
std::vector<std::uint8_t> Load(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(f), {});
}

// Timing covers the plain pack only. The pass that collects costs and the emulated run come after
// the loop, so they add nothing to the reported time.
void PackPicture(benchmark::State& state, const std::string& path) {
  const std::vector<std::uint8_t> picture = Load(path);
  // The size must match exactly, which also catches a missing file, since Load returns nothing for
  // it.
  if (picture.size() != raw::kFileSize) {
    state.SkipWithError(("cannot read " + path).c_str());
    return;
  }
  packing::PackResult r;
  for (auto _ : state) {
    r = cmpack::PackPicture(picture);
    benchmark::DoNotOptimize(r.program.data());
  }
  // This second pack asks for the cost map and replaces r, so every counter below describes this
  // result and not the last timed one.
  packing::PackOptions withCosts;
  withCosts.wantCosts = true;
  r = cmpack::PackPicture(picture, withCosts);
  // The start value 0.0 makes the sum a double. A plain 0 would make it an int and cut off the
  // fraction at each step.
  const double pixelBits = std::accumulate(r.costs.pixelBits.begin(), r.costs.pixelBits.end(), 0.0);
  state.counters["entry.com"] = static_cast<double>(r.program.size());
  state.counters["decoder"] = static_cast<double>(r.decoderBytes);
  state.counters["palette"] = r.costs.paletteBits / 8;
  state.counters["pixels"] = pixelBits / 8;
  const emupc::RunResult run = emupc::RunCom(r.program);
  state.counters["Minstr"] = static_cast<double>(run.instructions) / 1e6;
  // The grab is compared only when the run succeeded. A count of 0 means an exact picture, and -1
  // stands for a failed run, which no real count can be.
  state.counters["wrong"] =
      run.ok ? compare::CountWrongPixels(picture.data(), run.grab.data()) : -1.0;
}

void OneConfiguration(benchmark::State& state, const std::string& path) {
  const std::vector<std::uint8_t> picture = Load(path);
  if (picture.size() != raw::kFileSize) {
    state.SkipWithError(("cannot read " + path).c_str());
    return;
  }
  // Reducing the picture and building the symbols happen once, before the loop, so only
  // EncodeSymbols is timed.
  const cmpack::ReducedPicture reduced =
      cmpack::Reduce(picture, cmpack::PaletteOrder::kNearestChain);
  const std::vector<std::uint8_t> symbols = cmpack::StreamSymbols(reduced);
  std::size_t bytes = 0;
  for (auto _ : state) {
    bytes = cmpack::EncodeSymbols(symbols, static_cast<unsigned>(reduced.colours.size()), {}, false)
                .bytes.size();
    benchmark::DoNotOptimize(bytes);
  }
  state.counters["stream"] = static_cast<double>(bytes);
}

// The lambda runs while static objects are initialised, so the benchmarks are registered before
// main starts them. The stored 0 has no use of its own.
const int kRegistered = [] {
  const std::vector<bench_support::NamedPicture> pictures = bench_support::BenchPictures();
  for (const auto& [name, path] : pictures)
    benchmark::RegisterBenchmark(("PackPicture/" + name).c_str(), PackPicture, path)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime()
        ->Iterations(3);
  for (const auto& [name, path] : pictures)
    benchmark::RegisterBenchmark(("OneConfiguration/" + name).c_str(), OneConfiguration, path)
        ->Unit(benchmark::kMillisecond);
  return 0;
}();

}  // namespace

BENCHMARK_MAIN();
