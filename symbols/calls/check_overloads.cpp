// Overloads of one procedure in one scope that no call could tell apart.
// Parameter names, defaults and the passing mode of plain parameters do not
// tell overloads apart; array ranks and the shape of procedure-pointer
// parameters do. Identical plain signatures are only compared in a unit
// without earlier errors, where every parameter type is trustworthy.
#include <algorithm>
#include <array>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "src/base/diag_ids.h"
#include "src/base/hash_mix.h"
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

namespace {

constexpr uint64_t kNoPair = 0;

// What two overloads must share to be a duplicate pair: scope, having a
// body, result type, parameter count and, at each position, being an array
// and the type with its qualifiers removed (a procedure type, under any
// pointers, only as such: those compare by their structure). kNoPair for a
// symbol that pairs with none.
uint64_t PairKey(Checker& k, int32_t symbol, const std::function<bool(int32_t)>& builtin) {
  const Symbol* s = SymbolAt(*k.symbols, symbol);
  const int32_t b = SymDeclNodeOf(k, symbol);
  if (!s || KindOf(k, b) != N_PROC || s->visibleTo != 0 || builtin(symbol)) return kNoPair;
  const DeclRecord& B = NodeDeclRecord(k, b);
  uint64_t h = MixKey(0x6f7665ull, static_cast<uint32_t>(s->scope));
  h = MixKey(h, B.b != 0 ? 1u : 2u);
  h = MixKey(h, static_cast<uint32_t>(B.a ? TypeOfNode(k, B.a) : 0));
  Params l = ParamsOf(k, b);
  h = MixKey(h, static_cast<uint32_t>(l.n));
  TypeParams(k, l);
  for (int32_t i = 0; i < l.n; ++i) {
    int32_t rank = -1;
    const int32_t t = TypeAt(k, l, i, rank);
    if (t == 0) return kNoPair;
    h = MixKey(h, rank >= 0 ? 3u : 4u);
    h = MixKey(h, IsProcTypeBelowPointers(k, t) ? 0xffffffffull : static_cast<uint32_t>(Unqual(k, t)));
  }
  return h == kNoPair ? 1 : h;
}

// The same-name chains of the unit, each read once from its head: every
// symbol's chain and position, and by (chain, key) the positions of the
// members that can be half of a pair. A symbol reached from two heads, or
// on a chain without one, is not placed and is compared the long way.
struct OverloadChains {
  std::vector<int32_t> chainOf, positionOf;
  std::vector<std::vector<int32_t>> members;
  std::unordered_map<uint64_t, std::vector<int32_t>> byKey;
  std::vector<uint64_t> keyOf;  // by symbol, of the placed ones
};

void ReadChains(Checker& k, OverloadChains& oc, const std::function<bool(int32_t)>& builtin) {
  const auto& all = k.symbols->symbols;
  const size_t count = all.size();
  std::vector<uint8_t> isNext(count, 0);
  for (size_t s = 1; s < count; ++s) {
    const int32_t next = all[s].nextSameName;
    if (next > 0 && static_cast<size_t>(next) < count) isNext[static_cast<size_t>(next)] = 1;
  }
  oc.chainOf.assign(count, -1);
  oc.positionOf.assign(count, -1);
  oc.keyOf.assign(count, kNoPair);
  std::vector<uint8_t> bad;
  for (size_t head = 1; head < count; ++head) {
    if (isNext[head] || all[head].nextSameName == 0) continue;
    const int32_t chain = static_cast<int32_t>(oc.members.size());
    oc.members.emplace_back();
    std::vector<int32_t>& list = oc.members.back();
    for (int32_t cur = static_cast<int32_t>(head); cur > 0 && static_cast<size_t>(cur) < count && list.size() < count;
         cur = all[static_cast<size_t>(cur)].nextSameName) {
      const size_t at = static_cast<size_t>(cur);
      if (oc.chainOf[at] >= 0) {
        bad.resize(oc.members.size(), 0);
        bad[static_cast<size_t>(chain)] = bad[static_cast<size_t>(oc.chainOf[at])] = 1;
        break;
      }
      oc.chainOf[at] = chain;
      oc.positionOf[at] = static_cast<int32_t>(list.size());
      list.push_back(cur);
    }
  }
  // The members of two chains that run into one another, or of one that
  // runs into itself, are compared the long way.
  for (size_t chain = 0; chain < bad.size(); ++chain)
    if (bad[chain])
      for (int32_t m : oc.members[chain]) oc.chainOf[static_cast<size_t>(m)] = -1;
  for (size_t chain = 0; chain < oc.members.size(); ++chain) {
    const std::vector<int32_t>& list = oc.members[chain];
    if (list.empty() || oc.chainOf[static_cast<size_t>(list.front())] < 0) continue;
    for (size_t at = 0; at < list.size(); ++at) {
      const uint64_t key = PairKey(k, list[at], builtin);
      oc.keyOf[static_cast<size_t>(list[at])] = key;
      if (key != kNoPair) oc.byKey[MixKey(key, chain)].push_back(static_cast<int32_t>(at));
    }
  }
}

}  // namespace

void CheckDuplicateOverloads(Checker& k) {
  const bool cleanUnit = ErrorsSoFar(k) == 0;
  // The runtime library's own declarations pair with no user's: a user's
  // procedure named like one has its clash reported already (VXA0813).
  const std::function<bool(int32_t)> builtin = [&](int32_t symbol) {
    const Symbol* s = SymbolAt(*k.symbols, symbol);
    return s && k.sourceTable && IsBuiltinOffset(const_cast<SourceTable&>(*k.sourceTable), s->declOffset);
  };
  // Each procedure is held only against the later overloads that share its
  // key, within the walk's reach, in chain order: the pairs of other keys
  // cannot be duplicates.
  OverloadChains oc;
  bool read = false;
  for (int32_t p : SymbolsOfKind(k, kDeclProc)) {
    if (SymNextOverload(k, p) == 0) continue;
    const int32_t a = SymDeclNodeOf(k, p);
    if (KindOf(k, a) != N_PROC) continue;
    if (!read) {
      ReadChains(k, oc, builtin);
      read = true;
    }
    // Listed by the first pair that gets as far as comparing parameters.
    Params pa;
    const size_t ps = static_cast<size_t>(p);
    if (ps < oc.chainOf.size() && oc.chainOf[ps] >= 0) {
      const uint64_t key = oc.keyOf[ps];
      if (key == kNoPair) continue;
      const int32_t chain = oc.chainOf[ps], from = oc.positionOf[ps];
      const auto found = oc.byKey.find(MixKey(key, static_cast<uint64_t>(chain)));
      if (found == oc.byKey.end()) continue;
      const std::vector<int32_t>& list = oc.members[static_cast<size_t>(chain)];
      const std::vector<int32_t>& same = found->second;
      for (auto at = std::upper_bound(same.begin(), same.end(), from);
           at != same.end() && *at - from <= kCheckOverloadSteps; ++at) {
        const int32_t r = list[static_cast<size_t>(*at)];
        if (IsDuplicatePair(k, p, a, pa, r, cleanUnit)) ReportNamingSymbol(k, kVXA0677, SymDeclNodeOf(k, r), p);
      }
      continue;
    }
    int32_t r = SymNextOverload(k, p);
    for (int32_t steps = 0; r != 0 && steps < kCheckOverloadSteps; ++steps, r = SymNextOverload(k, r))
      if (!builtin(p) && !builtin(r) && IsDuplicatePair(k, p, a, pa, r, cleanUnit))
        ReportNamingSymbol(k, kVXA0677, SymDeclNodeOf(k, r), p);
  }
}

}  // namespace vexa
