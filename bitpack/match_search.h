// The longest earlier repetition of the bytes at a position.
//
// At position p, with r positions left (including p) and h positions of
// history before p, the candidates are the starts q = p - d for d = 1 to
// W = min(h, 16384) whose first two bytes equal those at p and p + 1. A
// candidate's length is the number of bytes that agree from q and from p on,
// compared over at most L = min(r, 16384) bytes; when all L agree it counts
// L - 1, so no match covers the last position. The run may reach into
// positions at or beyond p, which lets a match overlap its own output.
//
// The result is the greatest length and, among candidates of that length, the
// one nearest to p. Bytes are those of the prepared ScreenImage.
#pragma once

#include <cstdint>
#include <iterator>
#include <vector>

#include "bitpack/format.h"
#include "bitpack/screen_image.h"

namespace bitpack {

struct Match {
  std::uint16_t length = 0;  // 0 when there is no candidate
  std::uint16_t distance = 0;
  friend bool operator==(const Match&, const Match&) = default;
};

// The search that the packer uses. It gives, at every position, the same
// length and distance as a scan of every candidate from the farthest to the
// nearest, but looks only at candidates whose first two bytes agree (a chain
// per two-byte value over the whole image), walks them nearest first, keeps
// only strictly longer ones, and stops once nothing longer is possible:
//  - Where p starts a run of one byte value, a candidate's length follows
//    from the run lengths alone, so each earlier run costs one step however
//    long it is; once the best reaches p's run length R, only a candidate
//    that leaves exactly R bytes of its run and agrees further can be longer,
//    and those are found along the chain of the pair that ends p's run.
//  - Once the best reaches 4 (then 8), only candidates that repeat p's first
//    4 (8) bytes can be longer, and the walk goes on along a chain of equal
//    hashes of 4 (8) bytes.
class MatchSearch {
 public:
  // Indexes `image`, which must outlive the search and stay unchanged.
  explicit MatchSearch(const ScreenImage& image);

  // p from 3200 to 64767, r from 1 to 64768 - p, h the history count.
  Match Find(unsigned p, unsigned r, unsigned h) const;

 private:
  // The best candidate so far, updated nearest first: a later (farther)
  // candidate replaces it only when strictly longer.
  struct Best {
    unsigned length = 0;
    unsigned position = 0;
    void Offer(unsigned q, unsigned len) {
      if (len > length) {
        length = len;
        position = q;
      }
    }
  };
  // Goes on from a best of at least R, p's run length, along the chain of
  // the pair that ends p's run, with the runs from `done` on settled.
  void FollowRunEnds(unsigned p, unsigned R, int done, int lowest, unsigned limit,
                     Best* best) const;
  // Goes on from a best of 4 or more along p's key chains, with the
  // candidates from `done` to p - 1 already settled.
  void FollowKeyChains(unsigned p, int done, int lowest, unsigned limit, Best* best) const;

  const std::uint8_t* bytes_;
  // Nearest earlier position with the same two bytes, or -1.
  std::vector<std::int32_t> previousPair_;
  // For keys of 4 and 8 bytes: the nearest earlier position whose `key`
  // bytes hash alike, or -1.
  struct KeyChain {
    unsigned key = 0;
    std::vector<std::int32_t> previous;
  };
  static constexpr unsigned kKeys[] = {4, 8};
  static constexpr std::size_t kKeyChains = std::size(kKeys);
  static constexpr unsigned kFirstKey = kKeys[0];
  // Whether a key chain is worth following for a best of `best` when the
  // candidates all share a run of `run` bytes: a key longer than the run.
  static constexpr bool KeyChainPays(unsigned run, unsigned best) {
    for (unsigned key : kKeys)
      if (key > run && key <= best) return true;
    return false;
  }
  KeyChain keyChains_[kKeyChains];
  // Start of the run of equal bytes that holds each position, and its end
  // (the first position past it).
  std::vector<std::uint16_t> runStart_;
  std::vector<std::uint32_t> runEnd_;
};

}  // namespace bitpack
