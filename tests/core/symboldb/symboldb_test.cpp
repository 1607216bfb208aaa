#include "core/symboldb/symboldb.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "base/text.h"
#include "core/textcase/textcase.h"
#include "platform/fs.h"

namespace vx {
namespace symboldb_test {

// A small record builder: entries are appended in order; parent is an index.
struct RecordBuilder {
  FileSymbols r;
  explicit RecordBuilder(std::u16string path) { r.name = std::move(path); }
  int32_t Add(int64_t kind, std::u16string name, std::u16string type = u"", int64_t parent = -1, int32_t line = 1,
              int32_t bodyStart = 0, int32_t bodyEnd = 0, int64_t flags = 0, std::u16string file = u"") {
    SymbolEntry e;
    e.kind = kind;
    e.type = FileSymbols_AddText(r, type);
    e.parent = parent;
    e.line = line;
    e.bodyStart = bodyStart;
    e.bodyEnd = bodyEnd;
    e.flags = flags;
    e.file = FileSymbols_AddText(r, file.empty() ? r.name : file);
    return FileSymbols_Add(r, name, std::move(e));
  }
};

std::vector<std::u16string> Names(const SymbolDb& db, const std::vector<SymbolRef>& refs) {
  std::vector<std::u16string> out;
  for (SymbolRef r : refs) out.push_back(std::u16string(SymbolDb_Name(db, r)));
  return out;
}

std::vector<std::u16string> Names(const std::vector<SymbolCompletion>& items) {
  std::vector<std::u16string> out;
  for (const SymbolCompletion& i : items) out.push_back(i.name);
  return out;
}

const std::u16string kMain = u"/proj/main.vexa";
const std::u16string kLib = u"/proj/lib.vh";

// main.vexa: a type Shape based on Base, a global x, a sub Draw with
// parameters, a method Shape.Area with a local, a namespace Geo.
SymbolDb SampleDb() {
  RecordBuilder b(kMain);
  const int32_t base = b.Add(kSymType, u"Base", u"", -1, 1);
  b.Add(kSymField, u"id", u"integer", base, 2);
  const int32_t shape = b.Add(kSymType, u"Shape", u"Base", -1, 4);
  b.Add(kSymField, u"x", u"double", shape, 5);
  b.Add(kSymField, u"next", u"Shape ptr", shape, 6);
  const int32_t area = b.Add(kSymFunction, u"Area", u"double", shape, 20, 20, 25);
  b.Add(kSymParam, u"this", u"Shape", area, 20, 0, 0, kSymFlagThis);
  b.Add(kSymVar, u"scratch", u"integer", area, 21, 0, 0, kSymFlagMember);
  b.Add(kSymVar, u"x", u"integer", -1, 8);
  const int32_t draw = b.Add(kSymSub, u"Draw", u"", -1, 10, 10, 15);
  b.Add(kSymParam, u"x", u"Integer", draw, 10, 0, 0, kSymFlagByref);
  b.Add(kSymParam, u"opt", u"String", draw, 10, 0, 0, kSymFlagOptional);
  b.Add(kSymVar, u"s", u"Shape", draw, 11, 0, 0, 0x020);
  const int32_t geo = b.Add(kSymNamespace, u"Geo", u"", -1, 30);
  b.Add(kSymFunction, u"Dist", u"double", geo, 31, 31, 33);
  b.Add(kSymVar, u"pt", u"Shape", -1, 40);
  SymbolDb db;
  SymbolDb_AddFile(db, b.r);
  return db;
}

TEST(SymbolStoreTest, IndexesChainNamesAndChildrenInAscendingOrder) {
  RecordBuilder b(u"/a.vexa");
  const int32_t t = b.Add(kSymType, u"T");
  b.Add(kSymVar, u"foo");
  b.Add(kSymField, u"b", u"", t);
  b.Add(kSymVar, u"Foo");
  b.Add(kSymField, u"a", u"", t);
  b.Add(kSymVar, u"orphan", u"", 99);
  FileSymbols r = b.r;
  FileSymbols_RebuildIndex(r);
  EXPECT_EQ(FileSymbols_FirstByName(r, u"FOO"), 1);
  EXPECT_EQ(r.nextSameName[1], 3);
  EXPECT_EQ(r.nextSameName[3], -1);
  EXPECT_EQ(r.firstChild[0], 2);
  EXPECT_EQ(r.nextSibling[2], 4);
  EXPECT_EQ(r.nextSibling[4], -1);
  EXPECT_EQ(FileSymbols_FirstByName(r, u"missing"), -1);
}

// Names share probe runs of the name table once a file holds a few hundred:
// each is found in any case, a name is told from its prefixes and
// extensions, and one a letter apart is another name.
TEST(SymbolStoreTest, NamesAreFoundInAnyCaseAmongManyOthers) {
  RecordBuilder b(u"/many.vexa");
  for (int i = 0; i < 300; ++i) b.Add(kSymVar, u"Value" + U16(std::to_string(i)));
  const int32_t plain = b.Add(kSymVar, u"id");
  FileSymbols r = b.r;
  FileSymbols_RebuildIndex(r);
  struct Case {
    std::u16string query;
    int32_t expected;
  } cases[] = {{u"VALUE0", 0},   {u"value1", 1},  {u"Value10", 10}, {u"vAlUe100", 100}, {u"VALUE299", 299},
               {u"value300", -1}, {u"value", -1}, {u"Value2999", -1}, {u"valuf1", -1},   {u"Id", plain}};
  for (const Case& c : cases)
    EXPECT_EQ(FileSymbols_FirstByName(r, c.query), c.expected) << Utf8FromUtf16(c.query);
}

// A name beyond ASCII is found in another case too, and one whose
// lower-case form is longer than itself (a capital I with a dot) is not
// taken for the plain name it resembles.
TEST(SymbolStoreTest, NamesBeyondAsciiAreFoundInAnyCase) {
  if (LowerText(u"\u00D6") != u"\u00F6") GTEST_SKIP() << "no Unicode case mapping on this system";
  RecordBuilder b(u"/wide.vexa");
  const int32_t plain = b.Add(kSymVar, u"id");
  const int32_t dotted = b.Add(kSymVar, u"\u0130d");
  const int32_t size = b.Add(kSymVar, u"Gr\u00F6\u00DFe");
  FileSymbols r = b.r;
  FileSymbols_RebuildIndex(r);
  EXPECT_EQ(FileSymbols_FirstByName(r, u"GR\u00D6\u00DFE"), size);
  EXPECT_EQ(FileSymbols_FirstByName(r, u"ID"), plain);
  EXPECT_EQ(FileSymbols_FirstByName(r, u"\u0130D"), dotted);
  EXPECT_EQ(FileSymbols_FirstByName(r, u"Gr\u00F6sse"), -1);
}

TEST(SymbolStoreTest, AddingAStoredFileReplacesItInPlace) {
  SymbolDb db;
  RecordBuilder a(u"/p/a.vexa"), b(u"/p/b.vexa");
  a.Add(kSymVar, u"one");
  b.Add(kSymVar, u"two");
  SymbolDb_AddFile(db, a.r);
  SymbolDb_AddFile(db, b.r);
  RecordBuilder again(u"/p/a.vexa");
  again.Add(kSymVar, u"three");
  SymbolDb_AddFile(db, again.r);
  ASSERT_EQ(db.files.size(), 2u);
  EXPECT_EQ(FileSymbols_Name(db.files[0], db.files[0].symbols[0]), u"three");
  // Paths name files as the file system does: another case is another file.
  RecordBuilder upper(u"/P/A.VEXA");
  SymbolDb_AddFile(db, upper.r);
  EXPECT_EQ(db.files.size(), 3u);
  SymbolDb_RemoveFile(db, u"/p/a.vexa");
  ASSERT_EQ(db.files.size(), 2u);
  EXPECT_EQ(db.files[0].name, u"/p/b.vexa");
}

TEST(SymbolStoreTest, PackedReferencesAndValidity) {
  const SymbolRef r{3, 7};
  EXPECT_EQ(UnpackSymbolRef(PackSymbolRef(r)), r);
  EXPECT_EQ(PackSymbolRef(kNoSymbol), -1);
  EXPECT_FALSE(SymbolRef_IsValid({-1, 2}));
  SymbolDb db = SampleDb();
  EXPECT_EQ(SymbolDb_GetEntry(db, {0, 9999}), nullptr);
  EXPECT_EQ(SymbolDb_QualifiedName(db, {0, -1}), u"");
}

TEST(SymbolStoreTest, TypeNameOfTakesTheFirstWordOrAGroup) {
  struct Case {
    std::u16string text, name;
  } cases[] = {{u"const Foo ptr", u"Foo"},   {u"byref Bar", u"Bar"}, {u"   ", u""},
               {u"const byref", u""},        {u"sub( x as Integer )", u"sub( x as Integer )"},
               {u"List(Of Integer)", u"List(Of Integer)"}, {u"\tTabbed", u"\tTabbed"}};
  for (const Case& c : cases) EXPECT_EQ(TypeNameOf(c.text), c.name) << std::string(c.text.begin(), c.text.end());
}

TEST(SymbolStoreTest, FindTypeFallsBackToTheGenericName) {
  RecordBuilder b(u"/g.vexa");
  b.Add(kSymVar, u"List");
  b.Add(kSymType, u"List");
  SymbolDb db;
  SymbolDb_AddFile(db, b.r);
  EXPECT_EQ(SymbolDb_FindType(db, u"List(Of Integer)"), (SymbolRef{0, 1}));
  EXPECT_FALSE(SymbolRef_IsValid(SymbolDb_FindType(db, u"(List)")));
}

// An included file with its own scan, in which a field of its type was
// renamed: the type is the one that scan lists, though the includer's
// scan, which still has the old field, comes first; a type no file has a
// scan of its own for is the includer's.
TEST(SymbolStoreTest, FindTypeTakesTheTypeFromItsOwnFilesScan) {
  RecordBuilder main(kMain), lib(kLib);
  const int32_t point = main.Add(kSymType, u"Point", u"", -1, 1, 0, 0, 0, kLib);
  main.Add(kSymField, u"x", u"integer", point, 2, 0, 0, 0, kLib);
  const int32_t other = main.Add(kSymType, u"Other", u"", -1, 5, 0, 0, 0, u"/proj/other.vh");
  main.Add(kSymField, u"z", u"integer", other, 6, 0, 0, 0, u"/proj/other.vh");
  const int32_t renamed = lib.Add(kSymType, u"Point", u"", -1, 1);
  lib.Add(kSymField, u"across", u"integer", renamed, 2);
  SymbolDb db;
  SymbolDb_AddFile(db, main.r);
  SymbolDb_AddFile(db, lib.r);
  EXPECT_EQ(SymbolDb_FindType(db, u"POINT"), (SymbolRef{1, 0}));
  EXPECT_EQ(Names(db, SymbolDb_MembersOf(db, SymbolDb_FindType(db, u"point"))), std::vector<std::u16string>{u"across"});
  EXPECT_EQ(SymbolDb_FindType(db, u"other"), (SymbolRef{0, 2}));
}

TEST(SymbolStoreTest, MembersComeBeforeInheritedOnesAndLoopsStop) {
  SymbolDb db = SampleDb();
  const SymbolRef shape = SymbolDb_FindType(db, u"shape");
  EXPECT_EQ(Names(db, SymbolDb_MembersOf(db, shape)),
            (std::vector<std::u16string>{u"x", u"next", u"Area", u"id"}));

  RecordBuilder b(u"/loop.vexa");
  const int32_t a = b.Add(kSymType, u"A", u"B");
  b.Add(kSymField, u"fa", u"", a);
  const int32_t bb = b.Add(kSymType, u"B", u"A");
  b.Add(kSymField, u"fb", u"", bb);
  const int32_t o = b.Add(kSymType, u"C", u"OBJECT");
  b.Add(kSymField, u"fc", u"", o);
  SymbolDb loop;
  SymbolDb_AddFile(loop, b.r);
  const auto members = Names(loop, SymbolDb_MembersOf(loop, {0, a}));
  ASSERT_EQ(members.size(), 10u);
  EXPECT_EQ(members[0], u"fa");
  EXPECT_EQ(members[1], u"fb");
  EXPECT_EQ(members[9], u"fb");
  EXPECT_EQ(Names(loop, SymbolDb_MembersOf(loop, {0, o})), (std::vector<std::u16string>{u"fc"}));
}

TEST(SymbolStoreTest, EnclosingProcedureIsTheInnermostBody) {
  RecordBuilder b(u"/n.vexa");
  b.Add(kSymSub, u"Outer", u"", -1, 1, 1, 20);
  b.Add(kSymSub, u"Inner", u"", -1, 5, 5, 10);
  b.Add(kSymSub, u"Proto", u"", -1, 6, 0, 30);
  b.Add(kSymSub, u"Instance", u"", -1, 7, 7, 9, kSymFlagInstance);
  SymbolDb db;
  SymbolDb_AddFile(db, b.r);
  EXPECT_EQ(SymbolDb_EnclosingProcedure(db, 0, u"/n.vexa", 8), 1);
  EXPECT_EQ(SymbolDb_EnclosingProcedure(db, 0, u"/n.vexa", 15), 0);
  EXPECT_EQ(SymbolDb_EnclosingProcedure(db, 0, u"/n.vexa", 25), -1);
  EXPECT_EQ(SymbolDb_EnclosingProcedure(db, 0, u"/other.vexa", 8), -1);
}

// Lines added or taken away in the editor move the file's own declarations
// and bodies below the edit; what an included file declares stays.
TEST(SymbolStoreTest, LinesMovedByAnEditMoveTheFilesDeclarations) {
  struct Case {
    const char* edit;
    int32_t line, delta;
    bool fromLine;
    int32_t aEnd, local, bStart, bEnd;  // Sub A's body starts at 3 in every case
  };
  for (const Case& c : {
           Case{"Enter at the end of line 5", 5, 1, false, 9, 5, 11, 15},
           Case{"Enter before the text of line 10", 10, 1, true, 8, 5, 11, 15},
           Case{"two lines pasted after line 12", 12, 2, false, 8, 5, 10, 16},
           Case{"lines 9 and 10 joined to line 8", 8, -2, false, 8, 5, 8, 12},
           Case{"lines 5 to 7 taken away after line 4", 4, -3, false, 5, 4, 7, 11},
       }) {
    SCOPED_TRACE(c.edit);
    RecordBuilder b(kMain);
    const int32_t a = b.Add(kSymSub, u"A", u"", -1, 3, 3, 8);
    const int32_t local = b.Add(kSymVar, u"n", u"integer", a, 5);
    const int32_t bSub = b.Add(kSymSub, u"B", u"", -1, 10, 10, 14);
    const int32_t included = b.Add(kSymVar, u"shared", u"integer", -1, 12, 0, 0, 0, kLib);
    SymbolDb db;
    SymbolDb_AddFile(db, b.r);
    SymbolDb_MoveLines(db, kMain, c.line, c.delta, c.fromLine);
    const std::vector<SymbolEntry>& s = db.files[0].symbols;
    EXPECT_EQ(s[static_cast<size_t>(a)].bodyStart, 3);
    EXPECT_EQ(s[static_cast<size_t>(a)].bodyEnd, c.aEnd);
    EXPECT_EQ(s[static_cast<size_t>(local)].line, c.local);
    EXPECT_EQ(s[static_cast<size_t>(bSub)].line, c.bStart);
    EXPECT_EQ(s[static_cast<size_t>(bSub)].bodyStart, c.bStart);
    EXPECT_EQ(s[static_cast<size_t>(bSub)].bodyEnd, c.bEnd);
    EXPECT_EQ(s[static_cast<size_t>(included)].line, 12);
    EXPECT_EQ(SymbolDb_EnclosingProcedure(db, 0, kMain, 4), a);
    EXPECT_EQ(SymbolDb_EnclosingProcedure(db, 0, kMain, c.bEnd), bSub);
  }
}

// lib.vh as main.vexa's scan read it from the disk (Alpha on lines 1 to 4,
// Beta on 5 to 8, each with a local), and, when its tab has a record of
// its own, as that tab has it after four lines typed at its top (Alpha on
// 5 to 8, Beta on 9 to 12). At a line of the tab only the tab's own record
// says which procedure holds it; without one, the other scan's copy does.
TEST(SymbolStoreTest, AnIncludedFilesTabPlacesItsLinesByItsOwnRecordOnly) {
  auto addProcedures = [](RecordBuilder& b, int32_t first) {
    const int32_t alpha = b.Add(kSymSub, u"Alpha", u"", -1, first, first, first + 3, 0, kLib);
    b.Add(kSymVar, u"alphaOnly", u"integer", alpha, first + 1, 0, 0, kSymFlagMember, kLib);
    const int32_t beta = b.Add(kSymSub, u"Beta", u"", -1, first + 4, first + 4, first + 7, 0, kLib);
    b.Add(kSymVar, u"betaOnly", u"integer", beta, first + 5, 0, 0, kSymFlagMember, kLib);
  };
  struct Case {
    bool tabScanned;
    const char16_t* prefix;
    int32_t line;
    std::vector<std::u16string> offered;
    const char16_t* local;  // what the prefix's local resolves to there, "" for nothing
  };
  for (const Case& c : {
           Case{true, u"bet", 7, {u"Beta"}, u""},
           Case{true, u"alp", 7, {u"Alpha", u"alphaOnly"}, u"alphaOnly"},
           Case{true, u"bet", 11, {u"Beta", u"betaOnly"}, u"betaOnly"},
           Case{false, u"bet", 7, {u"Beta", u"betaOnly"}, u"betaOnly"},
           Case{false, u"alp", 3, {u"Alpha", u"alphaOnly"}, u"alphaOnly"},
       }) {
    SCOPED_TRACE(std::string(c.tabScanned ? "tab scanned, " : "main only, ") + U8(c.prefix) + " at line " +
                 std::to_string(c.line));
    RecordBuilder main(kMain);
    addProcedures(main, 1);
    main.Add(kSymSub, u"Main", u"", -1, 2, 2, 4);
    SymbolDb db;
    SymbolDb_AddFile(db, main.r);
    if (c.tabScanned) {
      RecordBuilder lib(kLib);
      addProcedures(lib, 5);
      SymbolDb_AddFile(db, lib.r);
    }
    EXPECT_EQ(Names(SymbolDb_PrefixCompletions(db, c.prefix, kLib, c.line)), c.offered);
    const std::u16string local = c.prefix[0] == u'a' ? u"alphaOnly" : u"betaOnly";
    EXPECT_EQ(std::u16string(SymbolDb_Name(db, SymbolDb_Resolve(db, local, kLib, c.line, u""))), c.local);
  }
}

// A method Spot.Move written in main.vexa of the type Spot of lib.vh,
// whose tab gave Spot a field Z: main.vexa's scan read lib.vh from the
// disk, without Z. A bare member name inside the method is looked up in
// the type as lib.vh's own record has it, when there is one.
TEST(SymbolStoreTest, AMethodReachesTheMembersItsTypesOwnFileGivesIt) {
  RecordBuilder main(kMain);
  const int32_t spot = main.Add(kSymType, u"Spot", u"", -1, 1, 0, 0, 0, kLib);
  main.Add(kSymField, u"X", u"integer", spot, 2, 0, 0, 0, kLib);
  main.Add(kSymSub, u"Move", u"", spot, 10, 10, 12);
  RecordBuilder lib(kLib);
  const int32_t own = lib.Add(kSymType, u"Spot", u"", -1, 1);
  lib.Add(kSymField, u"X", u"integer", own, 2);
  lib.Add(kSymField, u"Z", u"integer", own, 3);
  struct Case {
    bool libScanned;
    const char16_t* name;
    const char16_t* found;  // "" for nothing
  };
  for (const Case& c : {Case{true, u"z", u"Z"}, Case{true, u"x", u"X"}, Case{false, u"z", u""},
                        Case{false, u"X", u"X"}}) {
    SCOPED_TRACE(std::string(c.libScanned ? "lib.vh scanned: " : "main.vexa only: ") + U8(c.name));
    SymbolDb db;
    SymbolDb_AddFile(db, main.r);
    if (c.libScanned) SymbolDb_AddFile(db, lib.r);
    EXPECT_EQ(std::u16string(SymbolDb_Name(db, SymbolDb_Resolve(db, c.name, kMain, 11, u""))), c.found);
  }
}

TEST(SymbolStoreTest, AFileIsKnownThroughAnotherFilesScan) {
  RecordBuilder b(kMain);
  b.Add(kSymSub, u"FromLib", u"", -1, 3, 0, 0, 0, kLib);
  SymbolDb db;
  SymbolDb_AddFile(db, b.r);
  EXPECT_TRUE(SymbolDb_KnowsFile(db, kMain));
  EXPECT_TRUE(SymbolDb_KnowsFile(db, kLib));
  EXPECT_FALSE(SymbolDb_KnowsFile(db, u"/proj/LIB.VH"));
  EXPECT_FALSE(SymbolDb_KnowsFile(db, u"/proj/none.vexa"));
}

TEST(SymbolStoreTest, QualifiedNamesCarryTypesAndNamespaces) {
  RecordBuilder b(u"/q.vexa");
  const int32_t geo = b.Add(kSymNamespace, u"Geo");
  const int32_t shape = b.Add(kSymType, u"Shape", u"", geo);
  const int32_t area = b.Add(kSymFunction, u"Area", u"double", shape);
  const int32_t local = b.Add(kSymVar, u"t", u"", area);
  SymbolDb db;
  SymbolDb_AddFile(db, b.r);
  EXPECT_EQ(SymbolDb_QualifiedName(db, {0, area}), u"Geo.Shape.Area");
  EXPECT_EQ(SymbolDb_QualifiedName(db, {0, local}), u"t");
}

TEST(ResolveTest, ScopesRankLocalsThenMembersThenEverythingElse) {
  SymbolDb db = SampleDb();
  auto at = [&](const std::u16string& name, int32_t line, const std::u16string& q = u"") {
    const SymbolEntry* e = SymbolDb_GetEntry(db, SymbolDb_Resolve(db, name, kMain, line, q));
    return e ? e->kind * 1000 + e->line : -1;
  };
  EXPECT_EQ(at(u"x", 12), kSymParam * 1000 + 10) << "a parameter hides the global";
  EXPECT_EQ(at(u"X", 50), kSymVar * 1000 + 8) << "outside every body the global is found";
  EXPECT_EQ(at(u"x", 22), kSymField * 1000 + 5) << "inside a method its type's field wins";
  EXPECT_EQ(at(u"id", 22), kSymField * 1000 + 2) << "also an inherited one";
  EXPECT_EQ(at(u"id", 50), -1) << "fields are never global";
  EXPECT_EQ(at(u"scratch", 50), -1) << "members are never global";
  EXPECT_EQ(at(u"x", 50, u"pt"), kSymField * 1000 + 5) << "a member of the qualifier's type";
  EXPECT_EQ(at(u"dist", 50, u"geo"), kSymFunction * 1000 + 31) << "a child of a namespace";
}

TEST(ResolveTest, AnImplementationWinsAndTheCurrentFileBreaksTies) {
  RecordBuilder lib(kLib), main(kMain), other(u"/proj/other.vexa");
  lib.Add(kSymFunction, u"Calc", u"integer", -1, 1);
  main.Add(kSymFunction, u"Calc", u"integer", -1, 1, 0, 0, 0, kLib);
  main.Add(kSymFunction, u"Calc", u"integer", -1, 9, 9, 12);
  other.Add(kSymSub, u"Both", u"", -1, 1);
  other.Add(kSymSub, u"Both", u"", -1, 5);
  SymbolDb db;
  SymbolDb_AddFile(db, lib.r);
  SymbolDb_AddFile(db, main.r);
  SymbolDb_AddFile(db, other.r);
  EXPECT_EQ(SymbolDb_Resolve(db, u"calc", kMain, 1, u""), (SymbolRef{1, 1}));
  EXPECT_EQ(SymbolDb_Resolve(db, u"calc", u"/proj/x.vexa", 1, u""), (SymbolRef{1, 1}));
  EXPECT_EQ(SymbolDb_Resolve(db, u"both", kMain, 1, u""), (SymbolRef{2, 0}));
}

// Two programs open, each including a lib.vh of its own that declares
// Draw: a call in either main goes to its own lib's Draw, whichever
// program's scan came first; a file scanned by neither takes the first.
TEST(ResolveTest, ACallGoesToTheDeclarationItsOwnFilesScanLists) {
  const std::u16string mainA = u"/a/main.vexa", libA = u"/a/lib.vh", mainB = u"/b/main.vexa", libB = u"/b/lib.vh";
  RecordBuilder a(mainA), b(mainB);
  a.Add(kSymSub, u"Draw", u"", -1, 5, 5, 7, 0, libA);
  a.Add(kSymSub, u"Main", u"", -1, 2, 2, 4);
  b.Add(kSymSub, u"Main", u"", -1, 2, 2, 4);
  b.Add(kSymSub, u"DRAW", u"", -1, 3, 3, 4, 0, libB);
  SymbolDb db;
  SymbolDb_AddFile(db, a.r);
  SymbolDb_AddFile(db, b.r);
  EXPECT_EQ(SymbolDb_Resolve(db, u"draw", mainA, 3, u""), (SymbolRef{0, 0}));
  EXPECT_EQ(SymbolDb_Resolve(db, u"draw", mainB, 3, u""), (SymbolRef{1, 1}));
  EXPECT_EQ(SymbolDb_Resolve(db, u"Draw", u"/c/main.vexa", 3, u""), (SymbolRef{0, 0}));
  // The ranks above the tie stand: an implementation another program's
  // scan lists beats a declaration the file's own scan lists.
  RecordBuilder c(u"/c/main.vexa");
  c.Add(kSymSub, u"Draw", u"", -1, 1, 0, 0, 0, u"/c/lib.vh");
  SymbolDb_AddFile(db, c.r);
  EXPECT_EQ(SymbolDb_Resolve(db, u"Draw", u"/c/main.vexa", 3, u""), (SymbolRef{0, 0}));
}

// A bare name outside a type's methods is the global of that name, even
// one only declared in another file, before the method of the current
// file's type; a method is still found when no global has the name, and
// inside the type's methods it is the method.
TEST(ResolveTest, ABareNameIsAGlobalBeforeAMethodOfTheSameName) {
  RecordBuilder lib(kLib), main(kMain);
  lib.Add(kSymSub, u"Move", u"", -1, 3);
  const int32_t spot = main.Add(kSymType, u"Spot", u"", -1, 1);
  main.Add(kSymSub, u"Move", u"", spot, 10, 10, 12);
  main.Add(kSymSub, u"Turn", u"", spot, 14, 14, 16);
  main.Add(kSymSub, u"Main", u"", -1, 20, 20, 25);
  SymbolDb db;
  SymbolDb_AddFile(db, lib.r);
  SymbolDb_AddFile(db, main.r);
  struct Case {
    const char16_t* name;
    int32_t line;
    SymbolRef expected;
  } cases[] = {
      {u"move", 22, {0, 0}},
      {u"MOVE", 30, {0, 0}},
      {u"Move", 15, {1, 1}},
      {u"turn", 22, {1, 2}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(SymbolDb_Resolve(db, c.name, kMain, c.line, u""), c.expected)
        << std::string(c.name, c.name + std::char_traits<char16_t>::length(c.name)) << " at " << c.line;
}

// main.vexa read lib.vh from the disk; lib.vh's own scan is of its text
// with five lines added above everything. Each declaration found through
// main.vexa is the same one in lib.vh's record: a declaration stays a
// declaration, the second overload the second, a method its type's.
TEST(ResolveTest, TheDeclaringFilesOwnScanPlacesItsDeclarations) {
  RecordBuilder main(kMain), lib(kLib);
  auto fill = [](RecordBuilder& b, int32_t shift, const std::u16string& file) {
    b.Add(kSymSub, u"Draw", u"", -1, 1 + shift, 0, 0, 0, file);
    b.Add(kSymSub, u"Draw", u"", -1, 3 + shift, 3 + shift, 4 + shift, 0, file);
    b.Add(kSymSub, u"Draw", u"", -1, 6 + shift, 6 + shift, 7 + shift, 0, file);
    const int32_t shape = b.Add(kSymType, u"Shape", u"", -1, 9 + shift, 0, 0, 0, file);
    b.Add(kSymSub, u"Draw", u"", shape, 10 + shift, 0, 0, kSymFlagMember, file);
  };
  main.Add(kSymSub, u"Main", u"", -1, 2, 2, 5);
  fill(main, 0, kLib);
  fill(lib, 5, kLib);
  lib.Add(kSymSub, u"Fresh", u"", -1, 20, 20, 21);
  SymbolDb db;
  SymbolDb_AddFile(db, main.r);
  SymbolDb_AddFile(db, lib.r);
  const struct {
    SymbolRef from;
    int32_t line;  // of the entry given back
  } cases[] = {
      {{0, 1}, 6}, {{0, 2}, 8}, {{0, 3}, 11}, {{0, 4}, 14}, {{0, 5}, 15},
      {{0, 0}, 2},   // main.vexa's own sub stays
      {{1, 5}, 20},  // already lib.vh's own
  };
  for (const auto& c : cases) {
    const SymbolEntry* e = SymbolDb_GetEntry(db, SymbolDb_OwnScanOf(db, c.from));
    ASSERT_NE(e, nullptr) << c.from.symbol;
    EXPECT_EQ(e->line, c.line) << c.from.file << "/" << c.from.symbol;
  }
  // A declaration the declaring file no longer has keeps its place.
  RecordBuilder renamed(kLib);
  renamed.Add(kSymSub, u"Paint", u"", -1, 1, 1, 2);
  SymbolDb_AddFile(db, renamed.r);
  EXPECT_EQ(SymbolDb_OwnScanOf(db, {0, 2}), (SymbolRef{0, 2}));
  EXPECT_EQ(SymbolDb_OwnScanOf(db, kNoSymbol), kNoSymbol);
}

TEST(ResolveTest, MemberChainsParseBackwards) {
  struct Case {
    std::u16string text;
    std::vector<std::u16string> chain;
  } cases[] = {
      {u"x = foo.bar(1, 2)[i].baz", {u"foo", u"bar()[]", u"baz"}},
      {u"foo.bar(\")[\")[i].baz", {u"foo", u"bar()[]", u"baz"}},
      {u"(a + b)", {}},
      {u"p->next->val", {u"p", u"next", u"val"}},
      {u"a b.c", {u"b", u"c"}},
      {u"a . b", {u"b"}},
      {u".x", {}},
      {u"", {}},
      {u"call(\"x)", {}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ParseMemberChain(c.text), c.chain) << std::string(c.text.begin(), c.text.end());
  // Asked for, a chain after a lone "." comes back with the dot's place.
  struct LoneCase {
    std::u16string text;
    std::vector<std::u16string> chain;
    size_t dot;
  } lone[] = {
      {u".x", {u"x"}, 0},
      {u"  .Origin.X", {u"Origin", u"X"}, 2},
      {u"Print .items(2).Y", {u"items()", u"Y"}, 6},
      {u"s.Origin.X", {u"s", u"Origin", u"X"}, std::u16string::npos},
      {u"f().x", {u"f()", u"x"}, std::u16string::npos},
      {u"a . b", {u"b"}, std::u16string::npos},
  };
  for (const LoneCase& c : lone) {
    size_t dot = 0;
    EXPECT_EQ(ParseMemberChain(c.text, &dot), c.chain) << std::string(c.text.begin(), c.text.end());
    EXPECT_EQ(dot, c.dot) << std::string(c.text.begin(), c.text.end());
  }
  std::u16string id, suffix;
  SplitBracketSuffix(u"bar()[]", id, suffix);
  EXPECT_EQ(id, u"bar");
  EXPECT_EQ(suffix, u"()[]");
}

TEST(ResolveTest, ChainsFollowMemberTypesAndIndexers) {
  RecordBuilder b(kMain);
  const int32_t node = b.Add(kSymType, u"Node");
  b.Add(kSymField, u"next", u"Node ptr", node);
  b.Add(kSymField, u"val", u"integer", node);
  b.Add(kSymField, u"blank", u"", node);
  const int32_t list = b.Add(kSymType, u"NodeList");
  b.Add(kSymFunction, u"[]", u"Node", list);
  b.Add(kSymVar, u"head", u"Node ptr");
  b.Add(kSymVar, u"items", u"NodeList");
  SymbolDb db;
  SymbolDb_AddFile(db, b.r);
  EXPECT_EQ(SymbolDb_ResolveChain(db, {u"head", u"next", u"next"}, kMain, 1), (SymbolRef{0, node}));
  EXPECT_EQ(SymbolDb_ResolveChain(db, {u"items[]", u"next"}, kMain, 1), (SymbolRef{0, node}));
  EXPECT_FALSE(SymbolRef_IsValid(SymbolDb_ResolveChain(db, {u"head", u"blank"}, kMain, 1)));
  EXPECT_FALSE(SymbolRef_IsValid(SymbolDb_ResolveChain(db, {u"head[]"}, kMain, 1)));
  EXPECT_EQ(Names(SymbolDb_ChainCompletions(db, {u"items[]"}, kMain, 1)),
            (std::vector<std::u16string>{u"blank", u"next", u"val"}));
}

TEST(ResolveTest, ProperCasePathMatchesFolderEntriesWithoutCase) {
  const std::string dir = ::testing::TempDir() + "propercase/Sub";
  ASSERT_TRUE(CreateDirAll(dir));
  std::ofstream(dir + "/File.vexa") << "x\n";
  const std::u16string exact(dir.begin(), dir.end());
  EXPECT_EQ(ProperCasePath(exact + u"/File.vexa"), exact + u"/File.vexa");
  std::string lower = ::testing::TempDir() + "propercase/sub/file.vexa";
  EXPECT_EQ(ProperCasePath(std::u16string(lower.begin(), lower.end())), exact + u"/File.vexa");
  std::string missing = ::testing::TempDir() + "propercase/none/file.vexa";
  EXPECT_EQ(ProperCasePath(std::u16string(missing.begin(), missing.end())), u"");
}

TEST(CompletionTest, ListsAreUniqueAndSortedWithoutCase) {
  std::vector<SymbolCompletion> items;
  for (const char16_t* name : {u"gamma", u"Print", u"alpha", u"PRINT", u"Beta"}) {
    SymbolCompletion item;
    item.name = name;
    items.push_back(item);
  }
  EXPECT_EQ(Names(SortCompletionItems(items)), (std::vector<std::u16string>{u"alpha", u"Beta", u"gamma", u"Print"}));
}

TEST(CompletionTest, PrefixCompletionOffersTheScopeAtTheLine) {
  SymbolDb db = SampleDb();
  EXPECT_EQ(Names(SymbolDb_PrefixCompletions(db, u"", kMain, 12)),
            (std::vector<std::u16string>{u"Base", u"Draw", u"Geo", u"opt", u"pt", u"s", u"Shape", u"x"}));
  EXPECT_EQ(Names(SymbolDb_PrefixCompletions(db, u"S", kMain, 50)), (std::vector<std::u16string>{u"Shape"}));
  const auto inMethod = Names(SymbolDb_PrefixCompletions(db, u"", kMain, 22));
  EXPECT_EQ(std::count(inMethod.begin(), inMethod.end(), u"this"), 0) << "the implicit this is never offered";
  EXPECT_EQ(std::count(inMethod.begin(), inMethod.end(), u"scratch"), 1);
  const auto draw = SymbolDb_PrefixCompletions(db, u"dr", kMain, 50);
  ASSERT_EQ(draw.size(), 1u);
  EXPECT_TRUE(draw[0].hasParams);
}

TEST(CompletionTest, MemberCompletionAfterValuesPointersAndNamespaces) {
  SymbolDb db = SampleDb();
  EXPECT_EQ(Names(SymbolDb_ChainCompletions(db, ParseMemberChain(u"pt"), kMain, 50)),
            (std::vector<std::u16string>{u"Area", u"id", u"next", u"x"}));
  EXPECT_EQ(Names(SymbolDb_ChainCompletions(db, ParseMemberChain(u"pt.next"), kMain, 50)),
            (std::vector<std::u16string>{u"Area", u"id", u"next", u"x"}))
      << "a pointer's members are its type's";
  EXPECT_EQ(Names(SymbolDb_ChainCompletions(db, ParseMemberChain(u"geo"), kMain, 50)),
            (std::vector<std::u16string>{u"Dist"}));
  const auto area = SymbolDb_MemberCompletions(db, u"pt", kMain, 50, u"");
  EXPECT_FALSE(area[0].hasParams) << "the implicit this is not a parameter";
  EXPECT_TRUE(SymbolDb_ChainCompletions(db, {}, kMain, 50).empty());
}

// An enum's name before "." holds its values: Colors.Red is the value Red
// of Colors, and "Colors." offers the values; a variable of the enum type
// has no members to offer.
TEST(CompletionTest, AnEnumsNameBeforeADotOffersItsValues) {
  RecordBuilder b(kMain);
  const int32_t colors = b.Add(kSymEnum, u"Colors", u"", -1, 1);
  b.Add(kSymEnumVal, u"Red", u"Colors", colors, 2);
  b.Add(kSymEnumVal, u"Green", u"Colors", colors, 3);
  b.Add(kSymVar, u"Red", u"integer", -1, 5);
  b.Add(kSymVar, u"c", u"Colors", -1, 6);
  SymbolDb db;
  SymbolDb_AddFile(db, b.r);
  const SymbolEntry* red = SymbolDb_GetEntry(db, SymbolDb_Resolve(db, u"RED", kMain, 9, u"colors"));
  ASSERT_NE(red, nullptr);
  EXPECT_EQ(red->kind, kSymEnumVal);
  EXPECT_EQ(red->line, 2);
  EXPECT_FALSE(SymbolRef_IsValid(SymbolDb_Resolve(db, u"Blue", kMain, 9, u"Colors")));
  EXPECT_EQ(Names(SymbolDb_ChainCompletions(db, ParseMemberChain(u"COLORS"), kMain, 9)),
            (std::vector<std::u16string>{u"Green", u"Red"}));
  EXPECT_TRUE(SymbolDb_ChainCompletions(db, ParseMemberChain(u"c"), kMain, 9).empty());
}

TEST(CompletionTest, TypeNamesSkipInstances) {
  RecordBuilder b(kMain);
  b.Add(kSymType, u"Point");
  b.Add(kSymEnum, u"Pen");
  b.Add(kSymTypedef, u"PHandle");
  b.Add(kSymType, u"Pair( of integer )", u"", -1, 1, 0, 0, kSymFlagInstance);
  b.Add(kSymVar, u"pv");
  SymbolDb db;
  SymbolDb_AddFile(db, b.r);
  EXPECT_EQ(Names(SymbolDb_TypeNameCompletions(db, u"p")),
            (std::vector<std::u16string>{u"Pen", u"PHandle", u"Point"}));
}

// main.vexa's scan read lib.vh from the disk, where a type is still named
// Point; lib.vh's own record, when it has one, follows its tab, where the
// type has become Place. The type names after "as" come from that record.
TEST(CompletionTest, TypeNamesOfAFileWithARecordComeFromThatRecord) {
  RecordBuilder main(kMain);
  main.Add(kSymType, u"Point", u"", -1, 1, 0, 0, 0, kLib);
  main.Add(kSymType, u"Pane", u"", -1, 3);
  RecordBuilder lib(kLib);
  lib.Add(kSymType, u"Place", u"", -1, 1);
  for (const bool libScanned : {false, true}) {
    SCOPED_TRACE(libScanned ? "lib.vh scanned on its own" : "main.vexa only");
    SymbolDb db;
    SymbolDb_AddFile(db, main.r);
    if (libScanned) SymbolDb_AddFile(db, lib.r);
    EXPECT_EQ(Names(SymbolDb_TypeNameCompletions(db, u"p")),
              libScanned ? (std::vector<std::u16string>{u"Pane", u"Place"})
                         : (std::vector<std::u16string>{u"Pane", u"Point"}));
  }
}

// A variable of lib.vh whose type its tab changed from Point to Size:
// main.vexa's scan read the disk's lib.vh, lib.vh's own record follows the
// tab. The members after "origin." are those of the type the tab gives.
TEST(CompletionTest, MembersFollowTheTypeAVariablesOwnFileGivesIt) {
  auto addLib = [](RecordBuilder& b, const char16_t* originType) {
    const int32_t point = b.Add(kSymType, u"Point", u"", -1, 1, 0, 0, 0, kLib);
    b.Add(kSymField, u"x", u"integer", point, 2, 0, 0, 0, kLib);
    const int32_t size = b.Add(kSymType, u"Size", u"", -1, 4, 0, 0, 0, kLib);
    b.Add(kSymField, u"w", u"integer", size, 5, 0, 0, 0, kLib);
    b.Add(kSymVar, u"origin", originType, -1, 7, 0, 0, 0, kLib);
  };
  RecordBuilder main(kMain);
  addLib(main, u"Point");
  main.Add(kSymSub, u"Main", u"", -1, 2, 2, 4);
  RecordBuilder lib(kLib);
  addLib(lib, u"Size");
  for (const bool libScanned : {false, true}) {
    SCOPED_TRACE(libScanned ? "lib.vh scanned on its own" : "main.vexa only");
    SymbolDb db;
    SymbolDb_AddFile(db, main.r);
    if (libScanned) SymbolDb_AddFile(db, lib.r);
    const std::vector<std::u16string> members{libScanned ? u"w" : u"x"};
    EXPECT_EQ(Names(SymbolDb_ChainCompletions(db, ParseMemberChain(u"origin"), kMain, 3)), members);
    EXPECT_EQ(Names(SymbolDb_ChainCompletions(db, ParseMemberChain(u"ORIGIN"), kLib, 9)), members);
  }
}

TEST(CallTipTest, SignaturesOfUserProcedures) {
  SymbolDb db = SampleDb();
  EXPECT_EQ(SymbolDb_CallTip(db, u"draw", u"", kMain, 50), u"Draw(byref x as Integer, [opt as String])");
  EXPECT_EQ(SymbolDb_CallTip(db, u"area", u"pt", kMain, 50), u"Area() as double");
  EXPECT_EQ(SymbolDb_CallTip(db, u"pt", u"", kMain, 50), u"");
}

TEST(CallTipTest, WrapSignatureBreaksLongArgumentLists) {
  const std::u16string head = u"LongProcedureName(";
  const std::u16string args = u"a as Integer, second(1, 2) as Double, c as String";
  const std::u16string sig = head + std::u16string(75 - head.size() - args.size() - 1, u'x') + args + u")";
  ASSERT_EQ(sig.size(), 75u);
  const std::u16string wrapped = WrapSignature(sig);
  EXPECT_EQ(std::count(wrapped.begin(), wrapped.end(), u'\n'), 4) << "head, three arguments, closing line";
  EXPECT_NE(wrapped.find(u"  second(1, 2) as Double, _\n"), std::u16string::npos);
  EXPECT_EQ(wrapped.substr(wrapped.size() - 1), u")");
  EXPECT_EQ(WrapSignature(sig.substr(1)), sig.substr(1)) << "74 characters stay on one line";
  EXPECT_EQ(WrapSignature(u"A  (b,   c)"), u"A (b, c)");
}

TEST(CallTipTest, CodeTipsAreKeyedWithoutCase) {
  CodeTipTable t;
  CodeTips_Load(t, u"' comment=no\r\n=skipped\nmid = Mid(str, start [,n])\nABS=Abs(number)\nabs=Abs(x)\n");
  EXPECT_EQ(CodeTips_Get(t, u"Mid"), u"Mid(str, start [,n])");
  EXPECT_EQ(CodeTips_Get(t, u"abs"), u"Abs(x)");
  EXPECT_EQ(CodeTips_Get(t, u"' comment"), u"");
  EXPECT_EQ(t.tips.size(), 2u);
  EXPECT_TRUE(SignatureHasArguments(u"Abs(number)"));
  EXPECT_FALSE(SignatureHasArguments(u"Timer( )"));
  EXPECT_FALSE(SignatureHasArguments(u"Beep"));
}

TEST(SymbolListTest, DefinitionsAreListedOnceByImplementation) {
  RecordBuilder main(kMain), lib(kLib);
  main.Add(kSymSub, u"Shared", u"", -1, 3, 0, 0, 0, kLib);
  main.Add(kSymSub, u"Shared", u"", -1, 7, 7, 9);
  main.Add(kSymSub, u"OnlyDeclared", u"", -1, 4, 0, 0, 0, kLib);
  main.Add(kSymType, u"Nowhere", u"", -1, 0);
  main.Add(kSymSub, u"Early", u"", -1, 2, 2, 4);
  lib.Add(kSymSub, u"Shared", u"", -1, 7, 7, 9, 0, kMain);
  SymbolDb db;
  SymbolDb_AddFile(db, main.r);
  SymbolDb_AddFile(db, lib.r);
  EXPECT_EQ(Names(db, SymbolDb_AllDefinitions(db)), (std::vector<std::u16string>{u"Shared", u"Early"}));
  EXPECT_EQ(Names(db, SymbolDb_ProceduresInFile(db, kMain)), (std::vector<std::u16string>{u"Early", u"Shared"}));
  EXPECT_TRUE(SymbolDb_ProceduresInFile(db, u"/PROJ/MAIN.VEXA").empty());
}

// lib.vh read from the disk by main.vexa's scan, and scanned on its own
// from its tab with lines added above its subs: each sub is listed once,
// where the tab has it; a file without a record of its own is listed from
// the scan that read it.
TEST(SymbolListTest, AFileWithItsOwnScanIsListedFromIt) {
  RecordBuilder main(kMain), lib(kLib);
  main.Add(kSymSub, u"Main", u"", -1, 2, 2, 4);
  main.Add(kSymSub, u"Draw", u"", -1, 1, 1, 3, 0, kLib);
  main.Add(kSymType, u"Shape", u"", -1, 5, 0, 0, 0, kLib);
  main.Add(kSymSub, u"Helper", u"", -1, 1, 1, 2, 0, u"/proj/util.vh");
  lib.Add(kSymSub, u"Draw", u"", -1, 6, 6, 8);
  lib.Add(kSymType, u"Shape", u"", -1, 10);
  SymbolDb db;
  SymbolDb_AddFile(db, main.r);
  SymbolDb_AddFile(db, lib.r);
  std::vector<std::u16string> listed;
  for (SymbolRef ref : SymbolDb_AllDefinitions(db))
    listed.push_back(std::u16string(SymbolDb_Name(db, ref)) + u":" + U16(std::to_string(SymbolDb_GetEntry(db, ref)->line)));
  EXPECT_EQ(listed, (std::vector<std::u16string>{u"Main:2", u"Helper:1", u"Draw:6", u"Shape:10"}));
  const std::vector<SymbolRef> procs = SymbolDb_ProceduresInFile(db, kLib);
  ASSERT_EQ(procs.size(), 1u);
  EXPECT_EQ(SymbolDb_GetEntry(db, procs[0])->bodyStart, 6);
}

// A form's module read by two scans: the code half's own, which reads the
// generated half beside it, and that of the main file importing the module,
// which sees its declarations inside the module's namespace. Each is listed
// once under the name its own module gives it, whichever scan came in first.
TEST(SymbolListTest, AModulesDeclarationsAreNamedAsTheModuleSeesThemInEitherScanOrder) {
  const std::u16string code = u"/proj/frmW/frmW.vexa", design = u"/proj/frmW/frmW.design.vexa";
  RecordBuilder main(kMain), half(code);
  const int32_t ns = main.Add(kSymNamespace, u"frmW", u"", -1, 1);
  const int32_t seenForm = main.Add(kSymType, u"Form", u"", ns, 3, 0, 0, 0, design);
  main.Add(kSymSub, u"Build", u"", seenForm, 9, 9, 12, 0, design);
  main.Add(kSymSub, u"Go_Click", u"", seenForm, 5, 5, 7, 0, code);
  main.Add(kSymSub, u"Start", u"", -1, 2, 2, 4);
  const int32_t form = half.Add(kSymType, u"Form", u"", -1, 3, 0, 0, 0, design);
  half.Add(kSymSub, u"Build", u"", form, 9, 9, 12, 0, design);
  half.Add(kSymSub, u"Go_Click", u"", form, 5, 5, 7);
  const std::vector<std::u16string> want{u"Form", u"Form.Build", u"Form.Go_Click", u"Start"};
  for (const bool mainFirst : {true, false}) {
    SymbolDb db;
    SymbolDb_AddFile(db, mainFirst ? main.r : half.r);
    SymbolDb_AddFile(db, mainFirst ? half.r : main.r);
    std::vector<std::u16string> names;
    for (SymbolRef ref : SymbolDb_AllDefinitions(db)) names.push_back(SymbolDb_QualifiedName(db, ref));
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, want) << (mainFirst ? "the main file's scan first" : "the code half's scan first");
    ASSERT_EQ(SymbolDb_ProceduresInFile(db, code).size(), 1u);
    EXPECT_EQ(SymbolDb_QualifiedName(db, SymbolDb_ProceduresInFile(db, code)[0]), u"Form.Go_Click");
  }
}

TEST(SymbolListTest, BindableFieldsAndArrayElements) {
  RecordBuilder b(kMain);
  const int32_t addr = b.Add(kSymType, u"Address");
  b.Add(kSymField, u"street", u"string", addr);
  b.Add(kSymField, u"city", u"string", addr);
  const int32_t cust = b.Add(kSymType, u"Customer");
  b.Add(kSymField, u"name", u"string", cust);
  b.Add(kSymField, u"x", u"Integer ptr", cust);
  b.Add(kSymField, u"buf", u"ZString pointer", cust);
  b.Add(kSymField, u"count", u"integer", cust, 1, 0, 0, kSymFlagShared);
  b.Add(kSymField, u"addr", u"Address", cust);
  b.Add(kSymField, u"self", u"Customer", cust);
  b.Add(kSymField, u"orders", u"Array( of Order )", cust);
  SymbolDb db;
  SymbolDb_AddFile(db, b.r);
  EXPECT_EQ(SymbolDb_BindableFields(db, u"shop.Customer"),
            (std::vector<std::u16string>{u"name", u"addr", u"addr.street", u"addr.city", u"self", u"orders"}));
  EXPECT_EQ(SymbolDb_ArrayElementType(db, u"Customer", u"orders"), u"Order");
  EXPECT_EQ(SymbolDb_ArrayElementType(db, u"Customer", u""), u"");
  EXPECT_EQ(SymbolDb_ArrayElementType(db, u"Customer", u"addr.street"), u"");
}

}  // namespace symboldb_test
}  // namespace vx
