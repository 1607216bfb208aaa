// Declarations met by the statement walk: variables and constants (with
// REDIM), fields, enumerations, typedefs, procedures, parameters and
// `using`. Symbols entered by declaration collection get their types and
// values here; what cannot be typed yet waits on the pending lists, and
// initializer lists of container types become calls of their add method.
#include "src/lexer/tokens.h"
#include "src/parse/parser.h"
#include "symbols/constants/const_eval.h"
#include "symbols/constants/literal_kinds.h"
#include "symbols/resolve/resolve.h"
#include "symbols/resolve/resolve_util.h"

namespace vexa {

using namespace resolve;

namespace {

// Returns the symbol it looked up, or -1 when it made no lookup.
int32_t GiveItemType(Resolver& r, int32_t scope, int32_t name, int32_t type) {
  if (name == 0 || type == 0) return -1;
  const int32_t found = LookupInScopeAs(*r.symbols, scope, name, false);
  Symbol* s = SymbolAt(*r.symbols, found);
  if (s && s->type == 0) s->type = type;
  return found;
}

// VXA0320 at a field written with neither a type nor an initialiser. A
// body line `Constructor(...)` or `Destructor()` is read as a field of that
// name, and what was meant is the member: the note says how it is declared.
void ReportUntypedField(Resolver& r, int32_t field, int32_t name) {
  const std::string lower = LowerText(r, name);
  Report(r, kVXA0320, Offset(r, field), SpelledAt(r, lower, Offset(r, field)));
  if (lower == "constructor" || lower == "destructor")
    AddRelatedNote(*r.diags, kVXA0900, SourceRange{},
                   "without 'Declare' before it this line is a field named '" + lower +
                       "'; 'Declare " + SpelledAt(r, lower, Offset(r, field)) +
                       (lower == "destructor" ? "( )" : "( ... )") + "' declares the type's " + lower);
}

std::vector<int32_t> ItemsOf(Resolver& r, int32_t node) {
  std::vector<int32_t> items;
  if (HasList(r, node)) {
    ListHeader h = List(r, node);
    for (int32_t i = 0; i < h.count; ++i) items.push_back(Item(r, h.start, i));
  } else if (HasDecl(r, node)) {
    DeclRecord d = Decl(r, node);
    for (int32_t i = 0; i < d.count; ++i) items.push_back(Item(r, d.start, i));
  }
  return items;
}

void ResolveBounds(Resolver& r, int32_t bounds, int32_t scope) {
  if (Kind(r, bounds) != N_BLOCK) return;
  for (int32_t b : ItemsOf(r, bounds)) ResolveNode(r, b, scope);
}

void RewriteInitializerList(Resolver& r, int32_t node, int32_t item, int32_t type, int32_t scope) {
  DeclRecord d = Decl(r, item);
  int32_t init = d.b;
  bool stringField = false;
  if (!TypeNeedsConstruction(r, type, 0, stringField)) return;
  const char* method = nullptr;
  for (const char* m : {"add", "pushback", "push"}) {
    if (TypeHasProcMember(r, type, m)) {
      method = m;
      break;
    }
  }
  std::string name = Text(r, static_cast<int32_t>(d.name));
  if (!method) {
    if (TypeHasProcMember(r, type, "__ctor") || !stringField) Report(r, kVXA0843, Offset(r, init), name);
    return;
  }
  const Symbol* s = SymbolAt(*r.symbols, LookupInScopeAs(*r.symbols, scope, Lower(r, static_cast<int32_t>(d.name)), false));
  if (ScopeKindOf(r, scope) == kScopeType || (Flags(r, item) & NF_QUALIFIED) ||
      (s && (s->flags & (kSymExtern | kSymCommon)))) {
    Report(r, kVXA0844, Offset(r, init), name);
    return;
  }
  (void)node;
  std::vector<int32_t> calls;
  int32_t memberName = LowerOf(r, method);
  for (int32_t element : ItemsOf(r, init))
    calls.push_back(MakeMemberCallStatement(r, static_cast<int32_t>(d.name), memberName, element));
  int32_t first = static_cast<int32_t>(r.tree->items.size());
  for (int32_t c : calls) r.tree->items.push_back(c);
  AstPushRecord(*r.tree, ListHeader{0, first, static_cast<int32_t>(calls.size())});
  int32_t block = NewNode(r, N_BLOCK, static_cast<uint32_t>(Offset(r, init)), static_cast<int32_t>(r.tree->lists.size()) - 1);
  AttachToNode(*r.tree, item, init, block);
  NodeInfoReserve(*r.info, NodeCount(*r.tree));
  if (DeclEditor w = DeclRef(r, item)) w->b = 0;
  for (int32_t c : calls) ResolveNode(r, c, scope);
}

void ResolveVarItem(Resolver& r, int32_t node, int32_t item, int32_t scope, int32_t walkScope) {
  DeclRecord d = Decl(r, item);
  const int32_t name = Lower(r, static_cast<int32_t>(d.name));
  int32_t type = ResolveTypeRef(r, d.a, scope);
  // Bounds make the type an array, and only an array is returned as the
  // procedure's result or checked for its size: a plain item calls neither.
  if (Kind(r, d.c) == N_BLOCK) type = ArrayTypeFromBlock(r, type, d.c, d.b, scope);
  if (TypeKindOf(*r.types, type) == kTkArray) {
    type = LocalArrayReturnedType(r, node, item, type, scope);
    CheckArraySize(r, type, item, static_cast<int32_t>(d.name));
  }
  if (Kind(r, node) == N_CONST && Kind(r, d.b) == N_CALL) {
    ListHeader call = List(r, d.b);
    std::string callee = Kind(r, call.head) == N_IDENT && NodeSymbol(*r.info, call.head) == 0
                             ? LowerText(r, IdentName(r, call.head))
                             : std::string();
    int64_t dim = 0;
    if ((callee == "lbound" || callee == "ubound") && call.count > 1 &&
        !EvalConstInt64(r, Item(r, call.start, 1), scope, dim))
      Report(r, kVXA0674, Offset(r, d.b));
  }
  if ((Flags(r, item) & NF_QUALIFIED) && d.qualifier != 0 && d.name != 0) {
    int32_t ts = ResolveTypePath(r, walkScope, static_cast<int32_t>(d.qualifier));
    const Symbol* t = SymbolAt(*r.symbols, ts);
    // Only a type's members are judged here: a namespace path defines what
    // the namespace declared EXTERN, which the checks of qualified names
    // judge (and a qualifier that names nothing is theirs to report too).
    if (t && t->kind == kDeclType && t->memberScope != 0) {
      int32_t sc = t->memberScope;
      int32_t found = LookupInScope(*r.symbols, sc, name);
      for (int32_t steps = 0; found == 0 && sc != 0 && steps < 31; ++steps) {
        sc = BaseTypeScope(r, sc);
        if (sc != 0) found = LookupInScope(*r.symbols, sc, name);
      }
      const Symbol* f = SymbolAt(*r.symbols, found);
      if (!f || !(f->flags & kSymStatic))
        Report(r, kVXA0661, Offset(r, item),
               Text(r, static_cast<int32_t>(d.qualifier)) + "." + Text(r, static_cast<int32_t>(d.name)));
    }
  }
  if (type != 0 && ((Flags(r, item) & NF_BYREF) || (Flags(r, node) & NF_BYREF))) type = ByrefTo(*r.types, type);
  bool pending = false;
  // A type of no kind that can carry an alias, as a builtin or a UDT, is
  // told by its kind in line; only pointers, references and arrays walk on.
  const uint8_t typeKind = TypeKindOf(*r.types, type);
  if (type == 0 || typeKind == kTkTypedef ||
      (typeKind >= kTkPointer && typeKind <= kTkArray && TypeHasPendingAlias(r, type))) {
    if (d.a == 0 && d.b == 0)
      Report(r, kVXA0320, Offset(r, item), SpelledAt(r, Text(r, static_cast<int32_t>(d.name)), Offset(r, item)));
    r.pendingVars.push_back({item, scope});
    pending = true;
  }
  const int32_t given = type != 0 ? GiveItemType(r, scope, name, type) : -1;
  // The block of method calls an initializer list was turned into, if any.
  if (const int32_t block = NodeAttachment(*r.tree, item)) {
    for (int32_t stmt : ItemsOf(r, block)) ResolveNode(r, stmt, scope);
  } else if (!pending) {
    // Nothing was declared since GiveItemType looked the variable up.
    const Symbol* s = SymbolAt(*r.symbols, given >= 0 ? given : LookupInScopeAs(*r.symbols, scope, name, false));
    int32_t symType = s ? s->type : type;
    if (Kind(r, node) == N_VAR && Decl(r, node).op != KW_VAR && Kind(r, d.b) == N_INITIALIZER && List(r, d.b).head == 0 &&
        TypeKindOf(*r.types, TypeUnqualified(*r.types, symType)) == kTkUdt) {
      RewriteInitializerList(r, node, item, symType, scope);
    } else if (Kind(r, d.b) == N_TUPLE) {
      int32_t head = List(r, d.b).head;
      int32_t named = head != 0 ? ResolveTypeRefAt(r, head, scope) : 0;
      if (head == 0 || named != 0) {
        const int32_t target = named != 0 ? named : symType;
        int32_t capacity = InitializerSlotCount(r, target, 0);
        // A string variable takes one text, as a number takes one number.
        const int32_t plain = TypeUnqualified(*r.types, target);
        if (TypeKindOf(*r.types, plain) == kTkBuiltin &&
            (TypeBuiltinOf(*r.types, plain) == kTyString || TypeBuiltinOf(*r.types, plain) == kTyUstring))
          capacity = 1;
        if (capacity >= 0 && capacity < List(r, d.b).count)
          Report(r, kVXA0618, Offset(r, d.b), Text(r, static_cast<int32_t>(d.name)));
      }
    }
  }
  d = Decl(r, item);
  ResolveNode(r, d.b, scope);
  ResolveBounds(r, d.c, scope);
}

void ResolveRedim(Resolver& r, int32_t node, int32_t scope) {
  std::vector<int32_t> items = ItemsOf(r, node);
  for (int32_t item : items) {
    if (Kind(r, item) != N_VAR_ITEM) continue;
    DeclRecord d = Decl(r, item);
    if (d.a == 0) continue;
    int32_t t = ResolveTypeRef(r, d.a, scope);
    int32_t name = Lower(r, static_cast<int32_t>(d.name));
    if (t == 0 || RetractRedimLocal(r, scope, item, name, t)) continue;
    int32_t dims = Kind(r, d.c) == N_BLOCK ? List(r, d.c).count : 1;
    GiveItemType(r, scope, name, DynArrayType(*r.types, t, dims));
  }
  for (int32_t item : items) {
    if (Kind(r, item) != N_VAR_ITEM) continue;
    DeclRecord d = Decl(r, item);
    if (d.declFlags == KW_REDIM) {
      ResolveNode(r, d.b, scope);
    } else if (d.a == 0) {
      int32_t name = Lower(r, static_cast<int32_t>(d.name));
      int32_t s = LookupName(*r.symbols, scope, name);
      s = SkipLaterDeclaration(r, s, item, scope, name);
      s = HideModuleVarInProc(r, s, scope);
      if (s != 0) SetNodeSymbol(*r.info, item, s);
    }
    ResolveBounds(r, d.c, scope);
  }
}

}  // namespace

void ResolveVarStatement(Resolver& r, int32_t node, int32_t scope) {
  DeclRecord d = Decl(r, node);
  if (d.op == KW_REDIM) {
    ResolveRedim(r, node, scope);
    return;
  }
  for (int32_t i = 0; i < d.count; ++i) {
    int32_t item = Item(r, d.start, i);
    if (Kind(r, item) != N_VAR_ITEM) continue;
    int32_t itemScope = NodeScope(*r.info, item);
    ResolveVarItem(r, node, item, itemScope != 0 ? itemScope : scope, scope);
  }
}

void ResolveField(Resolver& r, int32_t node, int32_t scope) {
  DeclRecord d = Decl(r, node);
  const int32_t name = Lower(r, static_cast<int32_t>(d.name));
  const bool isBase = Text(r, name) == "base";
  int32_t typeScope = isBase ? ScopeParent(r, scope) : scope;
  int32_t type = ResolveTypeRef(r, d.a, typeScope);
  // A field with neither a type nor a value to take one from has none, as
  // a DIM item has none; left so, every copy of its TYPE met it unsized.
  // `Destructor()` written in a body without `Declare` is such a field.
  if (d.a == 0 && d.c == 0) ReportUntypedField(r, node, static_cast<int32_t>(d.name));
  // As for a DIM item, the type's kind tells in line most types carry no alias.
  const uint8_t typeKind = TypeKindOf(*r.types, type);
  // An array field waits as a plain one does: a later part of a partial
  // type is met where its first part stands, before its own file's usings.
  if (type == 0 || typeKind == kTkTypedef ||
      (typeKind >= kTkPointer && typeKind <= kTkArray && TypeHasPendingAlias(r, type)))
    r.pendingFields.push_back({node, scope});
  if (isBase && type != 0) {
    const Symbol* owner = SymbolAt(*r.symbols, ScopeOwner(r, scope));
    if (owner && TypeUnqualified(*r.types, type) == TypeUnqualified(*r.types, owner->type))
      type = ResolveTypeRef(r, d.a, ScopeParent(r, typeScope));
  }
  type = ArrayVarType(r, type, node, scope);
  // Only an array is checked for its size: a plain field calls nothing.
  if (TypeKindOf(*r.types, type) == kTkArray) CheckArraySize(r, type, node, static_cast<int32_t>(d.name));
  GiveItemType(r, scope, name, type);
  if (d.c != 0) ResolveFieldInitializer(r, d.c, scope, name);
  if (d.b != 0) {
    ResolveIdentifier(r, d.b, scope);
    ApplyBitFieldWidth(r, LookupInScopeAs(*r.symbols, scope, name, false), d.b, scope);
  }
}

void ApplyBitFieldWidth(Resolver& r, int32_t field, int32_t width, int32_t scope) {
  int64_t bits = 0;
  Symbol* s = SymbolAt(*r.symbols, field);
  if (!s || s->kind != kDeclField || !EvalConstInt64(r, width, scope, bits) || bits < 1 || bits > 64) return;
  s->flags |= kSymBitField;
  s->payload = bits;
}

void ResolveEnum(Resolver& r, int32_t node, int32_t scope) {
  DeclRecord d = Decl(r, node);
  int32_t name = d.name != 0 ? Lower(r, static_cast<int32_t>(d.name)) : LowerOf(r, "TMP$" + std::to_string(node));
  int32_t enumScope = scope;
  bool named = d.name != 0;
  if (named) {
    const Symbol* e = SymbolAt(*r.symbols, LookupInScopeAs(*r.symbols, scope, name, false));
    if (!e || e->kind != kDeclEnum) e = SymbolAt(*r.symbols, LookupInScope(*r.symbols, scope, name));
    if (e && e->kind == kDeclEnum && e->memberScope != 0) enumScope = e->memberScope;
  }
  int32_t type = InternType(*r.types, kTkEnum, name, scope, 0);
  int64_t value = 0;
  for (int32_t i = 0; i < d.count; ++i) {
    int32_t item = Item(r, d.start, i);
    if (Kind(r, item) != N_ENUM_ITEM) continue;
    DeclRecord id = Decl(r, item);
    if (id.b != 0) {
      ResolveIdentifier(r, id.b, enumScope);
      int64_t v = 0;
      if (EvalConstInt64(r, id.b, enumScope, v)) value = v;
    }
    int32_t itemName = Lower(r, static_cast<int32_t>(id.name));
    Symbol* outer = SymbolAt(*r.symbols, LookupInScope(*r.symbols, scope, itemName));
    if (outer && outer->kind == kDeclEnumConst && outer->declOffset == Offset(r, item)) {
      outer->payload = value;
      outer->type = type;
    }
    if (named && enumScope != scope) {
      Symbol* inner = SymbolAt(*r.symbols, LookupInScope(*r.symbols, enumScope, itemName));
      if (inner && inner->kind == kDeclEnumConst) {
        inner->payload = value;
        inner->type = type;
      }
    }
    value = static_cast<int64_t>(static_cast<uint64_t>(value) + 1);
  }
}

void ResolveTypedefDecl(Resolver& r, int32_t node, int32_t scope) {
  if (IsShadowedBuiltinDecl(r, node, scope)) return;
  DeclRecord d = Decl(r, node);
  r.pendingTypedefs.push_back({node, scope});
  int32_t type = ResolveTypeRef(r, d.a, scope);
  if (type == 0) type = DeclareForwardType(r, d, scope);
  if (type != 0 && d.name != 0) {
    Symbol* s = SymbolAt(*r.symbols, LookupInScopeAs(*r.symbols, scope, Lower(r, static_cast<int32_t>(d.name)), true));
    if (s && s->kind == kDeclTypedef) s->type = type;
  }
  for (int32_t i = 0; i < d.count; ++i) ResolveNode(r, Item(r, d.start, i), scope);
}

// A procedure defined inside another one (as other languages nest them) is
// lowered nowhere: left to pass, each call of it failed at the link, far from
// the definition. Generated procedures (lambdas, `__vxa_` names) are taken
// out of the body they stand in and are not reported, nor is a method in
// the body of a type declared in a procedure: that type is told it cannot
// have methods.
void ReportProcInsideProc(Resolver& r, int32_t node, int32_t outer) {
  const DeclRecord d = Decl(r, node);
  if (outer == 0 || d.b == 0 || LowerText(r, static_cast<int32_t>(d.name)).rfind("__vxa_", 0) == 0) return;
  const Symbol* self = SymbolAt(*r.symbols, NodeSymbol(*r.info, node));
  if (self && ScopeKindOf(r, self->scope) == kScopeType) return;
  Report(r, kVXA1326, Offset(r, node), WrittenProcName(r, node), WrittenProcName(r, outer));
}

void ResolveProc(Resolver& r, int32_t node, int32_t scope) {
  DeclRecord d = Decl(r, node);
  const int32_t saved = r.currentProc, savedNode = r.currentProcNode;
  ReportProcInsideProc(r, node, savedNode);
  r.currentProc = NodeSymbol(*r.info, node);
  r.currentProcNode = node;
  int32_t result = d.a != 0 ? DeclaredTypeMaybeArray(r, node, scope) : 0;
  if (Symbol* s = SymbolAt(*r.symbols, r.currentProc); s && result != 0 && s->type == 0) s->type = result;
  // A result that points at a type not found yet waits as a parameter does.
  if (d.a != 0 && (result == 0 || TypeHasPendingAlias(r, result))) r.pendingProcs.push_back({node, scope});
  const int32_t thisName = ThisName(r);
  Symbol* self = SymbolAt(*r.symbols, LookupInScopeAs(*r.symbols, scope, thisName, false));
  if (self && self->type == 0) {
    int32_t owner = 0;
    for (int32_t steps = 0, sc = scope; sc != 0 && steps < 65536; ++steps) {
      if (ScopeKindOf(r, sc) == kScopeType) {
        const Symbol* o = SymbolAt(*r.symbols, ScopeOwner(r, sc));
        owner = o ? o->type : 0;
        break;
      }
      sc = ScopeParent(r, sc);
    }
    if (owner == 0 && d.qualifier != 0) {
      const Symbol* t = SymbolAt(*r.symbols, ResolveTypePath(r, scope, static_cast<int32_t>(d.qualifier)));
      if (t && t->kind == kDeclType) owner = t->type;
    }
    self = SymbolAt(*r.symbols, LookupInScopeAs(*r.symbols, scope, thisName, false));
    if (owner != 0 && self) self->type = PointerTo(*r.types, owner);
  }
  ResolveImplementsTypes(r, node, scope);
  for (int32_t i = 0; i < d.count; ++i) ResolveNode(r, Item(r, d.start, i), scope);
  ResolveNode(r, d.b, scope);
  r.currentProc = saved;
  r.currentProcNode = savedNode;
}

void ResolveParam(Resolver& r, int32_t node, int32_t scope) {
  DeclRecord d = Decl(r, node);
  // A pointer to a type not found yet (or to a typedef not resolved yet)
  // waits like an unknown type: the members of a later part of a partial
  // type are met where its first part stands, before the usings of the
  // later part's own file are in force.
  const int32_t type = ResolveParamType(r, node, scope);
  if ((type == 0 || TypeHasPendingAlias(r, type)) && d.a != 0) r.pendingParams.push_back({node, scope});
  if (d.b == 0) return;
  bool saved = r.inParamDefault;
  r.inParamDefault = true;
  int32_t defaultScope = ScopeKindOf(r, scope) == kScopeProc ? ScopeParent(r, scope) : scope;
  ResolveNode(r, d.b, defaultScope);
  // A call that leaves the argument out evaluates the default where the
  // call stands; its constants are still named in this scope.
  if (NodeScope(*r.info, d.b) == 0) SetNodeScope(*r.info, d.b, defaultScope);
  r.inParamDefault = saved;
}

void ResolveUsing(Resolver& r, int32_t node, int32_t scope) {
  DeclRecord d = Decl(r, node);
  std::vector<int32_t> named{node};
  for (int32_t i = 0; i < d.count; ++i) named.push_back(Item(r, d.start, i));
  for (int32_t item : named) {
    int32_t name = static_cast<int32_t>(Decl(r, item).name);
    if (name == 0) continue;
    SetNodeScope(*r.info, item, scope);
    int32_t ns = ResolveNamespacePath(r, scope, name);
    const Symbol* s = SymbolAt(*r.symbols, ns);
    if (s && s->kind != kDeclNamespace) s = SymbolAt(*r.symbols, s->twin);
    if (!s || s->kind != kDeclNamespace || UsedBeforeDeclared(r, ns, item, scope)) {
      Report(r, kVXA0923, Offset(r, item), Text(r, name));
      continue;
    }
    AddUsing(*r.symbols, scope, s->memberScope, item);
    SetNodeSymbol(*r.info, item, ns);
  }
}

}  // namespace vexa
