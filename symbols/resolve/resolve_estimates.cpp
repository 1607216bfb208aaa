// Type estimates made during name resolution, before the typing pass: a
// cheap, conservative guess that is either the exact type or 0. The statement
// walk uses it for `for each` variables written without a type (through the
// iterator protocol) and generic calls use it to deduce type arguments.
#include "src/lexer/tokens.h"
#include "src/parse/parser.h"
#include "symbols/types/conversion_costs.h"
#include "symbols/constants/literal_kinds.h"
#include "symbols/resolve/resolve.h"
#include "symbols/resolve/resolve_util.h"

namespace vexa {

using namespace resolve;

namespace {

// At most one byref layer goes, then the qualifiers, so that two estimates of the same plain type
// can be compared by id, as the overload match in EstimateCall does.
int32_t ByrefRemoved(Resolver& r, int32_t type) {
  if (TypeKindOf(*r.types, type) == kTkByref) type = TypeBaseOf(*r.types, type);
  return TypeUnqualified(*r.types, type);
}

// One pointer level is removed, so a member reached through a pointer is found like one reached
// through a value. With a pointer to a pointer the inner pointer stays, and FindMember then
// answers 0.
int32_t WithoutRefAndPointer(Resolver& r, int32_t type) {
  type = ByrefRemoved(r, type);
  if (TypeKindOf(*r.types, type) == kTkPointer) type = TypeUnqualified(*r.types, TypeBaseOf(*r.types, type));
  return type;
}

// The width of pointers takes part in the choice, so one literal can get different types on 32-bit
// and 64-bit targets. A literal kind without a builtin type gives 0.
int32_t LiteralEstimate(Resolver& r, int32_t node, bool floating) {
  if (!StoreIs(r, node, 3)) return 0;
  int32_t p = NodeAt(*r.tree, node).payload;
  LiteralRecord lit;
  if (!LiteralAt(*r.tree, p, lit)) return 0;
  uint8_t kind = IntLiteralKind(lit.byte1, lit.radix, lit.intValue, floating, r.types->layout.pointerBits == 64, lit.word2);
  int b = LiteralKindBuiltin(kind);
  return b ? BuiltinTy(b) : 0;
}

// A procedure symbol with no further overloads.
bool IsSingleProc(Resolver& r, int32_t symbol) {
  const Symbol* s = SymbolAt(*r.symbols, symbol);
  return s && s->kind == kDeclProc && s->nextSameName == 0;
}

// Declared ahead because Estimate and EstimateCall call each other; both pass `depth + 1` on, so
// nested expressions share one recursion limit.
int32_t Estimate(Resolver& r, int32_t node, int32_t scope, int32_t depth);

int32_t EstimateCall(Resolver& r, int32_t node, int32_t scope, int32_t depth) {
  int32_t first = 0, written = 0;
  // With type arguments, a type already recorded on the call node is taken as it is; if none is
  // recorded the callee is examined like that of any other call.
  if (CallTypeArgs(*r.tree, node, first, written))
    if (int32_t known = NodeType(*r.info, node)) return known;
  ListHeader h = List(r, node);
  int32_t callee = h.head;
  int32_t procSym = 0;
  if (Kind(r, callee) == N_MEMBER) {
    BinaryRecord m = Binary(r, callee);
    int32_t memberName = Lower(r, IdentName(r, m.right));
    if (memberName == 0) return 0;
    // Only a plain identifier can name a namespace here; any other left side leaves `base` null
    // and is estimated as a value below.
    const Symbol* base = Kind(r, m.left) == N_IDENT
                             ? SymbolAt(*r.symbols, LookupName(*r.symbols, scope, Lower(r, IdentName(r, m.left))))
                             : nullptr;
    if (base && base->kind == kDeclNamespace) {
      procSym = LookupInScope(*r.symbols, base->memberScope, memberName);
    } else {
      int32_t type = WithoutRefAndPointer(r, Estimate(r, m.left, scope, depth + 1));
      std::string name = Text(r, memberName);
      // Climbs from the value's type through its `base` fields until a type declares the name. The
      // first match decides: an overloaded method there gives 0 even if a type further up has a
      // single one. The level limit ends the walk should the `base` chain be circular.
      for (int32_t level = 0; type != 0 && level < 15; ++level) {
        int32_t found = FindMember(r, type, name);
        if (found != 0) {
          const Symbol* f = Sym(r, found);
          return f->kind == kDeclProc && f->nextSameName == 0 && f->type != 0 ? ByrefRemoved(r, f->type) : 0;
        }
        const Symbol* b = SymbolAt(*r.symbols, FindMember(r, type, "base"));
        if (!b || b->kind != kDeclField || b->type == 0) return 0;
        type = ByrefRemoved(r, b->type);
      }
      return 0;
    }
  } else if (Kind(r, callee) == N_IDENT) {
    procSym = LookupName(*r.symbols, scope, Lower(r, IdentName(r, callee)));
    const Symbol* v = SymbolAt(*r.symbols, procSym);
    // A variable or parameter used as a callee is an array access: `a(1)` on an array of double
    // gives double. Variables of other types give 0.
    if (v && (v->kind == kDeclVar || v->kind == kDeclParam)) {
      int32_t t = ByrefRemoved(r, v->type);
      return TypeKindOf(*r.types, t) == kTkArray ? TypeUnqualified(*r.types, TypeBaseOf(*r.types, t)) : 0;
    }
    struct Conversion {
      const char* name;
      int builtin;
    };
    static constexpr Conversion kConversions[] = {
        {"cbyte", kTyByte},       {"cubyte", kTyUbyte},   {"cshort", kTyShort},     {"cushort", kTyUshort},
        {"clng", kTyLong},        {"culng", kTyUlong},    {"cint", kTyInteger},     {"cuint", kTyUinteger},
        {"clngint", kTyLongint},  {"culngint", kTyUlongint}, {"csng", kTySingle},  {"cdbl", kTyDouble},
        {"cbool", kTyBoolean},
    };
    std::string name = LowerText(r, IdentName(r, callee));
    // The conversion names are tested before `procSym` is used, so with arguments they win over a
    // procedure of the same name, while a variable of that name has already returned above.
    if (h.count > 0) {
      for (const Conversion& c : kConversions)
        if (name == c.name) return BuiltinTy(c.builtin);
      if (name == "cast") {
        int32_t first = Item(r, h.start, 0);
        return Kind(r, first) == N_TYPEREF ? ResolveTypeRef(r, first, scope) : 0;
      }
    }
  } else {
    return 0;
  }
  const Symbol* p = SymbolAt(*r.symbols, procSym);
  if (!p || p->kind != kDeclProc) return 0;
  // Without overloads the result type is certain, so the arguments are not looked at.
  if (p->nextSameName == 0) return p->type ? ByrefRemoved(r, p->type) : 0;
  if (h.count == 0) return 0;
  // Estimating the argument can resolve a `cast` type and so move the symbol records; `p` must not
  // be read from here on.
  int32_t arg = Estimate(r, Item(r, h.start, 0), scope, depth + 1);
  if (arg == 0) return 0;
  // An overload is accepted only when its first parameter and its result both have exactly the
  // argument's type. For an integer argument, (integer) to string is passed over and (integer) to
  // integer gives integer; with no such overload the answer is 0.
  int32_t o = procSym;
  for (int32_t steps = 0; o != 0 && steps < 4095; ++steps) {
    // Resolving a parameter's type may instantiate types, which moves the
    // symbol records: what is needed of the overload is taken first.
    const Symbol* os = Sym(r, o);
    const int32_t home = os->scope, result = os->type, next = os->nextSameName;
    os = nullptr;
    int32_t decl = SymDeclNode(r, o);
    if (Kind(r, decl) == N_PROC) {
      DeclRecord d = Decl(r, decl);
      int32_t first = 0;
      for (int32_t i = 0; i < d.count && first == 0; ++i)
        if (Kind(r, Item(r, d.start, i)) == N_PARAM) first = Item(r, d.start, i);
      // The parameter's type name is resolved in the scope that declares the overload, as it may
      // mean something else at the call.
      int32_t pt = first ? TypeUnqualified(*r.types, ResolveTypeRef(r, Decl(r, first).a, home)) : 0;
      int32_t rt = ByrefRemoved(r, result);
      if (pt != 0 && pt == arg && rt == arg) return rt;
    }
    o = next;
  }
  return 0;
}

// 0 means "unknown" and makes the enclosing estimate 0 in nearly every case, so a caller never
// receives a partly guessed type.
int32_t Estimate(Resolver& r, int32_t node, int32_t scope, int32_t depth) {
  if (depth > 64) return 0;
  // Parentheses are peeled in a loop and so use up no depth. A parenthesised list of more than one
  // item stays as it is and ends in the default case.
  for (int32_t steps = 0; steps < 64 && Kind(r, node) == N_PAREN && List(r, node).count == 1; ++steps)
    node = Item(r, List(r, node).start, 0);
  switch (Kind(r, node)) {
    case N_INT_LIT: return LiteralEstimate(r, node, false);
    case N_FLOAT_LIT: return LiteralEstimate(r, node, true);
    case N_STRING_LIT: return BuiltinTy(kTyString);
    case N_IDENT: {
      int32_t S = LookupName(*r.symbols, scope, Lower(r, IdentName(r, node)));
      const Symbol* s = SymbolAt(*r.symbols, S);
      if (!s) return 0;
      if (s->kind == kDeclVar || s->kind == kDeclParam || s->kind == kDeclField) {
        // Unlike ByrefRemoved, this keeps the qualifiers, so the address of a qualified variable
        // becomes a pointer to the qualified type.
        if (s->type != 0) return TypeKindOf(*r.types, s->type) == kTkByref ? TypeBaseOf(*r.types, s->type) : s->type;
        int32_t item = SymDeclNode(r, S);
        // Only a variable without a written type is estimated from its initialiser. The lower
        // depth limit stops initialisers that refer to each other in a circle.
        if (s->kind != kDeclVar || Kind(r, item) != N_VAR_ITEM || Decl(r, item).a != 0 || depth >= 8) return 0;
        // Names in the initialiser belong to the scope of the declaration, not to that of the use,
        // which may shadow them.
        int32_t itemScope = NodeScope(*r.info, item);
        return Estimate(r, Decl(r, item).b, itemScope != 0 ? itemScope : s->scope, depth + 1);
      }
      if (s->kind == kDeclConst) {
        if (s->flags & kSymPredeclared) return BuiltinTy(kTyBoolean);
        return TypeKindOf(*r.types, s->type) == kTkPointer ? s->type : 0;
      }
      return 0;
    }
    case N_UNARY: {
      if (!HasUnary(r, node)) return 0;
      UnaryRecord u = UnaryOfNode(*r.tree, node);
      int b = TypeBuiltinOf(*r.types, ByrefRemoved(r, Estimate(r, u.operand, scope, depth + 1)));
      if (u.op == TK_PLUS || u.op == TK_MINUS) {
        // The range test relies on the order of the builtin type numbers from kTyByte to
        // kTyUlongint. Negating a byte, for example, gives integer.
        if (b >= kTyByte && b <= kTyUlongint) return BuiltinTy(kTyInteger);
        if (b == kTySingle || b == kTyDouble) return BuiltinTy(b);
        if (b == kTyInt128 || b == kTyUint128) return BuiltinTy(kTyInt128);
        return 0;
      }
      if (u.op == KW_NOT) {
        // `Not` on a single or double gives integer, whereas plus and minus keep the floating
        // type.
        if ((b >= kTyByte && b <= kTyInteger) || b == kTyLongint || b == kTySingle || b == kTyDouble)
          return BuiltinTy(kTyInteger);
        if (b == kTyUinteger || b == kTyUlongint) return BuiltinTy(kTyUinteger);
        if (b == kTyBoolean || b == kTyInt128 || b == kTyUint128) return BuiltinTy(b);
      }
      return 0;
    }
    case N_BINARY: {
      BinaryRecord b = Binary(r, node);
      int32_t left = Estimate(r, b.left, scope, depth + 1);
      // The right side is skipped when the left is unknown, since the result would be 0 anyway.
      int32_t right = left ? Estimate(r, b.right, scope, depth + 1) : 0;
      return left && right ? BinaryResultType(*r.types, b.op, left, right) : 0;
    }
    case N_CALL: return EstimateCall(r, node, scope, depth);
    case N_INDEX: {
      int32_t t = ByrefRemoved(r, Estimate(r, List(r, node).head, scope, depth + 1));
      uint8_t k = TypeKindOf(*r.types, t);
      if (k == kTkPointer || k == kTkArray) return TypeUnqualified(*r.types, TypeBaseOf(*r.types, t));
      if (k == kTkUdt) {
        // An indexed user type takes the type of its `[]` member.
        const Symbol* m = SymbolAt(*r.symbols, FindMember(r, t, "[]"));
        return m ? ByrefRemoved(r, m->type) : 0;
      }
      return 0;
    }
    case N_MEMBER: {
      BinaryRecord m = Binary(r, node);
      if (Kind(r, m.right) != N_IDENT) return 0;
      int32_t base = WithoutRefAndPointer(r, Estimate(r, m.left, scope, depth + 1));
      const Symbol* f = SymbolAt(*r.symbols, FindMember(r, base, LowerText(r, IdentName(r, m.right))));
      return f && f->kind == kDeclField && f->type ? ByrefRemoved(r, f->type) : 0;
    }
    case N_DEREF: {
      int32_t t = TypeUnqualified(*r.types, Estimate(r, UnaryOperand(r, node), scope, depth + 1));
      return TypeKindOf(*r.types, t) == kTkPointer ? TypeUnqualified(*r.types, TypeBaseOf(*r.types, t)) : 0;
    }
    case N_ADDROF: {
      int32_t operand = UnaryOperand(r, node);
      if (Kind(r, operand) == N_IDENT) {
        int32_t S = LookupName(*r.symbols, scope, Lower(r, IdentName(r, operand)));
        if (SymKind(r, S) == kDeclProc) {
          int32_t decl = SymDeclNode(r, S);
          bool generic = Kind(r, decl) == N_PROC && (Decl(r, decl).declFlags & kModGeneric);
          // An overloaded or generic procedure has no single pointer type, so its address is left
          // unknown.
          return IsSingleProc(r, S) && !generic ? ProcPtrTypeOfName(r, operand, scope) : 0;
        }
      }
      int32_t t = Estimate(r, operand, scope, depth + 1);
      return t ? PointerTo(*r.types, t) : 0;
    }
    case N_CLOSURE: return NodeType(*r.info, node);
    default: return 0;
  }
}

}  // namespace

int32_t InferExprType(Resolver& r, int32_t node, int32_t scope) { return Estimate(r, node, scope, 0); }

// Looks through a byref and qualifiers but not through a pointer, which callers remove first. The
// name may be in any case; a type that is not a named user type gives 0.
int32_t FindMember(Resolver& r, int32_t type, const std::string& name) {
  if (TypeKindOf(*r.types, type) == kTkByref) type = TypeBaseOf(*r.types, type);
  type = TypeUnqualified(*r.types, type);
  if (TypeKindOf(*r.types, type) != kTkUdt || TypeNameOf(*r.types, type) == 0) return 0;
  const Symbol* s = SymbolAt(*r.symbols, TypeSymbolOfType(r, type));
  if (!s || s->memberScope == 0) return 0;
  return LookupInScope(*r.symbols, s->memberScope, LowerOf(r, name));
}

// Follows two lookups: the type of the collection's `getiterator`, then the type of `value` in
// that iterator. If `getiterator` yields a type whose `value` is a double, the loop variable is a
// double. The type is returned as declared, with any byref or qualifiers, and 0 means the protocol
// is not met.
int32_t ResolveForEach(Resolver& r, int32_t collectionType, int32_t) {
  const Symbol* it = SymbolAt(*r.symbols, FindMember(r, collectionType, "getiterator"));
  if (!it || it->type == 0) return 0;
  const Symbol* value = SymbolAt(*r.symbols, FindMember(r, it->type, "value"));
  return value ? value->type : 0;
}

}  // namespace vexa
