// The nomove query: the declaration's own mark, then the fields held by
// value, with a depth limit for deep nestings. Each record is walked once
// per query: records of generic instances can hold several others that
// share their fields, and walking every path through them takes time
// exponential in the depth.
#include "symbols/values/nomove.h"

#include <unordered_set>

#include "src/base/types.h"
#include "src/parse/ast.h"
#include "symbols/tables/symtab.h"

namespace vexa {

namespace {

constexpr int32_t kNomoveDepth = 32;
constexpr int32_t kMemberWalk = 100000;
// Set by the parser in the declaration flags of a TYPE declared nomove.

using Walked = std::unordered_set<int32_t>;

bool Nomove(const SyntaxTree& tree, SymbolTable& symbols, TypeTable& types, int32_t type, int32_t depth,
            Walked& walkedTypes) {
  if (type == 0 || depth > kNomoveDepth) return false;
  type = TypeUnqualified(types, type);
  const uint8_t kind = TypeKindOf(types, type);
  if (kind == kTkArray || kind == 8) {
    // A fixed array holds its elements; a dynamic one reaches them through
    // a pointer.
    if (kind == kTkArray && TypeIsDynArray(types, type)) return false;
    const int32_t base = TypeBaseOf(types, type);
    return base != 0 && depth < kNomoveDepth && Nomove(tree, symbols, types, base, depth + 1, walkedTypes);
  }
  // A record met again is on the path being walked or was walked already
  // and found to hold no nomove record.
  if (kind != kTkUdt || !walkedTypes.insert(type).second) return false;
  const int32_t s = LookupInScopeAs(symbols, TypeScopeOf(types, type), TypeNameOf(types, type), true);
  const Symbol* decl = s > 0 ? SymbolAt(symbols, s) : nullptr;
  if (!decl || decl->kind != kDeclType) return false;
  const int32_t node = static_cast<int32_t>(decl->payload);
  if (node > 0 && node < NodeCount(tree) && NodeKindAt(tree, node) == N_TYPE &&
      (DeclOfNode(tree, node).declFlags & kModNomove))
    return true;
  const Scope* scope = ScopeAt(static_cast<const SymbolTable&>(symbols), decl->memberScope);
  if (!decl->memberScope || !scope) return false;
  int32_t walked = 0;
  for (int32_t m = scope->first; m && walked++ < kMemberWalk;) {
    const Symbol* f = SymbolAt(symbols, m);
    if (!f) break;
    m = f->nextInScope;
    if (f->kind != kDeclField || (f->flags & kSymStatic)) continue;
    const int32_t ft = f->type;
    if (TypeUnqualified(types, ft) == type) continue;
    if (Nomove(tree, symbols, types, ft, depth + 1, walkedTypes)) return true;
  }
  return false;
}

}  // namespace

bool TypeIsNomove(const SyntaxTree& tree, SymbolTable& symbols, TypeTable& types, int32_t type) {
  Walked walkedTypes;
  return Nomove(tree, symbols, types, type, 0, walkedTypes);
}

}  // namespace vexa
