/*
 * Holds the machine code that reads the palette records in the generated program, and checks it at
 * compile time against the stream format. The table is the code itself, row by row, with offset,
 * bytes or named operand, and listing text. FormsMatch and the assertions read immediates back out
 * of it, so changing a record form without its row, or the reverse, stops the build. Emission puts
 * the block into the code image with the record count filled in.
 */
#include "genpack/palette_decoder.h"

#include <iterator>
#include <stdexcept>

#include "common/mode13h.h"
#include "common/raw_picture.h"
#include "genpack/format.h"

namespace genpack {

namespace {

// Offsets as in the listing: the block follows the 16-byte start-up code.
constexpr std::uint16_t kPaletteDecoderStart = 0x010;
// BL holds the field width and BH the offset, loaded between testbit and its jz because mov leaves
// the flags alone. In class 3 a step of -2 arrives as 2; 2 - 4 gives FEh, and adding that byte
// lowers the channel by 2. DI is pushed and popped so that each record starts at the same three
// bytes, which keep the colour for the next step. No row sets the DAC's write index, so it must
// stand at entry 1 beforehand. The loop needs BX, CX, DI and BP to survive the bit routines.
constexpr CodeRow kPaletteDecoder[] = {
    {0x010, "", Abs(0xBF, "bss"), "mov di, bss          ; DI: the 3-byte colour"},
    {0x013, "", Imm(0xBD, "n"), "mov bp, n            ; number of records"},
    {0x016, "nextpal", NearCall("testbit"), "call testbit         ; first prefix bit"},
    {0x019, "", Raw(0xBB, 0x02, 0x01), "mov bx, 0102h        ; width 2, offset 1"},
    {0x01C, "", Short(0x74, "change"), "jz change            ; 0: class 2"},
    {0x01E, "", NearCall("testbit"), "call testbit"},
    {0x021, "", Raw(0xBB, 0x03, 0x04), "mov bx, 0403h        ; width 3, offset 4"},
    {0x024, "", Short(0x74, "change"), "jz change            ; 10: class 3"},
    {0x026, "", NearCall("testbit"), "call testbit"},
    {0x029, "", Raw(0xBB, 0x01, 0x00), "mov bx, 0001h        ; width 1, offset 0"},
    {0x02C, "", Short(0x74, "change"), "jz change            ; 110: class 1"},
    {0x02E, "", NearCall("testbit"), "call testbit"},
    {0x031, "", Raw(0xBB, 0x04, 0x08), "mov bx, 0804h        ; width 4, offset 8"},
    {0x034, "", Short(0x74, "change"), "jz change            ; 1110: class 4"},
    {0x036, "", Raw(0x57), "push di              ; 1111: class 6"},
    {0x037, "", Raw(0xB1, 0x03), "mov cl, 3            ; three channels (CH is 0)"},
    {0x039, "next6", Raw(0xB0, 0x06), "mov al, 6"},
    {0x03B, "", NearCall("getbits"), "call getbits         ; AL = channel value"},
    {0x03E, "", Raw(0xAA), "stosb"},
    {0x03F, "", Short(0xE2, "next6"), "loop next6"},
    {0x041, "", Raw(0x5F), "pop di"},
    {0x042, "", Short(0xEB, "storebits"), "jmp short storebits"},
    {0x044, "change", Raw(0x57), "push di"},
    {0x045, "", Raw(0xB1, 0x03), "mov cl, 3            ; three channels"},
    {0x047, "nextchange", Raw(0x88, 0xD8), "mov al, bl           ; field width"},
    {0x049, "", NearCall("getbits"), "call getbits"},
    {0x04C, "", Raw(0x28, 0xF8), "sub al, bh           ; AL = difference"},
    {0x04E, "", Raw(0x00, 0x05), "add [di], al         ; channel += difference"},
    {0x050, "", Raw(0x47), "inc di"},
    {0x051, "", Short(0xE2, "nextchange"), "loop nextchange"},
    {0x053, "", Raw(0x5F), "pop di"},
    {0x054, "storebits", Raw(0x52), "push dx              ; keep the bit reader's state"},
    {0x055, "", Raw(0xBA, 0xC9, 0x03), "mov dx, 3C9h         ; DAC data port"},
    {0x058, "", Raw(0x8A, 0x05), "mov al, [di]         ; R"},
    {0x05A, "", Raw(0xEE), "out dx, al"},
    {0x05B, "", Raw(0x8A, 0x45, 0x01), "mov al, [di+1]       ; G"},
    {0x05E, "", Raw(0xEE), "out dx, al"},
    {0x05F, "", Raw(0x8A, 0x45, 0x02), "mov al, [di+2]       ; B"},
    {0x062, "", Raw(0xEE), "out dx, al           ; the DAC moves to the next entry"},
    {0x063, "", Raw(0x5A), "pop dx"},
    {0x064, "", Raw(0x4D), "dec bp"},
    {0x065, "", Short(0x75, "nextpal"), "jnz nextpal"},
};
static_assert(BlockSize(kPaletteDecoder) == 0x57);

// The record forms, tested bit by bit in their order: BX = offset:width.
constexpr bool FormsMatch() {
  constexpr std::uint16_t kLoads[] = {0x019, 0x021, 0x029, 0x031};
  for (std::size_t i = 0; i < std::size(kLoads); ++i) {
    const RecordForm& form = kRecordForms[i];
    // The word after the opcode has the offset in its high byte and the width in its low one: 4 <<
    // 8 | 3 is 0403h for class 3.
    if (WordAt(kPaletteDecoder, kLoads[i], 1) != (form.offset << 8 | form.deltaClass)) return false;
    // Unary prefixes: i ones, then a zero.
    if (form.prefix.bits != i + 1 || form.prefix.value != (1u << (i + 1)) - 2) return false;
  }
  const RecordForm& whole = kRecordForms[std::size(kLoads)];
  return whole.deltaClass == kWholeEntry && whole.prefix.bits == std::size(kLoads) &&
         whole.prefix.value == (1u << std::size(kLoads)) - 1;
}
static_assert(FormsMatch() && std::size(kRecordForms) == 5);
static_assert(ByteAt(kPaletteDecoder, 0x039, 1) == kChannelBits);
static_assert(ByteAt(kPaletteDecoder, 0x037, 1) == raw::kBytesPerEntry &&
              ByteAt(kPaletteDecoder, 0x045, 1) == raw::kBytesPerEntry);
static_assert(WordAt(kPaletteDecoder, 0x055, 1) == mode13h::kDacDataPort);

}  // namespace

std::span<const CodeRow> PaletteDecoderRows() { return kPaletteDecoder; }

void EmitPaletteDecoder(CodeImage& image, std::uint16_t records) {
  // With 0 in BP the first dec would give FFFFh, and the loop would run 65536 times.
  if (records == 0) throw std::logic_error("the palette decoder needs at least one record");
  EmitRows(image, kPaletteDecoder, kPaletteDecoderStart, {{"n", records}});
}

}  // namespace genpack
