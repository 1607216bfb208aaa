// Views that would outlive what they borrow from, over small sources taken
// through the front and typing: each case lists the diagnostics of the
// lifetime rules as "line:ID message", in order.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "src/base/types.h"
#include "src/parse/ast.h"
#include "symbols/checker/checker.h"
#include "symbols/slices/slice_checks.h"
#include "symbols/slices/slices.h"
#include "symbols/tables/node_info.h"
#include "tests/symbols/check_cases.h"
#include "tests/symbols/front_fixture.h"

namespace vexa::testing {
namespace check_view_lifetimes_test {

// These ids filter what a case compares, so a source may draw other diagnostics unnoticed. The
// long-chain test relies on this: its nesting-limit report has to be asked for separately.
const std::vector<std::string> kLifetimeIds{"VXA1054", "VXA1055", "VXA1056", "VXA1057",
                                            "VXA1058", "VXA1059", "VXA1060", "VXA1061"};

// What counts is the owner of the borrowed storage, not the view that passes it on. Locals,
// by-value parameters and temporaries end too early to be returned, while byref parameters and
// literals do not.
TEST(CheckViewLifetimes, AssignmentsAndReturns) {
  const auto& ids = kLifetimeIds;
  const CheckCase cases[] = {
      {"a slice of an inner block's string kept in an outer variable",
       "sub f()\n  dim s as string = \"xyz\"\n  dim v as slice\n  if 1 then\n    dim t as string = \"abc\"\n"
       "    v = t[0 to 1]\n    dim u as slice = t[0 to 1]\n  end if\n  v = s[0 to 1]\n  dim w as slice = s[0 to 1]\n"
       "end sub\n",
       ids, "6:VXA1057 'v' outlives 't', which this slice borrows from\n"},
      {"a view variable borrows everything ever assigned to it",
       "sub f()\n  dim v as slice\n  if 1 then\n    dim t as string = \"abc\"\n    v = t[0 to 1]\n  end if\n"
       "  dim w as slice = v\nend sub\n",
       ids,
       "5:VXA1057 'v' outlives 't', which this slice borrows from\n"
       "7:VXA1057 'w' outlives 't', which this slice borrows from\n"},
      {"a slice of a function's result",
       "function mk() as string\n  return \"abc\"\nend function\nfunction tmp() as slice\n  return mk()[0 to 1]\n"
       "end function\nsub f()\n  dim v as slice = mk()[0 to 1]\nend sub\n",
       ids,
       "5:VXA1059 cannot return a slice of a temporary\n"
       "8:VXA1058 this slice borrows from a temporary that ends with the statement\n"},
      {"returning slices of a local, a by-value parameter, a byref parameter, a joined string and literals",
       "function a() as slice\n  dim s as string = \"abc\"\n  return s[0 to 1]\nend function\n"
       "function b(byval s as string) as slice\n  b = s[0 to 1]\nend function\n"
       "function c(byref s as string) as slice\n  return s[0 to 1]\nend function\n"
       "function d() as slice\n  dim s as string = \"abc\"\n  return (s & \"!\")[0 to 1]\nend function\n"
       "function e() as slice\n  return \"literal\"\nend function\n"
       "function g() as slice\n  return (\"two \" \"literals\")[0 to 2]\nend function\n",
       ids,
       "3:VXA1059 cannot return a slice of local 's'\n"
       "6:VXA1059 cannot return a slice of local 's'\n"
       "13:VXA1059 cannot return a slice of a temporary\n"},
      {"a slice of a local stored through a byref parameter or into a field",
       "sub keep(byref o as slice)\n  dim s as string = \"abc\"\n  o = s[0 to 1]\nend sub\n"
       "type Holder as view\n  s as slice\n  declare sub take(byref t as string)\n  declare sub grab()\nend type\n"
       "sub Holder.take(byref t as string)\n  s = t[0 to 1]\nend sub\n"
       "sub Holder.grab()\n  dim t as string = \"x\"\n  s = t[0 to 0]\nend sub\n",
       ids,
       "3:VXA1061 a slice stored through byref parameter 'o' must outlive the call\n"
       "15:VXA1061 a slice stored through byref parameter 's' must outlive the call\n"},
      {"a view of a view borrows what that view borrows",
       "sub f(byval sp as span(of long))\n  dim inner as span(of long) = sp(1 to 2)\nend sub\n"
       "function g() as span(of long)\n  dim a(0 to 3) as long\n  dim sp as span(of long) = a(0 to 3)\n"
       "  return sp(1 to 2)\nend function\n",
       ids, "7:VXA1059 cannot return a slice of local 'a'\n"},
      {"a procedure's view result borrows from its view arguments",
       "function pick(byval v as slice) as slice\n  return v\nend function\n"
       "function f() as slice\n  dim s as string = \"abc\"\n  return pick(s[0 to 1])\nend function\n"
       "function g(byref s as string) as slice\n  return pick(s[0 to 1])\nend function\n",
       ids, "6:VXA1059 cannot return a slice of local 's'\n"},
      {"iif takes the shorter-lived of its two views",
       "function f(byref p as string, c as integer) as slice\n  dim s as string = \"abc\"\n"
       "  return iif(c, p[0 to 1], s[0 to 1])\nend function\n",
       ids, "3:VXA1059 cannot return a slice of local 's'\n"},
      {"two views assigned only from each other",
       "sub f()\n  dim a as slice\n  dim b as slice\n  a = b\n  b = a\n  dim c as slice = a\nend sub\n", ids, ""},
  };
  RunCases(cases);
}

// A plain local may hold a view, but storage that can outlast the frame may not, nor may array
// elements, span elements or memory from new.
TEST(CheckViewLifetimes, WhereAViewMayBeStored) {
  const auto& ids = kLifetimeIds;
  const CheckCase cases[] = {
      {"storage that outlives any frame",
       "dim shared sh as slice\ncommon cm as slice\nextern ex as slice\nsub f()\n  static sv as slice\n"
       "  dim plain as slice\nend sub\n",
       ids,
       "1:VXA1054 a slice cannot be shared\n2:VXA1054 a slice cannot be common\n"
       "3:VXA1054 a slice cannot be extern\n5:VXA1054 a slice cannot be static\n"},
      {"arrays, spans and new of views",
       "dim arr(3) as slice\ndim sps as span(of wslice)\ndim p as span(of long) ptr = new span(of long)\n"
       "dim q as long ptr = new long\n",
       ids,
       "1:VXA1054 a slice cannot be an array element\n2:VXA1054 a wslice cannot be a span element\n"
       "3:VXA1054 a span cannot be allocated with new\n"},
      {"a generic type argument, reported once per unit",
       "type Box(of T)\n  v as T\nend type\ndim i as Box(of integer)\ndim b as Box(of slice)\n"
       "dim c as Box(of slice)\n",
       ids, "5:VXA1054 a slice cannot be a generic type argument\n"},
      {"view fields outside and inside a view TYPE",
       "type Plain\n  n as integer\n  s as slice\nend type\ntype Window as view\n  s as slice\n"
       "  sp as span(of long)\nend type\ntype Outer\n  w as Window\nend type\n",
       ids,
       "3:VXA1055 type 'Plain' holds slice field 's' and must be declared 'as view'\n"
       "10:VXA1055 type 'Outer' holds slice field 'w' and must be declared 'as view'\n"},
  };
  RunCases(cases);
}

// Capturing by value does not help, since copying a view copies the borrow and not the data behind
// it.
TEST(CheckViewLifetimes, CapturesAndAddresses) {
  const auto& ids = kLifetimeIds;
  const CheckCase cases[] = {
      {"a lambda capturing a span, and one capturing a number",
       "sub g()\n  dim a(0 to 3) as long\n  dim n as long\n  dim sp as span(of long) = a(0 to 1)\n"
       "  dim h as sub(x as integer)\n  h = sub [byval sp](x as integer)\n    print sp(0)\n  end sub\n"
       "  h = sub [byval n](x as integer)\n    print n\n  end sub\nend sub\n",
       ids, "6:VXA1060 a lambda cannot capture slice 'sp'\n"},
      {"a spawned call receiving a slice",
       "sub work(byval x as slice, byval n as integer)\nend sub\ndim s as string = \"abc\"\n"
       "dim sl as slice = s[0 to 1]\nspawn work(sl, 3)\n",
       ids, "5:VXA1060 'spawn' cannot capture slice 'sl'\n"},
      {"the address of a slice, kept or passed",
       "sub take(byval q as any ptr)\nend sub\ndim s as string = \"abc\"\ndim sl as slice = s[0 to 1]\n"
       "dim q as any ptr = @sl\nq = @(sl)\ntake(@sl)\ndim i as integer\nq = @i\n",
       ids,
       "5:VXA1056 cannot take the address of slice 'sl' except to pass it\n"
       "6:VXA1056 cannot take the address of slice 'sl' except to pass it\n"},
  };
  RunCases(cases);
}

// The origins of a chain of views each made from the one before are
// computed without exhausting the stack. Declared in order, each origin
// rests on one already known; assigned so that the first origin asked for
// runs down the whole chain, the chain is cut at the nesting limit with one
// report of it.
TEST(CheckViewLifetimes, LongChainsOfViews) {
  // Far above the limit of 1000 levels named in the report below, so the backward chain is sure to
  // reach it.
  const int n = 20000;
  std::string forward = "sub f()\n  dim s as string = \"abc\"\n  dim v0 as slice = s[0 to 1]\n";
  // Starts at 1 because v0 is made from s above. Each view reads the one declared just before it.
  for (int i = 1; i < n; ++i) forward += "  dim v" + std::to_string(i) + " as slice = v" + std::to_string(i - 1) + "\n";
  forward += "end sub\n";
  FrontUnit f(forward);
  f.Type();
  // All the views share one scope with s, so none outlives it.
  EXPECT_EQ(CheckedDiags(f, kLifetimeIds), "");
  std::string backward = "sub g()\n";
  // All views are declared before any assignment, because each assignment below reads a view that
  // is assigned later.
  for (int i = 0; i < n; ++i) backward += "  dim w" + std::to_string(i) + " as slice\n";
  // Stops one short of n, since the last view has no successor and takes its slice from s below.
  // Asking for the origin of w0 therefore leads to w1, w2 and on to w19999.
  for (int i = 0; i + 1 < n; ++i) backward += "  w" + std::to_string(i) + " = w" + std::to_string(i + 1) + "\n";
  backward += "  dim s as string = \"abc\"\n  w" + std::to_string(n - 1) + " = s[0 to 1]\nend sub\n";
  FrontUnit g(backward);
  g.Type();
  // Cutting the chain short must not produce a false lifetime report.
  EXPECT_EQ(CheckedDiags(g, kLifetimeIds), "");
  const std::string limit = g.MessagesOf({"VXA0991"});
  // One line is expected although thousands of the assignments start a chain longer than the
  // limit.
  EXPECT_EQ(limit, "VXA0991 input exceeds a compiler limit: an expression nested more than 1000 levels deep\n");
}

// The search for a value of a view type reads the node types in runs, the
// types answered "no" passed over a run at a time: one node given a slice
// type is found wherever it lies, first or last in a run, inside one, or
// among the nodes after the last whole run, and a type id outside the
// table counts as one too.
TEST(CheckViewLifetimes, AnyViewTypesFindsOneViewValueAnywhere) {
  // The source has no slice or span, so a view found later can come only from the type a case
  // plants.
  FrontUnit f("dim a as integer = 1\ndim b as integer = a + 2\nprint a; b\nsub s(x as long)\n  print x * a\nend sub\n");
  f.Type();
  {
    Checker k;
    PointChecker(k, f);
    // Without this starting point the cases below would prove nothing, as a view already present
    // would satisfy them all.
    ASSERT_FALSE(AnyViewTypes(k)) << f.Messages();
  }
  int32_t slice = 0;
  // Type ids start at 1, which leaves 0 free to mean that none was found. The first span or slice
  // type in the table will do.
  for (int32_t t = 1; t <= TypeCount(f.u.types) && slice == 0; ++t)
    if (IsSpanOrSliceType(f.u.types, t)) slice = t;
  ASSERT_NE(slice, 0);
  const int32_t last = NodeCount(f.u.tree);
  // The nodes a value's type may mark: not a declaration's own type nodes.
  std::vector<int32_t> values;
  // Node ids run from 1 up to and including the node count, and values keeps them in ascending
  // order.
  for (int32_t n = 1; n <= last; ++n) {
    const uint16_t kind = NodeKindAt(f.u.tree, n);
    if (kind != N_TYPEREF && kind != N_TYPE && kind != N_TYPEDEF) values.push_back(n);
  }
  // With at least 41 entries, the quarter, third and half positions are at least 10, 13 and 20.
  // They are then distinct and lie beyond node 9, clear of the fixed cases.
  ASSERT_GT(values.size(), 40u);
  // Nodes 8 and 9 lie on either side of a multiple of eight, where a search by runs could skip or
  // misread a node. The last two cases plant ids that no table entry answers for, one too high and
  // one negative.
  const struct {
    const char* where;
    int32_t node;
    int32_t type;
  } cases[] = {
      {"the first node", values.front(), slice},
      {"the last node", values.back(), slice},
      {"the one before the last", values[values.size() - 2], slice},
      {"the eighth node", 8, slice},
      {"the ninth node", 9, slice},
      {"a node inside a later run", values[values.size() / 2], slice},
      {"an id past the type table", values[values.size() / 3], TypeCount(f.u.types) + 5},
      {"a negative id", values[values.size() / 4], -3},
  };
  for (const auto& c : cases) {
    // Matters for the fixed ids 8 and 9: a change to the source could turn them into type nodes,
    // and the case would then test something else.
    ASSERT_NE(std::find(values.begin(), values.end(), c.node), values.end()) << c.where << " is a type node";
    // The old type is kept and put back after the check; otherwise the view planted by one case
    // would make the following ones pass wherever their own node lay.
    const int32_t was = NodeType(f.u.info, c.node);
    SetNodeType(f.u.info, c.node, c.type);
    Checker k;
    PointChecker(k, f);
    // An EXPECT, not an ASSERT, so that after a failure the type is still restored and the
    // remaining cases run.
    EXPECT_TRUE(AnyViewTypes(k)) << c.where << " (node " << c.node << " of " << last << ")";
    SetNodeType(f.u.info, c.node, was);
  }
}

}  // namespace check_view_lifetimes_test
}  // namespace vexa::testing
