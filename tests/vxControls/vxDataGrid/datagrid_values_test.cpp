// DataGrid cell values: conversion between kinds with the text checks, the
// text of numbers that reads back exactly, range checks on whole numbers,
// ordering and the equality that skips writes.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "vxControls/vxDataGrid/vxDataGridInternal.h"

namespace datagrid_values_test {

using vxdg::ConvertValue;

VXDG_VALUE Text(std::u16string_view t) {
  VXDG_VALUE v;
  v.SetText(t);
  return v;
}
VXDG_VALUE Number(double x) {
  VXDG_VALUE v;
  v.SetFloat(x);
  return v;
}

// One text to convert and what must come of it. resultKind is the kind the value holds afterwards:
// still text when the conversion is refused, and empty, not the kind asked for, when the text is
// blank.
struct TextCase {
  std::u16string text;
  int32_t kind;
  bool ok;
  int32_t resultKind;
};

// Each row is converted in place, so the value itself is checked after the call as well as the
// returned flag. The leap rows cover both century rules: 1900 divides by 100 but not by 400 and
// has no 29 February, while 2000 divides by 400 and has one.
TEST(DataGridValues, TextConversions) {
  const TextCase cases[] = {
      {u"  ", kKindWhole, true, kKindEmpty},
      {u"12a", kKindWhole, false, kKindText},
      {u" 42 ", kKindWhole, true, kKindWhole},
      {u"+7", kKindWhole, true, kKindWhole},
      {u"99999999999999999999", kKindWhole, false, kKindText},
      {u"2024-02-29", kKindDate, true, kKindDate},
      {u"2023-02-29", kKindDate, false, kKindText},
      {u"2024-2-9", kKindDate, false, kKindText},
      {u"0000-01-01", kKindDate, false, kKindText},
      {u"1900-02-29", kKindDate, false, kKindText},
      {u"2000-02-29", kKindDate, true, kKindDate},
      {u"1e5", kKindNumber, true, kKindNumber},
      {u"1e", kKindNumber, false, kKindText},
      {u"1e+", kKindNumber, false, kKindText},
      {u".", kKindNumber, false, kKindText},
      {u"+", kKindNumber, false, kKindText},
      {u".5", kKindNumber, true, kKindNumber},
      {u"5.", kKindNumber, true, kKindNumber},
      {u"1e999", kKindNumber, false, kKindText},
      {u"Yes", kKindBool, true, kKindBool},
      {u"ON", kKindBool, true, kKindBool},
      {u"-1", kKindBool, true, kKindBool},
      {u"off", kKindBool, true, kKindBool},
      {u"2", kKindBool, false, kKindText},
  };
  for (const TextCase& c : cases) {
    VXDG_VALUE v = Text(c.text);
    // Copying UTF-16 units into a narrow string for the failure message works because every row is
    // plain ASCII.
    EXPECT_EQ(ConvertValue(v, c.kind), c.ok) << std::string(c.text.begin(), c.text.end());
    EXPECT_EQ(v.kind, c.resultKind) << std::string(c.text.begin(), c.text.end());
    // A refusal must leave the string as it was, not merely keep the kind as text.
    if (!c.ok) {
      EXPECT_EQ(v.s, c.text);
    }
  }
  // The table looks at kinds alone; this checks that the converted value is really true.
  VXDG_VALUE yes = Text(u"ON");
  ConvertValue(yes, kKindBool);
  EXPECT_TRUE(yes.b);
}

TEST(DataGridValues, NumbersRoundHalfToEvenAndRangeCheck) {
  struct Case {
    double x;
    bool ok;
    int64_t whole;
  } cases[] = {{2.5, true, 2},  {3.5, true, 4},  {-2.5, true, -2},
               {NAN, false, 0}, {INFINITY, false, 0}, {9.3e18, false, 0}, {-9.2e18, true, -9200000000000000000}};
  for (const Case& c : cases) {
    VXDG_VALUE v = Number(c.x);
    EXPECT_EQ(ConvertValue(v, kKindWhole), c.ok) << c.x;
    // In refused rows whole is only a filler 0 and is not compared.
    if (c.ok) {
      EXPECT_EQ(v.i, c.whole);
    } else {
      EXPECT_EQ(v.kind, kKindNumber);
    }
  }
  // Dates and numbers do not convert into each other, in either direction, not even for 0.
  VXDG_VALUE d;
  d.SetDate(vxDate_Make(2024, 1, 2));
  EXPECT_FALSE(ConvertValue(d, kKindNumber));
  VXDG_VALUE n = Number(0);
  EXPECT_FALSE(ConvertValue(n, kKindDate));
}

// 0.1 + 0.2 needs all 17 digits, since "0.3" reads back as a different double. The rows also fix
// where exponents begin: 0.0001 stays plain and 1e-5 does not.
TEST(DataGridValues, NumberTextReadsBackAsTheSameDouble) {
  struct Case {
    double x;
    const char16_t* text;
  } cases[] = {{0.1 + 0.2, u"0.30000000000000004"}, {2.5, u"2.5"}, {1e16, u"1e+16"}, {1e-5, u"1e-05"},
               {0.0001, u"0.0001"}, {123456789012345.0, u"123456789012345"}, {-3, u"-3"}};
  for (const Case& c : cases) {
    EXPECT_EQ(vxdg::NumberText(c.x), c.text);
    VXDG_VALUE v = Text(vxdg::NumberText(c.x));
    ASSERT_TRUE(ConvertValue(v, kKindNumber));
    // The comparison is exact on purpose: a tolerance would hide a lost last digit.
    EXPECT_EQ(v.f, c.x);
  }
  VXDG_VALUE b;
  b.SetBool(true);
  EXPECT_EQ(vxdg::ValueText(b), u"true");
  VXDG_VALUE w;
  w.SetInt(-12);
  EXPECT_EQ(vxdg::ValueText(w), u"-12");
  VXDG_VALUE d;
  d.SetDate(vxDate_Make(33, 4, 5));
  EXPECT_EQ(vxdg::ValueText(d), u"0033-04-05");
}

// Ordering ignores case: by code units "abc" would come after "ABD", as 'a' is above 'A'. Equality
// does not ignore it, and NaN compares as 0 with 1 yet equals nothing, so a 0 from CompareValue
// does not mean that ValuesEqual holds.
TEST(DataGridValues, OrderAndEquality) {
  EXPECT_EQ(vxdg::CompareValue(Text(u"abc"), Text(u"ABD")), -1);
  EXPECT_EQ(vxdg::CompareValue(Text(u"ab"), Text(u"abc")), -1);
  EXPECT_EQ(vxdg::CompareValue(Number(NAN), Number(1)), 0);
  EXPECT_FALSE(vxdg::ValuesEqual(Number(NAN), Number(NAN)));
  EXPECT_FALSE(vxdg::ValuesEqual(Text(u"a"), Text(u"A")));
  EXPECT_TRUE(vxdg::ValuesEqual(VXDG_VALUE{}, VXDG_VALUE{}));
}

}  // namespace datagrid_values_test
