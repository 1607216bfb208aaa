// Floating-point arithmetic with constants in it: a tree of + - * / that
// mixes constants with other terms is lowered through a small graph in
// which the constants are folded and moved together (1 + x + 2 becomes
// x + 3, (x + 2) * 3 becomes x * 3 + 6). Every other term is lowered first,
// left to right, then the arithmetic.
#include <cstdint>
#include <vector>

#include "src/base/types.h"
#include "src/lexer/tokens.h"
#include "src/mir/lowerer.h"
#include "src/mir/lowerinit.h"
#include "src/parse/ast.h"
#include "symbols/constants/const_fold.h"
#include "symbols/tables/node_info.h"
#include "symbols/tables/symtab.h"

namespace vexa {

namespace {

// TryFoldFloatArithmetic first sizes up the tree with Classify and CountTerms, which emit no code,
// so an unsuitable tree is refused while nothing has been lowered. Build then lowers the leaves
// and records the arithmetic as nodes in an ArithGraph. Distribute, FoldChains and
// RewriteNegatedAdd reshape that graph in this order, and Emit turns what the root still reaches
// into instructions. The passes share one node list, hand nodes around by index and may return a
// new root. The limit below bounds each recursion over the tree or graph.
constexpr int32_t kArithDepth = 256;

enum ArithKind : int32_t { kLeaf = 0, kConstant = 1, kBinary = 2, kNegation = 3 };

// The kind decides which fields count: a leaf uses value and plainVariable, a constant uses
// constant, a negation uses left alone, and a binary node uses op (a token), left and right.
// Operands are indices into ArithGraph::nodes, with -1 for none.
struct ArithNode {
  int32_t kind = kLeaf;
  int32_t op = 0;
  int32_t left = -1;
  int32_t right = -1;
  MirValue value;
  uint8_t plainVariable = 0;
  double constant = 0;
};

struct ArithGraph {
  Lowerer& l;
  MirType type;
  // Nodes are only appended, so an index stays valid for the life of the graph, while a reference
  // into the vector may dangle after Add. A node that a rewrite replaces stays here unreached, and
  // Emit never visits it.
  std::vector<ArithNode> nodes;
  bool failed = false;

  int32_t Add(const ArithNode& n) {
    nodes.push_back(n);
    return static_cast<int32_t>(nodes.size()) - 1;
  }
  const ArithNode& At(int32_t i) const { return nodes[static_cast<size_t>(i)]; }
  bool IsConst(int32_t i) const { return i >= 0 && At(i).kind == kConstant; }

  int32_t Constant(double v) {
    ArithNode n;
    n.kind = kConstant;
    n.constant = v;
    return Add(n);
  }

  int32_t Negate(int32_t a) {
    if (IsConst(a)) return Constant(-At(a).constant);
    ArithNode n;
    n.kind = kNegation;
    n.left = a;
    return Add(n);
  }

  int32_t RawBinary(int32_t op, int32_t a, int32_t b) {
    ArithNode n;
    n.kind = kBinary;
    n.op = op;
    n.left = a;
    n.right = b;
    return Add(n);
  }

  // Two constants fold; otherwise a constant stands on the right of + and
  // *, and a subtraction of a constant becomes the addition of its negation.
  int32_t Binary(int32_t op, int32_t a, int32_t b) {
    if (IsConst(a) && IsConst(b)) {
      const double x = At(a).constant, y = At(b).constant;
      switch (op) {
        case TK_PLUS: return Constant(x + y);
        case TK_MINUS: return Constant(x - y);
        case TK_STAR: return Constant(x * y);
        default: return Constant(x / y);
      }
    }
    // Swapping the operands does not reorder the program's side effects, because Build has already
    // lowered both sides' leaves.
    if (IsConst(a) && (op == TK_PLUS || op == TK_STAR)) return RawBinary(op, b, a);
    // 5 - x becomes (-x) + 5, which lets the 5 join other added constants; RewriteNegatedAdd can
    // later restore the subtraction.
    if (IsConst(a) && op == TK_MINUS) return RawBinary(TK_PLUS, Negate(b), a);
    if (IsConst(b) && op == TK_MINUS) return RawBinary(TK_PLUS, a, Negate(b));
    // A division keeps its operands in place, so a constant dividend stays on the left.
    return RawBinary(op, a, b);
  }

  // The constant right operands of an addition tree, summed and removed.
  int32_t RemoveAddConstants(int32_t n, double& sum, bool& found, int32_t depth) {
    // Anything but an addition ends the walk and is returned as it is, subtractions included. For
    // (x + 2) + (y + 3) the result is x + y with 5 added to sum.
    if (depth > kArithDepth || At(n).kind != kBinary || At(n).op != TK_PLUS) return n;
    const int32_t left = RemoveAddConstants(At(n).left, sum, found, depth + 1);
    const int32_t r = At(n).right;
    if (IsConst(r)) {
      sum += At(r).constant;
      found = true;
      return left;
    }
    const int32_t right = RemoveAddConstants(r, sum, found, depth + 1);
    // An untouched subtree keeps its index; a changed one gets a new node and the old one is left
    // as it was.
    return left == At(n).left && right == r ? n : RawBinary(TK_PLUS, left, right);
  }

  // The constant terms of a + and - tree (with their signs), or the constant
  // factors of a * tree, gathered and removed.
  int32_t RemoveChainConstants(int32_t n, bool multiply, bool addOnly, double sign, double& acc, bool& found,
                               int32_t depth) {
    // This is a copy, since the recursive calls can append nodes and move the vector's storage.
    const ArithNode x = At(n);
    if (depth > kArithDepth || x.kind != kBinary) return n;
    const bool chain = multiply ? x.op == TK_STAR : (x.op == TK_PLUS || (!addOnly && x.op == TK_MINUS));
    if (!chain) return n;
    const int32_t left = RemoveChainConstants(x.left, multiply, addOnly, sign, acc, found, depth + 1);
    // The right side of a subtraction counts with the opposite sign. In (a - (b + 2)) + 5 the 2
    // enters acc as -2, the 5 brings it to 3, and a - b remains.
    const double rightSign = !multiply && x.op == TK_MINUS ? -sign : sign;
    if (IsConst(x.right)) {
      if (multiply) acc *= At(x.right).constant;
      else acc += rightSign * At(x.right).constant;
      found = true;
      return left;
    }
    const int32_t right = RemoveChainConstants(x.right, multiply, addOnly, rightSign, acc, found, depth + 1);
    return left == x.left && right == x.right ? n : RawBinary(x.op, left, right);
  }

  // Works from the operands up, so a sum produced below can be distributed again above: ((x + 2) *
  // 3) * 4 first gives x * 3 + 6, then (x * 3) * 4 + 24. FoldChains later joins the 3 and the 4.
  int32_t Distribute(int32_t n, int32_t depth) {
    if (depth > kArithDepth || At(n).kind == kLeaf || At(n).kind == kConstant) return n;
    if (At(n).kind == kNegation) {
      const int32_t a = Distribute(At(n).left, depth + 1);
      // The node is indexed again after the recursion, which may have moved the vector's storage.
      nodes[static_cast<size_t>(n)].left = a;
      return n;
    }
    const int32_t a = Distribute(At(n).left, depth + 1);
    const int32_t b = Distribute(At(n).right, depth + 1);
    nodes[static_cast<size_t>(n)].left = a;
    nodes[static_cast<size_t>(n)].right = b;
    // Only a constant factor on the right is looked for, which suffices because Binary puts it
    // there. Divisions are not distributed.
    if (At(n).op != TK_STAR || !IsConst(b)) return n;
    double sum = 0;
    bool found = false;
    const int32_t rest = RemoveAddConstants(a, sum, found, 0);
    if (!found) return n;
    const double c = At(b).constant;
    return RawBinary(TK_PLUS, RawBinary(TK_STAR, rest, b), Constant(sum * c));
  }

  // Merges the constants of each chain from the operands up: 1 + x + 2 is built as (x + 1) + 2,
  // acc reaches 3, and x + 3 results. With addOnly set, chains of additions stop at a subtraction;
  // products are gathered either way.
  int32_t FoldChains(int32_t n, bool addOnly, int32_t depth) {
    if (depth > kArithDepth || At(n).kind == kLeaf || At(n).kind == kConstant) return n;
    if (At(n).kind == kNegation) {
      const int32_t a = FoldChains(At(n).left, addOnly, depth + 1);
      nodes[static_cast<size_t>(n)].left = a;
      return n;
    }
    const int32_t a = FoldChains(At(n).left, addOnly, depth + 1);
    const int32_t b = FoldChains(At(n).right, addOnly, depth + 1);
    nodes[static_cast<size_t>(n)].left = a;
    nodes[static_cast<size_t>(n)].right = b;
    const int32_t op = At(n).op;
    if (!IsConst(b) || op == TK_SLASH || (addOnly && op == TK_MINUS)) return n;
    const bool multiply = op == TK_STAR;
    // The start value is the neutral element, 1 for a product and 0 for a sum.
    double acc = multiply ? 1 : 0;
    bool found = false;
    const int32_t rest = RemoveChainConstants(n, multiply, addOnly, 1, acc, found, 0);
    if (!found || IsConst(rest)) return n;
    // The operation stays even when the constant comes out neutral: x + 1 - 1 becomes x + 0, not
    // x.
    return RawBinary(multiply ? TK_STAR : TK_PLUS, rest, Constant(acc));
  }

  // Turns (-y) + c into c - y, saving the negation, but only where y is a leaf read from a plain
  // variable.
  int32_t RewriteNegatedAdd(int32_t n, int32_t depth) {
    if (depth > kArithDepth || At(n).kind == kLeaf || At(n).kind == kConstant) return n;
    // This pass appends no nodes, so the result can be stored straight into the element, unlike in
    // Distribute and FoldChains.
    nodes[static_cast<size_t>(n)].left = RewriteNegatedAdd(At(n).left, depth + 1);
    // A negation has no right operand; going on would index the list with -1.
    if (At(n).kind == kNegation) return n;
    nodes[static_cast<size_t>(n)].right = RewriteNegatedAdd(At(n).right, depth + 1);
    const ArithNode x = At(n);
    if (x.op == TK_PLUS && IsConst(x.right) && At(x.left).kind == kNegation) {
      const int32_t y = At(x.left).left;
      if (At(y).kind == kLeaf && At(y).plainVariable) {
        ArithNode& m = nodes[static_cast<size_t>(n)];
        m.op = TK_MINUS;
        m.left = x.right;
        m.right = y;
      }
    }
    return n;
  }

  // Leaves yield the value Build already lowered, so only constants and arithmetic are emitted
  // here. A result of kind kMirValNone means failure and is passed up without emitting the
  // operations above it.
  MirValue Emit(int32_t n, int32_t depth) {
    if (depth > kArithDepth) return ZeroResult();
    const ArithNode x = At(n);
    switch (x.kind) {
      case kLeaf: return x.value;
      case kConstant: return EmitFloatConst(l, x.constant, type);
      case kNegation: {
        MirValue a = Emit(x.left, depth + 1);
        return a.kind == kMirValNone ? a : EmitUnary(l, kMirOpNeg, type, a);
      }
      default: {
        MirValue a = Emit(x.left, depth + 1);
        // When the left side failed, the right side is not emitted and b carries the failure to
        // the test below.
        MirValue b = a.kind == kMirValNone ? a : Emit(x.right, depth + 1);
        if (b.kind == kMirValNone) return b;
        const MirOpcode op = MirBinaryOpcode(static_cast<uint16_t>(x.op), type, false);
        return op == kMirOpNone ? ZeroResult() : EmitBinary(l, op, type, a, b);
      }
    }
  }
};

// The range test depends on the numeric builtins lying together between kTyByte and kTyDouble. The
// kind test then turns away a type that yields such a builtin without being one itself once BYREF
// is stripped.
bool IsNumeric(Lowerer& l, int32_t node) {
  const int b = BuiltinOf(l, TypeOfNode(l, node));
  return b >= kTyByte && b <= kTyDouble && TypeKindOf(*l.types, StripByref(l, TypeOfNode(l, node))) == kTkBuiltin;
}

bool Folds(Lowerer& l, int32_t node, double& v) {
  int32_t scope = NodeScope(*l.info, node);
  // A node without a scope of its own is looked up from the current procedure, or from the root
  // scope outside one.
  if (!scope) scope = l.procScope ? l.procScope : l.rootScope;
  return FoldFloatConst(*l.tree, node, v, 0, l.symbols, scope, l.interner);
}

// Looks through minus signs and single-item parentheses to what they wrap. For non-float nodes
// Classify folds only these shapes, so an integer -(3) can be a constant while an integer 1 + 2 is
// not folded here.
bool IsConstantShape(Lowerer& l, int32_t node) {
  for (int32_t step = 0; step < kArithDepth; ++step) {
    const uint16_t k = KindOf(l, node);
    if (k == N_UNARY && UnaryOfNode(*l.tree, node).op == TK_MINUS) {
      node = UnaryOfNode(*l.tree, node).operand;
    } else if (k == N_PAREN && ListOfNode(*l.tree, node).count == 1) {
      node = ChildAt(l, ListOfNode(*l.tree, node).start);
    } else {
      return k == N_INT_LIT || k == N_FLOAT_LIT || k == N_IDENT || k == N_CALL;
    }
  }
  return false;
}

bool IsArithOp(uint16_t op) { return op == TK_PLUS || op == TK_MINUS || op == TK_STAR || op == TK_SLASH; }

// -1 unsuitable, 0 leaf, 1 constant, 2 binary + - * /, 3 negation, 4 parenthesis.
int32_t Classify(Lowerer& l, int32_t node, MirType type, double& constant) {
  if (!IsNumeric(l, node)) return -1;
  const MirType own = LowerMirType(l, StripByref(l, TypeOfNode(l, node)));
  // Folding is tried before the node's form is examined, so a wholly constant subtree counts as
  // one constant.
  if (IsFloatMirType(own)) {
    if (Folds(l, node, constant)) return 1;
  } else if (IsConstantShape(l, node) && Folds(l, node, constant)) {
    return 1;
  }
  // Arithmetic of another type is kept whole as a leaf: it is computed in its own type, and Build
  // converts only the result.
  if (own != type) return 0;
  switch (KindOf(l, node)) {
    case N_UNARY: {
      const UnaryRecord u = UnaryOfNode(*l.tree, node);
      if (u.op != TK_MINUS) return 0;
      return IsNumeric(l, u.operand) ? 3 : -1;
    }
    case N_BINARY: {
      if (NodeSymbol(*l.info, node)) return 0;
      const BinaryRecord b = BinaryOfNode(*l.tree, node);
      if (!IsArithOp(b.op)) return 0;
      return IsNumeric(l, b.left) && IsNumeric(l, b.right) ? 2 : -1;
    }
    case N_PAREN:
      return ListOfNode(*l.tree, node).count == 1 ? 4 : 0;
    default:
      return 0;
  }
}

// Constants and leaves of the tree; false when a part is unsuitable.
bool CountTerms(Lowerer& l, int32_t node, MirType type, int32_t& constants, int32_t& leaves, int32_t depth) {
  // Descends as Build does and with the same depth steps, so a tree too deep for Build is refused
  // here, before any code is emitted.
  if (depth > kArithDepth) return false;
  double c = 0;
  switch (Classify(l, node, type, c)) {
    case 0: ++leaves; return true;
    case 1: ++constants; return true;
    case 2: {
      const BinaryRecord b = BinaryOfNode(*l.tree, node);
      return CountTerms(l, b.left, type, constants, leaves, depth + 1) &&
             CountTerms(l, b.right, type, constants, leaves, depth + 1);
    }
    case 3: return CountTerms(l, UnaryOfNode(*l.tree, node).operand, type, constants, leaves, depth + 1);
    case 4: return CountTerms(l, ChildAt(l, ListOfNode(*l.tree, node).start), type, constants, leaves, depth + 1);
    default: return false;
  }
}

bool IsPlainVariable(Lowerer& l, int32_t node) {
  if (KindOf(l, node) != N_IDENT) return false;
  const Symbol* s = SymbolOf(l, NodeSymbol(*l.info, node));
  return IsVariableSymbol(s) && !(s->flags & kSymByref);
}

int32_t Build(ArithGraph& g, int32_t node, int32_t depth) {
  Lowerer& l = g.l;
  if (g.failed || depth > kArithDepth) {
    g.failed = true;
    return -1;
  }
  double c = 0;
  switch (Classify(l, node, g.type, c)) {
    case 1: return g.Constant(c);
    case 2: {
      const BinaryRecord b = BinaryOfNode(*l.tree, node);
      // The two calls are separate statements because lowering leaves emits code and C++ does not
      // fix the order in which call arguments are evaluated.
      const int32_t left = Build(g, b.left, depth + 1);
      const int32_t right = Build(g, b.right, depth + 1);
      return g.failed ? -1 : g.Binary(b.op, left, right);
    }
    case 3: {
      const int32_t a = Build(g, UnaryOfNode(*l.tree, node).operand, depth + 1);
      return g.failed ? -1 : g.Negate(a);
    }
    case 4: return Build(g, ChildAt(l, ListOfNode(*l.tree, node).start), depth + 1);
    default: {
      ArithNode leaf;
      // Each leaf is converted to the tree's type at once, so all nodes of the graph share that
      // type.
      leaf.value = ConvertValueForTypes(l, LowerExpr(l, node), g.type, TypeOfNode(l, node), 0);
      if (leaf.value.kind == kMirValNone) g.failed = true;
      leaf.plainVariable = IsPlainVariable(l, node) ? 1 : 0;
      return g.Add(leaf);
    }
  }
}

}  // namespace

// False means nothing was lowered and the caller still has the node to handle. True means the node
// was taken; out then holds the result, or no value if lowering failed.
bool TryFoldFloatArithmetic(Lowerer& l, int32_t node, MirType type, MirValue& out) {
  if (!IsFloatMirType(type)) return false;
  double c = 0;
  if (Classify(l, node, type, c) != 2) return false;
  int32_t constants = 0, leaves = 0;
  // Without a constant there is nothing to move, and without a leaf nothing to compute at run
  // time.
  if (!CountTerms(l, node, type, constants, leaves, 0) || constants == 0 || leaves == 0) return false;
  ArithGraph g{l, type, {}, false};
  int32_t root = Build(g, node, 0);
  out = ZeroResult();
  // Leaves may already have emitted code by now, so a failure still returns true.
  if (g.failed || root < 0) return true;
  // Distribution comes first because it frees constants for the folding: (x + 2) * 3 + 4 becomes x
  // * 3 + 6 + 4, then x * 3 + 10. RewriteNegatedAdd comes last, as it puts a constant on the left
  // of a subtraction, where the other passes do not look.
  root = g.Distribute(root, 0);
  root = g.FoldChains(root, false, 0);
  root = g.FoldChains(root, true, 0);
  root = g.RewriteNegatedAdd(root, 0);
  out = g.Emit(root, 0);
  return true;
}

}  // namespace vexa
