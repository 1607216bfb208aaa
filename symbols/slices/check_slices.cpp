// Slice expressions: what may be sliced and with which brackets, slices
// built from a pointer, and constant bounds that fall outside the object.
// The parser spells s[lo to hi] as a call of "__vxa_slice" and a(lo to hi)
// as a call of "__vxa_aslice", both with the subject, lo and hi.
#include <string>

#include "src/base/diag_ids.h"
#include "src/base/types.h"
#include "src/parse/ast.h"
#include "symbols/checker/checker.h"
#include "symbols/constants/const_eval.h"
#include "symbols/constants/const_value.h"
#include "symbols/constants/constant_checks.h"
#include "symbols/slices/slice_checks.h"
#include "symbols/slices/slices.h"
#include "symbols/tables/node_info.h"
#include "symbols/tables/symtab.h"

namespace vexa {

namespace {

struct Bound {
  bool known = false;
  int64_t value = 0;
};

// A call of three arguments whose callee is the identifier `word`.
bool IsSliceCallNamed(Checker& k, int32_t node, uint8_t word) {
  if (KindOf(k, node) != N_CALL) return false;
  const CallFacts f = CallFactsOf(k, node);
  return f.argc == 3 && f.headKind == N_IDENT && f.word == word;
}

Bound ConstantBound(Checker& k, int32_t bound, int32_t slice) {
  Bound b;
  if (!k.sourceTable || bound == 0) return b;
  int32_t scope = NodeScope(*k.nodeInfo, bound);
  if (scope == 0) scope = NodeScope(*k.nodeInfo, slice);
  if (scope == 0) scope = ScopeForNode(k, slice);
  const ConstValue v = EvalIntConst(ConstInputs(k), bound, scope, 0);
  if (!v.ok) return b;
  b.known = true;
  b.value = static_cast<int64_t>(ConstToInt128(v).lo);
  return b;
}

std::string BoundText(const Bound& b, const char* unknown) {
  return b.known ? std::to_string(b.value) : std::string(unknown);
}

std::string SubjectName(Checker& k, int32_t node, int32_t type) {
  return KindOf(k, node) == N_IDENT ? IdentText(k, node) : TypeSpelling(*k.types, type);
}

void CheckSliceFromPointer(Checker& k, int32_t node) {
  const int32_t T = SliceTypeOfCall(k, node);
  if (T == 0) return;
  const int32_t c = ListCount(k, node);
  const int32_t first = ListItem(k, node, 0);
  const int32_t ft = TypeOfNode(k, first);
  if ((c == 1 || c == 2) && ft == 0) return;
  if (c == 1 || c == 2) {
    int32_t shape = 0;
    const int32_t kind = SliceableTextKind(*k.types, ft, shape);
    if (shape == 4 && kind == StrSliceTextKind(*k.types, T)) return;
  }
  ReportAt(k, kVXA1050, ListHead(k, node), ft ? TypeSpelling(*k.types, ft) : "( )");
}

void CheckArraySlice(Checker& k, int32_t node) {
  CheckSpanFromPointer(k, node);
  if (!IsSliceCallNamed(k, node, kWordAslice)) {
    const int32_t c = ListHead(k, node);
    const int32_t args = ListCount(k, node);
    if (c == 0 || args == 1) return;
    const int32_t ct = TypeOfNode(k, c);
    const bool spanValue = ct != 0 && IsViewType(k, ct) && IsSpanType(*k.types, ct) &&
                           (KindOf(k, c) != N_IDENT || (SymOf(k, c) != 0 && SymKindOf(k, SymOf(k, c)) != kDeclProc &&
                                                        SymKindOf(k, SymOf(k, c)) != kDeclType));
    if (spanValue) ReportAt(k, kVXA1072, node, std::to_string(args));
    return;
  }
  const int32_t S = ListItem(k, node, 0);
  const int32_t T = TypeOfNode(k, S);
  if (T == 0) return;
  const std::string name = SubjectName(k, S, T);
  const bool span = IsSpanType(*k.types, T);
  const int32_t d = ArrayDimensionCount(*k.types, T);
  const int32_t at = ListHead(k, node);
  if (!span && d >= 2) {
    ReportAt(k, kVXA1069, at, name, std::to_string(d));
    return;
  }
  if (!span && d == 0) {
    int32_t shape = 0;
    SliceableTextKind(*k.types, T, shape);
    ReportAt(k, kVXA1070, at, name, shape != 0 ? " -- a string is sliced with '[lo to hi]'" : "");
    return;
  }
  const Bound lo = ConstantBound(k, ListItem(k, node, 1), node);
  const Bound hi = ConstantBound(k, ListItem(k, node, 2), node);
  Bound L, U;
  std::string lText = "lbound", uText = "ubound";
  if (span) {
    L = Bound{true, 0};
    lText = "0";
    uText = "len - 1";
  } else {
    const int32_t a = StripRefLayers(*k.types, T);
    if (!TypeIsDynArray(*k.types, a)) {
      bool okL = false, okU = false;
      const int64_t l = ArrayDimBound(*k.types, a, 0, false, okL);
      const int64_t u = ArrayDimBound(*k.types, a, 0, true, okU);
      if (okL && okU) {
        L = Bound{true, l};
        U = Bound{true, u};
        lText = std::to_string(l);
        uText = std::to_string(u);
      }
    }
  }
  const bool outside = (lo.known && hi.known && lo.value > hi.value + 1) || (lo.known && U.known && lo.value > U.value + 1) ||
                       (hi.known && U.known && hi.value > U.value) || (hi.known && L.known && hi.value < L.value - 1) ||
                       (lo.known && L.known && lo.value < L.value);
  if (outside)
    ReportAt(k, kVXA1071, at, BoundText(lo, "lo") + " to " + BoundText(hi, "hi"), name, lText + " to " + uText);
}

}  // namespace

// A call of a string-slice type: slice( p, n ) and its wide forms.
int32_t SliceTypeOfCall(Checker& k, int32_t node) {
  if (KindOf(k, node) != N_CALL) return 0;
  const int32_t s = SymOf(k, ListHead(k, node));
  const uint8_t kind = SymKindOf(k, s);
  if (kind != kDeclType && kind != kDeclTypedef) return 0;
  const int32_t t = SymTypeOf(k, s);
  // A string slice is a view: the remembered answer spares the name tests.
  return IsViewType(k, t) && StrSliceTextKind(*k.types, t) != 0 ? t : 0;
}

namespace {

// The rule below past its in-line exits, out of line: the reports' strings
// are then set up in no frame of the calls it passes over.
[[gnu::noinline]] void CheckSliceNode(Checker& k, int32_t node) {
  CheckSliceFromPointer(k, node);
  CheckArraySlice(k, node);
  if (!IsSliceCallNamed(k, node, kWordSlice)) return;
  const int32_t S = ListItem(k, node, 0);
  const int32_t T = TypeOfNode(k, S);
  if (T == 0) return;
  const int32_t at = ListHead(k, node);
  int32_t shape = 0;
  SliceableTextKind(*k.types, T, shape);
  if (shape == 0) {
    if (IsSpanType(*k.types, T) || ArrayDimensionCount(*k.types, T) > 0)
      ReportAt(k, kVXA1074, at, SubjectName(k, S, T));
    else
      ReportSpellingType(k, kVXA1050, at, T);
    return;
  }
  const Bound lo = ConstantBound(k, ListItem(k, node, 1), node);
  const Bound hi = ConstantBound(k, ListItem(k, node, 2), node);
  Bound len;
  if (shape == 2 || shape == 3) {
    const int32_t fixed = StripByref(k, StripRefLayers(*k.types, T));
    len = Bound{true, static_cast<int64_t>(TypeLengthOf(*k.types, fixed)) - (shape == 3 ? 1 : 0)};
  }
  const bool outside = (hi.known && len.known && hi.value >= len.value) || (hi.known && hi.value < -1) ||
                       (lo.known && lo.value < 0) || (lo.known && hi.known && lo.value > hi.value + 1);
  if (!outside) return;
  ReportAt(k, kVXA1051, at, BoundText(lo, "lo") + " to " + BoundText(hi, "hi"), SubjectName(k, S, T),
           len.known ? std::to_string(len.value - 1) : "len - 1");
}

}  // namespace

void CheckSliceBounds(Checker& k, int32_t node) {
  // A procedure called by its name is no slice, no span and no slice
  // TYPE; without USING lists nothing below has more to do for it.
  // Nor is a name no symbol stands for and no type is given, such as a
  // builtin's: only a symbol names a slice TYPE, only a type a span, and
  // the rest needs the words of the slice calls.
  if (KindOf(k, node) == N_CALL) {
    const CallFacts f = CallFactsOf(k, node);
    if (f.headKind == N_IDENT && f.word != kWordSlice && f.word != kWordAslice) {
      if (k.symbols->usingScope.empty() && SymKindOf(k, f.headSym) == kDeclProc) return;
      if (f.headSym == 0 && TypeOfNode(k, f.head) == 0) return;
    }
  }
  CheckSliceNode(k, node);
}

}  // namespace vexa
