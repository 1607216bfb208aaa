// A procedure definition against the bodiless declarations of its name in
// its scope: every parameter typed, no cast to its own TYPE, a member
// definition matching one declaration, and result, parameter count, each
// parameter and the typed variadic tail agreeing with the declaration.
#include <algorithm>
#include <array>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "src/base/diag_ids.h"
#include "src/base/diagnostics.h"
#include "src/base/hash_mix.h"
#include "src/base/interner.h"
#include "src/base/source.h"
#include "src/base/types.h"
#include "src/lexer/tokens.h"
#include "src/parse/ast.h"
#include "src/parse/parser.h"
#include "symbols/checker/check_gates.h"
#include "symbols/checker/checker.h"
#include "symbols/declarations/declaration_checks.h"
#include "symbols/tables/node_info.h"
#include "symbols/tables/symtab.h"

namespace vexa {

namespace {

constexpr uint32_t kSymVarLenResult = 0x800000;

bool IsCoreKind(uint8_t kind) { return kind == kTkBuiltin || kind == kTkUdt || kind == kTkEnum; }

int32_t CoreOf(Checker& k, int32_t t) {
  for (int32_t steps = 0; steps < 63; ++steps) {
    const uint8_t kind = TypeKindAt(k, Unqual(k, t));
    if (kind != kTkPointer && kind != kTkByref) break;
    t = TypeBaseOf(*k.types, Unqual(k, t));
  }
  return Unqual(k, t);
}

bool SameTypeSyntax(Checker& k, int32_t a, int32_t b) {
  if (a == 0 && b == 0) return true;
  if (a == 0 || b == 0) return false;
  // Written alike or not, two references to one type (or a first one not
  // typed) agree: the walk below can only add agreement.
  const int32_t ta = TypeOfNode(k, a), tb = TypeOfNode(k, b);
  if (ta == 0 || ta == tb) return true;
  // A text's length is part of its type: a member declared to give a
  // wstring and defined to give a wstring * 8 are two results (written
  // alike but for the length, they reached the lowering untold).
  const int32_t ua = Unqual(k, ta), ub = Unqual(k, tb);
  const bool fixedA = FixedStringBase(*k.types, ua) != 0, fixedB = ub != 0 && FixedStringBase(*k.types, ub) != 0;
  if (ub != 0 && ua != ub && (fixedA || fixedB) && (fixedA || IsStringBuiltin(BuiltinOf(k, ua))) &&
      (fixedB || IsStringBuiltin(BuiltinOf(k, ub))))
    return false;
  for (int32_t steps = 0; steps < 64; ++steps) {
    if (a == 0 && b == 0) return true;
    if (a == 0 || b == 0 || KindOf(k, a) != N_TYPEREF || KindOf(k, b) != N_TYPEREF) break;
    const uint16_t fa = FlagsOf(k, a), fb = FlagsOf(k, b);
    if ((fa ^ fb) & (NF_PTR | NF_CONST_TYPE | NF_PROC_TYPE)) break;
    if (fa & NF_PROC_TYPE) break;
    const DeclRecord& da = NodeDeclRecord(k, a), db = NodeDeclRecord(k, b);
    if (da.op != db.op || da.count != 0 || db.count != 0) break;
    if (da.op == TK_IDENT && (da.name != db.name || da.qualifier != db.qualifier)) break;
    a = da.a;
    b = db.a;
  }
  if (IsCoreKind(TypeKindAt(k, CoreOf(k, ta))) && tb != 0) return !IsCoreKind(TypeKindAt(k, CoreOf(k, tb)));
  return true;
}

int32_t NthParamOf(Checker& k, const DeclRecord& d, int32_t n) {
  int32_t seen = 0;
  for (int32_t i = 0; i < d.count; ++i) {
    const int32_t p = DeclItem(k, d, i);
    if (KindOf(k, p) != N_PARAM) continue;
    if (seen++ == n) return p;
  }
  return 0;
}

int32_t CompareParams(Checker& k, int32_t p, int32_t q) {
  if (p == 0 || q == 0 || ((FlagsOf(k, p) ^ FlagsOf(k, q)) & NF_ARRAY)) return 1;
  const int32_t r = (FlagsOf(k, p) & NF_ARRAY) ? 0 : (((FlagsOf(k, p) ^ FlagsOf(k, q)) & NF_BYREF) ? 2 : 0);
  const int32_t pa = NodeDeclRecord(k, p).a;
  if (BuiltinOf(k, Unqual(k, TypeOfNode(k, pa))) == kTyAny) return r;
  return SameTypeSyntax(k, pa, NodeDeclRecord(k, q).a) ? r : 1;
}

// The parameters of one procedure node, read once: a definition is held
// against each declaration of its name, and each comparison reads both
// lists by position. Lists longer than kHeld are read from the node's
// record, which the list keeps a copy of: records are read by value, and a
// list outlives the loop that read its declaration's.
struct ParamList {
  static constexpr int32_t kHeld = 16;
  DeclRecord d{};
  int32_t n = 0;
  bool ellipsis = false;
  std::array<int32_t, kHeld> at{};
};

ParamList ParamsOf(Checker& k, const DeclRecord& d) {
  ParamList l;
  l.d = d;
  for (int32_t i = 0; i < d.count; ++i) {
    const int32_t p = DeclItem(k, d, i);
    if (KindOf(k, p) != N_PARAM) continue;
    if (l.n < ParamList::kHeld) l.at[static_cast<size_t>(l.n)] = p;
    ++l.n;
    if (NodeDeclRecord(k, p).op == TK_ELLIPSIS) l.ellipsis = true;
  }
  return l;
}

int32_t NthParamOf(Checker& k, const ParamList& l, int32_t n) {
  if (n < 0 || n >= l.n) return 0;
  return n < ParamList::kHeld ? l.at[static_cast<size_t>(n)] : NthParamOf(k, l.d, n);
}

// On a match, `byrefAt` is the first position whose parameters differ only
// in BYREF (-1 if none), so that the matched declaration's parameters need
// not be compared again.
bool SignaturesMatch(Checker& k, const ParamList& a, const ParamList& b, bool results, int32_t& byrefAt) {
  if (a.n != b.n) return false;
  if (results && !SameTypeSyntax(k, a.d.a, b.d.a)) return false;
  if (b.d.op == KW_PROPERTY && ((a.d.a == 0) != (b.d.a == 0))) return false;
  byrefAt = -1;
  for (int32_t i = 0; i < a.n; ++i) {
    const int32_t r = CompareParams(k, NthParamOf(k, a, i), NthParamOf(k, b, i));
    if (r == 1) return false;
    if (r != 0 && byrefAt < 0) byrefAt = i;
  }
  return true;
}

// The procedure's name as the line of NODE writes it (names are interned
// lower-cased).
std::string ProcDisplayName(Checker& k, const DeclRecord& d, int32_t node) {
  if (d.op == KW_CONSTRUCTOR) return "constructor";
  if (d.op == KW_DESTRUCTOR) return "destructor";
  std::string name = NameText(k, static_cast<int32_t>(d.name));
  if (k.sourceTable) name = DeclaredSpelling(*k.sourceTable, name, OffsetOf(k, node));
  return d.op == KW_OPERATOR ? "operator " + name : name;
}

std::string_view LowerName(Checker& k, const DeclRecord& d) {
  return InternedView(*k.interner, LowerIdOf(k, static_cast<int32_t>(d.name)));
}

void ReportWithNote(Checker& k, int32_t row, int32_t node, int32_t declNode, const std::string& a0,
                    const std::string& a1 = "") {
  ReportAt(k, row, node, a0, a1);
  AddRelatedNote(*k.sink, kVXA0901, SpanAt(OffsetOf(k, declNode)));
}

// The reports of the rule below, out of line: nearly every definition
// agrees with its declaration or has none, and the procedure's display name
// and the numbers are then spelled in no frame of the rule.
[[gnu::noinline, gnu::cold]] void ReportAgainstDeclaration(Checker& k, int32_t row, int32_t node, int32_t declNode,
                                                           const DeclRecord& d, int32_t count = -1) {
  if (count < 0) ReportWithNote(k, row, node, declNode, ProcDisplayName(k, d, node));
  else ReportWithNote(k, row, node, declNode, ProcDisplayName(k, d, node), std::to_string(count));
}

[[gnu::noinline, gnu::cold]] void ReportParameterAgainstDeclaration(Checker& k, int32_t node, int32_t declNode,
                                                                    const DeclRecord& d, int32_t position) {
  ReportAt(k, kVXA0795, node, std::to_string(position), ProcDisplayName(k, d, node));
  AddRelatedNote(*k.sink, kVXA0901, SpanAt(OffsetOf(k, declNode)));
}

// Whether a procedure of the definition's name may be declared by a node
// without a body, which is what the rule holds a definition against. The
// overload chains hold the symbols of one name, except where a generic's
// instances join it: with a generic procedure in the unit every name may.
bool MayHaveDeclaration(Checker& k, int32_t lowerName) {
  if (ProcFlagsUnion(k) & kModGeneric) return true;
  const size_t symbols = k.symbols->symbols.size();
  if (symbols != k.index.declaredProcNamesAt) {
    std::fill(k.index.declaredProcNames.begin(), k.index.declaredProcNames.end(), uint8_t{0});
    for (int32_t s : SymbolsOfKind(k, kDeclProc)) {
      const int32_t decl = SymDeclNodeOf(k, s);
      if (KindOf(k, decl) != N_PROC || NodeDeclRecord(k, decl).b != 0) continue;
      const size_t at = static_cast<size_t>(LowerIdOf(k, SymNameOf(k, s)));
      if (at >= k.index.declaredProcNames.size()) k.index.declaredProcNames.resize(at + 1, 0);
      k.index.declaredProcNames[at] = 1;
    }
    k.index.declaredProcNamesAt = symbols;
  }
  const size_t at = static_cast<size_t>(lowerName);
  return at < k.index.declaredProcNames.size() && k.index.declaredProcNames[at] != 0;
}

// What a definition's first parameter type asks of a declaration's: the
// declarations whose own first parameter agrees with any definition's
// (none, no type, ANY, or a type that is no builtin, user type or enum
// under its pointers) are held against every definition of their count;
// the others only against one of their type or written alike.

// The written shape SameTypeSyntax walks, when that walk can end in
// agreement; 0 when it cannot.
uint64_t WrittenShapeKey(Checker& k, int32_t a) {
  uint64_t h = 0x7379ull;
  for (int32_t steps = 0; steps < 64; ++steps) {
    if (a == 0) return h == 0 ? 1 : h;
    if (KindOf(k, a) != N_TYPEREF) return 0;
    const uint16_t fa = FlagsOf(k, a);
    if (fa & NF_PROC_TYPE) return 0;
    const DeclRecord& da = NodeDeclRecord(k, a);
    if (da.count != 0) return 0;
    h = MixKey(h, (static_cast<uint64_t>(fa & (NF_PTR | NF_CONST_TYPE)) << 32) | da.op);
    if (da.op == TK_IDENT) h = MixKey(MixKey(h, da.name), da.qualifier);
    a = da.a;
  }
  return 0;
}

// The type a declaration's first parameter must share with a definition's,
// or 0 when the parameter agrees with any definition's of its kind.
int32_t StrictFirstType(Checker& k, const ParamList& l) {
  if (l.n == 0) return 0;
  const int32_t p = NthParamOf(k, l, 0);
  const int32_t pa = p ? NodeDeclRecord(k, p).a : 0;
  if (pa == 0) return 0;
  const int32_t ta = TypeOfNode(k, pa);
  if (ta == 0 || BuiltinOf(k, Unqual(k, ta)) == kTyAny || !IsCoreKind(TypeKindAt(k, CoreOf(k, ta)))) return 0;
  return ta;
}

}  // namespace

// The body-less declarations of one overload chain, in chain order, as the
// definition rule walks them; once with every declaration, once with only
// those of a variable-length result.
struct DeclarationChains {
  struct Declarations {
    std::vector<int32_t> nodes;
    std::vector<ParamList> params;
    // The first position of a generic declaration, of one with "...", of
    // one without it, and of one written OVERLOAD (size() when none).
    size_t firstGeneric = 0, firstEllipsis = 0, firstPlain = 0, firstOverload = 0;
    // Positions by (count, first type), by (count, written first type) and
    // by count for the declarations that agree with any first type.
    std::unordered_map<uint64_t, std::vector<int32_t>> byType, byShape, anyFirst;
  };
  struct Chain {
    Declarations all, varLen;
    std::unordered_set<int32_t> memberScopes;
  };
  std::unordered_map<uint64_t, Chain> byHead;  // by (scope, head)
};

namespace {

constexpr int32_t kDefinitionChainSteps = 100000;

void FileDeclaration(Checker& k, DeclarationChains::Declarations& ds, int32_t jd, const DeclRecord& J) {
  const size_t at = ds.nodes.size();
  ds.nodes.push_back(jd);
  ds.params.push_back(ParamsOf(k, J));
  const ParamList& l = ds.params.back();
  if ((J.declFlags & kModGeneric) && ds.firstGeneric == SIZE_MAX) ds.firstGeneric = at;
  if (l.ellipsis && ds.firstEllipsis == SIZE_MAX) ds.firstEllipsis = at;
  if (!l.ellipsis && ds.firstPlain == SIZE_MAX) ds.firstPlain = at;
  if ((J.declFlags & kModOverload) && ds.firstOverload == SIZE_MAX) ds.firstOverload = at;
  const uint64_t count = static_cast<uint32_t>(l.n);
  const int32_t position = static_cast<int32_t>(at);
  if (const int32_t ta = StrictFirstType(k, l)) {
    ds.byType[MixKey(count, static_cast<uint32_t>(ta))].push_back(position);
    const int32_t p = NthParamOf(k, l, 0);
    if (const uint64_t shape = WrittenShapeKey(k, NodeDeclRecord(k, p).a)) ds.byShape[MixKey(count, shape)].push_back(position);
  } else {
    ds.anyFirst[count].push_back(position);
  }
}

const DeclarationChains::Chain& ReadDeclarationChain(Checker& k, int32_t head, int32_t symScope) {
  SymbolTable& st = *k.symbols;
  if (!k.index.declarationChains || k.index.declarationChainsAt != st.symbols.size()) {
    k.index.declarationChains = std::make_shared<DeclarationChains>();
    k.index.declarationChainsAt = st.symbols.size();
  }
  DeclarationChains& all = *k.index.declarationChains;
  const uint64_t key = (static_cast<uint64_t>(static_cast<uint32_t>(symScope)) << 32) | static_cast<uint32_t>(head);
  auto found = all.byHead.find(key);
  if (found != all.byHead.end()) return found->second;
  DeclarationChains::Chain& ch = all.byHead[key];
  for (DeclarationChains::Declarations* ds : {&ch.all, &ch.varLen})
    ds->firstGeneric = ds->firstEllipsis = ds->firstPlain = ds->firstOverload = SIZE_MAX;
  int32_t o = head;
  for (int32_t steps = 0; o != 0 && steps < kDefinitionChainSteps; ++steps, o = SymNextOverload(k, o)) {
    if (SymKindOf(k, o) == kDeclProc) ch.memberScopes.insert(SymMemberScope(k, o));
    const Symbol* js = SymbolAt(st, o);
    if (!js || js->kind != kDeclProc || js->visibleTo != 0 || js->scope != symScope) continue;
    const int32_t jd = SymDeclNodeOf(k, o);
    if (jd == 0 || KindOf(k, jd) != N_PROC) continue;
    if (k.sourceTable && IsBuiltinOffset(const_cast<SourceTable&>(*k.sourceTable), js->declOffset)) continue;
    const DeclRecord& J = NodeDeclRecord(k, jd);
    if (J.b != 0) continue;
    FileDeclaration(k, ch.all, jd, J);
    if (js->flags & kSymVarLenResult) FileDeclaration(k, ch.varLen, jd, J);
  }
  for (DeclarationChains::Declarations* ds : {&ch.all, &ch.varLen}) {
    const size_t n = ds->nodes.size();
    for (size_t* first : {&ds->firstGeneric, &ds->firstEllipsis, &ds->firstPlain, &ds->firstOverload})
      if (*first == SIZE_MAX) *first = n;
  }
  return ch;
}

// The first declaration, in chain order, whose signature the definition's
// matches: only those its first parameter type can agree with are tried.
int32_t FirstMatching(Checker& k, const DeclarationChains::Declarations& ds, const ParamList& own, bool cast,
                      int32_t& byrefAt) {
  const uint64_t count = static_cast<uint32_t>(own.n);
  std::vector<int32_t> tried;
  auto add = [&](const std::unordered_map<uint64_t, std::vector<int32_t>>& map, uint64_t key) {
    auto found = map.find(key);
    if (found != map.end()) tried.insert(tried.end(), found->second.begin(), found->second.end());
  };
  add(ds.anyFirst, count);
  const int32_t q = own.n > 0 ? NthParamOf(k, own, 0) : 0;
  const int32_t b = q ? NodeDeclRecord(k, q).a : 0;
  const int32_t tb = b ? TypeOfNode(k, b) : 0;
  bool everyOne = false;
  if (own.n > 0 && b != 0) {
    if (tb == 0 || !IsCoreKind(TypeKindAt(k, CoreOf(k, tb)))) {
      everyOne = true;
    } else {
      add(ds.byType, MixKey(count, static_cast<uint32_t>(tb)));
      if (const uint64_t shape = WrittenShapeKey(k, b)) add(ds.byShape, MixKey(count, shape));
    }
  }
  if (everyOne) {
    tried.clear();
    for (size_t at = 0; at < ds.nodes.size(); ++at) tried.push_back(static_cast<int32_t>(at));
  } else {
    std::sort(tried.begin(), tried.end());
    tried.erase(std::unique(tried.begin(), tried.end()), tried.end());
  }
  for (int32_t at : tried)
    if (SignaturesMatch(k, ds.params[static_cast<size_t>(at)], own, cast, byrefAt)) return at;
  return -1;
}

}  // namespace

void CheckDefinitionAgainstDeclaration(Checker& k, int32_t node) {
  const DeclRecord& P = NodeDeclRecord(k, node);
  if (!HasProcBody(P)) return;
  // The definition's own parameter list is gathered in the same pass that
  // looks for a parameter of type ANY.
  ParamList own;
  own.d = P;
  bool anyReported = false;
  for (int32_t i = 0; i < P.count; ++i) {
    const int32_t p = DeclItem(k, P, i);
    if (KindOf(k, p) != N_PARAM) continue;
    const DeclRecord& pd = NodeDeclRecord(k, p);
    if (own.n < ParamList::kHeld) own.at[static_cast<size_t>(own.n)] = p;
    ++own.n;
    if (pd.op == TK_ELLIPSIS) own.ellipsis = true;
    if (anyReported) continue;
    const int32_t tn = pd.a;
    if (tn != 0 && BuiltinOf(k, Unqual(k, TypeOfNode(k, tn))) == kTyAny) {
      ReportAt(k, kVXA0957, p);
      anyReported = true;
    }
  }
  // The definition's symbol is read once for its scope, kind, name and
  // flags: nothing below declares a symbol, and the table's records stay
  // where they are.
  const int32_t sym = SymOf(k, node);
  SymbolTable& st = *k.symbols;
  const Symbol* self = SymbolAt(st, sym);
  const int32_t symScope = self ? self->scope : 0;
  if (!anyReported && P.op == KW_OPERATOR && LowerName(k, P) == "cast" && P.a != 0) {
    const int32_t scope = symScope;
    if (ScopeKindAt(k, scope) == kScopeType) {
      const int32_t U = Unqual(k, SymTypeOf(k, ScopeOwnerAt(k, scope)));
      int32_t R = Unqual(k, TypeOfNode(k, P.a));
      if (TypeKindAt(k, R) == kTkPointer) R = Unqual(k, TypeBaseOf(*k.types, R));
      if (U != 0 && R == U) ReportAt(k, kVXA0958, node);
    }
  }
  if (P.declFlags & kModGeneric) return;
  if (!self || self->kind != kDeclProc) return;
  const bool v = own.ellipsis;
  const int32_t n = own.n;
  if (P.op == KW_PROPERTY && P.a == 0 && n == 0) return;
  const bool member = ScopeKindAt(k, symScope) == kScopeType;
  const bool freeProc = !member && P.qualifier == 0;
  const bool cast = P.op == KW_OPERATOR && LowerName(k, P) == "cast";
  bool results = member || P.op == KW_OPERATOR || P.op == KW_PROPERTY || (P.declFlags & kModOverload);
  if (v && results) return;
  // No declaration of the name: no candidate to compare below.
  const int32_t lowerName = LowerIdOf(k, self->name);
  if (!MayHaveDeclaration(k, lowerName)) return;
  const int32_t savedUse = st.useNode;
  st.useNode = -1;
  int32_t head = LookupInScope(st, symScope, lowerName);
  st.useNode = savedUse;
  if (head == 0) return;
  if (SymKindOf(k, head) != kDeclProc) {
    const Symbol* hs = SymbolAt(st, head);
    head = hs ? hs->twin : 0;
  }
  // A body whose scope no procedure of the chain owns is a second body of
  // one, reported when it was collected, or a method body whose parameters
  // no declaration has: the head of the chain took it for want of a match,
  // and the next body of that name took the head back. Only the latter is
  // reported here.
  const int32_t z = NodeScope(*k.nodeInfo, node);
  const DeclarationChains::Chain& chain = ReadDeclarationChain(k, head, symScope);
  const bool bodyBound = z == 0 || chain.memberScopes.count(z) != 0;
  // The declarations are walked in chain order: a generic one, one whose
  // "..." differs from the definition's, or for a definition with "..." one
  // written OVERLOAD, ends the rule without a report. Past them all, the
  // definition is held against the first declaration and the first whose
  // signature it matches.
  const uint32_t selfFlags = self->flags;
  const DeclarationChains::Declarations& ds = (selfFlags & kSymVarLenResult) ? chain.varLen : chain.all;
  const size_t candidates = ds.nodes.size();
  size_t stop = std::min(ds.firstGeneric, v ? ds.firstPlain : ds.firstEllipsis);
  if (v) stop = std::min(stop, ds.firstOverload);
  if (stop < candidates) return;
  if (candidates == 0) return;
  results = results || ds.firstOverload < candidates;
  const int32_t first = ds.nodes.front();
  const ParamList& firstParams = ds.params.front();
  int32_t exactByrefAt = -1;
  const int32_t exactAt = FirstMatching(k, ds, own, cast, exactByrefAt);
  const int32_t exact = exactAt >= 0 ? ds.nodes[static_cast<size_t>(exactAt)] : 0;
  const ParamList& exactParams = exactAt >= 0 ? ds.params[static_cast<size_t>(exactAt)] : firstParams;
  if (!bodyBound && (exact != 0 || !results || freeProc)) return;
  int32_t t = first;
  if (results) {
    if (exact == 0) {
      if (freeProc) return;
      ReportAgainstDeclaration(k, kVXA0796, node, first, P);
      return;
    }
    t = exact;
  }
  const DeclRecord& D = NodeDeclRecord(k, t);
  if ((FlagsOf(k, t) ^ FlagsOf(k, node)) & NF_BYREF) return;
  if (!SameTypeSyntax(k, D.a, P.a) || ((D.declFlags ^ P.declFlags) & kModVarLenResult)) {
    ReportAgainstDeclaration(k, kVXA0793, node, t, P);
    return;
  }
  const ParamList& declared = t == exact ? exactParams : firstParams;
  const int32_t m = declared.n;
  if (m != n) {
    ReportAgainstDeclaration(k, kVXA0794, node, t, P, m);
    return;
  }
  // The matched declaration's parameters were compared by SignaturesMatch.
  const bool compared = t == exact;
  for (int32_t i = 0; i < n; ++i) {
    const int32_t dp = NthParamOf(k, declared, i), pp = NthParamOf(k, own, i);
    if (compared ? i == exactByrefAt : CompareParams(k, dp, pp) != 0) {
      ReportParameterAgainstDeclaration(k, node, t, P, i + 1);
      return;
    }
    if (dp != 0 && pp != 0 && ((FlagsOf(k, dp) ^ FlagsOf(k, pp)) & NF_VARIADIC)) {
      ReportAgainstDeclaration(k, kVXA0975, node, t, P);
      return;
    }
  }
}

}  // namespace vexa
