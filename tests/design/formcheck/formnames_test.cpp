// The name, path and list-source checks that keep a design file from
// carrying anything but names and values into the generated program.
#include <gtest/gtest.h>

#include "base/text.h"
#include "design/formcheck/formnames.h"
#include "design/formfile/formdoc.h"

namespace vx {
namespace formnames_test {

// A name starts with an ASCII letter or underscore and goes on with those or digits, so the
// accented word fails although its characters are letters. The bad names ending in a quote or a
// line break matter most: either could end a string or a line in generated source.
TEST(FormNames, Identifiers) {
  for (const char16_t* good : {u"a", u"_x1", u"Button1", u"_"}) EXPECT_TRUE(IsIdentifier(good)) << U8(good);
  for (const char16_t* bad : {u"", u"1a", u"a b", u"a-b", u"\u00e9t\u00e9", u"a\"", u"a\n"})
    EXPECT_FALSE(IsIdentifier(bad)) << U8(bad);
  EXPECT_TRUE(IsQualifiedName(u"contactdb.Contact"));
  // The identifier rule holds for each part between dots, so an empty part fails at the start, the
  // end or in the middle, and so does a space after a dot.
  for (const char16_t* bad : {u"", u".a", u"a.", u"a..b", u"a. b"}) EXPECT_FALSE(IsQualifiedName(bad)) << U8(bad);
  for (const char16_t* good : {u"Name", u" Address.City ", u"FullName( )", u"FullName()"})
    EXPECT_TRUE(IsFieldRef(good)) << U8(good);
  // Only an empty pair of parentheses may follow a field name. The last text shows why: its quote
  // and parenthesis would close the surrounding call, and its colon would start another statement.
  for (const char16_t* bad : {u"Total( 1 )", u"x)", u"a b", u"Name\" ) : Kill( \"x"})
    EXPECT_FALSE(IsFieldRef(bad)) << U8(bad);
}

TEST(FormNames, ModulePaths) {
  // Folders may hold dashes or be dots, but the last part must be an identifier: my-lib passes as
  // a folder here, while my-widgets fails below as the module's own name.
  for (const char16_t* good : {u"Widgets", u"lib/Widgets", u"../shared/my-lib/Gauges", u"./x/Y_2"})
    EXPECT_TRUE(IsModulePath(good)) << U8(good);
  for (const char16_t* bad : {u"", u"/abs/Widgets", u"lib//Widgets", u"lib/", u"lib/my-widgets", u"lib/W\"\n#import \"x",
                              u"lib\\Widgets", u"a b/W"})
    EXPECT_FALSE(IsModulePath(bad)) << U8(bad);
}

TEST(FormNames, ItemsSourcesAreANameOrOneCall) {
  for (const char16_t* good : {u"People", u" db.People ", u"Cities( )", u"LoadAll( db, Filter( 1 ) )"})
    EXPECT_TRUE(IsItemsSourceText(good)) << U8(good);
  // Counting parentheses is not enough: "Foo )(" has one of each, but closes before it opens.
  for (const char16_t* bad : {u"", u"  ", u"a b", u"Foo( 1 ) : Shell( x )", u"Foo( ) + Bar( )", u"Foo( \"x\" )",
                              u"Foo( ) ' note", u"Foo(\n)", u"Foo( ( )", u"Foo )(", u"1Foo( )"})
    EXPECT_FALSE(IsItemsSourceText(bad)) << U8(bad);
}

// The arguments of a list source's calls are expressions; a path may hold
// several calls but ends in one when it holds any.
TEST(FormNames, ItemsSourcesAreOnePathWhoseArgumentsAreExpressions) {
  for (const char16_t* good :
       {u"contactdb.Countries( )", u"Orders.Lines", u"GetRows(Year(Now( )))", u"GetRows( Year( Now( ) ) - 1 )",
        u"Find( a.b( 2 ).c, -x, 1.5e3, &hFF, &O17, &b101 )", u"Pick( (a + b) * 2, not done, a mod 3 >= 1 andalso b <> 2 )",
        u"db.Orders( 2024 ).Lines( )", u"Cities ( )"})
    EXPECT_TRUE(IsItemsSourceText(good)) << U8(good);
  // "Orders( ).Lines" fails because a path with a call must end in one, while "db.Orders( 2024
  // ).Lines( )" above does. In "1,000 apples" the comma separates arguments, leaving 000 and
  // apples side by side with no operator. The prefixed numbers need at least one digit, and each
  // digit must belong to the base.
  for (const char16_t* bad :
       {u"People(, Count)", u"People( a, )", u"People( a b )", u"Foo( 1 : Shell( x ) )", u"Foo( x rem )",
        u"Foo( rem )", u"db. People", u"db .People", u"a..b", u"Orders( ).Lines", u"Foo( 1.2.3 )",
        u"Foo( 1,000 apples )", u"Foo( &h )", u"Foo( &hFG )", u"Foo( &o8 )", u"Foo( &b2 )", u"Foo( mod )", u"Foo( a ) ( b )", u"Foo( a ) : b"})
    EXPECT_FALSE(IsItemsSourceText(bad)) << U8(bad);
  // Deep nesting is refused, not followed to the end of the stack.
  std::u16string deep = u"F";
  for (int i = 0; i < 5000; ++i) deep += u"(F";
  // All 5000 parentheses are closed again, so the text is well formed and depth is the only ground
  // for refusing it.
  deep += std::u16string(5000, u')');
  EXPECT_FALSE(IsItemsSourceText(deep));
}

TEST(FormNames, AFormWhoseNamesCanBeWrittenPasses) {
  FormDoc form;
  form.data_type = u"contactdb.Contact";
  form.events = {{u"Load", u"Form_Load", 0}};
  FormControl c;
  c.name = u"cboCity";
  c.type = u"ComboBox";
  c.items_source = u"Cities( )";
  c.item_type = u"City";
  c.display_field = u"Name";
  c.bind = u"CityCode";
  c.props = {{u"Enabled", u"true", 1}};
  c.events = {{u"SelChange", u"cboCity_SelChange", 0}};
  FormControl g;
  g.name = u"g";
  g.type = u"Custom";
  g.custom_type = u"MyGauge";
  g.custom_module = u"lib/Widgets";
  form.controls = {c, g};
  form.orphans = {{u"Old_Click", u"byval x as int32"}};
  std::vector<std::u16string> messages;
  CheckFormNames(form, u"frmMain", messages);
  EXPECT_TRUE(messages.empty()) << (messages.empty() ? "" : U8(messages[0]));
}

TEST(FormNames, EveryTextThatWouldReachTheSourceUnquotedIsChecked) {
  FormDoc form;
  form.data_type = u"T\nx";
  form.resizable = u"true )";
  form.events = {{u"Load", u"Form_Load( ) : x", 0}};
  FormControl c;
  c.name = u"btn\nKill";
  c.type = u"Custom";
  c.custom_type = u"MyGauge";
  c.custom_module = u"lib/W\"\n#import \"evil";
  c.items_source = u"Foo( 1 ) : Shell( x )";
  c.bind = u"Name ) : x";
  c.report = u"reports/rpt-Orders";
  // A boolean must be spelled as a word; 1 is refused.
  c.props = {{u"Visible", u"1", 0}};
  FormItem item;
  item.handler = u"a b";
  c.items = {item};
  FormControl t;
  t.name = u"txt";
  t.type = u"TextBox";
  // Text may hold a quote and gives no message, unlike LimitText, whose value must be an int.
  t.props = {{u"LimitText", u"5 : Kill( )", 2}, {u"Text", u"anything \" goes", 0}};
  FormControl b;
  b.name = u"btn";
  b.type = u"Button";
  // Lists are checked part by part: Padding splits at its commas into four, and the message quotes
  // just the second, trimmed. IconSize passes as two ints.
  b.props = {{u"Padding", u"4, 2 ) : x(, 4, 2", 0}, {u"IconSize", u"16,16", 0}};
  form.controls = {c, t, b};
  // The parentheses balance only once the list is wrapped in its own pair; the first one here
  // would close that pair early.
  form.orphans = {{u"Old", u"byval x as int32 ) : y ("}};
  std::vector<std::u16string> messages;
  CheckFormNames(form, u"frm-Main", messages);
  std::vector<std::string> got;
  for (const auto& m : messages) got.push_back(U8(m));
  const std::vector<std::string> expected = {
      "form file name 'frm-Main' is not an identifier",
      "form: data type 'T\nx' is not a type name",
      "form: resizable must be true or false",
      "form: handler 'Form_Load( ) : x' is not an identifier",
      "control 'btn\nKill' is not an identifier",
      "btn\nKill: module 'lib/W\"\n#import \"evil' is not a module path (lib/Widgets)",
      "btn\nKill: report 'reports/rpt-Orders' is not a report module (rptOrders, ../reports/rptOrders)",
      "btn\nKill: items source 'Foo( 1 ) : Shell( x )' is not a name or a call (People, contactdb.Countries( ))",
      "btn\nKill: field 'Name ) : x' is not a field name",
      "btn\nKill: handler 'a b' is not an identifier",
      "btn\nKill: property Visible must be true or false",
      "txt: property LimitText '5 : Kill( )' is not a value of type int",
      "btn: property Padding '2 ) : x(' is not a value of type int",
      "orphan: the parameters of 'Old' are not a parameter list",
  };
  // Comparing whole lists also fixes the order, which is form, controls in sequence, then orphans,
  // and proves that the valid values mixed in add no message.
  EXPECT_EQ(got, expected);
}

}  // namespace formnames_test
}  // namespace vx
