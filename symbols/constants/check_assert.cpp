// #assert over types: conditions that ask for sizes (sizeof, len of a
// type, offsetof) or compare two typeof queries are only known once types
// and layouts are, so they are evaluated here. A condition that cannot be
// evaluated is left alone; one that uses a type query and comes out false
// is reported.
//
// Values are integers except where `/` divides: it divides as the
// language's `/` does, in floating point, so `sizeof(long) / 8 = 0.5`
// holds; `\` is the integer division.
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "src/base/diag_ids.h"
#include "src/base/types.h"
#include "src/lexer/tokens.h"
#include "src/parse/ast.h"
#include "src/parse/parser.h"
#include "symbols/checker/checker.h"
#include "symbols/constants/const_eval.h"
#include "symbols/constants/const_value.h"
#include "symbols/constants/constant_checks.h"
#include "symbols/constants/literal_kinds.h"
#include "symbols/tables/node_info.h"
#include "symbols/tables/symtab.h"
#include "symbols/tables/udt_layout.h"

namespace vexa {

namespace {

// Limits the recursion of both EvalAssertValue and DividesWithSlash. A part more than 32 levels
// below the condition has no value, and the whole condition then goes unreported.
constexpr int32_t kAssertDepth = 32;
constexpr int32_t kPointerLevels = 16;

// Holds an integer in i or a floating value in f; isFloat says which one counts, and the other
// stays 0. AsFloat rounds integers beyond 2^53, which is why two integers are compared through i.
struct AssertValue {
  bool isFloat = false;
  int64_t i = 0;
  double f = 0;
  double AsFloat() const { return isFloat ? f : static_cast<double>(i); }
};

AssertValue IntValue(int64_t v) { return AssertValue{false, v, 0}; }
// True is -1, all bits set, so that the bitwise NOT in EvalAssertValue turns it into 0, and 0 back
// into -1. With 1 for true, NOT would give -2, which still counts as true.
AssertValue Truth(bool b) { return IntValue(b ? -1 : 0); }

// Lays out the types on the first query that needs a size or an offset and does nothing
// afterwards. The flag is set before the work, so a call made during the layout would return at
// once instead of starting it again.
void EnsureLayouts(Checker& k) {
  if (k.index.udtLayoutsReady) return;
  k.index.udtLayoutsReady = true;
  LayoutUdts(*k.symbols, *k.types, k.index.udtLayouts, k.interner);
}

// A call of typeof, sizeof or len with one argument that names a type or a
// value (not a constant): its lower-case name and the queried type.
bool IsTypeQueryCall(Checker& k, int32_t node, std::string& name, int32_t& type, bool& namesType) {
  if (KindOf(k, node) != N_CALL || ListCount(k, node) != 1) return false;
  const int32_t head = ListHead(k, node);
  // A head that resolved to a symbol is something the program declared under that name, not the
  // builtin, so the call is no type query.
  if (KindOf(k, head) != N_IDENT || SymOf(k, head) != 0) return false;
  if (IdentIs(k, head, "typeof")) name = "typeof";
  else if (IdentIs(k, head, "sizeof")) name = "sizeof";
  else if (IdentIs(k, head, "len")) name = "len";
  else return false;
  const int32_t arg = UnwrapParens(k, ListItem(k, node, 0));
  const uint16_t kind = KindOf(k, arg);
  if (kind != N_IDENT && kind != N_MEMBER && kind != N_TYPEREF) return false;
  const int32_t s = SymOf(k, arg);
  if (SymKindOf(k, s) == kDeclConst) return false;
  const bool typeSymbol = SymKindOf(k, s) == kDeclType || SymKindOf(k, s) == kDeclTypedef;
  namesType = kind == N_TYPEREF || typeSymbol;
  // The name of a type takes the type its symbol stands for; a written type reference, a variable
  // or a member takes the type recorded at the node. Type 0 means that none is known and fails the
  // query.
  type = (kind != N_TYPEREF && typeSymbol) ? SymTypeOf(k, s) : TypeOfNode(k, arg);
  return type != 0;
}

// Returns the size in bytes, or -1 where the query has no answer here. len refuses strings and a
// value of a TYPE, but accepts the name of the TYPE; sizeof has no such limits. Arrays are refused
// for both, except those that FixedStringBase recognises.
int64_t TypeQuerySize(Checker& k, const std::string& name, int32_t type, bool namesType) {
  const int32_t t = StripByref(k, type);
  const bool fixedText = FixedStringBase(*k.types, t) != 0;
  if (TypeKindAt(k, t) == kTkArray && !fixedText) return -1;
  if (name == "len") {
    if (fixedText) return -1;
    if (TypeKindAt(k, t) == kTkBuiltin) {
      const int b = BuiltinOf(k, t);
      if (b == kTyString || b == kTyZstring || b == kTyWstring || b == kTyUstring) return -1;
    }
    if (TypeKindAt(k, t) == kTkUdt && !namesType) return -1;
  }
  if (TypeKindAt(k, t) == kTkUdt) {
    EnsureLayouts(k);
    const int64_t size = UdtSizeOf(k.index.udtLayouts, *k.types, t);
    // A size of 0 is taken as unknown, so the condition goes unjudged rather than being computed
    // with it.
    return size > 0 ? size : -1;
  }
  const int64_t size = TypeSizeOf(*k.types, t);
  return size > 0 ? size : -1;
}

// Follows pointers down to the type they end at and decides on that one. Strings are refused at
// every level, and ANY passes only behind a pointer: ANY PTR has levels = 1 and is accepted, plain
// ANY is not.
bool IsTypeofComparable(Checker& k, int32_t type) {
  int32_t t = StripByref(k, type);
  int32_t levels = 0;
  while (TypeKindAt(k, t) == kTkPointer) {
    // Sixteen pointer levels pass and the seventeenth fails, which also bounds the loop.
    if (++levels > kPointerLevels) return false;
    t = Unqual(k, TypeBaseOf(*k.types, t));
  }
  const uint8_t kind = TypeKindAt(k, t);
  if (kind == kTkUdt || kind == kTkEnum) return true;
  if (kind != kTkBuiltin) return false;
  switch (BuiltinOf(k, t)) {
    case kTyString: case kTyZstring: case kTyWstring: case kTyUstring: case kTyFixstr: case kTyFixustr: return false;
    case kTyAny: return levels > 0;
    default: return true;
  }
}

// offsetof( T, field ) of a laid-out TYPE.
bool OffsetofValue(Checker& k, int32_t call, int64_t& value) {
  if (KindOf(k, call) != N_CALL || ListCount(k, call) != 2) return false;
  const int32_t head = ListHead(k, call);
  if (KindOf(k, head) != N_IDENT || SymOf(k, head) != 0 || !IdentIs(k, head, "offsetof")) return false;
  const int32_t typeArg = UnwrapParens(k, ListItem(k, call, 0));
  const int32_t fieldArg = UnwrapParens(k, ListItem(k, call, 1));
  // The field must be a single name; a path such as a.b is a member node and ends here without a
  // value.
  if (KindOf(k, fieldArg) != N_IDENT) return false;
  const int32_t s = SymOf(k, typeArg);
  int32_t type = (SymKindOf(k, s) == kDeclType || SymKindOf(k, s) == kDeclTypedef) ? SymTypeOf(k, s)
                                                                                    : TypeOfNode(k, typeArg);
  type = StripByref(k, type);
  if (TypeKindAt(k, type) != kTkUdt) return false;
  const int32_t field = FindTypeMember(k, type, IdentText(k, fieldArg));
  if (SymKindOf(k, field) != kDeclField) return false;
  EnsureLayouts(k);
  bool found = false;
  const int64_t offset = FieldOffsetOf(k.index.udtLayouts, type, SymNameOf(k, field), found);
  if (!found || offset < 0) return false;
  value = offset;
  return true;
}

// type may be filled in even when the result is false, as for sizeof(x), so a caller may read it
// only after true.
bool IsTypeofQuery(Checker& k, int32_t node, int32_t& type) {
  std::string name;
  bool namesType = false;
  return IsTypeQueryCall(k, UnwrapParens(k, node), name, type, namesType) && name == "typeof";
}

// Looks through the operands of unary and binary operators, but not into the arguments of calls.
bool DividesWithSlash(Checker& k, int32_t node, int32_t depth) {
  node = UnwrapParens(k, node);
  if (depth > kAssertDepth || node == 0) return false;
  if (KindOf(k, node) == N_UNARY) return DividesWithSlash(k, NodeUnaryOperand(k, node), depth + 1);
  if (KindOf(k, node) != N_BINARY) return false;
  uint16_t op = 0;
  const int32_t left = NodeBinaryLeft(k, node, &op);
  return op == TK_SLASH || DividesWithSlash(k, left, depth + 1) || DividesWithSlash(k, NodeBinaryRight(k, node), depth + 1);
}

// A result of false means that the value is unknown, not that the condition is false, and out must
// then not be used. One unknown operand makes the whole expression unknown. usedQuery is set but
// not cleared on the way, so it tells of a query anywhere in the tree.
bool EvalAssertValue(Checker& k, int32_t node, AssertValue& out, bool& usedQuery, int32_t depth) {
  if (depth > kAssertDepth) return false;
  node = UnwrapParens(k, node);
  if (node == 0) return false;
  switch (KindOf(k, node)) {
    case N_INT_LIT: {
      out = IntValue(static_cast<int64_t>(LiteralOfNode(*k.tree, node).intValue));
      return true;
    }
    case N_FLOAT_LIT: {
      out = AssertValue{true, 0, LiteralOfNode(*k.tree, node).floatValue};
      return true;
    }
    case N_UNARY: {
      uint16_t op = 0;
      const int32_t operand = NodeUnaryOperand(k, node, &op);
      AssertValue v;
      if (!EvalAssertValue(k, operand, v, usedQuery, depth + 1)) return false;
      // The minus below goes through unsigned arithmetic because negating the smallest int64_t
      // would overflow; this way it wraps to itself. NOT works on bits and has no result for a
      // floating value.
      if (op == TK_PLUS) out = v;
      else if (op == TK_MINUS) out = v.isFloat ? AssertValue{true, 0, -v.f} : IntValue(static_cast<int64_t>(0ull - static_cast<uint64_t>(v.i)));
      else if (op == KW_NOT && !v.isFloat) out = IntValue(~v.i);
      else return false;
      return true;
    }
    case N_BINARY: {
      uint16_t op = 0;
      const int32_t left = NodeBinaryLeft(k, node, &op), right = NodeBinaryRight(k, node);
      int32_t lt = 0, rt = 0;
      // This must come before the operands are evaluated: a typeof has no value of its own and
      // would fail in the N_CALL case below.
      if ((op == TK_EQ || op == TK_NE) && IsTypeofQuery(k, left, lt) && IsTypeofQuery(k, right, rt) &&
          IsTypeofComparable(k, lt) && IsTypeofComparable(k, rt)) {
        const bool same = Unqual(k, StripByref(k, lt)) == Unqual(k, StripByref(k, rt));
        out = Truth(op == TK_EQ ? same : !same);
        usedQuery = true;
        return true;
      }
      AssertValue a, b;
      if (!EvalAssertValue(k, left, a, usedQuery, depth + 1) || !EvalAssertValue(k, right, b, usedQuery, depth + 1))
        return false;
      const bool floats = a.isFloat || b.isFloat;
      // Sums, differences and products are formed unsigned, where overflow wraps; signed overflow
      // is undefined in C++. So 2^63-1 plus 1 gives -2^63.
      const uint64_t ua = static_cast<uint64_t>(a.i), ub = static_cast<uint64_t>(b.i);
      switch (op) {
        case TK_EQ: out = Truth(floats ? a.AsFloat() == b.AsFloat() : a.i == b.i); return true;
        case TK_NE: out = Truth(floats ? a.AsFloat() != b.AsFloat() : a.i != b.i); return true;
        case TK_LT: out = Truth(floats ? a.AsFloat() < b.AsFloat() : a.i < b.i); return true;
        case TK_LE: out = Truth(floats ? a.AsFloat() <= b.AsFloat() : a.i <= b.i); return true;
        case TK_GT: out = Truth(floats ? a.AsFloat() > b.AsFloat() : a.i > b.i); return true;
        case TK_GE: out = Truth(floats ? a.AsFloat() >= b.AsFloat() : a.i >= b.i); return true;
        case TK_PLUS: out = floats ? AssertValue{true, 0, a.AsFloat() + b.AsFloat()} : IntValue(static_cast<int64_t>(ua + ub)); return true;
        case TK_MINUS: out = floats ? AssertValue{true, 0, a.AsFloat() - b.AsFloat()} : IntValue(static_cast<int64_t>(ua - ub)); return true;
        case TK_STAR: out = floats ? AssertValue{true, 0, a.AsFloat() * b.AsFloat()} : IntValue(static_cast<int64_t>(ua * ub)); return true;
        case TK_SLASH: {
          if (b.AsFloat() == 0) return false;
          // 8 / 2 gives the integer 4, while 4 / 8 leaves a remainder and gives 0.5. A divisor of
          // -1 is kept away from % and /, since the smallest int64_t divided by -1 overflows; that
          // one case takes the floating quotient 2^63.
          const double q = a.AsFloat() / b.AsFloat();
          // An exact integer quotient stays an integer.
          if (!floats && a.i % (b.i == -1 ? 1 : b.i) == 0 && !(b.i == -1 && a.i == std::numeric_limits<int64_t>::min()))
            out = IntValue(b.i == -1 ? -a.i : a.i / b.i);
          else
            out = AssertValue{true, 0, q};
          return true;
        }
        case TK_BACKSLASH:
        case KW_MOD: {
          if (floats) return false;
          if (b.i == 0) return false;
          if (op == KW_MOD) out = IntValue(b.i == -1 ? 0 : a.i % b.i);
          else if (b.i == -1) out = IntValue(a.i == std::numeric_limits<int64_t>::min() ? 0 : -a.i);
          else out = IntValue(a.i / b.i);
          return true;
        }
        case KW_AND: if (floats) return false; out = IntValue(a.i & b.i); return true;
        case KW_OR: if (floats) return false; out = IntValue(a.i | b.i); return true;
        case KW_XOR: if (floats) return false; out = IntValue(a.i ^ b.i); return true;
        // Both sides have been evaluated by now, so an unknown right side leaves the result
        // unknown even where the left side alone would settle it.
        case KW_ANDALSO: out = Truth(a.AsFloat() != 0 && b.AsFloat() != 0); return true;
        case KW_ORELSE: out = Truth(a.AsFloat() != 0 || b.AsFloat() != 0); return true;
        default: return false;
      }
    }
    case N_IDENT: {
      if (SymKindOf(k, SymOf(k, node)) != kDeclConst) return false;
      // The constant is folded anew from its initialiser, and the low 64 bits of the result are
      // taken. One that does not fold to an integer leaves the condition without a value.
      const ConstValue c = EvalIntConst(ConstInputs(k), node, ScopeForNode(k, node), 0);
      if (!c.ok) return false;
      out = IntValue(static_cast<int64_t>(ConstToInt128(c).lo));
      return true;
    }
    case N_CALL: {
      int64_t v = 0;
      if (OffsetofValue(k, node, v)) {
        usedQuery = true;
        out = IntValue(v);
        return true;
      }
      std::string name;
      int32_t type = 0;
      bool namesType = false;
      if (!IsTypeQueryCall(k, node, name, type, namesType) || name == "typeof") return false;
      const int64_t size = TypeQuerySize(k, name, type, namesType);
      if (size < 0) return false;
      usedQuery = true;
      out = IntValue(size);
      return true;
    }
    default: return false;
  }
}

}  // namespace

void CheckTypeAssert(Checker& k, int32_t node) {
  const int32_t condition = NodeDeclRecord(k, node).a;
  AssertValue v;
  bool usedQuery = false;
  if (!EvalAssertValue(k, condition, v, usedQuery, 0)) return;
  // Name resolution judges the integer conditions it can fold; those with
  // '/' are left to this check, which divides as the language does.
  const bool slash = DividesWithSlash(k, condition, 0);
  // Without a '/', a condition is judged here only if it used a type query and EvalIntConst cannot
  // fold it; otherwise a false one could be reported twice. 1 / 2 = 0.5 uses no query but has a
  // slash, so it goes on to the test below.
  if (!slash && (!usedQuery || EvalIntConst(ConstInputs(k), condition, ScopeForNode(k, node), 0).ok)) return;
  // Anything but zero holds, whether integer or floating, so a condition worth 0.5 passes.
  if (v.AsFloat() == 0) ReportAt(k, kVXA0604, node);
}

}  // namespace vexa
