// A type that is only forward-declared may be used only where a reference
// suffices: behind 'ptr', as the target of an alias, as the byref result of
// a procedure declared without body or of a procedure type, and as a
// parameter that is not byval of such a declaration. The sweep marks every
// type reference in those places, then reports the others that name an
// incomplete type, and sizeof, len and delete of one.
#include <string>
#include <unordered_set>
#include <vector>

#include "src/base/diag_ids.h"
#include "src/base/types.h"
#include "src/parse/ast.h"
#include "src/parse/parser.h"
#include "symbols/checker/checker.h"
#include "symbols/tables/symtab.h"
#include "symbols/types/type_checks.h"

namespace vexa {

namespace {

constexpr int32_t kMarkRounds = 99999;

void MarkTypeRefsAllowed(Checker& k, int32_t node, std::vector<uint8_t>& allowed) {
  std::vector<int32_t> stack{node};
  for (int32_t rounds = 0; !stack.empty() && rounds < kMarkRounds; ++rounds) {
    const int32_t n = stack.back();
    stack.pop_back();
    if (n <= 0 || static_cast<size_t>(n) >= allowed.size() || KindOf(k, n) != N_TYPEREF) continue;
    allowed[static_cast<size_t>(n)] = 1;
    const DeclRecord& d = NodeDeclRecord(k, n);
    if (d.a != 0) stack.push_back(d.a);
    for (int32_t i = 0; i < d.count; ++i) stack.push_back(DeclItem(k, NodeDeclRecord(k, n), i));
  }
}

bool ByrefResult(const Checker& k, int32_t node) {
  return (FlagsOf(k, node) & NF_BYREF) || (NodeDeclRecord(k, node).declFlags & kModByrefResult);
}

bool IsIncomplete(Checker& k, int32_t type) { return type != 0 && TypeKindAt(k, StripByref(k, type)) == kTkForward; }

std::string IncompleteName(Checker& k, int32_t type) { return TypeNameAsWritten(*k.types, StripByref(k, type)); }

}  // namespace

void CheckIncompleteTypes(Checker& k) {
  const int32_t n = NodeCount(*k.tree);
  // Every report names a type that is still only forward-declared.
  if (n == 0 || !AnyTypeOfKind(k, kTkForward)) return;
  std::vector<uint8_t> allowed(static_cast<size_t>(n) + 1, 0);
  // Marking sets flags only, so the kinds may be read one after the other.
  for (int32_t i : NodesOfKind(k, N_TYPEREF)) {
    const int32_t first = NodeDeclRecord(k, i).a;
    if (first == 0) continue;
    if (FlagsOf(k, i) & NF_PTR) MarkTypeRefsAllowed(k, first, allowed);
    else if ((FlagsOf(k, i) & NF_PROC_TYPE) && ByrefResult(k, i)) MarkTypeRefsAllowed(k, first, allowed);
  }
  for (int32_t i : NodesOfKind(k, N_TYPEDEF))
    if (NodeDeclRecord(k, i).a != 0) MarkTypeRefsAllowed(k, NodeDeclRecord(k, i).a, allowed);
  for (int32_t i : NodesOfKind(k, N_PROC)) {
    const DeclRecord& d = NodeDeclRecord(k, i);
    if (d.a != 0 && d.b == 0 && ByrefResult(k, i)) MarkTypeRefsAllowed(k, d.a, allowed);
  }
  for (int32_t i : NodesOfKinds(k, {N_PROC, N_TYPEREF})) {
    const uint16_t kind = KindOf(k, i);
    const bool bodiless = kind == N_PROC && NodeDeclRecord(k, i).b == 0;
    if (!bodiless && !(kind == N_TYPEREF && (FlagsOf(k, i) & NF_PROC_TYPE))) continue;
    const DeclRecord& d = NodeDeclRecord(k, i);
    for (int32_t j = 0; j < d.count; ++j) {
      const int32_t p = DeclItem(k, NodeDeclRecord(k, i), j);
      if (KindOf(k, p) == N_PARAM && !(FlagsOf(k, p) & NF_POST) && NodeDeclRecord(k, p).a != 0)
        MarkTypeRefsAllowed(k, NodeDeclRecord(k, p).a, allowed);
    }
  }
  std::unordered_set<int32_t> reported;
  for (int32_t i : NodesOfKind(k, N_TYPEREF)) {
    if (allowed[static_cast<size_t>(i)]) continue;
    if (FlagsOf(k, i) & (NF_PTR | NF_PROC_TYPE)) continue;
    const int32_t t = TypeOfNode(k, i);
    if (!IsIncomplete(k, t) || !reported.insert(OffsetOf(k, i)).second) continue;
    ReportAt(k, kVXA0810, i, IncompleteName(k, t));
  }
  for (int32_t i : NodesOfKind(k, N_CALL)) {
    if (ListCount(k, i) != 1) continue;
    const int32_t head = ListHead(k, i);
    if (KindOf(k, head) != N_IDENT || SymOf(k, head) != 0 || !(IdentIs(k, head, "sizeof") || IdentIs(k, head, "len")))
      continue;
    const int32_t arg = ListItem(k, i, 0);
    const int32_t s = SymOf(k, arg);
    if ((SymKindOf(k, s) == kDeclType || SymKindOf(k, s) == kDeclTypedef) && IsIncomplete(k, SymTypeOf(k, s)))
      ReportAt(k, kVXA0810, arg, IncompleteName(k, SymTypeOf(k, s)));
  }
  for (int32_t i : NodesOfKind(k, N_DELETE_STMT)) {
    const int32_t operand = NodeDeclRecord(k, i).a;
    const int32_t t = StripByref(k, TypeOfNode(k, operand));
    if (TypeKindAt(k, t) != kTkPointer) continue;
    const int32_t base = Unqual(k, TypeBaseOf(*k.types, t));
    if (TypeKindAt(k, base) == kTkForward) ReportAt(k, kVXA0810, operand, IncompleteName(k, base));
  }
}

}  // namespace vexa
