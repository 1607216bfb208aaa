// Generic instances meeting interfaces, over sources taken through the real
// front: the constraints of type parameters (checked when the typing pass
// builds the interface tables), interface instances and their members, the
// implements lists of type instances in the interface tables, deduction
// through an implemented generic interface, and generic operators of type
// instances.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "src/base/interner.h"
#include "src/base/types.h"
#include "symbols/types/itable.h"
#include "symbols/tables/node_info.h"
#include "symbols/tables/symtab.h"
#include "tests/symbols/front_fixture.h"

namespace vexa {
namespace generic_interfaces_test {

using testing::FrontUnit;

const char* kShow =
    "interface IShow\n  declare sub show()\nend interface\n"
    "type Good\n  implements IShow\n  x as long\n  declare sub show() implements IShow.show\nend type\n"
    "sub Good.show()\nend sub\n"
    "type Derived extends Good\n  y as long\nend type\n"
    "type Holder(of T as IShow)\n  v as T\nend type\n"
    "function pick(of T as IShow)(byval a as T) as T\n  return a\nend function\n";

struct Case {
  const char* name;
  std::string source;
  std::string expected;
};

TEST(GenericInterfaces, ConstraintsOfTypeParameters) {
  const std::vector<Case> cases = {
      {"an implementing type", "dim h as Holder(of Good)\n", ""},
      {"the interface itself", "dim h as Holder(of IShow)\n", ""},
      {"through a base type", "dim h as Holder(of Derived)\n", ""},
      {"deduced from a call", "dim g as Good\ng = pick(g)\n", ""},
      {"a builtin type argument", "dim h as Holder(of long)\n",
       "VXA1022 type argument 'long' does not implement 'IShow', which 'holder( of t )' requires\n"},
      {"a pointer to an implementing type", "dim h as Holder(of Good ptr)\n",
       "VXA1022 type argument 'Good ptr' does not implement 'IShow', which 'holder( of t )' requires\n"},
      // One report per instance, however often it is used.
      {"a deduced call", "dim n as long\nn = pick(3)\nn = pick(4)\n",
       "VXA1022 type argument 'integer' does not implement 'IShow', which 'pick( of t )' requires\n"},
      {"a written call", "dim n as long\nn = pick(of long)(3)\n",
       "VXA1022 type argument 'long' does not implement 'IShow', which 'pick( of t )' requires\n"},
      {"two constraints, one unmet",
       "interface IOther\n  declare sub other()\nend interface\n"
       "type Two(of T as {IShow, IOther})\n  v as T\nend type\ndim t as Two(of Good)\n",
       "VXA1022 type argument 'Good' does not implement 'IOther', which 'two( of t )' requires\n"},
      {"the second parameter", "type Pair(of A, B as IShow)\n  a as A\n  b as B\nend type\n"
       "dim p as Pair(of Good, double)\n",
       "VXA1022 type argument 'double' does not implement 'IShow', which 'pair( of b )' requires\n"},
      // A constraint that is no interface is reported once, not per instance.
      {"a constraint that is a type", "type Bad(of T as Good)\n  v as T\nend type\n"
       "dim a as Bad(of long)\ndim b as Bad(of double)\n",
       "VXA1002 'Good' is not an interface\n"},
  };
  for (const Case& c : cases) {
    FrontUnit f(std::string(kShow) + c.source);
    f.Type();
    EXPECT_EQ(f.MessagesOf({"VXA1022", "VXA1002"}), c.expected) << c.name << "\nall:\n" << f.Messages();
  }
}

// The instance's own diagnostics follow from the wrong argument; its
// context is silenced where the constraint is reported.
TEST(GenericInterfaces, UnmetConstraintSilencesTheInstance) {
  FrontUnit f(std::string(kShow) + "dim h as Holder(of long)\ndim g as Holder(of Good)\n");
  f.Type();
  int silenced = 0, open = 0;
  for (const DiagScope& s : f.c.diagnostics.scopes) {
    if (s.name == "Holder( of long )") silenced += s.silenced ? 1 : 0;
    if (s.name == "Holder( of Good )") open += s.silenced ? 0 : 1;
  }
  EXPECT_GE(silenced, 1);
  EXPECT_GE(open, 1);
}

const char* kGet =
    "interface IGet(of T)\n  declare function get() as T\nend interface\n"
    "type Box(of T)\n  implements IGet(of T)\n  v as T\n  declare function get() as T implements IGet(of T).get\n"
    "end type\n"
    "function Box.get() as T\n  return v\nend function\n";

std::string DumpOf(FrontUnit& f) {
  InterfaceTable table;
  CollectInterfaces(f.u.tree, f.u.symbols, f.u.types, f.u.info, f.c.interner, f.c.diagnostics, table);
  BuildInterfaceTables(f.u.tree, f.u.symbols, f.u.types, f.u.info, f.c.interner, f.c.diagnostics, table);
  return DumpInterfaces(f.u.tree, table, f.u.types, f.c.interner);
}

// The generic interface and type are templates: only their instances have
// tables, each with the members and implementations its arguments give.
TEST(GenericInterfaces, InstancesInTheInterfaceTables) {
  const std::vector<Case> cases = {
      {"two instances", std::string(kGet) + "dim a as Box(of long)\ndim b as Box(of double)\n",
       "iget( of long ) interface 1 slot(s)\n  slot 0 iget( of long ).get\n"
       "iget( of double ) interface 1 slot(s)\n  slot 0 iget( of double ).get\n"
       "box( of long ) implements iget( of long )\n  iget( of long ).get -> box( of long ).get\n"
       "box( of double ) implements iget( of double )\n  iget( of double ).get -> box( of double ).get\n"
       "interfaces: 2\n"},
      {"a plain type implementing an instance",
       std::string(kGet) + "type Cell\n  implements IGet(of long)\n  v as long\n"
                           "  declare function get() as long implements IGet(of long).get\nend type\n"
                           "function Cell.get() as long\n  return v\nend function\n",
       "iget( of long ) interface 1 slot(s)\n  slot 0 iget( of long ).get\n"
       "cell implements iget( of long )\n  iget( of long ).get -> cell.get\ninterfaces: 1\n"},
      {"an interface instance inheriting another",
       std::string(kGet) + "interface IBoth(of T)\n  inherits IGet(of T)\n  declare sub put(byval x as T)\nend interface\n"
                           "dim p as IBoth(of long) ptr\n",
       "iboth( of long ) interface 2 slot(s) inherits iget( of long )\n"
       "  slot 0 iget( of long ).get\n  slot 1 iboth( of long ).put\n"
       "iget( of long ) interface 1 slot(s)\n  slot 0 iget( of long ).get\ninterfaces: 2\n"},
      // An interface instance without members still has its table.
      {"an empty interface instance",
       "interface IMark(of T)\nend interface\ntype Plain\n  implements IMark(of long)\n  x as long\nend type\n",
       "imark( of long ) interface 0 slot(s)\nplain implements imark( of long )\ninterfaces: 1\n"},
  };
  for (const Case& c : cases) {
    FrontUnit f(c.source);
    EXPECT_EQ(DumpOf(f), c.expected) << c.name;
    EXPECT_EQ(f.MessagesOf({"VXA1000", "VXA1001", "VXA1002", "VXA1004"}), "") << c.name << "\nall:\n" << f.Messages();
  }
}

TEST(GenericInterfaces, InstanceImplementationErrors) {
  const std::vector<Case> cases = {
      // Each instance lacks the member; the generic itself is not checked.
      {"a listed interface left unimplemented",
       "interface IGet(of T)\n  declare function get() as T\nend interface\n"
       "type Box(of T)\n  implements IGet(of T)\n  v as T\nend type\ndim a as Box(of long)\n",
       "VXA1000 'Box( of long )' does not implement 'iget( of long ).get'; add 'implements iget( of long ).get' to "
       "one of its methods\n"
       "  note VXA0902 'get' is required by interface 'iget( of long )', declared here\n"},
      {"a claim with the wrong result",
       "interface IGet(of T)\n  declare function get() as T\nend interface\n"
       "type Box(of T)\n  implements IGet(of T)\n  v as T\n  declare function get() as long implements IGet(of T).get\n"
       "end type\nfunction Box.get() as long\n  return 1\nend function\ndim a as Box(of double)\n",
       "VXA1001 'Box( of double ).get' cannot implement 'iget( of double ).get': the return types differ\n"
       "VXA1000 'Box( of double )' does not implement 'iget( of double ).get'; add 'implements iget( of double ).get' "
       "to one of its methods\n"
       "  note VXA0902 'get' is required by interface 'iget( of double )', declared here\n"},
  };
  for (const Case& c : cases) {
    FrontUnit f(c.source);
    const size_t before = f.c.diagnostics.pending.size();
    DumpOf(f);
    EXPECT_EQ(f.Messages(before), c.expected) << c.name;
  }
}

TEST(GenericInterfaces, InterfaceInstanceMembers) {
  FrontUnit f(std::string(kGet) + "dim a as Box(of double)\n");
  const Symbol* iface = nullptr;
  for (int32_t id = 1; id <= SymbolCount(f.u.symbols); ++id) {
    const Symbol* s = SymbolAt(f.u.symbols, id);
    if (s->kind == kDeclType && TypeSpelling(f.u.types, s->type) == "iget( of double )") iface = s;
  }
  ASSERT_NE(iface, nullptr);
  EXPECT_TRUE(TypeFlagBit6(f.u.types, iface->type));
  // Its declaration is its own copy, without type parameters.
  ASSERT_EQ(NodeKindAt(f.u.tree, static_cast<int32_t>(iface->payload)), N_INTERFACE);
  EXPECT_EQ(DeclOfNode(f.u.tree, static_cast<int32_t>(iface->payload)).b, 0);
  const int32_t get = LookupInScope(f.u.symbols, iface->memberScope,
                                    InternedLowerId(f.c.interner, InternName(f.c.interner, "get")));
  const Symbol* g = SymbolAt(f.u.symbols, get);
  ASSERT_NE(g, nullptr);
  ASSERT_EQ(NodeKindAt(f.u.tree, static_cast<int32_t>(g->payload)), N_PROC);
  const int32_t result = DeclOfNode(f.u.tree, static_cast<int32_t>(g->payload)).a;
  EXPECT_EQ(TypeSpelling(f.u.types, NodeType(f.u.info, result)), "double");
}

// The symbol (name and type) each call of `name` on the unit's own lines is bound to.
std::vector<std::string> CallsOf(FrontUnit& f, const char* name) {
  std::vector<std::string> out;
  for (int32_t n = 1; n <= NodeCount(f.u.tree); ++n) {
    if (NodeKindAt(f.u.tree, n) != N_CALL || IsBuiltinOffset(f.c.sources, static_cast<int32_t>(NodeOffsetAt(f.u.tree, n))))
      continue;
    const int32_t head = ListOfNode(f.u.tree, n).head;
    if (NodeKindAt(f.u.tree, head) != N_IDENT ||
        InternedText(f.c.interner, InternedLowerId(f.c.interner, static_cast<int32_t>(IdentOfNode(f.u.tree, head).name))) !=
            name)
      continue;
    const Symbol* s = SymbolAt(f.u.symbols, NodeSymbol(f.u.info, n));
    if (!s) out.push_back("<unbound>");
    else out.push_back(InternedText(f.c.interner, s->name) + (s->type ? " " + TypeSpelling(f.u.types, s->type) : ""));
  }
  return out;
}

// A parameter of a generic interface's type takes its type argument from
// the one instance of that interface the argument's type implements.
TEST(GenericInterfaces, DeductionThroughAnImplementedInterface) {
  const std::string source =
      std::string(kGet) +
      "type Cell\n  implements IGet(of long)\n  v as long\n"
      "  declare function get() as long implements IGet(of long).get\nend type\n"
      "function Cell.get() as long\n  return v\nend function\n"
      "type Sub2 extends Cell\n  w as long\nend type\n"
      "interface IAlso\n  inherits IGet(of short)\nend interface\n"
      "type Both\n  implements IGet(of long), IAlso\n  v as long\n"
      "  declare function get() as long implements IGet(of long).get\nend type\n"
      "function Both.get() as long\n  return v\nend function\n"
      "function first(of T)(byref c as IGet(of T)) as T\n  return c.get()\nend function\n"
      "dim c as Cell\ndim s as Sub2\ndim b as Box(of double)\ndim two as Both\ndim x as double\n"
      "x = first(c)\nx = first(s)\nx = first(b)\nx = first(two)\n";
  FrontUnit f(source);
  // Cell and the type derived from it give long, the instance Box(of double)
  // gives double, and a type implementing two instances gives nothing.
  EXPECT_EQ(CallsOf(f, "first"), (std::vector<std::string>{"first<6> long", "first<6> long", "first<13> double",
                                                            "first"}));
}

// A generic operator whose first parameter is of a generic type is made for
// every instance of that type, and binary operators on instances call it.
TEST(GenericInterfaces, GenericOperatorsOfTypeInstances) {
  FrontUnit f(
      "type Box(of T)\n  v as T\nend type\n"
      "operator + (of T)(byref a as Box(of T), byref b as Box(of T)) as Box(of T)\n"
      "  dim r as Box(of T)\n  r.v = a.v + b.v\n  return r\nend operator\n"
      // Two type parameters for a type of one: never made for it.
      "operator - (of A, B)(byref a as Box(of A), byref b as B) as Box(of A)\n  return a\nend operator\n"
      "dim a as Box(of long)\ndim b as Box(of long)\ndim c as Box(of long)\n"
      "dim d as Box(of double)\ndim e as Box(of double)\n"
      "c = a + b\nd = d + e\n");
  f.Type();
  EXPECT_EQ(f.Messages(f.frontDiags), "");
  std::vector<std::string> chosen;
  bool minus = false;
  for (int32_t n = 1; n <= NodeCount(f.u.tree); ++n) {
    const int32_t offset = static_cast<int32_t>(NodeOffsetAt(f.u.tree, n));
    if (NodeKindAt(f.u.tree, n) != N_BINARY || IsBuiltinOffset(f.c.sources, offset) ||
        ResolveLocation(f.c.sources, offset).line < 12)
      continue;
    const Symbol* s = SymbolAt(f.u.symbols, NodeSymbol(f.u.info, n));
    chosen.push_back(s ? InternedText(f.c.interner, s->name) + " " + TypeSpelling(f.u.types, s->type) : "<none>");
  }
  for (int32_t id = 1; id <= SymbolCount(f.u.symbols); ++id)
    minus = minus || InternedText(f.c.interner, SymbolAt(f.u.symbols, id)->name).rfind("-<", 0) == 0;
  EXPECT_EQ(chosen, (std::vector<std::string>{"+<6> Box( of long )", "+<13> Box( of double )"}));
  EXPECT_FALSE(minus);
}

// Interfaces and implementing types are looked for among all symbols, the
// one declared last included.
TEST(GenericInterfaces, TheLastSymbolTakesPart) {
  FrontUnit f("interface IA\n  declare sub a()\nend interface\n");
  const auto name = [&](const char* text) { return InternedLowerId(f.c.interner, InternName(f.c.interner, text)); };
  int32_t ia = 0;
  for (int32_t id = 1; id <= SymbolCount(f.u.symbols); ++id)
    if (SymbolAt(f.u.symbols, id)->kind == kDeclType && SymbolAt(f.u.symbols, id)->name == name("ia")) ia = id;
  ASSERT_NE(ia, 0);
  const int32_t scope = SymbolAt(f.u.symbols, ia)->scope;
  const int64_t node = SymbolAt(f.u.symbols, ia)->payload;
  const int32_t last = DeclareSymbol(f.u.symbols, scope, name("ib"), kDeclType, 0).symbol;
  ASSERT_EQ(last, SymbolCount(f.u.symbols));
  Symbol* s = SymbolAt(f.u.symbols, last);
  s->type = InternType(f.u.types, kTkUdt, name("ib"), scope, 0);
  SetTypeFlagBit6(f.u.types, s->type);
  s->payload = node;
  EXPECT_EQ(DumpOf(f), "ia interface 1 slot(s)\n  slot 0 ia.a\nib interface 1 slot(s)\n  slot 0 ib.a\ninterfaces: 2\n");
}

}  // namespace generic_interfaces_test
}  // namespace vexa
