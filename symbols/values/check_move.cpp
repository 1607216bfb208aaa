// move( ): what the built-in move accepts (an object of a TYPE that may be
// relocated, not const, with storage to reset), and the predicates on
// expressions it rests on.
#include <string>

#include "src/base/diag_ids.h"
#include "src/base/types.h"
#include "src/parse/ast.h"
#include "src/parse/parser.h"
#include "symbols/checker/checker.h"
#include "symbols/construction/construction_checks.h"
#include "symbols/conversions/user_conversion_costs.h"
#include "symbols/tables/symtab.h"
#include "symbols/values/value_checks.h"

namespace vexa {

namespace {

// Bounds the walk in IsConstSource; an expression nested deeper than this counts as not const.
constexpr int32_t kMoveSteps = 31;
// A variable whose storage the procedure owns: no shared, static, extern,
// byref or common storage, so a RETURN may hand its object over.
constexpr uint32_t kSymNotPlain = kSymShared | kSymStatic | kSymExtern | kSymByref | kSymCommon;

// The byref mark may sit on the procedure node or in its declaration record, so both are tested. A
// symbol not declared by a procedure node gives false.
bool ReturnsByref(Checker& k, int32_t symbol) {
  const int32_t decl = SymDeclNodeOf(k, symbol);
  return KindOf(k, decl) == N_PROC &&
         ((FlagsOf(k, decl) & NF_BYREF) || (NodeDeclRecord(k, decl).declFlags & kModByrefResult));
}

// Parameters are not kDeclVar, so they are never plain and returning one goes through the copy
// check in CheckReturnCopy.
bool IsPlainVariable(Checker& k, int32_t symbol) {
  return SymKindOf(k, symbol) == kDeclVar && !(SymFlagsOf(k, symbol) & kSymNotPlain);
}

// A call counts when its head is a variable, parameter or field, as in arr(i), and a member counts
// when it is a field. Procedure calls give false, so CheckMove refuses move(f()).
bool DenotesStorage(Checker& k, int32_t n) {
  n = UnwrapParens(k, n);
  switch (KindOf(k, n)) {
    case N_IDENT: {
      const uint8_t sk = SymKindOf(k, SymOf(k, n));
      return sk == kDeclVar || sk == kDeclParam || sk == kDeclField;
    }
    case N_CALL: {
      const int32_t head = ListHead(k, n);
      const uint8_t sk = SymKindOf(k, SymOf(k, head));
      return head != 0 && (sk == kDeclVar || sk == kDeclParam || sk == kDeclField);
    }
    case N_INDEX:
    case N_DEREF: return true;
    case N_MEMBER: return SymKindOf(k, SymOf(k, n)) == kDeclField;
    default: return false;
  }
}

// Walks from the expression towards the object that contains it, since a field of a const object
// is const too. For c.inner.x with c const, the two member steps lead to c, whose type answers
// true.
bool IsConstSource(Checker& k, int32_t x) {
  for (int32_t steps = 0; x != 0 && steps < kMoveSteps; ++steps) {
    int32_t t = TypeOfNode(k, x);
    if (t != 0) {
      // The byref layer comes off first because the const mark is looked for on the type referred
      // to.
      if (TypeKindAt(k, Unqual(k, t)) == kTkByref) t = TypeBaseOf(*k.types, Unqual(k, t));
      if (TypeIsConst(*k.types, t)) return true;
    }
    const uint16_t kind = KindOf(k, x);
    if (kind == N_IDENT) {
      const int32_t s = SymOf(k, x);
      return SymKindOf(k, s) == kDeclConst || TypeIsConst(*k.types, SymTypeOf(k, s));
    }
    if (kind == N_CALL) {
      const int32_t c = ListHead(k, x);
      if (c == 0) return false;
      if (KindOf(k, c) == N_IDENT) {
        const int32_t s = SymOf(k, c);
        if (s == 0) return false;
        const int32_t st = SymTypeOf(k, s);
        if (TypeIsConst(*k.types, st)) return true;
        // An array variable may be unmarked while its elements are const, so arr(i) needs the
        // element type tested as well.
        return TypeKindAt(k, Unqual(k, st)) == kTkArray && TypeIsConst(*k.types, TypeBaseOf(*k.types, Unqual(k, st)));
      }
      if (KindOf(k, c) != N_MEMBER) return false;
      x = c;
      continue;
    }
    if (kind == N_MEMBER) {
      // Past an arrow the object is reached through a pointer, and whether that pointer is const
      // says nothing about the object.
      if (FlagsOf(k, x) & NF_ARROW) return false;
      x = NodeBinaryLeft(k, x);
      continue;
    }
    if (kind == N_PAREN && ListCount(k, x) == 1) {
      x = ListItem(k, x, 0);
      continue;
    }
    return false;
  }
  return false;
}

}  // namespace

// An operator counts when it resolves to a procedure that returns by value; builtin operators have
// no such symbol and give false. Objects built by naming their TYPE count when includeBuilds is
// set.
bool IsTemporaryValue(Checker& k, int32_t node, bool includeBuilds) {
  const int32_t n = UnwrapParens(k, node);
  switch (KindOf(k, n)) {
    case N_UNARY:
    case N_BINARY: {
      const int32_t s = SymOf(k, n);
      return SymKindOf(k, s) == kDeclProc && !ReturnsByref(k, s);
    }
    case N_CALL: {
      if (IsMoveCall(k, n)) return true;
      int32_t s = SymOf(k, n);
      if (s == 0) s = SymOf(k, ListHead(k, n));
      const uint8_t sk = SymKindOf(k, s);
      if (sk == kDeclProc) return !ReturnsByref(k, s);
      return (sk == kDeclType || sk == kDeclTypedef) && includeBuilds;
    }
    case N_TUPLE: return includeBuilds && (FlagsOf(k, n) & NF_TYPE_FORM);
    default: return false;
  }
}

// Checks access to the copy constructor when a RETURN really copies. Byref results, results that
// are no TYPE and expressions of another type than the result leave early.
void CheckReturnCopy(Checker& k, int32_t node, int32_t resultType, bool byrefResult, int32_t ownerType) {
  const int32_t R = Unqual(k, resultType);
  if (byrefResult || R == 0 || TypeKindAt(k, R) != kTkUdt) return;
  const int32_t v = NodeDeclRecord(k, node).a;
  if (v == 0 || StripByref(k, TypeOfNode(k, v)) != R) return;
  // A local object or a temporary is handed over, not copied, also when
  // written in parentheses; a nomove object stays where it is, so
  // returning it always copies.
  const int32_t named = UnwrapParens(k, v);
  if (!IsNomoveType(k, R) &&
      ((KindOf(k, named) == N_IDENT && IsPlainVariable(k, SymOf(k, named))) || IsTemporaryValue(k, v, true)))
    return;
  CheckCopyCtorAccess(k, R, ownerType, OffsetOf(k, v), 0);
}

// The tests run from the type to the expression, and the first failure is the one reported. A
// const value without storage is therefore reported for the missing storage and not for being
// const.
void CheckMove(Checker& k, int32_t n) {
  const CallFacts f = CallFactsOf(k, n);
  if (f.argc != 1 || !f.unboundIdent || f.sym != 0 || f.word != kWordMove || KindOf(k, n) != N_CALL) return;
  const int32_t a = ListItem(k, n, 0);
  const int32_t T = StripByref(k, TypeOfNode(k, a));
  if (T == 0) return;
  if (TypeKindAt(k, T) != kTkUdt) {
    ReportSpellingType(k, kVXA1274, a, T);
    return;
  }
  if (IsNomoveType(k, T)) {
    ReportSpellingType(k, kVXA1277, a, T);
    return;
  }
  if (DenotesStorage(k, a)) {
    if (IsConstSource(k, a))
      ReportAt(k, kVXA1275, a, KindOf(k, a) == N_IDENT ? IdentText(k, a) : std::string("this object"));
    return;
  }
  ReportAt(k, kVXA1276, a);
}

}  // namespace vexa
