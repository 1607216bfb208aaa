// Folding of builtin calls and floating constants over resolved units: each
// case declares a constant and folds its initialiser.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "src/run/context.h"
#include "symbols/constants/const_fold.h"
#include "symbols/resolve/resolve.h"
#include "tests/symbols/decl_fixture.h"

namespace vexa {
namespace fold_test {

// Runs the folders over real source text instead of hand-built trees. Constructing a FoldUnit
// declares and resolves the text; Init then finds the initialiser of k, which the integer tests
// fold through Fold and the floating ones hand to FoldFloatConst. The integer folder also receives
// the type and resolution tables of the unit, while the floating one gets just the tree, symbols
// and interner. Most tests are tables that pair a piece of source with the expected outcome.
struct FoldUnit : testing::DeclaredUnit {
  explicit FoldUnit(const std::string& text) : DeclaredUnit(text) {
    ResolveUnit();
  }
  ConstEvalInput Input() {
    // The input holds pointers into this unit, so it must not outlive it.
    ConstEvalInput in;
    in.tree = &run.tree;
    in.interner = &run.interner;
    in.symbols = &syms;
    in.types = &types;
    in.info = &info;
    in.sources = &run.sources;
    return in;
  }
  // The initialiser of the constant `k` at module level.
  int32_t Init() {
    const Symbol* k = Find(ModuleScopeId(), "k");
    return k ? DeclOfNode(run.tree, static_cast<int32_t>(k->payload)).b : 0;
  }
  ConstValue Fold() { return EvalIntConstNode(Input(), Init(), ModuleScopeId(), 0); }
};

struct IntCase {
  const char* source;  // declares the constant k last
  bool ok;
  int64_t value;
};

// Conversions from floating values round ties to even, so 2.5 gives 2 and 3.5 gives 4, while for
// -2.5 int goes down to -3 and fix cuts to -2. cbyte(511) keeps the low byte 0xFF, which is -1
// when signed and 255 for cubyte. 3e9 is out of range for clng and yields the lowest 32-bit value.
TEST(Fold, BuiltinCallTable) {
  // sizeof a string constant counts its terminator, 5 + 1 = 6, and len does not. P has size 8
  // because the long starts at offset 4, after the byte and padding. cvshort reads the first
  // character as the low byte: 65 + 66 * 256 = 16961. Enum positions count from 0 while array
  // dimensions count from 1, so enumvalue(E, 1) is 9 and ubound(v, 0) fails.
  const IntCase cases[] = {
      {"enum E\n  a\n  b\n  c\nend enum\nconst k = enumcount(E)\n", true, 3},
      {"enum E\n  a = 5\n  b = 9\nend enum\nconst k = enumvalue(E, 1)\n", true, 9},
      {"enum E\n  a\n  b\n  c\nend enum\nconst k = enumvalue(E, 3)\n", false, 0},
      {"enum E\n  a\nend enum\nconst k = enumvalue(E, -1)\n", false, 0},
      {"const s = \"hello\"\nconst k = sizeof(s)\n", true, 6},
      {"const s = \"hello\"\nconst k = len(s)\n", true, 5},
      {"const k = len(\"a\"\"b\")\n", true, 3},
      {"const s = \"abc\"\nconst k = len(s & chr(65, 66))\n", true, 5},
      {"const k = len(wchr(70000))\n", false, 0},
      {"const k = sizeof(long)\n", true, 4},
      {"const k = sizeof(double)\n", true, 8},
      {"type P\n  a as byte\n  b as long\nend type\nconst k = sizeof(P)\n", true, 8},
      {"dim v(2 to 9) as long\nconst k = lbound(v)\n", true, 2},
      {"dim v(2 to 9) as long\nconst k = ubound(v, 1)\n", true, 9},
      {"dim v(2 to 9) as long\nconst k = ubound(v, 0)\n", false, 0},
      {"dim v(2 to 9) as long\nconst k = ubound(v, 2)\n", false, 0},
      {"dim n as long\nconst k = iif(n, 1, 2)\n", false, 0},
      {"const k = iif(1, 7, 8)\n", true, 7},
      {"const k = cast(long, 2.5)\n", true, 2},
      {"const k = cast(long, 3.5)\n", true, 4},
      {"const k = rgb(255, 0, 0)\n", true, 0xFFFF0000},
      {"const k = rgba(1, 2, 3, 4)\n", true, 0x04010203},
      {"const k = asc(\"\")\n", false, 0},
      {"const k = asc(\"\"\"x\")\n", true, 34},
      {"const k = cvshort(\"AB\")\n", true, 16961},
      {"const k = cvs(\"ABCD\")\n", false, 0},
      {"const k = cint(2.5)\n", true, 2},
      {"const k = cint(-2.5)\n", true, -2},
      {"const k = clng(3e9)\n", true, -2147483648LL},
      {"const k = cuint(-1.0)\n", true, -1},
      {"const k = abs(-7)\n", true, 7},
      {"const k = sgn(-7)\n", true, -1},
      {"const k = cbyte(511)\n", true, -1},
      {"const k = cubyte(511)\n", true, 255},
      {"const k = int(-2.5)\n", true, -3},
      {"const k = fix(-2.5)\n", true, -2},
      {"const k = cbool(4)\n", true, -1},
      {"const k = 1 + abs(-2) * 3\n", true, 7},
  };
  for (const IntCase& c : cases) {
    FoldUnit u(c.source);
    ConstValue v = u.Fold();
    EXPECT_EQ(v.ok != 0, c.ok) << c.source;
    if (c.ok && v.ok) {
      // A 32-bit result is read through its signedness, so the upper half of lo plays no part: the
      // bits 0xFFFFFFFF count as -1 when signed and 4294967295 when unsigned. A 64-bit result is
      // compared as signed either way.
      int64_t got = v.width == 32 ? (v.isUnsigned ? static_cast<int64_t>(static_cast<uint32_t>(v.lo))
                                                  : static_cast<int64_t>(static_cast<int32_t>(v.lo)))
                                  : static_cast<int64_t>(v.lo);
      EXPECT_EQ(got, c.value) << c.source;
    }
  }
}

// asc of a literal reads its first byte after doubled quotes are merged and,
// for an escaped literal, its escapes decoded.
TEST(Fold, AscOfEscapedLiterals) {
  const IntCase cases[] = {
      {R"(const k = asc(!"\n"))" "\n", true, 10},
      {R"(const k = asc(!"\tx"))" "\n", true, 9},
      {R"(const k = asc(!"\65"))" "\n", true, 65},
      {R"(const k = asc(!"\999"))" "\n", true, 255},
      {R"(const k = asc(!"\x41"))" "\n", true, 65},
      {R"(const k = asc(!"\&h7f"))" "\n", true, 127},
      {R"(const k = asc(!"\&b101"))" "\n", true, 5},
      {R"(const k = asc(!"\\n"))" "\n", true, 92},
      {R"(const k = asc(!"\q"))" "\n", true, 113},
      {R"(const k = asc(!"\&Qz"))" "\n", true, 81},
      {R"(const k = asc(!"\0"))" "\n", true, 0},
      {R"(const k = asc(!"""a"))" "\n", true, 34},
      {R"(const k = asc(!"\u0041"))" "\n", false, 0},
      {R"(const k = asc(!"a\U0001F600"))" "\n", false, 0},
      {R"(const k = asc(!""))" "\n", false, 0},
      // A plain literal keeps its backslash.
      {R"(const k = asc("\n"))" "\n", true, 92},
  };
  for (const IntCase& c : cases) {
    FoldUnit u(c.source);
    ConstValue v = u.Fold();
    EXPECT_EQ(v.ok != 0, c.ok) << c.source;
    if (c.ok && v.ok) {
      EXPECT_EQ(static_cast<int64_t>(v.lo), c.value) << c.source;
    }
  }
}

// A literal whose record names no source file (as one a later pass builds)
// is read from the file that holds the node; one whose text does not fit
// that file still fails.
TEST(Fold, LiteralWithoutItsOwnFileIsReadAtItsNode) {
  struct Case {
    const char* source;
    int32_t length;  // the recorded length to keep, -1 for the parsed one
    bool ok;
    int64_t value;
  } cases[] = {
      {"const k = asc(\"Az\")\n", -1, true, 65},
      {"const k = asc(!\"\\tz\")\n", -1, true, 9},
      {"const k = cvshort(\"AB\")\n", -1, true, 16961},
      {"const k = asc(\"Az\")\n", 100000, false, 0},
  };
  for (const Case& c : cases) {
    FoldUnit u(c.source);
    const int32_t call = u.Init();
    ASSERT_EQ(NodeKindAt(u.run.tree, call), N_CALL) << c.source;
    const int32_t literal = ItemAt(u.run.tree, ListOfNode(u.run.tree, call).start);
    ASSERT_EQ(NodeKindAt(u.run.tree, literal), N_STRING_LIT) << c.source;
    LiteralRecord r = LiteralOfNode(u.run.tree, literal);
    r.value32a = 0;
    if (c.length >= 0) r.length = c.length;
    // The altered copy is appended and the node is pointed at it, which leaves the parsed record
    // untouched.
    u.run.tree.nodes[static_cast<size_t>(literal)].payload = AstPushLiteral(u.run.tree, r);
    ConstValue v = u.Fold();
    EXPECT_EQ(v.ok != 0, c.ok) << c.source;
    if (c.ok && v.ok) {
      EXPECT_EQ(static_cast<int64_t>(static_cast<int32_t>(v.lo)), c.value) << c.source;
    }
  }
}

TEST(Fold, ProgramsOwnEnumcountIsNotFolded) {
  FoldUnit u("enum E\n  a\nend enum\nfunction enumcount(x as long) as long\n  return 0\nend function\n"
             "const k = enumcount(E)\n");
  // The unit's own function takes the name from the builtin, and a call to it is not a constant.
  EXPECT_FALSE(u.Fold().ok);
}

struct FloatCase {
  const char* expression;
  bool ok;
  double value;
};

TEST(Fold, FloatingConstantTable) {
  const FloatCase cases[] = {
      {"1.5 + 2 * 3", true, 7.5},
      {"-(2.0)", true, -2.0},
      {"cint(2147483647.0)", false, 0},
      {"cint(2.5)", true, 2.0},
      {"sqr(-1)", false, 0},
      {"sqr(16)", true, 4.0},
      {"frac(2.75)", true, 0.75},
      {"2.0 ^ 0.5", true, std::pow(2.0, 0.5)},
      {"x + 1", false, 0},
  };
  for (const FloatCase& c : cases) {
    FoldUnit u(std::string("const k = ") + c.expression + "\n");
    double d = 0;
    bool ok = FoldFloatConst(u.run.tree, u.Init(), d, 0, &u.syms, u.ModuleScopeId(), &u.run.interner);
    EXPECT_EQ(ok, c.ok) << c.expression;
    if (ok && c.ok) {
      EXPECT_DOUBLE_EQ(d, c.value) << c.expression;
    }
  }
  FoldUnit nan("const k = 0.0 / 0.0\n");
  double d = 0;
  // A floating division by zero folds, unlike an integer one. The checks below need the folded d,
  // so a failure stops the test here.
  ASSERT_TRUE(FoldFloatConst(nan.run.tree, nan.Init(), d, 0, &nan.syms, nan.ModuleScopeId(), &nan.run.interner));
  EXPECT_TRUE(std::isnan(d));
  // isnan ignores the sign bit, so the expected negative NaN needs its own check.
  EXPECT_TRUE(std::signbit(d));
}

// Ties go to the even neighbour: 1.5 and 2.5 both give 2, and -0.5 gives 0. 2.4 and 2.6 are no
// ties and go to the nearest integer.
TEST(Fold, RoundHalfEvenTies) {
  const struct {
    double in;
    int64_t out;
  } cases[] = {{0.5, 0}, {1.5, 2}, {2.5, 2}, {-0.5, 0}, {-1.5, -2}, {2.4, 2}, {2.6, 3}};
  for (const auto& c : cases) EXPECT_EQ(RoundHalfEven(c.in), c.out) << c.in;
}

TEST(Fold, DeeplyNestedCallsFailInsteadOfOverflowing) {
  std::string expr = "1";
  for (int i = 0; i < 3000; ++i) expr = "abs(" + expr + ")";
  FoldUnit u("const k = " + expr + "\n");
  // The parser may refuse the nesting itself; either way the fold ends
  // without exhausting the stack, with the right value or none.
  ConstValue v = u.Fold();
  // abs leaves 1 unchanged at each of the 3000 levels, so 1 is the one value a successful fold may
  // have.
  EXPECT_TRUE(!v.ok || v.lo == 1);
}

}  // namespace fold_test
}  // namespace vexa
