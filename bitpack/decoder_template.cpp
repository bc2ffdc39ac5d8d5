// The decoder, laid out as its instruction listing: offsets as loaded at 100h.
//
// Registers while decoding: EBP the index of the next stream bit; ES the video
// segment; DI the output position, 0C80h (row 10) up to FD00h; CL the width of
// the field being read; BL/BH the number code's increment and step (length
// set BX = 0102h: start 2, step +1; distance set BX = FF05h: start 5, step -1);
// during a copy BX is minus the distance and CX the remaining length.
#include "bitpack/decoder_template.h"

#include <iterator>

#include "bitpack/format.h"
#include "common/mode13h.h"
#include "common/raw_picture.h"

namespace bitpack {

namespace {

// clang-format off
constexpr std::uint8_t kBytes[] = {
    // -- start: set mode 13h (AH is 0 at entry), clear the bit index --------
    0xB0, 0x13,              // 100h  mov al, 13h
    0xCD, 0x10,              // 102h  int 10h              ; clears video memory
    0x66, 0x2B, 0xED,        // 104h  sub ebp, ebp         ; bit index = 0
    0xB8, 0x00, 0xA0,        // 107h  mov ax, 0A000h
    0x8E, 0xC0,              // 10Ah  mov es, ax           ; ES = video segment
    0xBF, 0x80, 0x0C,        // 10Ch  mov di, 0C80h        ; first position 3200
    0xEB, 0x18,              // 10Fh  jmp 129h             ; to the loop test
    // -- literal: width by region, fill pattern 1Fh above the field ---------
    0xB1, 0x06,              // 111h  mov cl, 6
    0x81, 0xFF, 0x00, 0xFA,  // 113h  cmp di, 0FA00h       ; palette?
    0x73, 0x0A,              // 117h  jae 123h
    0xB1, 0x03,              // 119h  mov cl, 3
    0x81, 0xFF, 0x40, 0xBF,  // 11Bh  cmp di, 0BF40h       ; rows 153 to 199?
    0x73, 0x02,              // 11Fh  jae 123h
    0xB1, 0x08,              // 121h  mov cl, 8
    0xB0, 0x1F,              // 123h  mov al, 1Fh          ; bits above the field become 1
    0xE8, 0x76, 0x00,        // 125h  call 19Eh            ; shift CL bits into AX
    0xAA,                    // 128h  stosb
    // -- token loop ---------------------------------------------------------
    0x81, 0xFF, 0x00, 0xFD,  // 129h  cmp di, 0FD00h       ; all 64768 positions done?
    0x73, 0x24,              // 12Dh  jae 153h
    0xE8, 0x76, 0x00,        // 12Fh  call 1A8h            ; flag bit into CF
    0x72, 0xDD,              // 132h  jb 111h              ; 1: literal
    0xBB, 0x02, 0x01,        // 134h  mov bx, 0102h        ; 0: match, length set
    0xE8, 0x55, 0x00,        // 137h  call 18Fh            ; read number
    0x05, 0x02, 0x00,        // 13Ah  add ax, 2            ; length
    0x50,                    // 13Dh  push ax
    0xBB, 0x05, 0xFF,        // 13Eh  mov bx, 0FF05h       ; distance set
    0xE8, 0x4B, 0x00,        // 141h  call 18Fh            ; read number
    0x05, 0x01, 0x00,        // 144h  add ax, 1            ; distance
    0xF7, 0xD8,              // 147h  neg ax
    0x93,                    // 149h  xchg bx, ax          ; BX = -distance
    0x59,                    // 14Ah  pop cx               ; CX = length
    0x26, 0x8A, 0x01,        // 14Bh  mov al, es:[bx+di]   ; byte distance positions back
    0xAA,                    // 14Eh  stosb
    0xE2, 0xFA,              // 14Fh  loop 14Bh            ; one byte at a time
    0xEB, 0xD6,              // 151h  jmp 129h
    // -- palette: the 768 bytes at A000h:FA00h to the DAC -------------------
    0xBA, 0xC8, 0x03,        // 153h  mov dx, 3C8h         ; DAC write index port
    0x2B, 0xC0,              // 156h  sub ax, ax
    0xEE,                    // 158h  out dx, al           ; from entry 0
    0x42,                    // 159h  inc dx               ; DAC data port 3C9h
    0x06,                    // 15Ah  push es
    0x1F,                    // 15Bh  pop ds               ; DS = video segment
    0xBE, 0x00, 0xFA,        // 15Ch  mov si, 0FA00h
    0xB9, 0x00, 0x03,        // 15Fh  mov cx, 300h         ; 768 bytes
    0xF3, 0x6E,              // 162h  rep outsb
    // -- block copies: entries 7 to 0, BP both index and counter ------------
    0xBD, 0x20, 0x00,        // 164h  mov bp, 20h
    0x8B, 0xB6, 0xAE, 0x01,  // 167h  mov si, [bp+1AEh]    ; source (BP reads through SS)
    0x8B, 0xBE, 0xB0, 0x01,  // 16Bh  mov di, [bp+1B0h]    ; destination
    0xB8, 0x24, 0x00,        // 16Fh  mov ax, 24h          ; 36 rows
    0xB9, 0x0F, 0x00,        // 172h  mov cx, 0Fh          ; 15 bytes
    0xF3, 0xA4,              // 175h  rep movsb
    0x81, 0xC6, 0x31, 0x01,  // 177h  add si, 131h         ; next row
    0x81, 0xC7, 0x31, 0x01,  // 17Bh  add di, 131h
    0x48,                    // 17Fh  dec ax
    0x75, 0xF0,              // 180h  jne 172h
    0x83, 0xED, 0x04,        // 182h  sub bp, 4            ; previous entry
    0x75, 0xE0,              // 185h  jne 167h
    // -- end: wait for a key, text mode, return to DOS ----------------------
    0xCD, 0x16,              // 187h  int 16h              ; AX = 0: read key
    0xB8, 0x03, 0x00,        // 189h  mov ax, 3
    0xCD, 0x10,              // 18Ch  int 10h              ; text mode 3
    0xC3,                    // 18Eh  ret                  ; to offset 0: DOS ends the program
    // -- read number: BL = start width and increment, BH = step -------------
    0x8A, 0xCB,              // 18Fh  mov cl, bl           ; width = start width
    0xE8, 0x14, 0x00,        // 191h  call 1A8h            ; prefix bit
    0x73, 0x06,              // 194h  jae 19Ch             ; 0: width found
    0x02, 0xDF,              // 196h  add bl, bh           ; increment + step
    0x02, 0xCB,              // 198h  add cl, bl           ; width + increment
    0xEB, 0xF5,              // 19Ah  jmp 191h
    0x2B, 0xC0,              // 19Ch  sub ax, ax
    // -- read CL bits into AX, most significant first (literals enter here) -
    0xE8, 0x07, 0x00,        // 19Eh  call 1A8h
    0x13, 0xC0,              // 1A1h  adc ax, ax           ; AX = 2*AX + bit
    0xFE, 0xC9,              // 1A3h  dec cl
    0x75, 0xF7,              // 1A5h  jne 19Eh
    0xC3,                    // 1A7h  ret
    // -- read one bit: CF = stream bit EBP ----------------------------------
    0x66, 0x2E, 0x0F, 0xA3, 0x2E, 0xD2, 0x01,  // 1A8h  bt dword cs:[1D2h], ebp
    0x66, 0x45,              // 1AFh  inc ebp
    0xC3,                    // 1B1h  ret
    // -- CopyBlockTable at 1B2h: source, destination (little-endian words) --
    0x58, 0xBF, 0x68, 0xBF,  // 1B2h  entry 0
    0x58, 0xBF, 0x98, 0xBF,  // 1B6h  entry 1
    0x58, 0xBF, 0xA8, 0xBF,  // 1BAh  entry 2
    0x58, 0xBF, 0xE8, 0xBF,  // 1BEh  entry 3
    0x58, 0xBF, 0x48, 0xC0,  // 1C2h  entry 4
    0x58, 0xBF, 0x58, 0xC0,  // 1C6h  entry 5
    0x88, 0xBF, 0x28, 0xC0,  // 1CAh  entry 6
    0xB8, 0xBF, 0x68, 0xC0,  // 1CEh  entry 7
};
// clang-format on

// -- every immediate that a constant of the format stands for --------------
constexpr std::size_t kLoad = mode13h::kComLoadOffset;
// The byte at COM offset `at` and the little-endian word there.
constexpr unsigned Byte(std::size_t at) { return kBytes[at - kLoad]; }
constexpr unsigned Word(std::size_t at) { return Byte(at) | Byte(at + 1) << 8; }

static_assert(std::size(kBytes) == kDecoderTemplateBytes);
static_assert(Byte(kLoad + kDecoderCodeBytes - 1) == 0xC3);  // the bit reader's ret closes the code
static_assert(Byte(0x101) == mode13h::kMode && Word(0x108) == mode13h::kVideoSegment);
static_assert(Word(0x10D) == kFirstCodedPosition);
static_assert(Byte(0x112) == kPaletteLiteralBits && Word(0x115) == kPalettePosition);
static_assert(Byte(0x11A) == kNarrowLiteralBits && Word(0x11D) == kNarrowLiteralPosition);
static_assert(Byte(0x122) == kWideLiteralBits);
static_assert(Byte(0x124) == kLiteralFill);
static_assert(Word(0x12B) == kScreenImageBytes);
// The flag bit lands in CF; jb takes a set flag to the literal.
static_assert(Byte(0x132) == 0x72 && kLiteralFlag == 1 && kMatchFlag == 0 && kFlagBits == 1);
static_assert(Word(0x135) == NumberCodeWord(kLengthCode) && Word(0x13B) == kMatchLengthBias);
static_assert(Word(0x13F) == NumberCodeWord(kDistanceCode) && Word(0x145) == kDistanceBias);
static_assert(Word(0x154) == mode13h::kDacWriteIndexPort);
static_assert(Word(0x15D) == kPalettePosition && Word(0x160) == raw::kPaletteBytes);
// BP runs from one past the last entry down to one entry: the table's
// address less one entry is the base of both reads.
static_assert(Word(0x165) == kCopyBlockCount * kCopyBlockEntryBytes);
static_assert(Word(0x169) == kLoad + kDecoderCodeBytes - kCopyBlockEntryBytes);
static_assert(Word(0x16D) == kLoad + kDecoderCodeBytes - kCopyBlockEntryBytes + 2);
static_assert(Byte(0x184) == kCopyBlockEntryBytes);
static_assert(Word(0x170) == kCopyBlockRows && Word(0x173) == kCopyBlockWidth);
static_assert(Word(0x179) == mode13h::kWidth - kCopyBlockWidth);
static_assert(Word(0x17D) == mode13h::kWidth - kCopyBlockWidth);
static_assert(Word(0x18A) == mode13h::kTextMode);
static_assert(Word(0x1AD) == kLoad + kStreamOffset);  // bt dword cs:[1D2h], ebp

// The table at the end of the template is the packer's own table.
constexpr bool TableMatches() {
  for (std::size_t e = 0; e < kCopyBlockCount; ++e) {
    const std::size_t at = kLoad + kDecoderCodeBytes + kCopyBlockEntryBytes * e;
    const CopyBlock& block = kCopyBlockTable[e];
    if (Word(at) != block.source || Word(at + 2) != block.destination) return false;
  }
  return true;
}
static_assert(TableMatches());

}  // namespace

const std::array<std::uint8_t, kDecoderTemplateBytes> kDecoderTemplate = std::to_array(kBytes);

}  // namespace bitpack
