#include "tests/bitpack/adversarial_pictures.h"

#include <algorithm>
#include <random>

#include "common/raw_picture.h"

namespace bitpack_test {

namespace {

using Screen = std::vector<std::uint8_t>;

Screen Random(std::mt19937& rng, unsigned symbols) {
  Screen s(raw::kFileSize);
  std::uniform_int_distribution<unsigned> value(0, symbols - 1);
  for (auto& b : s) b = static_cast<std::uint8_t>(value(rng));
  return s;
}

Screen Periodic(std::mt19937& rng, unsigned period) {
  Screen pattern = Random(rng, 256);
  pattern[1] = static_cast<std::uint8_t>(pattern[0] + 1);  // never a plain run
  Screen s(raw::kFileSize);
  for (std::size_t i = 0; i < s.size(); ++i) s[i] = pattern[i % period];
  return s;
}

// Runs of one value, of random lengths up to `longest`, from a few values.
Screen Runs(std::mt19937& rng, unsigned longest, unsigned values) {
  Screen s(raw::kFileSize);
  std::uniform_int_distribution<unsigned> length(1, longest), value(0, values - 1);
  for (std::size_t i = 0; i < s.size();) {
    const std::size_t n = std::min<std::size_t>(length(rng), s.size() - i);
    std::fill_n(s.begin() + i, n, static_cast<std::uint8_t>(value(rng)));
    i += n;
  }
  return s;
}

// Stretches of short periods (1 to 7) of random lengths.
Screen PeriodicStretches(std::mt19937& rng) {
  Screen s(raw::kFileSize);
  std::uniform_int_distribution<unsigned> period(1, 7), length(10, 2000), value(0, 3);
  for (std::size_t i = 0; i < s.size();) {
    const unsigned per = period(rng);
    std::uint8_t pattern[7];
    for (auto& b : pattern) b = static_cast<std::uint8_t>(value(rng));
    const std::size_t n = std::min<std::size_t>(length(rng), s.size() - i);
    for (std::size_t k = 0; k < n; ++k) s[i + k] = pattern[k % per];
    i += n;
  }
  return s;
}

// Runs of zeros of lengths around the window and length limits, each ended by
// one other byte.
Screen LimitRuns() {
  Screen s(raw::kFileSize, 0);
  std::size_t at = 0;
  for (std::size_t len : {16381u, 16382u, 16383u, 16384u}) {
    at += len;
    if (at < s.size()) s[at++] = 7;
  }
  return s;
}

// A long run from the top that crosses the window and then random bytes.
Screen LongRunThenRandom(std::mt19937& rng) {
  Screen s = Random(rng, 256);
  std::fill_n(s.begin(), 40000, 0);
  return s;
}

// Random bytes whose last positions repeat earlier ones in several ways.
Screen RepeatingTail(std::mt19937& rng) {
  Screen s = Random(rng, 256);
  const std::size_t end = s.size();
  std::copy_n(s.begin() + 60000, 40, s.begin() + end - 40);  // copy up to the last byte
  std::fill_n(s.begin() + end - 300, 30, 9);                 // a run that repeats at the end
  std::fill_n(s.begin() + end - 60, 4, 9);
  s[end - 3] = s[end - 2] = 5;  // a pair among the last three
  s[62000] = s[62001] = 5;
  return s;
}

// Stretches of every kind one after another: runs, copies of earlier bytes
// from near and far (also from beyond the window), short periods and noise
// of few symbols.
Screen Mixed(std::mt19937& rng) {
  Screen s(raw::kFileSize);
  std::uniform_int_distribution<unsigned> kind(0, 3), length(1, 400), value(0, 3),
      distance(1, 20000);
  for (std::size_t i = 0; i < s.size();) {
    const std::size_t n = std::min<std::size_t>(length(rng), s.size() - i);
    switch (kind(rng)) {
      case 0:
        std::fill_n(s.begin() + i, n, static_cast<std::uint8_t>(value(rng)));
        break;
      case 1: {
        const std::size_t d = std::min<std::size_t>(distance(rng), i ? i : 1);
        for (std::size_t k = 0; k < n; ++k) s[i + k] = i + k >= d ? s[i + k - d] : 0;
        break;
      }
      case 2: {
        const unsigned per = 2 + value(rng);
        const std::uint8_t a = static_cast<std::uint8_t>(value(rng)),
                           b = static_cast<std::uint8_t>(value(rng) + 4);
        for (std::size_t k = 0; k < n; ++k) s[i + k] = k % per ? a : b;
        break;
      }
      default:
        for (std::size_t k = 0; k < n; ++k) s[i + k] = static_cast<std::uint8_t>(value(rng));
    }
    i += n;
  }
  return s;
}

}  // namespace

std::vector<std::uint8_t> FileFromScreen(const std::vector<std::uint8_t>& screen) {
  std::vector<std::uint8_t> file(raw::kFileSize);
  std::copy_n(screen.begin() + raw::kPixelCount, raw::kPaletteBytes,
              file.begin() + raw::kPaletteOffset);
  std::copy_n(screen.begin(), raw::kPixelCount, file.begin() + raw::kPixelOffset);
  return file;
}

std::vector<NamedPicture> AdversarialPictures() {
  std::mt19937 rng(20240607);
  std::vector<NamedPicture> out;
  auto add = [&out](std::string name, const Screen& s) {
    out.push_back({std::move(name), FileFromScreen(s)});
  };
  add("all-zero", Screen(raw::kFileSize, 0));
  add("random-bytes", Random(rng, 256));
  add("two-symbols", Random(rng, 2));
  add("period-2", Periodic(rng, 2));
  add("period-3", Periodic(rng, 3));
  add("period-7", Periodic(rng, 7));
  add("limit-runs", LimitRuns());
  add("long-run-then-random", LongRunThenRandom(rng));
  add("short-runs", Runs(rng, 40, 3));
  add("long-runs", Runs(rng, 3000, 2));
  add("periodic-stretches", PeriodicStretches(rng));
  add("repeating-tail", RepeatingTail(rng));
  for (int i = 1; i <= 3; ++i) add("mixed-" + std::to_string(i), Mixed(rng));
  return out;
}

}  // namespace bitpack_test
