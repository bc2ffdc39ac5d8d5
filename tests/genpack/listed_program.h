// The generated program's fixed blocks as their instruction listings give
// their bytes, for a picture whose program has all four blocks. Slots that
// vary are negative: kData, kBss (the run-time addresses of "data" and
// "bss"), kRecords, kPaintStart and kTokenCount, each marking a 16-bit
// little-endian word (the second byte of a word is kHigh).
#pragma once

#include <cstdint>

namespace genpack_listing {

inline constexpr int kHigh = -1, kData = -2, kBss = -3, kRecords = -4, kPaintStart = -5,
                     kTokenCount = -6;

inline constexpr int kStartupCode[16] = {
    0xB0, 0x13,                        // 000              mov al, 13h
    0xCD, 0x10,                        // 002              int 10h
    0xBE, kData, kHigh,                // 004              mov si, address of "data"
    0xFC,                              // 007              cld
    0xBA, 0xC8, 0x03,                  // 008              mov dx, 3C8h
    0xB0, 0x01,                        // 00B              mov al, 1
    0xEE,                              // 00D              out dx, al
    0x30, 0xD2,                        // 00E              xor dl, dl
};

inline constexpr int kPaletteDecoder[87] = {
    0xBF, kBss, kHigh,                 // 010              mov di, address of "bss"
    0xBD, kRecords, kHigh,             // 013              mov bp, n
    0xE8, 0x14, 0x01,                  // 016 nextpal      call "testbit"
    0xBB, 0x02, 0x01,                  // 019              mov bx, 0102h
    0x74, 0x26,                        // 01C              jz "change"
    0xE8, 0x0C, 0x01,                  // 01E              call "testbit"
    0xBB, 0x03, 0x04,                  // 021              mov bx, 0403h
    0x74, 0x1E,                        // 024              jz "change"
    0xE8, 0x04, 0x01,                  // 026              call "testbit"
    0xBB, 0x01, 0x00,                  // 029              mov bx, 0001h
    0x74, 0x16,                        // 02C              jz "change"
    0xE8, 0xFC, 0x00,                  // 02E              call "testbit"
    0xBB, 0x04, 0x08,                  // 031              mov bx, 0804h
    0x74, 0x0E,                        // 034              jz "change"
    0x57,                              // 036              push di
    0xB1, 0x03,                        // 037              mov cl, 3
    0xB0, 0x06,                        // 039 next6        mov al, 6
    0xE8, 0xD5, 0x00,                  // 03B              call "getbits"
    0xAA,                              // 03E              stosb
    0xE2, 0xF8,                        // 03F              loop "next6"
    0x5F,                              // 041              pop di
    0xEB, 0x10,                        // 042              jmp short "storebits"
    0x57,                              // 044 change       push di
    0xB1, 0x03,                        // 045              mov cl, 3
    0x88, 0xD8,                        // 047 nextchange   mov al, bl
    0xE8, 0xC7, 0x00,                  // 049              call "getbits"
    0x28, 0xF8,                        // 04C              sub al, bh
    0x00, 0x05,                        // 04E              add [di], al
    0x47,                              // 050              inc di
    0xE2, 0xF4,                        // 051              loop "nextchange"
    0x5F,                              // 053              pop di
    0x52,                              // 054 storebits    push dx
    0xBA, 0xC9, 0x03,                  // 055              mov dx, 3C9h
    0x8A, 0x05,                        // 058              mov al, [di]
    0xEE,                              // 05A              out dx, al
    0x8A, 0x45, 0x01,                  // 05B              mov al, [di+1]
    0xEE,                              // 05E              out dx, al
    0x8A, 0x45, 0x02,                  // 05F              mov al, [di+2]
    0xEE,                              // 062              out dx, al
    0x5A,                              // 063              pop dx
    0x4D,                              // 064              dec bp
    0x75, 0xAF,                        // 065              jnz "nextpal"
};

inline constexpr int kTokenLoop[159] = {
    0x68, 0x00, 0xA0,                  // 000              push 0A000h
    0x07,                              // 003              pop es
    0xBF, kPaintStart, kHigh,          // 004              mov di, PaintStart
    0xBD, kTokenCount, kHigh,          // 007              mov bp, TokenCount
    0xB0, 0x02,                        // 00A next         mov al, 2
    0xE8, 0x9D, 0x00,                  // 00C              call "getbits"
    0x3C, 0x02,                        // 00F              cmp al, 2
    0x72, 0x5A,                        // 011              jb "copy"
    0x77, 0x05,                        // 013              ja "morecodes"
    0xE8, 0x92, 0x00,                  // 015              call "getbyte"
    0xEB, 0x1A,                        // 018              jmp "store"
    0xB0, 0x02,                        // 01A morecodes    mov al, 2
    0xE8, 0x8D, 0x00,                  // 01C              call "getbits"
    0x3C, 0x02,                        // 01F              cmp al, 2
    0x77, 0x32,                        // 021              ja "bwcopy"
    0x74, 0x27,                        // 023              je "bwcopyshort"
    0x48,                              // 025              dec ax
    0x74, 0x0F,                        // 026              je "copyadd"
    0xB0, 0x04,                        // 028              mov al, 4
    0xE8, 0x7F, 0x00,                  // 02A              call "getbits"
    0x04, 0x02,                        // 02D              add al, 2
    0x91,                              // 02F              xchg ax, cx
    0xE8, 0x77, 0x00,                  // 030              call "getbyte"
    0xF3, 0xAA,                        // 033              rep stosb
    0xEB, 0x62,                        // 035              jmp "done"
    0xB0, 0x03,                        // 037 copyadd      mov al, 3
    0xE8, 0x70, 0x00,                  // 039              call "getbits"
    0x2C, 0x02,                        // 03C              sub al, 2
    0x7C, 0x01,                        // 03E              jl "negadd"
    0x40,                              // 040              inc ax
    0x93,                              // 041 negadd       xchg ax, bx
    0xB0, 0x03,                        // 042              mov al, 3
    0xE8, 0x65, 0x00,                  // 044              call "getbits"
    0x05, 0x04, 0x00,                  // 047              add ax, 4
    0xEB, 0x35,                        // 04A              jmp "doadd"
    0xB0, 0x03,                        // 04C bwcopyshort  mov al, 3
    0xE8, 0x5B, 0x00,                  // 04E              call "getbits"
    0x04, 0x04,                        // 051              add al, 4
    0xEB, 0x06,                        // 053              jmp "dobwcopy"
    0xE8, 0x76, 0x00,                  // 055 bwcopy       call "getbitlen"
    0x05, 0x0C, 0x00,                  // 058              add ax, 12
    0x50,                              // 05B dobwcopy     push ax
    0xE8, 0x6F, 0x00,                  // 05C              call "getbitlen"
    0x89, 0xFB,                        // 05F              mov bx, di
    0x29, 0xC3,                        // 061              sub bx, ax
    0x59,                              // 063              pop cx
    0x26, 0x8A, 0x07,                  // 064 nextbwcopy   mov al, byte es:[bx]
    0x4B,                              // 067              dec bx
    0xAA,                              // 068              stosb
    0xE2, 0xF9,                        // 069              loop "nextbwcopy"
    0xEB, 0x2C,                        // 06B              jmp "done"
    0x48,                              // 06D copy         dec ax
    0x74, 0x09,                        // 06E              je "copylong"
    0xB0, 0x03,                        // 070              mov al, 3
    0xE8, 0x37, 0x00,                  // 072              call "getbits"
    0x04, 0x03,                        // 075              add al, 3
    0xEB, 0x06,                        // 077              jmp "docopy"
    0xE8, 0x52, 0x00,                  // 079 copylong     call "getbitlen"
    0x05, 0x0B, 0x00,                  // 07C              add ax, 11
    0x31, 0xDB,                        // 07F docopy       xor bx, bx
    0x53,                              // 081 doadd        push bx
    0x50,                              // 082              push ax
    0xE8, 0x48, 0x00,                  // 083              call "getbitlen"
    0x59,                              // 086              pop cx
    0x5B,                              // 087              pop bx
    0x52,                              // 088              push dx
    0x89, 0xDA,                        // 089              mov dx, bx
    0x93,                              // 08B              xchg ax, bx
    0x01, 0xCB,                        // 08C              add bx, cx
    0xF7, 0xDB,                        // 08E              neg bx
    0x26, 0x8A, 0x01,                  // 090 nextcopy     mov al, byte es:[bx + di]
    0x00, 0xD0,                        // 093              add al, dl
    0xAA,                              // 095              stosb
    0xE2, 0xF8,                        // 096              loop "nextcopy"
    0x5A,                              // 098              pop dx
    0x4D,                              // 099 done         dec bp
    0x74, 0x03,                        // 09A              je "exit"
    0xE9, 0x6B, 0xFF,                  // 09C              jmp "next"
};

inline constexpr int kBitRoutines[128] = {
    0x31, 0xC0,                        // 000 exit         xor ax, ax
    0xCD, 0x16,                        // 002              int 16h
    0xB8, 0x03, 0x00,                  // 004              mov ax, 3
    0xCD, 0x10,                        // 007              int 10h
    0xCD, 0x20,                        // 009              int 20h
    0xB0, 0x08,                        // 00B getbyte      mov al, 8
    0x51,                              // 00D getbits      push cx
    0x88, 0xC1,                        // 00E              mov cl, al
    0x30, 0xED,                        // 010              xor ch, ch
    0x31, 0xC0,                        // 012              xor ax, ax
    0xE3, 0x0F,                        // 014              jcxz "gotbits"
    0x08, 0xD2,                        // 016 nextbit      or dl, dl
    0x75, 0x05,                        // 018              jne "notempty"
    0x8A, 0x34,                        // 01A              mov dh, byte [si]
    0x46,                              // 01C              inc si
    0xF6, 0xD2,                        // 01D              not dl
    0xD1, 0xE2,                        // 01F notempty     shl dx, 1
    0xD1, 0xD0,                        // 021              rcl ax, 1
    0xE2, 0xF1,                        // 023              loop "nextbit"
    0x59,                              // 025 gotbits      pop cx
    0xC3,                              // 026              ret
    0xB0, 0x01,                        // 027 testbit      mov al, 1
    0xE8, 0xE1, 0xFF,                  // 029              call "getbits"
    0x08, 0xC0,                        // 02C              or al, al
    0xC3,                              // 02E              ret
    0xB0, 0x04,                        // 02F getbitlen    mov al, 4
    0xE8, 0xD9, 0xFF,                  // 031              call "getbits"
    0x88, 0xC1,                        // 034              mov cl, al
    0xBB, 0x01, 0x00,                  // 036              mov bx, 1
    0xD3, 0xE3,                        // 039              shl bx, cl
    0x4B,                              // 03B              dec bx
    0xE8, 0xCE, 0xFF,                  // 03C              call "getbits"
    0x01, 0xD8,                        // 03F              add ax, bx
    0xC3,                              // 041              ret
    0xE8, 0x00, 0x00,                  // 042 readtreenodes call "readtreenode"
    0xE8, 0xDF, 0xFF,                  // 045 readtreenode call "testbit"
    0xAA,                              // 048              stosb
    0x75, 0x05,                        // 049              jne "split"
    0xE8, 0xBD, 0xFF,                  // 04B              call "getbyte"
    0xAA,                              // 04E              stosb
    0xC3,                              // 04F              ret
    0x88, 0xD8,                        // 050 split        mov al, bl
    0xAA,                              // 052              stosb
    0x57,                              // 053              push di
    0x89, 0xDF,                        // 054              mov di, bx
    0xC1, 0xE7, 0x02,                  // 056              shl di, 2
    0x81, 0xC7, kBss, kHigh,           // 059              add di, offset "bss"
    0x43,                              // 05D              inc bx
    0xE8, 0xE1, 0xFF,                  // 05E              call "readtreenodes"
    0x5F,                              // 061              pop di
    0xC3,                              // 062              ret
    0x31, 0xC0,                        // 063 getcolor     xor ax, ax
    0x93,                              // 065 nextnode     xchg ax, bx
    0xD1, 0xE3,                        // 066              shl bx, 1
    0xE8, 0xBC, 0xFF,                  // 068              call "testbit"
    0x01, 0xC3,                        // 06B              add bx, ax
    0xD1, 0xE3,                        // 06D              shl bx, 1
    0x81, 0xC3, kBss, kHigh,           // 06F              add bx, offset "bss"
    0x8A, 0x47, 0x01,                  // 073              mov al, byte [bx + 1]
    0x80, 0x3F, 0x00,                  // 076              cmp byte [bx], 0
    0x75, 0xEA,                        // 079              jne "nextnode"
    0x3C, 0xD9,                        // 07B              cmp al, 0D9h
    0x74, 0x8C,                        // 07D              je "getbyte"
    0xC3,                              // 07F              ret
};

}  // namespace genpack_listing
