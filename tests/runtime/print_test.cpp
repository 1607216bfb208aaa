// PRINT and WRITE items on the console: number texts, the leading blank,
// print zones, SPC and TAB, and bad file numbers.
#include <cstdint>

#include "rt_test_util.h"

using vxrt_test::Lit;
using vxrt_test::Printed;

// In these tests the last argument says what follows the item: 1 ends the line, 0 leaves the
// position right behind the text, 2 moves on to the next zone. The first argument is the file
// number, 0 being the console.
TEST(Print, HelloEndsTheLine) {
  EXPECT_EQ(Printed([] { vx_PrintString(0, Lit("hello"), 1); }), "hello\n");
  EXPECT_EQ(Printed([] { vx_PrintVoid(0, 1); }), "\n");
}

TEST(Print, NumbersHaveALeadingBlankUnlessNegative) {
  // The lambdas capture nothing, so each converts to a plain function pointer and the cases can
  // sit in one array.
  struct Case {
    void (*print)();
    const char* out;
  } cases[] = {
      {[] { vx_PrintInt(0, 42, 1); }, " 42\n"},
      {[] { vx_PrintInt(0, -42, 1); }, "-42\n"},
      {[] { vx_PrintInt(0, 0, 1); }, " 0\n"},
      {[] { vx_PrintInt(0, INT32_MIN, 1); }, "-2147483648\n"},
      {[] { vx_PrintUInt(0, 4294967295u, 1); }, " 4294967295\n"},
      {[] { vx_PrintByte(0, -128, 1); }, "-128\n"},
      {[] { vx_PrintUByte(0, 255, 1); }, " 255\n"},
      {[] { vx_PrintShort(0, -32768, 1); }, "-32768\n"},
      {[] { vx_PrintUShort(0, 65535, 1); }, " 65535\n"},
      {[] { vx_PrintLongint(0, INT64_MIN, 1); }, "-9223372036854775808\n"},
      {[] { vx_PrintULongint(0, UINT64_MAX, 1); }, " 18446744073709551615\n"},
      {[] { vxa_PrintInt128(0, ~uint64_t{0}, ~uint64_t{0}, 1); }, "-1\n"},
      {[] { vxa_PrintUInt128(0, 0, 1, 1); }, " 18446744073709551616\n"},
      {[] { vx_PrintDouble(0, 0.1, 1); }, " 0.1\n"},
      {[] { vx_PrintDouble(0, 1.0 / 3.0, 1); }, " 0.3333333333333333\n"},
      {[] { vx_PrintDouble(0, -2.5, 1); }, "-2.5\n"},
      {[] { vx_PrintDouble(0, 1e16, 1); }, " 1e+16\n"},
      {[] { vx_PrintDouble(0, 100.0, 1); }, " 100\n"},
      {[] { vx_PrintSingle(0, 3.14159274f, 1); }, " 3.141593\n"},
      {[] { vx_PrintSingle(0, 1.0f / 3.0f, 1); }, " 0.3333333\n"},
      {[] { vx_PrintBool(0, -1, 1); }, "true\n"},
      {[] { vx_PrintBool(0, 0, 1); }, "false\n"},
  };
  for (const Case& c : cases) EXPECT_EQ(Printed(c.print), c.out);
}

TEST(Print, SemicolonJoinsAndCommaMovesToTheNextZone) {
  EXPECT_EQ(Printed([] {
              vx_PrintInt(0, 1, 0);
              vx_PrintString(0, Lit("x"), 1);
            }),
            " 1x\n");
  // Zones are 14 columns wide: " 1" fills two, so 12 blanks bring " 2" to column 15, and 12 more
  // bring "c" to column 29.
  EXPECT_EQ(Printed([] {
              vx_PrintInt(0, 1, 2);
              vx_PrintInt(0, 2, 2);
              vx_PrintString(0, Lit("c"), 1);
            }),
            " 1" + std::string(12, ' ') + " 2" + std::string(12, ' ') + "c\n");
  // A text that fills a zone exactly still moves on to the next one.
  EXPECT_EQ(Printed([] {
              // These 14 characters end exactly at a zone boundary, so a whole zone of 14 blanks
              // follows.
              vx_PrintString(0, Lit("12345678901234"), 2);
              vx_PrintString(0, Lit("x"), 1);
            }),
            "12345678901234              x\n");
  // PRINT , , : two empty items, each moving one zone.
  EXPECT_EQ(Printed([] {
              vx_PrintVoid(0, 2);
              vx_PrintVoid(0, 2);
              vx_PrintString(0, Lit("z"), 1);
            }),
            std::string(28, ' ') + "z\n");
}

TEST(Print, SpcAndTab) {
  EXPECT_EQ(Printed([] {
              vx_PrintString(0, Lit("a"), 0);
              // SPC counts blanks from the current position, whereas TAB below names an absolute
              // column, counted from 1.
              vx_PrintSPC(0, 3);
              vx_PrintString(0, Lit("b"), 1);
            }),
            "a   b\n");
  EXPECT_EQ(Printed([] {
              vx_PrintString(0, Lit("ab"), 0);
              // After "ab" the next column is 3, so three blanks put "c" in column 6.
              vx_PrintTab(0, 6);
              vx_PrintString(0, Lit("c"), 1);
            }),
            "ab   c\n");
  // A column already passed starts a new line.
  EXPECT_EQ(Printed([] {
              vx_PrintString(0, Lit("abcdef"), 0);
              // Six characters are out and column 3 has passed, so the line ends and two blanks
              // put "x" in column 3 of the next one.
              vx_PrintTab(0, 3);
              vx_PrintString(0, Lit("x"), 1);
            }),
            "abcdef\n  x\n");
  // Non-positive counts and columns print nothing.
  EXPECT_EQ(Printed([] {
              vx_PrintSPC(0, -5);
              vx_PrintTab(0, -1);
              vx_PrintString(0, Lit("q"), 1);
            }),
            "q\n");
}

TEST(Print, ConsumesTemporaryStringsAndKeepsVariables) {
  VxStr var = {nullptr, 0, 0};
  vx_StrAssign(&var, -1, "kept", 5, -1);
  EXPECT_EQ(Printed([&] { vx_PrintString(0, &var, 1); }), "kept\n");
  EXPECT_EQ(vxrt_test::Text(&var), "kept");
  vx_StrDelete(&var);
}

TEST(Print, UStringAndWideText) {
  VxStr u = {nullptr, 0, 0};
  // Six UTF-8 bytes hold four characters. The length below counts characters, while printing gives
  // the same six bytes back.
  vx_UStrAssignFromA(&u, -1, "gr\xC3\xBC\xC3\x9F", 0, 0, 0);
  EXPECT_EQ(vx_UStrLen(&u, -1), 4);
  EXPECT_EQ(Printed([&] { vx_PrintUStr(0, &u, 1); }), "gr\xC3\xBC\xC3\x9F\n");
  vx_UStrDelete(&u);
  EXPECT_EQ(Printed([] { vx_PrintWstr(0, L"w\u00e9", 1); }), "w\xC3\xA9\n");
}

TEST(Print, BadFileNumbersSetTheErrorAndPrintNothing) {
  for (int32_t f : {-1, 7, 256, INT32_MAX, INT32_MIN}) {
    // Cleared on each pass, so that the error of the previous number cannot satisfy the check for
    // this one.
    vx_ErrorSetNum(0);
    EXPECT_EQ(Printed([f] { vx_PrintInt(0 + f, 5, 1); }), "") << f;
    EXPECT_EQ(vx_ErrorGetNum(), VX_ERR_BAD_FILE_NUMBER) << f;
  }
  vx_ErrorSetNum(0);
}

TEST(Write, FieldsAreCommaSeparatedAndStringsQuoted) {
  EXPECT_EQ(Printed([] {
              // WRITE puts no blank before a positive number and uses no zones: ending 2 writes a
              // comma. The empty item therefore shows as two commas in a row.
              vx_WriteInt(0, 1, 2);
              vx_WriteString(0, Lit("a b"), 2);
              vx_WriteDouble(0, -0.5, 2);
              vx_WriteVoid(0, 2);
              vx_WriteBool(0, -1, 1);
            }),
            "1,\"a b\",-0.5,,true\n");
}
