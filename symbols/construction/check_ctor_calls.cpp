// Calls of a TYPE's constructors, by the TYPE's name or by NEW: the number
// of arguments against the constructor overloads and, when the TYPE has a
// single constructor, each argument against its parameter; and the scalar
// defaults of fields that no one-argument constructor takes.
#include <string>

#include "src/base/diag_ids.h"
#include "src/base/types.h"
#include "src/lexer/tokens.h"
#include "src/parse/ast.h"
#include "symbols/calls/call_checks.h"
#include "symbols/checker/checker.h"
#include "symbols/construction/construction_checks.h"
#include "symbols/conversions/conversion_checks.h"
#include "symbols/types/conversion_costs.h"
#include "symbols/tables/symtab.h"

namespace vexa {

namespace {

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
    if (pd.op == TK_ELLIPSIS || (FlagsOf(k, p) & NF_VARIADIC)) {
      c.open = true;
      continue;
    }
    ++c.most;
    if (pd.b == 0) c.required = c.most;
  }
  return c;
}

// The position (from 1) of the first argument of the call left out where
// the constructor's parameter has no default; 0 when there is none.
int32_t LeftOutWithoutDefault(Checker& k, int32_t proc, int32_t node, int32_t first, int32_t count) {
  const DeclRecord& d = NodeDeclRecord(k, proc);
  int32_t i = 0;
  for (int32_t j = 0; j < d.count && i < count; ++j) {
    const int32_t p = DeclItem(k, d, j);
    if (KindOf(k, p) != N_PARAM) continue;
    const DeclRecord& pd = NodeDeclRecord(k, p);
    if (pd.op == TK_ELLIPSIS || (FlagsOf(k, p) & NF_VARIADIC)) return 0;
    if (KindOf(k, ListItem(k, node, first + i++)) == N_ELIDED && pd.b == 0) return i;
  }
  return 0;
}

// The constructor of an unqualified TYPE whose constructor calls are
// judged here (a plain named TYPE with a constructor procedure); 0 if none.
// Found once for both checks of a call.
int32_t JudgedCtorOf(Checker& k, int32_t t) {
  if (!IsPlainNamedUdt(k, t)) return 0;
  const int32_t ctor = FindTypeMember(k, t, "__ctor");
  return SymKindOf(k, ctor) == kDeclProc ? ctor : 0;
}

// True when it reported: no constructor of the TYPE takes that many
// arguments. `ctor` is JudgedCtorOf(t).
bool CheckCtorArgCount(Checker& k, int32_t t, int32_t ctor, int32_t first, int32_t count, int32_t node) {
  if (count == 1) {
    // One value of a TYPE is a copy or a conversion, judged elsewhere.
    const int32_t a = StripByref(k, TypeOfNode(k, ListItem(k, node, first)));
    if (a == 0 || TypeKindAt(k, a) == kTkUdt) return false;
  }
  int32_t examined = 0;
  // The constructors that take that many arguments but leave one of those
  // left out ('Pt(1, )') without a default, and the first such position.
  int32_t leftOutFits = 0, leftOut = 0;
  ArgCounts last;
  for (; ctor != 0 && examined < kCheckOverloadSteps; ctor = SymNextOverload(k, ctor)) {
    const int32_t decl = SymDeclNodeOf(k, ctor);
    if (KindOf(k, decl) != N_PROC || (NodeDeclRecord(k, decl).declFlags & kModGeneric)) return false;
    last = CountsOf(k, decl);
    ++examined;
    if (count >= last.required && (last.open || count <= last.most)) {
      const int32_t at = LeftOutWithoutDefault(k, decl, node, first, count);
      if (at == 0) return false;
      ++leftOutFits;
      leftOut = at;
    }
  }
  if (examined == 0 || ctor != 0) return false;
  const std::string name = TypeNameAsWritten(*k.types, t) + ".constructor";
  if (leftOutFits == 1) {
    ReportAt(k, kVXA0776, node, std::to_string(leftOut), name);
  } else if (examined > 1) {
    ReportAt(k, kVXA0632, node, name);
  } else {
    const std::string takes = last.required == last.most
                                  ? std::to_string(last.most)
                                  : std::to_string(last.required) + " to " + std::to_string(last.most);
    ReportAt(k, kVXA0775, node, std::to_string(count), name, takes);
  }
  return true;
}

// The argument never becomes the parameter, even where the call rules let
// it through: a boolean, pointer or enum for a string, a pointer for a
// boolean or a number of another size, and the like.
bool ArgNeverConverts(Checker& k, int32_t P, int32_t a) {
  const int32_t A = TypeOfNode(k, a);
  if (P == 0 || A == 0) return false;
  uint16_t op = 0;
  if (KindOf(k, a) == N_UNARY && (NodeUnaryOperand(k, a, &op), op == KW_BYVAL)) return false;
  const bool byref = TypeKindAt(k, Unqual(k, P)) == kTkByref;
  const int32_t pp = StripByref(k, P), at = StripByref(k, A);
  const uint8_t kp = TypeKindAt(k, pp), ka = TypeKindAt(k, at);
  const int32_t cp = ValueClassOf(k, pp), ca = ValueClassOf(k, at);
  const bool sizesDiffer = TypeSizeOf(*k.types, pp) != TypeSizeOf(*k.types, at);
  if (cp == 1) return ca == 3 || ka == kTkPointer || ka == kTkEnum;
  if (ka == kTkPointer) {
    if (cp == 3) return true;
    return cp == 2 && (byref || IsFloatType(k, pp) || sizesDiffer);
  }
  if (kp == kTkPointer) {
    if ((ca != 2 && ca != 3) || !IsStorageNode(k, a)) return false;
    return ca == 3 || IsFloatType(k, at) || sizesDiffer;
  }
  return byref && ka == kTkEnum && kp != kTkEnum && IsStorageNode(k, a);
}

// `ctor` is JudgedCtorOf(t).
void CheckCtorArgConversions(Checker& k, int32_t ctor, int32_t first, int32_t count, int32_t node) {
  if (count <= 0 || SymNextOverload(k, ctor) != 0 || (SymFlagsOf(k, ctor) & kSymChained)) return;
  const int32_t decl = SymDeclNodeOf(k, ctor);
  if (KindOf(k, decl) != N_PROC || (NodeDeclRecord(k, decl).declFlags & kModGeneric)) return;
  if (count == 1 && TypeKindAt(k, StripByref(k, TypeOfNode(k, ListItem(k, node, first)))) == kTkUdt) return;
  const DeclRecord& d = NodeDeclRecord(k, decl);
  // The value parameters are paired with the arguments as they are met.
  int32_t i = 0;
  for (int32_t j = 0; j < d.count && i < count; ++j) {
    const int32_t p = DeclItem(k, d, j);
    if (KindOf(k, p) != N_PARAM || NodeDeclRecord(k, p).op == TK_ELLIPSIS) continue;
    const int32_t arg = ListItem(k, node, first + i++);
    if (KindOf(k, arg) == N_ELIDED || (FlagsOf(k, p) & NF_ARRAY)) continue;
    int32_t P = TypeOfNode(k, NodeDeclRecord(k, p).a);
    if (P == 0) continue;
    if (FlagsOf(k, p) & NF_BYREF) P = ByrefTo(*k.types, P);
    if (ArgDoesNotConvert(k, P, arg) || ArgNeverConverts(k, P, arg)) {
      ReportAt(k, kVXA0698, arg);
      return;
    }
  }
}

}  // namespace

void CheckFieldInitializers(Checker& k) {
  for (int32_t s : SymbolsOfKind(k, kDeclField)) {
    if (SymFlagsOf(k, s) & kSymBitField) continue;
    const int32_t type = Unqual(k, SymTypeOf(k, s)), decl = SymDeclNodeOf(k, s);
    if (KindOf(k, decl) != N_FIELD) continue;
    const int32_t init = NodeDeclRecord(k, decl).c;
    if (init == 0) continue;
    if (TypeKindAt(k, type) == kTkArray) CheckArrayInitList(k, type, init);
    else if (TypeKindAt(k, type) == kTkUdt && UdtCtorRefusesScalar(k, type, init)) ReportAt(k, kVXA0738, decl);
  }
}

void CheckConstructorCall(Checker& k, int32_t node) {
  const uint16_t kind = KindOf(k, node);
  const int32_t head = ListHead(k, node);
  if (head == 0) return;
  int32_t first = 0, count = 0;
  if (kind == N_NEW) {
    CallArgRange(k, node, first, count);
    const int32_t t = Unqual(k, TypeOfNode(k, head));
    if (count <= 0) return;
    const int32_t ctor = JudgedCtorOf(k, t);
    if (ctor == 0 || CheckCtorArgCount(k, t, ctor, first, count, node)) return;
    CheckCtorArgConversions(k, ctor, first, count, node);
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
  CallArgRange(k, node, first, count);
  const int32_t t = Unqual(k, TypeOfNode(k, node));
  const int32_t ctor = JudgedCtorOf(k, t);
  if (ctor != 0 && !CheckCtorArgCount(k, t, ctor, first, count, node))
    CheckCtorArgConversions(k, ctor, first, count, node);
}

void CheckChainedCtorCall(Checker& k, int32_t node, int32_t owner) {
  const int32_t head = ListHead(k, node);
  if (KindOf(k, head) != N_IDENT || SymOf(k, head) != 0 || !IdentIs(k, head, "constructor")) return;
  const int32_t t = Unqual(k, owner);
  const int32_t ctor = JudgedCtorOf(k, t);
  int32_t first = 0, count = 0;
  CallArgRange(k, node, first, count);
  if (ctor != 0 && count > 0) CheckCtorArgCount(k, t, ctor, first, count, node);
}

}  // namespace vexa
