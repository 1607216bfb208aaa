// Work that waits for the whole unit: typedefs naming later types,
// parameters, results, variables and fields whose types were not known on
// first sight, procedure-pointer types with open slots and retried type
// references. Also array types built from written bounds, implicit forward
// types, typedefs resolved on demand and the field-initialiser rule.
#include "src/base/diagnostics.h"
#include "src/lexer/tokens.h"
#include "src/parse/parser.h"
#include "symbols/constants/const_eval.h"
#include "symbols/resolve/resolve.h"
#include "symbols/resolve/resolve_util.h"

namespace vexa {

using namespace resolve;

namespace {

// Settles type references that the walk left open. ResolveTypeAliases drains the resolver's
// pending lists in a fixed order, typedefs first and retried references last, so that parameters,
// results, variables, fields and procedure types are worked out against typedefs that have already
// settled. Written array bounds go through ArrayTypeOf, which folds them to constants and falls
// back to a dynamic array when one does not fold. ResolveTypedefNow settles a single typedef early
// but still lists it for the later passes. The field-initialiser functions communicate through
// currentField, which is set only while an initialiser is being resolved.
bool FoldAt(Resolver& r, int32_t node, int32_t scope, int64_t& value) {
  ConstValue v = EvalIntConst(ConstInputOf(r, r.intWidth), node, scope == 0 ? 1 : scope, 0);
  if (!v.ok) return false;
  value = static_cast<int64_t>(v.lo);
  return true;
}

// Finds the symbol by name in the given scope. The result is 0 when the declaration has no name or
// when the name there belongs to something other than a typedef, and the caller then skips the
// entry.
int32_t TypedefSymbolOf(Resolver& r, int32_t node, int32_t scope) {
  DeclRecord d = Decl(r, node);
  if (d.name == 0) return 0;
  int32_t s = LookupInScopeAs(*r.symbols, scope, Lower(r, static_cast<int32_t>(d.name)), true);
  return SymKind(r, s) == kDeclTypedef ? s : 0;
}

}  // namespace

// These passes run after the walk, with no use node: each reference is
// resolved with itself as the context node (ResolveTypeRefAt), so the
// imports and usings in force are those of the file that writes it, as
// for every other name. Without it a type another file of the module
// imports or 'using's would be found here, though no procedure is.
void ResolveTypeAliases(Resolver& r) {
  // Typedefs, until a pass changes nothing.
  const size_t passes = r.pendingTypedefs.size();
  // The pass count is fixed by the list's size at the start, so typedefs that keep changing each
  // other's types still come to an end: three entries get at most three passes.
  for (size_t pass = 0; pass < passes; ++pass) {
    bool changed = false;
    // Entries added while a pass runs wait for the next pass.
    const size_t count = r.pendingTypedefs.size();
    for (size_t i = 0; i < count; ++i) {
      // The entry is copied because resolving can append to this same list, as ResolveTypedefNow
      // does, and an append may move the storage.
      PendingEntry e = r.pendingTypedefs[i];
      int32_t sym = TypedefSymbolOf(r, e.node, e.scope);
      if (sym == 0) continue;
      int32_t t = ResolveTypeRefAt(r, Decl(r, e.node).a, e.scope);
      // Fetched only after the reference is resolved, so no pointer into the symbol table is held
      // across that call.
      Symbol* s = Sym(r, sym);
      // A failed resolution leaves the old type in place, and an equal type does not count as a
      // change; otherwise the loop would never stop early.
      if (t != 0 && t != s->type) {
        s->type = t;
        changed = true;
      }
    }
    if (!changed) break;
  }
  for (size_t i = 0; i < r.pendingParams.size(); ++i) ResolveParamType(r, r.pendingParams[i].node, r.pendingParams[i].scope);
  for (size_t i = 0; i < r.pendingProcs.size(); ++i) {
    PendingEntry e = r.pendingProcs[i];
    int32_t t = DeclaredTypeMaybeArray(r, e.node, e.scope);
    Symbol* s = SymbolAt(*r.symbols, NodeSymbol(*r.info, e.node));
    // A result type that is already settled is kept. Only a missing one, or one that still
    // contains an unresolved alias, is replaced.
    if (t != 0 && s && (s->type == 0 || TypeHasPendingAlias(r, s->type))) s->type = t;
  }
  for (size_t i = 0; i < r.pendingVars.size(); ++i) {
    PendingEntry e = r.pendingVars[i];
    DeclRecord d = Decl(r, e.node);
    int32_t t = ResolveTypeRefAt(r, d.a, e.scope);
    if (t == 0) continue;
    // Here c holds the block of bounds and b the initialiser, which is needed when an upper bound
    // is written as an ellipsis.
    t = ArrayTypeFromBlock(r, t, d.c, d.b, e.scope);
    t = ReturnedArrayType(r, e.scope, Lower(r, static_cast<int32_t>(d.name)), t);
    SetVarTypeByName(r, e.scope, Lower(r, static_cast<int32_t>(d.name)), t, true);
  }
  const int32_t baseName = LowerOf(r, "base");
  for (size_t i = 0; i < r.pendingFields.size(); ++i) {
    PendingEntry e = r.pendingFields[i];
    DeclRecord d = Decl(r, e.node);
    int32_t name = Lower(r, static_cast<int32_t>(d.name));
    // A field with this name is passed over and keeps whatever type it already has.
    if (name == baseName) continue;
    int32_t t = ResolveTypeRefAt(r, d.a, e.scope);
    if (t == 0) continue;
    t = ArrayVarType(r, t, e.node, e.scope);
    SetVarTypeByName(r, e.scope, name, t, true);
  }
  for (size_t i = 0; i < r.pendingProcTypes.size(); ++i) {
    ProcTypeEntry e = r.pendingProcTypes[i];
    DeclRecord d = Decl(r, e.node);
    if (d.a != 0) {
      int32_t result = ResolveTypeRefAt(r, d.a, e.scope);
      // The by-reference wrapper is added after resolving, because the reference node names only
      // the plain type and the flag sits on the declaration.
      if (result != 0 && (d.declFlags & kModByrefResult)) result = ByrefTo(*r.types, result);
      if (result != 0 && TypeKindOf(*r.types, e.procType) == kTkProc) SetProcReturnType(*r.types, e.procType, result);
    }
  }
  // Fills parameter slots that are still 0. The slot number advances for filled slots too, so it
  // stays in step with the declaration: with slots (int, 0) the first parameter is left alone and
  // the second one is set.
  for (size_t i = 0; i < r.pendingProcTypes.size(); ++i) {
    ProcTypeEntry e = r.pendingProcTypes[i];
    if (TypeKindOf(*r.types, e.procType) != kTkProc) continue;
    DeclRecord d = Decl(r, e.node);
    int32_t slot = 0;
    for (int32_t k = 0; k < d.count; ++k) {
      int32_t p = Item(r, d.start, k);
      // Items that are not parameters, and the ellipsis, take no slot in the type and so must not
      // advance the counter.
      if (Kind(r, p) != N_PARAM || Decl(r, p).op == TK_ELLIPSIS) continue;
      if (slot < TypeParamCount(*r.types, e.procType) && TypeParamAt(*r.types, e.procType, slot) == 0) {
        int32_t t = ProcTypeParamType(r, p, e.scope);
        if (t != 0) SetProcParamType(*r.types, e.procType, slot, t);
      }
      ++slot;
    }
  }
  // Run for its effect on the nodes, as the result is dropped. The size is read again on each
  // turn, so references queued by QueueTypeRefRetry meanwhile are handled too.
  for (size_t i = 0; i < r.retryTypeRefs.size(); ++i) ResolveTypeRefAt(r, r.retryTypeRefs[i].node, r.retryTypeRefs[i].scope);
}

// Returns true only if the symbol received a real type. On false its type is untouched and the
// pending passes may still settle it. At most 16 resolutions can be nested, since depths 0 to 15
// are let through.
bool ResolveTypedefNow(Resolver& r, int32_t symbol) {
  const Symbol* s = SymbolAt(*r.symbols, symbol);
  if (!s || s->kind != kDeclTypedef || r.onDemandDepth > 15) return false;
  int32_t node = s->declaredAt;
  if (Kind(r, node) != N_TYPEDEF) return false;
  int32_t target = Decl(r, node).a;
  // Only a plain named target is taken on here; procedure types, arrays, pointers and references
  // with a list of their own are refused.
  if (Kind(r, target) != N_TYPEREF || (Flags(r, target) & (NF_PROC_TYPE | NF_ARRAY | NF_PTR)) || Decl(r, target).count != 0)
    return false;
  int32_t scope = s->scope;
  // A typedef that names itself is asked for again from inside its own
  // resolution; listing it once keeps the retry lists from growing.
  if (r.onDemandListed.insert(node).second) {
    r.pendingTypedefs.push_back({node, scope});
    r.onDemandTypedefs.push_back(node);
  }
  ++r.onDemandDepth;
  int32_t t = ResolveTypeRef(r, target, scope);
  --r.onDemandDepth;
  // A target that is itself still an open typedef is no progress, so it is not stored.
  if (t == 0 || TypeKindOf(*r.types, t) == kTkTypedef) return false;
  Sym(r, symbol)->type = t;
  return true;
}

// Declares the target of a typedef as a forward type when nothing of that name is visible yet. A
// return of 0 means that no symbol was declared or that it could not be fetched.
int32_t DeclareForwardType(Resolver& r, const DeclRecord& record, int32_t scope) {
  int32_t node = record.a;
  if (Kind(r, node) != N_TYPEREF || (Flags(r, node) & (NF_PROC_TYPE | NF_ARRAY | NF_PTR))) return 0;
  DeclRecord d = Decl(r, node);
  // Only a bare name can be declared ahead; a qualified name or one with arguments refers to
  // something that must already exist.
  if (d.name == 0 || d.count != 0 || d.qualifier != 0) return 0;
  int32_t name = Lower(r, static_cast<int32_t>(d.name));
  // A typedef naming itself would otherwise create a forward type under the very name it is about
  // to declare.
  if (name == Lower(r, static_cast<int32_t>(record.name))) return 0;
  // A type parameter of a generic's template is no type declared later.
  if (LookupName(*r.symbols, scope, name) != 0 || IsGenericParamName(r, scope, name)) return 0;
  int32_t sym = DeclareSymbol(*r.symbols, scope, name, kDeclType, Offset(r, node)).symbol;
  Symbol* s = SymbolAt(*r.symbols, sym);
  if (!s) return 0;
  s->type = InternType(*r.types, kTkForward, name, scope, 0);
  return s->type;
}

// True when the node comes from the built-in source while the scope's symbol of that name was
// declared outside it, so the built-in declaration has lost its name to another.
bool IsShadowedBuiltinDecl(Resolver& r, int32_t node, int32_t scope) {
  if (!r.sources || !IsBuiltinOffset(*r.sources, Offset(r, node))) return false;
  DeclRecord d = Decl(r, node);
  const Symbol* s = SymbolAt(*r.symbols, LookupInScope(*r.symbols, scope, Lower(r, static_cast<int32_t>(d.name))));
  return s && !IsBuiltinOffset(*r.sources, s->declOffset);
}

void QueueTypeRefRetry(Resolver& r, int32_t node, int32_t scope) {
  // Past the cap nothing more is queued, which also bounds the last loop of ResolveTypeAliases.
  if (r.retryTypeRefs.size() < kResolveListCap) r.retryTypeRefs.push_back({node, scope});
}

// A range item gives both bounds, while a single item is an upper bound whose lower node 0 stands
// for a lower bound of zero. Bounds 5 and 2 to 4 thus become 0 to 5 and 2 to 4, or 6 * 3 = 18
// elements. Without a block the element type comes back unchanged; an empty block gives a dynamic
// array.
int32_t ArrayTypeFromBlock(Resolver& r, int32_t element, int32_t bounds, int32_t init, int32_t scope) {
  if (Kind(r, bounds) != N_BLOCK) return element;
  std::vector<int32_t> lowers, uppers;
  ListHeader h = List(r, bounds);
  for (int32_t i = 0; i < h.count; ++i) {
    int32_t item = Item(r, h.start, i);
    if (Kind(r, item) == N_CASE_RANGE) {
      DeclRecord d = Decl(r, item);
      lowers.push_back(d.a);
      uppers.push_back(d.b);
    } else {
      lowers.push_back(0);
      uppers.push_back(item);
    }
  }
  return ArrayTypeOf(r, element, lowers, uppers, init, true, scope);
}

int32_t ArrayTypeOf(Resolver& r, int32_t element, const std::vector<int32_t>& lowers,
                    const std::vector<int32_t>& uppers, int32_t init, bool dynamicWhenEmpty, int32_t scope) {
  if (element == 0) return 0;
  const size_t dims = std::min(lowers.size(), uppers.size());
  if (dims == 0) return dynamicWhenEmpty ? DynArrayType(*r.types, element, 0) : element;
  std::vector<int64_t> bounds;
  bool constant = true, bad = false;
  // The element count is kept in 128 bits and saturates, so that no product
  // of written bounds wraps into a small or negative count.
  constexpr __int128 kSaturated = static_cast<__int128>(1) << 100;
  __int128 product = 1;
  for (size_t i = 0; i < dims; ++i) {
    // References inside the bounds are resolved before folding, and also for dimensions after one
    // that failed to fold, so none of those nodes stays unresolved.
    ResolveTypeRefsIn(r, lowers[i], scope, 0);
    ResolveTypeRefsIn(r, uppers[i], scope, 0);
    if (!constant) continue;
    int64_t low = 0, high = 0;
    if (lowers[i] != 0 && !FoldAt(r, lowers[i], scope, low)) {
      constant = false;
      continue;
    }
    if (Kind(r, uppers[i]) == N_ELLIPSIS) {
      int32_t n = InitializerCountAt(r, init, static_cast<int32_t>(i));
      if (n <= 0) {
        constant = false;
        continue;
      }
      // The initialiser supplies the missing upper bound: a lower bound of 1 and three items give
      // 1 + 3 - 1 = 3.
      high = low + n - 1;
    } else if (uppers[i] == 0 || !FoldAt(r, uppers[i], scope, high)) {
      constant = false;
      continue;
    }
    bounds.push_back(low);
    bounds.push_back(high);
    if (high < low || high == INT64_MIN) {
      bad = true;
      continue;
    }
    // Widened before the subtraction, as the distance between two 64-bit bounds may not fit in 64
    // bits.
    __int128 extent = static_cast<__int128>(high) - low + 1;
    // Dividing first tests for overflow without causing it. Once saturated, the product stays
    // there, because a further extent is at least 1.
    product = product > kSaturated / extent ? kSaturated : product * extent;
  }
  if (!constant) return DynArrayType(*r.types, element, static_cast<int32_t>(dims));
  // A reversed range such as 5 to 2 still yields an array type that carries the bounds as written,
  // with a count of 1 in place of a product.
  if (bad) return InternArrayType(*r.types, element, static_cast<int32_t>(dims), 1, &bounds);
  if (product <= 0) return DynArrayType(*r.types, element, static_cast<int32_t>(dims));
  // A product that does not fit in 31 bits is stored as 1, while the bounds keep the real extents:
  // two dimensions of 65536 make 2^32 elements and take this path.
  int32_t count = product < (static_cast<__int128>(1) << 31) ? static_cast<int32_t>(product) : 1;
  return InternArrayType(*r.types, element, static_cast<int32_t>(dims), count, &bounds);
}

void ResolveTypeRefsIn(Resolver& r, int32_t node, int32_t scope, int32_t depth) {
  // The loop follows one operand and recursion takes the others; both raise the depth, so nothing
  // below 17 levels is visited.
  for (; node != 0 && depth < 17; ++depth) {
    uint16_t k = Kind(r, node);
    if (k == N_UNARY) {
      node = UnaryOperand(r, node);
    } else if (k == N_BINARY) {
      BinaryRecord b = Binary(r, node);
      ResolveTypeRefsIn(r, b.left, scope, depth + 1);
      node = b.right;
    } else if (k == N_CALL || k == N_INDEX || k == N_PAREN || k == N_TUPLE) {
      ListHeader h = List(r, node);
      for (int32_t i = 0; i < h.count; ++i) ResolveTypeRefsIn(r, Item(r, h.start, i), scope, depth + 1);
      return;
    } else if (k == N_TYPEREF) {
      ResolveTypeRef(r, node, scope);
      return;
    } else {
      return;
    }
  }
}

void ResolveFieldInitializer(Resolver& r, int32_t init, int32_t scope, int32_t fieldName) {
  // Saved and restored rather than cleared, so an initialiser resolved inside another one gives
  // the outer field back.
  int32_t saved = r.currentField;
  r.currentField = LookupInScope(*r.symbols, scope, fieldName);
  ResolveIdentifier(r, init, scope);
  r.currentField = saved;
}

// Decides what a name inside a field initialiser refers to. Outside an initialiser, or for
// anything but a field of the same type, the symbol passes through unchanged.
int32_t CheckFieldInitRef(Resolver& r, int32_t node, int32_t symbol, int32_t name) {
  if (r.currentField == 0 || symbol == 0) return symbol;
  for (int32_t b : r.boundNames)
    if (b == name) return 0;
  const Symbol* s = SymbolAt(*r.symbols, symbol);
  const Symbol* f = SymbolAt(*r.symbols, r.currentField);
  if (!s || !f || s->kind != kDeclField || s->scope != f->scope) return symbol;
  // Symbol numbers stand for declaration order. With a = 10 and b = 11, the initialiser of a does
  // not see b, nor a itself, and the name is sought in the enclosing scope; the initialiser of b
  // does see a, which is reported below.
  if (symbol >= r.currentField) return LookupNameAs(*r.symbols, ScopeParent(r, f->scope), name, false);
  Report(r, kVXA0591, Offset(r, node), SymName(r, symbol));
  return symbol;
}

void BindInstanceFieldInit(Resolver& r, int32_t symbol, int32_t field, int32_t scope, int32_t copy) {
  if (SymbolAt(*r.symbols, symbol) == nullptr || Kind(r, field) != N_FIELD) return;
  const int32_t name = Lower(r, static_cast<int32_t>(Decl(r, field).name));
  // The field is looked up by name in the reparsed copy, so the instance gets nodes of its own.
  // Without a copy, or without a match, the original field node is used.
  if (Kind(r, copy) == N_TYPE) {
    const DeclRecord td = Decl(r, copy);
    for (int32_t i = 0; i < td.count; ++i) {
      const int32_t item = Item(r, td.start, i);
      if (Kind(r, item) == N_FIELD && Lower(r, static_cast<int32_t>(Decl(r, item).name)) == name) {
        field = item;
        break;
      }
    }
  }
  const DeclRecord fd = Decl(r, field);
  // A bit field's payload holds its width, not a declaration.
  if (fd.b != 0) return;
  // Set before the initialiser is resolved, and also for fields without one, so the symbol leads
  // to its declaration either way.
  SymbolAt(*r.symbols, symbol)->payload = field;
  if (fd.c != 0) ResolveFieldInitializer(r, fd.c, scope, name);
}

// Parses the type's tokens a second time to get a separate set of nodes. A result of 0 means there
// is no copy, which is also the answer when no field has an initialiser, as a copy would then
// serve no purpose.
int32_t ReparseTypeWithInits(Resolver& r, int32_t type) {
  if (Kind(r, type) != N_TYPE || !HasReparseTokens(r.reparse)) return 0;
  const DeclRecord d = Decl(r, type);
  bool initialised = false;
  for (int32_t i = 0; i < d.count && !initialised; ++i) {
    const int32_t item = Item(r, d.start, i);
    initialised = Kind(r, item) == N_FIELD && Decl(r, item).c != 0;
  }
  if (!initialised) return 0;
  const int32_t first = DeclFirstToken(r, type);
  if (first < 0 || first >= static_cast<int32_t>(ReparseTokens(r.reparse)->size())) return 0;
  // The tokens were parsed once already and their faults reported then.
  const DiagMarkState mark = DiagMark(*r.diags);
  Parser p;
  const int32_t copy = ReparseStatementAt(r, first, p, N_TYPE);
  EndReparse(r, p);
  DiagRollback(*r.diags, mark);
  // The copy's nodes are new, so the side table must grow before anything is recorded for them.
  if (copy != 0) NodeInfoReserve(*r.info, NodeCount(*r.tree));
  return copy;
}

}  // namespace vexa
