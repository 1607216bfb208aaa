// Byref results: a definition agrees with its declaration about 'byref',
// and the value a byref result is given must be storage that outlives the
// call and has exactly the result's type. Also the tests of temporaries and
// of types whose values need destruction that other checks share.
#include <string>

#include "src/base/diag_ids.h"
#include "src/base/types.h"
#include "src/lexer/tokens.h"
#include "src/parse/ast.h"
#include "symbols/checker/check_gates.h"
#include "symbols/checker/checker.h"
#include "symbols/declarations/declaration_checks.h"
#include "symbols/tables/node_info.h"
#include "symbols/tables/symtab.h"
#include "symbols/types/type_checks.h"

namespace vexa {

namespace {

// A plain local carries none of these flags and answers false. CheckByrefResultType uses the
// answer to decide whether to compare types, CheckByrefResultAddress to decide whether to report
// the variable.
bool StoredOutside(Checker& k, int32_t s) {
  return (SymFlagsOf(k, s) & (kSymShared | kSymStatic | kSymExtern | kSymCommon)) != 0;
}

// The value a byref result is given by the statement, 0 when none.
int32_t ByrefValue(Checker& k, int32_t n) {
  // The value sits in a different slot per statement: `a` for a RETURN, `b` for an assignment to
  // the function's result.
  const DeclRecord& d = NodeDeclRecord(k, n);
  if (KindOf(k, n) == N_RETURN) return d.a;
  if (KindOf(k, n) == N_AMBIGUOUS && NodeStmtClass(*k.nodeInfo, n) == kStmtFunctionResult) return d.b;
  return 0;
}

}  // namespace

// The flag is read from the declaration node the symbol records. A call through a procedure
// pointer variable answers false, since its head is no kDeclProc symbol.
bool IsByrefResultCall(Checker& k, int32_t n) {
  if (KindOf(k, n) != N_CALL) return false;
  const int32_t p = SymOf(k, ListHead(k, n));
  const int32_t decl = SymDeclNodeOf(k, p);
  return SymKindOf(k, p) == kDeclProc && KindOf(k, decl) == N_PROC && (FlagsOf(k, decl) & NF_BYREF);
}

// `depth` counts array layers and field nesting together, so one limit ends both the loop and the
// recursion. Beyond it the answer is false. Outside callers start at 0.
bool TypeNeedsDestruction(Checker& k, int32_t t, int32_t depth) {
  for (; t != 0 && depth <= 16; ++depth) {
    const int32_t u = Unqual(k, t);
    // A va_list asked about directly needs no destruction; as a field or an array element (depth
    // above 0) it does.
    if (TypeIsCVaList(*k.types, u)) return depth > 0;
    switch (TypeKindAt(k, u)) {
      case kTkArray:
        if (depth > 15) return false;
        t = TypeBaseOf(*k.types, u);
        continue;
      case kTkBuiltin: return BuiltinOf(k, u) == kTyString || BuiltinOf(k, u) == kTyUstring;
      case kTkUdt: {
        if (ExtendsObject(k, u)) return true;
        int32_t a = u;
        // Walks the type and then its bases, as an inherited destructor or field counts too.
        for (int32_t steps = 0; a != 0 && steps < 64; ++steps, a = BaseTypeOf(k, a)) {
          if (FindTypeMember(k, a, "__dtor") != 0) return true;
          const Scope* sc = ScopeAt(*k.symbols, SymMemberScope(k, UdtTypeSymbol(k, a)));
          int32_t m = sc ? sc->first : 0;
          for (int32_t i = 0; m != 0 && i < 100000; ++i) {
            const Symbol* ms = SymbolAt(*k.symbols, m);
            if (!ms) break;
            const int32_t next = ms->nextInScope, type = ms->type;
            // Static fields are no part of a value. A field of type `u` itself is skipped, and
            // longer cycles through other types end at the depth limit.
            if (ms->kind == kDeclField && !(ms->flags & kSymStatic) && Unqual(k, type) != u &&
                TypeNeedsDestruction(k, type, depth + 1))
              return true;
            m = next;
          }
        }
        return false;
      }
      default: return false;
    }
  }
  return false;
}

// A value without an address: what an operator, an address-of or one of
// the address builtins computes, or a cast that changes a value's type.
bool IsComputedValue(Checker& k, int32_t e) {
  // Each step peels one layer: for a parenthesised cast of `x + 1` to its own type, the
  // parentheses go, then the cast, and the N_BINARY answers true.
  for (int32_t steps = 0; steps < 15; ++steps) {
    switch (KindOf(k, e)) {
      case 0: return false;
      case N_UNARY:
      case N_BINARY:
      case N_ADDROF: return true;
      case N_CALL: {
        const int32_t head = ListHead(k, e);
        // Only a name that resolved to no symbol can be a builtin here; a user's procedure called
        // "sadd" has one and answers false.
        if (KindOf(k, head) != N_IDENT || SymOf(k, head) != 0 || SymOf(k, e) != 0) return false;
        for (const char* name : {"varptr", "strptr", "sadd", "procptr"})
          if (IdentIs(k, head, name)) return true;
        if ((IdentIs(k, head, "cast") || IdentIs(k, head, "cptr")) && ListCount(k, e) == 2) {
          const int32_t T = Unqual(k, TypeOfNode(k, e));
          const int32_t A = StripByref(k, TypeOfNode(k, ListItem(k, e, 1)));
          if (T == 0 || A == 0 || TypeKindAt(k, A) == kTkUdt) return false;
          // A cast to the type the value already has changes nothing, so its operand decides
          // instead.
          if (T != A) return true;
          e = ListItem(k, e, 1);
          continue;
        }
        return false;
      }
      case N_PAREN:
        if (ListCount(k, e) != 1) return false;
        e = ListItem(k, e, 0);
        continue;
      default: return false;
    }
  }
  return false;
}

// A definition that is its own declaration has nothing to disagree with. The masked flags are
// compared both ways, so a BYREF missing on either side is reported.
void CheckByrefDefinitionAgrees(Checker& k, int32_t n) {
  const DeclRecord& d = NodeDeclRecord(k, n);
  if (!HasProcBody(d)) return;
  const int32_t p = SymOf(k, n);
  const int32_t decl = SymDeclNodeOf(k, p);
  if (p == 0 || decl == 0 || decl == n || KindOf(k, decl) != N_PROC) return;
  if ((FlagsOf(k, n) & NF_BYREF) != (FlagsOf(k, decl) & NF_BYREF))
    ReportWithName(k, kVXA0651, n, static_cast<int32_t>(d.name));
}

// Works in two stages, first results or values of a TYPE, then pairs of builtins. Each report
// returns or ends the function, so a value gets at most one from here.
void CheckByrefResultType(Checker& k, int32_t n, bool byref, int32_t R) {
  const int32_t v = ByrefValue(k, n);
  if (!byref || v == 0) return;
  if (KindOf(k, v) == N_STRING_LIT) {
    if (R != 0 && BuiltinOf(k, StripByref(k, R)) == kTyString) ReportAt(k, kVXA0667, v);
    return;
  }
  if (R == 0) return;
  bool stored = false;
  if (KindOf(k, v) == N_IDENT) {
    const int32_t s = SymOf(k, v);
    // Only storage that outlives the call goes on to the TYPE comparison; a local variable is
    // reported by CheckByrefResultAddress instead.
    if (SymKindOf(k, s) == kDeclParam) stored = !IsThisIdent(k, v) && TypeKindAt(k, Unqual(k, SymTypeOf(k, s))) == kTkByref;
    else if (SymKindOf(k, s) == kDeclVar) stored = StoredOutside(k, s);
  } else {
    stored = IsByrefResultCall(k, v);
  }
  if (stored && TypeOfNode(k, v) != 0) {
    const int32_t F = StripByref(k, R), G = StripByref(k, TypeOfNode(k, v));
    const bool fu = TypeKindAt(k, F) == kTkUdt, gu = TypeKindAt(k, G) == kTkUdt;
    if (fu && gu) {
      if (G != F && TypeDerivationDepth(*k.types, G, F) < 0) {
        ReportAt(k, kVXA0667, v);
        return;
      }
    } else if (fu || gu) {
      // `O` is the side that is no TYPE. Pointers, enums and most builtins cannot stand for a
      // TYPE's storage.
      const int32_t O = fu ? G : F;
      const uint8_t ok = TypeKindAt(k, O);
      if (ok == kTkPointer || ok == kTkEnum) {
        ReportAt(k, kVXA0667, v);
        return;
      }
      if (ok == kTkBuiltin) {
        const int b = BuiltinOf(k, O);
        // The range test relies on the order of the builtin ids: one added between kTyString and
        // kTyFixstr would be let through as well.
        if (!(b == kTyVoid || (b >= kTyString && b <= kTyFixstr) || b == kTyAny || b == kTyFixustr)) {
          ReportAt(k, kVXA0667, v);
          return;
        }
      }
    }
  }
  // Unlike the stage above, this one does not ask about storage, so a plain local's type is
  // compared too.
  if (KindOf(k, v) != N_IDENT && !IsByrefResultCall(k, v)) return;
  int32_t r = R, w = TypeOfNode(k, v);
  if (w == 0 || r == w) return;
  // Only the byref layer comes off; the const of the type beneath must survive for the test
  // further down.
  if (TypeKindAt(k, Unqual(k, r)) == kTkByref) r = TypeBaseOf(*k.types, Unqual(k, r));
  if (TypeKindAt(k, Unqual(k, w)) == kTkByref) w = TypeBaseOf(*k.types, Unqual(k, w));
  if (r == w) return;
  const int rb = BuiltinOf(k, Unqual(k, r)), wb = BuiltinOf(k, Unqual(k, w));
  if (rb == 0 || wb == 0 || IsStringBuiltin(rb) || IsStringBuiltin(wb)) return;
  if (Unqual(k, r) == Unqual(k, w)) {
    // A const value behind a non-const result could be written through it. The reverse only adds
    // const and passes.
    if (TypeIsConst(*k.types, w) && !TypeIsConst(*k.types, r)) ReportAt(k, kVXA0667, v);
    return;
  }
  ReportAt(k, kVXA0667, v);
}

// Kinds of value without an address get kVXA0711 at once. Otherwise the access is followed down to
// the object that holds the storage, and that object is judged. Reports are placed on the whole
// value `v`.
void CheckByrefResultAddress(Checker& k, int32_t n, bool byref) {
  const int32_t v = ByrefValue(k, n);
  if (!byref || v == 0) return;
  const uint16_t vk = KindOf(k, v);
  if (vk == N_INT_LIT || vk == N_FLOAT_LIT || vk == N_BINARY || vk == N_ADDROF || vk == N_IIF ||
      (vk == N_TUPLE && (FlagsOf(k, v) & NF_TYPE_FORM))) {
    ReportAt(k, kVXA0711, v);
    return;
  }
  int32_t b = v;
  // For `a.items(2).x` the steps give `a.items(2)`, then `a.items` (a call whose head is a field
  // is an element access), then `a`.
  for (int32_t steps = 0; steps < 64; ++steps) {
    const uint16_t kind = KindOf(k, b);
    if (kind == N_CALL && SymKindOf(k, SymOf(k, ListHead(k, b))) == kDeclField) {
      b = ListHead(k, b);
    } else if (kind == N_INDEX) {
      // Storage behind a pointer does not depend on where the pointer itself lives, so the walk
      // stops without a report, as it does for an arrow below.
      if (TypeKindAt(k, Unqual(k, TypeOfNode(k, ListHead(k, b)))) == kTkPointer) return;
      b = ListHead(k, b);
    } else if (kind == N_PAREN && ListCount(k, b) == 1) {
      b = ListItem(k, b, 0);
    } else if (kind == N_MEMBER) {
      uint16_t op = 0;
      const int32_t object = NodeBinaryLeft(k, b, &op);
      if ((FlagsOf(k, b) & NF_ARROW) || op == TK_ARROW) return;
      b = object;
    } else {
      break;
    }
  }
  if (b == 0) return;
  if (KindOf(k, b) == N_CALL) {
    const int32_t h = ListHead(k, b);
    const int32_t p = SymOf(k, h);
    if (p == 0) {
      if (KindOf(k, h) == N_IDENT && IdentIs(k, h, "iif")) ReportAt(k, kVXA0711, v);
    } else if (SymKindOf(k, p) == kDeclVar) {
      if (!StoredOutside(k, p)) ReportAt(k, kVXA0650, v);
    } else if (SymKindOf(k, p) == kDeclProc) {
      const int32_t decl = SymDeclNodeOf(k, p);
      // A result not returned byref is a temporary that is gone once the statement ends.
      if (!(KindOf(k, decl) == N_PROC && (FlagsOf(k, decl) & NF_BYREF))) ReportAt(k, kVXA0650, v);
    }
  } else if (KindOf(k, b) == N_IDENT) {
    const int32_t p = SymOf(k, b);
    if (SymKindOf(k, p) == kDeclVar) {
      if (!StoredOutside(k, p)) ReportAt(k, kVXA0650, v);
    } else if (SymKindOf(k, p) == kDeclParam) {
      const int32_t t = SymTypeOf(k, p);
      // Parameters of these types are left unreported. What remains is a by-value parameter, whose
      // copy ends with the call.
      if (IsThisIdent(k, b) || t == 0 || TypeNeedsDestruction(k, t, 0)) return;
      const uint8_t tk = TypeKindAt(k, Unqual(k, t));
      if (tk == kTkByref || tk == kTkArray) return;
      ReportAt(k, kVXA0650, v);
    }
  }
}

}  // namespace vexa
