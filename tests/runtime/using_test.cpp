// PRINT USING: numeric and string fields, literal text, reuse of the
// format, overflow, and items without a field.
#include <cstdint>

#include "rt_test_util.h"

using vxrt_test::Lit;
using vxrt_test::Printed;

namespace using_test {

const int32_t kLast = static_cast<int32_t>(0x80000001u);

std::string Using(const char* fmt, double v) {
  return Printed([&] {
    vx_PrintUsingInit(Lit(fmt));
    vx_PrintUsingDouble(0, v, kLast);
    vx_PrintUsingEnd(0);
  });
}


TEST(PrintUsing, NumericFields) {
  struct Case {
    const char* fmt;
    double v;
    const char* out;
  } cases[] = {
      {"##.##", 3.14159, " 3.14\n"},
      {"##.##", -3.14159, "-3.14\n"},
      {"###", 2.5, "  3\n"},
      {"#.#", 123.0, "%123.0\n"},
      {"#,###.##", 1234.5, "1,234.50\n"},
      // A leading sign floats to the number, as a minus does.
      {"+##.#", 2.0, " +2.0\n"},
      {"+##.#", -2.0, " -2.0\n"},
      {"+###", 42.0, " +42\n"},
      {"+###", -42.0, " -42\n"},
      {"+##.##", 2.4, " +2.40\n"},
      {"##.#-", -2.0, " 2.0-\n"},
      {"##.#-", 2.0, " 2.0 \n"},
      {"**##.#", 2.0, "***2.0\n"},
      {"$$##.##", 12.5, " $12.50\n"},
      {"**$##.##", 1.5, "***$1.50\n"},
      {"Total: ### units", 42.0, "Total:  42 units\n"},
      {".##", 0.256, ".26\n"},
      {"##.##^^^^", 1234.5, " 1.23E+03\n"},
      {"#.##", -0.5, "-.50\n"},  // the leading zero gives way first
      {"$$#,###.##", -1234.5, "-$1,234.50\n"},
      {"#", 9.6, "%10\n"},
  };
  for (const Case& c : cases) EXPECT_EQ(Using(c.fmt, c.v), c.out) << c.fmt;
}

TEST(PrintUsing, StringFieldsAndReuseOfTheFormat) {
  EXPECT_EQ(Printed([] {
              vx_PrintUsingInit(Lit("[!][\\  \\][&]"));
              vx_PrintUsingStr(0, Lit("xyz"), 0);
              vx_PrintUsingStr(0, Lit("abcdef"), 0);
              vx_PrintUsingStr(0, Lit("whole"), kLast);
              vx_PrintUsingEnd(0);
            }),
            "[x][abcd][whole]\n");
  EXPECT_EQ(Printed([] {
              vx_PrintUsingInit(Lit("<##>"));
              vx_PrintUsingLongint(0, 1, 0);
              vx_PrintUsingLongint(0, 22, kLast);
              vx_PrintUsingEnd(0);
            }),
            "< 1><22>\n");
  EXPECT_EQ(Printed([] {
              vx_PrintUsingInit(Lit("_#: #"));
              vx_PrintUsingULongint(0, 7, kLast);
              vx_PrintUsingEnd(0);
            }),
            "#: 7\n");
  EXPECT_EQ(Printed([] {
              vx_PrintUsingInit(Lit("& ##"));
              vx_PrintUsingBoolean(0, -1, 0);
              vx_PrintUsingBoolean(0, -1, kLast);
              vx_PrintUsingEnd(0);
            }),
            "true -1\n");
  // A separator after the last item keeps the line open, but the text after
  // that item's field is still printed.
  EXPECT_EQ(Printed([] {
              vx_PrintUsingInit(Lit("[##%] & pct"));
              vx_PrintUsingLongint(0, 5, 0);
              vx_PrintUsingStr(0, Lit("of"), 0);
              vx_PrintUsingEnd(0);
            }),
            "[ 5%] of pct");
  EXPECT_EQ(Printed([] {
              vx_PrintUsingInit(Lit("<#> and <#>"));
              vx_PrintUsingLongint(0, 1, 0);
              vx_PrintUsingEnd(0);
            }),
            "<1> and <");
}

TEST(PrintUsing, FormatsWithoutFieldsAndBadChannels) {
  EXPECT_EQ(Printed([] {
              vx_PrintUsingInit(Lit("just text"));
              vx_PrintUsingEnd(0);
            }),
            "just text\n");
  // The text of a format without a field is shown once, not again for each
  // item it cannot print.
  EXPECT_EQ(Printed([] {
              vx_PrintUsingInit(Lit("no field"));
              EXPECT_EQ(vx_PrintUsingDouble(0, 1.0, 0), VX_ERR_ILLEGAL_CALL);
              EXPECT_EQ(vx_PrintUsingStr(0, Lit("x"), kLast), VX_ERR_ILLEGAL_CALL);
              EXPECT_EQ(vx_PrintUsingDouble(77, 1.0, kLast), VX_ERR_BAD_FILE_NUMBER);
              vx_PrintUsingEnd(0);
            }),
            "no field\n");
  EXPECT_EQ(vx_PrintUsingDouble(0, 1.0, kLast), VX_ERR_ILLEGAL_CALL);  // no format
  vx_ErrorSetNum(0);
}

}  // namespace using_test
