/*
 * Answers questions about a declared TYPE by going from type id to symbol to syntax node.
 * DeriveLayersRemoved strips the wrappers first, NamedTypeSymbol turns the bare type into its
 * symbol, and from there DeriveSetOf reads the clause off the declaration while
 * CollectDeriveFields walks the member scope. A step that fails along this path yields 0 or empty
 * lists, and no state is kept between calls.
 */
#include "symbols/types/derive_lookups.h"

#include "src/base/interner.h"
#include "src/base/types.h"
#include "src/parse/ast.h"
#include "symbols/tables/symtab.h"

namespace vexa {

namespace {

constexpr int32_t kLayerSteps = 64;
constexpr int32_t kMemberSteps = 100000;

}  // namespace

int32_t DeriveLayersRemoved(TypeTable& types, int32_t type) {
  if (type == 0) return 0;
  int32_t t = TypeUnqualified(types, type);
  // Qualifiers can sit under a layer, so they are stripped again at each step: a const byref to a
  // typedef of T takes two steps to reach T.
  for (int32_t i = 0; i < kLayerSteps && (TypeKindOf(types, t) == kTkByref || TypeKindOf(types, t) == kTkTypedef); ++i)
    t = TypeUnqualified(types, TypeBaseOf(types, t));
  return t;
}

int32_t NamedTypeSymbol(SymbolTable& symbols, TypeTable& types, StringInterner& interner, int32_t type) {
  if (type == 0 || TypeKindOf(types, type) != kTkUdt || TypeNameOf(types, type) == 0) return 0;
  const int32_t scope = TypeScopeOf(types, type);
  const int32_t name = InternedLowerId(interner, TypeNameOf(types, type));
  const int32_t s = LookupInScopeAs(symbols, scope, name, true);
  return s != 0 ? s : LookupNameAs(symbols, scope, name, true);
}

int32_t DeriveSetOf(SyntaxTree& tree, SymbolTable& symbols, TypeTable& types, StringInterner& interner,
                    int32_t type, int32_t* clause) {
  // Cleared first, so that the early returns below leave the caller's clause at 0.
  if (clause) *clause = 0;
  const int32_t t = DeriveLayersRemoved(types, type);
  if (TypeKindOf(types, t) != kTkUdt) return 0;
  const Symbol* s = SymbolAt(symbols, NamedTypeSymbol(symbols, types, interner, t));
  // The payload must lie in 1..NodeCount before it is narrowed and used as a node index.
  if (!s || s->payload <= 0 || s->payload > NodeCount(tree)) return 0;
  const int32_t decl = static_cast<int32_t>(s->payload);
  if (NodeKindAt(tree, decl) != N_TYPE) return 0;
  int32_t node = 0;
  const int32_t set = LookupDerive(tree, decl, node);
  if (clause) *clause = node;
  return set;
}

void CollectDeriveFields(SymbolTable& symbols, TypeTable& types, StringInterner& interner, int32_t type,
                         std::vector<int32_t>& fields, std::vector<int32_t>& fieldTypes) {
  fields.clear();
  fieldTypes.clear();
  const int32_t t = DeriveLayersRemoved(types, type);
  if (TypeKindOf(types, t) != kTkUdt) return;
  const Symbol* owner = SymbolAt(symbols, NamedTypeSymbol(symbols, types, interner, t));
  const Scope* sc = owner ? ScopeAt(symbols, owner->memberScope) : nullptr;
  int32_t m = sc ? sc->first : 0;
  const int32_t baseName = InternedLowerId(interner, InternName(interner, "base"));
  const int32_t objectName = InternedLowerId(interner, InternName(interner, "object"));
  for (int32_t steps = 0; m != 0 && steps < kMemberSteps; ++steps) {
    const Symbol* ms = SymbolAt(symbols, m);
    if (!ms) break;
    if (ms->kind == kDeclField) {
      const int32_t ft = DeriveLayersRemoved(types, ms->type);
      // A field named base is dropped only when its type is named object; a base field of another
      // TYPE stays in the lists.
      const bool objectBase = ms->name == baseName && TypeKindOf(types, ft) == kTkUdt && TypeNameOf(types, ft) != 0 &&
                              InternedLowerId(interner, TypeNameOf(types, ft)) == objectName;
      if (!objectBase) {
        fields.push_back(m);
        fieldTypes.push_back(ft);
      }
    }
    m = ms->nextInScope;
  }
}

}  // namespace vexa
