// The scan mode as the editor's scanner runs it: the compiler in process
// with a scan output of the caller's, and the --dump-scan listing.
#include "src/driver/scan_mode.h"

#include <gtest/gtest.h>

#include "src/run/context.h"
#include "src/driver/driver.h"
#include "src/driver/option_table.h"
#include "platform/fs.h"

namespace vexa {
namespace scan_mode_test {

// Runs the compiler in process through CompilerMain and checks the records it leaves in a
// ScanOutput. ScanText hands over a source text and returns the filled output, and Find looks a
// record up by name. Records refer to each other by index: parent is a position in out.symbols, or
// -1 at file level, and names and type texts are read through the output that holds them. Tests
// about modules, overlays and several units write files to a temporary folder and call
// CompilerMain themselves; the last ones call the helpers for file indexes, module directives,
// final filtering and listing directly.
ScanOutput ScanText(const std::string& text, std::vector<std::string> extra = {}) {
  InitCompilerTables();
  ScanOutput out;
  out.hasText = true;
  out.text = text;
  TextList args = {"--dump-scan"};
  args.insert(args.end(), extra.begin(), extra.end());
  args.push_back("/scan/test.vexa");
  (void)CompilerMain(args, 0, &out, nullptr);
  return out;
}

// Returns the first record whose name matches exactly, case included; a negative kind accepts any.
// Give a kind where several records may share the name. The result points into out.symbols, so it
// is valid while out lives and its vector doesn't grow.
const ScanSymbol* Find(const ScanOutput& out, const std::string& name, int32_t kind = -1) {
  for (const ScanSymbol& s : out.symbols)
    if (ScanNameOf(out, s) == name && (kind < 0 || s.kind == kind)) return &s;
  return nullptr;
}

// An unsaved text is read where its caller holds it: lines ended by a lone
// CR are counted as the run reads them, and the caller's text is left as
// it was given.
TEST(ScanModeTest, AnUnsavedTextWithLoneCarriageReturnsIsScannedAndLeftAsGiven) {
  const std::string given = "Sub First()\rEnd Sub\r\rFunction Second() As Integer\r  Return 1\rEnd Function\r";
  const std::string before = given;
  const ScanOutput out = ScanText(given);
  const ScanSymbol* first = Find(out, "First");
  const ScanSymbol* second = Find(out, "Second");
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(first->line, 1);
  EXPECT_EQ(second->line, 4);
  EXPECT_EQ(second->bodyEnd, 6);
  EXPECT_EQ(given, before);
}

TEST(ScanModeTest, MethodsHangUnderTheirTypeWithTheDefinitionsPosition) {
  const ScanOutput out = ScanText(
      "type Shape\n"
      "  w as double\n"
      "  declare constructor()\n"
      "  declare function Area() as double\n"
      "  declare sub Later()\n"
      "  declare static sub Make()\n"
      "end type\n"
      "constructor Shape()\n"
      "  w = 1\n"
      "end constructor\n"
      "function Shape.Area() as double\n"
      "  dim t as double\n"
      "  t = w\n"
      "  return t\n"
      "end function\n");
  const ScanSymbol* shape = Find(out, "Shape", kScanType);
  ASSERT_NE(shape, nullptr);
  // The distance from the start of the vector is the record's index, the form in which parent
  // refers to it.
  const int32_t shapeIndex = static_cast<int32_t>(shape - out.symbols.data());
  const ScanSymbol* area = Find(out, "Area");
  ASSERT_NE(area, nullptr);
  EXPECT_EQ(area->parent, shapeIndex);
  EXPECT_EQ(area->line, 11);
  EXPECT_EQ(area->bodyStart, 11);
  EXPECT_EQ(area->bodyEnd, 15);
  // The source writes the keyword in lower case; the record's name is spelled "Constructor".
  const ScanSymbol* ctor = Find(out, "Constructor");
  ASSERT_NE(ctor, nullptr);
  EXPECT_EQ(ctor->bodyStart, 8);
  const ScanSymbol* t = Find(out, "t");
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(ScanNameOf(out, out.symbols[static_cast<size_t>(t->parent)]), "Area");
  EXPECT_TRUE(t->flags & kScanLocal);
  // The assignment t = w is the one write and return t the one read; the dim counts as neither.
  EXPECT_EQ(t->writes, 1);
  EXPECT_EQ(t->reads, 1);
  // A method declared without a body gets an implicit "this"; a static one none.
  int32_t thisOfLater = 0, thisOfMake = 0;
  for (const ScanSymbol& s : out.symbols) {
    // A parent of -1 has to be passed over before it is cast to size_t and used as an index.
    if (ScanNameOf(out, s) != "this" || s.parent < 0) continue;
    const std::string_view owner = ScanNameOf(out, out.symbols[static_cast<size_t>(s.parent)]);
    if (owner == "Later") {
      ++thisOfLater;
      // Both bits, 0x40 and 0x08, must be set; comparing with != 0 would accept either one alone.
      EXPECT_EQ(s.flags & 0x048, 0x048);
      EXPECT_EQ(s.column, 0);
      EXPECT_EQ(ScanTypeTextOf(out, s), "Shape");
    }
    if (owner == "Make") ++thisOfMake;
  }
  EXPECT_EQ(thisOfLater, 1);
  EXPECT_EQ(thisOfMake, 0);
}

TEST(ScanModeTest, TypeTextsAndFlags) {
  const ScanOutput out = ScanText(
      "type Rec\n  a as integer\nend type\n"
      "enum Color\n  Red\nend enum\n"
      "dim shared p as Rec ptr\n"
      "dim pa as any ptr\n"
      "dim fixed as string * 20\n"
      "dim c as Color\n"
      "dim shared counter as integer\n"
      "sub Take(arr() as integer, byref n as long, opt as integer = 3) export\n"
      "  n = counter\n"
      "end sub\n");
  // flagsSet names bits that must be present; others may be set too, so a 0 there checks no flag.
  // p shows that a pointer to a record still counts as having a record type.
  struct Case {
    const char* name;
    const char* typeText;
    int32_t flagsSet;
  } cases[] = {
      {"p", "Rec ptr", kScanShared | kScanRecordType},
      {"pa", "any ptr", 0},
      {"fixed", "string * 20", 0},
      {"c", "Color", kScanEnumType},
      {"arr", "integer", kScanArray},
      {"n", "long", kScanByref},
      {"opt", "integer", kScanOptional},
      {"Red", "Color", kScanEnumType},
  };
  for (const Case& c : cases) {
    const ScanSymbol* s = Find(out, c.name);
    ASSERT_NE(s, nullptr) << c.name;
    EXPECT_EQ(ScanTypeTextOf(out, *s), c.typeText) << c.name;
    EXPECT_EQ(s->flags & c.flagsSet, c.flagsSet) << c.name;
  }
  // "counter" is read once; the name "count" would not be found inside it.
  EXPECT_EQ(Find(out, "counter")->reads, 1);
  EXPECT_TRUE(Find(out, "Take")->flags & kScanExport);
  // The result is a position counted from 1, and 0 means not found. "count" does begin at 5 in the
  // first text, but the letters after it make it part of a longer word. The second text matches
  // despite its capital.
  EXPECT_EQ(FindWholeWord("dim counter as integer", "count", 1), 0);
  EXPECT_EQ(FindWholeWord("dim Count as integer", "count", 1), 5);
}

TEST(ScanModeTest, AGenericInstanceIsARecordWithConcreteMembers) {
  const ScanOutput out = ScanText(
      "type Box(of T)\n  value as T\n  declare function Get() as T\nend type\n"
      "function Box(of T).Get() as T\n  return value\nend function\n"
      "dim shared b as Box(of integer)\n");
  // The instance's name is spelled with blanks inside the parentheses, unlike the source's Box(of
  // integer), and lookups must use that spelling.
  const ScanSymbol* box = Find(out, "Box( of integer )", kScanType);
  ASSERT_NE(box, nullptr);
  // Masking with both flags and expecting one checks two things: kScanInstance is set and
  // kScanCounted is not.
  EXPECT_EQ(box->flags & (kScanInstance | kScanCounted), kScanInstance);
  const int32_t boxIndex = static_cast<int32_t>(box - out.symbols.data());
  int32_t members = 0;
  for (const ScanSymbol& s : out.symbols) {
    // Direct children alone are counted, value and Get, which gives 2; a parameter of Get would
    // have Get as its parent.
    if (s.parent != boxIndex) continue;
    ++members;
    EXPECT_TRUE(s.flags & kScanInstance) << ScanNameOf(out, s);
    if (ScanNameOf(out, s) == "value") {
      EXPECT_EQ(ScanTypeTextOf(out, s), "integer");
    }
  }
  EXPECT_EQ(members, 2);
  EXPECT_EQ(ScanTypeTextOf(out, *Find(out, "b")), "Box( of integer )");
}

TEST(ScanModeTest, ADerivedTextConversionIsAToTextFunctionOfTheType) {
  const ScanOutput out = ScanText("type P\n  derive equal, text\n  x as integer\nend type\ntype Q\n  y as integer\nend type\n");
  const ScanSymbol* toText = Find(out, "ToText");
  ASSERT_NE(toText, nullptr);
  EXPECT_EQ(toText->kind, kScanFunction);
  EXPECT_EQ(ScanTypeTextOf(out, *toText), "ustring");
  EXPECT_EQ(ScanNameOf(out, out.symbols[static_cast<size_t>(toText->parent)]), "P");
  // The function has no declaration in the source, so its record takes the line of the derive
  // clause.
  EXPECT_EQ(toText->line, 2);
  int32_t count = 0;
  // The comparison adds 1 or 0. Q has no derive clause, so a second ToText would mean that the
  // conversion leaked to another type.
  for (const ScanSymbol& s : out.symbols) count += ScanNameOf(out, s) == "ToText";
  EXPECT_EQ(count, 1) << "only the type that derives it";
}

TEST(ScanModeTest, MacrosOfTheUnitAreDefineRecords) {
  const ScanOutput out = ScanText("#define LIMIT 10\n#macro Twice(x)\n  (x) * 2\n#endmacro\ndim shared v as integer\n");
  const ScanSymbol* limit = Find(out, "LIMIT", kScanDefine);
  ASSERT_NE(limit, nullptr);
  EXPECT_EQ(limit->line, 1);
  EXPECT_EQ(limit->parent, -1);
  EXPECT_EQ(ScanTypeTextOf(out, *limit), "");
  EXPECT_NE(Find(out, "Twice", kScanDefine), nullptr);
  // rfind with start 0 can match at the very beginning only, so this tests for the prefix "__" and
  // not for the characters elsewhere in a name.
  for (const ScanSymbol& s : out.symbols)
    EXPECT_NE(ScanNameOf(out, s).rfind("__", 0), 0u) << "no built-in macro: " << ScanNameOf(out, s);
}

TEST(ScanModeTest, ADiagnosticBecomesARowAndTheRunGoesOn) {
  const ScanOutput out = ScanText("sub f()\n  x = = 1\nend sub\nsub g()\nend sub\n");
  ASSERT_FALSE(out.diags.empty());
  EXPECT_GT(out.diags[0].id, 0);
  EXPECT_EQ(out.diags[0].file, 0);
  EXPECT_EQ(out.diags[0].line, 2);
  EXPECT_NE(Find(out, "g"), nullptr);
}

// Procedures after a sub whose End Sub is missing stand at file level,
// not as locals of that sub; a type's methods read there keep their type.
TEST(ScanModeTest, ProceduresAfterAnUnclosedSubStayAtFileLevel) {
  // Open has no End Sub before the next Sub line. Without recovery, everything from Later on would
  // be taken for its contents.
  const ScanOutput out = ScanText(
      "Type T\n  Declare Sub M()\nEnd Type\n"
      "Sub Open()\n  Dim n As Integer\n"
      "Sub Later(k As Integer)\nEnd Sub\nFunction Last() As Integer\n  Return 1\nEnd Function\n"
      "Sub T.M()\nEnd Sub\n");
  ASSERT_FALSE(out.diags.empty());
  for (const char* name : {"Later", "Last"}) {
    SCOPED_TRACE(name);
    const ScanSymbol* s = Find(out, name);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->parent, -1);
    EXPECT_EQ(s->flags & kScanLocal, 0);
  }
  // The names inside the procedures must still hang under the right one: k under Later, although
  // Open is the sub left unclosed, and n under Open.
  const ScanSymbol* k = Find(out, "k", kScanParam);
  ASSERT_NE(k, nullptr);
  EXPECT_EQ(ScanNameOf(out, out.symbols[static_cast<size_t>(k->parent)]), "Later");
  const ScanSymbol* n = Find(out, "n", kScanVar);
  ASSERT_NE(n, nullptr);
  EXPECT_EQ(ScanNameOf(out, out.symbols[static_cast<size_t>(n->parent)]), "Open");
  // T.M is defined after the unclosed sub, and its record must still have the type as its parent.
  const ScanSymbol* m = Find(out, "M", kScanSub);
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(ScanNameOf(out, out.symbols[static_cast<size_t>(m->parent)]), "T");
}

TEST(ScanModeTest, AModuleFileIsScannedWithTheRestOfItsModule) {
  const std::string dir = ::testing::TempDir() + "scan_module_root/geo";
  ASSERT_TRUE(vx::CreateDirAll(dir));
  ASSERT_TRUE(vx::WriteAtomic(dir + "/b.vexa", "#module \"geo\"\npublic sub B()\nend sub\n").Ok());
  // The text on disk declares Saved and the text handed over declares A, so the name found tells
  // which of the two was read.
  ASSERT_TRUE(vx::WriteAtomic(dir + "/a.vexa", "#module \"geo\"\npublic sub Saved()\nend sub\n").Ok());
  InitCompilerTables();
  ScanOutput out;
  out.hasText = true;
  // The comment ahead of #module shows that the directive needn't be on the first line for the
  // file to count as part of the module.
  out.text = "' unsaved\n#module \"geo\"\npublic sub A()\nend sub\n";
  // This switch brings in the other files of the module; the second run below leaves it out and
  // gets no B.
  out.moduleRoot = true;
  (void)CompilerMain({"--dump-scan", dir + "/a.vexa"}, 0, &out, nullptr);
  EXPECT_NE(Find(out, "A"), nullptr) << "the unsaved text of the scanned file";
  EXPECT_EQ(Find(out, "Saved"), nullptr) << "not its text on disk";
  EXPECT_NE(Find(out, "B"), nullptr) << "another file of its module, from disk";
  ASSERT_GE(out.files.size(), 2u);
  // Without the switch only the file itself is scanned.
  ScanOutput alone;
  alone.hasText = true;
  alone.text = out.text;
  (void)CompilerMain({"--dump-scan", dir + "/a.vexa"}, 0, &alone, nullptr);
  EXPECT_EQ(Find(alone, "B"), nullptr);
}

// Whichever file of a module of three is scanned, each declaration of the
// module is listed once, and nothing is reported declared twice.
TEST(ScanModeTest, EachFileOfAModuleIsReadOnce) {
  const std::string dir = ::testing::TempDir() + "scan_module_once/trio";
  ASSERT_TRUE(vx::CreateDirAll(dir));
  const std::vector<std::string> names = {"a", "b", "c"};
  for (const std::string& n : names)
    ASSERT_TRUE(vx::WriteAtomic(dir + "/" + n + ".vexa", "#module \"trio\"\nsub S" + n + "()\nend sub\n").Ok());
  InitCompilerTables();
  for (const std::string& scanned : names) {
    // A new output for each scan keeps the records of one run out of the next one's counts.
    ScanOutput out;
    out.moduleRoot = true;
    (void)CompilerMain({"--dump-scan", dir + "/" + scanned + ".vexa"}, 0, &out, nullptr);
    for (const std::string& n : names) {
      int listed = 0;
      // Addition binds tighter than == and == tighter than &&, so this adds 1 for a record that is
      // both named S plus the letter and a sub.
      for (const ScanSymbol& s : out.symbols) listed += ScanNameOf(out, s) == "S" + n && s.kind == kScanSub;
      EXPECT_EQ(listed, 1) << "S" << n << " in the scan of " << scanned;
    }
    // The message is picked behind a check because diags[0] doesn't exist when the list is empty,
    // which is the expected case.
    EXPECT_TRUE(out.diags.empty()) << scanned << ": " << (out.diags.empty() ? "" : out.diags[0].message);
  }
}

// The unsaved text of a file of the module that the disk doesn't hold yet
// (a form's generated half not written) is scanned with the module as if
// it were there, as a test file is (a scan reads a module's tests too); one
// of another folder or of a file that is no source is not, and one the disk
// holds replaces its text.
TEST(ScanModeTest, AnUnsavedFileMissingOnDiskIsPartOfItsModule) {
  const std::string dir = ::testing::TempDir() + "scan_unsaved_member/shop";
  ASSERT_TRUE(vx::CreateDirAll(dir));
  // The saved file defines Form.Go and uses this.Buy, but the type Form is declared in the
  // overlay's text alone.
  ASSERT_TRUE(vx::WriteAtomic(dir + "/shop.vexa", "#module \"shop\"\nsub Form.Go()\n  this.Buy = 1\nend sub\n").Ok());
  ASSERT_TRUE(vx::WriteAtomic(dir + "/b.vexa", "#module \"shop\"\npublic sub OnDisk()\nend sub\n").Ok());
  const std::string declared = "#module \"shop\"\npublic partial type Form\n  Buy as integer\n  declare sub Go()\nend type\n";
  struct Case {
    std::string overlay;
    bool known;
  };
  // Paths are compared in a normal form and without regard to case: the ".." spelling and
  // SHOP.Design.vexa both count as in the folder. A subfolder, the parent folder and a .txt ending
  // do not.
  const Case cases[] = {
      {dir + "/shop.design.vexa", true},
      {dir + "/../shop/shop.design.vexa", true},
      {dir + "/SHOP.Design.vexa", true},
      {dir + "/b.vexa", true},
      {dir + "/other/shop.design.vexa", false},
      {::testing::TempDir() + "scan_unsaved_member/shop.design.vexa", false},
      {dir + "/shop_test.vexa", true},
      {dir + "/shop.design.txt", false},
  };
  InitCompilerTables();
  for (const Case& c : cases) {
    ScanOutput out;
    out.moduleRoot = true;
    // A path and its text sit at the same position in the two lists.
    out.overlayPaths = {c.overlay};
    out.overlayTexts = {declared};
    (void)CompilerMain({"--dump-scan", dir + "/shop.vexa"}, 0, &out, nullptr);
    EXPECT_EQ(Find(out, "Buy", kScanField) != nullptr, c.known) << c.overlay;
    // When the overlay isn't taken in, the definition of Form.Go in shop.vexa gives no sub record
    // by itself, since its type is unknown.
    EXPECT_EQ(Find(out, "Go", kScanSub) != nullptr, c.known) << c.overlay;
    if (c.known) {
      // For b.vexa the overlay replaces the text on disk, so OnDisk must vanish; for the other
      // accepted paths b.vexa is read as saved.
      EXPECT_EQ(Find(out, "OnDisk") != nullptr, c.overlay != dir + "/b.vexa") << c.overlay;
    }
  }
}

// Each input file is a unit of its own, and both read the header they
// include: the second unit's sizes come from the header's constants as
// much as the first's, whatever the first left behind of its literals.
TEST(ScanModeTest, TwoUnitsSizeTheirTextsFromTheHeaderTheyShare) {
  const std::string dir = ::testing::TempDir() + "scan_two_units";
  ASSERT_TRUE(vx::CreateDirAll(dir));
  // The constant is declared as Cols and used as cols, so the sizes also depend on names being
  // matched without case: 12 for label and 12 + 4 = 16 for code.
  ASSERT_TRUE(vx::WriteAtomic(dir + "/shared.vh", "CONST Cols = 12\nconst title = \"report\"\n").Ok());
  ASSERT_TRUE(vx::WriteAtomic(dir + "/a.vexa", "#include \"shared.vh\"\nDIM label AS STRING * cols\n").Ok());
  ASSERT_TRUE(vx::WriteAtomic(dir + "/b.vexa", "#include \"shared.vh\"\ndim code as zstring * (cols + 4)\n").Ok());
  InitCompilerTables();
  ScanOutput out;
  (void)CompilerMain({"--dump-scan", dir + "/a.vexa", dir + "/b.vexa"}, 0, &out, nullptr);
  EXPECT_TRUE(out.diags.empty());
  struct Case {
    const char* name;
    const char* typeText;
  } cases[] = {{"label", "string * 12"}, {"code", "zstring * 16"}};
  for (const Case& c : cases) {
    const ScanSymbol* s = Find(out, c.name);
    ASSERT_NE(s, nullptr) << c.name;
    EXPECT_EQ(ScanTypeTextOf(out, *s), c.typeText) << c.name;
  }
  // The record keeps the spelling of the declaration, Cols, whichever way the units write it. One
  // output collects both units, hence two records.
  int32_t constants = 0;
  for (const ScanSymbol& s : out.symbols) constants += s.kind == kScanConst && ScanNameOf(out, s) == "Cols";
  EXPECT_EQ(constants, 2) << "each unit lists what it includes";
}

// What a reader of the file a declaration at a time could get wrong: a
// procedure called above its body, a global used above its DIM, a macro
// and an included file's names used far below them, and a broken procedure
// between them. Each record keeps its place, its counts and its body, and
// the one error stays on its line.
TEST(ScanModeTest, UsesFarFromTheirDeclarationsKeepTheirRecords) {
  const std::string dir = ::testing::TempDir() + "scan_far_uses";
  ASSERT_TRUE(vx::CreateDirAll(dir));
  ASSERT_TRUE(vx::WriteAtomic(dir + "/counts.vh", "Dim Shared fromInc As Integer\n").Ok());
  // The include names the header by its full path, since the scanned text is given the path
  // /scan/test.vexa and not one in the temporary folder.
  const ScanOutput out = ScanText("#Define SIZE 10\n"
                                  "#Include \"" + dir + "/counts.vh\"\n"
                                  "Declare Sub Later(ByVal n As Integer)\n"
                                  "Sub First()\n"
                                  "  Later(SIZE)\n"
                                  "  fromInc = fromInc + 1\n"
                                  "End Sub\n"
                                  "Sub Broken()\n"
                                  "  x = = 1\n"
                                  "End Sub\n"
                                  "Dim Shared table(SIZE) As Integer\n"
                                  "Sub Later(ByVal n As Integer)\n"
                                  "  table(n) = fromInc\n"
                                  "End Sub\n");
  struct Case {
    const char* name;
    int32_t kind;
    const char* typeText;
    int32_t file, line, bodyStart, bodyEnd, flagsSet;
  } cases[] = {
      {"SIZE", kScanDefine, "", 0, 1, 0, 0, 0},
      {"First", kScanSub, "", 0, 4, 4, 7, 0},
      {"Broken", kScanSub, "", 0, 8, 8, 10, 0},
      {"Later", kScanSub, "", 0, 12, 12, 14, 0},
      {"table", kScanVar, "integer", 0, 11, 0, 0, kScanShared | kScanArray},
      {"fromInc", kScanVar, "integer", 1, 1, 0, 0, kScanShared},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    int32_t found = 0;
    // Counts records of the same name and kind, so the Declare line and the definition of Later
    // must end up as one.
    for (const ScanSymbol& s : out.symbols) found += ScanNameOf(out, s) == c.name && s.kind == c.kind;
    EXPECT_EQ(found, 1) << "one record of each declaration";
    const ScanSymbol* s = Find(out, c.name, c.kind);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->parent, -1);
    EXPECT_EQ(ScanTypeTextOf(out, *s), c.typeText);
    EXPECT_EQ(s->file, c.file);
    EXPECT_EQ(s->line, c.line);
    EXPECT_EQ(s->bodyStart, c.bodyStart);
    EXPECT_EQ(s->bodyEnd, c.bodyEnd);
    EXPECT_EQ(s->flags & c.flagsSet, c.flagsSet);
  }
  // Index 0 is the scanned text itself and index 1 the header it includes.
  ASSERT_EQ(out.files.size(), 2u);
  EXPECT_EQ(out.files[1], dir + "/counts.vh");
  // Read on lines 6 and 13, written on line 6.
  EXPECT_EQ(Find(out, "fromInc")->reads, 2);
  EXPECT_EQ(Find(out, "fromInc")->writes, 1);
  const ScanSymbol* n = Find(out, "n", kScanParam);
  ASSERT_NE(n, nullptr);
  EXPECT_EQ(ScanNameOf(out, out.symbols[static_cast<size_t>(n->parent)]), "Later");
  // n is read as the index in table(n), even though that stands on the left of an assignment.
  EXPECT_EQ(n->reads, 1);
  ASSERT_FALSE(out.diags.empty());
  // One broken statement may give more than one message, so the test fixes where they point and
  // not how many there are.
  for (const ScanDiag& d : out.diags) {
    EXPECT_EQ(d.file, 0) << d.message;
    EXPECT_EQ(d.line, 9) << d.message;
  }
}

TEST(ScanModeTest, FilesDifferingOnlyInCaseShareAnEntry) {
  ScanOutput out;
  // A new path is appended and its index returned; a known one gives back the index it has. The
  // third call differs from the first in case alone, so it gives 0 and the entry keeps the
  // spelling seen first.
  EXPECT_EQ(ScanFileIndex(out, "/a/Main.vexa"), 0);
  EXPECT_EQ(ScanFileIndex(out, "/a/lib.vh"), 1);
  EXPECT_EQ(ScanFileIndex(out, "/A/MAIN.VEXA"), 0);
  EXPECT_EQ(out.files[0], "/a/Main.vexa");
}

TEST(ScanModeTest, ModuleDirectiveAfterCommentsAndBlankLines) {
  struct Case {
    const char* text;
    bool module;
  } cases[] = {
      {"\xEF\xBB\xBF\n\n' note\n/' block\n '/ \n#MODULE geo\n", true},
      {"x = 1\n#module geo\n", false},
      {"' only a comment", false},
      {"/' never closed", false},
      {"/ x", false},
      {"", false},
  };
  for (const Case& c : cases) EXPECT_EQ(StartsWithModuleDirective(c.text), c.module) << c.text;
}

TEST(ScanModeTest, ImportedRecordsSurviveOnlyWhenPublicAndAttached) {
  CompilerContext c;
  InitCompilerContext(c);
  ScanOutput out;
  // FinishScanOutput takes the context alone and works in place on the output this pointer leads
  // to.
  c.scanOutput = &out;
  // Appends a record, so the order of the calls fixes the indexes used as parents below. Each
  // record with a module name gets its own entry in out.modules, even when the name repeats; an
  // empty name leaves the module field at its default.
  auto add = [&](int32_t kind, const char* name, int32_t parent, const char* module, bool exported) {
    ScanSymbol s;
    s.kind = kind;
    s.name = AddScanText(out, name);
    s.parent = parent;
    if (module[0] != 0) {
      s.module = static_cast<int32_t>(out.modules.size());
      out.modules.push_back(module);
    }
    s.exported = exported;
    out.symbols.push_back(s);
  };
  add(kScanNamespace, "geo", -1, "", false);   // 0: the namespace the code imports through
  add(kScanSub, "Public", -1, "Geo", true);    // 1: attached under 0
  add(kScanType, "Hidden", -1, "Geo", false);  // 2: dropped with its field
  add(kScanField, "f", 2, "Geo", false);       // 3
  add(kScanVar, "mine", -1, "", false);        // 4
  // The two lists go together: record 0 is the namespace for module GEO. The records say Geo, so
  // the names have to match without regard to case.
  out.moduleNamespaces = {0};
  out.moduleNames = {"GEO"};
  FinishScanOutput(c);
  // Five records become three. Hidden is not exported and takes its field along, while mine has no
  // module and stays, moving from index 4 to 2. Removal shifts positions, so indexes taken before
  // this call can't be used after it.
  ASSERT_EQ(out.symbols.size(), 3u);
  EXPECT_EQ(ScanNameOf(out, out.symbols[1]), "Public");
  EXPECT_EQ(out.symbols[1].parent, 0);
  EXPECT_EQ(ScanNameOf(out, out.symbols[2]), "mine");
  FreeCompilerContext(c);
}

TEST(ScanModeTest, TheListingLine) {
  ScanOutput out;
  out.files = {"/x/y/main.vexa"};
  ScanSymbol s;
  // This record sets neither a body nor kScanCounted, so its listing line has no body or refs
  // part.
  s.kind = kScanParam;
  s.name = AddScanText(out, "this");
  s.flags = 0x048;
  s.file = 0;
  s.line = 3;
  out.symbols.push_back(s);
  ScanSymbol f;
  f.kind = kScanFunction;
  f.name = AddScanText(out, "Area");
  f.typeText = AddScanText(out, "double");
  f.file = 0;
  f.line = 5;
  f.column = 10;
  f.bodyStart = 5;
  f.bodyEnd = 9;
  f.flags = kScanCounted;
  f.reads = 2;
  f.writes = 1;
  f.refFile = 0;
  f.refLine = 7;
  out.symbols.push_back(f);
  // Files print without their folder, so the expected text is the same wherever the source lies. A
  // position reads file:line:column, which makes the function's 0:5:10.
  EXPECT_EQ(WriteScanListing(out),
            "files: 1\n"
            "  [0] main.vexa\n"
            "symbols: 2\n"
            "  [0] param this  @0:3:0  parent=-1  flags=&h048\n"
            "  [1] function Area as double  @0:5:10  parent=-1  body=5..9  flags=&h200  refs=2r1w  ref=0:7\n"
            "diags: 0\n");
}

}  // namespace scan_mode_test
}  // namespace vexa
