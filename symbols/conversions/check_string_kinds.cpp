// What kind of string an expression is beyond its static type: a `string`
// concatenation may hold a ustring or wstring part, and an expression may be
// a constant string or number that the compiler folds. Also the check of
// string( n, x ) and wstring( n, x ), whose x must be a code or a string of
// the built-in's own width.
#include <string>
#include <vector>

#include "src/base/diag_ids.h"
#include "src/base/types.h"
#include "src/lexer/tokens.h"
#include "src/parse/ast.h"
#include "src/parse/parser.h"
#include "symbols/checker/checker.h"
#include "symbols/conversions/conversion_checks.h"
#include "symbols/tables/symtab.h"

namespace vexa {

namespace {

// Walks expression trees through parentheses, '+', '&' and a few built-in calls to find what the
// static type hides. The tests for constant strings and constant numbers call each other and share
// a depth limit, past which the answer is "not constant"; the search for wide parts uses its own
// stack and a budget instead. DescribeNonVarLenString turns the answers into a phrase for a
// message, empty when there is nothing to object to, and CheckStringFillCall uses the wide-part
// search to report a fill of the wrong width.
constexpr uint8_t kEscapedLiteral = 1;

// The outputs are written only when the answer is true. A '+' between numbers passes as well, so
// IsWideStringExpr asks for a string type first.
bool IsConcat(Checker& k, int32_t node, int32_t* left = nullptr, int32_t* right = nullptr) {
  if (KindOf(k, node) != N_BINARY) return false;
  uint16_t op = 0;
  const int32_t l = NodeBinaryLeft(k, node, &op);
  if (op != TK_PLUS && op != TK_AMP) return false;
  if (left) *left = l;
  if (right) *right = NodeBinaryRight(k, node);
  return true;
}

uint16_t BinaryOp(Checker& k, int32_t node) {
  uint16_t op = 0;
  NodeBinaryLeft(k, node, &op);
  return op;
}

// A call of a built-in: the callee is an identifier that resolved to nothing.
bool IsBuiltinCall(Checker& k, int32_t node, std::string_view name) {
  if (KindOf(k, node) != N_CALL) return false;
  const int32_t head = ListHead(k, node);
  return KindOf(k, head) == N_IDENT && SymOf(k, head) == 0 && IdentIs(k, head, name);
}

// Falls back from the type on the node to the declared type of the symbol, and reduces a
// fixed-length string to its base type.
int32_t ConstBuiltin(Checker& k, int32_t ident) {
  if (const int32_t b = BuiltinKindOfNode(k, ident)) return b;
  const int32_t t = StripByref(k, SymTypeOf(k, SymOf(k, ident)));
  if (const int32_t base = FixedStringBase(*k.types, t)) return BuiltinOf(k, base);
  return BuiltinOf(k, t);
}

// Declared ahead because the two walks need each other: '&' and chr take constant numbers inside
// strings, asc and len take constant strings inside numbers.
bool IsConstantAt(Checker& k, int32_t node, int32_t depth);

bool IsConstStringAt(Checker& k, int32_t node, int32_t depth) {
  for (; depth <= kCheckNesting; ++depth) {
    const int32_t n = UnwrapParens(k, node);
    if (n == 0) return false;
    switch (KindOf(k, n)) {
      case N_BINARY: {
        const uint16_t op = BinaryOp(k, n);
        const int32_t l = NodeBinaryLeft(k, n), r = NodeBinaryRight(k, n);
        if (op == TK_PLUS) {
          // With '+' both sides must be constant strings. The left side recurses and the right
          // side continues in the loop, so one step of depth is used either way.
          if (!IsConstStringAt(k, l, depth + 1)) return false;
          node = r;
          continue;
        }
        if (op != TK_AMP) return false;
        // '&' converts its operands, so numbers are accepted on both sides: "a" & 1 is a constant
        // string, "a" + 1 is not.
        if (!IsConstStringAt(k, l, depth + 1) && !IsConstantAt(k, l, depth + 1)) return false;
        return IsConstStringAt(k, r, depth + 1) || IsConstantAt(k, r, depth + 1);
      }
      case N_STRING_LIT:
      case N_STRCAT: return true;
      case N_IDENT: {
        const int32_t s = SymOf(k, n);
        // Tested before the symbol's kind, since a function-name symbol counts as a constant
        // string without being a declared constant.
        if (SymFlagsOf(k, s) & kSymFunctionName) return true;
        if (SymKindOf(k, s) != kDeclConst) return false;
        const int32_t b = ConstBuiltin(k, n);
        return b == kTyString || b == kTyZstring;
      }
      case N_CALL: {
        const int32_t count = ListCount(k, n);
        if (count < 1) return false;
        if (IsBuiltinCall(k, n, "chr")) {
          // One argument that is not constant keeps the whole call from being folded.
          for (int32_t i = 0; i < count; ++i)
            if (!IsConstantAt(k, ListItem(k, n, i), depth + 1)) return false;
          return true;
        }
        if (IsBuiltinCall(k, n, "str")) return count == 1 && IsConstantAt(k, ListItem(k, n, 0), depth + 1);
        if (IsBuiltinCall(k, n, "iif")) {
          // The condition and both branches must be constant; the last branch is judged by the
          // next turn of the loop.
          if (count != 3 || !IsConstantAt(k, ListItem(k, n, 0), depth + 1) ||
              !IsConstStringAt(k, ListItem(k, n, 1), depth + 1))
            return false;
          node = ListItem(k, n, 2);
          continue;
        }
        return false;
      }
      default: return false;
    }
  }
  return false;
}

bool IsConstantAt(Checker& k, int32_t node, int32_t depth) {
  for (; depth <= kCheckNesting; ++depth) {
    const int32_t n = UnwrapParens(k, node);
    if (n == 0) return false;
    switch (KindOf(k, n)) {
      case N_INT_LIT:
      case N_FLOAT_LIT: return true;
      case N_IDENT: {
        if (SymKindOf(k, SymOf(k, n)) != kDeclConst) return false;
        const int32_t b = ConstBuiltin(k, n);
        return (b >= 1 && b <= 14) || b >= 19;
      }
      case N_UNARY: {
        uint16_t op = 0;
        const int32_t operand = NodeUnaryOperand(k, n, &op);
        if (op != TK_PLUS && op != TK_MINUS && op != KW_NOT) return false;
        node = operand;
        continue;
      }
      case N_BINARY:
        // '&' yields a string even from two numbers, so it is no constant number; such an
        // expression belongs to IsConstStringAt.
        if (BinaryOp(k, n) == TK_AMP || !IsConstantAt(k, NodeBinaryLeft(k, n), depth + 1)) return false;
        node = NodeBinaryRight(k, n);
        continue;
      case N_CALL:
        // The argument is tested as a string, so len of a number is not taken as constant here.
        if ((IsBuiltinCall(k, n, "asc") || IsBuiltinCall(k, n, "len")) && ListCount(k, n) == 1)
          return IsConstStringAt(k, ListItem(k, n, 0), depth + 1);
        return false;
      default: return false;
    }
  }
  return false;
}

bool IsStringLiteral(Checker& k, int32_t node) { return KindOf(k, node) == N_STRING_LIT; }

}  // namespace

// Answers one of two questions: with wstring false, whether a ustring or fixed ustring takes part;
// with it true, whether a wstring does. A concatenation typed string that joins a string and a
// ustring is true for the first and false for the second.
bool IsWideStringExpr(Checker& k, int32_t node, bool wstring) {
  // Any part of a string concatenation decides; an explicit stack keeps
  // long chains of '&' off the call stack.
  // The first node is judged before the stack is made: most are no
  // concatenation and need none.
  int64_t budget = 4 * static_cast<int64_t>(NodeCount(*k.tree)) + 64;
  --budget;
  const int32_t top = UnwrapParens(k, node);
  if (top == 0) return false;
  const int32_t topKind = BuiltinKindOfNode(k, top);
  if (!wstring && (topKind == kTyUstring || topKind == kTyFixustr)) return true;
  if (topKind != kTyString) return wstring && topKind == kTyWstring;
  int32_t topLeft = 0, topRight = 0;
  if (!IsConcat(k, top, &topLeft, &topRight)) return false;
  // The right part goes in first, so the left one is popped first and the parts are judged in
  // reading order.
  std::vector<int32_t> pending{topRight, topLeft};
  // Running out of budget ends the search with false, the same answer as finding no wide part.
  while (!pending.empty() && --budget > 0) {
    const int32_t n = UnwrapParens(k, pending.back());
    pending.pop_back();
    if (n == 0) continue;
    const int32_t b = BuiltinKindOfNode(k, n);
    if (!wstring && (b == kTyUstring || b == kTyFixustr)) return true;
    // Only a part typed string can hide something wider, so parts of other types are judged by
    // their own type and not taken apart.
    if (b != kTyString) {
      if (wstring && b == kTyWstring) return true;
      continue;
    }
    int32_t l = 0, r = 0;
    if (!IsConcat(k, n, &l, &r)) continue;
    pending.push_back(r);
    pending.push_back(l);
  }
  return false;
}

bool IsConstantExpr(Checker& k, int32_t node) { return IsConstantAt(k, node, 0); }

bool IsConstStringExpr(Checker& k, int32_t node) { return IsConstStringAt(k, node, 0); }

std::string DescribeNonVarLenString(Checker& k, int32_t node) {
  // Must come before the type is looked at: a constant typed string would otherwise reach the
  // kTyString case and pass as variable-length.
  if (IsConstStringExpr(k, node)) return "a constant, which the classic compiler folds to a literal";
  const int32_t type = TypeOfNode(k, node);
  if (type == 0) return "";
  const int32_t t = StripByref(k, type);
  if (TypeKindAt(k, t) == kTkUdt) {
    const int32_t sym = UdtTypeSymbol(k, t);
    // A type that has a parent or no name, symbol or member scope cannot be judged by the cast
    // lookup below, so nothing is claimed about it.
    if (TypeParentOf(*k.types, t) != 0 || TypeNameOf(*k.types, t) == 0 || sym == 0 || SymMemberScope(k, sym) == 0)
      return "";
    int32_t cast = FindTypeMember(k, t, "cast");
    // Walks the overloads of the cast operator, and one that gives string or zstring is enough to
    // raise no objection.
    for (int32_t steps = 0; cast != 0 && steps < kCheckOverloadSteps; ++steps, cast = SymNextOverload(k, cast)) {
      const int b = BuiltinOf(k, StripByref(k, SymTypeOf(k, cast)));
      if (b == kTyString || b == kTyZstring) return "";
    }
    return "a type with no 'operator cast' to STRING";
  }
  if (FixedStringBase(*k.types, t) != 0) return "a fixed-length string";
  switch (BuiltinOf(k, t)) {
    // A concatenation has the static type string even with a ustring in it, so the parts have to
    // be searched.
    case kTyString: return IsWideStringExpr(k, node, false) ? "a USTRING concatenation" : "";
    case kTyZstring: return "a zstring";
    case kTyUstring:
    case kTyFixustr: return "a ustring";
    default: return "not a string";
  }
}

// Handles just the two-argument built-ins; the name must be unbound, so a procedure of the program
// called string or wstring is left alone.
void CheckStringFillCall(Checker& k, int32_t call) {
  const CallFacts f = CallFactsOf(k, call);
  if (f.argc != 2 || !f.unboundIdent || (f.word != kWordString && f.word != kWordWstring) || KindOf(k, call) != N_CALL)
    return;
  const bool narrow = f.word == kWordString;
  const int32_t x = UnwrapParens(k, ListItem(k, call, 1));
  if (x == 0) return;
  if (IsStringLiteral(k, x)) {
    // An escaped literal is accepted without a look at its width.
    if (LiteralOfNode(*k.tree, x).stringKind == kEscapedLiteral) return;
  } else {
    const int32_t t = StripByref(k, TypeOfNode(k, x));
    // An unknown type gives no ground for a report, and a record may convert through an operator
    // of its own.
    if (t == 0 || TypeKindAt(k, t) == kTkUdt) return;
  }
  const bool ustring = IsWideStringExpr(k, x, false), wide = IsWideStringExpr(k, x, true);
  const int32_t b = BuiltinKindOfNode(k, x);
  const bool narrowText = b == kTyString || b == kTyZstring || b == kTyFixstr;
  // Matters for wstring alone: a literal is not wide enough, nor is narrow text without a wide
  // part. A character code is no text and passes, so wstring( 3, 65 ) is accepted and wstring( 3,
  // "a" ) is reported.
  const bool wideEnough = !IsStringLiteral(k, x) && !(narrowText && !ustring && !wide);
  std::string what;
  // A ustring is refused by both built-ins, so it is tested first; a concatenation that also holds
  // a wstring is then named after its ustring part.
  if (ustring) what = "a ustring";
  else if (narrow && wide) what = "a wide string";
  else if (!narrow && !wideEnough) what = "a narrow string";
  else return;
  ReportAt(k, kVXA0832, x, narrow ? "string" : "wstring", narrow ? "narrow" : "wide", what);
}

}  // namespace vexa
