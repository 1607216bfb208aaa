// Parameter queries of procedure declarations and the signatures found
// behind procedure-pointer callees, and the slots parameters are given.
#include <gtest/gtest.h>

#include <string>

#include "src/base/interner.h"
#include "src/mir/lower.h"
#include "src/mir/lowerer.h"
#include "src/mir/lowerparams.h"
#include "src/parse/ast.h"
#include "symbols/tables/node_info.h"
#include "symbols/tables/symtab.h"
#include "tests/src/mir/lower_fixture.h"

namespace vexa {
namespace lowerparams_test {

using testing::LoweredUnit;

const char* kSource =
    "sub f(byref a as long, b() as long, c as long = 5, ...)\nend sub\n"
    "type cb as function(x as long, y as long = 3) as long\n"
    "function g(x as long, y as long = 9) as long\n  return x + y\nend function\n"
    "dim p as cb\n"
    "dim q as function(z as long = 7) as long\n"
    "dim r as cb ptr\n"
    "p = 0\nq = 0\n";

struct Rig {
  LoweredUnit u{kSource};
  Lowerer l;
  Rig() { testing::PointLowerer(l, u); }
  int32_t Symbol(const std::string& name, uint8_t kind) {
    const int32_t count = SymbolListLength(l.symbols->symbols);
    for (int32_t i = 1; i < count; ++i) {
      const vexa::Symbol* s = SymbolAt(*l.symbols, i);
      if (s && s->kind == kind && InternedText(*l.interner, s->name) == name) return i;
    }
    return 0;
  }
  int32_t LiteralValue(int32_t node) {
    return node && NodeKindAt(*l.tree, node) == N_INT_LIT ? static_cast<int32_t>(LiteralOfNode(*l.tree, node).intValue)
                                                        : -1;
  }
  // A use of a variable: an identifier node resolved to it.
  int32_t NameNodeOf(int32_t symbol) {
    for (int32_t n = 1; n < NodeCount(*l.tree); ++n)
      if (NodeKindAt(*l.tree, n) == N_IDENT && NodeSymbol(*l.info, n) == symbol) return n;
    return 0;
  }
};

TEST(ParamQueries, ModesDefaultsAndBounds) {
  Rig r;
  ASSERT_EQ(r.u.front.Messages(), "");
  const int32_t f = r.Symbol("f", kDeclProc);
  ASSERT_NE(f, 0);
  const int32_t proc = static_cast<int32_t>(SymbolAt(*r.l.symbols, f)->payload);
  EXPECT_EQ(ProcParamNodeAt(r.l, proc, -1), 0);
  EXPECT_NE(ProcParamNodeAt(r.l, proc, 3), 0);  // the "..." parameter is one of the four
  EXPECT_EQ(ProcParamNodeAt(r.l, proc, 4), 0);
  EXPECT_TRUE(ProcParamIsByref(r.l, f, 0));
  EXPECT_FALSE(ProcParamIsByref(r.l, f, 1));
  EXPECT_TRUE(ProcParamIsArray(r.l, f, 1));
  EXPECT_FALSE(ProcParamIsArray(r.l, f, 2));
  EXPECT_EQ(r.LiteralValue(ProcParamDefaultAt(r.l, f, 2)), 5);
  EXPECT_EQ(ProcParamDefaultAt(r.l, f, 0), 0);
  EXPECT_FALSE(ProcParamIsVariadic(r.l, f, -1));
  EXPECT_NE(ProcParamTypeAt(r.l, f, 2), 0);
}

TEST(ParamQueries, SignaturesBehindProcedurePointers) {
  Rig r;
  ASSERT_EQ(r.u.front.Messages(), "");
  // Through a typedef and through a type written in place.
  const int32_t sig = FindSignatureNode(r.l, r.NameNodeOf(r.Symbol("p", kDeclVar)), 0);
  ASSERT_NE(sig, 0);
  EXPECT_EQ(r.LiteralValue(CalleeParamDefaultAt(r.l, 0, sig, true, 1)), 3);
  EXPECT_EQ(SignatureParamNodeAt(r.l, sig, 2), 0);
  const int32_t qsig = FindSignatureNode(r.l, r.NameNodeOf(r.Symbol("q", kDeclVar)), 0);
  ASSERT_NE(qsig, 0);
  EXPECT_EQ(r.LiteralValue(CalleeParamDefaultAt(r.l, 0, qsig, true, 0)), 7);
  // A procedure's own declaration answers for it.
  const int32_t g = r.Symbol("g", kDeclProc);
  EXPECT_EQ(r.LiteralValue(CalleeParamDefaultAt(r.l, g, 0, false, 1)), 9);
  EXPECT_EQ(FindSignatureNode(r.l, 0, 0), 0);
}

// The slot cache holds every slot of the function lowered now by symbol;
// after another function was lowered in between, or the function's maps
// were released, the slots made before are found again, not made twice.
TEST(ParamQueries, SlotsMadeBeforeAreFoundAfterAnotherFunction) {
  Rig r;
  ASSERT_EQ(r.u.front.Messages(), "");
  LoweringStats stats;
  r.l.stats = &stats;
  const int32_t x = r.Symbol("x", kDeclParam), y = r.Symbol("y", kDeclParam);
  ASSERT_NE(x, 0);
  ASSERT_NE(y, 0);
  MirFunction* f = NewMirFunction(*r.l.module, InternName(*r.l.interner, "slots$f"), kMirVoid);
  MirFunction* g = NewMirFunction(*r.l.module, InternName(*r.l.interner, "slots$g"), kMirVoid);
  for (MirFunction* fn : {f, g}) {
    r.l.fn = fn;
    r.l.block = NewBlock(r.l, "entry");
  }
  const struct {
    const char* what;
    MirFunction* fn;
    bool releaseFirst;  // the maps of the function lowered before end first
    int32_t symbol;
    int32_t slot;
    size_t slots;
  } steps[] = {
      {"a first slot of f", f, false, x, 0, 1},
      {"a second slot of f", f, false, y, 1, 2},
      {"the first again", f, false, x, 0, 2},
      {"a slot of g", g, false, y, 0, 1},
      {"back in f", f, false, y, 1, 2},
      {"and its other", f, false, x, 0, 2},
      {"f after its own maps were released", f, true, x, 0, 2},
      {"g after the maps of f were released", g, true, y, 0, 1},
      {"a new slot of g", g, false, x, 1, 2},
      {"f once more", f, false, y, 1, 2},
  };
  for (const auto& s : steps) {
    SCOPED_TRACE(s.what);
    if (s.releaseFirst) ReleaseSlotMaps(r.l, *r.l.fn);
    r.l.fn = s.fn;
    r.l.block = 0;
    EXPECT_EQ(SlotOfLocal(r.l, s.symbol), s.slot);
    EXPECT_EQ(s.fn->slots.size(), s.slots);
  }
}

}  // namespace lowerparams_test
}  // namespace vexa
