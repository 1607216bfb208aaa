// The first layout of a new report from the wizard's choices.

#include "design/reportdesigner/newreport.h"

#include <gtest/gtest.h>

#include <cmath>

#include "design/reportdesigner/samplerows.h"
#include "tests/vxControls/vxControl/control_fixture.h"
#include "vxControls/vxPrint/vxPrintDoc.h"
#include "vxControls/vxReportDef/vxReportDef.h"

namespace newreport_test {

// Turns a set of wizard choices into report text with NewReportLayout, loads that text back and
// checks the items, bands, sorts and defaults that come out of it. Laid holds one such round trip:
// the refusal message, the text and the loaded definition, which stays null when the choices are
// refused, so tests assert an empty message before they look further. Items are found by ids
// numbered in the order they are laid out, so adding a text item shifts the ids after it. The last
// tests also run the report over sample rows and read the printed texts.
struct Laid {
  explicit Laid(const NewReportChoices& c) {
    message = NewReportLayout(c, &text);
    std::u16string errors;
    if (message.empty()) def = vxReportDef_LoadText(text, &errors);
  }
  ~Laid() { vxReportDef_Destroy(def); }
  // An unknown id gives a shared empty item instead of an index out of range, so a missing item
  // shows up as a failed comparison.
  const VXREPORTDEF_ITEM& Item(std::u16string_view id) const {
    static VXREPORTDEF_ITEM none;
    const int32_t i = vxReportDef_FindItem(def, id);
    return i >= 0 ? def->items[size_t(i)] : none;
  }
  std::u16string message, text;
  VX_REPORTDEF* def = nullptr;
};

// The base that the tests vary: Customer has no kind and is laid out as text, Amount is a number
// and Paid a flag, which gives three columns when nothing is grouped.
NewReportChoices Sales() {
  NewReportChoices c;
  c.title = u"Sales";
  c.source = u"Orders";
  c.fields = u"Customer, Amount:int, Paid:bool";
  return c;
}

TEST(NewReport, TableLayout) {
  Laid l(Sales());
  ASSERT_EQ(l.message, u"");
  ASSERT_NE(l.def, nullptr);
  // 481.9 / 3 is 160.6, and the floor makes it 160: three columns take 480 points and stay inside
  // the right margin.
  const float E = std::floor(vxReportDef_ContentWidth(l.def) / 3);
  // A4 less two 20 mm margins leaves 481.9 points: headings at 0, 160, 320.
  EXPECT_FLOAT_EQ(E, 160);
  EXPECT_EQ(l.Item(u"text1").text, u"Sales");
  EXPECT_FLOAT_EQ(l.Item(u"text1").fontSize, 14);
  // The title took text1, so the headings are text2 to text4 and the footers go on with text5 and
  // text6. Value items count separately, from field1.
  const char16_t* headings[] = {u"text2", u"text3", u"text4"};
  const char16_t* names[] = {u"Customer", u"Amount", u"Paid"};
  const char16_t* fields[] = {u"field1", u"field2", u"field3"};
  for (int n = 0; n < 3; ++n) {
    EXPECT_EQ(l.Item(headings[n]).band, u"pageHeader");
    EXPECT_EQ(l.Item(headings[n]).text, names[n]);
    EXPECT_FLOAT_EQ(l.Item(headings[n]).rect[0], float(n) * E);
    EXPECT_FLOAT_EQ(l.Item(headings[n]).rect[2], E);
    EXPECT_EQ(l.Item(headings[n]).border, u"bottom");
    EXPECT_FLOAT_EQ(l.Item(fields[n]).rect[0], float(n) * E);
    EXPECT_FLOAT_EQ(l.Item(fields[n]).rect[1], 1);
  }
  EXPECT_EQ(l.Item(u"field2").align, u"right");
  EXPECT_EQ(l.Item(u"field1").align, u"left");
  EXPECT_EQ(l.Item(u"text5").text, u"{Count( )} {IIf(Count( ) = 1, \"row\", \"rows\")} in all");
  EXPECT_TRUE(l.Item(u"text5").bold);
  EXPECT_EQ(l.Item(u"text6").text, u"Page {PageNumber} of {PageCount}");
  EXPECT_EQ(l.Item(u"text6").align, u"right");
  EXPECT_FLOAT_EQ(l.def->bands[size_t(vxReportDef_FindBand(l.def, u"detail"))].height, 16);
}

TEST(NewReport, GroupedAndColumnar) {
  NewReportChoices c = Sales();
  // Spaces and letter case are ignored in finding the field, and the sort and the expression below
  // use the spelling of the field list, [Customer].
  c.group_by = u" customer ";
  c.parameters = u"Since:date, Limit:int, Who, Ok:bool";
  Laid l(c);
  ASSERT_EQ(l.message, u"");
  EXPECT_EQ(l.def->sources[0].sort, u"[Customer]");
  EXPECT_EQ(l.Item(u"field1").band, u"groupHeader1");
  EXPECT_EQ(l.Item(u"field1").expr, u"[Customer]");
  // Customer has moved to the group header, so two columns share the width: 481.9 / 2 is floored
  // to 240.
  EXPECT_FLOAT_EQ(l.Item(u"text2").rect[2], std::floor(vxReportDef_ContentWidth(l.def) / 2));
  EXPECT_EQ(l.Item(u"text2").text, u"Amount");
  const VXREPORTDEF_ITEM& count = l.Item(u"text4");
  EXPECT_EQ(count.band, u"groupFooter1");
  EXPECT_EQ(count.text, u"{Count( )} {IIf(Count( ) = 1, \"row\", \"rows\")}");
  EXPECT_EQ(count.align, u"right");
  EXPECT_EQ(l.Item(u"text1").text, u"Sales  Since: {@Since}  Limit: {@Limit}  Who: {@Who}  Ok: {@Ok}");
  ASSERT_EQ(l.def->params.size(), 4u);
  // The default follows the kind: nothing for a date, 0 for an int, a quoted empty string for a
  // parameter without a kind, false for a bool.
  EXPECT_EQ(l.def->params[0].defaultText, u"");
  EXPECT_EQ(l.def->params[1].defaultText, u"0");
  EXPECT_EQ(l.def->params[2].defaultText, u"\"\"");
  EXPECT_EQ(l.def->params[3].defaultText, u"false");

  NewReportChoices col = Sales();
  col.layout = u"columnar";
  Laid k(col);
  ASSERT_EQ(k.message, u"");
  EXPECT_LT(vxReportDef_FindBand(k.def, u"pageHeader"), 0);
  // Rows are 18 apart: the third starts at 36, which leaves 16 of the 52 points for it.
  EXPECT_FLOAT_EQ(k.def->bands[size_t(vxReportDef_FindBand(k.def, u"detail"))].height, 52);
  EXPECT_FLOAT_EQ(k.Item(u"text3").rect[1], 18);
  EXPECT_FLOAT_EQ(k.Item(u"text3").rect[2], 120);
  // Labels are 120 wide and the values start 10 further on; they take the rest of the width, 351
  // points after the floor.
  EXPECT_FLOAT_EQ(k.Item(u"field2").rect[0], 130);
  EXPECT_FLOAT_EQ(k.Item(u"field2").rect[2], std::floor(vxReportDef_ContentWidth(k.def) - 130));

  // The only field is the grouping field, so no column is left to share the width. The page header
  // and the 16 point detail band are still made.
  NewReportChoices only = Sales();
  only.fields = u"Customer";
  only.group_by = u"Customer";
  Laid o(only);
  ASSERT_EQ(o.message, u"");
  EXPECT_GE(vxReportDef_FindBand(o.def, u"pageHeader"), 0);
  EXPECT_FLOAT_EQ(o.def->bands[size_t(vxReportDef_FindBand(o.def, u"detail"))].height, 16);
}

TEST(NewReport, ChoicesAreChecked) {
  struct Case {
    std::u16string source, fields, params, group, kind, itemType, message;
  };
  // The first problem found is the one reported: 1x is named although Cost:money is wrong too.
  // Member names are compared without regard to case and depend on the source: SetRows is refused
  // beside a source Rows but accepted beside S. Date and Name are refused as parameters yet pass
  // as fields.
  const Case cases[] = {
      {u"Or ders", u"A", u"", u"", u"host", u"", u"Or ders: the source's name must be a name"},
      {u"S", u"Name, name", u"", u"", u"host", u"", u"name: named twice"},
      {u"S", u"", u"", u"", u"host", u"", u"the source needs a field"},
      {u"S", u"1x", u"Cost:money", u"", u"host", u"", u"1x: not a name"},
      {u"S", u"A", u"Cost:money", u"", u"host", u"", u"money: not a kind (text int float bool date time)"},
      {u"S", u"A", u"", u"Region", u"host", u"", u"Region: not one of the fields"},
      // A parameter's name is a field of the report's generated code.
      {u"S", u"A", u"Since:date, Date:date", u"", u"host", u"",
       u"Date: a reserved word of vexa, not a parameter's name"},
      {u"S", u"A", u"name", u"", u"host", u"", u"name: a reserved word of vexa, not a parameter's name"},
      // ... and must not be a name that code already has.
      {u"Rows", u"A", u"Least:int, SetRows", u"", u"host", u"",
       u"SetRows: a member of the report's generated code, not a parameter's name"},
      {u"Rows", u"A", u"setrowsSOURCE", u"", u"host", u"",
       u"setrowsSOURCE: a member of the report's generated code, not a parameter's name"},
      {u"S", u"A", u"ExportPdf:bool", u"", u"host", u"",
       u"ExportPdf: a member of the report's generated code, not a parameter's name"},
      {u"S", u"A", u"v_", u"", u"host", u"", u"v_: a member of the report's generated code, not a parameter's name"},
      {u"S", u"A", u"SetRows", u"", u"host", u"", u""},
      {u"S", u"Date, Name", u"Least:int", u"", u"host", u"", u""},
      {u"S", u"A", u"", u"", u"array", u"", u"an array source needs its item_type"},
      // The item type becomes the rows array's element type in the generated code.
      {u"S", u"A", u"", u"", u"array", u"Order line", u"item_type 'Order line' is not a type name"},
      {u"S", u"A", u"", u"", u"array", u"orders..Order", u"item_type 'orders..Order' is not a type name"},
      {u"S", u"A", u"", u"", u"array", u"orders.Order", u""},
      {u"S", u"A", u"", u"", u"host", u"", u""},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(std::string(k.message.begin(), k.message.end()));
    NewReportChoices c;
    c.source = k.source, c.fields = k.fields, c.parameters = k.params, c.group_by = k.group, c.kind = k.kind;
    c.item_type = k.itemType;
    // Starting from a text that isn't empty shows that a refusal clears the output instead of
    // leaving it alone.
    std::u16string text = u"x";
    EXPECT_EQ(NewReportLayout(c, &text), k.message);
    EXPECT_EQ(text.empty(), !k.message.empty());
  }
  // Commas inside brackets or quotes don't split, pieces are trimmed, and the empty piece between
  // the two commas is dropped.
  std::vector<std::u16string> pieces;
  SplitTopLevel(u" a, Mid([x], 1, 2) ,\"p, q\",, b", &pieces);
  EXPECT_EQ(pieces, (std::vector<std::u16string>{u"a", u"Mid([x], 1, 2)", u"\"p, q\"", u"b"}));
}

// The texts of a laid-out report's pages that hold a piece of text, run
// over the sample rows given.
std::vector<std::string> PrintedTexts(Laid& l, std::u16string_view rows, const std::string& holding) {
  // Uses up the Laid it is given: the definition is gone afterwards, so a test must look at its
  // items before calling this.
  std::vector<std::string> texts;
  SampleRowsState state;
  std::u16string error;
  BindSampleRows(l.def, u"", rows, &state, &error);
  EXPECT_EQ(error, u"");
  VX_PRINTDOC* doc = vxReportDef_CreateDoc(l.def, &error);
  EXPECT_NE(doc, nullptr) << std::string(error.begin(), error.end());
  if (doc) {
    vxPrintDoc_Generate(doc);
    for (int32_t p = 0; p < vxPrintDoc_PageCount(doc); ++p)
      for (int32_t i = 0; i < vxPrintDoc_OpCount(doc, p); ++i) {
        PageOpInfo op{};
        vxPrintDoc_GetOp(doc, p, i, &op);
        if (op.Kind == PageOpKind::Text && std::string(op.Text).find(holding) != std::string::npos)
          texts.push_back(op.Text);
      }
    vxPrintDoc_Destroy(doc);
  }
  // The sample rows were bound to the definition, so it goes first and their state is cleared
  // after it. Setting the pointer to null keeps the destructor of Laid from destroying it a second
  // time.
  vxReportDef_Destroy(l.def);
  l.def = nullptr;
  ClearSampleRows(&state);
  return texts;
}

// The counts under a group and under the report read "1 row", "2 rows".
using NewReportRun = ctltest::ControlTest;
TEST_F(NewReportRun, CountsSayRowOrRows) {
  NewReportChoices c = Sales();
  c.group_by = u"Customer";
  Laid l(c);
  ASSERT_EQ(l.message, u"");
  // Ann has one row and Bob two, so both branches of the IIf are printed, followed by the report's
  // total of three. Searching for "row" finds "rows" as well.
  EXPECT_EQ(PrintedTexts(l,
                         u"[[Orders]]\nCustomer = \"Ann\"\nAmount = 5\n"
                         u"[[Orders]]\nCustomer = \"Bob\"\nAmount = 6\n"
                         u"[[Orders]]\nCustomer = \"Bob\"\nAmount = 7\n",
                         "row"),
            (std::vector<std::string>{"1 row", "2 rows", "3 rows in all"}));
}

// A title is the user's own text: braces typed in it print as typed, and
// the report still runs, with the parameters' fields after it.
TEST_F(NewReportRun, BracesInTheTitlePrintAsTyped) {
  NewReportChoices c = Sales();
  c.title = u"Sales {EU} } {";
  c.parameters = u"Min:int";
  Laid l(c);
  ASSERT_EQ(l.message, u"");
  // Each typed brace is doubled in the stored text, which is what prints as a single one; the
  // braces around @Min stay single and are evaluated. No value is given for Min, so its default 0
  // is printed.
  EXPECT_EQ(l.Item(u"text1").text, u"Sales {{EU}} }} {{  Min: {@Min}");
  EXPECT_EQ(PrintedTexts(l, u"[[Orders]]\nCustomer = \"Ann\"\nAmount = 5\n", "Sales"),
            (std::vector<std::string>{"Sales {EU} } {  Min: 0"}));
}

}  // namespace newreport_test
