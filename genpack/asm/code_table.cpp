/*
 * Turns a table of instruction rows into CodeImage calls, checking before each row that the bytes
 * emitted so far match its listed offset. A wrong byte count thus stops at the next row instead of
 * shifting the rest of the block unnoticed.
 */
#include "genpack/asm/code_table.h"

#include <stdexcept>
#include <string>

namespace genpack {

void EmitRows(CodeImage& image, std::span<const CodeRow> rows, std::uint16_t listedStart,
              std::initializer_list<ImmediateValue> immediates) {
  const std::size_t start = image.CodePos();
  for (const CodeRow& row : rows) {
    if (image.CodePos() - start + listedStart != row.offset)
      throw std::logic_error("code table row '" + std::string(row.instruction) +
                             "' is not at its listed offset");
    // The label goes in before the row's bytes because its address is the current position plus
    // labelDelta; a delta of 1 names the instruction's second byte.
    if (row.label[0] != '\0') image.DefineLabelAt(row.label, row.labelDelta);
    const Encoding& c = row.code;
    switch (c.op) {
      case RowOp::Bytes:
        for (std::uint8_t i = 0; i < c.count; ++i) image.EmitByte(c.bytes[i]);
        break;
      case RowOp::ShortBranch:
        image.EmitShortBranch(c.bytes[0], c.target);
        break;
      case RowOp::NearJump:
        image.EmitNearJump(c.target);
        break;
      case RowOp::NearCall:
        image.EmitNearCall(c.target);
        break;
      case RowOp::AbsRef:
        image.EmitAbsRef(c.bytes[0], c.target, 0);
        break;
      case RowOp::AbsRef2:
        image.EmitAbsRef2(c.bytes[0], c.bytes[1], c.target, 0);
        break;
      case RowOp::Immediate: {
        const ImmediateValue* found = nullptr;
        // The search runs to the end, so of two values with the same name the later one is used.
        for (const ImmediateValue& v : immediates)
          if (v.first == c.target) found = &v;
        if (!found) throw std::logic_error("no value for immediate " + std::string(c.target));
        image.EmitByteWord(c.bytes[0], found->second);
        break;
      }
    }
  }
}

}  // namespace genpack
