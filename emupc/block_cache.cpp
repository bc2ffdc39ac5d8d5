#include "emupc/block_cache.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>

namespace emupc {

// The starts ascend, so a binary search will do: with starts 0, 2 and 5, offset 5 gives 2 and
// offset 6 gives 3.
std::uint32_t Block::CountBefore(std::uint32_t offset) const {
  return static_cast<std::uint32_t>(std::lower_bound(starts.begin(), starts.end(), offset) -
                                    starts.begin());
}

void DecodeBlock(const std::uint8_t* code, std::uint32_t address, std::uint32_t size,
                 Block* block) {
  block->address = address;
  block->size = size;
  block->bytes.assign(code, code + size);
  block->starts.clear();
  block->ioInsns.clear();
  block->last = DecodedInsn{};
  block->decoded = true;
  std::uint32_t offset = 0;
  while (offset < size) {
    const DecodedInsn insn = DecodeInsn(code + offset, size - offset);
    if (insn.length == 0) {
      // Not what the CPU emulator decoded (it would not end a block inside an
      // instruction): count the rest as one instruction.
      block->decoded = false;
      block->starts.push_back(static_cast<std::uint16_t>(offset));
      break;
    }
    if (insn.kind == InsnKind::PortIo) {
      block->ioInsns.push_back(static_cast<std::uint16_t>(block->starts.size()));
    }
    block->starts.push_back(static_cast<std::uint16_t>(offset));
    block->last = insn;
    offset += insn.length;
  }
}

void BlockCache::FreeSlots::operator()(Block** p) const { std::free(p); }

BlockCache::BlockCache(const std::uint8_t* memory, std::size_t memorySize)
    : memory_(memory),
      memorySize_(memorySize),
      slots_(static_cast<Block**>(std::calloc(memorySize, sizeof(Block*)))) {
  if (!slots_) throw std::bad_alloc();
}

BlockCache::~BlockCache() = default;

Block& BlockCache::Get(std::uint32_t address, std::uint32_t size, bool* fresh) {
  address %= static_cast<std::uint32_t>(memorySize_);
  // A block lies inside the mapped memory (the emulator faults before it
  // translates past it).
  const std::uint32_t inside =
      static_cast<std::uint32_t>(std::min<std::size_t>(size, memorySize_ - address));
  Block*& slot = slots_[address];
  const std::uint8_t* code = memory_ + address;
  if (slot && slot->size == size && slot->bytes.size() == inside &&
      std::memcmp(slot->bytes.data(), code, inside) == 0) {
    *fresh = false;
    return *slot;
  }
  if (!slot) {
    if (blocks_.size() >= kMaxCachedBlocks) Clear();
    blocks_.push_back(std::make_unique<Block>());
    slot = blocks_.back().get();
  }
  DecodeBlock(code, address, inside, slot);
  slot->size = size;
  *fresh = true;
  return *slot;
}

void BlockCache::Clear() {
  // Resets just the slots in use instead of walking the whole table, and must run while the blocks
  // still exist to give their addresses.
  for (const auto& block : blocks_) slots_[block->address] = nullptr;
  blocks_.clear();
}

}  // namespace emupc
