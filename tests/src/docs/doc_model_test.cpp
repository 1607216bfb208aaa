// The documentation model: summaries, doc comments of the sources, items and
// anchors, members, the reading of an interface text and the four outputs.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "src/base/text.h"
#include "src/docs/doc_model.h"
#include "tests/src/vexa_run.h"

namespace vexa {
namespace doc_model_test {

std::string Repeated(const std::string& text, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += text;
  return out;
}

TEST(DocText, SummariesTakeTheFirstSentenceOfTheFirstParagraph) {
  const std::string longText(300, 'a');
  struct Case {
    std::string doc, wanted;
  } cases[] = {
      {"", ""},
      {"    code only", ""},
      {"One. Two.", "One."},
      {"Whole line.\n\nNext paragraph.", "Whole line."},
      {"spread over\ntwo lines", "spread over two lines"},
      {longText, longText.substr(0, 237) + "..."},
      {longText + ". Then", longText + "."},
      // Two-byte letters: the cut keeps whole letters only.
      {Repeated("\xc3\xa9", 150), Repeated("\xc3\xa9", 118) + "..."},
      {"\nfirst\n    code\nlater", "first"},
  };
  for (const Case& c : cases) EXPECT_EQ(DocSummary(c.doc), c.wanted) << c.doc;
  EXPECT_EQ(DocBaseName("a\\b/c\\d.vexa"), "d.vexa");
  EXPECT_EQ(OneLineText("a\tb\nc\rd"), "a b c d");
  EXPECT_EQ(DocGroupOf("sub"), 2);
  EXPECT_EQ(DocGroupOf("thing"), 7);
  EXPECT_EQ(DocGroupTitle(9), "Other");
  DocItem item;
  item.name = "F";
  item.nameSpace = "a.b";
  EXPECT_EQ(DocQualifiedName(item), "a.b.F");
}

TEST(DocText, AnchorsAreUniqueAndProceduresMerge) {
  DocModule m;
  EXPECT_EQ(AddDocItem(m, "function", "Area", ""), 0);
  EXPECT_EQ(AddDocItem(m, "sub", "AREA", ""), 0);
  EXPECT_EQ(AddDocItem(m, "function", "Area", "geo"), 1);
  EXPECT_EQ(AddDocItem(m, "type", "T", ""), 2);
  EXPECT_EQ(AddDocItem(m, "type", "T", ""), 3);
  EXPECT_EQ(AddDocItem(m, "type", "T", ""), 4);
  EXPECT_EQ(AddDocItem(m, "operator", "+", ""), 5);
  EXPECT_EQ(AddDocItem(m, "const", "x", "a.b"), 6);
  EXPECT_EQ(m.items[0].kind, "function");
  EXPECT_EQ(m.items[1].anchor, "geo-area");
  EXPECT_EQ(m.items[3].anchor, "t-2");
  EXPECT_EQ(m.items[4].anchor, "t-3");
  EXPECT_EQ(m.items[5].anchor, "item");
  EXPECT_EQ(m.items[6].anchor, "a-b-x");
  std::vector<DocDeclaration> list;
  AddDeclaration(list, "sub F()", "a.vexa", 1);
  AddDeclaration(list, "sub F()", "b.vexa", 9);
  EXPECT_EQ(list.size(), 1u);
  bool found = true;
  EXPECT_EQ(StripLeadingWord("declared x", "declare", found), "declared x");
  EXPECT_FALSE(found);
  EXPECT_EQ(StripLeadingWord("DECLARE   sub x", "declare", found), "sub x");
  EXPECT_TRUE(found);
  std::string kind, name;
  ParseDeclHead("declare operator +=(byref p as P)", kind, name);
  EXPECT_EQ(kind, "operator");
  EXPECT_EQ(name, "operator +=");
  ParseDeclHead("declare static function Area.Of(x as integer)", kind, name);
  EXPECT_EQ(name, "Area.Of");
}

// Items put in the list by other code count as well: a later item of the
// same anchor gets the next number, a procedure of the same name joins it.
TEST(DocText, ItemsAlreadyInTheListCountForAnchorsAndMerging) {
  DocModule m;
  m.items.push_back({"function", "Area", "", "", "area", {}, {}});
  m.items.push_back({"type", "Point", "", "", "point", {}, {}});
  EXPECT_EQ(AddDocItem(m, "sub", "AREA", ""), 0);
  EXPECT_EQ(AddDocItem(m, "type", "Point", ""), 2);
  EXPECT_EQ(m.items[2].anchor, "point-2");
  m.items.push_back({"const", "Point", "", "", "point-3", {}, {}});
  EXPECT_EQ(AddDocItem(m, "enum", "point", ""), 4);
  EXPECT_EQ(m.items[4].anchor, "point-4");
  EXPECT_EQ(AddDocItem(m, "function", "Area", "geo"), 5);
}

TEST(DocText, ModulePrefixesBecomeTheNamesReadersKnow) {
  DocModule m;
  m.buildNamespaces = {"__vxa_mod_geo", "__vxa_mod_geo_tiles"};
  m.buildShortNames = {"geo", "tiles"};
  EXPECT_EQ(StripModulePrefixes(m, "declare sub F(p as __vxa_mod_geo.Point, t as __vxa_mod_GEO_TILES.Grid)",
                                "__vxa_mod_geo"),
            "declare sub F(p as Point, t as tiles.Grid)");
  EXPECT_EQ(StripModulePrefixes(m, "x as __vxa_mod_other.T", "__vxa_mod_geo"), "x as other.T");
}

class DocFiles : public vexatest::VexaFolderTest {};

// An item as a reader meets it: of a kind, named, with one declaration
// from a line of the source (0: any) and its doc text.
struct WantItem {
  const char* name;
  const char* declaration;
  const char* doc;
  int32_t line = 0;
};

void ExpectItems(const DocModule& m, const char* kind, const std::vector<WantItem>& want) {
  ASSERT_EQ(m.items.size(), want.size());
  for (size_t i = 0; i < m.items.size(); ++i) {
    SCOPED_TRACE(want[i].name);
    EXPECT_EQ(m.items[i].kind, kind);
    EXPECT_EQ(m.items[i].name, want[i].name);
    ASSERT_EQ(m.items[i].declarations.size(), 1u);
    EXPECT_EQ(m.items[i].declarations[0].text, want[i].declaration);
    if (want[i].line) {
      EXPECT_EQ(m.items[i].declarations[0].line, want[i].line);
    }
    EXPECT_EQ(m.items[i].doc, want[i].doc);
  }
}

TEST_F(DocFiles, CommentsAboveAtLineEndsAndBelowTheModuleLine) {
  const std::string a = Write("geo.vexa",
                              "#module \"geo\"\n"
                              "' The geometry module.\n"
                              "public const A = 1 ' trailing words\n"
                              "\n"
                              "' Far away.\n"
                              "\n"
                              "public const B = 2\n"
                              "''' three\n"
                              "'     indented\n"
                              "' ---\n"
                              "REM caps\n"
                              "public sub S()\n"
                              "end sub\n"
                              "x = \"it's\" ' real\n");
  DocSourceCache cache;
  EXPECT_EQ(ModuleDocComment(cache, a), "The geometry module.");
  EXPECT_EQ(DocCommentAbove(cache, a, 3), "");  // the module's own block
  EXPECT_EQ(TrailingComment(cache, a, 3), "trailing words");
  EXPECT_EQ(DocCommentAbove(cache, a, 7), "");
  EXPECT_EQ(DocCommentAbove(cache, a, 12), "three\n    indented\ncaps");
  EXPECT_EQ(DocCommentAbove(cache, a, 1), "");
  EXPECT_EQ(TrailingComment(cache, a, 14), "real");
  EXPECT_FALSE(IsCommentLine("rem"));
  EXPECT_TRUE(IsCommentLine("  REM x"));
  EXPECT_EQ(DocSourceLine(cache, dir_ + "/missing.vexa", 1), "");
  const std::string b = Write("other.vexa", "' Body doc.\nsub Geo.Area(x as integer)\nend sub\n");
  EXPECT_EQ(FindDocByName(cache, {a, b}, "geo.area"), "Body doc.");
  // A generic type's member bodies name the type with its parameters.
  const std::string g = Write("pile.vexa",
                              "' Puts v on top.\nsub Pile(Of T).Push(byref v as T)\nend sub\n"
                              "' Not a member.\nsub Pile(byval n as integer)\nend sub\n");
  EXPECT_EQ(FindDocByName(cache, {g}, "pile.push"), "Puts v on top.");
  EXPECT_EQ(FindDocByName(cache, {g}, "pile.n"), "");
}

// The comment above a procedure body, looked for by the name the body line
// starts with: the first body of that name that has a comment wins, in the
// order of the files and lines; a keyword, when given, must open the line;
// a name longer than a body's, or one it only begins with, finds nothing.
TEST_F(DocFiles, BodiesAreFoundByTheNameTheyStartWith) {
  const std::string a = Write("a.vexa",
                              "#module \"geo\"\n"
                              "sub Shape.Draw()\n"  // no comment of its own
                              "end sub\n"
                              "' Draws it.\n"
                              "Public Sub Shape.Draw(byval n as integer)\n"
                              "end sub\n"
                              "' Makes one.\n"
                              "constructor Shape(byval n as integer)\n"
                              "end constructor\n"
                              "' The width.\n"
                              "PRIVATE STATIC FUNCTION Shape.Width\tas integer\n"
                              "end function\n");
  const std::string b = Write("b.vexa",
                              "' Second file's draw.\n"
                              "sub Shape.Draw()\n"
                              "end sub\n"
                              "' Drawn all.\n"
                              "sub Shape.DrawAll()\n"
                              "end sub\n"
                              "' A property.\n"
                              "property Shape.Size() as integer\n"
                              "end property\n");
  const struct {
    const char* name;
    const char* keyword;
    const char* doc;
  } cases[] = {
      {"shape.draw", "", "Draws it."},
      {"SHAPE.DRAWALL", "", "Drawn all."},
      {"shape.dra", "", ""},
      {"shape.drawallx", "", ""},
      {"shape", "", "Makes one."},
      {"shape", "constructor", "Makes one."},
      {"shape", "destructor", ""},
      {"shape.draw", "function", ""},
      {"shape.width", "", "The width."},
      {"shape.size", "property", "A property."},
      // A name holding a space or "(" is matched against the line itself.
      {"shape.draw(byval", "", "Draws it."},
      {"shape.draw()", "", "Second file's draw."},
      {"", "", ""},
  };
  for (const std::vector<std::string>& files : {std::vector<std::string>{a, b}, std::vector<std::string>{b, a}}) {
    DocSourceCache cache;
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(c.name) + " " + c.keyword + " in " + files[0]);
      const bool second = files[0] == b && std::string(c.name) == "shape.draw" && !*c.keyword;
      EXPECT_EQ(FindDocByName(cache, files, c.name, c.keyword), second ? "Second file's draw." : c.doc);
    }
  }
  // The files asked about are the ones looked in, also after another ask.
  DocSourceCache cache;
  EXPECT_EQ(FindDocByName(cache, {a}, "shape.size"), "");
  EXPECT_EQ(FindDocByName(cache, {a, b}, "shape.size"), "A property.");
  EXPECT_EQ(FindDocByName(cache, {b}, "shape.width"), "");
}

// Sources are read as the compiler reads them: a byte-order mark is no
// part of the "#module" line, and a UTF-16 file gives its text as UTF-8.
TEST_F(DocFiles, CommentsOfFilesWithAByteOrderMarkOrInUtf16) {
  const std::string text = "#module \"geo\"\n' The geometry module.\n\n' Caf\xc3\xa9 count.\npublic const A = 1\n";
  std::string utf16 = "\xff\xfe";
  for (unsigned char c : std::string("#module \"geo\"\n' The geometry module.\n\n' Caf\xe9 count.\npublic const A = 1\n")) {
    utf16 += static_cast<char>(c);
    utf16 += '\0';
  }
  const struct {
    const char* file;
    std::string bytes;
  } cases[] = {{"bom.vexa", "\xef\xbb\xbf" + text}, {"wide.vexa", utf16}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    const std::string path = Write(c.file, c.bytes);
    DocSourceCache cache;
    EXPECT_EQ(ModuleDocComment(cache, path), "The geometry module.");
    EXPECT_EQ(DocCommentAbove(cache, path, 5), "Caf\xc3\xa9 count.");
  }
}

// Lines end where the compiler ends them (the line numbers an interface
// gives are the compiler's): at LF, at CR LF and at a CR alone.
TEST_F(DocFiles, LinesEndAtLineFeedsCarriageReturnsOrBoth) {
  const struct {
    const char* file;
    const char* bytes;
  } cases[] = {
      {"lf.vexa", "#module \"geo\"\n' The module.\n\n' Count.\npublic const A = 1\n"},
      {"crlf.vexa", "#module \"geo\"\r\n' The module.\r\n\r\n' Count.\r\npublic const A = 1\r\n"},
      {"cr.vexa", "#module \"geo\"\r' The module.\r\r' Count.\rpublic const A = 1\r"},
      {"mixed.vexa", "#module \"geo\"\r' The module.\n\r\n' Count.\rpublic const A = 1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    const std::string path = Write(c.file, c.bytes);
    DocSourceCache cache;
    EXPECT_EQ(ModuleDocComment(cache, path), "The module.");
    EXPECT_EQ(DocCommentAbove(cache, path, 5), "Count.");
    EXPECT_EQ(DocSourceLine(cache, path, 5), "public const A = 1");
    EXPECT_EQ(DocSourceLine(cache, path, 3), "");
    EXPECT_EQ(cache.lineCount.back(), 5);
  }
}

TEST_F(DocFiles, AnInterfaceBecomesItemsMembersAndPages) {
  const std::string src = Write("geo.vexa",
                                "#module \"geo\"\n"
                                "' Shapes and <sizes>.\n"
                                "\n"
                                "' A point.\n"
                                "public type Point\n"
                                "  x as integer ' across\n"
                                "protected:\n"
                                "  y as integer\n"
                                "  derive equal\n"
                                "end type\n"
                                "' The area. Of a box.\n"
                                "public function Area(byval w as integer) as integer\n"
                                "  return w\n"
                                "end function\n"
                                "public enum Colour\n"
                                "  Red, Green ' leaf\n"
                                "end enum\n"
                                "#export MAXV\n"
                                "#define MAXV(a, b) a\n");
  const std::string iface =
      "'' vexa-interface 1\n'' module geo\nnamespace __vxa_mod_geo\n"
      "#line 4 \"" + src + "\"\n"
      "public type Point\n  x as integer\nprotected:\n  y as integer\n  derive equal\nend type\n"
      "#line 11 \"" + src + "\"\n"
      "public declare function Area(byval w as integer) as integer\n"
      "#line 14 \"" + src + "\"\n"
      "public enum Colour\n  Red, Green\nend enum\n"
      "sub Hidden()\nend sub\n"
      "end namespace\n";
  DocModule m;
  BuildDocModule(m, iface, "geo", dir_, {src});
  EXPECT_EQ(m.doc, "Shapes and <sizes>.");
  ASSERT_EQ(m.items.size(), 4u);
  EXPECT_EQ(m.items[0].kind, "type");
  EXPECT_EQ(m.items[0].doc, "A point.");
  ASSERT_EQ(m.items[0].members.size(), 4u);
  EXPECT_EQ(m.items[0].members[0].doc, "across");
  EXPECT_EQ(m.items[0].members[1].visibility, "protected");
  EXPECT_EQ(m.items[0].members[2].name, "=");
  EXPECT_EQ(m.items[0].members[2].doc, "Written by the compiler: 'derive equal'.");
  EXPECT_EQ(m.items[1].declarations[0].text, "function Area(byval w as integer) as integer");
  EXPECT_EQ(m.items[1].declarations[0].line, 12);
  EXPECT_EQ(m.items[1].doc, "The area. Of a box.");
  EXPECT_EQ(m.items[2].members.size(), 2u);
  EXPECT_EQ(m.items[2].members[1].doc, "leaf");
  EXPECT_EQ(m.items[3].kind, "macro");
  EXPECT_EQ(m.items[3].declarations[0].text, "geo.MAXV(a, b)");

  const std::string md = DocMarkdownText(m);
  EXPECT_EQ(md.substr(0, 29), "# geo\n`#import \"geo\"`\n\nShapes");
  EXPECT_NE(md.find("- **Procedures:** [Area](#area)\n"), std::string::npos) << md;
  EXPECT_NE(md.find("| Value | |\n|---|---|\n| `Red` | leaf |\n| `Green` | leaf |\n"), std::string::npos) << md;
  EXPECT_NE(md.find("| `y as integer` *(protected)* |  |\n"), std::string::npos) << md;
  EXPECT_NE(md.find("*geo.vexa:12*\n\n"), std::string::npos) << md;

  const std::string html = DocHtmlText(m);
  EXPECT_NE(html.find("<p>Shapes and &lt;sizes&gt;.</p>"), std::string::npos);
  EXPECT_EQ(html.find("innerHTML"), std::string::npos);
  EXPECT_NE(html.find("createTextNode"), std::string::npos);

  const std::string json = DocJsonText(m);
  EXPECT_EQ(json.substr(0, 42), "{\"chain\":\"geo\",\"import\":\"geo\",\"name\":\"geo\"");
  EXPECT_NE(json.find("\"qualified\":\"geo.Area\""), std::string::npos);
  EXPECT_EQ(json.back(), '}');
  const std::string idx = DocIndexText(m);
  EXPECT_EQ(idx.substr(0, idx.find('\n')), "module\tgeo\tgeo\tShapes and <sizes>.");
  EXPECT_NE(idx.find("item\tfunction\tgeo.Area\tgeo.html#area\tThe area.\n"), std::string::npos) << idx;
}

// Constructors and destructors are written as users write them, with the
// parameter list right after the keyword: each is a member of its type,
// the two constructors one member with two declarations. One without a
// comment above its declaration takes the one above its own body, which
// names the type alone after its keyword.
TEST_F(DocFiles, ConstructorsAndDestructorsAreMembersHoweverTheyAreSpaced) {
  const std::string src = Write("shp.vexa",
                                "#module \"shp\"\n"
                                "\n"
                                "public type Box\n"
                                "  w as integer\n"
                                "  ' An empty box.\n"
                                "  Declare Constructor()\n"
                                "  Declare Constructor(ByVal side As Integer)\n"
                                "  Declare Destructor ( )\n"
                                "end type\n"
                                "' Builds a box.\n"
                                "Constructor Box()\nEnd Constructor\n"
                                "' Lets the box go.\n"
                                "Destructor Box()\nEnd Destructor\n");
  const std::string iface = "'' vexa-interface 1\n'' module shp\nnamespace __vxa_mod_shp\n#line 2 \"" + src +
                            "\"\npublic type Box\n  w as integer\n\n  Declare Constructor()\n"
                            "  Declare Constructor(ByVal side As Integer)\n  Declare Destructor ( )\nend type\n"
                            "end namespace\n";
  DocModule m;
  BuildDocModule(m, iface, "shp", dir_, {src});
  ASSERT_EQ(m.items.size(), 1u);
  const std::vector<DocMember>& members = m.items[0].members;
  ASSERT_EQ(members.size(), 3u);
  const struct {
    const char* kind;
    std::vector<std::string> declarations;
    const char* doc;
  } want[] = {
      {"field", {"w as integer"}, ""},
      {"constructor", {"Constructor()", "Constructor(ByVal side As Integer)"}, "An empty box."},
      {"destructor", {"Destructor ( )"}, "Lets the box go."},
  };
  for (size_t i = 0; i < members.size(); ++i) {
    SCOPED_TRACE(want[i].kind);
    EXPECT_EQ(members[i].kind, want[i].kind);
    std::vector<std::string> texts;
    for (const DocDeclaration& d : members[i].declarations) texts.push_back(d.text);
    EXPECT_EQ(texts, want[i].declarations);
    EXPECT_EQ(members[i].doc, want[i].doc);
  }
  EXPECT_NE(DocMarkdownText(m).find("| `Constructor()` | An empty box. |\n| `Constructor(ByVal side As Integer)` |  |\n"),
            std::string::npos)
      << DocMarkdownText(m);
}

// A module's own namespaces reach its interface with the "public" they were
// written with: their items carry the namespace path, and the same name in
// each namespace is an item of its own. An extern block's head is no item.
TEST_F(DocFiles, PublicNamespacesGiveTheirItemsTheirPath) {
  const std::string src = Write("kit.vexa",
                                "#module \"kit\"\n"
                                "Public Namespace Outer\n"
                                "  Public Namespace In2\n"
                                "    ' Deepest.\n"
                                "    Public Function Leaf() As Integer\n"
                                "    End Function\n"
                                "  End Namespace\n"
                                "  ' Outer one.\n"
                                "  Public Function Leaf() As Integer\n"
                                "  End Function\n"
                                "End Namespace\n"
                                "' Module level.\n"
                                "Public Function Leaf() As Integer\n"
                                "End Function\n");
  const std::string at = " \"" + src + "\"\n";
  const std::string iface = "'' vexa-interface 1\n'' module kit\nnamespace __vxa_mod_kit\n"
                            "#line 1" + at + "Public Namespace Outer\nPublic Namespace In2\n"
                            "#line 4" + at + "Public declare Function Leaf() As Integer\nend namespace\n"
                            "#line 8" + at + "Public declare Function Leaf() As Integer\nend namespace\n"
                            "Public Extern \"C\"\nDeclare Function strlen(ByVal s As ZString Ptr) As UInteger\n"
                            "end extern\n"
                            "#line 12" + at + "Public declare Function Leaf() As Integer\nend namespace\n";
  DocModule m;
  BuildDocModule(m, iface, "kit", dir_, {src});
  const struct {
    const char* nameSpace;
    const char* anchor;
    const char* doc;
    int32_t line;
  } want[] = {
      {"Outer.In2", "outer-in2-leaf", "Deepest.", 5},
      {"Outer", "outer-leaf", "Outer one.", 9},
      {"", "leaf", "Module level.", 13},
  };
  ASSERT_EQ(m.items.size(), std::size(want));
  for (size_t i = 0; i < m.items.size(); ++i) {
    SCOPED_TRACE(want[i].anchor);
    EXPECT_EQ(m.items[i].name, "Leaf");
    EXPECT_EQ(m.items[i].nameSpace, want[i].nameSpace);
    EXPECT_EQ(m.items[i].anchor, want[i].anchor);
    EXPECT_EQ(m.items[i].doc, want[i].doc);
    ASSERT_EQ(m.items[i].declarations.size(), 1u);
    EXPECT_EQ(m.items[i].declarations[0].line, want[i].line);
  }
  EXPECT_NE(DocMarkdownText(m).find("- **Procedures:** [Outer.In2.Leaf](#outer-in2-leaf) \xc2\xb7 "
                                    "[Outer.Leaf](#outer-leaf) \xc2\xb7 [Leaf](#leaf)\n"),
            std::string::npos)
      << DocMarkdownText(m);
  EXPECT_NE(DocIndexText(m).find("item\tfunction\tkit.Outer.In2.Leaf\tkit.html#outer-in2-leaf\tDeepest.\n"),
            std::string::npos)
      << DocIndexText(m);
}

// The body of a generic procedure is copied into the interface and passed
// over line by line: only real procedure heads and anonymous procedures
// open a nested body, so what the interface declares after the body is
// still documented.
TEST(DocText, GenericBodiesEndWhereTheirEndLineIs) {
  const char* const bodies[] = {
      "Function = b\n",
      "Return a + Doublesub(0)\n",
      "Dim f As Function(ByVal n As T) As T = @Pick\n",
      "Print \"sub(\"\n",
      "Dim f As Function(ByVal n As T) As T = Function(ByVal n As T) As T\nReturn n\nEnd Function\nReturn f(a)\n",
      "Var g = Sub [byref total](ByVal n As Integer)\ntotal += n\nEnd Sub\n",
      "Var f = Function (ByVal n As T) As T\nReturn n\nEnd Function\nType<V2>(a, b)\n",
  };
  for (const char* body : bodies) {
    SCOPED_TRACE(body);
    const std::string iface = std::string("'' vexa-interface 1\n'' module gen\nnamespace __vxa_mod_gen\n") +
                              "Public Function Big(Of T)(ByVal a As T, ByVal b As T) As T\n" + body +
                              "End Function\n"
                              "Public Function Last(Of T)(ByVal a As T) As T\nReturn a\nEnd Function\n"
                              "public const ALSO = 1\nend namespace\n";
    DocModule m;
    BuildDocModule(m, iface, "gen", "", {});
    std::vector<std::string> names;
    for (const DocItem& i : m.items) names.push_back(i.name);
    EXPECT_EQ(names, (std::vector<std::string>{"Big", "Last", "ALSO"}));
  }
}

// Module variables reach the interface as extern lines; each variable of a
// line is documented with its own bounds and type, without the alias.
TEST_F(DocFiles, EveryModuleVariableOfALineIsShownWithItsBoundsAndType) {
  const std::string src = Write("vars.vexa",
                                "#module \"vars\"\n"
                                "' Variables.\n"
                                "\n"
                                "' The names.\n"
                                "Public Dim Shared Names(1 To 10) As String, Count As Integer = 3\n"
                                "' Two doubles.\n"
                                "public dim shared as double Ratio, Scale(0 to 2)\n"
                                "' A callback.\n"
                                "Public Dim Shared Cb As Function(ByVal n As Integer) As Integer\n"
                                "public redim shared grid(1 to 3, 1 to 4) as __vxa_mod_vars.Cell\n");
  const std::string iface =
      "'' vexa-interface 1\n'' module vars\nnamespace __vxa_mod_vars\n"
      "#line 4 \"" + src + "\"\n"
      "Public extern Names(1 To 10) alias \"_ZN4VARS5NAMESE\" As String, Count alias \"_ZN4VARS5COUNTE\" As Integer\n"
      "#line 6 \"" + src + "\"\n"
      "public extern as double Ratio alias \"_ZN4VARS5RATIOE\", Scale(0 to 2) alias \"_ZN4VARS5SCALEE\"\n"
      "#line 8 \"" + src + "\"\n"
      "Public extern Cb alias \"_ZN4VARS2CBE\" As Function(ByVal n As Integer) As Integer\n"
      "public extern grid(any, any) alias \"_ZN4VARS4GRIDE\" as __vxa_mod_vars.Cell\n"
      "end namespace\n";
  DocModule m;
  BuildDocModule(m, iface, "vars", dir_, {src});
  ExpectItems(m, "variable",
              {
                  {"Names", "dim shared Names(1 To 10) as String", "The names.", 5},
                  {"Count", "dim shared Count as Integer", "The names.", 5},
                  {"Ratio", "dim shared Ratio as double", "Two doubles.", 7},
                  {"Scale", "dim shared Scale(0 to 2) as double", "Two doubles.", 7},
                  {"Cb", "dim shared Cb as Function(ByVal n As Integer) As Integer", "A callback.", 9},
                  {"grid", "dim shared grid(any, any) as Cell", "", 10},
              });
}

// A const line may declare several constants, or give one type for all
// in front: each constant is an item with its own declaration.
TEST_F(DocFiles, EveryConstantOfALineIsAnItem) {
  const std::string src = Write("cst.vexa",
                                "#module \"cst\"\n"
                                "\n"
                                "public const SMALL = 1, LARGE = 10 ' both sizes\n"
                                "' Typed.\n"
                                "Public Const As Integer P = 1, Q = 2\n"
                                "public const GREETING = \"a, b\", PAIR = Max(1, 2)\n"
                                "public const ONLY as integer = 7\n");
  const std::string iface = "'' vexa-interface 1\n'' module cst\nnamespace __vxa_mod_cst\n#line 2 \"" + src +
                            "\"\npublic const SMALL = 1, LARGE = 10\n#line 4 \"" + src +
                            "\"\nPublic Const As Integer P = 1, Q = 2\npublic const GREETING = \"a, b\", PAIR = Max(1, 2)\n"
                            "public const ONLY as integer = 7\nend namespace\n";
  DocModule m;
  BuildDocModule(m, iface, "cst", dir_, {src});
  ExpectItems(m, "const",
              {
                  {"SMALL", "const SMALL = 1", "both sizes"},
                  {"LARGE", "const LARGE = 10", "both sizes"},
                  {"P", "Const As Integer P = 1", "Typed."},
                  {"Q", "Const As Integer Q = 2", "Typed."},
                  {"GREETING", "const GREETING = \"a, b\"", ""},
                  {"PAIR", "const PAIR = Max(1, 2)", ""},
                  {"ONLY", "const ONLY as integer = 7", ""},
              });
}

// A member keeps the words written before its keyword or name in its
// declaration (modifiers of a procedure, "dim" or "static" of a field),
// and is a member of its own whatever they are.
TEST(DocText, MembersWithModifiersAreMembersOfTheirOwn) {
  const std::string iface =
      "'' vexa-interface 1\n'' module zoo\nnamespace __vxa_mod_zoo\n"
      "Public Class Animal\nName As String\nDeclare Virtual Function Speak() As String\n"
      "Declare Abstract Sub Draw()\nDeclare Const Function Legs() As Integer\n"
      "Declare Static Function Count() As Integer\nDeclare Virtual Destructor()\n"
      "Declare Const Virtual Property Weight() As Double\n"
      "Dim Legs As Integer\nDim Tail As Boolean\nStatic Count As Integer\nStatic As Integer Born, Died\n"
      "End Class\nend namespace\n";
  DocModule m;
  BuildDocModule(m, iface, "zoo", "", {});
  ASSERT_EQ(m.items.size(), 1u);
  const struct {
    const char* kind;
    const char* name;
    const char* declaration;
  } want[] = {
      {"field", "Name", "Name As String"},
      {"method", "Speak", "Virtual Function Speak() As String"},
      {"method", "Draw", "Abstract Sub Draw()"},
      {"method", "Legs", "Const Function Legs() As Integer"},
      {"method", "Count", "Static Function Count() As Integer"},
      {"destructor", "destructor", "Virtual Destructor()"},
      {"property", "Weight", "Const Virtual Property Weight() As Double"},
      {"field", "Legs", "Dim Legs As Integer"},
      {"field", "Tail", "Dim Tail As Boolean"},
      {"field", "Count", "Static Count As Integer"},
      {"field", "Died", "Static As Integer Born, Died"},
  };
  const std::vector<DocMember>& members = m.items[0].members;
  ASSERT_EQ(members.size(), std::size(want));
  for (size_t i = 0; i < members.size(); ++i) {
    SCOPED_TRACE(want[i].name);
    EXPECT_EQ(members[i].kind, want[i].kind);
    EXPECT_EQ(members[i].name, want[i].name);
    ASSERT_EQ(members[i].declarations.size(), 1u);
    EXPECT_EQ(members[i].declarations[0].text, want[i].declaration);
  }
}

// The site files of a documentation folder come from the modules' search
// indexes: the list of modules links each page, the search script carries
// a module's entry and its items' in the order given; doc text stays text,
// and a line that is not a whole index row is left out.
TEST(DocSite, TheListAndTheSearchScriptComeFromTheIndexes) {
  const std::vector<std::string> indexes = {
      "module\tdemo.geo\tdemo/geo\tShapes <b>and</b> `sizes`.\n"
      "item\tfunction\tgeo.Area\tdemo.geo.html#area\tThe \"area\".\n"
      "item\tbroken\n",
      "module\tdemo.util\tdemo/util\t\n",
  };
  const std::string html = DocSiteIndexHtml(indexes);
  EXPECT_NE(html.find("<h1>API</h1>\n<table>\n"
                      "<tr><td><a href=\"demo.geo.html\"><code>demo/geo</code></a></td>"
                      "<td>Shapes &lt;b&gt;and&lt;/b&gt; <code>sizes</code>.</td></tr>\n"
                      "<tr><td><a href=\"demo.util.html\"><code>demo/util</code></a></td><td></td></tr>\n"
                      "</table>\n"),
            std::string::npos)
      << html;
  EXPECT_NE(html.find("<script src=\"search.js\"></script>"), std::string::npos);
  EXPECT_EQ(DocSiteSearchJs(indexes),
            "window.VEXA_DOC_INDEX=[\n"
            "{\"n\":\"demo/geo\",\"u\":\"demo.geo.html\",\"k\":\"module\",\"m\":\"demo.geo\"},\n"
            "{\"n\":\"geo.Area\",\"u\":\"demo.geo.html#area\",\"k\":\"function\",\"m\":\"demo.geo\"},\n"
            "{\"n\":\"demo/util\",\"u\":\"demo.util.html\",\"k\":\"module\",\"m\":\"demo.util\"}];\n");
  EXPECT_EQ(DocSiteSearchJs({}), "window.VEXA_DOC_INDEX=[];\n");
}

// A cached interface file is outside input: a declaration cut short after
// its keyword is read as one without a name, never a throw.
TEST(DocText, DeclarationsCutShortAfterTheirKeywordAreRead) {
  for (const char* text : {"public const", "public extern", "const", "extern", "public const\n", "public extern \n"}) {
    DocModule m;
    EXPECT_NO_THROW(BuildDocModule(m, text, "geo", "", {})) << text;
    EXPECT_NO_THROW((void)DocMarkdownText(m)) << text;
  }
}

TEST(DocOutputs, EscapingAndBlocks) {
  EXPECT_EQ(JsonString("a\"\\\t\n\r\x01\xc2\xb7"), "\"a\\\"\\\\\\t\\n\\r\\u0001\xc2\xb7\"");
  EXPECT_EQ(HtmlEscape("<a href=\"x\">&</a>"), "&lt;a href=&quot;x&quot;&gt;&amp;&lt;/a&gt;");
  EXPECT_EQ(InlineDocHtml("use `x < y` and `open"), "use <code>x &lt; y</code> and <code>open</code>");
  EXPECT_EQ(MarkdownCell("a|b\nc"), "a\\|b c");
  // A member's declaration is a code span of its row; backticks in it (a
  // string of them) neither end the span early nor disappear.
  {
    const struct {
      const char* declaration;
      const char* row;
    } rows[] = {
        {"x as integer", "| `x as integer` |  |\n"},
        {"const Pipe = \"a|b\"", "| `const Pipe = \"a\\|b\"` |  |\n"},
        {"const Tick = \"`x`\"", "| `` const Tick = \"`x`\" `` |  |\n"},
        {"const Two = \"``\"", "| ``` const Two = \"``\" ``` |  |\n"},
        {"`", "| `` ` `` |  |\n"},
    };
    for (const auto& r : rows) {
      DocModule m;
      m.name = m.importPath = "m";
      AddDocItem(m, "type", "T", "");
      m.items[0].members.push_back({"const", "c", "public", "", {{r.declaration, "", 0}}});
      const std::string page = DocMarkdownText(m);
      EXPECT_NE(page.find("| Member | |\n|---|---|\n" + std::string(r.row) + "\n"), std::string::npos) << page;
    }
  }
  EXPECT_EQ(DocToHtml("one\ntwo\n\nthree"), "<p>one two</p>\n<p>three</p>\n");
  EXPECT_EQ(DocToHtml("text\n    a < b\n      c"), "<p>text</p>\n<pre>a &lt; b\n  c\n</pre>\n");
  EXPECT_EQ(DocToHtml("- one\nmore\n- two\n\nafter"), "<ul><li>one more</li><li>two</li></ul>\n<p>after</p>\n");
  DocModule empty;
  // A comment in Latin-1 (a byte that starts no UTF-8 sequence) still gives
  // a record that JSON readers accept; UTF-8 text is kept as it is.
  empty.doc = "Caf\xe9 \xc3\xa9t\xe9\xff";
  EXPECT_NE(DocJsonText(empty).find("\"doc\":\"Caf\\ufffd \xc3\xa9t\\ufffd\\ufffd\""), std::string::npos)
      << DocJsonText(empty);
  empty.doc.clear();
  empty.name = "m";
  empty.importPath = "m";
  EXPECT_EQ(DocMarkdownText(empty), "# m\n`#import \"m\"`\n\n");
  EXPECT_NE(DocJsonText(empty).find("\"items\":[]"), std::string::npos);
}

}  // namespace doc_model_test
}  // namespace vexa
