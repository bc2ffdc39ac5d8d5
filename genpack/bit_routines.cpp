/*
 * Holds the machine code that ends a generated program and reads its data stream, as a table that
 * EmitBitRoutines appends to the image. The number, tree and colour routines all fetch their bits
 * through getbits, which keeps BX and CX but overwrites AX and DX. The compile-time checks tie the
 * constants inside the instructions to those of the packing side.
 */
#include "genpack/bit_routines.h"

#include "common/mode13h.h"
#include "genpack/format.h"

namespace genpack {

namespace {

// getbits takes its count in AL; jcxz skips a count of 0, which LOOP would run 65536 times.
// getbitlen with n = 3 and bits 101 gives 7 + 5 = 12. readtreenodes calls readtreenode for one
// entry and falls into it for the other; it needs DI at the pair and BX at the next free pair
// index, for the root bss and 1. The jne after stosb works because stosb leaves the flags alone.
// getcolor goes to bss + 4 * pair + 2 * bit, so pair 3, bit 1 is bss + 14, and relies on testbit
// leaving AH 0 when it loads the child index into AL.
constexpr CodeRow kBitRoutines[] = {
    // "exit" is defined by the token loop's emitter, at this row.
    {0x000, "", Raw(0x31, 0xC0), "exit: xor ax, ax"},
    {0x002, "", Raw(0xCD, 0x16), "int 16h                ; wait for a key"},
    {0x004, "", Raw(0xB8, 0x03, 0x00), "mov ax, 3"},
    {0x007, "", Raw(0xCD, 0x10), "int 10h                ; text mode 3"},
    {0x009, "", Raw(0xCD, 0x20), "int 20h                ; end the program"},
    {0x00B, "getbyte", Raw(0xB0, 0x08), "mov al, 8"},
    {0x00D, "getbits", Raw(0x51), "push cx"},
    {0x00E, "", Raw(0x88, 0xC1), "mov cl, al"},
    {0x010, "", Raw(0x30, 0xED), "xor ch, ch"},
    {0x012, "", Raw(0x31, 0xC0), "xor ax, ax"},
    {0x014, "", Short(0xE3, "gotbits"), "jcxz gotbits"},
    {0x016, "nextbit", Raw(0x08, 0xD2), "or dl, dl"},
    {0x018, "", Short(0x75, "notempty"), "jne notempty"},
    {0x01A, "", Raw(0x8A, 0x34), "mov dh, byte [si]"},
    {0x01C, "", Raw(0x46), "inc si"},
    {0x01D, "", Raw(0xF6, 0xD2), "not dl                 ; DL = FFh: eight bits held"},
    {0x01F, "notempty", Raw(0xD1, 0xE2), "shl dx, 1"},
    {0x021, "", Raw(0xD1, 0xD0), "rcl ax, 1"},
    {0x023, "", Short(0xE2, "nextbit"), "loop nextbit"},
    {0x025, "gotbits", Raw(0x59), "pop cx"},
    {0x026, "", Raw(0xC3), "ret"},
    {0x027, "testbit", Raw(0xB0, 0x01), "mov al, 1"},
    {0x029, "", NearCall("getbits"), "call getbits"},
    {0x02C, "", Raw(0x08, 0xC0), "or al, al               ; ZF: the bit is 0"},
    {0x02E, "", Raw(0xC3), "ret"},
    {0x02F, "getbitlen", Raw(0xB0, 0x04), "mov al, 4"},
    {0x031, "", NearCall("getbits"), "call getbits"},
    {0x034, "", Raw(0x88, 0xC1), "mov cl, al"},
    {0x036, "", Raw(0xBB, 0x01, 0x00), "mov bx, 1"},
    {0x039, "", Raw(0xD3, 0xE3), "shl bx, cl"},
    {0x03B, "", Raw(0x4B), "dec bx                 ; BX = 2^n - 1"},
    {0x03C, "", NearCall("getbits"), "call getbits"},
    {0x03F, "", Raw(0x01, 0xD8), "add ax, bx"},
    {0x041, "", Raw(0xC3), "ret"},
    {0x042, "readtreenodes", NearCall("readtreenode"), "call readtreenode"},
    {0x045, "readtreenode", NearCall("testbit"), "call testbit"},
    {0x048, "", Raw(0xAA), "stosb                  ; flag"},
    {0x049, "", Short(0x75, "split"), "jne split"},
    {0x04B, "", NearCall("getbyte"), "call getbyte"},
    {0x04E, "", Raw(0xAA), "stosb                  ; colour"},
    {0x04F, "", Raw(0xC3), "ret"},
    {0x050, "split", Raw(0x88, 0xD8), "mov al, bl"},
    {0x052, "", Raw(0xAA), "stosb                  ; child pair index"},
    {0x053, "", Raw(0x57), "push di"},
    {0x054, "", Raw(0x89, 0xDF), "mov di, bx"},
    {0x056, "", Raw(0xC1, 0xE7, 0x02), "shl di, 2"},
    {0x059, "", Abs2(0x81, 0xC7, "bss"), "add di, offset bss"},
    {0x05D, "", Raw(0x43), "inc bx"},
    {0x05E, "", NearCall("readtreenodes"), "call readtreenodes"},
    {0x061, "", Raw(0x5F), "pop di"},
    {0x062, "", Raw(0xC3), "ret"},
    {0x063, "getcolor", Raw(0x31, 0xC0), "xor ax, ax             ; pair 0, the root"},
    {0x065, "nextnode", Raw(0x93), "xchg ax, bx"},
    {0x066, "", Raw(0xD1, 0xE3), "shl bx, 1"},
    {0x068, "", NearCall("testbit"), "call testbit"},
    {0x06B, "", Raw(0x01, 0xC3), "add bx, ax"},
    {0x06D, "", Raw(0xD1, 0xE3), "shl bx, 1"},
    {0x06F, "", Abs2(0x81, 0xC3, "bss"), "add bx, offset bss"},
    {0x073, "", Raw(0x8A, 0x47, 0x01), "mov al, byte [bx + 1]"},
    {0x076, "", Raw(0x80, 0x3F, 0x00), "cmp byte [bx], 0"},
    {0x079, "", Short(0x75, "nextnode"), "jne nextnode"},
    {0x07B, "", Raw(0x3C, 0xD9), "cmp al, 0D9h           ; escape colour"},
    {0x07D, "", Short(0x74, "getbyte"), "je getbyte"},
    {0x07F, "", Raw(0xC3), "ret"},
};
// EmitRows compares offsets at the start of rows, so the size of the last one, a single byte at
// 07Fh, is covered here alone.
static_assert(BlockSize(kBitRoutines) == 128);

// getbyte reads a pixel; getbitlen reads the number code's class n, then n
// bits on top of 2^n - 1.
static_assert(ByteAt(kBitRoutines, 0x00B, 1) == kPixelBits);
static_assert(ByteAt(kBitRoutines, 0x02F, 1) == kNumberClassBits);
// The decoder shifts this 1 left by n and decrements it, so class 5 starts at 31; the encoder's
// base has to agree or numbers decode wrongly.
static_assert(WordAt(kBitRoutines, 0x036, 1) == 1 && NumberClassBase(5) == (1u << 5) - 1);
// The whole word is compared because AH must be 0 as well, which selects the set-mode function of
// int 10h.
static_assert(WordAt(kBitRoutines, 0x004, 1) == mode13h::kTextMode);

}  // namespace

std::span<const CodeRow> BitRoutineRows() { return kBitRoutines; }

// The table has no Immediate rows, so no values are passed. Its branch targets are labels of the
// block itself; "bss" stays open until FinishImage defines it.
void EmitBitRoutines(CodeImage& image) { EmitRows(image, kBitRoutines); }

}  // namespace genpack
