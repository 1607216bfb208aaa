// Overloads of one procedure in one scope that no call could tell apart.
// Parameter names, defaults and the passing mode of plain parameters do not
// tell overloads apart; array ranks and the shape of procedure-pointer
// parameters do. Identical plain signatures are only compared in a unit
// without earlier errors, where every parameter type is trustworthy.
#include <array>
#include <string>

#include "src/base/diag_ids.h"
#include "src/base/source.h"
#include "src/base/types.h"
#include "src/lexer/tokens.h"
#include "src/parse/ast.h"
#include "src/parse/parser.h"
#include "symbols/calls/call_checks.h"
#include "symbols/checker/checker.h"
#include "symbols/tables/symtab.h"

namespace vexa {

namespace {

constexpr int32_t kPointerLevels = 16;
constexpr int32_t kProcTypeNesting = 64;

bool SameProcTypeAt(Checker& k, int32_t a, int32_t b, int32_t depth) {
  if (depth > kProcTypeNesting) return false;
  int32_t ua = Unqual(k, a), ub = Unqual(k, b);
  for (int32_t steps = 0; a != b; ++steps) {
    if (a == 0 || b == 0 || TypeKindAt(k, a) == kTkByref || TypeKindAt(k, b) == kTkByref || steps > kPointerLevels)
      return false;
    ua = Unqual(k, a);
    ub = Unqual(k, b);
    if (ua == ub) return true;
    if (TypeKindAt(k, ua) != kTkPointer || TypeKindAt(k, ub) != kTkPointer) break;
    a = TypeBaseOf(*k.types, ua);
    b = TypeBaseOf(*k.types, ub);
    if (TypeKindAt(k, Unqual(k, a)) != kTkProc || TypeKindAt(k, Unqual(k, b)) != kTkProc) return false;
  }
  if (a == b) return true;
  ua = Unqual(k, a);
  ub = Unqual(k, b);
  if (TypeKindAt(k, ua) != kTkProc || TypeKindAt(k, ub) != kTkProc) return false;
  const int32_t n = TypeParamCount(*k.types, ua);
  if (n != TypeParamCount(*k.types, ub) || TypeBaseOf(*k.types, ua) != TypeBaseOf(*k.types, ub)) return false;
  for (int32_t i = 0; i < n; ++i)
    if (!SameProcTypeAt(k, TypeParamAt(*k.types, ua, i), TypeParamAt(*k.types, ub, i), depth + 1)) return false;
  return true;
}

bool IsEllipsisParam(const Checker& k, int32_t param) { return NodeDeclRecord(k, param).op == TK_ELLIPSIS; }

bool IsProcTypeBelowPointers(Checker& k, int32_t type) {
  int32_t t = Unqual(k, type);
  for (int32_t i = 0; i < kPointerLevels && TypeKindAt(k, t) == kTkPointer; ++i) t = Unqual(k, TypeBaseOf(*k.types, t));
  return TypeKindAt(k, t) == kTkProc;
}

// The written type of parameter node `p` (0 for none), and its array rank
// (-1 when it is no array).
int32_t TypeOfParamNode(const Checker& k, int32_t p, int32_t& rank) {
  rank = -1;
  if (p == 0) return 0;
  const DeclRecord& d = NodeDeclRecord(k, p);
  if (FlagsOf(k, p) & NF_ARRAY) rank = static_cast<int32_t>(d.declFlags);
  return d.a ? TypeOfNode(k, d.a) : 0;
}

// The parameter nodes of one procedure, read once for all the pairs it is
// in, and their written types and ranks once a pair gets as far as asking
// (TypeParams); past kHeld they are read from the node again.
struct Params {
  static constexpr int32_t kHeld = 16;
  int32_t proc = 0;
  int32_t n = 0;
  bool typed = false;
  std::array<int32_t, kHeld> at{};
  std::array<int32_t, kHeld> type, rank;  // the first min(n, kHeld), once typed
};

Params ParamsOf(const Checker& k, int32_t proc) {
  Params l;
  l.proc = proc;
  const DeclRecord& d = NodeDeclRecord(k, proc);
  for (int32_t i = 0; i < d.count; ++i) {
    const int32_t p = DeclItem(k, d, i);
    if (KindOf(k, p) != N_PARAM) continue;
    if (l.n < Params::kHeld) l.at[static_cast<size_t>(l.n)] = p;
    ++l.n;
  }
  return l;
}

void TypeParams(const Checker& k, Params& l) {
  if (l.typed) return;
  l.typed = true;
  for (int32_t i = 0; i < l.n && i < Params::kHeld; ++i) {
    const size_t at = static_cast<size_t>(i);
    l.type[at] = TypeOfParamNode(k, l.at[at], l.rank[at]);
  }
}

int32_t NodeAt(const Checker& k, const Params& l, int32_t i) {
  if (i < 0 || i >= l.n) return 0;
  return i < Params::kHeld ? l.at[static_cast<size_t>(i)] : ParamNodeAt(k, l.proc, i);
}

// As ParamTypeAt, from the list.
int32_t TypeAt(const Checker& k, const Params& l, int32_t i, int32_t& rank) {
  if (l.typed && i >= 0 && i < l.n && i < Params::kHeld) {
    rank = l.rank[static_cast<size_t>(i)];
    return l.type[static_cast<size_t>(i)];
  }
  return TypeOfParamNode(k, NodeAt(k, l, i), rank);
}

// Arrays decide the pair alone: rank and element type at every array position.
bool ArraysAlike(Checker& k, const Params& a, const Params& b, int32_t n) {
  for (int32_t i = 0; i < n; ++i) {
    int32_t ra = -1, rb = -1;
    const int32_t ta = TypeAt(k, a, i, ra), tb = TypeAt(k, b, i, rb);
    if (ta == 0 || tb == 0) return false;
    if (ra >= 0 && rb >= 0) {
      if ((ra != rb && ra != 0 && rb != 0) || Unqual(k, ta) != Unqual(k, tb)) return false;
    } else if (ra >= 0 || rb >= 0) {
      return false;
    } else if (ta != tb) {
      return false;
    }
  }
  return true;
}

// 1 alike through procedure-pointer parameters, 0 not decided here.
bool ProcParamsAlike(Checker& k, const Params& a, const Params& b, int32_t n) {
  bool differed = false;
  for (int32_t i = 0; i < n; ++i) {
    const int32_t pa = NodeAt(k, a, i), pb = NodeAt(k, b, i);
    if (pa == 0 || pb == 0 || (FlagsOf(k, pa) & NF_ARRAY) || (FlagsOf(k, pb) & NF_ARRAY)) return false;
    int32_t rank = 0;
    const int32_t ta = TypeAt(k, a, i, rank), tb = TypeAt(k, b, i, rank);
    if (ta == 0 || tb == 0) return false;
    if (ta == tb) continue;
    if ((FlagsOf(k, pa) & NF_BYREF) && (FlagsOf(k, pb) & NF_BYREF)) return false;
    int32_t x = Unqual(k, ta), y = Unqual(k, tb);
    for (int32_t level = 0; level < kPointerLevels; ++level) {
      if (TypeKindAt(k, x) == kTkProc && TypeKindAt(k, y) == kTkProc) {
        if (ProcTypeBit3(*k.types, x) != ProcTypeBit3(*k.types, y)) return false;
        break;
      }
      if (TypeKindAt(k, x) != kTkPointer || TypeKindAt(k, y) != kTkPointer) {
        // Two different types that are neither both pointers nor both
        // procedure types are no alike procedure types either.
        if (level == 0 && x != y) return false;
        break;
      }
      x = Unqual(k, TypeBaseOf(*k.types, x));
      y = Unqual(k, TypeBaseOf(*k.types, y));
    }
    if (!SameProcType(k, ta, tb)) return false;
    differed = true;
  }
  return differed;
}

bool PlainParamsAlike(Checker& k, const Params& a, const Params& b, int32_t n) {
  for (int32_t i = 0; i < n; ++i) {
    const int32_t pa = NodeAt(k, a, i), pb = NodeAt(k, b, i);
    if (pa == 0 || pb == 0 || (FlagsOf(k, pa) & NF_ARRAY) || (FlagsOf(k, pb) & NF_ARRAY)) return false;
    if (IsEllipsisParam(k, pa) || IsEllipsisParam(k, pb)) return false;
    int32_t ra = -1, rb = -1;
    const int32_t ta = TypeAt(k, a, i, ra), tb = TypeAt(k, b, i, rb);
    if (ra > 0 && rb > 0 && ra != rb) return false;
    if (ta == 0 || ta != tb || IsProcTypeBelowPointers(k, ta)) return false;
  }
  return true;
}

// `pa` lists the parameters of `a`, the declaration of `p`, once a pair
// needs them (until then it lists none, for proc 0).
bool IsDuplicatePair(Checker& k, int32_t p, int32_t a, Params& pa, int32_t r, bool cleanUnit) {
  if (SymScopeOf(k, r) != SymScopeOf(k, p)) return false;
  const int32_t b = SymDeclNodeOf(k, r);
  if (KindOf(k, b) != N_PROC || b == a) return false;
  if ((NodeDeclRecord(k, a).b != 0) != (NodeDeclRecord(k, b).b != 0)) return false;
  if (SymbolAt(*k.symbols, p)->visibleTo != 0 || SymbolAt(*k.symbols, r)->visibleTo != 0) return false;
  // Results first: they are read from the two nodes alone.
  const int32_t resultA = NodeDeclRecord(k, a).a, resultB = NodeDeclRecord(k, b).a;
  if ((resultA ? TypeOfNode(k, resultA) : 0) != (resultB ? TypeOfNode(k, resultB) : 0)) return false;
  if (pa.proc != a) pa = ParamsOf(k, a);
  Params pb = ParamsOf(k, b);
  const int32_t n = pa.n;
  if (n != pb.n) return false;
  if (n == 0) return cleanUnit;
  TypeParams(k, pa);
  TypeParams(k, pb);
  for (int32_t i = 0; i < n; ++i) {
    int32_t ra = -1, rb = -1;
    TypeAt(k, pa, i, ra);
    TypeAt(k, pb, i, rb);
    if (ra >= 0 || rb >= 0) return ArraysAlike(k, pa, pb, n);
  }
  if (ProcParamsAlike(k, pa, pb, n)) return true;
  return cleanUnit && PlainParamsAlike(k, pa, pb, n);
}

}  // namespace

int32_t ParamNodeAt(const Checker& k, int32_t proc, int32_t index) {
  if (KindOf(k, proc) != N_PROC || index < 0) return 0;
  const DeclRecord& d = NodeDeclRecord(k, proc);
  for (int32_t i = 0, seen = 0; i < d.count; ++i) {
    const int32_t p = DeclItem(k, d, i);
    if (KindOf(k, p) != N_PARAM) continue;
    if (seen++ == index) return p;
  }
  return 0;
}

int32_t ParamTypeAt(Checker& k, int32_t proc, int32_t index, int32_t& rank) {
  return TypeOfParamNode(k, ParamNodeAt(k, proc, index), rank);
}

bool SameProcType(Checker& k, int32_t a, int32_t b) { return SameProcTypeAt(k, a, b, 0); }

void CheckDuplicateOverloads(Checker& k) {
  const bool cleanUnit = ErrorsSoFar(k) == 0;
  // The runtime library's own declarations pair with no user's: a user's
  // procedure named like one has its clash reported already (VXA0813).
  auto builtin = [&](int32_t symbol) {
    const Symbol* s = SymbolAt(*k.symbols, symbol);
    return s && k.sourceTable && IsBuiltinOffset(const_cast<SourceTable&>(*k.sourceTable), s->declOffset);
  };
  for (int32_t p : SymbolsOfKind(k, kDeclProc)) {
    if (SymNextOverload(k, p) == 0) continue;
    const int32_t a = SymDeclNodeOf(k, p);
    if (KindOf(k, a) != N_PROC) continue;
    // Listed by the first pair that gets as far as comparing parameters.
    Params pa;
    int32_t r = SymNextOverload(k, p);
    for (int32_t steps = 0; r != 0 && steps < kCheckOverloadSteps; ++steps, r = SymNextOverload(k, r))
      if (!builtin(p) && !builtin(r) && IsDuplicatePair(k, p, a, pa, r, cleanUnit))
        ReportNamingSymbol(k, kVXA0677, SymDeclNodeOf(k, r), p);
  }
}

}  // namespace vexa
