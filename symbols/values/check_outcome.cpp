// Reads of optional and result values that may raise. Reading the value of
// an optional that holds none, or of a result that failed, or the failure
// of a result that succeeded, is runtime error 1; the analysis here warns
// where no check covers every path to such a read.
//
// It is a forward data flow over the statements of one body: per path, the
// optional and result variables known to hold a value and the results known
// to have failed. Paths join at IF, SELECT CASE and loops (facts survive
// only where every path agrees), facts are dropped where a variable may
// change, and statements that never complete end their path. Loops are
// analysed once: what a loop may change loses its facts at the loop head.
//
// Expressions are walked with an explicit stack and chains of ANDALSO and
// ORELSE down their left side iteratively: a chain of 100,000 terms is as
// deep as it is long.
#include <algorithm>
#include <deque>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "src/base/diag_ids.h"
#include "src/base/diagnostics.h"
#include "src/base/interner.h"
#include "src/base/types.h"
#include "src/lexer/tokens.h"
#include "src/parse/ast.h"
#include "src/parse/parser.h"
#include "symbols/checker/checker.h"
#include "symbols/constants/const_eval.h"
#include "symbols/constants/const_value.h"
#include "symbols/constants/constant_checks.h"
#include "symbols/slices/slice_checks.h"
#include "symbols/tables/node_info.h"
#include "symbols/tables/symtab.h"
#include "symbols/values/value_checks.h"

namespace vexa {

namespace {

constexpr int32_t kLayerSteps = 8;
constexpr int32_t kModuleScopeSteps = 64;
constexpr uint32_t kSymNotTracked = kSymShared | kSymExtern | kSymCommon;
constexpr std::string_view kOutcomeModule = "__vxa_mod_std_outcome";

enum OutcomeKind : uint8_t { kNoOutcome = 0, kOptional = 1, kResult = 2 };

// What is known at one point of a path.
struct Facts {
  bool unreachable = false;
  std::vector<int32_t> has;     // variables known to hold a value (a result: it succeeded)
  std::vector<int32_t> failed;  // results known to have failed
};

bool Holds(const std::vector<int32_t>& list, int32_t id) { return std::find(list.begin(), list.end(), id) != list.end(); }

void Add(std::vector<int32_t>& list, int32_t id) {
  if (id != 0 && !Holds(list, id)) list.push_back(id);
}

void Remove(std::vector<int32_t>& list, int32_t id) {
  for (size_t i = 0; i < list.size(); ++i) {
    if (list[i] != id) continue;
    list[i] = list.back();
    list.pop_back();
    return;
  }
}

void Unite(Facts& a, const Facts& b) {
  for (int32_t id : b.has) Add(a.has, id);
  for (int32_t id : b.failed) Add(a.failed, id);
}

void KeepShared(std::vector<int32_t>& a, const std::vector<int32_t>& b) {
  for (size_t i = 0; i < a.size();) {
    if (Holds(b, a[i])) {
      ++i;
    } else {
      a[i] = a.back();
      a.pop_back();
    }
  }
}

void Intersect(Facts& a, const Facts& b) {
  KeepShared(a.has, b.has);
  KeepShared(a.failed, b.failed);
}

void Join(Facts& a, const Facts& b) {
  if (b.unreachable) return;
  if (a.unreachable) {
    a = b;
    return;
  }
  Intersect(a, b);
}

void Forget(Facts& f, int32_t id) {
  Remove(f.has, id);
  Remove(f.failed, id);
}

void MakeUnreachable(Facts& f) {
  f.unreachable = true;
  f.has.clear();
  f.failed.clear();
}

void Reset(Facts& f) {
  f.unreachable = false;
  f.has.clear();
  f.failed.clear();
}

struct Analysis {
  Checker& k;
  std::unordered_map<int32_t, uint8_t> kindOfType;
  int32_t nesting = 0;  // depth of the recursive rules: statements and conditions
};

// Counts one level of the recursive rules; past the limit the level does
// nothing, after the one report of the limit.
struct Nesting {
  Analysis& a;
  bool tooDeep;
  Nesting(Analysis& an, int32_t node) : a(an), tooDeep(++an.nesting > kCheckNesting) {
    if (tooDeep) ReportCheckNesting(a.k, node);
  }
  ~Nesting() { --a.nesting; }
  Nesting(const Nesting&) = delete;
  Nesting& operator=(const Nesting&) = delete;
};

std::string_view LowerName(Checker& k, int32_t nameId) { return InternedView(*k.interner, LowerIdOf(k, nameId)); }

// Whether a scope lies inside the standard outcome module's namespace.
bool InOutcomeModule(Checker& k, int32_t scope) {
  for (int32_t steps = 0; scope != 0 && steps < kModuleScopeSteps; ++steps) {
    if (ScopeKindAt(k, scope) == kScopeNamespace) {
      const int32_t owner = ScopeOwnerAt(k, scope);
      if (owner != 0 && LowerName(k, SymNameOf(k, owner)) == kOutcomeModule) return true;
    }
    scope = ScopeParentAt(k, scope);
  }
  return false;
}

// Whether a TYPE of the table is named like an optional or result.
bool AnyOutcomeNamedType(Checker& k) {
  const int32_t count = TypeCount(*k.types);
  for (int32_t t = 1; t <= count; ++t) {
    if (TypeKindAt(k, t) != kTkUdt) continue;
    const std::string_view name = LowerName(k, TypeNameOf(*k.types, t));
    if (name.substr(0, 9) == "optional<" || name.substr(0, 7) == "result<") return true;
  }
  return false;
}

uint8_t KindOfOutcomeType(Analysis& a, int32_t type) {
  Checker& k = a.k;
  int32_t t = type;
  for (int32_t steps = 0; steps < kLayerSteps && t != 0; ++steps) {
    t = Unqual(k, t);
    const uint8_t tk = TypeKindAt(k, t);
    if (tk != kTkByref && tk != kTkTypedef) break;
    t = TypeBaseOf(*k.types, t);
  }
  t = Unqual(k, t);
  if (TypeKindAt(k, t) != kTkUdt) return kNoOutcome;
  auto it = a.kindOfType.find(t);
  if (it != a.kindOfType.end()) return it->second;
  const std::string_view name = LowerName(k, TypeNameOf(*k.types, t));
  uint8_t kind = name.substr(0, 9) == "optional<" ? kOptional : name.substr(0, 7) == "result<" ? kResult : kNoOutcome;
  if (kind != kNoOutcome && !InOutcomeModule(k, TypeScopeOf(*k.types, t))) kind = kNoOutcome;
  a.kindOfType.emplace(t, kind);
  return kind;
}

// The tracked variable an expression names: a plain variable or parameter
// of an optional or result type. Members, elements and globals are not.
int32_t OutcomeVar(Analysis& a, int32_t node) {
  Checker& k = a.k;
  node = UnwrapParens(k, node);
  if (KindOf(k, node) != N_IDENT) return 0;
  const int32_t s = SymOf(k, node);
  const uint8_t sk = SymKindOf(k, s);
  if ((sk != kDeclVar && sk != kDeclParam) || (SymFlagsOf(k, s) & kSymNotTracked)) return 0;
  return KindOfOutcomeType(a, SymTypeOf(k, s)) != kNoOutcome ? s : 0;
}

struct MethodCall {
  int32_t var = 0;   // 0: the node is no method call on a tracked variable
  int32_t base = 0;  // the member's object, where reports go
  std::string_view name;
  bool bare = false;  // written without parentheses
};

MethodCall OutcomeMethodCall(Analysis& a, int32_t node) {
  Checker& k = a.k;
  MethodCall m;
  node = UnwrapParens(k, node);
  int32_t member = 0;
  if (KindOf(k, node) == N_CALL) {
    member = UnwrapParens(k, ListHead(k, node));
    if (KindOf(k, member) != N_MEMBER) return m;
  } else if (KindOf(k, node) == N_MEMBER) {
    member = node;
    m.bare = true;
  } else {
    return m;
  }
  uint16_t op = 0;
  const int32_t base = NodeBinaryLeft(k, member, &op);
  if (op == TK_ARROW || (FlagsOf(k, member) & NF_ARROW)) return m;
  const int32_t var = OutcomeVar(a, base);
  const int32_t nameNode = NodeBinaryRight(k, member);
  if (var == 0 || KindOf(k, nameNode) != N_IDENT) return m;
  if (m.bare && SymKindOf(k, SymOf(k, member)) != kDeclProc && SymKindOf(k, SymOf(k, nameNode)) != kDeclProc) return m;
  m.var = var;
  m.base = base;
  m.name = LowerName(k, IdentNameId(k, nameNode));
  return m;
}

// 1 or 0 for a condition that is a known constant, -1 otherwise. Only a
// zero literal counts among the literals.
int32_t ConditionTruth(Analysis& a, int32_t node) {
  Checker& k = a.k;
  node = UnwrapParens(k, node);
  if (KindOf(k, node) == N_IDENT && SymKindOf(k, SymOf(k, node)) == kDeclConst) {
    // Looked up from the constant's own scope, the name finds the constant.
    const ConstValue v = EvalIntConst(ConstInputs(k), node, SymScopeOf(k, SymOf(k, node)), 0);
    if (!v.ok) return -1;
    const Int128 x = ConstToInt128(v);
    return x.lo != 0 || x.hi != 0 ? 1 : 0;
  }
  if (KindOf(k, node) == N_INT_LIT) return LiteralOfNode(*k.tree, node).intValue == 0 ? 0 : -1;
  return -1;
}

void ReportMayRaise(Analysis& a, int32_t var, int32_t node, std::string_view name) {
  Checker& k = a.k;
  ReportAt(k, kVXA1150, node, SymName(k, var), name == "failure" ? "Failure" : "Value",
           KindOfOutcomeType(a, SymTypeOf(k, var)) == kResult ? "IsOk" : "HasValue");
}

// Calls f(argument, parameter is const) for each argument passed to a byref
// parameter of the procedure a call names.
template <typename F>
void ForEachByrefArgument(Checker& k, int32_t call, F&& f) {
  ForEachParamArgument(k, call, [&](int32_t p, int32_t arg) {
    if (!(FlagsOf(k, p) & NF_BYREF)) return;
    const int32_t t = TypeOfNode(k, NodeDeclRecord(k, p).a);
    f(arg, t != 0 && TypeIsConst(*k.types, t));
  });
}

void ConditionFacts(Analysis& a, Facts& f, int32_t c, Facts* whenTrue, Facts* whenFalse);

enum class ScanStep : uint8_t { kVisit, kCallDone, kByrefArgs };

struct ScanEntry {
  int32_t node;
  Facts* facts;
  ScanStep step;
};

void FinishMethodCall(Analysis& a, Facts& f, const MethodCall& m) {
  if (m.name == "value" || m.name == "failure") {
    if (!f.unreachable && !Holds(m.name == "value" ? f.has : f.failed, m.var)) ReportMayRaise(a, m.var, m.base, m.name);
  } else if (m.name == "clear") {
    Forget(f, m.var);
  } else if (m.name == "assign" || m.name == "assignok") {
    Forget(f, m.var);
    Add(f.has, m.var);
  } else if (m.name == "assignfail") {
    Forget(f, m.var);
    Add(f.failed, m.var);
  }
}

// Walks an expression in evaluation order under the facts f, reporting
// unguarded reads and applying what the expression changes.
void ScanOutcomeExpr(Analysis& a, Facts& f, int32_t root) {
  Checker& k = a.k;
  if (root == 0) return;
  std::deque<Facts> branchFacts;  // the facts of iif's two arms; the deque keeps them in place
  std::vector<ScanEntry> stack{{root, &f, ScanStep::kVisit}};
  // A damaged tree whose links form a cycle ends the walk instead of hanging it.
  int64_t budget = 8 * static_cast<int64_t>(NodeCount(*k.tree)) + 64;
  while (!stack.empty() && budget-- > 0) {
    if (DiagLimitReached(*k.sink)) return;
    const ScanEntry e = stack.back();
    stack.pop_back();
    Facts& facts = *e.facts;
    const int32_t x = e.node;
    if (e.step == ScanStep::kByrefArgs) {
      ForEachByrefArgument(k, x, [&](int32_t arg, bool constParam) {
        if (const int32_t v = OutcomeVar(a, arg); v != 0 && !constParam) Forget(facts, v);
      });
      continue;
    }
    if (e.step == ScanStep::kCallDone) {
      const MethodCall m = OutcomeMethodCall(a, x);
      if (m.var != 0) {
        FinishMethodCall(a, facts, m);
      } else {
        // The callee, then what its byref parameters may change.
        stack.push_back({x, &facts, ScanStep::kByrefArgs});
        if (ListHead(k, x) > 0) stack.push_back({ListHead(k, x), &facts, ScanStep::kVisit});
      }
      continue;
    }
    size_t childrenFrom = stack.size();
    auto push = [&](int32_t child, Facts* into) {
      if (child > 0) stack.push_back({child, into, ScanStep::kVisit});
    };
    switch (KindOf(k, x)) {
      case N_STRCAT:
      case N_INDEX:
      case N_PAREN:
      case N_TUPLE:
      case N_INITIALIZER:
      case N_NEW:
        if (KindOf(k, x) != N_NEW) push(ListHead(k, x), &facts);
        for (int32_t i = 0; i < ListCount(k, x); ++i) push(ListItem(k, x, i), &facts);
        break;
      case N_UNARY:
      case N_DEREF: push(NodeUnaryOperand(k, x), &facts); break;
      case N_BINARY: {
        uint16_t op = 0;
        const int32_t left = NodeBinaryLeft(k, x, &op);
        if (op == KW_ANDALSO || op == KW_ORELSE) {
          // The right side is read under the left side's facts; nothing of
          // them flows on.
          Facts t, u;
          ConditionFacts(a, facts, x, &t, &u);
        } else {
          push(left, &facts);
          push(NodeBinaryRight(k, x), &facts);
        }
        break;
      }
      case N_ADDROF: {
        // Through its address the variable may change.
        const int32_t operand = NodeUnaryOperand(k, x);
        if (const int32_t v = OutcomeVar(a, operand)) Forget(facts, v);
        else push(operand, &facts);
        break;
      }
      case N_MEMBER: {
        const MethodCall m = OutcomeMethodCall(a, x);
        if (m.var == 0) push(NodeBinaryLeft(k, x), &facts);
        else if ((m.name == "value" || m.name == "failure") && !facts.unreachable &&
                 !Holds(m.name == "value" ? facts.has : facts.failed, m.var))
          ReportMayRaise(a, m.var, m.base, m.name);
        break;
      }
      case N_CALL: {
        if (IdentIs(k, UnwrapParens(k, ListHead(k, x)), "iif") && ListCount(k, x) == 3) {
          Facts t, u;
          ConditionFacts(a, facts, ListItem(k, x, 0), &t, &u);
          Facts& whenTrue = branchFacts.emplace_back(facts);
          Unite(whenTrue, t);
          Facts& whenFalse = branchFacts.emplace_back(facts);
          Unite(whenFalse, u);
          push(ListItem(k, x, 1), &whenTrue);
          push(ListItem(k, x, 2), &whenFalse);
          break;
        }
        stack.push_back({x, &facts, ScanStep::kCallDone});
        childrenFrom = stack.size();
        for (int32_t i = 0; i < ListCount(k, x); ++i) push(ListItem(k, x, i), &facts);
        break;
      }
      default: break;
    }
    // Children were pushed in order; reversed, the first is walked first.
    std::reverse(stack.begin() + static_cast<std::ptrdiff_t>(childrenFrom), stack.end());
  }
}

bool IsLogical(Checker& k, int32_t node, uint16_t* op) {
  if (KindOf(k, node) != N_BINARY) return false;
  NodeBinaryLeft(k, node, op);
  return *op == KW_ANDALSO || *op == KW_ORELSE;
}

// A chain of ANDALSO and ORELSE, taken down its left side without
// recursion: the innermost left operand first, then each right operand
// under the facts of what it follows.
void LogicalFacts(Analysis& a, Facts& f, int32_t c, Facts& whenTrue, Facts& whenFalse) {
  Checker& k = a.k;
  std::vector<int32_t> chain;
  uint16_t op = 0;
  const size_t limit = static_cast<size_t>(NodeCount(*k.tree)) + 1;
  while (IsLogical(k, c, &op) && chain.size() < limit) {
    chain.push_back(c);
    c = UnwrapParens(k, NodeBinaryLeft(k, c));
  }
  Facts lt, lf;
  ConditionFacts(a, f, c, &lt, &lf);
  for (size_t i = chain.size(); i-- > 0;) {
    if (DiagLimitReached(*k.sink)) return;
    const int32_t node = chain[i];
    NodeBinaryLeft(k, node, &op);
    const bool andAlso = op == KW_ANDALSO;
    Facts g = f;
    Unite(g, andAlso ? lt : lf);
    Facts rt, rf;
    ConditionFacts(a, g, NodeBinaryRight(k, node), &rt, &rf);
    if (andAlso) {
      Facts e = lt;
      Unite(e, rf);
      Intersect(lf, e);
      Unite(lt, rt);
    } else {
      Facts t = lf;
      Unite(t, rt);
      Intersect(lt, t);
      Unite(lf, rf);
    }
  }
  Unite(whenTrue, lt);
  Unite(whenFalse, lf);
}

// Adds to whenTrue what holds when c is true and to whenFalse what holds
// when it is false, scanning c for unguarded reads under f.
void ConditionFacts(Analysis& a, Facts& f, int32_t c, Facts* whenTrue, Facts* whenFalse) {
  Checker& k = a.k;
  const Nesting nesting(a, c);
  if (nesting.tooDeep) return;
  const int32_t limit = NodeCount(*k.tree) + 1;
  for (int32_t steps = 0; steps < limit; ++steps) {
    c = UnwrapParens(k, c);
    if (c == 0) return;
    switch (KindOf(k, c)) {
      case N_UNARY: {
        uint16_t op = 0;
        const int32_t operand = NodeUnaryOperand(k, c, &op);
        if (op != KW_NOT) {
          ScanOutcomeExpr(a, f, c);
          return;
        }
        std::swap(whenTrue, whenFalse);
        c = operand;
        continue;
      }
      case N_BINARY: {
        uint16_t op = 0;
        const int32_t left = NodeBinaryLeft(k, c, &op);
        const int32_t right = NodeBinaryRight(k, c);
        if (op == TK_EQ || op == TK_NE) {
          const int32_t l = ConditionTruth(a, left), r = ConditionTruth(a, right);
          if ((l >= 0) == (r >= 0)) {
            ScanOutcomeExpr(a, f, c);
            return;
          }
          const int32_t known = l >= 0 ? l : r;
          if (!((op == TK_EQ && known == 1) || (op == TK_NE && known == 0))) std::swap(whenTrue, whenFalse);
          c = l >= 0 ? right : left;
          continue;
        }
        if (op == KW_ANDALSO || op == KW_ORELSE) LogicalFacts(a, f, c, *whenTrue, *whenFalse);
        else ScanOutcomeExpr(a, f, c);
        return;
      }
      case N_CALL:
      case N_MEMBER: {
        const MethodCall m = OutcomeMethodCall(a, c);
        if (m.var != 0 && (m.name == "hasvalue" || m.name == "isok")) {
          Add(whenTrue->has, m.var);
          if (m.name == "isok") Add(whenFalse->failed, m.var);
        } else {
          ScanOutcomeExpr(a, f, c);
        }
        return;
      }
      default: ScanOutcomeExpr(a, f, c); return;
    }
  }
}

bool IsOutcomeConstructor(Analysis& a, int32_t call, int32_t nameNode) {
  Checker& k = a.k;
  if (KindOfOutcomeType(a, TypeOfNode(k, call)) != kNoOutcome) return true;
  int32_t proc = SymOf(k, call);
  if (SymKindOf(k, proc) != kDeclProc) proc = SymOf(k, nameNode);
  if (SymKindOf(k, proc) != kDeclProc) return false;
  return KindOfOutcomeType(a, SymTypeOf(k, proc)) != kNoOutcome || InOutcomeModule(k, SymScopeOf(k, proc));
}

// v takes the value of x: what was known of v is dropped, and what is known
// of x, or what the outcome module's constructors make, is known of v.
void AssignOutcomeFacts(Analysis& a, Facts& f, int32_t v, int32_t x) {
  Checker& k = a.k;
  const int32_t w = OutcomeVar(a, x);
  const bool wHas = w != 0 && Holds(f.has, w), wFailed = w != 0 && Holds(f.failed, w);
  Forget(f, v);
  const int32_t call = UnwrapParens(k, x);
  if (KindOf(k, call) == N_CALL) {
    int32_t name = UnwrapParens(k, ListHead(k, call));
    if (KindOf(k, name) == N_MEMBER) name = NodeBinaryRight(k, name);
    if (KindOf(k, name) == N_IDENT && IsOutcomeConstructor(a, call, name)) {
      const std::string_view n = LowerName(k, IdentNameId(k, name));
      if (n == "some" || n == "ok") Add(f.has, v);
      else if (n == "fail") Add(f.failed, v);
    }
  }
  if (wHas) Add(f.has, v);
  if (wFailed) Add(f.failed, v);
}

bool IsAssignment(Checker& k, int32_t node) {
  const uint8_t c = NodeStmtClass(*k.nodeInfo, node);
  return c == kStmtAssign || c == kStmtPropertyAssign || c == kStmtFunctionResult;
}

int32_t DeclaredVariable(Checker& k, int32_t item) {
  const int32_t s = SymOf(k, item);
  return SymKindOf(k, s) == kDeclVar ? s : VarOfDecl(k, item);
}

bool ChangesVariable(std::string_view method) { return method == "clear" || method.substr(0, 6) == "assign"; }

// The tracked variables a loop may change, each once.
void CollectMayModify(Analysis& a, int32_t node, std::vector<int32_t>& out, int32_t root) {
  Checker& k = a.k;
  std::vector<int32_t> stack{node};
  int64_t budget = 8 * static_cast<int64_t>(NodeCount(*k.tree)) + 64;
  while (!stack.empty() && budget-- > 0) {
    const int32_t x = stack.back();
    stack.pop_back();
    const uint16_t kind = KindOf(k, x);
    switch (kind) {
      case N_NONE:
      case N_INT_LIT:
      case N_FLOAT_LIT:
      case N_STRING_LIT:
      case N_IDENT:
      case N_TYPEREF:
      case N_CLOSURE: continue;
      case N_TYPE:
      case N_PROC:
        if (x != root) continue;
        break;
      case N_AMBIGUOUS:
        if (IsAssignment(k, x)) {
          Add(out, OutcomeVar(a, NodeDeclRecord(k, x).a));
        } else if (const MethodCall m = OutcomeMethodCall(a, NodeDeclRecord(k, x).a); m.var != 0 && m.bare) {
          if (ChangesVariable(m.name)) Add(out, m.var);
        }
        break;
      case N_VAR_ITEM: Add(out, DeclaredVariable(k, x)); break;
      case N_ADDROF: Add(out, OutcomeVar(a, NodeUnaryOperand(k, x))); break;
      case N_CALL: {
        const MethodCall m = OutcomeMethodCall(a, x);
        if (m.var != 0) {
          if (ChangesVariable(m.name)) Add(out, m.var);
        } else {
          ForEachByrefArgument(k, x, [&](int32_t arg, bool) { Add(out, OutcomeVar(a, arg)); });
        }
        break;
      }
      default: break;
    }
    auto push = [&](int32_t child) {
      if (child > 0) stack.push_back(child);
    };
    switch (NodeKindStore(kind)) {
      case 1: push(NodeUnaryOperand(k, x)); break;
      case 2:
        push(NodeBinaryLeft(k, x));
        push(NodeBinaryRight(k, x));
        break;
      case 5:
        push(ListHead(k, x));
        for (int32_t i = 0; i < ListCount(k, x); ++i) push(ListItem(k, x, i));
        break;
      case 6: {
        const DeclRecord& d = NodeDeclRecord(k, x);
        push(d.a);
        push(d.b);
        push(d.c);
        for (int32_t i = 0; i < d.count; ++i) push(DeclItem(k, d, i));
        break;
      }
      default: break;
    }
  }
}

bool IsStatementKind(uint16_t kind) {
  const uint8_t c = NodeKindClass(kind);
  return c == 2 || c == 3;
}

// Whether an EXIT or GOTO may leave the statement's body early. Conditions
// are not looked at, nor lambdas and nested declarations.
bool HasExitOrGoto(Checker& k, int32_t statement) {
  std::vector<int32_t> stack{statement};
  int64_t budget = 8 * static_cast<int64_t>(NodeCount(*k.tree)) + 64;
  while (!stack.empty() && budget-- > 0) {
    const int32_t x = stack.back();
    stack.pop_back();
    const uint16_t kind = KindOf(k, x);
    if (kind == N_EXIT || kind == N_GOTO) return true;
    if (!IsStatementKind(kind) || kind == N_TYPE || kind == N_PROC) continue;
    auto push = [&](int32_t child) {
      if (child > 0 && IsStatementKind(KindOf(k, child))) stack.push_back(child);
    };
    if (kind == N_BLOCK) {
      for (int32_t i = 0; i < ListCount(k, x); ++i) push(ListItem(k, x, i));
      continue;
    }
    const DeclRecord& d = NodeDeclRecord(k, x);
    push(d.b);
    push(d.c);
    for (int32_t i = 0; i < d.count; ++i) push(DeclItem(k, d, i));
  }
  return false;
}

// Statements after which the path does not go on.
bool EndsPath(Checker& k, int32_t s) {
  switch (KindOf(k, s)) {
    case N_RETURN:
    case N_EXIT:
    case N_END_STMT:
    case N_CONTINUE:
    case N_GOTO:
    case N_ERROR_STMT: return true;
    case N_INTRINSIC: {
      const uint16_t op = NodeDeclRecord(k, s).op;
      return op == KW_END || op == KW_ERROR;
    }
    case N_AMBIGUOUS: {
      int32_t called = UnwrapParens(k, NodeDeclRecord(k, s).a);
      if (KindOf(k, called) == N_CALL) called = UnwrapParens(k, ListHead(k, called));
      if (KindOf(k, called) != N_IDENT) return false;
      const std::string_view n = LowerName(k, IdentNameId(k, called));
      return n == "__vxa_assert" || n == "vx_assert" || n == "stop" || n == "end";
    }
    default: return false;
  }
}

bool IsSkippedDeclaration(uint16_t kind) {
  switch (kind) {
    case N_DEFER:
    case N_SPAWN:
    case N_CONST:
    case N_TYPE:
    case N_ENUM:
    case N_TYPEDEF:
    case N_NAMESPACE:
    case N_USING:
    case N_OPTION: return true;
    default: return false;
  }
}

void CheckOutcome(Analysis& a, Facts& f, int32_t s, int32_t root);

void CheckOutcomeBlock(Analysis& a, Facts& f, int32_t node, int32_t root) {
  Checker& k = a.k;
  const uint16_t kind = KindOf(k, node);
  if (kind != N_BLOCK && kind != N_MODULE) {
    CheckOutcome(a, f, node, root);
    return;
  }
  for (int32_t i = 0; i < ListCount(k, node) && !DiagLimitReached(*k.sink); ++i)
    CheckOutcome(a, f, ListItem(k, node, i), root);
}

void CheckIf(Analysis& a, Facts& f, const DeclRecord& d, int32_t root) {
  Checker& k = a.k;
  Facts p = f;  // the path on which every earlier condition was false
  Facts merged;
  merged.unreachable = true;
  for (int32_t i = 0; i < ListCount(k, d.b); ++i) {
    const DeclRecord& branch = NodeDeclRecord(k, ListItem(k, d.b, i));
    Facts t, e;
    ConditionFacts(a, p, branch.a, &t, &e);
    Facts body = p;
    Unite(body, t);
    CheckOutcomeBlock(a, body, branch.b, root);
    if (!body.unreachable) {
      if (merged.unreachable) merged = body;
      else Intersect(merged, body);
    }
    Unite(p, e);
  }
  if (d.c != 0) CheckOutcomeBlock(a, p, d.c, root);
  Join(merged, p);
  f = merged;
}

void CheckSelect(Analysis& a, Facts& f, const DeclRecord& d, int32_t root) {
  Checker& k = a.k;
  ScanOutcomeExpr(a, f, d.a);
  // The merge starts from the state before the SELECT.
  Facts merged = f;
  for (int32_t i = 0; i < ListCount(k, d.b); ++i) {
    const DeclRecord& arm = NodeDeclRecord(k, ListItem(k, d.b, i));
    Facts h = f;
    for (int32_t j = 0; j < arm.count; ++j) {
      const int32_t item = DeclItem(k, arm, j);
      if (KindOf(k, item) == N_CASE_RANGE) {
        ScanOutcomeExpr(a, h, NodeDeclRecord(k, item).a);
        ScanOutcomeExpr(a, h, NodeDeclRecord(k, item).b);
      } else {
        ScanOutcomeExpr(a, h, item);
      }
    }
    CheckOutcomeBlock(a, h, arm.b, root);
    Join(merged, h);
  }
  if (d.c != 0) {
    Facts h = f;
    CheckOutcomeBlock(a, h, d.c, root);
    Join(merged, h);
  }
  f = merged;
}

// Facts made inside a loop body never leave it; only the exit test adds
// facts, and only when no EXIT or GOTO can leave the body early.
void CheckLoop(Analysis& a, Facts& f, int32_t s, uint16_t kind, const DeclRecord& d, int32_t root) {
  Checker& k = a.k;
  std::vector<int32_t> changed;
  CollectMayModify(a, s, changed, s);
  Facts head = f;
  for (int32_t id : changed) Forget(head, id);
  Facts body = head, exit = head;
  int32_t condition = 0;
  bool testedBefore = true, runsWhileTrue = true;
  if (kind == N_WHILE) {
    condition = d.a;
  } else if (kind == N_DO) {
    const uint16_t flags = FlagsOf(k, s);
    condition = (flags & NF_POST) ? d.c : d.a;
    testedBefore = (flags & NF_POST) == 0;
    runsWhileTrue = (flags & NF_UNTIL) == 0;
  } else {
    ScanOutcomeExpr(a, head, d.a);
    for (int32_t i = 0; i < d.count; ++i) ScanOutcomeExpr(a, head, DeclItem(k, d, i));
  }
  Facts t, e;
  if (condition != 0 && testedBefore) {
    ConditionFacts(a, head, condition, &t, &e);
    Unite(body, runsWhileTrue ? t : e);
  }
  CheckOutcomeBlock(a, body, d.b, root);
  if (condition != 0 && !testedBefore) {
    Facts h = body.unreachable ? head : body;
    ConditionFacts(a, h, condition, &t, &e);
  }
  if (condition != 0 && !HasExitOrGoto(k, s)) Unite(exit, runsWhileTrue ? e : t);
  const bool unreachable = f.unreachable;
  f = exit;
  f.unreachable = unreachable;
}

void CheckOutcome(Analysis& a, Facts& f, int32_t s, int32_t root) {
  Checker& k = a.k;
  if (s == 0 || DiagLimitReached(*k.sink)) return;
  const Nesting nesting(a, s);
  if (nesting.tooDeep) return;
  const uint16_t kind = KindOf(k, s);
  // Nested procedures and declarations are not entered; any path may jump to a label.
  if (IsSkippedDeclaration(kind) || (kind == N_PROC && s != root)) return;
  if (kind == N_BLOCK || kind == N_MODULE) {
    CheckOutcomeBlock(a, f, s, root);
    return;
  }
  if (kind == N_PROC) {
    CheckOutcomeBlock(a, f, NodeDeclRecord(k, s).b, s);
    return;
  }
  if (kind == N_LABEL) {
    Reset(f);
    return;
  }
  if (!IsStatementKind(kind)) {
    ScanOutcomeExpr(a, f, s);
    return;
  }
  const DeclRecord& d = NodeDeclRecord(k, s);
  switch (kind) {
    case N_AMBIGUOUS:
      if (IsAssignment(k, s)) {
        ScanOutcomeExpr(a, f, d.b);
        if (const int32_t v = OutcomeVar(a, d.a)) AssignOutcomeFacts(a, f, v, d.b);
        else ScanOutcomeExpr(a, f, d.a);
      } else if (const MethodCall m = OutcomeMethodCall(a, d.a); m.var != 0 && m.bare) {
        // A method called without parentheses: o.Clear, o.Assign x.
        for (int32_t i = 0; i < d.count; ++i) ScanOutcomeExpr(a, f, DeclItem(k, d, i));
        FinishMethodCall(a, f, m);
      } else {
        ScanOutcomeExpr(a, f, d.a);
        for (int32_t i = 0; i < d.count; ++i) ScanOutcomeExpr(a, f, DeclItem(k, d, i));
      }
      break;
    case N_IF: CheckIf(a, f, d, root); return;
    case N_SELECT: CheckSelect(a, f, d, root); return;
    case N_FOR:
    case N_FOREACH:
    case N_DO:
    case N_WHILE: CheckLoop(a, f, s, kind, d, root); return;
    case N_WITH:
      ScanOutcomeExpr(a, f, d.a);
      CheckOutcomeBlock(a, f, d.b, root);
      return;
    case N_SCOPE: CheckOutcomeBlock(a, f, d.b, root); return;
    case N_RETURN: ScanOutcomeExpr(a, f, d.a); break;
    case N_VAR:
      for (int32_t i = 0; i < d.count; ++i) CheckOutcome(a, f, DeclItem(k, d, i), root);
      return;
    case N_VAR_ITEM: {
      ScanOutcomeExpr(a, f, d.b);
      const int32_t v = DeclaredVariable(k, s);
      if (v != 0 && KindOfOutcomeType(a, SymTypeOf(k, v)) != kNoOutcome) AssignOutcomeFacts(a, f, v, d.b);
      return;
    }
    default:
      ScanOutcomeExpr(a, f, d.a);
      ScanOutcomeExpr(a, f, d.b);
      ScanOutcomeExpr(a, f, d.c);
      for (int32_t i = 0; i < d.count; ++i) CheckOutcome(a, f, DeclItem(k, d, i), root);
      break;
  }
  if (EndsPath(k, s)) MakeUnreachable(f);
}

}  // namespace

void CheckOutcomeUses(Checker& k, int32_t body) {
  if (body == 0) return;
  Analysis a{k, {}, 0};
  if (k.index.outcomeFlag == 0) {
    k.index.outcomeFlag = 1;
    // A variable can be of an optional or result type only when the type
    // table holds one such TYPE, and the table is shorter than the symbols.
    if (AnyOutcomeNamedType(k)) {
      for (int32_t s : SymbolsOfKinds(k, {kDeclVar, kDeclParam})) {
        if (KindOfOutcomeType(a, SymTypeOf(k, s)) == kNoOutcome) continue;
        k.index.outcomeFlag = 2;
        break;
      }
    }
  }
  if (k.index.outcomeFlag != 2) return;
  if (KindOf(k, body) == N_PROC) {
    // Instances of generic procedures and lambdas are not analysed.
    if (SymFlagsOf(k, SymOf(k, body)) & kSymGenericInstance) return;
    const uint32_t name = NodeDeclRecord(k, body).name;
    if (name != 0 && LowerName(k, static_cast<int32_t>(name)).substr(0, 13) == "__vxa_lambda_") return;
  }
  Facts f;
  CheckOutcome(a, f, body, body);
}

}  // namespace vexa
