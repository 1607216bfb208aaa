// The --dump-ast text of small sources, one table row per construct.
#include <gtest/gtest.h>

#include "tests/src/parse/parse_fixture.h"

namespace vexa::testing {
namespace parse_dump_test {

// A source and its whole expected dump. Each level of nesting indents by two spaces, and the line
// and column in angle brackets count from 1. A binary node stands at its operator, not at its
// first operand: in x = a - b - c the outer minus is at 1:11 and the inner one at 1:7.
struct DumpCase {
  const char* source;
  const char* dump;
};

// The nesting shows how operators bind. In a - b - c the first subtraction is the left operand of
// the second. -2 ^ 2 is a minus over the power, so -(2 ^ 2). The address in @a.b(1) is taken of
// the whole call, and the stars in p->**x apply to the result of p->x. A tuple keeps an empty
// place as N_ELIDED, located at the comma after it, so b stays the third item. Literals print by
// value: 1.0 as 1, and &HFF as 255 with its radix 16.
const DumpCase kExpressionCases[] = {
    {"x = a - b - c",
     "N_MODULE (22) <1:1>\n  N_AMBIGUOUS [=] <1:1>\n    N_IDENT 'x' <1:1>\n    N_BINARY - <1:11>\n"
     "      N_BINARY - <1:7>\n        N_IDENT 'a' <1:5>\n        N_IDENT 'b' <1:9>\n      N_IDENT 'c' <1:13>\n"},
    {"y = a OR b XOR c",
     "N_MODULE (22) <1:1>\n  N_AMBIGUOUS [=] <1:1>\n    N_IDENT 'y' <1:1>\n    N_BINARY XOR <1:12>\n"
     "      N_BINARY OR <1:7>\n        N_IDENT 'a' <1:5>\n        N_IDENT 'b' <1:10>\n      N_IDENT 'c' <1:16>\n"},
    {"z = -2 ^ 2",
     "N_MODULE (22) <1:1>\n  N_AMBIGUOUS [=] <1:1>\n    N_IDENT 'z' <1:1>\n    N_UNARY - <1:5>\n"
     "      N_BINARY ^ <1:8>\n        N_INT_LIT 2 radix=10 <1:6>\n        N_INT_LIT 2 radix=10 <1:10>\n"},
    {"p = @a.b(1)",
     "N_MODULE (22) <1:1>\n  N_AMBIGUOUS [=] <1:1>\n    N_IDENT 'p' <1:1>\n    N_ADDROF @ <1:5>\n"
     "      N_CALL <1:9>\n        N_MEMBER . <1:7>\n          N_IDENT 'a' <1:6>\n          N_IDENT 'b' <1:8>\n"
     "        N_INT_LIT 1 radix=10 <1:10>\n"},
    {"q = p->**x",
     "N_MODULE (22) <1:1>\n  N_AMBIGUOUS [=] <1:1>\n    N_IDENT 'q' <1:1>\n    N_DEREF * <1:6>\n"
     "      N_DEREF * <1:6>\n        N_MEMBER -> <1:6>\n          N_IDENT 'p' <1:5>\n          N_IDENT 'x' <1:10>\n"},
    {"r = ..g + .m",
     "N_MODULE (22) <1:1>\n  N_AMBIGUOUS [=] <1:1>\n    N_IDENT 'r' <1:1>\n    N_BINARY + <1:9>\n"
     "      N_MEMBER . <1:5>\n        N_GLOBALSCOPE <1:5>\n        N_IDENT 'g' <1:7>\n      N_MEMBER . <1:11>\n"
     "        N_IDENT 'm' <1:12>\n"},
    {"s = (a, , b)",
     "N_MODULE (22) <1:1>\n  N_AMBIGUOUS [=] <1:1>\n    N_IDENT 's' <1:1>\n    N_TUPLE <1:5>\n"
     "      N_IDENT 'a' <1:6>\n      N_ELIDED <1:9>\n      N_IDENT 'b' <1:11>\n"},
    {"t = {}", "N_MODULE (22) <1:1>\n  N_AMBIGUOUS [=] <1:1>\n    N_IDENT 't' <1:1>\n    N_INITIALIZER <1:5>\n"},
    {"o = type<T>(1, 2)",
     "N_MODULE (22) <1:1>\n  N_AMBIGUOUS [=] <1:1>\n    N_IDENT 'o' <1:1>\n    N_TUPLE <1:5>\n"
     "      N_TYPEREF <1:10>\n      N_INT_LIT 1 radix=10 <1:13>\n      N_INT_LIT 2 radix=10 <1:16>\n"},
    {"v = 1.0 + &HFF",
     "N_MODULE (22) <1:1>\n  N_AMBIGUOUS [=] <1:1>\n    N_IDENT 'v' <1:1>\n    N_BINARY + <1:9>\n"
     "      N_FLOAT_LIT 1 <1:5>\n      N_INT_LIT 255 radix=16 <1:11>\n"},
};

// Children print in the order the node holds them, which need not be source order: N_FOR gives the
// variable, the body and then the two bounds. The parenthesis after print belongs to the
// expression (a) + b and is no argument list. The tuple in for each becomes a hidden variable
// $fe1, with a and b declared from its _1 and _2 at the top of the body. One next j, i closes both
// loops. The module's number is 21 for the empty source, 22 with one statement and 23 with two, so
// a change to the empty row's number moves the others too.
const DumpCase kStatementCases[] = {
    {"print (a) + b, c",
     "N_MODULE (22) <1:1>\n  N_INTRINSIC [PRINT] <1:1>\n    N_BINARY + <1:11>\n      N_PAREN <1:7>\n"
     "        N_IDENT 'a' <1:8>\n      N_IDENT 'b' <1:13>\n    N_PRINT_SEP [,] <1:14>\n    N_IDENT 'c' <1:16>\n"},
    {"if a then b = 1 else c = 2",
     "N_MODULE (22) <1:1>\n  N_IF single-line <1:1>\n    N_BLOCK (1) <1:1>\n      N_IF_BRANCH <1:1>\n"
     "        N_IDENT 'a' <1:4>\n        N_BLOCK (1) <1:11>\n          N_AMBIGUOUS [=] <1:11>\n"
     "            N_IDENT 'b' <1:11>\n            N_INT_LIT 1 radix=10 <1:15>\n    N_BLOCK (1) <1:22>\n"
     "      N_AMBIGUOUS [=] <1:22>\n        N_IDENT 'c' <1:22>\n        N_INT_LIT 2 radix=10 <1:26>\n"},
    {"if a then\n  b = 1\nelseif c then\nelse\nend if",
     "N_MODULE (22) <1:1>\n  N_IF <1:1>\n    N_BLOCK (2) <1:1>\n      N_IF_BRANCH <1:1>\n        N_IDENT 'a' <1:4>\n"
     "        N_BLOCK (1) <1:10>\n          N_AMBIGUOUS [=] <2:3>\n            N_IDENT 'b' <2:3>\n"
     "            N_INT_LIT 1 radix=10 <2:7>\n      N_IF_BRANCH <3:1>\n        N_IDENT 'c' <3:8>\n"
     "        N_BLOCK (0) <3:14>\n    N_BLOCK (0) <4:5>\n"},
    {"for each (a, b) in list\nnext",
     "N_MODULE (22) <1:1>\n  N_FOREACH union <1:1>\n    N_IDENT '$fe1' <1:1>\n    N_BLOCK (1) <1:24>\n"
     "      N_VAR [VAR] <1:1>\n        N_VAR_ITEM 'a' <1:1>\n          N_MEMBER . <1:1>\n"
     "            N_IDENT '$fe1' <1:1>\n            N_IDENT '_1' <1:1>\n        N_VAR_ITEM 'b' <1:1>\n"
     "          N_MEMBER . <1:1>\n            N_IDENT '$fe1' <1:1>\n            N_IDENT '_2' <1:1>\n"
     "    N_IDENT 'list' <1:20>\n"},
    {"for i = 1 to 3\n for j = 1 to 2\n next j, i",
     "N_MODULE (22) <1:1>\n  N_FOR <1:1>\n    N_IDENT 'i' <1:5>\n    N_BLOCK (1) <3:8>\n      N_FOR <2:2>\n"
     "        N_IDENT 'j' <2:6>\n        N_BLOCK (0) <3:2>\n        N_INT_LIT 1 radix=10 <2:10>\n"
     "        N_INT_LIT 2 radix=10 <2:15>\n    N_INT_LIT 1 radix=10 <1:9>\n    N_INT_LIT 3 radix=10 <1:14>\n"},
    {"do\nloop until x", "N_MODULE (22) <1:1>\n  N_DO until post <1:1>\n    N_BLOCK (0) <1:3>\n    N_IDENT 'x' <2:12>\n"},
    {"while a\nwend", "N_MODULE (22) <1:1>\n  N_WHILE <1:1>\n    N_IDENT 'a' <1:7>\n    N_BLOCK (0) <1:8>\n"},
    {"exit for, do", "N_MODULE (22) <1:1>\n  N_EXIT [FOR] <1:1>\n"},
    {"goto done", "N_MODULE (22) <1:1>\n  N_GOTO 'done' <1:1>\n"},
    {"delete[] p", "N_MODULE (22) <1:1>\n  N_DELETE_STMT <1:1>\n    N_IDENT 'p' <1:10>\n"},
    {"lbl:\nfoo", "N_MODULE (23) <1:1>\n  N_LABEL 'lbl' <1:1>\n  N_AMBIGUOUS <2:1>\n    N_IDENT 'foo' <2:1>\n"},
    {"#assert a > 1",
     "N_MODULE (22) <1:1>\n  N_ASSERT <1:1>\n    N_BINARY > <1:11>\n      N_IDENT 'a' <1:9>\n"
     "      N_INT_LIT 1 radix=10 <1:13>\n"},
    {"end 3", "N_MODULE (22) <1:1>\n  N_END_STMT <1:1>\n    N_INT_LIT 3 radix=10 <1:5>\n"},
    {"open \"f\" for input as #1 len = 80",
     "N_MODULE (22) <1:1>\n  N_INTRINSIC [OPEN] <1:1>\n    N_STRING_LIT len=1 kind=0 <1:6>\n"
     "    N_INT_LIT 1 radix=10 <1:24>\n    N_INT_LIT 80 radix=10 <1:32>\n"},
    {"input \"n\"; n",
     "N_MODULE (22) <1:1>\n  N_INTRINSIC [INPUT] <1:1>\n    N_STRING_LIT len=1 kind=0 <1:7>\n    N_IDENT 'n' <1:12>\n"},
    {"", "N_MODULE (21) <1:1>\n"},
};

// The destructuring row stores pair() in a hidden item $dt1 and reads a and b from its _1 and _2,
// so the call appears once. A type written before the constants serves c1, while c2 keeps its own
// long. In the array bounds, 1 to 3 is a range node and 4 a plain literal. An extends clause gives
// both a type reference and a field named base. The dotted namespace nests b in a, and the second
// name of using hangs below the first. The dump leaves out the t of t.m and the const of the
// alias.
const DumpCase kDeclarationCases[] = {
    {"dim shared a(1 to 3, 4) as integer, b as string * 10 = \"x\"",
     "N_MODULE (22) <1:1>\n  N_VAR [DIM] shared <1:1>\n    N_VAR_ITEM 'a' array <1:12>\n"
     "      N_TYPEREF 'integer' [INTEGER] <1:28>\n      N_BLOCK (2) <1:12>\n        N_CASE_RANGE <1:16>\n"
     "          N_INT_LIT 1 radix=10 <1:14>\n          N_INT_LIT 3 radix=10 <1:19>\n"
     "        N_INT_LIT 4 radix=10 <1:22>\n    N_VAR_ITEM 'b' <1:37>\n      N_TYPEREF 'string' [STRING] <1:42>\n"
     "        N_INT_LIT 10 radix=10 <1:51>\n      N_STRING_LIT len=1 kind=0 <1:56>\n"},
    {"var (a, b) = pair()",
     "N_MODULE (22) <1:1>\n  N_VAR [VAR] <1:1>\n    N_VAR_ITEM '$dt1' <1:5>\n      N_CALL <1:18>\n"
     "        N_IDENT 'pair' <1:14>\n    N_VAR_ITEM 'a' <1:5>\n      N_MEMBER . <1:5>\n        N_IDENT '$dt1' <1:5>\n"
     "        N_IDENT '_1' <1:5>\n    N_VAR_ITEM 'b' <1:5>\n      N_MEMBER . <1:5>\n        N_IDENT '$dt1' <1:5>\n"
     "        N_IDENT '_2' <1:5>\n"},
    {"const as integer c1 = 1, c2 as long = 2",
     "N_MODULE (22) <1:1>\n  N_CONST <1:1>\n    N_VAR_ITEM 'c1' <1:18>\n      N_TYPEREF 'integer' [INTEGER] <1:10>\n"
     "      N_INT_LIT 1 radix=10 <1:23>\n    N_VAR_ITEM 'c2' <1:26>\n      N_TYPEREF 'long' [LONG] <1:32>\n"
     "      N_INT_LIT 2 radix=10 <1:39>\n"},
    {"declare function g cdecl (byval n as integer, ...) as zstring ptr",
     "N_MODULE (22) <1:1>\n  N_PROC 'g' [FUNCTION] <1:9>\n    N_TYPEREF ptr <1:55>\n"
     "      N_TYPEREF 'zstring' [ZSTRING] <1:55>\n    N_PARAM 'n' byval <1:27>\n"
     "      N_TYPEREF 'integer' [INTEGER] <1:38>\n    N_PARAM [...] <1:47>\n"},
    {"sub t.m()\nend sub", "N_MODULE (22) <1:1>\n  N_PROC 'm' [SUB] <1:1>\n    N_BLOCK (0) <2:1>\n"},
    {"type pt extends base\n  x as integer\n  b : 3\n  private:\n  declare sub f()\nend type",
     "N_MODULE (22) <1:1>\n  N_TYPE 'pt' <1:1>\n    N_TYPEREF 'base' [BASE] <1:17>\n    N_FIELD 'base' <1:1>\n"
     "      N_TYPEREF 'base' [BASE] <1:17>\n    N_FIELD 'x' <2:3>\n      N_TYPEREF 'integer' [INTEGER] <2:8>\n"
     "    N_FIELD 'b' <3:3>\n      N_INT_LIT 3 radix=10 <3:7>\n    N_PROC 'f' [SUB] private <5:11>\n"},
    {"type alias as const zstring ptr",
     "N_MODULE (22) <1:1>\n  N_TYPEDEF 'alias' <1:1>\n    N_TYPEREF ptr <1:15>\n      N_TYPEREF 'zstring' [ZSTRING] <1:15>\n"},
    {"enum e explicit\n  a, b = 5\n  c\nend enum",
     "N_MODULE (22) <1:1>\n  N_ENUM 'e' explicit <1:1>\n    N_ENUM_ITEM 'a' <2:3>\n    N_ENUM_ITEM 'b' <2:6>\n"
     "      N_INT_LIT 5 radix=10 <2:10>\n    N_ENUM_ITEM 'c' <3:3>\n"},
    {"namespace a.b\n  dim x as integer\nend namespace",
     "N_MODULE (22) <1:1>\n  N_NAMESPACE 'a' <1:1>\n    N_NAMESPACE 'b' <1:1>\n      N_VAR [DIM] <2:3>\n"
     "        N_VAR_ITEM 'x' <2:7>\n          N_TYPEREF 'integer' [INTEGER] <2:12>\n"},
    {"using a.b, c", "N_MODULE (22) <1:1>\n  N_USING 'a.b' <1:1>\n    N_USING 'c' <1:12>\n"},
};

// Takes a pointer and a length so that tables of different sizes share one loop. EXPECT lets the
// remaining rows run after a mismatch, and the source text names the row that failed.
void CheckCases(const DumpCase* cases, size_t n) {
  for (size_t i = 0; i < n; ++i) {
    ParseRun run;
    EXPECT_EQ(run.Dump(cases[i].source), cases[i].dump) << cases[i].source;
    // Read after Dump, which does the parsing. The list must be empty, because a matching tree
    // alone would not show that a message was given on the way.
    EXPECT_EQ(run.Messages(), "") << cases[i].source;
  }
}

// std::size takes the row count from the array itself, so a new row needs no other change. It
// works only on the array, not on the pointer CheckCases receives.
TEST(ParseDump, Expressions) { CheckCases(kExpressionCases, std::size(kExpressionCases)); }
TEST(ParseDump, Statements) { CheckCases(kStatementCases, std::size(kStatementCases)); }
TEST(ParseDump, Declarations) { CheckCases(kDeclarationCases, std::size(kDeclarationCases)); }

// EXPLICIT before the name is reported and read as if written after it;
// an enum named explicit keeps its other header words.
TEST(ParseDump, ExplicitBeforeAnEnumsNameIsReportedAndReadAfterIt) {
  // The word after explicit decides its role. Before color it is a misplaced modifier, so the enum
  // is named color, marked explicit and reported. Before alias it is the enum's own name, and the
  // dump shows no explicit mark. In explicit explicit the first word is the name and the second
  // the modifier, with no message.
  const struct {
    const char* source;
    const char* dump;
    const char* messages;
  } cases[] = {
      {"Enum Explicit Color\n  Red\nEnd Enum",
       "N_MODULE (22) <1:1>\n  N_ENUM 'color' explicit <1:1>\n    N_ENUM_ITEM 'red' <2:3>\n",
       "VXA0988 'enum explicit color' is written 'enum color explicit'"},
      {"enum explicit alias \"x\"\n  a\nend enum", "N_MODULE (22) <1:1>\n  N_ENUM 'explicit' <1:1>\n    N_ENUM_ITEM 'a' <2:3>\n",
       ""},
      {"enum explicit explicit\n  a\nend enum",
       "N_MODULE (22) <1:1>\n  N_ENUM 'explicit' explicit <1:1>\n    N_ENUM_ITEM 'a' <2:3>\n", ""},
  };
  for (const auto& c : cases) {
    ParseRun run;
    EXPECT_EQ(run.Dump(c.source), c.dump) << c.source;
    EXPECT_EQ(run.Messages(), c.messages) << c.source;
  }
}

TEST(ParseDump, ExpressionTextOfUnknownKindIsQuestionMark) {
  ParseRun run;
  // Parsed only to have a valid tree, source and interner to print from; the statement itself is
  // not checked.
  run.Parse("x");
  // Kind 80 is one the printer has no name for, and the zeros after it give the <0:0> in the
  // expected text.
  AstNode bogus{80, 0, 0, 0};
  AstPushNode(run.tree, bogus);
  // The pushed node is the last one, and its id equals the node count, so no 1 is subtracted. The
  // printer must return a line even for a kind it does not know.
  EXPECT_EQ(AstNodeText(run.tree, run.sources, run.interner, NodeCount(run.tree)), "? <0:0>\n");
}

}  // namespace parse_dump_test
}  // namespace vexa::testing
