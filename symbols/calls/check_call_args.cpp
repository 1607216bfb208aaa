// Each argument of a call of a procedure with a visible declaration against
// its parameter: untyped builds for incomplete types, pointer const-ness,
// interface conversions, refused TYPE, tuple and pointer conversions, a
// pointer for a boolean, the pointer warnings, constants passed by
// reference and numbers for strings.
// The first error ends the check of the call.
#include <string>

#include "src/base/diag_ids.h"
#include "src/base/interner.h"
#include "src/base/types.h"
#include "src/lexer/tokens.h"
#include "src/parse/ast.h"
#include "src/parse/parser.h"
#include "symbols/typing/builtin_typing.h"
#include "symbols/calls/call_checks.h"
#include "symbols/checker/checker.h"
#include "symbols/conversions/conversion_checks.h"
#include "symbols/tables/symtab.h"
#include "symbols/types/type_checks.h"

namespace vexa {

namespace {

bool IsConstThroughAccess(Checker& k, int32_t n) {
  for (int32_t steps = 0; steps < 32 && KindOf(k, n) == N_MEMBER; ++steps) {
    const int32_t s = SymOf(k, n);
    if (SymKindOf(k, s) != kDeclField || (SymFlagsOf(k, s) & kSymStatic)) return false;
    if (TypeIsConst(*k.types, SymTypeOf(k, s))) return true;
    const int32_t o = NodeBinaryLeft(k, n);
    if (o == 0) return false;
    int32_t d = TypeOfNode(k, o);
    if (d == 0) return false;
    if (TypeKindAt(k, Unqual(k, d)) == kTkByref) d = TypeBaseOf(*k.types, Unqual(k, d));
    if (FlagsOf(k, n) & NF_ARROW) {
      if (TypeKindAt(k, Unqual(k, d)) != kTkPointer) return false;
      return TypeIsConst(*k.types, TypeBaseOf(*k.types, Unqual(k, d)));
    }
    if (TypeIsConst(*k.types, d)) return true;
    n = o;
  }
  return false;
}

}  // namespace

void CheckCallArguments(Checker& k, int32_t n) {
  const CallFacts f = CallFactsOf(k, n);
  const int32_t head = f.head;
  if (head == 0) return;
  // Both look only at callees named by one of the fixed words.
  if (f.word > kWordOther && (CheckTryCast(k, n) || CheckDerivedUses(k, n))) return;
  const int32_t argc = f.argc;
  if (f.headKind == N_IDENT && argc >= 1) {
    // A builtin's name: an unresolved call is typing's to judge, and so is
    // one that resolved to an operator. The name is asked last.
    const int32_t s = f.sym;
    if (s == 0) {
      if (IsBuiltinNameId(k, f.lowerName)) return;
    } else {
      const int32_t decl = SymDeclNodeOf(k, s);
      if (SymKindOf(k, s) == kDeclProc && KindOf(k, decl) == N_PROC && NodeDeclRecord(k, decl).op == KW_OPERATOR &&
          IsBuiltinNameId(k, f.lowerName))
        return;
    }
  }
  // f(a)(b) calls what f returns: f's parameters, which resolution gave the
  // outer call too, are not this call's.
  if (f.headKind == N_CALL && f.sym == f.headSym) return;
  int32_t callee = f.sym;
  if (callee == 0) callee = f.headSym;
  const int32_t decl = SymDeclNodeOf(k, callee);
  if (SymKindOf(k, callee) != kDeclProc || KindOf(k, decl) != N_PROC) return;
  const DeclRecord& pd = NodeDeclRecord(k, decl);
  const bool generic = (pd.declFlags & kModGeneric) != 0;
  int32_t i = 0;
  for (int32_t j = 0; j < pd.count; ++j) {
    const int32_t p = DeclItem(k, pd, j);
    if (KindOf(k, p) != N_PARAM) continue;
    if (i >= argc) return;
    const int32_t a = ListItem(k, n, i++);
    const int32_t typeNode = NodeDeclRecord(k, p).a;
    if ((FlagsOf(k, p) & NF_ARRAY) || typeNode == 0 || TypeOfNode(k, typeNode) == 0) continue;
    const int32_t pt = TypeOfNode(k, typeNode);
    const int32_t at = TypeOfNode(k, a);
    const bool byvalParam = (FlagsOf(k, p) & NF_BYVAL) != 0;
    if (KindOf(k, a) == N_TUPLE && (FlagsOf(k, a) & NF_TYPE_FORM) && ListHead(k, a) == 0) {
      const int32_t K = StripByref(k, pt);
      if (TypeKindAt(k, K) == kTkForward || BuiltinOf(k, K) == kTyAny) {
        ReportSpellingType(k, kVXA0810, a, K);
        return;
      }
    }
    if (at == 0) continue;
    // A number passed for a number: no pointer, interface, TYPE, tuple or
    // string rule below can refuse it; only the constant one can.
    const bool numbers = KindOf(k, a) != N_TUPLE && IsPlainNumberType(k, pt) && IsPlainNumberType(k, at);
    if (!numbers) {
      if (DropsPointeeConst(k, pt, at)) {
        ReportAt(k, kVXA0747, a);
        return;
      }
      if (CheckInterfaceConversionTypes(k, a, pt, at)) return;
      bool refused = false;
      if (TypeKindAt(k, Unqual(k, pt)) == kTkPointer) {
        refused = PointerCastRefused(k, pt, at);
      } else if (KindOf(k, a) == N_TUPLE && !(FlagsOf(k, a) & NF_TYPE_FORM)) {
        if (CheckTupleConversion(k, StripByref(k, pt), a, 0)) return;
      } else if (!generic && UdtConversionRefused(k, pt, at)) {
        refused = true;
      } else if (!byvalParam) {
        const int32_t P = Unqual(k, pt), A = Unqual(k, at);
        // A pointer to a TYPE is never refused for a pointer to the same TYPE.
        if (P != A && TypeKindAt(k, P) == kTkUdt && TypeKindAt(k, A) == kTkUdt && !CtorTakesValue(k, P, A))
          refused = PointerCastRefused(k, PointerTo(*k.types, P), PointerTo(*k.types, A));
        const int32_t fixed = FixedStringBase(*k.types, StripByref(k, at));
        const int pb = BuiltinOf(k, P);
        refused = refused || (fixed != 0 && BuiltinOf(k, fixed) == kTyFixustr && (pb == kTyZstring || pb == kTyWstring));
      }
      if (refused) {
        ReportAt(k, kVXA0698, a);
        return;
      }
      if (ReportProcPointerMismatch(k, a, pt, at, a)) return;
      if (BuiltinOf(k, StripByref(k, pt)) == kTyBoolean && PointerDoesNotFit(k, StripByref(k, pt), at, a)) {
        ReportAt(k, kVXA0698, a);
        return;
      }
      if (SymNextOverload(k, callee) == 0 && !(SymFlagsOf(k, callee) & kSymChained)) {
        if (TypeKindAt(k, Unqual(k, pt)) == kTkPointer) WarnPassingDifferentPointers(k, a, pt, at);
        WarnPassingPointerForNumber(k, a, pt, at);
      }
    }
    const uint16_t ak = KindOf(k, a);
    const bool place = ak == N_IDENT || ak == N_INDEX || ak == N_MEMBER || ak == N_DEREF;
    if (place && !byvalParam) {
      const bool constant = TypeIsConst(*k.types, at) || (ak == N_MEMBER && IsConstThroughAccess(k, a));
      const uint8_t pk = TypeKindAt(k, Unqual(k, pt));
      if (constant && !TypeIsConst(*k.types, pt) && (pk == kTkBuiltin || pk == kTkPointer || pk == kTkUdt)) {
        ReportAt(k, kVXA0699, a);
        return;
      }
    }
    uint16_t op = 0;
    const bool byvalWritten = ak == N_UNARY && (NodeUnaryOperand(k, a, &op), op == KW_BYVAL);
    if (!byvalParam && !byvalWritten) {
      const int pb = BuiltinOf(k, Unqual(k, pt));
      if (pb >= kTyString && pb <= kTyUstring && IsNumberType(k, at)) {
        ReportAt(k, kVXA0698, a);
        return;
      }
    }
  }
}

}  // namespace vexa
