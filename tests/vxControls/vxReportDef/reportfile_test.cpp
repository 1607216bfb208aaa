// The .vxreport file: the shortest file, the messages of the reader (exact
// texts, reading order), the writer's fixed form and round trips, quoting and
// the measures' text.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "base/text.h"
#include "vxControls/vxReportDef/vxReportDef.h"

namespace reportfile_test {

// The messages come back joined with line breaks; empty text means the file was accepted.
std::string Errors(const char* text) {
  std::u16string errors;
  VX_REPORTDEF* def = vxReportDef_LoadText(vx::U16(text), &errors);
  vxReportDef_Destroy(def);
  return vx::U8(errors);
}

// Prints the file text along with the messages, because here it often comes from the writer and
// isn't to be seen in the test. The caller destroys the result.
VX_REPORTDEF* Load(const std::u16string& text) {
  std::u16string errors;
  VX_REPORTDEF* def = vxReportDef_LoadText(text, &errors);
  EXPECT_NE(def, nullptr) << vx::U8(errors) << "\n" << vx::U8(text);
  return def;
}

TEST(ReportFile, NewDefinitionIsTheShortestFileAndReadsBack) {
  VX_REPORTDEF* def = vxReportDef_Create();
  const std::u16string text = vxReportDef_ToText(def);
  // A new definition holds nothing but defaults, and the writer leaves defaults out. What stays is
  // the format number and an empty [report]; the reader can do without the latter, as the one-line
  // file below shows.
  EXPECT_EQ(vx::U8(text), "format = 1\n\n[report]\n");
  VX_REPORTDEF* back = Load(text);
  EXPECT_EQ(vxReportDef_ToText(back), text);
  vxReportDef_Destroy(back);
  vxReportDef_Destroy(def);
  EXPECT_EQ(Errors("format = 1"), "");
  EXPECT_EQ(vxReportDef_ToText(nullptr), u"");
}

TEST(ReportFile, ReaderMessages) {
  // One wrong file in each case, with the full list of messages expected. Changing a message or
  // the order in which the reader looks at the keys means changing the texts here.
  struct Case {
    const char* text;
    // The order is the reader's, not the file's: paper_size is reported before margins although
    // margins is written first. One mistake can give two messages: format = 1.0 is no whole
    // number, so the format stays 0, and that is refused too. An entry without a name is called by
    // its number, as in "parameter 1".
    const char* errors;
  } cases[] = {
      {"", "the file: format must be 1 (it is 0)"},
      {"format = 1.0", "the file: format must be a whole number\nthe file: format must be 1 (it is 0)"},
      {"format = 2\nextra = 1", "the file: unknown key 'extra'\nthe file: format must be 1 (it is 2)"},
      {"format = 1\nreport = 3", "[report] must be a table"},
      {"format = 1\n[report]\npaper = \"A6\"\nunits = \"MM\"",
       "[report]: paper \"A6\" is not one of A4 Letter Legal A3 A5 B5 Tabloid Executive Custom\n"
       "[report]: units must be mm, in or pt"},
      {"format = 1\n[report]\nmargins = [1, 2]\npaper_size = 5",
       "[report]: paper_size must be [width, height] in points\n"
       "[report]: margins must be [left, top, right, bottom] in points"},
      {"format = 1\n[report.events]\nOnOpen = \"x\"", "[report.events]: no event 'OnOpen' (BeforePrint, PaintItem)"},
      {"format = 1\n[[parameter]]\ntype = \"money\"\n[[parameter]]\nname = \"A\"\n[[parameter]]\nname = \"a\"",
       "parameter 1: type \"money\" is not text, int, float, bool, date or time\nparameter 1: a parameter needs a "
       "name\nparameter 'a': the name is used twice"},
      {"format = 1\n[[source]]\nname = \"s\"\nkind = \"sqlite\"\nparams = { Y = 3 }\n[[source.field]]\nkind = \"x\"",
       "source 's': params.Y must be an expression as text\nsource 's' field 1: kind \"x\" is not text, int, float, "
       "bool, date or time\nsource 's' field 1: a field needs a name\nsource 's': an sqlite source needs its sql"},
      {"format = 1\n[[source]]\nname = \"a\"\nparent = \"b\"\n[[source]]\nname = \"c\"\nparent = \"a\"",
       "source 'a': no source 'b' (its parent)\nsource 'c': one level of master-detail only ('a' is a child itself)"},
      {"format = 1\n[[band]]\nid = \"f\"\nkind = \"group_footer\"\ngroup = \"[x]\"\nlevel = -1\nback = \"red\"",
       "band 'f': back \"red\" is not a colour (#RRGGBB or #AARRGGBB)\nband 'f': level must be 0 or more\n"
       "band 'f': only a group_header says what it groups on"},
      {"format = 1\n[[band]]\nid = \"g\"\nkind = \"group_header\"\nlevel = 2147483647",
       "band 'g': level must be at most 1000"},
      {"format = 1\n[[band]]\nid = \"d\"\nkind = \"detail\"\n[[band]]\nid = \"dr\"\nkind = \"detail_report\"\n"
       "[[band]]\nid = \"x\"\nkind = \"page_header\"\nparent = \"dr\"\n[[band]]\nid = \"y\"\nkind = \"detail\"\n"
       "parent = \"d\"",
       "band 'dr': a detail_report needs the child source it shows\n"
       "band 'dr': a detail_report needs its parent (the master's detail band)\n"
       "band 'x': inside a detail_report a band is its report_header, detail or report_footer\n"
       "band 'y': only a detail_report holds bands"},
      {"format = 1\n[[band]]\nid = \"b\"\nkind = \"detail\"\n[[item]]\nid = \"i\"\nband = \"B\"\nkind = \"field\"\n"
       "rect = [1, 2, 3]\nalign = \"middle\"\nborder = \"left  up\"\nreset = \"group:\"\nincr = \"group:x\"\ntag = 1.5\n"
       "font = { size = \"big\", colour = 1 }\n[[item.rule]]\nfore = \"#12\"",
       "item 'i': rect must be [x, y, w, h] in points\nitem 'i': align must be left, center or right\n"
       "item 'i' font: unknown key 'colour'\nitem 'i' font: size must be a number\n"
       "item 'i': border \"up\" is not all, left, top, right or bottom\nitem 'i': reset must be auto, page, report or "
       "group:N\nitem 'i': incr must be row, master or group:N\nitem 'i': tag must be a whole number\n"
       "item 'i' rule 1: fore \"#12\" is not a colour (#RRGGBB or #AARRGGBB)\nitem 'i' rule 1: a rule needs its when\n"
       "item 'i': a field item needs its expr"},
      {"format = 1\n[[item]]\nid = \"i\"\nband = \"b\"", "item 'i': no band 'b'"},
      {"format = 1\nitem = 5", "the file: item must be a list of [[item]] tables"},
  };
  for (const Case& c : cases) EXPECT_EQ(Errors(c.text), c.errors) << c.text;
  // Text that is not TOML at all gives the reader's own message only.
  const std::string bad = Errors("format = = 1");
  // The wording belongs to the TOML reader and isn't fixed here. What counts is that there is
  // exactly one line: no message about a missing format follows, since there was no table to look
  // at.
  EXPECT_NE(bad, "");
  EXPECT_EQ(bad.find('\n'), std::string::npos) << bad;
}

TEST(ReportFile, RoundTripKeepsEveryListInOrder) {
  // Written exactly as the writer would write it: its order of keys, its blank lines, two spaces
  // before the nested [[source.field]] and [[item.rule]] tables. That is why the whole text can be
  // compared; a key in another place would fail the test even if nothing was lost.
  const char* text =
      "format = 1\n\n[report]\ntitle = \"Orders \\\"2026\\\"\"\npaper = \"Custom\"\npaper_size = [200, 300.5]\n"
      "landscape = true\nmargins = [0, 10, 20.25, 0]\nunits = \"pt\"\ndata_module = \"data\"\nbool_text = \"Y|N\"\n"
      "\n[report.events]\nBeforePrint = \"OnBefore\"\n"
      "\n[[parameter]]\nname = \"Year\"\ntype = \"int\"\ndefault = \"2026\"\nprompt = \"Year?\"\nrequired = true\n"
      "\n[[source]]\nname = \"Orders\"\nkind = \"sqlite\"\nsql = \"select * from t where y = :y\"\n"
      "params = { y = \"[Year]\", \"odd key\" = \"1\" }\nsort = \"Amount desc\"\n"
      "\n  [[source.field]]\n  name = \"Amount\"\n  kind = \"float\"\n"
      "\n[[calc]]\nname = \"Twice\"\nexpr = \"[Amount] * 2\"\n"
      "\n[[band]]\nid = \"g\"\nkind = \"group_header\"\nlevel = 1\ngroup = \"[Amount]\"\nheight = 12.5\n"
      "can_grow = false\npage_break_before = true\nrepeat = true\nprint_on_first_page = false\nback = \"#FFEEDD\"\n"
      "\n[[item]]\nid = \"a\"\nband = \"g\"\nkind = \"field\"\nrect = [1, 2.5, 30, 14]\nexpr = \"[Amount]\"\n"
      "format = \"#,##0.00\"\nalign = \"right\"\nvalign = \"top\"\nwrap = true\n"
      "font = { src = \"f.ttf\", size = 9, bold = true }\nborder = \"all\"\npen = 1\nreset = \"group:0\"\n"
      "incr = \"master\"\ntag = -7\n\n  [[item.rule]]\n  when = \"[Amount] > 1\"\n  bold = false\n";
  VX_REPORTDEF* def = Load(vx::U16(text));
  ASSERT_NE(def, nullptr);
  EXPECT_EQ(vx::U8(vxReportDef_ToText(def)), text);
  EXPECT_EQ(def->paper, u"Custom");  // kept as written
  // A rule's bold has three states: 1, 0 and -1 for not said. The file says bold = false and
  // nothing about italic, so the first must be written back and the second left out.
  EXPECT_EQ(def->items[0].rules[0].bold, 0);
  EXPECT_EQ(def->items[0].rules[0].italic, -1);
  vxReportDef_Destroy(def);
}

TEST(ReportFile, QuotingReadsBackEveryText) {
  struct Case {
    std::u16string text;
    std::u16string quoted;
    // Differs from text in the last case alone, where the lone surrogate is replaced on writing
    // and can't come back.
    std::u16string readBack;
  } cases[] = {
      {u"a\tb\"c", u"\"a\\tb\\\"c\"", u"a\tb\"c"},
      {std::u16string(1, char16_t(1)), u"\"\\u0001\"", std::u16string(1, char16_t(1))},
      {u"x\u007Fy", u"\"x\\u007Fy\"", u"x\u007Fy"},
      {u"back\\slash\r\n", u"\"back\\\\slash\\r\\n\"", u"back\\slash\r\n"},
      {u"\U0001F600", u"\"\U0001F600\"", u"\U0001F600"},
      // A lone surrogate has no encoded form: it is written as U+FFFD.
      {std::u16string(1, char16_t(0xD800)) + u"z", u"\"\\uFFFDz\"", u"\uFFFDz"},
  };
  for (const Case& c : cases) {
    // Checked twice: the quoting by itself, then the same text as a title on its way through the
    // writer and the reader.
    EXPECT_EQ(QuoteReportText(c.text), c.quoted);
    VX_REPORTDEF* def = vxReportDef_Create();
    // Set on the definition directly, which is how a lone surrogate gets in without passing the
    // reader.
    def->title = c.text;
    VX_REPORTDEF* back = Load(vxReportDef_ToText(def));
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->title, c.readBack);
    vxReportDef_Destroy(back);
    vxReportDef_Destroy(def);
  }
  // TOML allows bare keys of letters, digits, dashes and underscores. A space forces quotes, and
  // so does an empty key, which would otherwise vanish from the line.
  EXPECT_EQ(ReportTomlKey(u""), u"\"\"");
  EXPECT_EQ(ReportTomlKey(u"a-b_1"), u"a-b_1");
  EXPECT_EQ(ReportTomlKey(u"a b"), u"\"a b\"");
}

TEST(ReportFile, PointsAreWrittenWithAtMostTwoDecimals) {
  const float inf = std::numeric_limits<float>::infinity();
  struct Case {
    // The value is rounded to two decimals and zeros at the end are dropped, so 20.5 stays 20.5
    // and 100 gets no point. -0.001 rounds to zero and must lose its sign too. 3e38 is far too
    // large for that form and comes out with an exponent, while inf and nan are the words TOML
    // itself uses.
    float x;
    const char16_t* text;
  } cases[] = {{56.69f, u"56.69"}, {20.5f, u"20.5"}, {0.05f, u"0.05"}, {100, u"100"},      {-3.5f, u"-3.5"},
               {-0.001f, u"0"},    {inf, u"inf"},    {-inf, u"-inf"},  {std::nanf(""), u"nan"}, {3e38f, u"3.000000005e+38"}};
  for (const Case& c : cases) EXPECT_EQ(FormatPoints(c.x), c.text) << c.x;
  // Whatever a file held, what is written reads back.
  VX_REPORTDEF* def = Load(u"format = 1\n[[band]]\nid = \"b\"\nkind = \"detail\"\nheight = nan\n[[item]]\nid = \"i\"\n"
                           u"band = \"b\"\nrect = [1e30, -inf, 0, 0]");
  ASSERT_NE(def, nullptr);
  VX_REPORTDEF* back = Load(vxReportDef_ToText(def));
  ASSERT_NE(back, nullptr);
  // NaN is not equal to itself, so the height needs isnan, and the rest is compared as text: once
  // written, a file must come out the same when it is read and written again.
  EXPECT_TRUE(std::isnan(back->bands[0].height));
  EXPECT_EQ(vxReportDef_ToText(back), vxReportDef_ToText(def));
  vxReportDef_Destroy(back);
  vxReportDef_Destroy(def);
}

}  // namespace reportfile_test
