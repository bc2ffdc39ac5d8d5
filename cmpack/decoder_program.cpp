// The decoder's listing. Registers and memory while it runs (offsets in the
// program's segment, DS = CS):
//   A000h squash table, C002h stretch table (both built at start-up),
//   E100h/E300h/../EB00h one weight per node for inputs 0..5 (node 0's for
//   the left-byte decision), F000h/F200h/../FA00h the stretched input of
//   the current decision, F100h/F300h/../FB00h each input's counter segment
//   for the current position. Counters: segment CS + 3000h + j·2000h +
//   context·20h (input 3: CS + 1000h + its hash), word at 2·node.
//   ES = A000h, DI = the position; SI = 2·node; EBP = the next stream bit;
//   BL = 0 throughout (BH picks an input's weights);
//   in `decide` BX = 200h·input, CH = 0 or FFh for the bit, DI its error for
//   the weights.
#include "cmpack/decoder_program.h"

#include <algorithm>
#include <cstring>

namespace cmpack {

// clang-format off
constexpr std::array<DecoderRow, kDecoderRowCount> kDecoderRows = {{
    {0x100, 2, {0xB0, 0x13}, "start: mov al, 13h"},
    {0x102, 2, {0xCD, 0x10}, "int 10h"},
    {0x104, 3, {0x66, 0x31, 0xED}, "xor ebp, ebp"},
    {0x107, 6, {0x66, 0xBB, 0x00, 0x00, 0x00, 0x80}, "mov ebx, 80000000h"},
    {0x10D, 3, {0xBF, 0x00, 0xB0}, "mov di, SQUASH + 4096"},
    {0x110, 2, {0x89, 0xFE}, "mov si, di"},
    {0x112, 3, {0xB9, 0x01, 0x08}, "mov cx, 2049"},
    {0x115, 3, {0x66, 0x89, 0xD8}, "sq: mov eax, ebx"},
    {0x118, 4, {0x66, 0xC1, 0xE8, 0x10}, "shr eax, 16"},
    {0x11C, 1, {0xAB}, "stosw"},
    {0x11D, 2, {0xF7, 0xD8}, "neg ax"},
    {0x11F, 2, {0x89, 0x04}, "mov [si], ax"},
    {0x121, 3, {0x66, 0xF7, 0xE3}, "mul ebx"},
    {0x124, 5, {0x66, 0x0F, 0xAC, 0xD0, 0x18}, "shrd eax, edx, 24"},
    {0x129, 3, {0x66, 0x01, 0xC3}, "add ebx, eax"},
    {0x12C, 1, {0x4E}, "dec si"},
    {0x12D, 1, {0x4E}, "dec si"},
    {0x12E, 2, {0xE2, 0xE5}, "loop sq"},
    {0x130, 2, {0xB1, 0x08}, "mov cl, 8"},
    {0x132, 3, {0xB8, 0xFF, 0xF7}, "mov ax, -2049"},
    {0x135, 1, {0x46}, "st_next: inc si"},
    {0x136, 1, {0x46}, "inc si"},
    {0x137, 1, {0x40}, "inc ax"},
    {0x138, 4, {0x81, 0xFE, 0x00, 0xC0}, "st: cmp si, SQUASH + 2000h"},
    {0x13C, 2, {0x73, 0x04}, "jae st_emit"},
    {0x13E, 2, {0x39, 0x0C}, "cmp [si], cx"},
    {0x140, 2, {0x72, 0xF3}, "jb st_next"},
    {0x142, 1, {0xAB}, "st_emit: stosw"},
    {0x143, 3, {0x83, 0xC1, 0x10}, "add cx, 16"},
    {0x146, 2, {0x73, 0xF0}, "jnc st"},
    {0x148, 2, {0xB5, 0x07}, "mov ch, 7"},
    {0x14A, 3, {0xB8, 0x00, 0x18}, "mov ax, W0"},
    {0x14D, 2, {0xF3, 0xAB}, "rep stosw"},
    {0x14F, 2, {0x8C, 0xCA}, "mov dx, cs"},
    {0x151, 2, {0xB3, 0x08}, "mov bl, 8"},
    {0x153, 3, {0x80, 0xC6, 0x10}, "fill: add dh, 10h"},
    {0x156, 2, {0x8E, 0xC2}, "mov es, dx"},
    {0x158, 2, {0xB5, 0x80}, "mov ch, 80h"},
    {0x15A, 2, {0x89, 0xC8}, "mov ax, cx"},
    {0x15C, 2, {0xF3, 0xAB}, "rep stosw"},
    {0x15E, 2, {0xFE, 0xCB}, "dec bl"},
    {0x160, 2, {0x75, 0xF1}, "jnz fill"},
    {0x162, 3, {0x68, 0x00, 0xA0}, "push 0A000h"},
    {0x165, 1, {0x07}, "pop es"},
    {0x166, 3, {0xBF, 0x00, 0xFD}, "mov di, START"},
    {0x169, 1, {0x57}, "push di"},
    {0x16A, 2, {0x8C, 0xCA}, "pix: mov dx, cs"},
    {0x16C, 3, {0x80, 0xC6, 0x30}, "add dh, 30h"},
    {0x16F, 2, {0xB7, 0xF1}, "mov bh, SEGMENTS >> 8"},
    {0x171, 3, {0x8D, 0x75, 0xFF}, "lea si, [di-1]"},
    {0x174, 3, {0xE8, 0x78, 0x00}, "call ctx"},
    {0x177, 4, {0x8D, 0xB5, 0xC0, 0xFE}, "lea si, [di-320]"},
    {0x17B, 3, {0xE8, 0x71, 0x00}, "call ctx"},
    {0x17E, 1, {0x46}, "inc si"},
    {0x17F, 3, {0xE8, 0x6D, 0x00}, "call ctx"},
    {0x182, 3, {0x80, 0xEE, 0x80}, "sub dh, 80h"},
    {0x185, 2, {0x89, 0x17}, "mov [bx], dx"},
    {0x187, 2, {0xB1, 0x00}, "mov cl, JSHIFT"},
    {0x189, 4, {0x26, 0x8A, 0x45, 0xFF}, "mov al, [es:di-1]"},
    {0x18D, 4, {0x26, 0x8A, 0x64, 0xFF}, "mov ah, [es:si-1]"},
    {0x191, 2, {0xD2, 0xE8}, "shr al, cl"},
    {0x193, 2, {0xD2, 0xEC}, "shr ah, cl"},
    {0x195, 4, {0x69, 0xC0, 0x35, 0x9E}, "hash1: imul ax, ax, 9E35h"},
    {0x199, 4, {0x26, 0x8A, 0x54, 0x00}, "mov dl, [es:byte si+JTHIRD+319]"},
    {0x19D, 2, {0xD2, 0xEA}, "shr dl, cl"},
    {0x19F, 2, {0x30, 0xD0}, "xor al, dl"},
    {0x1A1, 4, {0x69, 0xC0, 0x4B, 0x6F}, "imul ax, ax, 6F4Bh"},
    {0x1A5, 4, {0x26, 0x8A, 0x55, 0x01}, "db 26h, 8Ah, JFOURTH_MODRM, JFOURTH_DISP ; mov dl, [es:di+1] or [es:si-2]"},
    {0x1A9, 2, {0xD2, 0xEA}, "shr dl, cl"},
    {0x1AB, 2, {0x30, 0xD0}, "xor al, dl"},
    {0x1AD, 4, {0xF7, 0x26, 0x97, 0x01}, "mul word [hash1+2]"},
    {0x1B1, 4, {0x81, 0xE2, 0xFF, 0x1F}, "and dx, 1FFFh"},
    {0x1B5, 2, {0x01, 0x17}, "add [bx], dx"},
    {0x1B7, 3, {0xBE, 0x02, 0x00}, "mov si, NODE0"},
    {0x1BA, 3, {0xE8, 0x44, 0x00}, "bit: call decide"},
    {0x1BD, 3, {0x83, 0xD6, 0x00}, "adc si, 0"},
    {0x1C0, 2, {0xD1, 0xE6}, "shl si, 1"},
    {0x1C2, 4, {0x81, 0xFE, 0x00, 0x02}, "cmp si, 200h"},
    {0x1C6, 2, {0x72, 0xF2}, "jb bit"},
    {0x1C8, 1, {0x96}, "xchg ax, si"},
    {0x1C9, 2, {0xD1, 0xE8}, "shr ax, 1"},
    {0x1CB, 1, {0xAA}, "store: stosb"},
    {0x1CC, 4, {0x81, 0xFF, 0x00, 0xFA}, "cmp di, 0FA00h"},
    {0x1D0, 2, {0x75, 0x98}, "jne pix"},
    {0x1D2, 3, {0xBA, 0xC8, 0x03}, "mov dx, 3C8h"},
    {0x1D5, 2, {0x31, 0xC0}, "xor ax, ax"},
    {0x1D7, 1, {0xEE}, "out dx, al"},
    {0x1D8, 1, {0x42}, "inc dx"},
    {0x1D9, 1, {0x5E}, "pop si"},
    {0x1DA, 1, {0x06}, "push es"},
    {0x1DB, 1, {0x1F}, "pop ds"},
    {0x1DC, 3, {0x8A, 0x44, 0xFD}, "pal: mov al, [si-3]"},
    {0x1DF, 2, {0x02, 0x04}, "add al, [si]"},
    {0x1E1, 2, {0x88, 0x04}, "mov [si], al"},
    {0x1E3, 1, {0xEE}, "out dx, al"},
    {0x1E4, 1, {0x46}, "inc si"},
    {0x1E5, 2, {0x75, 0xF5}, "jnz pal"},
    {0x1E7, 2, {0xCD, 0x16}, "int 16h"},
    {0x1E9, 3, {0xB8, 0x03, 0x00}, "mov ax, 3"},
    {0x1EC, 2, {0xCD, 0x10}, "int 10h"},
    {0x1EE, 1, {0xC3}, "ret"},
    {0x1EF, 4, {0x26, 0x0F, 0xB6, 0x04}, "ctx: movzx ax, byte [es:si]"},
    {0x1F3, 3, {0xC1, 0xE0, 0x05}, "shl ax, 5"},
    {0x1F6, 2, {0x01, 0xD0}, "add ax, dx"},
    {0x1F8, 2, {0x89, 0x07}, "mov [bx], ax"},
    {0x1FA, 3, {0x80, 0xC6, 0x20}, "add dh, 20h"},
    {0x1FD, 3, {0x80, 0xC7, 0x02}, "add bh, 2"},
    {0x200, 1, {0xC3}, "ret"},
    {0x201, 1, {0x57}, "decide: push di"},
    {0x202, 3, {0x66, 0x31, 0xC9}, "xor ecx, ecx"},
    {0x205, 2, {0xB7, 0x06}, "mov bh, LAST"},
    {0x207, 4, {0x8E, 0xA7, 0x00, 0xF1}, "pr: mov fs, [bx+SEGMENTS]"},
    {0x20B, 3, {0x64, 0x8B, 0x3C}, "mov di, [fs:si]"},
    {0x20E, 3, {0xC1, 0xEF, 0x04}, "shr di, 4"},
    {0x211, 2, {0x01, 0xFF}, "add di, di"},
    {0x213, 6, {0x66, 0x0F, 0xBF, 0x85, 0x02, 0xC0}, "movsx eax, word [di+STRETCH]"},
    {0x219, 4, {0x89, 0x87, 0x00, 0xF0}, "mov [bx+STRETCHED], ax"},
    {0x21D, 6, {0x66, 0x0F, 0xBF, 0x90, 0x00, 0xE1}, "movsx edx, word [bx+si+WEIGHTS]"},
    {0x223, 4, {0x66, 0x0F, 0xAF, 0xC2}, "imul eax, edx"},
    {0x227, 3, {0x66, 0x01, 0xC1}, "add ecx, eax"},
    {0x22A, 3, {0x80, 0xEF, 0x02}, "sub bh, 2"},
    {0x22D, 2, {0x79, 0xD8}, "jns pr"},
    {0x22F, 4, {0x66, 0xC1, 0xF9, 0x0E}, "sar ecx, 14"},
    {0x233, 1, {0x91}, "xchg ax, cx"},
    {0x234, 5, {0x26, 0x8B, 0x94, 0x00, 0xFA}, "mov dx, [es:si+BIAS]"},
    {0x239, 3, {0xC1, 0xFA, 0x05}, "sar dx, 5"},
    {0x23C, 2, {0x01, 0xD0}, "add ax, dx"},
    {0x23E, 3, {0x80, 0xC4, 0x08}, "add ah, 8"},
    {0x241, 3, {0xF6, 0xC4, 0xF0}, "test ah, 0F0h"},
    {0x244, 2, {0x74, 0x07}, "jz inrange"},
    {0x246, 1, {0x99}, "cwd"},
    {0x247, 2, {0xF7, 0xD2}, "not dx"},
    {0x249, 3, {0xC1, 0xEA, 0x04}, "shr dx, 4"},
    {0x24C, 1, {0x92}, "xchg ax, dx"},
    {0x24D, 2, {0x01, 0xC0}, "inrange: add ax, ax"},
    {0x24F, 1, {0x97}, "xchg ax, di"},
    {0x250, 4, {0x8B, 0x85, 0x00, 0xA0}, "mov ax, [di+SQUASH]"},
    {0x254, 2, {0x89, 0xC7}, "mov di, ax"},
    {0x256, 4, {0xF7, 0x26, 0xD4, 0x02}, "mul word [range]"},
    {0x25A, 3, {0xA1, 0xD6, 0x02}, "mov ax, [value]"},
    {0x25D, 2, {0x29, 0xD0}, "sub ax, dx"},
    {0x25F, 2, {0x72, 0x09}, "jc one"},
    {0x261, 3, {0xA3, 0xD6, 0x02}, "mov [value], ax"},
    {0x264, 4, {0x29, 0x16, 0xD4, 0x02}, "sub [range], dx"},
    {0x268, 2, {0xEB, 0x04}, "jmp short done"},
    {0x26A, 4, {0x89, 0x16, 0xD4, 0x02}, "one: mov [range], dx"},
    {0x26E, 2, {0x18, 0xED}, "done: sbb ch, ch"},
    {0x270, 1, {0x97}, "xchg ax, di"},
    {0x271, 2, {0xF7, 0xD0}, "not ax"},
    {0x273, 1, {0xF5}, "cmc"},
    {0x274, 2, {0xD1, 0xD8}, "rcr ax, 1"},
    {0x276, 1, {0x97}, "xchg ax, di"},
    {0x277, 2, {0xB7, 0x06}, "mov bh, LAST"},
    {0x279, 4, {0x8B, 0x87, 0x00, 0xF0}, "up: mov ax, [bx+STRETCHED]"},
    {0x27D, 2, {0xF7, 0xEF}, "imul di"},
    {0x27F, 4, {0x0F, 0xAC, 0xD0, 0x0C}, "shrd ax, dx, RATE"},
    {0x283, 4, {0x01, 0x80, 0x00, 0xE1}, "add [bx+si+WEIGHTS], ax"},
    {0x287, 4, {0x8E, 0xA7, 0x00, 0xF1}, "mov fs, [bx+SEGMENTS]"},
    {0x28B, 3, {0x64, 0x8B, 0x04}, "mov ax, [fs:si]"},
    {0x28E, 2, {0x88, 0xC1}, "mov cl, al"},
    {0x290, 3, {0x80, 0xE1, 0x03}, "and cl, 3"},
    {0x293, 3, {0x0F, 0xBE, 0xD5}, "movsx dx, ch"},
    {0x296, 2, {0x29, 0xC2}, "sub dx, ax"},
    {0x298, 2, {0xD1, 0xDA}, "rcr dx, 1"},
    {0x29A, 2, {0xD3, 0xFA}, "sar dx, cl"},
    {0x29C, 2, {0x11, 0xD0}, "adc ax, dx"},
    {0x29E, 2, {0x24, 0xFC}, "and al, 0FCh"},
    {0x2A0, 3, {0x80, 0xF9, 0x03}, "cmp cl, 3"},
    {0x2A3, 3, {0x80, 0xD1, 0x00}, "adc cl, 0"},
    {0x2A6, 2, {0x08, 0xC8}, "or al, cl"},
    {0x2A8, 3, {0x64, 0x89, 0x04}, "mov [fs:si], ax"},
    {0x2AB, 3, {0x80, 0xEF, 0x02}, "sub bh, 2"},
    {0x2AE, 2, {0x79, 0xC9}, "jns up"},
    {0x2B0, 3, {0xC1, 0xFF, 0x05}, "sar di, 5"},
    {0x2B3, 5, {0x26, 0x01, 0xBC, 0x00, 0xFA}, "add [es:si+BIAS], di"},
    {0x2B8, 1, {0x5F}, "pop di"},
    {0x2B9, 4, {0xD1, 0x26, 0xD4, 0x02}, "norm: shl word [range], 1"},
    {0x2BD, 2, {0x72, 0x0E}, "jc normed"},
    {0x2BF, 6, {0x66, 0x0F, 0xA3, 0x2E, 0xD8, 0x02}, "bt [stream], ebp"},
    {0x2C5, 4, {0xD1, 0x16, 0xD6, 0x02}, "rcl word [value], 1"},
    {0x2C9, 2, {0x66, 0x45}, "inc ebp"},
    {0x2CB, 2, {0xEB, 0xEC}, "jmp norm"},
    {0x2CD, 4, {0xD1, 0x1E, 0xD4, 0x02}, "normed: rcr word [range], 1"},
    {0x2D1, 2, {0x00, 0xED}, "add ch, ch"},
    {0x2D3, 1, {0xC3}, "ret"},
    {0x2D4, 2, {0x01, 0x00}, "range: dw 1"},
    {0x2D6, 2, {0x00, 0x00}, "value: dw 0"},
}};

constexpr std::array<DecoderRow, kFlagRowCount> kFlagRows = {{
    {0x2D8, 3, {0xBE, 0x02, 0x00}, "flag: mov si, NODE0"},
    {0x2DB, 4, {0x26, 0x8A, 0x4D, 0xFF}, "mov cl, [es:di-1]"},
    {0x2DF, 5, {0x26, 0x8A, 0xAD, 0xC0, 0xFE}, "mov ch, [es:di-320]"},
    {0x2E4, 4, {0x26, 0x8A, 0x75, 0xFE}, "mov dh, [es:di-2]"},
    {0x2E8, 2, {0x38, 0xE9}, "cmp cl, ch"},
    {0x2EA, 1, {0x9F}, "lahf"},
    {0x2EB, 3, {0xC0, 0xE4, 0x02}, "shl ah, 2"},
    {0x2EE, 2, {0xD0, 0xD2}, "rcl dl, 1"},
    {0x2F0, 5, {0x26, 0x3A, 0x8D, 0xC1, 0xFE}, "cmp cl, [es:di-319]"},
    {0x2F5, 1, {0x9F}, "lahf"},
    {0x2F6, 3, {0xC0, 0xE4, 0x02}, "shl ah, 2"},
    {0x2F9, 2, {0xD0, 0xD2}, "rcl dl, 1"},
    {0x2FB, 5, {0x26, 0x3A, 0x8D, 0xBF, 0xFE}, "cmp cl, [es:di-321]"},
    {0x300, 1, {0x9F}, "lahf"},
    {0x301, 3, {0xC0, 0xE4, 0x02}, "shl ah, 2"},
    {0x304, 2, {0xD0, 0xD2}, "rcl dl, 1"},
    {0x306, 2, {0x38, 0xF1}, "cmp cl, dh"},
    {0x308, 1, {0x9F}, "lahf"},
    {0x309, 3, {0xC0, 0xE4, 0x02}, "shl ah, 2"},
    {0x30C, 2, {0xD0, 0xD2}, "rcl dl, 1"},
    {0x30E, 5, {0x26, 0x3A, 0xAD, 0xC1, 0xFE}, "cmp ch, [es:di-319]"},
    {0x313, 1, {0x9F}, "lahf"},
    {0x314, 3, {0xC0, 0xE4, 0x02}, "shl ah, 2"},
    {0x317, 2, {0xD0, 0xD2}, "rcl dl, 1"},
    {0x319, 5, {0x26, 0x3A, 0xAD, 0xBF, 0xFE}, "cmp ch, [es:di-321]"},
    {0x31E, 1, {0x9F}, "lahf"},
    {0x31F, 3, {0xC0, 0xE4, 0x02}, "shl ah, 2"},
    {0x322, 2, {0xD0, 0xD2}, "rcl dl, 1"},
    {0x324, 5, {0x26, 0x3A, 0xB5, 0xBF, 0xFE}, "cmp dh, [es:di-321]"},
    {0x329, 1, {0x9F}, "lahf"},
    {0x32A, 3, {0xC0, 0xE4, 0x02}, "shl ah, 2"},
    {0x32D, 2, {0xD0, 0xD2}, "rcl dl, 1"},
    {0x32F, 5, {0x26, 0x3A, 0xB5, 0xC1, 0xFE}, "cmp dh, [es:di-319]"},
    {0x334, 1, {0x9F}, "lahf"},
    {0x335, 3, {0xC0, 0xE4, 0x02}, "shl ah, 2"},
    {0x338, 2, {0xD0, 0xD2}, "rcl dl, 1"},
    {0x33A, 3, {0x0F, 0xB6, 0xC2}, "movzx ax, dl"},
    {0x33D, 3, {0xC1, 0xE0, 0x05}, "shl ax, 5"},
    {0x340, 2, {0x8C, 0xCA}, "mov dx, cs"},
    {0x342, 3, {0x80, 0xC6, 0x50}, "add dh, 50h"},
    {0x345, 2, {0x01, 0xD0}, "add ax, dx"},
    {0x347, 4, {0x87, 0x06, 0x00, 0xF3}, "xchg ax, [SEG1]"},
    {0x34B, 1, {0x50}, "push ax"},
    {0x34C, 2, {0x31, 0xF6}, "xor si, si"},
    {0x34E, 3, {0xE8, 0xB0, 0xFE}, "call decide"},
    {0x351, 4, {0x8F, 0x06, 0x00, 0xF3}, "pop word [SEG1]"},
    {0x355, 2, {0x73, 0x08}, "jnc tree"},
    {0x357, 1, {0x58}, "pop ax"},
    {0x358, 4, {0x26, 0x8A, 0x45, 0xFF}, "mov al, [es:di-1]"},
    {0x35C, 3, {0xE9, 0x6C, 0xFE}, "jmp store"},
    {0x35F, 3, {0xBE, 0x02, 0x00}, "tree: mov si, NODE0"},
    {0x362, 1, {0xC3}, "ret"},
}};


constexpr std::array<DecoderRow, kSwapRowCount> kSwapRows = {{
    {0x000, 3, {0xA1, 0x00, 0xF7}, "swap: mov ax, [SEGMENTS + 600h]"},
    {0x003, 4, {0x87, 0x06, 0x00, 0xF3}, "xchg ax, [SEGMENTS + 200h * HASHSLOT]"},
    {0x007, 3, {0xA3, 0x00, 0xF7}, "mov [SEGMENTS + 600h], ax"},
}};

constexpr std::array<DecoderRow, kSwapEndRowCount> kSwapEndRows = {{
    {0x000, 3, {0xBE, 0x02, 0x00}, "mov si, NODE0"},
    {0x003, 1, {0xC3}, "ret"},
}};

constexpr std::array<DecoderRow, kSixRowCount> kSixRows = {{
    {0x000, 4, {0x26, 0x8A, 0x65, 0xFF}, "six: mov ah, [es:di-1]"},
    {0x004, 5, {0x26, 0x8A, 0x85, 0xC0, 0xFE}, "mov al, [es:di-320]"},
    {0x009, 6, {0x26, 0x0F, 0xB6, 0x95, 0xBF, 0xFE}, "movzx dx, byte [es:di-321]"},
    {0x00F, 3, {0xC1, 0xE2, 0x04}, "shl dx, 4"},
    {0x012, 2, {0x31, 0xD0}, "xor ax, dx"},
    {0x014, 4, {0xF7, 0x26, 0x97, 0x01}, "mul word [hash1+2]"},
    {0x018, 4, {0x81, 0xE2, 0xFF, 0x0F}, "and dx, 0FFFh"},
    {0x01C, 2, {0x8C, 0xC8}, "mov ax, cs"},
    {0x01E, 3, {0x80, 0xC4, 0x60}, "add ah, 60h"},
    {0x021, 2, {0x01, 0xC2}, "add dx, ax"},
    {0x023, 4, {0x89, 0x16, 0x00, 0xFB}, "mov [SEG5], dx"},
}};

constexpr std::array<DecoderRow, kPairRowCount> kPairRows = {{
    {0x000, 4, {0x26, 0x8A, 0x45, 0xFE}, "pair: mov al, [es:di-2]"},
    {0x004, 4, {0x26, 0x8A, 0x65, 0xFF}, "mov ah, [es:di-1]"},
    {0x008, 4, {0xF7, 0x26, 0x97, 0x01}, "mul word [hash1+2]"},
    {0x00C, 4, {0x81, 0xE2, 0xFF, 0x0F}, "and dx, 0FFFh"},
    {0x010, 2, {0x8C, 0xC8}, "mov ax, cs"},
    {0x012, 3, {0x80, 0xC4, 0x40}, "add ah, 40h"},
    {0x015, 2, {0x01, 0xC2}, "add dx, ax"},
    {0x017, 4, {0x89, 0x16, 0x00, 0xF9}, "mov [SEG4], dx"},
    {0x01B, 3, {0xBE, 0x02, 0x00}, "mov si, NODE0"},
    {0x01E, 1, {0xC3}, "ret"},
}};
// clang-format on

namespace {

template <std::size_t N>
constexpr bool RowsAreContiguous(const std::array<DecoderRow, N>& rows, std::uint16_t from,
                                 std::size_t bytes) {
  std::uint16_t at = from;
  for (const DecoderRow& r : rows) {
    if (r.offset != at || r.size == 0 || r.size > r.bytes.size()) return false;
    at = static_cast<std::uint16_t>(at + r.size);
  }
  return at == from + bytes;
}
static_assert(RowsAreContiguous(kDecoderRows, kLoadOffset, kDecoderBytes),
              "decoder rows must follow each other up to the stream");
static_assert(RowsAreContiguous(kFlagRows, kLoadOffset + kDecoderBytes, kFlagBytes),
              "the rows of `flag` follow the decoder's");
static_assert(RowsAreContiguous(kSwapRows, 0, kSwapBytes));
static_assert(RowsAreContiguous(kSwapEndRows, 0, kSwapEndBytes));
static_assert(RowsAreContiguous(kSixRows, 0, kSixBytes));
static_assert(RowsAreContiguous(kPairRows, 0, kPairBytes));

constexpr bool SameText(const char* a, const char* b) {
  while (*a && *a == *b) ++a, ++b;
  return *a == *b;
}
template <std::size_t N>
constexpr const DecoderRow* RowOf(const std::array<DecoderRow, N>& rows, const char* text) {
  for (const DecoderRow& r : rows)
    if (SameText(r.text, text)) return &r;
  return nullptr;
}
// The word (or byte) that ends the row whose text is `text`.
constexpr unsigned ImmediateOf(const char* text, unsigned size) {
  const DecoderRow* r = RowOf(kDecoderRows, text);
  if (!r) r = RowOf(kFlagRows, text);
  if (!r) r = RowOf(kPairRows, text);
  if (!r) r = RowOf(kSixRows, text);
  if (!r) return ~0u;
  return size == 1 ? r->bytes[r->size - 1] : r->bytes[r->size - 2] | r->bytes[r->size - 1] << 8;
}
// The format's constants where the rows spell them.
static_assert(ImmediateOf("add dh, 30h", 1) == kNeighbourSegmentsAbove >> 8);
static_assert(ImmediateOf("sub dh, 80h", 1) ==
              ((kNeighbourSegmentsAbove + kNeighbourInputs * kInputSegmentStride -
                kCounterSegmentsAbove) >>
               8));
static_assert(ImmediateOf("hash1: imul ax, ax, 9E35h", 2) == kJointHashFirst);
static_assert(ImmediateOf("imul ax, ax, 6F4Bh", 2) == kJointHashThird);
static_assert(ImmediateOf("and dx, 1FFFh", 2) == kJointHashMask);
static_assert(ImmediateOf("and dx, 0FFFh", 2) == kPairHashMask);
static_assert(ImmediateOf("add ah, 40h", 1) == kPairSegmentsAbove >> 8);
static_assert(ImmediateOf("add ah, 60h", 1) == kSixthSegmentsAbove >> 8);
static_assert(ImmediateOf("shl dx, 4", 1) == kSixthShift);
static_assert(ImmediateOf("mov [SEG5], dx", 2) == kInputSegments + 0x200 * kPairInputs);
static_assert(ImmediateOf("mov [SEG4], dx", 2) == kInputSegments + 0x200 * kInputs);
static_assert(ImmediateOf("mov dx, [es:si+BIAS]", 2) == kBiasTable);
static_assert(ImmediateOf("add [es:si+BIAS], di", 2) == kBiasTable);
static_assert(ImmediateOf("sar dx, 5", 1) == kBiasScaleShift);
static_assert(ImmediateOf("sar di, 5", 1) == kBiasShift);
static_assert(static_cast<std::int8_t>(ImmediateOf("pair: mov al, [es:di-2]", 1)) == kLeftLeft);
static_assert(ImmediateOf("mov bh, SEGMENTS >> 8", 1) == kInputSegments >> 8);
static_assert(ImmediateOf("pr: mov fs, [bx+SEGMENTS]", 2) == kInputSegments);
static_assert(ImmediateOf("xchg ax, [SEG1]", 2) == kInputSegments + 0x200 * kPatternInput);
static_assert(ImmediateOf("add dh, 50h", 1) ==
              (kNeighbourSegmentsAbove + kPatternInput * kInputSegmentStride) >> 8);
static_assert(RowOf(kFlagRows, "flag: mov si, NODE0")->offset == kFlagEntry);
// The pattern's compares, in the order of kEqualPairs: L, A and LL are held
// in CL, CH and DH, the others read where they lie.
constexpr const char* kPatternCompares[kEqualPairCount] = {
    "cmp cl, ch",          "cmp cl, [es:di-319]", "cmp cl, [es:di-321]", "cmp cl, dh",
    "cmp ch, [es:di-319]", "cmp ch, [es:di-321]", "cmp dh, [es:di-321]", "cmp dh, [es:di-319]"};
constexpr bool PatternFollowsThePairs() {
  unsigned k = 0;
  for (const DecoderRow& r : kFlagRows)
    if (r.text[0] == 'c' && r.text[1] == 'm' && r.text[2] == 'p') {
      if (k >= kEqualPairCount || !SameText(r.text, kPatternCompares[k])) return false;
      ++k;
    }
  return k == kEqualPairCount && kEqualPairs[0][0] == -1 && kEqualPairs[0][1] == -320 &&
         kEqualPairs[1][1] == -319 && kEqualPairs[2][1] == -321 && kEqualPairs[3][1] == -2 &&
         kEqualPairs[4][0] == -320 && kEqualPairs[6][0] == -2 && kEqualPairs[7][1] == -319;
}
static_assert(PatternFollowsThePairs());

// Writes the low site.size bytes of value, lowest first, and drops the rest. Site offsets count
// from the program's segment, so the load offset of 100h is taken off to index the code. The site
// must lie inside the code built so far, which is why the rows of pair are appended before they
// are patched.
void Put(std::vector<std::uint8_t>& code, const PatchSite& site, unsigned value) {
  for (unsigned k = 0; k < site.size; ++k)
    code[site.offset - kLoadOffset + k] = static_cast<std::uint8_t>(value >> (8 * k));
}

// The hash's fourth byte is read by `mov dl, [es:...]`; its ModRM byte and
// 8-bit displacement are the field: [di+1] for the byte to the right, [si−2]
// (SI is the above-right offset there) for above left.
constexpr std::uint16_t kRightOperand = 0x0155;
// The low byte lands first in memory: FE54h is stored as ModRM 54h, then displacement FEh, which
// is -2.
constexpr std::uint16_t kAboveLeftOperand = 0xFE54;
// Whatever is not kRight is coded as above left, so a configuration must hold one of those two.
// ReadSettings calls this for both values to turn an operand back into its offset.
unsigned FourthOperand(std::int16_t fourth) {
  return fourth == kRight ? kRightOperand : kAboveLeftOperand;
}

constexpr unsigned kCallOpcode = 0xE8;  // call rel16

// BH's first value in the decision's loops over the inputs: 2 per input.
constexpr unsigned LastInputField(unsigned inputs) { return 2 * (inputs - 1); }

// The inverse of Put. The result is not sign-extended, so callers cast fields that can be
// negative. It does not test the length, which ReadSettings checks beforehand.
unsigned Get(std::span<const std::uint8_t> code, const PatchSite& site) {
  unsigned v = 0;
  for (unsigned k = 0; k < site.size; ++k)
    v |= unsigned{code[site.offset - kLoadOffset + k]} << (8 * k);
  return v;
}

}  // namespace

namespace {

template <std::size_t N>
void Append(std::vector<std::uint8_t>& code, const std::array<DecoderRow, N>& rows) {
  for (const DecoderRow& r : rows)
    code.insert(code.end(), r.bytes.begin(), r.bytes.begin() + r.size);
}

// Where the routines of `config` start (offsets as loaded; 0 for a routine
// it has not), the call of the decoder and the one in `flag`, and the
// sites of the first node (the ones not replaced by a call all hold it).
struct Layout {
  std::uint16_t swap = 0, six = 0, pair = 0;
  std::uint16_t called = 0;     // by the decoder; 0: `mov si, NODE0` in place
  std::uint16_t flagCalls = 0;  // by `flag`; 0: `mov si, NODE0` in place
  std::vector<PatchSite> firstNode;
};
PatchSite Shifted(const PatchSite& site, std::uint16_t routine) {
  return {static_cast<std::uint16_t>(routine + site.offset), site.size, site.field};
}
Layout LayoutOf(const Config& config) {
  Layout l;
  const bool pair = config.inputs > kInputs;
  const bool six = config.inputs > kPairInputs;
  const bool swap = config.hashSlot != kHashSlot;
  std::uint16_t at = kLoadOffset + kDecoderBytes + (config.leftFlag ? kFlagBytes : 0);
  if (swap) {
    l.swap = at;
    at += kSwapBytes + (pair ? 0 : kSwapEndBytes);
  }
  if (six) {
    l.six = at;
    at += kSixBytes;
  }
  if (pair) l.pair = at;
  const std::uint16_t next = swap ? l.swap : six ? l.six : l.pair;
  l.called = config.leftFlag ? kFlagEntry : next;
  if (config.leftFlag) l.flagCalls = next;
  if (!l.called) l.firstNode.push_back(kFirstNodeSite);
  if (config.leftFlag && !l.flagCalls) l.firstNode.push_back(kFlagFirstNodeSite);
  if (config.leftFlag) l.firstNode.push_back(kFlagTreeNodeSite);
  if (swap && !pair) l.firstNode.push_back(Shifted(kSwapEndFirstNodeSite, l.swap + kSwapBytes));
  if (pair) l.firstNode.push_back(Shifted(kPairFirstNodeSite, l.pair));
  return l;
}

void PutCall(std::vector<std::uint8_t>& code, const PatchSite& site, std::uint16_t target) {
  Put(code, site, kCallOpcode | (target - (site.offset + site.size)) << 8);
}

}  // namespace

std::vector<std::uint8_t> DecoderFor(unsigned paletteEntries, const Config& config) {
  std::vector<std::uint8_t> code;
  code.reserve(DecoderBytes(config));
  Append(code, kDecoderRows);
  const Layout layout = LayoutOf(config);
  if (config.leftFlag) Append(code, kFlagRows);
  if (layout.swap) {
    Append(code, kSwapRows);
    if (!layout.pair) Append(code, kSwapEndRows);
    Put(code, Shifted(kSwapSlotSite, layout.swap), kInputSegments + kInputStride * config.hashSlot);
  }
  if (layout.six) Append(code, kSixRows);
  if (layout.pair) Append(code, kPairRows);
  if (layout.called) PutCall(code, kRoutineCallSite, layout.called);
  if (layout.flagCalls) PutCall(code, kFlagRoutineCallSite, layout.flagCalls);
  Put(code, kStartWeightSite, static_cast<std::uint16_t>(config.startWeight));
  for (const PatchSite& s : kFirstPositionSites) Put(code, s, FirstPosition(paletteEntries));
  Put(code, kMixerShiftSite, config.mixerShift);
  Put(code, kJointShiftSite, config.jointShift);
  // Its byte is addressed from the above-right one.
  Put(code, kJointThirdSite, static_cast<std::uint8_t>(config.jointThird - kAboveRight));
  Put(code, kJointFourthSite, FourthOperand(config.jointFourth));
  for (const PatchSite& s : layout.firstNode) Put(code, s, 2 * FirstNode(config.bitsPerSymbol));
  for (const PatchSite& s : kLastInputSites) Put(code, s, LastInputField(config.inputs));
  Put(code, kStreamSite, static_cast<unsigned>(kLoadOffset + code.size()));
  return code;
}

bool ReadSettings(std::span<const std::uint8_t> program, DecoderSettings* settings) {
  if (program.size() < kDecoderBytes) return false;
  const unsigned first = Get(program, kFirstPositionSites[0]);
  const unsigned paletteBytes = kVideoSegmentBytes - first;
  if (first == 0 || paletteBytes % kChannels != 0 || paletteBytes / kChannels > 256) return false;
  for (const PatchSite& s : kFirstPositionSites)
    if (Get(program, s) != first) return false;
  Config config;
  const unsigned shift = Get(program, kMixerShiftSite);
  if (shift < kMinMixerShift || shift > kMaxMixerShift) return false;
  config.mixerShift = static_cast<std::uint8_t>(shift);
  config.startWeight = static_cast<std::int16_t>(Get(program, kStartWeightSite));
  const unsigned joint = Get(program, kJointShiftSite);
  if (joint > kMaxJointShift) return false;
  config.jointShift = static_cast<std::uint8_t>(joint);
  const auto third = static_cast<std::int16_t>(
      kAboveRight + static_cast<std::int8_t>(Get(program, kJointThirdSite)));
  if (third != kAboveRight && third != kAboveLeft) return false;
  config.jointThird = third;
  const unsigned operand = Get(program, kJointFourthSite);
  if (operand == FourthOperand(kRight))
    config.jointFourth = kRight;
  else if (operand == FourthOperand(kAboveLeft))
    config.jointFourth = kAboveLeft;
  else
    return false;
  // LAST says how many inputs are mixed. The routines appended, the
  // hashed input's place and the width follow from the bytes: the program
  // must be one of the decoders they make, byte for byte.
  const unsigned last = Get(program, kLastInputSites[0]);
  if (last % 2 != 0 || last > LastInputField(kMaxInputs)) return false;
  config.inputs = static_cast<std::uint8_t>(last / 2 + 1);
  const unsigned entries = paletteBytes / kChannels;
  for (bool flag : {false, true})
    for (std::uint8_t slot : kHashSlots)
      for (unsigned bits = kMinSymbolBits; bits <= kSymbolBits; ++bits) {
        Config c = config;
        c.leftFlag = flag;
        c.hashSlot = slot;
        c.bitsPerSymbol = static_cast<std::uint8_t>(bits);
        if (!Fits(c) || program.size() < DecoderBytes(c)) continue;
        const std::vector<std::uint8_t> expected = DecoderFor(entries, c);
        if (std::equal(expected.begin(), expected.end(), program.begin())) {
          settings->paletteEntries = entries;
          settings->config = c;
          return true;
        }
      }
  return false;
}

}  // namespace cmpack
