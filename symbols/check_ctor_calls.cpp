// Calls of a TYPE's constructors, by the TYPE's name or by NEW: the number
// of arguments against the constructor overloads.
#include <string>

#include "src/base/diag_ids.h"
#include "src/base/types.h"
#include "src/lexer/tokens.h"
#include "src/parse/ast.h"
#include "symbols/check.h"
#include "symbols/symtab.h"

namespace vexa {

namespace {

constexpr uint16_t kParamVariadic = NF_SINGLE_LINE;
constexpr uint32_t kDeclGeneric = 0x1000;

// The counts a constructor's parameters allow: at least `required` (the
// position of the last parameter without a default), at most `most`
// unless it is open-ended.
struct ArgCounts {
  int32_t required = 0, most = 0;
  bool open = false;
};

ArgCounts CountsOf(Checker& k, int32_t proc) {
  ArgCounts c;
  const DeclRecord& d = NodeDeclRecord(k, proc);
  for (int32_t i = 0; i < d.count; ++i) {
    const int32_t p = DeclItem(k, d, i);
    if (KindOf(k, p) != N_PARAM) continue;
    const DeclRecord& pd = NodeDeclRecord(k, p);
    if (pd.op == TK_ELLIPSIS || (FlagsOf(k, p) & kParamVariadic)) {
      c.open = true;
      continue;
    }
    ++c.most;
    if (pd.b == 0) c.required = c.most;
  }
  return c;
}

// True when it reported: no constructor of the TYPE takes that many arguments.
bool CheckCtorArgCount(Checker& k, int32_t type, int32_t first, int32_t count, int32_t node) {
  const int32_t t = Unqual(k, type);
  if (!IsPlainNamedUdt(k, t)) return false;
  int32_t ctor = FindTypeMember(k, t, "__ctor");
  if (SymKindOf(k, ctor) != kDeclProc) return false;
  if (count == 1) {
    // One value of a TYPE is a copy or a conversion, judged elsewhere.
    const int32_t a = StripByref(k, TypeOfNode(k, ListItem(k, node, first)));
    if (a == 0 || TypeKindAt(k, a) == kTkUdt) return false;
  }
  int32_t examined = 0;
  ArgCounts last;
  for (; ctor != 0 && examined < kCheckOverloadSteps; ctor = SymNextOverload(k, ctor)) {
    const int32_t decl = SymDeclNodeOf(k, ctor);
    if (KindOf(k, decl) != N_PROC || (NodeDeclRecord(k, decl).declFlags & kDeclGeneric)) return false;
    last = CountsOf(k, decl);
    ++examined;
    if (count >= last.required && (last.open || count <= last.most)) return false;
  }
  if (examined == 0 || ctor != 0) return false;
  const std::string name = NameText(k, TypeNameOf(*k.types, t)) + ".constructor";
  if (examined > 1) {
    ReportAt(k, kVXA0632, node, name);
  } else {
    const std::string takes = last.required == last.most
                                  ? std::to_string(last.most)
                                  : std::to_string(last.required) + " to " + std::to_string(last.most);
    ReportAt(k, kVXA0775, node, std::to_string(count), name, takes);
  }
  return true;
}

}  // namespace

void CheckConstructorCall(Checker& k, int32_t node) {
  const uint16_t kind = KindOf(k, node);
  const int32_t head = ListHead(k, node);
  if (head == 0) return;
  int32_t first = 0, count = 0;
  CallArgRange(k, node, first, count);
  if (kind == N_NEW) {
    if (count > 0) CheckCtorArgCount(k, TypeOfNode(k, head), first, count, node);
    return;
  }
  if (kind != N_CALL) return;
  int32_t s = 0;
  if (KindOf(k, head) == N_IDENT) {
    s = SymOf(k, head);
  } else if (KindOf(k, head) == N_MEMBER) {
    s = SymOf(k, head);
    if (s == 0) s = SymOf(k, NodeBinaryRight(k, head));
  } else {
    return;
  }
  if (SymKindOf(k, s) != kDeclType && SymKindOf(k, s) != kDeclTypedef) return;
  CheckCtorArgCount(k, TypeOfNode(k, node), first, count, node);
}

}  // namespace vexa
