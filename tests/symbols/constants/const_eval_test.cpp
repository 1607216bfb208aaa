// Constant evaluation over small hand-built trees: literals, named constants
// through scopes and dotted paths, conversions and the nesting bound.
#include <gtest/gtest.h>

#include <string>

#include "src/base/interner.h"
#include "src/lexer/tokens.h"
#include "src/parse/ast.h"
#include "symbols/constants/const_eval.h"
#include "symbols/tables/symtab.h"

namespace vexa {
namespace const_eval_test {

// Folds small syntax trees that are put together by hand, with no lexer or parser involved. The
// node builders append a payload record, then a node that refers to it, and return the node's
// index, so operands must exist before the node that uses them. Names go through one interner
// shared by the tree and the symbol table. The evaluator sees all three through the pointers in
// input_, which a test may alter between two evaluations.
class ConstEvalTest : public ::testing::Test {
 protected:
  void SetUp() override {
    InitStringInterner(in_);
    InitSyntaxTree(tree_);
    InitSymbolTable(syms_);
    input_.tree = &tree_;
    input_.interner = &in_;
    input_.symbols = &syms_;
    input_.intWidth = 64;
  }
  void TearDown() override { FreeStringInterner(in_); }

  int32_t Push(uint16_t kind, int32_t payload, uint16_t flags = 0) {
    AstPushNode(tree_, AstNode{kind, flags, 1, payload});
    return static_cast<int32_t>(tree_.nodes.size()) - 1;
  }
  // hi is the upper 64 bits of the value, so Int(0, 1) stands for 2^64. The payload is what
  // AstPushLiteral returns, not a table size minus one as in the other builders.
  int32_t Int(uint64_t v, uint64_t hi = 0, uint8_t suffix = 0) {
    LiteralRecord r{};
    r.intValue = v;
    r.word2 = hi;
    r.byte1 = suffix;
    r.radix = 10;
    return Push(N_INT_LIT, AstPushLiteral(tree_, r));
  }
  int32_t Ident(const char* name) {
    AstPushIdentRecord(tree_, IdentRecord{static_cast<uint32_t>(InternName(in_, name)), 0, 0});
    return Push(N_IDENT, static_cast<int32_t>(tree_.idents.size()) - 1);
  }
  int32_t Bin(uint16_t op, int32_t l, int32_t r, uint16_t kind = N_BINARY) {
    AstPushBinaryRecord(tree_, BinaryRecord{op, l, r});
    return Push(kind, static_cast<int32_t>(tree_.binaries.size()) - 1);
  }
  int32_t Un(uint16_t op, int32_t x) {
    tree_.unaries.push_back(UnaryRecord{op, x});
    return Push(N_UNARY, static_cast<int32_t>(tree_.unaries.size()) - 1);
  }
  int32_t Decl(uint16_t kind, const DeclRecord& d) {
    AstPushDecl(tree_, d);
    return Push(kind, static_cast<int32_t>(tree_.decls.size()) - 1);
  }
  int32_t KeywordType(uint16_t kw) {
    DeclRecord d;
    d.op = kw;
    return Decl(N_TYPEREF, d);
  }
  int32_t NamedType(const char* name) {
    DeclRecord d;
    d.op = TK_IDENT;
    d.name = static_cast<uint32_t>(InternName(in_, name));
    return Decl(N_TYPEREF, d);
  }
  // Symbols are declared under the lowered id, which is why a constant declared as c is found
  // through the identifier C.
  int32_t Name(const char* text) { return InternedLowerId(in_, InternName(in_, text)); }
  // CONST name [AS type] = init, declared in scope.
  int32_t Const(int32_t scope, const char* name, int32_t type, int32_t init) {
    DeclRecord d;
    d.name = static_cast<uint32_t>(InternName(in_, name));
    d.a = type;
    d.b = init;
    int32_t item = Decl(N_VAR_ITEM, d);
    int32_t sym = DeclareSymbol(syms_, scope, Name(name), kDeclConst, 0).symbol;
    // The symbol leads back to its declaration item, and through field b to the initialiser;
    // without this link the name has no value to fold.
    SymbolAt(syms_, sym)->payload = item;
    return sym;
  }
  ConstValue Eval(int32_t node, int32_t scope = 1) { return EvalIntConst(input_, node, scope, 0); }

  StringInterner in_;
  SyntaxTree tree_;
  SymbolTable syms_;
  ConstEvalInput input_;
};

TEST_F(ConstEvalTest, LiteralsAndOperators) {
  ConstValue v = Eval(Bin(TK_PLUS, Int(1), Int(2)));
  EXPECT_TRUE(v.ok);
  EXPECT_EQ(v.width, 64);
  EXPECT_EQ(v.lo, 3u);
  input_.intWidth = 32;
  v = Eval(Bin(TK_STAR, Int(6), Int(7)));
  EXPECT_EQ(v.width, 32);
  EXPECT_EQ(v.lo, 42u);
  v = Eval(Un(TK_MINUS, Int(5)));
  EXPECT_EQ(static_cast<int64_t>(v.lo), -5);
}

TEST_F(ConstEvalTest, WideLiteralsAreRefusedUnlessTheyFit) {
  int32_t wide = Int(0, 1);
  // The node form reports the 128-bit value as it is, while EvalIntConst refuses it because 2^64
  // does not fit in 64 bits.
  EXPECT_EQ(EvalIntConstNode(input_, wide, 1, 0).width, 128);
  EXPECT_FALSE(Eval(wide).ok);
  Const(1, "small", NamedType("Int128"), Int(5));
  ConstValue v = Eval(Ident("small"));
  EXPECT_TRUE(v.ok);
  EXPECT_EQ(v.width, 128);
  EXPECT_EQ(v.lo, 5u);
}

TEST_F(ConstEvalTest, NamedConstantsConvertToTheirType) {
  Const(1, "c", KeywordType(KW_UBYTE), Int(300));
  ConstValue v = Eval(Ident("C"));
  // 300 is 256 + 44, so one byte keeps 44. The result is held in 32 bits even on a 64-bit target.
  EXPECT_EQ(v.lo, 44u);
  EXPECT_TRUE(v.isUnsigned);
  EXPECT_EQ(v.width, 32);
  int32_t x = DeclareSymbol(syms_, 1, Name("x"), kDeclVar, 0).symbol;
  (void)x;
  EXPECT_FALSE(Eval(Ident("x")).ok);
  EXPECT_FALSE(Eval(Ident("missing")).ok);
  input_.symbols = nullptr;
  EXPECT_FALSE(Eval(Ident("c")).ok);
}

TEST_F(ConstEvalTest, SelfReferenceEndsAtTheDepthLimit) {
  // Evaluating the name leads to its initialiser, which names it again, so only the depth count
  // ends the walk.
  Const(1, "loop", 0, Bin(TK_PLUS, Ident("loop"), Int(1)));
  EXPECT_FALSE(Eval(Ident("loop")).ok);
}

TEST_F(ConstEvalTest, DottedPathsThroughEnumsAndNamespaces) {
  int32_t colour = DeclareSymbol(syms_, 1, Name("colour"), kDeclEnum, 0).symbol;
  int32_t enumScope = NewScope(syms_, kScopeType, 1, colour);
  SymbolAt(syms_, colour)->memberScope = enumScope;
  int32_t red = DeclareSymbol(syms_, enumScope, Name("red"), kDeclEnumConst, 0).symbol;
  // An enum constant stores its value directly in payload, unlike a CONST, whose payload is a node
  // index.
  SymbolAt(syms_, red)->payload = 7;
  ConstValue v = Eval(Bin(0, Ident("colour"), Ident("red"), N_MEMBER));
  EXPECT_EQ(v.lo, 7u);
  EXPECT_EQ(v.width, 64);

  int32_t geo = DeclareSymbol(syms_, 1, Name("geo"), kDeclNamespace, 0).symbol;
  int32_t ns = NewScope(syms_, kScopeNamespace, 1, geo);
  SymbolAt(syms_, geo)->memberScope = ns;
  // Both scopes declare m, so the result tells where k's initialiser was looked up: 21 * 2 = 42
  // from geo, but 1 * 2 = 2 from the scope of the caller.
  Const(1, "m", 0, Int(1));
  Const(ns, "m", 0, Int(21));
  Const(ns, "k", 0, Bin(TK_STAR, Ident("m"), Int(2)));
  v = Eval(Bin(0, Ident("geo"), Ident("k"), N_MEMBER));
  EXPECT_EQ(v.lo, 42u);
  EXPECT_FALSE(Eval(Bin(0, Ident("geo"), Ident("nothing"), N_MEMBER)).ok);
}

TEST_F(ConstEvalTest, DeepAndMalformedTreesFailWithoutCrashing) {
  int32_t chain = Int(1);
  for (int i = 0; i < 100000; ++i) chain = Un(TK_MINUS, chain);
  EXPECT_FALSE(Eval(chain).ok);
  int32_t sum = Int(1);
  for (int i = 0; i < 100000; ++i) sum = Bin(TK_PLUS, sum, Int(1));
  EXPECT_FALSE(Eval(sum).ok);
  // The bound must still leave room for ordinary long sums: 1 plus 500 ones is 501.
  int32_t shallow = Int(1);
  for (int i = 0; i < 500; ++i) shallow = Bin(TK_PLUS, shallow, Int(1));
  EXPECT_EQ(Eval(shallow).lo, 501u);
  EXPECT_FALSE(Eval(Push(N_BINARY, 999999)).ok);
  // Payloads that name no literal: none of the payload table (the tree has
  // none) and one beyond the tree's own literals.
  EXPECT_FALSE(Eval(Push(N_INT_LIT, 999999)).ok);
  EXPECT_FALSE(Eval(Push(N_INT_LIT, INT32_MIN)).ok);
  // 0 is the index that stands for no node, and the next one lies past the end of the tree.
  EXPECT_FALSE(Eval(0).ok);
  EXPECT_FALSE(Eval(static_cast<int32_t>(tree_.nodes.size()) + 5).ok);
}

}  // namespace const_eval_test
}  // namespace vexa
