// lzwpack's core on every shared picture and the sample: the whole run in
// memory (stub, palette, LZW stream with its table resets, size test, texts).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "bench/support/bench_pictures.h"
#include "lzwpack/lzw_encoder.h"
#include "lzwpack/pack.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

// Gives an empty vector when the file cannot be opened.
Bytes ReadAll(const fs::path& path) {
  std::ifstream f(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(f), {});
}

void BM_PackPicture(benchmark::State& state, const Bytes& picture) {
  std::size_t size = 0;
  for (auto _ : state) {
    const packing::PackResult r = lzwpack::PackPicture(picture);
    size = r.program.size();
    benchmark::DoNotOptimize(r.program.data());
  }
  state.counters["entry.com bytes"] = static_cast<double>(size);
}

// The table is allocated once, before the loop, so that only the reset is timed. ClobberMemory
// makes the compiler treat the written cells as read, so it cannot drop the stores.
void BM_ResetCodeTable(benchmark::State& state) {
  lzwpack::CodeTable table;
  table.cells.reset(new std::int16_t[lzwpack::CodeTable::kCells]);
  for (auto _ : state) {
    lzwpack::ResetCodeTable(table);
    benchmark::ClobberMemory();
  }
  // The factor 2 is the size in bytes of one 16-bit cell, which turns cells reset into bytes per
  // second.
  state.SetBytesProcessed(
      static_cast<std::int64_t>(state.iterations() * lzwpack::CodeTable::kCells * 2));
}
BENCHMARK(BM_ResetCodeTable);

}  // namespace

int main(int argc, char** argv) {
  const std::vector<bench_support::NamedPicture> pictures = bench_support::BenchPictures();
  static std::vector<Bytes> loaded;  // kept alive for the registered lambdas
  // Room for every picture is taken up front, so push_back never reallocates and references to
  // pictures already loaded stay valid.
  loaded.reserve(pictures.size());
  for (const auto& [name, path] : pictures) {
    loaded.push_back(ReadAll(path));
    benchmark::RegisterBenchmark(("BM_PackPicture/" + name).c_str(), BM_PackPicture, loaded.back())
        ->Unit(benchmark::kMillisecond);
  }
  // Initialize reads the benchmark flags, such as the name filter, and so must come before the
  // run. By now the per-picture benchmarks are registered too.
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
