// The parser's cursor discipline, error recovery, limits and the mended
// faults (DO flags, ON ERROR GOTO numbers, folding, member assignments).
#include <gtest/gtest.h>

#include <climits>
#include <type_traits>
#include <string>

#include "src/pp/preprocessor.h"
#include "tests/src/parse/parse_fixture.h"
#include "tests/symbols/program_table.h"

namespace vexa::testing {
namespace parser_test {

std::string Repeat(const std::string& s, int n) {
  std::string out;
  out.reserve(s.size() * static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) out += s;
  return out;
}

TEST(SyntaxTree, FreshTreeAndKindTables) {
  SyntaxTree t;
  InitSyntaxTree(t);
  EXPECT_EQ(NodeCount(t), 0);
  EXPECT_EQ(NodeKindAt(t, 0), 0);
  EXPECT_EQ(NodeOffsetAt(t, 0), 0u);
  EXPECT_EQ(NodeKindAt(t, 1), 0);
  EXPECT_STREQ(NodeKindName(74), "?");
  EXPECT_STREQ(NodeKindName(0), "?");
  EXPECT_STREQ(NodeKindName(N_INTERFACE), "N_INTERFACE");
  EXPECT_EQ(NodeKindClass(74), 0);
  EXPECT_EQ(NodeKindClass(N_TYPEREF), 1);
  EXPECT_EQ(NodeKindClass(N_BLOCK), 2);
  EXPECT_EQ(NodeKindClass(N_ERROR_STMT), 2);
  EXPECT_EQ(NodeKindClass(N_MODULE), 3);
  EXPECT_EQ(CallingConventionOfFlags(0x180), 1);
  EXPECT_EQ(CallingConventionOfFlags(0x300), 2);
  EXPECT_STREQ(CallingConventionName(3), "pascal");
  EXPECT_STREQ(CallingConventionName(7), "");
}

TEST(SyntaxTree, LookupsFindTheLatestTuple) {
  SyntaxTree t;
  InitSyntaxTree(t);
  RecordTokenSpan(t, 5, 1, 2);
  int32_t first = 0, last = 0;
  ASSERT_TRUE(LookupTokenSpan(t, 5, first, last));
  EXPECT_EQ(first, 1);
  RecordTokenSpan(t, 5, 3, 4);
  RecordTokenSpan(t, 0, 3, 4);  // node 0 records nothing
  RecordTokenSpan(t, 6, 4, 3);  // last before first records nothing
  ASSERT_TRUE(LookupTokenSpan(t, 5, first, last));
  EXPECT_EQ(first, 3);
  EXPECT_EQ(last, 4);
  EXPECT_FALSE(LookupTokenSpan(t, 6, first, last));
  EXPECT_FALSE(LookupTokenSpan(t, 0, first, last));
  RecordDerive(t, 7, 8, 9);
  int32_t b = 0;
  EXPECT_EQ(LookupDerive(t, 7, b), 8);
  EXPECT_EQ(b, 9);
  EXPECT_EQ(AstAttrLookup(t, 7), 0);
}

// Declaration records are kept in 16-byte slots when at most three of
// their 32-bit fields are set, whole otherwise; every field reads back as
// written whichever way it went in, and a rewrite may move a record either
// way.
TEST(SyntaxTree, DeclRecordsReadBackWhateverTheirShape) {
  auto rec = [](std::initializer_list<std::pair<unsigned, uint32_t>> fields, uint16_t op) {
    DeclRecord d;
    d.op = op;
    for (auto [f, v] : fields) *DeclFieldAt(d, f) = v;
    return d;
  };
  auto same = [](const DeclRecord& x, const DeclRecord& y) {
    return x.name == y.name && x.a == y.a && x.b == y.b && x.c == y.c && x.start == y.start && x.count == y.count &&
           x.op == y.op && x.declFlags == y.declFlags && x.extra == y.extra && x.qualifier == y.qualifier &&
           x.extra2 == y.extra2;
  };
  const std::vector<DeclRecord> cases = {
      rec({}, 0),
      rec({}, 0xFFFF),
      rec({{0, 7}}, 12),                                        // a type reference: name and op
      rec({{9, 0xFFFFFFFFu}, {6, 0x80000000u}, {8, 1}}, 3),     // the last fields, high bits set
      rec({{1, static_cast<uint32_t>(-5)}, {2, 9}, {3, 4}}, 0),  // three: still a slot
      rec({{0, 1}, {1, 2}, {2, 3}, {9, 4}}, 5),                 // four (a DIM with a value): still a slot
      rec({{0, 1}, {1, 2}, {2, 3}, {6, 4}, {9, 5}}, 5),         // five: whole
      rec({{0, 1}, {1, 2}, {2, 3}, {3, 4}, {4, 5}, {5, 6}, {6, 7}, {7, 8}, {8, 9}, {9, 10}}, 11),
  };
  SyntaxTree t;
  InitSyntaxTree(t);
  for (const DeclRecord& d : cases) AstPushDecl(t, d);
  EXPECT_EQ(t.wideDecls.size(), 2u);
  for (size_t i = 0; i < cases.size(); ++i) EXPECT_TRUE(same(DeclAt(t, static_cast<int32_t>(i)), cases[i])) << i;
  // Narrow to wide, wide to narrow (the record stays in the wide list), and
  // an editor that stores once.
  SetDeclAt(t, 2, cases[7]);
  EXPECT_TRUE(same(DeclAt(t, 2), cases[7]));
  SetDeclAt(t, 6, cases[2]);
  EXPECT_TRUE(same(DeclAt(t, 6), cases[2]));
  EXPECT_EQ(t.wideDecls.size(), 3u);
  AstPushNode(t, AstNode{N_VAR, 0, 1, 0});
  const int32_t node = NodeCount(t);
  {
    DeclEditor e(t, node);
    e->start = 40;
    e->count = 2;
    EXPECT_EQ(DeclOfNode(t, node).start, 0);  // not stored yet
    e.Store();
    EXPECT_FALSE(e);
    EXPECT_EQ(DeclOfNode(t, node).start, 40);
    SetDeclOfNode(t, node, cases[4]);
  }
  EXPECT_TRUE(same(DeclOfNode(t, node), cases[4]));  // the stored editor wrote nothing more
}

// A large unit's record lists take their blocks as records arrive, never
// ahead from the size of the text: blocks taken ahead and left unused were
// megabytes resident through the whole front end. The item pool, one
// contiguous list, is still reserved for the text, so filling it copies
// nothing.
TEST(SyntaxTree, RecordListsTakeNoBlocksAheadOfTheirRecords) {
  ParseRun run;
  std::string text;
  for (int i = 0; i < 3000; ++i)
    text += "dim v" + std::to_string(i) + " as integer = " + std::to_string(i) + " * 3 + 7  ' line\n";
  run.Parse(text);
  EXPECT_EQ(run.diags.errorCount, 0);
  const SyntaxTree& t = run.tree;
  ASSERT_GE(t.nodes.size(), 3000u * 8);
  const auto within = [](const auto& list, const char* name) {
    using List = std::decay_t<decltype(list)>;
    EXPECT_LT(list.capacity() - list.size(), List::kBlockSize) << name << ": " << list.size() << " records in room for "
                                                                << list.capacity();
  };
  within(t.nodes, "nodes");
  within(t.decls, "declarations");
  within(t.idents, "names");
  within(t.binaries, "binary operations");
  within(t.lists, "lists");
  EXPECT_GE(t.items.capacity(), text.size() / 6);
}

// A literal parsed from the unit's tokens reads its value from the run's
// payload table, which later lexing grows (and moves); a literal the passes
// build, or one from a token list of its own (the prelude's, gone once it
// is parsed), keeps a record in the tree.
TEST(SyntaxTree, LiteralsKeepTheirValuesWhereverTheyLive) {
  ParseRun run;
  run.Parse("dim a as integer = 42\ndim b as double = 2.5\ndim c as string = \"hey\"\n");
  std::vector<int32_t> unitLits, preludeLits;
  for (int32_t n = 1; n <= NodeCount(run.tree); ++n) {
    const uint16_t k = NodeKindAt(run.tree, n);
    if (k != N_INT_LIT && k != N_FLOAT_LIT && k != N_STRING_LIT) continue;
    (IsBuiltinOffset(run.sources, static_cast<int32_t>(NodeOffsetAt(run.tree, n))) ? preludeLits : unitLits).push_back(n);
  }
  ASSERT_EQ(unitLits.size(), 3u);
  std::vector<LiteralRecord> prelude;
  for (int32_t n : preludeLits) prelude.push_back(LiteralOfNode(run.tree, n));
  run.payloads.resize(run.payloads.capacity() * 2 + 1000);  // as a later file's lexing would
  EXPECT_EQ(LiteralOfNode(run.tree, unitLits[0]).intValue, 42u);
  EXPECT_EQ(LiteralOfNode(run.tree, unitLits[1]).floatValue, 2.5);
  EXPECT_EQ(LiteralOfNode(run.tree, unitLits[2]).length, 3);
  for (size_t i = 0; i < preludeLits.size(); ++i) {
    const LiteralRecord r = LiteralOfNode(run.tree, preludeLits[i]);
    EXPECT_EQ(r.intValue, prelude[i].intValue);
    EXPECT_EQ(r.length, prelude[i].length);
    EXPECT_EQ(r.value32a, prelude[i].value32a);
  }
  LiteralRecord built{};
  built.intValue = 7;
  const int32_t payload = AstPushLiteral(run.tree, built);
  LiteralRecord back;
  ASSERT_TRUE(LiteralAt(run.tree, payload, back));
  EXPECT_EQ(back.intValue, 7u);
  EXPECT_FALSE(LiteralAt(run.tree, payload - 1, back));
  EXPECT_FALSE(LiteralAt(run.tree, static_cast<int32_t>(run.payloads.size()), back));
}

// The cursor answers from its count of known tokens; a rewrite that makes
// the list shorter or longer must leave the count at the list's length, so
// no index past the end is taken for a token and new ones are seen.
TEST(ParseCursor, KnownTokensFollowASplice) {
  struct Case {
    int32_t from;
    int32_t oldEnd;
    int32_t replacement;
  };
  const Case cases[] = {{2, 8, 1}, {0, 10, 0}, {3, 4, 6}, {5, 5, 2}, {9, 10, 0}};
  for (const Case& c : cases) {
    std::vector<Token> list(10);
    for (size_t k = 0; k < list.size(); ++k) list[k].kind = TK_IDENT;
    Parser p;
    p.tokens = &list;
    ASSERT_TRUE(TokenAvailable(p, 9));
    EXPECT_EQ(p.tokenCount, 10u);
    std::vector<Token> replacement(static_cast<size_t>(c.replacement));
    for (Token& t : replacement) t.kind = TK_INT;
    SyntaxTree tree;
    InitSyntaxTree(tree);
    p.tree = &tree;
    SpliceTokensAt(p, c.from, c.oldEnd, replacement);
    const int32_t size = 10 - (c.oldEnd - c.from) + c.replacement;
    ASSERT_EQ(static_cast<int32_t>(list.size()), size);
    EXPECT_EQ(p.tokenCount, list.size()) << c.from << " " << c.oldEnd;
    EXPECT_FALSE(TokenAvailable(p, size)) << c.from << " " << c.oldEnd;
    if (size > 0) {
      EXPECT_TRUE(TokenAvailable(p, size - 1));
      EXPECT_EQ(KindAtIndex(p, size - 1), c.oldEnd < 10 || c.replacement == 0 ? TK_IDENT : TK_INT);
    }
    EXPECT_FALSE(TokenAvailable(p, -1));
  }
}

TEST(ParseErrors, OneDiagnosticPerStatementAndTheNextStatementStillParses) {
  ParseRun run;
  run.Parse("x = 1 2 3\ny = (1 + ) + (\nz = 4\n");
  EXPECT_EQ(run.Messages(),
            "VXA0420 expected the end of the statement\nVXA0400 expected an expression");
  auto s = run.Statements();
  ASSERT_EQ(s.size(), 3u);
  EXPECT_EQ(run.Kind(s[2]), N_AMBIGUOUS);
  EXPECT_EQ(run.Kind(run.Decl(s[2]).b), N_INT_LIT);
  // The second statement reported once but counted each of its errors.
  EXPECT_EQ(run.parser.errorCount, 3);
  EXPECT_EQ(run.diags.pending.size(), 2u);
}

TEST(ParseErrors, RecoveryCases) {
  struct Case {
    const char* source;
    const char* messages;
    size_t statements;
  } cases[] = {
      {"10 print x\ny = 1", "VXA0944 a line number is not available in the vexa dialect; name the line with a label", 2},
      {"call f\ny = 1", "VXA0409 'CALL' is not available in the vexa dialect", 2},
      {"let x = 1", "VXA0409 'LET' is not available in the vexa dialect", 1},
      {"then\ny = 1", "VXA0408 expected a statement", 2},
      {"asm\n  mov eax, 1\nend asm",
       "VXA0407 inline assembly is not supported; compile that module with the classic compiler", 1},
      {"asm\n\nend asm", "", 1},
      {"end if", "VXA0955 'end if' closes no 'if' block", 1},
      {"while a\n", "VXA0405 expected 'end WHILE'", 1},
      {"select case x\ncase 1\n", "VXA0405 expected 'end SELECT'", 1},
      {"with a\n  x = 1\n", "VXA0405 expected 'end WITH'", 1},
      {"if a then\n  x = 1\n", "VXA0405 expected 'end IF'", 1},
      {"sub s()\n  x = 1\n", "VXA0405 expected 'end SUB'", 1},
      {"function f() as integer\n  return 1\n", "VXA0405 expected 'end FUNCTION'", 1},
      {"type t\n  x as integer\n", "VXA0405 expected 'end TYPE'", 1},
      {"scope\n  x = 1\n", "VXA0405 expected 'end SCOPE'", 1},
      {"enum e\n  a\n", "VXA0405 expected 'end ENUM'", 1},
      {"namespace n\n  dim x as integer\n", "VXA0405 expected 'end NAMESPACE'", 1},
      {"redim box(of integer)(3)", "VXA0401 expected '.'", 1},
      {"x.y = 1 2\nz = 3", "VXA0420 expected the end of the statement", 2},
      {"if a then b = 1\nelse\n", "VXA0408 expected a statement", 2},
      {"select case x\nend select", "VXA0418 'select case' needs at least one 'case'", 1},
      {"select case x\ncase else\ncase else\nend select",
       "VXA0956 a second 'case else' -- a select has one, and it comes last", 1},
      {"for i = 1 to 2\n", "VXA0401 expected 'next'", 1},
      {"do\n  x = 1\n", "VXA0401 expected 'loop'", 1},
      {"do while a\n  x = 1\nend loop\n", "VXA0401 expected 'loop'", 1},
      {"next i, j", "VXA0408 expected a statement", 1},
      {"for each (a) in b\nnext",
       "VXA0412 'for each' with a name list needs at least two names\nVXA0408 expected a statement", 2},
      {"defer\n", "VXA0828 'defer' needs a statement on the same line", 1},
      {"base + 1", "VXA0735 'base' must be followed by '.' or an argument list", 1},
      {"sub f() as integer\nend sub", "VXA0598 a sub has no result type; declare it as a function to return a value", 1},
      {"option base 1", "VXA0409 'OPTION' is not available in the vexa dialect", 1},
      {"resume next", "VXA0409 'RESUME' is not available in the vexa dialect", 1},
      {"On Error Resume Next\ny = 1", "VXA0409 'RESUME' is not available in the vexa dialect", 2},
      {"ON LOCAL ERROR RESUME NEXT\ny = 1", "VXA0409 'RESUME' is not available in the vexa dialect", 2},
      {"On Error Goto\ny = 1", "VXA0406 expected an identifier", 2},
      {"on error goto : y = 1", "VXA0406 expected an identifier", 2},
      {"on error\ny = 1", "VXA0406 expected an identifier", 2},
      {"write #1, a; b", "VXA0420 expected the end of the statement", 1},
      {"sub s() constructor 100\nend sub",
       "VXA0422 a module constructor or destructor priority must be from 101 to 65535", 1},
      {"sub s() destructor 65536\nend sub",
       "VXA0422 a module constructor or destructor priority must be from 101 to 65535", 1},
      // Nothing would pass the argument: such a destructor is never run.
      {"type t\n  x as integer\n  declare destructor(byval k as integer)\nend type",
       "VXA0426 a destructor takes no parameters", 1},
      {"Destructor T(ByVal k As Integer, s As String)\nEnd Destructor", "VXA0426 a destructor takes no parameters", 1},
      {"destructor t()\nend destructor", "", 1},
      // A constructor is never called through a table; a destructor ends
      // its own part of the object, so it cannot lack a body.
      {"type t extends object\n  declare virtual constructor()\nend type",
       "VXA0681 a structor cannot be declared this way", 1},
      {"Type T Extends Object\n  Declare Abstract Destructor()\nEnd Type",
       "VXA0681 a structor cannot be declared this way", 1},
      {"type t extends object\n  declare virtual destructor()\nend type", "", 1},
      // An access word after DECLARE is named, and the declaration read on.
      {"Type T\n  x As Integer\n  Declare Public Sub F()\nEnd Type",
       "VXA0936 'public' is not a procedure modifier; 'declare' takes const, static, virtual or abstract before the "
       "procedure keyword",
       1},
      {"declare shared function f() as integer",
       "VXA0936 'shared' is not a procedure modifier; 'declare' takes const, static, virtual or abstract before the "
       "procedure keyword",
       1},
      // A property without a result is a setter, which takes a value.
      {"type t\n  x as integer\n  declare property p\nend type",
       "VXA0787 a property setter takes its value, after any indices", 1},
      {"Property T.P()\nEnd Property", "VXA0787 a property setter takes its value, after any indices", 1},
      {"type t\n  x as integer\n  declare property p() as integer\n  declare property p(byval v as integer)\nend type",
       "", 1},
      // A typed variadic parameter takes every argument from its place on:
      // nothing can follow it, and it has no default to fall back on. The
      // declaration is read on after the report.
      {"Sub F(Args() As Integer ..., X As Integer)\n  Y = 1\nEnd Sub\nZ = 2",
       "VXA0973 a typed variadic parameter ('...') must be the last parameter", 2},
      {"Declare Sub G(Args() As Integer ... = 3)\nZ = 2",
       "VXA0974 a typed variadic parameter ('...') takes no default value", 2},
      {"sub h(a() as integer ..., b() as long ...)\nend sub",
       "VXA0973 a typed variadic parameter ('...') must be the last parameter", 1},
      {"Sub K(ByVal N As Integer, Rest() As Integer ...)\nEnd Sub", "", 1},
      {"Function Sum(Nums() As Double ...) As Double\nEnd Function", "", 1},
  };
  for (const Case& c : cases) {
    ParseRun run;
    run.Parse(c.source);
    EXPECT_EQ(run.Messages(), c.messages) << c.source;
    EXPECT_EQ(run.Statements().size(), c.statements) << c.source;
  }
}

// A misplaced variadic parameter is shown at that parameter, and the rest
// of the list is still read: the procedure keeps every parameter written.
TEST(ParseErrors, TypedVariadicParameterOutOfPlace) {
  struct Case {
    const char* source;
    const char* messages;
    int32_t column;
    int32_t params;
  } cases[] = {
      {"Sub F(ByVal A As Long, Args() As Integer ..., X As Integer)\nEnd Sub",
       "VXA0973 a typed variadic parameter ('...') must be the last parameter", 24, 3},
      {"Declare Function G(S As String, Args() As Integer ... = 3) As Long",
       "VXA0974 a typed variadic parameter ('...') takes no default value", 33, 2},
  };
  for (const Case& c : cases) {
    ParseRun run;
    run.Parse(c.source);
    EXPECT_EQ(run.Messages(), c.messages) << c.source;
    ASSERT_EQ(run.diags.pending.size(), 1u) << c.source;
    EXPECT_EQ(ResolveLocation(run.sources, run.diags.pending[0].range.start).column, c.column) << c.source;
    ASSERT_EQ(run.Statements().size(), 1u) << c.source;
    const int32_t proc = run.Statements()[0];
    ASSERT_EQ(NodeKindAt(run.tree, proc), N_PROC) << c.source;
    EXPECT_EQ(DeclOfNode(run.tree, proc).count, c.params) << c.source;
  }
}

// A modifier written before SUB or FUNCTION that the procedure's kind or
// place cannot take is refused where the declaration starts: STATIC on a
// procedure of the module (a habit that means "static locals" elsewhere,
// which here is STATIC after the head) would otherwise build a procedure
// whose locals start afresh on every call.
TEST(ParseErrors, ProcedureModifiersTheProcedureCannotTake) {
  struct Case {
    const char* source;
    const char* messages;
  } cases[] = {
      {"static sub f()\nend sub", "VXA0683 STATIC is for a member procedure"},
      {"Private Static Sub F()\nEnd Sub", "VXA0683 STATIC is for a member procedure"},
      {"const function g() as integer\nend function",
       "VXA0682 CONST is for a member procedure, which has a THIS to be const"},
      {"static const sub f()\nend sub",
       "VXA0682 CONST is for a member procedure, which has a THIS to be const\n"
       "VXA0683 STATIC is for a member procedure"},
      {"virtual sub h()\nend sub", "VXA0679 VIRTUAL and ABSTRACT belong to a member of a type"},
      {"type t\n  x as integer\n  declare const constructor()\nend type",
       "VXA0734 CONST is not needed on a constructor or destructor"},
      {"type t\n  x as integer\n  declare static operator [] (byval i as integer) as integer\nend type",
       "VXA0703 operator [] cannot be STATIC"},
      {"type t\n  x as integer\n  declare operator [] (byval i as integer)\nend type",
       "VXA0704 operator [] needs an explicit result type"},
      {"type t\n  x as integer\n  declare const operator new (byval n as uinteger) as any ptr\nend type",
       "VXA0684 this operator is implicitly STATIC and cannot be CONST"},
      // What the modifiers are for.
      {"sub f() static\nend sub", ""},
      {"type t\n  x as integer\n  declare static sub s()\n  declare const function c() as integer\n"
       "  declare virtual sub v()\n  declare operator [] (byval i as integer) as integer\nend type\n"
       "static sub t.s()\nend sub\nconst function t.c() as integer\n  return 1\nend function",
       ""},
  };
  for (const Case& c : cases) {
    ParseRun run;
    run.Parse(c.source);
    EXPECT_EQ(run.Messages(), c.messages) << c.source;
  }
}

// A block left open inside a procedure (or a FOR) is reported at the
// procedure's END (the FOR's NEXT), which still closes it: no second message
// at the end of the file says it is unclosed, and no note says so on the first.
TEST(ParseErrors, ABlockLeftOpenInAProcedureStillLetsItsEndCloseIt) {
  const struct {
    const char* source;
    const char* messages;
    int32_t line;
  } cases[] = {
      {"Sub A()\n  If x Then\n    Print 1\nEnd Sub\nA()\n", "VXA0405 expected 'end IF'", 4},
      {"Sub A()\n  For i = 1 To 2\n    Print i\nEnd Sub\nA()\n", "VXA0401 expected 'next'", 4},
      {"Sub A()\n  Do\n    Print 1\nEnd Sub\nA()\n", "VXA0401 expected 'loop'", 4},
      {"Function F() As Integer\n  While x\n    Return 1\nEnd Function\nPrint F()\n", "VXA0405 expected 'end WHILE'", 4},
      {"Sub A()\n  Select Case x\n  Case 1\n    Print 1\nEnd Sub\nA()\n", "VXA0405 expected 'end SELECT'", 5},
      {"Sub A()\n  If x Then\n    If y Then\n      Print 1\nEnd Sub\nA()\n", "VXA0405 expected 'end IF'", 5},
      {"For i = 1 To 2\n  Do\n    Print i\nNext\nPrint 3\n", "VXA0401 expected 'loop'", 4},
      {"For i = 1 To 2\n  If x Then\n    Print i\nNext i\nPrint 3\n", "VXA0405 expected 'end IF'", 4},
  };
  for (const auto& c : cases) {
    ParseRun run;
    run.Parse(c.source);
    EXPECT_EQ(run.Messages(), c.messages) << c.source;
    ASSERT_EQ(run.diags.pending.size(), 1u) << c.source;
    const Diagnostic& d = run.diags.pending[0];
    EXPECT_EQ(ResolveLine(run.sources, d.range.start).line, c.line) << c.source;
    // Only the open inner blocks are named, never the procedure or FOR on line 1.
    for (const RelatedNote& n : d.notes) EXPECT_GT(ResolveLine(run.sources, n.range.start).line, 1) << c.source;
    EXPECT_EQ(run.Statements().size(), 2u) << c.source;
  }
}

// A loop closed with another loop's end, or with END before a loop word,
// is reported on that line, saying what the open block expects, and the
// word after END is not read on as an exit code (which named it undeclared
// later). With no block open such an END closes nothing.
TEST(ParseErrors, WrongLoopClosersAreReportedWhereTheyStand) {
  const struct {
    const char* source;
    const char* messages;
    int32_t line;
  } cases[] = {
      {"Do\n  x = 1\nEnd Loop\nPrint x\n", "VXA0401 expected 'loop'", 3},
      {"Do\n  x = 1\nEnd Do\n", "VXA0401 expected 'loop'", 3},
      {"Do\n  x = 1\nNext\n", "VXA0401 expected 'loop'", 3},
      {"Do\n  x = 1\nWend\n", "VXA0401 expected 'loop'", 3},
      {"For i = 1 To 2\n  x = i\nEnd Next\n", "VXA0401 expected 'next'", 3},
      {"For i = 1 To 2\n  x = i\nEnd For\n", "VXA0401 expected 'next'", 3},
      {"For i = 1 To 2\n  x = i\nLoop\n", "VXA0401 expected 'next'", 3},
      {"While a\n  x = 1\nEnd Wend\n", "VXA0405 expected 'end WHILE'", 3},
      {"While a\n  x = 1\nLoop\n", "VXA0405 expected 'end WHILE'", 3},
      {"Sub S()\n  End Loop\n  x = 1\nEnd Sub\n", "VXA0405 expected 'end SUB'", 2},
      {"End Loop\nx = 1\n", "VXA0955 'end loop' closes no 'loop' block", 1},
      {"End Next\n", "VXA0955 'end next' closes no 'next' block", 1},
      {"END WHILE\n", "VXA0955 'end while' closes no 'while' block", 1},
  };
  for (const auto& c : cases) {
    ParseRun run;
    run.Parse(c.source);
    EXPECT_EQ(run.Messages(), c.messages) << c.source;
    ASSERT_FALSE(run.diags.pending.empty()) << c.source;
    EXPECT_EQ(ResolveLine(run.sources, run.diags.pending[0].range.start).line, c.line) << c.source;
  }
  // The right closers and an END with an exit code still parse clean.
  for (const char* fine : {"Do\n  x = 1\nLoop\n", "For i = 1 To 2\nNext\n", "While a\nWend\n", "While a\nEnd While\n",
                           "End 3\n", "Do\n  End\nLoop\n"}) {
    ParseRun run;
    run.Parse(fine);
    EXPECT_EQ(run.Messages(), "") << fine;
  }
}

// A keyword where a label's name stands is named as written, instead of
// "expected a statement" or a bare EXIT that stops the build later; a
// keyword that is a whole statement before ':' (NEXT closing a FOR, END)
// stays that statement. A bare EXIT or CONTINUE says which blocks it can name.
TEST(ParseErrors, KeywordsWhereALabelStands) {
  struct Case {
    const char* source;
    const char* messages;
  } cases[] = {
      {"Next:\nPrint 1\n", "VXA0807 'Next' is a keyword and cannot name a label"},
      {"Exit:\nPrint 1\n", "VXA0807 'Exit' is a keyword and cannot name a label"},
      {"  LOOP:\n", "VXA0807 'LOOP' is a keyword and cannot name a label"},
      {"Goto Next\n", "VXA0807 'Next' is a keyword and cannot name a label"},
      {"On Error Goto Exit\n", "VXA0807 'Exit' is a keyword and cannot name a label"},
      {"For i = 1 To 2: Print i: Next: Print 3\n", ""},
      {"Print 1: End: Print 2\n", ""},
      {"Done:\nGoto Done\n", ""},
      {"Sub F()\n  Exit\nEnd Sub\n",
       "VXA1322 'Exit' alone names no block: write Exit For, Exit Do, Exit While, Exit Select, Exit Sub or Exit "
       "Function"},
      {"Do\n  CONTINUE\nLoop\n", "VXA1322 'CONTINUE' alone names no block: write CONTINUE FOR, CONTINUE DO or CONTINUE WHILE"},
      {"Do\n  Exit Do\nLoop\n", ""},
  };
  for (const Case& c : cases) {
    ParseRun run;
    run.Parse(c.source);
    EXPECT_EQ(run.Messages(), c.messages) << c.source;
  }
}

// A priority written after CONSTRUCTOR or DESTRUCTOR is kept with the
// procedure's node; one without a priority, or a refused one, is not.
TEST(ParseDecls, StructorPrioritiesArePairedWithTheirProcedures) {
  ParseRun run;
  run.Parse("sub a() constructor 101\nend sub\nsub b() constructor\nend sub\n"
            "sub c() destructor 65535\nend sub\nsub d() destructor 7\nend sub\n");
  const std::vector<int32_t> statements = run.Statements();
  ASSERT_EQ(statements.size(), 4u);
  EXPECT_EQ(run.tree.procPairs, (std::vector<int32_t>{statements[0], 101, statements[2], 65535}));
}

TEST(ParseErrors, EndIfIsOnlyReportedAsTheFirstErrorOfTheRun) {
  ParseRun run;
  run.Parse("x = (\nend if\n");
  EXPECT_EQ(run.Messages(), "VXA0401 expected ')'");
  EXPECT_GE(run.parser.errorCount, 2);
}

TEST(ParseLimits, BlocksNestedPastTheLimitReportOnceAndStop) {
  ParseRun ok;
  ok.Parse(Repeat("scope\n", 1023) + Repeat("end scope\n", 1023));
  EXPECT_EQ(ok.Messages(), "");
  ParseRun run;
  run.Parse(Repeat("scope\n", 1025) + Repeat("end scope\n", 1025) + "x = (\n");
  EXPECT_EQ(run.Messages(), "VXA0991 input exceeds a compiler limit: statements nested more than 1024 deep");
}

// Past the limit every open block is unclosed: the error names the first
// ten and counts the rest in one note.
TEST(ParseLimits, TheBlocksLeftOpenAtTheLimitAreCountedNotListed) {
  ParseRun run;
  run.Parse(Repeat("If 1 Then\n", 1100) + "Print 1\n" + Repeat("End If\n", 1100));
  ASSERT_EQ(run.Messages(), "VXA0991 input exceeds a compiler limit: statements nested more than 1024 deep");
  const std::vector<RelatedNote>& notes = run.diags.pending[0].notes;
  ASSERT_EQ(notes.size(), 11u);
  for (size_t i = 0; i < 10; ++i) EXPECT_EQ(notes[i].message, "unclosed 'IF' opened here");
  EXPECT_EQ(notes[10].message, "\xE2\x80\xA6 1015 more");
  EXPECT_EQ(notes[10].row, kVXA0900);
}

TEST(ParseLimits, ExpressionNestingReportsOnce) {
  ParseRun ok;
  ok.Parse("x = " + Repeat("(", 250) + "1" + Repeat(")", 250));
  EXPECT_EQ(ok.Messages(), "");
  ParseRun run;
  run.Parse("x = " + Repeat("(", 400) + "1" + Repeat(")", 400) + "\ny = 2");
  EXPECT_EQ(run.Messages(), "VXA0403 expression nesting exceeded 256 levels");
  EXPECT_EQ(run.Statements().size(), 2u);
}

// Every recursive path of the parser is bounded: crafted files nest far
// past any limit and must end in VXA0991 (or VXA0403), never a crash.
TEST(ParseLimits, EveryRecursivePathIsBounded) {
  const int n = 20000;
  // The last cases do not recurse at all; they must simply end.
  const std::string cases[] = {
      "dim x as " + Repeat("(a as ", n) + "integer",
      "dim x as foo" + Repeat("(of foo", n),
      Repeat("if a then ", n) + "x = 1",
      Repeat("defer ", n) + "x = 1",
      Repeat("namespace a\n", n),
      Repeat("extern \"c\"\n", n),
      Repeat("type t\n", n),
      Repeat("sub f\n", n),
      "x = " + Repeat("-", n) + "1",
      "x = " + Repeat("@", n) + "a",
      "x = " + Repeat("a(", n),
      "x = " + Repeat("{", n),
      "dim x as " + Repeat("typeof(", n),
      "x = " + Repeat("new ", n) + "t",
  };
  size_t i = 0;
  for (const std::string& source : cases) {
    ParseRun run;
    run.Parse(source);
    if (++i > std::size(cases) - 2) continue;
    std::string m = run.Messages();
    EXPECT_TRUE(m.find("VXA0991") != std::string::npos || m.find("VXA0403") != std::string::npos)
        << source.substr(0, 30) << ": " << m.substr(0, 200);
  }
}

TEST(ParseLimits, LongOperatorChainsParseFlat) {
  ParseRun run;
  run.Parse("x = 1" + Repeat(" + 1", 100000));
  EXPECT_EQ(run.Messages(), "");
}

TEST(ParseStatements, DoLoopConditionsGetDistinctFlags) {
  const char* sources[] = {
      "do until a\nloop", "do\nloop until a", "do\nloop while a", "do while a\nloop until b",
      "do until a\nloop while b", "do until a\nloop until b", "do while a\nloop while b", "do while a\nloop",
  };
  // Which conditions exist is in the record; what they test is in the flags.
  std::vector<uint16_t> seen;
  std::vector<int> shapes;
  for (const char* s : sources) {
    ParseRun run;
    run.Parse(s);
    ASSERT_EQ(run.Messages(), "") << s;
    uint16_t f = run.Flags(run.First());
    DeclRecord d = run.Decl(run.First());
    int shape = (d.a ? 1 : 0) | (d.c ? 2 : 0);
    for (size_t i = 0; i < seen.size(); ++i) EXPECT_FALSE(f == seen[i] && shape == shapes[i]) << s;
    seen.push_back(f);
    shapes.push_back(shape);
  }
  EXPECT_EQ(seen[0], NF_UNTIL);
  EXPECT_EQ(seen[1], NF_UNTIL | NF_POST);
  EXPECT_EQ(seen[2], NF_POST);
}

TEST(ParseStatements, OnErrorGotoTakesOnlyZeroAsANumber) {
  ParseRun off;
  off.Parse("on error goto 0");
  EXPECT_EQ(off.Messages(), "");
  EXPECT_EQ(off.Decl(off.First()).declFlags, 1u);
  EXPECT_EQ(off.Decl(off.First()).name, 0u);
  ParseRun bad;
  bad.Parse("on error goto 100");
  EXPECT_EQ(bad.Messages(), "VXA0944 a line number is not available in the vexa dialect; name the line with a label");
  ParseRun local;
  local.Parse("on local error goto h");
  EXPECT_EQ(local.Decl(local.First()).declFlags, 4u);
  EXPECT_EQ(local.Name(static_cast<int32_t>(local.Decl(local.First()).name)), "h");
}

TEST(ParseStatements, AssignmentOperators) {
  struct Case {
    const char* source;
    uint16_t op;
    uint16_t flags;
  } cases[] = {
      {"x += 1", TK_PLUSEQ, 0}, {"x + = 1", TK_PLUSEQ, 0}, {"x and= 1", KW_AND, 0},
      {"x => 1", TK_EQ, NF_USED}, {"function => 1", TK_EQ, 0}, {"x &= \"a\"", TK_AMPEQ, 0},
  };
  for (const Case& c : cases) {
    ParseRun run;
    run.Parse(c.source);
    EXPECT_EQ(run.Messages(), "") << c.source;
    EXPECT_EQ(run.Decl(run.First()).op, c.op) << c.source;
    EXPECT_EQ(run.Flags(run.First()) & NF_USED, c.flags) << c.source;
  }
}

TEST(ParseStatements, LabelOrCall) {
  ParseRun run;
  run.Parse("sub f\nend sub\nf:\nstop:\nhere:\n");
  auto s = run.Statements();
  ASSERT_EQ(s.size(), 4u);
  EXPECT_EQ(run.Kind(s[1]), N_AMBIGUOUS);
  EXPECT_EQ(run.Kind(s[2]), N_AMBIGUOUS);
  EXPECT_EQ(run.Kind(s[3]), N_LABEL);
}

TEST(ParseStatements, CallWithParenthesisedFirstArgument) {
  ParseRun run;
  run.Parse("foo (a) + b, c");
  DeclRecord d = run.Decl(run.First());
  EXPECT_EQ(run.Kind(d.a), N_IDENT);
  ASSERT_EQ(d.count, 2);
  EXPECT_EQ(run.Kind(ItemAt(run.tree, d.start)), N_BINARY);
}

TEST(ParseDeclarations, ConstantsFoldForThePreprocessor) {
  ParseRun run;
  run.Parse("const a = 2 * (3 + 4), b = a \\ 2, c = 7 / 2\n"
            "const m = -9223372036854775807 - 1, q = m \\ -1, z = 1 \\ 0\n"
            "enum e\n  e1, e2 = 5\n  e3\nend enum\n");
  EXPECT_EQ(run.Messages(), "");
  auto value = [&](const char* name, int64_t& v) {
    return PpDeclaredConstValue(run.feed.pp, InternName(run.interner, name), v);
  };
  int64_t v = 0;
  ASSERT_TRUE(value("a", v));
  EXPECT_EQ(v, 14);
  ASSERT_TRUE(value("b", v));
  EXPECT_EQ(v, 7);
  EXPECT_FALSE(value("c", v));
  ASSERT_TRUE(value("m", v));
  EXPECT_EQ(v, INT64_MIN);
  ASSERT_TRUE(value("q", v));  // the most negative value divided by -1
  EXPECT_EQ(v, 0);
  EXPECT_FALSE(value("z", v));
  ASSERT_TRUE(value("e3", v));
  EXPECT_EQ(v, 6);
}

TEST(ParseDeclarations, ProcedureNamesAndFlags) {
  ParseRun run;
  run.Parse("function f byref as integer\nend function\nsub t.m()\nend sub\n"
            "sub g(a() as integer, byval b() as long, m(, ,) as integer)\nend sub\n");
  auto s = run.Statements();
  ASSERT_EQ(s.size(), 3u);
  EXPECT_EQ(run.Flags(s[0]) & NF_BYREF, NF_BYREF);
  EXPECT_EQ(run.Flags(s[1]) & NF_QUALIFIED, NF_QUALIFIED);
  EXPECT_EQ(run.Name(static_cast<int32_t>(run.Decl(s[1]).qualifier)), "t");
  DeclRecord g = run.Decl(s[2]);
  ASSERT_EQ(g.count, 3);
  EXPECT_EQ(run.Flags(ItemAt(run.tree, g.start)), NF_ARRAY);
  EXPECT_EQ(run.Flags(ItemAt(run.tree, g.start + 1)), NF_ARRAY | NF_POST);
  EXPECT_EQ(run.Decl(ItemAt(run.tree, g.start + 2)).declFlags, 3u);
  EXPECT_EQ(run.Messages(),
            "VXA0425 'byval' cannot be written on the array parameter 'b': an array is always passed by descriptor");
}

TEST(ParseDeclarations, ExternBlocksGiveLinkageAndConventions) {
  ParseRun run;
  run.Parse("extern \"C\"\n declare sub f()\n type t\n  x as integer\n end type\nend extern\n"
            "extern \"Windows-MS\"\n declare sub g()\nend extern\n");
  auto s = run.Statements();
  ASSERT_EQ(s.size(), 2u);
  DeclRecord c = run.Decl(s[0]);
  DeclRecord f = run.Decl(ItemAt(run.tree, c.start));
  EXPECT_EQ(f.declFlags & 0xA0, 0xA0u);  // C linkage and cdecl
  DeclRecord t = run.Decl(ItemAt(run.tree, c.start + 1));
  EXPECT_EQ(t.declFlags & 0x20, 0x20u);
  DeclRecord w = run.Decl(s[1]);
  EXPECT_EQ(run.Decl(ItemAt(run.tree, w.start)).declFlags & 0x120, 0x120u);
}

TEST(ParseTypes, TypeSpecifierForms) {
  ParseRun run;
  run.Parse("dim a as integer<32>, b as uinteger<8>, c as integer<12>\n"
            "dim d as const zstring ptr, e as zstring const ptr\n"
            "dim f as a.b.t, g as .t\n");
  auto s = run.Statements();
  auto type = [&](int32_t var, int i) { return run.Decl(ItemAt(run.tree, run.Decl(var).start + i)).a; };
  EXPECT_EQ(run.Decl(type(s[0], 0)).op, KW_LONG);
  EXPECT_EQ(run.Decl(type(s[0], 1)).op, KW_UBYTE);
  EXPECT_EQ(run.Decl(type(s[0], 2)).op, KW_INTEGER);
  int32_t d = type(s[1], 0);
  EXPECT_EQ(run.Flags(d) & NF_CONST_TYPE, 0);
  EXPECT_EQ(run.Flags(run.Decl(d).a) & NF_CONST_TYPE, NF_CONST_TYPE);
  EXPECT_EQ(run.Flags(type(s[1], 1)) & NF_CONST_TYPE, NF_CONST_TYPE);
  EXPECT_EQ(run.Name(static_cast<int32_t>(run.Decl(type(s[2], 0)).qualifier)), "a.b");
  EXPECT_EQ(run.Name(static_cast<int32_t>(run.Decl(type(s[2], 1)).qualifier)), "");
  EXPECT_NE(run.Decl(type(s[2], 1)).qualifier, 0u);
  ParseRun tuple;
  tuple.Parse("dim x as (integer)\ndim y as (p as integer, p as string)\n");
  EXPECT_EQ(tuple.Messages(),
            "VXA0821 a tuple needs at least two elements\nVXA0822 the tuple element name 'p' is used twice");
}

// An EXTERN block marks the linkage of the declarations it holds; any other
// statement inside it is left alone: its payload indexes another table, and
// reading it as a declaration record ran past that table.
TEST(ParseStatements, ExternBlockMarksOnlyItsDeclarations) {
  ParseRun run;
  run.Parse("extern \"c\"\n  print 1\n  declare sub f()\n  dim x as integer\nend extern\n");
  auto s = run.Statements();
  ASSERT_FALSE(s.empty());
  ASSERT_EQ(run.Kind(s.back()), N_EXTERN_BLOCK);
  DeclRecord ext = run.Decl(s.back());
  int32_t marked = 0;
  for (int32_t i = 0; i < ext.count; ++i) {
    const int32_t n = ItemAt(run.tree, ext.start + i);
    if (run.Kind(n) == N_PROC) {
      EXPECT_EQ(run.Decl(n).declFlags & 0xA0, 0xA0u);
      ++marked;
    } else if (run.Kind(n) == N_VAR) {
      EXPECT_EQ(run.Decl(n).declFlags & 0x20, 0x20u);
      ++marked;
    }
  }
  EXPECT_EQ(marked, 2);
  const VexaRun bad = RunVexa("--parse-only", "extern \"c\"\n  1 a\nend extern\n", "extern_line_number");
  EXPECT_EQ(bad.diags, "2:VXA0944") << bad.out;
}

}  // namespace parser_test
}  // namespace vexa::testing
