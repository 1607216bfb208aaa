/*
 * Edits TOML held as text and compares the whole result, so that a lost comment, blank line or
 * line break fails as surely as a wrong value. The first tests set, read and remove single values
 * in place; the later ones write a file afresh and let KeepTomlComments carry the old comments
 * over. Parses backs these comparisons where an edit could look right and still be invalid TOML.
 * Each edit takes a text and returns the new one, so a chain of edits must pass the result on.
 */
#include <gtest/gtest.h>

#include <functional>

#include "base/text.h"
#include "core/tomledit/tomledit.h"
#include "base/toml/tomlget.h"

namespace vx {
namespace tomledit_test {

bool Parses(const std::u16string& text) {
  auto r = ParseToml(U8(text));
  // The failure shows the parser's message together with the text, and the false result lets a
  // caller stop with ASSERT_TRUE before it reads a document that isn't there.
  if (!r) ADD_FAILURE() << r.Failure().message << "\n" << U8(text);
  return r.Ok();
}

TEST(TomlEdit, ReplacesOnlyTheValueAndKeepsTheComment) {
  const std::u16string text = u"# project\n[run]\ncommand_line = '-v'    # its arguments\nother = 1\n";
  EXPECT_EQ(SetTomlValue(text, u"run", u"command_line", u"'-x'"),
            u"# project\n[run]\ncommand_line = '-x'    # its arguments\nother = 1\n");
}

TEST(TomlEdit, AddsMissingTablesAtTheEndOrBesideTheirParent) {
  // With no table to sit beside, the new one goes to the end, set off by a blank line.
  EXPECT_EQ(SetTomlValue(u"[package]\nname = 'a'\n", u"run", u"command_line", u"''"),
            u"[package]\nname = 'a'\n\n[run]\ncommand_line = ''\n");
  // Here the parent [target.app] exists, so [target.app.windows] goes right behind it and before
  // [run], with a blank line on either side.
  const std::u16string text = u"[target.app]\nmain = 'a.vexa'\n\n[run]\nx = 1\n";
  EXPECT_EQ(SetTomlValue(text, u"target.app.windows", u"resources", u"['app.rc']"),
            u"[target.app]\nmain = 'a.vexa'\n\n[target.app.windows]\nresources = ['app.rc']\n\n[run]\nx = 1\n");
}

TEST(TomlEdit, KeepsLineBreaksAndTheMissingFinalBreak) {
  // The line keeps its own kind of break, and in the next case a text that ends without one gets
  // none added.
  EXPECT_EQ(SetTomlValue(u"[a]\r\nk = 1\r\n", u"a", u"k", u"2"), u"[a]\r\nk = 2\r\n");
  EXPECT_EQ(SetTomlValue(u"[a]\nk = 1", u"a", u"k", u"2"), u"[a]\nk = 2");
}

TEST(TomlEdit, MultiLineValuesAreReplacedWhole) {
  // The value runs over four lines, from the opening to the closing bracket. Replacing or removing
  // only its first line would leave '-a' and '-b' behind as broken TOML. The comment inside
  // belongs to the value: it is read with it and goes with it.
  const std::u16string text = u"[t]\nopts = [\n  '-a', # first\n  '-b',\n]\nnext = 1\n";
  EXPECT_EQ(SetTomlValue(text, u"t", u"opts", u"['-c']"), u"[t]\nopts = ['-c']\nnext = 1\n");
  EXPECT_EQ(GetRawTomlValue(text, u"t", u"opts"), u"[\n  '-a', # first\n  '-b',\n]");
  // The middle line of the string looks like a header. If it were taken for one, the table [t]
  // would end there, and setting k would miss the k = 1 below the string.
  const std::u16string str = u"[t]\ndoc = \"\"\"one\n[not a header]\ntwo\"\"\"\nk = 1\n";
  EXPECT_EQ(SetTomlValue(str, u"t", u"doc", u"'x'"), u"[t]\ndoc = 'x'\nk = 1\n");
  EXPECT_EQ(SetTomlValue(str, u"t", u"k", u"2"), u"[t]\ndoc = \"\"\"one\n[not a header]\ntwo\"\"\"\nk = 2\n");
  EXPECT_EQ(RemoveTomlKey(text, u"t", u"opts"), u"[t]\nnext = 1\n");
  EXPECT_EQ(RemoveTomlKey(text, u"t", u"absent"), text);
}

TEST(TomlEdit, HeadersMatchWithoutCaseOrSpacesAndQuotedKeysMatchBareOnes) {
  // The header stays as written, but the key is written anew: "main" loses its quotes and becomes
  // main.
  EXPECT_EQ(SetTomlValue(u"[ Target . App ]\n\"main\" = 'a'\n", u"target.app", u"main", u"'b'"),
            u"[ Target . App ]\nmain = 'b'\n");
  // A root key must stand before the first header, or it would belong to that table. It follows
  // the last root key, a = 1, ahead of the blank line; in the next case there is no root key, so
  // it becomes the very first line, above the comment.
  EXPECT_EQ(SetTomlValue(u"a = 1\n\n[t]\n", u"", u"b", u"2"), u"a = 1\nb = 2\n\n[t]\n");
  EXPECT_EQ(SetTomlValue(u"# top\n[t]\n", u"", u"b", u"2"), u"b = 2\n# top\n[t]\n");
  // Both the root and [t] have a key a. The root's is read, without the comment behind it.
  EXPECT_EQ(GetRawTomlValue(u"a = 'x' # c\n[t]\na = 2\n", u"", u"a"), u"'x'");
}

TEST(TomlEdit, TablesMadeByDottedKeysOrInlineTablesGetNoSecondHeader) {
  const std::u16string text =
      u"# my project\n"
      u"[package]\n"
      u"name = 'demo'   # shown in the title\n"
      u"\n"
      u"[target]\n"
      u"app.main = 'app.vexa'  # entry\n"
      u"tool = { main = 'tool.vexa', kind = 'lib' }\n"
      u"\n"
      u"[dependencies]\n"
      u"ui = { path = '../ui' }\n";
  // The table target.app exists only through the dotted key app.main under [target]. TOML forbids
  // a [target.app] header for a table made that way, so the new key must be written as
  // app.subsystem, next to app.main.
  std::u16string t = SetTomlValue(text, u"target.app", u"subsystem", u"'gui'");
  ASSERT_TRUE(Parses(t));
  EXPECT_EQ(t.find(u"[target.app]"), std::u16string::npos);
  EXPECT_NE(t.find(u"app.main = 'app.vexa'  # entry\napp.subsystem = 'gui'\n"), std::u16string::npos);
  t = SetTomlValue(t, u"target.app", u"main", u"'main.vexa'");
  EXPECT_NE(t.find(u"app.main = 'main.vexa'  # entry\n"), std::u16string::npos);
  // The table target.tool is an inline one, so its keys are changed and added between its braces;
  // a [target.tool] header would define it twice.
  t = SetTomlValue(t, u"target.tool", u"kind", u"'dll'");
  ASSERT_TRUE(Parses(t));
  EXPECT_EQ(t.find(u"[target.tool]"), std::u16string::npos);
  t = SetTomlValue(t, u"target.tool", u"output", u"'bin/tool'");
  t = SetTomlValue(t, u"dependencies.ui", u"path", u"'../ui2'");
  ASSERT_TRUE(Parses(t));
  // The values are read back through the parser, which ties the check to what the text means and
  // leaves the exact spacing inside the braces open.
  auto doc = ParseToml(U8(t)).Value();
  auto target = GetTable(doc, "target");
  EXPECT_EQ(GetString(GetTable(target, "app"), "subsystem", u""), u"gui");
  EXPECT_EQ(GetString(GetTable(target, "app"), "main", u""), u"main.vexa");
  EXPECT_EQ(GetString(GetTable(target, "tool"), "kind", u""), u"dll");
  EXPECT_EQ(GetString(GetTable(target, "tool"), "output", u""), u"bin/tool");
  EXPECT_EQ(GetString(GetTable(GetTable(doc, "dependencies"), "ui"), "path", u""), u"../ui2");
  EXPECT_EQ(GetRawTomlValue(t, u"target.tool", u"kind"), u"'dll'");
  // Both tables exist already, one inline and one by dotted keys, so ensuring them must not change
  // a character.
  EXPECT_EQ(EnsureTable(t, u"target.tool"), t);
  EXPECT_EQ(EnsureTable(t, u"target.app"), t);
  EXPECT_EQ(GetRawTomlValue(t, u"target.app", u"subsystem"), u"'gui'");
  // Everything else is byte for byte as the user wrote it.
  EXPECT_EQ(t.substr(0, 60), text.substr(0, 60));
  EXPECT_NE(t.find(u"# my project\n[package]\nname = 'demo'   # shown in the title\n"), std::u16string::npos);
  // Removal has to find keys in the same two forms: a dotted line of its own, and a member inside
  // braces.
  t = RemoveTomlKey(t, u"target.app", u"subsystem");
  t = RemoveTomlKey(t, u"target.tool", u"output");
  ASSERT_TRUE(Parses(t));
  EXPECT_EQ(t.find(u"subsystem"), std::u16string::npos);
  EXPECT_EQ(t.find(u"output"), std::u16string::npos);
}

// A file saved with a byte-order mark (as Notepad saves UTF-8) has its first
// header or key right behind the mark. That line is edited like any other:
// the table is found, not added a second time, and the mark stays in front.
TEST(TomlEdit, AByteOrderMarkHidesNoHeaderOrKeyOfTheFirstLine) {
  const std::u16string bom = u"\uFEFF";
  struct Case {
    const char* what;
    std::u16string text;
    // Holding the edit as a function lets setting, removing, ensuring and reading share one table
    // of cases. The reading case expects a bare '-v', since the mark belongs to the file and not
    // to the value.
    std::function<std::u16string(const std::u16string&)> edit;
    std::u16string expected;
  } cases[] = {
      {"a value of the first table", bom + u"[run]\ncommand_line = '-v'\n\n[target.app]\nmain = 'a.vexa'\n",
       [](const std::u16string& t) { return SetTomlValue(t, u"run", u"command_line", u"'-q'"); },
       bom + u"[run]\ncommand_line = '-q'\n\n[target.app]\nmain = 'a.vexa'\n"},
      {"a new key in the first table", bom + u"[target.app]\nmain = 'a.vexa'\n",
       [](const std::u16string& t) { return SetTomlValue(t, u"target.app", u"options", u"['-O2']"); },
       bom + u"[target.app]\nmain = 'a.vexa'\noptions = ['-O2']\n"},
      {"a sub-table beside the first table", bom + u"[target.app]\nmain = 'a.vexa'\n\n[run]\n",
       [](const std::u16string& t) { return SetTomlValue(t, u"target.app.windows", u"resources", u"['app.rc']"); },
       bom + u"[target.app]\nmain = 'a.vexa'\n\n[target.app.windows]\nresources = ['app.rc']\n\n[run]\n"},
      {"a root key on the first line", bom + u"format = 1\n[bindings]\n",
       [](const std::u16string& t) { return SetTomlValue(t, u"", u"format", u"2"); }, bom + u"format = 2\n[bindings]\n"},
      {"removing a key of the first table", bom + u"[run]\ncommand_line = '-v'\nx = 1\n",
       [](const std::u16string& t) { return RemoveTomlKey(t, u"run", u"command_line"); }, bom + u"[run]\nx = 1\n"},
      {"the first table is there already", bom + u"[run]\nx = 1\n",
       [](const std::u16string& t) { return EnsureTable(t, u"run"); }, bom + u"[run]\nx = 1\n"},
      {"the value of a key of the first table", bom + u"[run]\ncommand_line = '-v' # mine\n",
       [](const std::u16string& t) { return GetRawTomlValue(t, u"run", u"command_line"); }, u"'-v'"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(c.edit(c.text), c.expected);
  }
}

TEST(TomlEdit, InlineArraySplitting) {
  std::vector<std::u16string> e;
  // The parts keep their quotes but lose the spaces around them. The comma inside "b,c" doesn't
  // split, and the one before the closing bracket adds no empty fourth part.
  ASSERT_TRUE(SplitInlineArray(u" ['a', \"b,c\", 'd' ,] ", e));
  EXPECT_EQ(e, (std::vector<std::u16string>{u"'a'", u"\"b,c\"", u"'d'"}));
  EXPECT_FALSE(SplitInlineArray(u"['a',\n'b']", e));
  // The vector still held three parts from the call before, so this shows that a refused text
  // clears it.
  EXPECT_TRUE(e.empty());
  EXPECT_FALSE(SplitInlineArray(u"'a'", e));
}

TEST(TomlEdit, LinePrimitives) {
  // Both kinds of break end a line, and the final one doesn't start an empty third line.
  EXPECT_EQ(SplitLines(u"a\r\nb\n"), (std::vector<std::u16string>{u"a", u"b"}));
  EXPECT_TRUE(SplitLines(u"").empty());
  // The name comes back in lower case and without spaces, but keeps its opening brackets, which
  // tell an array of tables from a plain table.
  EXPECT_EQ(TableHeaderName(u"  [[ Builds ]] # x"), u"[[builds");
  EXPECT_EQ(TableHeaderName(u"key = 1"), u"");
  // The first = stands inside the quoted key, so the key ends at the second one.
  EXPECT_EQ(KeyOfLine(u"  'a=b' = 1"), u"a=b");
  EXPECT_EQ(KeyOfLine(u"# k = 1"), u"");
  // The comment includes the blanks before it, so a new value can be joined to it with the old
  // spacing. The # inside the quotes is part of the value.
  auto a = SplitAssignment(u"k = 'a#b' \t# note");
  EXPECT_EQ(a.value, u"'a#b'");
  EXPECT_EQ(a.comment, u" \t# note");
  EXPECT_FALSE(a.continues);
  // An open bracket or an open triple quote means that the value goes on in the next line.
  EXPECT_TRUE(SplitAssignment(u"k = [1,").continues);
  EXPECT_TRUE(SplitAssignment(u"k = '''start").continues);
}

// A file written afresh from its document gets back the comments of the
// text it replaces: above and beside the same key or header, at the end of
// the file; those of keys no longer written go with them.
TEST(TomlEdit, AFileWrittenAfreshKeepsItsComments) {
  struct Case {
    const char* what;
    std::u16string previous, written, expected;
  } cases[] = {
      {"no comments: the text as written", u"a = 1\n[t]\nb = 2\n", u"a = 3\n\n[t]\nb = 2\n", u"a = 3\n\n[t]\nb = 2\n"},
      {"above and beside keys and headers, blank lines the writer's",
       u"# top\n\n# more\nformat = 1\nname = \"x\"   # shown\n\n\n# dark ones\n[ Dark ]  # the night\nWindow = \"#000\"\n",
       u"format = 1\nname = \"y\"\n\n[dark]\nText = \"#FFF\"\nWindow = \"#111\"\n",
       u"# top\n\n# more\nformat = 1\nname = \"y\"   # shown\n\n# dark ones\n[dark]  # the night\nText = \"#FFF\"\n"
       u"Window = \"#111\"\n"},
      {"a key gone takes its comment; the file's end stays",
       u"a = 1\n# about b\nb = 2 # b\n[t]\nc = 3\n\n# the end\n", u"a = 1\n\n[t]\nc = 4\n",
       u"a = 1\n\n[t]\nc = 4\n\n# the end\n"},
      {"a multi-line value's own comments are not taken for keys",
       u"k = [\n  1, # one\n  2,\n]\n# about m\nm = 1\n", u"k = [1, 2]\nm = 2\n", u"k = [1, 2]\n# about m\nm = 2\n"},
      {"a # inside a quoted key or text is no comment",
       u"\"btn#1.Text\" = \"Nr. #1\"\nk = 'a # b'  # real\n", u"\"btn#1.Text\" = \"Nr. #2\"\nk = 'c # d'\n",
       u"\"btn#1.Text\" = \"Nr. #2\"\nk = 'c # d'  # real\n"},
      {"arrays of tables match by their order",
       u"[[r]]\nn = 1 # first\n[[r]]\nn = 2 # second\n", u"[[r]]\nn = 1\n\n[[r]]\nn = 2\n",
       u"[[r]]\nn = 1 # first\n\n[[r]]\nn = 2 # second\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Called without keys, so the entries of an array of tables can only match by their order, as
    // the [[r]] case shows.
    const std::u16string kept = KeepTomlComments(c.previous, c.written);
    EXPECT_EQ(kept, c.expected);
    EXPECT_TRUE(Parses(kept));
  }
}

// One text written afresh in several ways: each result with the comments
// of `previous` kept, entries matched by `keys`.
struct KeptCase {
  const char* what;
  std::u16string written, expected;
};
void ExpectKept(const std::u16string& previous, const std::vector<TomlEntryKey>& keys,
                std::initializer_list<KeptCase> cases) {
  for (const KeptCase& c : cases) {
    SCOPED_TRACE(c.what);
    const std::u16string kept = KeepTomlComments(previous, c.written, keys);
    EXPECT_EQ(U8(kept), U8(c.expected));
    EXPECT_TRUE(Parses(kept));
  }
}

// Entries known by a key of theirs keep their comments when the new text
// moves them, renames one in place, or leaves one out; the tables below an
// entry count as its own.
TEST(TomlEdit, KeyedEntriesKeepTheirCommentsWhereverTheyGo) {
  // Entries of [[c]] are known by their name, those of [[o]] by their handler. The values are
  // compared without their quoting: 'b' in the old text matches "b" in the new.
  const std::vector<TomlEntryKey> keys{{u"c", u"name"}, {u"o", u"handler"}};
  const std::u16string previous =
      u"# head\nformat = 1\n\n# the a\n[[c]]\nname = \"a\"\nx = 1 # left\n\n[c.props]\n# its text\nText = \"A\"\n\n"
      u"# the b\n[[c]]\nname = 'b'\nx = 2\n\n# an orphan\n[[o]]\nhandler = \"h\"\n# end\n";
  // A rename is recognised by place: z stands first, where a stood, and a is gone, so z takes a's
  // comments. In the last case n stands second, where b stood, but b is still there, so n gets
  // none. The comment "# end" belongs to the file and outlives the [[o]] entry above it.
  ExpectKept(previous, keys, {
      {"the same entries", u"format = 1\n\n[[c]]\nname = \"a\"\nx = 5\n\n[c.props]\nText = \"A\"\n\n[[c]]\nname = \"b\"\nx = 2\n\n"
                           u"[[o]]\nhandler = \"h\"\n",
       u"# head\nformat = 1\n\n# the a\n[[c]]\nname = \"a\"\nx = 5 # left\n\n[c.props]\n# its text\nText = \"A\"\n\n# the b\n"
       u"[[c]]\nname = \"b\"\nx = 2\n\n# an orphan\n[[o]]\nhandler = \"h\"\n# end\n"},
      {"the two swapped, a without its props",
       u"format = 1\n\n[[c]]\nname = \"b\"\nx = 2\n\n[c.props]\nText = \"B\"\n\n[[c]]\nname = \"a\"\nx = 1\n",
       u"# head\nformat = 1\n\n# the b\n[[c]]\nname = \"b\"\nx = 2\n\n[c.props]\nText = \"B\"\n\n# the a\n[[c]]\nname = \"a\"\n"
       u"x = 1 # left\n# end\n"},
      {"a renamed in place", u"format = 1\n\n[[c]]\nname = \"z\"\nx = 1\n\n[[c]]\nname = \"b\"\nx = 2\n",
       u"# head\nformat = 1\n\n# the a\n[[c]]\nname = \"z\"\nx = 1 # left\n\n# the b\n[[c]]\nname = \"b\"\nx = 2\n# end\n"},
      {"a gone: its comments with it, b's stay",
       u"format = 1\n\n[[c]]\nname = \"b\"\nx = 2\n\n[c.props]\nText = \"A\"\n",
       u"# head\nformat = 1\n\n# the b\n[[c]]\nname = \"b\"\nx = 2\n\n[c.props]\nText = \"A\"\n# end\n"},
      {"a gone and a new one last: no rename", u"format = 1\n\n[[c]]\nname = \"b\"\nx = 2\n\n[[c]]\nname = \"n\"\n",
       u"# head\nformat = 1\n\n# the b\n[[c]]\nname = \"b\"\nx = 2\n\n[[c]]\nname = \"n\"\n# end\n"},
  });
  // A rename the caller names holds even where a removal moved the places:
  // a gone, b renamed to z and now first.
  const std::vector<TomlEntryKey> renamed{{.array = u"c", .key = u"name", .renamed = {{u"b", u"z"}}}};
  ExpectKept(previous, renamed, {
      {"a gone, b renamed", u"format = 1\n\n[[c]]\nname = \"z\"\nx = 2\n",
       u"# head\nformat = 1\n\n# the b\n[[c]]\nname = \"z\"\nx = 2\n# end\n"},
  });
  // Without comments the new text is left as written.
  const std::u16string plain = u"[[c]]\nname = \"a\"\n";
  EXPECT_EQ(KeepTomlComments(plain, u"[[c]]\nname = \"b\"\n", keys), u"[[c]]\nname = \"b\"\n");
}

// A nested keyed array's entries are known within their parent's: a field
// removed from a source takes its comment, the next keeps its own, and the
// fields of a renamed source keep theirs.
TEST(TomlEdit, NestedKeyedEntriesKeepTheirCommentsWithinTheirParent) {
  // The name x occurs under both A and B, so a field is looked up only within its own source. With
  // A's x gone, y moves up to first place and still keeps "# second".
  const std::vector<TomlEntryKey> keys{{u"s", u"name"}, {u"s.f", u"name"}};
  const std::u16string previous =
      u"[[s]]\nname = \"A\"\n\n  # first\n  [[s.f]]\n  name = \"x\"\n\n  # second\n  [[s.f]]\n  name = \"y\"\n\n"
      u"[[s]]\nname = \"B\"\n\n  [[s.f]]\n  name = \"x\"  # B's x\n";
  ExpectKept(previous, keys, {
      {"x of A gone", u"[[s]]\nname = \"A\"\n\n  [[s.f]]\n  name = \"y\"\n\n[[s]]\nname = \"B\"\n\n  [[s.f]]\n  name = \"x\"\n",
       u"[[s]]\nname = \"A\"\n\n  # second\n  [[s.f]]\n  name = \"y\"\n\n[[s]]\nname = \"B\"\n\n  [[s.f]]\n"
       u"  name = \"x\"  # B's x\n"},
      {"A renamed", u"[[s]]\nname = \"C\"\n\n  [[s.f]]\n  name = \"x\"\n\n  [[s.f]]\n  name = \"y\"\n\n[[s]]\nname = \"B\"\n\n"
                    u"  [[s.f]]\n  name = \"x\"\n",
       u"[[s]]\nname = \"C\"\n\n  # first\n  [[s.f]]\n  name = \"x\"\n\n  # second\n  [[s.f]]\n  name = \"y\"\n\n[[s]]\n"
       u"name = \"B\"\n\n  [[s.f]]\n  name = \"x\"  # B's x\n"},
  });
}

}  // namespace tomledit_test
}  // namespace vx
