// Constructors that must run without arguments, and the form of procedure
// definitions: ERASE re-initialises the elements of an array of a TYPE, a
// FUNCTION without RETURN default-constructs its result, every parameter
// of a definition needs a name, and nothing returns 'any'.
#include "src/base/diag_ids.h"
#include "src/base/types.h"
#include "src/lexer/tokens.h"
#include "src/parse/ast.h"
#include "src/parse/parser.h"
#include "symbols/checker/check_gates.h"
#include "symbols/checker/checker.h"
#include "symbols/construction/construction_checks.h"
#include "symbols/declarations/declaration_checks.h"
#include "symbols/tables/symtab.h"

namespace vexa {

namespace {


// Some constructor of the TYPE runs without arguments; an overload whose
// declaration is not a procedure node counts as one.
bool HasNoArgumentCtor(Checker& k, int32_t type) {
  int32_t c = FindTypeMember(k, type, "__ctor");
  for (int32_t steps = 0; c != 0 && steps < kCheckOverloadSteps; ++steps, c = SymNextOverload(k, c)) {
    const int32_t decl = SymDeclNodeOf(k, c);
    if (KindOf(k, decl) != N_PROC || RequiredParamCount(k, decl) == 0) return true;
  }
  return false;
}

}  // namespace

void CheckEraseDefaultCtor(Checker& k, int32_t node) {
  const DeclRecord& d = NodeDeclRecord(k, node);
  if (!IsEraseStatement(d)) return;
  for (int32_t i = 0; i < d.count; ++i) {
    const int32_t arg = DeclItem(k, NodeDeclRecord(k, node), i);
    const int32_t t = Unqual(k, SymTypeOf(k, SymOf(k, arg)));
    if (TypeKindAt(k, t) != kTkArray) continue;
    const int32_t e = Unqual(k, TypeBaseOf(*k.types, t));
    if (TypeKindAt(k, e) != kTkUdt || FindTypeMember(k, e, "__ctor") == 0) continue;
    if (!HasNoArgumentCtor(k, e)) ReportAt(k, kVXA0737, arg);
  }
}

namespace {

// A report naming the procedure, out of line: most procedures have none, and
// the name's string is then set up in no frame of the rule.
[[gnu::noinline, gnu::cold]] void ReportNamingProc(Checker& k, int32_t row, int32_t proc, uint32_t name) {
  ReportAt(k, row, proc, NameText(k, static_cast<int32_t>(name)));
}

}  // namespace

void CheckProcDefinition(Checker& k, int32_t proc) {
  const DeclRecord& d = NodeDeclRecord(k, proc);
  if (!HasProcBody(d)) return;
  for (int32_t i = 0; i < d.count; ++i) {
    const int32_t p = DeclItem(k, d, i);
    if (KindOf(k, p) != N_PARAM) continue;
    const DeclRecord& pr = NodeDeclRecord(k, p);
    if (pr.op != TK_ELLIPSIS && pr.name == 0) {
      ReportAt(k, kVXA0733, p);
      break;
    }
  }
  // The record is the one read above: a report adds no node.
  const DeclRecord& again = d;
  if (again.a == 0 || TypeOfNode(k, again.a) == 0) return;
  const int32_t r = Unqual(k, TypeOfNode(k, again.a));
  if (TypeKindAt(k, r) == kTkBuiltin) {
    if (BuiltinOf(k, r) == kTyAny) ReportNamingProc(k, kVXA0732, proc, again.name);
    return;
  }
  if (again.op != KW_FUNCTION || (FlagsOf(k, proc) & NF_BYREF) || TypeKindAt(k, r) != kTkUdt) return;
  if (BodyHasReturn(k, again.b)) return;
  if (FindTypeMember(k, r, "__ctor") == 0) return;
  if (!HasNoArgumentCtor(k, r)) ReportNamingProc(k, kVXA0736, proc, again.name);
}

}  // namespace vexa
