// The palette pass: delta classes, the greedy order and its tie rule, the
// reduction (merging, dropping, joining entry 0) and the records' bits.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <vector>

#include "genpack/palette.h"
#include "genpack/palette_decoder.h"
#include "genpack/startup_code.h"
#include "tests/genpack/test_bits.h"

namespace genpack {
namespace {

using namespace detail;

using genpack_test::Bytes;
using genpack_test::FromBits;

// Checks the palette pass from its smallest decision up to the whole: the class of one delta, the
// choice of the next entry, the reduction, the bits of one record, and then PreparePalette, which
// joins them. Picture builds the input for the later tests. ReducePalette changes its picture in
// place and has to run before PlaceEntry and OrderPalette, which work on the reduced palette.
// Expected streams are written as strings of bits, grouped by field, and compared as bytes.
TEST(DeltaClass, FirstRangeThatHoldsAllThree) {
  struct Case {
    std::int16_t dr, dg, db;
    std::uint8_t cls;
  };
  // The class number is also the bits per channel: class 1 holds 0 to 1, class 2 holds -1 to 2,
  // class 3 holds -4 to 3, class 4 holds -8 to 7, and class 6 takes the rest. The widest channel
  // decides, so (0, 4, 0) is class 4 although two channels are 0.
  const Case cases[] = {
      {0, 1, 1, 1}, {-1, 0, 2, 2}, {-4, 3, 0, 3}, {-8, 7, 7, 4}, {8, 0, 0, 6}, {0, 0, -9, 6},
      {0, 0, 0, 1}, {2, 0, 0, 2},  {0, -1, 0, 2}, {3, -4, 3, 3}, {0, 4, 0, 4}, {-63, 63, 0, 6},
  };
  for (const Case& c : cases)
    EXPECT_EQ(DeltaClass(c.dr, c.dg, c.db), c.cls) << c.dr << "," << c.dg << "," << c.db;
  // A size is the prefix plus three channels: class 2 has 1 + 3 * 2 = 7 bits, class 1 has 3 + 3 *
  // 1 = 6, class 6 has 4 + 3 * 6 = 22.
  const std::pair<std::uint8_t, unsigned> sizes[] = {{1, 6}, {2, 7}, {3, 11}, {4, 16}, {6, 22}};
  for (auto [cls, bits] : sizes) EXPECT_EQ(RecordBits(cls), bits) << int(cls);
}

TEST(SelectNext, LowestClassThenLowestIndex) {
  // From (10, 10, 10): index 3 is class 2, indexes 5 and 9 class 1; the rest
  // are placed or far away.
  std::array<std::uint8_t, raw::kPaletteBytes> palette{};
  std::array<std::uint8_t, 256> used{};
  // Every entry starts as placed; only those given to set() below become candidates.
  for (int k = 0; k < 10; ++k) {
    palette[3 * k] = 40;
    used[k] = 1;
  }
  auto set = [&](int k, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    palette[3 * k] = r;
    palette[3 * k + 1] = g;
    palette[3 * k + 2] = b;
    used[k] = 0;
  };
  set(3, 9, 10, 12);
  set(5, 11, 10, 11);
  set(9, 10, 11, 10);
  set(7, 50, 0, 0);  // class 6
  used[1] = 1;
  const NextEntry next = SelectNext(palette.data(), 10, used, Rgb{10, 10, 10});
  EXPECT_EQ(next.index, 5);
  EXPECT_EQ(next.deltaClass, 1);
  // Entries at or past the count are not candidates.
  used[5] = used[3] = 1;
  // A count of 9 shuts out index 9, so index 7 is the one candidate left and is taken despite its
  // class 6.
  EXPECT_EQ(SelectNext(palette.data(), 9, used, Rgb{10, 10, 10}).index, 7);
}

std::unique_ptr<WorkPicture> Picture(const std::vector<std::array<std::uint8_t, 3>>& colours,
                                     const std::vector<std::uint8_t>& pixels) {
  // Pixels past the given list stay 0 and so belong to entry 0. The sizes are not checked: callers
  // must keep within the palette and the pixel array.
  auto p = std::make_unique<WorkPicture>();
  for (std::size_t k = 0; k < colours.size(); ++k)
    for (int c = 0; c < 3; ++c) p->Palette()[3 * k + c] = colours[k][c];
  for (std::size_t i = 0; i < pixels.size(); ++i) p->Pixels()[i] = pixels[i];
  return p;
}

TEST(ReducePalette, MergesDropsAndJoinsEntryZero) {
  // 0 black (unused); 1 A; 2 B unused; 3 C; 4 B used; 5 D; 6 black used;
  // 7 D again; 8 unused.
  // clang-format off
  auto p = Picture({{0, 0, 0}, {1, 2, 3}, {4, 5, 6}, {7, 8, 9}, {4, 5, 6}, {10, 11, 12},
                    {0, 0, 0}, {10, 11, 12}, {63, 63, 63}},
                   {1, 3, 4, 5, 6, 7, 1});
  // clang-format on
  ReducePalette(*p);
  // Old entries 0, 1, 3, 4, 5 become 0 to 4. Entry 7 merges into 5, and 6 joins 0. Entry 2 has the
  // colour of 4 but is unused, so it is dropped and 4 keeps its own place after 3.
  EXPECT_EQ(p->paletteCount, 5);
  const std::uint8_t expected[] = {0, 0, 0, 1, 2, 3, 7, 8, 9, 4, 5, 6, 10, 11, 12};
  EXPECT_EQ(Bytes(p->Palette(), p->Palette() + 15),
            Bytes(std::begin(expected), std::end(expected)));
  EXPECT_EQ(Bytes(p->Pixels(), p->Pixels() + 8), (Bytes{1, 2, 3, 4, 0, 4, 1, 0}));
}

TEST(PaletteRecord, Bits) {
  struct Case {
    PaletteRecord record;
    const char* bits;
  };
  // A channel is sent as its delta plus a bias of 0, 1, 4 or 8 for classes 1 to 4, so it is never
  // negative: in class 2, the deltas 2, -1, 0 become 3, 0, 1. Class 6 sends the last three fields,
  // the colour itself, and ignores the deltas.
  const Case cases[] = {
      {{1, 1, 0, 1}, "110 1 0 1"},
      {{2, 2, -1, 0}, "0 11 00 01"},
      {{3, -4, 3, 0}, "10 000 111 100"},
      {{4, 7, -8, 0}, "1110 1111 0000 1000"},
      {{6, 0, 0, 0, 63, 0, 42}, "1111 111111 000000 101010"},
  };
  for (const Case& c : cases) {
    const Bytes stream =
        genpack_test::StreamOf([&](CodeImage& image) { WritePaletteRecord(image, c.record); });
    EXPECT_EQ(stream, FromBits(c.bits)) << c.bits;
    EXPECT_EQ(RecordBits(c.record.deltaClass), genpack_test::BitCount(c.bits));
  }
}

TEST(PreparePalette, OrdersGreedilyAndRemaps) {
  // Used entries in old order: 1 (20,20,20), 2 (40,0,0), 3 (21,21,20),
  // 4 (41,1,1), 5 (22,20,20). Chain from entry 1: 3 (class 1), then 5
  // (class 2 from 3: (1,-1,0)), then 2 and 4 are class 6 from 5; 2 first,
  // then 4 (class 1 from 2).
  auto p = Picture({{0, 0, 0}, {20, 20, 20}, {40, 0, 0}, {21, 21, 20}, {41, 1, 1}, {22, 20, 20}},
                   {0, 1, 2, 3, 4, 5});
  CodeImage image;
  ReducePalette(*p);
  PaletteOrder order;
  PlaceEntry(order, p->Palette(), 0);
  const std::vector<PaletteRecord> records = OrderPalette(image, *p, order);
  ASSERT_EQ(records.size(), 5u);
  // All entries are class 6 from black, so the lowest index, 1, leads. Entry 5 is class 2 from
  // there, but entry 3 with class 1 goes first.
  const std::uint8_t classes[] = {6, 1, 2, 6, 1};
  for (int k = 0; k < 5; ++k) EXPECT_EQ(records[k].deltaClass, classes[k]) << k;
  EXPECT_EQ(records[2].dr, 1);
  EXPECT_EQ(records[2].dg, -1);

  // A fresh picture is needed because the steps above have already reduced p.
  auto q = Picture({{0, 0, 0}, {20, 20, 20}, {40, 0, 0}, {21, 21, 20}, {41, 1, 1}, {22, 20, 20}},
                   {0, 1, 2, 3, 4, 5});
  CodeImage image2;
  PreparePalette(image2, *q);
  EXPECT_EQ(q->paletteCount, 6);
  // The chain 0, 1, 3, 5, 2, 4 gives the new positions, so old index 2 becomes 4, 3 becomes 2, 4
  // becomes 5 and 5 becomes 3.
  EXPECT_EQ(Bytes(q->Pixels(), q->Pixels() + 6), (Bytes{0, 1, 4, 2, 5, 3}));
  const std::uint8_t ordered[] = {0, 0, 0, 20, 20, 20, 21, 21, 20, 22, 20, 20, 40, 0, 0, 41, 1, 1};
  EXPECT_EQ(Bytes(q->Palette(), q->Palette() + 18), Bytes(std::begin(ordered), std::end(ordered)));
  // Start-up code, then the decoder with n = 5; records 22+6+7+22+6 = 63 bits.
  ASSERT_EQ(image2.CodePos(), BlockSize(StartupCodeRows()) + BlockSize(PaletteDecoderRows()));
  // Offset 0x13 is 16 bytes of start-up code plus the 3-byte mov di; the count follows as a
  // little-endian word and leaves out entry 0.
  EXPECT_EQ(image2.Code()[0x13], 0xBD);
  EXPECT_EQ(image2.Code()[0x14], 5);
  EXPECT_EQ(image2.Code()[0x15], 0);
  image2.DataWriter().Done();
  EXPECT_EQ(image2.DataLength(), 8u);
}

TEST(PreparePalette, TwoEntriesSendOneWholeRecord) {
  auto p = Picture({{0, 0, 0}, {63, 0, 42}}, {1});
  CodeImage image;
  PreparePalette(image, *p);
  EXPECT_EQ(p->paletteCount, 2);
  EXPECT_EQ(image.Code()[0x14], 1);  // n = 1
  // A lone ret stands in for the bit routines, so that the decoder's calls have labels to resolve
  // to. It is the + 1 in the offset below, after 16 bytes of start-up code and 87 of decoder.
  image.EmitByte(0xC3);
  image.DefineLabel("testbit");
  image.DefineLabel("getbits");
  const Bytes program = image.FinishImage();
  EXPECT_EQ(Bytes(program.begin() + 16 + 87 + 1, program.end()),
            FromBits("1111 111111 000000 101010"));
}

TEST(PreparePalette, SingleEntryPaletteSendsNothing) {
  // Every used colour is entry 0's: nothing to send, no decoder.
  auto p = Picture({{5, 5, 5}, {5, 5, 5}, {9, 9, 9}}, {0, 1, 1, 0});
  CodeImage image;
  PreparePalette(image, *p);
  // Joining compares with entry 0's own colour, here (5, 5, 5), and not with black.
  EXPECT_EQ(p->paletteCount, 1);
  EXPECT_EQ(image.CodePos(), 16u);
  image.DataWriter().Done();
  EXPECT_EQ(image.DataLength(), 0u);
  for (std::size_t i = 0; i < raw::kPixelCount; ++i) ASSERT_EQ(p->Pixels()[i], 0) << i;
}

}  // namespace
}  // namespace genpack
