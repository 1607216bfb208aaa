// The running report's shared functions: value order, number text, text
// templates, and the building operations' defaults.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "vxControls/report/report.h"

namespace report_test {

// Going through the setters keeps the kind and its stored value in step.
VX_VALUE Whole(int64_t v) {
  VX_VALUE x;
  x.SetInt(v);
  return x;
}
VX_VALUE Number(double v) {
  VX_VALUE x;
  x.SetFloat(v);
  return x;
}
VX_VALUE Text(const char16_t* v) {
  VX_VALUE x;
  x.SetText(v);
  return x;
}
VX_VALUE Bool(bool v) {
  VX_VALUE x;
  x.SetBool(v);
  return x;
}

// INT64_MAX and INT64_MAX - 1 round to the same double, so two whole numbers have to be compared
// as integers to give 1. "B" comes before "a" because 0x42 is less than 0x61; case is not folded.
// NaN sorts after a number.
TEST(RunningReport, ValuesOrder) {
  struct Case {
    VX_VALUE a, b;
    int32_t want;
  } cases[] = {
      {VX_VALUE{}, Text(u"a"), -1},   {VX_VALUE{}, VX_VALUE{}, 0},   {Whole(2), Number(2.0), 0},
      {Text(u"a"), Whole(3), -1},     {Text(u"B"), Text(u"a"), -1},  {Bool(false), Bool(true), -1},
      {Number(std::nan("")), Whole(1), 1}, {Whole(INT64_MAX), Whole(INT64_MAX - 1), 1},
  };
  for (const Case& c : cases) EXPECT_EQ(CompareReportValues(c.a, c.b), c.want);
}

TEST(RunningReport, NumberText) {
  const double inf = std::numeric_limits<double>::infinity();
  struct Case {
    double x;
    int32_t decimals;
    bool thousands;
    const char16_t* want;
  } cases[] = {
      {1234567.891, 2, true, u"1,234,567.89"}, {-1234.5, 2, true, u"-1,234.50"}, {123456, 0, true, u"123,456"},
      {-0.004, 2, false, u"0.00"},              {2.5, 0, false, u"3"},            {std::nan(""), 2, false, u""},
      {inf, 2, false, u""},                     {1e300, 2, false, u""},           {9.3e16, 2, true, u""},
  };
  for (const Case& c : cases) EXPECT_EQ(FormatReportNumber(c.x, c.decimals, c.thousands), c.want) << c.x;
}

TEST(RunningReport, TextTemplates) {
  struct Case {
    const char16_t* text;
    const char16_t* expr;
  } cases[] = {
      {u"Page {p} of {n}", u"\"Page \" & (PageNumber) & \" of \" & (PageCount)"},
      {u"Total: {{x}}", u"\"Total: {x}\""},
      {u"{ date }", u"(PrintDate)"},
      {u"{Title}", u"(ReportTitle)"},
      {u"{time}", u"(Format(PrintTime, \"hh:nn\"))"},
      {u"{[Amount] * 2}", u"([Amount] * 2)"},
      {u"say \"hi\"", u"\"say \"\"hi\"\"\""},
      {u"", u"\"\""},
  };
  // Text between braces becomes a parenthesised operand joined with &, doubled braces stand for
  // literal ones, and quotes are doubled inside the string literal.
  for (const Case& c : cases) {
    std::u16string out;
    ASSERT_TRUE(TextTemplateToExpression(c.text, &out));
    EXPECT_EQ(out, c.expr);
  }
  std::u16string out;
  EXPECT_FALSE(TextTemplateToExpression(u"{p", &out));
}

TEST(RunningReport, BandsAndItemsStartWithTheirDefaults) {
  VX_REPORT* r = NewReport(u"T");
  VX_RBAND* a = FindOrAddReportBand(r, kBandDetail, 5);
  // The same kind and level must find the existing band. The pointer also has to survive the two
  // group headers added below, since it is read again after them.
  EXPECT_EQ(FindOrAddReportBand(r, kBandDetail, 5), a);
  EXPECT_EQ(a->level, 0u);
  EXPECT_NE(FindOrAddReportBand(r, kBandGroupHeader, 1), FindOrAddReportBand(r, kBandGroupHeader, 2));
  EXPECT_EQ(a->height, 20);
  EXPECT_TRUE(a->canGrow && a->printOnFirstPage && a->enabled);
  VXREPORT_ITEM item;
  EXPECT_EQ(item.pen, 0.5f);
  EXPECT_EQ(item.fore, 0xFF000000u);
  EXPECT_EQ(item.back, 0u);
  const int32_t p = AddReportParam(r, u"a", kKindWhole);
  AddReportParam(r, u"b", kKindText);
  // Only indexes 0 and 1 exist, so this call must leave the parameters as they were.
  SetReportParamValue(r, 5, Whole(1));
  EXPECT_EQ(r->paramValues[size_t(p)].kind, kKindEmpty);
  FreeReport(r);
}

}  // namespace report_test
