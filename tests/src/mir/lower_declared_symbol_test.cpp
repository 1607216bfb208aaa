// DeclaredSymbol reads a declaration's symbol from the records after the one
// it found last instead of looking the name up; whatever the shape of the
// declarations, it must answer as the lookup does.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "src/mir/lower.h"
#include "src/mir/lowerer.h"
#include "src/parse/ast.h"
#include "symbols/tables/node_info.h"
#include "symbols/tables/symtab.h"
#include "tests/src/mir/lower_fixture.h"

namespace vexa {
namespace lower_declared_symbol_test {

using testing::LoweredUnit;

struct Case {
  const char* what;
  const char* source;
};

const Case kCases[] = {
    {"parameters and locals",
     "function f(a as integer, b as long) as integer\n dim s as integer = a\n dim k as long\n return s + k\nend function\n"
     "sub g(byref t as string)\n dim u as string = t & \"x\"\nend sub\n"
     "print f(1, 2)\ng(\"y\")\n"},
    {"names written in capitals",
     "function Area(Across as long, Down as long) as long\n dim Total as long = Across * Down\n return Total\n"
     "end function\nprint Area(2, 3)\n"},
    {"block-scoped locals of one name",
     "sub h(n as long)\n if n > 1 then\n  dim x as long = 1\n  print x\n else\n  dim x as double = 2\n  print x\n end if\n"
     " for i as long = 1 to n\n  dim x as string = \"z\"\n  print x\n next\nend sub\nh(3)\n"},
    {"a variable named as a type",
     "type pt\n x as long\n y as long\nend type\nsub k(pt as long)\n dim q as pt\n print pt + q.x\nend sub\nk(1)\n"},
    {"overloads and module variables",
     "dim shared total as long\ndim count as integer = 2\n"
     "function w overload (a as long) as long\n dim r as long = a\n return r\nend function\n"
     "function w overload (a as double) as double\n dim r as double = a\n return r\nend function\n"
     "total = w(1) + w(2.0) + count\nprint total\n"},
    {"several items on one line",
     "sub m(a as long, b as long, c as long)\n dim x as long = a, y as long = b, z as long = c\n print x + y + z\nend sub\n"
     "dim p as long = 1, q as long = 2\nm(p, q, 3)\n"},
};

struct Rig {
  LoweredUnit u;
  Lowerer l;
  explicit Rig(const char* source) : u(source) {
    testing::PointLowerer(l, u);
  }
};

TEST(DeclaredSymbol, AnswersAsTheLookupForEveryDeclaration) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    Rig r(c.source);
    ASSERT_EQ(r.u.front.Messages(), "");
    SymbolTable& t = *r.l.symbols;
    int32_t asked = 0, found = 0;
    for (const bool fresh : {false, true}) {
      r.l.memo.declCursor = 0;
      for (int32_t n = 1; n < NodeCount(*r.l.tree); ++n) {
        const uint16_t kind = NodeKindAt(*r.l.tree, n);
        if (kind != N_PARAM && kind != N_VAR_ITEM) continue;
        const int32_t name = static_cast<int32_t>(DeclOfNode(*r.l.tree, n).name);
        // In every scope of the unit: the lowering asks in the node's own,
        // its statement's or its procedure's.
        for (int32_t scope = 1; scope <= ScopeCount(t); ++scope) {
          // Asked in node order (as the lowering asks) and each from the
          // first record on.
          if (fresh) r.l.memo.declCursor = 0;
          const int32_t want = LookupInScopeAs(t, scope, name, false);
          EXPECT_EQ(DeclaredSymbol(r.l, n, scope, name, kind == N_PARAM ? kDeclParam : kDeclVar), want)
              << "node " << n << " scope " << scope;
          ++asked;
          if (want) ++found;
        }
      }
    }
    EXPECT_GT(asked, 0);
    EXPECT_GT(found, 0);
  }
}

}  // namespace lower_declared_symbol_test
}  // namespace vexa
