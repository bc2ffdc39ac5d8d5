// The code image assembler: genpack writes its decoder's 16-bit x86 code
// instruction by instruction into a code buffer, naming branch targets and
// address operands by label. Each reference is recorded and filled in by
// FinishImage once every label is known. Beside the code the image owns the
// data stream (a BufferBitWriter), into which the packing passes write the
// palette records and pixel tokens through PutBits and PutNumber.
//
// Layout of the finished program (a .COM program loaded at 100h):
//   file offset 0         run-time 100h            the code bytes
//   file offset CodePos   100h + CodePos ("data")  the data stream
//   end of file           ... + data length ("bss") free memory, work space
#pragma once

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "genpack/asm/bit_writer.h"

namespace genpack {

// One of the assembler's fatal faults. what() is the console text without the
// line end: "Duplicate label : NAME", "Unknown label : NAME" or
// "Short reference out of range!".
class AssemblerError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Run-time address of code offset 0.
inline constexpr std::uint16_t kCodeOrigin = 0x100;

class CodeImage {
 public:
  // An open, empty image: no code, no labels, no references, an empty stream.
  CodeImage();
  CodeImage(const CodeImage&) = delete;
  CodeImage& operator=(const CodeImage&) = delete;

  void EmitByte(std::uint8_t b);
  void EmitByte2(std::uint8_t b1, std::uint8_t b2);
  void EmitByte3(std::uint8_t b1, std::uint8_t b2, std::uint8_t b3);
  // op, then the low byte of w, then its high byte.
  void EmitByteWord(std::uint8_t op, std::uint16_t w);

  // Defines `name` at the current code position (plus `delta`). A name that
  // is already defined throws AssemblerError "Duplicate label : NAME".
  void DefineLabel(std::string_view name);
  void DefineLabelAt(std::string_view name, std::uint16_t delta);

  // op and an 8-bit displacement to `name` (Jcc, LOOP, JCXZ, JMP short).
  void EmitShortBranch(std::uint8_t op, std::string_view name);
  // E9h / E8h and a 16-bit displacement to `name`.
  void EmitNearJump(std::string_view name);
  void EmitNearCall(std::string_view name);
  // op (op1 op2) and a 16-bit operand: the run-time address of `name` plus addend.
  void EmitAbsRef(std::uint8_t op, std::string_view name, std::uint16_t addend);
  void EmitAbsRef2(std::uint8_t op1, std::uint8_t op2, std::string_view name, std::uint16_t addend);

  // Code offset of the newest label called `name`; throws AssemblerError
  // "Unknown label : NAME" when there is none.
  std::uint16_t FindLabel(std::string_view name) const;

  // Completes the stream, defines "data" at the end of the code and "bss" at
  // the end of the data, resolves every relative reference (newest first),
  // then every absolute one (newest first), and returns the program: the code
  // bytes followed by the data bytes. The image is not used afterwards.
  std::vector<std::uint8_t> FinishImage();

  // The low `count` bits of `value` into the data stream, MSB first.
  void PutBits(std::uint16_t value, std::uint8_t count);
  // `value` (0 to 65534) in the number code: a 4-bit n, the smallest with
  // 2^(n+1) - 2 >= value, then value - (2^n - 1) in n bits. 65535 cannot be
  // expressed and throws std::out_of_range.
  void PutNumber(std::uint16_t value);

  // Number of code bytes emitted so far: the code offset of the next byte.
  std::size_t CodePos() const { return code_.size(); }
  const std::vector<std::uint8_t>& Code() const { return code_; }
  BufferBitWriter& DataWriter() { return dataWriter_; }
  // Complete bytes of the data stream so far.
  std::size_t DataLength() const { return dataWriter_.WritePos(); }
  // Bits of the data stream so far, a partly filled byte included.
  std::size_t DataBits() const { return 8 * dataWriter_.WritePos() + dataWriter_.BitCount(); }

 private:
  struct LabelRec {
    std::string name;
    std::uint16_t address;
  };
  struct RelRef {
    std::string name;
    std::size_t position;  // code offset of the displacement
    bool isShort;
  };
  struct AbsRef {
    std::string name;
    std::size_t position;  // code offset of the address word
    std::uint16_t addend;
  };

  void AddRelativeFixup(std::string_view name, bool isShort);
  void AddAbsoluteFixup(std::string_view name, std::uint16_t addend);
  void CheckOpen() const;

  // Each list is kept oldest first; it is searched and resolved from the back,
  // newest first.
  std::vector<LabelRec> labels_;
  std::vector<RelRef> relRefs_;
  std::vector<AbsRef> absRefs_;
  std::vector<std::uint8_t> code_;
  std::vector<std::uint8_t> data_;
  BufferBitWriter dataWriter_;
  bool finished_ = false;
};

}  // namespace genpack
