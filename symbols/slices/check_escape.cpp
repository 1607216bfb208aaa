// Views that would outlive what they borrow from. A view (a span, a string
// slice, a TYPE declared 'as view') owns nothing, so the rules here keep it
// out of storage that lives longer than its source: no static, shared,
// common or extern views, no arrays or spans of views, no views from new or
// as generic type arguments, no view fields outside view TYPEs, no capture
// by lambdas or spawned threads, and no assignment or return of a view into
// a place that outlives the variable or temporary it borrows from.
//
// What a view borrows from is its origin, computed from the tree alone and
// flow-insensitively: a view variable borrows from everything ever assigned
// to it. The origin of each variable is computed once per unit.
#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "src/base/diag_ids.h"
#include "src/base/interner.h"
#include "src/base/text.h"
#include "src/base/types.h"
#include "src/lexer/tokens.h"
#include "src/parse/ast.h"
#include "src/parse/parser.h"
#include "symbols/checker/checker.h"
#include "symbols/slices/slice_calls.h"
#include "symbols/slices/slice_checks.h"
#include "symbols/slices/slices.h"
#include "symbols/tables/node_info.h"
#include "symbols/tables/symtab.h"

namespace vexa {

// An origin: what a value borrows from. The kinds are ordered by how soon
// the storage ends; a larger kind is the shorter-lived.
enum OriginKind : uint8_t {
  kOriginStatic = 0,     // static data, or nothing tracked
  kOriginCaller = 1,     // the caller's storage: a byref or array argument, a field
  kOriginLocal = 2,      // a local variable or by-value parameter of a scope
  kOriginTemporary = 3,  // a temporary that ends with its statement
  kOriginUnknown = 4,
};

struct ViewOrigin {
  uint8_t kind = kOriginUnknown;
  int32_t scope = 0;
  int32_t symbol = 0;
};

// The per-unit tables of the lifetime rules.
struct ViewLifetimes {
  std::unordered_map<int32_t, ViewOrigin> originOf;  // by variable
  std::unordered_set<int32_t> computing;             // origins being computed
  // By symbol, in node order: the calls that pass it as a view argument and
  // the assignments to it or into it, built on the first origin asked for.
  std::unordered_map<int32_t, std::vector<int32_t>> borrowSites;
  bool sitesBuilt = false;
  std::vector<int8_t> viewType;  // by type id: -1 not yet known, 0 no, 1 yes
  // Whether a TYPE of the tree is declared 'as view': -1 not yet known.
  int8_t anyViewMarked = -1;
  // The answer of AnyViewTypes: -1 not yet known.
  int8_t anyViews = -1;
};

namespace {

constexpr int32_t kScopeWalk = 256;
constexpr int32_t kMemberChain = 64;
constexpr int32_t kTypeArgDepth = 9;
constexpr uint32_t kSymNotFrame = kSymShared | kSymStatic | kSymExtern | kSymCommon;

ViewLifetimes& Tables(Checker& k) {
  if (!k.index.viewLifetimes) k.index.viewLifetimes = std::make_shared<ViewLifetimes>();
  return *k.index.viewLifetimes;
}

ViewOrigin Origin(uint8_t kind, int32_t scope = 0, int32_t symbol = 0) { return ViewOrigin{kind, scope, symbol}; }

// Whether `inner`, or one of its parents, is `outer`.
bool ScopeWithin(Checker& k, int32_t inner, int32_t outer) {
  for (int32_t steps = 0; steps < kScopeWalk && inner != 0; ++steps) {
    if (inner == outer) return true;
    inner = ScopeParentAt(k, inner);
  }
  return false;
}

ViewOrigin ShorterOrigin(Checker& k, const ViewOrigin& a, const ViewOrigin& b) {
  if (a.kind == kOriginUnknown) return b;
  if (b.kind == kOriginUnknown) return a;
  if (a.kind != b.kind) return a.kind > b.kind ? a : b;
  if (a.kind == kOriginLocal) {
    if (b.scope == 0) return a;
    return ScopeWithin(k, b.scope, a.scope) ? b : a;
  }
  return a;
}

bool IsPointerType(Checker& k, int32_t type) { return TypeKindAt(k, Unqual(k, type)) == kTkPointer; }

// Through a pointer: the N_MEMBER written with -> (or flagged so).
bool MemberThroughPointer(Checker& k, int32_t member) {
  uint16_t op = 0;
  NodeBinaryLeft(k, member, &op);
  return (FlagsOf(k, member) & NF_ARROW) != 0 || op == TK_ARROW;
}

bool IsProcSymbol(Checker& k, int32_t s) { return SymKindOf(k, s) == kDeclProc; }

// The variable whose storage an identifier or a chain of member accesses
// names; accesses through pointers end the chain.
int32_t RootVariable(Checker& k, int32_t node) {
  node = UnwrapParens(k, node);
  for (int32_t steps = 0; KindOf(k, node) == N_MEMBER && steps < kMemberChain; ++steps) {
    if (MemberThroughPointer(k, node)) return 0;
    node = UnwrapParens(k, NodeBinaryLeft(k, node));
  }
  return KindOf(k, node) == N_IDENT ? SymOf(k, node) : 0;
}

ViewOrigin SymbolOrigin(Checker& k, int32_t s) {
  switch (SymKindOf(k, s)) {
    case kDeclVar:
      if ((SymFlagsOf(k, s) & kSymNotFrame) == 0) return Origin(kOriginLocal, SymScopeOf(k, s), s);
      return Origin(kOriginStatic);
    case kDeclConst: return Origin(kOriginStatic);
    case kDeclParam: {
      const int32_t t = SymTypeOf(k, s);
      if (t == 0) return Origin(kOriginUnknown);
      const uint8_t tk = TypeKindAt(k, Unqual(k, t));
      if (!IsViewType(k, t) && tk != kTkByref && tk != kTkArray) return Origin(kOriginLocal, SymScopeOf(k, s), s);
      return Origin(kOriginCaller, 0, s);
    }
    case kDeclField: return Origin(kOriginCaller, 0, s);
    default: return Origin(kOriginUnknown);
  }
}

// The storage an expression denotes.
ViewOrigin OriginOf(Checker& k, int32_t e) {
  for (int32_t steps = 0; steps < kMemberChain; ++steps) {
    e = UnwrapParens(k, e);
    if (e == 0) return Origin(kOriginUnknown);
    if (IsPointerType(k, TypeOfNode(k, e))) return Origin(kOriginStatic);
    switch (KindOf(k, e)) {
      case N_IDENT: return SymbolOrigin(k, SymOf(k, e));
      case N_UNARY:
      case N_BINARY: return Origin(kOriginTemporary);
      case N_CALL: {
        // An element of an array variable lives as long as the array.
        const int32_t callee = ListHead(k, e);
        const uint8_t sk = SymKindOf(k, SymOf(k, callee));
        if (sk != kDeclVar && sk != kDeclParam && sk != kDeclField) return Origin(kOriginTemporary);
        e = callee;
        break;
      }
      case N_MEMBER:
        if (MemberThroughPointer(k, e)) return Origin(kOriginStatic);
        e = NodeBinaryLeft(k, e);
        break;
      case N_STRING_LIT:
      case N_STRCAT:
      case N_INDEX:
      case N_DEREF: return Origin(kOriginStatic);
      default: return Origin(kOriginTemporary);
    }
  }
  return Origin(kOriginUnknown);
}

ViewOrigin BorrowOrigin(Checker& k, int32_t e, int32_t depth);

// A nesting of origins deeper than the checks allow counts as unknown,
// which never reports, after the one report of the limit.
bool TooDeep(Checker& k, int32_t node, int32_t depth) {
  if (depth <= kCheckNesting) return false;
  ReportCheckNesting(k, node);
  return true;
}

// What a view returned by a procedure may borrow from: the shorter-lived of
// what its view arguments borrow and the storage of its byref and array
// arguments.
ViewOrigin CallResultOrigin(Checker& k, int32_t call, int32_t depth) {
  int32_t proc = SymOf(k, call);
  if (!IsProcSymbol(k, proc)) proc = SymOf(k, ListHead(k, call));
  if (!IsProcSymbol(k, proc) || KindOf(k, SymDeclNodeOf(k, proc)) != N_PROC) return Origin(kOriginUnknown);
  ViewOrigin current = Origin(kOriginStatic);
  ForEachParamArgument(k, call, [&](int32_t p, int32_t a) {
    const int32_t typeNode = NodeDeclRecord(k, p).a;
    if (typeNode == 0) return;
    const int32_t t = TypeOfNode(k, typeNode);
    if (!IsViewType(k, t)) {
      if (FlagsOf(k, p) & (NF_BYREF | NF_ARRAY)) current = ShorterOrigin(k, current, OriginOf(k, a));
      return;
    }
    if (IsViewType(k, TypeOfNode(k, a))) {
      current = ShorterOrigin(k, current, BorrowOrigin(k, a, depth + 1));
      return;
    }
    // A value converted into the view parameter's kind is a temporary.
    ViewOrigin o = OriginOf(k, a);
    int32_t shape = 0;
    const int32_t from = SliceableTextKind(*k.types, TypeOfNode(k, a), shape);
    if (from != StrSliceTextKind(*k.types, t) && o.kind != kOriginStatic) o = Origin(kOriginTemporary);
    current = ShorterOrigin(k, current, o);
  });
  return current;
}

void BuildBorrowSites(Checker& k, ViewLifetimes& v) {
  v.sitesBuilt = true;
  for (int32_t n : NodesOfKinds(k, {N_CALL, N_AMBIGUOUS})) {
    const uint16_t kind = NodeKindAt(*k.tree, n);
    if (kind == N_CALL) {
      for (int32_t i = 0; i < ListCount(k, n); ++i) {
        const int32_t a = ListItem(k, n, i);
        const int32_t s = RootVariable(k, a);
        if (s == 0 || !IsViewType(k, TypeOfNode(k, a))) continue;
        std::vector<int32_t>& sites = v.borrowSites[s];
        if (sites.empty() || sites.back() != n) sites.push_back(n);
      }
    } else if (kind == N_AMBIGUOUS && NodeStmtClass(*k.nodeInfo, n) == kStmtAssign) {
      if (const int32_t s = RootVariable(k, NodeDeclRecord(k, n).a)) v.borrowSites[s].push_back(n);
    }
  }
}

// Everything ever assigned to a variable, from its declaration on.
ViewOrigin VariableOrigin(Checker& k, int32_t var, int32_t depth) {
  ViewLifetimes& v = Tables(k);
  if (auto it = v.originOf.find(var); it != v.originOf.end()) return it->second;
  if (v.computing.count(var)) return Origin(kOriginUnknown);
  const int32_t decl = SymDeclNodeOf(k, var);
  if (!v.sitesBuilt) BuildBorrowSites(k, v);
  v.computing.insert(var);
  ViewOrigin current = Origin(kOriginStatic);
  if (KindOf(k, decl) == N_VAR_ITEM && NodeDeclRecord(k, decl).b != 0)
    current = ShorterOrigin(k, current, BorrowOrigin(k, NodeDeclRecord(k, decl).b, depth + 1));
  if (auto sites = v.borrowSites.find(var); sites != v.borrowSites.end()) {
    for (int32_t n : sites->second) {
      if (decl > 0 && n < decl) continue;
      if (KindOf(k, n) == N_CALL) current = ShorterOrigin(k, current, CallResultOrigin(k, n, depth + 1));
      else current = ShorterOrigin(k, current, BorrowOrigin(k, NodeDeclRecord(k, n).b, depth + 1));
    }
  }
  v.computing.erase(var);
  v.originOf[var] = current;
  return current;
}

// What a view value borrows from.
ViewOrigin BorrowOrigin(Checker& k, int32_t e, int32_t depth) {
  for (; !TooDeep(k, e, depth); ++depth) {
    e = UnwrapParens(k, e);
    if (e == 0) return Origin(kOriginUnknown);
    switch (KindOf(k, e)) {
      case N_INDEX:
      case N_MEMBER:
      case N_DEREF: return OriginOf(k, e);
      case N_IDENT: {
        const int32_t s = SymOf(k, e);
        if (s == 0) return Origin(kOriginUnknown);
        if (SymKindOf(k, s) == kDeclVar && (SymFlagsOf(k, s) & kSymNotFrame) == 0) return VariableOrigin(k, s, depth + 1);
        return SymbolOrigin(k, s);
      }
      case N_CALL: break;
      default: return Origin(kOriginUnknown);
    }
    if (IsStrSliceCall(*k.tree, *k.interner, e) || IsArraySliceCall(*k.tree, *k.interner, e)) {
      // A slice of a view borrows what that view borrows.
      const int32_t subject = ListItem(k, e, 0);
      if (!IsViewType(k, TypeOfNode(k, subject))) return OriginOf(k, subject);
      e = subject;
      continue;
    }
    if (SliceTypeOfCall(k, e) != 0) return Origin(kOriginStatic);
    const int32_t callee = ListHead(k, e);
    if (KindOf(k, callee) == N_IDENT && SymOf(k, callee) == 0 && IsSpanType(*k.types, TypeOfNode(k, callee)))
      return Origin(kOriginStatic);
    if (IdentIs(k, callee, "iif") && ListCount(k, e) == 3)
      return ShorterOrigin(k, BorrowOrigin(k, ListItem(k, e, 1), depth + 1), BorrowOrigin(k, ListItem(k, e, 2), depth + 1));
    return CallResultOrigin(k, e, depth);
  }
  return Origin(kOriginUnknown);
}

std::string NameOrUnknown(Checker& k, int32_t s) { return s != 0 && SymbolAt(*k.symbols, s) ? SymName(k, s) : "?"; }

std::string ViewKindName(Checker& k, int32_t type) {
  if (IsSpanType(*k.types, type)) return "span";
  switch (StrSliceTextKind(*k.types, type)) {
    case 1: return "slice";
    case 2: return "uslice";
    case 3: return "wslice";
    default: break;
  }
  return "view '" + TypeSpelling(*k.types, Unqual(k, StripRefLayers(*k.types, type))) + "'";
}

void CheckBorrowOutlives(Checker& k, int32_t value, int32_t target, int32_t targetScope, bool callerStorage) {
  const ViewOrigin o = BorrowOrigin(k, value, 0);
  if (o.kind == kOriginTemporary) {
    ReportAt(k, kVXA1058, value);
    return;
  }
  if (o.kind != kOriginLocal) return;
  if (callerStorage) {
    ReportAt(k, kVXA1061, value, NameOrUnknown(k, target));
    return;
  }
  if (ScopeWithin(k, targetScope, o.scope)) return;
  ReportAt(k, kVXA1057, value, NameOrUnknown(k, target), o.symbol != 0 ? SymName(k, o.symbol) : "a temporary");
}

void CheckReturnView(Checker& k, int32_t value) {
  const ViewOrigin o = BorrowOrigin(k, value, 0);
  if (o.kind == kOriginLocal)
    ReportAt(k, kVXA1059, value, o.symbol != 0 ? "local '" + SymName(k, o.symbol) + "'" : "a temporary");
  else if (o.kind == kOriginTemporary)
    ReportAt(k, kVXA1059, value, "a temporary");
}

// Passing the address of a view stays allowed: arguments are never checked.
void CheckAddressOfView(Checker& k, int32_t e) {
  e = UnwrapParens(k, e);
  if (KindOf(k, e) != N_ADDROF) return;
  const int32_t operand = UnwrapParens(k, NodeUnaryOperand(k, e));
  if (KindOf(k, operand) == N_IDENT && IsViewType(k, TypeOfNode(k, operand)))
    ReportAt(k, kVXA1056, e, IdentText(k, operand));
}

// Generic instances list their type arguments as type ids: "box<31,8>".
bool HasViewTypeArgument(Checker& k, int32_t type, int32_t depth) {
  if (type == 0 || depth >= kTypeArgDepth) return false;
  const int32_t t = Unqual(k, type);
  if (TypeKindAt(k, t) != kTkUdt) return false;
  const std::string_view name = InternedView(*k.interner, TypeNameOf(*k.types, t));
  const size_t open = name.find('<');
  if (open == std::string_view::npos || name.empty() || name.back() != '>') return false;
  const int32_t count = TypeCount(*k.types);
  size_t i = open + 1;
  while (i < name.size() - 1) {
    size_t j = i;
    while (j < name.size() - 1 && name[j] != ',') ++j;
    const std::string_view piece = name.substr(i, j - i);
    i = j + 1;
    if (piece.empty() || piece.size() > 9) continue;
    int32_t id = 0;
    bool digits = true;
    for (char c : piece) {
      digits = digits && c >= '0' && c <= '9';
      id = id * 10 + (c - '0');
    }
    if (!digits || id <= 0 || id >= count) continue;
    if (IsViewType(k, id) || HasViewTypeArgument(k, id, depth + 1)) return true;
  }
  return false;
}

void ReportViewAsTypeArgumentOnce(Checker& k, int32_t node) {
  if (k.sliceTypeArgReported) return;
  k.sliceTypeArgReported = true;
  ReportAt(k, kVXA1054, node, "slice", "a generic type argument");
}

bool IsArgSlotName(Checker& k, int32_t ident) {
  const int32_t name = IdentNameId(k, ident);
  return name != 0 && InternedView(*k.interner, LowerIdOf(k, name)).substr(0, 6) == "__arg_";
}

void CheckClosure(Checker& k, int32_t node) {
  const DeclRecord& d = NodeDeclRecord(k, node);
  for (int32_t i = 0; i < d.count; ++i) {
    const int32_t captured = DeclItem(k, d, i);
    if (!IsViewType(k, TypeOfNode(k, captured))) continue;
    ReportAt(k, kVXA1060, captured, "a lambda", KindOf(k, captured) == N_IDENT ? IdentText(k, captured) : "?");
  }
}

void CheckAssignment(Checker& k, int32_t node, int32_t resultType) {
  const DeclRecord& d = NodeDeclRecord(k, node);
  const int32_t target = d.a, value = d.b;
  if (target == 0 || value == 0) return;
  const bool viewResult = IsViewType(k, resultType);
  if (KindOf(k, target) == N_FUNCRESULT && viewResult) {
    CheckReturnView(k, value);
    return;
  }
  // An assignment to the function's name is classified as one to its result.
  const uint8_t cls = NodeStmtClass(*k.nodeInfo, node);
  if (cls != kStmtAssign && cls != kStmtFunctionResult) return;
  CheckAddressOfView(k, value);
  if (KindOf(k, target) == N_FUNCRESULT || (KindOf(k, target) == N_IDENT && IsProcSymbol(k, SymOf(k, target)))) {
    if (viewResult) CheckReturnView(k, value);
    return;
  }
  const int32_t targetType = TypeOfNode(k, target);
  if (!IsViewType(k, targetType)) return;
  const int32_t bare = UnwrapParens(k, target);
  if (KindOf(k, bare) == N_MEMBER && IsArgSlotName(k, NodeBinaryRight(k, bare))) {
    // The argument slot of a spawned thread's frame.
    const int32_t v = UnwrapParens(k, value);
    ReportAt(k, kVXA1060, value, "'spawn'", KindOf(k, v) == N_IDENT ? IdentText(k, v) : ViewKindName(k, targetType));
    return;
  }
  const int32_t s = RootVariable(k, target);
  bool callerStorage = false;
  switch (SymKindOf(k, s)) {
    case kDeclField: callerStorage = true; break;
    case kDeclParam: {
      const uint8_t tk = TypeKindAt(k, Unqual(k, SymTypeOf(k, s)));
      callerStorage = tk == kTkByref || tk == kTkPointer;
      break;
    }
    case kDeclVar: break;
    default: return;
  }
  CheckBorrowOutlives(k, value, s, SymScopeOf(k, s), callerStorage);
}

void CheckVarItem(Checker& k, int32_t node) {
  const DeclRecord& d = NodeDeclRecord(k, node);
  const int32_t declared = TypeOfNode(k, d.a);
  int32_t s = SymOf(k, node);
  if (s == 0 && d.name != 0)
    s = LookupName(*k.symbols, ScopeForNode(k, node), LowerIdOf(k, static_cast<int32_t>(d.name)));
  if (s == 0 && IsViewType(k, declared)) s = VarOfDecl(k, node);
  const int32_t init = d.b;
  if (init != 0) CheckAddressOfView(k, init);
  if (!IsViewType(k, declared) && HasViewTypeArgument(k, declared, 0)) {
    ReportViewAsTypeArgumentOnce(k, node);
    return;
  }
  if (s == 0) return;
  int32_t t = SymTypeOf(k, s);
  bool array = (FlagsOf(k, node) & NF_ARRAY) != 0;
  if (TypeKindAt(k, Unqual(k, t)) == kTkArray && FixedStringBase(*k.types, Unqual(k, t)) == 0) {
    t = TypeBaseOf(*k.types, Unqual(k, t));
    array = true;
  }
  if (IsSpanType(*k.types, t)) {
    const int32_t element = SpanElementOf(*k.types, t);
    if (IsViewType(k, element)) {
      ReportAt(k, kVXA1054, node, ViewKindName(k, element), "a span element");
      return;
    }
  }
  if (!IsViewType(k, t)) return;
  const uint32_t flags = SymFlagsOf(k, s);
  const char* word = array                      ? "an array element"
                     : (flags & kSymExtern)     ? "extern"
                     : (flags & kSymCommon)     ? "common"
                     : (flags & kSymStatic)     ? "static"
                     : (flags & kSymShared)     ? "shared"
                                                : nullptr;
  if (word != nullptr) ReportAt(k, kVXA1054, node, ViewKindName(k, t), word);
  else if (init != 0) CheckBorrowOutlives(k, init, s, SymScopeOf(k, s), false);
}

void CheckField(Checker& k, int32_t node) {
  const DeclRecord& d = NodeDeclRecord(k, node);
  if (d.a == 0) return;
  int32_t t = TypeOfNode(k, d.a);
  if (t == 0) t = SymTypeOf(k, SymOf(k, node));
  if (!IsViewType(k, t)) {
    if (HasViewTypeArgument(k, t, 0)) ReportViewAsTypeArgumentOnce(k, node);
    return;
  }
  int32_t scope = NodeScope(*k.nodeInfo, node);
  if (ScopeKindAt(k, scope) != kScopeType) scope = SymScopeOf(k, SymOf(k, node));
  const int32_t owner = ScopeOwnerAt(k, scope);
  if (owner != 0 && IsViewMarkedType(*k.tree, *k.symbols, *k.types, *k.interner, SymTypeOf(k, owner))) return;
  const std::string name = InternedText(*k.interner, static_cast<int32_t>(d.name));
  if (AsciiLower(name).rfind("__arg_", 0) == 0) ReportAt(k, kVXA1060, node, "'spawn'", ViewKindName(k, t));
  else ReportAt(k, kVXA1055, node, NameOrUnknown(k, owner), name);
}

}  // namespace

void ForEachParamArgument(Checker& k, int32_t call, const std::function<void(int32_t param, int32_t arg)>& visit) {
  int32_t proc = SymOf(k, call);
  if (!IsProcSymbol(k, proc)) proc = SymOf(k, ListHead(k, call));
  const int32_t decl = SymDeclNodeOf(k, proc);
  if (!IsProcSymbol(k, proc) || KindOf(k, decl) != N_PROC) return;
  const DeclRecord& d = NodeDeclRecord(k, decl);
  const int32_t args = ListCount(k, call);
  int32_t arg = 0;
  for (int32_t i = 0; i < d.count && arg < args; ++i) {
    const int32_t p = DeclItem(k, d, i);
    if (KindOf(k, p) == N_PARAM) visit(p, ListItem(k, call, arg++));
  }
}

namespace {

// A TYPE is marked 'as view' only by its declaration in the tree: without
// one no type's symbol is looked up (a lookup through USING lists notes
// imported uses, so with them it still is). The name's lower-cased form is
// made as the lookup would make it.
bool IsViewMarked(Checker& k, ViewLifetimes& v, int32_t type) {
  if (v.anyViewMarked < 0) {
    v.anyViewMarked = 0;
    for (int32_t n : NodesOfKind(k, N_TYPE))
      if (NodeDeclRecord(k, n).declFlags & kDeclViewType) v.anyViewMarked = 1;
  }
  if (v.anyViewMarked == 1 || !k.symbols->usingScope.empty())
    return IsViewMarkedType(*k.tree, *k.symbols, *k.types, *k.interner, type);
  const int32_t u = StripRefLayers(*k.types, type);
  if (TypeKindOf(*k.types, u) == kTkUdt) LowerIdOf(k, TypeNameOf(*k.types, TypeUnqualified(*k.types, u)));
  return false;
}

}  // namespace

namespace {

// Whether a type is a span or string slice, or holds one through pointer,
// byref, array or typedef layers, or is a generic instance (whose type
// arguments the rules read from its name). Answers are kept in `known` by
// type id (-1 not yet known), for the layers too.
bool ReachesViewType(Checker& k, int32_t type, std::vector<int8_t>& known, int32_t depth) {
  if (type == 0) return false;
  if (type < 0 || static_cast<size_t>(type) >= known.size() || depth > 64) return true;
  int8_t& r = known[static_cast<size_t>(type)];
  if (r >= 0) return r == 1;
  bool reaches = false;
  const int32_t u = TypeUnqualified(*k.types, type);
  const uint8_t kind = TypeKindOf(*k.types, u);
  if (kind == kTkUdt) {
    // The compiler's span and slice TYPEs are named "__vxa_...".
    const std::string_view name = InternedView(*k.interner, TypeNameOf(*k.types, u));
    reaches = (!name.empty() && name[0] == '_' && IsSpanOrSliceType(*k.types, u)) ||
              name.find('<') != std::string_view::npos;
  } else if (kind == kTkPointer || kind == kTkByref || kind == kTkArray || kind == kTkTypedef) {
    const int32_t base = TypeBaseOf(*k.types, u);
    reaches = base != u && ReachesViewType(k, base, known, depth + 1);
  }
  // `known` does not move: it is sized once for the whole table.
  known[static_cast<size_t>(type)] = reaches ? 1 : 0;
  return reaches;
}

}  // namespace

namespace {

bool FindAnyViewTypes(Checker& k) {
  if (!k.symbols->usingScope.empty()) return true;
  for (int32_t n : NodesOfKind(k, N_TYPE))
    if (NodeDeclRecord(k, n).declFlags & kDeclViewType) return true;
  // Every unit declares the string slice TYPEs and their typedefs; only a
  // value, a variable, a parameter, a field or a result of a type that
  // holds a view lets the view rules find one. Type references are read
  // through the declarations that hold them.
  const int32_t types = TypeCount(*k.types);
  std::vector<int8_t> known(static_cast<size_t>(types) + 1, -1);
  // Type 0 answers "no" as a known type does: ReachesViewType never reads
  // its slot, so the untyped and the answered cost one test below.
  known[0] = 0;
  const int8_t* answered = known.data();
  const uint32_t lastType = static_cast<uint32_t>(types);
  auto answeredNo = [&](int32_t t) { return static_cast<uint32_t>(t) <= lastType && answered[t] == 0; };
  auto reaches = [&](int32_t t) {
    if (t == 0) return false;
    if (t > 0 && t <= types && known[static_cast<size_t>(t)] >= 0) return known[static_cast<size_t>(t)] == 1;
    return ReachesViewType(k, t, known, 0);
  };
  const auto& nodeTypes = k.nodeInfo->type;
  const size_t nodes = std::min(static_cast<size_t>(NodeCount(*k.tree)) + 1, nodeTypes.size());
  const int32_t* typeOf = nodeTypes.data();
  auto viewNode = [&](size_t n) {
    const int32_t t = typeOf[n];
    if (answeredNo(t) || !reaches(t)) return false;
    const uint16_t kind = NodeKindAt(*k.tree, static_cast<int32_t>(n));
    return kind != N_TYPEREF && kind != N_TYPE && kind != N_TYPEDEF;
  };
  // Nearly every node's type is one answered "no" already, so the nodes
  // are read in runs of eight through a byte per type that is 0 only for
  // such a type: a run whose bytes are all 0 is passed over without a
  // branch per node, any other is read again node by node as above. The
  // bytes span a power of two, the slots past the table's last type never
  // 0, so that the ids of a run OR-ed together, below that power, show
  // every id of the run to have a slot; a run with another id is read
  // node by node too.
  constexpr size_t kRun = 8;
  size_t slots = 1;
  while (slots <= static_cast<size_t>(types)) slots <<= 1;
  std::vector<uint8_t> open(slots, 1);
  open[0] = 0;
  const uint8_t* gate = open.data();
  size_t n = 1;
  for (; n + kRun <= nodes; n += kRun) {
    const int32_t* run = typeOf + n;
    uint32_t ids = 0;
    for (size_t j = 0; j < kRun; ++j) ids |= static_cast<uint32_t>(run[j]);
    if (ids < slots) {
      const uint8_t any = gate[run[0]] | gate[run[1]] | gate[run[2]] | gate[run[3]] | gate[run[4]] | gate[run[5]] |
                          gate[run[6]] | gate[run[7]];
      if (any == 0) continue;
    }
    for (size_t j = 0; j < kRun; ++j) {
      if (viewNode(n + j)) return true;
      if (answeredNo(run[j])) open[static_cast<size_t>(run[j])] = 0;
    }
  }
  for (; n < nodes; ++n)
    if (viewNode(n)) return true;
  for (uint16_t holder : {N_PARAM, N_VAR_ITEM, N_PROC, N_FIELD})
    for (int32_t n : NodesOfKind(k, holder)) {
      const int32_t t = TypeOfNode(k, NodeDeclRecord(k, n).a);
      if (!answeredNo(t) && reaches(t)) return true;
    }
  // The records are read in place rather than through the checked reader
  // for each symbol.
  const StableVector<Symbol>& table = k.symbols->symbols;
  const size_t symbols = table.size();
  for (size_t s = 1; s < symbols; ++s) {
    const Symbol& sym = table[s];
    if (answeredNo(sym.type) || !reaches(sym.type)) continue;
    if (sym.kind != kDeclType && sym.kind != kDeclTypedef) return true;
  }
  return false;
}

}  // namespace

bool AnyViewTypes(Checker& k) {
  // Asked by the walk and by the flow analysis after it; neither adds a
  // node, symbol or type that could hold a view where none was.
  ViewLifetimes& v = Tables(k);
  if (v.anyViews < 0) v.anyViews = FindAnyViewTypes(k) ? 1 : 0;
  return v.anyViews == 1;
}

bool IsViewType(Checker& k, int32_t type) {
  if (type <= 0) return false;
  ViewLifetimes& v = Tables(k);
  if (static_cast<size_t>(type) >= v.viewType.size()) v.viewType.resize(static_cast<size_t>(TypeCount(*k.types)) + 64, -1);
  if (static_cast<size_t>(type) >= v.viewType.size())
    return IsSpanOrSliceType(*k.types, type) || IsViewMarkedType(*k.tree, *k.symbols, *k.types, *k.interner, type);
  int8_t& known = v.viewType[static_cast<size_t>(type)];
  if (known >= 0) return known == 1;
  known = IsSpanOrSliceType(*k.types, type) || IsViewMarked(k, v, type);
  return known == 1;
}

void CheckEscape(Checker& k, int32_t node, int32_t resultType) {
  switch (KindOf(k, node)) {
    case N_CLOSURE: CheckClosure(k, node); break;
    case N_NEW: {
      const int32_t t = Unqual(k, TypeOfNode(k, node));
      if (TypeKindAt(k, t) == kTkPointer && IsViewType(k, TypeBaseOf(*k.types, t)))
        ReportAt(k, kVXA1054, node, ViewKindName(k, TypeBaseOf(*k.types, t)), "allocated with new");
      break;
    }
    case N_RETURN: {
      const int32_t value = NodeDeclRecord(k, node).a;
      if (value == 0) break;
      CheckAddressOfView(k, value);
      if (IsViewType(k, resultType)) CheckReturnView(k, value);
      break;
    }
    case N_AMBIGUOUS: CheckAssignment(k, node, resultType); break;
    case N_VAR_ITEM: CheckVarItem(k, node); break;
    case N_FIELD: CheckField(k, node); break;
    default: break;
  }
}

}  // namespace vexa
