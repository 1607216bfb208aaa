// Assignments to members that are procedures: a method assigned like a
// field, and an indexer property without a fitting setter.
#include <string>

#include "src/base/diag_ids.h"
#include "src/base/types.h"
#include "src/lexer/tokens.h"
#include "src/parse/ast.h"
#include "src/parse/parser.h"
#include "symbols/checker/checker.h"
#include "symbols/members/member_checks.h"
#include "symbols/tables/symtab.h"

namespace vexa {

namespace {

// The target member of an assignment and the indexes written after it.
int32_t TargetMember(Checker& k, int32_t target, bool allowIndexes, int32_t& indexes) {
  indexes = 0;
  int32_t m = target;
  // For a target such as obj.item(1, 2) the list head is the member and the count, 2, the number
  // of indexes. Without allowIndexes such a target fails the N_MEMBER test and gives 0.
  if (allowIndexes && KindOf(k, target) == N_CALL) {
    indexes = ListCount(k, target);
    m = ListHead(k, target);
    if (indexes == 0 || m == 0) return 0;
  }
  if (KindOf(k, m) != N_MEMBER) return 0;
  const uint8_t ok = SymKindOf(k, SymOf(k, NodeBinaryLeft(k, m)));
  // With a type or namespace on the left the name is merely qualified, with no object whose member
  // is assigned.
  if (ok == kDeclType || ok == kDeclEnum || ok == kDeclTypedef || ok == kDeclNamespace) return 0;
  return m;
}

// Takes the symbol from the member node or, failing that, from its right operand. A result other
// than 0 has an N_PROC declaration, which lets the callers read its record directly.
int32_t MemberProc(Checker& k, int32_t m) {
  int32_t p = SymOf(k, m);
  if (p == 0) p = SymOf(k, NodeBinaryRight(k, m));
  if (SymKindOf(k, p) != kDeclProc || KindOf(k, SymDeclNodeOf(k, p)) != N_PROC) return 0;
  return p;
}

// The symbol on the node may sit in the middle of the overload chain, so the walk starts from what
// the scope lookup gives, or from p itself if that finds nothing.
int32_t FirstOverloadOf(Checker& k, int32_t p) {
  const int32_t first = LookupInScope(*k.symbols, SymScopeOf(k, p), LowerIdOf(k, SymNameOf(k, p)));
  return first ? first : p;
}

// Parameter count and the number of defaulted parameters at its end.
void ParamShape(Checker& k, int32_t decl, int32_t& j, int32_t& tail) {
  j = 0;
  tail = 0;
  const DeclRecord& d = NodeDeclRecord(k, decl);
  for (int32_t i = 0; i < d.count; ++i) {
    const int32_t p = DeclItem(k, d, i);
    if (KindOf(k, p) != N_PARAM) continue;
    ++j;
    // A parameter without a default resets the count: (a, b = 1, c) gives 3 and 0, while (a, b =
    // 1, c = 2) gives 3 and 2.
    tail = NodeDeclRecord(k, p).b != 0 ? tail + 1 : 0;
  }
}

}  // namespace

void CheckMethodAssignedLikeField(Checker& k) {
  // The target is a member access: a unit without one has nothing to tell.
  if (NodesOfKind(k, N_MEMBER).size() == 0) return;
  for (int32_t i : NodesOfKind(k, N_AMBIGUOUS)) {
    const DeclRecord& d = NodeDeclRecord(k, i);
    if (d.op == 0) continue;
    int32_t indexes = 0;
    const int32_t m = TargetMember(k, d.a, false, indexes);
    const int32_t p = m ? MemberProc(k, m) : 0;
    if (p == 0) continue;
    const uint16_t keyword = NodeDeclRecord(k, SymDeclNodeOf(k, p)).op;
    const char* word = keyword == KW_FUNCTION ? "function" : keyword == KW_SUB ? "sub" : nullptr;
    // Properties and other procedure kinds are passed over here; CheckIndexerProperty deals with
    // properties.
    if (!word) continue;
    bool accepted = false;
    int32_t o = FirstOverloadOf(k, p);
    for (int32_t steps = 0; o != 0 && steps < 256 && SymbolAt(*k.symbols, o) && !accepted;
         ++steps, o = SymNextOverload(k, o)) {
      const int32_t decl = SymDeclNodeOf(k, o);
      if (SymKindOf(k, o) != kDeclProc || KindOf(k, decl) != N_PROC) continue;
      // Assigning is fine if some overload is a byref function callable without arguments, as the
      // value then goes to what it returns. One parameter without a default, or a variadic one,
      // rules that overload out.
      if (NodeDeclRecord(k, decl).op != KW_FUNCTION || !(FlagsOf(k, decl) & NF_BYREF)) continue;
      bool callable = true;
      const DeclRecord& pd = NodeDeclRecord(k, decl);
      for (int32_t j = 0; j < pd.count; ++j) {
        const int32_t param = DeclItem(k, pd, j);
        if (KindOf(k, param) != N_PARAM) continue;
        const DeclRecord& prd = NodeDeclRecord(k, param);
        if (prd.op == TK_ELLIPSIS || (FlagsOf(k, param) & NF_VARIADIC) || prd.b == 0) callable = false;
      }
      accepted = callable;
    }
    if (accepted) continue;
    const int32_t member = NodeBinaryRight(k, m);
    ReportAt(k, kVXA0601, member ? member : m, SymName(k, p), word);
  }
}

void CheckIndexerProperty(Checker& k) {
  // The target is a member access naming a property.
  if (NodesOfKind(k, N_MEMBER).size() == 0 || !AnyProcOp(k, KW_PROPERTY)) return;
  for (int32_t i : NodesOfKind(k, N_AMBIGUOUS)) {
    const DeclRecord& d = NodeDeclRecord(k, i);
    if (d.op == 0) continue;
    int32_t n = 0;
    const int32_t m = TargetMember(k, d.a, true, n);
    const int32_t p = m ? MemberProc(k, m) : 0;
    if (p == 0 || NodeDeclRecord(k, SymDeclNodeOf(k, p)).op != KW_PROPERTY) continue;
    bool fits = false, stop = false;
    int32_t o = FirstOverloadOf(k, p);
    for (int32_t steps = 0; o != 0 && steps < 256 && SymbolAt(*k.symbols, o) && !stop;
         ++steps, o = SymNextOverload(k, o)) {
      if (SymKindOf(k, o) != kDeclProc) continue;
      const int32_t decl = SymDeclNodeOf(k, o);
      // Meeting something other than a property in the chain ends the search without a report.
      if (KindOf(k, decl) != N_PROC || NodeDeclRecord(k, decl).op != KW_PROPERTY) {
        stop = true;
        fits = true;
        break;
      }
      int32_t j = 0, tail = 0;
      ParamShape(k, decl, j, tail);
      if (NodeDeclRecord(k, decl).a != 0) {
        // A byref getter takes the assignment through its reference, so the indexes must fill its
        // parameters up to the defaulted tail: with two parameters, one of them defaulted, 1 or 2
        // indexes fit.
        if ((FlagsOf(k, decl) & NF_BYREF) && j - tail <= n && n <= j) fits = stop = true;
      } else if (j > 0 && n < j && j - 1 - tail <= n) {
        fits = stop = true;
      }
    }
    if (fits) continue;
    // Describes the setter parameters this use calls for, so two indexes give "2 indexes and a
    // value".
    const std::string what =
        n == 0 ? "a value" : n == 1 ? "one index and a value" : std::to_string(n) + " indexes and a value";
    const int32_t member = NodeBinaryRight(k, m);
    ReportAt(k, kVXA0680, member ? member : m, SymName(k, p), what);
  }
}

}  // namespace vexa
