// Procedures, parameters, fields and anonymous blocks entered by declaration
// collection: overload sets, bodies bound to their declarations, duplicates,
// conventions, owners and the layout attributes of fields.
#include <gtest/gtest.h>

#include <string>

#include "src/base/source.h"
#include "src/lexer/tokens.h"
#include "tests/symbols/decl_fixture.h"

namespace vexa {
namespace decl_members_test {

using testing::DeclaredUnit;

struct DiagCase {
  const char* source;
  const char* expected;
};

TEST(DeclMembers, DiagnosticTable) {
  const DiagCase cases[] = {
      // Duplicates and overloads outside a type.
      {"declare sub f(a as long)\ndeclare sub f(a as long)\n", "VXA0600 'f' is already declared in this scope"},
      {"declare sub f overload (a as long)\ndeclare sub f(a as single)\n", ""},
      {"declare sub f(a as long)\ndeclare sub f overload (a as single)\n", ""},
      {"declare sub f overload (a as long)\ndeclare sub f overload (a as long)\n",
       "VXA0677 'f' is already declared with these parameter types"},
      {"sub f()\nend sub\nsub f()\nend sub\n", "VXA0600 'f' is already declared in this scope"},
      {"declare sub f(a as long)\nsub f(a as long)\nend sub\n", ""},
      {"declare sub f(a as long)\nsub f(a as long)\nend sub\nsub f(a as long)\nend sub\n",
       "VXA0600 'f' is already declared in this scope"},
      // A typedef is the type it names.
      {"type Count as long\ndeclare sub f overload (a as long)\ndeclare sub f overload (a as Count)\n",
       "VXA0677 'f' is already declared with these parameter types"},
      {"type Count as long\ntype Tally as Count\ndeclare sub f overload (a as Tally)\n"
       "declare sub f overload (a as long)\n",
       "VXA0677 'f' is already declared with these parameter types"},
      // A local may not share an enclosing constant's name, but a generic
      // procedure's locals clash with nothing outside it.
      {"const n = 1\nsub f()\n  dim n as long\nend sub\n",
       "VXA0945 'n' is already a constant or procedure of the enclosing scope, which no local may share"},
      {"const n = 1\nfunction f(of T)(byval v as T) as T\n  dim n as long\n  return v\nend function\n", ""},
      {"const n = 1\nfunction f(of T)(byval v as T) as T\n  if v then\n    dim n as long\n  end if\n  return v\n"
       "end function\n",
       ""},
      // Inside a type, methods overload without the word.
      {"type T\n  x as long\n  declare sub m(a as long)\n  declare sub m(a as single)\nend type\n", ""},
      {"type T\n  x as long\n  declare sub m(a as long)\n  declare sub m(a as long)\nend type\n",
       "VXA0677 'm' is already declared with these parameter types"},
      // Calling conventions: a missing one counts as stdcall.
      {"declare sub f cdecl (a as long)\nsub f stdcall (a as long)\nend sub\n",
       "VXA0603 calling convention does not match the declaration of 'f'"},
      {"declare sub f(a as long)\nsub f stdcall (a as long)\nend sub\n", ""},
      {"declare sub f(a as long)\nsub f pascal (a as long)\nend sub\n",
       "VXA0603 calling convention does not match the declaration of 'f'"},
      // Variadic procedures.
      {"declare sub v cdecl (a as long, ...)\n", ""},
      {"declare sub v cdecl overload (a as long, ...)\n", "VXA0780 'v' takes '...' and cannot be overloaded"},
      {"declare sub v cdecl (a as long, ...)\ndeclare sub v overload (a as single)\n",
       "VXA0780 'v' takes '...' and cannot be overloaded"},
      {"declare sub v cdecl (a as long, ...)\ndeclare sub v(a as single)\n",
       "VXA0600 'v' is already declared in this scope"},
      // Owners of constructors and qualified bodies.
      {"namespace N\nend namespace\nconstructor N()\nend constructor\n",
       "VXA0323 'n' does not name a type here, so it cannot own this constructor or destructor"},
      {"type T\n  x as long\nend type\nsub T.nothing()\nend sub\n", ""},
      // Written with its namespace in front, a constructor's owner is the
      // namespace and the name together, not the namespace.
      {"namespace N\n  type T\n    x as long\n    declare constructor()\n    declare destructor()\n  end type\n"
       "end namespace\nconstructor N.T()\nend constructor\ndestructor N.T()\nend destructor\n",
       ""},
      {"namespace N\nend namespace\nconstructor N.Nothing()\nend constructor\n",
       "VXA0323 'n.nothing' does not name a type here, so it cannot own this constructor or destructor"},

      {"type T\n  x as long\n  declare constructor()\nend type\nconstructor T()\nend constructor\n", ""},
      {"type T\n  x as long\n  declare constructor()\nend type\nconstructor T()\nend constructor\n"
       "constructor T()\nend constructor\n",
       "VXA0600 'constructor' is already declared in this scope"},
      // Two bodies without a declaration are still two bodies of one signature.
      {"type T\n  x as long\nend type\nconstructor T()\nend constructor\nconstructor T()\nend constructor\n",
       "VXA0600 'constructor' is already declared in this scope"},
      {"type T\n  x as long\n  declare destructor()\nend type\ndestructor T()\nend destructor\n"
       "destructor T()\nend destructor\n",
       "VXA0600 'destructor' is already declared in this scope"},
      {"type T\n  x as long\n  declare sub m()\nend type\nsub T.m()\nend sub\nsub T.m()\nend sub\n",
       "VXA0600 'm' is already declared in this scope"},
      // Module constructors written as methods.
      {"type T\n  x as long\n  declare sub init()\nend type\nsub T.init() constructor\nend sub\n",
       "VXA0879 'init' cannot be a module constructor: it is a method, with a THIS, and only a public static "
       "member may be one"},
      {"type T\n  x as long\n  declare static sub init()\nend type\nsub T.init() destructor\nend sub\n", ""},
      // Parameters.
      {"sub f(a as long, a as long)\nend sub\n", "VXA0600 'a' is already declared in this scope"},
      {"declare sub f(a as long, a as long)\n", ""},
  };
  for (const DiagCase& dc : cases) {
    DeclaredUnit u(dc.source);
    EXPECT_EQ(u.ParseMessages(), "") << dc.source;
    EXPECT_EQ(u.Messages(), dc.expected) << dc.source;
  }
}

TEST(DeclMembers, DeclarationAndBodyShareOneSymbol) {
  DeclaredUnit u("declare function f(a as long) as long\nfunction f(a as long) as long\n  return a\nend function\n");
  const Symbol* f = u.Find(u.ModuleScopeId(), "f");
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(f->kind, kDeclProc);
  EXPECT_EQ(f->flags & 0x30u, 0x30u);
  EXPECT_EQ(f->nextSameName, 0);
  std::vector<int32_t> stmts = u.run.Statements();
  ASSERT_EQ(stmts.size(), 2u);
  EXPECT_EQ(f->payload, stmts[0]);
  EXPECT_EQ(NodeSymbol(u.info, stmts[1]), u.FindId(u.ModuleScopeId(), "f"));
  // The procedure scope of the node collected last holds the body's parameter.
  const Scope* p = ScopeAt(u.syms, f->memberScope);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->kind, kScopeProc);
  EXPECT_EQ(f->memberScope, NodeScope(u.info, stmts[1]));
  const Symbol* a = u.Find(f->memberScope, "a");
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->kind, kDeclParam);
  EXPECT_EQ(u.errors, 0);
}

TEST(DeclMembers, OverloadMarksReachEveryDeclarationOfTheName) {
  DeclaredUnit u(
      "declare sub f(a as long)\nsub f(a as long)\nend sub\n"
      "declare sub f overload (a as single)\n");
  EXPECT_EQ(u.Messages(), "");
  for (int32_t n : u.run.Statements())
    EXPECT_EQ(DeclOfNode(u.run.tree, n).declFlags & 0x1u, 0x1u) << n;
  int32_t count = 0;
  for (const Symbol* s = u.Find(u.ModuleScopeId(), "f"); s; s = SymbolAt(u.syms, s->nextSameName)) ++count;
  EXPECT_EQ(count, 2);
}

// The overload marks find the bodies in an overloaded name's scopes from
// the collector's list of procedure scopes when the per-node scopes start
// out empty, and by reading every node when they do not: both mark the
// same declarations.
TEST(DeclMembers, OverloadMarksFromTheScopeListMatchTheNodeSweep) {
  struct Row {
    const char* source;
    int32_t markedBodies;
  };
  const Row rows[] = {
      {"declare sub f(a as long)\nsub f(a as long)\nend sub\ndeclare sub f overload (a as single)\n", 1},
      {"declare sub f(a as long)\nsub f(a as long)\nend sub\n", 0},
      {"declare sub f(a as long)\nsub f(a as long)\nend sub\ndeclare sub h(a as long)\nsub h(a as long)\nend sub\n"
       "declare sub f overload (a as single)\ndeclare sub h overload (a as single)\n",
       2},
      {"namespace N\n declare sub g(a as long)\n sub g(a as long)\n end sub\n"
       " declare sub g overload (a as single)\nend namespace\n",
       1},
      {"type T\n declare sub m(a as long)\nend type\nsub T.m(a as long)\nend sub\n"
       "declare sub m overload (a as single)\n",
       0},
      {"declare sub f(a as long)\nsub f(a as long)\nend sub\nsub f(a as long)\nend sub\n"
       "declare sub f overload (a as single)\n",
       1},
  };
  for (const Row& row : rows) {
    DeclaredUnit listed(row.source);
    DeclaredUnit swept(row.source, kTargetLinuxX64, false, true);
    EXPECT_EQ(listed.Messages(), swept.Messages()) << row.source;
    ASSERT_EQ(NodeCount(listed.run.tree), NodeCount(swept.run.tree)) << row.source;
    int32_t marked = 0;
    for (int32_t n = 1; n <= NodeCount(listed.run.tree); ++n) {
      if (NodeKindAt(listed.run.tree, n) != N_PROC) continue;
      const DeclRecord& d = DeclOfNode(listed.run.tree, n);
      EXPECT_EQ(d.declFlags, DeclOfNode(swept.run.tree, n).declFlags) << row.source << " node " << n;
      if (d.b != 0 && (d.declFlags & 0x1u)) ++marked;
    }
    EXPECT_EQ(marked, row.markedBodies) << row.source;
  }
}

TEST(DeclMembers, ConventionIsRecordedOnTheSymbol) {
  DeclaredUnit u("declare sub f cdecl (a as long)\nsub f cdecl (a as long)\nend sub\ndeclare sub g pascal ()\n");
  EXPECT_EQ(u.Messages(), "");
  EXPECT_EQ(u.Find(u.ModuleScopeId(), "f")->attrs.callConv, 1);
  EXPECT_EQ(u.Find(u.ModuleScopeId(), "g")->attrs.callConv, 3);
}

TEST(DeclMembers, MethodBodiesAndConstructorsGetThis) {
  DeclaredUnit u(
      "type T\n  x as long\n  declare constructor()\n  declare static sub s()\n  declare sub m(k as long)\nend type\n"
      "constructor T()\nend constructor\nsub T.s()\nend sub\nsub T.m(k as long)\nend sub\n");
  EXPECT_EQ(u.Messages(), "");
  int32_t members = u.MembersOf("t");
  ASSERT_NE(members, 0);
  for (const char* name : {"__ctor", "s", "m"}) {
    const Symbol* p = u.Find(members, name);
    ASSERT_NE(p, nullptr) << name;
    EXPECT_EQ(p->kind, kDeclProc) << name;
    EXPECT_EQ(p->flags & 0x200000u, 0x200000u) << name;
    const Symbol* self = u.Find(p->memberScope, "this");
    ASSERT_NE(self, nullptr) << name;
    EXPECT_EQ(self->kind, kDeclParam) << name;
  }
  EXPECT_EQ(u.Find(u.ModuleScopeId(), "__ctor"), nullptr);
  EXPECT_NE(u.Find(u.Find(members, "m")->memberScope, "k"), nullptr);
}

TEST(DeclMembers, ConstructorOfANamespaceIsDeclaredWhereItStands) {
  DeclaredUnit u("namespace N\nend namespace\nconstructor N()\nend constructor\n");
  const Symbol* c = u.Find(u.ModuleScopeId(), "__ctor");
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->kind, kDeclProc);
}

TEST(DeclMembers, QualifiedBodyWithoutMemberHasNoSymbol) {
  DeclaredUnit u("type T\n  x as long\nend type\nsub T.nothing()\nend sub\n");
  std::vector<int32_t> stmts = u.run.Statements();
  ASSERT_EQ(stmts.size(), 2u);
  EXPECT_EQ(NodeSymbol(u.info, stmts[1]), 0);
  EXPECT_EQ(u.Find(u.ModuleScopeId(), "nothing"), nullptr);
  EXPECT_EQ(u.Find(u.MembersOf("t"), "nothing"), nullptr);
}

struct FieldCase {
  const char* name;
  int anonDepth;
  int opens;
  int unionMask;
  uint32_t flags;  // of 0x100 (in a union) and 0x1000 (first of its block)
  int packing;
  int packingDepth;
};

TEST(DeclMembers, FieldLayoutAttributes) {
  DeclaredUnit u(
      "type T\n"
      "  a as long\n"
      "  union\n"
      "    type\n"
      "      b as long\n"
      "      c as single\n"
      "    end type\n"
      "    d as byte\n"
      "  end union\n"
      "  e as long\n"
      "end type\n"
      "union U\n"
      "  f as long\n"
      "end union\n"
      "type P field = 2\n"
      "  g as byte\n"
      "end type\n");
  EXPECT_EQ(u.ParseMessages(), "");
  EXPECT_EQ(u.Messages(), "");
  const FieldCase cases[] = {
      {"a", 0, 0, 0, 0, 0, 0},
      {"b", 2, 2, 0b01, 0x1000, 0, 0},
      {"c", 2, 0, 0b01, 0, 0, 0},
      {"d", 1, 0, 0b01, 0x100, 0, 0},
      {"e", 0, 0, 0, 0, 0, 0},
  };
  int32_t t = u.MembersOf("t");
  for (const FieldCase& fc : cases) {
    const Symbol* f = u.Find(t, fc.name);
    ASSERT_NE(f, nullptr) << fc.name;
    EXPECT_EQ(f->kind, kDeclField) << fc.name;
    EXPECT_EQ(f->attrs.anonDepth, fc.anonDepth) << fc.name;
    EXPECT_EQ(f->attrs.anonOpens, fc.opens) << fc.name;
    EXPECT_EQ(f->attrs.unionMask, fc.unionMask) << fc.name;
    EXPECT_EQ(f->flags & 0x1100u, fc.flags) << fc.name;
    EXPECT_EQ(f->attrs.packing, fc.packing) << fc.name;
    EXPECT_EQ(f->attrs.packingDepth, fc.packingDepth) << fc.name;
    EXPECT_EQ(NodeKindAt(u.run.tree, static_cast<int32_t>(f->payload)), N_FIELD) << fc.name;
  }
  const Symbol* f = u.Find(u.MembersOf("u"), "f");
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(f->flags & 0x1100u, 0x100u);
  // A type's packing stays with its type.
  const Symbol* p = u.Find(u.ModuleScopeId(), "p", true);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(TypeAuxOf(u.types, p->type) & 0xFF, 2);
}

TEST(DeclMembers, DeepAnonymousBlocksLeaveTheUnionMaskAlone) {
  std::string src = "type T\n";
  // Blocks alternate between UNION and TYPE; the first 16 levels are unions.
  for (int i = 0; i < 18; ++i) src += i % 2 == 0 ? "union\n" : "type\n";
  src += "x as long\n";
  for (int i = 17; i >= 0; --i) src += i % 2 == 0 ? "end union\n" : "end type\n";
  src += "end type\n";
  DeclaredUnit u(src);
  const Symbol* x = u.Find(u.MembersOf("t"), "x");
  ASSERT_NE(x, nullptr);
  EXPECT_EQ(x->attrs.anonDepth, 18);
  EXPECT_EQ(x->attrs.unionMask, 0x5555);
}

TEST(DeclMembers, SignatureHelpers) {
  DeclaredUnit u(
      "type Count as long\n"
      "declare sub a(x as long ptr, y as Count)\n"
      "declare sub b(x as long ptr, y as long)\n"
      "declare sub c(x as any ptr ptr, y as long)\n");
  std::vector<int32_t> s = u.run.Statements();
  ASSERT_EQ(s.size(), 4u);
  DeclCollector c;
  c.tree = &u.run.tree;
  c.symbols = &u.syms;
  c.names = &u.run.interner;
  c.types = &u.types;
  c.info = &u.info;
  c.diags = &u.run.diags;
  int32_t module = u.ModuleScopeId();
  EXPECT_TRUE(SameProcSignature(c, s[1], s[2], module));
  EXPECT_FALSE(SameProcSignature(c, s[1], s[3], module));
  auto param = [&](int32_t proc, int32_t i) {
    DeclRecord r = DeclOfNode(u.run.tree, proc);
    return DeclOfNode(u.run.tree, ItemAt(u.run.tree, r.start + i)).a;
  };
  int32_t kw = 0;
  EXPECT_EQ(BuiltinPointerDepth(c, param(s[1], 0), kw), 1);
  EXPECT_EQ(kw, KW_LONG);
  EXPECT_EQ(BuiltinPointerDepth(c, param(s[3], 0), kw), 2);
  EXPECT_EQ(kw, KW_ANY);
  EXPECT_EQ(BuiltinPointerDepth(c, param(s[1], 1), kw), -1);
  EXPECT_EQ(ExpandTypedefRef(c, module, param(s[1], 1)), static_cast<int32_t>(DeclOfNode(u.run.tree, s[0]).a));
  EXPECT_FALSE(HasGenericOrProcType(c, param(s[1], 0), module));
}

// The rulings on one name's overloads, each held against every earlier one
// of its scope: a duplicate is reported where it stands with a note at the
// declaration it repeats, and a body binds to the one declaration of its
// parameters. Every row is preceded by overloads of other types, so the
// earlier overload it meets is not the chain's first.
TEST(DeclMembers, OverloadRulingsAlongALongChain) {
  struct Row {
    const char* source;
    const char* expected;  // "line:ID message @note line", one a line
  };
  const std::string filler =
      "type A1\n x as long\nend type\ntype A2\n x as long\nend type\ntype A3\n x as long\nend type\n"
      "declare sub f overload (byref p as A1)\ndeclare sub f overload (byref p as A2)\n"
      "declare sub f overload (byref p as A3)\n";
  const int32_t fillerLines = 12;
  const Row rows[] = {
      // The passing mode, the name and a default tell no overloads apart.
      {"declare sub f overload (byref a as long)\ndeclare sub f overload (byval a as long)\n",
       "2:VXA0677 'f' is already declared with these parameter types @1"},
      {"declare sub f overload (a as long = 1)\ndeclare sub f overload (b as long)\n",
       "2:VXA0677 'f' is already declared with these parameter types @1"},
      {"declare sub f overload (a as MyNum)\ndeclare sub F overload (a as mynum)\n",
       "2:VXA0677 'f' is already declared with these parameter types @1"},
      // A typedef is the type it names, whichever side writes it, also when
      // it is declared after the overload that names it.
      {"type Count as long\ndeclare sub f overload (a as long)\ndeclare sub f overload (a as Count)\n",
       "3:VXA0677 'f' is already declared with these parameter types @2"},
      {"type Count as long\ndeclare sub f overload (a as Count)\ndeclare sub f overload (a as long)\n",
       "3:VXA0677 'f' is already declared with these parameter types @2"},
      {"declare sub f overload (a as Later)\ntype Later as long\ndeclare sub f overload (a as long)\n",
       "3:VXA0677 'f' is already declared with these parameter types @1"},
      {"declare sub f overload (a as Later)\ndeclare sub f overload (a as single)\ntype Later as long\n"
       "declare sub f overload (a as long)\n",
       "4:VXA0677 'f' is already declared with these parameter types @1"},
      {"type Count as A2\ndeclare sub f overload (byref p as Count)\n",
       "2:VXA0677 'f' is already declared with these parameter types @-1"},
      // Pointers, CONST types and arrays do tell them apart.
      {"declare sub f overload (a as long)\ndeclare sub f overload (a as long ptr)\n"
       "declare sub f overload (a as const long)\ndeclare sub f overload (a() as long)\n",
       ""},
      // Array ranks differ only when both are written.
      {"declare sub f overload (a(,) as long)\ndeclare sub f overload (a(,,) as long)\n"
       "declare sub f overload (a() as long)\n",
       "3:VXA0677 'f' is already declared with these parameter types @1"},
      // "..." takes part in no overload set.
      {"declare sub f cdecl overload (a as long, ...)\n", "1:VXA0780 'f' takes '...' and cannot be overloaded"},
      {"declare sub f overload (a as long)\ndeclare sub f overload (a as long, b as long)\n", ""},
      // A second body of one signature, with or without the word.
      {"sub f overload (a as long)\nend sub\nsub f overload (a as single)\nend sub\n"
       "sub f overload (a as long)\nend sub\n",
       "5:VXA0677 'f' is already declared with these parameter types @1"},
      {"sub f overload (a as single)\nend sub\nsub f overload (a as long)\nend sub\nsub f(a as long)\nend sub\n",
       "5:VXA0677 'f' is already declared with these parameter types @3"},
      // A body after its declaration is no duplicate of it.
      {"declare sub f overload (a as long)\nsub f overload (a as long)\nend sub\n", ""},
  };
  for (const Row& row : rows) {
    const std::string source = filler + row.source;
    DeclaredUnit u(source);
    EXPECT_EQ(u.ParseMessages(), "") << row.source;
    auto lineOf = [&](int32_t offset) { return ResolveLocation(u.run.sources, offset).line - fillerLines; };
    std::string got;
    for (size_t i = u.parseDiags; i < u.run.diags.pending.size(); ++i) {
      const Diagnostic& d = u.run.diags.pending[i];
      got += std::to_string(lineOf(d.range.start)) + ":" + kDiagnosticRows[d.row].id + " " + d.message;
      for (const RelatedNote& n : d.notes) got += " @" + std::to_string(lineOf(n.range.start));
      got += "\n";
    }
    std::string expected = row.expected;
    if (!expected.empty()) expected += "\n";
    EXPECT_EQ(got, expected) << row.source;
  }
}

// Which declaration a body binds to: the one body-less declaration of its
// parameter count, unless a builtin type's pointer depth or an array tells
// them apart; with two such declarations the body is an overload of its own.
TEST(DeclMembers, BodiesBindAlongALongChain) {
  struct Row {
    const char* source;  // the last statement is the body
    int32_t boundTo;     // the statement whose symbol the body takes; -1 for a symbol of its own
  };
  const Row rows[] = {
      {"declare sub f overload (a as long)\nsub f overload (a as single)\nend sub\n"
       "sub f overload (a as long)\nend sub\n",
       0},
      {"declare sub f overload (byref a as long)\nsub f overload (byval a as long)\nend sub\n", 0},
      {"type Count as long\ndeclare sub f overload (a as Count)\nsub f overload (a as long)\nend sub\n", 1},
      {"declare sub f overload (a as long ptr)\nsub f overload (a as long)\nend sub\n", -1},
      {"declare sub f overload (a() as long)\nsub f overload (a as long)\nend sub\n", -1},
      {"declare sub f overload (a as long)\ndeclare sub f overload (a as single)\nsub f overload (a as single)\n"
       "end sub\n",
       -1},
      {"declare function g(a as long) as long\nsub f overload (a as long)\nend sub\nsub f overload (a as single)\n"
       "end sub\nfunction g(a as long) as long\n  return a\nend function\n",
       0},
  };
  for (const Row& row : rows) {
    DeclaredUnit u(row.source);
    EXPECT_EQ(u.Messages(), "") << row.source;
    const std::vector<int32_t> stmts = u.run.Statements();
    ASSERT_FALSE(stmts.empty()) << row.source;
    const int32_t body = NodeSymbol(u.info, stmts.back());
    ASSERT_NE(body, 0) << row.source;
    if (row.boundTo >= 0) {
      EXPECT_EQ(body, NodeSymbol(u.info, stmts[static_cast<size_t>(row.boundTo)])) << row.source;
    } else {
      for (size_t i = 0; i + 1 < stmts.size(); ++i)
        EXPECT_NE(body, NodeSymbol(u.info, stmts[i])) << row.source << " statement " << i;
    }
  }
}

// OVERLOAD reaches every declaration of the name, those before the word
// and those after it, however many there are.
TEST(DeclMembers, OverloadMarksReachALongChain) {
  std::string source = "type T\n x as long\n";
  const char* types[] = {"byte", "short", "long", "single", "double", "string"};
  for (int i = 0; i < 6; ++i)
    source += std::string(" declare sub m") + (i == 3 ? " overload" : "") + " (a as " + types[i] + ")\n";
  source += "end type\n";
  DeclaredUnit u(source);
  EXPECT_EQ(u.Messages(), "");
  int32_t marked = 0, procs = 0;
  for (int32_t n = 1; n <= NodeCount(u.run.tree); ++n) {
    if (NodeKindAt(u.run.tree, n) != N_PROC) continue;
    const uint32_t name = DeclOfNode(u.run.tree, n).name;
    if (InternedLowerId(u.run.interner, static_cast<int32_t>(name)) != u.Name("m")) continue;
    ++procs;
    if (DeclOfNode(u.run.tree, n).declFlags & 0x1u) ++marked;
  }
  EXPECT_EQ(procs, 6);
  EXPECT_EQ(marked, 6);
}

}  // namespace decl_members_test
}  // namespace vexa
