// Generic procedures called through members, the instance records the
// display spelling and mangling read, the comparison of written types and the
// parameter defaults an out-of-type method definition takes over.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "src/base/types.h"
#include "symbols/linkage/mangle.h"
#include "symbols/tables/node_info.h"
#include "symbols/resolve/resolve.h"
#include "symbols/tables/symtab.h"
#include "symbols/typer/typer_access.h"
#include "tests/symbols/typed_unit.h"

namespace vexa {
namespace generic_support_test {

using vexa::testing::DeclaredUnit;
using vexa::testing::TypedUnit;

// A unit resolved with its generics instantiated, then typed.
struct GenericUnit : TypedUnit {
  explicit GenericUnit(const std::string& text) : TypedUnit(text, kTargetLinuxX64, true) {}
  // Diagnostics of resolution and typing, "id message" one a line.
  std::string Messages() { return MessagesFrom(afterDeclare); }
  // The call on a line as "symbol type": the procedure it is bound to and
  // the type the typing pass gave the call.
  std::string CallOn(int32_t line) {
    const int32_t call = NodeOn(line, N_CALL);
    if (call == 0) return "<no call>";
    const Symbol* bound = SymbolAt(syms, NodeSymbol(info, call));
    return (bound ? InternedText(run.interner, bound->name) : std::string("-")) + " " + TypeText(call);
  }
};

const char* const kCell =
    "type Cell\n"                                                      // 1
    "  v as long\n"                                                    // 2
    "  declare function get(of T)(byval x as T) as T\n"                // 3
    "  declare static function make(of T)(byval x as T) as T\n"       // 4
    "  declare function pair(of A, B)(byval a as A, byval b as B) as B\n"  // 5
    "  declare sub useit()\n"                                          // 6
    "end type\n"                                                       // 7
    "function Cell.get(of T)(byval x as T) as T\n  dim y as T = x\n  return y\nend function\n"  // 8-11
    "function Cell.make(of T)(byval x as T) as T\n  return x\nend function\n"                 // 12-14
    "function Cell.pair(of A, B)(byval a as A, byval b as B) as B\n  return b\nend function\n"  // 15-17
    "dim c as Cell\ndim p as Cell ptr = @c\ndim d as double\ndim n as long\n";  // 18-21

TEST(GenericMethodCalls, BindToInstancesOfTheMethod) {
  struct Case {
    const char* use;  // line 22 onwards
    int32_t line;
    const char* call;
    const char* messages;
  };
  const Case cases[] = {
      {"n = c.get(of long)(3)\n", 22, "get<6> long", ""},
      {"d = c.get(3)\n", 22, "get<8> integer", ""},
      {"d = c.get(2.5)\n", 22, "get<13> double", ""},
      {"n = p->get(of long)(3)\n", 22, "get<6> long", ""},
      {"d = p->get(2.5)\n", 22, "get<13> double", ""},
      {"d = Cell.make(of double)(3)\n", 22, "make<13> double", ""},
      {"d = c.pair(of long, double)(1, 2)\n", 22, "pair<6,13> double", ""},
      {"d = c.pair(1, 2.5)\n", 22, "pair<8,13> double", ""},
      // Inside a method, through `this` and through the implicit object.
      {"sub Cell.useit()\n  d = this.get(2.5)\nend sub\n", 23, "get<13> double", ""},
      {"sub Cell.useit()\n  d = get(1.5)\nend sub\n", 23, "get<13> double", ""},
      // `->` needs a pointer, `.` an object.
      {"d = c->get(2.5)\n", 22, "- -", ""},
      {"d = p.get(2.5)\n", 22, "- -", ""},
      // A wrong count is reported once although the unit is resolved twice.
      {"d = c.get(of long, long)(3)\n", 22, "- -",
       "VXA0816 'get' takes 1 type argument(s), and 2 are written here"},
      {"d = c.pair(of long)(1, 2)\n", 22, "- -", "VXA0816 'pair' takes 2 type argument(s), and 1 are written here"},
  };
  for (const Case& c : cases) {
    GenericUnit u(std::string(kCell) + c.use);
    EXPECT_EQ(u.CallOn(c.line), c.call) << c.use;
    std::string messages;
    for (size_t i = u.afterDeclare; i < u.run.diags.pending.size(); ++i)
      if (std::string(kDiagnosticRows[u.run.diags.pending[i].row].id) == "VXA0816")
        messages += (messages.empty() ? "" : "\n") + std::string("VXA0816 ") + u.run.diags.pending[i].message;
    EXPECT_EQ(messages, c.messages) << c.use;
  }
}

TEST(GenericMethodCalls, CallsWithTheSameTypesShareOneInstance) {
  GenericUnit u(std::string(kCell) + "n = c.get(of integer)(3)\nn = c.get(4)\nn = p->get(5)\n");
  EXPECT_EQ(u.Messages(), "");
  const int32_t first = NodeSymbol(u.info, u.NodeOn(22, N_CALL));
  ASSERT_NE(first, 0);
  EXPECT_EQ(NodeSymbol(u.info, u.NodeOn(23, N_CALL)), first);
  EXPECT_EQ(NodeSymbol(u.info, u.NodeOn(24, N_CALL)), first);
  // The instance is a method of the type, with the definition's body.
  const Symbol* inst = SymbolAt(u.syms, first);
  ASSERT_NE(inst, nullptr);
  EXPECT_EQ(inst->scope, u.MembersOf("cell"));
  EXPECT_EQ(TypeSpelling(u.types, inst->type), "integer");
  ASSERT_EQ(NodeKindAt(u.run.tree, static_cast<int32_t>(inst->payload)), N_PROC);
  EXPECT_NE(DeclOfNode(u.run.tree, static_cast<int32_t>(inst->payload)).b, 0);
}


// The record of an instance as "base id,id", "-" when there is none.
std::string RecordOf(DeclaredUnit& u, const char* instanceName) {
  auto found = u.types.instances.find(u.Name(instanceName));
  if (found == u.types.instances.end()) return "-";
  std::string s = InternedText(u.run.interner, found->second.templateName) + " ";
  for (size_t i = 0; i < found->second.args.size(); ++i) s += (i ? "," : "") + std::to_string(found->second.args[i]);
  return s;
}

std::string TupleRecordOf(DeclaredUnit& u, const char* tupleName) {
  auto found = u.types.tupleInstances.find(u.Name(tupleName));
  if (found == u.types.tupleInstances.end()) return "-";
  std::string s = InternedText(u.run.interner, found->second.templateName) + " ";
  for (size_t i = 0; i < found->second.args.size(); ++i) s += (i ? "," : "") + std::to_string(found->second.args[i]);
  return s;
}

TEST(InstanceRecords, InstancesSpansAndTuplesAreRecordedForMangling) {
  GenericUnit u(
      "type Box(of T)\n  v as T\nend type\n"
      "function MaxOf(of T)(byval a as T, byval b as T) as T\n  return a\nend function\n"
      "dim b as Box(of long)\ndim c as Box(of long)\ndim x as long\nx = MaxOf(1, 2)\n"
      "dim s as span(of long)\ndim t as (x as integer, y as string)\nprint (x, 2.5)\n");
  EXPECT_EQ(u.Messages(), "");
  // Recorded under the written spelling of the generic; spans under one base name.
  EXPECT_EQ(RecordOf(u, "box<6>"), "Box 6");
  EXPECT_EQ(RecordOf(u, "maxof<8>"), "MaxOf 8");
  EXPECT_EQ(RecordOf(u, "__vxa_span<6>"), "VXASPAN 6");
  EXPECT_EQ(TupleRecordOf(u, "$tup:8:15"), "VXTUPLE2 8,15");
  EXPECT_EQ(TupleRecordOf(u, "$tup:6:13"), "VXTUPLE2 6,13");
  // The display spelling comes from the record.
  EXPECT_EQ(TypeSpelling(u.types, u.TypeNamed("box<6>")), "Box( of long )");
  EXPECT_EQ(TypeSpelling(u.types, u.Find(u.ModuleScopeId(), "s")->type), "span( of long )");
}

TEST(InstanceRecords, TheFirstRecordOfANameStays) {
  DeclaredUnit u("");
  const int32_t name = u.Name("box<6>");
  RegisterTemplateInstance(u.types, name, InternName(u.run.interner, "Box"), {6});
  RegisterTemplateInstance(u.types, name, InternName(u.run.interner, "Other"), {8, 8});
  EXPECT_EQ(RecordOf(u, "box<6>"), "Box 6");
  const size_t tuples = u.types.tupleInstances.size();
  RegisterTupleType(u.types, u.run.interner, 0, {6});
  RegisterTupleType(u.types, u.run.interner, kTyLong, {});
  EXPECT_EQ(u.types.tupleInstances.size(), tuples);
}

// The written type of each parameter of the unit's procedure `s`, in order,
// with a resolver over the unit for asking about them.
struct WrittenTypes : DeclaredUnit {
  Resolver r;
  ResolveStats stats;
  std::vector<int32_t> refs;
  explicit WrittenTypes(const std::string& text) : DeclaredUnit(text) {
    InitResolver(r, PassInput(), stats);
    for (int32_t n = 1; n <= NodeCount(run.tree); ++n)
      if (NodeKindAt(run.tree, n) == N_PROC && DeclOfNode(run.tree, n).name == static_cast<uint32_t>(Name("s")))
        for (int32_t p : typer::ParamNodesOf(run.tree, n)) refs.push_back(DeclOfNode(run.tree, p).a);
  }
};

TEST(TypeRefsEqual, ComparesWrittenTypesAlongTheirChains) {
  WrittenTypes w(
      "type Box(of T)\n  v as T\nend type\nnamespace N\n  type T\n    v as long\n  end type\nend namespace\n"
      "sub s(a as long, b as LONG, c as Box(of long), d as Box(of double), e as long ptr, f as const long, "
      "g as N.T, h as T, i as long ptr ptr, j as Box(of long), k as long ptr)\nend sub\n");
  ASSERT_EQ(w.refs.size(), 11u);
  auto ref = [&](char c) { return w.refs[static_cast<size_t>(c - 'a')]; };
  struct Case {
    char x, y;
    bool equal;
  };
  const Case cases[] = {
      {'a', 'a', true},  {'a', 'b', true},   // names compare by their lower-case spelling
      {'c', 'j', true},  {'c', 'd', false},  // a generic argument makes the difference
      {'a', 'e', false}, {'e', 'k', true},  {'e', 'i', false},  // one chain ends first
      {'a', 'f', false},                     // const
      {'g', 'h', false},                     // a qualifier
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TypeRefsEqual(w.r, ref(c.x), ref(c.y)), c.equal) << c.x << " " << c.y;
    EXPECT_EQ(TypeRefsEqual(w.r, ref(c.y), ref(c.x)), c.equal) << c.y << " " << c.x;
  }
  // Nodes other than written types compare by kind alone.
  WrittenTypes lits("dim x as long = 1\ndim y as long = 2\ndim z as long = y\n");
  std::vector<int32_t> inits;
  for (int32_t n = 1; n <= NodeCount(lits.run.tree); ++n)
    if (NodeKindAt(lits.run.tree, n) == N_VAR_ITEM &&
        !IsBuiltinOffset(lits.run.sources, static_cast<int32_t>(NodeOffsetAt(lits.run.tree, n))))
      inits.push_back(DeclOfNode(lits.run.tree, n).b);
  ASSERT_EQ(inits.size(), 3u);
  EXPECT_TRUE(TypeRefsEqual(lits.r, inits[0], inits[1]));
  EXPECT_FALSE(TypeRefsEqual(lits.r, inits[0], inits[2]));
  EXPECT_TRUE(TypeRefsEqual(lits.r, 0, 0));
  EXPECT_FALSE(TypeRefsEqual(lits.r, inits[0], 0));
}

// The defaults of the instance method `name` of the variable b's type, in
// parameter order: the default's node kind, "-" for none.
std::string InstanceDefaults(GenericUnit& u, const char* name) {
  const Symbol* b = u.Find(u.ModuleScopeId(), "b");
  if (!b) return "<no b>";
  const Symbol* inst = SymbolAt(u.syms, LookupInScopeAs(u.syms, u.ModuleScopeId(), TypeNameOf(u.types, b->type), true));
  if (!inst) return "<no instance>";
  const Symbol* m = SymbolAt(u.syms, LookupInScope(u.syms, inst->memberScope, u.Name(name)));
  if (!m) return "<no method>";
  std::string s;
  for (int32_t p : typer::ParamNodesOf(u.run.tree, static_cast<int32_t>(m->payload))) {
    const int32_t value = DeclOfNode(u.run.tree, p).b;
    s += std::string(s.empty() ? "" : " ") + (value ? NodeKindName(NodeKindAt(u.run.tree, value)) : "-");
  }
  return s;
}

TEST(CopyDeclDefaults, OutOfTypeMethodsOfInstancesTakeTheDeclaredDefaults) {
  struct Case {
    const char* members;     // declarations inside Box(of T)
    const char* definition;  // outside it
    const char* method;
    const char* defaults;
  };
  const Case cases[] = {
      {"declare sub m(byval x as integer = 5)\n", "sub Box.m(byval x as integer)\nend sub\n", "m", "N_INT_LIT"},
      {"declare sub m(byval a as T, byval x as long = 2 + (3 * 4))\n",
       "sub Box.m(byval a as T, byval x as long)\nend sub\n", "m", "- N_BINARY"},
      // A default written on the definition stays.
      {"declare sub m(byval x as integer = 5)\n", "sub Box.m(byval x as integer = f)\nend sub\n", "m", "N_IDENT"},
      // Two declarations fit: which default is meant cannot be told.
      {"declare sub m(byval x as integer = 5)\n  declare sub m(byref x as integer = 6)\n",
       "sub Box.m(byval x as integer)\nend sub\n", "m", "-"},
      // Only a declaration with the definition's parameter types fits.
      {"declare sub m(byval x as integer = 5)\n  declare sub m(byval x as long = 6)\n",
       "sub Box.m(byval x as long)\nend sub\n", "m", "N_INT_LIT"},
      {"declare constructor(byval n as long = 3)\n", "constructor Box(byval n as long)\nend constructor\n", "__ctor",
       "N_INT_LIT"},
  };
  for (const Case& c : cases) {
    GenericUnit u(std::string("dim shared f as integer\ntype Box(of T)\n  v as T\n  ") + c.members + "end type\n" +
                  c.definition + "dim b as Box(of long)\n");
    EXPECT_EQ(InstanceDefaults(u, c.method), c.defaults) << c.members;
  }
  // The copied default makes the argument optional in a call.
  GenericUnit call(
      "type Box(of T)\n  v as T\n  declare function m(byval x as integer = 5) as T\nend type\n"
      "function Box.m(byval x as integer) as T\n  return x\nend function\n"
      "dim b as Box(of long)\ndim n as long\nn = b.m()\n");
  EXPECT_EQ(call.Messages(), "");
  EXPECT_EQ(call.TypeText(call.NodeOn(10, N_CALL)), "long");
}

TEST(SetInstanceNumbers, MarksTheNodesOfOneInstantiation) {
  WrittenTypes w("dim x as long = 1\ndim y as long = 2\n");
  const int32_t count = NodeCount(w.run.tree);
  ASSERT_GE(count, 10);
  SetInstanceNumbers(w.r, count - 3, count - 1, {2}, 7);
  std::string marks;
  for (int32_t n = count - 5; n <= count; ++n) marks += std::to_string(NodeInstance(w.info, n)) + " ";
  EXPECT_EQ(marks, "0 0 7 7 7 0 ");
  EXPECT_EQ(NodeInstance(w.info, 2), 7);
  EXPECT_EQ(NodeInstance(w.info, 1), 0);
  // Instance code without a diagnostic context is still told apart from
  // the unit's own code; a context of 0 marks nothing.
  SetInstanceNumbers(w.r, count, count, {}, -1);
  EXPECT_EQ(NodeInstance(w.info, count), -1);
  SetInstanceNumbers(w.r, 1, count, {}, 0);
  EXPECT_EQ(NodeInstance(w.info, 1), 0);
  // Out-of-range nodes are passed over.
  SetInstanceNumbers(w.r, count + 1, count + 50, {count + 9, -4}, 3);
  EXPECT_EQ(NodeInstance(w.info, count), -1);
}

}  // namespace generic_support_test
}  // namespace vexa
