// Small .COM programs for the emulated PC's tests, one instruction per entry:
// its bytes and its assembler text. A test assembles the texts with nasm,
// where present, and checks that they give exactly these bytes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace comgrab_fixtures {

struct Insn {
  std::vector<std::uint8_t> bytes;
  const char* text;  // nasm syntax, for "cpu 386" and "org 100h"
};
using Fixture = std::vector<Insn>;

inline std::vector<std::uint8_t> Code(const Fixture& fixture) {
  std::vector<std::uint8_t> bytes;
  for (const Insn& insn : fixture) bytes.insert(bytes.end(), insn.bytes.begin(), insn.bytes.end());
  return bytes;
}

inline std::string Source(const Fixture& fixture) {
  std::string text = "cpu 386\norg 100h\n";
  for (const Insn& insn : fixture) text += std::string(insn.text) + "\n";
  return text;
}

inline Fixture Concat(Fixture a, const Fixture& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// Stores the registers DOS set at entry, the stack word, PSP:0 and two bytes
// of unwritten memory at 0200h..021Fh of its segment, then ends by INT 20h.
inline const Fixture kEntryState = {
    {{0xA3, 0x00, 0x02}, "mov [0200h], ax"},
    {{0x89, 0x1E, 0x02, 0x02}, "mov [0202h], bx"},
    {{0x89, 0x0E, 0x04, 0x02}, "mov [0204h], cx"},
    {{0x89, 0x16, 0x06, 0x02}, "mov [0206h], dx"},
    {{0x89, 0x36, 0x08, 0x02}, "mov [0208h], si"},
    {{0x89, 0x3E, 0x0A, 0x02}, "mov [020Ah], di"},
    {{0x89, 0x2E, 0x0C, 0x02}, "mov [020Ch], bp"},
    {{0x89, 0x26, 0x0E, 0x02}, "mov [020Eh], sp"},
    {{0x9C}, "pushf"},
    {{0x8F, 0x06, 0x10, 0x02}, "pop word [0210h]"},
    {{0x8C, 0x0E, 0x12, 0x02}, "mov [0212h], cs"},
    {{0x8C, 0x1E, 0x14, 0x02}, "mov [0214h], ds"},
    {{0x8C, 0x06, 0x16, 0x02}, "mov [0216h], es"},
    {{0x8C, 0x16, 0x18, 0x02}, "mov [0218h], ss"},
    {{0xA1, 0xFE, 0xFF}, "mov ax, [0FFFEh]"},
    {{0xA3, 0x1A, 0x02}, "mov [021Ah], ax"},
    {{0xA1, 0x00, 0x00}, "mov ax, [0000h]"},
    {{0xA3, 0x1C, 0x02}, "mov [021Ch], ax"},
    {{0xA0, 0x00, 0x04}, "mov al, [0400h]"},
    {{0xA2, 0x1E, 0x02}, "mov [021Eh], al"},
    {{0x68, 0x00, 0x50}, "push word 5000h"},
    {{0x07}, "pop es"},
    {{0x26, 0xA0, 0x34, 0x12}, "mov al, [es:1234h]"},
    {{0xA2, 0x1F, 0x02}, "mov [021Fh], al"},
    {{0xCD, 0x20}, "int 20h"},
};

// Writes video memory and DAC entry 0 before setting mode 13h, which must
// clear the whole 64 KB window and load the default palette; copies byte
// FFFFh of the window to pixel 1 to show it was cleared too.
inline const Fixture kModeSet = {
    {{0x68, 0x00, 0xA0}, "push word 0A000h"},
    {{0x07}, "pop es"},
    {{0x26, 0xC6, 0x06, 0x00, 0x00, 0x99}, "mov byte [es:0000h], 99h"},
    {{0x26, 0xC6, 0x06, 0xFF, 0xFF, 0x99}, "mov byte [es:0FFFFh], 99h"},
    {{0xBA, 0xC8, 0x03}, "mov dx, 3C8h"},
    {{0x30, 0xC0}, "xor al, al"},
    {{0xEE}, "out dx, al"},
    {{0x42}, "inc dx"},
    {{0xB0, 0x3F}, "mov al, 3Fh"},
    {{0xEE}, "out dx, al"},
    {{0xEE}, "out dx, al"},
    {{0xEE}, "out dx, al"},
    {{0xB8, 0x13, 0x00}, "mov ax, 0013h"},
    {{0xCD, 0x10}, "int 10h"},
    {{0x26, 0xA0, 0xFF, 0xFF}, "mov al, [es:0FFFFh]"},
    {{0x26, 0xA2, 0x01, 0x00}, "mov [es:0001h], al"},
    {{0x30, 0xE4}, "xor ah, ah"},
    {{0xCD, 0x16}, "int 16h"},
    {{0xB8, 0x03, 0x00}, "mov ax, 0003h"},
    {{0xCD, 0x10}, "int 10h"},
    {{0xCD, 0x20}, "int 20h"},
};

// Sets mode 13h, then writes DAC entries through 3C8h/3C9h: out-of-range
// values, the step to the next entry after three bytes, a word OUT (index
// from AL, AH as data), a rep outsb that wraps from entry 255 to entry 0.
// Then reads five components back through 3C7h/3C9h into pixels 0 to 4.
inline const Fixture kDac = {
    {{0xB8, 0x13, 0x00}, "mov ax, 0013h"},
    {{0xCD, 0x10}, "int 10h"},
    {{0xBA, 0xC8, 0x03}, "mov dx, 3C8h"},
    {{0xB0, 0x01}, "mov al, 1"},
    {{0xEE}, "out dx, al"},
    {{0x42}, "inc dx"},
    {{0xB0, 0xFF}, "mov al, 0FFh"},
    {{0xEE}, "out dx, al"},
    {{0xB0, 0x40}, "mov al, 40h"},
    {{0xEE}, "out dx, al"},
    {{0xB0, 0x2A}, "mov al, 2Ah"},
    {{0xEE}, "out dx, al"},
    {{0xB0, 0x15}, "mov al, 15h"},
    {{0xEE}, "out dx, al"},
    {{0x4A}, "dec dx"},
    {{0xB8, 0x05, 0xCC}, "mov ax, 0CC05h"},
    {{0xEF}, "out dx, ax"},
    {{0xB0, 0xFF}, "mov al, 0FFh"},
    {{0xEE}, "out dx, al"},
    {{0x42}, "inc dx"},
    {{0xBE, 0x48, 0x01}, "mov si, dacbytes"},
    {{0xB9, 0x04, 0x00}, "mov cx, 4"},
    {{0xF3, 0x6E}, "rep outsb"},
    {{0xBA, 0xC7, 0x03}, "mov dx, 3C7h"},
    {{0xB0, 0x01}, "mov al, 1"},
    {{0xEE}, "out dx, al"},
    {{0xB2, 0xC9}, "mov dl, 0C9h"},
    {{0x68, 0x00, 0xA0}, "push word 0A000h"},
    {{0x07}, "pop es"},
    {{0x31, 0xFF}, "xor di, di"},
    {{0xB9, 0x05, 0x00}, "mov cx, 5"},
    {{0xEC}, "readback: in al, dx"},
    {{0xAA}, "stosb"},
    {{0xE2, 0xFC}, "loop readback"},
    {{0x30, 0xE4}, "xor ah, ah"},
    {{0xCD, 0x16}, "int 16h"},
    {{0xB8, 0x03, 0x00}, "mov ax, 0003h"},
    {{0xCD, 0x10}, "int 10h"},
    {{0xC3}, "ret"},
    {{0x01, 0x02, 0x03, 0x04}, "dacbytes: db 01h, 02h, 03h, 04h"},
};

// Draws one pixel (15 at 160, 100) and makes entry 15 grey, waits for a key
// (INT 16h function 10h), then changes both: the grab must show the state
// at the wait. Ends by INT 21h function 4Ch.
inline const Fixture kKeyGrab = {
    {{0xB8, 0x13, 0x00}, "mov ax, 0013h"},
    {{0xCD, 0x10}, "int 10h"},
    {{0x68, 0x00, 0xA0}, "push word 0A000h"},
    {{0x07}, "pop es"},
    {{0xBF, 0xA0, 0x7D}, "mov di, 320*100+160"},
    {{0x26, 0xC6, 0x05, 0x0F}, "mov byte [es:di], 0Fh"},
    {{0xBA, 0xC8, 0x03}, "mov dx, 3C8h"},
    {{0xB0, 0x0F}, "mov al, 0Fh"},
    {{0xEE}, "out dx, al"},
    {{0x42}, "inc dx"},
    {{0xEE}, "out dx, al"},
    {{0xEE}, "out dx, al"},
    {{0xEE}, "out dx, al"},
    {{0xB4, 0x10}, "mov ah, 10h"},
    {{0xCD, 0x16}, "int 16h"},
    {{0x26, 0xC6, 0x05, 0x01}, "mov byte [es:di], 01h"},
    {{0x4A}, "dec dx"},
    {{0xB0, 0x0F}, "mov al, 0Fh"},
    {{0xEE}, "out dx, al"},
    {{0x42}, "inc dx"},
    {{0x30, 0xC0}, "xor al, al"},
    {{0xEE}, "out dx, al"},
    {{0xEE}, "out dx, al"},
    {{0xEE}, "out dx, al"},
    {{0xB8, 0x03, 0x00}, "mov ax, 0003h"},
    {{0xCD, 0x10}, "int 10h"},
    {{0xB8, 0x00, 0x4C}, "mov ax, 4C00h"},
    {{0xCD, 0x21}, "int 21h"},
};

// Mode 13h, a key wait, text mode: the start of a well-behaved program.
inline const Fixture kShowAndWait = {
    {{0xB8, 0x13, 0x00}, "mov ax, 0013h"}, {{0xCD, 0x10}, "int 10h"},
    {{0x30, 0xE4}, "xor ah, ah"},          {{0xCD, 0x16}, "int 16h"},
    {{0xB8, 0x03, 0x00}, "mov ax, 0003h"}, {{0xCD, 0x10}, "int 10h"},
};

// Ends normally but never waits for a key.
inline const Fixture kNoKeyWait = {
    {{0xB8, 0x13, 0x00}, "mov ax, 0013h"},
    {{0xCD, 0x10}, "int 10h"},
    {{0xB8, 0x03, 0x00}, "mov ax, 0003h"},
    {{0xCD, 0x10}, "int 10h"},
    {{0xCD, 0x20}, "int 20h"},
};

// Waits for a key but ends still in mode 13h.
inline const Fixture kEndsInMode13 = {
    {{0xB8, 0x13, 0x00}, "mov ax, 0013h"},
    {{0xCD, 0x10}, "int 10h"},
    {{0x30, 0xE4}, "xor ah, ah"},
    {{0xCD, 0x16}, "int 16h"},
    {{0xCD, 0x20}, "int 20h"},
};

// Loops for ever.
inline const Fixture kSpin = {
    {{0xEB, 0xFE}, "spin: jmp spin"},
};

// Loops for ever, counting in memory: busy, never waiting.
inline const Fixture kCount = {
    {{0xFF, 0x06, 0x00, 0x02}, "count: inc word [0200h]"},
    {{0xEB, 0xFA}, "jmp count"},
};

// Faults, each at a known CS:IP. 0400h of the program segment is never
// written: it holds zeros (ADD [BX+SI], AL) all the way to the segment's end.
inline const Fixture kUnknownInterrupt = {
    {{0x90}, "nop"},
    {{0xCD, 0x13}, "int 13h"},
};

inline const Fixture kUnknownVideoMode = {
    {{0xB8, 0x12, 0x00}, "mov ax, 0012h"},
    {{0xCD, 0x10}, "int 10h"},
};

inline const Fixture kTextInCgaMode = {
    {{0xB8, 0x04, 0x00}, "mov ax, 0004h"},
    {{0xCD, 0x10}, "int 10h"},
    {{0xB8, 0x41, 0x0E}, "mov ax, 0E41h"},
    {{0xCD, 0x10}, "int 10h"},
};

// DOS echoes the key it reads from standard input, a text the PC does not
// draw in mode 04h.
inline const Fixture kEchoInCgaMode = {
    {{0xB8, 0x04, 0x00}, "mov ax, 0004h"},
    {{0xCD, 0x10}, "int 10h"},
    {{0xB4, 0x05}, "mov ah, 05h"},
    {{0xB9, 0x61, 0x1E}, "mov cx, 1E61h"},
    {{0xCD, 0x16}, "int 16h"},
    {{0xB4, 0x3F}, "mov ah, 3Fh"},
    {{0x31, 0xDB}, "xor bx, bx"},
    {{0xB9, 0x01, 0x00}, "mov cx, 1"},
    {{0xBA, 0x00, 0x02}, "mov dx, 0200h"},
    {{0xCD, 0x21}, "int 21h"},
};

inline const Fixture kUnknownVideoFunction = {
    {{0xB4, 0x1C}, "mov ah, 1Ch"},
    {{0xCD, 0x10}, "int 10h"},
};

inline const Fixture kUnknownKeyFunction = {
    {{0xB4, 0x09}, "mov ah, 09h"},
    {{0xCD, 0x16}, "int 16h"},
};

inline const Fixture kUnknownDosFunction = {
    {{0xB4, 0x3D}, "mov ah, 3Dh"},
    {{0xCD, 0x21}, "int 21h"},
};

inline const Fixture kUnknownPortIn = {
    {{0x90}, "nop"},
    {{0xBA, 0x01, 0x02}, "mov dx, 201h"},
    {{0xEC}, "in al, dx"},
};

inline const Fixture kUnknownPortOut = {
    {{0x90}, "nop"},
    {{0xBA, 0x78, 0x03}, "mov dx, 378h"},
    {{0xB0, 0xFF}, "mov al, 0FFh"},
    {{0xEE}, "out dx, al"},
};

inline const Fixture kWordOutPastDac = {
    {{0xBA, 0xC9, 0x03}, "mov dx, 3C9h"},
    {{0x31, 0xC0}, "xor ax, ax"},
    {{0xEF}, "out dx, ax"},
};

inline const Fixture kInvalidOpcode = {
    {{0x90}, "nop"},
    {{0x0F, 0x0B}, "ud2"},
};

inline const Fixture kDivideError = {
    {{0x90}, "nop"},
    {{0x31, 0xDB}, "xor bx, bx"},
    {{0xF7, 0xF3}, "div bx"},
};

// Exceptions raised by an instruction whose last two bytes look like an INT
// (CDh, then the exception's vector): still named as the exception, at the
// instruction that raised it.
inline const Fixture kDivideErrorAfterIntLikeBytes = {
    {{0xB8, 0xCD, 0x00}, "mov ax, 00CDh"},
    {{0xF6, 0xF3}, "div bl"},
};

inline const Fixture kSingleStepTrapOnIntLikeBytes = {
    {{0x9C}, "pushf"},   {{0x58}, "pop ax"}, {{0x80, 0xCC, 0x01}, "or ah, 01h"},
    {{0x50}, "push ax"}, {{0x9D}, "popf"},   {{0xB8, 0xCD, 0x01}, "mov ax, 01CDh"},
};

// A trap: INTO with the overflow flag set.
inline const Fixture kOverflowTrap = {
    {{0xB0, 0x7F}, "mov al, 7Fh"},
    {{0x04, 0x01}, "add al, 1"},
    {{0xCE}, "into"},
};

inline const Fixture kBreakpoint = {
    {{0x90}, "nop"},
    {{0xCC}, "int3"},
};

inline const Fixture kHalt = {
    {{0xFA}, "cli"},
    {{0xF4}, "hlt"},
};

inline const Fixture kReadPastMemory = {
    {{0x90}, "nop"},
    {{0x66, 0xBE, 0x00, 0x00, 0x00, 0x01}, "mov esi, 1000000h"},
    {{0x67, 0x8A, 0x06}, "mov al, [esi]"},
};

inline const Fixture kJumpIntoUnwritten = {
    {{0x90}, "nop"},
    {{0xE9, 0xFC, 0x02}, "jmp 0400h"},
};

}  // namespace comgrab_fixtures
