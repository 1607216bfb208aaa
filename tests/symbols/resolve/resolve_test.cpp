// Name resolution over sources parsed and declared by the real front end:
// the diagnostics it reports, the statement classes and figures it records,
// the types it gives declarations, and its limits on hostile input.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "src/base/target.h"
#include "src/base/types.h"
#include "symbols/collect/decl_collect.h"
#include "symbols/tables/node_info.h"
#include "symbols/resolve/resolve.h"
#include "symbols/tables/symtab.h"
#include "tests/symbols/decl_fixture.h"

namespace vexa {
namespace resolve_test {

struct Resolved : testing::DeclaredUnit {
  ResolveStats stats;

  // With `reparse`, generic procedures are instantiated from the unit's tokens.
  explicit Resolved(const std::string& text, bool reparse = false) : DeclaredUnit(text, kTargetLinuxX64, reparse) {
    testing::ResolveOptions options;
    options.reparse = reparse;
    options.instDepthLimit = 64;
    stats = ResolveUnit(options);
  }
  const Symbol* Find(const char* name, bool type = false) { return DeclaredUnit::Find(ModuleScopeId(), name, type); }
  std::string TypeOf(const char* name, bool type = false) {
    const Symbol* s = Find(name, type);
    return s ? TypeSpelling(types, s->type) : "<no symbol>";
  }
  // Diagnostics of resolution only, ids and messages, one a line.
  std::string Messages() { return MessagesFrom(afterDeclare); }
  // Classes of the unit's own ambiguous statements, in order ("call", ...).
  std::string Classes() {
    std::string s;
    for (int32_t node = 1; node <= NodeCount(run.tree); ++node) {
      if (NodeKindAt(run.tree, node) != N_AMBIGUOUS) continue;
      if (IsBuiltinOffset(run.sources, static_cast<int32_t>(NodeOffsetAt(run.tree, node)))) continue;
      if (!s.empty()) s += " ";
      s += StmtClassText(NodeStmtClass(info, node));
    }
    return s;
  }
};

struct DiagCase {
  const char* source;
  const char* expected;
};

void ExpectMessages(const DiagCase* cases, size_t n) {
  for (size_t i = 0; i < n; ++i) {
    Resolved r(cases[i].source);
    EXPECT_EQ(r.Messages(), cases[i].expected) << cases[i].source;
  }
}

TEST(Resolve, DiagnosticTable) {
  const DiagCase cases[] = {
      // Constant select cases.
      {"dim x as long\nselect case as const x\ncase 1 to 3\ncase 2\nend select\n",
       "VXA0977 'select case as const' already has a case for the value 2"},
      {"dim x as long\nselect case as const x\ncase 7\ncase 5 to 10\nend select\n",
       "VXA0977 'select case as const' already has a case for the value 7"},
      {"dim x as long\nselect case as const x\ncase 3 to 1\ncase 2\nend select\n",
       "VXA0615 invalid 'case' range: the start value is greater than the end value"},
      {"dim x as long\ndim y as long\nselect case as const x\ncase y\nend select\n",
       "VXA0614 'select case as const' needs a constant case value"},
      {"dim x as long\nselect case as const x\ncase 0 to 8191\nend select\n", ""},
      {"dim x as long\nselect case as const x\ncase 0 to 8191\ncase 8192\ncase 8192\nend select\n",
       "VXA0616 'select case as const' spans more than 8192 values"},
      {"dim x as longint\nselect case as const x\ncase -9223372036854775807 - 1\ncase 9223372036854775807\n"
       "end select\n",
       "VXA0616 'select case as const' spans more than 8192 values"},
      {"dim x as long\nselect case x\ncase 1\ncase 1\nend select\n", ""},
      // Assertions and constant divisors.
      {"#assert 1 = 2\n", "VXA0604 #assert condition failed"},
      {"#assert 2 = 2\n", ""},
      {"dim x as long\n#assert x\n", ""},
      {"dim a as long\ndim b as long\nb = a \\ 0\n", "VXA0671 division by a constant zero"},
      {"dim a as long\ndim b as long\nb = a mod (2 - 2)\n", "VXA0671 division by a constant zero"},
      {"dim a as double\ndim b as double\nb = a / 0\n", ""},
      // '\' and MOD round a floating divisor to an integer, half to even.
      {"dim a as long\ndim b as long\nb = a \\ 0.4\n", "VXA0671 division by a constant zero"},
      {"dim a as long\ndim b as long\nb = a mod -0.5\n", "VXA0671 division by a constant zero"},
      {"dim a as long\ndim b as long\nb = a \\ (1 / 3)\n", "VXA0671 division by a constant zero"},
      {"const tenth = 0.1\ndim a as long\ndim b as long\nb = a mod tenth\n", "VXA0671 division by a constant zero"},
      {"dim a as long\ndim b as long\nb = a \\ 0.6\n", ""},
      {"dim a as long\ndim b as long\nb = a mod 1.5\n", ""},
      {"dim b as long\nb \\= 0\n", "VXA0671 division by a constant zero"},
      {"dim b as long\nb mod= 0.25\n", "VXA0671 division by a constant zero"},
      {"dim b as long\nb \\= 2\n", ""},
      // Statement checks.
      {"defer print 1\n", "VXA0814 'defer' is not allowed at module level; put it in a procedure or a block"},
      {"scope\n  goto L1\n  defer print 1\n  L1:\nend scope\n",
       "VXA0827 the jump to 'l1' crosses a 'defer', which would still run when its scope ends"},
      {"scope\n  L1:\n  defer print 1\n  goto L1\nend scope\n", ""},
      // Runtime names.
      {"dim timer as long\n", "VXA0813 'timer' is already declared by the runtime library"},
      {"dim hex as long\n", "VXA0813 'hex' is already declared by the runtime library"},
      {"#undef timer\ndim timer as long\n", ""},
      {"for cls as long = 1 to 2\nnext\n", "VXA0813 'cls' is already declared by the runtime library"},
      // The name is spelt as the declaration writes it.
      {"Dim Timer As Long\n", "VXA0813 'Timer' is already declared by the runtime library"},
      {"For CLS As Long = 1 To 2\nNext\n", "VXA0813 'CLS' is already declared by the runtime library"},
      {"Sub Show(ByVal Hex As Long)\nEnd Sub\n", "VXA0813 'Hex' is already declared by the runtime library"},
      {"Function Allocate(ByVal n As UInteger) As Any Ptr\n  Return 0\nEnd Function\n",
       "VXA0813 'Allocate' is already declared by the runtime library"},
      {"Dim a As Long, Timer As Long\n", "VXA0813 'Timer' is already declared by the runtime library"},
      // A program replaces the runtime's allocator only after taking its name back.
      {"function allocate(byval n as uinteger) as any ptr\n  return 0\nend function\n",
       "VXA0813 'allocate' is already declared by the runtime library"},
      {"#undef allocate\nfunction allocate(byval n as uinteger) as any ptr\n  return 0\nend function\n", ""},
      // A name a procedure may take is still reported for the variable that takes it after.
      {"sub hex()\nend sub\nsub g()\n  dim hex as long\nend sub\n",
       "VXA0813 'hex' is already declared by the runtime library"},
      // A name met before as none of the runtime's does not hide a runtime name beside it or after it.
      {"dim a as long\nsub f()\n  dim a as long, timer as long\nend sub\n",
       "VXA0813 'timer' is already declared by the runtime library"},
      {"sub f(byval a as long)\nend sub\nsub g(byval a as long, byval hex as long)\nend sub\n",
       "VXA0813 'hex' is already declared by the runtime library"},
      {"dim i as long\nfor i as long = 1 to 2\nnext\nfor cls as long = 1 to 2\nnext\n",
       "VXA0813 'cls' is already declared by the runtime library"},
      {"sub f(byval a as long)\n  dim a2 as long\nend sub\nsub g(byval a as long)\n  dim a2 as long\nend sub\n", ""},
      // Assignments and calls.
      {"const k = 1\nk = 2\n", "VXA0617 cannot modify 'k': it is a constant"},
      {"type T\n  x as long\nend type\nT\n", "VXA0602 't' is a type, not a procedure"},
      {"enum E\n  a\nend enum\nE 1\n", "VXA0602 'e' is a enum, not a procedure"},
      // Declarations.
      {"type T\n  x as long\nend type\nusing T\n", "VXA0923 't' is no namespace declared before this USING"},
      {"namespace N\n  dim q as long\nend namespace\nusing N\n", ""},
      {"dim x\n",
       "VXA0320 'x' has no type; vexa-lang implements #lang \"vexa\" only, where default types and suffixes are not "
       "valid"},
      {"dim x = 1\n", ""},
      {"dim a(1 to 3) as long\ndim k as long\nconst n = ubound(a, k)\n",
       "VXA0674 this array bound is not known at compile time"},
      {"dim a(1 to 3) as long\nconst n = ubound(a, 1)\n", ""},
      {"dim bad(1 to 0) as long\n", "VXA0887 invalid array subscript in 'bad': a lower bound is above its upper bound"},
      {"dim big(0 to 70000, 0 to 70000) as long\n", "VXA0613 array 'big' is too big"},
      {"dim h(1 to 536870912) as longint\n", "VXA0613 array 'h' is too big"},
      {"dim fine(1 to 1000, 1 to 1000) as long\n", ""},
      {"type F2\n  g as long = 3\n  h as long = g\nend type\n",
       "VXA0591 field 'g' cannot be read in another field's initialiser: only static members can"},
      {"dim g as long\ntype F3\n  h as long = g\n  g as long\nend type\n", ""},
      // Generic types named with the wrong number of type arguments.
      {"type List(of T)\n  x as T\nend type\ndim l as List\n",
       "VXA0815 'list' is generic; write its type arguments, as 'list( of ... )'"},
      {"type List(of T)\n  x as T\nend type\ndim l as List(of long, long)\n",
       "VXA0816 'list' takes 1 type argument(s), and 2 are written here"},
  };
  ExpectMessages(cases, std::size(cases));
}

// Array extents multiply without wrapping: products past 64 bits, and
// bounds spanning the whole 64-bit range, report the size instead of
// turning the array dynamic or small.
TEST(Resolve, OversizedStaticArraysAreReported) {
  const DiagCase cases[] = {
      {"dim q(1 to 4194304, 1 to 4194304, 1 to 4194304) as byte\n", "VXA0613 array 'q' is too big"},
      {"dim w(-9223372036854775807 - 1 to 9223372036854775807) as byte\n", "VXA0613 array 'w' is too big"},
      {"dim v(1 to 2147483648) as byte\n", "VXA0613 array 'v' is too big"},
  };
  ExpectMessages(cases, std::size(cases));
  Resolved r("dim q(1 to 4194304, 1 to 4194304, 1 to 4194304) as byte\n");
  const Symbol* q = r.Find("q");
  ASSERT_NE(q, nullptr);
  EXPECT_FALSE(TypeIsDynArray(r.types, q->type));
}

// Units with a type declaration are resolved twice, the first time
// silently; what the silent walk reported must still be reported, once.
TEST(Resolve, SilentPrepassDoesNotSwallowOrRepeatReports) {
  const DiagCase cases[] = {
      {"type P\n  x as long\nend type\ndim timer as long\n",
       "VXA0813 'timer' is already declared by the runtime library"},
      {"type List(of T)\n  x as T\nend type\ndim l as List\ndim m as List\n",
       "VXA0815 'list' is generic; write its type arguments, as 'list( of ... )'\n"
       "VXA0815 'list' is generic; write its type arguments, as 'list( of ... )'"},
      {"type P\n  x as long\nend type\nscope\n  goto L1\n  defer print 1\n  L1:\nend scope\n",
       "VXA0827 the jump to 'l1' crosses a 'defer', which would still run when its scope ends"},
  };
  ExpectMessages(cases, std::size(cases));
  Resolved r("type P\n  x as long\nend type\ndim p as P\ndim y as long\ny = 1\nfoo 2\n");
  EXPECT_EQ(r.stats.assignments, 1);
  EXPECT_EQ(r.stats.calls, 1);
  EXPECT_EQ(r.stats.unresolved, 1);
  ASSERT_EQ(r.stats.unresolvedNames.size(), 1u);
}

TEST(Resolve, StatementsAreClassified) {
  Resolved r("dim x as long\nx = 3\nfoo 1, 2\nx += 1\n");
  EXPECT_EQ(r.Classes(), "assign call assign");
  EXPECT_EQ(r.stats.assignments, 2);
  EXPECT_EQ(r.stats.calls, 1);
  EXPECT_EQ(r.stats.unresolved, 1);
  ASSERT_EQ(r.stats.unresolvedNames.size(), 1u);
  EXPECT_EQ(InternedText(r.run.interner, r.stats.unresolvedNames[0]), "foo");
  EXPECT_EQ(r.stats.unresolvedNodes.size(), 1u);
}

TEST(Resolve, DeclarationsGetTheirTypes) {
  Resolved r(
      "type A as B\ntype B as integer\n"
      "dim s as string * 10\n"
      "dim z as zstring * 0\n"
      "dim p as long ptr ptr\n"
      "dim arr(1 to 3, 0 to 1) as short\n"
      "dim dyn() as long\n"
      "dim u as unsigned long\n"
      "type Rec\n  x as long\nend type\n"
      "dim rec as Rec\n"
      "dim pending as Undeclared ptr\n");
  EXPECT_EQ(r.TypeOf("a", true), "integer");
  EXPECT_EQ(r.TypeOf("b", true), "integer");
  EXPECT_EQ(r.TypeOf("s"), "string * 10");
  EXPECT_EQ(r.TypeOf("z"), "zstring");
  EXPECT_EQ(r.TypeOf("p"), "long ptr ptr");
  const Symbol* arr = r.Find("arr");
  ASSERT_NE(arr, nullptr);
  EXPECT_EQ(TypeLengthOf(r.types, arr->type), 6);
  EXPECT_TRUE(TypeIsDynArray(r.types, r.Find("dyn")->type));
  EXPECT_EQ(r.TypeOf("u"), "ulong");
  EXPECT_EQ(r.TypeOf("rec"), "Rec");
  // A pointer to a type not known yet is a pointer to type 0, retried later.
  const Symbol* pending = r.Find("pending");
  ASSERT_NE(pending, nullptr);
  EXPECT_EQ(TypeKindOf(r.types, pending->type), kTkPointer);
  EXPECT_EQ(TypeBaseOf(r.types, pending->type), 0);
  // Only the unit's own unknown name is unresolved (met again on the retry).
  ASSERT_FALSE(r.stats.unresolvedTypeRefs.empty());
  for (int32_t node : r.stats.unresolvedTypeRefs) EXPECT_EQ(node, r.stats.unresolvedTypeRefs[0]);
}

// typeof of a string literal is a zstring sized by the bytes the literal
// stands for, escapes decoded by the compiler's one escape decoder.
TEST(Resolve, TypeofStringLiteralsCountDecodedBytes) {
  const struct {
    const char* literal;
    int32_t length;  // with the terminating NUL
  } cases[] = {
      {R"("a""b")", 4}, {R"(!"a\tb")", 4}, {R"(!"\q")", 2}, {R"(!"\x4")", 2}, {R"(!"\&h414")", 3}, {R"(!"")", 1},
  };
  for (const auto& c : cases) {
    Resolved r(std::string("dim t as typeof(") + c.literal + ")\n");
    const Symbol* t = r.Find("t");
    ASSERT_NE(t, nullptr) << c.literal;
    EXPECT_EQ(TypeLengthOf(r.types, t->type), c.length) << c.literal;
  }
}

// typeof of a value built as a type, type<T>(...), is T itself; a type that
// does not resolve leaves the reference untyped.
TEST(Resolve, TypeofAValueBuiltAsATypeIsThatType) {
  const struct {
    const char* operand;
    const char* type;
  } cases[] = {
      {"type<P>(1)", "P"},
      {"type<long ptr>(0)", "long ptr"},
      {"type<long>(5)", "long"},
      {"type<Q>(1)", ""},
  };
  for (const auto& c : cases) {
    Resolved r(std::string("type P\n  a as long\nend type\ndim t as typeof(") + c.operand + ")\n");
    const Symbol* t = r.Find("t");
    ASSERT_NE(t, nullptr) << c.operand;
    EXPECT_EQ(t->type ? TypeSpelling(r.types, t->type) : "", c.type) << c.operand;
  }
}

TEST(Resolve, EnumValuesCountOnFromTheLastConstant) {
  Resolved r("enum\n  ea\n  eb = 10\n  ec\nend enum\ndim x as long\nenum\n  fa\n  fb = x\n  fc\nend enum\n");
  const int64_t expected[][2] = {{0, 0}, {10, 0}, {11, 0}};
  const char* names[] = {"ea", "eb", "ec"};
  for (int i = 0; i < 3; ++i) {
    const Symbol* s = r.Find(names[i]);
    ASSERT_NE(s, nullptr) << names[i];
    EXPECT_EQ(s->payload, expected[i][0]) << names[i];
  }
  EXPECT_EQ(r.Find("fb")->payload, 1);
  EXPECT_EQ(r.Find("fc")->payload, 2);
}

TEST(Resolve, ModuleVariablesAreHiddenInsideProcedures) {
  Resolved r("dim g as long\nsub s()\n  g = 1\nend sub\n");
  const Symbol* proc = r.Find("s");
  ASSERT_TRUE(proc && proc->kind == kDeclProc) << "the procedure is not declared";
  EXPECT_EQ(r.stats.unresolved, 1);
}

// Assignment forms that need procedures to be declared.
TEST(Resolve, ProcedureAssignments) {
  Resolved probe("sub s()\nend sub\n");
  const Symbol* proc = probe.Find("s");
  ASSERT_TRUE(proc && proc->kind == kDeclProc) << "the procedure is not declared";
  const DiagCase cases[] = {
      {"sub s(byval n as long)\nend sub\ns = 2\n",
       "VXA0601 's' is a sub, not a property: call it as 's( ... )' instead of assigning to it"},
      {"function ff() as long\n  return 1\nend function\nff = 2\n",
       "VXA0939 'ff' is a function: its result can be assigned only inside it"},
      {"function g() as long\n  g = 1\nend function\n", ""},
      {"sub s()\n  type T\n    x as long\n    declare sub m()\n  end type\nend sub\n",
       "VXA0619 't' is declared inside a procedure and cannot have methods"},
      {"sub s()\n  type T\n    x as long\n  end type\nend sub\n", ""},
      {"sub worker(s as string)\nend sub\ndim t as string\nspawn worker(t)\n",
       "VXA0812 'spawn worker' cannot pass its byref parameter 's'; a string or UDT parameter is byref unless it is "
       "written 'byval'"},
      {"sub worker(byval n as long)\nend sub\nspawn worker(1)\n", ""},
      {"sub worker(byval n as long, a() as long)\nend sub\ndim t(3) as long\nspawn worker(1, t())\n",
       "VXA0812 'spawn worker' cannot pass its byref parameter 'a'; a string or UDT parameter is byref unless it is "
       "written 'byval'"},
      {"dim notproc as long\nspawn notproc(1)\n",
       "VXA0943 'spawn' needs a sub or function declared at module level, and 'notproc' is not one"},
      {"sub p()\nend sub\ndim v as p\ndim w as p\n", "VXA0997 'p' is a procedure, not a type\n"
                                                     "VXA0997 'p' is a procedure, not a type"},
  };
  ExpectMessages(cases, std::size(cases));
  Resolved inside("function g() as long\n  g = 1\nend function\n");
  EXPECT_EQ(inside.Classes(), "function-result");
  Resolved setter("sub f(byval n as long)\nend sub\nf(1) = 2\n");
  EXPECT_EQ(setter.Classes(), "call");
}

// The estimate of the value of the unit's last assignment.
std::string EstimateOfLast(const std::string& source) {
  Resolved r(source);
  int32_t last = 0;
  for (int32_t node = 1; node <= NodeCount(r.run.tree); ++node)
    if (NodeKindAt(r.run.tree, node) == N_AMBIGUOUS &&
        !IsBuiltinOffset(r.run.sources, static_cast<int32_t>(NodeOffsetAt(r.run.tree, node))))
      last = node;
  if (last == 0) return "<no statement>";
  ResolvePassInput in;
  in.tree = &r.run.tree;
  in.symbols = &r.syms;
  in.types = &r.types;
  in.interner = &r.run.interner;
  in.diags = &r.run.diags;
  in.sources = &r.run.sources;
  in.info = &r.info;
  ResolveStats stats;
  Resolver res;
  InitResolver(res, in, stats);
  int32_t scope = NodeScope(r.info, last) ? NodeScope(r.info, last) : r.ModuleScopeId();
  return TypeSpelling(r.types, InferExprType(res, DeclOfNode(r.run.tree, last).b, scope));
}

TEST(Resolve, TypeEstimates) {
  struct Case {
    const char* source;
    const char* expected;
  } cases[] = {
      {"dim b as byte\ndim x as long\nx = -b\n", "integer"},
      {"dim x as long\nx = not 1.5\n", "integer"},
      {"dim u as uint128\ndim x as long\nx = -u\n", "int128"},
      {"dim x as long\nx = 1\n", "integer"},
      {"dim x as double\nx = 2.5\n", "double"},
      {"dim x as double\nx = 1 + 2.5\n", "double"},
      {"dim x as string\nx = \"s\"\n", "string"},
      {"dim p as long ptr\ndim x as long\nx = *p\n", "long"},
      {"dim b as byte\ndim x as any ptr\nx = @b\n", "byte ptr"},
      {"dim arr(1 to 3) as short\ndim x as long\nx = arr(1)\n", "short"},
      {"dim x as long\nx = cdbl(1)\n", "double"},
      {"dim x as boolean\nx = true\n", "boolean"},
      {"type R\n  f as single\nend type\ndim v as R\ndim x as long\nx = v.f\n", "single"},
      {"var b = 3\nvar a = b\ndim x as long\nx = a\n", "integer"},
      {"dim y as long\ndim x as long\nx = undeclared\n", "<none>"},
  };
  for (const Case& c : cases) EXPECT_EQ(EstimateOfLast(c.source), c.expected) << c.source;
  // Untyped variables are followed through their initialisers 8 levels deep.
  std::string chain = "var v0 = 1\n";
  for (int i = 1; i <= 10; ++i) chain += "var v" + std::to_string(i) + " = v" + std::to_string(i - 1) + "\n";
  EXPECT_EQ(EstimateOfLast(chain + "dim x as long\nx = v7\n"), "integer");
  EXPECT_EQ(EstimateOfLast(chain + "dim x as long\nx = v10\n"), "<none>");
}

TEST(Resolve, ForEachOverAnArrayTakesTheElementType) {
  Resolved r("dim arr(1 to 3) as ushort\nfor each v in arr\nnext\n");
  for (int32_t node = 1; node <= NodeCount(r.run.tree); ++node) {
    if (NodeKindAt(r.run.tree, node) != N_FOREACH) continue;
    const Symbol* v = SymbolAt(r.syms, NodeSymbol(r.info, DeclOfNode(r.run.tree, node).a));
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(TypeSpelling(r.types, v->type), "ushort");
    return;
  }
  FAIL() << "no for-each loop";
}

TEST(Resolve, GenericTypeInstances) {
  Resolved r(
      "type Box(of T)\n  v as T\n  p as T ptr\nend type\n"
      "dim a as Box(of long)\ndim b as Box(of long)\ndim c as Box(of long ptr)\ndim d as Box(of long, long)\n");
  const Symbol* a = r.Find("a");
  const Symbol* b = r.Find("b");
  const Symbol* c = r.Find("c");
  ASSERT_TRUE(a && b && c);
  EXPECT_EQ(TypeSpelling(r.types, a->type), "Box( of long )");
  EXPECT_EQ(a->type, b->type);
  EXPECT_NE(a->type, c->type);
  EXPECT_EQ(TypeSpelling(r.types, c->type), "Box( of long ptr )");
  // The instance's fields have the argument types.
  int32_t instance = LookupInScopeAs(r.syms, r.ModuleScopeId(), TypeNameOf(r.types, a->type), true);
  const Symbol* inst = SymbolAt(r.syms, instance);
  ASSERT_NE(inst, nullptr);
  EXPECT_EQ(TypeSpelling(r.types, SymbolAt(r.syms, LookupInScope(r.syms, inst->memberScope, r.Name("v")))->type), "long");
  EXPECT_EQ(TypeSpelling(r.types, SymbolAt(r.syms, LookupInScope(r.syms, inst->memberScope, r.Name("p")))->type),
            "long ptr");
  // A wrong argument count makes no instance.
  EXPECT_EQ(TypeSpelling(r.types, r.Find("d")->type), "Box");
  EXPECT_EQ(r.Messages(), "VXA0816 'box' takes 1 type argument(s), and 2 are written here");
}

TEST(Resolve, RunawayGenericRecursionStopsAtTheLimit) {
  Resolved r("type Rec(of T)\n  inner as Rec(of T ptr) ptr\nend type\ndim x as Rec(of long)\ndim y as Rec(of byte)\n");
  EXPECT_EQ(r.Messages(),
            "VXA0829 generic instantiation of 'rec' is too deep (the limit is 64; -maxinstdepth raises it)");
  EXPECT_EQ(TypeSpelling(r.types, r.Find("x")->type), "Rec( of long )");
}

// A huge instantiation limit must not let nested instances exhaust the stack.
TEST(Resolve, NestedInstantiationIsCappedWhateverTheLimit) {
  testing::DeclaredUnit u("type Rec(of T)\n  inner as Rec(of T ptr) ptr\nend type\ndim x as Rec(of long)\n");
  testing::ResolveOptions options;
  options.instDepthLimit = 100000000;
  u.ResolveUnit(options);
  ASSERT_EQ(u.run.diags.pending.size(), u.afterDeclare + 1);
  EXPECT_EQ(u.run.diags.pending.back().message,
            "generic instantiation of 'rec' is too deep (the limit is 256; -maxinstdepth raises it)");
}

// The IDE resolves whatever is in the editor: every prefix of a program
// that uses most constructs must resolve without stopping the process.
TEST(Resolve, EveryPrefixOfAProgramResolves) {
  const std::string program =
      "namespace N\n  dim q as long\n  type Inner\n    z as short\n  end type\nend namespace\nusing N\n"
      "type Box(of T)\n  v as T\n  p as T ptr\nend type\n"
      "type Shape\n  x as long = 1\n  y as long\n  w as long : 3\n  arr(1 to 4) as byte\n"
      "  declare sub move(byval dx as long)\nend type\n"
      "type Alias as Shape ptr\nenum Color\n  red\n  green = 5\n  blue\nend enum\n"
      "dim shared s as Shape, b as Box(of Color)\nconst k = 3 * 4\ndim grid(0 to k, 1 to 2) as double\n"
      "sub Shape.move(byval dx as long)\n  this->x += dx\n  with *this\n    .y = .x \\ 2\n  end with\nend sub\n"
      "function twice(byref v as integer = 2) as integer\n  return v * 2\nend function\n"
      "select case as const k\ncase 1 to 3\ncase 4, 5\ncase else\nend select\n"
      "for i as integer = 1 to 10 step 2\n  if i mod 3 = 0 then continue for\n  grid(1, 1) = twice(i)\nnext\n"
      "for each e in grid\nnext\n"
      "dim f as function(byval a as long, b as string) as long\n"
      "dim t as typeof(\"abc\")\ndim u as unsigned long\n"
      "s.move 3\nprint N.q, Color.green, sizeof(Shape), len(t)\n#assert k = 12\n"
      "scope\n  goto done\n  defer print 1\n  done:\nend scope\n";
  for (size_t n = 0; n <= program.size(); n += 3) {
    Resolved r(program.substr(0, n));
    EXPECT_GE(r.stats.typeRefs, 0);
  }
}

TEST(Resolve, GenericProcedureCallsAreInstantiated) {
  const std::string source =
      "function maxof(of T)(byval a as T, byval b as T) as T\n  dim m as T = a\n  return m\nend function\n"
      "dim x as long\nx = maxof(1, 2)\nx = maxof(3, 4)\ndim d as double\nd = maxof(1.5, 2.5)\nd = maxof(1, 2.5)\n";
  Resolved r(source, true);
  ASSERT_NE(SymbolAt(r.syms, LookupInScope(r.syms, r.ModuleScopeId(), r.Name("maxof"))), nullptr)
      << "the procedure is not declared";
  EXPECT_EQ(r.Messages(), "");
  // One instance per argument list, named by the argument type ids, with
  // the result type the arguments give.
  std::vector<int32_t> bound;
  for (int32_t node = 1; node <= NodeCount(r.run.tree); ++node)
    if (NodeKindAt(r.run.tree, node) == N_CALL && NodeSymbol(r.info, node) != 0 &&
        std::find(bound.begin(), bound.end(), NodeSymbol(r.info, node)) == bound.end())
      bound.push_back(NodeSymbol(r.info, node));
  std::vector<std::string> instances;
  for (int32_t id : bound)
    instances.push_back(InternedText(r.run.interner, SymbolAt(r.syms, id)->name) + " " +
                        TypeSpelling(r.types, SymbolAt(r.syms, id)->type));
  EXPECT_EQ(instances, (std::vector<std::string>{"maxof<8> integer", "maxof<13> double", "maxof <none>"}));
  // The calls are bound to the instances; the conflicting one stays unbound.
  std::vector<std::string> calls;
  for (int32_t node = 1; node <= NodeCount(r.run.tree); ++node)
    if (NodeKindAt(r.run.tree, node) == N_CALL)
      calls.push_back(InternedText(r.run.interner, SymbolAt(r.syms, NodeSymbol(r.info, node))
                                                       ? SymbolAt(r.syms, NodeSymbol(r.info, node))->name
                                                       : 0));
  EXPECT_EQ(calls, (std::vector<std::string>{"maxof<8>", "maxof<8>", "maxof<13>", "maxof"}));
  // Without the unit's tokens no instance is made.
  Resolved plain(source);
  EXPECT_EQ(plain.Messages(), "");
}

// Type arguments written on a call: the instance they name, whatever
// deduction would give, or the count diagnostic.
TEST(Resolve, ExplicitTypeArgumentsOnGenericCalls) {
  const std::string generics =
      "function maxof(of T)(byval a as T, byval b as T) as T\n  return a\nend function\n"
      "function pick(of A, B)(byval a as A, byval b as B) as A\n  return a\nend function\n"
      "function plain(byval a as long) as long\n  return a\nend function\n"
      "type Box(of T)\n  v as T\nend type\n"
      "dim x as long\n";
  struct Case {
    const char* use;
    const char* call;      // the symbol the call is bound to, or the call's type for a type
    const char* messages;
  };
  const Case cases[] = {
      {"x = maxof(of long)(1, 2)\n", "maxof<6> long", ""},
      // Written arguments win over what the call's arguments would deduce.
      {"x = maxof(of double)(1, 2)\n", "maxof<13> double", ""},
      {"x = pick(of long, double)(1, 2)\n", "pick<6,13> long", ""},
      {"x = maxof(of long, long)(1, 2)\n", "maxof",
       "VXA0816 'maxof' takes 1 type argument(s), and 2 are written here"},
      {"x = pick(of long)(1, 2)\n", "pick", "VXA0816 'pick' takes 2 type argument(s), and 1 are written here"},
      {"x = plain(of long)(1)\n", "plain long", "VXA0816 'plain' takes 0 type argument(s), and 1 are written here"},
      // A type argument that does not resolve binds nothing.
      {"x = maxof(of nosuch)(1, 2)\n", "maxof", ""},
      {"dim b as Box(of long)\nb = Box(of long)()\n", "type Box( of long )", ""},
      {"dim a(1 to 3) as long\ndim s as span(of long)\ns = span(of long)(a)\n", "type span( of long )", ""},
      {"dim b as Box(of long)\nb = Box(of long, long)()\n", "type <none>",
       "VXA0816 'box' takes 1 type argument(s), and 2 are written here"},
  };
  for (const Case& c : cases) {
    Resolved r(generics + c.use, true);
    std::string got;
    for (int32_t node = 1; node <= NodeCount(r.run.tree); ++node) {
      int32_t first = 0, count = 0;
      if (!CallTypeArgs(r.run.tree, node, first, count)) continue;
      const Symbol* bound = SymbolAt(r.syms, NodeSymbol(r.info, node));
      if (bound && bound->kind == kDeclProc)
        got = InternedText(r.run.interner, bound->name) + (bound->type ? " " + TypeSpelling(r.types, bound->type) : "");
      else
        got = "type " + (NodeType(r.info, node) ? TypeSpelling(r.types, NodeType(r.info, node)) : "<none>");
    }
    EXPECT_EQ(got, c.call) << c.use;
    // The pre-pass and the main pass both see the call: one report.
    EXPECT_EQ(r.Messages(), c.messages) << c.use;
  }
  // The type a call of a generic type names is what deduction sees of it.
  Resolved typed(generics + "dim b as Box(of long)\nb = pick(Box(of long)(), 1)\n", true);
  std::string deduced;
  for (int32_t node = 1; node <= NodeCount(typed.run.tree); ++node)
    if (const Symbol* bound = SymbolAt(typed.syms, NodeSymbol(typed.info, node)))
      if (NodeKindAt(typed.run.tree, node) == N_CALL && bound->kind == kDeclProc)
        deduced = TypeSpelling(typed.types, bound->type);
  EXPECT_EQ(deduced, "Box( of long )");
  // A written instance is the one a deduced call with the same types reuses.
  Resolved shared(generics + "x = maxof(of integer)(1, 2)\nx = maxof(3, 4)\n", true);
  std::vector<int32_t> calls;
  for (int32_t node = 1; node <= NodeCount(shared.run.tree); ++node)
    if (NodeKindAt(shared.run.tree, node) == N_CALL && NodeSymbol(shared.info, node) != 0 &&
        SymbolAt(shared.syms, NodeSymbol(shared.info, node))->kind == kDeclProc)
      calls.push_back(NodeSymbol(shared.info, node));
  ASSERT_GE(calls.size(), 2u);
  EXPECT_EQ(calls.front(), calls.back());
  EXPECT_EQ(InternedText(shared.run.interner, SymbolAt(shared.syms, calls.front())->name), "maxof<8>");
}

TEST(Resolve, UserProceduresTakeOverKeywordStatements) {
  Resolved r("sub print(byval n as long)\nend sub\nprint 3\n", true);
  const Symbol* proc = r.Find("print");
  ASSERT_TRUE(proc && proc->kind == kDeclProc) << "the procedure is not declared";
  EXPECT_EQ(r.Messages(), "");
  // The statement node itself becomes the call; the node the parser made
  // for it stays behind unclassified.
  EXPECT_EQ(r.Classes(), "call ?");
  EXPECT_EQ(r.stats.calls, 1);
  // Without the user's procedure the statement keeps its builtin meaning.
  Resolved builtin("print 3\n", true);
  EXPECT_EQ(builtin.Classes(), "");
  EXPECT_EQ(builtin.Messages(), "");
}

TEST(Resolve, MethodsOfGenericTypeInstancesAreInstantiated) {
  Resolved r(
      "type Box(of T)\n  v as T\n  declare function get() as T\n  declare constructor()\nend type\n"
      "function Box.get() as T\n  return v\nend function\nconstructor Box()\n  v = 0\nend constructor\n"
      "dim b as Box(of long)\ndim c as Box(of double)\n",
      true);
  ASSERT_NE(SymbolAt(r.syms, LookupInScope(r.syms, r.ModuleScopeId(), r.Name("box"))), nullptr)
      << "the type is not declared";
  EXPECT_EQ(r.Messages(), "");
  for (const char* var : {"b", "c"}) {
    const Symbol* v = r.Find(var);
    ASSERT_NE(v, nullptr);
    const Symbol* inst = SymbolAt(r.syms, LookupInScopeAs(r.syms, r.ModuleScopeId(), TypeNameOf(r.types, v->type), true));
    ASSERT_NE(inst, nullptr) << var;
    const Symbol* get = SymbolAt(r.syms, LookupInScope(r.syms, inst->memberScope, r.Name("get")));
    ASSERT_NE(get, nullptr) << var;
    ASSERT_GT(get->payload, 0);
    int32_t result = DeclOfNode(r.run.tree, static_cast<int32_t>(get->payload)).a;
    std::string element = std::string(var) == "b" ? "long" : "double";
    EXPECT_EQ(TypeSpelling(r.types, NodeType(r.info, result)), element) << var;
    EXPECT_NE(LookupInScope(r.syms, inst->memberScope, r.Name("__ctor")), 0) << var;
  }
}

// The instance of a generic type whose variable is `var`, and the field
// `name` of that instance.
const Symbol* InstanceField(Resolved& r, const char* var, const char* name) {
  const Symbol* v = r.Find(var);
  if (!v) return nullptr;
  const Symbol* inst = SymbolAt(r.syms, LookupInScopeAs(r.syms, r.ModuleScopeId(), TypeNameOf(r.types, v->type), true));
  return inst ? SymbolAt(r.syms, LookupInScope(r.syms, inst->memberScope, r.Name(name))) : nullptr;
}

TEST(Resolve, FieldInitialisersOfGenericInstancesAreCopies) {
  Resolved r(
      "dim shared z as long\n"
      "type Box(of T)\n  v as T = 3\n  y as T = z\n  z as T\n  w as T\nend type\n"
      "dim a as Box(of long)\ndim b as Box(of double)\n",
      true);
  EXPECT_EQ(r.Messages(), "");
  const Symbol* box = r.Find("box", true);
  ASSERT_NE(box, nullptr);
  const int32_t generic = static_cast<int32_t>(box->payload);
  ASSERT_EQ(NodeKindAt(r.run.tree, generic), N_TYPE);
  std::vector<int32_t> initialisers;
  for (const char* var : {"a", "b"}) {
    const Symbol* v = InstanceField(r, var, "v");
    const Symbol* y = InstanceField(r, var, "y");
    const Symbol* w = InstanceField(r, var, "w");
    ASSERT_TRUE(v && y && w) << var;
    // Each instance owns a re-parsed declaration, numbered as instance code.
    for (const Symbol* f : {v, y}) {
      const int32_t field = static_cast<int32_t>(f->payload);
      ASSERT_GT(field, generic) << var;
      ASSERT_EQ(NodeKindAt(r.run.tree, field), N_FIELD) << var;
      const int32_t init = DeclOfNode(r.run.tree, field).c;
      ASSERT_NE(init, 0) << var;
      EXPECT_NE(NodeInstance(r.info, init), 0) << var;
      initialisers.push_back(init);
    }
    // A field declared after the one being initialised is read outside the type.
    const int32_t yInit = DeclOfNode(r.run.tree, static_cast<int32_t>(y->payload)).c;
    EXPECT_EQ(NodeSymbol(r.info, yInit), r.FindId(r.ModuleScopeId(), "z")) << var;
    // A field without an initialiser is tied to its declaration all the same.
    EXPECT_EQ(NodeKindAt(r.run.tree, static_cast<int32_t>(w->payload)), N_FIELD) << var;
  }
  std::sort(initialisers.begin(), initialisers.end());
  EXPECT_EQ(std::adjacent_find(initialisers.begin(), initialisers.end()), initialisers.end());
}

TEST(Resolve, GenericInstanceFieldsWithoutACopy) {
  // Without the unit's tokens, an instance's fields keep the generic's own declarations.
  Resolved plain("type Box(of T)\n  v as T = 3\nend type\ndim a as Box(of long)\n");
  const Symbol* v = InstanceField(plain, "a", "v");
  ASSERT_NE(v, nullptr);
  const DeclRecord generic = DeclOfNode(plain.run.tree, static_cast<int32_t>(plain.Find("box", true)->payload));
  ASSERT_GE(generic.count, 1);
  EXPECT_EQ(static_cast<int32_t>(v->payload), ItemAt(plain.run.tree, generic.start));
  // A bit field is given no declaration node: it holds its flag and width
  // as the generic's own bit field does, and a width out of range gives neither.
  Resolved bits(
      "type Flags(of T)\n  b : 3 as long\n  c as T = 1\n  z : 65 as long\nend type\ndim f as Flags(of long)\n", true);
  const Symbol* b = InstanceField(bits, "f", "b");
  const Symbol* c = InstanceField(bits, "f", "c");
  const Symbol* z = InstanceField(bits, "f", "z");
  ASSERT_TRUE(b && c && z);
  EXPECT_TRUE(b->flags & kSymBitField);
  EXPECT_EQ(b->payload, 3);
  EXPECT_FALSE(z->flags & kSymBitField);
  EXPECT_EQ(z->payload, 0);
  EXPECT_EQ(NodeKindAt(bits.run.tree, static_cast<int32_t>(c->payload)), N_FIELD);
  // An earlier field read in an initialiser is reported for the generic as written.
  Resolved early("type Box(of T)\n  x as T\n  y as T = x\nend type\ndim b as Box(of long)\n", true);
  EXPECT_EQ(early.Messages(), "VXA0591 field 'x' cannot be read in another field's initialiser: only static members can");
}

TEST(Resolve, InitializerListsOfContainersBecomeAddCalls) {
  Resolved probe("sub s()\nend sub\n");
  const Symbol* proc = probe.Find("s");
  ASSERT_TRUE(proc && proc->kind == kDeclProc) << "the procedure is not declared";
  Resolved r(
      "type L\n  declare sub add(byval v as long)\n  names as string\nend type\n"
      "dim l as L = {1, 2, 3}\n");
  EXPECT_EQ(r.Messages(), "");
  EXPECT_EQ(r.stats.calls, 3);
  Resolved pushback(
      "type P\n  declare sub pushback(byval v as long)\n  names as string\nend type\n"
      "dim p as P = {1, 2}\n");
  EXPECT_EQ(pushback.stats.calls, 2);
  const DiagCase cases[] = {
      {"type C\n  declare constructor()\n  x as long\nend type\ndim c as C = {1}\n",
       "VXA0843 'c' cannot take an initializer list: its type has no Add, PushBack or Push method"},
      {"type Plain\n  x as long\n  y as long\nend type\ndim p as Plain = (1, 2, 3)\n",
       "VXA0618 too many expressions in the initializer for 'p'"},
      {"type Plain\n  x as long\n  y as long\nend type\ndim p as Plain = (1, 2)\n", ""},
  };
  ExpectMessages(cases, std::size(cases));
}

// A name `x` under `unaries` unary minus operators, pushed by hand onto a
// parsed tree (as deep as a test needs, past what the parser would build).
// Returns the top node; `name` receives the name's node.
int32_t PushUnaryChain(testing::ParseRun& run, int32_t unaries, int32_t* name = nullptr) {
  SyntaxTree& tree = run.tree;
  AstPushIdentRecord(tree, IdentRecord{static_cast<uint32_t>(InternName(run.interner, "x")), 0, 0});
  AstPushNode(tree, AstNode{N_IDENT, 0, 1, static_cast<int32_t>(tree.idents.size()) - 1});
  int32_t node = NodeCount(tree);
  if (name) *name = node;
  for (int32_t i = 0; i < unaries; ++i) {
    tree.unaries.push_back(UnaryRecord{TK_MINUS, node});
    AstPushNode(tree, AstNode{N_UNARY, 0, 1, static_cast<int32_t>(tree.unaries.size()) - 1});
    node = NodeCount(tree);
  }
  return node;
}

// Empty type and symbol tables and a resolver over a parsed unit's tree,
// for tests of one resolver step: the test makes its scopes and symbols,
// then starts the resolver.
struct BareResolver {
  testing::ParseRun& run;
  TypeTable types;
  SymbolTable syms;
  NodeInfo info;
  ResolveStats stats;
  Resolver r;
  explicit BareResolver(testing::ParseRun& unit) : run(unit) {
    InitTypeTable(types);
    SetTypeTableTarget(types, &run.interner, TargetLayoutFor(kTargetLinuxX64));
    InitSymbolTable(syms);
  }
  Resolver& Start() {
    ResolvePassInput in;
    in.tree = &run.tree;
    in.symbols = &syms;
    in.types = &types;
    in.interner = &run.interner;
    in.diags = &run.diags;
    in.info = &info;
    InitResolver(r, in, stats);
    NodeInfoReserve(info, NodeCount(run.tree));
    return r;
  }
};

// Resolution recurses per operator; a left-leaning chain is walked without
// recursion, and anything deeper than the limit stops with one report.
TEST(Resolve, DeepExpressionsDoNotExhaustTheStack) {
  std::string sum = "dim x as long\nx = 1";
  for (int i = 0; i < 100000; ++i) sum += " + x";
  sum += "\n";
  Resolved flat(sum);
  EXPECT_EQ(flat.Messages(), "");
  EXPECT_EQ(flat.stats.references, 100001);

  // A unary chain far deeper than the parser would build.
  testing::ParseRun run;
  run.Parse("dim x as long\n");
  const int32_t node = PushUnaryChain(run, 100000);
  BareResolver bare(run);
  Resolver& r = bare.Start();
  size_t before = run.diags.pending.size();
  ResolveIdentifier(r, node, 1);
  ResolveIdentifier(r, node, 1);
  ASSERT_EQ(run.diags.pending.size(), before + 1);
  EXPECT_EQ(std::string(kDiagnosticRows[run.diags.pending.back().row].id), "VXA0991");
  EXPECT_EQ(r.exprDepth, 0);
}

// Whether `this` can be seen from a scope is kept per scope until a scope
// gets a `this`: a procedure's scope asked before and after its `this` is
// declared gets both answers, and so do the scopes inside it.
TEST(Resolve, ThisDeclaredLaterIsSeenFromScopesAskedBefore) {
  testing::ParseRun run;
  run.Parse("dim x as long\n");
  BareResolver bare(run);
  SymbolTable& syms = bare.syms;
  const int32_t proc = NewScope(syms, kScopeProc, 1, 0);
  const int32_t block = NewScope(syms, kScopeBlock, proc, 0);
  const int32_t other = NewScope(syms, kScopeProc, 1, 0);
  Resolver& r = bare.Start();
  // As the first name of an outer scope met leaves it: `this` interned.
  const int32_t thisName = InternName(run.interner, "this");
  r.thisName = thisName;
  const int32_t name = InternName(run.interner, "nowhere");
  struct Step {
    bool declareThis;  // in `proc`, before the asks
    bool fromProc, fromBlock, fromOther;
  } steps[] = {
      {false, true, true, true}, {false, true, true, true}, {true, false, false, true}, {false, false, false, true}};
  for (size_t i = 0; i < std::size(steps); ++i) {
    const Step& st = steps[i];
    if (st.declareThis) DeclareSymbol(syms, proc, thisName, kDeclVar, 0);
    EXPECT_EQ(NameFindsNothing(r, proc, name), st.fromProc) << i;
    EXPECT_EQ(NameFindsNothing(r, block, name), st.fromBlock) << i;
    EXPECT_EQ(NameFindsNothing(r, other, name), st.fromOther) << i;
  }
}

// A name takes the nesting limit's test without a guard of its own: at the
// limit it is still bound, one level deeper it is left unbound and the
// limit is reported, exactly as for an expression with operands.
TEST(Resolve, ANameAtTheNestingLimit) {
  struct Case {
    int32_t unaries;  // operators above the name
    bool bound;
  } cases[] = {
      {kResolveNesting - 2, true}, {kResolveNesting - 1, true}, {kResolveNesting, false}, {kResolveNesting + 1, false}};
  for (const Case& c : cases) {
    testing::ParseRun run;
    run.Parse("dim x as long\n");
    int32_t name = 0;
    const int32_t node = PushUnaryChain(run, c.unaries, &name);
    BareResolver bare(run);
    DeclareSymbol(bare.syms, 1, InternName(run.interner, "x"), kDeclVar, 0);
    Resolver& r = bare.Start();
    const size_t before = run.diags.pending.size();
    ResolveIdentifier(r, node, 1);
    EXPECT_EQ(NodeSymbol(bare.info, name) != 0, c.bound) << c.unaries;
    EXPECT_EQ(run.diags.pending.size(), before + (c.bound ? 0 : 1)) << c.unaries;
    EXPECT_EQ(r.exprDepth, 0) << c.unaries;
  }
}

// The test for the pre-pass reads every identifier's lower-case name, which
// enters a name written with a capital into the interner, in the identifiers'
// order, and finds a visit name written so; a unit whose names need no entry
// is answered from its declarations alone, with the interner as the reading
// would leave it.
TEST(Resolve, PrepassTestReadsIdentifiersAsLowerCase) {
  const char* plainUnit = "dim x as long\nx = x + 1\n";
  const char* typeUnit = "type T\n  a as long\nend type\ndim t as T\n";
  const char* genericUnit = "sub s(of U)(byval v as U)\nend sub\n";
  struct Case {
    const char* unit;
    const char* written;  // an identifier pushed after the parsed unit's nodes
    bool lowerFirst;      // its lower-case id asked before the test
    const char* before;   // interned before the test, when not empty
    bool needs;
    const char* entered;  // interned by the test after the visit names, or ""
  } cases[] = {
      {plainUnit, "VisitFields", false, "", true, ""},
      {plainUnit, "VISITVALUE", false, "", true, ""},
      {plainUnit, "Other", false, "", false, "other"},
      {plainUnit, "Other", true, "", false, ""},
      {plainUnit, "plain", false, "", false, ""},
      {plainUnit, "plain", false, "visitfields", false, ""},
      {plainUnit, "visitvalue", false, "", true, ""},
      {typeUnit, "plain", false, "", true, ""},
      {typeUnit, "Other", false, "", true, "other"},
      {genericUnit, "plain", false, "", true, ""},
  };
  for (const Case& c : cases) {
    testing::ParseRun run;
    run.Parse(c.unit);
    if (c.before[0] != '\0') InternName(run.interner, c.before);
    const int32_t name = InternName(run.interner, c.written);
    if (c.lowerFirst) InternedLowerId(run.interner, name);
    AstPushIdentRecord(run.tree, IdentRecord{static_cast<uint32_t>(name), 0, 0});
    AstPushNode(run.tree, AstNode{N_IDENT, 0, 1, static_cast<int32_t>(run.tree.idents.size()) - 1});
    BareResolver bare(run);
    Resolver& r = bare.Start();
    r.sources = &run.sources;
    const int32_t count = InternedCount(run.interner);
    EXPECT_EQ(UnitNeedsPrepass(r), c.needs) << c.written;
    // The visit names come first, unless one of them was interned already.
    int32_t added = 0;
    for (const char* visit : {"visitfields", "visitvalue"})
      if (InternName(run.interner, visit) > count) ++added;
    const bool enters = c.entered[0] != '\0';
    EXPECT_EQ(InternedCount(run.interner), count + added + (enters ? 1 : 0)) << c.written;
    if (enters) {
      EXPECT_EQ(InternName(run.interner, c.entered), count + added + 1) << c.written;
    }
  }
}

}  // namespace resolve_test
}  // namespace vexa
