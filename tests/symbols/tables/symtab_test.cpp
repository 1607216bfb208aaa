// Declaring and looking up names: the two name spaces, overload chains,
// visibility ranges, 'using' lists and hidden imports.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "src/base/interner.h"
#include "src/base/target.h"
#include "src/base/types.h"
#include "symbols/tables/symtab.h"

namespace vexa {
namespace symtab_test {

class SymtabTest : public ::testing::Test {
 protected:
  void SetUp() override {
    InitStringInterner(in_);
    InitSymbolTable(t_);
  }
  void TearDown() override { FreeStringInterner(in_); }
  int32_t N(const char* text) { return InternedLowerId(in_, InternName(in_, text)); }
  int32_t Declare(int32_t scope, const char* name, uint8_t kind, bool* dup = nullptr) {
    DeclareResult r = DeclareSymbol(t_, scope, N(name), kind, 0);
    if (dup) *dup = r.duplicate;
    return r.symbol;
  }
  StringInterner in_;
  SymbolTable t_;
};

TEST_F(SymtabTest, StartsWithTheGlobalScope) {
  EXPECT_EQ(SymbolCount(t_), 0);
  EXPECT_EQ(ScopeCount(t_), 1);
  EXPECT_EQ(ScopeAt(t_, 1)->kind, kScopeGlobal);
  EXPECT_EQ(SymbolAt(t_, 0), nullptr);
  EXPECT_EQ(SymbolAt(t_, 5), nullptr);
  EXPECT_EQ(t_.useNode, -1);
  EXPECT_STREQ(DeclKindName(9), "typedef");
  EXPECT_STREQ(DeclKindName(12), "?");
  EXPECT_STREQ(ScopeKindName(5), "block");
  EXPECT_STREQ(ScopeKindName(77), "block");
}

TEST_F(SymtabTest, DuplicatesOverloadsAndTwins) {
  bool dup = false;
  int32_t x = Declare(1, "x", kDeclVar);
  EXPECT_EQ(Declare(1, "X", kDeclVar, &dup), x);
  EXPECT_TRUE(dup);
  EXPECT_EQ(SymbolCount(t_), 1);

  int32_t f1 = Declare(1, "f", kDeclProc);
  int32_t f2 = Declare(1, "f", kDeclProc, &dup);
  EXPECT_FALSE(dup);
  EXPECT_NE(f1, f2);
  EXPECT_TRUE(SymbolAt(t_, f2)->flags & kSymChained);
  EXPECT_EQ(SymbolAt(t_, f1)->nextSameName, f2);
  int32_t f3 = Declare(1, "f", kDeclProc);
  EXPECT_EQ(SymbolAt(t_, f2)->nextSameName, f3);
  EXPECT_EQ(LookupName(t_, 1, N("f")), f1);

  int32_t ty = Declare(1, "t", kDeclType);
  int32_t var = Declare(1, "t", kDeclVar);
  EXPECT_EQ(SymbolAt(t_, ty)->twin, var);
  EXPECT_EQ(LookupNameAs(t_, 1, N("t"), true), ty);
  EXPECT_EQ(LookupNameAs(t_, 1, N("t"), false), var);
  EXPECT_EQ(Declare(1, "t", kDeclType, &dup), ty);
  EXPECT_TRUE(dup);
  EXPECT_EQ(Declare(1, "t", kDeclVar, &dup), var);
  EXPECT_TRUE(dup);

  // The other declaration order gives the same answers.
  int32_t v2 = Declare(1, "u", kDeclVar);
  int32_t t2 = Declare(1, "u", kDeclTypedef);
  EXPECT_EQ(LookupNameAs(t_, 1, N("u"), true), t2);
  EXPECT_EQ(LookupNameAs(t_, 1, N("u"), false), v2);
}

TEST_F(SymtabTest, VariableShadowsEnumConstant) {
  int32_t red = Declare(1, "red", kDeclEnumConst);
  int32_t v = Declare(1, "red", kDeclVar);
  EXPECT_NE(v, red);
  EXPECT_TRUE(SymbolAt(t_, red)->flags & kSymShadowed);
  EXPECT_EQ(LookupInScope(t_, 1, N("red")), v);
}

TEST_F(SymtabTest, LookupWalksOutwardThroughScopes) {
  int32_t outer = Declare(1, "v", kDeclVar);
  int32_t proc = NewScope(t_, kScopeProc, 1, 0);
  int32_t block = NewScope(t_, kScopeBlock, proc, 0);
  EXPECT_EQ(LookupName(t_, block, N("v")), outer);
  int32_t inner = Declare(proc, "v", kDeclVar);
  EXPECT_EQ(LookupName(t_, block, N("v")), inner);
  EXPECT_EQ(LookupName(t_, block, N("nothing")), 0);
}

TEST_F(SymtabTest, EndedRangesLimitVisibility) {
  int32_t block = NewScope(t_, kScopeBlock, 1, 0);
  int32_t x = Declare(block, "x", kDeclVar);
  EndSymbolRange(t_, block, N("x"), 50);
  t_.useNode = 40;
  EXPECT_EQ(LookupInScope(t_, block, N("x")), x);
  t_.useNode = 60;
  EXPECT_EQ(LookupInScope(t_, block, N("x")), 0);
  t_.useNode = -1;
  EXPECT_EQ(LookupInScope(t_, block, N("x")), 0);
  int32_t x2 = Declare(block, "x", kDeclVar);
  EXPECT_NE(x2, x);
  EXPECT_EQ(SymbolAt(t_, x2)->visibleFrom, 50);
  EXPECT_EQ(SymbolAt(t_, x2)->shadowedPrev, x);
  t_.useNode = 60;
  EXPECT_EQ(LookupInScope(t_, block, N("x")), x2);
  t_.useNode = 40;
  EXPECT_EQ(LookupInScope(t_, block, N("x")), x);
}

TEST_F(SymtabTest, DeclNodeIsSetOnce) {
  int32_t x = Declare(1, "x", kDeclVar);
  SetSymbolDeclNode(t_, x, 10);
  SetSymbolDeclNode(t_, x, 20);
  EXPECT_EQ(SymbolAt(t_, x)->visibleFrom, 10);
  EXPECT_EQ(t_.declNodesSet, 1);
  t_.useNode = 5;
  EXPECT_EQ(LookupInScope(t_, 1, N("x")), 0);
  t_.useNode = 10;
  EXPECT_EQ(LookupInScope(t_, 1, N("x")), x);
}

TEST_F(SymtabTest, UsingReachesEightLinksButNotNine) {
  int32_t scopes[10];
  scopes[0] = 1;
  for (int i = 1; i < 10; ++i) scopes[i] = NewScope(t_, kScopeNamespace, 1, 0);
  for (int i = 0; i < 9; ++i) AddUsing(t_, scopes[i], scopes[i + 1], 0);
  int32_t eighth = Declare(scopes[8], "deep8", kDeclVar);
  Declare(scopes[9], "deep9", kDeclVar);
  EXPECT_EQ(LookupViaUsing(t_, 1, N("deep8"), 0), eighth);
  EXPECT_EQ(LookupViaUsing(t_, 1, N("deep9"), 0), 0);
}

TEST_F(SymtabTest, UsingEntriesAreUniqueAndTrimmedInOrder) {
  int32_t targets[7];
  for (int i = 0; i < 7; ++i) targets[i] = NewScope(t_, kScopeNamespace, 1, 0);
  AddUsing(t_, 1, targets[0], 0);
  AddUsing(t_, 1, targets[0], 0);
  EXPECT_EQ(UsingEntryCount(t_), 1);
  for (int i = 1; i < 7; ++i) AddUsing(t_, 1, targets[i], 0);
  EXPECT_EQ(UsingKey(1, targets[0], 0), "1:" + std::to_string(targets[0]) + ":0");
  TrimUsings(t_, 3, 5);
  ASSERT_EQ(UsingEntryCount(t_), 5);
  int32_t expect[] = {targets[0], targets[1], targets[2], targets[5], targets[6]};
  int32_t e = UsingHead(t_, 1);
  for (int i = 0; i < 5; ++i, e = t_.usingNext[static_cast<size_t>(e)]) {
    ASSERT_EQ(e, i);
    EXPECT_EQ(t_.usingTarget[static_cast<size_t>(e)], expect[i]);
  }
  EXPECT_EQ(e, -1);
  AddUsing(t_, 1, targets[3], 0);
  EXPECT_EQ(UsingEntryCount(t_), 6);
}

TEST_F(SymtabTest, NonPublicImportsAreHiddenAndRecorded) {
  int32_t modNs = Declare(1, "geo", kDeclNamespace);
  int32_t modScope = NewScope(t_, kScopeNamespace, 1, modNs);
  SymbolAt(t_, modNs)->memberScope = modScope;
  t_.importedModules.push_back(modNs);
  t_.importedModuleNames.push_back("GEO");
  int32_t hidden = Declare(modScope, "area", kDeclProc);
  SymbolAt(t_, hidden)->flags |= kSymImported;
  int32_t shown = Declare(modScope, "perimeter", kDeclProc);
  SymbolAt(t_, shown)->flags |= kSymImported | kSymModulePublic;
  int32_t user = NewScope(t_, kScopeProc, 1, 0);
  AddUsing(t_, user, modScope, 0);
  t_.useNode = 5;
  EXPECT_EQ(LookupName(t_, user, N("perimeter")), shown);
  EXPECT_EQ(LookupName(t_, user, N("area")), 0);
  EXPECT_EQ(ModuleProvidingName(t_, N("area")), "geo");
  EXPECT_EQ(ModuleProvidingName(t_, N("perimeter")), "");
  t_.allowNonPublic = true;
  size_t recorded = t_.importedUses.size();
  EXPECT_EQ(LookupName(t_, user, N("area")), hidden);
  EXPECT_EQ(t_.importedUses.size(), recorded);
  t_.allowNonPublic = false;
  EXPECT_EQ(LookupName(t_, modScope, N("area")), hidden);  // the module's own scope
}

TEST_F(SymtabTest, AliasesAreVisibleOnlyInTheFileThatBoundThem) {
  int32_t alias = Declare(1, "g", kDeclNamespace);
  t_.aliasSymbols.push_back(alias);
  t_.aliasFiles.push_back(1);
  t_.nodeFiles = {0, 1, 1, 2, 2};
  t_.useNode = 2;
  EXPECT_EQ(LookupInScope(t_, 1, N("g")), alias);
  t_.useNode = 3;
  EXPECT_EQ(LookupInScope(t_, 1, N("g")), 0);
  t_.useNode = -1;
  t_.contextNode = 4;
  EXPECT_EQ(LookupInScope(t_, 1, N("g")), 0);
  t_.contextNode = 0;
  EXPECT_EQ(LookupInScope(t_, 1, N("g")), alias);
}

TEST_F(SymtabTest, CopiesJoinTheTargetChain) {
  int32_t mod = NewScope(t_, kScopeNamespace, 1, 0);
  int32_t src = Declare(mod, "draw", kDeclProc);
  SymbolAt(t_, src)->type = 33;
  int32_t here = Declare(1, "draw", kDeclProc);
  int32_t copy = CopySymbolInto(t_, 1, src);
  ASSERT_NE(copy, 0);
  EXPECT_EQ(SymbolAt(t_, copy)->scope, mod);
  EXPECT_EQ(SymbolAt(t_, copy)->type, 33);
  EXPECT_TRUE(SymbolAt(t_, copy)->flags & kSymChained);
  EXPECT_EQ(SymbolAt(t_, here)->nextSameName, copy);
  EXPECT_EQ(CopySymbolInto(t_, 1, 0), 0);
  RedirectSymbol(t_, 1, N("draw"), copy);  // already in the chain
  EXPECT_EQ(SymbolAt(t_, copy)->nextSameName, 0);
}

TEST_F(SymtabTest, HashGrowsPastSeventyPercent) {
  for (int i = 0; i < 2867; ++i) Declare(1, ("n" + std::to_string(i)).c_str(), kDeclVar);
  EXPECT_EQ(t_.slots.size(), 4096u);
  Declare(1, "last", kDeclVar);
  EXPECT_EQ(t_.slots.size(), 8192u);
  for (int i = 0; i < 2867; i += 97) EXPECT_NE(LookupInScope(t_, 1, N(("n" + std::to_string(i)).c_str())), 0);
}

// The hash keeps each slot's key beside it; a copy that keeps its source's
// scope must move its key along, before and after the hash is rebuilt.
TEST_F(SymtabTest, CopyIntoAnEmptyNameKeepsItsSourceScope) {
  int32_t mod = NewScope(t_, kScopeNamespace, 1, 0);
  int32_t src = Declare(mod, "paint", kDeclProc);
  int32_t copy = CopySymbolInto(t_, 1, src);
  ASSERT_NE(copy, 0);
  EXPECT_EQ(SymbolAt(t_, copy)->scope, mod);
  for (int round = 0; round < 2; ++round) {
    EXPECT_EQ(LookupInScope(t_, 1, N("paint")), 0) << round;
    EXPECT_NE(LookupInScope(t_, mod, N("paint")), 0) << round;
    RehashSymbols(t_, 8192);
  }
  bool dup = true;
  int32_t own = Declare(1, "paint", kDeclVar, &dup);
  EXPECT_FALSE(dup);
  EXPECT_NE(own, copy);
  EXPECT_EQ(LookupInScope(t_, 1, N("paint")), own);
}

// Lookups answer from remembered probes and from per-scope and per-name
// filters; each declaration in between must show at once, in the scope it
// was made in and nowhere else.
TEST_F(SymtabTest, LookupsSeeEveryDeclarationMadeBetweenThem) {
  const int32_t proc = NewScope(t_, kScopeProc, 1, 0);
  const int32_t block = NewScope(t_, kScopeBlock, proc, 0);
  struct Step {
    int32_t scope;
    const char* name;
  };
  const std::vector<std::string> names = {"s", "k", "f5", "t"};
  const Step steps[] = {{proc, "s"}, {block, "k"}, {1, "f5"}, {block, "s"}, {proc, "t"}, {1, "s"}};
  std::vector<std::pair<int32_t, int32_t>> declared;  // (scope, symbol)
  for (const Step& st : steps) {
    for (int32_t scope : {1, proc, block})
      for (const std::string& n : names) {
        int32_t want = 0;
        for (auto& [sc, sym] : declared)
          if (sc == scope && SymbolAt(t_, sym)->name == N(n.c_str())) want = sym;
        EXPECT_EQ(LookupInScope(t_, scope, N(n.c_str())), want) << st.name << " " << scope << " " << n;
      }
    declared.push_back({st.scope, Declare(st.scope, st.name, kDeclVar)});
    EXPECT_EQ(LookupInScope(t_, st.scope, N(st.name)), declared.back().second);
  }
  EXPECT_EQ(LookupName(t_, block, N("s")), declared[3].second);
  EXPECT_EQ(LookupName(t_, block, N("f5")), declared[2].second);
  EXPECT_EQ(LookupName(t_, proc, N("k")), 0);
  // A rebuilt hash answers the same.
  RehashSymbols(t_, 8192);
  for (auto& [scope, sym] : declared) EXPECT_EQ(LookupInScope(t_, scope, SymbolAt(t_, sym)->name), sym);
  EXPECT_EQ(LookupInScope(t_, proc, N("k")), 0);
}

// A scope with few keys answers from its own line instead of the hash; after
// every kind of slot write the line must answer what the hash alone does
// (asked with the lines switched off), for every scope and name.
TEST_F(SymtabTest, ScopeKeyLinesAnswerAsTheHash) {
  const int32_t proc = NewScope(t_, kScopeProc, 1, 0);
  const int32_t other = NewScope(t_, kScopeProc, 1, 0);
  const int32_t block = NewScope(t_, kScopeBlock, proc, 0);
  const int32_t mod = NewScope(t_, kScopeNamespace, 1, 0);
  const std::vector<std::string> names = {"a", "b", "c", "d", "e", "f", "g", "h", "t", "p", "k", "x"};
  const std::vector<int32_t> scopes = {1, proc, other, block, mod};
  int32_t copied = 0;
  struct Step {
    const char* what;
    std::function<void()> run;
  };
  const Step steps[] = {
      {"seven keys", [&] { for (const char* n : {"a", "b", "c", "d", "e", "f", "g"}) Declare(proc, n, kDeclVar); }},
      {"an eighth key", [&] { Declare(proc, "h", kDeclVar); }},
      {"a duplicate", [&] { Declare(other, "a", kDeclVar); Declare(other, "a", kDeclVar); }},
      {"twins", [&] { Declare(other, "t", kDeclType); Declare(other, "t", kDeclVar); }},
      {"an overload chain", [&] { Declare(other, "p", kDeclProc); Declare(other, "p", kDeclProc); }},
      {"an enum constant replaced", [&] { Declare(block, "k", kDeclEnumConst); Declare(block, "k", kDeclVar); }},
      {"a closed range", [&] { Declare(block, "x", kDeclVar); EndSymbolRange(t_, block, N("x"), 50); }},
      {"a shadowing key", [&] { Declare(block, "x", kDeclVar); }},
      {"a copy keeping its scope", [&] { copied = CopySymbolInto(t_, other, Declare(mod, "c", kDeclProc)); }},
      {"a redirect", [&] { RedirectSymbol(t_, other, N("p"), copied); }},
      {"a rebuilt hash", [&] { RehashSymbols(t_, 8192); }},
      {"a key after the rebuild", [&] { Declare(mod, "d", kDeclVar); }},
  };
  for (const Step& step : steps) {
    step.run();
    for (int32_t useNode : {-1, 40, 60}) {
      t_.useNode = useNode;
      for (int32_t scope : scopes)
        for (const std::string& n : names) {
          const int32_t got = LookupInScope(t_, scope, N(n.c_str()));
          const bool saved = t_.keysOutsideScopes;
          t_.keysOutsideScopes = true;
          const int32_t want = LookupInScope(t_, scope, N(n.c_str()));
          t_.keysOutsideScopes = saved;
          EXPECT_EQ(got, want) << step.what << ": scope " << scope << " " << n << " at " << useNode;
        }
      t_.useNode = -1;
    }
  }
  EXPECT_GT(t_.keyLines.size(), 1u);  // some scopes did answer from lines
}

// Locals go into their scope's line alone; every later step that moves a
// scope's keys into the hash (a full line, a second declaration of a name,
// a closed range, a copy that keeps its own scope, the hash growing or
// rebuilt, the lines no longer trusted) must keep every key found, with the
// symbol it was declared as. Many procedures, each with a few locals, share
// the hash, so that the keys moved in meet slots others took.
TEST_F(SymtabTest, LocalKeysSurviveEveryMoveIntoTheHash) {
  struct Key {
    int32_t scope;
    std::string name;
    int32_t symbol;
  };
  std::vector<Key> keys;
  std::vector<int32_t> procs;
  auto declareLocals = [&](int32_t count) {
    for (int32_t p = 0; p < count; ++p) {
      const int32_t proc = NewScope(t_, kScopeProc, 1, 0);
      procs.push_back(proc);
      for (const char* n : {"a", "b", "i", "x", "y"}) keys.push_back({proc, n, Declare(proc, n, kDeclVar)});
    }
  };
  declareLocals(200);
  const int32_t proc = procs[7], other = procs[8], block = NewScope(t_, kScopeBlock, procs[9], 0);
  keys.push_back({block, "k", Declare(block, "k", kDeclVar)});
  int32_t copied = 0;
  struct Step {
    const char* what;
    std::function<void()> run;
  };
  const Step steps[] = {
      {"a full line", [&] {
         for (const char* n : {"c", "d", "e"}) keys.push_back({proc, n, Declare(proc, n, kDeclVar)});
       }},
      {"a second declaration of a local", [&] { Declare(other, "a", kDeclVar); }},
      {"a closed range", [&] { EndSymbolRange(t_, block, N("zz"), 50); }},
      {"a copy that keeps its own scope",
       [&] { copied = CopySymbolInto(t_, procs[10], Declare(procs[11], "q", kDeclProc)); }},
      {"a hash that grew", [&] { declareLocals(1200); }},
      {"a rebuilt hash", [&] { RehashSymbols(t_, 32768); }},
      {"locals after the rebuild", [&] { declareLocals(20); }},
      {"lines no longer trusted", [&] { t_.keysOutsideScopes = true; }},
  };
  for (const Step& step : steps) {
    step.run();
    for (const Key& key : keys)
      ASSERT_EQ(LookupInScope(t_, key.scope, N(key.name.c_str())), key.symbol)
          << step.what << ": scope " << key.scope << " " << key.name;
    EXPECT_EQ(LookupInScope(t_, other, N("zz")), 0) << step.what;
  }
  EXPECT_NE(copied, 0);
}

// A name whose keys were all in procedure and block scopes is told so
// without a lookup; after every kind of slot write, each such name must
// find nothing in every scope of another kind, and a name declared once in
// such a scope must be told it may be there.
TEST_F(SymtabTest, NamesOnlyInLocalScopesFindNothingOutside) {
  const int32_t proc = NewScope(t_, kScopeProc, 1, 0);
  const int32_t block = NewScope(t_, kScopeBlock, proc, 0);
  const int32_t type = NewScope(t_, kScopeType, 1, 0);
  const int32_t mod = NewScope(t_, kScopeNamespace, 1, 0);
  const int32_t module = NewScope(t_, kScopeModule, 1, 0);
  const std::vector<std::string> names = {"a", "b", "c", "d", "e", "f", "g", "k", "p", "x"};
  const std::vector<int32_t> outer = {1, type, mod, module, 0, 999};
  int32_t copied = 0;
  struct Step {
    const char* what;
    std::function<void()> run;
    std::vector<std::string> outside;  // names that must be told they may be outside now
  };
  const Step steps[] = {
      {"locals", [&] { for (const char* n : {"a", "b", "k"}) { Declare(proc, n, kDeclVar); Declare(block, n, kDeclVar); } }, {}},
      {"a global", [&] { Declare(1, "c", kDeclVar); }, {"c"}},
      {"a field", [&] { Declare(type, "d", kDeclField); }, {"c", "d"}},
      {"a namespace member", [&] { Declare(mod, "e", kDeclConst); }, {"c", "d", "e"}},
      {"a module variable", [&] { Declare(module, "f", kDeclVar); }, {"c", "d", "e", "f"}},
      {"an enum constant replaced", [&] { Declare(block, "g", kDeclEnumConst); Declare(block, "g", kDeclVar); }, {"c", "d", "e", "f"}},
      {"a closed range", [&] { Declare(proc, "x", kDeclVar); EndSymbolRange(t_, proc, N("x"), 50); Declare(proc, "x", kDeclVar); }, {"c", "d", "e", "f"}},
      {"a copy keeping its scope", [&] { copied = CopySymbolInto(t_, proc, Declare(mod, "p", kDeclProc)); }, {"c", "d", "e", "f", "p"}},
      {"a redirect", [&] { RedirectSymbol(t_, proc, N("p"), copied); }, {"c", "d", "e", "f", "p"}},
      {"a rebuilt hash", [&] { RehashSymbols(t_, 8192); }, {"c", "d", "e", "f", "p"}},
      {"a local after the rebuild", [&] { Declare(block, "x", kDeclVar); Declare(proc, "c", kDeclVar); }, {"c", "d", "e", "f", "p"}},
  };
  for (const Step& step : steps) {
    step.run();
    for (const std::string& n : step.outside) EXPECT_TRUE(NameMayBeOutsideLocals(t_, N(n.c_str()))) << step.what << ": " << n;
    for (int32_t useNode : {-1, 40, 60}) {
      t_.useNode = useNode;
      for (const std::string& n : names) {
        if (NameMayBeOutsideLocals(t_, N(n.c_str()))) continue;
        for (int32_t scope : outer)
          EXPECT_EQ(LookupInScope(t_, scope, N(n.c_str())), 0) << step.what << ": scope " << scope << " " << n << " at " << useNode;
      }
      t_.useNode = -1;
    }
  }
  for (const char* n : {"a", "b", "g", "k", "x"}) EXPECT_FALSE(NameMayBeOutsideLocals(t_, N(n))) << n;
  EXPECT_TRUE(NameMayBeOutsideLocals(t_, -1));
}

TEST_F(SymtabTest, ReservedRoomDeclaresWithoutGrowing) {
  int32_t inner = NewScope(t_, kScopeProc, 1, 0);
  ReserveSymbols(t_, 20000, 20000);
  const size_t slots = t_.slots.size();
  EXPECT_GE(slots * 7, size_t{20000} * 10);
  int32_t firstId = 0;
  const Symbol* first = nullptr;
  for (int i = 0; i < 20000; ++i) {
    int32_t s = Declare(i % 2 ? inner : 1, ("r" + std::to_string(i)).c_str(), kDeclVar);
    if (i == 0) first = SymbolAt(t_, firstId = s);
  }
  EXPECT_EQ(t_.slots.size(), slots);
  EXPECT_EQ(first, SymbolAt(t_, firstId));  // the records did not move
  // Names live in the scope they were declared in, not in the other one.
  for (int i = 0; i < 20000; i += 101) {
    const std::string name = "r" + std::to_string(i);
    EXPECT_NE(LookupInScope(t_, i % 2 ? inner : 1, N(name.c_str())), 0) << name;
    EXPECT_EQ(LookupInScope(t_, i % 2 ? 1 : inner, N(name.c_str())), 0) << name;
    EXPECT_NE(LookupName(t_, inner, N(name.c_str())), 0) << name;
  }
  ReserveSymbols(t_, 0, 0);
  EXPECT_EQ(t_.slots.size(), slots);
}

TEST_F(SymtabTest, RecordsNeverMoveWhileTheTableGrows) {
  // No reserve: the table grows as declarations come, and what a pass holds
  // before stays where it was.
  const int32_t x = Declare(1, "held", kDeclVar);
  Symbol* held = SymbolAt(t_, x);
  const int32_t scope = NewScope(t_, kScopeBlock, 1, x);
  Scope* heldScope = ScopeAt(t_, scope);
  for (int i = 0; i < 100000; ++i) {
    Declare(i % 3 ? scope : 1, ("g" + std::to_string(i)).c_str(), kDeclVar);
    if (i % 10 == 0) NewScope(t_, kScopeBlock, scope, 0);
  }
  EXPECT_EQ(SymbolCount(t_), 100001);
  EXPECT_EQ(held, SymbolAt(t_, x));
  EXPECT_EQ(heldScope, ScopeAt(t_, scope));
  EXPECT_EQ(held->name, N("held"));
  EXPECT_EQ(heldScope->owner, x);
  EXPECT_EQ(LookupInScope(t_, 1, N("held")), x);
}

TEST_F(SymtabTest, TupleAndSpanTypes) {
  TypeTable types;
  InitTypeTable(types);
  SetTypeTableTarget(types, &in_, TargetLayoutFor(kTargetLinuxX64));
  int32_t tup = TupleTypeSymbol(t_, types, in_, {kTyLong, kTyString, kTyDouble}, 0);
  ASSERT_NE(tup, 0);
  EXPECT_EQ(TupleTypeSymbol(t_, types, in_, {kTyLong, kTyString, kTyDouble}, 0), tup);
  EXPECT_EQ(TupleTypeSymbol(t_, types, in_, {}, 0), 0);
  EXPECT_EQ(TupleTypeSymbol(t_, types, in_, {kTyLong, 0}, 0), 0);
  int32_t sym = LookupNameAs(t_, 1, N("$tup:6:15:13"), true);
  ASSERT_NE(sym, 0);
  int32_t scope = SymbolAt(t_, sym)->memberScope;
  EXPECT_EQ(SymbolAt(t_, LookupInScope(t_, scope, N("_3")))->type, static_cast<int32_t>(kTyDouble));
  EXPECT_EQ(ScopeAt(t_, scope)->count, 3);
  int32_t span = SpanTypeSymbol(t_, types, in_, kTyLong, 0);
  EXPECT_EQ(SpanTypeSymbol(t_, types, in_, kTyLong, 0), span);
  EXPECT_EQ(SpanTypeSymbol(t_, types, in_, 0, 0), 0);
  int32_t ss = LookupNameAs(t_, 1, N("__vxa_span<6>"), true);
  int32_t data = LookupInScope(t_, SymbolAt(t_, ss)->memberScope, N("__data"));
  EXPECT_EQ(SymbolAt(t_, data)->type, PointerTo(types, kTyLong));
}

// Walks up the scope chain skip the scopes a name has never had a key in.
// Scopes whose ids agree modulo 32, names declared once or in many scopes,
// a copy that keeps its source's scope and a range that ends all must find
// what a probe of every scope finds.
TEST_F(SymtabTest, ChainWalksFindWhatEveryScopeHolds) {
  // A chain global <- proc <- 40 nested blocks, so that ids repeat modulo 32.
  std::vector<int32_t> chain{1};
  chain.push_back(NewScope(t_, kScopeProc, 1, 0));
  for (int i = 0; i < 40; ++i) chain.push_back(NewScope(t_, kScopeBlock, chain.back(), 0));
  struct Row {
    const char* name;
    size_t depth;  // index into the chain of the declaring scope
  };
  const Row rows[] = {{"once", 0}, {"inproc", 1}, {"deep", 38}, {"many", 0}, {"many", 5}, {"many", 37},
                      {"late", 2}, {"late", 34}};
  for (const Row& row : rows) Declare(chain[row.depth], row.name, kDeclVar);
  const char* names[] = {"once", "inproc", "deep", "many", "late", "never"};
  for (const char* name : names) {
    for (size_t from = 0; from < chain.size(); ++from) {
      int32_t expect = 0;
      for (size_t d = from + 1; d-- > 0;) {
        expect = LookupInScope(t_, chain[d], N(name));
        if (expect != 0) break;
      }
      SCOPED_TRACE(std::string(name) + " from depth " + std::to_string(from));
      EXPECT_EQ(LookupName(t_, chain[from], N(name)), expect);
      EXPECT_EQ(LookupNameAs(t_, chain[from], N(name), false), expect);
    }
  }
  // A procedure copied into another scope keeps its source's scope: the copy
  // is found where the walk finds its key.
  const int32_t source = Declare(chain[3], "joined", kDeclProc);
  const int32_t copy = CopySymbolInto(t_, chain[36], source);
  ASSERT_NE(copy, 0);
  for (size_t from = 0; from < chain.size(); ++from) {
    int32_t expect = 0;
    for (size_t d = from + 1; d-- > 0;) {
      expect = LookupInScope(t_, chain[d], N("joined"));
      if (expect != 0) break;
    }
    EXPECT_EQ(LookupName(t_, chain[from], N("joined")), expect) << from;
  }
  // A growing table puts every key back; the walks still find them.
  ReserveSymbols(t_, 0, 100000);
  EXPECT_NE(LookupName(t_, chain.back(), N("once")), 0);
  EXPECT_NE(LookupName(t_, chain.back(), N("deep")), 0);
  EXPECT_EQ(LookupName(t_, chain[1], N("deep")), 0);
}

}  // namespace symtab_test
}  // namespace vexa
