// The report table model: the data sources, parameters, calculated fields
// and rules tables through the operations the table dialog calls, and the
// group table reached through the same frame.

#include "design/reportdesigner/reporttable.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "vxControls/vxReportDef/vxReportDef.h"

namespace reporttable_test {

// Runs table operations against one small report definition and checks the outcome both through
// the table calls and in the definition's own fields. The fixture loads this text, Bind points the
// edit state t at one table of def, and the later calls take only t. Edits land directly in def,
// so a test may also change def by hand between calls. An edit answers with an empty string when
// it is taken and a message when it is refused, "?" meaning no such entry, key or item. The text
// spells Orders as orders and ORDERS too, so these tests rely on source names matching in any
// case.
constexpr char16_t kOrders[] =
    u"format = 1\n"
    u"[report]\ntitle = \"Orders\"\n"
    u"[[parameter]]\nname = \"MinAmt\"\ntype = \"int\"\n"
    u"[[source]]\nname = \"Orders\"\n"
    u"[[source.field]]\nname = \"Customer\"\n"
    u"[[source.field]]\nname = \"Amount\"\nkind = \"int\"\n"
    u"[[source]]\nname = \"Lines\"\nparent = \"orders\"\n"
    u"[[source.field]]\nname = \"Qty\"\nkind = \"int\"\n"
    u"[[calc]]\nsource = \"ORDERS\"\nname = \"Twice\"\nexpr = \"[Amount] * 2\"\n"
    u"[[band]]\nid = \"detail\"\nkind = \"detail\"\nsource = \"orders\"\n"
    u"[[item]]\nid = \"fAmount\"\nband = \"detail\"\nkind = \"field\"\nexpr = \"[Amount]\"\n"
    u"[[item.rule]]\nwhen = \"[Amount] > 10\"\nfore = \"#FF0000\"\n";

// Lets unique_ptr release the definition through the library's own destroy call instead of delete.
struct DefDeleter {
  void operator()(VX_REPORTDEF* d) const { vxReportDef_Destroy(d); }
};

// googletest builds a new fixture object for each test, so renames and deletions in one test don't
// reach the next.
class ReportTableModel : public ::testing::Test {
 protected:
  void SetUp() override {
    std::u16string errors;
    def.reset(vxReportDef_LoadText(kOrders, &errors));
    // A fatal failure in SetUp keeps the test body from running, so the tests can use def without
    // a null check. The message is narrowed unit by unit and reads properly for ASCII only.
    ASSERT_NE(def, nullptr) << std::string(errors.begin(), errors.end());
  }
  // May be called again in mid-test to turn the same t to another table. The item matters for
  // TableRules, where it names the report item whose rules are edited.
  void Bind(int32_t kind, std::u16string_view item = u"") { InitTableEdit(&t, def.get(), kind, item); }
  // Joins the labels in row order, so one string comparison checks their number, order and text.
  std::u16string Labels() {
    std::u16string out;
    for (int32_t i = 0; i < TableRowCount(&t); ++i) out += TableEntryLabel(&t, i) + u";";
    return out;
  }
  // Writes a row as its key, a slash and its editor as one digit, such as kind/3; this reads as a
  // digit only while editor values stay within 0 to 9. An index of -1 asks for the rows of the
  // table as a whole.
  std::u16string Keys(int32_t index) {
    std::vector<TableRow> rows;
    DescribeTableRows(&t, index, &rows);
    std::u16string out;
    for (const TableRow& r : rows) out += r.key + u"/" + std::u16string(1, char16_t(u'0' + r.editor)) + u";";
    return out;
  }
  std::unique_ptr<VX_REPORTDEF, DefDeleter> def;
  // Works on the definition def owns. Members are destroyed in reverse order, so t goes before the
  // definition it points at.
  ReportTableEdit t;
};

TEST_F(ReportTableModel, LabelsOfEveryTable) {
  Bind(TableSources);
  // The text gives neither source a kind; host is the default.
  EXPECT_EQ(Labels(), u"Orders  host;Lines  host;");
  Bind(TableParameters);
  EXPECT_EQ(Labels(), u"@MinAmt;");
  Bind(TableCalcs);
  // The label shows the source as the calculated field spells it, not as the source does.
  EXPECT_EQ(Labels(), u"ORDERS.Twice;");
  Bind(TableRules, u"fAmount");
  EXPECT_EQ(Labels(), u"1  [Amount] > 10;");
  Bind(TableRules, u"nope");
  // An unknown item gives an empty table, not an error.
  EXPECT_EQ(TableRowCount(&t), 0);
  EXPECT_EQ(TableEntryLabel(&t, 0), u"");
  Bind(TableSources);
  EXPECT_EQ(TableEntryLabel(&t, -1), u"");
  // With two sources, 2 is the first index past the end.
  EXPECT_EQ(TableEntryLabel(&t, 2), u"");
}

TEST_F(ReportTableModel, RowsOfAnEntry) {
  Bind(TableSources);
  EXPECT_EQ(Keys(0), u"name/0;kind/3;parent/3;relation/0;item_type/0;items_source/0;sql/0;design_db/0;grid/0;"
                     u"sort/0;filter/0;fields/0;");
  std::vector<TableRow> rows;
  DescribeTableRows(&t, 1, &rows);
  EXPECT_EQ(rows[2].choices, u",Orders");  // an empty choice first, the entry itself left out
  Bind(TableParameters);
  EXPECT_EQ(Keys(0), u"name/0;type/3;default/0;prompt/0;required/2;");
  Bind(TableCalcs);
  DescribeTableRows(&t, 0, &rows);
  // The vector still held the source rows, so the call has to replace its contents; appended rows
  // would leave the old name row at index 0.
  EXPECT_EQ(rows[0].choices, u"Orders,Lines");
  Bind(TableRules, u"fAmount");
  EXPECT_EQ(Keys(0), u"when/0;fore/0;back/0;bold/3;italic/3;hide/2;");
  EXPECT_EQ(Keys(-1), u"");
  Bind(TableGroups);
  EXPECT_EQ(Keys(-1), u"sort/0;");  // the group table's table-wide row
}

TEST_F(ReportTableModel, SourceFieldsRoundTripAndRefusalsKeepTheOldFields) {
  Bind(TableSources);
  // The text kind is left unwritten, so Customer stands alone while Amount carries :int.
  EXPECT_EQ(GetTableValue(&t, 0, u"fields"), u"Customer, Amount:int");
  // A kind is taken in any case and stored in lower case.
  EXPECT_EQ(SetTableValue(&t, 0, u"fields", u"Customer, Amount:INT, Paid:bool"), u"");
  EXPECT_EQ(GetTableValue(&t, 0, u"fields"), u"Customer, Amount:int, Paid:bool");
  // One bad field refuses the whole list, so the three fields set above must survive each case.
  // The last case shows that a comma inside parentheses doesn't split: the message names Fmt(a,
  // b), not Fmt(a.
  struct Case {
    std::u16string value, message;
  } cases[] = {
      {u"Customer, Amount:money", u"money: not a kind (text int float bool date time)"},
      {u"1st", u"1st: not a field name"},
      {u"Fmt(a, b), Other", u"Fmt(a, b): not a field name"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.value.begin(), c.value.end()));
    EXPECT_EQ(SetTableValue(&t, 0, u"fields", c.value), c.message);
    EXPECT_EQ(GetTableValue(&t, 0, u"fields"), u"Customer, Amount:int, Paid:bool");
  }
  EXPECT_EQ(SetTableValue(&t, 0, u"fields", u"A, A"), u"");  // a repeated name is not refused here
  EXPECT_EQ(def->sources[0].fields.size(), 2u);
  EXPECT_EQ(SetTableValue(&t, 0, u"nokey", u"x"), u"?");
  EXPECT_EQ(SetTableValue(&t, 5, u"sql", u"x"), u"?");
}

TEST_F(ReportTableModel, RenamingASourceCarriesItsReferences) {
  Bind(TableSources);
  EXPECT_EQ(SetTableValue(&t, 0, u"name", u"lines"), u"lines: a source has that name");
  EXPECT_EQ(SetTableValue(&t, 0, u"name", u"Sales Orders"), u"Sales Orders: not a name");
  EXPECT_EQ(SetTableValue(&t, 0, u"name", u"ORDERS"), u"");  // its own name in another case
  EXPECT_EQ(SetTableValue(&t, 0, u"name", u"Sales"), u"");
  // The band said orders and the calculated field ORDERS; both take the new name as typed.
  EXPECT_EQ(def->bands[0].source, u"Sales");
  EXPECT_EQ(def->sources[1].parent, u"Sales");
  EXPECT_EQ(def->calcs[0].source, u"Sales");
  EXPECT_EQ(def->items[0].expr, u"[Amount]");  // expressions are not touched
}

TEST_F(ReportTableModel, ParameterChecks) {
  Bind(TableParameters);
  EXPECT_EQ(SetTableValue(&t, 0, u"name", u"print"), u"print: a reserved word of vexa, not a parameter's name");
  // Names the report's generated code already has, its sources' Set members among them.
  for (std::u16string_view taken : {u"SetOrders", u"setlines", u"CreateDoc", u"errs"})
    EXPECT_EQ(SetTableValue(&t, 0, u"name", taken),
              std::u16string(taken) + u": a member of the report's generated code, not a parameter's name");
  // The refused names above left the old one in place.
  EXPECT_EQ(def->params[0].name, u"MinAmt");
  ASSERT_EQ(AddTableEntry(&t), u"");
  EXPECT_EQ(def->params[1].name, u"Param1");
  EXPECT_EQ(SetTableValue(&t, 1, u"name", u"minamt"), u"minamt: a parameter has that name");
  EXPECT_EQ(SetTableValue(&t, 1, u"name", u"MaxAmt"), u"");
  EXPECT_EQ(SetTableValue(&t, 1, u"type", u"Float"), u"");
  EXPECT_EQ(GetTableValue(&t, 1, u"type"), u"float");
  // Blanks around the value and its case are ignored, and it reads back as plain true.
  EXPECT_EQ(SetTableValue(&t, 1, u"required", u" TRUE "), u"");
  EXPECT_EQ(GetTableValue(&t, 1, u"required"), u"true");
}

// A preview of a renamed parameter used to fail with "'MinAmt' is not
// known": the name has to move into every expression that uses it.
TEST_F(ReportTableModel, RenamingAParameterCarriesItsReferences) {
  struct Case {
    std::u16string_view before, after;
  };
  // A reference is an @ and the whole name after it, even straight after a letter as in x@MinAmt.
  // In the fifth case the doubled quote keeps the text open, so its @MinAmt is still quoted, and
  // the bracketed one is a field name.
  const Case exprs[] = {
      {u"[Amount] >= @MinAmt", u"[Amount] >= @Floor"},
      {u"@minamt + @MINAMT", u"@Floor + @Floor"},          // names are found in any case
      {u"@MinAmtMax + @MinAmt2", u"@MinAmtMax + @MinAmt2"},  // longer names are others
      {u"\"@MinAmt\" & @MinAmt", u"\"@MinAmt\" & @Floor"},  // a quoted text stays
      {u"\"a\"\"@MinAmt\" & [@MinAmt]", u"\"a\"\"@MinAmt\" & [@MinAmt]"},
      {u"x@MinAmt", u"x@Floor"},
  };
  // In an item's text only what stands in single braces is an expression; a doubled brace is a
  // literal one, so {{@MinAmt}} stays.
  const Case texts[] = {
      {u"From {@MinAmt} up", u"From {@Floor} up"},
      {u"{{@MinAmt}} {Format(@MinAmt, \"0\")}", u"{{@MinAmt}} {Format(@Floor, \"0\")}"},
      {u"@MinAmt outside braces", u"@MinAmt outside braces"},
  };
  VXREPORTDEF_ITEM text;
  text.id = u"tMin";
  text.band = u"detail";
  def->items.push_back(text);
  // Taken after the push_back, which may move the items and would leave an earlier reference
  // dangling.
  VXREPORTDEF_ITEM& field = def->items[0];
  for (const Case& c : exprs) {
    Bind(TableParameters);
    field.expr = std::u16string(c.before);
    field.visible = std::u16string(c.before);
    field.rules[0].when = std::u16string(c.before);
    def->bands[0].visible = std::u16string(c.before);
    def->calcs[0].expr = std::u16string(c.before);
    def->sources[0].filter = std::u16string(c.before);
    ASSERT_EQ(SetTableValue(&t, 0, u"name", u"Floor"), u"");
    const std::u16string want(c.after);
    EXPECT_EQ(def->items[0].expr, want);
    EXPECT_EQ(def->items[0].visible, want);
    EXPECT_EQ(def->items[0].rules[0].when, want);
    EXPECT_EQ(def->bands[0].visible, want);
    EXPECT_EQ(def->calcs[0].expr, want);
    EXPECT_EQ(def->sources[0].filter, want);
    // Puts the old name back; otherwise the next case would rename Floor to Floor and change
    // nothing.
    ASSERT_EQ(SetTableValue(&t, 0, u"name", u"MinAmt"), u"");
  }
  for (const Case& c : texts) {
    def->items[1].text = std::u16string(c.before);
    Bind(TableParameters);
    ASSERT_EQ(SetTableValue(&t, 0, u"name", u"Floor"), u"");
    EXPECT_EQ(def->items[1].text, std::u16string(c.after));
    ASSERT_EQ(SetTableValue(&t, 0, u"name", u"MinAmt"), u"");
  }
}

// The same for a calculated field: [Twice] means Orders' field only where
// unqualified fields are Orders' (its detail band), [Orders.Twice] anywhere.
TEST_F(ReportTableModel, RenamingACalculatedFieldCarriesItsReferences) {
  // onOrders is expected where Orders is the current source, onLines in the filter of Lines.
  struct Case {
    std::u16string_view before, onOrders, onLines;
  };
  // A match ignores case and blanks inside the brackets, and [ twice ] comes back as [Doubled]. A
  // qualified reference keeps its qualifier's spelling, so [ORDERS.twice] becomes
  // [ORDERS.Doubled]. A field of that name on Lines is another field.
  const Case cases[] = {
      {u"[Twice] + [ twice ]", u"[Doubled] + [Doubled]", u"[Twice] + [ twice ]"},
      {u"[Orders.Twice] * [ORDERS.twice]", u"[Orders.Doubled] * [ORDERS.Doubled]",
       u"[Orders.Doubled] * [ORDERS.Doubled]"},
      {u"[Lines.Twice] + [TwiceMore]", u"[Lines.Twice] + [TwiceMore]", u"[Lines.Twice] + [TwiceMore]"},
      {u"\"[Twice]\" & #2026-01-02#", u"\"[Twice]\" & #2026-01-02#", u"\"[Twice]\" & #2026-01-02#"},
  };
  VXREPORTDEF_ITEM text;
  text.id = u"tTwice";
  text.band = u"detail";
  def->items.push_back(text);
  for (const Case& c : cases) {
    Bind(TableCalcs);
    def->items[0].expr = std::u16string(c.before);
    def->items[1].text = u"x {" + std::u16string(c.before) + u"}";
    // An unqualified name here means a field of Lines, so [Twice] must stay while [Orders.Twice]
    // follows the rename.
    def->sources[1].filter = std::u16string(c.before);
    ASSERT_EQ(SetTableValue(&t, 0, u"name", u"Doubled"), u"");
    EXPECT_EQ(def->items[0].expr, std::u16string(c.onOrders));
    EXPECT_EQ(def->items[1].text, u"x {" + std::u16string(c.onOrders) + u"}");
    EXPECT_EQ(def->sources[1].filter, std::u16string(c.onLines));
    ASSERT_EQ(SetTableValue(&t, 0, u"name", u"Twice"), u"");
  }
}

TEST_F(ReportTableModel, CalculatedFields) {
  Bind(TableCalcs);
  EXPECT_EQ(SetTableValue(&t, 0, u"expr", u"   "), u"a calculated field needs an expression");
  // Checks only that an unknown field is refused, not the wording.
  EXPECT_NE(SetTableValue(&t, 0, u"expr", u"[Nope] * 2"), u"");
  EXPECT_EQ(def->calcs[0].expr, u"[Amount] * 2");
  EXPECT_EQ(SetTableValue(&t, 0, u"expr", u"[Amount] + 1"), u"");
  // A calculated field shares its source's names with the plain fields, compared in any case.
  EXPECT_EQ(SetTableValue(&t, 0, u"name", u"amount"), u"amount: ORDERS has a field of that name");
  EXPECT_EQ(SetTableValue(&t, 0, u"source", u"Nowhere"), u"Nowhere: not a source");
  // The main detail band shows Orders; a field Calc1 there makes the new one Calc2.
  ASSERT_EQ(SetTableValue(&t, 0, u"name", u"Calc1"), u"");
  ASSERT_EQ(AddTableEntry(&t), u"");
  // Takes the source's own spelling, although the band says orders.
  EXPECT_EQ(def->calcs[1].source, u"Orders");
  EXPECT_EQ(def->calcs[1].name, u"Calc2");
  // A new field starts with an expression that can stand, since a blank one is refused.
  EXPECT_EQ(def->calcs[1].expr, u"0");
  // Without any source there is nothing to put one on.
  VX_REPORTDEF* bare = vxReportDef_Create();
  ReportTableEdit other;
  InitTableEdit(&other, bare, TableCalcs, u"");
  EXPECT_EQ(AddTableEntry(&other), u"a calculated field needs a data source first");
  EXPECT_EQ(TableRowCount(&other), 0);
  // The fixture doesn't own this definition, so it is destroyed by hand, after the last use of the
  // edit state bound to it.
  vxReportDef_Destroy(bare);
}

TEST_F(ReportTableModel, AddingSourcesTakesTheFirstFreeName) {
  Bind(TableSources);
  // Takes the second numbered name in another case, so the two additions get Source1 and Source3.
  ASSERT_EQ(SetTableValue(&t, 1, u"name", u"source2"), u"");
  ASSERT_EQ(AddTableEntry(&t), u"");
  ASSERT_EQ(AddTableEntry(&t), u"");
  EXPECT_EQ(def->sources[2].name, u"Source1");
  EXPECT_EQ(def->sources[3].name, u"Source3");
  EXPECT_EQ(def->sources[3].kind, u"host");
}

// Only one user is named at a time: bands come first, then child sources, then calculated fields.
// Each step removes the user just named to reach the next check.
TEST_F(ReportTableModel, DeletingASourceNamesWhatStillUsesIt) {
  Bind(TableSources);
  EXPECT_EQ(DeleteTableEntry(&t, 0), u"Orders: band 'detail' shows it");
  def->bands[0].source = u"Lines";
  EXPECT_EQ(DeleteTableEntry(&t, 0), u"Orders: source 'Lines' is its child");
  def->sources[1].parent.clear();
  EXPECT_EQ(DeleteTableEntry(&t, 0), u"Orders: calculated field 'Twice' is on it");
  def->calcs.clear();
  EXPECT_EQ(DeleteTableEntry(&t, 0), u"");
  EXPECT_EQ(Labels(), u"Lines  host;");
  EXPECT_EQ(DeleteTableEntry(&t, 3), u"?");
}

TEST_F(ReportTableModel, RulesAndMoves) {
  // The item is found in any case, as sources are.
  Bind(TableRules, u"FAMOUNT");
  EXPECT_EQ(SetTableValue(&t, 0, u"bold", u"TRUE"), u"");
  EXPECT_EQ(GetTableValue(&t, 0, u"bold"), u"");  // only "true" exactly sets it
  // For bold and italic, false is a value of its own, apart from the empty string of a rule that
  // leaves them unset.
  EXPECT_EQ(SetTableValue(&t, 0, u"italic", u"false"), u"");
  EXPECT_EQ(GetTableValue(&t, 0, u"italic"), u"false");
  // Unlike bold, hide is read without regard to case or surrounding blanks.
  EXPECT_EQ(SetTableValue(&t, 0, u"hide", u" TRUE "), u"");
  EXPECT_EQ(GetTableValue(&t, 0, u"hide"), u"true");
  ASSERT_EQ(AddTableEntry(&t), u"");
  ASSERT_EQ(SetTableValue(&t, 1, u"when", u"[Amount] < 0"), u"");
  // A move past either end returns false and leaves the order alone.
  EXPECT_FALSE(MoveTableEntry(&t, 0, -1));
  EXPECT_FALSE(MoveTableEntry(&t, 1, +1));
  EXPECT_TRUE(MoveTableEntry(&t, 0, +1));
  // The number in a label is the rule's position, so the rule that was 1 now reads 2.
  EXPECT_EQ(Labels(), u"1  [Amount] < 0;2  [Amount] > 10;");
  EXPECT_EQ(DeleteTableEntry(&t, 0), u"");
  EXPECT_EQ(Labels(), u"1  [Amount] > 10;");
  Bind(TableRules, u"nope");
  EXPECT_EQ(AddTableEntry(&t), u"?");
}

}  // namespace reporttable_test
