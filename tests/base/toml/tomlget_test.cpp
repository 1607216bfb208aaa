#include <gtest/gtest.h>

#include "base/text.h"
#include "base/toml/tomlget.h"

namespace vx {
namespace tomlget_test {

TomlNode Parse(std::string_view text) {
  auto r = ParseToml(text);
  EXPECT_TRUE(r.Ok()) << (r.Ok() ? "" : r.Failure().message);
  return r.Ok() ? r.Value() : TomlNode::Table();
}

TEST(TomlTree, KeepsDocumentOrderOfKeysAndTables) {
  auto doc = Parse("zeta = 1\nalpha = 2\n[target.b]\nmain='b'\n[target.a]\nmain='a'\n[env]\nZ='1'\nA='2'\n");
  EXPECT_EQ(doc.keys, (std::vector<std::string>{"zeta", "alpha", "target", "env"}));
  EXPECT_EQ(GetTable(doc, "target").keys, (std::vector<std::string>{"b", "a"}));
  EXPECT_EQ(GetStringPairs(doc, "env"), (std::vector<StringPair>{{u"Z", u"1"}, {u"A", u"2"}}));
}

TEST(TomlTree, ParseFailureNamesLineAndColumn) {
  auto r = ParseToml("a = 1\nb = = 2\n");
  ASSERT_TRUE(r.IsFailed());
  EXPECT_EQ(r.Failure().line, 2);
  EXPECT_GT(r.Failure().column, 0);
  EXPECT_EQ(TomlErrorText(r.Failure()).substr(0, 16), u"line 2, column 5");
}

// Letters outside ASCII read back as written from strings of every quoting
// and from quoted keys, the private use plane's too; between tokens they are
// parse errors at their place (toml++'s whitespace test is undefined for
// many of them, e.g. U+00CD, U+2E80, U+FDD0).
TEST(TomlTree, LettersOutsideAsciiReadBackAndAreErrorsBetweenTokens) {
  auto doc = Parse("# caf\xC3\xA9\na = \"\xC3\xA9 \\\" \xE2\xBA\x80\"\nb = '\xEF\xB7\x90\xF3\xB0\x80\x80'\n"
                   "c = \"\"\"\n\xC3\xA9\"\"\"\"\nd = '''\xC3\x8D''''\n\"\xC3\xA9\" = 1 # \xE3\x80\x80\n");
  EXPECT_EQ(doc.keys, (std::vector<std::string>{"a", "b", "c", "d", "\xC3\xA9"}));
  EXPECT_EQ(GetString(doc, "a", u""), u"\u00e9 \" \u2e80");
  EXPECT_EQ(GetString(doc, "b", u""), u"\ufdd0\U000F0000");
  EXPECT_EQ(GetString(doc, "c", u""), u"\u00e9\"");
  EXPECT_EQ(GetString(doc, "d", u""), u"\u00cd'");
  struct Case {
    const char* text;
    int64_t line;
  } cases[] = {
      {"format  \xC3\x8D = 1\n", 1},
      {"a = 'x'\nb = 1 \xC3\xA9\n", 2},
      {"a = 12p'\xE2\xBA\x80'\n", 1},
      {"a = [12['\xEF\xB7\x90']]\n", 1},
      {"\xC3\xA9 = 1\n", 1},
      {"a = 0 \xE3\x81\x88\n", 1},  // U+3048 and U+3057, the last letters of a range
      {"a = 0\n\xE3\x81\x97\n", 2},
  };
  for (const Case& c : cases) {
    auto r = ParseToml(c.text);
    ASSERT_TRUE(r.IsFailed()) << c.text;
    EXPECT_EQ(r.Failure().line, c.line) << c.text;
  }
  // The message names the letter as written, not the one toml++ was shown.
  auto r = ParseToml("a = \xC3\xA9\n");
  ASSERT_TRUE(r.IsFailed());
  EXPECT_EQ(r.Failure().message.find("\xF0\x90"), std::string::npos) << r.Failure().message;
  // Supplementary letters in the text read back as written beside unsafe
  // ones, however many blocks they use, until no block is left to stand in.
  for (int blocks : {1, 1020, 1021}) {
    std::string text = "a = '\xC3\xA9";
    std::u16string want = u"\u00e9";
    for (int b = 0; b < blocks; ++b) {
      AppendUtf8(text, char32_t(0x10000 + b * 0x400 + 7));
      AppendUtf16(want, char32_t(0x10000 + b * 0x400 + 7));
    }
    auto read = ParseToml(text + "'\n");
    if (blocks <= 1020) {
      ASSERT_TRUE(read.Ok()) << blocks;
      EXPECT_EQ(GetString(read.Value(), "a", u""), want) << blocks;
    } else {
      EXPECT_TRUE(read.IsFailed());
    }
  }
}

TEST(TomlGetters, FallBackForMissingAndIllTypedValues) {
  auto t = Parse("f = 2.0\ni = 7\ns = '7'\nb = 'true'\nok = true\n"
                 "ints = [1, 5000000000, 'x']\nmix = ['a', 1, 'b']\ntab = { a = 1 }\n"
                 "[[arr]]\nn = 1\n[[arr]]\nn = 2\n");
  EXPECT_EQ(GetInt(t, "f", -1), -1);
  EXPECT_EQ(GetInt(t, "i", -1), 7);
  EXPECT_EQ(GetInt(t, "s", -1), -1);
  EXPECT_EQ(GetBool(t, "b", false), false);
  EXPECT_EQ(GetBool(t, "ok", false), true);
  EXPECT_EQ(GetFloat(t, "i", 0), 7.0);
  EXPECT_EQ(GetString(t, "i", u"d"), u"d");
  EXPECT_EQ(GetIntArray(t, "ints"), (std::vector<int32_t>{1, static_cast<int32_t>(5000000000LL & 0xFFFFFFFF)}));
  EXPECT_EQ(GetStringArray(t, "mix"), (std::vector<std::u16string>{u"a", u"b"}));
  EXPECT_TRUE(GetStringArray(t, "tab").empty());
  auto missing = GetTable(t, "nothing");
  EXPECT_TRUE(missing.IsTable());
  EXPECT_EQ(GetInt(missing, "i", 3), 3);
  auto arr = GetTableArray(t, "arr");
  ASSERT_EQ(arr.size(), 2u);
  EXPECT_EQ(GetInt(arr[1], "n", 0), 2);
  EXPECT_EQ(GetInt(GetTable(t, "i"), "x", 9), 9);  // not a table: no entries
}

TEST(TomlSetters, ReplaceInPlaceOrAppendAndWriteInThatOrder) {
  auto t = Parse("a = 1\nb = 2\nc = 3\n");
  SetString(t, "b", u"x");
  SetInt(t, "d", 4);
  EXPECT_EQ(t.keys, (std::vector<std::string>{"a", "b", "c", "d"}));
  TomlNode doc = TomlNode::Table();
  SetInt(doc, "version", 1);
  auto& s = SetTable(doc, "session");
  SetString(s, "path", u"C:\\it's");
  SetFloat(s, "ratio", 0.5);
  SetIntArray(s, "marks", {});
  auto& f = AppendTableArray(doc, "files");
  SetBool(f, "open", true);
  EXPECT_EQ(WriteToml(doc),
            "version = 1\n\n[session]\npath = \"C:\\\\it's\"\nratio = 0.5\nmarks = []\n\n[[files]]\nopen = true\n");
  SetInt(doc.values[0], "x", 1);  // not a table: nothing happens
  EXPECT_EQ(doc.values[0].kind, TomlKind::Integer);
}

TEST(TomlTextForms, QuoteOnlyWhatNeedsIt) {
  EXPECT_EQ(TomlString(u"C:\\dir\\x"), u"'C:\\dir\\x'");
  EXPECT_EQ(TomlString(u"it's \"q\" \\"), u"\"it's \\\"q\\\" \\\\\"");
  EXPECT_EQ(TomlString(u""), u"''");
  EXPECT_EQ(TomlString(u"a\nb\rc"), u"\"a\\nb\\rc\"");
  EXPECT_EQ(TomlString(u"bell\x07"), u"\"bell\\u0007\"");
  EXPECT_EQ(TomlKey(u"a b"), u"'a b'");
  EXPECT_EQ(TomlKey(u"a.b"), u"'a.b'");
  EXPECT_EQ(TomlKey(u""), u"''");
  EXPECT_EQ(TomlKey(u"LOG_LEVEL-2"), u"LOG_LEVEL-2");
  EXPECT_EQ(TomlInlineTable({{u"APP", u"C:\\x"}}), u"{ APP = 'C:\\x' }");
  EXPECT_EQ(TomlInlineTable({}), u"{}");
  EXPECT_EQ(TomlInlineTable({{u"MODE", u"test"}, {u"A", u"1"}, {u"MODE", u"live"}, {u"mode", u"x"}}),
            u"{ A = '1', MODE = 'live', mode = 'x' }");
  EXPECT_EQ(TomlStringArray({u"a", u"b"}), u"['a', 'b']");
  EXPECT_EQ(TomlStringArray({}), u"[]");
  // Every written form reads back as the same text.
  for (const char16_t* s : {u"plain", u"it's", u"tab\there", u"nl\nhere", u"ctl\x01", u"back\\slash\"q"}) {
    auto doc = ParseToml(U8(u"k = " + TomlString(s)));
    ASSERT_TRUE(doc.Ok()) << U8(s);
    EXPECT_EQ(GetString(doc.Value(), "k", u"?"), s);
  }
}

// A file name that is not UTF-8 cannot be written into a TOML file, which
// is UTF-8 throughout; written as it is, it would make the whole file (the
// session, the recent files) unreadable. Each of its stray bytes is written
// as U+FFFD instead, in every written form.
TEST(TomlTextForms, AFileNameThatIsNotUtf8LeavesTheFileReadable) {
  const std::u16string plain = PathFromNative("/home/u/caf\xE9.vexa");
  const std::u16string quoted = PathFromNative("/home/u/caf\xE9 it's.vexa");
  struct Case {
    std::u16string form;
    std::u16string read;
  } cases[] = {
      {TomlString(plain), u"/home/u/caf\uFFFD.vexa"},  // the literal form
      {TomlString(quoted), u"/home/u/caf\uFFFD it's.vexa"},
      {QuoteTomlText(quoted), u"/home/u/caf\uFFFD it's.vexa"},
      {QuoteTomlTextAllControls(quoted), u"/home/u/caf\uFFFD it's.vexa"},
      {TomlInlineTable({{u"F", plain}}), u"/home/u/caf\uFFFD.vexa"},
  };
  for (const Case& c : cases) {
    const std::string bytes = U8(u"k = " + c.form);
    ASSERT_TRUE(IsValidUtf8(bytes)) << bytes;
    auto doc = ParseToml(bytes);
    ASSERT_TRUE(doc.Ok()) << bytes;
    const TomlNode& k = *doc.Value().Find("k");
    EXPECT_EQ(k.IsTable() ? GetString(k, "F", u"?") : GetString(doc.Value(), "k", u"?"), c.read) << bytes;
  }
  TomlNode doc = TomlNode::Table();
  SetString(doc, "path", quoted);
  EXPECT_EQ(WriteToml(doc), "path = \"/home/u/caf\xEF\xBF\xBD it's.vexa\"\n");
}

}  // namespace tomlget_test
}  // namespace vx
