#include "cmpack/symbol_stream.h"

#include <array>
#include <stdexcept>
#include <utility>

#include "cmpack/model.h"
#include "cmpack/range_coder.h"

namespace cmpack {

namespace {

// Video memory as the decoder sees it while it writes symbols into it.
class VideoMemory {
 public:
  VideoMemory() : bytes_(kVideoSegmentBytes, 0) {}
  // Where each input's counter block starts (paragraphs into counter memory).
  std::array<std::uint16_t, kMaxInputs> Blocks(std::uint16_t position, const Config& config) const {
    std::array<std::uint8_t, kNeighbourInputs> c{};
    std::array<std::uint16_t, kMaxInputs> p{};
    for (unsigned j = 0; j < kNeighbourInputs; ++j) {
      c[j] = bytes_[static_cast<std::uint16_t>(position + kNeighbourOffset[j])];
      p[j] = static_cast<std::uint16_t>(kNeighbourSegmentsAbove - kCounterSegmentsAbove +
                                        j * kInputSegmentStride + c[j] * kContextParagraphs);
    }
    // Input 3: left, above and two more bytes, shifted right by jointShift, hashed.
    auto at = [&](int offset) {
      return static_cast<unsigned>(bytes_[static_cast<std::uint16_t>(position + offset)] >>
                                   config.jointShift);
    };
    const unsigned w = c[0] >> config.jointShift, n = c[1] >> config.jointShift;
    std::uint16_t mixed =
        static_cast<std::uint16_t>(((n << 8 | w) * kJointHashFirst) ^ at(config.jointThird));
    mixed = static_cast<std::uint16_t>((mixed * kJointHashThird) ^ at(config.jointFourth));
    p[kNeighbourInputs] = static_cast<std::uint16_t>(
        ((std::uint32_t{mixed} * kJointHashSecond) >> 16) & kJointHashMask);
    // Input 4: left and left-left as one word, hashed.
    const unsigned pair = c[0] << 8 | bytes_[static_cast<std::uint16_t>(position + kLeftLeft)];
    p[kInputs] = static_cast<std::uint16_t>(kPairSegmentsAbove - kCounterSegmentsAbove +
                                            (((pair * kJointHashFirst) >> 16) & kPairHashMask));
    // Input 5: left and above as one word, above left mixed in.
    const unsigned sixth =
        (c[0] << 8 | c[1]) ^
        (unsigned{bytes_[static_cast<std::uint16_t>(position + kAboveLeft)]} << kSixthShift);
    p[kPairInputs] =
        static_cast<std::uint16_t>(kSixthSegmentsAbove - kCounterSegmentsAbove +
                                   (((sixth * kJointHashFirst) >> 16) & kPairHashMask));
    // The hashed input in its place, the input there in input 3's.
    std::swap(p[kNeighbourInputs], p[config.hashSlot]);
    return p;
  }
  // The blocks of the left-byte decision: the symbol's, but input 1's chosen
  // by which pairs of neighbours are equal.
  std::array<std::uint16_t, kMaxInputs> FlagBlocks(std::uint16_t position,
                                                   std::array<std::uint16_t, kMaxInputs> p) const {
    unsigned pattern = 0;
    for (const auto& pair : kEqualPairs)
      pattern = pattern << 1 | (At(position, pair[0]) == At(position, pair[1]) ? 1u : 0u);
    p[kPatternInput] = static_cast<std::uint16_t>(kNeighbourSegmentsAbove - kCounterSegmentsAbove +
                                                  kPatternInput * kInputSegmentStride +
                                                  pattern * kContextParagraphs);
    return p;
  }
  std::uint8_t At(std::uint16_t position, int offset) const {
    return bytes_[static_cast<std::uint16_t>(position + offset)];
  }
  void Store(std::uint16_t position, std::uint8_t value) { bytes_[position] = value; }
  std::uint8_t* At(std::uint16_t offset) { return bytes_.data() + offset; }

 private:
  std::vector<std::uint8_t> bytes_;
};

std::size_t SymbolCount(unsigned paletteEntries) {
  return static_cast<std::size_t>(kChannels) * paletteEntries + kPixelPositions;
}

}  // namespace

unsigned BitsPerSymbol(const std::vector<std::uint8_t>& symbols, unsigned paletteEntries) {
  // 100 colours take 7 bits, as 64 < 100 <= 128.
  unsigned bits = kMinSymbolBits;
  while (bits < kSymbolBits && paletteEntries > (1u << bits)) ++bits;
  // The first symbol is a palette delta, below 2^kMinSymbolBits: one bit
  // more always makes its top coded bit 0.
  if (bits < kSymbolBits && !symbols.empty() && ((symbols[0] >> (bits - 1)) & 1) != kFirstDecision)
    ++bits;
  return bits;
}

CodedStream EncodeSymbols(const std::vector<std::uint8_t>& symbols, unsigned paletteEntries,
                          const Config& config, bool wantCosts) {
  if (symbols.size() != SymbolCount(paletteEntries))
    throw std::invalid_argument("cmpack: symbol count does not fit the palette");
  CodedStream out;
  if (wantCosts) out.symbolBits.assign(symbols.size(), 0.0);
  VideoMemory video;
  Model model(config, video.At(kBiasTable));
  BitEncoder coder;
  std::uint16_t position = FirstPosition(paletteEntries);
  for (std::size_t s = 0; s < symbols.size(); ++s, ++position) {
    const auto blocks = video.Blocks(position, config);
    const unsigned value = symbols[s];
    if (value >> config.bitsPerSymbol != 0)
      throw std::invalid_argument("cmpack: a symbol wider than the configuration's bits");
    double bits = 0;
    // The stream's first decision reads no bits and gives 0: the flag's, or
    // the tree's first.
    bool first = s == 0;
    if (config.leftFlag) {
      model.SetBlocks(video.FlagBlocks(position, blocks));
      const unsigned bit = first ? kFirstDecision : value == video.At(position, -1) ? 1u : 0u;
      const std::uint16_t p = model.Predict(kFlagNode);
      if (!first) {
        if (wantCosts)
          bits += coder.Encode(p, bit);
        else
          coder.Code(p, bit);
      }
      model.Update(kFlagNode, bit);
      first = false;
      if (bit) {
        if (wantCosts) out.symbolBits[s] = bits;
        video.Store(position, symbols[s]);
        continue;
      }
    }
    ++out.counts.treeSymbols;
    model.SetBlocks(blocks);
    unsigned node = FirstNode(config.bitsPerSymbol);
    for (unsigned b = config.bitsPerSymbol; b-- > 0;) {
      const unsigned bit = (value >> b) & 1;
      const std::uint16_t p = model.Predict(node);
      if (first && b + 1 == config.bitsPerSymbol) {
        // The decoder makes the first decision before reading any bits.
        if (bit != kFirstDecision)
          throw std::invalid_argument("cmpack: the first palette delta's top bit is not 0");
      } else {
        if (wantCosts)
          bits += coder.Encode(p, bit);
        else
          coder.Code(p, bit);
      }
      model.Update(node, bit);
      node = 2 * node + bit;
    }
    if (wantCosts) out.symbolBits[s] = bits;
    video.Store(position, symbols[s]);
  }
  out.bytes = coder.Finish();
  out.counts.positions = symbols.size();
  out.counts.bitsRead = coder.BitsRead();
  out.counts.zeroBits = model.ZeroBits();
  out.counts.clamps = model.Clamps();
  return out;
}

std::vector<std::uint8_t> DecodeSymbols(const std::uint8_t* stream, std::size_t size,
                                        unsigned paletteEntries, const Config& config,
                                        const std::vector<std::uint8_t>& tail,
                                        DecodeCounts* counts) {
  std::vector<std::uint8_t> symbols(SymbolCount(paletteEntries));
  std::uint64_t treeSymbols = 0;
  VideoMemory video;
  Model model(config, video.At(kBiasTable));
  BitDecoder coder(stream, size, tail);
  std::uint16_t position = FirstPosition(paletteEntries);
  for (std::size_t s = 0; s < symbols.size(); ++s, ++position) {
    const auto blocks = video.Blocks(position, config);
    bool first = s == 0;
    if (config.leftFlag) {
      model.SetBlocks(video.FlagBlocks(position, blocks));
      const std::uint16_t p = model.Predict(kFlagNode);
      const unsigned bit = first ? kFirstDecision : coder.Decode(p);
      model.Update(kFlagNode, bit);
      first = false;
      if (bit) {
        symbols[s] = video.At(position, -1);
        video.Store(position, symbols[s]);
        continue;
      }
    }
    ++treeSymbols;
    model.SetBlocks(blocks);
    const unsigned firstNode = FirstNode(config.bitsPerSymbol);
    unsigned node = firstNode;
    while (node < kTreeNodes) {
      const std::uint16_t p = model.Predict(node);
      const unsigned bit = first && node == firstNode ? kFirstDecision : coder.Decode(p);
      model.Update(node, bit);
      node = 2 * node + bit;
    }
    symbols[s] = static_cast<std::uint8_t>(node - kTreeNodes);
    video.Store(position, symbols[s]);
  }
  if (counts)
    *counts = {symbols.size(), treeSymbols, coder.BitsRead(), model.ZeroBits(), model.Clamps()};
  return symbols;
}

}  // namespace cmpack
