// Changes to a variable while a view borrows from it. One walk per body in
// source order records which view variable borrows from which owners,
// which owners change, and where views are used; a change is reported when
// a use of a view bound to the changed owner follows it, later in the body
// or, inside a loop, earlier in the loop body (the next iteration's use).
// Reassigning a view ends its old borrows.
#include <algorithm>
#include <string>
#include <vector>

#include "src/base/diag_ids.h"
#include "src/base/source.h"
#include "src/base/types.h"
#include "src/parse/ast.h"
#include "src/parse/parser.h"
#include "symbols/checker/checker.h"
#include "symbols/slices/slice_calls.h"
#include "symbols/slices/slice_checks.h"
#include "symbols/slices/slices.h"
#include "symbols/tables/node_info.h"
#include "symbols/tables/symtab.h"

namespace vexa {

namespace {

constexpr int32_t kRootSteps = 16;
constexpr int32_t kCollectDepth = 16;

struct Change {
  int32_t view, owner, node;
  bool done;
  int64_t stamp;
};

struct Use {
  int32_t view, node;
  size_t reassigned;
  int64_t stamp;
};

struct Loop {
  size_t uses, reassigned, changes;
};

struct BorrowState {
  std::vector<std::pair<int32_t, int32_t>> bindings;  // view, owner (0: dropped)
  std::vector<Change> changes;
  std::vector<Use> uses;
  std::vector<int32_t> reassignLog;
  std::vector<Loop> loops;
  int64_t events = 0;
};

bool IsOwnerType(Checker& k, int32_t type) {
  const int32_t t = StripByref(k, type);
  if (t == 0 || IsViewType(k, t)) return false;
  switch (TypeKindAt(k, t)) {
    case kTkArray: return TypeIsDynArray(*k.types, t);
    case kTkUdt: return true;
    case kTkBuiltin: return BuiltinOf(k, t) == kTyString || BuiltinOf(k, t) == kTyUstring;
    default: return false;
  }
}

bool IsVarOrParam(Checker& k, int32_t s) { return SymKindOf(k, s) == kDeclVar || SymKindOf(k, s) == kDeclParam; }

// The variable whose storage an identifier, member or element path names.
int32_t RootVariable(Checker& k, int32_t n) {
  for (int32_t steps = 0; steps < kRootSteps; ++steps) {
    n = UnwrapParens(k, n);
    switch (KindOf(k, n)) {
      case N_IDENT: return IsVarOrParam(k, SymOf(k, n)) ? SymOf(k, n) : 0;
      case N_MEMBER: n = NodeBinaryLeft(k, n); break;
      case N_CALL:
      case N_INDEX: n = ListHead(k, n); break;
      default: return 0;
    }
  }
  return 0;
}

int32_t VariableOfExpr(Checker& k, int32_t n) {
  n = UnwrapParens(k, n);
  const uint16_t kind = KindOf(k, n);
  if (kind == N_IDENT || kind == N_MEMBER) return RootVariable(k, n);
  if (kind == N_CALL && IsVarOrParam(k, SymOf(k, ListHead(k, n)))) return VariableOfExpr(k, ListHead(k, n));
  return 0;
}

int32_t CalleeOrSelf(Checker& k, int32_t n) {
  n = UnwrapParens(k, n);
  return KindOf(k, n) == N_CALL && ListCount(k, n) == 0 ? ListHead(k, n) : n;
}

int32_t ViewVarOf(Checker& k, int32_t ident) {
  const int32_t s = SymOf(k, ident);
  return IsVarOrParam(k, s) && IsViewType(k, SymTypeOf(k, s)) ? s : 0;
}

void ReportChangeWhileBorrowed(Checker& k, BorrowState& st, size_t i, int32_t useNode) {
  Change& c = st.changes[i];
  if (c.done) return;
  c.done = true;
  if (SymbolAt(*k.symbols, c.owner) == nullptr || SymbolAt(*k.symbols, c.view) == nullptr) return;
  int32_t line = 0;
  if (k.sourceTable) line = ResolveLocation(*k.sourceTable, OffsetOf(k, useNode)).line;
  ReportAt(k, kVXA1062, c.node, SymName(k, c.owner), SymName(k, c.view), std::to_string(line));
}

void RecordChange(BorrowState& st, int32_t owner, int32_t node) {
  if (owner == 0) return;
  for (size_t b = 0; b < st.bindings.size(); ++b) {
    if (st.bindings[b].second != owner) continue;
    st.changes.push_back({st.bindings[b].first, owner, node, false, ++st.events});
  }
}

void RecordUse(Checker& k, BorrowState& st, int32_t view, int32_t node) {
  for (size_t i = 0; i < st.changes.size(); ++i)
    if (st.changes[i].view == view && !st.changes[i].done) ReportChangeWhileBorrowed(k, st, i, node);
  st.uses.push_back({view, node, st.reassignLog.size(), ++st.events});
}

void BindView(BorrowState& st, int32_t view, const std::vector<int32_t>& owners, bool reassigned) {
  if (reassigned) {
    for (auto& b : st.bindings)
      if (b.first == view) b.second = 0;
    for (Change& c : st.changes)
      if (c.view == view) c.done = true;
    st.reassignLog.push_back(view);
  }
  for (int32_t o : owners) st.bindings.push_back({view, o});
}

void CollectBorrowedVars(Checker& k, BorrowState& st, int32_t e, std::vector<int32_t>& out, int32_t depth) {
  for (; depth <= kCollectDepth; ++depth) {
    e = UnwrapParens(k, e);
    const uint16_t kind = KindOf(k, e);
    if (kind == N_IDENT || kind == N_MEMBER) {
      const int32_t w = RootVariable(k, e);
      for (const auto& b : st.bindings)
        if (b.first == w && w != 0 && b.second != 0) out.push_back(b.second);
      return;
    }
    if (kind != N_CALL) return;
    if (IsStrSliceCall(*k.tree, *k.interner, e) || IsArraySliceCall(*k.tree, *k.interner, e)) {
      const int32_t operand = ListItem(k, e, 0);
      if (IsViewType(k, TypeOfNode(k, operand))) {
        e = operand;
        continue;
      }
      if (const int32_t v = VariableOfExpr(k, operand)) out.push_back(v);
      return;
    }
    for (int32_t i = 0; i < ListCount(k, e); ++i) {
      const int32_t arg = ListItem(k, e, i);
      if (IsViewType(k, TypeOfNode(k, arg))) CollectBorrowedVars(k, st, arg, out, depth + 1);
      else if (const int32_t v = VariableOfExpr(k, arg)) out.push_back(v);
    }
    return;
  }
}

void CheckLoopEnd(Checker& k, BorrowState& st) {
  const Loop l = st.loops.back();
  for (size_t i = l.changes; i < st.changes.size(); ++i) {
    if (st.changes[i].done) continue;
    for (size_t j = l.uses; j < st.uses.size(); ++j) {
      const Use& u = st.uses[j];
      if (u.view != st.changes[i].view || u.stamp >= st.changes[i].stamp) continue;
      bool reassigned = false;
      for (size_t r = l.reassigned; r < u.reassigned && r < st.reassignLog.size(); ++r)
        reassigned = reassigned || st.reassignLog[r] == u.view;
      if (reassigned) continue;
      ReportChangeWhileBorrowed(k, st, i, u.node);
      break;
    }
  }
  st.loops.pop_back();
}

// The calls' byref and array parameters that may change what is passed.
void RecordCallChanges(Checker& k, BorrowState& st, int32_t call) {
  ForEachParamArgument(k, call, [&](int32_t p, int32_t a) {
    if (FlagsOf(k, p) & NF_ARRAY) {
      if (IsOwnerType(k, TypeOfNode(k, CalleeOrSelf(k, a)))) RecordChange(st, VariableOfExpr(k, a), call);
      return;
    }
    const int32_t pt = TypeOfNode(k, NodeDeclRecord(k, p).a);
    if ((FlagsOf(k, p) & NF_BYREF) && pt != 0 && !TypeIsConst(*k.types, pt) && IsOwnerType(k, pt))
      RecordChange(st, VariableOfExpr(k, a), call);
  });
}

// The view variable a declaration item declares, else 0.
int32_t DeclaredViewVar(Checker& k, int32_t item) {
  const DeclRecord& d = NodeDeclRecord(k, item);
  int32_t s = SymOf(k, item);
  if (s == 0 && d.name != 0)
    s = LookupName(*k.symbols, ScopeForNode(k, item), LowerIdOf(k, static_cast<int32_t>(d.name)));
  if (SymKindOf(k, s) != kDeclVar || SymDeclNodeOf(k, s) != item) s = VarOfDecl(k, item);
  int32_t t = TypeOfNode(k, d.a);
  if (t == 0) t = TypeOfNode(k, d.b);
  if (t == 0) t = SymTypeOf(k, s);
  return IsViewType(k, t) ? s : 0;
}

// What a walk entry does: visit a node, or finish one after its children.
enum class Step : uint8_t { kVisit, kLoopEnd, kCallDone, kAssignDone, kItemDone };

struct Frame {
  int32_t node;
  Step step;
};

void FinishAssignment(Checker& k, BorrowState& st, int32_t x) {
  const DeclRecord& d = NodeDeclRecord(k, x);
  const int32_t s = RootVariable(k, d.a);
  if (IsViewType(k, SymTypeOf(k, s)) && IsViewType(k, TypeOfNode(k, d.a))) {
    std::vector<int32_t> owners;
    CollectBorrowedVars(k, st, d.b, owners, 0);
    BindView(st, s, owners, KindOf(k, UnwrapParens(k, d.a)) == N_IDENT);
  } else if (IsOwnerType(k, TypeOfNode(k, d.a))) {
    RecordChange(st, s, x);
  }
}

void FinishItem(Checker& k, BorrowState& st, int32_t x) {
  const int32_t v = DeclaredViewVar(k, x);
  const int32_t init = NodeDeclRecord(k, x).b;
  if (v == 0 || init == 0 || !IsViewType(k, SymTypeOf(k, v))) return;
  std::vector<int32_t> owners;
  CollectBorrowedVars(k, st, init, owners, 0);
  BindView(st, v, owners, true);
}

void RecordStatementChanges(Checker& k, BorrowState& st, int32_t x, uint16_t kind, const DeclRecord& d) {
  if (kind == N_INTRINSIC && d.op == KW_ERASE) {
    for (int32_t i = 0; i < d.count; ++i) {
      const int32_t operand = DeclItem(k, d, i);
      if (IsOwnerType(k, TypeOfNode(k, CalleeOrSelf(k, operand)))) RecordChange(st, VariableOfExpr(k, operand), x);
    }
  } else if (kind == N_INTRINSIC && (d.op == KW_INPUT || d.op == KW_LINE || d.op == KW_SWAP)) {
    auto change = [&](int32_t n) {
      if (n != 0 && IsOwnerType(k, TypeOfNode(k, n))) RecordChange(st, VariableOfExpr(k, n), x);
    };
    change(d.a);
    change(d.b);
    for (int32_t i = 0; i < d.count; ++i) change(DeclItem(k, d, i));
  } else if (kind == N_VAR && d.op == KW_REDIM) {
    for (int32_t i = 0; i < d.count; ++i) {
      const int32_t item = DeclItem(k, d, i);
      if (KindOf(k, item) != N_VAR_ITEM) continue;
      int32_t s = SymOf(k, item);
      const uint32_t name = NodeDeclRecord(k, item).name;
      if (s == 0 && name != 0)
        s = LookupName(*k.symbols, ScopeForNode(k, item), LowerIdOf(k, static_cast<int32_t>(name)));
      RecordChange(st, s, x);
    }
  }
}

void BorrowWalk(Checker& k, BorrowState& st, int32_t root) {
  std::vector<Frame> stack{{root, Step::kVisit}};
  // A damaged tree whose links form a cycle ends the walk instead of hanging it.
  int64_t budget = 8 * static_cast<int64_t>(NodeCount(*k.tree)) + 64;
  while (!stack.empty() && budget-- > 0) {
    const Frame f = stack.back();
    stack.pop_back();
    const int32_t x = f.node;
    switch (f.step) {
      case Step::kLoopEnd: CheckLoopEnd(k, st); continue;
      case Step::kCallDone: RecordCallChanges(k, st, x); continue;
      case Step::kAssignDone: FinishAssignment(k, st, x); continue;
      case Step::kItemDone: FinishItem(k, st, x); continue;
      case Step::kVisit: break;
    }
    if (x <= 0) continue;
    const uint16_t kind = KindOf(k, x);
    // Children are pushed in order after the entry that finishes the node,
    // then reversed so that the first child is walked first.
    auto finish = [&](Step step) { stack.push_back({x, step}); };
    const size_t mark = stack.size();
    auto push = [&](int32_t child) {
      if (child > 0) stack.push_back({child, Step::kVisit});
    };
    size_t childrenFrom = mark;
    if (NodeKindClass(kind) == 0 && x != root) {
      switch (kind) {
        case N_CALL:
          finish(Step::kCallDone);
          childrenFrom = stack.size();
          [[fallthrough]];
        case N_STRCAT:
        case N_INDEX:
        case N_PAREN:
        case N_TUPLE:
        case N_INITIALIZER:
        case N_NEW:
          if (kind != N_NEW) push(ListHead(k, x));
          for (int32_t i = 0; i < ListCount(k, x); ++i) push(ListItem(k, x, i));
          break;
        case N_IDENT:
          if (const int32_t v = ViewVarOf(k, x)) RecordUse(k, st, v, x);
          break;
        case N_UNARY:
        case N_DEREF:
        case N_ADDROF: push(NodeUnaryOperand(k, x)); break;
        case N_BINARY:
          push(NodeBinaryLeft(k, x));
          push(NodeBinaryRight(k, x));
          break;
        case N_MEMBER: push(NodeBinaryLeft(k, x)); break;
        default: break;
      }
    } else if (kind == N_TYPE || kind == N_TYPEREF || (kind == N_PROC && x != root)) {
      // Nested declarations are not entered.
    } else if (kind == N_BLOCK || kind == N_MODULE) {
      for (int32_t i = 0; i < ListCount(k, x); ++i) push(ListItem(k, x, i));
    } else if (kind == N_AMBIGUOUS && NodeStmtClass(*k.nodeInfo, x) == kStmtAssign) {
      const DeclRecord& d = NodeDeclRecord(k, x);
      if (RootVariable(k, d.a) == 0) {
        push(d.b);
        push(d.a);
      } else {
        finish(Step::kAssignDone);
        childrenFrom = stack.size();
        push(d.b);
        if (KindOf(k, d.a) == N_MEMBER) push(NodeBinaryLeft(k, d.a));
      }
    } else if (kind == N_VAR_ITEM) {
      finish(Step::kItemDone);
      childrenFrom = stack.size();
      push(NodeDeclRecord(k, x).b);
    } else {
      const DeclRecord& d = NodeDeclRecord(k, x);
      if (kind == N_FOR || kind == N_FOREACH || kind == N_DO || kind == N_WHILE) {
        st.loops.push_back({st.uses.size(), st.reassignLog.size(), st.changes.size()});
        finish(Step::kLoopEnd);
        childrenFrom = stack.size();
      } else {
        RecordStatementChanges(k, st, x, kind, d);
      }
      push(d.a);
      push(d.b);
      push(d.c);
      for (int32_t i = 0; i < d.count; ++i) push(DeclItem(k, d, i));
    }
    std::reverse(stack.begin() + static_cast<std::ptrdiff_t>(childrenFrom), stack.end());
  }
}

}  // namespace

// The first variable symbol declared by a node, among the symbols and nodes
// there were when this was first asked.
int32_t VarOfDecl(Checker& k, int32_t item) {
  if (k.index.varOfDeclSymbols < 0) {
    k.index.varOfDeclSymbols = SymbolCount(*k.symbols);
    k.index.varOfDeclNodes = NodeCount(*k.tree);
  }
  if (item <= 0 || item > k.index.varOfDeclNodes) return 0;
  const int32_t s = FirstVarOfDecl(k, item);
  return s <= k.index.varOfDeclSymbols ? s : 0;
}

void CheckBorrows(Checker& k, int32_t body) {
  if (k.index.viewVarFlag == 0) {
    // Without a view anywhere in the unit no variable can be one.
    bool any = false;
    if (AnyViewTypes(k))
      for (int32_t s : SymbolsOfKinds(k, {kDeclVar, kDeclParam})) {
        any = IsViewType(k, SymTypeOf(k, s));
        if (any) break;
      }
    k.index.viewVarFlag = any ? 2 : 1;
  }
  if (k.index.viewVarFlag != 2 || body == 0) return;
  BorrowState st;
  BorrowWalk(k, st, body);
}

}  // namespace vexa
