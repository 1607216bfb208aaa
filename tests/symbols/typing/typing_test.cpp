// The typing pass: the --check and --dump-decisions listings of the `vexa`
// command over small programs, the diagnostics of call typing, and typing a
// hand-built expression far deeper than the nesting limit.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "src/base/diag_catalogue.h"
#include "src/base/diagnostics.h"
#include "src/base/interner.h"
#include "src/base/target.h"
#include "src/base/types.h"
#include "src/lexer/tokens.h"
#include "src/parse/ast.h"
#include "symbols/tables/node_info.h"
#include "symbols/tables/symtab.h"
#include "symbols/typing/typing.h"
#include "tests/src/vexa_run.h"

namespace vexa {
namespace typing_test {

using namespace vexatest;

// Fixture for the tests that run the command itself. Standard output and the diagnostics arrive
// apart, in the outcome's out and err, so a test can compare the listing exactly and print err
// only when it fails.
class TypingListingTest : public VexaFolderTest {
 protected:
  // Each call writes the same t.vx, so a loop over cases relies on the new source replacing the
  // one before. The mode goes ahead of the file name on the command line.
  Outcome Run(const std::string& mode, const std::string& source) {
    Write("t.vx", source);
    return Vexa({mode, "t.vx"});
  }
  // The listing without its summary line, whose counts include the prelude.
  static std::string Body(const std::string& out) {
    // Searching from the end cuts at the last "checked: ". Without a summary the whole output
    // comes back, so comparing the body does not by itself prove that a summary was printed.
    size_t at = out.rfind("checked: ");
    return at == std::string::npos ? out : out.substr(0, at);
  }
};

TEST_F(TypingListingTest, CheckListsPrintTypesConstantsAndAssignments) {
  struct Case {
    const char* name;
    const char* source;
    const char* body;
  } cases[] = {
      {"integer variable plus literal", "dim a as integer = 3\nprint a + 1\n", "2 integer\n"},
      {"folded constant product", "print 2 * 3\n", "1 integer\nconst 1 6\n"},
      {"double literal", "print 2.5\n", "1 double\n"},
      {"string concatenation", "dim a as integer\nprint \"x\" & a\n", "2 string\n"},
      {"indexing a string gives ubyte", "dim s as string\nprint s[0]\n", "2 ubyte\n"},
      {"unary minus on uinteger turns signed", "dim u as uinteger\nprint -u\n", "2 integer\n"},
      {"not on a zstring acts on ubyte, which promotes", "dim z as zstring * 8\nprint not z\n", "2 integer\n"},
      {"indexing a wstring gives the 4-byte wide unit", "dim w as wstring * 4\nprint w[1]\n", "2 ulong\n"},
      {"indexing a ustring gives ushort", "dim u as ustring\nprint u[0]\n", "2 ushort\n"},
      {"dereference and address-of", "dim l as ulong\ndim p as integer ptr\nprint *p\nprint @l\n",
       "3 integer\n4 ulong ptr\n"},
      {"not on boolean stays boolean", "dim b as boolean\nprint not b\n", "2 boolean\n"},
      // The statement walk types these names, literals and operators in
      // line: each must read as expression typing would type it.
      {"byref parameters read as their base types",
       "sub s(byref n as long, byref d as double)\n print n\n print n * 2\n print -n\n print d + n\nend sub\n",
       "2 long\n3 integer\n4 integer\n5 double\n"},
      {"unary minus on ulongint turns signed", "dim v as ulongint\nprint -v\n", "2 longint\n"},
      {"not on an integer literal", "print not 5\n", "1 integer\nconst 1 -6\n"},
      {"unary minus on a zstring acts on ubyte, which promotes", "dim z as zstring * 8\nprint -z\n", "2 integer\n"},
      {"hex, suffixed and over 31-bit integer literals",
       "print &hFF\nprint 3000000000\nprint 7L\n",
       "1 integer\nconst 1 255\n2 uinteger\nconst 2 3000000000\n3 long\nconst 3 7\n"},
      {"assignment that converts", "dim a as integer\ndim d as double\nd = a\n", "3 assign:ok\n"},
      {"for-each over a string visits ubyte", "dim s as string\nfor each c in s\n print c\nnext\n", "3 ubyte\n"},
      {"for-each over an array visits its element", "dim a(3) as double\nfor each x in a\n print x\nnext\n",
       "3 double\n"},
      {"overloads chosen by argument type",
       "function f overload(x as integer) as integer\n return x\nend function\n"
       "function f overload(x as string) as double\n return 0\nend function\nprint f(2)\nprint f(\"s\")\n",
       "7 integer\n8 double\n"},
      {"a type named above an inner one of its name is the outer type",
       "type P\n x as integer\nend type\nnamespace N\n dim a as P\n type P\n  y as double\n end type\n"
       " dim b as P\nend namespace\nprint N.a.x\nprint N.b.y\n",
       "11 integer\n12 double\n"},
  };
  for (const Case& c : cases) {
    Outcome r = Run("--check", c.source);
    EXPECT_EQ(r.code, 0) << c.name << "\n" << r.err;
    EXPECT_EQ(Body(r.out), c.body) << c.name;
    // Needed besides the body check, because Body passes output without a summary through
    // unchanged.
    EXPECT_NE(r.out.find("checked: "), std::string::npos) << c.name;
  }
}

// The listing names each entry's line as messages do: counted in the file
// that holds it, after #line, however far apart the entries are.
TEST_F(TypingListingTest, CheckListsTheLinesOfEntriesAcrossFilesAndLineDirectives) {
  Write("inc.vx", "b = 1\n\n\nb = 2\n");
  struct Case {
    const char* name;
    std::string source;
    const char* body;
  } cases[] = {
      {"entries many lines apart", "dim a as integer\na = 1\n" + std::string(20, '\n') + "a = 2\na = 3\n",
       "2 assign:ok\n23 assign:ok\n24 assign:ok\n"},
      {"an included file between lines of the main one",
       "dim b as integer\nb = 0\n#include \"inc.vx\"\nb = 3\n",
       "2 assign:ok\n1 assign:ok\n4 assign:ok\n4 assign:ok\n"},
      {"a #line directive renumbers the lines after it",
       "dim a as integer\na = 1\n#line 100\na = 2\n\na = 3\n", "2 assign:ok\n101 assign:ok\n103 assign:ok\n"},
  };
  for (const Case& c : cases) {
    Outcome r = Run("--check", c.source);
    EXPECT_EQ(r.code, 0) << c.name << "\n" << r.err;
    EXPECT_EQ(Body(r.out), c.body) << c.name;
  }
}

// The counts take in the prelude's calls, so no exact number can be expected here. The test asks
// only that some call was resolved and that none was ambiguous.
TEST_F(TypingListingTest, CheckSummaryCountsResolvedCalls) {
  Outcome r = Run("--check",
                  "function g overload(x as integer) as integer\n return x\nend function\n"
                  "function g overload(x as double) as integer\n return 0\nend function\nprint g(1)\n");
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_NE(r.out.find(" calls resolved, 0 ambiguous\n"), std::string::npos) << r.out;
  // The leading space matters: without it a count such as 10 would match "0 calls resolved" as
  // well.
  EXPECT_EQ(r.out.find(" 0 calls resolved"), std::string::npos) << r.out;
}

TEST_F(TypingListingTest, CheckListsUntypedArgumentsOncePerCall) {
  Outcome r = Run("--check",
                  "function h overload(x as integer) as integer\n return x\nend function\n"
                  "function h overload(x as double) as integer\n return 0\nend function\nprint h(zz)\n");
  EXPECT_EQ(Body(r.out), "7 ?\narg-untyped-name zz\narg-untyped N_IDENT 1\n") << r.err;
}

TEST_F(TypingListingTest, DumpDecisionsOnAUnitWithoutDecisions) {
  Outcome r = Run("--dump-decisions", "dim a as integer\na = 1\n");
  EXPECT_EQ(r.code, 0) << r.err;
  // The whole output is compared, since this mode prints its own closing count and no "checked: "
  // summary.
  EXPECT_EQ(r.out, "decisions: 0\n");
}

TEST_F(TypingListingTest, DumpDecisionsNamesTheChosenConstructor) {
  Outcome r = Run("--dump-decisions",
                  "type P\n x as integer\n declare constructor(a as integer)\n declare constructor(a as string)\nend type\n"
                  "constructor P(a as integer)\n x = a\nend constructor\nconstructor P(a as string)\n x = 0\nend constructor\n"
                  "dim q as P = P(3)\nprint P(\"s\").x\n");
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(r.out, "12:15 N_CALL -> __ctor@3\n13:8 N_CALL -> __ctor@4\ndecisions: 2\n");
}

// In the ambiguous case each overload of k takes one of the two integer arguments as it is and
// converts the other to double, so neither is better than the other.
TEST_F(TypingListingTest, CallDiagnostics) {
  struct Case {
    const char* name;
    const char* source;
    const char* id;
    const char* message;
  } cases[] = {
      {"no overload takes the argument",
       "function h overload(x as integer) as integer\n return x\nend function\n"
       "function h overload(x as double) as integer\n return 0\nend function\n"
       "type T\n a as integer\nend type\ndim v as T\nprint h(v)\n",
       "VXA0632", "no overload of 'h' matches these arguments"},
      {"two overloads equally good",
       "function k overload(x as integer, y as double) as integer\n return 0\nend function\n"
       "function k overload(x as double, y as integer) as integer\n return 0\nend function\nprint k(1, 1)\n",
       "VXA0660", "the call to 'k' matches more than one overload"},
  };
  for (const Case& c : cases) {
    Outcome r = Run("--check", c.source);
    EXPECT_EQ(r.code, 1) << c.name;
    const std::string wanted = std::string(c.id) + ": " + c.message;
    const size_t at = r.err.find(wanted);
    EXPECT_NE(at, std::string::npos) << c.name << "\n" << r.err;
    // A second search just behind the first hit catches a repeated report. If there was no hit,
    // npos + 1 is 0 and the search starts over, finds nothing and leaves the failure to the check
    // above.
    EXPECT_EQ(r.err.find(wanted, at + 1), std::string::npos) << c.name << ": reported twice\n" << r.err;
  }
}

// A 100,000-level expression typed from its top must stop at the nesting
// limit with one report instead of exhausting the stack.
TEST(TypingDepth, DeepExpressionReportsTheLimitOnce) {
  SyntaxTree tree;
  InitSyntaxTree(tree);
  StringInterner names;
  InitStringInterner(names);
  TypeTable types;
  InitTypeTable(types);
  SetTypeTableTarget(types, &names, TargetLayoutFor(kTargetLinuxX64));
  SymbolTable symbols;
  InitSymbolTable(symbols);
  DiagnosticSink sink;
  InitDiagnosticSink(sink);
  // Held diagnostics stay in sink.pending, where the loop further down counts them.
  sink.holdOutput = true;
  sink.errorLimit = 1000;
  NodeInfo info;

  LiteralRecord lit{};
  lit.intValue = 1;
  lit.radix = 10;
  AstPushLiteral(tree, lit);
  // The last member of a node is the index of its record in the side table for its kind; the
  // literal is record 0.
  AstPushNode(tree, AstNode{N_INT_LIT, 0, 1, 0});
  int32_t top = static_cast<int32_t>(tree.nodes.size()) - 1;
  // Each minus points at the node pushed just before it, so operands have lower indices than their
  // operators and top ends at the outermost minus.
  for (int i = 0; i < 100000; ++i) {
    tree.unaries.push_back(UnaryRecord{TK_MINUS, top});
    AstPushNode(tree, AstNode{N_UNARY, 0, 1, static_cast<int32_t>(tree.unaries.size()) - 1});
    top = static_cast<int32_t>(tree.nodes.size()) - 1;
  }
  // The node information is sized from the finished tree, so it must come after the loop that
  // grows it.
  NodeInfoReserve(info, NodeCount(tree));
  TypingCounters counters;
  // The typer only holds pointers to the locals above; they have to outlive it, and all are set
  // before the first call.
  Typer t;
  t.tree = &tree;
  t.symbols = &symbols;
  t.types = &types;
  t.names = &names;
  t.diags = &sink;
  t.info = &info;
  t.counters = &counters;
  // Zero means untyped. Asking twice is deliberate: the second call must fail as well, but without
  // adding another report to the count below.
  EXPECT_EQ(TypeExpression(t, top), 0);
  EXPECT_EQ(TypeExpression(t, top), 0);
  int limitReports = 0;
  for (const Diagnostic& d : sink.pending)
    if (d.row == FindDiagById("VXA0991")) ++limitReports;
  EXPECT_EQ(limitReports, 1);
  // Typed bottom-up, as the statement walk does, the same chain is typed.
  TypingInput in{&tree, &symbols, &types, &names, &sink, &info};
  // An empty NodeInfo is used because the first one already carries the outcome of the failed
  // attempt from the top.
  NodeInfo fresh;
  in.info = &fresh;
  TypingCounters all;
  RunTypingPass(in, all);
  EXPECT_EQ(NodeType(fresh, top), kTyInteger);

  // The same depth above an untyped leaf: every node fails once, in linear
  // time, and the walk never nears the nesting limit.
  AstPushIdentRecord(tree, IdentRecord{static_cast<uint32_t>(InternName(names, "zz")), 0, 0});
  // The second chain joins the same tree, so the next pass walks both chains; the first is still
  // typed and adds nothing to the untyped count.
  AstPushNode(tree, AstNode{N_IDENT, 0, 1, static_cast<int32_t>(tree.idents.size()) - 1});
  int32_t chain = static_cast<int32_t>(tree.nodes.size()) - 1;
  for (int i = 0; i < 100000; ++i) {
    tree.unaries.push_back(UnaryRecord{TK_MINUS, chain});
    AstPushNode(tree, AstNode{N_UNARY, 0, 1, static_cast<int32_t>(tree.unaries.size()) - 1});
    chain = static_cast<int32_t>(tree.nodes.size()) - 1;
  }
  // A separate sink is needed, as the first one still holds the nesting report and could not show
  // that this pass reports nothing.
  DiagnosticSink quiet;
  InitDiagnosticSink(quiet);
  quiet.holdOutput = true;
  NodeInfo third;
  in.info = &third;
  in.diags = &quiet;
  TypingCounters leaf;
  RunTypingPass(in, leaf);
  EXPECT_EQ(NodeType(third, chain), 0);
  // One identifier and the 100,000 minuses above it.
  EXPECT_EQ(leaf.untyped, 100001);
  EXPECT_TRUE(quiet.pending.empty());
  // The type table was given the address of names, so it is freed while names still exists.
  FreeTypeTable(types);
  FreeSyntaxTree(tree);
  FreeStringInterner(names);
}

}  // namespace typing_test
}  // namespace vexa

namespace vexa {
namespace typing_test {

// Each call node has marks of its own, whatever marks its neighbours in the
// tree carry: four nodes share a byte of the marks.
TEST(TypingCallMarks, EachNodeIsMarkedOnceForEachMark) {
  // Marking needs no tree or tables, so the typer's pointers stay unset.
  Typer t;
  // Nodes 4 to 7 share one byte, and 5 goes first so that its neighbours meet a byte already in
  // use. Going back to 1 and then on to 1000003 covers marks below and far beyond those set so
  // far.
  for (int32_t node : {5, 4, 6, 7, 8, 1, 1000003}) {
    EXPECT_TRUE(MarkCallOnce(t, node, kCallReported)) << node;
    EXPECT_FALSE(MarkCallOnce(t, node, kCallReported)) << node;
  }
  // Nodes 5 and 1000003 already carry kCallReported, while 3 and 1000002 carry no mark; the other
  // mark must be new for all four.
  for (int32_t node : {5, 3, 1000003, 1000002}) {
    EXPECT_TRUE(MarkCallOnce(t, node, kCallUntypedNoted)) << node;
    EXPECT_FALSE(MarkCallOnce(t, node, kCallUntypedNoted)) << node;
  }
  // Node 2 was never marked, though 1 and 3 in its byte were. Node 3 then keeps the mark it has
  // and can still take the other one, as can 1000002.
  EXPECT_TRUE(MarkCallOnce(t, 2, kCallReported));
  EXPECT_FALSE(MarkCallOnce(t, 3, kCallUntypedNoted));
  EXPECT_TRUE(MarkCallOnce(t, 3, kCallReported));
  EXPECT_TRUE(MarkCallOnce(t, 1000002, kCallReported));
}

}  // namespace typing_test
}  // namespace vexa
