/*
 * Checks the way from a caret or a selection to a help address: a word is cut out of the line,
 * looked up in a table of pages, and the page is turned into a URL. The first two tests use small
 * inputs of their own, so each fallback can be seen alone; the last one reads the bundled table
 * and samples its rows. The member flag travels with the word all the way, since the same name can
 * have one page as a keyword and another as a member.
 */
#include "core/keywordhelp/keywordhelp.h"

#include <gtest/gtest.h>

#include "core/datafiles/datafiles.h"

namespace vx {
namespace keywordhelp_test {

TEST(KeywordHelpTest, WordAtTheCaret) {
  // A caret counts the characters before it, so 5 in "print x" stands just behind the word and
  // still finds it, and 99 is taken as the line's end. Blanks around the dot do not hide a member
  // access, while the two dots of "a..b" are none. The $ belongs to the word in "Len$(a)", yet a
  // caret at 4, behind it, finds nothing.
  struct Case {
    std::u16string line;
    int32_t caret;
    std::u16string word;
    bool member;
  } cases[] = {
      {u"print x", 0, u"print", false},   {u"print x", 3, u"print", false}, {u"print x", 5, u"print", false},
      {u"obj.Print", 6, u"Print", true},  {u"obj . Print", 8, u"Print", true}, {u"a..b", 3, u"b", false},
      {u"p->next", 4, u"next", true},     {u"Len$(a)", 3, u"Len$", false}, {u"Len$(a)", 4, u"", false},
      {u"#define X", 0, u"#define", false}, {u"x = ", 4, u"", false},   {u"abc", 99, u"abc", false},
  };
  for (const Case& c : cases) {
    const HelpWord w = ExtractHelpWord(c.line, c.caret);
    // The lines are plain ASCII, so copying them unit by unit is enough for the message.
    EXPECT_EQ(w.word, c.word) << std::string(c.line.begin(), c.line.end()) << " @" << c.caret;
    EXPECT_EQ(w.member, c.member) << std::string(c.line.begin(), c.line.end()) << " @" << c.caret;
  }
}

TEST(KeywordHelpTest, PagesWithFallbacksAndAddresses) {
  // A row is word, page and member page, parted by tabs. The last two rows are malformed on
  // purpose: one has no tabs, the other no word, and that page must not turn up when the empty
  // word is looked up below.
  KeywordHelpTable t;
  LoadKeywordHelp(t,
                  u"#define\tDefine\t\r\nadd\tAdd\tModern-Map-Add\nleft\tLeft\t\nsize\tSize\tModern-Fs-FileInfo-Size\n"
                  u"#cinclude tutorial\tCinclude-Tutorial\t\n#cinclude\tCinclude\t\nbroken\n\tNoKey\t\n");
  EXPECT_EQ(HelpPageFor(t, {u"#DEFINE", false}), u"Define");
  EXPECT_EQ(HelpPageFor(t, {u"add", true}), u"Modern-Map-Add");
  EXPECT_EQ(HelpPageFor(t, {u"add", false}), u"Add");
  // There is no row for Left$, so the lookup drops the $ and ignores case to reach left.
  EXPECT_EQ(HelpPageFor(t, {u"Left$", false}), u"Left");
  // The selection is reduced to size and marked as a member by the dot, which picks the third
  // column.
  EXPECT_EQ(HelpPageFor(t, CleanHelpSelection(u"info.size")), u"Modern-Fs-FileInfo-Size");
  // Just the first line counts; outer blanks go and inner runs shrink to one, as the table's
  // two-word keys need.
  EXPECT_EQ(CleanHelpSelection(u"\t#cinclude    tutorial  \r\nmore").word, u"#cinclude tutorial");
  EXPECT_EQ(HelpPageFor(t, CleanHelpSelection(u"#cinclude   tutorial")), u"Cinclude-Tutorial");
  // A phrase without a row falls back to its first word.
  EXPECT_EQ(HelpPageFor(t, CleanHelpSelection(u"#cinclude nothing")), u"Cinclude");
  EXPECT_EQ(HelpPageFor(t, {u"", false}), u"");
  EXPECT_EQ(HelpUrl(u"Define", u"#define"), std::u16string(kWikiBase) + u"/Define");
  // Without a page the address leads to the index at the word's first letter, past a leading #.
  // Words starting with an underscore or a digit get the index without an anchor, and no word at
  // all gets the start page.
  EXPECT_EQ(HelpUrl(u"", u"#foo"), std::u16string(kWikiBase) + u"/Keyword-Index#f");
  EXPECT_EQ(HelpUrl(u"", u"_x"), std::u16string(kWikiBase) + u"/Keyword-Index");
  EXPECT_EQ(HelpUrl(u"", u"9"), std::u16string(kWikiBase) + u"/Keyword-Index");
  EXPECT_EQ(HelpUrl(u"", u""), std::u16string(kWikiBase));
  KeywordHelpTable empty;
  LoadKeywordHelp(empty, u"");
  EXPECT_EQ(HelpPageFor(empty, {u"print", false}), u"");
}

TEST(KeywordHelpTest, TheBundledTableHasTheTellingRows) {
  // Has to come before the read, because the "bundled:" path is served from the registered files.
  RegisterBuiltInDataFiles();
  auto text = ReadAllText("bundled:keywords/wikihelp.txt");
  ASSERT_TRUE(text);
  KeywordHelpTable t;
  LoadKeywordHelp(t, text.Value());
  EXPECT_EQ(LookupHelpPage(t, u"#define", false), u"Define");
  EXPECT_EQ(LookupHelpPage(t, u"add", true), u"Modern-Map-Add");
  EXPECT_EQ(LookupHelpPage(t, u"zstring", true), u"Zstring");
  // A keyword's page is its name capitalised; some directives and
  // statements are under "procedures-".
  EXPECT_EQ(LookupHelpPage(t, u"abs", false), u"Abs");
  EXPECT_EQ(LookupHelpPage(t, u"abstract", false), u"Abstract");
  EXPECT_EQ(LookupHelpPage(t, u"print", false), u"Print");
  EXPECT_EQ(LookupHelpPage(t, u"#assert", false), u"procedures-Assert");
  EXPECT_EQ(LookupHelpPage(t, u"#include", false), u"procedures-Include");
  EXPECT_EQ(LookupHelpPage(t, u"select case", false), u"procedures-Select-Case");
  // One row of each family of names besides the keywords: a library
  // member (its page also as a member), a predefined macro, an operator by
  // its symbol and by its name, and a topic.
  EXPECT_EQ(LookupHelpPage(t, u"abschecked", false), u"Modern-Math-AbsChecked");
  EXPECT_EQ(LookupHelpPage(t, u"abschecked", true), u"Modern-Math-AbsChecked");
  EXPECT_EQ(LookupHelpPage(t, u"__vx_64bit__", false), u"Vx-64bit");
  EXPECT_EQ(LookupHelpPage(t, u"operator #", false), u"Operator-Preprocessor-Stringize");
  EXPECT_EQ(LookupHelpPage(t, u"operator # (preprocessor stringize)", false), u"Operator-Preprocessor-Stringize");
  EXPECT_EQ(LookupHelpPage(t, u"generics", false), u"Category-Generics");
}

}  // namespace keywordhelp_test
}  // namespace vx
