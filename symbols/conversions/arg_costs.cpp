/*
 * Prices the passing of one argument to one parameter and answers, separately, whether an implicit
 * conversion is refused. ArgumentCost asks for the built-in conversion first, with literal text
 * costed as its own type, and turns to user-defined conversions and the zero-constant rule only
 * when that gives kNoConversion. The refusal tests do not use that cost: they look at the kinds of
 * both types, the casts and constructors of a UDT, and sometimes the argument's own expression.
 * Both sides share the small classifiers here, which walk expression nodes recursively under depth
 * limits and read types and symbols through the Typer without changing them.
 */
#include "symbols/conversions/arg_costs.h"

#include <string>

#include "symbols/types/conversion_costs.h"
#include "symbols/members/member_lookup.h"
#include "symbols/conversions/text_casts.h"
#include "symbols/typer/typer_access.h"
#include "symbols/conversions/user_conversion_costs.h"

namespace vexa {

using namespace typer;

namespace {

constexpr int32_t kZeroPointerCost = 50000;
// These limits make the walks end whatever the tree holds. A constant is followed into its
// initialiser, so one that led back to itself would otherwise recurse without end.
constexpr int32_t kConstDepth = 32;
constexpr int32_t kTextDepth = 16;
constexpr int32_t kPartDepth = 64;
constexpr int32_t kCastSteps = 4095;

constexpr auto Builtin = BuiltinNumber;
constexpr auto IsPointer = IsPointerKind;
// Relies on the order of the builtin numbers, so a type added between kTyByte and kTyUlongint
// joins the range. The 128-bit integers are tested separately where they matter.
bool IsIntegerUpToUlongint(int b) { return b >= kTyByte && b <= kTyUlongint; }

int32_t ZeroOrNot(int64_t v) { return v == 0 ? kConstZero : kConstNonzero; }

bool IsOneOf(const std::string& s, std::initializer_list<const char*> names) {
  for (const char* n : names)
    if (s == n) return true;
  return false;
}

// The only child of parentheses, 0 when they hold several or none.
int32_t SingleParenChild(const Typer& t, int32_t node) {
  const ListHeader h = List(t, node);
  return h.count == 1 ? Item(t, h.start, 0) : 0;
}

// Whether the node's text (through parentheses and string-typed
// concatenations) has a part of the builtin text kind `kind`.
bool HasTextPart(Typer& t, int32_t node, int kind, int32_t depth) {
  if (depth > kPartDepth || !Valid(t, node)) return false;
  TypeTable& types = *t.types;
  if (Kind(t, node) == N_PAREN) {
    const int32_t child = SingleParenChild(t, node);
    return child != 0 && HasTextPart(t, child, kind, depth + 1);
  }
  int32_t ty = Plain(types, NodeType(*t.info, node));
  // An array is judged by its element type, but only when wstring is sought; for ustring an array
  // itself is compared and does not match.
  if (kind == kTyWstring && TypeKindOf(types, ty) == kTkArray) ty = TypeUnqualified(types, TypeBaseOf(types, ty));
  if (Builtin(types, ty) == kind) return true;
  if (TypeKindOf(types, ty) == kTkUdt) return UdtStringCastType(t, ty) == kind;
  if (Builtin(types, ty) == kTyString && Kind(t, node) == N_BINARY) {
    const BinaryRecord b = Binary(t, node);
    if (b.op == TK_AMP || b.op == TK_PLUS)
      return HasTextPart(t, b.left, kind, depth + 1) || HasTextPart(t, b.right, kind, depth + 1);
  }
  return false;
}

// Only a node without a type is opened as a concatenation, and one wide-only operand on either
// side is enough. A node that has a type must be a UDT, so a plain string operand answers false.
bool WideOnlyCast(Typer& t, int32_t node, int32_t depth) {
  if (depth > kPartDepth || !Valid(t, node)) return false;
  TypeTable& types = *t.types;
  const int32_t own = NodeType(*t.info, node);
  if (own == 0) {
    const BinaryRecord b = Binary(t, node);
    if (Kind(t, node) != N_BINARY || (b.op != TK_AMP && b.op != TK_PLUS)) return false;
    return WideOnlyCast(t, b.left, depth + 1) || WideOnlyCast(t, b.right, depth + 1);
  }
  const int32_t u = Plain(types, own);
  if (TypeKindOf(types, u) != kTkUdt) return false;
  bool wide = false, other = false;
  int32_t c = FindUdtMember(t, u, "cast");
  // Every cast of the UDT is visited through the same-name chain, because a later one may give
  // narrow text. Casts to wstring and integer answer true; casts to wstring and string answer
  // false, and casts to neither kind of text do not count.
  for (int32_t steps = 0; c != 0 && steps < kCastSteps; ++steps) {
    const Symbol* s = Sym(t, c);
    if (!s) break;
    const int b = Builtin(types, Plain(types, s->type));
    wide = wide || b == kTyWstring;
    other = other || b == kTyString || b == kTyZstring || b == kTyUstring;
    c = s->nextSameName;
  }
  return wide && !other;
}

bool IsFixedUstringBuffer(TypeTable& types, int32_t type) {
  const int32_t u = Plain(types, type);
  return TypeKindOf(types, u) == kTkArray && Builtin(types, TypeUnqualified(types, TypeBaseOf(types, u))) == kTyFixustr;
}

bool HasParent(TypeTable& types, int32_t type) { return TypeParentOf(types, TypeUnqualified(types, type)) != 0; }

bool PlainUdtWithoutCtorOrLet(Typer& t, int32_t type) {
  return IsPlainUdtWithout(*t.symbols, *t.types, *t.names, type, "__ctor", "let");
}

}  // namespace

// The returned kind must be checked before the value is used: the value means something only with
// kConstZero or kConstNonzero. A null `value` is allowed, and the result then goes to a local
// scratch variable.
int32_t ConstIntegerValue(Typer& t, int32_t node, int64_t* value, int32_t depth) {
  int64_t scratch = 0;
  int64_t& out = value ? *value : scratch;
  out = 0;
  if (depth > kConstDepth) return kConstUncertain;
  switch (Kind(t, node)) {
    case N_INT_LIT: {
      LiteralRecord lit;
      if (!LiteralAt(*t.tree, NodeAt(*t.tree, node).payload, lit)) return kConstNotConstant;
      out = static_cast<int64_t>(lit.intValue);
      return ZeroOrNot(out);
    }
    case N_IDENT: {
      const Symbol* s = Sym(t, NodeSymbol(*t.info, node));
      if (!s || s->kind != kDeclConst) return kConstNotConstant;
      // Without an initialiser to read, the constant's value is not known here. It is still a
      // constant, hence kConstUncertain and not kConstNotConstant.
      if (s->flags & kSymPredeclared) return kConstUncertain;
      const int32_t item = SymDeclNode(t, NodeSymbol(*t.info, node));
      if (Kind(t, item) != N_VAR_ITEM || Decl(t, item).b == 0) return kConstUncertain;
      return ConstIntegerValue(t, Decl(t, item).b, value, depth + 1);
    }
    case N_UNARY: {
      const UnaryRecord u = Unary(t, node);
      if (u.op != TK_PLUS && u.op != TK_MINUS) return kConstNotConstant;
      const int32_t r = ConstIntegerValue(t, u.operand, &out, depth + 1);
      // Negation leaves zero zero and nonzero nonzero, so the operand's kind is returned
      // unchanged. Subtracting as unsigned keeps the most negative value defined, as it wraps to
      // itself.
      if (u.op == TK_MINUS) out = static_cast<int64_t>(0ull - static_cast<uint64_t>(out));
      return r;
    }
    case N_BINARY: {
      const BinaryRecord b = Binary(t, node);
      int64_t l = 0, r = 0;
      const int32_t a = ConstIntegerValue(t, b.left, &l, depth + 1);
      const int32_t c = ConstIntegerValue(t, b.right, &r, depth + 1);
      // Not constant outweighs uncertain: one operand that is a variable settles the whole
      // expression, whatever the other is.
      if (a == kConstNotConstant || c == kConstNotConstant) return kConstNotConstant;
      if (a == kConstUncertain || c == kConstUncertain) return kConstUncertain;
      // The arithmetic is done unsigned so that overflow wraps instead of being undefined. For 3 -
      // 3 the result is 0 and the kind kConstZero, though neither operand is zero; operators other
      // than +, - and * give kConstUncertain.
      const uint64_t ul = static_cast<uint64_t>(l), ur = static_cast<uint64_t>(r);
      if (b.op == TK_PLUS) out = static_cast<int64_t>(ul + ur);
      else if (b.op == TK_MINUS) out = static_cast<int64_t>(ul - ur);
      else if (b.op == TK_STAR) out = static_cast<int64_t>(ul * ur);
      else return kConstUncertain;
      return ZeroOrNot(out);
    }
    case N_CALL: {
      const ListHeader h = List(t, node);
      const int32_t name = IdentName(t, h.head);
      if (name == 0) return kConstNotConstant;
      const std::string callee = LowerText(t, name);
      // The value is the second item here, after the type, so a zero cast to a pointer still
      // counts as a zero constant. The one-argument conversions below have it as their first item.
      if (h.count == 2 && IsOneOf(callee, {"cptr", "cast"}))
        return ConstIntegerValue(t, Item(t, h.start, 1), value, depth + 1);
      if (h.count == 1 && IsOneOf(callee, {"cbyte", "cubyte", "cshort", "cushort", "clng", "culng", "clngint",
                                           "culngint", "cint", "cuint"}))
        return ConstIntegerValue(t, Item(t, h.start, 0), value, depth + 1);
      return kConstNotConstant;
    }
    case N_PAREN: {
      const ListHeader h = List(t, node);
      if (h.count != 1) return kConstUncertain;
      return ConstIntegerValue(t, Item(t, h.start, 0), value, depth + 1);
    }
    default: return kConstNotConstant;
  }
}

// Acts only on an impossible cost, so it can open a conversion but never make a possible one
// dearer or cheaper. An enum meets a pointer whatever its value; a pointer meeting an integer,
// boolean or enum, or an integer meeting a pointer, needs an argument that is certainly zero.
// Uncertain constants keep the impossible cost.
int32_t ZeroConstantCost(Typer& t, int32_t arg, int32_t paramNode, int32_t source, int32_t target, int32_t cost) {
  if (cost <= kNoConversion - 1) return cost;
  TypeTable& types = *t.types;
  const int32_t s = Plain(types, source), tt = Plain(types, target);
  const bool byrefParam = Flags(t, paramNode) & NF_BYREF;
  if (TypeKindOf(types, s) == kTkEnum && IsPointer(types, tt)) return byrefParam ? cost : kZeroPointerCost;
  if (IsPointer(types, s)) {
    const int b = Builtin(types, tt);
    if (TypeKindOf(types, tt) == kTkEnum || IsIntegerUpToUlongint(b) || b == kTyBoolean || b == kTyInt128 ||
        b == kTyUint128)
      return ConstIntegerValue(t, arg, nullptr) == kConstZero ? kZeroPointerCost : cost;
    return cost;
  }
  // A ByRef pointer parameter is excluded even for a literal 0. An enum source has already been
  // answered above.
  if (IsPointer(types, tt) && !byrefParam && IsIntegerUpToUlongint(Builtin(types, s)))
    return ConstIntegerValue(t, arg, nullptr) == kConstZero ? kZeroPointerCost : cost;
  return cost;
}

// An unknown type on either side, given as 0, is impossible to cost and returns before any table
// is asked. Literal text changes only the built-in costing: the user-conversion step gets the
// original source type.
int32_t ArgumentCost(Typer& t, int32_t arg, int32_t paramNode, int32_t source, int32_t target, bool strict) {
  if (source == 0 || target == 0 || IsUncostableArgument(t, arg)) return kNoConversion;
  const int32_t c = ConversionCost(*t.types, LiteralTextCostType(t, arg, source, target), target, strict);
  if (c < kNoConversion) return c;
  return ZeroConstantCost(t, arg, paramNode, source, target, UserConversionCost(t, source, target, strict));
}

bool IsUncostableArgument(Typer& t, int32_t node) {
  if (Kind(t, node) != N_CALL) return false;
  TypeTable& types = *t.types;
  if (TypeIsCVaList(types, NodeType(*t.info, node))) return true;
  // A call that returns a dynamic array passes that array whole.
  const int32_t result = Plain(types, NodeType(*t.info, node));
  if (TypeKindOf(types, result) == kTkArray && TypeIsDynArray(types, result)) return true;
  const ListHeader h = List(t, node);
  // From here on, only a name with empty parentheses matters: if the name is an array, the node
  // stands for the whole array. With an index inside, it is an ordinary element and can be costed.
  if (h.count != 0) return false;
  int32_t ct = NodeType(*t.info, h.head);
  // The name itself may carry no type, in which case the type of the variable, parameter, field or
  // constant it names is used.
  if (ct == 0) {
    const Symbol* s = Sym(t, NodeSymbol(*t.info, h.head));
    if (s && (s->kind == kDeclVar || s->kind == kDeclParam || s->kind == kDeclField || s->kind == kDeclConst))
      ct = s->type;
  }
  return TypeKindOf(types, Plain(types, ct)) == kTkArray;
}

// One part that is not literal makes the whole answer 0, and otherwise one wide part makes it
// wide. Parentheses pass their child's answer through, including 3 for a number, while a number
// inside an N_STRCAT gives 0.
int32_t LiteralTextKind(Typer& t, int32_t node, int32_t depth) {
  if (depth > kTextDepth) return 0;
  switch (Kind(t, node)) {
    case N_INT_LIT: case N_FLOAT_LIT: return 3;
    case N_STRING_LIT: return (LiteralOfNode(*t.tree, node).byte2 & kLiteralWide) ? 2 : 1;
    case N_STRCAT: case N_PAREN: {
      const ListHeader h = List(t, node);
      if (Kind(t, node) == N_PAREN && h.count != 1) return 0;
      int32_t best = 0;
      for (int32_t i = 0; i < h.count; ++i) {
        const int32_t k = LiteralTextKind(t, Item(t, h.start, i), depth + 1);
        if (k == 0 || (k == 3 && Kind(t, node) == N_STRCAT)) return 0;
        if (k > best) best = k;
      }
      return best;
    }
    // A named constant counts as the literal it was declared with, so its initialiser is
    // classified in its place.
    case N_IDENT: {
      const Symbol* s = Sym(t, NodeSymbol(*t.info, node));
      const int32_t item = SymDeclNode(t, NodeSymbol(*t.info, node));
      if (!s || s->kind != kDeclConst || Kind(t, item) != N_VAR_ITEM) return 0;
      return LiteralTextKind(t, Decl(t, item).b, depth + 1);
    }
    case N_BINARY: {
      const BinaryRecord b = Binary(t, node);
      if (b.op != TK_AMP && b.op != TK_PLUS) return 0;
      const int32_t l = LiteralTextKind(t, b.left, depth + 1), r = LiteralTextKind(t, b.right, depth + 1);
      // Two numbers make no text, and + does not join a number to text, but & does: "a" & 1 gives
      // 1, "a" + 1 gives 0, and 1 & 2 gives 0.
      if (l == 0 || r == 0 || (l == 3 && r == 3)) return 0;
      if (b.op == TK_PLUS && (l == 3 || r == 3)) return 0;
      return l == 2 || r == 2 ? 2 : 1;
    }
    default: return 0;
  }
}

int32_t LiteralTextCostType(Typer& t, int32_t arg, int32_t type, int32_t paramType) {
  // Only text written as literals, passed to a text parameter, counts as
  // its own type. A number literal is told by its kind at once; for other
  // arguments the parameter's type is asked first, as most are no text and
  // telling so reads nothing of the argument.
  const uint16_t kind = Kind(t, arg);
  if (kind == N_INT_LIT || kind == N_FLOAT_LIT || !IsTextParameter(*t.types, paramType)) return type;
  const int32_t text = LiteralTextKind(t, arg);
  // Kinds 0 and 3 both keep the given type; 3 can still arrive here, through a named constant or
  // parentheses around a number.
  return text == 1 ? kTyZstring : text == 2 ? kTyWstring : type;
}

bool IsTextParameter(TypeTable& types, int32_t type) {
  int32_t u = Plain(types, type);
  const bool viaPointer = IsPointer(types, u);
  if (viaPointer) u = TypeUnqualified(types, TypeBaseOf(types, u));
  const int b = Builtin(types, u);
  if (b == kTyZstring || b == kTyWstring) return true;
  // A pointer counts only when it points to zstring or wstring, so a string ptr parameter is no
  // text parameter while a string one is.
  return !viaPointer && (b == kTyString || b == kTyUstring);
}

bool HasUstringPart(Typer& t, int32_t node) { return HasTextPart(t, node, kTyUstring, 0); }
bool HasWstringPart(Typer& t, int32_t node) { return HasTextPart(t, node, kTyWstring, 0); }

int32_t StringOrUstringType(Typer& t, int32_t node, int32_t type) {
  return Builtin(*t.types, TypeUnqualified(*t.types, type)) == kTyString && HasUstringPart(t, node) ? kTyUstring
                                                                                                      : type;
}

bool HasWideOnlyCast(Typer& t, int32_t node) { return WideOnlyCast(t, node, 0); }

// Only the first item is looked at: a list whose first slot holds node 0 counts as empty, even
// though its count is not 0.
bool IsEmptyTupleNode(Typer& t, int32_t node) {
  if (Kind(t, node) != N_TUPLE || !(Flags(t, node) & NF_QUALIFIED)) return false;
  const ListHeader h = List(t, node);
  return h.count == 0 || Item(t, h.start, 0) == 0;
}

bool TextCastIsPlainPointer(Typer& t, int32_t udt) {
  int32_t status = 1, kind = 0;
  const int32_t cast = ChooseStringCast(t, udt, 1, &status, &kind);
  return cast != 0 && status == 3 && (kind == 4 || kind == 6);
}

// Cases run by source: fixed ustring buffers, UDTs, pointers, then the rest, and each of the UDT
// and pointer blocks returns its own answer. False means only that no rule here refuses the
// conversion, not that a cost exists for it.
bool ImplicitConversionRefused(Typer& t, int32_t source, int32_t target, bool textDefault, int32_t arg) {
  TypeTable& types = *t.types;
  const int32_t s = Plain(types, source), tt = Plain(types, target);
  const bool pointerTarget = IsPointer(types, tt);
  const int tb = Builtin(types, tt);
  if (pointerTarget && IsFixedUstringBuffer(types, s)) return true;
  if (TypeKindOf(types, s) == kTkUdt) {
    const bool hasCasts = FindUdtMember(t, s, "cast") != 0;
    // Having casts of which none suits the scalar is a refusal; having no cast at all is left to
    // the tests further down.
    if (IsScalarType(types, tt) && hasCasts && BestScalarCast(t, s, tt, nullptr) == 0) return true;
    if (pointerTarget) {
      const int32_t check = PointerCastCheck(t, s, tt);
      if (check == 1) return true;
      // A result of -1 refuses by itself only for a UDT with a parent or casts. One with neither
      // is refused for pointer targets below.
      if (check == -1 && (HasParent(types, s) || hasCasts)) return true;
    }
    const int32_t textClass = tb == kTyString ? 1 : tb == kTyUstring ? 2 : tb == kTyWstring ? 3 : 0;
    if (textClass != 0) {
      // The status starts at 1, so the text target is accepted only if the UDT has a string cast
      // and the choice sets the status to 0.
      int32_t status = 1;
      ChooseStringCast(t, s, textClass, &status, nullptr);
      if (!HasStringCast(t, s) || status != 0) return true;
    }
    if (!HasParent(types, s) && !hasCasts) {
      if (pointerTarget || tb == kTyString) return true;
      if (tb == kTyZstring) return textDefault;
    }
    return false;
  }
  if (IsPointer(types, s)) {
    if (IsNumericType(types, tt)) {
      if (tb == kTySingle || tb == kTyDouble) return true;
      // An uncertain constant is let through here, whereas ZeroConstantCost demands a certain
      // zero. Floating-point targets were refused before this, even for a zero pointer.
      const int32_t v = ConstIntegerValue(t, arg, nullptr);
      return v == kConstNonzero || v == kConstNotConstant;
    }
    if (PlainUdtWithoutCtorOrLet(t, tt)) return true;
    if (tb == kTyZstring || (IsTextType(types, tt) && tb != kTyString)) return textDefault;
    return false;
  }
  const bool numeric = IsNumericType(types, s) || Builtin(types, s) == kTyBoolean;
  if (!numeric && IsTextType(types, s) && PlainUdtWithoutCtorOrLet(t, tt)) return true;
  // Only a bare name of a variable or parameter is refused; a literal, a named constant or a
  // larger numeric expression passes this test.
  if (numeric && pointerTarget && Kind(t, arg) == N_IDENT) {
    const uint8_t k = SymKind(t, NodeSymbol(*t.info, arg));
    if (k == kDeclVar || k == kDeclParam) return true;
  }
  return false;
}

bool ConstructorPathMissing(Typer& t, int32_t value, int32_t target, int32_t costSource, int32_t costTarget) {
  TypeTable& types = *t.types;
  if (value == target) return false;
  const int32_t tt = TypeUnqualified(types, target);
  // A target with a parent, a synthetic name or no constructor is not judged, and the answer is
  // false.
  if (TypeKindOf(types, tt) != kTkUdt || HasParent(types, tt) || IsSyntheticName(TypeNameView(t, tt)) ||
      FindUdtMember(t, tt, "__ctor") == 0)
    return false;
  const int32_t v = TypeUnqualified(types, value);
  const bool udtValue = TypeKindOf(types, v) == kTkUdt && !IsSyntheticName(TypeNameView(t, v)) &&
                        !HasParent(types, v) && FindUdtMember(t, v, "cast") == 0;
  if (!udtValue && !IsTextType(types, v) && !IsNumericType(types, v)) return false;
  // Both the built-in and the user-defined route must be impossible; either one with a cost means
  // there is a way in. The costs are taken for their own pair of types, which the caller may
  // choose apart from `value` and `target`.
  return ConversionCost(types, costSource, costTarget, false) >= kNoConversion &&
         UserConversionCost(t, costSource, costTarget, false) >= kNoConversion;
}

int32_t ParamTypeAt(Typer& t, int32_t proc, int32_t i) {
  const NodeList params = ParamNodesOf(t, ProcDeclNode(t, proc));
  // The sign is tested before the cast to size_t, which would turn a negative index into a huge
  // one.
  return i >= 0 && static_cast<size_t>(i) < params.size() ? ParamNodeType(t, params[static_cast<size_t>(i)]) : 0;
}

int32_t ParamCount(Typer& t, int32_t proc) {
  const int32_t d = ProcDeclNode(t, proc);
  // Keeping -1 apart from 0 lets callers tell a symbol without a procedure declaration from a
  // procedure that takes no parameters.
  return d == 0 ? -1 : static_cast<int32_t>(ParamNodesOf(t, d).size());
}

}  // namespace vexa
