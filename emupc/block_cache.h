// What the emulated PC knows about each block of code the CPU emulator
// translates: its bytes, where each instruction starts and which of them are
// I/O or INT instructions. A block is looked up by its linear address and
// size and checked against the bytes now in memory, so code that a program
// rewrites is decoded afresh and the count stays exact.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "emupc/instruction_length.h"

namespace emupc {

struct Block {
  std::uint32_t address = 0;
  std::uint32_t size = 0;
  std::vector<std::uint8_t> bytes;     // the code as it was decoded
  std::vector<std::uint16_t> starts;   // each instruction's offset in the block
  std::vector<std::uint16_t> ioInsns;  // indexes (into starts) of the port I/O instructions
  DecodedInsn last;                    // the block's last instruction
  bool decoded = true;                 // false: the bytes did not decode to `size` exactly
  // How many of the instructions lie wholly inside the code segment (all of
  // them unless the block runs past offset FFFFh), and where the block
  // starts in the segment; set when the block is first seen.
  std::uint32_t insideSegment = 0;
  std::uint32_t startIp = 0;

  std::uint32_t Count() const { return static_cast<std::uint32_t>(starts.size()); }
  // How many of the block's instructions start before `offset`.
  std::uint32_t CountBefore(std::uint32_t offset) const;
};

// The most blocks the cache holds; when a program has run more distinct
// blocks than this, the cache starts afresh (a block is decoded again when
// it runs again), so its memory stays bounded whatever code a program jumps
// to.
inline constexpr std::size_t kMaxCachedBlocks = 1u << 15;

class BlockCache {
 public:
  // `memory` is the guest's memory of `memorySize` bytes.
  BlockCache(const std::uint8_t* memory, std::size_t memorySize);
  ~BlockCache();
  BlockCache(const BlockCache&) = delete;
  BlockCache& operator=(const BlockCache&) = delete;

  // The block at `address` of `size` bytes, decoded from memory now;
  // `fresh` says whether it was decoded afresh. A reference from an earlier
  // call may no longer be valid after this one.
  Block& Get(std::uint32_t address, std::uint32_t size, bool* fresh);

  void Clear();
  std::size_t Size() const { return blocks_.size(); }

 private:
  const std::uint8_t* memory_;
  std::size_t memorySize_;
  // One slot per linear address (most addresses never start a block); the
  // table is allocated zeroed by the system, so untouched parts cost nothing.
  struct FreeSlots {
    void operator()(Block** p) const;
  };
  std::unique_ptr<Block*[], FreeSlots> slots_;
  std::vector<std::unique_ptr<Block>> blocks_;  // the slots' blocks
};

// Fills `block` from `size` bytes at `code`.
void DecodeBlock(const std::uint8_t* code, std::uint32_t address, std::uint32_t size, Block* block);

}  // namespace emupc
