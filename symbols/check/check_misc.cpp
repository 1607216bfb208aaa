// Smaller rules: the cva_list builtins and 128-bit bit fields.
#include <string>

#include "src/base/diag_ids.h"
#include "src/base/types.h"
#include "src/lexer/tokens.h"
#include "src/parse/ast.h"
#include "src/parse/parser.h"
#include "symbols/check/check.h"
#include "symbols/checker/checker.h"
#include "symbols/tables/symtab.h"

namespace vexa {

namespace {

// Reports operands of the cva_list builtins that are not lists, and bit fields of a 128-bit type.
// CheckCVaBuiltins picks out the operands that must be lists and hands them to NeedCVaList, which
// returns true only after it has reported, so a caller can stop at the first bad one. An operand
// without a type passes silently.
bool NeedCVaList(Checker& k, int32_t a, const char* name) {
  if (a == 0 || TypeOfNode(k, a) == 0) return false;
  int32_t t = Unqual(k, TypeOfNode(k, a));
  if (TypeKindAt(k, t) == kTkByref) t = TypeBaseOf(*k.types, t);
  if (BuiltinOf(k, Unqual(k, t)) == kTyCvaList) return false;
  ReportAt(k, kVXA0989, a, name, TypeSpelling(*k.types, t));
  return true;
}

}  // namespace

void CheckCVaBuiltins(Checker& k, int32_t node, uint16_t kind) {
  if (kind == N_CALL) {
    // The count, the callee and its lower-cased name are the call's facts.
    const CallFacts f = CallFactsOf(k, node);
    const int32_t head = f.head;
    if (f.argc != 2 || f.headKind != N_IDENT) return;
    if (f.lowerName > 247 || !IdentIs(k, head, "cva_arg")) return;
    NeedCVaList(k, ListItem(k, node, 0), "cva_arg");
    return;
  }
  const DeclRecord& d = NodeDeclRecord(k, node);
  if (d.op == KW_CVA_ARG) {
    NeedCVaList(k, d.a, "cva_arg");
    return;
  }
  const char* name = nullptr;
  const char* form = nullptr;
  int32_t count = 0, lists = 0;
  if (d.op == KW_CVA_START) {
    name = "cva_start", form = "cva_start( list, lastParam )", count = 2, lists = 1;
  } else if (d.op == KW_CVA_COPY) {
    name = "cva_copy", form = "cva_copy( dest, source )", count = 2, lists = 2;
  } else if (d.op == KW_CVA_END) {
    name = "cva_end", form = "cva_end( list )", count = 1, lists = 1;
  } else {
    return;
  }
  // The operands may be the statement's own items or sit inside one parenthesised item. With
  // cva_copy( a, b ) held as a single tuple, d.count is 1 but n becomes 2, and group tells the
  // loop below where to read them.
  int32_t group = 0, n = d.count;
  if (d.count == 1) {
    const int32_t only = DeclItem(k, d, 0);
    if (KindOf(k, only) == N_PAREN || KindOf(k, only) == N_TUPLE) {
      group = only;
      n = ListCount(k, only);
    }
  }
  // Since lists never exceeds count, this exit also keeps the loop within the operands present.
  if (n != count) {
    ReportAt(k, kVXA0988, node, name, form);
    return;
  }
  for (int32_t i = 0; i < lists; ++i)
    if (NeedCVaList(k, group ? ListItem(k, group, i) : DeclItem(k, d, i), name)) return;
}

void CheckInt128BitField(Checker& k, int32_t node) {
  if (KindOf(k, node) != N_FIELD) return;
  const DeclRecord& d = NodeDeclRecord(k, node);
  // A plain field has no width in d.b and may be 128 bits wide.
  if (d.b == 0) return;
  const int32_t t = StripByref(k, TypeOfNode(k, d.a));
  const int b = BuiltinOf(k, t);
  if (b == kTyInt128 || b == kTyUint128) ReportAt(k, kVXA1100, node, "a bit field");
}

}  // namespace vexa
