#include "bitpack/match_search.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace bitpack {

namespace {

// The number of equal bytes at a and b, at most `limit`, compared eight at a
// time.
unsigned CommonPrefix(const std::uint8_t* a, const std::uint8_t* b, unsigned limit) {
  static_assert(std::endian::native == std::endian::little, "first differing byte by ctz");
  unsigned n = 0;
  while (n + 8 <= limit) {
    std::uint64_t x, y;
    std::memcpy(&x, a + n, 8);
    std::memcpy(&y, b + n, 8);
    if (x != y) return n + static_cast<unsigned>(std::countr_zero(x ^ y)) / 8;
    n += 8;
  }
  while (n < limit && a[n] == b[n]) ++n;
  return n;
}

inline constexpr unsigned kHashBits = 16;

// A hash of the `key` (4 or 8) bytes at `at`.
template <unsigned key>
unsigned KeyHash(const std::uint8_t* at) {
  std::uint64_t v = 0;
  std::memcpy(&v, at, key);
  return static_cast<unsigned>((v * 0x9E3779B97F4A7C15ull) >> (64 - kHashBits));
}

}  // namespace

MatchSearch::MatchSearch(const ScreenImage& image)
    : bytes_(image.data()),
      previousPair_(kScreenImageBytes, -1),
      runStart_(kScreenImageBytes),
      runEnd_(kScreenImageBytes) {
  static_assert(kKeyChains == 2 && kKeys[0] == 4 && kKeys[1] == 8, "hashes of 4 and 8 bytes");
  std::vector<std::int32_t> last(1u << 16, -1);
  for (std::size_t i = 0; i + 1 < kScreenImageBytes; ++i) {
    const unsigned pair = bytes_[i] | (bytes_[i + 1] << 8);
    previousPair_[i] = last[pair];
    last[pair] = static_cast<std::int32_t>(i);
  }
  // Both key chains in one pass, each with its own table of last positions.
  std::vector<std::int32_t> last8(1u << kHashBits, -1);
  std::fill(last.begin(), last.end(), -1);
  KeyChain& chain4 = keyChains_[0];
  KeyChain& chain8 = keyChains_[1];
  chain4.key = kKeys[0];
  chain8.key = kKeys[1];
  chain4.previous.assign(kScreenImageBytes, -1);
  chain8.previous.assign(kScreenImageBytes, -1);
  for (std::size_t i = 0; i + 4 <= kScreenImageBytes; ++i) {
    const unsigned h4 = KeyHash<4>(bytes_ + i);
    chain4.previous[i] = last[h4];
    last[h4] = static_cast<std::int32_t>(i);
    if (i + 8 > kScreenImageBytes) continue;
    const unsigned h8 = KeyHash<8>(bytes_ + i);
    chain8.previous[i] = last8[h8];
    last8[h8] = static_cast<std::int32_t>(i);
  }
  for (std::size_t i = 0; i < kScreenImageBytes; ++i)
    runStart_[i] =
        static_cast<std::uint16_t>(i > 0 && bytes_[i] == bytes_[i - 1] ? runStart_[i - 1] : i);
  for (std::size_t i = kScreenImageBytes; i-- > 0;)
    runEnd_[i] = static_cast<std::uint32_t>(
        i + 1 < kScreenImageBytes && bytes_[i] == bytes_[i + 1] ? runEnd_[i + 1] : i + 1);
}

void MatchSearch::FollowKeyChains(unsigned p, int done, int lowest, unsigned limit,
                                  Best* best) const {
  // Every candidate longer than a best of `key` or more repeats p's first
  // `key` bytes, and so lies on p's chain of that key; those from `done` on
  // are settled. As the best grows, the walk moves on to the longer key.
  const std::uint8_t* at = bytes_ + p;
  const unsigned cap = limit - 1;
  std::size_t level = 0;
  while (level + 1 < kKeyChains && best->length >= keyChains_[level + 1].key) ++level;
  for (;;) {
    const std::vector<std::int32_t>& previous = keyChains_[level].previous;
    const unsigned key = keyChains_[level].key;
    int q = previous[p];
    while (q >= done) q = previous[q];
    for (; q >= lowest; q = previous[q]) {
      const std::uint8_t* from = bytes_ + q;
      if (from[best->length] != at[best->length] || std::memcmp(from, at, key) != 0) continue;
      best->Offer(static_cast<unsigned>(q),
                  std::min(key + CommonPrefix(from + key, at + key, limit - key), cap));
      if (best->length == cap) return;
      if (level + 1 < kKeyChains && best->length >= keyChains_[level + 1].key) break;
    }
    if (q < lowest) return;
    done = q;
    ++level;
  }
}

void MatchSearch::FollowRunEnds(unsigned p, unsigned R, int done, int lowest, unsigned limit,
                                Best* best) const {
  // p starts a run of R bytes b followed by c. A longer candidate leaves
  // exactly R bytes of an earlier run of b, which is thus followed by c: its
  // last b and that c make the same pair as p's last b and c. The runs from
  // `done` on are settled.
  const std::uint8_t* at = bytes_ + p;
  const unsigned cap = limit - 1;
  int j = previousPair_[p + R - 1];
  while (j >= done) j = previousPair_[j];
  for (; j + 1 - static_cast<int>(R) >= lowest; j = previousPair_[j]) {
    const unsigned e = static_cast<unsigned>(j) + 1;  // the run's end
    if (e - runStart_[j] < R) continue;               // too short a run
    const unsigned q = e - R;
    if (bytes_[q + best->length] != at[best->length]) continue;
    best->Offer(q, std::min(R + CommonPrefix(bytes_ + e, at + R, limit - R), cap));
    if (best->length == cap) return;
    if (KeyChainPays(R, best->length)) {
      FollowKeyChains(p, static_cast<int>(q), lowest, limit, best);
      return;
    }
  }
}

Match MatchSearch::Find(unsigned p, unsigned r, unsigned h) const {
  // With two positions or fewer left, no candidate can reach length 2.
  if (r <= kMinMatchLength) return {};
  const unsigned window = std::min(h, kWindow);
  const unsigned limit = std::min(r, kWindow);  // bytes compared at most
  const unsigned cap = limit - 1;               // the longest length possible
  const int lowest = std::max(0, static_cast<int>(p) - static_cast<int>(window));
  const std::uint8_t* at = bytes_ + p;
  Best best;

  if (at[0] == at[1]) {
    // p starts R equal bytes b. Every candidate lies in an earlier run of b
    // of at least two bytes; one that leaves Rq bytes of its run has length
    // min(Rq, R) when Rq differs from R, and R plus what agrees after both
    // runs when it equals R. Lengths within a run thus grow with the distance
    // up to K = min(R, cap) and then stay: one candidate per run settles it.
    const unsigned R = runEnd_[p] - p;
    const unsigned K = std::min(R, cap);
    auto lengthAtK = [&](unsigned e) {
      // A candidate that leaves exactly K bytes of its run, which ends at e.
      if (K < R) return cap;
      return std::min(R + CommonPrefix(bytes_ + e, at + R, limit - R), cap);
    };
    for (int q = previousPair_[p]; q >= lowest;) {
      const unsigned e = runEnd_[q];
      const int s = runStart_[q];
      const unsigned left = e - static_cast<unsigned>(q);
      if (left > K) {
        best.Offer(q, K);
      } else if (left == K) {
        best.Offer(q, lengthAtK(e));
      } else {
        const int first = std::max(s, lowest);  // farthest candidate of the run
        const int exact = static_cast<int>(e - K);
        if (exact >= first)
          best.Offer(exact, lengthAtK(e));
        else
          best.Offer(first, e - static_cast<unsigned>(first));
      }
      if (best.length == cap) break;
      // Where the run alone is as long as a key, every candidate shares
      // that key: the run walk stays cheaper there.
      if (KeyChainPays(K, best.length)) {
        FollowKeyChains(p, s, lowest, limit, &best);
        break;
      }
      // K = R here (a best of K < R would be the cap): only a candidate
      // that leaves exactly R bytes of its run and then agrees further can
      // be longer.
      if (best.length >= K) {
        FollowRunEnds(p, R, s, lowest, limit, &best);
        break;
      }
      q = previousPair_[s];
    }
  } else {
    // p holds a and then a run of R1 bytes b (a != b); so does every
    // candidate, whose run of b leaves R1q bytes: the length is 1 + min(R1q,
    // R1) when they differ, else 1 + R1 plus what agrees after both runs.
    const unsigned R1 = runEnd_[p + 1] - (p + 1);
    for (int q = previousPair_[p]; q >= lowest; q = previousPair_[q]) {
      const std::uint8_t* from = bytes_ + q;
      // Only a strictly longer candidate counts: the byte at the best length
      // must agree first.
      if (best.length >= kMinMatchLength && from[best.length] != at[best.length]) continue;
      const unsigned R1q = runEnd_[q + 1] - static_cast<unsigned>(q + 1);
      unsigned len;
      if (R1q != R1)
        len = 1 + std::min(R1q, R1);
      else if (1 + R1 >= limit)
        len = limit;
      else
        len = 1 + R1 + CommonPrefix(from + 1 + R1, at + 1 + R1, limit - 1 - R1);
      best.Offer(static_cast<unsigned>(q), std::min(len, cap));
      if (best.length == cap) break;
      if (best.length >= kFirstKey) {
        FollowKeyChains(p, q, lowest, limit, &best);
        break;
      }
    }
  }
  if (best.length < kMinMatchLength) return {};
  return {static_cast<std::uint16_t>(best.length), static_cast<std::uint16_t>(p - best.position)};
}

}  // namespace bitpack
