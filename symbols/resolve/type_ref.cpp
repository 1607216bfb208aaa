// Written types to type ids: keyword, named, qualified, pointer, procedure,
// tuple, span, typeof and unsigned references, fixed-length strings, the
// types of parameters and array variables, namespace and type paths, and
// the type predicates the declaration walk asks. Every operation may run
// again on the same node once more declarations are known; a result of 0
// (or a layer over 0) means "not settled yet".
#include <algorithm>

#include "src/base/types.h"
#include "src/lexer/tokens.h"
#include "src/parse/parser.h"
#include "symbols/constants/const_eval.h"
#include "symbols/constants/const_fold.h"
#include "symbols/linkage/mangle.h"
#include "symbols/resolve/resolve.h"
#include "symbols/resolve/resolve_util.h"
#include "symbols/slices/slice_calls.h"

namespace vexa {

using namespace resolve;

namespace {

// Bounds the walk up the scope parents in HiddenImportedType, so that a chain that never reaches
// scope 0 still ends.
constexpr int32_t kScopeWalkLimit = 65536;

struct KeywordType {
  uint16_t keyword;
  int builtin;
};

// The order of the entries carries no meaning, since KeywordTypeTable spreads them by keyword. A
// keyword must lie between kFirstKeywordKind and kLastKeywordKind: the table is built at compile
// time, and an index outside its array stops the build.
constexpr KeywordType kKeywordTypes[] = {
    {KW_ANY, kTyAny},         {KW_UBYTE, kTyUbyte},       {KW_BOOLEAN, kTyBoolean}, {KW_UINTEGER, kTyUinteger},
    {KW_BYTE, kTyByte},       {KW_ULONG, kTyUlong},       {KW_DOUBLE, kTyDouble},   {KW_ULONGINT, kTyUlongint},
    {KW_INTEGER, kTyInteger}, {KW_USHORT, kTyUshort},     {KW_LONG, kTyLong},       {KW_USTRING, kTyUstring},
    {KW_LONGINT, kTyLongint}, {KW_WSTRING, kTyWstring},   {KW_SHORT, kTyShort},     {KW_ZSTRING, kTyZstring},
    {KW_SINGLE, kTySingle},   {KW_STRING, kTyString},
};

struct SizedName {
  const char* name;
  int builtin;
};

// Names are in lower case because SizedTypeNumber lowers its argument before it compares. No entry
// may use 0, which is that function's answer for an unknown name.
constexpr SizedName kSizedNames[] = {
    {"int8", 2},   {"uint8", 3},   {"int16", 4},    {"uint16", 5},   {"int32", 6},    {"uint32", 7},
    {"int64", 10}, {"uint64", 11}, {"int128", 23},  {"uint128", 24}, {"float32", 12}, {"float64", 13},
};

// Asked for every type reference, most of which name no keyword type: a
// table by keyword answers at once where a search of the list would read
// all of it.
struct KeywordTypeTable {
  // Slots that no entry fills stay 0, which KeywordBuiltin hands on as "no builtin type" and
  // ResolveTypeRef reads as false.
  int builtin[kLastKeywordKind - kFirstKeywordKind + 1] = {};
  constexpr KeywordTypeTable() {
    for (const KeywordType& k : kKeywordTypes) builtin[k.keyword - kFirstKeywordKind] = k.builtin;
  }
};
constexpr KeywordTypeTable kKeywordTypeTable;

// The operator of a type reference can be a token outside the keyword range, such as TK_LPAREN, so
// the range is tested before the table is indexed.
int KeywordBuiltin(uint16_t keyword) {
  if (keyword < kFirstKeywordKind || keyword > kLastKeywordKind) return 0;
  return kKeywordTypeTable.builtin[keyword - kFirstKeywordKind];
}

// In line: every type reference ends here, and most carry no const, which
// the flag test tells at once.
[[gnu::always_inline]] inline int32_t WithConst(Resolver& r, int32_t node, int32_t type) {
  // Type 0 passes through bare: a const layer over it would make an unsettled type look settled to
  // callers that test for 0.
  if (type != 0 && (Flags(r, node) & NF_CONST_TYPE)) return TypeQualified(*r.types, type, kTfConst);
  return type;
}

// Takes off one byref layer, so that TypeOf on something held by reference gives the type referred
// to.
int32_t StripByref(Resolver& r, int32_t type) {
  return TypeKindOf(*r.types, type) == kTkByref ? TypeBaseOf(*r.types, type) : type;
}

// Empty pieces are kept: "a..b" gives "a", "" and "b", and an empty text gives one empty piece.
// The path walks below rely on this to turn down a malformed path, as they return 0 at an empty
// part.
std::vector<std::string> SplitDots(const std::string& text) {
  std::vector<std::string> parts;
  size_t from = 0;
  for (;;) {
    size_t dot = text.find('.', from);
    parts.push_back(text.substr(from, dot == std::string::npos ? std::string::npos : dot - from));
    if (dot == std::string::npos) break;
    from = dot + 1;
  }
  return parts;
}

// Fixed-length strings, const and recording: the last steps of keyword,
// typeof, unsigned and named references.
int32_t FinishTypeRef(Resolver& r, int32_t node, const DeclRecord& d, int32_t R, int32_t scope) {
  // d.c is the length expression. When it is not constant yet, or lies outside 1 to INT32_MAX, R
  // stays the plain string type and no error is raised here. A STRING with length 20 becomes a
  // one-dimensional array type of kTyFixstr with count 20.
  if (d.c != 0 && R != 0 &&
      (d.op == KW_STRING || d.op == KW_USTRING || d.op == KW_WSTRING || d.op == KW_ZSTRING)) {
    int64_t n = 0;
    ConstValue v = EvalIntConst(ConstInputOf(r, r.intWidth), d.c, scope, 0);
    if (v.ok) n = static_cast<int64_t>(v.lo);
    if (v.ok && n > 0 && n <= INT32_MAX) {
      // STRING and USTRING change to a separate fixed-length builtin, while WSTRING and ZSTRING
      // keep the builtin of their keyword as the element.
      int base = d.op == KW_STRING ? kTyFixstr : d.op == KW_USTRING ? kTyFixustr : KeywordBuiltin(d.op);
      R = InternArrayType(*r.types, BuiltinTy(base), 1, static_cast<int32_t>(n), nullptr);
    }
  }
  // Const goes on after the array type is made, so it covers the whole fixed-length string and not
  // its element. The node then records the same id the caller receives, 0 included.
  R = WithConst(r, node, R);
  SetNodeType(*r.info, node, R);
  return R;
}

// The procedure type an earlier resolution of `node` made with its result
// open and `params` parameters, 0 when none.
int32_t OpenProcTypeOf(Resolver& r, int32_t node, int32_t params) {
  // Undoes the layers ResolveProcTypeRef put on: const, then the pointer, then the procedure type,
  // whose base is its result. A base of 0 means the result is still open. The parameter count must
  // match because the caller writes parameter types into the found type by index.
  const int32_t pointer = TypeUnqualified(*r.types, NodeType(*r.info, node));
  if (TypeKindOf(*r.types, pointer) != kTkPointer) return 0;
  const int32_t proc = TypeBaseOf(*r.types, pointer);
  if (TypeKindOf(*r.types, proc) != kTkProc || TypeBaseOf(*r.types, proc) != 0) return 0;
  return TypeParamCount(*r.types, proc) == params ? proc : 0;
}

int32_t ResolveProcTypeRef(Resolver& r, int32_t node, const DeclRecord& d, int32_t scope) {
  // No written result means a void result, which is settled. A written result that resolves to 0
  // is open, and the tests of d.a further down keep the two cases apart.
  int32_t result = d.a != 0 ? ResolveTypeRefAt(r, d.a, scope) : BuiltinTy(kTyVoid);
  if ((d.declFlags & kModByrefResult) && result != 0) result = ByrefTo(*r.types, result);
  std::vector<int32_t> slots;
  bool cVariadic = false, lastVariadic = false, missing = false;
  for (int32_t i = 0; i < d.count; ++i) {
    int32_t p = Item(r, d.start, i);
    if (Kind(r, p) != N_PARAM) continue;
    DeclRecord pd = Decl(r, p);
    // A bare ellipsis adds no slot; it only sets the flag passed on with the type. OpenProcTypeOf
    // is therefore given the number of slots, not d.count.
    if (pd.op == TK_ELLIPSIS) {
      cVariadic = true;
      continue;
    }
    if (pd.b != 0) ResolveIdentifier(r, pd.b, scope);
    int32_t slot = ProcTypeParamType(r, p, scope);
    // The 0 is still pushed, so that later parameters keep their positions, and `missing` brings
    // the node back through pendingProcTypes.
    if (slot == 0) missing = true;
    slots.push_back(slot);
    // Overwritten at each parameter that fills a slot, so that in the end it tells only of the
    // last one.
    lastVariadic = (Flags(r, p) & NF_VARIADIC) != 0;
  }
  // A result not known yet is settled on this type alone: two types that
  // share everything else may get different results. The node keeps the
  // one type made for it however often it is resolved (a typedef is
  // resolved again until its type stays), so what took it is settled too.
  const bool pascal = (d.declFlags & kModPascal) != 0;
  int32_t P = 0;
  if (result == 0 && d.a != 0) {
    P = OpenProcTypeOf(r, node, static_cast<int32_t>(slots.size()));
    // Only types known by now are written. A slot that is 0 in this pass leaves in place whatever
    // an earlier pass stored there.
    for (size_t i = 0; P != 0 && i < slots.size(); ++i)
      if (slots[i] != 0) SetProcParamType(*r.types, P, static_cast<int32_t>(i), slots[i]);
    if (P == 0) P = NewProcType(*r.types, result, slots, cVariadic, pascal, lastVariadic);
  } else {
    // With the result known, equal signatures share one interned type, even when a parameter is
    // still 0.
    P = InternProcType(*r.types, result, slots, cVariadic, pascal, lastVariadic);
  }
  int32_t R = PointerTo(*r.types, P);
  // Queued when a parameter or the result is open. The entry keeps the scope beside the node,
  // because the written names must be looked up again from the same place.
  if (missing || (result == 0 && d.a != 0)) r.pendingProcTypes.push_back({node, scope, P});
  R = WithConst(r, node, R);
  SetNodeType(*r.info, node, R);
  return R;
}

int32_t ResolveTupleTypeRef(Resolver& r, int32_t node, const DeclRecord& d, int32_t scope) {
  std::vector<int32_t> members;
  for (int32_t i = 0; i < d.count; ++i) {
    int32_t t = ResolveTypeRefAt(r, Item(r, d.start, i), scope);
    // One unsettled member leaves the whole tuple unsettled. Nothing is recorded on the node, and
    // a later pass starts again from the first member.
    if (t == 0) return 0;
    members.push_back(t);
  }
  int32_t type = TupleTypeSymbol(*r.symbols, *r.types, *r.interner, members, Offset(r, node));
  if (type == 0) return 0;
  // Registration needs the id made just above, so it follows the symbol and comes before the node
  // receives the type.
  RegisterTupleType(*r.types, *r.interner, type, members);
  SetNodeType(*r.info, node, type);
  return type;
}

int32_t ResolveTypeofRef(Resolver& r, int32_t node, const DeclRecord& d, int32_t scope) {
  int32_t T = 0;
  // The operand is tried as a written type, then as a tuple in type form, then as a string
  // literal. The two helpers fill T only when they return true. Any other operand is an
  // expression: its names are resolved here, and T stays 0 unless the plain name below supplies a
  // type.
  if (d.b != 0) {
    if (Kind(r, d.b) == N_TYPEREF) {
      T = StripByref(r, ResolveTypeRefAt(r, d.b, scope));
    } else if (!TypeFormTupleType(r, d.b, scope, T) && !StringLiteralType(r, d.b, T)) {
      ResolveIdentifier(r, d.b, scope);
      RebindMemberCallee(r, d.b, scope);
      T = 0;
    }
  }
  // A plain name is looked up even after the operand was handled, and a typed symbol replaces the
  // T found above.
  int32_t plain = Lower(r, static_cast<int32_t>(d.extra2));
  if (plain != 0) {
    int32_t S = LookupName(*r.symbols, scope, plain);
    if (Symbol* s = SymbolAt(*r.symbols, S)) {
      SetNodeSymbol(*r.info, node, S);
      if (s->type != 0) {
        T = StripByref(r, s->type);
      } else if (s->kind == kDeclVar) {
        // A variable without a type yet may still get one from its initializer: either the type
        // already on that node or, for the address of a procedure, the one ProcAddressType works
        // out.
        int32_t item = SymDeclNode(r, S);
        int32_t init = Kind(r, item) == N_VAR_ITEM ? Decl(r, item).b : 0;
        if (init != 0) {
          int32_t found = NodeType(*r.info, init);
          if (found == 0) found = ProcAddressType(r, init, scope);
          if (found != 0) {
            // The variable itself is settled too, so later uses agree with this TypeOf. It keeps
            // the full type, while T loses a byref layer.
            Sym(r, S)->type = found;
            T = StripByref(r, found);
          }
        }
      }
    }
  }
  // An operand that is neither a type nor an expression (TypeOf(f(0 0)),
  // TypeOf( ), TYPEOF alone) names no type: the parser passes over it in
  // silence, and the variable it declared reached the lowering untyped.
  if (d.b == 0 && plain == 0 && r.typeofUnreadNodes.insert(node).second) Report(r, kVXA0400, Offset(r, node));
  // A bare ZSTRING or WSTRING becomes a one-dimensional array type with count 1. This precedes
  // FinishTypeRef, which adds const over the array. Its length step does not apply here, as d.op
  // is KW_TYPEOF.
  if (T == BuiltinTy(kTyZstring) || T == BuiltinTy(kTyWstring)) T = InternArrayType(*r.types, T, 1, 1, nullptr);
  return FinishTypeRef(r, node, d, T, scope);
}

// An imported module's interface declares the types its public types lay
// out, private ones too; only its own declarations may name those.
bool HiddenImportedType(Resolver& r, int32_t symbol, int32_t useScope) {
  SymbolTable& t = *r.symbols;
  const Symbol* s = SymbolAt(t, symbol);
  // Only imported symbols without the public flag can be hidden. Namespaces are exempt, so a
  // qualified path may still pass through them.
  if (!s || !(s->flags & kSymImported) || (s->flags & kSymModulePublic) || s->kind == kDeclNamespace) return false;
  for (int32_t scope = useScope, steps = 0; scope != 0 && steps < kScopeWalkLimit; ++steps) {
    const Scope* sc = ScopeAt(t, scope);
    if (!sc) break;
    // A use inside a scope owned by an imported module counts as that module's own declarations,
    // and the name stays visible there.
    if (sc->owner != 0 && IsImportedModuleSymbol(t, sc->owner)) return false;
    scope = sc->parent;
  }
  return true;
}

// The qualified walk of a named type; `blame` is cleared when a component
// named something that is neither a type nor a namespace.
int32_t QualifiedTypeSymbol(Resolver& r, const DeclRecord& d, int32_t scope, int32_t name, bool& record) {
  SymbolTable& t = *r.symbols;
  std::string q = Text(r, static_cast<int32_t>(d.qualifier));
  int32_t current = scope;
  std::vector<std::string> parts;
  // A leading dot starts the walk at the enclosing module scope: ".A.B" gives the parts A and B
  // from there. A lone dot leaves no parts, so the name itself is looked up in the module scope.
  if (!q.empty() && q[0] == '.') {
    current = EnclosingModuleScope(r, scope);
    q = q.substr(1);
    if (!q.empty()) parts = SplitDots(q);
  } else if (q.empty()) {
    current = EnclosingModuleScope(r, scope);
  } else {
    parts = SplitDots(q);
  }
  // Only a walk that begins at the scope of use searches outward for its first component. A
  // leading dot written directly in the module scope counts as well, since both scopes are then
  // the same.
  bool first = !parts.empty() && current == scope;
  for (size_t i = 0; i < parts.size(); ++i) {
    if (parts[i].empty()) return 0;
    int32_t comp = LowerOf(r, parts[i]);
    int32_t S = 0;
    if (i == 0 && first) {
      S = LookupName(t, current, comp);
      const Symbol* s = SymbolAt(t, S);
      // A field can hide the namespace or type meant, as in a record with the field `gfx As
      // gfx.Image`. If the field sits in the starting scope, any symbol of that name further out
      // replaces it. If it was found further out, only a module namespace does.
      if (s && s->kind == kDeclField) {
        if (s->scope == current) {
          if (int32_t o = LookupName(t, ScopeParent(r, current), comp)) S = o;
        } else {
          int32_t o = LookupName(t, ScopeParent(r, s->scope), comp);
          if (o != 0 && IsModuleNamespaceSymbol(r, o)) S = o;
        }
      } else if (s && s->kind == kDeclProc) {
        int32_t o = LookupName(t, ScopeParent(r, s->scope), comp);
        uint8_t k = SymKind(r, o);
        if (k == kDeclNamespace || k == kDeclType) S = o;
      }
    } else {
      // Later components never search outward. A type in the scope itself wins, then one reached
      // through a using, and last a namespace of that name.
      S = LookupInScopeAs(t, current, comp, true);
      if (S == 0) S = LookupViaUsingAs(t, current, comp, true, 0);
      if (S == 0) {
        int32_t ns = LookupInScope(t, current, comp);
        if (SymKind(r, ns) == kDeclNamespace) S = ns;
      }
    }
    const Symbol* s = SymbolAt(t, S);
    if (!s) return 0;
    if (s->kind != kDeclType && s->kind != kDeclNamespace) {
      record = false;
      return 0;
    }
    // Nothing can be looked up inside a symbol without a member scope. `record` stays true, so the
    // caller still notes the reference as unresolved.
    if (s->memberScope == 0) return 0;
    current = s->memberScope;
  }
  int32_t S = LookupInScopeAs(t, current, name, true);
  if (S == 0) S = LookupViaUsingAs(t, current, name, true, 0);
  // The type lookups may pass over an enum, so the plain lookup is asked last, and its answer is
  // taken only when it is an enum.
  if (S == 0) {
    int32_t e = LookupInScope(t, current, name);
    if (SymKind(r, e) == kDeclEnum) S = e;
  }
  if (HiddenImportedType(r, S, scope)) {
    // Noted, so that the report names the module that keeps it.
    t.importedUses.push_back(S);
    return 0;
  }
  return S;
}

// Called when a type is wanted but the name may have found a value. The test relies on the value
// kinds lying together from kDeclVar to kDeclField in the kind enumeration. The nearest enum of
// that name outward wins; without one the value symbol is kept, and the caller decides about it.
int32_t PreferEnumInTypeContext(Resolver& r, int32_t scope, int32_t name, int32_t S) {
  uint8_t k = SymKind(r, S);
  if (k < kDeclVar || k > kDeclField) return S;
  for (int32_t steps = 0; scope != 0 && steps < 65536; ++steps) {
    int32_t e = LookupInScope(*r.symbols, scope, name);
    if (SymKind(r, e) == kDeclEnum) return e;
    scope = ScopeParent(r, scope);
  }
  return S;
}

int32_t ResolveNamedTypeRef(Resolver& r, int32_t node, const DeclRecord& d, int32_t scope) {
  SymbolTable& t = *r.symbols;
  const int32_t name = Lower(r, static_cast<int32_t>(d.name));
  int32_t R = 0;
  // These names are builtin only while nothing declares them, so a declaration in the program
  // takes precedence.
  if (d.qualifier == 0 && LookupNameAs(t, scope, name, true) == 0) {
    std::string lower = Text(r, name);
    if (lower == "cva_list") R = BuiltinTy(kTyCvaList);
    else if (lower == "__vxa_int128") R = BuiltinTy(kTyInt128);
    else if (lower == "__vxa_uint128") R = BuiltinTy(kTyUint128);
  }
  // Bound names are searched from the end, so the latest binding of a name wins over earlier ones.
  // This comes before the symbol lookup, and a bound name therefore never reaches the declared
  // types or the unresolved list.
  for (size_t i = r.boundNames.size(); i-- > 0;) {
    if (r.boundNames[i] == name && i < r.boundTypes.size()) {
      int32_t B = WithConst(r, node, r.boundTypes[i]);
      SetNodeType(*r.info, node, B);
      return B;
    }
  }
  int32_t S = 0;
  bool typeParam = false, record = true;
  if (d.qualifier == 0) {
    // Inside a generic's own declaration the name has no type to give. S stays 0, and `typeParam`
    // keeps the reference off the unresolved list.
    if (IsGenericParamName(r, scope, name)) typeParam = true;
    else S = PreferEnumInTypeContext(r, scope, name, LookupTypeNameAtUse(r, scope, name, node));
  } else {
    S = QualifiedTypeSymbol(r, d, scope, name, record);
  }
  const std::string_view lower = InternedView(*r.interner, name);
  uint8_t sk = SymKind(r, S);
  // A type, typedef or enum named "span" in the program hides the builtin one, while "__vxa_span"
  // reaches the builtin in either case. Exactly one type argument is required. An unsettled
  // element returns 0 with nothing recorded, so a later pass can try again.
  if (d.qualifier == 0 && d.count == 1 && (lower == "span" || lower == "__vxa_span") &&
      (lower == "__vxa_span" || (sk != kDeclType && sk != kDeclTypedef && sk != kDeclEnum))) {
    int32_t E = ResolveTypeRefAt(r, Item(r, d.start, 0), scope);
    if (E == 0) return 0;
    int32_t span = SpanTypeOf(t, *r.types, *r.interner, E, Offset(r, node));
    span = WithConst(r, node, span);
    SetNodeType(*r.info, node, span);
    return span;
  }
  if (S != 0) CheckTypeArgCount(r, node, S, d.count);
  if (d.count > 0) {
    // A result of 0 means no instance was made, and the reference then goes on below like one
    // without arguments.
    if (int32_t inst = InstantiateGeneric(r, node, scope, S)) {
      // The node keeps no symbol (it names an instance, not the generic), so
      // a later reader that spells the name again, as a module's interface
      // does, looks it up from here: the usings in force are found only so.
      if (NodeScope(*r.info, node) == 0) SetNodeScope(*r.info, node, scope);
      inst = WithConst(r, node, inst);
      SetNodeType(*r.info, node, inst);
      return inst;
    }
  }
  if (S == 0) {
    // An undeclared cva_list or 128-bit name is the builtin type, not an
    // unknown name.
    if (!typeParam && record && R == 0) RecordUnresolvedTypeRef(r, node, scope);
    return FinishTypeRef(r, node, d, R, scope);
  }
  if (SymKind(r, S) == kDeclProc) {
    // The insert succeeds once per node, so resolving it again does not repeat the error. The node
    // keeps the procedure's symbol, but its type is forced to 0.
    if (r.procNotTypeNodes.insert(node).second) {
      std::string shown = Text(r, static_cast<int32_t>(d.name));
      if (d.qualifier != 0) shown = Text(r, static_cast<int32_t>(d.qualifier)) + "." + shown;
      Report(r, kVXA0997, Offset(r, node), shown);
    }
    SetNodeSymbol(*r.info, node, S);
    SetNodeType(*r.info, node, 0);
    return 0;
  }
  // A namespace (a module's included) or a constant names no type: it is
  // reported as a type not declared, where a build used to stop at the
  // variable left without one.
  if (SymKind(r, S) == kDeclNamespace || SymKind(r, S) == kDeclConst) {
    if (!typeParam && record && R == 0) RecordUnresolvedTypeRef(r, node, scope);
    return FinishTypeRef(r, node, d, R, scope);
  }
  // A variable or parameter names its type for a type reference only once
  // it has one: `Dim i As i` (the variable being declared) names no type,
  // and is reported as such instead of leaving the declaration untyped. So
  // does a field's, 'part As Part' where the record Part is not declared.
  if (const Symbol* v = Sym(r, S);
      (v->kind == kDeclVar || v->kind == kDeclParam || v->kind == kDeclField) && v->type == 0) {
    if (!typeParam && record && R == 0) RecordUnresolvedTypeRef(r, node, scope);
    return FinishTypeRef(r, node, d, R, scope);
  }
  CheckTypeAboveDeclaration(r, node, S, scope);
  SetNodeSymbol(*r.info, node, S);
  Symbol* s = Sym(r, S);
  // A type of kind kTkTypedef is only a placeholder for a target not settled yet. Any other
  // nonzero type can be used at once.
  if (s->type != 0 && TypeKindOf(*r.types, s->type) != kTkTypedef) {
    R = s->type;
  } else {
    R = 0;
    int32_t decl = SymDeclNode(r, S);
    // For a typedef from the builtin source the declaration node is itself the type reference. It
    // is resolved in the typedef's own scope, since names at the place of use could mean something
    // else.
    if (s->kind == kDeclTypedef && r.sources && IsBuiltinOffset(*r.sources, s->declOffset) && Kind(r, decl) == N_TYPEREF) {
      int32_t target = ResolveTypeRefAt(r, decl, s->scope);
      // Fetched again because the nested resolution can add symbols, after which the earlier
      // pointer need not hold.
      s = Sym(r, S);
      if (target != 0 && TypeKindOf(*r.types, target) != kTkTypedef) {
        s->type = target;
        R = target;
      }
    }
    if (R == 0 && ResolveTypedefNow(r, S)) R = Sym(r, S)->type;
  }
  return FinishTypeRef(r, node, d, R, scope);
}

}  // namespace

// Case is folded for A to Z only, whatever the locale: "Int32" becomes "int32" and gives 6. An
// unknown name gives 0.
int SizedTypeNumber(const std::string& name) {
  std::string lower = name;
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return c >= 'A' && c <= 'Z' ? c + 32 : c; });
  for (const SizedName& s : kSizedNames)
    if (lower == s.name) return s.builtin;
  return 0;
}

int32_t ResolveTypeRef(Resolver& r, int32_t node, int32_t scope) {
  if (Kind(r, node) != N_TYPEREF || !HasDecl(r, node)) return 0;
  ++r.stats->typeRefs;
  DeclRecord d = Decl(r, node);
  uint16_t flags = Flags(r, node);
  // The flag tests come first because pointer and procedure references are told by their flags,
  // not by their operator. A pointer to an unsettled type is still built and recorded, as a layer
  // over 0, and the next pass replaces it.
  if (flags & NF_PTR) {
    int32_t T = ResolveTypeRefAt(r, d.a, scope);
    int32_t R = WithConst(r, node, PointerTo(*r.types, T));
    SetNodeType(*r.info, node, R);
    return R;
  }
  if (flags & NF_PROC_TYPE) return ResolveProcTypeRef(r, node, d, scope);
  if (d.op == TK_LPAREN) return ResolveTupleTypeRef(r, node, d, scope);
  if (int b = KeywordBuiltin(d.op)) return FinishTypeRef(r, node, d, BuiltinTy(b), scope);
  if (d.op == KW_TYPEOF) return ResolveTypeofRef(r, node, d, scope);
  // Here the name stands for a type whose unsigned form is wanted, such as an alias of an integer
  // type. An unknown or untyped name gives 0 and is not reported here; a type without an unsigned
  // form also gives 0.
  if (d.op == KW_UNSIGNED) {
    int32_t S = LookupNameAs(*r.symbols, scope, Lower(r, static_cast<int32_t>(d.name)), true);
    if (S == 0) return 0;
    SetNodeSymbol(*r.info, node, S);
    const Symbol* s = Sym(r, S);
    if (s->type == 0) return 0;
    return FinishTypeRef(r, node, d, UnsignedCounterpart(r, s->type), scope);
  }
  return ResolveNamedTypeRef(r, node, d, scope);
}

int32_t ResolveTypeRefAt(Resolver& r, int32_t node, int32_t scope) {
  if (node == 0) return 0;
  // The context node is saved and put back because type references nest: after an inner one is
  // done, lookups must again be tied to the outer one. Callers should come through here and not
  // through ResolveTypeRef, which leaves the context as it is.
  int32_t saved = r.symbols->contextNode;
  r.symbols->contextNode = node;
  int32_t t = ResolveTypeRef(r, node, scope);
  r.symbols->contextNode = saved;
  return t;
}

namespace {

// In line: every parameter without BYREF, BYVAL or an array asks, and the
// answer is a few reads of the type's record.
[[gnu::always_inline]] inline bool IsByrefByDefault(Resolver& r, int32_t type, bool forward) {
  // Const is dropped first, so a const record is judged like a plain one. `forward` lets a record
  // that is only declared so far count too: ProcTypeParamType asks for that, ResolveParamType does
  // not.
  int32_t u = TypeUnqualified(*r.types, type);
  uint8_t k = TypeKindOf(*r.types, u);
  if (k == kTkUdt || (forward && k == kTkForward)) return true;
  int b = TypeBuiltinOf(*r.types, u);
  return k == kTkBuiltin && (b == kTyString || b == kTyZstring || b == kTyWstring || b == kTyUstring);
}

// For a parameter, declFlags holds the number of array dimensions, not modifier bits.
int32_t ParamDims(Resolver& r, int32_t param) { return static_cast<int32_t>(Decl(r, param).declFlags); }

}  // namespace

int32_t ProcTypeParamType(Resolver& r, int32_t param, int32_t scope) {
  DeclRecord d = Decl(r, param);
  int32_t T = ResolveTypeRefAt(r, d.a, scope);
  uint16_t f = Flags(r, param);
  if ((f & (NF_BYREF | NF_ARRAY | NF_POST)) || T == 0) {
    // The array case comes before BYREF, so an array parameter marked BYREF still gets one
    // reference layer, over the dynamic array type.
    if ((f & NF_ARRAY) && T != 0) return ByrefTo(*r.types, DynArrayType(*r.types, T, ParamDims(r, param)));
    if (f & NF_BYREF) return ByrefTo(*r.types, T);
    return T;
  }
  if (IsByrefByDefault(r, T, true)) {
    // The default is written into the tree, where later readers of the parameter find it. A second
    // pass then takes the explicit BYREF branch above and reaches the same type.
    OrNodeFlags(*r.tree, param, NF_BYREF);
    return ByrefTo(*r.types, T);
  }
  return T;
}

int32_t ResolveParamType(Resolver& r, int32_t param, int32_t scope) {
  DeclRecord d = Decl(r, param);
  int32_t T = ResolveTypeRefAt(r, d.a, scope);
  int32_t R = 0;
  if (T != 0) {
    uint16_t f = Flags(r, param);
    if (f & NF_ARRAY) T = DynArrayType(*r.types, T, ParamDims(r, param));
    if (!(f & (NF_BYREF | NF_ARRAY | NF_POST)) && IsByrefByDefault(r, T, false)) OrNodeFlags(*r.tree, param, NF_BYREF);
    // The flags are read again because the line above may just have set NF_BYREF. A cva_list is
    // passed by reference as well, but its node is not marked.
    if (Flags(r, param) & NF_BYREF) R = ByrefTo(*r.types, T);
    else if (TypeIsCVaList(*r.types, T)) R = ByrefTo(*r.types, T);
    else R = T;
  } else if (d.a == 0 && d.op != TK_ELLIPSIS) {
    Report(r, kVXA0320, Offset(r, param), SpelledAt(r, Text(r, static_cast<int32_t>(d.name)), Offset(r, param)));
  }
  if (d.name != 0 && R != 0) {
    Symbol* s = SymbolAt(*r.symbols, LookupInScopeAs(*r.symbols, scope, Lower(r, static_cast<int32_t>(d.name)), false));
    // A settled type on the symbol stands. Only a missing type, or one that still rests on a
    // pending alias, is replaced.
    if (s && (s->type == 0 || TypeHasPendingAlias(r, s->type))) s->type = R;
  }
  return R;
}

int32_t DeclaredTypeMaybeArray(Resolver& r, int32_t node, int32_t scope) {
  DeclRecord d = Decl(r, node);
  int32_t T = ResolveTypeRefAt(r, d.a, scope);
  if (T != 0 && (d.declFlags & kModVarLenResult)) return DynArrayType(*r.types, T, 0);
  return T;
}

namespace {

// The types of an implements list: out of line, so that the test before it
// sets up no frame for the list.
[[gnu::noinline]] void ResolveImplementsList(Resolver& r, int32_t node, int32_t list, int32_t scope) {
  std::vector<int32_t> items;
  // The attribute may be a list node or a declaration record. Both are brought into one vector, so
  // that the stepping below is the same for either.
  if (HasList(r, list)) {
    ListHeader h = List(r, list);
    for (int32_t i = 0; i < h.count; ++i) items.push_back(Item(r, h.start, i));
  } else if (HasDecl(r, list)) {
    DeclRecord d = Decl(r, list);
    for (int32_t i = 0; i < d.count; ++i) items.push_back(Item(r, d.start, i));
  }
  // For a procedure the items come in pairs with the type first: of four items, 0 and 2 are
  // resolved. Other nodes list types only.
  size_t step = Kind(r, node) == N_PROC ? 2 : 1;
  for (size_t i = 0; i < items.size(); i += step) SetNodeType(*r.info, items[i], ResolveTypeRefAt(r, items[i], scope));
}

}  // namespace

void ResolveImplementsTypes(Resolver& r, int32_t node, int32_t scope) {
  // Nearly every procedure and type has no implements list.
  if (const int32_t list = AstAttrLookup(*r.tree, node)) ResolveImplementsList(r, node, list, scope);
}

int32_t ArrayTypeFromBoundList(Resolver& r, int32_t element, int32_t first, int32_t count, int32_t scope) {
  std::vector<int32_t> lowers, uppers;
  // Bounds alternate lower and upper: items 0 to 3 give the lowers 0 and 2 and the uppers 1 and 3.
  // An odd item at the end is ignored.
  for (int32_t i = 0; i + 1 < count; i += 2) {
    lowers.push_back(Item(r, first, i));
    uppers.push_back(Item(r, first, i + 1));
  }
  return ArrayTypeOf(r, element, lowers, uppers, 0, false, scope);
}

int32_t ArrayVarType(Resolver& r, int32_t element, int32_t item, int32_t scope) {
  DeclRecord d = Decl(r, item);
  if (d.count <= 1 || element == 0) return ArrayTypeFromBoundList(r, element, d.start, d.count, scope);
  if (d.op != KW_REDIM) {
    // A dynamic result means the bounds did not give a fixed size in this scope. They are tried
    // once more from the parent scope, where the same names may find other declarations. REDIM
    // skips both attempts and is dynamic unless a bound is "any".
    int32_t T = ArrayTypeFromBoundList(r, element, d.start, d.count, scope);
    if (!TypeIsDynArray(*r.types, T)) return T;
    int32_t parent = ScopeParent(r, scope);
    if (parent != 0) {
      T = ArrayTypeFromBoundList(r, element, d.start, d.count, parent);
      if (!TypeIsDynArray(*r.types, T)) return T;
    }
  }
  for (int32_t i = 0; i < d.count; ++i) {
    int32_t b = Item(r, d.start, i);
    if (Kind(r, b) == N_IDENT && LowerText(r, IdentName(r, b)) == "any")
      return ArrayTypeFromBoundList(r, element, d.start, d.count, scope);
  }
  // The bounds are now ordinary expressions, so their names need resolving, and the type keeps
  // only the number of dimensions: four items make two.
  for (int32_t i = 0; i < d.count; ++i) ResolveIdentifier(r, Item(r, d.start, i), scope);
  return DynArrayType(*r.types, element, d.count / 2);
}

int32_t LocalArrayReturnedType(Resolver& r, int32_t varNode, int32_t item, int32_t type, int32_t scope) {
  // Decides whether a fixed local array must become dynamic because the procedure returns it. Each
  // early return hands back `type` unchanged: for fixed strings, BYREF, SHARED or STATIC
  // variables, items that fail the d.b and d.c test, and procedures without a variable-length
  // array result.
  if (TypeKindOf(*r.types, type) != kTkArray || TypeIsDynArray(*r.types, type) || FixedStringBase(*r.types, type) != 0)
    return type;
  if (Kind(r, varNode) != N_VAR) return type;
  const uint16_t bad = NF_BYREF | NF_SHARED | NF_STATIC;
  if ((Flags(r, varNode) & bad) || (Flags(r, item) & bad)) return type;
  DeclRecord d = Decl(r, item);
  if (d.b != 0 || d.c == 0) return type;
  int32_t proc = SymDeclNode(r, r.currentProc);
  if (Kind(r, proc) != N_PROC) return type;
  DeclRecord pd = Decl(r, proc);
  if (!(pd.declFlags & kModVarLenResult)) return type;
  int32_t name = Lower(r, static_cast<int32_t>(d.name));
  if (!ReturnsNamedVar(r, pd.b, name, Lower(r, static_cast<int32_t>(pd.name)), 0)) return type;
  Symbol* s = SymbolAt(*r.symbols, LookupInScopeAs(*r.symbols, scope, name, false));
  // The bit must be set before ReturnedArrayType is called, as that function tests it. It stays on
  // the symbol, so later calls for this variable get the dynamic type without searching the body
  // again.
  if (s && s->kind == kDeclVar) s->flags |= 0x40000000u;
  return ReturnedArrayType(r, scope, name, type);
}

int32_t ReturnedArrayType(Resolver& r, int32_t scope, int32_t name, int32_t type) {
  if (TypeKindOf(*r.types, type) != kTkArray || TypeIsDynArray(*r.types, type)) return type;
  const Symbol* s = SymbolAt(*r.symbols, LookupInScopeAs(*r.symbols, scope, name, false));
  if (!s || !(s->flags & 0x40000000u)) return type;
  // The dynamic type keeps the element and the number of dimensions; only the fixed bounds are
  // lost.
  int32_t element = TypeBaseOf(*r.types, type);
  int32_t dims = TypeEntryAt(*r.types, type).extra;
  if (element == 0 || dims <= 0) return type;
  return DynArrayType(*r.types, element, dims);
}

bool ReturnsNamedVar(Resolver& r, int32_t node, int32_t varName, int32_t procName, int32_t depth) {
  // The depth limit ends the search in very deep trees with "not returned", so the array then
  // keeps its fixed type.
  if (depth > 200 || node == 0 || !ValidNode(r, node)) return false;
  uint16_t k = Kind(r, node);
  if (k == N_BLOCK) {
    ListHeader h = List(r, node);
    for (int32_t i = 0; i < h.count; ++i)
      if (ReturnsNamedVar(r, Item(r, h.start, i), varName, procName, depth + 1)) return true;
    return false;
  }
  if (NodeKindClass(k) != 2 || !HasDecl(r, node)) return false;
  DeclRecord d = Decl(r, node);
  int32_t candidate = 0;
  // An assignment to the function result, or to the procedure's own name, returns a value just as
  // RETURN does. Its right side is the candidate.
  if (k == N_AMBIGUOUS && d.op == TK_EQ &&
      (Kind(r, d.a) == N_FUNCRESULT || (Kind(r, d.a) == N_IDENT && Lower(r, IdentName(r, d.a)) == procName)))
    candidate = d.b;
  else if (k == N_RETURN)
    candidate = d.a;
  // Parentheses and calls without arguments are peeled off, since either may surround a bare array
  // name: `Return (a())` ends at the identifier `a`. At most 15 layers are removed.
  for (int32_t steps = 0; candidate != 0 && steps < 15; ++steps) {
    if (Kind(r, candidate) == N_CALL && List(r, candidate).count == 0) candidate = List(r, candidate).head;
    else if (Kind(r, candidate) == N_PAREN && List(r, candidate).count == 1) candidate = Item(r, List(r, candidate).start, 0);
    else break;
  }
  // An identifier settles the question for this statement. For anything else the operands and
  // items are searched, which is how returns inside nested statements are found.
  if (Kind(r, candidate) == N_IDENT) return Lower(r, IdentName(r, candidate)) == varName;
  for (int32_t child : {d.a, d.b, d.c})
    if (ReturnsNamedVar(r, child, varName, procName, depth + 1)) return true;
  for (int32_t i = 0; i < d.count; ++i)
    if (ReturnsNamedVar(r, Item(r, d.start, i), varName, procName, depth + 1)) return true;
  return false;
}

void CheckArraySize(Resolver& r, int32_t type, int32_t node, int32_t name) {
  if (TypeKindOf(*r.types, type) != kTkArray || TypeIsDynArray(*r.types, type)) return;
  const TypeEntry& e = TypeEntryAt(*r.types, type);
  int32_t element = e.base;
  int64_t elementSize = element ? static_cast<int64_t>(TypeSizeAlign(*r.types, element) & 0xFFFFFFFFu) : 0;
  int32_t dims = e.extra;
  // An element of unknown size, or missing bounds, allows no verdict, so nothing is reported.
  if (elementSize <= 0 || dims <= 0 || e.count < 2 * dims) return;
  // Counted in 128 bits: a dimension may span the whole 64-bit range.
  __int128 count = 1;
  for (int32_t i = 0; i < dims; ++i) {
    int64_t lower = r.types->bounds[static_cast<size_t>(e.first + 2 * i)];
    int64_t upper = r.types->bounds[static_cast<size_t>(e.first + 2 * i + 1)];
    if (upper < lower || upper == INT64_MIN) {
      Report(r, kVXA0887, Offset(r, node), Text(r, name));
      return;
    }
    // Once the count passes INT32_MAX the array is too large whatever follows, since an element
    // has at least one byte. Multiplying stops there, which keeps the product far within 128 bits,
    // but the loop goes on so that reversed bounds in later dimensions are still reported.
    if (count > INT32_MAX) continue;
    count *= static_cast<__int128>(upper) - lower + 1;
  }
  // The limit is 2^31 bytes: elements of 8 bytes with bounds 0 to 268435455 make exactly
  // 2147483648 bytes and are reported, while one element fewer passes.
  if (count > 0 && count * elementSize >= (static_cast<__int128>(1) << 31))
    Report(r, kVXA0613, Offset(r, node), Text(r, name));
}

int32_t ResolveNamespacePath(Resolver& r, int32_t scope, int32_t path) {
  std::string text = LowerText(r, path);
  int32_t start = scope;
  // Two leading dots climb to the outermost scope whose parent is below 2, and the rest of the
  // path starts there.
  if (text.rfind("..", 0) == 0) {
    for (int32_t steps = 0; steps < 1024 && ScopeParent(r, start) >= 2; ++steps) start = ScopeParent(r, start);
    text = text.substr(2);
  }
  std::vector<std::string> parts = SplitDots(text);
  if (parts.size() > 64) return 0;
  int32_t current = start;
  for (size_t i = 0; i < parts.size(); ++i) {
    if (parts[i].empty()) return 0;
    int32_t comp = LowerOf(r, parts[i]);
    // Only the first component searches outward. The last one is returned whatever its kind, 0
    // included, so the caller must check what it received.
    int32_t S = i == 0 ? LookupName(*r.symbols, current, comp) : LookupInScope(*r.symbols, current, comp);
    if (i + 1 == parts.size()) return S;
    const Symbol* s = SymbolAt(*r.symbols, S);
    if (!s || s->kind != kDeclNamespace) {
      // One name can stand for a namespace and something else at once. The twin link leads from
      // the symbol found to the other one, so the path can still go through the namespace.
      const Symbol* twin = s ? SymbolAt(*r.symbols, s->twin) : nullptr;
      if (twin && twin->kind == kDeclNamespace) s = twin;
      else return 0;
    }
    if (s->memberScope == 0) return 0;
    current = s->memberScope;
  }
  return 0;
}

int32_t ResolveTypePath(Resolver& r, int32_t scope, int32_t path) {
  std::vector<std::string> parts = SplitDots(LowerText(r, path));
  int32_t current = scope;
  for (size_t i = 0; i < parts.size(); ++i) {
    if (parts[i].empty()) return 0;
    int32_t comp = LowerOf(r, parts[i]);
    int32_t S = 0;
    if (i == 0) {
      S = LookupName(*r.symbols, current, comp);
    } else {
      // A member type of the type itself wins over one inherited from a base. The bases are
      // followed for at most 32 steps, which also ends a circular chain. Only then is a symbol of
      // any other kind accepted.
      S = LookupInScopeAs(*r.symbols, current, comp, true);
      int32_t base = current;
      for (int32_t steps = 0; S == 0 && base != 0 && steps < 32; ++steps) {
        base = BaseTypeScope(r, base);
        if (base != 0) S = LookupInScopeAs(*r.symbols, base, comp, true);
      }
      if (S == 0) S = LookupInScope(*r.symbols, current, comp);
    }
    if (i + 1 == parts.size()) return S;
    const Symbol* s = SymbolAt(*r.symbols, S);
    if (s && s->kind != kDeclType && s->kind != kDeclNamespace) s = SymbolAt(*r.symbols, s->twin);
    if (!s || (s->kind != kDeclType && s->kind != kDeclNamespace) || s->memberScope == 0) return 0;
    current = s->memberScope;
  }
  return 0;
}

int32_t BaseTypeScope(Resolver& r, int32_t scope) {
  // A type's base is found as the type of its member named "base". Without such a member, or when
  // its type is not a named record, the result is 0 and the climb in ResolveTypePath ends.
  const Symbol* b = SymbolAt(*r.symbols, LookupInScope(*r.symbols, scope, LowerOf(r, "base")));
  if (!b) return 0;
  int32_t type = TypeUnqualified(*r.types, b->type);
  if (TypeKindOf(*r.types, type) != kTkUdt || TypeNameOf(*r.types, type) == 0) return 0;
  const Symbol* ts = SymbolAt(*r.symbols, TypeSymbolOfType(r, type));
  return ts ? ts->memberScope : 0;
}

int32_t EnclosingModuleScope(Resolver& r, int32_t scope) {
  // Scope 1 is the answer for scope 0 and for a chain that holds no module scope, so callers
  // always get a scope they can search.
  if (scope == 0) return 1;
  for (int32_t steps = 0; scope != 0 && steps < 65536; ++steps) {
    if (ScopeKindOf(r, scope) == kScopeModule) return scope;
    scope = ScopeParent(r, scope);
  }
  return 1;
}

namespace {

struct FieldInfo {
  int32_t symbol;
  // How many anonymous blocks enclose the field.
  int32_t level;
  // How many of those blocks begin at this field, which tells two neighbouring blocks of equal
  // depth apart.
  int32_t opens;
  // Bit n is set when the block entered from level n is a union.
  uint16_t unionMask;
};

// Counts the values an initializer takes for the fields from `pos` at `level` or deeper. `pos` is
// shared with the inner calls and ends behind the last field used. For `a`, an anonymous union of
// `b` and `c`, then `d`, all single values, the levels are 0, 1, 1, 0: `a` gives 1, the union 1
// and `d` 1, so 3.
int32_t FieldRunSlotCount(Resolver& r, const std::vector<FieldInfo>& fields, size_t& pos, int32_t level, bool isUnion,
                          int32_t depth) {
  if (pos >= fields.size() || fields[pos].level < level) return isUnion ? -1 : 0;
  int64_t total = 0;
  bool firstMember = true;
  while (pos < fields.size() && fields[pos].level >= level) {
    const FieldInfo& f = fields[pos];
    // A field that opens a new block at this depth belongs to the next block. With level 1 and
    // opens 1, 1 - 1 is below 1, so this run ends and the outer call starts another.
    if (level > 0 && !firstMember && f.level - f.opens < level) break;
    int32_t count = 0;
    if (f.level > level) {
      bool u = level < 16 && (f.unionMask >> level) & 1;
      count = FieldRunSlotCount(r, fields, pos, level + 1, u, depth);
    } else {
      const Symbol* s = SymbolAt(*r.symbols, f.symbol);
      count = InitializerSlotCount(r, s ? s->type : 0, depth + 1);
      ++pos;
    }
    if (count < 0) return -1;
    // A union takes one value set, that of its first member. The others are still counted, so that
    // `pos` moves past them and a member that cannot be counted still makes the whole -1.
    if (!isUnion || firstMember) total += count;
    firstMember = false;
    if (total > INT32_MAX) return -1;
  }
  return static_cast<int32_t>(total);
}

int32_t RecordSlotCount(Resolver& r, int32_t u, int32_t depth);

}  // namespace

// Returns -1 when a type has no fixed number of slots: strings, arrays, unknown types and nesting
// deeper than 16. Callers must test for it before adding, as FieldRunSlotCount does.
int32_t InitializerSlotCount(Resolver& r, int32_t type, int32_t depth) {
  if (depth > 16 || type == 0) return -1;
  int32_t u = TypeUnqualified(*r.types, type);
  uint8_t k = TypeKindOf(*r.types, u);
  if (k == kTkBuiltin) {
    int b = TypeBuiltinOf(*r.types, u);
    return (b == kTyString || b == kTyZstring || b == kTyWstring || b == kTyUstring) ? -1 : 1;
  }
  if (k == kTkPointer || k == kTkEnum) return 1;
  if (k != kTkUdt) return -1;
  // The depth is part of the key because the depth limit can turn a count into -1 for deep queries
  // only. It is at most 16 here and fits below the type: type 5 at depth 2 gives 5 * 65536 + 2 =
  // 327682.
  const int64_t key = (static_cast<int64_t>(u) << 16) | depth;
  if (const auto known = r.slotCountMemo.find(key); known != r.slotCountMemo.end()) return known->second;
  const int32_t count = RecordSlotCount(r, u, depth);
  r.slotCountMemo[key] = count;
  return count;
}

namespace {

int32_t RecordSlotCount(Resolver& r, int32_t u, int32_t depth) {
  int32_t ts = TypeSymbolOfType(r, u);
  const Symbol* s = SymbolAt(*r.symbols, ts);
  if (!s) return -1;
  std::vector<FieldInfo> fields;
  const Scope* sc = ScopeAt(*r.symbols, s->memberScope);
  int32_t m = sc ? sc->first : 0;
  for (int32_t steps = 0; m != 0 && steps < 99999; ++steps) {
    const Symbol* f = SymbolAt(*r.symbols, m);
    if (!f) break;
    // Shared and static fields take no slot. A bit field ends the collection, so only the fields
    // before it are counted.
    if (f->kind == kDeclField && !(f->flags & (kSymShared | kSymStatic))) {
      if (f->flags & kSymBitField) break;
      fields.push_back({m, f->attrs.anonDepth, f->attrs.anonOpens, f->attrs.unionMask});
    }
    m = f->nextInScope;
  }
  if (fields.empty()) return -1;
  size_t pos = 0;
  return FieldRunSlotCount(r, fields, pos, 0, (s->flags & kSymUnion) != 0, depth);
}

}  // namespace

int32_t InitializerCountAt(Resolver& r, int32_t node, int32_t level) {
  if (level < 0 || node == 0) return -1;
  // Follows the first item at each level, which stands for its siblings: for {{1, 2, 3}, {4, 5,
  // 6}}, level 0 gives 2 and level 1 gives 3. An empty list or another kind of node on the way
  // gives -1.
  for (int32_t i = 0; i <= level && i < 64; ++i) {
    if (Kind(r, node) != N_INITIALIZER) return -1;
    ListHeader h = List(r, node);
    if (h.count == 0) return -1;
    if (i == level) return h.count;
    node = Item(r, h.start, 0);
  }
  return -1;
}

namespace {

// Other values in the memo are depths, which are never negative, so -1 can stand for a proven
// "yes".
constexpr int32_t kMemoTrue = -1;

// A remembered answer for `key` at `depth`, when there is one that holds.
bool MemoAnswer(const std::unordered_map<int32_t, int32_t>& memo, int32_t key, int32_t depth, bool& answer) {
  auto it = memo.find(key);
  if (it == memo.end()) return false;
  if (it->second == kMemoTrue) return answer = true;
  // A "no" holds only from the depth it was found at downward, because a shallower query has more
  // levels left before the limit of 16. A "no" stored at depth 5 answers a query at 9, but one at
  // 2 must walk again.
  if (depth < it->second) return false;
  answer = false;
  return true;
}

bool Remember(std::unordered_map<int32_t, int32_t>& memo, int32_t key, int32_t depth, bool answer) {
  // A "yes" is final and no later "no" replaces it. Among several "no" answers the smallest depth
  // is kept, as it covers the most queries.
  int32_t& slot = memo.try_emplace(key, depth).first->second;
  if (answer) slot = kMemoTrue;
  else if (slot != kMemoTrue) slot = std::min(slot, depth);
  return answer;
}

bool NeedsLifetimeWalk(Resolver& r, int32_t u, int32_t depth);
bool NeedsMembersWalk(Resolver& r, int32_t typeSymbol, int32_t depth);

}  // namespace

bool TypeNeedsLifetime(Resolver& r, int32_t type, int32_t depth) {
  // Past the limit the answer is "no" and is not remembered. This ends the recursion for types
  // that contain each other.
  if (depth > 16) return false;
  const int32_t u = TypeUnqualified(*r.types, type);
  bool answer = false;
  if (MemoAnswer(r.needsLifetimeMemo, u, depth, answer)) return answer;
  return Remember(r.needsLifetimeMemo, u, depth, NeedsLifetimeWalk(r, u, depth));
}

bool TypeNeedsMembers(Resolver& r, int32_t typeSymbol, int32_t depth) {
  if (depth > 16) return false;
  bool answer = false;
  if (MemoAnswer(r.needsMembersMemo, typeSymbol, depth, answer)) return answer;
  return Remember(r.needsMembersMemo, typeSymbol, depth, NeedsMembersWalk(r, typeSymbol, depth));
}

namespace {

// True for STRING, for a record named "object", and for a record with a constructor, a destructor
// or a field that needs lifetime handling itself. The other builtin string types, pointers and
// arrays answer false.
bool NeedsLifetimeWalk(Resolver& r, int32_t u, int32_t depth) {
  uint8_t k = TypeKindOf(*r.types, u);
  if (k == kTkBuiltin) return TypeBuiltinOf(*r.types, u) == kTyString;
  if (k != kTkUdt) return false;
  const Symbol* s = SymbolAt(*r.symbols, TypeSymbolOfType(r, u));
  if (!s) return false;
  if (Text(r, s->name) == "object") return true;
  const Scope* sc = ScopeAt(*r.symbols, s->memberScope);
  int32_t m = sc ? sc->first : 0;
  int32_t ctor = LowerOf(r, "__ctor"), dtor = LowerOf(r, "__dtor");
  for (int32_t steps = 0; m != 0 && steps < 99999; ++steps) {
    const Symbol* f = SymbolAt(*r.symbols, m);
    if (!f) break;
    if (f->kind == kDeclField && f->type != u && TypeNeedsLifetime(r, f->type, depth + 1)) return true;
    if (f->kind == kDeclProc && (f->name == ctor || f->name == dtor)) return true;
    m = f->nextInScope;
  }
  return false;
}

bool NeedsMembersWalk(Resolver& r, int32_t typeSymbol, int32_t depth) {
  const Symbol* s = SymbolAt(*r.symbols, typeSymbol);
  if (!s) return false;
  const Scope* sc = ScopeAt(*r.symbols, s->memberScope);
  int32_t m = sc ? sc->first : 0;
  int32_t baseName = LowerOf(r, "base");
  for (int32_t steps = 0; m != 0 && steps < 99999; ++steps) {
    const Symbol* f = SymbolAt(*r.symbols, m);
    if (!f) break;
    // Any procedure among the members is enough here, unlike in NeedsLifetimeWalk, which asks for
    // a constructor or destructor.
    if (f->kind == kDeclProc) return true;
    if (f->kind == kDeclField) {
      int32_t u = TypeUnqualified(*r.types, f->type);
      // The base is judged by whether it needs lifetime handling, not by whether it has
      // procedures. Other record fields ask the same question as the outer type, one level deeper.
      if (f->name == baseName) {
        if (TypeNeedsLifetime(r, f->type, depth)) return true;
      } else if (TypeKindOf(*r.types, u) == kTkUdt) {
        int32_t inner = TypeSymbolOfType(r, u);
        if (inner != typeSymbol && TypeNeedsMembers(r, inner, depth + 1)) return true;
      } else if (TypeBuiltinOf(*r.types, u) == kTyString) {
        return true;
      }
    }
    m = f->nextInScope;
  }
  return false;
}

}  // namespace

// Works in 64 bits whatever r.intWidth is. `value` is written only on success, so a caller's
// default survives a failure.
bool EvalConstInt64(Resolver& r, int32_t node, int32_t scope, int64_t& value) {
  ConstValue v = EvalIntConst(ConstInputOf(r, 64), node, scope, 0);
  if (!v.ok) return false;
  value = static_cast<int64_t>(v.lo);
  return true;
}

int32_t UnsignedCounterpart(Resolver& r, int32_t type) {
  // An unsigned type maps to itself, so asking twice gives the same answer. Types without an
  // unsigned form give 0.
  switch (TypeBuiltinOf(*r.types, type)) {
    case kTyByte:
    case kTyUbyte: return BuiltinTy(kTyUbyte);
    case kTyShort:
    case kTyUshort: return BuiltinTy(kTyUshort);
    case kTyLong:
    case kTyUlong: return BuiltinTy(kTyUlong);
    case kTyInteger:
    case kTyUinteger: return BuiltinTy(kTyUinteger);
    case kTyLongint:
    case kTyUlongint: return BuiltinTy(kTyUlongint);
    case kTyInt128:
    case kTyUint128: return BuiltinTy(kTyUint128);
    default: return 0;
  }
}

bool IsGenericParamName(Resolver& r, int32_t scope, int32_t name) {
  for (int32_t steps = 0; scope != 0 && steps < 65536; ++steps) {
    int32_t owner = ScopeOwner(r, scope);
    if (const Symbol* o = SymbolAt(*r.symbols, owner)) {
      // An instance ends the walk with "no", even if a generic encloses it further out, so the
      // name goes on to the ordinary lookup.
      if (o->flags & kSymGenericInstance) return false;
      int32_t decl = SymDeclNode(r, owner);
      int32_t list = 0;
      uint16_t k = Kind(r, decl);
      // A type keeps its parameter list in `b`; a procedure keeps it in `c` and only when it is
      // marked generic.
      if ((o->kind == kDeclType) && (k == N_TYPE || k == N_INTERFACE)) list = Decl(r, decl).b;
      else if (o->kind == kDeclProc && k == N_PROC && (Decl(r, decl).declFlags & kModGeneric)) list = Decl(r, decl).c;
      if (Kind(r, list) == N_BLOCK) {
        ListHeader h = List(r, list);
        for (int32_t i = 0; i < h.count; ++i) {
          int32_t item = Item(r, h.start, i);
          if (Kind(r, item) == N_IDENT && Lower(r, IdentName(r, item)) == name) return true;
        }
      }
    }
    scope = ScopeParent(r, scope);
  }
  return false;
}

int32_t LookupTypeNameAtUse(Resolver& r, int32_t scope, int32_t name, int32_t node) {
  int32_t S = LookupNameAs(*r.symbols, scope, name, true);
  const Symbol* s = SymbolAt(*r.symbols, S);
  if (!s || node == 0 || s->declOffset == 0 || (s->flags & kSymImported) || !r.sources) return S;
  // Only files and offsets are compared: no line or column is needed.
  int32_t declFile = 0, useFile = 0;
  const int32_t declAt = LocalOffset(*r.sources, s->declOffset, declFile);
  const int32_t useAt = LocalOffset(*r.sources, Offset(r, node), useFile);
  // The correction applies only when the name is used above its declaration in the same file. With
  // one T declared at offset 100 outside, another at 500 inside and a use at 300, the use takes
  // the outer T. If no earlier one exists, S is returned, which lets a type be named before its
  // declaration.
  if (declFile != useFile || useAt >= declAt) return S;
  for (int32_t steps = 0, sc = scope; sc != 0 && steps < 65536; ++steps) {
    int32_t C = LookupInScopeAs(*r.symbols, sc, name, true);
    if (const Symbol* c = SymbolAt(*r.symbols, C)) {
      // A symbol without a declaration offset has no position to compare and counts as declared
      // before the use.
      if (c->declOffset == 0) return C;
      int32_t file = 0;
      const int32_t at = LocalOffset(*r.sources, c->declOffset, file);
      if (file != useFile || at <= useAt) return C;
    }
    sc = ScopeParent(r, sc);
  }
  return S;
}

void CheckTypeArgCount(Resolver& r, int32_t node, int32_t symbol, int32_t written) {
  const Symbol* s = SymbolAt(*r.symbols, symbol);
  if (!s || s->kind != kDeclType || (s->flags & kSymGenericInstance)) return;
  int32_t decl = SymDeclNode(r, symbol);
  if (Kind(r, decl) != N_TYPE && Kind(r, decl) != N_INTERFACE) return;
  int32_t list = Decl(r, decl).b;
  // A type without a parameter list is left alone, so this check raises no error for arguments
  // written after it.
  if (Kind(r, list) != N_BLOCK) return;
  int32_t want = List(r, list).count;
  if (written == want) return;
  ReportTypeArgCount(r, node, Text(r, s->name), want, written);
}

void ReportTypeArgCount(Resolver& r, int32_t node, const std::string& name, int32_t want, int32_t written) {
  int32_t offset = Offset(r, node);
  // Errors are limited to one per source offset, not per node, so repeated passes and other nodes
  // at the same place stay silent.
  if (!r.typeArgOffsets.insert(offset).second) return;
  if (written == 0) Report(r, kVXA0815, offset, name);
  else Report(r, kVXA0816, offset, name, std::to_string(want), std::to_string(written));
}

bool TypeFormTupleType(Resolver& r, int32_t node, int32_t scope, int32_t& type) {
  if (Kind(r, node) != N_TUPLE || !(Flags(r, node) & NF_TYPE_FORM)) return false;
  const int32_t head = List(r, node).head;
  if (Kind(r, head) != N_TYPEREF) return false;
  // `type` is untouched on every false return, so the caller can go on to try the operand as
  // something else.
  const int32_t t = ResolveTypeRefAt(r, head, scope);
  if (t == 0) return false;
  type = StripByref(r, t);
  return true;
}

bool StringLiteralType(Resolver& r, int32_t node, int32_t& type) {
  bool wide = false;
  if (Kind(r, node) == N_CALL && List(r, node).count == 1 && Kind(r, List(r, node).head) == N_IDENT &&
      LowerText(r, IdentName(r, List(r, node).head)) == "wstr") {
    wide = true;
    node = Item(r, List(r, node).start, 0);
  }
  if (Kind(r, node) != N_STRING_LIT || !r.sources || !StoreIs(r, node, 3)) return false;
  LiteralRecord lit;
  if (!LiteralAt(*r.tree, NodeAt(*r.tree, node).payload, lit)) return false;
  std::string text;
  if (!StringLiteralValue(*r.tree, r.sources, node, text)) return false;
  // One is added for the terminator: "abc" becomes a ZSTRING array type with count 4, and
  // wstr("abc") the same count of WSTRING.
  int64_t n = static_cast<int64_t>(text.size()) + 1;
  if (n > INT32_MAX) return false;
  type = InternArrayType(*r.types, BuiltinTy(wide ? kTyWstring : kTyZstring), 1, static_cast<int32_t>(n), nullptr);
  return true;
}

bool IsModuleNamespaceSymbol(Resolver& r, int32_t symbol) {
  const Symbol* s = SymbolAt(*r.symbols, symbol);
  if (!s || s->kind != kDeclNamespace) return false;
  if (IsImportedModuleSymbol(*r.symbols, symbol)) return true;
  for (int32_t m : r.symbols->importedModules) {
    const Symbol* ms = SymbolAt(*r.symbols, m);
    // A symbol that shares its member scope with an imported module names that same module, even
    // though it is a different symbol.
    if (ms && ms->memberScope == s->memberScope) return true;
  }
  return false;
}

int32_t ProcAddressType(Resolver& r, int32_t node, int32_t scope) {
  if (Kind(r, node) != N_ADDROF) return 0;
  int32_t ident = UnaryOperand(r, node);
  if (Kind(r, ident) != N_IDENT) return 0;
  int32_t S = LookupName(*r.symbols, scope, Lower(r, IdentName(r, ident)));
  int32_t bound = NodeSymbol(*r.info, ident);
  // If the identifier was already bound to another symbol, the lookup by name would type the wrong
  // procedure, so no type is given.
  if (bound != 0 && bound != S) return 0;
  const Symbol* s = SymbolAt(*r.symbols, S);
  if (!s || s->kind != kDeclProc || ScopeKindOf(r, s->scope) == kScopeType) return 0;
  int32_t decl = SymDeclNode(r, S);
  if (Kind(r, decl) != N_PROC) return 0;
  DeclRecord d = Decl(r, decl);
  if (d.declFlags & kModByrefResult) return 0;
  for (int32_t i = 0; i < d.count; ++i) {
    int32_t p = Item(r, d.start, i);
    if (Kind(r, p) != N_PARAM) continue;
    // Only plain signatures are typed from the name: a byref result, an ellipsis, a variadic or an
    // array parameter gives 0, as does a procedure that is a member of a type.
    if (Decl(r, p).op == TK_ELLIPSIS || (Flags(r, p) & (NF_VARIADIC | NF_ARRAY))) return 0;
  }
  return ProcPtrTypeOfName(r, ident, scope);
}

// Walks down through calls, indexing and left operands to the first member access. If its right
// side names a procedure, the node itself becomes a plain identifier and is resolved by name from
// `scope`. Access through an imported module's namespace is left as written.
void RebindMemberCallee(Resolver& r, int32_t node, int32_t scope) {
  int32_t previous = 0;
  for (int32_t steps = 0; node != 0 && steps < 255; ++steps) {
    uint16_t k = Kind(r, node);
    if (k == N_CALL || k == N_INDEX) {
      previous = node;
      node = List(r, node).head;
      continue;
    }
    if (k == N_BINARY) {
      // An operand of a binary expression is not the callee of the call seen before, so that call
      // must not receive the new symbol.
      previous = 0;
      node = Binary(r, node).left;
      continue;
    }
    if (k != N_MEMBER) return;
    // Read into a local before the node is rewritten, because its right side is still needed once
    // the node is no longer a member access.
    BinaryRecord m = Binary(r, node);
    const Symbol* os = SymbolAt(*r.symbols, NodeSymbol(*r.info, m.left));
    if (os && os->kind == kDeclNamespace) {
      for (int32_t mod : r.symbols->importedModules) {
        const Symbol* ms = SymbolAt(*r.symbols, mod);
        if (ms && ms->memberScope == os->memberScope) return;
      }
    }
    if (Kind(r, m.right) != N_IDENT || SymKind(r, NodeSymbol(*r.info, m.right)) != kDeclProc) return;
    MakeIdentNode(*r.tree, node);
    SetNodePayload(*r.tree, node, NodeAt(*r.tree, m.right).payload);
    // The old binding is cleared first, so that ResolveIdentifier settles the rewritten node
    // afresh.
    SetNodeSymbol(*r.info, node, 0);
    if (r.stats->rewrittenMembers.size() < kResolveListCap) r.stats->rewrittenMembers.push_back(node);
    ResolveIdentifier(r, node, scope);
    // The call around the node takes over the new symbol, so that callee and call name the same
    // procedure.
    if (Kind(r, previous) == N_CALL) SetNodeSymbol(*r.info, previous, NodeSymbol(*r.info, node));
    return;
  }
}

}  // namespace vexa
