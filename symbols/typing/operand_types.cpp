/*
 * Answers small questions about an operand or its type: what its address is typed as, whether a
 * comparison is derived, which overload a bare name means, and what a user type can be cast to or
 * built from. Most answers come from stripping a type down to its plain form and then walking a
 * chain of symbols, declarations or base types under a step limit. Two functions also leave
 * something behind: PickParameterlessOverload rebinds nodes to another symbol, and
 * CheckEnumValueMember reports a diagnostic. Type, node and symbol ids use 0 for none, and a
 * failed lookup usually ends in 0, false or the unchanged input.
 */
#include "symbols/typing/operand_types.h"

#include <string_view>

#include "src/base/diag_catalogue.h"
#include "src/base/diagnostics.h"
#include "src/base/source.h"
#include "src/parse/derive_set.h"
#include "src/parse/parser.h"
#include "symbols/typing/call_typing.h"
#include "symbols/conversions/user_conversion_costs.h"
#include "symbols/tables/symtab.h"
#include "symbols/typer/typer_access.h"

namespace vexa {

using namespace typer;

namespace {

// Step limits for the walks below, so that a cyclic or very long chain still ends; a walk that
// hits its limit goes on with what it has found so far.
constexpr int32_t kParenDepth = 15;
constexpr int32_t kLayerSteps = 63;
constexpr int32_t kBaseSteps = 31;
constexpr int32_t kParameterlessSteps = 256;
constexpr int32_t kCastSteps = 1000;

bool IsPointerType(TypeTable& types, int32_t type) {
  return TypeKindOf(types, TypeUnqualified(types, type)) == kTkPointer;
}

// An enum's constant has a kind of its own, kDeclEnumConst, and does not count here.
bool NamesConstant(Typer& t, int32_t node) {
  const uint16_t k = Kind(t, node);
  if (k != N_IDENT && k != N_MEMBER) return false;
  return SymKind(t, NodeSymbol(*t.info, node)) == kDeclConst;
}

// Only the last parameter is looked at, and one flagged NF_SINGLE_LINE counts like an ellipsis.
bool IsVariadicProc(Typer& t, int32_t proc) {
  const NodeList params = ParamNodesOf(t, ProcDeclNode(t, proc));
  return !params.empty() && (IsEllipsisParam(t, params.back()) || (Flags(t, params.back()) & NF_SINGLE_LINE));
}

// Pointers and enums pass either way; `builtinCounts` widens the rest from what IsScalarType
// accepts to any builtin kind.
bool YieldsScalarPointerOrEnum(Typer& t, int32_t cast, bool builtinCounts) {
  TypeTable& types = *t.types;
  const Symbol* s = Sym(t, cast);
  const int32_t r = s ? Plain(types, s->type) : 0;
  const uint8_t k = TypeKindOf(types, r);
  if (k == kTkPointer || k == kTkEnum) return true;
  return builtinCounts ? k == kTkBuiltin : IsScalarType(types, r);
}

}  // namespace

// Peels byref and typedef layers to reach the user type whose declaration holds the derive set.
// `depth` receives the number of layers peeled, even when the result is 0: a byref to a typedef of
// a user type gives 2.
int32_t DerivedTypeChain(Typer& t, int32_t type, int32_t* depth) {
  if (depth) *depth = 0;
  int32_t u = TypeUnqualified(*t.types, type);
  int32_t layers = 0;
  while (layers < kLayerSteps) {
    const uint8_t k = TypeKindOf(*t.types, u);
    if (k != kTkByref && k != kTkTypedef) break;
    u = TypeUnqualified(*t.types, TypeBaseOf(*t.types, u));
    ++layers;
  }
  if (depth) *depth = layers;
  if (TypeKindOf(*t.types, u) != kTkUdt) return 0;
  const int32_t decl = SymDeclNode(t, UdtSymbol(*t.symbols, *t.types, *t.names, u));
  if (Kind(t, decl) != N_TYPE) return 0;
  int32_t unused = 0;
  return LookupDerive(*t.tree, decl, unused);
}

// Both operands must have the same plain user type, and the derive set must hold the bit for the
// operator's group: equal for `=` and `<>`, order for the four others. `result` is written only on
// success.
bool DerivedCompareType(Typer& t, int32_t op, int32_t left, int32_t right, int32_t* result) {
  const bool equality = op == TK_EQ || op == TK_NE;
  const bool ordering = op == TK_LT || op == TK_LE || op == TK_GT || op == TK_GE;
  if (!equality && !ordering) return false;
  const int32_t l = Plain(*t.types, left), r = Plain(*t.types, right);
  if (l == 0 || l != r || TypeKindOf(*t.types, l) != kTkUdt) return false;
  const int32_t derive = DerivedTypeChain(t, l, nullptr);
  if (!(derive & (equality ? kDeriveSetEqual : kDeriveSetOrder))) return false;
  if (result) *result = kTyBoolean;
  return true;
}

int32_t AddressOfType(Typer& t, int32_t node, int32_t type) {
  if (type == 0) return 0;
  TypeTable& types = *t.types;
  // The address of a string literal, a concatenation node or a named constant is a zstring
  // pointer, not a pointer to a string. Parentheses are looked through, so `(("a"))` is typed like
  // `"a"`.
  if (TypeBuiltinOf(types, TypeUnqualified(types, type)) == kTyString && TypeKindOf(types, TypeUnqualified(types, type)) == kTkBuiltin) {
    int32_t n = node;
    for (int32_t steps = 0; steps < kParenDepth && Kind(t, n) == N_PAREN && List(t, n).count == 1; ++steps)
      n = Item(t, List(t, n).start, 0);
    const uint16_t k = Kind(t, n);
    if (k == N_STRING_LIT || k == N_STRCAT || NamesConstant(t, n)) return PointerTo(types, kTyZstring);
  }
  // A `this` already typed as a pointer is its own address; wrapping it again would add a level of
  // indirection.
  if (IsThisParameter(t, node) && IsPointerType(types, type)) return type;
  return PointerTo(types, StripByref(types, type));
}

// The counterpart of the `this` case in AddressOfType: used as a value, a pointer-typed `this`
// stands for what it points to.
int32_t ThisOperandType(Typer& t, int32_t node, int32_t type) {
  if (IsThisParameter(t, node) && IsPointerType(*t.types, type)) return TypeBaseOf(*t.types, TypeUnqualified(*t.types, type));
  return type;
}

bool IsProcValueCall(Typer& t, int32_t node, int32_t type) {
  if (Kind(t, node) != N_CALL) return false;
  int32_t u = TypeUnqualified(*t.types, type);
  // One pointer level is removed at most, so a pointer to a pointer to a procedure does not match.
  if (TypeKindOf(*t.types, u) == kTkPointer) u = TypeUnqualified(*t.types, TypeBaseOf(*t.types, u));
  return TypeKindOf(*t.types, u) == kTkProc;
}

// True means the error stands at this name, whether reported now or already pending; false means
// the node is not such a value.
bool CheckEnumValueMember(Typer& t, int32_t node, int32_t type) {
  if (TypeKindOf(*t.types, Plain(*t.types, type)) != kTkEnum) return false;
  // A constant named through its enum, `Colr.Red.x`, is named by the member.
  const bool qualified = Kind(t, node) == N_MEMBER;
  const int32_t named = qualified ? Binary(t, node).right : node;
  if (Kind(t, named) != N_IDENT) return false;
  int32_t symbol = NodeSymbol(*t.info, named);
  // The symbol may be bound to the member node instead of its right-hand name, so the whole node
  // is tried second.
  if (qualified && SymKind(t, symbol) != kDeclEnumConst) symbol = NodeSymbol(*t.info, node);
  const uint8_t k = SymKind(t, symbol);
  // An enum's constant is a value of it too: `Red.Green` names no member.
  if (k != kDeclEnumConst && (qualified || (k != kDeclVar && k != kDeclParam && k != kDeclField))) return false;
  const int row = kVXA0835;
  const int32_t at = Offset(t, named);
  // The same name may be checked more than once; a pending diagnostic with this row and start
  // offset keeps it to one message.
  for (const Diagnostic& d : t.diags->pending)
    if (d.row == row && d.range.start == at) return true;
  // Named as it is written there, as other names in messages are.
  std::string name = InternedText(*t.names, Sym(t, symbol)->name);
  if (t.diags->sourceTable) name = DeclaredSpelling(*t.diags->sourceTable, name, at);
  ReportDiag(*t.diags, row, SpanAt(at), name);
  return true;
}

bool IsGenericInstanceMethod(Typer& t, int32_t node) {
  const Symbol* s = Sym(t, NodeSymbol(*t.info, node));
  if (!s || s->kind != kDeclProc || !(s->flags & kSymGenericInstance)) return false;
  const Scope* sc = ScopeAt(*t.symbols, s->scope);
  return sc && sc->kind == kScopeType;
}

// Rebinds a bare name to the one overload that can be called without arguments. With `f(x)` and
// `f(y = 1)`, a plain `f` bound to the first moves to the second; if none or several qualify, the
// symbol stays as it was.
int32_t PickParameterlessOverload(Typer& t, int32_t symbol, int32_t node) {
  const uint16_t k = Kind(t, node);
  if ((k != N_IDENT && k != N_MEMBER) || (Flags(t, node) & NF_USED)) return symbol;
  const Symbol* head = Sym(t, symbol);
  if (!head || head->kind != kDeclProc || head->nextSameName == 0) return symbol;
  int32_t only = 0, qualifying = 0;
  int32_t s = symbol;
  for (int32_t steps = 0; s != 0 && steps < kParameterlessSteps; ++steps) {
    const Symbol* o = Sym(t, s);
    if (!o) break;
    const int32_t decl = ProcDeclNode(t, s);
    const uint16_t op = Decl(t, decl).op;
    // One overload that is neither a sub nor a function leaves the whole set alone.
    if (decl == 0 || (op != KW_SUB && op != KW_FUNCTION)) return symbol;
    bool callable = true;
    for (int32_t p : ParamNodesOf(t, decl))
      if (!ParamHasDefault(t, p) && !IsEllipsisParam(t, p) && !(Flags(t, p) & NF_SINGLE_LINE)) callable = false;
    if (callable) {
      ++qualifying;
      only = s;
    }
    s = o->nextSameName;
  }
  if (qualifying != 1 || only == symbol) return symbol;
  SetNodeSymbol(*t.info, node, only);
  // Both the member node and its right-hand name carry a symbol, and CheckEnumValueMember reads
  // both, so they must agree.
  if (k == N_MEMBER) SetNodeSymbol(*t.info, Binary(t, node).right, only);
  return only;
}

// The nearest type in the base chain that declares casts decides. On the type itself, every cast
// must yield a builtin, a pointer or an enum; casts found on a base give false, and no casts at
// all give true.
bool CastsOnlyToScalars(Typer& t, int32_t type) {
  TypeTable& types = *t.types;
  const int32_t u = Plain(types, type);
  if (TypeKindOf(types, u) != kTkUdt || IsSyntheticName(TypeNameView(t, u))) return false;
  int32_t cur = u;
  for (int32_t steps = 0; cur != 0 && steps < kBaseSteps; ++steps) {
    const int32_t casts = FindUdtMember(t, cur, "cast");
    if (casts != 0) {
      if (cur != u) return false;
      int32_t c = casts;
      for (int32_t n = 0; c != 0 && n < kCastSteps; ++n) {
        const Symbol* s = Sym(t, c);
        if (!s || !YieldsScalarPointerOrEnum(t, c, true)) return false;
        c = s->nextSameName;
      }
      return true;
    }
    const int32_t parent = TypeUnqualified(types, TypeParentOf(types, cur));
    // A type that is its own parent would otherwise be visited until the step limit.
    if (parent == cur) break;
    cur = parent;
  }
  return true;
}

// Judges by the shape of the constructors and does not compare `value` with their parameter types;
// it is used only for the derivation test at the end.
bool CanConstructFrom(Typer& t, int32_t value, int32_t target) {
  TypeTable& types = *t.types;
  const int32_t tt = TypeUnqualified(types, target);
  const std::string_view name = TypeNameView(t, tt);
  if (name.empty()) return true;
  // Names of these forms are not judged, and the answer is a permissive true.
  if (name[0] == '(' || name[0] == '$' || name.find('<') != std::string_view::npos) return true;
  int32_t c = FindUdtMember(t, tt, "__ctor");
  for (int32_t n = 0; c != 0 && n < kCastSteps; ++n) {
    const Symbol* s = Sym(t, c);
    if (!s) break;
    if (IsVariadicProc(t, c)) return true;
    const NodeList params = ParamNodesOf(t, ProcDeclNode(t, c));
    if (!params.empty()) {
      int32_t withoutDefault = 0;
      for (int32_t p : params) withoutDefault += ParamHasDefault(t, p) ? 0 : 1;
      // One argument must be enough, and the first parameter must not be the target type itself,
      // which rules out copy constructors. `(a, b = 0)` has one parameter without a default and
      // passes; `(a, b)` has two and does not.
      if (withoutDefault <= 1 && Plain(types, ParamNodeType(t, params[0])) != tt) return true;
    }
    c = s->nextSameName;
  }
  return TypeDerivationDepth(types, value, tt) >= 0;
}

// True needs at least one user type in the list, so an empty list or one of builtins alone gives
// false. Anything besides builtins, pointers and user types with a cast, an enum for instance,
// also gives false.
bool ScalarCastsAvailable(Typer& t, const std::vector<int32_t>& list) {
  TypeTable& types = *t.types;
  bool udt = false;
  for (int32_t ty : list) {
    const int32_t u = Plain(types, ty);
    const uint8_t k = TypeKindOf(types, u);
    if (k == kTkBuiltin || k == kTkPointer) continue;
    if (k != kTkUdt) return false;
    const int32_t casts = FindUdtMember(t, u, "cast");
    const Symbol* first = Sym(t, casts);
    if (!first) return false;
    // A single cast must return by value and yield a pointer, enum or scalar; with several casts,
    // their results are not examined here.
    if (first->nextSameName == 0) {
      const int32_t decl = ProcDeclNode(t, casts);
      if (decl == 0 || (Decl(t, decl).declFlags & kModByrefResult) || !YieldsScalarPointerOrEnum(t, casts, false))
        return false;
    }
    udt = true;
  }
  return udt;
}

// Only the member form counts: the same property named without a qualifier gives false.
bool IsFlaggedPropertyMember(Typer& t, int32_t node, int32_t symbol) {
  if (Kind(t, node) != N_MEMBER) return false;
  const int32_t decl = ProcDeclNode(t, symbol);
  return decl != 0 && Decl(t, decl).op == KW_PROPERTY && (Flags(t, decl) & NF_BYREF);
}

}  // namespace vexa
