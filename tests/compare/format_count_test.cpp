/*
 * Checks that FormatCount pads a count with spaces on the left to five characters, from 0 to
 * 65535, the largest value its 16-bit argument can hold.
 */
#include <gtest/gtest.h>

#include "compare/report.h"

namespace {

TEST(FormatCount, RightAlignsInFiveCharacters) {
  struct Case {
    unsigned count;
    const char* field;
  } cases[] = {{0, "    0"},     {1, "    1"},     {7, "    7"},    {10, "   10"},
               {100, "  100"},   {1000, " 1000"},  {1200, " 1200"}, {10000, "10000"},
               {10203, "10203"}, {64000, "64000"}, {65535, "65535"}};
  for (const Case& c : cases)
    EXPECT_EQ(compare::FormatCount(static_cast<std::uint16_t>(c.count)), c.field) << c.count;
}

}  // namespace
