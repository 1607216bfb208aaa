// Operators that a construct runs without naming them: str( ) of a TYPE
// runs its 'operator cast', '@' its 'operator @', NEW its 'operator new',
// an assignment its 'let' or the source's 'cast', FOR its 'for', 'next' and
// 'step', DELETE the pointee's 'operator delete'. When every overload of
// that member is private or protected and none is reachable from where the
// construct stands, the use is refused.
#include <string>
#include <string_view>

#include "src/base/diag_ids.h"
#include "src/base/types.h"
#include "src/lexer/tokens.h"
#include "src/parse/ast.h"
#include "src/parse/parser.h"
#include "symbols/checker/checker.h"
#include "symbols/conversions/conversion_checks.h"
#include "symbols/members/member_checks.h"
#include "symbols/operators/operator_checks.h"
#include "symbols/tables/node_info.h"
#include "symbols/tables/symtab.h"

namespace vexa {

namespace {

constexpr int32_t kReachOverloads = 1000;

std::string LowerAscii(std::string text) {
  for (char& c : text)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return text;
}

// A generic type's members are judged from the declarations written inside
// it: 1 every declaration of the operator is restricted, 0 one is not, -1
// the type is not generic or does not declare the operator.
int32_t GenericDeclarationsRestricted(Checker& k, int32_t type, std::string_view name) {
  const int32_t decl = SymDeclNodeOf(k, UdtTypeSymbol(k, type));
  if (KindOf(k, decl) != N_TYPE || NodeDeclRecord(k, decl).b == 0) return -1;
  int32_t matches = 0, restricted = 0;
  const int32_t count = NodeDeclRecord(k, decl).count;
  for (int32_t i = 0; i < count; ++i) {
    const int32_t child = DeclItem(k, NodeDeclRecord(k, decl), i);
    if (KindOf(k, child) != N_PROC) continue;
    const DeclRecord& d = NodeDeclRecord(k, child);
    if (LowerAscii(NameText(k, static_cast<int32_t>(d.name))) != name) continue;
    ++matches;
    if (d.declFlags & (kModPrivate | kModProtected)) ++restricted;
  }
  if (matches == 0) return -1;
  return restricted == matches ? 1 : 0;
}

int32_t TypeWithoutByref(Checker& k, int32_t node) { return StripByref(k, TypeOfNode(k, node)); }

// Whether a type StripByref answered may still lead to a TYPE: it is one,
// or a byref the rules strip once more.
bool MayBeUdt(Checker& k, int32_t t) {
  const uint8_t kind = TypeKindAt(k, t);
  return kind == kTkUdt || kind == kTkByref;
}

bool IsUnresolvedCall(Checker& k, int32_t node) {
  return KindOf(k, node) == N_CALL && KindOf(k, ListHead(k, node)) == N_IDENT && SymOf(k, ListHead(k, node)) == 0;
}

// Stores checked as initialisations: the records that carry the arguments
// of a SPAWN statement are built field by field.
bool IsSpawnFrameStore(Checker& k, int32_t target) {
  if (KindOf(k, target) != N_MEMBER) return false;
  const int32_t object = Unqual(k, TypeOfNode(k, NodeBinaryLeft(k, target)));
  if (TypeKindAt(k, object) != kTkUdt) return false;
  return LowerAscii(NameText(k, TypeNameOf(*k.types, object))).rfind("__vxa_spawnframe_", 0) == 0;
}

void CheckAssignmentOperators(Checker& k, int32_t node, int32_t ownerType) {
  if (NodeStmtClass(*k.nodeInfo, node) != kStmtAssign) return;
  const DeclRecord& d = NodeDeclRecord(k, node);
  const int32_t target = d.a, value = d.b;
  const uint16_t op = d.op;
  if (target == 0 || value == 0) return;
  // A store through a property converts its value to the setter's type.
  const int32_t stored = op == TK_EQ ? StoreTargetType(k, target) : TypeOfNode(k, target);
  const int32_t T = StripByref(k, stored), V = TypeWithoutByref(k, value);
  // Neither operators of a TYPE nor user conversions reach a number stored
  // into a number.
  if (op == TK_EQ && IsPlainNumberType(k, T) && IsPlainNumberType(k, V)) return;
  // Nor any store whose sides are no TYPE, even behind one more byref
  // layer: every operator and conversion below is a TYPE's. (A member
  // target's object type is read below, so such a target goes on.)
  if (!MayBeUdt(k, T) && (op != TK_EQ || !MayBeUdt(k, V)) && KindOf(k, target) != N_MEMBER) return;
  if (op != TK_EQ) {
    if (T != 0) CheckOperatorReach(k, T, CompoundOpSpelling(op), ownerType, node);
    return;
  }
  if (T != 0 && V != 0) {
    if (T == V && TypeKindAt(k, T) == kTkUdt && !IsMoveCall(k, value)) CheckOperatorReach(k, T, "let", ownerType, node);
    else if (T != V && TypeKindAt(k, T) != kTkUdt) CheckOperatorReach(k, V, "cast", ownerType, node);
  }
  const int32_t ts = SymOf(k, target);
  const uint16_t tk = KindOf(k, target);
  if (ts != 0 && SymKindOf(k, ts) == kDeclProc && tk != N_INDEX && !IsPropertyStore(k, target)) return;
  if (tk != N_IDENT && tk != N_UNARY && tk != N_CALL && tk != N_INDEX && tk != N_MEMBER) return;
  if (IsThisIdent(k, target) || IsThisIdent(k, value) || IsUnresolvedCall(k, value)) return;
  // A setter's parameter is initialised from the value, as an argument is,
  // so a converting constructor serves it where a variable would need 'let'.
  const bool initialised = IsSpawnFrameStore(k, target) || IsPropertyStore(k, target);
  if (FillsRecordFields(k, stored, value)) return;
  CheckUserConversion(k, node, stored, TypeOfNode(k, value), !initialised);
}

}  // namespace

void CheckOperatorReach(Checker& k, int32_t operandType, std::string_view name, int32_t currentType, int32_t node) {
  const int32_t t = StripByref(k, operandType);
  if (t == 0 || TypeKindAt(k, t) != kTkUdt) return;
  const int32_t first = FindTypeMember(k, t, name);
  if (currentType == 0) {
    const int32_t generic = GenericDeclarationsRestricted(k, t, name);
    if (generic == 1) ReportAt(k, kVXA0746, node, "operator " + std::string(name), TypeNameAsWritten(*k.types, t));
    if (generic >= 0) return;
  }
  if (first == 0) return;
  int32_t o = first;
  for (int32_t steps = 0; o != 0 && steps < kReachOverloads; ++steps, o = SymNextOverload(k, o))
    if (CanAccessMember(k, o, t, currentType)) return;
  ReportAt(k, kVXA0746, node, "operator " + std::string(name), TypeNameAsWritten(*k.types, t));
}

void CheckImplicitOperators(Checker& k, int32_t node, uint16_t kind, int32_t ownerType) {
  switch (kind) {
    case N_CALL: {
      const CallFacts f = CallFactsOf(k, node);
      if (f.argc != 1 || !f.unboundIdent || (f.word != kWordStr && f.word != kWordWstr)) return;
      const int32_t t = TypeWithoutByref(k, ListItem(k, node, 0));
      if (TypeKindAt(k, t) == kTkUdt) CheckOperatorReach(k, t, "cast", ownerType, node);
      return;
    }
    case N_ADDROF: {
      uint16_t op = 0;
      const int32_t operand = NodeUnaryOperand(k, node, &op);
      if (op == TK_AT) CheckOperatorReach(k, TypeOfNode(k, operand), "@", ownerType, node);
      return;
    }
    case N_NEW: {
      const int32_t t = Unqual(k, TypeOfNode(k, ListHead(k, node)));
      if (TypeKindAt(k, t) == kTkUdt) CheckOperatorReach(k, t, "new", ownerType, node);
      return;
    }
    case N_AMBIGUOUS: CheckAssignmentOperators(k, node, ownerType); return;
    case N_FOR: {
      const int32_t counter = NodeDeclRecord(k, node).a;
      if (counter == 0) return;
      const int32_t t = TypeOfNode(k, counter);
      // Each of the three asks for a TYPE first, which a counter nearly
      // never is: that is told once.
      if (TypeKindAt(k, StripByref(k, t)) != kTkUdt) return;
      for (const char* name : {"for", "next", "step"}) CheckOperatorReach(k, t, name, ownerType, node);
      return;
    }
    case N_DELETE_STMT: {
      const int32_t t = TypeWithoutByref(k, NodeDeclRecord(k, node).a);
      if (TypeKindAt(k, t) == kTkPointer) CheckOperatorReach(k, Unqual(k, TypeBaseOf(*k.types, t)), "delete", ownerType, node);
      return;
    }
    default: return;
  }
}

}  // namespace vexa
