#include "genpack/startup_code.h"

#include "common/mode13h.h"

namespace genpack {

namespace {

// DOS enters a .COM program with AH = 0 and CH = 0; the code relies on both.
constexpr CodeRow kStartupCode[] = {
    {0x000, "", Raw(0xB0, 0x13), "mov al, 13h       ; AH = 0: set video mode 13h"},
    {0x002, "", Raw(0xCD, 0x10), "int 10h           ; 320x200x256, screen cleared to 0"},
    {0x004, "", Abs(0xBE, "data"), "mov si, data      ; bit reader: first stream byte"},
    {0x007, "", Raw(0xFC), "cld"},
    {0x008, "", Raw(0xBA, 0xC8, 0x03), "mov dx, 3C8h      ; DAC write index port"},
    {0x00B, "", Raw(0xB0, 0x01), "mov al, 1"},
    {0x00D, "", Raw(0xEE), "out dx, al        ; DAC writes start at entry 1"},
    {0x00E, "", Raw(0x30, 0xD2), "xor dl, dl        ; the bit reader holds no bits"},
};
static_assert(BlockSize(kStartupCode) == 16);
static_assert(ByteAt(kStartupCode, 0x000, 1) == mode13h::kMode);
static_assert(WordAt(kStartupCode, 0x008, 1) == mode13h::kDacWriteIndexPort);
// Entry 0 is never sent: the records start at entry 1.
static_assert(ByteAt(kStartupCode, 0x00B, 1) == 1);

}  // namespace

std::span<const CodeRow> StartupCodeRows() { return kStartupCode; }

void EmitStartupCode(CodeImage& image) { EmitRows(image, kStartupCode); }

}  // namespace genpack
