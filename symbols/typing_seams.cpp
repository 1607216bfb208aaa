// Stand-ins for the operations of typing_seams.h: each answers "nothing found"
// or does nothing, except IsUncostableArgument, whose whole-array half is
// plain syntax and lets the statement phases check whole-array arguments.
#include "symbols/typing_seams.h"

#include "src/driver/types.h"
#include "src/parse/ast.h"
#include "symbols/node_info.h"
#include "symbols/symtab.h"
#include "symbols/typing.h"

namespace vexa {

void BindProcToTargetType(Typer&, int32_t, int32_t) {}
void CheckStringCtorArgument(Typer&, int32_t, int32_t, int32_t) {}
void CheckUdtArgumentConversion(Typer&, int32_t, int32_t) {}
int32_t PointerCastCheck(Typer&, int32_t, int32_t) { return 0; }
int32_t ScalarOverloadMatch(Typer&, int32_t, const std::vector<int32_t>&) { return 0; }

bool IsUncostableArgument(Typer& t, int32_t node) {
  if (node <= 0 || node > NodeCount(*t.tree) || NodeKindAt(*t.tree, node) != N_CALL) return false;
  ListHeader h = ListOfNode(*t.tree, node);
  if (h.count != 0) return false;
  int32_t type = NodeType(*t.info, h.head);
  if (type == 0) {
    const Symbol* s = SymbolAt(*t.symbols, NodeSymbol(*t.info, h.head));
    type = s ? s->type : 0;
  }
  return TypeKindOf(*t.types, TypeUnqualified(*t.types, type)) == kTkArray;
}

bool HasWstringPart(Typer&, int32_t) { return false; }
bool HasUstringPart(Typer&, int32_t) { return false; }
void TypeInferredSymbols(Typer&) {}
void TypeForEach(Typer&) {}

}  // namespace vexa
