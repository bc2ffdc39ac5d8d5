// The bit writer and the code image assembler: bit order, label references
// at the limits of their reach, the layout FinishImage produces, the number code.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "genpack/asm/bit_writer.h"
#include "genpack/asm/code_image.h"
#include "tests/genpack/test_bits.h"

namespace genpack {
namespace {

using genpack_test::Bytes;
using genpack_test::FromBits;

// One WriteBits call: the low `count` bits of `value`, the highest of them first.
struct Writes {
  std::uint32_t value;
  std::uint8_t count;
};

// `expected` is the output after the flush, with the last byte filled up with zero bits.
struct BitCase {
  const char* name;
  std::vector<Writes> writes;
  Bytes expected;
};

// Successive writes join without gaps: 11, nine ones and five zeros make 16 bits, FFh E0h. Bits of
// a value above its count are dropped, so 16 in 4 bits gives 0000, and the four ones after it
// complete 0Fh.
TEST(BitWriter, PacksMostSignificantBitFirst) {
  const BitCase cases[] = {
      {"6 in 3 bits, 1 in 1 bit: D0h", {{6, 3}, {1, 1}}, {0xD0}},
      {"16 in 4 bits writes four zero bits", {{16, 4}, {0xF, 4}}, {0x0F}},
      {"a multiple of 8 bits gets no extra byte", {{0xAB, 8}, {0xCD, 8}}, {0xAB, 0xCD}},
      {"3 bits make one byte, low 5 bits 0", {{0b101, 3}}, {0xA0}},
      {"a count of 0 writes nothing", {{0xFFFF, 0}, {1, 1}, {0xFF, 0}}, {0x80}},
      {"fields cross byte boundaries", {{0b11, 2}, {0x1FF, 9}, {0, 5}}, {0xFF, 0xE0}},
      {"32-bit value, high bits dropped", {{0xFFFFFF00u, 12}}, {0xF0, 0x00}},
      {"nothing written, nothing flushed", {}, {}},
  };
  for (const BitCase& c : cases) {
    Bytes buffer;
    BufferBitWriter writer(&buffer);
    for (const Writes& w : c.writes) writer.WriteBits(w.value, w.count);
    writer.Done();
    writer.Done();  // a second Done adds nothing
    // Only the first WritePos() bytes count as output; whatever the buffer may hold beyond them is
    // not compared.
    EXPECT_EQ(Bytes(buffer.begin(), buffer.begin() + writer.WritePos()), c.expected) << c.name;
  }
}

TEST(BitWriter, GrowsItsBufferWithoutLimit) {
  Bytes buffer;
  BufferBitWriter writer(&buffer);
  // The total passes 65535, so a 16-bit position would wrap. Each byte is its index modulo 256, so
  // index 54321 must still hold 31h after all the growth.
  for (int i = 0; i < 100000; ++i) writer.WriteBits(static_cast<std::uint8_t>(i), 8);
  writer.Done();
  ASSERT_EQ(writer.WritePos(), 100000u);
  EXPECT_EQ(buffer[54321], static_cast<std::uint8_t>(54321));
}

// Returns the text of the AssemblerError thrown by FinishImage, or an empty string if it succeeds.
// Other exceptions pass through and fail the test.
std::string FaultOf(CodeImage& image) {
  try {
    image.FinishImage();
  } catch (const AssemblerError& e) {
    return e.what();
  }
  return "";
}

// A short jump `distance` bytes from the end of its instruction.
std::string ShortJumpFault(int distance, Bytes* code) {
  CodeImage image;
  if (distance < 0) {
    image.DefineLabel("target");
    // The displacement counts from the end of the two-byte branch, so reaching back 128 takes 126
    // filler bytes. A distance of -1 cannot be built: it would give the same code as -2.
    for (int i = 0; i < -distance - 2; ++i) image.EmitByte(0x90);
    image.EmitShortBranch(0xEB, "target");
  } else {
    image.EmitShortBranch(0xEB, "target");
    for (int i = 0; i < distance; ++i) image.EmitByte(0x90);
    image.DefineLabel("target");
  }
  try {
    *code = image.FinishImage();
  } catch (const AssemblerError& e) {
    return e.what();
  }
  return "";
}

TEST(CodeImage, ShortBranchesReachMinus128To127) {
  struct Case {
    int distance;
    const char* fault;
    // Compared only when `fault` is empty.
    std::uint8_t displacement;
  };
  const Case cases[] = {
      {127, "", 0x7F},  {128, "Short reference out of range!", 0},
      {-128, "", 0x80}, {-129, "Short reference out of range!", 0},
      {-2, "", 0xFE},  // a branch to itself
      {0, "", 0x00},
  };
  for (const Case& c : cases) {
    Bytes code;
    EXPECT_EQ(ShortJumpFault(c.distance, &code), c.fault) << c.distance;
    if (c.fault[0] == '\0') {
      // A backward branch is the last thing emitted, a forward one the first.
      const std::size_t branch = c.distance < 0 ? code.size() - 2 : 0;
      EXPECT_EQ(code[branch], 0xEB) << c.distance;
      EXPECT_EQ(code[branch + 1], c.displacement) << c.distance;
    }
  }
}

TEST(CodeImage, BranchToItselfGetsFEh) {
  CodeImage image;
  image.EmitByte(0x90);
  image.DefineLabel("self");
  // The branch fills offsets 1 and 2 and ends at 3, so its target is 1 - 3 = -2.
  image.EmitShortBranch(0x75, "self");
  EXPECT_EQ(image.FinishImage(), (Bytes{0x90, 0x75, 0xFE}));
}

TEST(CodeImage, NearReferencesCountFromTheNextInstruction) {
  CodeImage image;
  image.DefineLabel("start");
  image.EmitNearCall("next");  // to the very next byte
  image.DefineLabel("next");
  image.EmitNearCall("later");  // forward
  image.EmitByte(0x90);
  image.DefineLabel("later");
  // The jump ends at offset 10 and its target is 0; -10 is FFF6h, stored low byte first.
  image.EmitNearJump("start");  // backward
  EXPECT_EQ(image.FinishImage(),
            (Bytes{0xE8, 0x00, 0x00, 0xE8, 0x01, 0x00, 0x90, 0xE9, 0xF6, 0xFF}));
}

TEST(CodeImage, AbsoluteReferencesAddTheOrigin) {
  CodeImage image;
  // The test defines neither "data" nor "bss": FinishImage places them at the end of the code and
  // at the end of the data.
  image.EmitAbsRef(0xBE, "data", 0);
  image.EmitAbsRef2(0x81, 0xC7, "bss", 0);
  image.EmitAbsRef(0xBF, "here", 2);
  // The second argument is added to the current position, here 10 code bytes.
  image.DefineLabelAt("here", 1);  // code offset 11
  image.EmitByteWord(0xBD, 0x1234);
  image.PutBits(0x5, 3);  // one data byte
  // code 13 bytes: data at 100h + 13, bss at 100h + 14; here + 2 = 13.
  EXPECT_EQ(image.FinishImage(), (Bytes{0xBE, 0x0D, 0x01, 0x81, 0xC7, 0x0E, 0x01, 0xBF, 0x0D, 0x01,
                                        0xBD, 0x34, 0x12, 0xA0}));
}

TEST(CodeImage, DataEndingOnAByteBoundaryGetsNoExtraByte) {
  CodeImage image;
  image.EmitAbsRef(0xBE, "bss", 0);
  image.PutBits(0xABCD, 16);
  // An early flush must not lengthen the data: bss stays at 100h + 3 code bytes + 2 data bytes =
  // 105h.
  image.DataWriter().Done();
  EXPECT_EQ(image.FinishImage(), (Bytes{0xBE, 0x05, 0x01, 0xAB, 0xCD}));
}

TEST(CodeImage, FatalFaults) {
  {
    CodeImage image;
    image.DefineLabel("x");
    // The inner handler checks the text, then throws again so that EXPECT_THROW still sees the
    // type. This duplicate is reported by DefineLabel itself, before any FinishImage.
    EXPECT_THROW(
        {
          try {
            image.DefineLabel("x");
          } catch (const AssemblerError& e) {
            EXPECT_STREQ(e.what(), "Duplicate label : x");
            throw;
          }
        },
        AssemblerError);
  }
  {
    CodeImage image;
    // DefineLabel accepts this name; the clash shows only in FinishImage, which adds its own
    // label.
    image.DefineLabel("data");
    EXPECT_EQ(FaultOf(image), "Duplicate label : data");
  }
  {
    CodeImage image;
    image.DefineLabel("bss");
    EXPECT_EQ(FaultOf(image), "Duplicate label : bss");
  }
  {
    CodeImage image;  // names compare exactly, case included
    image.DefineLabel("Next");
    image.EmitShortBranch(0xEB, "next");
    EXPECT_EQ(FaultOf(image), "Unknown label : next");
  }
  {
    CodeImage image;  // relative references first, the newest first
    image.EmitAbsRef(0xBE, "absent1", 0);
    image.EmitShortBranch(0xEB, "absent2");
    image.EmitNearCall("absent3");
    // This is the newest reference of all, but it is absolute, so the newest relative one,
    // absent3, is reported instead.
    image.EmitAbsRef(0xBE, "absent4", 0);
    EXPECT_EQ(FaultOf(image), "Unknown label : absent3");
  }
  {
    CodeImage image;  // a label defined but never referred to costs nothing
    image.DefineLabel("unused");
    image.EmitByte(0xC3);
    EXPECT_EQ(image.FinishImage(), Bytes{0xC3});
  }
}

// The code works on value + 1: four bits give the number of binary digits after its leading 1,
// then those digits follow. For 6, 7 is 111, so 0010 and 11; for 0, 1 has no further digits, so
// 0000 alone.
TEST(CodeImage, NumberCode) {
  struct Case {
    std::uint16_t value;
    const char* bits;
  };
  const Case cases[] = {
      {0, "0000"},
      {1, "0001 0"},
      {2, "0001 1"},
      {3, "0010 00"},
      {6, "0010 11"},
      {7, "0011 000"},
      {64000, "1111 111101000000001"},
      {65534, "1111 111111111111111"},
  };
  for (const Case& c : cases) {
    CodeImage image;
    image.PutNumber(c.value);
    EXPECT_EQ(image.FinishImage(), FromBits(c.bits)) << c.value;
  }
  CodeImage image;
  // 65535 + 1 needs 16 digits after the leading 1, a number that four bits cannot hold.
  EXPECT_THROW(image.PutNumber(65535), std::out_of_range);
}

TEST(CodeImage, CodeGrowsPastFiveThousandBytes) {
  CodeImage image;
  image.EmitNearJump("end");
  for (int i = 0; i < 20000; ++i) image.EmitByte(static_cast<std::uint8_t>(i));
  image.DefineLabel("end");
  const Bytes program = image.FinishImage();
  ASSERT_EQ(program.size(), 20003u);
  EXPECT_EQ(program[1], 0x20);  // 20000 = 4E20h
  EXPECT_EQ(program[2], 0x4E);
  // The jump takes three bytes, so the last filler byte, number 19999, sits at 20002.
  EXPECT_EQ(program[20002], static_cast<std::uint8_t>(19999));
}

}  // namespace
}  // namespace genpack
