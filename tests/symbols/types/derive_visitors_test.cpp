// visitfields and visitvalue become blocks of member calls on the visitor
// during name resolution. The expansion is read back from the tree as one
// "method(arguments)" line per generated call.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "src/base/interner.h"
#include "src/base/source.h"
#include "src/parse/ast.h"
#include "tests/symbols/check_cases.h"
#include "tests/symbols/front_fixture.h"

namespace vexa::testing {
namespace derive_visitors_test {

// Reads the generated visitor calls back out of the syntax tree as text, so that the tests can
// compare whole expansions. ExpansionOnLine finds the generated block by its source line and hands
// each call in it to ExprLine, which spells the expression recursively. Line numbers in the tests
// are therefore part of the expectation: a line added to a source, or to the shared visitor type,
// moves them. The last test looks at diagnostics instead of the tree.
std::string ExprLine(FrontUnit& f, int32_t node, int32_t depth = 0) {
  const SyntaxTree& t = f.u.tree;
  // Gives a visible mark instead of reading out of range; the depth limit ends the recursion even
  // if nodes form a loop.
  if (node <= 0 || node > NodeCount(t) || depth > 64) return "?";
  switch (NodeKindAt(t, node)) {
    case N_IDENT: return InternedText(f.c.interner, static_cast<int32_t>(IdentOfNode(t, node).name));
    case N_MEMBER: {
      const BinaryRecord& b = BinaryOfNode(t, node);
      return ExprLine(f, b.left, depth + 1) + "." + ExprLine(f, b.right, depth + 1);
    }
    case N_CALL: {
      const ListHeader& h = ListOfNode(t, node);
      std::string s = ExprLine(f, h.head, depth + 1) + "(";
      for (int32_t i = 0; i < h.count; ++i)
        s += (i ? ", " : "") + ExprLine(f, t.items[static_cast<size_t>(h.start + i)], depth + 1);
      return s + ")";
    }
    case N_STRING_LIT: {
      // The literal holds no text, only a place: value32a selects the source file, value32b is the
      // start and length the extent. The quotes are added here.
      const LiteralRecord& l = LiteralOfNode(t, node);
      const SourceFile* file = SourceFileAt(f.c.sources, l.value32a);
      if (!file) return "\"?\"";
      return "\"" + file->text.substr(static_cast<size_t>(l.value32b), static_cast<size_t>(l.length)) + "\"";
    }
    default: return "#";
  }
}

// The calls of the largest block that stands on the given source line.
std::string ExpansionOnLine(FrontUnit& f, int32_t line) {
  const SyntaxTree& t = f.u.tree;
  // Starting at -1 lets an empty block win, so "no block" is returned only when no block starts on
  // the line, not when an expansion has no calls.
  int32_t best = 0, bestCount = -1;
  for (int32_t n = 1; n <= NodeCount(t); ++n) {
    if (NodeKindAt(t, n) != N_BLOCK || ResolveLocation(f.c.sources, static_cast<int32_t>(NodeOffsetAt(t, n))).line != line)
      continue;
    // Several blocks can start on one line. The one with most statements is taken, and on a tie
    // the first in node order.
    if (ListOfNode(t, n).count > bestCount) best = n, bestCount = ListOfNode(t, n).count;
  }
  if (best == 0) return "no block";
  std::string out;
  const ListHeader& h = ListOfNode(t, best);
  for (int32_t i = 0; i < h.count; ++i) {
    const int32_t stmt = t.items[static_cast<size_t>(h.start + i)];
    // A generated call is expected inside an N_AMBIGUOUS statement, whose first field is the call.
    // Anything else is printed as # so that it breaks the comparison instead of vanishing.
    if (NodeKindAt(t, stmt) != N_AMBIGUOUS) {
      out += "#\n";
      continue;
    }
    const int32_t call = DeclOfNode(t, stmt).a;
    const std::string text = ExprLine(f, call);
    // Cuts after the first dot only: v.visit("a", x.a) becomes visit("a", x.a). Without a dot,
    // find gives npos, npos + 1 wraps to 0, and the text stays whole.
    out += text.substr(text.find('.') + 1) + "\n";  // without the visitor
  }
  return out;
}

const char* const kVisitor =
    "type V\n"
    "  declare sub Visit overload(byval n as string, byval x as integer)\n"
    "  declare sub Visit overload(byval n as string, byval x as string)\n"
    "  declare sub Enter(byval n as string)\n"
    "  declare sub Leave()\n"
    "end type\n";  // six lines

TEST(DeriveVisitors, FieldsNestedValuesAndNames) {
  const std::string source = std::string(kVisitor) +
                             "type Inner\n  derive fields\n  c as integer\n  d as integer\nend type\n"
                             "type Outer\n  derive fields\n  a as integer\n  s as string\n  b as Inner\nend type\n"
                             "dim x as Outer, v as V\nvisitfields(x, v)\nvisitvalue(\"top\", x.b, v)\n";
  FrontUnit f(source);
  EXPECT_EQ(ExpansionOnLine(f, 19),
            "visit(\"a\", x.a)\nvisit(\"s\", x.s)\nenter(\"b\")\nvisit(\"c\", x.b.c)\nvisit(\"d\", x.b.d)\nleave()\n")
      << f.Messages();
  // visitvalue wraps the value itself, and the name passed to enter is the caller's "top", not the
  // field name b.
  EXPECT_EQ(ExpansionOnLine(f, 20), "enter(\"top\")\nvisit(\"c\", x.b.c)\nvisit(\"d\", x.b.d)\nleave()\n");
}

TEST(DeriveVisitors, FieldShapes) {
  const std::string source = std::string(kVisitor) +
                             "type R\n  derive fields\n  Count as integer\n  arr(3) as integer\n  buf as zstring * 8\n"
                             "  bits : 3 as integer\n  declare sub m(byref v as V)\nend type\n"
                             "sub R.m(byref v as V)\n  visitfields(this, v)\nend sub\n"
                             "dim rec as R, v as V\nvisitfields rec, v\n";
  FrontUnit f(source);
  // The literal keeps the declared spelling "Count" while the member access prints as count. An
  // array field is passed whole, as arr(). The bit field and the method are left out of the walk.
  const std::string fields = "visit(\"Count\", %.count)\nvisit(\"arr\", %.arr())\nvisit(\"buf\", %.buf)\n";
  auto on = [&](const char* receiver) {
    std::string s = fields;
    // Searches from the start each time, which ends because neither receiver contains a % itself.
    for (size_t at = s.find('%'); at != std::string::npos; at = s.find('%')) s.replace(at, 1, receiver);
    return s;
  };
  EXPECT_EQ(ExpansionOnLine(f, 16), on("this")) << f.Messages();
  EXPECT_EQ(ExpansionOnLine(f, 19), on("rec"));
}

TEST(DeriveVisitors, NestingStopsAtThirtyTwoOpenValues) {
  std::string source = kVisitor;
  const int32_t levels = 40;
  // Deepest type first, so that each next field names a type already declared above it.
  for (int32_t i = levels; i >= 0; --i) {
    source += "type L" + std::to_string(i) + "\n  derive fields\n  n as integer\n";
    if (i < levels) source += "  next" + std::to_string(i) + " as L" + std::to_string(i + 1) + "\n";
    source += "end type\n";
  }
  source += "dim x as L0, v as V\nvisitfields(x, v)\n";
  // Visitor 6 lines, 40 types of 5 lines, L40 with 4 because it has no next field, then the dim
  // and the statement: 6 + 200 + 4 + 2 = 212.
  const int32_t line = 6 + 5 * levels + 4 + 2;
  FrontUnit f(source);
  const std::string calls = ExpansionOnLine(f, line);
  int32_t enters = 0, wholeValues = 0;
  for (size_t at = calls.find("enter("); at != std::string::npos; at = calls.find("enter(", at + 1)) ++enters;
  // The opening quote and "next" keep the visits of the field n out of the count.
  for (size_t at = calls.find("visit(\"next"); at != std::string::npos; at = calls.find("visit(\"next", at + 1))
    ++wholeValues;
  // L0 is walked without an enter, so next0 to next31 make the 32 open values. Inside L32 the
  // limit is reached, and next32 is passed to visit as one value, which is the single whole value
  // below.
  EXPECT_EQ(enters, 32) << calls;
  EXPECT_EQ(wholeValues, 1) << calls;
}

TEST(DeriveVisitors, StatementsThatCannotExpand) {
  const std::vector<std::string> ids{"VXA1280", "VXA1281", "VXA1282", "VXA1283"};
  const std::string head = std::string(kVisitor) + "type P\n  derive fields\n  a as integer\nend type\n"
                                                   "function make() as P\n  return P()\nend function\n"
                                                   "dim x as P, v as V, i as integer\n";  // 14 lines
  const std::string cases[][2] = {
      {"visitfields(x, v, 1)\n", "15:VXA1283 visitfields( ) takes ( x, v )\n"},
      {"visitvalue(\"n\", x)\n", "15:VXA1283 visitvalue( ) takes ( name, e, v )\n"},
      {"visitfields(make(), v)\n",
       "15:VXA1282 visitfields( ) needs a variable, a field, an element or a dereference here, not an expression\n"},
      {"visitfields(i, v)\n", "15:VXA1280 visitfields( ) walks a type with 'derive fields', and 'integer' has none\n"},
      {"sub visitfields(byval a as integer, byval b as integer)\nend sub\nvisitfields(1, 2)\n", ""},
  };
  for (const auto& c : cases) {
    FrontUnit f(head + c[0]);
    f.Type();
    EXPECT_EQ(CheckedDiags(f, ids), c[1]) << c[0] << "\n" << f.Messages();
  }
}

}  // namespace derive_visitors_test
}  // namespace vexa::testing
