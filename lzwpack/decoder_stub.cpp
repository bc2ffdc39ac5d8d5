#include "lzwpack/decoder_stub.h"

namespace lzwpack {

// One row per instruction group: the bytes, then the COM offset and the
// instructions they encode. Registers with a lasting role: SI the next input
// byte (palette, then stream; saved while the pixel stack is in use), DI the
// screen offset of the next pixel, ES the frame buffer segment A000h.
// Variables: [229h] next code, [22Bh] code width, [22Ch] bits left in the
// current byte, [22Dh] bytes left in the sub-block; beyond the file:
// [43AEh + 2c] prefix of code c, [63AEh + c] its last pixel, 73AEh the pixel
// stack, [83AEh] previous code, [83B0h] first pixel of the string written
// last, [83B1h] current input byte.
// clang-format off
const std::array<std::uint8_t, kStubSize> LzwDecoderStub = {
  // Start: mode 13h, frame buffer, palette to the DAC.
  0xB0, 0x13, 0xCD, 0x10,                          // 0100h mov al, 13h; int 10h           set mode 13h (AH = 0 at entry)
  0x68, 0x00, 0xA0, 0x07,                          // 0104h push 0A000h; pop es            ES = frame buffer
  0xFC,                                            // 0108h cld
  0xB9, 0x00, 0x03, 0xBA, 0xC8, 0x03, 0x30, 0xC0,
  0xEE,                                            // 0109h mov cx, 300h; mov dx, 3C8h; xor al, al; out dx, al   DAC index 0, 768 bytes
  0x42, 0xBE, 0x2E, 0x02, 0xF3, 0x6E,              // 0112h inc dx; mov si, 22Eh; rep outsb   palette to 3C9h; SI = 52Eh
  0x31, 0xFF,                                      // 0118h xor di, di                     first pixel
  // Main loop.
  0xE8, 0xAA, 0x00,                                // 011Ah call 1C7h                      AX = next code
  0x3D, 0x01, 0x01, 0x75, 0x03, 0xE9, 0x98, 0x00,  // 011Dh cmp ax, 101h; jne 125h; jmp 1BDh   end code: finish
  0x3D, 0x00, 0x01, 0x75, 0x18,                    // 0125h cmp ax, 100h; jne 142h         not a clear: string code
  0xC7, 0x06, 0x29, 0x02, 0x02, 0x01,              // 012Ah mov word [229h], 102h          clear: next code = 258
  0xC6, 0x06, 0x2B, 0x02, 0x09,                    // 0130h mov byte [22Bh], 9             code width = 9
  0xE8, 0x8F, 0x00,                                // 0135h call 1C7h                      first code after the clear
  0xA3, 0xAE, 0x83, 0xA2, 0xB0, 0x83, 0xAA,        // 0138h mov [83AEh], ax; mov [83B0h], al; stosb   previous = first pixel = it
  0xE9, 0xD8, 0xFF,                                // 013Fh jmp 11Ah
  // String code: unwind it onto the pixel stack.
  0x50, 0x56, 0xBE, 0xAE, 0x73,                    // 0142h push ax; push si; mov si, 73AEh   keep code and input pointer
  0x3B, 0x06, 0x29, 0x02, 0x75, 0x0A,              // 0147h cmp ax, [229h]; jne 157h       the code not yet defined?
  0xA1, 0xAE, 0x83, 0x8A, 0x1E, 0xB0, 0x83, 0x88,
  0x1C, 0x46,                                      // 014Dh mov ax, [83AEh]; mov bl, [83B0h]; mov [si], bl; inc si   push first pixel, decode previous
  0x3D, 0x02, 0x01, 0x72, 0x12,                    // 0157h cmp ax, 102h; jb 16Eh          single pixel reached?
  0x89, 0xC3, 0x8A, 0x8F, 0xAE, 0x63, 0x88, 0x0C,
  0x46,                                            // 015Ch mov bx, ax; mov cl, [bx + 63AEh]; mov [si], cl; inc si   push suffix
  0xD1, 0xE3, 0x8B, 0x87, 0xAE, 0x43, 0xE9, 0xE9,
  0xFF,                                            // 0165h shl bx, 1; mov ax, [bx + 43AEh]; jmp 157h   code = prefix
  0xA2, 0xB0, 0x83, 0xAA,                          // 016Eh mov [83B0h], al; stosb         first pixel; write it
  0x81, 0xFE, 0xAE, 0x73, 0x74, 0x0A,              // 0172h cmp si, 73AEh; je 182h         stack empty?
  0x4E, 0x8A, 0x04, 0xAA, 0x81, 0xFE, 0xAE, 0x73,
  0x75, 0xF6,                                      // 0178h dec si; mov al, [si]; stosb; cmp si, 73AEh; jne 178h   pop and write
  0x5E,                                            // 0182h pop si
  // Add the new string.
  0x8B, 0x1E, 0x29, 0x02, 0x81, 0xFB, 0x00, 0x10,
  0x73, 0x25,                                      // 0183h mov bx, [229h]; cmp bx, 1000h; jae 1B2h   table full?
  0xA0, 0xB0, 0x83, 0x88, 0x87, 0xAE, 0x63,        // 018Dh mov al, [83B0h]; mov [bx + 63AEh], al   suffix[next]
  0xA1, 0xAE, 0x83, 0xD1, 0xE3, 0x89, 0x87, 0xAE,
  0x43, 0xD1, 0xEB,                                // 0194h mov ax, [83AEh]; shl bx, 1; mov [bx + 43AEh], ax; shr bx, 1   prefix[next]
  0x43,                                            // 019Fh inc bx                         next code + 1
  0x8A, 0x0E, 0x2B, 0x02, 0xBA, 0x01, 0x00, 0xD3,
  0xE2, 0x4A, 0x39, 0xD3, 0x76, 0x04,              // 01A0h mov cl, [22Bh]; mov dx, 1; shl dx, cl; dec dx; cmp bx, dx; jbe 1B2h
  0xFE, 0x06, 0x2B, 0x02,                          // 01AEh inc byte [22Bh]                code width + 1
  0x89, 0x1E, 0x29, 0x02,                          // 01B2h mov [229h], bx                 store next code
  0x58, 0xA3, 0xAE, 0x83, 0xE9, 0x5D, 0xFF,        // 01B6h pop ax; mov [83AEh], ax; jmp 11Ah   previous = code as read
  // Finish.
  0x31, 0xC0, 0xCD, 0x16,                          // 01BDh xor ax, ax; int 16h            wait for a key
  0xB8, 0x03, 0x00, 0xCD, 0x10,                    // 01C1h mov ax, 3; int 10h             text mode 3
  0xC3,                                            // 01C6h ret                            to the termination word at 0
  // Read a code of [22Bh] bits into AX, lowest bit first.
  0x80, 0x3E, 0x2C, 0x02, 0x00, 0x75, 0x0B,        // 01C7h cmp byte [22Ch], 0; jne 1D9h   bits left?
  0xE8, 0x47, 0x00, 0xA2, 0xB1, 0x83, 0xC6, 0x06,
  0x2C, 0x02, 0x08,                                // 01CEh call 218h; mov [83B1h], al; mov byte [22Ch], 8
  0x30, 0xFF, 0x8A, 0x1E, 0xB1, 0x83, 0xB1, 0x08,
  0x2A, 0x0E, 0x2C, 0x02, 0xD3, 0xEB,              // 01D9h xor bh, bh; mov bl, [83B1h]; mov cl, 8; sub cl, [22Ch]; shr bx, cl   unread high bits
  0x8A, 0x0E, 0x2C, 0x02,                          // 01E7h mov cl, [22Ch]                 bits gathered
  0x38, 0x0E, 0x2B, 0x02, 0x76, 0x10,              // 01EBh cmp [22Bh], cl; jbe 201h       enough?
  0xE8, 0x24, 0x00, 0xA2, 0xB1, 0x83, 0xD3, 0xE0,
  0x09, 0xC3, 0x80, 0xC1, 0x08, 0xE9, 0xEA, 0xFF,  // 01F1h call 218h; mov [83B1h], al; shl ax, cl; or bx, ax; add cl, 8; jmp 1EBh
  0x2A, 0x0E, 0x2B, 0x02, 0x88, 0x0E, 0x2C, 0x02,  // 0201h sub cl, [22Bh]; mov [22Ch], cl   bits left = gathered - width
  0x8A, 0x0E, 0x2B, 0x02, 0xBA, 0x01, 0x00, 0xD3,
  0xE2, 0x4A, 0x21, 0xD3, 0x89, 0xD8, 0xC3,        // 0209h mov cl, [22Bh]; mov dx, 1; shl dx, cl; dec dx; and bx, dx; mov ax, bx; ret
  // Fetch a stream byte into AX, stepping over sub-block length bytes.
  0xA0, 0x2D, 0x02, 0x84, 0xC0, 0x75, 0x01,        // 0218h mov al, [22Dh]; test al, al; jne 220h   bytes left in the block?
  0xAC,                                            // 021Fh lodsb                          AL = length of the next block
  0xFE, 0xC8, 0xA2, 0x2D, 0x02,                    // 0220h dec al; mov [22Dh], al
  0xAC, 0x30, 0xE4, 0xC3,                          // 0225h lodsb; xor ah, ah; ret
  // Variables with their start values.
  0x02, 0x01,                                      // 0229h dw 0102h                       next code
  0x09,                                            // 022Bh db 9                           code width
  0x00,                                            // 022Ch db 0                           bits left in the current byte
  0x00,                                            // 022Dh db 0                           bytes left in the sub-block
};
// clang-format on

}  // namespace lzwpack
