// The emulated PC's services, ports and start-up memory, each checked on a
// small nasm-assembled program, where it can be against what the reference
// PC showed (tests/comgrab/dosbox-facts/).
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "bestpack/packer_table.h"
#include "common/raw_picture.h"
#include "emupc/emulated_pc.h"
#include "emupc/instruction_length.h"
#include "emupc/keys.h"
#include "tests/support/nasm.h"
#include "tests/support/scratch_dir.h"

namespace {

using Bytes = std::vector<std::uint8_t>;
using emupc::Ending;
using emupc::Machine;
using emupc::Stop;

Bytes Assemble(const std::string& body) {
  testing_support::ScratchDir dir;
  dir.Write("p.asm", "cpu 686\norg 100h\n" + body + "\n");
  return testing_support::AssembleWithNasm(dir.File("p.asm"));
}

Bytes Fact(const std::string& name) {
  std::ifstream in(std::string(VELK_TEST_SOURCE_DIR) + "/comgrab/dosbox-facts/" + name,
                   std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), {});
}

std::uint8_t Pixel(const emupc::RunResult& r, unsigned x, unsigned y) {
  return r.grab[raw::kPixelOffset + y * raw::kWidth + x];
}

// Mode 13h, pixel 0 = 5, then the wait, then pixel 0 = 9 and text mode: the
// grab must show 5 and the program must take the key and end, whichever way
// it waits. The key is space (39h, ' '); a program's own INT 9 handler keeps
// the make code it saw at [flag].
TEST(EmuPcKeyWaits, EveryFormOfWaitingGetsTheKey) {
  const std::string ownInt9 =
      "mov ax, 2509h\nmov dx, int9\nint 21h\njmp main\n"
      "int9: push ax\nin al, 60h\ntest al, 80h\njnz .up\nmov [cs:flag], al\n"
      ".up: mov al, 20h\nout 20h, al\npop ax\niret\n"
      "flag: db 0\nmain:\n";
  struct Case {
    const char* name;
    std::string wait;
  } cases[] = {
      {"INT 16h 00h", "xor ah, ah\nint 16h"},
      {"INT 16h 10h", "mov ah, 10h\nint 16h"},
      {"INT 16h 01h poll", "w: mov ah, 1\nint 16h\njz w\nxor ah, ah\nint 16h"},
      {"INT 16h 11h poll", "w: mov ah, 11h\nint 16h\njz w\nmov ah, 10h\nint 16h"},
      {"INT 21h 01h", "mov ah, 1\nint 21h"},
      {"INT 21h 07h", "mov ah, 7\nint 21h"},
      {"INT 21h 08h", "mov ah, 8\nint 21h"},
      {"INT 21h 06h poll", "w: mov ah, 6\nmov dl, 0FFh\nint 21h\njz w"},
      {"INT 21h 0Bh poll", "w: mov ah, 0Bh\nint 21h\ntest al, al\njz w\nmov ah, 8\nint 21h"},
      {"INT 21h 0Ch then 08h", "mov ax, 0C08h\nint 21h"},
      {"INT 21h 3Fh from standard input",
       "mov ah, 3Fh\nxor bx, bx\nmov cx, 1\nmov dx, 200h\nint 21h\ncmp byte [200h], ' '\n"
       "jne $"},
      {"port 60h until the space make code", "w: in al, 60h\ncmp al, 39h\njne w"},
      {"port 60h until it changes", "in al, 60h\nmov ah, al\nw: in al, 60h\ncmp al, ah\nje w"},
      {"port 64h bit 0 with IRQ 1 masked",
       "in al, 21h\nor al, 2\nout 21h, al\nw: in al, 64h\ntest al, 1\njz w\nin al, 60h\n"
       "cmp al, 39h\njne w\nin al, 21h\nand al, 0FDh\nout 21h, al"},
      {"BIOS buffer pointers",
       "push ds\npush word 40h\npop ds\nw: mov ax, [1Ah]\ncmp ax, [1Ch]\nje w\npop ds"},
      {"BIOS buffer pointers through SI",
       "push ds\npush word 40h\npop ds\nmov si, 1Ah\nw: lodsw\ncmp ax, [si]\nlea si, [si-2]\n"
       "je w\npop ds"},
      {"HLT, then INT 16h 01h", "w: hlt\nmov ah, 1\nint 16h\njz w"},
      {"own INT 9 handler, a flag polled", ownInt9 + "w: cmp byte [flag], 39h\njne w"},
      {"own INT 9 handler, HLT between looks", ownInt9 + "w: hlt\ncmp byte [flag], 0\nje w"},
  };
  for (const Case& c : cases) {
    const Bytes com = Assemble(
        "mov ax, 13h\nint 10h\npush word 0A000h\npop es\n"
        "mov byte [es:0], 5\n" +
        c.wait + "\nmov byte [es:0], 9\nmov ax, 3\nint 10h\nret");
    ASSERT_FALSE(com.empty()) << c.name;
    const emupc::RunResult r = emupc::RunCom(com);
    EXPECT_TRUE(r.ok) << c.name << ": " << r.message;
    ASSERT_TRUE(r.grabbed) << c.name;
    EXPECT_EQ(Pixel(r, 0, 0), 5) << c.name;
    EXPECT_EQ(r.ending, Ending::RetToPsp) << c.name;
  }
}

// The key is space unless another is named: the BIOS gives its scan code and
// character, DOS its character, port 60h its make code.
TEST(EmuPcKeyWaits, TheKeyIsTheOneAskedFor) {
  struct Case {
    const char* name;
    const char* key;   // empty: the default
    const char* read;  // leaves the key in AX (or AL)
    std::uint16_t want, mask;
  } cases[] = {
      {"INT 16h 00h", "", "xor ah, ah\nint 16h", 0x3920, 0xFFFF},
      {"INT 21h 08h", "", "mov ah, 8\nint 21h", 0x20, 0xFF},
      {"port 60h", "", "w: in al, 60h\ntest al, al\njz w", 0x39, 0xFF},
      {"INT 16h 00h, Esc", "esc", "xor ah, ah\nint 16h", 0x011B, 0xFFFF},
      {"INT 16h 00h, Enter", "Enter", "xor ah, ah\nint 16h", 0x1C0D, 0xFFFF},
      {"INT 16h 00h, a", "a", "xor ah, ah\nint 16h", 0x1E61, 0xFFFF},
      {"INT 16h 00h, 7", "7", "xor ah, ah\nint 16h", 0x0837, 0xFFFF},
      {"port 60h, Esc", "esc", "w: in al, 60h\ntest al, al\njz w", 0x01, 0xFF},
  };
  for (const Case& c : cases) {
    Machine m;
    ASSERT_TRUE(m.LoadCom(Assemble(std::string("mov ax, 13h\nint 10h\n") + c.read +
                                   "\nmov [200h], ax\nmov ax, 3\nint 10h\nret")));
    if (*c.key != '\0') {
      emupc::Key key;
      ASSERT_TRUE(emupc::KeyByName(c.key, &key)) << c.key;
      m.SetKey(key);
    }
    ASSERT_EQ(m.Run(), Stop::Ended) << c.name << ": " << m.Message();
    EXPECT_EQ(m.ReadWord(emupc::kProgramSegment, 0x200) & c.mask, c.want) << c.name;
  }
  emupc::Key key;
  EXPECT_FALSE(emupc::KeyByName("", &key));
  EXPECT_FALSE(emupc::KeyByName("f13", &key));
  EXPECT_FALSE(emupc::KeyByName("ab", &key));
}

// How a run ends after the key is told apart: ended (with its exit code and
// final mode), or a hang: still busy after the key, or waiting again because
// the program wants another key.
TEST(EmuPcKeyWaits, WhatFollowsTheKeyIsReported) {
  const std::string show = "mov ax, 13h\nint 10h\npush word 0A000h\npop es\nmov byte [es:0], 5\n";
  struct Case {
    const char* name;
    std::string after;
    Ending ending;
    bool ok;
    std::uint8_t exitCode, finalMode;
    const char* message;  // its start
  } cases[] = {
      {"text mode, exit code 0", "mov ax, 3\nint 10h\nmov ax, 4C00h\nint 21h", Ending::Int21_4C,
       true, 0, 3, ""},
      {"mode 13h kept, exit code 7", "mov ax, 4C07h\nint 21h", Ending::Int21_4C, false, 7, 0x13,
       "the program ended (INT 21h function 4Ch) in video mode 13h"},
      {"waits for Esc, not space", "w: in al, 60h\ndec al\njnz w\nret", Ending::Hang, false, 0,
       0x13, "the program waits again after the key"},
      {"halts with interrupts off", "cli\nhlt", Ending::Hang, false, 0, 0x13,
       "the program waits again after the key"},
      {"busy after the key", "w: inc word [200h]\njmp w", Ending::Hang, false, 0, 0x13,
       "the program was still running 5 s (emulated) after the key"},
  };
  for (const Case& c : cases) {
    const emupc::RunResult r = emupc::RunCom(Assemble(show + "xor ah, ah\nint 16h\n" + c.after));
    EXPECT_TRUE(r.grabbed) << c.name;
    EXPECT_EQ(r.ok, c.ok) << c.name << ": " << r.message;
    EXPECT_EQ(r.ending, c.ending) << c.name;
    EXPECT_EQ(r.exitCode, c.exitCode) << c.name;
    EXPECT_EQ(r.finalMode, c.finalMode) << c.name;
    EXPECT_EQ(r.message.rfind(c.message, 0), 0u) << c.name << ": " << r.message;
    EXPECT_GE(r.msToWait, emupc::kStillMs) << c.name;
  }
}

// INT 10h text in mode 13h: the same calls the reference PC was given draw
// the same pixels.
TEST(EmuPcVideo, TextInMode13hMatchesTheReferencePc) {
  const Bytes want = Fact("mode13-text-rows0-39.bin");
  ASSERT_EQ(want.size(), 320u * 40);
  const Bytes com = Assemble(
      "mov ax, 13h\nint 10h\n"
      "mov ax, 0E41h\nmov bx, 000Fh\nint 10h\n"
      "mov ax, 0E82h\nmov bx, 000Ch\nint 10h\n"
      "mov ah, 2\nxor bh, bh\nmov dx, 0305h\nint 10h\n"
      "mov ax, 09DBh\nmov bx, 0009h\nmov cx, 3\nint 10h\n"
      "mov ax, 0A41h\nmov bx, 000Ah\nmov cx, 2\nint 10h\n"
      "mov ax, 0C07h\nmov cx, 100\nmov dx, 50\nint 10h\n"
      "xor ah, ah\nint 16h\nmov ax, 3\nint 10h\nret");
  const emupc::RunResult r = emupc::RunCom(com);
  ASSERT_TRUE(r.ok) << r.message;
  const Bytes got(r.grab.begin() + raw::kPixelOffset,
                  r.grab.begin() + raw::kPixelOffset + 320 * 40);
  EXPECT_EQ(got, want);
}

// DOS's console output in mode 13h draws in colour 0Fh whatever BL holds;
// INT 29h draws in the caller's BL. Each prints a full block (DBh) at the
// top left, with BL set to 0Ch first (INT 21h 40h then sets BX to handle 1).
TEST(EmuPcVideo, DosTextColoursAreTheReferencePcs) {
  struct Case {
    const char* name;
    const char* print;
    std::uint8_t colour;
  } cases[] = {
      {"INT 21h 02h", "mov ah, 2\nmov dl, 0DBh\nint 21h", 0x0F},
      {"INT 21h 06h", "mov ah, 6\nmov dl, 0DBh\nint 21h", 0x0F},
      {"INT 21h 09h", "mov ah, 9\nmov dx, s\nint 21h\njmp d\ns: db 0DBh, '$'\nd:", 0x0F},
      {"INT 21h 40h",
       "mov ah, 40h\nmov bx, 1\nmov cx, 1\nmov dx, s\nint 21h\njmp d\ns: db 0DBh\nd:", 0x0F},
      {"INT 29h", "mov al, 0DBh\nint 29h", 0x0C},
  };
  for (const Case& c : cases) {
    const emupc::RunResult r =
        emupc::RunCom(Assemble(std::string("mov ax, 13h\nint 10h\nmov bl, 0Ch\n") + c.print +
                               "\nxor ah, ah\nint 16h\nmov ax, 3\nint 10h\nret"));
    ASSERT_TRUE(r.ok) << c.name << ": " << r.message;
    EXPECT_EQ(Pixel(r, 0, 0), c.colour) << c.name;
  }
}

TEST(EmuPcMemory, RomFontsAreTheReferencePcs) {
  const Bytes font = Fact("font-8x8.bin");
  ASSERT_EQ(font.size(), 2048u);
  Machine m;
  ASSERT_TRUE(m.LoadCom({0xC3}));
  EXPECT_EQ(m.ReadBytes(0xF000, 0xFA6E, 1024), Bytes(font.begin(), font.begin() + 1024));
  struct Case {
    std::uint16_t offset;
    const char* file;
  } tables[] = {{0x0100, "font-8x8.bin"}, {0x0900, "font-8x14.bin"}, {0x1700, "font-8x16.bin"}};
  for (const auto& t : tables) {
    const Bytes f = Fact(t.file);
    EXPECT_EQ(m.ReadBytes(0xC000, t.offset, f.size()), f) << t.file;
  }
}

// What a program reads back from the services, as the reference PC answered
// (startup.txt) where it was asked.
TEST(EmuPcServices, AnswerAsTheReferencePc) {
  // Mode 13h with two pixels of colour 5 at (100, 60) and (101, 61), the
  // mouse reset and its arrow shown at (200, 60), that is pixel (100, 60).
  const std::string kArrowShownAt200x60 =
      "mov ax, 13h\nint 10h\nmov ax, 0C05h\nxor bh, bh\nmov cx, 101\nmov dx, 61\nint 10h\n"
      "dec cx\ndec dx\nint 10h\n"
      "xor ax, ax\nint 33h\nmov ax, 4\nmov cx, 200\nmov dx, 60\nint 33h\nmov ax, 1\nint 33h\n";
  struct Case {
    const char* name;
    std::string call;  // leaves the answer in AX (and BX, CX, DX, ES, BP as stored)
    std::uint16_t ax;
  } cases[] = {
      {"INT 11h equipment", "int 11h", 0xD026},
      {"INT 12h memory", "int 12h", 0x0280},
      {"INT 21h 30h version", "mov ah, 30h\nint 21h", 0x0005},
      {"INT 10h 0Fh in text mode", "mov ah, 0Fh\nint 10h", 0x5003},
      {"INT 10h 0Fh in mode 13h", "mov ax, 13h\nint 10h\nmov ah, 0Fh\nint 10h", 0x2813},
      {"INT 21h 19h drive", "mov ah, 19h\nint 21h", 0x1902},
      {"INT 33h reset", "xor ax, ax\nint 33h", 0xFFFF},
      {"INT 33h reset buttons", "xor ax, ax\nint 33h\nmov ax, bx", 0x0003},
      {"INT 10h 0Dh pixel",
       "mov ax, 13h\nint 10h\nmov ax, 0C2Ah\nmov cx, 7\nmov dx, 9\n"
       "int 10h\nmov ah, 0Dh\nint 10h",
       0x0D2A},
      {"INT 10h 1015h after 1010h",
       "mov ax, 1010h\nmov bx, 7\nmov dh, 1\nmov cx, 0203h\n"
       "int 10h\nmov ax, 1015h\nint 10h\nmov ax, cx",
       0x0203},
      {"INT 10h 1015h after 1002h (the DAC kept)",
       "mov ax, 13h\nint 10h\nmov ax, 1002h\npush cs\npop es\nmov dx, t\nint 10h\n"
       "mov ax, 1015h\nmov bx, 1\nint 10h\nmov ax, cx\njmp d\nt: times 17 db 3Fh\nd:",
       0x002A},
      {"CPUID 0, the highest leaf", "xor eax, eax\ncpuid", 0x0001},
      {"CPUID 0, the vendor's first letters", "xor eax, eax\ncpuid\nmov ax, bx", 0x6547},
      {"CPUID 1, family 4", "mov eax, 1\ncpuid", 0x0402},
      {"SHR by 1 sets AF", "mov ax, 8\nshr ax, 1\npushf\npop ax", 0x7212},
      {"SHL by 3 sets AF", "mov ax, 1\nshl ax, 3\npushf\npop ax", 0x7212},
      {"SAR EBX by 16 sets AF", "mov ebx, 500001h\nsar ebx, 16\npushf\npop ax", 0x7216},
      {"SHR to 0 sets AF beside ZF and PF", "xor ax, ax\nshr ax, 1\npushf\npop ax", 0x7256},
      {"a shift by 0 keeps the flags", "mov cl, 0\nmov ax, 5\ncmp al, 3\nshr ax, cl\npushf\npop ax",
       0x7202},
      {"ROL leaves AF clear", "mov ax, 8\nrol ax, 1\npushf\npop ax", 0x7202},
      {"AF from a shift reaches LAHF", "mov ax, 8\nshr ax, 1\nlahf\nmov al, ah\nxor ah, ah",
       0x0012},
      {"ADD keeps its own AF", "mov al, 0Fh\nadd al, 1\npushf\npop ax", 0x7212},
      {"INT 2Fh 1680h, AX unchanged", "mov ax, 1680h\nint 2Fh", 0x1680},
      {"INT 16h 05h, then 00h reads the key",
       "mov ah, 5\nmov cx, 1E61h\nint 16h\nxor ah, ah\nint 16h", 0x1E61},
      {"INT 16h 05h returns AL=00h", "mov ah, 5\nmov cx, 3062h\nint 16h", 0x0500},
      {"CMOS register 0Ah", "mov al, 0Ah\nout 70h, al\nin al, 71h\nxor ah, ah", 0x0026},
      {"CMOS register 16h", "mov al, 16h\nout 70h, al\nin al, 71h\nxor ah, ah", 0x0002},
      {"INT 1Ah 02h at the start, midnight", "mov ah, 2\nint 1Ah\nmov ax, cx", 0x0000},
      {"EMS page frame", "mov ah, 41h\nint 67h\nmov ax, bx", 0xE000},
      {"EMS allocate, status", "mov ah, 43h\nmov bx, 2\nint 67h", 0x0000},
      {"XMS allocate 64 KB",
       "mov ax, 4310h\nint 2Fh\nmov [xms], bx\nmov [xms+2], es\nmov ah, 9\nmov dx, 64\n"
       "call far [xms]\njmp over\nxms: dd 0\nover:",
       0x0001},
      {"INT 33h position after 0004h",
       "xor ax, ax\nint 33h\nmov ax, 4\nmov cx, 200\nmov dx, 60\nint 33h\nmov ax, 3\nint 33h\nmov "
       "ax, cx",
       200},
      {"INT 33h position clamped to the range",
       "xor ax, ax\nint 33h\nmov ax, 4\nmov cx, 700\nmov dx, 300\nint 33h\nmov ax, 3\nint 33h\n"
       "mov ax, dx",
       199},
      {"INT 33h cursor in mode 13h: the arrow's inside is colour 0Fh",
       kArrowShownAt200x60 + "mov ax, 0D00h\nmov cx, 101\nmov dx, 61\nint 10h\nxor ah, ah", 0x000F},
      {"INT 33h cursor in mode 13h: its outline is colour 0",
       kArrowShownAt200x60 + "mov ax, 0D00h\nmov cx, 100\nmov dx, 60\nint 10h\nxor ah, ah", 0x0000},
      {"INT 33h cursor hidden: what it covered is back",
       kArrowShownAt200x60 +
           "mov ax, 2\nint 33h\nmov ax, 0D00h\nmov cx, 101\nmov dx, 61\nint 10h\nxor ah, ah",
       0x0005},
      {"INT 33h cursor shown twice, hidden once: hidden (the count stops at shown)",
       kArrowShownAt200x60 + "mov ax, 1\nint 33h\nmov ax, 2\nint 33h\nmov ax, 0D00h\nmov cx, "
                             "101\nmov dx, 61\nint 10h\n"
                             "xor ah, ah",
       0x0005},
      {"INT 15h 4Fh keeps the carry", "mov ax, 4F39h\nclc\nint 15h\nsbb ax, ax", 0xFFFF},
      {"port 21h, the interrupt mask", "in al, 21h\nxor ah, ah", 0x00F8},
      {"port A1h, the second controller's mask", "in al, 0A1h\nxor ah, ah", 0x00EE},
      {"port A1h written", "mov al, 0FFh\nout 0A1h, al\nxor al, al\nin al, 0A1h\nxor ah, ah",
       0x00FF},
      {"INT 10h 1130h BH=3 segment", "mov ax, 1130h\nmov bh, 3\nint 10h\nmov ax, es", 0xC000},
      {"INT 10h 1130h BH=3 offset", "mov ax, 1130h\nmov bh, 3\nint 10h\nmov ax, bp", 0x0100},
      {"INT 10h 03h cursor",
       "mov ah, 2\nxor bh, bh\nmov dx, 0A0Bh\nint 10h\nmov ah, 3\nint 10h\n"
       "mov ax, dx",
       0x0A0B},
      {"INT 21h 35h after 25h",
       "mov ax, 2560h\nmov dx, 1234h\nint 21h\nmov ax, 3560h\nint 21h\n"
       "mov ax, bx",
       0x1234},
      {"INT 21h 48h with all memory taken", "mov ah, 48h\nmov bx, 10h\nint 21h\nsbb ax, ax",
       0xFFFF},
      {"INT 21h 48h after 4Ah",
       "mov ah, 4Ah\nmov bx, 1000h\nint 21h\nmov ah, 48h\nmov bx, 10h\n"
       "int 21h\nsbb ax, ax",
       0x0000},
      {"INT 1Ah 00h at the start", "xor ah, ah\nint 1Ah\nmov ax, dx", 0x0000},
      {"INT 10h 4F02h mode 13h", "mov ax, 4F02h\nmov bx, 13h\nint 10h", 0x004F},
      {"INT 10h 4F02h sets mode 13h", "mov ax, 4F02h\nmov bx, 13h\nint 10h\nmov ah, 0Fh\nint 10h",
       0x2813},
      {"INT 10h 4F03h after 4F02h",
       "mov ax, 4F02h\nmov bx, 13h\nint 10h\nmov ax, 4F03h\nint 10h\nmov ax, bx", 0x0013},
      {"INT 10h 4F03h after 4F02h with the keep bit",
       "mov ax, 4F02h\nmov bx, 8013h\nint 10h\nmov ax, 4F03h\nint 10h\nmov ax, bx", 0x0013},
      {"INT 10h 4F03h after AH=00h", "mov ax, 13h\nint 10h\nmov ax, 4F03h\nint 10h\nmov ax, bx",
       0x0013},
      {"INT 10h 4F03h in text mode", "mov ax, 4F03h\nint 10h\nmov ax, bx", 0x0003},
      {"INT 10h 4F00h version",
       "push cs\npop es\nmov di, 400h\nmov ax, 4F00h\nint 10h\nmov ax, [es:404h]", 0x0200},
      {"INT 10h 4F00h memory",
       "push cs\npop es\nmov di, 400h\nmov ax, 4F00h\nint 10h\nmov ax, [es:412h]", 0x0020},
      {"INT 10h 4F00h mode list",
       "push cs\npop es\nmov di, 400h\nmov ax, 4F00h\nint 10h\nles si, [es:40Eh]\nmov ax, "
       "[es:si+2]",
       0x0101},
      {"INT 10h 4F01h 101h bytes a line",
       "push cs\npop es\nmov di, 400h\nmov ax, 4F01h\nmov cx, 101h\nint 10h\nmov ax, [es:410h]",
       0x0280},
      {"INT 10h 4F01h for mode 13h fails", "mov ax, 4F01h\nmov cx, 13h\nint 10h", 0x014F},
      {"INT 10h 1210h BX", "mov ah, 12h\nmov bx, 0FF10h\nint 10h\nmov ax, bx", 0x0003},
      {"INT 10h 1234h, cursor emulation", "mov ax, 1200h\nmov bl, 34h\nint 10h", 0x1212},
      {"INT 10h 1236h with AL out of range", "mov ax, 1202h\nmov bl, 36h\nint 10h", 0x1200},
      {"INT 10h 1230h with AL out of range", "mov ax, 1203h\nmov bl, 30h\nint 10h", 0x1200},
      {"INT 10h 1233h notes grey summing",
       "mov ax, 1200h\nmov bl, 33h\nint 10h\npush 40h\npop es\n"
       "mov al, [es:89h]\nxor ah, ah",
       0x0053},
      {"INT 10h 1210h CX", "mov ah, 12h\nmov bx, 0FF10h\nmov cx, -1\nint 10h\nmov ax, cx", 0x0009},
      {"INT 10h 0Ch past column 319 lands on the next row",
       "mov ax, 13h\nint 10h\nmov ax, 0C2Bh\nxor bh, bh\nmov cx, 330\nmov dx, 10\nint 10h\n"
       "push 0A000h\npop es\nmov al, [es:11*320+10]\nxor ah, ah",
       0x002B},
      {"INT 10h 0Dh past column 319 reads the next row",
       "mov ax, 13h\nint 10h\npush 0A000h\npop es\nmov byte [es:21*320+80], 3Ch\n"
       "mov ah, 0Dh\nxor bh, bh\nmov cx, 400\nmov dx, 20\nint 10h\nxor ah, ah",
       0x003C},
      {"INT 10h 0Ch in mode 13h writes 80h and up as they are",
       "mov ax, 13h\nint 10h\nmov ax, 0C0Fh\nxor bh, bh\nmov cx, 5\nmov dx, 5\nint 10h\n"
       "mov al, 85h\nint 10h\nmov ah, 0Dh\nint 10h\nxor ah, ah",
       0x0085},
      {"INT 10h 1007h at the start",
       "mov ax, 13h\nint 10h\nmov ax, 1007h\nmov bl, 9\nint 10h\n"
       "mov al, bh\nxor ah, ah",
       0x0009},
      {"INT 10h 1007h after 1000h",
       "mov ax, 13h\nint 10h\nmov ax, 1000h\nmov bx, 2A05h\nint 10h\nmov ax, 1007h\n"
       "mov bx, 0005h\nint 10h\nmov al, bh\nxor ah, ah",
       0x002A},
      {"INT 10h 1008h after 1001h",
       "mov ax, 13h\nint 10h\nmov ax, 1001h\nmov bh, 3\nint 10h\nmov ax, 1008h\nxor bh, bh\n"
       "int 10h\nmov al, bh\nxor ah, ah",
       0x0003},
      {"INT 10h 1009h: 16 registers, then the overscan",
       "mov ax, 13h\nint 10h\nmov ax, 1001h\nmov bh, 7\nint 10h\npush cs\npop es\n"
       "mov dx, 300h\nmov word [300h+16], 0EEEEh\nmov ax, 1009h\nint 10h\n"
       "mov ax, [300h+15]",
       0x070F},
      {"INT 10h 1009h leaves the byte after the 17th",
       "mov ax, 13h\nint 10h\npush cs\npop es\nmov dx, 300h\nmov word [300h+16], 0EEEEh\n"
       "mov ax, 1009h\nint 10h\nmov ax, [300h+16]",
       0xEE00},
      {"INT 10h 101Ah in mode 13h",
       "mov ax, 13h\nint 10h\nmov ax, 101Ah\nmov bx, -1\n"
       "int 10h\nmov ax, bx",
       0x0000},
      {"INT 10h 101Ah with 16 pages selected at the ports",
       "mov ax, 13h\nint 10h\nmov dx, 3DAh\nin al, dx\nmov dx, 3C0h\nmov al, 30h\nout dx, al\n"
       "mov al, 0C1h\nout dx, al\nmov al, 34h\nout dx, al\nmov al, 5\nout dx, al\n"
       "mov ax, 101Ah\nint 10h\nmov ax, bx",
       0x0501},
      {"INT 10h 1019h at the start",
       "mov ax, 13h\nint 10h\nmov ax, 1019h\nxor bx, bx\nint 10h\n"
       "mov ax, bx",
       0x00FF},
      {"INT 10h 1019h after 1018h",
       "mov ax, 13h\nint 10h\nmov ax, 1018h\nmov bl, 7Fh\nint 10h\nmov ax, 1019h\n"
       "xor bx, bx\nint 10h\nmov ax, bx",
       0x007F},
      {"INT 10h 1019h after port 3C6h",
       "mov ax, 13h\nint 10h\nmov dx, 3C6h\nmov al, 3Fh\nout dx, al\nmov ax, 1019h\n"
       "xor bx, bx\nint 10h\nmov ax, bx",
       0x003F},
  };
  for (const Case& c : cases) {
    Machine m;
    ASSERT_TRUE(m.LoadCom(Assemble(std::string(c.call) + "\nmov [cs:200h], ax\nint 20h")));
    ASSERT_EQ(m.Run(), Stop::Ended) << c.name << ": " << m.Message();
    EXPECT_EQ(m.ReadWord(emupc::kProgramSegment, 0x200), c.ax) << c.name;
  }
}

// The date DOS keeps and the time it is asked to set, XMS's handle count
// and INT 15h's extended memory, as the reference PC answered its probes
// (tests/comgrab/corpus/README.md, the fourth author's section).
TEST(EmuPcServices, DateHandlesAndExtendedMemoryAsTheReferencePc) {
  // AH=2Bh with CX, DX, then AH=2Ah: AX holds AL of each (2Bh's high).
  auto setThenGet = [](const char* cx, const char* dx) {
    return std::string("mov ah, 2Bh\nmov cx, ") + cx + "\nmov dx, " + dx +
           "\nint 21h\nmov bh, al\nmov ah, 2Ah\nint 21h\nmov ah, bh";
  };
  const std::string kXms =
      "mov ax, 4310h\nint 2Fh\nmov [xms], bx\nmov [xms+2], es\njmp over\nxms: dd 0\n"
      "over:\n";
  const std::string kAllocate1Kb = "mov ah, 9\nmov dx, 1\ncall far [xms]\n";
  struct Case {
    const char* name;
    std::string call;  // leaves the answer in AX
    std::uint16_t ax;
  } cases[] = {
      {"21h 2Ah at the start: Tuesday", "mov ah, 2Ah\nint 21h\nxor ah, ah", 0x0002},
      {"21h 2Ah at the start: 1980", "mov ah, 2Ah\nint 21h\nmov ax, cx", 1980},
      {"21h 2Bh 29 Feb 2024 taken, a Thursday", setThenGet("2024", "021Dh"), 0x0004},
      {"21h 2Bh 29 Feb 2023 taken, counted as 1 March", setThenGet("2023", "021Dh"), 0x0003},
      {"21h 2Bh 31 Apr 2024 taken, counted as 1 May", setThenGet("2024", "041Fh"), 0x0003},
      {"21h 2Bh 31 Dec 2099", setThenGet("2099", "0C1Fh"), 0x0004},
      {"21h 2Bh 1 Jan 2100, past DOS's own range", setThenGet("2100", "0101h"), 0x0005},
      {"21h 2Bh 1 Jan FFFFh", setThenGet("0FFFFh", "0101h"), 0x0002},
      {"21h 2Bh 1 Jan 1979 refused, the date kept", setThenGet("1979", "0101h"), 0xFF02},
      {"21h 2Bh day 32 refused", setThenGet("2024", "0120h"), 0xFF02},
      {"21h 2Bh day 0 refused", setThenGet("2024", "0100h"), 0xFF02},
      {"21h 2Bh month 13 refused", setThenGet("2024", "0D01h"), 0xFF02},
      {"21h 2Bh month 0 refused", setThenGet("2024", "0001h"), 0xFF02},
      {"21h 2Ah after 2Bh gives the date set",
       "mov ah, 2Bh\nmov cx, 2024\nmov dx, 0C1Fh\nint 21h\nmov ah, 2Ah\nint 21h\nmov ax, dx",
       0x0C1F},
      {"1Ah 04h does not follow 2Bh",
       "mov ah, 2Bh\nmov cx, 2024\nmov dx, 0C1Fh\nint 21h\nmov ah, 4\nint 1Ah\nmov ax, dx", 0x0101},
      {"CMOS 06h, the day of the week from 1 (Sunday)",
       "mov al, 86h\nout 70h, al\nin al, 71h\nxor ah, ah", 0x0003},
      {"21h 2Dh 23:59:59.99 taken", "mov ah, 2Dh\nmov cx, 173Bh\nmov dx, 3B63h\nint 21h", 0x2D00},
      {"21h 2Dh hour 24 refused", "mov ah, 2Dh\nmov cx, 1800h\nxor dx, dx\nint 21h", 0x2DFF},
      {"21h 2Dh minute 60 refused", "mov ah, 2Dh\nmov cx, 173Ch\nxor dx, dx\nint 21h", 0x2DFF},
      {"21h 2Dh second 60 refused", "mov ah, 2Dh\nxor cx, cx\nmov dx, 3C00h\nint 21h", 0x2DFF},
      {"21h 2Dh hundredth 100 refused", "mov ah, 2Dh\nxor cx, cx\nmov dx, 0064h\nint 21h", 0x2DFF},
      {"21h 2Ch keeps the clock after 2Dh",
       "mov ah, 2Dh\nmov cx, 0C22h\nmov dx, 3800h\nint 21h\nmov ah, 2Ch\nint 21h\nmov ax, cx",
       0x0000},
      {"XMS 0Eh with one block: 30h handles free",
       kXms + kAllocate1Kb + "mov ah, 0Eh\ncall far [xms]\nmov ax, bx", 0x0030},
      {"XMS 0Eh with two blocks: 2Fh free",
       kXms + kAllocate1Kb + kAllocate1Kb + "mov ah, 0Eh\ncall far [xms]\nmov ax, bx", 0x002F},
      {"XMS: the 50th block is refused for want of handles",
       kXms + "mov cx, 50\nmore: mov ah, 9\nmov dx, 1\ncall far [xms]\nloop more\nmov ax, bx",
       0x00A1},
      {"XMS: 49 blocks are given",
       kXms + "xor si, si\nmore: mov ah, 9\nmov dx, 1\ncall far [xms]\nadd si, ax\n"
              "cmp si, 60\njb more2\njmp done\nmore2: test ax, ax\njnz more\ndone: mov ax, si",
       49},
      {"XMS: a locked block is freed, AX=1",
       kXms + kAllocate1Kb +
           "mov si, dx\nmov ah, 0Ch\ncall far [xms]\nmov dx, si\nmov ah, 0Ah\n"
           "call far [xms]",
       0x0001},
      {"XMS: after that free the handle is gone (0Eh gives BL=A2h)",
       kXms + kAllocate1Kb +
           "mov si, dx\nmov ah, 0Ch\ncall far [xms]\nmov dx, si\nmov ah, 0Ah\n"
           "call far [xms]\nmov dx, si\nmov ah, 0Eh\ncall far [xms]\nmov ah, al\nmov al, bl",
       0x00A2},
      {"15h 88h: no extended memory outside XMS", "mov ax, 88FFh\nstc\nint 15h\nadc ax, 0", 0x0000},
      {"15h 87h clears AL too",
       "push cs\npop es\nmov si, gdt\nmov ax, 87FFh\nmov cx, 1\nint 15h\njmp d\n"
       "gdt: times 16 db 0\ndw 0FFFFh, 0\ndb 0Ah, 93h, 0, 0\ndw 0FFFFh, 2\ndb 0Ah, 93h, 0, 0\n"
       "times 16 db 0\nd:",
       0x0000},
  };
  for (const Case& c : cases) {
    Machine m;
    ASSERT_TRUE(m.LoadCom(Assemble(c.call + "\nmov [cs:200h], ax\nint 20h")));
    ASSERT_EQ(m.Run(), Stop::Ended) << c.name << ": " << m.Message();
    EXPECT_EQ(m.ReadWord(emupc::kProgramSegment, 0x200), c.ax) << c.name;
  }
}

// The display combination (INT 10h AH=1Ah) and the state table (AH=1Bh), as
// the reference PC answered its probes (tests/comgrab/corpus/README.md): the
// index at 0040:008Ah, the pairs of the combination table, the fields each
// mode fills in.
TEST(EmuPcServices, DisplayCombinationAndStateAsTheReferencePc) {
  const std::string kSet = "mov ax, 1A01h\nint 10h\n";
  const std::string kRead = "mov bx, 5A5Ah\nmov ax, 1A00h\nint 10h\nmov ax, bx";
  const std::string kState = "push cs\npop es\nmov di, 300h\nxor bx, bx\nmov ah, 1Bh\nint 10h\n";
  const std::string kMode13h = "mov ax, 13h\nint 10h\n";
  struct Case {
    const char* name;
    std::string call;  // leaves the answer in AX
    std::uint16_t ax;
  } cases[] = {
      {"1A00h: AL=1Ah, AH=0", "mov ax, 1A00h\nint 10h", 0x001A},
      {"1A00h at start: VGA colour alone", kRead, 0x0008},
      {"1A00h keeps CX", "mov cx, 1234h\nmov ax, 1A00h\nint 10h\nmov ax, cx", 0x1234},
      {"1A01h: AL=1Ah, AH=0", "mov bx, 0008h\n" + kSet, 0x001A},
      {"1A01h keeps BX", "mov bx, 0207h\n" + kSet + "mov ax, bx", 0x0207},
      {"1A01h finds a pair in the other order", "mov bx, 0800h\n" + kSet + kRead, 0x0008},
      {"1A01h: a pair's first code nonzero is BL", "mov bx, 0207h\n" + kSet + kRead, 0x0702},
      {"1A01h: a pair with first code 0 gives BH=0", "mov bx, 0600h\n" + kSet + kRead, 0x0006},
      {"1A01h: the pair 00h 00h", "mov bx, 0\n" + kSet + kRead, 0x0000},
      {"1A01h notes the index", "mov bx, 0108h\n" + kSet + "mov al, [gs:48Ah]\nxor ah, ah", 0x000C},
      {"1A01h with a pair the table lacks: index FFh",
       "mov bx, 0303h\n" + kSet + "mov al, [gs:48Ah]\nxor ah, ah", 0x00FF},
      {"1A00h after a pair the table lacks", "mov bx, 0105h\n" + kSet + kRead, 0xFFFF},
      {"1A00h with an index just past the table", "mov byte [gs:48Ah], 10h\n" + kRead, 0xFFFF},
      {"1A00h with the last index", "mov byte [gs:48Ah], 0Fh\n" + kRead, 0x0706},
      {"1A02h changes nothing", "mov bx, 1111h\nmov ax, 1A02h\nint 10h\nadd ax, bx", 0x2B13},
      {"1Bh: AL=1Bh, AH kept", kState, 0x1B1B},
      {"1Bh with BX=1: AL=0", "mov ax, 1B55h\nmov bx, 1\nint 10h", 0x1B00},
      {"1Bh with BX=1 writes nothing",
       "push cs\npop es\nmov di, 300h\nmov word [di], 7777h\nmov bx, 1\nmov ah, 1Bh\nint 10h\n"
       "mov ax, [di]",
       0x7777},
      {"1Bh: the static table's offset", kState + "mov ax, [300h]", 0x2700},
      {"1Bh: the static table's segment", kState + "mov ax, [302h]", 0xC000},
      {"1Bh: the static table's modes", kState + "les si, [300h]\nmov ax, [es:si]", 0xFFFF},
      {"1Bh: the static table's scan lines and blocks",
       kState + "les si, [300h]\nmov ax, [es:si+7]", 0x0407},
      {"1Bh in text mode: mode and columns", kState + "mov ax, [304h]", 0x5003},
      {"1Bh in text mode: rows and character height", kState + "mov ax, [322h]", 0x1019},
      {"1Bh in text mode: colours", kState + "mov ax, [327h]", 0x0010},
      {"1Bh in text mode: pages and scan lines", kState + "mov ax, [329h]", 0x0208},
      {"1Bh in text mode: flags", kState + "mov al, [32Dh]\nxor ah, ah", 0x0021},
      {"1Bh in mode 13h: mode and columns", kMode13h + kState + "mov ax, [304h]", 0x2813},
      {"1Bh in mode 13h: the page size", kMode13h + kState + "mov ax, [307h]", 0x2000},
      {"1Bh in mode 13h: the CRTC port", kMode13h + kState + "mov ax, [31Eh]", 0x03D4},
      {"1Bh in mode 13h: rows and character height", kMode13h + kState + "mov ax, [322h]", 0x0819},
      {"1Bh in mode 13h: active display, inactive 0", kMode13h + kState + "mov ax, [325h]", 0x0008},
      {"1Bh in mode 13h: colours", kMode13h + kState + "mov ax, [327h]", 0x0100},
      {"1Bh in mode 13h: pages and scan lines", kMode13h + kState + "mov ax, [329h]", 0x0001},
      {"1Bh in mode 05h: colours", "mov ax, 5\nint 10h\n" + kState + "mov ax, [327h]", 0x0004},
      {"1Bh in mode 05h: pages and scan lines", "mov ax, 5\nint 10h\n" + kState + "mov ax, [329h]",
       0x0001},
      {"1Bh in mode 13h: flags and video memory",
       kMode13h + kState + "mov al, [32Dh]\nmov ah, [331h]", 0x0301},
      {"1Bh: the active display a set pair names",
       "mov bx, 0108h\n" + kSet + kState + "mov ax, [325h]", 0x0001},
      {"1Bh: no active display after a pair the table lacks",
       "mov bx, 0303h\n" + kSet + kState + "mov ax, [325h]", 0x0000},
      {"1Bh: the buffer's end is 0",
       "push cs\npop es\nmov di, 300h\nmov cx, 32\nmov ax, 0EEEEh\nrep stosw\n" + kState +
           "mov ax, [33Eh]",
       0x0000},
  };
  for (const Case& c : cases) {
    Machine m;
    ASSERT_TRUE(m.LoadCom(Assemble("push 0\npop gs\n" + c.call +
                                   "\nmov [cs:200h], ax\nmov ax, 3\nint 10h\nint 20h")));
    ASSERT_EQ(m.Run(), Stop::Ended) << c.name << ": " << m.Message();
    EXPECT_EQ(m.ReadWord(emupc::kProgramSegment, 0x200), c.ax) << c.name;
  }
}

// EMS handles (AH=4Bh, 4Ch, 4Dh, the driver's own handle 0), page maps
// saved per handle (AH=47h, 48h) and what an unmapped window of the frame
// shows, as the reference PC answered (tests/comgrab/corpus/README.md).
TEST(EmuPcServices, EmsHandlesAndSavedMapsAsTheReferencePc) {
  const std::string kAlloc2 = "mov bx, 2\nmov ah, 43h\nint 67h\nmov si, dx\n";  // SI: handle
  const std::string kFrame1 = "push 0E400h\npop fs\n";  // FS: physical page 1
  struct Case {
    const char* name;
    std::string call;  // leaves the answer in AX
    std::uint16_t ax;
  } cases[] = {
      {"4Bh at start: the driver's own handle", "mov ah, 4Bh\nint 67h\nmov ax, bx", 0x0001},
      {"4Bh: AH=0, AL kept", "mov ax, 4B77h\nint 67h", 0x0077},
      {"4Ch of handle 0: 8 pages", "xor dx, dx\nmov ah, 4Ch\nint 67h\nmov ax, bx", 0x0008},
      {"43h: the first handle is 1", kAlloc2 + "mov ax, si", 0x0001},
      {"4Bh after an allocation", kAlloc2 + "mov ah, 4Bh\nint 67h\nmov ax, bx", 0x0002},
      {"4Ch of the new handle", kAlloc2 + "mov dx, si\nmov ah, 4Ch\nint 67h\nmov ax, bx", 0x0002},
      {"4Ch of a handle not in use", "mov dx, 5\nmov ah, 4Ch\nint 67h\nxor al, al", 0x8300},
      {"4Ch of a handle not in use keeps BX",
       "mov bx, 0AAAAh\nmov dx, 5\nmov ah, 4Ch\nint 67h\nmov ax, bx", 0xAAAA},
      {"4Ch of a freed handle",
       kAlloc2 + "mov dx, si\nmov ah, 45h\nint 67h\nmov dx, si\nmov ah, 4Ch\nint 67h\nxor al, al",
       0x8300},
      {"45h of handle 0: the handle stays",
       "xor dx, dx\nmov ah, 45h\nint 67h\nmov ah, 4Bh\nint 67h\nmov ax, bx", 0x0001},
      {"45h of handle 0: its pages go",
       "xor dx, dx\nmov ah, 45h\nint 67h\nmov ah, 4Ch\nint 67h\nmov ax, bx", 0x0000},
      {"45h of handle 0: its pages count free",
       "xor dx, dx\nmov ah, 45h\nint 67h\nmov ah, 42h\nint 67h\nmov ax, bx", 0x03BC},
      {"44h maps handle 0's last page", "mov ax, 4400h\nmov bx, 7\nxor dx, dx\nint 67h", 0x0000},
      {"44h past handle 0's pages", "mov ax, 4400h\nmov bx, 8\nxor dx, dx\nint 67h", 0x8A00},
      {"4Dh: how many handles",
       kAlloc2 + "push cs\npop es\nmov di, 300h\nmov ah, 4Dh\nint 67h\nmov ax, bx", 0x0002},
      {"4Dh: the second entry's handle",
       kAlloc2 + "push cs\npop es\nmov di, 300h\nmov ah, 4Dh\nint 67h\nmov ax, [304h]", 0x0001},
      {"4Dh: the second entry's pages",
       kAlloc2 + "push cs\npop es\nmov di, 300h\nmov ah, 4Dh\nint 67h\nmov ax, [306h]", 0x0002},
      {"4Dh: a freed handle is not listed",
       kAlloc2 + "mov dx, si\nmov ah, 45h\nint 67h\npush cs\npop es\nmov di, 300h\n"
                 "mov word [304h], 7777h\nmov ah, 4Dh\nint 67h\nmov ax, [304h]",
       0x7777},
      {"47h: saved", kAlloc2 + "mov dx, si\nmov ah, 47h\nint 67h", 0x0000},
      {"47h twice", kAlloc2 + "mov dx, si\nmov ah, 47h\nint 67h\nmov ah, 47h\nint 67h", 0x8D00},
      {"48h with nothing saved", kAlloc2 + "mov dx, si\nmov ah, 48h\nint 67h", 0x8E00},
      {"48h twice after one save",
       kAlloc2 + "mov dx, si\nmov ah, 47h\nint 67h\nmov ah, 48h\nint 67h\nmov ah, 48h\nint 67h",
       0x8E00},
      {"47h of a handle not in use", "mov dx, 9\nmov ah, 47h\nint 67h", 0x8300},
      {"48h of a handle not in use", "mov dx, 9\nmov ah, 48h\nint 67h", 0x8300},
      {"47h for handle 0", "xor dx, dx\nmov ah, 47h\nint 67h", 0x0000},
      {"a freed handle's next owner may save",
       kAlloc2 + "mov dx, si\nmov ah, 47h\nint 67h\nmov ah, 45h\nint 67h\n" + kAlloc2 +
           "mov dx, si\nmov ah, 47h\nint 67h",
       0x0000},
      {"an unmapped window keeps the frame's own bytes under a page",
       kAlloc2 + kFrame1 +
           "mov byte [fs:0], 5Ah\nmov ax, 4401h\nxor bx, bx\nmov dx, si\nint 67h\n"
           "mov byte [fs:0], 77h\nmov ax, 4401h\nmov bx, 0FFFFh\nint 67h\nmov al, [fs:0]\n"
           "xor ah, ah",
       0x005A},
      {"the page comes back with what was written",
       kAlloc2 + kFrame1 +
           "mov ax, 4401h\nxor bx, bx\nmov dx, si\nint 67h\nmov byte [fs:0], 77h\n"
           "mov ax, 4401h\nmov bx, 0FFFFh\nint 67h\nmov ax, 4401h\nxor bx, bx\nint 67h\n"
           "mov al, [fs:0]\nxor ah, ah",
       0x0077},
      {"unmapping an unmapped window keeps its bytes",
       kAlloc2 + kFrame1 +
           "mov byte [fs:0], 5Ah\nmov ax, 4401h\nmov bx, 0FFFFh\nmov dx, si\nint 67h\n"
           "mov al, [fs:0]\nxor ah, ah",
       0x005A},
      {"a page freed while shown stays in its window",
       kAlloc2 + kFrame1 +
           "mov byte [fs:0], 5Ah\nmov ax, 4401h\nxor bx, bx\nmov dx, si\nint 67h\n"
           "mov byte [fs:0], 77h\nmov ah, 45h\nint 67h\nmov al, [fs:0]\nxor ah, ah",
       0x0077},
      {"48h unmaps what was unmapped at the save",
       kAlloc2 + kFrame1 +
           "mov byte [fs:0], 5Ah\nmov dx, si\nmov ah, 47h\nint 67h\nmov ax, 4401h\nxor bx, bx\n"
           "int 67h\nmov byte [fs:0], 77h\nmov ah, 48h\nint 67h\nmov al, [fs:0]\nxor ah, ah",
       0x005A},
      {"4E03h: the map's size in AL", "mov ax, 4E03h\nint 67h", 0x0010},
      {"4E04h: no such subfunction", "mov ax, 4E04h\nint 67h", 0x8F04},
      {"4E00h: AH=0, AL kept", "push cs\npop es\nmov di, 300h\nmov ax, 4E00h\nint 67h", 0x0000},
      {"4E00h: an unmapped window is FFFFh twice",
       "push cs\npop es\nmov di, 300h\nmov ax, 4E00h\nint 67h\nmov ax, [30Ch]\nand ax, [30Eh]",
       0xFFFF},
      {"4E00h: a mapped window's handle and page",
       kAlloc2 + "mov ax, 4403h\nmov bx, 1\nmov dx, si\nint 67h\npush cs\npop es\n"
                 "mov di, 300h\nmov ax, 4E00h\nint 67h\nmov ax, [30Eh]\nshl ax, 8\nor ax, [30Ch]",
       0x0101},
      {"4E01h maps what the program's copy names",
       kAlloc2 + kFrame1 +
           "mov ax, 4401h\nmov bx, 1\nmov dx, si\nint 67h\nmov byte [fs:0], 66h\n"
           "push cs\npop es\nmov di, 300h\nmov ax, 4E00h\nint 67h\nmov ax, 4401h\n"
           "mov bx, 0FFFFh\nint 67h\nmov si, 300h\nmov ax, 4E01h\nint 67h\nmov al, [fs:0]\n"
           "xor ah, ah",
       0x0066},
      {"4E02h takes the map, then sets the other",
       kAlloc2 + kFrame1 +
           "mov byte [fs:0], 5Ah\npush cs\npop es\nmov di, 300h\nmov ax, 4E00h\nint 67h\n"
           "mov ax, 4401h\nxor bx, bx\nmov dx, si\nint 67h\nmov si, 300h\nmov di, 340h\n"
           "mov ax, 4E02h\nint 67h\nmov al, [fs:0]\nmov ah, [344h]",
       0x015A},
      {"48h maps again what was mapped at the save",
       kAlloc2 + kFrame1 +
           "mov ax, 4401h\nmov bx, 1\nmov dx, si\nint 67h\nmov byte [fs:0], 66h\nmov ah, 47h\n"
           "int 67h\nmov ax, 4401h\nxor bx, bx\nint 67h\nmov ah, 48h\nint 67h\n"
           "mov al, [fs:0]\nxor ah, ah",
       0x0066},
  };
  for (const Case& c : cases) {
    Machine m;
    ASSERT_TRUE(m.LoadCom(Assemble(c.call + "\nmov [cs:200h], ax\nint 20h")));
    ASSERT_EQ(m.Run(), Stop::Ended) << c.name << ": " << m.Message();
    EXPECT_EQ(m.ReadWord(emupc::kProgramSegment, 0x200), c.ax) << c.name;
  }
}

// A program's own interrupt vectors are honoured; chaining on to the ROM's
// routine reaches the service.
TEST(EmuPcInterrupts, GoThroughTheInterruptTable) {
  const Bytes com = Assemble(
      "mov ax, 13h\nint 10h\n"
      "mov ax, 3516h\nint 21h\nmov [old], bx\nmov [old+2], es\n"
      "mov ax, 2516h\nmov dx, handler\nint 21h\n"
      "xor ah, ah\nint 16h\n"
      "mov [key], ax\nmov ax, 3\nint 10h\nret\n"
      "handler: inc word [cs:calls]\npushf\ncall far [cs:old]\niret\n"
      "old: dd 0\ncalls: dw 0\nkey: dw 0");
  Machine m;
  ASSERT_TRUE(m.LoadCom(com));
  ASSERT_EQ(m.Run(), Stop::Ended) << m.Message();
  EXPECT_TRUE(m.Grabbed());
  const std::uint16_t end = static_cast<std::uint16_t>(0x100 + com.size());
  EXPECT_EQ(m.ReadWord(emupc::kProgramSegment, end - 4), 1u);       // calls
  EXPECT_EQ(m.ReadWord(emupc::kProgramSegment, end - 2), 0x3920u);  // key, from the ROM routine
}

// The retrace and the tick count run on the PC's clock: 70 frames of the
// retrace take about a second, 18 ticks of the BIOS timer.
TEST(EmuPcTime, RetraceAndTicksAdvanceTogether) {
  Machine m;
  ASSERT_TRUE(m.LoadCom(
      Assemble("mov ax, 13h\nint 10h\npush word 40h\npop es\nmov si, [es:6Ch]\n"
               "mov dx, 3DAh\nmov cx, 70\n"
               "frame: in al, dx\ntest al, 8\njnz frame\n"
               "start: in al, dx\ntest al, 8\njz start\nloop frame\n"
               "mov ax, [es:6Ch]\nsub ax, si\nmov [cs:200h], ax\n"
               "sti\nmov si, [es:6Ch]\nhlt\nmov ax, [es:6Ch]\nsub ax, si\nmov [cs:202h], ax\n"
               "int 20h")));
  ASSERT_EQ(m.Run(), Stop::Ended) << m.Message();
  const std::uint16_t ticks = m.ReadWord(emupc::kProgramSegment, 0x200);
  EXPECT_GE(ticks, 17u);
  EXPECT_LE(ticks, 19u);
  EXPECT_EQ(m.ReadWord(emupc::kProgramSegment, 0x202), 1u);  // HLT waits for the next tick
}

TEST(EmuPcTime, TimerCounterCountsDown) {
  Machine m;
  ASSERT_TRUE(m.LoadCom(Assemble(
      "xor al, al\nout 43h, al\nin al, 40h\nmov ah, al\nin al, 40h\nxchg al, ah\nmov bx, ax\n"
      "mov cx, 1000\nw: loop w\n"
      "xor al, al\nout 43h, al\nin al, 40h\nmov ah, al\nin al, 40h\nxchg al, ah\n"
      "sub bx, ax\nmov [200h], bx\nint 20h")));
  ASSERT_EQ(m.Run(), Stop::Ended) << m.Message();
  // About 1000 instructions at 3000 per ms: 0.33 ms of a 1.19 MHz timer.
  const std::uint16_t elapsed = m.ReadWord(emupc::kProgramSegment, 0x200);
  EXPECT_GE(elapsed, 390u);
  EXPECT_LE(elapsed, 410u);
}

// Running past offset FFFFh wraps to 0000h of the same segment, where the
// PSP's INT 20h ends the program.
TEST(EmuPcCpu, IpWrapsWithinTheSegment) {
  const emupc::RunResult r =
      emupc::RunCom(Assemble("mov ax, 13h\nint 10h\nxor ah, ah\nint 16h\nmov ax, 3\nint 10h\n"
                             "mov word [0FFFCh], 9090h\nmov word [0FFFEh], 9090h\njmp 0FFFCh"));
  EXPECT_TRUE(r.ok) << r.message;
  EXPECT_EQ(r.ending, Ending::RetToPsp);
  EXPECT_EQ(r.instructions, 9u + 4u + 1u);
}

// The counts the PC gives rest on the instruction lengths: each instruction
// assembled alone by nasm, then all of them as one block.
TEST(EmuPcCpu, InstructionLengthsMatchTheAssembler) {
  const char* insns[] = {
      "nop",
      "mov ax, 1234h",
      "mov eax, 12345678h",
      "mov al, [bx+si]",
      "mov al, [bx+si+12h]",
      "mov ax, [bx+1234h]",
      "mov ax, [1234h]",
      "mov eax, [ebx]",
      "mov eax, [ebx+ecx*4+12h]",
      "mov eax, [esp+12345678h]",
      "mov ax, [ebp+8]",
      "add word [bx], 1234h",
      "add word [bx], 12h",
      "add dword [bx], 12345678h",
      "test byte [bx], 12h",
      "test word [di+4], 1234h",
      "test dword [si], 12345678h",
      "not word [bx]",
      "imul ax, bx, 1234h",
      "imul eax, ebx, 12h",
      "shl word [bx], 3",
      "shld eax, ebx, 4",
      "bt [si], eax",
      "bts word [bx], 5",
      "movzx eax, byte [bx]",
      "setc bl",
      "jc near $+1000h",
      "call 1000h",
      "jmp 0F000h:1234h",
      "call far [bx]",
      "enter 10h, 1",
      "ret 4",
      "retf",
      "int 10h",
      "int3",
      "into",
      "in al, 60h",
      "out dx, al",
      "rep movsb",
      "rep outsb",
      "lock inc word [bx]",
      "es mov al, [di]",
      "fld dword [bx]",
      "fmul st0, st1",
      "xlatb",
      "mov cr0, eax",
      "cmovz ax, bx",
      "bswap eax",
      "mov al, [es:0FFFFh]",
      "push word 0A000h",
      "push byte 12h",
      "lea ax, [bx+di+1]",
      "loop $",
      "jcxz $",
      "aam 10",
      "salc",
      "rdtsc",
      "cpuid",
      "pushad",
      "mov [ebx*2+4], al",
  };
  Bytes block;
  std::vector<std::size_t> lengths;
  for (const char* insn : insns) {
    const Bytes code = Assemble(insn);
    ASSERT_FALSE(code.empty()) << insn;
    lengths.push_back(code.size());
    block.insert(block.end(), code.begin(), code.end());
  }
  std::size_t at = 0;
  for (std::size_t i = 0; i < lengths.size(); ++i) {
    const emupc::DecodedInsn d = emupc::DecodeInsn(block.data() + at, block.size() - at);
    EXPECT_EQ(d.length, lengths[i]) << insns[i];
    at += lengths[i];
  }
}

// The count per translated block against the plain count, one callback per
// instruction: the packers' decoders on the sample picture and programs that
// use the services, rep string instructions, port I/O and far calls.
TEST(EmuPcCpu, BlockCountEqualsThePlainCount) {
  std::vector<std::pair<std::string, Bytes>> programs;
  std::ifstream in(std::string(VELK_SAMPLES_DIR) + "/VELK.RAW", std::ios::binary);
  const Bytes sample(std::istreambuf_iterator<char>(in), {});
  ASSERT_EQ(sample.size(), raw::kFileSize);
  for (const bestpack::Packer& packer : bestpack::Packers()) {
    packing::PackResult out = packer.pack(sample, {});
    ASSERT_TRUE(out.Produced()) << packer.name << ": " << out.failure;
    programs.push_back({std::string(packer.name), out.program});
  }
  programs.push_back(
      {"services and ports",
       Assemble("mov ax, 13h\nint 10h\nmov dx, 3C8h\nxor al, al\nout dx, al\ninc dx\n"
                "mov si, 100h\nmov cx, 300\nrep outsb\npush word 0A000h\npop es\nxor di, di\n"
                "mov cx, 32000\nmov ax, 0707h\nrep stosw\nmov ax, 0E41h\nmov bx, 0Fh\nint 10h\n"
                "mov dx, 3DAh\nw: in al, dx\ntest al, 8\njz w\ncall far [cs:vec]\n"
                "xor ah, ah\nint 16h\nmov ax, 3\nint 10h\nret\n"
                "far_routine: mov cx, 5\nl: loop l\nretf\nvec: dw far_routine, 0191h")});
  for (const auto& [name, com] : programs) {
    Machine m;
    m.CountEachInstruction();
    ASSERT_TRUE(m.LoadCom(com)) << name;
    ASSERT_EQ(m.Run(), Stop::Ended) << name << ": " << m.Message();
    EXPECT_TRUE(m.Grabbed()) << name;
    EXPECT_EQ(m.Instructions(), m.EachInstructionCount()) << name;
    EXPECT_GT(m.Instructions(), 1000u) << name;
  }
}

// Unchained 256-colour mode: chain-4 off, the CRTC in byte mode. The
// routine `put` (mov [es:di], al) is translated while chain-4 is still on,
// so each case also shows that code translated before sees the planes.
// Each case then checks pixels of the screen and bytes the program stored
// at CS:0300h.
TEST(EmuPcVideo, UnchainedModeKeepsFourPlanes) {
  const std::string prefix =
      "mov ax, 13h\nint 10h\npush 0A000h\npop es\nxor di, di\nxor al, al\ncall put\n"
      "mov dx, 3C4h\nmov ax, 0604h\nout dx, ax\n"
      "mov dx, 3D4h\nmov ax, 0014h\nout dx, ax\nmov ax, 0E317h\nout dx, ax\n"
      "jmp body\nput: mov [es:di], al\nret\n"
      "mask: mov ah, al\nmov al, 2\nmov dx, 3C4h\nout dx, ax\nret\n"
      "readmap: mov ah, al\nmov al, 4\nmov dx, 3CEh\nout dx, ax\nret\nbody:\n";
  const std::string wait = "\nxor ah, ah\nint 16h\nmov ax, 3\nint 10h\nret";
  struct Pixel {
    unsigned x, y;
    std::uint8_t value;
  };
  struct Case {
    const char* name;
    const char* body;
    std::vector<Pixel> pixels;
    Bytes stored;  // at CS:0300h
  } cases[] = {
      {"all four planes",
       "mov al, 0Fh\ncall mask\nmov al, 5\ncall put",
       {{0, 0, 5}, {3, 0, 5}, {4, 0, 0}},
       {}},
      {"one plane",
       "mov al, 2\ncall mask\nmov di, 1\nmov al, 7\ncall put",
       {{4, 0, 0}, {5, 0, 7}, {6, 0, 0}, {1, 0, 0}},
       {}},
      {"a word, the next row",
       "mov al, 0Fh\ncall mask\nmov di, 80\nmov ax, 0B0Ah\nstosw",
       {{0, 1, 0x0A}, {3, 1, 0x0A}, {4, 1, 0x0B}, {7, 1, 0x0B}, {0, 0, 0}},
       {}},
      {"the CRTC's start address",
       "mov al, 0Fh\ncall mask\nmov di, 80\nmov al, 9\ncall put\n"
       "mov dx, 3D4h\nmov ax, 500Dh\nout dx, ax",
       {{0, 0, 9}, {3, 0, 9}},
       {}},
      {"reads see the selected plane",
       "mov al, 1\ncall mask\nmov al, 3\ncall put\nmov al, 4\ncall mask\nmov al, 9\ncall put\n"
       "mov al, 2\ncall readmap\nmov al, [es:0]\nmov [cs:300h], al\n"
       "xor al, al\ncall readmap\nmov al, [es:0]\nmov [cs:301h], al\n"
       "mov al, 2\ncall mask\nmov al, 11\ncall put\nmov al, [es:0]\nmov [cs:302h], al",
       {{0, 0, 3}, {1, 0, 11}, {2, 0, 9}},
       {9, 3, 3}},
      {"chain-4 on again shows the planes interleaved",
       "mov al, 0Fh\ncall mask\nmov al, 6\ncall put\nmov dx, 3C4h\nmov ax, 0E04h\nout dx, ax\n"
       "mov al, [es:2]\nmov [cs:300h], al",
       {{0, 0, 6}, {3, 0, 6}, {4, 0, 0}},
       {6}},
  };
  for (const Case& c : cases) {
    Machine m;
    ASSERT_TRUE(m.LoadCom(Assemble(prefix + c.body + wait))) << c.name;
    ASSERT_EQ(m.Run(emupc::kDefaultInstructionBudget, true), Stop::KeyWait)
        << c.name << ": " << m.Message();
    const Bytes screen = m.Screen();
    for (const Pixel& p : c.pixels) {
      EXPECT_EQ(screen[p.y * raw::kWidth + p.x], p.value) << c.name << " at " << p.x << ", " << p.y;
    }
    for (std::size_t i = 0; i < c.stored.size(); ++i) {
      EXPECT_EQ(m.ReadByte(emupc::kProgramSegment, static_cast<std::uint16_t>(0x300 + i)),
                c.stored[i])
          << c.name << " byte " << i;
    }
  }
}

// BIOS and DOS drawing while the planes are reached through hooks is
// refused by name, never drawn wrongly.
TEST(EmuPcVideo, UnchainedModeRefusesWhatItLacks) {
  struct Case {
    const char* name;
    const char* body;
    const char* message;
  } cases[] = {
      {"a BIOS pixel", "mov ax, 0C01h\nxor cx, cx\nxor dx, dx\nint 10h", "INT 10h function 0Ch"},
      {"DOS text", "mov ah, 2\nmov dl, 'A'\nint 21h", "INT 21h function 02h"},
  };
  for (const Case& c : cases) {
    const emupc::RunResult r = emupc::RunCom(Assemble(
        std::string("mov ax, 13h\nint 10h\nmov dx, 3C4h\nmov ax, 0604h\nout dx, ax\n"
                    "mov dx, 3D4h\nmov ax, 0014h\nout dx, ax\nmov ax, 0E317h\nout dx, ax\n") +
        c.body + "\nxor ah, ah\nint 16h\nmov ax, 3\nint 10h\nret"));
    EXPECT_FALSE(r.ok) << c.name;
    EXPECT_FALSE(r.grabbed) << c.name;
    EXPECT_NE(r.message.find(c.message), std::string::npos) << c.name << ": " << r.message;
  }
}

// VBE and INT 10h AH=12h calls the PC does not answer, and displays that
// are not a 320x200 picture in 256 colours at the key wait, are refused
// naming the call or the register and its value.
TEST(EmuPcVideo, RefusesWhatItCannotShowByName) {
  struct Case {
    const char* name;
    const char* body;
    std::vector<std::string> named;
  } cases[] = {
      {"VBE state", "mov ax, 4F04h\nint 10h", {"unsupported VBE function 4F04h"}},
      {"VBE 2.0 information",
       "push cs\npop es\nmov di, 400h\nmov dword [es:di], 32454256h\nmov ax, 4F00h\nint 10h",
       {"VBE 2.0 information"}},
      {"VBE information on mode 103h",
       "mov ax, 4F01h\nmov cx, 103h\nint 10h",
       {"mode 0103h is not emulated"}},
      {"a VBE mode of 640x480",
       "mov ax, 4F02h\nmov bx, 101h\nint 10h",
       {"unsupported VBE mode 0101h"}},
      {"AH=12h BL=40h", "mov ah, 12h\nmov bl, 40h\nint 10h", {"function 12h with BL=40h"}},
      {"the EMS driver's own page 0",
       "mov ax, 4400h\nxor bx, bx\nxor dx, dx\nint 67h",
       {"page 0 of the EMS driver's own handle 0"}},
      {"a page map naming a handle not in use",
       "mov word [300h], 5\nmov word [302h], 0\nmov si, 300h\nmov ax, 4E01h\nint 67h",
       {"AX=4E01h", "handle 0005h"}},
      {"a palette load with grey summing on",
       "mov ax, 1200h\nmov bl, 33h\nint 10h\nmov ax, 1010h\nxor bx, bx\nint 10h",
       {"grey summing", "0040:0089 = 53h"}},
      {"mode 13h with palette loading off",
       "mov ax, 1201h\nmov bl, 31h\nint 10h\nmov ax, 13h\nint 10h",
       {"palette loading off", "0040:0089 = 59h"}},
      {"320x240 by the CRTC",
       "mov ax, 13h\nint 10h\nmov dx, 3D4h\nmov ax, 0011h\nout dx, ax\nmov ax, 0D06h\nout dx, ax\n"
       "mov ax, 3E07h\nout dx, ax\nmov ax, 0DF12h\nout dx, ax\nmov ax, 0E715h\nout dx, ax\n"
       "mov ax, 0616h\nout dx, ax",
       {"240 lines", "CRTC register 12h (vertical display end) = DFh", "= 3Eh"}},
      {"each line shown once",
       "mov ax, 13h\nint 10h\nmov dx, 3D4h\nmov ax, 4009h\nout dx, ax",
       {"400 lines each shown once", "CRTC register 09h (maximum scan line) = 40h"}},
      {"16 colours",
       "mov ax, 13h\nint 10h\nmov dx, 3CEh\nmov ax, 0005h\nout dx, ax",
       {"graphics register 05h (graphics mode) = 00h"}},
      {"text by the attribute controller",
       "mov ax, 13h\nint 10h\nmov dx, 3DAh\nin al, dx\nmov dx, 3C0h\nmov al, 30h\nout dx, al\n"
       "mov al, 0Ch\nout dx, al",
       {"a text display", "attribute register 10h (mode control) = 0Ch"}},
  };
  for (const Case& c : cases) {
    const emupc::RunResult r = emupc::RunCom(
        Assemble(std::string(c.body) + "\nxor ah, ah\nint 16h\nmov ax, 3\nint 10h\nret"));
    EXPECT_FALSE(r.ok) << c.name;
    EXPECT_FALSE(r.grabbed) << c.name;
    for (const std::string& part : c.named) {
      EXPECT_NE(r.message.find(part), std::string::npos) << c.name << ": " << r.message;
    }
  }
}

}  // namespace

namespace {

// A program's handler for the divide error or the invalid opcode, which
// steps past the two-byte faulting instruction: the program faults `times`
// times and ends.
TEST(EmuPcExceptions, EachGoesToTheProgramsHandler) {
  struct Case {
    const char* name;
    const char* vector;
    const char* fault;
  } cases[] = {
      {"divide error", "0", "xor ax, ax\ndiv bl"},
      {"invalid opcode", "6", "ud2"},
  };
  for (const Case& c : cases) {
    for (const unsigned times : {1u, 2u, 3u, 40u}) {
      const Bytes com = Assemble(std::string("mov ax, 250") + c.vector +
                                 "h\nmov dx, handler\nint 21h\nxor cx, cx\nmov bl, 0\n"
                                 "again: " +
                                 c.fault + "\ninc cx\ncmp cx, " + std::to_string(times) +
                                 "\njb again\nmov [200h], cx\nint 20h\n"
                                 "handler: push bp\nmov bp, sp\nadd word [bp+2], 2\npop bp\n"
                                 "inc word [202h]\niret");
      Machine m;
      ASSERT_TRUE(m.LoadCom(com));
      ASSERT_EQ(m.Run(), Stop::Ended) << c.name << " " << times << ": " << m.Message();
      EXPECT_EQ(m.ReadWord(emupc::kProgramSegment, 0x200), times) << c.name;
      EXPECT_EQ(m.ReadWord(emupc::kProgramSegment, 0x202), times) << c.name;
    }
  }
}

// The A20 gate starts off: FFFF:0500h is 0000:04F0h. On (port 92h, the
// keyboard controller or INT 15h), the memory past 1 MB is its own, up to
// 16 MB, reached in unreal mode too.
TEST(EmuPcMemory, A20AndTheMemoryPastOneMegabyte) {
  const std::string unreal =
      "cli\nmov eax, cs\nshl eax, 4\nadd eax, gdt\nmov [gdtr+2], eax\nlgdt [gdtr]\n"
      "mov eax, cr0\nor al, 1\nmov cr0, eax\nmov bx, 8\nmov fs, bx\nand al, 0FEh\nmov cr0, eax\n"
      "sti\nxor bx, bx\nmov fs, bx\n";
  const std::string tail =
      "\nint 20h\ngdtr: dw 15\ndd 0\ngdt: dq 0\ndb 0FFh, 0FFh, 0, 0, 0, 92h, 0CFh, 0\n";
  struct Case {
    const char* name;
    std::string program;  // stores what it read at 200h
    std::uint32_t want;
  } cases[] = {
      {"A20 off: FFFF:0500h wraps",
       "push word 0FFFFh\npop es\nmov byte [es:0500h], 5Ah\nmov al, [ds:0]\npush 0\npop es\n"
       "mov al, [es:04F0h]\nmov [200h], al",
       0x5A},
      {"A20 on by port 92h",
       "in al, 92h\nor al, 2\nout 92h, al\npush word 0FFFFh\npop es\nmov byte [es:0500h], 5Ah\n"
       "push 0\npop es\nmov al, [es:04F0h]\nmov [200h], al",
       0x00},
      {"A20 on by the keyboard controller",
       "mov al, 0D1h\nout 64h, al\nmov al, 0DFh\nout 60h, al\npush word 0FFFFh\npop es\n"
       "mov byte [es:0500h], 5Ah\npush 0\npop es\nmov al, [es:04F0h]\nmov [200h], al",
       0x00},
      {"A20 state from INT 15h", "mov ax, 2401h\nint 15h\nmov ax, 2402h\nint 15h\nmov [200h], al",
       0x01},
      {"A20 on by the XMS driver, then its query",
       "mov ax, 4310h\nint 2Fh\nmov [xms], bx\nmov [xms+2], es\nmov ah, 3\ncall far [xms]\n"
       "mov ah, 7\ncall far [xms]\nmov [200h], al\nmov ax, 2402h\nint 15h\nadd [200h], al\n"
       "jmp over\nxms: dd 0\nover:",
       0x02},
      {"unreal mode at 2 MB and 15 MB",
       "mov ax, 2401h\nint 15h\n" + unreal +
           "mov esi, 200000h\nmov dword [fs:esi], 12345678h\nmov esi, 0F00000h\n"
           "mov dword [fs:esi], 9ABCDEF0h\nmov esi, 200000h\nmov eax, [fs:esi]\n"
           "xor eax, [fs:dword 0F00000h]\nmov [200h], eax",
       0x12345678u ^ 0x9ABCDEF0u},
      {"unreal mode, A20 off: 1 MB + 500h is 500h",
       unreal + "mov byte [fs:dword 100500h], 77h\nmov al, [fs:dword 500h]\nmov [200h], al", 0x77},
  };
  for (const Case& c : cases) {
    Machine m;
    ASSERT_TRUE(m.LoadCom(Assemble(c.program + tail))) << c.name;
    ASSERT_EQ(m.Run(), Stop::Ended) << c.name << ": " << m.Message();
    const std::uint32_t got = m.ReadWord(emupc::kProgramSegment, 0x200) |
                              (std::uint32_t{m.ReadWord(emupc::kProgramSegment, 0x202)} << 16);
    EXPECT_EQ(got, c.want) << c.name;
  }
}

// The chained screen at full speed (guest memory itself, no hook) against
// the plain model every access takes when routed through the VGA: the same
// grab, the same instruction count and the same bytes read back, for the
// packers' decoders on the sample picture and programs that read, write and
// copy video memory by bytes, words, doublewords and strings, with chain-4
// switched off and on between.
TEST(EmuPcVideo, ChainedFastPathMatchesTheVgaModel) {
  std::vector<std::pair<std::string, Bytes>> programs;
  std::ifstream in(std::string(VELK_SAMPLES_DIR) + "/VELK.RAW", std::ios::binary);
  const Bytes sample(std::istreambuf_iterator<char>(in), {});
  ASSERT_EQ(sample.size(), raw::kFileSize);
  for (const bestpack::Packer& packer : bestpack::Packers()) {
    packing::PackResult out = packer.pack(sample, {});
    ASSERT_TRUE(out.Produced()) << packer.name << ": " << out.failure;
    programs.push_back({std::string(packer.name), out.program});
  }
  const std::string wait = "\nxor ah, ah\nint 16h\nmov ax, 3\nint 10h\nret";
  programs.push_back(
      {"reads and writes of every width",
       Assemble("mov ax, 13h\nint 10h\npush word 0A000h\npop es\nxor di, di\nmov cx, 16000\n"
                "mov eax, 03020100h\nfill: stosd\nadd eax, 04040404h\nloop fill\n"
                "mov ax, [es:1001h]\nmov [cs:300h], ax\nmov eax, [es:2003h]\nmov [cs:302h], eax\n"
                "add byte [es:5], 40h\nxor word [es:321], 0F0Fh\ninc dword [es:643]\n"
                "push es\npop ds\nmov si, 0\nmov di, 32000\nmov cx, 8000\nrep movsd\n"
                "mov si, 100\nmov di, 101\nmov cx, 319\nrep movsb\npush cs\npop ds\n" +
                wait)});
  programs.push_back(
      {"chain-4 off and on again",
       Assemble("mov ax, 13h\nint 10h\npush word 0A000h\npop es\nxor di, di\nmov cx, 32000\n"
                "mov ax, 0102h\nrep stosw\nmov dx, 3C4h\nmov ax, 0604h\nout dx, ax\njmp a\n"
                "a: mov ax, 0502h\nout dx, ax\nmov byte [es:8], 77h\nmov dx, 3CEh\nmov ax, 4105h\n"
                "out dx, ax\nmov al, [es:0]\nmov [es:9], al\nmov ax, 4005h\nout dx, ax\n"
                "mov ax, 0104h\nout dx, ax\nmov al, [es:8]\nmov [cs:302h], al\n"
                "mov ax, 0004h\nout dx, ax\nmov eax, [es:8]\nmov [cs:303h], eax\n"
                "mov dx, 3C4h\nmov ax, 0E04h\nout dx, ax\nmov al, [es:32]\nmov [cs:300h], al\n"
                "mov al, [es:37]\nmov [cs:301h], al\nmov byte [es:40], 99h\n" +
                wait)});
  programs.push_back(
      {"plain writes in the block that turned chain-4 off",
       Assemble("mov ax, 13h\nint 10h\npush word 0A000h\npop es\nxor di, di\nmov cx, 32000\n"
                "mov ax, 0403h\nrep stosw\nmov dx, 3C4h\nmov ax, 0604h\nout dx, ax\n"
                "mov ax, 0302h\nout dx, ax\nmov byte [es:5], 9\nmov word [es:20], 1234h\n"
                "mov dx, 3D4h\nmov ax, 0014h\nout dx, ax\nmov ax, 0E317h\nout dx, ax\njmp b\n"
                "b: mov al, [es:5]\nmov [cs:300h], al\nmov al, [es:21]\nmov [cs:301h], al\n" +
                wait)});
  for (const auto& [name, com] : programs) {
    Machine fast, model;
    model.RouteVideoMemoryThroughTheVga();
    ASSERT_TRUE(fast.LoadCom(com)) << name;
    ASSERT_TRUE(model.LoadCom(com)) << name;
    ASSERT_EQ(fast.Run(), Stop::Ended) << name << ": " << fast.Message();
    ASSERT_EQ(model.Run(), Stop::Ended) << name << ": " << model.Message();
    ASSERT_TRUE(fast.Grabbed()) << name;
    EXPECT_TRUE(fast.Grab() == model.Grab()) << name;
    EXPECT_EQ(fast.Instructions(), model.Instructions()) << name;
    EXPECT_EQ(fast.ReadBytes(emupc::kProgramSegment, 0x300, 8),
              model.ReadBytes(emupc::kProgramSegment, 0x300, 8))
        << name;
  }
}

}  // namespace

namespace {

// The timer's IRQ 0 comes at counter 0's rate through the interrupt
// controller: the BIOS's INT 8 advances the tick count and calls the
// program's INT 1Ch; a masked line, CLI or a handler that sends no end of
// interrupt hold it back, and new initialisation words move its vectors.
// The program counts for 600000 instructions
// (200 ms of the PC's time) and stores the interrupts it saw.
TEST(EmuPcTime, TimerInterruptsFollowTheCounterAndTheController) {
  const std::string count =
      "push word 40h\npop es\nmov si, [es:6Ch]\nmov ecx, 300000\nw: dec ecx\njnz w\n"
      "mov ax, [es:6Ch]\nsub ax, si\nmov [200h], ax\nmov ax, [seen]\nmov [202h], ax\nint 20h\n";
  const std::string own1C = "mov ax, 251Ch\nmov dx, tick\nint 21h\n";
  const std::string own8 = "mov ax, 2508h\nmov dx, tick\nint 21h\n";
  const std::string handlers =
      "tick: inc word [cs:seen]\niret\n"
      "tickEoi: inc word [cs:seen]\npush ax\nmov al, 20h\nout 20h, al\npop ax\niret\n"
      "seen: dw 0\n";
  struct Case {
    const char* name;
    std::string setup;
    unsigned ticksFrom, ticksTo;  // the BIOS tick count's advance
    unsigned seenFrom, seenTo;    // the program's handler's calls
  } cases[] = {
      {"18.2 Hz, INT 1Ch called each tick", own1C, 3, 4, 3, 4},
      {"counter 0 at 100 Hz",
       own1C + "mov al, 36h\nout 43h, al\nmov ax, 11932\nout 40h, al\nmov al, ah\nout 40h, al\n",
       19, 21, 19, 21},
      {"IRQ 0 masked", own1C + "in al, 21h\nor al, 1\nout 21h, al\n", 0, 0, 0, 0},
      {"interrupts off", own1C + "cli\n", 0, 0, 0, 0},
      {"own INT 8 with an end of interrupt", "mov ax, 2508h\nmov dx, tickEoi\nint 21h\n", 0, 0, 3,
       4},
      {"own INT 8 without one", own8, 0, 0, 1, 1},
      {"the controller moved to vectors 50h-57h",
       "mov ax, 2550h\nmov dx, tickEoi\nint 21h\nmov al, 11h\nout 20h, al\nmov al, 50h\n"
       "out 21h, al\nmov al, 4\nout 21h, al\nmov al, 1\nout 21h, al\nmov al, 0F8h\nout 21h, al\n",
       0, 0, 3, 4},
  };
  for (const Case& c : cases) {
    Machine m;
    ASSERT_TRUE(m.LoadCom(Assemble(c.setup + count + handlers))) << c.name;
    ASSERT_EQ(m.Run(), Stop::Ended) << c.name << ": " << m.Message();
    const unsigned ticks = m.ReadWord(emupc::kProgramSegment, 0x200);
    const unsigned seen = m.ReadWord(emupc::kProgramSegment, 0x202);
    EXPECT_GE(ticks, c.ticksFrom) << c.name;
    EXPECT_LE(ticks, c.ticksTo) << c.name;
    EXPECT_GE(seen, c.seenFrom) << c.name;
    EXPECT_LE(seen, c.seenTo) << c.name;
  }
}

}  // namespace

namespace {

// What is no wait: a program that computes into memory, pauses briefly or
// keeps changing its screen after it first drew is not grabbed there. Each
// draws pixel 0 = 5, does its work, then draws 9 and waits for a key: the
// grab shows 9. A palette that keeps cycling is never a wait.
TEST(EmuPcKeyWaits, BusyOrBrieflyPausedIsNoWait) {
  const std::string show = "mov ax, 13h\nint 10h\npush word 0A000h\npop es\nmov byte [es:0], 5\n";
  const std::string end = "\nmov byte [es:0], 9\nxor ah, ah\nint 16h\nmov ax, 3\nint 10h\nret";
  struct Case {
    const char* name;
    std::string work;
  } cases[] = {
      {"2 s computing into memory",
       "push word 8000h\npop fs\nmov ecx, 2000000\nl: add [fs:bx], cl\ninc bx\ndec ecx\njnz l"},
      {"0.5 s in a delay loop", "mov ecx, 750000\nl: dec ecx\njnz l"},
      {"0.5 s of HLT", "mov cx, 9\nl: hlt\nloop l"},
      {"0.5 s waiting for retraces",
       "mov cx, 35\nmov dx, 3DAh\nf: in al, dx\ntest al, 8\njnz f\nr: in al, dx\ntest al, 8\n"
       "jz r\nloop f"},
  };
  for (const Case& c : cases) {
    const emupc::RunResult r = emupc::RunCom(Assemble(show + c.work + end));
    EXPECT_TRUE(r.ok) << c.name << ": " << r.message;
    ASSERT_TRUE(r.grabbed) << c.name;
    EXPECT_EQ(Pixel(r, 0, 0), 9) << c.name;
  }
  emupc::RunOptions options;
  options.instructionBudget = 30'000'000;  // 10 s of the PC's time
  const emupc::RunResult cycling = emupc::RunCom(
      Assemble(show + "c: mov dx, 3C8h\nmov al, 5\nout dx, al\ninc dx\ninc bl\nmov al, bl\n"
                      "and al, 3Fh\nout dx, al\nout dx, al\nout dx, al\njmp c"),
      options);
  EXPECT_FALSE(cycling.grabbed);
  EXPECT_EQ(cycling.ending, Ending::Budget) << cycling.message;
}

}  // namespace
