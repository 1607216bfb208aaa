// What generic instances make of their re-parsed copies, over sources taken
// through the real front: the procedures a copy hoists (lambdas), the marks
// and overloads of out-of-type methods of type instances, and the typing
// figures of instance code.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "src/base/interner.h"
#include "src/base/types.h"
#include "symbols/tables/node_info.h"
#include "symbols/tables/symtab.h"
#include "tests/symbols/front_fixture.h"

namespace vexa {
namespace generic_instances_test {

using testing::FrontUnit;

std::string NameOf(FrontUnit& f, uint32_t name) {
  return InternedText(f.c.interner, InternedLowerId(f.c.interner, static_cast<int32_t>(name)));
}

// The hoisted lambdas of the unit, "name instance-mark parameter-type" each,
// the parameter type as resolution gave it ("-" when unresolved); a lambda
// that is not a procedure symbol of its own is left out.
std::vector<std::string> Lambdas(FrontUnit& f) {
  std::vector<std::string> out;
  for (int32_t n = 1; n <= NodeCount(f.u.tree); ++n) {
    if (NodeKindAt(f.u.tree, n) != N_PROC) continue;
    const DeclRecord d = DeclOfNode(f.u.tree, n);
    const std::string name = NameOf(f, d.name);
    if (name.rfind("__vxa_lambda_", 0) != 0 || d.count == 0) continue;
    const int32_t ref = DeclOfNode(f.u.tree, ItemAt(f.u.tree, d.start)).a;
    const int32_t type = NodeType(f.u.info, ref);
    const Symbol* s = SymbolAt(f.u.symbols, NodeSymbol(f.u.info, n));
    if (!s || s->kind != kDeclProc || s->nextSameName != 0 || s->payload != n) continue;
    out.push_back(name + (NodeInstance(f.u.info, n) != 0 ? " instance " : " generic ") +
                  (type ? TypeSpelling(f.u.types, type) : "-"));
  }
  return out;
}

TEST(GenericInstances, HoistedLambdasAreDeclaredAndResolvedWithTheCopy) {
  struct Case {
    const char* name;
    std::string source;
    std::vector<std::string> types;  // parameter types of the instances' lambdas, in order
  };
  const std::string lambda =
      "  dim f as function(byval x as T) as T\n"
      "  f = function(byval x as T) as T\n    return x\n  end function\n"
      "  return f(v)\n";
  const std::vector<Case> cases = {
      {"a generic procedure",
       "function apply(of T)(byval v as T) as T\n" + lambda +
           "end function\ndim n as long\nn = apply(3)\ndim d as double\nd = apply(2.5)\n",
       {"integer", "double"}},
      {"a method of a generic type",
       "type Box(of T)\n  v as T\n  declare function twice() as T\nend type\nfunction Box.twice() as T\n" + lambda +
           "end function\ndim a as Box(of long)\ndim b as Box(of short)\ndim n as long\nn = a.twice()\n",
       {"long", "short"}},
  };
  for (const Case& c : cases) {
    FrontUnit f(c.source);
    f.Type();
    const std::vector<std::string> lambdas = Lambdas(f);
    std::vector<std::string> instances;
    std::set<std::string> names;
    for (const std::string& l : lambdas) {
      const std::string name = l.substr(0, l.find(' '));
      EXPECT_TRUE(names.insert(name).second) << c.name << ": " << name << " given out twice";
      if (l.find(" instance ") != std::string::npos) instances.push_back(l.substr(l.rfind(' ') + 1));
    }
    EXPECT_EQ(instances, c.types) << c.name;
    // Inside the instances the lambda's parameter and its use are typed.
    EXPECT_TRUE(f.counters.untypedArgNames.empty() ||
                NameOf(f, static_cast<uint32_t>(f.counters.untypedArgNames.front())) == "v")
        << c.name;
    EXPECT_EQ(f.MessagesOf({"VXA0701", "VXA0801", "VXA0901"}), "") << c.name << "\nall:\n" << f.Messages();
  }
}

// The member `name` of the instance that the module variable `var` has.
std::vector<const Symbol*> InstanceMembers(FrontUnit& f, const char* var, const char* name) {
  std::vector<const Symbol*> out;
  auto id = [&](const std::string& s) { return InternedLowerId(f.c.interner, InternName(f.c.interner, s)); };
  const Symbol* v = nullptr;
  for (int32_t s = 1; s <= SymbolCount(f.u.symbols) && !v; ++s) {
    const Symbol* c = SymbolAt(f.u.symbols, s);
    if (c->kind == kDeclVar && c->name == id(var)) v = c;
  }
  if (!v) return out;
  const Symbol* inst = nullptr;
  for (int32_t s = 1; s <= SymbolCount(f.u.symbols) && !inst; ++s) {
    const Symbol* c = SymbolAt(f.u.symbols, s);
    if (c->kind == kDeclType && c->type == v->type && c->memberScope != 0) inst = c;
  }
  if (!inst) return out;
  for (int32_t m = LookupInScope(f.u.symbols, inst->memberScope, id(name)); m != 0 && out.size() < 16;
       m = SymbolAt(f.u.symbols, m)->nextSameName)
    out.push_back(SymbolAt(f.u.symbols, m));
  return out;
}

TEST(GenericInstances, OutOfTypeMethodsTakeTheMarksOfTheirDeclarations) {
  struct Case {
    const char* members;      // declarations inside Box(of T)
    const char* definitions;  // outside it, of method m
    uint32_t flags;           // const, abstract and virtual marks of each instance member m
  };
  const Case cases[] = {
      {"declare virtual function m() as T\n", "function Box.m() as T\n  return v\nend function\n", 0x10},
      {"declare const function m() as T\n", "function Box.m() as T\n  return v\nend function\n", 0x2},
      {"declare function m() as T\n", "function Box.m() as T\n  return v\nend function\n", 0},
      // The first declaration gives virtual; const needs every declaration.
      {"declare virtual sub m(byval x as long)\n  declare const sub m(byval x as string)\n",
       "sub Box.m(byval x as long)\nend sub\nsub Box.m(byval x as string)\nend sub\n", 0x10},
      {"declare const sub m(byval x as long)\n  declare const virtual sub m(byval x as string)\n",
       "sub Box.m(byval x as long)\nend sub\nsub Box.m(byval x as string)\nend sub\n", 0x2},
  };
  for (const Case& c : cases) {
    FrontUnit f(std::string("type Box(of T) extends object\n  v as T\n  ") + c.members + "end type\n" + c.definitions +
                "dim b as Box(of long)\n");
    const std::vector<const Symbol*> ms = InstanceMembers(f, "b", "m");
    ASSERT_FALSE(ms.empty()) << c.members;
    for (const Symbol* m : ms) {
      ASSERT_EQ(NodeKindAt(f.u.tree, static_cast<int32_t>(m->payload)), N_PROC) << c.members;
      EXPECT_EQ(DeclOfNode(f.u.tree, static_cast<int32_t>(m->payload)).declFlags & 0x1au, c.flags) << c.members;
    }
  }
}

TEST(GenericInstances, EveryOverloadOfAnOutOfTypeMethodIsAMember) {
  FrontUnit f(
      "type Box(of T)\n  v as T\n  declare sub add(byval x as integer)\n  declare sub add(byval x as string)\n"
      "  declare sub add(byval x as T, byval y as T)\nend type\n"
      "sub Box.add(byval x as integer)\nend sub\nsub Box.add(byval x as string)\nend sub\n"
      "sub Box.add(byval x as T, byval y as T)\nend sub\n"
      "dim b as Box(of double)\nb.add(1)\nb.add(\"s\")\nb.add(1.5, 2.5)\n");
  f.Type();
  EXPECT_EQ(InstanceMembers(f, "b", "add").size(), 3u);
  // Each call binds the overload of its argument types.
  std::vector<std::string> bound;
  for (int32_t n = 1; n <= NodeCount(f.u.tree); ++n) {
    if (NodeKindAt(f.u.tree, n) != N_CALL || NodeInstance(f.u.info, n) != 0) continue;
    const Symbol* s = SymbolAt(f.u.symbols, NodeSymbol(f.u.info, n));
    if (!s || s->kind != kDeclProc || NodeKindAt(f.u.tree, static_cast<int32_t>(s->payload)) != N_PROC) continue;
    const DeclRecord d = DeclOfNode(f.u.tree, static_cast<int32_t>(s->payload));
    std::string params;
    for (int32_t i = 0; i < d.count; ++i)
      params += (i ? "," : "") +
                TypeSpelling(f.u.types, NodeType(f.u.info, DeclOfNode(f.u.tree, ItemAt(f.u.tree, d.start + i)).a));
    bound.push_back(params);
  }
  EXPECT_EQ(bound, (std::vector<std::string>{"integer", "string", "double,double"}));
  EXPECT_EQ(f.counters.ambiguous, 0);
}

// The type-parameter names of a copy are no expressions left untyped: the
// untyped figure of --check does not grow with the instances a unit makes.
TEST(GenericInstances, CopiedTypeParameterNamesAreNotUntyped) {
  struct Pair {
    const char* name;
    std::string fewer, more;  // sources whose untyped figures must agree
  };
  const std::string iget =
      "interface IGet(of T)\n  declare function get() as T\nend interface\n"
      "type Cell(of T)\n  v as T\n  declare function get() as T\nend type\n"
      "function Cell.get() as T\n  return v\nend function\ndim c as Cell(of long)\n";
  const std::string implementing =
      "interface IGet(of T)\n  declare function get() as T\nend interface\n"
      "type Cell(of T)\n  implements IGet(of T)\n  v as T\n  declare function get() as T implements IGet(of T).get\n"
      "end type\nfunction Cell.get() as T\n  return v\nend function\ndim c as Cell(of long)\n";
  const std::string pick = "function pick(of T)(byval a as T) as T\n  return a\nend function\ndim n as long\n";
  const std::pair<std::string, std::string> inits = {"type Box(of T)\n  v as T = 1\nend type\n",
                                                     "dim a as Box(of long)\ndim b as Box(of double)\n"};
  const std::vector<Pair> pairs = {
      {"an interface instance", iget, implementing},
      {"procedure instances", pick + "n = pick(1)\n", pick + "n = pick(1)\nn = pick(2.5)\nn = pick(3ll)\n"},
      {"type copies with initialisers", inits.first + "dim a as Box(of long)\n", inits.first + inits.second},
  };
  for (const Pair& p : pairs) {
    FrontUnit fewer(p.fewer), more(p.more);
    fewer.Type();
    more.Type();
    EXPECT_EQ(more.counters.untyped, fewer.counters.untyped) << p.name;
  }
}

// Every instance becomes a statement of the unit. The statement list must
// not be copied whole for each one: twice the instances take about twice
// the item pool, not four times.
TEST(GenericInstances, InstanceStatementsGrowTheUnitLinearly) {
  const auto unit = [](int n) {
    std::string text = "function ident(of T)(x as T) as T\n  return x\nend function\n";
    for (int i = 0; i < n; ++i) {
      const std::string k = std::to_string(i);
      text += "type T" + k + "\n  v as integer\nend type\ndim v" + k + " as T" + k + "\nprint ident(v" + k + ").v\n";
    }
    return text;
  };
  FrontUnit fewer(unit(500)), more(unit(1000));
  ASSERT_EQ(fewer.c.diagnostics.errorCount, 0);
  ASSERT_EQ(more.c.diagnostics.errorCount, 0);
  const double ratio = static_cast<double>(more.u.tree.items.size()) / static_cast<double>(fewer.u.tree.items.size());
  EXPECT_LT(ratio, 2.5);
}

}  // namespace generic_instances_test
}  // namespace vexa
