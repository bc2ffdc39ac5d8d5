// cmpack per picture: the whole core with every configuration tried on all
// cores (wall time), and one configuration coded alone. The counters give
// ENTRY.COM's size and its split, and (from one emulated run outside the
// timing) the instructions the decoder takes and the pixels it shows wrong.
#include <benchmark/benchmark.h>

#include <algorithm>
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

// The whole search on one thread (the pack-time goal is 8 s there).
void PackPictureOnOneThread(benchmark::State& state, const std::string& path) {
  const std::vector<std::uint8_t> picture = Load(path);
  if (picture.size() != raw::kFileSize) {
    state.SkipWithError(("cannot read " + path).c_str());
    return;
  }
  packing::PackOptions options;
  options.threads = 1;
  std::size_t bytes = 0;
  for (auto _ : state) {
    bytes = cmpack::PackPicture(picture, options).program.size();
    benchmark::DoNotOptimize(bytes);
  }
  state.counters["entry.com"] = static_cast<double>(bytes);
}

// The seven shared pictures packed within one instruction budget (in
// millions): the sum of their programs, how many got none, and the most
// instructions any of them took on the emulated PC.
void SharedSumWithinBudget(benchmark::State& state) {
  packing::PackOptions options;
  options.maxInstructions = static_cast<std::uint64_t>(state.range(0)) * 1'000'000;
  double sum = 0, without = 0, most = 0, wrong = 0;
  for (auto _ : state) {
    sum = without = most = wrong = 0;
    for (const std::string& name : testing_support::SharedPictureNames()) {
      const std::vector<std::uint8_t> picture = Load(testing_support::SharedPicturePath(name));
      const packing::PackResult r = cmpack::PackPicture(picture, options);
      if (!r.Produced()) {
        ++without;
        continue;
      }
      sum += static_cast<double>(r.program.size());
      const emupc::RunResult run = emupc::RunCom(r.program);
      most = std::max(most, static_cast<double>(run.instructions) / 1e6);
      if (!run.ok || compare::CountWrongPixels(picture.data(), run.grab.data()) != 0) ++wrong;
    }
  }
  state.counters["sum"] = sum;
  state.counters["without"] = without;
  state.counters["maxMinstr"] = most;
  state.counters["wrong"] = wrong;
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

const int kRegistered = [] {
  const std::vector<bench_support::NamedPicture> pictures = bench_support::BenchPictures();
  for (const auto& [name, path] : pictures)
    benchmark::RegisterBenchmark(("PackPicture/" + name).c_str(), PackPicture, path)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime()
        ->Iterations(3);
  for (const auto& [name, path] : pictures)
    benchmark::RegisterBenchmark(("PackPictureOnOneThread/" + name).c_str(), PackPictureOnOneThread,
                                 path)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime()
        ->Iterations(1);
  for (const auto& [name, path] : pictures)
    benchmark::RegisterBenchmark(("OneConfiguration/" + name).c_str(), OneConfiguration, path)
        ->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("SharedSumWithinBudget", SharedSumWithinBudget)
      ->ArgName("Minstr")
      ->Args({25})
      ->Args({50})
      ->Args({100})
      ->Args({200})
      ->Args({400})
      ->Unit(benchmark::kMillisecond)
      ->UseRealTime()
      ->Iterations(1);
  return 0;
}();

}  // namespace

BENCHMARK_MAIN();
