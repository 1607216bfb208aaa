// The report checker's messages: each rule alone, the order of the
// messages across the definition, and the names that reach generated code.
#include <gtest/gtest.h>

#include "base/text.h"
#include "design/report/reportcheck.h"
#include "tests/design/report/report_fixtures.h"
#include "vxControls/vxReportDef/vxReportDef.h"

namespace vx {
namespace reportcheck_test {

// The default module name is a valid one, so tests that leave it out see only the messages their
// own definition causes. The list starts empty and is compared whole, which also catches messages
// nobody expected.
std::vector<std::u16string> Check(const VX_REPORTDEF& def, std::u16string_view module = u"Sales") {
  std::vector<std::u16string> messages;
  ValidateReport(def, module, messages);
  return messages;
}

TEST(ReportCheck, NameTests) {
  // A name is made of ASCII letters, digits and underscores and does not start with a digit; an
  // accented letter is refused.
  for (const char16_t* good : {u"a", u"_", u"Orders2", u"_x_"}) EXPECT_TRUE(IsName(good)) << U8(good);
  for (const char16_t* bad : {u"", u"2nd", u"a b", u"a.b", u"a-b", u"\u00e9"}) EXPECT_FALSE(IsName(bad)) << U8(bad);
  // Each part between the dots must be a name by itself, so a leading, trailing or doubled dot
  // fails, and so does a space beside a dot.
  for (const char16_t* good : {u"name", u"customer.name", u"a.b.c"}) EXPECT_TRUE(IsDottedName(good)) << U8(good);
  for (const char16_t* bad : {u"", u".a", u"a.", u"a..b", u"a .b", u"total amount"})
    EXPECT_FALSE(IsDottedName(bad)) << U8(bad);
  // Members are matched whole and without regard to letter case. The underscore counts: Prepare_
  // and def_ are taken, while Prepare and def below stay free.
  for (const char16_t* member : {u"Definition", u"CREATEDOC", u"showin", u"ExportPdf", u"SetDatabase", u"Prepare_",
                                 u"def_", u"loadErrors", u"Report"})
    EXPECT_TRUE(IsReportMemberName(member)) << U8(member);
  for (const char16_t* other : {u"Prepare", u"def", u"Reports", u"Show"}) EXPECT_FALSE(IsReportMemberName(other));
}

TEST(ReportCheck, AnEmptyReportWithANameModulePasses) {
  VX_REPORTDEF def;
  // A default definition gives no messages at all. The other tests build on this, since they add a
  // few parts to such a definition and expect messages for those parts alone.
  EXPECT_TRUE(Check(def).empty());
}

TEST(ReportCheck, ParameterMessages) {
  struct Case {
    const char16_t* name;
    const char16_t* message;  // nullptr: no message
  };
  // Each bad parameter gets exactly one message. The source Orders takes SetOrders, SetOrdersGrid
  // and SetOrdersSource in any letter case, but not all names that start that way: SetOrdersX is
  // free. In the same way errs is taken and errs2 is not.
  const Case cases[] = {
      {u"2nd", u"parameter '2nd': not a name a field can have"},
      {u"min amt", u"parameter 'min amt': not a name a field can have"},
      {u"Dim", u"parameter 'Dim': a reserved word of vexa can't name the report's field"},
      {u"dim", u"parameter 'dim': a reserved word of vexa can't name the report's field"},
      {u"SetOrders", u"parameter 'SetOrders': the name is a member the report already has"},
      {u"setordersgrid", u"parameter 'setordersgrid': the name is a member the report already has"},
      {u"SETORDERSSOURCE", u"parameter 'SETORDERSSOURCE': the name is a member the report already has"},
      {u"Definition", u"parameter 'Definition': the name is a member the report already has"},
      {u"prepare_", u"parameter 'prepare_': the name is a member the report already has"},
      // The constructor's and Prepare_'s own locals would hide the field:
      // errs would never take its default, v_ would not compile.
      {u"errs", u"parameter 'errs': the report's generated code uses that name for its own"},
      {u"Errs", u"parameter 'Errs': the report's generated code uses that name for its own"},
      {u"V_", u"parameter 'V_': the report's generated code uses that name for its own"},
      {u"errs2", nullptr},
      {u"MinAmt", nullptr},
      {u"SetOrdersX", nullptr},
  };
  // The source's kind does not matter for the Set names.
  for (const char16_t* kind : {u"sqlite", u"host", u"grid"}) {
    // Runs all the cases again for each kind, so a grid source's SetOrdersGrid is refused even
    // when Orders is a SQLite or host source.
    for (const Case& c : cases) {
      VX_REPORTDEF def;
      def.sources.push_back(Source(u"Orders", kind));
      def.params.push_back(Param(c.name));
      // A null message has to become an empty list here, because building a string from a null
      // pointer is undefined.
      const std::vector<std::u16string> expected =
          c.message ? std::vector<std::u16string>{c.message} : std::vector<std::u16string>{};
      EXPECT_EQ(Check(def), expected) << U8(c.name) << " " << U8(kind);
    }
  }
}

TEST(ReportCheck, SourceMessages) {
  struct Case {
    VXREPORTDEF_SOURCE source;
    std::vector<std::u16string> messages;
  };
  // Both the name and the empty item type would be wrong for an array source, yet only the message
  // about listtree is expected: for that kind nothing else is reported.
  VXREPORTDEF_SOURCE listtree = Source(u"bad name", u"listtree");
  listtree.item_type = u"";
  // Breaks three rules at once: its parent Db is a SQLite source, its relation is empty and it has
  // an items_source. All three messages must come, so the checker may not stop at the first.
  VXREPORTDEF_SOURCE child = Array(u"Lines", u"OrderLine", {u"qty"}, u"Db", u"");
  child.items_source = u"AllLines( )";
  // Grid, host and array sources need a proper name because it becomes part of a Set member, as in
  // Set2nd. A SQLite source does not, so 'order lines' passes. Field paths may have dots, so
  // customer.name passes while customer..name does not.
  const Case cases[] = {
      {Source(u"2nd", u"grid"), {u"source '2nd': a grid source's name must be a name (it names Set2nd)"}},
      {Source(u"my host", u"host"), {u"source 'my host': a host source's name must be a name (it names Setmy host)"}},
      {Source(u"order lines", u"sqlite"), {}},
      {Source(u"Orders", u"grid"), {}},
      {listtree, {u"source 'bad name': a listtree source is not generated yet"}},
      {Array(u"Orders", u"", {}),
       {u"source 'Orders': an array source needs its item_type",
        u"source 'Orders': an array source lists its fields ([[source.field]])"}},
      {Array(u"2nd", u"Order", {u"id"}),
       {u"source '2nd': a array source's name must be a name (it names Set2nd)"}},
      {Array(u"Orders", u"Order", {u"customer.name", u"customer..name", u"total amount"}),
       {u"source 'Orders': field 'customer..name' is not a field of a record",
        u"source 'Orders': field 'total amount' is not a field of a record"}},
      {child,
       {u"source 'Lines': an array child needs an array master",
        u"source 'Lines': an array child needs its relation (the master's Array field)",
        u"source 'Lines': a child comes from its relation, not items_source"}},
      // A parent that names no source is the reader's concern.
      {Array(u"Notes", u"Note", {u"text"}, u"Nowhere", u"notes"), {}},
  };
  for (const Case& c : cases) {
    VX_REPORTDEF def;
    // Gives the child case a parent that exists but is no array. A SQLite source adds no messages
    // of its own, so it does no harm in the other cases.
    def.sources.push_back(Source(u"Db", u"sqlite"));
    def.sources.push_back(c.source);
    EXPECT_EQ(Check(def), c.messages) << U8(c.source.name);
  }
}

TEST(ReportCheck, EventMessages) {
  VX_REPORTDEF def;
  // Names and handlers belong together by index: the first BeforePrint has ShowIn, the second has
  // OnBefore. An event listed twice is no fault in itself; each entry is checked on its own, which
  // gives PaintItem two messages.
  def.eventNames = {u"BeforePrint", u"PaintItem", u"BeforePrint", u"PaintItem"};
  def.eventHandlers = {u"ShowIn", u"", u"OnBefore", u"paint item"};
  EXPECT_EQ(Check(def), (std::vector<std::u16string>{u"event BeforePrint: handler 'ShowIn' is a member of every report",
                                                     u"event PaintItem: handler '' is not a name",
                                                     u"event PaintItem: handler 'paint item' is not a name"}));
}

// A handler becomes a method of the report type: a reserved word, a
// parameter's field or a Set member of that name made generated code that
// does not compile, and so did one method for both events, whose parameters
// differ.
TEST(ReportCheck, HandlersMustBeFreeNamesOfTheReportType) {
  struct Case {
    const char16_t* handler;
    std::u16string message;  // empty: none
  };
  // Handlers are compared without regard to letter case, so onpaint meets the parameter OnPaint,
  // and setLinesGrid the member of the grid source Lines. OnPaintItem only starts like the
  // parameter and is free.
  const Case cases[] = {
      {u"Dim", u"event PaintItem: handler 'Dim' is a reserved word of vexa"},
      {u"onpaint", u"event PaintItem: handler 'onpaint' has the same name as a parameter"},
      {u"SetOrders", u"event PaintItem: handler 'SetOrders' is a member the report already has"},
      {u"setLinesGrid", u"event PaintItem: handler 'setLinesGrid' is a member the report already has"},
      {u"OnPaintItem", u""},
  };
  for (const Case& c : cases) {
    VX_REPORTDEF def;
    def.params.push_back(Param(u"OnPaint"));
    def.sources.push_back(Array(u"Orders", u"Order", {u"id"}));
    def.sources.push_back(Source(u"Lines", u"grid"));
    def.eventNames = {u"PaintItem"};
    def.eventHandlers = {c.handler};
    std::vector<std::u16string> expected;
    // An empty message means an empty list; pushing it would expect one message without text.
    if (!c.message.empty()) expected.push_back(c.message);
    EXPECT_EQ(Check(def), expected) << U8(c.handler);
  }
  VX_REPORTDEF both;
  both.eventNames = {u"BeforePrint", u"PaintItem"};
  // The two spellings are one name, and the message goes to the later event, since the earlier one
  // took the name first.
  both.eventHandlers = {u"OnReport", u"onreport"};
  EXPECT_EQ(Check(both), (std::vector<std::u16string>{
                             u"event PaintItem: handler 'onreport' is already used by an event with different parameters"}));
}

// A master taken from items_source adds the fields Orders_Rows_ and
// Orders_Host_; a parameter of either name clashed with them.
TEST(ReportCheck, ParametersMustNotTakeTheRowsFieldsOfAMaster) {
  VX_REPORTDEF def;
  VXREPORTDEF_SOURCE orders = Array(u"Orders", u"Order", {u"id"});
  // Setting items_source is what makes the two extra names taken; the source's name alone does not
  // do it.
  orders.items_source = u"AllOrders( )";
  def.sources.push_back(orders);
  def.params.push_back(Param(u"Orders_Rows_"));
  def.params.push_back(Param(u"orders_host_"));
  def.params.push_back(Param(u"Lines_Rows_"));  // no such master: free
  EXPECT_EQ(Check(def), (std::vector<std::u16string>{
                            u"parameter 'Orders_Rows_': the name is a member the report already has",
                            u"parameter 'orders_host_': the name is a member the report already has"}));
  def.sources[0].items_source.clear();  // then there are no such fields
  // Keeps only Orders_Rows_, which was refused a moment ago, so the empty result shows that
  // clearing items_source freed it.
  def.params.resize(1);
  EXPECT_TRUE(Check(def).empty());
}

TEST(ReportCheck, MessagesComeInDefinitionOrderAndAppend) {
  VX_REPORTDEF def;
  def.params.push_back(Param(u"2nd"));
  def.params.push_back(Param(u"Dim"));
  def.sources.push_back(Source(u"a b", u"host"));
  def.sources.push_back(Source(u"t", u"listtree"));
  def.eventNames = {u"BeforePrint"};
  def.eventHandlers = {u""};
  // The entry already in the list must survive, so ValidateReport appends and a caller can gather
  // messages from several checks. Whoever reuses a list has to clear it first.
  std::vector<std::u16string> messages = {u"kept"};
  ValidateReport(def, u"My Report", messages);
  // The module's name comes first, then the parameters, the sources and the events, each group in
  // the order of the definition.
  EXPECT_EQ(messages, (std::vector<std::u16string>{
                          u"kept",
                          u"the report's module name 'My Report' is not a name",
                          u"parameter '2nd': not a name a field can have",
                          u"parameter 'Dim': a reserved word of vexa can't name the report's field",
                          u"source 'a b': a host source's name must be a name (it names Seta b)",
                          u"source 't': a listtree source is not generated yet",
                          u"event BeforePrint: handler '' is not a name",
                      }));
}

// Item types, list expressions and the data module are written into the
// generated code as they stand; nothing but a type, a name or call and a
// module path may get there.
TEST(ReportCheck, TextsWrittenIntoCodeMustBeWhatTheyClaim) {
  VX_REPORTDEF def;
  // This text and the two below begin like valid ones and then go on with more code, so a check of
  // the beginning alone would let them through. The whole text has to match.
  def.data_module = u"orderdb\"\n#import \"evil";
  VXREPORTDEF_SOURCE master = Array(u"Orders", u"Order )\nShell( \"rm\" )", {u"id"});
  master.items_source = u"AllOrders( ) : Shell( \"x\" )";
  def.sources.push_back(master);
  // The data module's message comes after those of the sources. The refused texts are quoted as
  // they are, so a message can hold line feeds.
  EXPECT_EQ(Check(def), (std::vector<std::u16string>{
                            u"source 'Orders': item_type 'Order )\nShell( \"rm\" )' is not a type name",
                            u"source 'Orders': items_source 'AllOrders( ) : Shell( \"x\" )' is not a name or a call "
                            u"(Orders, orderdb.AllOrders( ))",
                            u"the report's data_module 'orderdb\"\n#import \"evil' is not a module path (orderdb, "
                            u"lib/orderdb)",
                        }));

  // The forms that must stay allowed: a type with its module's name, a call with an argument, and
  // a path that goes up a folder.
  VX_REPORTDEF sound;
  sound.data_module = u"../data/orderdb";
  VXREPORTDEF_SOURCE orders = Array(u"Orders", u"orderdb.Order", {u"id"});
  orders.items_source = u"orderdb.AllOrders( 2024 )";
  sound.sources.push_back(orders);
  EXPECT_TRUE(Check(sound).empty());

  // Without array sources the data module is never written, so not checked.
  VX_REPORTDEF unused;
  unused.data_module = u"not a path";
  unused.sources.push_back(Source(u"Db", u"sqlite"));
  EXPECT_TRUE(Check(unused).empty());
}

}  // namespace reportcheck_test
}  // namespace vx
