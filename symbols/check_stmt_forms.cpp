// What a statement written as 'target = value', 'name args' or a bare
// expression may be: a value alone is no statement, a literal is never
// assigned to, a property does not open a statement with empty
// parentheses. Also constant subscripts outside a static array's declared
// bounds, when the unit asks for that check.
#include <string>

#include "src/base/diag_ids.h"
#include "src/base/types.h"
#include "src/parse/ast.h"
#include "src/parse/parser.h"
#include "symbols/check.h"
#include "symbols/const_eval.h"
#include "symbols/const_value.h"
#include "symbols/node_info.h"
#include "symbols/symtab.h"

namespace vexa {

namespace {

// A bit of k.optionWord; while it is clear CheckConstSubscripts returns at once.
constexpr uint32_t kOptionConstSubscripts = 8;

bool IsVarParamOrField(uint8_t kind) { return kind == kDeclVar || kind == kDeclParam || kind == kDeclField; }

// A static array of one of these does not count as an array by its type alone in IsArrayValue.
bool IsFixedTextBuiltin(int b) { return b == kTyZstring || b == kTyWstring || b == kTyFixstr || b == kTyFixustr; }

}  // namespace

// Asks the symbol first (redim flag, array declaration, type), then the type of the node that
// names it. An answer of true from any of them is final.
bool IsArrayValue(Checker& k, int32_t symbol, int32_t node) {
  if (SymFlagsOf(k, symbol) & kSymRedim) return true;
  const int32_t decl = SymDeclNodeOf(k, symbol);
  if (decl != 0 && (FlagsOf(k, decl) & NF_ARRAY)) return true;
  const int32_t t = StripByref(k, SymTypeOf(k, symbol));
  if (TypeKindAt(k, t) == kTkArray) {
    // Dynamic arrays count whatever they hold; the fixed-text exception below is for static ones.
    if (TypeIsDynArray(*k.types, t)) return true;
    const int32_t e = Unqual(k, TypeBaseOf(*k.types, t));
    if (TypeKindAt(k, e) != kTkBuiltin || !IsFixedTextBuiltin(BuiltinOf(k, e))) return true;
  }
  // A fixed-text element type on the symbol does not settle the answer, so the node's own type is
  // asked as well.
  const int32_t u = StripByref(k, TypeOfNode(k, node));
  if (u == 0) return false;
  if (TypeIsDynArray(*k.types, u)) return true;
  if (TypeKindAt(k, u) != kTkArray) return false;
  const int32_t e = Unqual(k, TypeBaseOf(*k.types, u));
  if (TypeKindAt(k, e) != kTkBuiltin) return true;
  return !IsFixedTextBuiltin(BuiltinOf(k, e));
}

// Two independent parts: the first judges values that stand as statements, the second looks for a
// property called with empty parentheses. The second runs for each class except kStmtError.
void CheckStatementForm(Checker& k, int32_t node) {
  const DeclRecord& d = NodeDeclRecord(k, node);
  const int32_t e = d.a;
  if (e == 0) return;
  const uint8_t cls = NodeStmtClass(*k.nodeInfo, node);
  const bool bare = d.b == 0 && d.count == 0;
  const uint16_t kind = KindOf(k, e);
  const int32_t s = SymOf(k, e);
  const uint8_t sk = SymKindOf(k, s);
  // A value standing alone, or with something written after it that makes
  // no assignment of it.
  if (cls == kStmtUnclassified || cls == kStmtCall) {
    // With nothing after it, a constant is reported as a lone value (kVXA0874). With something
    // after it and no operator, it is reported below by name (kVXA0617).
    if (bare) {
      if (kind == N_INT_LIT || kind == N_FLOAT_LIT || kind == N_INDEX || kind == N_DEREF || kind == N_PAREN) {
        ReportAt(k, kVXA0874, node);
      } else if (kind == N_STRING_LIT) {
        ReportAt(k, kVXA0652, e);
      } else if ((kind == N_IDENT || kind == N_MEMBER) &&
                 (IsVarParamOrField(sk) || sk == kDeclConst || sk == kDeclEnumConst)) {
        ReportAt(k, kVXA0874, node);
      } else if (kind == N_CALL) {
        const int32_t callee = ListHead(k, e);
        const int32_t cs = SymOf(k, callee);
        // Call syntax on an array variable reads an element, so 'a(1)' alone is a value. Other
        // calls through a variable pass, since they may do work.
        if ((KindOf(k, callee) == N_IDENT || KindOf(k, callee) == N_MEMBER) && IsVarParamOrField(SymKindOf(k, cs)) &&
            IsArrayValue(k, cs, callee))
          ReportAt(k, kVXA0874, node);
      }
    } else if (d.op == 0) {
      if (kind == N_INT_LIT || kind == N_FLOAT_LIT) ReportAt(k, kVXA0874, node);
      else if (kind == N_STRING_LIT) ReportAt(k, kVXA0652, e);
      else if ((kind == N_IDENT || kind == N_MEMBER) && IsVarParamOrField(sk)) ReportAt(k, kVXA0874, node);
      else if ((kind == N_IDENT || kind == N_MEMBER) && (sk == kDeclConst || sk == kDeclEnumConst))
        ReportAt(k, kVXA0617, e, SymName(k, s));
    }
  }
  // A property opened with empty parentheses.
  if (cls != kStmtError && d.count == 0 && kind == N_CALL && ListCount(k, e) == 0) {
    // d.b is not tested, so this also covers a statement that has a right-hand side.
    const int32_t callee = ListHead(k, e);
    if (KindOf(k, callee) == N_IDENT || KindOf(k, callee) == N_MEMBER) {
      // The symbol on the call node wins; the callee's is used only when the call has none.
      const int32_t p = s != 0 ? s : SymOf(k, callee);
      const int32_t decl = SymDeclNodeOf(k, p);
      if (SymKindOf(k, p) == kDeclProc && KindOf(k, decl) == N_PROC && NodeDeclRecord(k, decl).op == KW_PROPERTY)
        ReportAt(k, kVXA0875, node, SymName(k, p));
    }
  }
}

// Applies to static arrays only, and stops at the first subscript found out of bounds.
void CheckConstSubscripts(Checker& k, int32_t call) {
  if (!(k.optionWord & kOptionConstSubscripts) || k.sourceTable == nullptr) return;
  const int32_t callee = ListHead(k, call);
  const int32_t t = StripByref(k, TypeOfNode(k, callee));
  if (TypeKindAt(k, t) != kTkArray || TypeIsDynArray(*k.types, t)) return;
  int32_t dims = 0;
  // Counts dimensions by asking for lower bounds until one fails. For two dimensions, indexes 0
  // and 1 succeed and 2 fails, leaving dims at 2.
  for (bool ok = true;; ++dims) {
    ArrayDimBound(*k.types, t, dims, false, ok);
    if (!ok) break;
  }
  // A call with a different number of subscripts is not judged here.
  if (dims < 1 || ListCount(k, call) != dims) return;
  for (int32_t i = 0; i < dims; ++i) {
    bool okLo = false, okHi = false;
    const int64_t lo = ArrayDimBound(*k.types, t, i, false, okLo);
    const int64_t hi = ArrayDimBound(*k.types, t, i, true, okHi);
    // A dimension without known bounds ends the check for the later ones too.
    if (!okLo || !okHi) break;
    const int32_t arg = ListItem(k, call, i);
    int32_t scope = 0;
    const int32_t as = SymOf(k, arg);
    // A named constant is evaluated in the scope that declares it. Anything else takes the first
    // nonzero scope among the argument, the call and the callee, with 1 as the last resort.
    if (KindOf(k, arg) == N_IDENT && SymKindOf(k, as) == kDeclConst) scope = SymScopeOf(k, as);
    if (scope == 0) scope = NodeScope(*k.nodeInfo, arg);
    if (scope == 0) scope = NodeScope(*k.nodeInfo, call);
    if (scope == 0) scope = NodeScope(*k.nodeInfo, callee);
    if (scope == 0) scope = 1;
    const ConstValue v = EvalIntConst(ConstInputs(k), arg, scope, 0);
    // A subscript that does not evaluate to a constant is passed over, and the next is still
    // checked.
    if (!v.ok) continue;
    const int64_t x = static_cast<int64_t>(ConstToInt128(v).lo);
    // Both bounds are inclusive: with bounds 0 to 9, 9 passes and 10 is reported with the values
    // 10, 0 and 9.
    if (x < lo || x > hi) {
      ReportAt(k, kVXA0960, call, std::to_string(x), std::to_string(lo), std::to_string(hi));
      return;
    }
  }
}

}  // namespace vexa
