#include "lzwpack/decoder_stub.h"

#include <iterator>

#include "common/mode13h.h"
#include "common/raw_picture.h"
#include "lzwpack/format.h"

namespace lzwpack {

namespace {

// One row per instruction: its bytes, then its COM offset and the
// instruction. Registers with a lasting role: SI the next input byte
// (palette, then stream; saved while the pixel stack is in use), DI the
// screen offset of the next pixel, ES the frame buffer segment A000h.
// Variables: [229h] next code, [22Bh] code width, [22Ch] bits left in the
// current byte, [22Dh] bytes left in the sub-block; beyond the file:
// [43AEh + 2c] prefix of code c, [63AEh + c] its last pixel, 73AEh the pixel
// stack, [83AEh] previous code, [83B0h] first pixel of the string written
// last, [83B1h] current input byte.
// clang-format off
constexpr std::uint8_t kStub[] = {
  // Start: mode 13h, frame buffer, palette to the DAC.
  0xB0, 0x13,                  // 0100h  mov al, 13h               set mode 13h (AH = 0 at entry)
  0xCD, 0x10,                  // 0102h  int 10h
  0x68, 0x00, 0xA0,            // 0104h  push 0A000h
  0x07,                        // 0107h  pop es                    ES = frame buffer
  0xFC,                        // 0108h  cld
  0xB9, 0x00, 0x03,            // 0109h  mov cx, 300h              768 palette bytes
  0xBA, 0xC8, 0x03,            // 010Ch  mov dx, 3C8h              DAC write index port
  0x30, 0xC0,                  // 010Fh  xor al, al
  0xEE,                        // 0111h  out dx, al                from entry 0
  0x42,                        // 0112h  inc dx                    DAC data port 3C9h
  0xBE, 0x2E, 0x02,            // 0113h  mov si, 22Eh              the palette behind the stub
  0xF3, 0x6E,                  // 0116h  rep outsb                 SI = 52Eh, the stream
  0x31, 0xFF,                  // 0118h  xor di, di                first pixel
  // Main loop.
  0xE8, 0xAA, 0x00,            // 011Ah  call 1C7h                 AX = next code
  0x3D, 0x01, 0x01,            // 011Dh  cmp ax, 101h
  0x75, 0x03,                  // 0120h  jne 125h
  0xE9, 0x98, 0x00,            // 0122h  jmp 1BDh                  end code: finish
  0x3D, 0x00, 0x01,            // 0125h  cmp ax, 100h
  0x75, 0x18,                  // 0128h  jne 142h                  not a clear: string code
  0xC7, 0x06, 0x29, 0x02, 0x02, 0x01, // 012Ah  mov word [229h], 102h     clear: next code = 258
  0xC6, 0x06, 0x2B, 0x02, 0x09, // 0130h  mov byte [22Bh], 9        code width = 9
  0xE8, 0x8F, 0x00,            // 0135h  call 1C7h                 first code after the clear
  0xA3, 0xAE, 0x83,            // 0138h  mov [83AEh], ax           previous = it
  0xA2, 0xB0, 0x83,            // 013Bh  mov [83B0h], al           first pixel = it
  0xAA,                        // 013Eh  stosb
  0xE9, 0xD8, 0xFF,            // 013Fh  jmp 11Ah
  // String code: unwind it onto the pixel stack.
  0x50,                        // 0142h  push ax                   keep the code
  0x56,                        // 0143h  push si                   and the input pointer
  0xBE, 0xAE, 0x73,            // 0144h  mov si, 73AEh
  0x3B, 0x06, 0x29, 0x02,      // 0147h  cmp ax, [229h]            the code not yet defined?
  0x75, 0x0A,                  // 014Bh  jne 157h
  0xA1, 0xAE, 0x83,            // 014Dh  mov ax, [83AEh]           decode the previous code
  0x8A, 0x1E, 0xB0, 0x83,      // 0150h  mov bl, [83B0h]
  0x88, 0x1C,                  // 0154h  mov [si], bl              after pushing its first pixel
  0x46,                        // 0156h  inc si
  0x3D, 0x02, 0x01,            // 0157h  cmp ax, 102h
  0x72, 0x12,                  // 015Ah  jb 16Eh                   single pixel reached?
  0x89, 0xC3,                  // 015Ch  mov bx, ax
  0x8A, 0x8F, 0xAE, 0x63,      // 015Eh  mov cl, [bx + 63AEh]
  0x88, 0x0C,                  // 0162h  mov [si], cl              push the suffix
  0x46,                        // 0164h  inc si
  0xD1, 0xE3,                  // 0165h  shl bx, 1
  0x8B, 0x87, 0xAE, 0x43,      // 0167h  mov ax, [bx + 43AEh]      code = prefix
  0xE9, 0xE9, 0xFF,            // 016Bh  jmp 157h
  0xA2, 0xB0, 0x83,            // 016Eh  mov [83B0h], al           first pixel
  0xAA,                        // 0171h  stosb                     write it
  0x81, 0xFE, 0xAE, 0x73,      // 0172h  cmp si, 73AEh
  0x74, 0x0A,                  // 0176h  je 182h                   stack empty?
  0x4E,                        // 0178h  dec si
  0x8A, 0x04,                  // 0179h  mov al, [si]
  0xAA,                        // 017Bh  stosb                     pop and write
  0x81, 0xFE, 0xAE, 0x73,      // 017Ch  cmp si, 73AEh
  0x75, 0xF6,                  // 0180h  jne 178h
  0x5E,                        // 0182h  pop si
  // Add the new string.
  0x8B, 0x1E, 0x29, 0x02,      // 0183h  mov bx, [229h]
  0x81, 0xFB, 0x00, 0x10,      // 0187h  cmp bx, 1000h
  0x73, 0x25,                  // 018Bh  jae 1B2h                  table full?
  0xA0, 0xB0, 0x83,            // 018Dh  mov al, [83B0h]
  0x88, 0x87, 0xAE, 0x63,      // 0190h  mov [bx + 63AEh], al      suffix[next]
  0xA1, 0xAE, 0x83,            // 0194h  mov ax, [83AEh]
  0xD1, 0xE3,                  // 0197h  shl bx, 1
  0x89, 0x87, 0xAE, 0x43,      // 0199h  mov [bx + 43AEh], ax      prefix[next]
  0xD1, 0xEB,                  // 019Dh  shr bx, 1
  0x43,                        // 019Fh  inc bx                    next code + 1
  0x8A, 0x0E, 0x2B, 0x02,      // 01A0h  mov cl, [22Bh]
  0xBA, 0x01, 0x00,            // 01A4h  mov dx, 1
  0xD3, 0xE2,                  // 01A7h  shl dx, cl
  0x4A,                        // 01A9h  dec dx                    DX = largest code of the width
  0x39, 0xD3,                  // 01AAh  cmp bx, dx
  0x76, 0x04,                  // 01ACh  jbe 1B2h
  0xFE, 0x06, 0x2B, 0x02,      // 01AEh  inc byte [22Bh]           code width + 1
  0x89, 0x1E, 0x29, 0x02,      // 01B2h  mov [229h], bx            store next code
  0x58,                        // 01B6h  pop ax
  0xA3, 0xAE, 0x83,            // 01B7h  mov [83AEh], ax           previous = code as read
  0xE9, 0x5D, 0xFF,            // 01BAh  jmp 11Ah
  // Finish.
  0x31, 0xC0,                  // 01BDh  xor ax, ax
  0xCD, 0x16,                  // 01BFh  int 16h                   wait for a key
  0xB8, 0x03, 0x00,            // 01C1h  mov ax, 3
  0xCD, 0x10,                  // 01C4h  int 10h                   text mode 3
  0xC3,                        // 01C6h  ret                       to the termination word at 0
  // Read a code of [22Bh] bits into AX, lowest bit first.
  0x80, 0x3E, 0x2C, 0x02, 0x00, // 01C7h  cmp byte [22Ch], 0
  0x75, 0x0B,                  // 01CCh  jne 1D9h                  bits left?
  0xE8, 0x47, 0x00,            // 01CEh  call 218h
  0xA2, 0xB1, 0x83,            // 01D1h  mov [83B1h], al
  0xC6, 0x06, 0x2C, 0x02, 0x08, // 01D4h  mov byte [22Ch], 8
  0x30, 0xFF,                  // 01D9h  xor bh, bh
  0x8A, 0x1E, 0xB1, 0x83,      // 01DBh  mov bl, [83B1h]
  0xB1, 0x08,                  // 01DFh  mov cl, 8
  0x2A, 0x0E, 0x2C, 0x02,      // 01E1h  sub cl, [22Ch]
  0xD3, 0xEB,                  // 01E5h  shr bx, cl                unread high bits
  0x8A, 0x0E, 0x2C, 0x02,      // 01E7h  mov cl, [22Ch]            bits gathered
  0x38, 0x0E, 0x2B, 0x02,      // 01EBh  cmp [22Bh], cl
  0x76, 0x10,                  // 01EFh  jbe 201h                  enough?
  0xE8, 0x24, 0x00,            // 01F1h  call 218h
  0xA2, 0xB1, 0x83,            // 01F4h  mov [83B1h], al
  0xD3, 0xE0,                  // 01F7h  shl ax, cl
  0x09, 0xC3,                  // 01F9h  or bx, ax
  0x80, 0xC1, 0x08,            // 01FBh  add cl, 8
  0xE9, 0xEA, 0xFF,            // 01FEh  jmp 1EBh
  0x2A, 0x0E, 0x2B, 0x02,      // 0201h  sub cl, [22Bh]
  0x88, 0x0E, 0x2C, 0x02,      // 0205h  mov [22Ch], cl            bits left = gathered - width
  0x8A, 0x0E, 0x2B, 0x02,      // 0209h  mov cl, [22Bh]
  0xBA, 0x01, 0x00,            // 020Dh  mov dx, 1
  0xD3, 0xE2,                  // 0210h  shl dx, cl
  0x4A,                        // 0212h  dec dx
  0x21, 0xD3,                  // 0213h  and bx, dx
  0x89, 0xD8,                  // 0215h  mov ax, bx
  0xC3,                        // 0217h  ret
  // Fetch a stream byte into AX, stepping over sub-block length bytes.
  0xA0, 0x2D, 0x02,            // 0218h  mov al, [22Dh]
  0x84, 0xC0,                  // 021Bh  test al, al
  0x75, 0x01,                  // 021Dh  jne 220h                  bytes left in the block?
  0xAC,                        // 021Fh  lodsb                     AL = length of the next block
  0xFE, 0xC8,                  // 0220h  dec al
  0xA2, 0x2D, 0x02,            // 0222h  mov [22Dh], al
  0xAC,                        // 0225h  lodsb
  0x30, 0xE4,                  // 0226h  xor ah, ah
  0xC3,                        // 0228h  ret
  // Variables with their start values.
  0x02, 0x01,                  // 0229h  dw 0102h                  next code
  0x09,                        // 022Bh  db 9                      code width
  0x00,                        // 022Ch  db 0                      bits left in the current byte
  0x00,                        // 022Dh  db 0                      bytes left in the sub-block
};
// clang-format on

// -- every address and immediate that a constant of the format stands for ---
constexpr std::size_t kLoad = mode13h::kComLoadOffset;
// The byte at COM offset `at` and the little-endian word there.
constexpr unsigned Byte(std::size_t at) { return kStub[at - kLoad]; }
constexpr unsigned Word(std::size_t at) { return Byte(at) | Byte(at + 1) << 8; }

static_assert(std::size(kStub) == kStubSize);
static_assert(Byte(0x101) == mode13h::kMode && Word(0x105) == mode13h::kVideoSegment);
static_assert(Word(0x10A) == raw::kPaletteBytes && Word(0x10D) == mode13h::kDacWriteIndexPort);
static_assert(Word(0x114) == kPaletteComOffset);
static_assert(Word(0x11E) == kEndCode && Word(0x126) == kClearCode);
static_assert(Word(0x12C) == kNextCodeVar && Word(0x12E) == kFirstStringCode);
static_assert(Word(0x132) == kCodeWidthVar && Byte(0x134) == kMinCodeWidth);
static_assert(Word(0x139) == kPreviousCode && Word(0x13C) == kFirstPixel);
static_assert(Word(0x145) == kPixelStack && Word(0x149) == kNextCodeVar);
static_assert(Word(0x14E) == kPreviousCode && Word(0x152) == kFirstPixel);
static_assert(Word(0x158) == kFirstStringCode);
static_assert(Word(0x160) == kSuffixTable && Word(0x169) == kPrefixTable);
static_assert(Word(0x16F) == kFirstPixel);
static_assert(Word(0x174) == kPixelStack && Word(0x17E) == kPixelStack);
static_assert(Word(0x185) == kNextCodeVar && Word(0x189) == kTableCodes);
static_assert(Word(0x18E) == kFirstPixel && Word(0x192) == kSuffixTable);
static_assert(Word(0x195) == kPreviousCode && Word(0x19B) == kPrefixTable);
static_assert(Word(0x1A2) == kCodeWidthVar && Word(0x1B0) == kCodeWidthVar);
static_assert(Word(0x1B4) == kNextCodeVar && Word(0x1B8) == kPreviousCode);
static_assert(Word(0x1C2) == mode13h::kTextMode);
static_assert(Word(0x1C9) == kBitsLeftVar && Word(0x1D2) == kInputByte);
static_assert(Word(0x1D6) == kBitsLeftVar && Word(0x1DD) == kInputByte);
static_assert(Word(0x1E3) == kBitsLeftVar && Word(0x1E9) == kBitsLeftVar);
static_assert(Word(0x1ED) == kCodeWidthVar && Word(0x1F5) == kInputByte);
static_assert(Word(0x203) == kCodeWidthVar && Word(0x207) == kBitsLeftVar);
static_assert(Word(0x20B) == kCodeWidthVar);
static_assert(Word(0x219) == kBlockLeftVar && Word(0x223) == kBlockLeftVar);
// The variables' start values: a cleared table, nothing read yet.
static_assert(Word(kNextCodeVar) == kFirstStringCode && Byte(kCodeWidthVar) == kMinCodeWidth);
static_assert(Byte(kBitsLeftVar) == 0 && Byte(kBlockLeftVar) == 0);

}  // namespace

const std::array<std::uint8_t, kStubSize> LzwDecoderStub = std::to_array(kStub);

}  // namespace lzwpack
