// cmpack's format, stated once: what ENTRY.COM holds and what its decoder
// does with it. Every other file of cmpack takes its numbers from here.
//
// ENTRY.COM = the decoder (decoder_program.h, patched per picture) followed
// directly by one arithmetic-coded bit stream. The stream codes a sequence of
// byte symbols, one per video memory position from kFirstPosition(n) up to
// FFFFh and on from 0000h to F9FFh (the offset wraps): first the palette of
// n entries as 3·n six-bit deltas, each to the same channel of the entry
// before (entry −1 is black), then the 64000 pixels, row by row. Each symbol
// is coded as Config::bitsPerSymbol binary decisions (8, or 6 or 7 for a
// picture of few colours), most significant bit first, down a binary tree
// of 255 nodes (node 1 is the root, node 2k + bit follows node k; a symbol
// starts at node FirstNode(bitsPerSymbol)).
//
// With Config::leftFlag every position first takes one decision at node 0:
// whether its byte is the left byte (offset −1) again. On a 1 the symbol is
// that byte and its tree is skipped; on a 0 the symbol goes down its tree as
// without the flag (it may still be the left byte). The decision mixes the
// same inputs as the symbol's tree, from the same blocks, at node 0, but for
// input 1: its block is chosen by which of kEqualPairs hold (the pattern's
// bit 7 the first pair), block `pattern` of input 1's blocks.
//
// Each decision mixes one to six adaptive probabilities (Config::inputs;
// inputs 4 and 5 only for pictures of few colours), one per input, and a
// bias of the node; input j < 3 uses the counter of the current node in the block
// chosen by the byte that video memory holds at kNeighbourOffset[j] from the
// position being decoded (left, above, above right). Positions outside the
// picture read what the decoder's video segment holds there: 0 before it is
// written, palette deltas where they lie, the offset wrapping inside the
// 64 KB segment.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace cmpack {

// --- symbols and positions ------------------------------------------------
inline constexpr unsigned kNeighbourInputs = 3;
inline constexpr std::array<int, kNeighbourInputs> kNeighbourOffset = {-1, -320, -319};
// Input 3: left, above and two more bytes (at the configuration's jointThird
// and jointFourth), each shifted right by the configuration's jointShift,
// hashed: m = ((above' << 8 | left') · kJointHashFirst mod 2^16) xor third',
// m = (m · kJointHashThird mod 2^16) xor fourth'; the block starts
// ((m · kJointHashSecond) >> 16) & kJointHashMask paragraphs into its
// 128 KB. The last blocks reach past it into input 0's first ones, which
// the memory layout puts right behind. The byte to the right (+1) is not
// decoded yet, so it reads 0: as the fourth it leaves a hash of three.
inline constexpr unsigned kInputs = kNeighbourInputs + 1;
// Input 4, for pictures of at most kMaxBitsForPairInput bits a symbol: the
// left and left-left bytes as one word (left' << 8 | left-left'), its block
// ((word · kJointHashFirst) >> 16) & kPairHashMask paragraphs into the upper
// half of input 0's 128 KB, which such a picture leaves unused (its
// contexts are below 128).
// Input 5, for the same pictures: the word left' << 8 | above', xor above
// left shifted left by kSixthShift, its block ((word · kJointHashFirst) >>
// 16) & kPairHashMask paragraphs into the upper half of input 1's 128 KB.
// Config::inputs says how many inputs are mixed: the first 1..kMaxInputs of
// left, above, above right, input 3, input 4, input 5 (fewer inputs, fewer
// instructions: see decode_budget.h).
inline constexpr unsigned kPairInputs = kInputs + 1;
inline constexpr unsigned kMaxInputs = kInputs + 2;
inline constexpr unsigned kMinInputs = 1;
inline constexpr int kLeftLeft = -2;
inline constexpr unsigned kSixthShift = 4;
inline constexpr unsigned kMaxBitsForPairInput = 7;
inline constexpr std::uint16_t kPairHashMask = 0x0FFF;
inline constexpr std::int16_t kAboveRight = -319;
inline constexpr std::int16_t kAboveLeft = -321;
inline constexpr std::int16_t kRight = 1;
inline constexpr std::uint16_t kJointHashFirst = 0x9E35;
// The decoder reads the second multiplier from the first one's immediate.
inline constexpr std::uint16_t kJointHashSecond = kJointHashFirst;
inline constexpr std::uint16_t kJointHashThird = 0x6F4B;
inline constexpr std::uint16_t kJointHashMask = 0x1FFF;  // paragraphs 0..1FFFh
// The left-byte decision: its node, and the pairs of neighbours whose
// equality chooses its input 1's block.
inline constexpr unsigned kFlagNode = 0;
inline constexpr unsigned kEqualPairCount = 8;
inline constexpr int kEqualPairs[kEqualPairCount][2] = {{-1, -320}, {-1, -319},   {-1, -321},
                                                        {-1, -2},   {-320, -319}, {-320, -321},
                                                        {-2, -321}, {-2, -319}};
inline constexpr unsigned kPatternInput = 1;
inline constexpr unsigned kPixelPositions = 64000;     // 0000h..F9FFh
inline constexpr std::uint32_t kPositionEnd = 0xFA00;  // the decoder stops here
inline constexpr unsigned kVideoSegmentBytes = 0x10000;
inline constexpr unsigned kChannels = 3;
inline constexpr unsigned kDeltaMask = 0x3F;  // palette deltas are 6 bits
inline constexpr unsigned kSymbolBits = 8;
inline constexpr unsigned kTreeNodes = 256;  // nodes 1..255 used
// A picture of few colours codes fewer decisions per symbol: with b bits a
// symbol starts at node 2^(8 − b), as if its top 8 − b bits were 0 (they
// are: every palette delta and pixel is below 2^b). b is at least 6, the
// width of a palette delta.
inline constexpr unsigned kMinSymbolBits = 6;
constexpr unsigned FirstNode(unsigned symbolBits) { return 1u << (kSymbolBits - symbolBits); }

// The first position: the palette's 3·n bytes end at FFFFh.
constexpr std::uint16_t FirstPosition(unsigned paletteEntries) {
  return static_cast<std::uint16_t>(kVideoSegmentBytes - kChannels * paletteEntries);
}

// --- counters -------------------------------------------------------------
// A 16-bit probability that the bit is 1; its two low bits count the updates
// seen (0..3); the update shift is count + 1, so the rate goes 1/2, 1/4, 1/8,
// then stays at 1/16: p += (target − p) >> shift, target 65535 for a 1 and 0
// for a 0, rounded half up (the difference in 17 bits, shifted arithmetically,
// the last bit shifted out added).
inline constexpr std::uint16_t kCounterStart = 0x8000;
inline constexpr unsigned kCounterStateMask = 3;
inline constexpr unsigned kCounterStateMax = 3;

// --- mixer ----------------------------------------------------------------
// stretch(p) and squash(x) in fixed point: x in 1/256 steps, ±8, 4096 entries
// of squash (index x·256 + 2048), 4096 entries of stretch (index p >> 4).
inline constexpr unsigned kSquashEntries = 4096;
inline constexpr unsigned kStretchEntries = 4096;
inline constexpr int kSquashCentre = 2048;
inline constexpr unsigned kStretchIndexShift = 4;
inline constexpr std::uint32_t kSquashStart = 0x80000000u;  // p = 1/2 in 0.32 fixed point
inline constexpr unsigned kSquashStepShift = 8;             // Euler step 1/256
inline constexpr unsigned kStretchThresholdBias = 8;        // entry k: p >= 16k + 8
inline constexpr unsigned kWeightShift = 14;                // weight 1.0 = 4000h
// Besides the inputs, every node has a bias b (16 bits, from 0): x gains
// b >> kBiasScaleShift, and after the bit b += error >> kBiasShift, the
// error as the weights get it (16 bits). The biases are words by node in
// video memory from kBiasTable, zero as the mode set leaves it: positions
// are never written there, but a palette symbol's above contexts may read
// their last bytes.
inline constexpr unsigned kBiasScaleShift = 5;
inline constexpr unsigned kBiasShift = 5;
inline constexpr std::uint16_t kBiasTable = 0xFA00;  // right after the picture
inline constexpr std::size_t kBiasTableBytes = 2 * kTreeNodes;
inline constexpr unsigned kErrorShift = 1;  // error (bit·65536 − p − 1) >> 1

// --- coder ------------------------------------------------------------------
// Range R in 8000h..FFFFh, code window V < R; split t = (R·p) >> 16; bit 1
// when V < t (R = t), else V −= t, R −= t; then R doubles, V takes the next
// stream bit, until R >= 8000h. Start: R = 1, V = 0 (15 bits are read first).
// Stream bit k is bit (k mod 8) of byte k / 8: least significant first.
// The first decision of the stream (the left-byte decision of the first
// position where the configuration has it, else the first palette delta's
// bit at bitsPerSymbol − 1, which the packer makes sure is 0) is made at
// R = 1 before any bit is read: t = 0, so it gives 0 and takes no stream
// bits; the encoder's range starts after it, at 8000h.
inline constexpr std::uint16_t kRangeStart = 1;
inline constexpr unsigned kFirstDecision = 0;
inline constexpr std::uint16_t kRangeTop = 0x8000;

// The hashed input (input 3) may be mixed in the place of input 1 or 2
// (Config::hashSlot), the input that belongs there taking input 3's place:
// with two or three inputs mixed, the hash is then among them.
inline constexpr std::uint8_t kHashSlot = 3;
inline constexpr std::uint8_t kHashSlots[] = {kHashSlot, 1, 2};
inline constexpr std::uint16_t kInputStride = 0x200;  // the decoder's tables, per input

// --- what the packer chooses per picture (patched into the decoder) --------
struct Config {
  std::uint8_t mixerShift = 15;       // weight update: Δw = (stretch · error) >> mixerShift
  std::int16_t startWeight = 0x1800;  // every weight's first value
  std::uint8_t jointShift = 0;        // see input 3 above
  std::int16_t jointThird = kAboveRight;
  std::int16_t jointFourth = kRight;
  std::uint8_t bitsPerSymbol = kSymbolBits;  // kMinSymbolBits..8, see FirstNode
  std::uint8_t inputs = kInputs;             // kMinInputs..kMaxInputs, see Fits
  bool leftFlag = false;                     // the left-byte decision first, see above
  std::uint8_t hashSlot = kHashSlot;         // where input 3 is mixed, see below
};
// Whether the decoder can run `config`: input 4 lives where only a picture
// of at most 128 colours leaves room.
constexpr bool Fits(const Config& config) {
  return ((config.inputs >= kMinInputs && config.inputs <= kInputs) ||
          (config.inputs > kInputs && config.inputs <= kMaxInputs &&
           config.bitsPerSymbol <= kMaxBitsForPairInput)) &&
         (config.hashSlot == kHashSlot || config.hashSlot == 1 || config.hashSlot == 2);
}
inline constexpr unsigned kMaxJointShift = 5;
inline constexpr unsigned kMinMixerShift = 11;  // Δw must fit 16 bits
inline constexpr unsigned kMaxMixerShift = 16;  // SHRD's count stays within the word

// --- decoder memory (offsets in the program's segment unless said) ---------
inline constexpr std::uint16_t kLoadOffset = 0x100;
inline constexpr std::uint16_t kSquashTable = 0xA000;
// Right behind the squash table's entry 4096.
inline constexpr std::uint16_t kStretchTable = 0xC002;
inline constexpr std::uint16_t kWeightTable = 0xE100;  // 4 blocks of 200h
inline constexpr std::uint16_t kStretchedInputs = 0xF000;
// Each input's counter segment for the current symbol, 100h behind its
// stretched input.
inline constexpr std::uint16_t kInputSegments = kStretchedInputs + 0x100;
// The program and the dword the bit reader fetches past the stream must end
// below the squash table.
inline constexpr std::size_t kProgramLimit = kSquashTable - kLoadOffset;
inline constexpr unsigned kBitReadBytes = 4;
// Counter blocks: input 3's 128 KB first, from segment CS + 1000h, then
// input j's (j = 0..2), context byte c, in segment CS + 3000h + j·2000h + c·20h.
inline constexpr std::uint16_t kCounterSegmentsAbove = 0x1000;
inline constexpr std::uint16_t kInputSegmentStride = 0x2000;
inline constexpr std::uint16_t kNeighbourSegmentsAbove =
    kCounterSegmentsAbove + kInputSegmentStride;
// Input 4's 64 KB: the upper half of input 0's blocks; input 5's: of input 1's.
inline constexpr std::uint16_t kPairSegmentsAbove = kNeighbourSegmentsAbove + 0x1000;
inline constexpr std::uint16_t kSixthSegmentsAbove = kPairSegmentsAbove + kInputSegmentStride;
inline constexpr unsigned kCounterSegmentsFilled = 8;  // 512 KB
inline constexpr std::size_t kCounterMemoryBytes = kCounterSegmentsFilled * 0x10000;
inline constexpr std::uint16_t kContextParagraphs = 0x20;  // 512 bytes: one block

}  // namespace cmpack
