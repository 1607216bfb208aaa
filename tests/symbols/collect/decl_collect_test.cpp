// Declaration collection over sources parsed by the real parser: what gets
// declared where, and which duplicates and clashes are reported.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "src/base/target.h"
#include "src/base/types.h"
#include "symbols/collect/decl_collect.h"
#include "symbols/collect/decl_collect_internal.h"
#include "symbols/tables/node_info.h"
#include "symbols/tables/symtab.h"
#include "tests/src/parse/parse_fixture.h"

namespace vexa {
namespace decl_collect_test {

// Holds one source text taken through the parser and then declaration collection, with the tables
// collection filled. Each test builds its own, so no symbol, type or diagnostic carries over from
// another source.
struct Collected {
  testing::ParseRun run;
  TypeTable types;
  SymbolTable syms;
  NodeInfo info;
  int32_t errors = 0;
  size_t parseDiags = 0;

  // The order matters: the type and symbol tables must be initialised before DeclareUnit fills
  // them, and the target is set with the same interner the parser uses, so that name ids agree
  // between the tree and the tables.
  explicit Collected(const std::string& text) {
    InitTypeTable(types);
    SetTypeTableTarget(types, &run.interner, TargetLayoutFor(kTargetLinuxX64));
    InitSymbolTable(syms);
    int32_t root = run.Parse(text);
    // Parser and collector report into the same pending list, so its length between the two passes
    // marks where collection's own diagnostics begin.
    parseDiags = run.diags.pending.size();
    errors = DeclareUnit(run.tree, root, syms, run.interner, types, run.diags, info, &run.sources);
  }
  // Lookups go by the id of the lower-cased name, so a test may ask for "p" where the source
  // declares P.
  int32_t Name(const char* s) { return InternedLowerId(run.interner, InternName(run.interner, s)); }
  // Scope ids start at 1 and run up to and including ScopeCount, which leaves 0 free to mean that
  // there is no such scope.
  int32_t ModuleScopeId() {
    for (int32_t s = 1; s <= ScopeCount(syms); ++s)
      if (ScopeAt(syms, s)->kind == kScopeModule) return s;
    return 0;
  }
  // Looks in the one given scope. With type set it asks for the name as a type name, which is how
  // the tests reach type, union and typedef symbols; enums and namespaces are found without it. A
  // missing name gives nullptr, which several tests rely on to show that a name did not leak.
  const Symbol* Find(int32_t scope, const char* name, bool type = false) {
    return SymbolAt(syms, LookupInScopeAs(syms, scope, Name(name), type));
  }
  // Diagnostics of collection only, ids and messages, one a line.
  std::string Messages() {
    // Lines are joined without a trailing newline, so a single diagnostic compares equal to a
    // plain "ID message" string and an empty result means collection reported nothing.
    std::string s;
    for (size_t i = parseDiags; i < run.diags.pending.size(); ++i) {
      const Diagnostic& d = run.diags.pending[i];
      if (!s.empty()) s += "\n";
      s += std::string(kDiagnosticRows[d.row].id) + " " + d.message;
    }
    return s;
  }
};

// Even an empty source gets these names. The constants are found in scope 1 and the argument
// variables in the module scope. True is stored as -1, not 1.
TEST(DeclCollect, PredeclaredNames) {
  Collected c("");
  const Symbol* t = c.Find(1, "true");
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->kind, kDeclConst);
  EXPECT_EQ(t->payload, -1);
  EXPECT_EQ(t->type, BuiltinTypeId(kTyBoolean));
  const Symbol* f = c.Find(1, "false");
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(f->payload, 0);
  const Symbol* argv = c.Find(c.ModuleScopeId(), "__vx_argv__");
  ASSERT_NE(argv, nullptr);
  EXPECT_EQ(argv->kind, kDeclVar);
  EXPECT_EQ(argv->type, 0);
  EXPECT_EQ(c.Find(c.ModuleScopeId(), "__vx_argc__")->type, BuiltinTypeId(kTyLong));
  EXPECT_EQ(c.errors, 0);
}

struct DiagCase {
  const char* source;
  const char* expected;
};

// The comparison is of the whole text, so an empty expectation asserts that nothing is reported,
// and a row with a message allows no second one. For constants, repeating 1 is accepted and 1
// against 2 is a clash, but the named values a and b are let through by this pass.
TEST(DeclCollect, DiagnosticTable) {
  const DiagCase cases[] = {
      {"dim x as long\ndim x as long\n", "VXA0600 'x' is already declared in this scope"},
      {"const k = 1\nconst k = 1\n", ""},
      {"const k = 1\nconst k = 2\n", "VXA0600 'k' is already declared in this scope"},
      {"const k = a\nconst k = b\n", ""},
      {"type T\n  x as long\nend type\ntype T\n  y as long\nend type\n",
       "VXA0600 'T' is already declared in this scope"},
      // A later declaration replaces an enum constant of the same scope.
      {"enum E\n  a\nend enum\ndim a as long\n", ""},
      {"dim Shade as long\nenum Shade\n  r\nend enum\n", "VXA0600 'Shade' is already declared in this scope"},
      // Keywords used as names, by where they are declared.
      {"dim Color as long\n", "VXA0807 'Color' is a keyword and cannot name a variable"},
      {"const Color = 1\n", "VXA0807 'Color' is a keyword and cannot name a constant"},
      {"sub f()\n  dim Color as long\nend sub\n", "VXA0807 'Color' is a keyword and cannot name a variable"},
      {"sub f()\n  const Color = 1\nend sub\n", ""},
      {"enum E\n  a\nend enum\nenum F\n  a\nend enum\n", ""},
      {"dim v(5) as long = {1,2,3,4,5,6}\n", ""},
      {"dim v() as long = {1}\n", "VXA0612 var-len array 'v' cannot be initialized"},
      {"type REM\n  x as long\nend type\n", ""},
      {"namespace N\nend namespace\nnamespace N\n  dim q as long\nend namespace\n", ""},
      {"#undef nowhere\n", ""},
      {"here:\nhere:\n", "VXA0600 'here' is already declared in this scope"},
      // A label is named as the second one writes it, whatever the case.
      {"Retry:\nRETRY:\n", "VXA0600 'RETRY' is already declared in this scope"},
      {"sub f()\n  Again:\n  if 1 then\n  again:\n  end if\nend sub\n",
       "VXA0600 'again' is already declared in this scope"},
      {"here:\ndim here as long\n", ""},
      {"common c() as long\ndim c(3) as long\n", ""},
      {"common c() as long\ndim n as long\ndim c(n) as long\n", "VXA0600 'c' is already declared in this scope"},
      {"redim r(3) as long\nredim r(5) as long\n", ""},
  };
  for (const DiagCase& dc : cases) {
    Collected c(dc.source);
    EXPECT_EQ(c.Messages(), dc.expected) << dc.source;
  }
}

// Accepting the repeat must not add a second symbol: a nextSameName of 0 shows that the chain for
// k ends at the first one.
TEST(DeclCollect, ConstantRedefinitionKeepsOneSymbol) {
  Collected c("const k = 7\nconst k = 7\n");
  int32_t module = c.ModuleScopeId();
  const Symbol* k = c.Find(module, "k");
  ASSERT_NE(k, nullptr);
  EXPECT_EQ(k->flags & kSymConstant, kSymConstant);
  EXPECT_EQ(k->nextSameName, 0);
  EXPECT_EQ(c.errors, 0);
}

TEST(DeclCollect, TypesEnumsAndNamespacesGetMemberScopes) {
  Collected c(
      "type P\n  x as long\nend type\n"
      "union U\n  a as long\n  b as single\nend union\n"
      "enum Color\n  red\n  green\nend enum\n"
      "namespace Geo\n  dim origin as long\nend namespace\n");
  int32_t module = c.ModuleScopeId();
  const Symbol* p = c.Find(module, "p", true);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->kind, kDeclType);
  EXPECT_NE(p->type, 0);
  EXPECT_EQ(TypeKindOf(c.types, p->type), kTkUdt);
  EXPECT_EQ(ScopeAt(c.syms, p->memberScope)->kind, kScopeType);
  // The symbol's payload is its declaring node, and that node must map back to the very symbol id
  // the scope lookup gives.
  EXPECT_EQ(NodeSymbol(c.info, static_cast<int32_t>(p->payload)), LookupInScopeAs(c.syms, module, c.Name("p"), true));
  const Symbol* u = c.Find(module, "u", true);
  ASSERT_NE(u, nullptr);
  EXPECT_EQ(u->flags & kSymUnion, kSymUnion);
  const Symbol* color = c.Find(module, "color");
  ASSERT_NE(color, nullptr);
  EXPECT_EQ(color->kind, kDeclEnum);
  EXPECT_EQ(TypeKindOf(c.types, color->type), kTkEnum);
  // A plain enum's constants are visible both in the enum and around it.
  EXPECT_NE(c.Find(color->memberScope, "red"), nullptr);
  EXPECT_NE(c.Find(module, "green"), nullptr);
  const Symbol* geo = c.Find(module, "geo");
  ASSERT_NE(geo, nullptr);
  EXPECT_EQ(geo->kind, kDeclNamespace);
  EXPECT_NE(c.Find(geo->memberScope, "origin"), nullptr);
  // Unlike the constants of a plain enum, a namespace's members stay out of the scope around it.
  EXPECT_EQ(c.Find(module, "origin"), nullptr);
  EXPECT_EQ(c.errors, 0);
}

TEST(DeclCollect, ExplicitEnumKeepsItsConstantsInside) {
  Collected c("enum Mode explicit\n  fast\nend enum\n");
  int32_t module = c.ModuleScopeId();
  const Symbol* mode = c.Find(module, "mode");
  ASSERT_NE(mode, nullptr);
  EXPECT_NE(c.Find(mode->memberScope, "fast"), nullptr);
  EXPECT_EQ(c.Find(module, "fast"), nullptr);
}

// Both enums put their x into the module scope. This is no error at collection; the bit tested
// here on the symbol that lookup returns is what records it.
TEST(DeclCollect, SharedItemNameOfTwoEnumsIsMarked) {
  Collected c("enum A\n  x\nend enum\nenum B\n  x\nend enum\n");
  const Symbol* x = c.Find(c.ModuleScopeId(), "x");
  ASSERT_NE(x, nullptr);
  EXPECT_EQ(x->flags & 0x20000000u, 0x20000000u);
  EXPECT_EQ(c.Messages(), "");
}

// If the loop body shared the module scope, the second y would be reported as VXA0600.
TEST(DeclCollect, ForLoopsOpenBlockScopes) {
  Collected c("for i as long = 1 to 3\n  dim y as long\nnext\ndim y as long\n");
  EXPECT_EQ(c.Messages(), "");
  EXPECT_NE(c.Find(c.ModuleScopeId(), "y"), nullptr);
}

// The DIM takes over the symbol the EXTERN made: the extern bit is cleared, and both bits of the
// mask must be set, since the masked value is compared with the whole mask.
TEST(DeclCollect, ExternThenDimDefinesOneSymbol) {
  Collected c("extern e as long\ndim shared e as long\n");
  const Symbol* e = c.Find(c.ModuleScopeId(), "e");
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->nextSameName, 0);
  EXPECT_EQ(e->flags & (kSymShared | 0x400000u), kSymShared | 0x400000u);
  EXPECT_EQ(e->flags & kSymExtern, 0u);
  EXPECT_EQ(c.Messages(), "");
}

// The symbol's type stays a typedef entry of its own and is not replaced by LONG.
TEST(DeclCollect, TypedefIsATypeNameWithItsTarget) {
  Collected c("type Count as long\n");
  const Symbol* t = c.Find(c.ModuleScopeId(), "count", true);
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->kind, kDeclTypedef);
  EXPECT_EQ(TypeKindOf(c.types, t->type), kTkTypedef);
  EXPECT_NE(t->payload, 0);
}

TEST(DeclCollect, EveryStatementKeepsItsScope) {
  Collected c("if 1 then\n  dim z as long\nend if\n");
  int32_t module = c.ModuleScopeId();
  EXPECT_EQ(c.Find(module, "z"), nullptr);
  bool found = false;
  // The id of the IF block's scope is not known beforehand, so every block scope is searched for
  // z.
  for (int32_t s = 1; s <= ScopeCount(c.syms); ++s)
    if (ScopeAt(c.syms, s)->kind == kScopeBlock && c.Find(s, "z")) found = true;
  EXPECT_TRUE(found);
}

}  // namespace decl_collect_test
}  // namespace vexa

namespace vexa {
namespace decl_collect_test {

// Collection rewrites the tree here: the second statement was parsed as a DIM, and its op reads
// KW_REDIM afterwards. The symbol is still the one from COMMON, with its flag kept.
TEST(DeclCollect, DimOfCommonArrayBecomesRedim) {
  Collected c("common c() as long\ndim c(3) as long\n");
  std::vector<int32_t> stmts = c.run.Statements();
  ASSERT_EQ(stmts.size(), 2u);
  EXPECT_EQ(DeclOfNode(c.run.tree, stmts[1]).op, KW_REDIM);
  const Symbol* s = c.Find(c.ModuleScopeId(), "c");
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->nextSameName, 0);
  EXPECT_EQ(s->flags & kSymCommon, kSymCommon);
}

TEST(DeclCollect, ExternLinkNameIsUpperCasedWithDollar) {
  Collected c("extern counter as long\n");
  const Symbol* s = c.Find(c.ModuleScopeId(), "counter");
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->flags & kSymExtern, kSymExtern);
  EXPECT_EQ(InternedText(c.run.interner, s->attrs.linkName), "COUNTER$");
}

// The pseudo-file test remembers the run of offsets around the last one
// asked; asked in any order, before and after more files are added, it must
// answer for every offset as the source table does.
TEST(DeclCollect, PseudoFileOffsetsAnswerAsTheSourceTable) {
  StringInterner in;
  InitStringInterner(in);
  SourceTable sources;
  InitSourceTable(sources);
  SetSourceTableInterner(sources, &in);
  // One collector serves both rounds, so whatever it remembers from the first is still there when
  // files have been added. Only its source table is set.
  DeclCollector c;
  c.sources = &sources;
  struct Added {
    const char* name;
    const char* text;
  };
  // Neighbours of the same and of different kinds, and an empty pseudo-file, put the boundaries
  // between runs close together, where a remembered run that is one offset too long or too short
  // would show.
  const Added first[] = {{"<user>", "ab"}, {"<builtin>", "sub x"}, {"<user>", "y"}, {"<builtin>", ""},
                         {"<builtin>", "ab"}};
  const Added later[] = {{"<other>", "q"}, {"<builtin>", "e\nf"}, {"<user>", "gh"}};
  auto askAll = [&](const char* when) {
    const SourceFile* f = SourceFileAt(sources, SourceFileCount(sources));
    // Asking from -1 to past the end of the last file covers offsets that belong to no file. Such
    // offsets in the first round may lie inside a file in the second, so a stale answer would be
    // caught.
    const int32_t last = f->base + f->length() + 2;
    std::vector<int32_t> order;
    for (int32_t x = -1; x <= last; ++x) order.push_back(x);
    for (int32_t x = last; x >= -1; --x) order.push_back(x);
    // After the upward and downward sweeps, this one jumps between the ends: with last at 10, the
    // offsets from x = 0 on are 0, 9, 2, 7, 4 and so on, so successive questions often fall in
    // different runs.
    for (int32_t x = -1; x <= last; ++x) order.push_back(x % 2 == 0 ? x : last - x);
    for (int32_t x : order) EXPECT_EQ(collect::InPseudoFile(c, x), IsBuiltinOffset(sources, x)) << when << " " << x;
  };
  for (const Added& a : first) AddSourceText(sources, a.name, a.text);
  askAll("first files");
  for (const Added& a : later) AddSourceText(sources, a.name, a.text);
  askAll("more files");
  // The source table holds a pointer to the interner, so it is freed first.
  FreeSourceTable(sources);
  FreeStringInterner(in);
}

}  // namespace decl_collect_test
}  // namespace vexa
