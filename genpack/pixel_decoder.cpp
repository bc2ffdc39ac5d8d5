/*
 * Holds the machine code that unpacks the pixel tokens straight into video memory, checks its
 * immediates against the stream format at compile time, and emits it. One pass of the loop reads a
 * prefix, paints one token and counts it off in BP, while DI moves on through the frame buffer
 * from PaintStart. Copies take their source from the frame buffer itself, so the loop keeps no
 * second picture. The assertions tie the table to the shared format constants: a changed length or
 * prefix stops the build until the rows agree.
 */
#include "genpack/pixel_decoder.h"

#include "common/mode13h.h"
#include "genpack/format.h"

namespace genpack {

namespace {

// The dispatch needs AH to be 0 after getbits: dec ax turns prefix 01 into zero and 00 into FFFFh.
// A forward copy with length 5 and number 3 has distance 8, so BX is -8 and es:[bx + di] moves
// along with DI; the distance is never below the length, so source and target do not overlap. DL
// carries the add value, hence DX is parked only after the token's last bits are read. A mirrored
// copy steps BX down while DI goes up. The closing jump is near because it goes back 149 bytes,
// beyond a short jump's 128.
constexpr CodeRow kTokenLoop[] = {
    {0x000, "", Raw(0x68, 0x00, 0xA0), "push 0A000h"},
    {0x003, "", Raw(0x07), "pop es                 ; ES: the frame buffer"},
    {0x004, "", Imm(0xBF, "PaintStart"), "mov di, PaintStart"},
    {0x007, "", Imm(0xBD, "TokenCount"), "mov bp, TokenCount"},
    {0x00A, "next", Raw(0xB0, 0x02), "mov al, 2"},
    {0x00C, "", NearCall("getbits"), "call getbits"},
    {0x00F, "", Raw(0x3C, 0x02), "cmp al, 2"},
    {0x011, "", Short(0x72, "copy"), "jb copy                ; 00, 01"},
    {0x013, "", Short(0x77, "morecodes"), "ja morecodes           ; 11"},
    {0x015, "", NearCall("getbyte"), "call getbyte           ; 10: literal"},
    {0x018, "", Short(0xEB, "store"), "jmp store"},
    {0x01A, "morecodes", Raw(0xB0, 0x02), "mov al, 2"},
    {0x01C, "", NearCall("getbits"), "call getbits"},
    {0x01F, "", Raw(0x3C, 0x02), "cmp al, 2"},
    {0x021, "", Short(0x77, "bwcopy"), "ja bwcopy              ; 1111"},
    {0x023, "", Short(0x74, "bwcopyshort"), "je bwcopyshort         ; 1110"},
    {0x025, "", Raw(0x48), "dec ax"},
    {0x026, "", Short(0x74, "copyadd"), "je copyadd             ; 1101"},
    {0x028, "", Raw(0xB0, 0x04), "mov al, 4              ; 1100: run"},
    {0x02A, "", NearCall("getbits"), "call getbits"},
    {0x02D, "", Raw(0x04, 0x02), "add al, 2"},
    {0x02F, "", Raw(0x91), "xchg ax, cx            ; CX = run length"},
    {0x030, "", NearCall("getbyte"), "call getbyte"},
    // "store" is the stosb byte inside rep stosb: a literal stores one pixel.
    {0x033, "store", Raw(0xF3, 0xAA), "rep stosb", 1},
    {0x035, "", Short(0xEB, "done"), "jmp done"},
    {0x037, "copyadd", Raw(0xB0, 0x03), "mov al, 3"},
    {0x039, "", NearCall("getbits"), "call getbits"},
    {0x03C, "", Raw(0x2C, 0x02), "sub al, 2"},
    {0x03E, "", Short(0x7C, "negadd"), "jl negadd              ; codes 0, 1: FEh, FFh"},
    {0x040, "", Raw(0x40), "inc ax                 ; codes 2..7: 1..6"},
    {0x041, "negadd", Raw(0x93), "xchg ax, bx            ; BX = add value"},
    {0x042, "", Raw(0xB0, 0x03), "mov al, 3"},
    {0x044, "", NearCall("getbits"), "call getbits"},
    {0x047, "", Raw(0x05, 0x04, 0x00), "add ax, 4              ; length"},
    {0x04A, "", Short(0xEB, "doadd"), "jmp doadd"},
    {0x04C, "bwcopyshort", Raw(0xB0, 0x03), "mov al, 3"},
    {0x04E, "", NearCall("getbits"), "call getbits"},
    {0x051, "", Raw(0x04, 0x04), "add al, 4"},
    {0x053, "", Short(0xEB, "dobwcopy"), "jmp dobwcopy"},
    {0x055, "bwcopy", NearCall("getbitlen"), "call getbitlen"},
    {0x058, "", Raw(0x05, 0x0C, 0x00), "add ax, 12"},
    {0x05B, "dobwcopy", Raw(0x50), "push ax                ; length"},
    {0x05C, "", NearCall("getbitlen"), "call getbitlen         ; distance"},
    {0x05F, "", Raw(0x89, 0xFB), "mov bx, di"},
    {0x061, "", Raw(0x29, 0xC3), "sub bx, ax             ; BX: first source pixel"},
    {0x063, "", Raw(0x59), "pop cx"},
    {0x064, "nextbwcopy", Raw(0x26, 0x8A, 0x07), "mov al, byte es:[bx]"},
    {0x067, "", Raw(0x4B), "dec bx                 ; the source runs downwards"},
    {0x068, "", Raw(0xAA), "stosb"},
    {0x069, "", Short(0xE2, "nextbwcopy"), "loop nextbwcopy"},
    {0x06B, "", Short(0xEB, "done"), "jmp done"},
    {0x06D, "copy", Raw(0x48), "dec ax"},
    {0x06E, "", Short(0x74, "copylong"), "je copylong            ; 01"},
    {0x070, "", Raw(0xB0, 0x03), "mov al, 3              ; 00"},
    {0x072, "", NearCall("getbits"), "call getbits"},
    {0x075, "", Raw(0x04, 0x03), "add al, 3"},
    {0x077, "", Short(0xEB, "docopy"), "jmp docopy"},
    {0x079, "copylong", NearCall("getbitlen"), "call getbitlen"},
    {0x07C, "", Raw(0x05, 0x0B, 0x00), "add ax, 11"},
    {0x07F, "docopy", Raw(0x31, 0xDB), "xor bx, bx             ; a copy adds 0"},
    {0x081, "doadd", Raw(0x53), "push bx"},
    {0x082, "", Raw(0x50), "push ax"},
    {0x083, "", NearCall("getbitlen"), "call getbitlen         ; distance - length"},
    {0x086, "", Raw(0x59), "pop cx                 ; length"},
    {0x087, "", Raw(0x5B), "pop bx                 ; add value"},
    {0x088, "", Raw(0x52), "push dx                ; park the bit state"},
    {0x089, "", Raw(0x89, 0xDA), "mov dx, bx             ; DL = add value"},
    {0x08B, "", Raw(0x93), "xchg ax, bx"},
    {0x08C, "", Raw(0x01, 0xCB), "add bx, cx"},
    {0x08E, "", Raw(0xF7, 0xDB), "neg bx                 ; BX = -distance"},
    {0x090, "nextcopy", Raw(0x26, 0x8A, 0x01), "mov al, byte es:[bx + di]"},
    {0x093, "", Raw(0x00, 0xD0), "add al, dl"},
    {0x095, "", Raw(0xAA), "stosb"},
    {0x096, "", Short(0xE2, "nextcopy"), "loop nextcopy"},
    {0x098, "", Raw(0x5A), "pop dx"},
    {0x099, "done", Raw(0x4D), "dec bp"},
    {0x09A, "", Short(0x74, "exit"), "je exit"},
    {0x09C, "", NearJump("next"), "jmp next"},
};
static_assert(BlockSize(kTokenLoop) == 159);

// -- the immediates that the stream format stands for -------------------------
constexpr std::span<const CodeRow> kLoop = kTokenLoop;
static_assert(WordAt(kLoop, 0x000, 1) == mode13h::kVideoSegment);
// The prefix is read two bits at a time: 00 and 01 copy, 10 literal, and 11
// leads to the four-bit forms, told apart by their second pair.
static_assert(ByteAt(kLoop, 0x00A, 1) == kLiteralPrefix.bits &&
              ByteAt(kLoop, 0x00F, 1) == kLiteralPrefix.value);
// The values matter as well as the widths: the loop sends anything below 2 to copy, and the dec
// there tells 01 from 00.
static_assert(kShortCopyPrefix.bits == 2 && kShortCopyPrefix.value == 0);
static_assert(kLongCopyPrefix.bits == 2 && kLongCopyPrefix.value == 1);
// Two of the four prefix bits are already consumed, so the second read takes the other two.
static_assert(ByteAt(kLoop, 0x01A, 1) == kRunPrefix.bits - 2 && ByteAt(kLoop, 0x01F, 1) == 2);
// The second pair is told apart by comparison: 3 is above, 2 is equal, and dec ax splits 1 from 0.
// Exchanging two of these values would send tokens to the wrong branch.
static_assert(kRunPrefix.value == 0b1100 && kCopyAddPrefix.value == 0b1101 &&
              kShortBwPrefix.value == 0b1110 && kLongBwPrefix.value == 0b1111);
static_assert(kCopyAddPrefix.bits == 4 && kShortBwPrefix.bits == 4 && kLongBwPrefix.bits == 4);
static_assert(ByteAt(kLoop, 0x028, 1) == kRunLength.bits &&
              ByteAt(kLoop, 0x02D, 1) == kRunLength.min);
static_assert(ByteAt(kLoop, 0x037, 1) == kAddCodeBits);
// sub al, 2; jl; inc ax: codes 0 and 1 carry FEh and FFh, the others code - 1.
static_assert(ByteAt(kLoop, 0x03C, 1) == 2 && AddConstant(0) == 0xFE && AddConstant(1) == 0xFF &&
              AddConstant(2) == 1 && AddConstant(kAddCodes - 1) == kAddCodes - 2);
static_assert(ByteAt(kLoop, 0x042, 1) == kCopyAddLength.bits &&
              WordAt(kLoop, 0x047, 1) == kCopyAddLength.min);
static_assert(ByteAt(kLoop, 0x04C, 1) == kShortBwLength.bits &&
              ByteAt(kLoop, 0x051, 1) == kShortBwLength.min);
// This length comes from getbitlen and may pass 255, so the row adds to AX, not AL: a number of
// 300 gives 312 pixels.
static_assert(WordAt(kLoop, 0x058, 1) == kLongBwMin);
static_assert(ByteAt(kLoop, 0x070, 1) == kShortCopyLength.bits &&
              ByteAt(kLoop, 0x075, 1) == kShortCopyLength.min);
// A number of 0 means 11 pixels, one more than the short form's largest, 7 + 3.
static_assert(WordAt(kLoop, 0x07C, 1) == kLongCopyMin);

}  // namespace

std::span<const CodeRow> PixelDecoderRows() { return kTokenLoop; }

void EmitPixelDecoder(CodeImage& image, std::uint16_t paintStart, std::uint16_t tokenCount) {
  // The loop decrements BP before testing it, so a count of 0 would run it 65536 times; no loop is
  // emitted then.
  if (tokenCount != 0)
    EmitRows(image, kTokenLoop, 0, {{"PaintStart", paintStart}, {"TokenCount", tokenCount}});
  // The loop leaves through this label, which stands right behind it. It is defined even without a
  // loop, so what follows the decoder begins at exit in both cases.
  image.DefineLabel("exit");
}

}  // namespace genpack
