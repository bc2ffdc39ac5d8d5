/*
 * Reduces a picture to the distinct colours its pixels use, puts them in the order asked for, and
 * turns palette and pixels into the symbols to be coded. Reduce first numbers the colours as the
 * pixels meet them; Order returns a permutation of those numbers, and the pixels are then
 * renumbered by its inverse. Ties in the sorts fall back on a fixed earlier order, so the same
 * picture and order give the same symbols.
 */
#include "cmpack/palette.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <numeric>

#include "cmpack/format.h"
#include "common/raw_picture.h"

namespace cmpack {

namespace {

// The weights add up to 100, so brightness compares exactly in integers; 6-bit white gives 6300.
int Luminance(const Colour& c) { return 30 * c[0] + 59 * c[1] + 11 * c[2]; }

// The square root is left out, since distances are merely compared. The largest for 6-bit values
// is 3 * 63 * 63 = 11907.
int Distance(const Colour& a, const Colour& b) {
  int d = 0;
  for (unsigned k = 0; k < 3; ++k) d += (a[k] - b[k]) * (a[k] - b[k]);
  return d;
}

// Orders [begin, end) as the binary tree splits it: sorted along one
// channel, the first `half` entries (a power of two) one subtree, the rest
// the other, each ordered alike. The channel is the one of the widest range,
// or with `count`, of the largest variance over the pixels.
void SplitOrder(const std::vector<Colour>& colours, const std::vector<unsigned>* count,
                std::vector<unsigned>::iterator begin, std::vector<unsigned>::iterator end,
                unsigned half) {
  const auto size = static_cast<unsigned>(end - begin);
  // Also keeps the loop below from running on: with two or more entries, halving stops at 1 at the
  // latest. Five entries bring half down to 4, so they split into 4 and 1.
  if (size <= 1) return;
  while (half >= size) half /= 2;
  unsigned axis = 0;
  double widest = -1;
  for (unsigned k = 0; k < 3; ++k) {
    double spread = 0;
    if (count) {
      double n = 0, sum = 0, squares = 0;
      for (auto it = begin; it != end; ++it) {
        const double w = (*count)[*it], v = colours[*it][k];
        n += w, sum += w * v, squares += w * v * v;
      }
      // The variance as the mean of the squares less the square of the mean, each colour weighted
      // by its pixels. Each count is at least 1, so n is not 0.
      spread = squares / n - (sum / n) * (sum / n);
    } else {
      auto [lo, hi] = std::minmax_element(
          begin, end, [&](unsigned a, unsigned b) { return colours[a][k] < colours[b][k]; });
      spread = colours[*hi][k] - colours[*lo][k];
    }
    // Starting from -1 lets the first channel win even when its spread is 0; on a tie the earlier
    // channel stays.
    if (spread > widest) widest = spread, axis = k;
  }
  // Stable, so colours equal along this channel keep the order they came in, which the caller
  // sets.
  std::stable_sort(begin, end,
                   [&](unsigned a, unsigned b) { return colours[a][axis] < colours[b][axis]; });
  // The first part has exactly `half` entries, so its ranks share a 0 in that bit: with half 4,
  // ranks 0 to 3 go one way in the tree and 4 onwards the other.
  SplitOrder(colours, count, begin, begin + half, half / 2);
  SplitOrder(colours, count, begin + half, end, half / 2);
}

// As SplitOrder, sorted along the colours' principal axis (weighted by the
// pixels, found by power iteration) instead of one channel.
void SplitPca(const std::vector<Colour>& colours, const std::vector<unsigned>& count,
              std::vector<unsigned>::iterator begin, std::vector<unsigned>::iterator end,
              unsigned half) {
  const auto size = static_cast<unsigned>(end - begin);
  if (size <= 1) return;
  while (half >= size) half /= 2;
  // The covariance is left as a sum, not divided by n, because scaling it does not turn its axes.
  double n = 0, mean[3] = {0, 0, 0}, cov[3][3] = {};
  for (auto it = begin; it != end; ++it) {
    const double w = count[*it];
    n += w;
    for (unsigned k = 0; k < 3; ++k) mean[k] += w * colours[*it][k];
  }
  for (double& m : mean) m /= n;
  for (auto it = begin; it != end; ++it) {
    const double w = count[*it];
    for (unsigned a = 0; a < 3; ++a)
      for (unsigned b = 0; b < 3; ++b)
        cov[a][b] += w * (colours[*it][a] - mean[a]) * (colours[*it][b] - mean[b]);
  }
  double v[3] = {1, 1, 1};
  for (int iter = 0; iter < 30; ++iter) {
    double u[3] = {0, 0, 0};
    for (unsigned a = 0; a < 3; ++a)
      for (unsigned b = 0; b < 3; ++b) u[a] += cov[a][b] * v[b];
    const double len = std::sqrt(u[0] * u[0] + u[1] * u[1] + u[2] * u[2]);
    // A zero product would mean dividing by zero. It happens when the colours differ at right
    // angles to v, as (1,0,0) and (0,1,0) with equal counts do; v then stays (1,1,1), and their
    // equal keys leave the order alone.
    if (len == 0) break;
    for (unsigned a = 0; a < 3; ++a) v[a] = u[a] / len;
  }
  // An axis can point either way; this turns it so that the brighter of two greys does not get the
  // smaller key.
  if (v[0] + v[1] + v[2] < 0)
    for (double& x : v) x = -x;
  auto key = [&](unsigned c) {
    return v[0] * colours[c][0] + v[1] * colours[c][1] + v[2] * colours[c][2];
  };
  std::stable_sort(begin, end, [&](unsigned a, unsigned b) { return key(a) < key(b); });
  SplitPca(colours, count, begin, begin + half, half / 2);
  SplitPca(colours, count, begin + half, end, half / 2);
}

// The order (indices into `colours`) that `order` asks for; `firstUse` and
// `count` per colour.
std::vector<unsigned> Order(const std::vector<Colour>& colours, const std::vector<unsigned>& count,
                            PaletteOrder order) {
  std::vector<unsigned> o(colours.size());
  std::iota(o.begin(), o.end(), 0u);  // colours are numbered in first use
  // Equal luminance falls back on the colour number, which makes this a total order, so std::sort
  // has no ties to settle in its own way.
  auto darker = [&](unsigned a, unsigned b) {
    return Luminance(colours[a]) != Luminance(colours[b])
               ? Luminance(colours[a]) < Luminance(colours[b])
               : a < b;
  };
  switch (order) {
    case PaletteOrder::kFirstUse:
      break;
    case PaletteOrder::kFrequency:
      std::stable_sort(o.begin(), o.end(),
                       [&](unsigned a, unsigned b) { return count[a] > count[b]; });
      break;
    case PaletteOrder::kLuminance:
      std::sort(o.begin(), o.end(), darker);
      break;
    case PaletteOrder::kSplitByRange:
      SplitOrder(colours, nullptr, o.begin(), o.end(), kTreeNodes / 2);
      break;
    case PaletteOrder::kSplitPca:
      // Sorted first because the splits are stable: colours level along an axis then stay darkest
      // first.
      std::sort(o.begin(), o.end(), darker);
      SplitPca(colours, count, o.begin(), o.end(), kTreeNodes / 2);
      break;
    case PaletteOrder::kSplitByVariance:
      std::sort(o.begin(), o.end(), darker);
      SplitOrder(colours, &count, o.begin(), o.end(), kTreeNodes / 2);
      break;
    case PaletteOrder::kNearestChain:
    case PaletteOrder::kNearestChainFromCommonest: {
      std::vector<bool> used(colours.size(), false);
      // Among equally common colours max_element takes the first, which is the one the pixels meet
      // first.
      unsigned current =
          order == PaletteOrder::kNearestChain
              ? *std::min_element(o.begin(), o.end(), darker)
              : static_cast<unsigned>(std::max_element(count.begin(), count.end()) - count.begin());
      o.clear();
      for (;;) {
        o.push_back(current);
        used[current] = true;
        int best = std::numeric_limits<int>::max();
        unsigned next = current;
        for (unsigned c = 0; c < colours.size(); ++c)
          if (!used[c] && Distance(colours[current], colours[c]) < best) {
            best = Distance(colours[current], colours[c]);
            next = c;
          }
        // No unused colour was found, as `current` is itself marked used. The strict comparison
        // above gives equal distances to the lower colour number.
        if (next == current) break;
        current = next;
      }
      break;
    }
  }
  return o;
}

}  // namespace

ReducedPicture Reduce(std::span<const std::uint8_t> picture, PaletteOrder order) {
  std::map<Colour, unsigned> number;  // colour -> first-use number
  std::vector<Colour> colours;
  std::vector<unsigned> count;
  std::vector<unsigned> firstUse(raw::kPixelCount);
  ReducedPicture out;
  for (std::size_t i = 0; i < raw::kPixelCount; ++i) {
    // The pixel's byte selects a palette entry, so there are at most 256 colours and a rank fits
    // in a byte.
    const std::uint8_t* e =
        &picture[raw::kPaletteOffset + raw::kBytesPerEntry * picture[raw::kPixelOffset + i]];
    Colour c{};
    bool showable = true;
    for (unsigned k = 0; k < 3; ++k) {
      showable &= e[k] <= raw::kMaxDacValue;
      c[k] = static_cast<std::uint8_t>(e[k] & raw::kMaxDacValue);
    }
    if (!showable) ++out.unshowablePixels;
    // Looked up by the masked value, so palette entries that the DAC shows alike become one
    // colour.
    auto [it, added] = number.try_emplace(c, static_cast<unsigned>(colours.size()));
    if (added) {
      colours.push_back(c);
      count.push_back(0);
    }
    ++count[it->second];
    firstUse[i] = it->second;
  }
  const std::vector<unsigned> o = Order(colours, count, order);
  // The inverse of `o`: if o is {2, 0, 1}, colour 2 gets rank 0, colour 0 rank 1 and colour 1 rank
  // 2.
  std::vector<std::uint8_t> rank(colours.size());
  for (unsigned k = 0; k < o.size(); ++k) {
    out.colours.push_back(colours[o[k]]);
    rank[o[k]] = static_cast<std::uint8_t>(k);
  }
  out.pixels.resize(raw::kPixelCount);
  for (std::size_t i = 0; i < raw::kPixelCount; ++i) out.pixels[i] = rank[firstUse[i]];
  return out;
}

std::vector<std::uint8_t> StreamSymbols(const ReducedPicture& picture) {
  std::vector<std::uint8_t> s;
  s.reserve(kChannels * picture.colours.size() + picture.pixels.size());
  // Starting from black, the first entry is coded as its own values; the decoder has to start from
  // the same colour.
  Colour previous{0, 0, 0};
  for (const Colour& c : picture.colours) {
    // A fall wraps round: from 60 to 5 the delta is -55, masked to 9, and the decoder gets back
    // (60 + 9) mod 64 = 5.
    for (unsigned k = 0; k < kChannels; ++k)
      s.push_back(static_cast<std::uint8_t>((c[k] - previous[k]) & kDeltaMask));
    previous = c;
  }
  s.insert(s.end(), picture.pixels.begin(), picture.pixels.end());
  return s;
}

}  // namespace cmpack
