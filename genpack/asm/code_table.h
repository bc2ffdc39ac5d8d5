// Fixed blocks of generated code, kept as data: one row per instruction with
// its offset in the block, the label defined there, its bytes or label
// reference, and the instruction it encodes. EmitRows walks the rows through
// the CodeImage operations, so the table reads like the instruction listing
// and can be checked against it row by row.
#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <stdexcept>
#include <string_view>
#include <utility>

#include "genpack/asm/code_image.h"

namespace genpack {

enum class RowOp : std::uint8_t {
  Bytes,        // `count` literal bytes (EmitByte / EmitByte2 / EmitByte3)
  ShortBranch,  // opcode, 8-bit displacement to `target` (EmitShortBranch)
  NearJump,     // E9h, 16-bit displacement to `target` (EmitNearJump)
  NearCall,     // E8h, 16-bit displacement to `target` (EmitNearCall)
  AbsRef,       // opcode, address of `target` (EmitAbsRef, addend 0)
  AbsRef2,      // two opcode bytes, address of `target` (EmitAbsRef2, addend 0)
  Immediate,    // opcode, the 16-bit value named `target` (EmitByteWord)
};

struct Encoding {
  RowOp op = RowOp::Bytes;
  std::uint8_t count = 0;  // literal bytes (Bytes) or opcode bytes (the others)
  std::array<std::uint8_t, 3> bytes{};
  const char* target = nullptr;  // referenced label, or the immediate's name
};

struct CodeRow {
  std::uint16_t offset;  // as listed: block's listed start + bytes before the row
  const char* label;     // defined at this row ("" for none)
  Encoding code;
  const char* instruction;
  std::uint8_t labelDelta = 0;  // the label stands this many bytes into the row
};

template <typename... B>
constexpr Encoding Raw(B... b) {
  static_assert(sizeof...(B) >= 1 && sizeof...(B) <= 3);
  return {RowOp::Bytes, sizeof...(B), {static_cast<std::uint8_t>(b)...}, nullptr};
}
constexpr Encoding Short(std::uint8_t op, const char* target) {
  return {RowOp::ShortBranch, 1, {op}, target};
}
constexpr Encoding NearJump(const char* target) { return {RowOp::NearJump, 1, {0xE9}, target}; }
constexpr Encoding NearCall(const char* target) { return {RowOp::NearCall, 1, {0xE8}, target}; }
constexpr Encoding Abs(std::uint8_t op, const char* target) {
  return {RowOp::AbsRef, 1, {op}, target};
}
constexpr Encoding Abs2(std::uint8_t op1, std::uint8_t op2, const char* target) {
  return {RowOp::AbsRef2, 2, {op1, op2}, target};
}
constexpr Encoding Imm(std::uint8_t op, const char* name) {
  return {RowOp::Immediate, 1, {op}, name};
}

// Size in bytes of a row's instruction.
constexpr std::size_t RowSize(const CodeRow& row) {
  switch (row.code.op) {
    case RowOp::Bytes:
      return row.code.count;
    case RowOp::ShortBranch:
      return 2;
    default:
      return row.code.count + 2u;
  }
}

// Size of a whole block.
constexpr std::size_t BlockSize(std::span<const CodeRow> rows) {
  std::size_t size = 0;
  for (const CodeRow& row : rows) size += RowSize(row);
  return size;
}

// Byte `index` of the literal bytes of the row listed at `offset`, for
// checking a block's immediates at compile time: asking for a row that is not
// there, or for a byte it does not hold, is not a constant expression.
constexpr std::uint8_t ByteAt(std::span<const CodeRow> rows, std::uint16_t offset,
                              std::size_t index) {
  for (const CodeRow& row : rows) {
    if (row.offset != offset) continue;
    if (row.code.op != RowOp::Bytes || index >= row.code.count)
      throw std::logic_error("no literal byte there");
    return row.code.bytes[index];
  }
  throw std::logic_error("no row at that offset");
}
// The little-endian word at bytes `index` and `index + 1` of that row.
constexpr std::uint16_t WordAt(std::span<const CodeRow> rows, std::uint16_t offset,
                               std::size_t index) {
  return static_cast<std::uint16_t>(ByteAt(rows, offset, index) | ByteAt(rows, offset, index + 1)
                                                                      << 8);
}

// A named 16-bit immediate for Immediate rows.
using ImmediateValue = std::pair<std::string_view, std::uint16_t>;

// Appends the rows in order, defining each row's label where it stands.
// Throws std::logic_error when a row's offset disagrees with the bytes
// before it or an immediate is not given.
// `listedStart` is the offset the listing gives the block's first row.
void EmitRows(CodeImage& image, std::span<const CodeRow> rows, std::uint16_t listedStart = 0,
              std::initializer_list<ImmediateValue> immediates = {});

}  // namespace genpack
