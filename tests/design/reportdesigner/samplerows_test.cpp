// Design rows of the report designer's preview: the made-up rows, reading a
// sample-rows text, and the array bindings they feed.

#include "design/reportdesigner/samplerows.h"

#include <gtest/gtest.h>

#include "vxControls/vxReportDef/vxReportDef.h"

namespace {

constexpr char16_t kOrders[] =
    u"format = 1\n"
    u"[[source]]\nname = \"Orders\"\n"
    u"[[source.field]]\nname = \"Id\"\nkind = \"int\"\n"
    u"[[source.field]]\nname = \"Customer\"\n"
    u"[[source.field]]\nname = \"Total\"\nkind = \"float\"\n"
    u"[[source.field]]\nname = \"Paid\"\nkind = \"bool\"\n"
    u"[[source.field]]\nname = \"Day\"\nkind = \"date\"\n"
    u"[[source.field]]\nname = \"At\"\nkind = \"time\"\n"
    u"[[source]]\nname = \"Lines\"\nparent = \"Orders\"\n"
    u"[[source.field]]\nname = \"Qty\"\nkind = \"int\"\n"
    u"[[source.field]]\nname = \"Ship\"\nkind = \"date\"\n";

struct Fixture {
  explicit Fixture(std::u16string_view text) {
    std::u16string errors;
    def = vxReportDef_LoadText(text, &errors);
    EXPECT_NE(def, nullptr) << std::string(errors.begin(), errors.end());
  }
  ~Fixture() {
    vxReportDef_Destroy(def);
    ClearSampleRows(&state);
  }
  VX_VALUE Value(int32_t source, int32_t row, int32_t field) {
    VX_VALUE v;
    SampleRowValue(state.rows[size_t(source)], row, field, &v);
    return v;
  }
  VX_REPORTDEF* def = nullptr;
  SampleRowsState state;
};

TEST(SampleRows, MadeUpRowsOfEveryKind) {
  Fixture f(kOrders);
  std::u16string error;
  BindSampleRows(f.def, u"", u"", &f.state, &error);
  EXPECT_EQ(error, u"");
  ASSERT_EQ(f.state.rows.size(), 2u);
  ASSERT_EQ(SampleRowCount(f.state.rows[0]), 5);
  const char16_t* customers[] = {u"Customer 1", u"Customer 1", u"Customer 2", u"Customer 2", u"Customer 3"};
  for (int32_t r = 0; r < 5; ++r) {
    SCOPED_TRACE(r);
    EXPECT_EQ(f.Value(0, r, 0).i, 7 * (r + 1));
    EXPECT_EQ(f.Value(0, r, 1).s, customers[r]);
    EXPECT_DOUBLE_EQ(f.Value(0, r, 2).f, 2.5 + 2 * r);
    EXPECT_EQ(f.Value(0, r, 3).b, r % 2 == 0);
    const VX_VALUE day = f.Value(0, r, 4);
    EXPECT_EQ(day.kind, kKindDate);
    EXPECT_EQ(day.d.Year, 2026);
    EXPECT_EQ(day.d.Month, 1);
    EXPECT_EQ(day.d.Day, r + 1);
    const VX_VALUE at = f.Value(0, r, 5);
    EXPECT_EQ(at.t.Hour, 9);
    EXPECT_EQ(at.t.Minute, r + 1);
  }
  // Ten child rows, two under each order; the int runs to 70, the date to the 10th.
  EXPECT_EQ(SampleChildCount(f.state.rows[1], 0), 2);
  EXPECT_EQ(SampleChildCount(f.state.rows[1], 4), 2);
  VX_VALUE v;
  SampleChildValue(f.state.rows[1], 4, 1, 0, &v);
  EXPECT_EQ(v.i, 70);
  SampleChildValue(f.state.rows[1], 4, 1, 1, &v);
  EXPECT_EQ(v.d.Day, 10);
  const std::u16string text = WriteSampleRows(f.def);
  EXPECT_EQ(text.substr(0, text.find(u"\n\n")),
            u"# Design rows for the Report Designer's Preview: one [[Source]] table a row.\n"
            u"# A child source's rows name their master's row: _master = 1 is the first.");
  EXPECT_NE(text.find(u"\n[[Lines]]\n_master = 3\nQty = 35\nShip = \"2026-01-05\"\n"), std::u16string::npos);
}

TEST(SampleRows, ReadingAFile) {
  Fixture f(kOrders);
  std::u16string error;
  BindSampleRows(f.def, u"", u"[[Orders]]\nId = 4\nTotal = \"x\"\n[[Orders]]\nId = 5\n"
                             u"[[Lines]]\n_master = 2\nQty = 1\n[[Lines]]\n_master = 0\n[[Lines]]\n_master = \"a\"\n",
                 &f.state, &error);
  EXPECT_EQ(error, u"");
  EXPECT_EQ(SampleRowCount(f.state.rows[0]), 2);
  EXPECT_EQ(f.Value(0, 0, 0).i, 4);
  EXPECT_EQ(f.Value(0, 0, 2).kind, kKindNumber);
  EXPECT_DOUBLE_EQ(f.Value(0, 0, 2).f, 0);   // a string where a number belongs
  EXPECT_EQ(f.Value(0, 1, 2).kind, kKindEmpty);  // no key: empty
  EXPECT_EQ(SampleChildCount(f.state.rows[1], 1), 1);
  EXPECT_EQ(SampleChildCount(f.state.rows[1], 0), 1);  // not an integer: the first master row
  BindSampleRows(f.def, u"", u"[[Orders\n", &f.state, &error);
  EXPECT_NE(error, u"");
  EXPECT_TRUE(f.state.rows.empty());
}

// Names that need quotes in TOML (a blank, a full stop) were written bare,
// which made the made-up text unreadable or read as other tables.
TEST(SampleRows, NamesThatNeedQuotesRoundTrip) {
  Fixture f(u"format = 1\n[[source]]\nname = \"Order Lines\"\n"
            u"[[source.field]]\nname = \"Unit.Price\"\nkind = \"int\"\n");
  ASSERT_NE(f.def, nullptr);
  const std::u16string text = WriteSampleRows(f.def);
  EXPECT_NE(text.find(u"[[\"Order Lines\"]]\n\"Unit.Price\" = 7\n"), std::u16string::npos);
  std::u16string error;
  ReadSampleRows(f.def, text, &f.state, &error);
  EXPECT_EQ(error, u"");
  ASSERT_EQ(f.state.rows.size(), 1u);
  EXPECT_EQ(SampleRowCount(f.state.rows[0]), 5);
  EXPECT_EQ(f.Value(0, 4, 0).i, 35);
}

}  // namespace
