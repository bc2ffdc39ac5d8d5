// bitpack in-process, per picture: PackPicture is the whole program but for
// reading VELK.RAW and writing ENTRY.COM (load, blank, search and code, and
// the rebuild that counts wrong pixels). Stream/shipped and Stream/reference
// code the same prepared picture with the shipped search and with the
// exhaustive scan; their streams are the same byte for byte, so the ratio of
// their times is the search's speed-up, and the ratio of Stream/reference to
// PackPicture the whole run's.
#include <benchmark/benchmark.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "bench/support/bench_pictures.h"
#include "bitpack/encoder.h"
#include "bitpack/match_search.h"
#include "bitpack/pack.h"
#include "bitpack/screen_image.h"
#include "common/raw_picture.h"
#include "tests/bitpack/adversarial_pictures.h"
#include "tests/bitpack/reference_search.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes Load(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(f), {});
}

void PackPicture(benchmark::State& state, const Bytes& picture) {
  packing::PackResult r;
  for (auto _ : state) {
    r = bitpack::PackPicture(picture);
    benchmark::DoNotOptimize(r.program.data());
  }
  state.counters["ENTRY.COM bytes"] = static_cast<double>(r.program.size());
  state.counters["fits"] = r.Produced();
}

std::unique_ptr<bitpack::ScreenImage> Prepared(const Bytes& picture) {
  auto image = std::make_unique<bitpack::ScreenImage>();
  bitpack::LoadScreenImage(picture.data(), picture.size(), image.get());
  bitpack::BlankCopyBlocks(image.get());
  return image;
}

void StreamShipped(benchmark::State& state, const Bytes& picture) {
  const auto image = Prepared(picture);
  std::uint32_t bits = 0;
  for (auto _ : state) {
    const bitpack::MatchSearch search(*image);  // the index is part of the cost
    bitpack::BitStream out;
    bitpack::CodeScreenImage(
        *image, [&](unsigned p, unsigned r, unsigned h) { return search.Find(p, r, h); }, &out);
    bits = out.BitCount();
    benchmark::DoNotOptimize(bits);
  }
  state.counters["stream bits"] = bits;
}

void StreamReference(benchmark::State& state, const Bytes& picture) {
  const auto image = Prepared(picture);
  std::uint32_t bits = 0;
  for (auto _ : state) {
    bitpack::BitStream out;
    bitpack::CodeScreenImage(
        *image,
        [&](unsigned p, unsigned r, unsigned h) {
          return bitpack_test::ReferenceFind(*image, p, r, h);
        },
        &out);
    bits = out.BitCount();
    benchmark::DoNotOptimize(bits);
  }
  state.counters["stream bits"] = bits;
}

const int kRegistered = [] {
  std::vector<std::pair<std::string, Bytes>> pictures;
  for (const auto& [name, path] : bench_support::BenchPictures())
    pictures.push_back({name, Load(path)});
  for (auto& p : bitpack_test::AdversarialPictures())
    pictures.push_back({p.name, std::move(p.file)});

  for (const auto& [name, picture] : pictures) {
    if (picture.size() < raw::kFileSize) continue;  // a missing file
    benchmark::RegisterBenchmark(("PackPicture/" + name).c_str(), PackPicture, picture)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("Stream/shipped/" + name).c_str(), StreamShipped, picture)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("Stream/reference/" + name).c_str(), StreamReference, picture)
        ->Unit(benchmark::kMillisecond);
  }
  return 0;
}();

}  // namespace

BENCHMARK_MAIN();
