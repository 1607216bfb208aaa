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

void BindQualifiedExternDefs(Checker& k) {
  // Only qualified items bind: a unit without one has none to look up.
  if (QualifiedVarItems(k).size() == 0) return;
  for (int32_t i : NodesOfKind(k, N_VAR)) {
    const DeclRecord& stmt = NodeDeclRecord(k, i);
    for (int32_t j = 0; j < stmt.count; ++j) {
      const int32_t item = DeclItem(k, stmt, j);
      const int32_t v = QualifiedExternTarget(k, i, item);
      Symbol* s = SymbolAt(*k.symbols, v);
      if (!s) continue;
      s->flags = (s->flags & ~kSymExtern) | kSymShared | kSymQualifiedDefinition;
      s->payload = item;
      // The item now declares the variable: what reads the tree later (the
      // lowering among them) finds it there, not by walking the path again.
      if (SymOf(k, item) == 0) SetNodeSymbol(*k.nodeInfo, item, v);
    }
  }
}

}  // namespace vexa
