/*
 * Builds a .COM program from two buffers, the code and the data stream. The emitters append
 * opcodes with zero placeholders for label operands and record where those stand; FinishImage
 * patches them once the code length, and with it the place of the data and work space, is known.
 * Labels are kept as code offsets, and the load origin is added when an absolute operand is
 * patched. After that the image is closed to further emitting, labels and bits.
 */
#include "genpack/asm/code_image.h"

#include <string>

#include "genpack/format.h"

namespace genpack {

namespace {
constexpr std::uint8_t kNearJump = 0xE9;
constexpr std::uint8_t kNearCall = 0xE8;
}  // namespace

CodeImage::CodeImage() : dataWriter_(&data_) {}

// Throws a plain std::logic_error, not an AssemblerError, so RunPacker's handler for assembler
// faults does not catch it.
void CodeImage::CheckOpen() const {
  if (finished_) throw std::logic_error("CodeImage used after FinishImage");
}

void CodeImage::EmitByte(std::uint8_t b) {
  CheckOpen();
  code_.push_back(b);
}

void CodeImage::EmitByte2(std::uint8_t b1, std::uint8_t b2) {
  EmitByte(b1);
  EmitByte(b2);
}

void CodeImage::EmitByte3(std::uint8_t b1, std::uint8_t b2, std::uint8_t b3) {
  EmitByte(b1);
  EmitByte(b2);
  EmitByte(b3);
}

void CodeImage::EmitByteWord(std::uint8_t op, std::uint16_t w) {
  EmitByte3(op, static_cast<std::uint8_t>(w & 0xFF), static_cast<std::uint8_t>(w >> 8));
}

void CodeImage::DefineLabel(std::string_view name) { DefineLabelAt(name, 0); }

void CodeImage::DefineLabelAt(std::string_view name, std::uint16_t delta) {
  CheckOpen();
  for (const LabelRec& label : labels_)
    if (label.name == name) throw AssemblerError("Duplicate label : " + std::string(name));
  labels_.push_back({std::string(name), static_cast<std::uint16_t>(code_.size() + delta)});
}

// Must run between the opcode and its placeholder: code_.size() is then the operand's own offset.
// Recorded later, the patch would overwrite the following instruction.
void CodeImage::AddRelativeFixup(std::string_view name, bool isShort) {
  relRefs_.push_back({std::string(name), code_.size(), isShort});
}

void CodeImage::AddAbsoluteFixup(std::string_view name, std::uint16_t addend) {
  absRefs_.push_back({std::string(name), code_.size(), addend});
}

void CodeImage::EmitShortBranch(std::uint8_t op, std::string_view name) {
  EmitByte(op);
  AddRelativeFixup(name, true);
  EmitByte(0);
}

void CodeImage::EmitNearJump(std::string_view name) {
  EmitByte(kNearJump);
  AddRelativeFixup(name, false);
  EmitByte2(0, 0);
}

void CodeImage::EmitNearCall(std::string_view name) {
  EmitByte(kNearCall);
  AddRelativeFixup(name, false);
  EmitByte2(0, 0);
}

void CodeImage::EmitAbsRef(std::uint8_t op, std::string_view name, std::uint16_t addend) {
  EmitByte(op);
  AddAbsoluteFixup(name, addend);
  EmitByte2(0, 0);
}

void CodeImage::EmitAbsRef2(std::uint8_t op1, std::uint8_t op2, std::string_view name,
                            std::uint16_t addend) {
  EmitByte2(op1, op2);
  AddAbsoluteFixup(name, addend);
  EmitByte2(0, 0);
}

std::uint16_t CodeImage::FindLabel(std::string_view name) const {
  for (auto it = labels_.rbegin(); it != labels_.rend(); ++it)
    if (it->name == name) return it->address;
  throw AssemblerError("Unknown label : " + std::string(name));
}

std::vector<std::uint8_t> CodeImage::FinishImage() {
  CheckOpen();
  // The last partial byte has to be flushed before "bss" is defined, since WritePos counts stored
  // bytes and the work space would otherwise overlap the end of the data.
  dataWriter_.Done();
  DefineLabel("data");
  DefineLabelAt("bss", static_cast<std::uint16_t>(dataWriter_.WritePos()));

  while (!relRefs_.empty()) {
    const RelRef& ref = relRefs_.back();
    const long target = FindLabel(ref.name);
    // The processor counts from the end of the instruction, one byte past a short operand and two
    // past a near one, hence the further - 1 below. E9h at 10h aimed at 20h: position 11h, d =
    // 0Eh, stored 0Dh, and 13h + 0Dh = 20h.
    long d = target - static_cast<long>(ref.position) - 1;
    if (ref.isShort) {
      if (d < -128 || d > 127) throw AssemblerError("Short reference out of range!");
      code_[ref.position] = static_cast<std::uint8_t>(d & 0xFF);
    } else {
      const auto near = static_cast<std::uint16_t>((d - 1) & 0xFFFF);
      code_[ref.position] = static_cast<std::uint8_t>(near & 0xFF);
      code_[ref.position + 1] = static_cast<std::uint8_t>(near >> 8);
    }
    relRefs_.pop_back();
  }
  while (!absRefs_.empty()) {
    const AbsRef& ref = absRefs_.back();
    // A label at code offset 80h with addend 0 becomes 180h.
    const auto v = static_cast<std::uint16_t>(FindLabel(ref.name) + ref.addend + kCodeOrigin);
    code_[ref.position] = static_cast<std::uint8_t>(v & 0xFF);
    code_[ref.position + 1] = static_cast<std::uint8_t>(v >> 8);
    absRefs_.pop_back();
  }
  labels_.clear();

  std::vector<std::uint8_t> program = std::move(code_);
  // data_ is usually larger than the stream because it grows by doubling, so the copy stops at
  // WritePos.
  program.insert(program.end(), data_.begin(), data_.begin() + dataWriter_.WritePos());
  code_.clear();
  data_.clear();
  data_.shrink_to_fit();
  finished_ = true;
  return program;
}

void CodeImage::PutBits(std::uint16_t value, std::uint8_t count) {
  CheckOpen();
  dataWriter_.WriteBits(value, count);
}

void CodeImage::PutNumber(std::uint16_t value) { genpack::PutNumber(*this, value); }

}  // namespace genpack
