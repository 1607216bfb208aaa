// Module identity, module-level symbols, linkage marks and module-private
// types in public declarations.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "src/base/diagnostics.h"
#include "src/base/interner.h"
#include "src/base/source.h"
#include "src/base/target.h"
#include "src/base/types.h"
#include "src/parse/ast.h"
#include "symbols/tables/node_info.h"
#include "symbols/linkage/module_checks.h"
#include "symbols/tables/symtab.h"

namespace vexa {
namespace module_checks_test {

// Exercises the module checks on symbol and type tables built by hand, with no source parsed
// except for the two dummy texts that supply file offsets. Sym and Type put flagged symbols into
// the scope module_, a test then calls the function it covers, and results are read from symbol
// flags, return values or the diagnostics held in sink_. RecordUnitModule makes the tables count
// as a module's, so tests that expect CheckPublicSignatures or CheckModuleFile to report something
// call it first.
class ModuleCheckTest : public ::testing::Test {
 protected:
  // The order matters: the type table, source table and sink are handed addresses of tables set up
  // before them.
  void SetUp() override {
    InitStringInterner(in_);
    InitTypeTable(types_);
    SetTypeTableTarget(types_, &in_, TargetLayoutFor(kTargetLinuxX64));
    InitSymbolTable(syms_);
    InitSourceTable(src_);
    SetSourceTableInterner(src_, &in_);
    InitDiagnosticSink(sink_);
    SetDiagSourceTable(sink_, &src_);
    // Messages reads the pending list, so diagnostics must be held there and not written out.
    sink_.holdOutput = true;
    module_ = NewScope(syms_, kScopeModule, 1, 0);
  }
  // The source table was given the interner's address, so it goes first.
  void TearDown() override {
    FreeSourceTable(src_);
    FreeStringInterner(in_);
  }
  // Gives the id of the lower-case spelling, so Net and net are one name here.
  int32_t N(const char* s) { return InternedLowerId(in_, InternName(in_, s)); }
  // Declares at offset 0, which is enough for checks that go by flags and scopes. Tests that
  // depend on the file a symbol comes from use their own helper.
  int32_t Sym(int32_t scope, const char* name, uint8_t kind, uint32_t flags, int32_t type = 0) {
    int32_t s = DeclareSymbol(syms_, scope, N(name), kind, 0).symbol;
    SymbolAt(syms_, s)->flags |= flags;
    SymbolAt(syms_, s)->type = type;
    return s;
  }
  // The symbol must exist before the member scope, which records it as owner; the scope is then
  // linked back so that members can be reached from the symbol. Returns the type, not the symbol,
  // and hands the scope out through members.
  int32_t Type(const char* name, uint32_t flags, int32_t& members) {
    int32_t ty = InternType(types_, kTkUdt, N(name), module_, 0);
    int32_t s = Sym(module_, name, kDeclType, flags, ty);
    members = NewScope(syms_, kScopeType, module_, s);
    SymbolAt(syms_, s)->memberScope = members;
    return ty;
  }
  std::vector<std::string> Messages() {
    std::vector<std::string> out;
    for (const Diagnostic& d : sink_.pending) out.push_back(d.message);
    return out;
  }
  StringInterner in_;
  TypeTable types_;
  SymbolTable syms_;
  SourceTable src_;
  DiagnosticSink sink_;
  int32_t module_ = 0;
};

constexpr uint32_t kPublic = kSymModuleOwn | kSymModulePublic;

// Empty parts of a dotted name are dropped and the rest upper-cased, so geo..shapes.net gives
// three parts. A table without a module scope falls back to scope 1.
TEST_F(ModuleCheckTest, IdentityAndModuleScope) {
  RecordUnitModule(syms_, {3, 4}, "geo..shapes.net");
  EXPECT_EQ(syms_.moduleFileCount, 2);
  EXPECT_EQ(syms_.moduleNameParts, (std::vector<std::string>{"GEO", "SHAPES", "NET"}));
  EXPECT_EQ(ModuleScope(syms_), module_);
  SymbolTable plain;
  InitSymbolTable(plain);
  EXPECT_EQ(ModuleScope(plain), 1);
}

// A variable in the module scope counts as module-level only if it is shared, while a method
// counts through its type.
TEST_F(ModuleCheckTest, ModuleLevelSymbolsAndLinkage) {
  int32_t v = Sym(module_, "v", kDeclVar, kSymModuleOwn);
  int32_t shared = Sym(module_, "s", kDeclVar, kSymModuleOwn | kSymShared);
  int32_t members = 0;
  Type("pt", kSymModuleOwn | kSymModulePrivate, members);
  int32_t method = Sym(members, "m", kDeclProc, 0);
  EXPECT_FALSE(IsModuleLevelSymbol(syms_, v));
  EXPECT_TRUE(IsModuleLevelSymbol(syms_, shared));
  EXPECT_TRUE(IsModuleLevelSymbol(syms_, method));
  bool priv = false, pub = true, implicit = false;
  // The method has no flags of its own, so its private linkage can only come from the type that
  // encloses it.
  ModuleLinkageOf(syms_, method, priv, pub, implicit);
  EXPECT_TRUE(priv);
  priv = false;
  // The variable is owned by the module but marked neither public nor private, which is the
  // implicit case. Because pub starts out true, this also shows that the call clears it.
  ModuleLinkageOf(syms_, shared, priv, pub, implicit);
  EXPECT_TRUE(implicit);
  EXPECT_FALSE(pub);
  int32_t copy = Sym(module_, "copy", kDeclProc, 0);
  // The second argument receives the bits of the third. Only the source symbol's own flags are
  // copied: the method has none, although its type is owned by the module.
  CopyModuleBits(syms_, copy, method);
  EXPECT_EQ(SymbolAt(syms_, copy)->flags & kSymModuleOwn, 0u);
  CopyModuleBits(syms_, copy, shared);
  EXPECT_NE(SymbolAt(syms_, copy)->flags & kSymModuleOwn, 0u);
}

// The search goes through 16 pointer levels and gives 0 at the 17th, which bounds the recursion. A
// type owned by the module but not marked public counts as private.
TEST_F(ModuleCheckTest, PrivateTypesFoundUnderSixteenLevels) {
  int32_t members = 0;
  int32_t hidden = Type("hidden", kSymModuleOwn, members);
  int32_t t = hidden;
  for (int i = 0; i < 16; ++i) t = PointerTo(types_, t);
  EXPECT_NE(ModulePrivateTypeIn(syms_, types_, in_, t, 0), 0);
  EXPECT_EQ(ModulePrivateTypeIn(syms_, types_, in_, PointerTo(types_, t), 0), 0);
  // The private type is the second parameter, so the search must go past the return type and the
  // first parameter.
  int32_t proc = InternProcType(types_, kTyLong, {kTyLong, hidden}, false, false, false);
  EXPECT_NE(ModulePrivateTypeIn(syms_, types_, in_, proc, 0), 0);
}

TEST_F(ModuleCheckTest, PublicSignaturesNamePrivateTypes) {
  RecordUnitModule(syms_, {1}, "geo");
  int32_t hm = 0, pm = 0;
  int32_t hidden = Type("hidden", kSymModuleOwn, hm);
  Type("shown", kPublic, pm);
  int32_t proc = Sym(module_, "area", kDeclProc, kPublic, kTyLong);
  int32_t params = NewScope(syms_, kScopeProc, module_, proc);
  // Parameters are reached through the procedure's member scope, so without this link h would not
  // be seen.
  SymbolAt(syms_, proc)->memberScope = params;
  Sym(params, "h", kDeclParam, 0, hidden);
  Sym(pm, "inner", kDeclField, 0, PointerTo(types_, hidden));
  // A private member is not part of what the type shows to others, so it may use the hidden type.
  // The same holds for quiet below, which is itself module-private.
  Sym(pm, "secret", kDeclField, kSymPrivateMember, hidden);
  Sym(module_, "quiet", kDeclProc, kSymModuleOwn | kSymModulePrivate, hidden);
  EXPECT_EQ(CheckPublicSignatures(syms_, types_, in_, sink_), 2);
  EXPECT_EQ(Messages(), (std::vector<std::string>{
                            "'hidden' is module-private but appears in the public declaration of 'area'",
                            "'hidden' is module-private but appears in the public declaration of 'shown.inner'"}));
}

// The declaration would be reported in a module, but RecordUnitModule was not called, so nothing
// is checked.
TEST_F(ModuleCheckTest, PlainUnitsAreNotChecked) {
  int32_t hm = 0;
  int32_t hidden = Type("hidden", kSymModuleOwn, hm);
  Sym(module_, "area", kDeclProc, kPublic, hidden);
  EXPECT_EQ(CheckPublicSignatures(syms_, types_, in_, sink_), 0);
}

TEST_F(ModuleCheckTest, ModuleFilesMarkTheirSymbols) {
  int32_t own = AddSourceText(src_, "a.vxa", "0123456789");
  int32_t other = AddSourceText(src_, "b.vxa", "0123456789");
  // Both are position 2 of their file, turned into offsets that are unique across files. The
  // checks use them to tell which file a symbol came from.
  int32_t inOwn = GlobalOffset(src_, own, 2), inOther = GlobalOffset(src_, other, 2);
  RecordUnitModule(syms_, {own}, "shapes.net");
  auto at = [&](int32_t scope, const char* name, uint8_t kind, int32_t offset, uint32_t flags = 0) {
    int32_t s = DeclareSymbol(syms_, scope, N(name), kind, offset).symbol;
    SymbolAt(syms_, s)->flags |= flags;
    return s;
  };
  // Common is reported here and in the namespace below, but not inside the procedure scope, whose
  // variables are not marked as the module's either.
  int32_t shared = at(module_, "c", kDeclVar, inOwn, kSymCommon);
  int32_t ns = NewScope(syms_, kScopeNamespace, module_, 0);
  int32_t nested = at(ns, "c2", kDeclVar, inOwn, kSymCommon);
  int32_t proc = NewScope(syms_, kScopeProc, module_, 0);
  int32_t local = at(proc, "c3", kDeclVar, inOwn, kSymCommon);
  int32_t foreign = at(module_, "far", kDeclVar, inOther);
  int32_t net = at(module_, "Net", kDeclProc, inOwn);
  int32_t quiet = at(module_, "net2", kDeclProc, inOwn);
  (void)quiet;

  // The tree: PUBLIC SUB Net, whose node resolved in the module scope.
  SyntaxTree tree;
  InitSyntaxTree(tree);
  DeclRecord d;
  d.name = static_cast<uint32_t>(N("Net"));
  d.declFlags = 0x100000;
  AstPushDecl(tree, d);
  AstPushNode(tree, AstNode{N_PROC, 0, static_cast<uint32_t>(inOwn), 0});
  NodeInfo info;
  // The one node pushed above has id 1, so its scope and symbol are stored under 1.
  NodeInfoReserve(info, 1);
  SetNodeScope(info, 1, module_);
  SetNodeSymbol(info, 1, net);

  // The result counts the diagnostics: two for common and one for Net, which matches the last part
  // of shapes.net whatever its case.
  EXPECT_EQ(CheckModuleFile(tree, syms_, in_, info, src_, sink_), 3);
  EXPECT_EQ(Messages(), (std::vector<std::string>{"'common' is not allowed in a module file",
                                                  "'common' is not allowed in a module file",
                                                  "public 'net' has the same name as its module 'net'"}));
  EXPECT_TRUE(SymbolAt(syms_, shared)->flags & kSymModuleOwn);
  EXPECT_TRUE(SymbolAt(syms_, nested)->flags & kSymModuleOwn);
  EXPECT_FALSE(SymbolAt(syms_, local)->flags & kSymModuleOwn);
  EXPECT_FALSE(SymbolAt(syms_, foreign)->flags & kSymModuleOwn);
  // The symbol was declared without flags, so the public mark was taken from its declaration in
  // the tree.
  EXPECT_TRUE(SymbolAt(syms_, net)->flags & kSymModulePublic);

  // Only symbols whose offset lies in a listed file are marked as imported.
  MarkImportedSymbols(tree, syms_, in_, info, src_, {other});
  EXPECT_TRUE(SymbolAt(syms_, foreign)->flags & kSymImported);
  EXPECT_FALSE(SymbolAt(syms_, shared)->flags & kSymImported);
}

}  // namespace module_checks_test
}  // namespace vexa
