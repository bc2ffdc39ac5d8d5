// Pixel token search.
//
// The token at a position is defined by three exhaustive scans over every
// earlier pixel P[0 .. pos-1] (pixels before the painted range are 0 on the
// screen, so they are valid sources too):
//
//  * Forward copy, plain and with an added constant, in one scan from i = 0
//    upward while i + addLength < pos (addLength: the longest add match found
//    so far, re-read at every step). Start i matches with delta = P[pos] - P[i]
//    for len pixels: P[i+k] + delta = P[pos+k], k < len, with i + len <= pos
//    (the source never overlaps the pixels it produces) and pos + len <= 64000.
//    Matches with delta 0 are copy candidates, all others add candidates (the
//    longest over every non-zero delta, even one that cannot be coded); ties
//    replace, so of equally long matches the nearest wins.
//  * Backward copy: for every start i < pos, P[pos+k] = P[i-k] for k < len,
//    len <= i + 1, pos + len <= 64000; the longest, ties to the nearest.
//
// What the indexed search below relies on:
//
//  * A forward match of start i is a match of the difference sequence
//    D[j] = P[j+1] - P[j] (mod 256): L(i) = 1 + min(lcpD(i, pos), pos - i - 1),
//    where lcpD is the common prefix of D from i and from pos. A plain match
//    (P[i] = P[pos]) is just as well a match of P itself:
//    L(i) = min(lcpP(i, pos), pos - i).
//  * The scan of the forward copies visits exactly the starts i < S with
//    S = pos - M, M = max over add candidates of L(i) - [L(i) = pos - i]. A
//    start never matches more than pos - i pixels, so the skipped starts hold
//    no longer add match; the add result is the longest add match, nearest
//    among those with i < S: when the nearest one "touches" pos
//    (L = pos - i) and a farther one of the same length exists, the farther
//    one wins because the touching one lies at S. The copy result is the
//    longest plain match among i < S, nearest first.
//  * The backward scan's skip (i jumps to the best length) never fires, since
//    a start i matches at most i + 1 pixels, so every i < pos is tried.
//  * Only candidates long enough to be coded matter for the token (copies of
//    3, add copies of 4, backward copies of 4 pixels and more); S only moves
//    plain candidates of length 3 or more when M >= 3.
//
// Each search walks candidates from the nearest to the farthest and keeps a
// candidate only when it is strictly longer (or, for the touching add case,
// the first equally long one behind it). A candidate of at least `need`
// pixels shares the stretch of `need` symbols from pos (pixels, differences
// or mirrored pixels), so it holds every gram inside that stretch: the
// candidates are looked up in a table of all grams of one length (hashed into
// buckets, each bucket ascending by position) by one such gram, the rarest of
// a few. Each candidate found is verified by comparison; each better one
// raises `need`, and the walk goes on below it with a gram of the longer
// stretch. The start just below the last one found is tried first, and the
// comparisons pass long runs of one symbol whole, so the chains of ever
// longer overlapping matches inside runs and gradients cost little.
//
// Carried from one position to the next are the tables (they depend on the
// pixels only) and, per distance, how far the differences are known to
// match: a copy-with-add token takes at most 11 pixels of a match that can be
// far longer, and the same match is the longest again at the next position.
#include "genpack/token_search.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <vector>

#include "common/raw_picture.h"
#include "genpack/format.h"

namespace genpack {

namespace {

constexpr std::size_t kPixels = raw::kPixelCount;

// Token limits of the stream format (format.h).
constexpr std::uint16_t kMaxRunLength = kRunLength.Max();
constexpr std::size_t kMinCopyLength = kShortCopyLength.min;
constexpr std::size_t kMinAddLength = kCopyAddLength.min;
constexpr std::uint16_t kMaxAddLength = kCopyAddLength.Max();
constexpr std::size_t kMinBwLength = kShortBwLength.min;
constexpr int kNotTakenCost = 100;
// A gain is measured against the pixels' own bytes.
constexpr int kBitsPerPixel = kPixelBits;

// Add constants the copy-with-add token can code (mod 256: -2, -1, 1 .. 6).
constexpr bool AddConstantCodable(std::uint8_t c) { return AddCode(c) >= 0; }

// Gram lengths of the lookup tables; the shortest must not exceed the
// shortest stretch looked up (2 difference symbols for an add copy of 3).
// Longer grams gain little: a candidate is looked up by the rarest of a few
// grams inside the stretch it must match, and that is rare already.
constexpr std::array<std::size_t, 7> kGramLengths = {2, 3, 4, 6, 8, 12, 16};
constexpr unsigned kBucketBits = 14;  // at most 16: buckets are kept in 16 bits
constexpr std::size_t kBuckets = std::size_t{1} << kBucketBits;

// Level of the longest gram not longer than `length` (length >= 2).
std::size_t LevelFor(std::size_t length) {
  std::size_t level = 0;
  while (level + 1 < kGramLengths.size() && kGramLengths[level + 1] <= length) ++level;
  return level;
}

// A sequence of symbols with, for each position, the length of the run of
// equal symbols that starts there (up to the end of the sequence).
struct RunSequence {
  const std::uint8_t* symbols = nullptr;
  std::vector<std::uint16_t> run;

  RunSequence(const std::uint8_t* x, std::size_t n) : symbols(x), run(n) {
    for (std::size_t i = n; i-- > 0;)
      run[i] = static_cast<std::uint16_t>(i + 1 < n && x[i + 1] == x[i] ? run[i + 1] + 1 : 1);
  }
};

// Length of the common prefix of x from a and y from b, at most max symbols
// (max must not reach past the end of either). Long runs are passed whole:
// two runs of one symbol and different lengths end the common prefix where
// the shorter one ends.
std::size_t CommonPrefix(const RunSequence& x, std::size_t a, const RunSequence& y, std::size_t b,
                         std::size_t max) {
  constexpr std::size_t kWord = 8;
  constexpr std::size_t kWordsPerRunCheck = 8;
  const std::uint8_t* xs = x.symbols + a;
  const std::uint8_t* ys = y.symbols + b;
  const std::uint16_t* xr = x.run.data() + a;
  const std::uint16_t* yr = y.run.data() + b;
  std::size_t n = 0;
  while (n < max) {
    if (xs[n] != ys[n]) return n;
    const std::size_t rx = xr[n], ry = yr[n];
    if (rx >= kWord || ry >= kWord) {
      if (rx != ry) return std::min(n + std::min(rx, ry), max);
      n += rx;
      continue;
    }
    if (std::endian::native != std::endian::little || n + kWord > max) {
      ++n;
      continue;
    }
    // Short runs: compare words until a long run may start again.
    for (std::size_t w = 0; w < kWordsPerRunCheck && n + kWord <= max; ++w) {
      std::uint64_t u, v;
      std::memcpy(&u, xs + n, kWord);
      std::memcpy(&v, ys + n, kWord);
      if (u != v) return n + static_cast<std::size_t>(std::countr_zero(u ^ v)) / 8;
      n += kWord;
    }
  }
  return max;
}

// Polynomial hashes of every prefix of a sequence: the hash of the gram
// x[c .. c+k-1] is h[c+k] - h[c] * kBase^k (mod 2^32), the same for equal
// grams of any sequence.
constexpr std::uint32_t kBase = 0x01000193u;

struct PrefixHashes {
  std::vector<std::uint32_t> h;
  std::array<std::uint32_t, kGramLengths.size()> basePower{};

  PrefixHashes(const std::uint8_t* x, std::size_t n) : h(n + 1) {
    for (std::size_t i = 0; i < n; ++i) h[i + 1] = h[i] * kBase + x[i];
    for (std::size_t level = 0; level < kGramLengths.size(); ++level) {
      std::uint32_t power = 1;
      for (std::size_t s = 0; s < kGramLengths[level]; ++s) power *= kBase;
      basePower[level] = power;
    }
  }
  // Bucket of the gram of level `level` starting at c.
  std::uint32_t Bucket(std::size_t c, std::size_t level) const {
    constexpr std::uint32_t kMix = 0x9E3779B1u;
    const std::uint32_t g = h[c + kGramLengths[level]] - h[c] * basePower[level];
    return (g * kMix) >> (32 - kBucketBits);
  }
};

// All grams of one length over one sequence, grouped by bucket (a hash of the
// gram), each bucket's entries ascending. An entry is the gram's start, or for
// the reversed pixels the pixel index the gram starts from (it runs
// downwards from there).
struct GramTable {
  std::vector<std::uint32_t> bucketStart;  // kBuckets + 1
  std::vector<std::uint16_t> entries;

  // Index of the last entry <= bound in bucket b, or First(b) - 1.
  long LastAtMost(std::uint32_t b, std::size_t bound) const {
    const std::uint16_t* first = entries.data() + bucketStart[b];
    const std::uint16_t* last = entries.data() + bucketStart[b + 1];
    const std::uint16_t* it =
        std::upper_bound(first, last, bound, [](std::size_t v, std::uint16_t e) { return v < e; });
    return static_cast<long>(it - entries.data()) - 1;
  }
  long First(std::uint32_t b) const { return bucketStart[b]; }

  // Counting sort of the grams of one level of a sequence of n symbols into
  // their buckets; entries are the starts, or kPixels - 1 - start when
  // `mirrored`. scratch holds the bucket of each gram.
  void Fill(const PrefixHashes& hashes, std::size_t n, std::size_t level, bool mirrored,
            std::vector<std::uint16_t>& scratch) {
    const std::size_t k = kGramLengths[level];
    const std::size_t count = n >= k ? n - k + 1 : 0;
    scratch.resize(count);
    bucketStart.assign(kBuckets + 1, 0);
    for (std::size_t c = 0; c < count; ++c) {
      const std::uint32_t b = hashes.Bucket(c, level);
      scratch[c] = static_cast<std::uint16_t>(b);
      ++bucketStart[b];
    }
    for (std::size_t b = 1; b <= kBuckets; ++b) bucketStart[b] += bucketStart[b - 1];
    // bucketStart[b] is now the end of bucket b; placing from the back leaves
    // it at the start, and bucketStart[kBuckets] = count.
    entries.resize(count);
    if (mirrored) {
      for (std::size_t c = 0; c < count; ++c)
        entries[--bucketStart[scratch[c]]] = static_cast<std::uint16_t>(kPixels - 1 - c);
    } else {
      for (std::size_t c = count; c-- > 0;)
        entries[--bucketStart[scratch[c]]] = static_cast<std::uint16_t>(c);
    }
  }
};

// The gram tables of every length over one sequence, each built when a
// search first needs it (pictures without long matches never pay for the
// long grams).
class GramSet {
 public:
  GramSet(const PrefixHashes& hashes, std::size_t n, bool mirrored)
      : hashes_(hashes), n_(n), mirrored_(mirrored) {}
  const GramTable& At(std::size_t level) {
    if (!built_[level]) {
      tables_[level].Fill(hashes_, n_, level, mirrored_, scratch_);
      built_[level] = true;
    }
    return tables_[level];
  }

 private:
  const PrefixHashes& hashes_;
  std::size_t n_;
  bool mirrored_;
  std::array<GramTable, kGramLengths.size()> tables_;
  std::array<bool, kGramLengths.size()> built_{};
  std::vector<std::uint16_t> scratch_;
};

// The gram by which the candidates for a match of `stretch` symbols from pos
// are looked up: every gram inside those symbols must match, so of a few
// offsets of the longest table gram that fits, the one with the fewest
// entries in its bucket is taken.
struct Anchor {
  std::size_t level = 0, offset = 0;
  std::uint32_t bucket = 0;
};

Anchor ChooseAnchor(GramSet& tables, const PrefixHashes& hashes, const RunSequence& runs,
                    std::size_t pos, std::size_t stretch) {
  const std::size_t level = LevelFor(stretch);
  const std::size_t k = kGramLengths[level];
  const std::size_t range = stretch - k;  // offsets 0 .. range fit
  // The tail, the head, the middle, and the gram across the end of the run
  // that pos starts (inside a long run every gram is common).
  const std::size_t runEnd = runs.run[pos];
  const std::size_t across = std::min(range, runEnd > k / 2 ? runEnd - k / 2 : 0);
  const std::size_t offsets[] = {range, across, 0, range / 2};
  const GramTable& t = tables.At(level);
  Anchor best;
  std::uint32_t bestSize = UINT32_MAX;
  for (const std::size_t offset : offsets) {
    const std::uint32_t b = hashes.Bucket(pos + offset, level);
    const std::uint32_t size = t.bucketStart[b + 1] - t.bucketStart[b];
    if (size < bestSize) {
      bestSize = size;
      best = {level, offset, b};
    }
  }
  return best;
}

struct ForwardResult {
  std::size_t copyLength = 0, copyDistance = 0;
  std::size_t addLength = 0, addDistance = 0;
  std::uint8_t addConstant = 0;
};

struct BackwardResult {
  std::size_t length = 0, distance = 0;
};

std::vector<std::uint8_t> Differences(const std::uint8_t* p) {
  std::vector<std::uint8_t> d(kPixels - 1);
  for (std::size_t j = 0; j + 1 < kPixels; ++j) d[j] = static_cast<std::uint8_t>(p[j + 1] - p[j]);
  return d;
}

std::vector<std::uint8_t> Reversed(const std::uint8_t* p) {
  return std::vector<std::uint8_t>(std::make_reverse_iterator(p + kPixels),
                                   std::make_reverse_iterator(p));
}

}  // namespace

struct TokenSearch::Index {
  const std::uint8_t* p;  // pixels, kPixels
  std::size_t paintEnd;
  std::vector<std::uint8_t> d;  // differences, kPixels - 1
  std::vector<std::uint8_t> q;  // pixels reversed: q[m] = p[kPixels - 1 - m]
  RunSequence pixelRuns, diffRuns, mirrorRuns;
  PrefixHashes pixelHashes, diffHashes, mirrorHashes;
  GramSet pixelGrams, diffGrams, mirrorGrams;

  // What is known of the difference matches at each distance: d[x] equals
  // d[x - distance] for every x in [from, reach), and when `ends`, not at
  // reach. A copy-with-add is cut to a few pixels, so the same long match is
  // met again at the next positions; this lets it go on from where it was.
  struct DiffReach {
    std::uint16_t from = 0, reach = 0;
    bool ends = false;
  };
  std::vector<DiffReach> diffReach;

  Index(const std::uint8_t* pixels, std::uint16_t end);
  // Common prefix of the differences from j and from pos, at most cap.
  std::size_t DiffMatch(std::size_t j, std::size_t pos, std::size_t cap);
  ForwardResult FindCopy(std::size_t pos);
  BackwardResult FindBackwardCopy(std::size_t pos);
};

TokenSearch::Index::Index(const std::uint8_t* pixels, std::uint16_t end)
    : p(pixels),
      paintEnd(end),
      d(Differences(pixels)),
      q(Reversed(pixels)),
      pixelRuns(p, kPixels),
      diffRuns(d.data(), d.size()),
      mirrorRuns(q.data(), kPixels),
      pixelHashes(p, kPixels),
      diffHashes(d.data(), d.size()),
      mirrorHashes(q.data(), kPixels),
      pixelGrams(pixelHashes, kPixels, false),
      diffGrams(diffHashes, d.size(), false),
      mirrorGrams(mirrorHashes, kPixels, true),
      diffReach(kPixels) {}

std::size_t TokenSearch::Index::DiffMatch(std::size_t j, std::size_t pos, std::size_t cap) {
  DiffReach& known = diffReach[pos - j];
  std::size_t have = 0;
  if (known.from <= pos && pos <= known.reach) {
    have = known.reach - pos;
    if (have >= cap) return cap;
    if (known.ends) return have;
  } else {
    known.from = static_cast<std::uint16_t>(pos);
  }
  const std::size_t total =
      have + CommonPrefix(diffRuns, j + have, diffRuns, pos + have, cap - have);
  known.reach = static_cast<std::uint16_t>(pos + total);
  known.ends = total < cap;
  return total;
}

// The nearest start s <= top whose match, lengthOf(s), is at least `need`
// long, or -1; `stretch` symbols from pos must match for that. The start
// `top` itself is tried first: inside runs and smooth gradients it is usually
// the next better one. Below it the candidates come from the gram table.
template <typename LengthOf>
long NearestMatch(GramSet& grams, const PrefixHashes& hashes, const RunSequence& runs,
                  bool mirrored, std::size_t pos, std::size_t stretch, long top, std::size_t need,
                  LengthOf lengthOf, std::size_t& length) {
  if (top < 0) return -1;
  length = lengthOf(static_cast<std::size_t>(top));
  if (length >= need) return top;
  const std::size_t bound = static_cast<std::size_t>(top);  // starts below it remain
  if (bound == 0) return -1;
  const Anchor a = ChooseAnchor(grams, hashes, runs, pos, stretch);
  const GramTable& t = grams.At(a.level);
  const long first = t.First(a.bucket);
  if (mirrored) {
    // Start s holds the mirrored gram from s - offset downwards.
    if (bound - 1 < a.offset) return -1;
    for (long e = t.LastAtMost(a.bucket, bound - 1 - a.offset); e >= first; --e) {
      const std::size_t start = t.entries[e] + a.offset;
      length = lengthOf(start);
      if (length >= need) return static_cast<long>(start);
    }
  } else {
    for (long e = t.LastAtMost(a.bucket, bound - 1 + a.offset); e >= first; --e) {
      if (t.entries[e] < a.offset) break;
      const std::size_t start = t.entries[e] - a.offset;
      length = lengthOf(start);
      if (length >= need) return static_cast<long>(start);
    }
  }
  return -1;
}

// Forward matches: the add candidates first (their longest decides which
// starts the plain copies may use), each walk from the nearest start to the
// farthest, every better candidate raising `need`.
ForwardResult TokenSearch::Index::FindCopy(std::size_t pos) {
  ForwardResult r;
  const std::uint8_t cur = p[pos];
  const std::size_t maxLength = kPixels - pos;  // no match runs past the last pixel

  // Add candidates (start pixel differs from cur): the longest, its nearest
  // start, and whether a farther start of the same length exists when the
  // nearest one touches pos (then the farther one is the result).
  const auto addLength = [&](std::size_t j) -> std::size_t {
    if (p[j] == cur) return 0;
    return 1 + DiffMatch(j, pos, std::min(pos - j - 1, maxLength - 1));
  };
  std::size_t best = 0, bestStart = 0;
  bool haveFree = false;
  std::size_t freeStart = 0;
  std::size_t need = kMinCopyLength;
  std::size_t below = pos;  // starts still to see: j < below
  while (need <= maxLength && need <= pos && below > 0) {
    const long top = static_cast<long>(std::min(below - 1, pos - need));
    std::size_t len = 0;
    const long found = NearestMatch(diffGrams, diffHashes, diffRuns, false, pos, need - 1, top,
                                    need, addLength, len);
    if (found < 0) break;
    const std::size_t j = static_cast<std::size_t>(found);
    below = j;
    if (len > best) {
      best = len;
      bestStart = j;
      haveFree = len != pos - j;
      freeStart = j;
      need = haveFree ? len + 1 : len;
    } else {  // as long as a touching best and farther, so it does not touch
      haveFree = true;
      freeStart = j;
      need = len + 1;
    }
  }
  std::size_t scanEnd = pos;  // the exhaustive scan sees the starts < scanEnd
  if (best >= kMinCopyLength) {
    const std::size_t start = haveFree ? freeStart : bestStart;
    scanEnd = pos - (haveFree ? best : best - 1);
    r.addLength = best;
    r.addDistance = pos - start;
    r.addConstant = static_cast<std::uint8_t>(cur - p[start]);
  }

  // Plain copies among the starts that scan sees.
  const auto copyLength = [&](std::size_t j) {
    return CommonPrefix(pixelRuns, j, pixelRuns, pos, std::min(pos - j, maxLength));
  };
  need = kMinCopyLength;
  below = scanEnd;
  while (need <= maxLength && need <= pos && below > 0) {
    const long top = static_cast<long>(std::min(below - 1, pos - need));
    std::size_t len = 0;
    const long found = NearestMatch(pixelGrams, pixelHashes, pixelRuns, false, pos, need, top, need,
                                    copyLength, len);
    if (found < 0) break;
    below = static_cast<std::size_t>(found);
    r.copyLength = len;
    r.copyDistance = pos - below;
    need = len + 1;
  }
  return r;
}

// Backward matches: the longest over every start i < pos, nearest first.
BackwardResult TokenSearch::Index::FindBackwardCopy(std::size_t pos) {
  BackwardResult r;
  const std::size_t maxLength = kPixels - pos;
  const auto mirrorLength = [&](std::size_t i) {
    return CommonPrefix(mirrorRuns, kPixels - 1 - i, pixelRuns, pos, std::min(i + 1, maxLength));
  };
  std::size_t need = kMinBwLength;
  std::size_t below = pos;  // starts still to see: i < below
  while (need <= maxLength && below > 0) {
    std::size_t len = 0;
    const long found = NearestMatch(mirrorGrams, pixelHashes, pixelRuns, true, pos, need,
                                    static_cast<long>(below - 1), need, mirrorLength, len);
    if (found < 0) break;
    below = static_cast<std::size_t>(found);
    r.length = len;
    r.distance = pos - below;
    need = len + 1;
  }
  return r;
}

TokenSearch::TokenSearch(const std::uint8_t* pixels, std::uint16_t paintEnd)
    : index_(std::make_unique<Index>(pixels, paintEnd)) {}

TokenSearch::~TokenSearch() = default;

Token TokenSearch::Choose(std::uint16_t pos) {
  Index& x = *index_;
  const std::uint8_t pixel = x.p[pos];
  std::size_t runLength = 1;
  while (pos + runLength < x.paintEnd && x.p[pos + runLength] == pixel) ++runLength;

  Token run;
  run.pixel = pixel;
  if (runLength >= 2) {
    run.kind = TokenKind::Run;
    run.length = static_cast<std::uint16_t>(std::min<std::size_t>(runLength, kMaxRunLength));
  }
  const int gainRun = kBitsPerPixel * run.length - static_cast<int>(TokenBits(run));

  const ForwardResult f = x.FindCopy(pos);
  Token copy;
  int gainCopy = -kNotTakenCost;
  if (f.copyLength >= kMinCopyLength) {
    copy.kind = TokenKind::Copy;
    copy.length = static_cast<std::uint16_t>(f.copyLength);
    copy.distanceValue = static_cast<std::uint16_t>(f.copyDistance - f.copyLength);
    gainCopy = kBitsPerPixel * copy.length - static_cast<int>(TokenBits(copy));
  }
  Token add;
  int gainAdd = -kNotTakenCost;
  if (f.addLength >= kMinAddLength && AddConstantCodable(f.addConstant)) {
    add.kind = TokenKind::CopyAdd;
    add.length = static_cast<std::uint16_t>(std::min<std::size_t>(f.addLength, kMaxAddLength));
    add.addConstant = f.addConstant;
    add.distanceValue = static_cast<std::uint16_t>(f.addDistance - add.length);
    gainAdd = kBitsPerPixel * add.length - static_cast<int>(TokenBits(add));
  }

  const BackwardResult bwr = x.FindBackwardCopy(pos);
  Token bw;
  int gainBw = -kNotTakenCost;
  if (bwr.length >= kMinBwLength) {
    bw.kind = TokenKind::BwCopy;
    bw.length = static_cast<std::uint16_t>(bwr.length);
    bw.distanceValue = static_cast<std::uint16_t>(bwr.distance);
    gainBw = kBitsPerPixel * bw.length - static_cast<int>(TokenBits(bw));
  }

  // A match must save strictly more than the literal or run; the backward copy
  // must beat both forward kinds strictly; copy wins a tie with copy-with-add.
  if (gainCopy > gainRun || gainAdd > gainRun || gainBw > gainRun) {
    if (gainBw > gainCopy && gainBw > gainAdd) return bw;
    if (gainAdd > gainCopy) return add;
    return copy;
  }
  return run;
}

namespace detail {

std::vector<Token> ChooseTokens(const std::uint8_t* pixels, std::uint16_t paintStart,
                                std::uint16_t paintEnd) {
  std::vector<Token> tokens;
  TokenSearch search(pixels, paintEnd);
  std::size_t pos = paintStart;
  while (pos < paintEnd) {
    const Token t = search.Choose(static_cast<std::uint16_t>(pos));
    tokens.push_back(t);
    pos += t.length;
  }
  return tokens;
}

}  // namespace detail

}  // namespace genpack
