// Qualified definitions: a DIM whose name is written with a namespace path
// defines the EXTERN variable of that namespace (not one an imported module
// declares, and not by a REDIM that only resizes it). The variable then stops
// being extern (lowering gives it storage here), becomes shared, and takes
// the definition as its declaration.
#include <string>
#include <string_view>

#include "src/base/interner.h"
#include "src/parse/ast.h"
#include "src/parse/parser.h"
#include "symbols/checker/checker.h"
#include "symbols/declarations/declaration_checks.h"
#include "symbols/tables/node_info.h"
#include "symbols/tables/symtab.h"

namespace vexa {

namespace {

// The namespace a dotted qualifier names from a scope; 0 when any part is
// not a namespace.
int32_t QualifierNamespace(Checker& k, int32_t scope, std::string_view path) {
  int32_t ns = 0;
  size_t from = 0;
  for (int32_t part = 0; from <= path.size(); ++part) {
    size_t dot = path.find('.', from);
    if (dot == std::string_view::npos) dot = path.size();
    const int32_t name = LowerIdOfText(k, path.substr(from, dot - from));
    from = dot + 1;
    const int32_t s = part == 0 ? LookupName(*k.symbols, scope, name)
                                : LookupInScope(*k.symbols, SymMemberScope(k, ns), name);
    if (SymKindOf(k, s) != kDeclNamespace) return 0;
    ns = s;
    if (dot == path.size()) break;
  }
  return ns;
}

}  // namespace

void BindQualifiedExternDefs(Checker& k) {
  // Only qualified items bind: a unit without one has none to look up.
  if (QualifiedVarItems(k).size() == 0) return;
  for (int32_t i : NodesOfKind(k, N_VAR)) {
    const DeclRecord& stmt = NodeDeclRecord(k, i);
    if (stmt.op == KW_COMMON || stmt.op == KW_EXTERN) continue;
    const int32_t scope = NodeScope(*k.nodeInfo, i);
    if (scope == 0) continue;
    for (int32_t j = 0; j < stmt.count; ++j) {
      const int32_t item = DeclItem(k, stmt, j);
      if (KindOf(k, item) != N_VAR_ITEM || !(FlagsOf(k, item) & NF_QUALIFIED)) continue;
      const DeclRecord& d = NodeDeclRecord(k, item);
      if (d.qualifier == 0) continue;
      // REDIM ns.a( ... ) without a type resizes the array ns declares; it
      // defines nothing, or the array would be split in two.
      if (d.declFlags == static_cast<uint32_t>(KW_REDIM) && d.a == 0) continue;
      const int32_t ns = QualifierNamespace(k, scope, InternedView(*k.interner, static_cast<int32_t>(d.qualifier)));
      const int32_t members = SymMemberScope(k, ns);
      if (members == 0) continue;
      const int32_t v = LookupNameAs(*k.symbols, members, LowerIdOf(k, static_cast<int32_t>(d.name)), false);
      Symbol* s = SymbolAt(*k.symbols, v);
      // An imported module's variable is that module's to define: storage
      // made here would hide what the module keeps in it.
      if (!s || s->kind != kDeclVar || !(s->flags & kSymExtern) || (s->flags & kSymImported)) continue;
      s->flags = (s->flags & ~kSymExtern) | kSymShared | kSymQualifiedDefinition;
      s->payload = item;
    }
  }
}

}  // namespace vexa
