// Slicing calls: recognised callees, the span or slice type they give, and
// read-only results for sources that cannot be written.
#include <gtest/gtest.h>

#include <string>

#include "src/base/interner.h"
#include "src/base/target.h"
#include "src/base/types.h"
#include "src/parse/ast.h"
#include "symbols/tables/node_info.h"
#include "symbols/slices/slice_calls.h"
#include "symbols/slices/slices.h"
#include "symbols/tables/symtab.h"
#include "tests/symbols/typed_unit.h"

namespace vexa {
namespace slice_calls_test {

// Slicing calls are built by hand as syntax nodes, with no parser involved, and the type each call
// yields is checked against the type table. The fixture's interner, types, symbols, tree and node
// info are shared by the helpers: a variable is declared in scope 1, an identifier node is tied to
// it, and a call wraps that node with two bounds. A result of 0 means the call has no slice type.
// The last test takes the other road and compiles source text, because the view mark is read from
// a real declaration.
class SliceCallTest : public ::testing::Test {
 protected:
  void SetUp() override {
    InitStringInterner(in_);
    InitTypeTable(types_);
    SetTypeTableTarget(types_, &in_, TargetLayoutFor(kTargetLinuxX64));
    InitSymbolTable(syms_);
    InitSyntaxTree(tree_);
    // The calls below are typed from scope 1, so the three slice types are declared there. Each
    // type is interned under the same lower-case id as its symbol, which keeps the two in step.
    for (const char* n : {"__vxa_strslice", "__vxa_ustrslice", "__vxa_wstrslice"}) {
      int32_t id = N(n);
      int32_t sym = DeclareSymbol(syms_, 1, id, kDeclType, 0).symbol;
      SymbolAt(syms_, sym)->type = InternType(types_, kTkUdt, id, 1, 0);
    }
  }
  void TearDown() override { FreeStringInterner(in_); }
  int32_t N(const char* s) { return InternedLowerId(in_, InternName(in_, s)); }
  int32_t Push(uint16_t kind, int32_t payload) {
    AstPushNode(tree_, AstNode{kind, 0, 5, payload});
    int32_t node = static_cast<int32_t>(tree_.nodes.size()) - 1;
    // Stores to ids beyond the node tables are ignored, so without this room the symbol and type
    // set in Ident would be lost silently.
    NodeInfoReserve(info_, node);
    return node;
  }
  // Symbol and type stay 0 for a callee, which is then known by its name alone.
  int32_t Ident(const char* name, int32_t symbol = 0, int32_t type = 0) {
    AstPushIdentRecord(tree_, IdentRecord{static_cast<uint32_t>(InternName(in_, name)), 0, 0});
    int32_t node = Push(N_IDENT, static_cast<int32_t>(tree_.idents.size()) - 1);
    SetNodeSymbol(info_, node, symbol);
    SetNodeType(info_, node, type);
    return node;
  }
  int32_t Lit() {
    return Push(N_INT_LIT, AstPushLiteral(tree_, LiteralRecord{}));
  }
  int32_t Call(const char* callee, int32_t source) {
    int32_t head = Ident(callee);
    int32_t lo = Lit(), hi = Lit();
    // The start is taken just before the three arguments go in, so they lie side by side: with 4
    // items present, start is 4 and source, lo and hi take 4, 5 and 6. The call node's payload is
    // the index of the list header, not of the items.
    int32_t start = static_cast<int32_t>(tree_.items.size());
    tree_.items.insert(tree_.items.end(), {source, lo, hi});
    AstPushRecord(tree_, ListHeader{head, start, 3});
    return Push(N_CALL, static_cast<int32_t>(tree_.lists.size()) - 1);
  }
  // Use a fresh name for each variable in a test: declaring one twice in scope 1 returns the first
  // symbol, whose type would then be overwritten.
  int32_t Var(const char* name, uint8_t kind, int32_t type) {
    int32_t s = DeclareSymbol(syms_, 1, N(name), kind, 0).symbol;
    SymbolAt(syms_, s)->type = type;
    return s;
  }
  StringInterner in_;
  TypeTable types_;
  SymbolTable syms_;
  SyntaxTree tree_;
  NodeInfo info_;
};

TEST_F(SliceCallTest, StringSlicesByTextKind) {
  int32_t s = Var("s", kDeclVar, kTyString);
  // Mixed case on purpose: the callee must be recognised whatever its case.
  int32_t call = Call("__VXA_Slice", Ident("s", s, kTyString));
  EXPECT_TRUE(IsStrSliceCall(tree_, in_, call));
  EXPECT_FALSE(IsArraySliceCall(tree_, in_, call));
  int32_t slice = StrSliceCallType(tree_, syms_, types_, in_, info_, 1, call);
  EXPECT_EQ(TypeSpelling(types_, slice), "slice");
  EXPECT_FALSE(TypeIsConst(types_, slice));
  int32_t u = Var("u", kDeclConst, kTyUstring);
  // The variable's type is plain here; the read-only result comes from the symbol being a
  // constant. Const is stripped before the spelling is compared.
  int32_t constSource = StrSliceCallType(tree_, syms_, types_, in_, info_, 1, Call("__vxa_slice", Ident("u", u, kTyUstring)));
  EXPECT_EQ(TypeSpelling(types_, TypeUnqualified(types_, constSource)), "uslice");
  EXPECT_TRUE(TypeIsConst(types_, constSource));
  int32_t w = Var("w", kDeclVar, PointerTo(types_, kTyWstring));
  int32_t wide = StrSliceCallType(tree_, syms_, types_, in_, info_, 1,
                                  Call("__vxa_slice", Ident("w", w, PointerTo(types_, kTyWstring))));
  EXPECT_EQ(TypeSpelling(types_, wide), "wslice");
  // A literal has no symbol to consult, only a type, and its slice must still be read-only.
  int32_t lit = Lit();
  SetNodeType(info_, lit, kTyString);
  EXPECT_TRUE(TypeIsConst(types_, StrSliceCallType(tree_, syms_, types_, in_, info_, 1, Call("__vxa_slice", lit))));
  int32_t n = Var("n", kDeclVar, kTyLong);
  EXPECT_EQ(StrSliceCallType(tree_, syms_, types_, in_, info_, 1, Call("__vxa_slice", Ident("n", n, kTyLong))), 0);
}

TEST_F(SliceCallTest, ArraySlicesGiveSpans) {
  // Bounds are lower and upper pairs: 0 to 9 gives the 10 elements passed below, and 0 to 3 twice
  // gives 4 * 4 = 16.
  std::vector<int64_t> one{0, 9}, two{0, 3, 0, 3};
  int32_t a1 = InternArrayType(types_, kTyLong, 1, 10, &one);
  int32_t a2 = InternArrayType(types_, kTyLong, 2, 16, &two);
  int32_t v = Var("a", kDeclVar, a1);
  int32_t c = Var("k", kDeclConst, a1);
  int32_t m = Var("m", kDeclVar, a2);
  int32_t span = ArraySliceType(tree_, syms_, types_, in_, info_, Call("__vxa_aslice", Ident("a", v, a1)));
  EXPECT_EQ(SpanElementOf(types_, span), static_cast<int32_t>(kTyLong));
  EXPECT_FALSE(TypeIsConst(types_, span));
  int32_t ro = ArraySliceType(tree_, syms_, types_, in_, info_, Call("__vxa_aslice", Ident("k", c, a1)));
  EXPECT_TRUE(TypeIsConst(types_, ro));
  // Only the number of dimensions differs from the first case, and a two-dimensional array gives
  // no span.
  EXPECT_EQ(ArraySliceType(tree_, syms_, types_, in_, info_, Call("__vxa_aslice", Ident("m", m, a2))), 0);
  int32_t sp = Var("sp", kDeclVar, span);
  // Slicing a span returns the very same type id, not a span of spans.
  EXPECT_EQ(ArraySliceType(tree_, syms_, types_, in_, info_, Call("__vxa_aslice", Ident("sp", sp, span))), span);
  EXPECT_TRUE(SpanMatchesArrayArg(types_, span, kTyLong, 1, false));
  EXPECT_TRUE(SpanMatchesArrayArg(types_, span, kTyAny, 0, false));
  // A read-only span may not reach a parameter with writable elements; the next line shows that a
  // const element type accepts it.
  EXPECT_FALSE(SpanMatchesArrayArg(types_, ro, kTyLong, 1, false));
  EXPECT_TRUE(SpanMatchesArrayArg(types_, ro, TypeQualified(types_, kTyLong, kTfConst), 1, false));
  // One dimension does not match two, and long elements do not match short ones: nothing is
  // converted.
  EXPECT_FALSE(SpanMatchesArrayArg(types_, span, kTyLong, 2, false));
  EXPECT_FALSE(SpanMatchesArrayArg(types_, span, kTyShort, 1, false));
}

TEST_F(SliceCallTest, MalformedCallsGiveNothing) {
  // Node 0 is the empty node and 12345 lies past the tree; both must answer false rather than be
  // read.
  EXPECT_FALSE(IsStrSliceCall(tree_, in_, 0));
  EXPECT_FALSE(IsStrSliceCall(tree_, in_, 12345));
  // The payload points far past the list headers, so each function has to check it before
  // following it.
  int32_t bad = Push(N_CALL, 999);
  EXPECT_FALSE(IsStrSliceCall(tree_, in_, bad));
  EXPECT_EQ(StrSliceCallType(tree_, syms_, types_, in_, info_, 1, bad), 0);
  EXPECT_EQ(ArraySliceType(tree_, syms_, types_, in_, info_, bad), 0);
}

// The view mark belongs to the type's own declaration: aliases and byref
// layers reach it, a plain type, a span or a slice does not carry it.
TEST(ViewMarkedTypes, OnlyTypesDeclaredAsView) {
  testing::TypedUnit u(
      "type V as view\n  s as slice\nend type\n"
      "type P\n  n as integer\nend type\n"
      "type VA as V\n"
      "namespace ns\n  type W as view\n    n as integer\n  end type\nend namespace\n"
      "dim w as ns.W\n"
      "dim arr(3) as integer\nvar sp = arr(1 to 2)\n");
  // Any diagnostic would leave the types below in doubt, so the source must compile cleanly first.
  EXPECT_EQ(u.Messages(), "");
  TypeTable& ty = u.types;
  const int32_t v = u.TypeNamed("v"), p = u.TypeNamed("p");
  ASSERT_NE(v, 0);
  ASSERT_NE(p, 0);
  // W sits inside a namespace, so its type is reached through the variable declared with it.
  const Symbol* w = u.Find(u.ModuleScopeId(), "w");
  ASSERT_NE(w, nullptr);
  const Symbol* sp = u.Find(u.ModuleScopeId(), "sp");
  ASSERT_NE(sp, nullptr);
  // Without this check the span row below could pass with some other unmarked type.
  ASSERT_TRUE(IsSpanType(ty, sp->type));
  const struct {
    const char* what;
    int32_t type;
    bool view;
  } cases[] = {
      {"declared as view", v, true},
      {"const and byref", ByrefTo(ty, TypeQualified(ty, v, kTfConst)), true},
      {"through an alias", u.TypeNamed("va"), true},
      {"declared in a namespace", w->type, true},
      {"a plain type", p, false},
      {"a pointer to a view", PointerTo(ty, v), false},
      {"a span", sp->type, false},
      {"a builtin", kTyInteger, false},
      {"no type", 0, false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(IsViewMarkedType(u.run.tree, u.syms, ty, u.run.interner, c.type), c.view) << c.what;
}

}  // namespace slice_calls_test
}  // namespace vexa
