// The VGA's memory (write modes, read modes, latches, chain-4) and its
// renderer (what the display registers show, what is refused), each as a
// table of cases on small fixtures.
#include <gtest/gtest.h>

#include <cstdint>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "emupc/vga_memory.h"
#include "emupc/vga_render.h"

namespace {

using emupc::VgaFrame;
using emupc::VgaMemory;
using emupc::VgaRegisters;

// Mode 13h's registers as the reference PC's BIOS sets them.
VgaRegisters Mode13h() {
  VgaRegisters r;
  const std::uint8_t seq[] = {0x03, 0x01, 0x0F, 0x00, 0x0E};
  const std::uint8_t gc[] = {0x00, 0x00, 0x00, 0x00, 0x00, 0x40, 0x05, 0x0F, 0xFF};
  const std::uint8_t crtc[] = {0x5F, 0x4F, 0x50, 0x82, 0x54, 0x80, 0xBF, 0x1F, 0x00,
                               0x41, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x9C, 0x8E,
                               0x8F, 0x28, 0x40, 0x96, 0xB9, 0xA3, 0xFF};
  for (unsigned i = 0; i < sizeof seq; ++i) r.seq[i] = seq[i];
  for (unsigned i = 0; i < sizeof gc; ++i) r.gc[i] = gc[i];
  for (unsigned i = 0; i < sizeof crtc; ++i) r.crtc[i] = crtc[i];
  for (unsigned i = 0; i < 16; ++i) r.attr[i] = static_cast<std::uint8_t>(i);
  r.attr[0x10] = 0x41;
  r.attr[0x12] = 0x0F;
  return r;
}

// Mode X: chain-4 off, the CRTC in byte mode.
VgaRegisters Unchained() {
  VgaRegisters r = Mode13h();
  r.seq[4] = 0x06;
  r.crtc[0x14] = 0x00;
  r.crtc[0x17] = 0xE3;
  return r;
}

std::uint32_t PlanesAt(const VgaMemory& v, std::uint32_t a) {
  const auto& p = v.Planes();
  return std::uint32_t{p[4 * a]} | std::uint32_t{p[4 * a + 1]} << 8 |
         std::uint32_t{p[4 * a + 2]} << 16 | std::uint32_t{p[4 * a + 3]} << 24;
}

void SetPlanes(VgaMemory& v, std::uint32_t a, std::uint32_t word) {
  for (unsigned p = 0; p < 4; ++p)
    v.Planes()[4 * a + p] = static_cast<std::uint8_t>(word >> (8 * p));
}

// A planar write at address 1 after the latches were loaded from address 0
// (planes 0..3 = 0F, F0, 33, CC there; address 1 holds 11, 22, 44, 88).
// How many of a frame's 320x200 pixels differ from what `expected(x, y)`
// says each should be.
template <typename Expected>
unsigned WrongPixels(const VgaFrame& frame, Expected expected) {
  unsigned wrong = 0;
  for (unsigned y = 0; y < 200; ++y) {
    for (unsigned x = 0; x < 320; ++x) {
      if (frame.pixels[320 * y + x] != expected(x, y)) ++wrong;
    }
  }
  return wrong;
}

TEST(VgaMemory, WriteModesCombineTheByteTheLatchesAndTheRegisters) {
  struct Case {
    const char* name;
    std::vector<std::pair<unsigned, std::uint8_t>> gc;  // graphics registers
    std::uint8_t mapMask;
    std::uint8_t value;
    std::uint32_t planes;  // at address 1 afterwards, plane 0 in the low byte
  } cases[] = {
      {"mode 0, all planes", {}, 0x0F, 0x5A, 0x5A5A5A5A},
      {"mode 0, planes 1 and 3 only", {}, 0x0A, 0x5A, 0x5A445A11},
      {"mode 0, rotated by 4", {{3, 0x04}}, 0x0F, 0x5A, 0xA5A5A5A5},
      {"mode 0, set/reset 0101b enabled on planes 0 and 2",
       {{0, 0x05}, {1, 0x05}},
       0x0F,
       0x5A,
       0x5AFF5AFF},
      {"mode 0, AND with the latches", {{3, 0x08}}, 0x0F, 0x3C, 0x0C30300C},
      {"mode 0, OR with the latches", {{3, 0x10}}, 0x0F, 0x3C, 0xFC3FFC3F},
      {"mode 0, XOR with the latches", {{3, 0x18}}, 0x0F, 0x3C, 0xF00FCC33},
      {"mode 0, bit mask F0h keeps the latches' low bits", {{8, 0xF0}}, 0x0F, 0xAA, 0xACA3A0AF},
      {"mode 1 copies the latches", {{5, 0x41}}, 0x0F, 0x99, 0xCC33F00F},
      {"mode 1 through the map mask", {{5, 0x41}}, 0x05, 0x99, 0x8833220F},
      {"mode 2, colour 1001b", {{5, 0x42}}, 0x0F, 0x09, 0xFF0000FF},
      {"mode 2, colour 0110b under bit mask 0Fh", {{5, 0x42}, {8, 0x0F}}, 0x0F, 0x06, 0xC03FFF00},
      {"mode 3, set/reset 0011b masked by the byte",
       {{5, 0x43}, {0, 0x03}},
       0x0F,
       0xF0,
       0x0C03F0FF},
      {"mode 3, the byte rotated by 4 first",
       {{5, 0x43}, {0, 0x03}, {3, 0x04}},
       0x0F,
       0xF0,
       0xC030FF0F},
  };
  for (const Case& c : cases) {
    VgaRegisters r = Unchained();
    for (const auto& [index, value] : c.gc) r.gc[index] = value;
    r.seq[2] = c.mapMask;
    VgaMemory v;
    SetPlanes(v, 0, 0xCC33F00F);
    SetPlanes(v, 1, 0x88442211);
    v.Read(r, 0);
    EXPECT_EQ(v.Latch(), 0xCC33F00Fu) << c.name;
    v.Write(r, 1, c.value);
    EXPECT_EQ(PlanesAt(v, 1), c.planes) << c.name << ": " << std::hex << PlanesAt(v, 1);
  }
}

// Reads: mode 0 gives the selected plane, mode 1 a bit per pixel whose
// colour matches the compare colour in the planes that count; both load the
// latches. In chain-4 offset n is plane n AND 3 at n AND NOT 3.
TEST(VgaMemory, ReadModesAndChainedAddresses) {
  struct Case {
    const char* name;
    std::uint8_t mode, readMap, compare, dontCare;
    std::uint8_t expected;
  } cases[] = {
      {"mode 0, plane 0", 0x40, 0, 0, 0x0F, 0x0F},
      {"mode 0, plane 3", 0x40, 3, 0, 0x0F, 0xCC},
      {"mode 1, colour 0101b", 0x48, 0, 0x05, 0x0F, 0x03},
      {"mode 1, colour 0001b", 0x48, 0, 0x01, 0x0F, 0x00},
      {"mode 1, colour 1001b", 0x48, 0, 0x09, 0x0F, 0x0C},
      {"mode 1, colour 1010b", 0x48, 0, 0x0A, 0x0F, 0xC0},
      {"mode 1, no plane counts", 0x48, 0, 0x05, 0x00, 0xFF},
      {"mode 1, only plane 0 counts, colour 1", 0x48, 0, 0x01, 0x01, 0x0F},
  };
  for (const Case& c : cases) {
    VgaRegisters r = Unchained();
    r.gc[5] = c.mode;
    r.gc[4] = c.readMap;
    r.gc[2] = c.compare;
    r.gc[7] = c.dontCare;
    VgaMemory v;
    SetPlanes(v, 7, 0xCC33F00F);
    EXPECT_EQ(v.Read(r, 7), c.expected) << c.name;
    EXPECT_EQ(v.Latch(), 0xCC33F00Fu) << c.name;
  }

  VgaRegisters chained = Mode13h();
  chained.gc[5] = 0x41;  // the write mode does not apply to chained writes
  VgaMemory v;
  v.Write(chained, 0x1235, 0x77);
  EXPECT_EQ(v.Planes()[4 * 0x1234 + 1], 0x77);
  EXPECT_EQ(v.Linear()[0x1235], 0x77);
  EXPECT_EQ(v.Read(chained, 0x1235), 0x77);
  EXPECT_EQ(v.Read(Unchained(), 0x1234), 0x00);  // plane 0 there
  VgaRegisters plane1 = Unchained();
  plane1.gc[4] = 1;
  EXPECT_EQ(v.Read(plane1, 0x1234), 0x77);
}

// The renderer on a chained screen holding (n * 5 + n / 320) AND FFh at
// offset n and planes holding (i * 7 + 3) AND FFh at interleaved index i:
// each case names the byte each pixel must show.
TEST(VgaRender, DisplayRegistersChooseWhatIsShown) {
  std::vector<std::uint8_t> linear(0x10000), planes(0x40000);
  for (std::uint32_t n = 0; n < linear.size(); ++n)
    linear[n] = static_cast<std::uint8_t>(n * 5 + n / 320);
  for (std::uint32_t i = 0; i < planes.size(); ++i)
    planes[i] = static_cast<std::uint8_t>(i * 7 + 3);
  using Pick = std::uint8_t (*)(const std::vector<std::uint8_t>&, const std::vector<std::uint8_t>&,
                                unsigned, unsigned);
  struct Case {
    const char* name;
    std::vector<std::pair<unsigned, std::uint8_t>> crtc, attr;
    std::uint8_t memoryMode;
    Pick pixel;
  } cases[] = {
      {"mode 13h",
       {},
       {},
       0x0E,
       [](const auto& l, const auto&, unsigned x, unsigned y) { return l[320 * y + x]; }},
      {"start address 0010h (times 4)",
       {{0x0D, 0x10}},
       {},
       0x0E,
       [](const auto& l, const auto&, unsigned x, unsigned y) { return l[64 + 320 * y + x]; }},
      {"start address 3FF0h wraps at 64 KB",
       {{0x0C, 0x3F}, {0x0D, 0xF0}},
       {},
       0x0E,
       [](const auto& l, const auto&, unsigned x, unsigned y) {
         return l[(0xFFC0 + 320 * y + x) & 0xFFFF];
       }},
      {"offset 30h: rows 384 bytes apart",
       {{0x13, 0x30}},
       {},
       0x0E,
       [](const auto& l, const auto&, unsigned x, unsigned y) {
         return l[(384 * y + x) & 0xFFFF];
       }},
      {"pixel panning 6: 3 pixels",
       {},
       {{0x13, 0x06}},
       0x0E,
       [](const auto& l, const auto&, unsigned x, unsigned y) { return l[3 + 320 * y + x]; }},
      {"byte panning 1 in the preset row scan",
       {{0x08, 0x20}},
       {},
       0x0E,
       [](const auto& l, const auto&, unsigned x, unsigned y) { return l[4 + 320 * y + x]; }},
      {"preset row scan 1 with two lines a row: the first row once",
       {{0x08, 0x01}, {0x09, 0x43}},
       {},
       0x0E,
       [](const auto& l, const auto&, unsigned x, unsigned y) {
         return l[320 * ((y + 1) / 2) + x];
       }},
      {"four scan lines a row: each row twice",
       {{0x09, 0x43}},
       {},
       0x0E,
       [](const auto& l, const auto&, unsigned x, unsigned y) { return l[320 * (y / 2) + x]; }},
      {"double scan and two lines a row",
       {{0x09, 0xC1}},
       {},
       0x0E,
       [](const auto& l, const auto&, unsigned x, unsigned y) { return l[320 * (y / 2) + x]; }},
      {"double scan, one line a row",
       {{0x09, 0x80}},
       {},
       0x0E,
       [](const auto& l, const auto&, unsigned x, unsigned y) { return l[320 * y + x]; }},
      {"line compare 99: from line 50 the screen restarts at 0",
       {{0x0C, 0x10}, {0x18, 0x63}, {0x07, 0x0F}, {0x09, 0x01}},
       {},
       0x0E,
       [](const auto& l, const auto&, unsigned x, unsigned y) {
         return y < 50 ? l[0x4000 + 320 * y + x] : l[320 * (y - 50) + x];
       }},
      {"line compare 0 splits before the first line",
       {{0x0C, 0x10}, {0x18, 0x00}, {0x07, 0x0F}, {0x09, 0x01}},
       {},
       0x0E,
       [](const auto& l, const auto&, unsigned x, unsigned y) { return l[320 * y + x]; }},
      {"the split drops the panning when the attribute mode says so",
       {{0x18, 0x63}, {0x07, 0x0F}, {0x09, 0x01}},
       {{0x13, 0x04}, {0x10, 0x61}},
       0x0E,
       [](const auto& l, const auto&, unsigned x, unsigned y) {
         return y < 50 ? l[2 + 320 * y + x] : l[320 * (y - 50) + x];
       }},
      {"chained, doubleword off: the planes",
       {{0x14, 0x00}},
       {},
       0x0E,
       [](const auto&, const auto& p, unsigned x, unsigned y) { return p[320 * y + x]; }},
      {"mode X: pixel x of plane x AND 3 at 80y + x/4",
       {{0x14, 0x00}, {0x17, 0xE3}},
       {},
       0x06,
       [](const auto&, const auto& p, unsigned x, unsigned y) {
         return p[4 * (80 * y + x / 4) + x % 4];
       }},
      {"unchained, doubleword left on: the chained screen",
       {},
       {},
       0x06,
       [](const auto& l, const auto&, unsigned x, unsigned y) { return l[320 * y + x]; }},
  };
  for (const Case& c : cases) {
    VgaRegisters r = Mode13h();
    for (const auto& [index, value] : c.crtc) r.crtc[index] = value;
    for (const auto& [index, value] : c.attr) r.attr[index] = value;
    r.seq[4] = c.memoryMode;
    const VgaFrame frame = emupc::RenderVga(r, linear.data(), planes.data());
    ASSERT_EQ(frame.refused, "") << c.name;
    ASSERT_EQ(frame.pixels.size(), 64000u) << c.name;
    EXPECT_EQ(
        WrongPixels(frame, [&](unsigned x, unsigned y) { return c.pixel(linear, planes, x, y); }),
        0u)
        << c.name;
  }
}

// What is not a 320x200 256-colour display is refused, naming the register
// and its value.
TEST(VgaRender, OtherDisplaysAreRefusedByRegister) {
  const std::vector<std::uint8_t> linear(0x10000), planes(0x40000);
  struct Case {
    const char* name;
    std::vector<std::pair<unsigned, std::uint8_t>> crtc, attr, gc;
    std::vector<std::string> named;
  } cases[] = {
      {"text", {}, {{0x10, 0x0C}}, {}, {"attribute register 10h", "= 0Ch"}},
      {"16 colours", {}, {}, {{0x05, 0x00}}, {"graphics register 05h", "= 00h"}},
      {"360 pixels wide",
       {{0x01, 0x59}, {0x02, 0x5A}},
       {},
       {},
       {"360 pixels", "CRTC register 01h", "= 59h"}},
      {"240 lines (mode X)",
       {{0x12, 0xDF}, {0x07, 0x3E}, {0x06, 0x0D}, {0x15, 0xE7}, {0x16, 0x06}},
       {},
       {},
       {"240 lines", "CRTC register 12h", "= DFh", "07h", "= 3Eh"}},
      {"each line once", {{0x09, 0x40}}, {}, {}, {"400 lines", "CRTC register 09h", "= 40h"}},
      {"three scan lines a row", {{0x09, 0x42}}, {}, {}, {"400 lines", "= 42h"}},
      {"an S3 start address bit", {{0x51, 0x01}}, {}, {}, {"S3 CRTC register 51h", "= 01h"}},
  };
  for (const Case& c : cases) {
    VgaRegisters r = Mode13h();
    for (const auto& [index, value] : c.crtc) r.crtc[index] = value;
    for (const auto& [index, value] : c.attr) r.attr[index] = value;
    for (const auto& [index, value] : c.gc) r.gc[index] = value;
    const VgaFrame frame = emupc::RenderVga(r, linear.data(), planes.data());
    EXPECT_TRUE(frame.pixels.empty()) << c.name;
    for (const std::string& part : c.named) {
      EXPECT_NE(frame.refused.find(part), std::string::npos) << c.name << ": " << frame.refused;
    }
  }
}

// Mode 0Dh's registers as the reference PC's BIOS sets them: 16 colours
// from four planes, 40 bytes a row, each line double-scanned.
VgaRegisters Mode0Dh() {
  VgaRegisters r;
  const std::uint8_t seq[] = {0x00, 0x09, 0x0F, 0x00, 0x02};
  const std::uint8_t gc[] = {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x05, 0x0F, 0xFF};
  const std::uint8_t crtc[] = {0x2D, 0x27, 0x28, 0x90, 0x2B, 0x80, 0xBF, 0x1F, 0x00,
                               0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x9C, 0x8E,
                               0x8F, 0x14, 0x00, 0x96, 0xB9, 0xE3, 0xFF};
  const std::uint8_t attr[] = {0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x10, 0x11, 0x12,
                               0x13, 0x14, 0x15, 0x16, 0x17, 0x01, 0x00, 0x0F, 0x00, 0x00};
  for (unsigned i = 0; i < sizeof seq; ++i) r.seq[i] = seq[i];
  for (unsigned i = 0; i < sizeof gc; ++i) r.gc[i] = gc[i];
  for (unsigned i = 0; i < sizeof crtc; ++i) r.crtc[i] = crtc[i];
  for (unsigned i = 0; i < sizeof attr; ++i) r.attr[i] = attr[i];
  return r;
}

// Mode 04h's: the same timing, two lines a row (the CGA's two banks by row
// scan bit 0), word addressing, two bits a pixel from odd/even memory.
VgaRegisters Mode04h() {
  VgaRegisters r = Mode0Dh();
  r.seq[2] = 0x00;
  r.gc[5] = 0x20;
  r.gc[6] = 0x0F;
  r.crtc[0x09] = 0xC1;
  r.crtc[0x17] = 0xA2;
  r.attr[1] = 0x13;
  r.attr[2] = 0x15;
  r.attr[3] = 0x17;
  return r;
}

// A 16-colour pixel from the planes (interleaved, byte a of plane p at
// 4a + p) at byte a, bit 7 the leftmost of its 8 pixels.
unsigned PlanarPixel(const std::vector<std::uint8_t>& planes, std::uint32_t a, unsigned x) {
  unsigned v = 0;
  for (unsigned p = 0; p < 4; ++p) v |= ((planes[4 * a + p] >> (7 - x % 8)) & 1u) << p;
  return v;
}

// A CGA pixel of the odd/even window: row y in bank y AND 1 (8 KB apart),
// 80 bytes a row, four 2-bit pixels a byte, the leftmost in bits 7-6.
unsigned CgaPixel(const std::vector<std::uint8_t>& window, std::uint32_t skip, unsigned x,
                  unsigned y) {
  return (window[(y & 1) * 0x2000 + (y / 2) * 80 + skip + x / 4] >> (6 - 2 * (x % 4))) & 3u;
}

// The renderer on planes holding (i * 7 + 3) AND FFh at interleaved index i
// and an odd/even window holding (n * 13 + n / 80) AND FFh at n: each case
// names the DAC index each pixel must show.
TEST(VgaRender, SixteenAndFourColourDisplaysGoThroughTheAttributePalette) {
  std::vector<std::uint8_t> linear(0x10000), planes(0x40000), window(0x8000);
  for (std::uint32_t i = 0; i < planes.size(); ++i)
    planes[i] = static_cast<std::uint8_t>(i * 7 + 3);
  for (std::uint32_t n = 0; n < window.size(); ++n)
    window[n] = static_cast<std::uint8_t>(n * 13 + n / 80);
  static const std::uint8_t kEga[16] = {0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07,
                                        0x10, 0x11, 0x12, 0x13, 0x14, 0x15, 0x16, 0x17};
  static const std::uint8_t kCga[4] = {0x00, 0x13, 0x15, 0x17};
  using Pick = unsigned (*)(const std::vector<std::uint8_t>&, const std::vector<std::uint8_t>&,
                            unsigned, unsigned);
  struct Case {
    const char* name;
    VgaRegisters (*base)();
    std::vector<std::pair<unsigned, std::uint8_t>> crtc, attr;
    Pick pixel;
  } cases[] = {
      {"mode 0Dh: plane p gives bit p, 40 bytes a row",
       Mode0Dh,
       {},
       {},
       [](const auto& p, const auto&, unsigned x, unsigned y) {
         return unsigned{kEga[PlanarPixel(p, 40 * y + x / 8, x)]};
       }},
      {"plane enable 05h: planes 1 and 3 shown as 0",
       Mode0Dh,
       {},
       {{0x12, 0x05}},
       [](const auto& p, const auto&, unsigned x, unsigned y) {
         return unsigned{kEga[PlanarPixel(p, 40 * y + x / 8, x) & 5]};
       }},
      {"palette register 9 on 3Fh",
       Mode0Dh,
       {},
       {{0x09, 0x3F}},
       [](const auto& p, const auto&, unsigned x, unsigned y) {
         const unsigned v = PlanarPixel(p, 40 * y + x / 8, x);
         return v == 9 ? 0x3Fu : kEga[v];
       }},
      {"colour select 0Dh: its bits 3-2 are bits 7-6",
       Mode0Dh,
       {},
       {{0x14, 0x0D}},
       [](const auto& p, const auto&, unsigned x, unsigned y) {
         return 0xC0u | kEga[PlanarPixel(p, 40 * y + x / 8, x)];
       }},
      {"mode control bit 7: bits 5-4 from colour select 02h",
       Mode0Dh,
       {},
       {{0x10, 0x81}, {0x14, 0x02}},
       [](const auto& p, const auto&, unsigned x, unsigned y) {
         return 0x20u | (kEga[PlanarPixel(p, 40 * y + x / 8, x)] & 0x0Fu);
       }},
      {"start address 0105h",
       Mode0Dh,
       {{0x0C, 0x01}, {0x0D, 0x05}},
       {},
       [](const auto& p, const auto&, unsigned x, unsigned y) {
         return unsigned{kEga[PlanarPixel(p, 0x105 + 40 * y + x / 8, x)]};
       }},
      {"pixel panning 3: whole pixels",
       Mode0Dh,
       {},
       {{0x13, 0x03}},
       [](const auto& p, const auto&, unsigned x, unsigned y) {
         return unsigned{kEga[PlanarPixel(p, 40 * y + (x + 3) / 8, x + 3)]};
       }},
      {"offset 28h: rows 80 bytes apart",
       Mode0Dh,
       {{0x13, 0x28}},
       {},
       [](const auto& p, const auto&, unsigned x, unsigned y) {
         return unsigned{kEga[PlanarPixel(p, 80 * y + x / 8, x)]};
       }},
      {"two lines a row with row scan bit 0 as address bit 13",
       Mode0Dh,
       {{0x09, 0xC1}, {0x17, 0xE2}},
       {},
       [](const auto& p, const auto&, unsigned x, unsigned y) {
         return unsigned{kEga[PlanarPixel(p, (y & 1) * 0x2000 + 40 * (y / 2) + x / 8, x)]};
       }},
      {"mode 04h: the CGA's banks, palette 1 intense",
       Mode04h,
       {},
       {},
       [](const auto&, const auto& w, unsigned x, unsigned y) {
         return unsigned{kCga[CgaPixel(w, 0, x, y)]};
       }},
      {"mode 04h, start address 0028h: 80 bytes on (word addressing)",
       Mode04h,
       {{0x0D, 0x28}},
       {},
       [](const auto&, const auto& w, unsigned x, unsigned y) {
         return unsigned{kCga[CgaPixel(w, 80, x, y)]};
       }},
      {"mode 04h with palette register 2 on 04h",
       Mode04h,
       {},
       {{0x02, 0x04}},
       [](const auto&, const auto& w, unsigned x, unsigned y) {
         const unsigned v = CgaPixel(w, 0, x, y);
         return v == 2 ? 0x04u : kCga[v];
       }},
  };
  for (const Case& c : cases) {
    VgaRegisters r = c.base();
    for (const auto& [index, value] : c.crtc) r.crtc[index] = value;
    for (const auto& [index, value] : c.attr) r.attr[index] = value;
    const VgaFrame frame = emupc::RenderVga(r, linear.data(), planes.data(), window.data());
    ASSERT_EQ(frame.refused, "") << c.name;
    ASSERT_EQ(frame.pixels.size(), 64000u) << c.name;
    EXPECT_EQ(
        WrongPixels(frame, [&](unsigned x, unsigned y) { return c.pixel(planes, window, x, y); }),
        0u)
        << c.name;
  }
}

// A 16- or 4-colour display that is not 320x200, or whose odd/even memory
// the PC does not have, is refused naming the register and its value.
TEST(VgaRender, OtherSixteenColourDisplaysAreRefusedByRegister) {
  const std::vector<std::uint8_t> linear(0x10000), planes(0x40000), window(0x8000);
  struct Case {
    const char* name;
    VgaRegisters (*base)();
    std::vector<std::pair<unsigned, std::uint8_t>> crtc, gc;
    bool withWindow;
    std::vector<std::string> named;
    bool pelMaskChanged = false;
  } cases[] = {
      {"80 characters: 640 wide",
       Mode0Dh,
       {{0x01, 0x4F}, {0x02, 0x50}},
       {},
       true,
       {"16-colour display 640 pixels", "CRTC register 01h", "= 4Fh", "graphics register 05h"}},
      {"each line once: 400 lines", Mode0Dh, {{0x09, 0x00}}, {}, true, {"400 lines", "= 00h"}},
      {"odd/even memory at A0000h",
       Mode04h,
       {},
       {{0x06, 0x03}},
       true,
       {"graphics register 06h", "= 03h"}},
      {"odd/even memory with no window",
       Mode04h,
       {},
       {},
       false,
       {"graphics register 06h", "= 0Fh"}},
      {"the PEL mask changed since the mode set",
       Mode0Dh,
       {},
       {},
       true,
       {"16-colour display", "PEL mask (port 3C6h)"},
       true},
  };
  for (const Case& c : cases) {
    VgaRegisters r = c.base();
    for (const auto& [index, value] : c.crtc) r.crtc[index] = value;
    for (const auto& [index, value] : c.gc) r.gc[index] = value;
    r.pelMaskChanged = c.pelMaskChanged;
    const VgaFrame frame =
        emupc::RenderVga(r, linear.data(), planes.data(), c.withWindow ? window.data() : nullptr);
    EXPECT_TRUE(frame.pixels.empty()) << c.name;
    for (const std::string& part : c.named) {
      EXPECT_NE(frame.refused.find(part), std::string::npos) << c.name << ": " << frame.refused;
    }
  }
}

// Whatever the display registers hold, the renderer stays within the memory
// it is given (the sanitizer builds check the reads) and either shows a
// whole frame or names why not: display registers of modes 0Dh and 04h
// changed at random, by a fixed seed.
TEST(VgaRender, AnyRegistersGiveAFrameOrAReason) {
  const std::vector<std::uint8_t> linear(0x10000, 1), planes(0x40000, 2), window(0x8000, 3);
  std::uint32_t seed = 0x1234567;
  auto next = [&seed] {
    seed = seed * 1103515245u + 12345u;
    return static_cast<std::uint8_t>(seed >> 16);
  };
  const unsigned crtcIndex[] = {0x01, 0x02, 0x07, 0x08, 0x09, 0x0C, 0x0D,
                                0x12, 0x13, 0x14, 0x15, 0x16, 0x17, 0x18};
  const unsigned attrIndex[] = {0x10, 0x12, 0x13, 0x14};
  unsigned shown = 0;
  for (unsigned n = 0; n < 3000; ++n) {
    VgaRegisters r = n % 2 ? Mode04h() : Mode0Dh();
    for (unsigned k = 0; k < 3; ++k) {
      r.crtc[crtcIndex[next() % std::size(crtcIndex)]] = next();
      r.attr[attrIndex[next() % std::size(attrIndex)]] = next() | 0x01;
    }
    if (next() % 4 == 0) r.gc[5] = next() & 0x60;
    if (next() % 4 == 0) r.gc[6] = next() & 0x0F;
    const VgaFrame frame = emupc::RenderVga(r, linear.data(), planes.data(), window.data());
    if (frame.pixels.empty()) {
      EXPECT_NE(frame.refused, "") << n;
    } else {
      EXPECT_EQ(frame.pixels.size(), 64000u) << n;
      ++shown;
    }
  }
  EXPECT_GT(shown, 1000u);  // about a third of the sets still show a frame
}

}  // namespace
