// Statements that relocate objects in memory, refused for nomove types:
// SWAP exchanges its two operands byte for byte, and REDIM PRESERVE moves
// every element of the array into the new block.
#include "src/base/diag_ids.h"
#include "src/base/types.h"
#include "src/lexer/tokens.h"
#include "src/parse/ast.h"
#include "src/parse/parser.h"
#include "symbols/checker/check_gates.h"
#include "symbols/checker/checker.h"
#include "symbols/tables/node_info.h"
#include "symbols/tables/symtab.h"
#include "symbols/values/nomove.h"
#include "symbols/values/value_checks.h"

namespace vexa {

bool IsNomoveType(Checker& k, int32_t type) {
  return type != 0 && TypeIsNomove(*k.tree, *k.symbols, *k.types, type);
}

void CheckSwapNomove(Checker& k, int32_t node) {
  const DeclRecord& d = NodeDeclRecord(k, node);
  if (!IsSwapStatement(d)) return;
  for (int32_t operand : {d.a, d.b}) {
    const int32_t t = operand != 0 ? TypeOfNode(k, operand) : 0;
    if (!IsNomoveType(k, t)) continue;
    ReportSpellingType(k, kVXA1278, node, Unqual(k, t));
    return;
  }
}

namespace {

// The items of a REDIM PRESERVE line, out of line: the rule runs for every
// DIM line, and the others then set up no frame for the walk.
[[gnu::noinline]] void CheckPreservedItems(Checker& k, int32_t node, const DeclRecord& stmt) {
  for (int32_t i = 0; i < stmt.count; ++i) {
    const int32_t item = DeclItem(k, NodeDeclRecord(k, node), i);
    if (KindOf(k, item) != N_VAR_ITEM) continue;
    const DeclRecord& r = NodeDeclRecord(k, item);
    int32_t t = 0;
    if (r.declFlags == KW_REDIM && r.b != 0) {
      t = TypeOfNode(k, r.b);
    } else {
      int32_t s = SymOf(k, item);
      if (s == 0)
        s = LookupNameAs(*k.symbols, NodeScope(*k.nodeInfo, node), LowerIdOf(k, static_cast<int32_t>(r.name)), false);
      t = SymTypeOf(k, s);
    }
    t = Unqual(k, t);
    if (t == 0 || TypeKindAt(k, t) != kTkArray || !TypeIsDynArray(*k.types, t)) continue;
    const int32_t element = Unqual(k, TypeBaseOf(*k.types, t));
    if (IsNomoveType(k, element)) ReportSpellingType(k, kVXA1279, item, element);
  }
}

}  // namespace

void CheckRedimPreserveNomove(Checker& k, int32_t node) {
  const DeclRecord& stmt = NodeDeclRecord(k, node);
  if (stmt.op != KW_REDIM || !(FlagsOf(k, node) & NF_PRESERVE)) return;
  CheckPreservedItems(k, node, stmt);
}

}  // namespace vexa
