// How procedures produce their results: a byref function must set its
// result, a procedure without a result returns no value, a result type with
// constructors is produced by RETURN or by 'FUNCTION =' but not both, and a
// definition's alias matches its declaration's.
#include <string>
#include <unordered_set>
#include <vector>

#include "src/base/diag_ids.h"
#include "src/base/interner.h"
#include "src/base/types.h"
#include "src/lexer/tokens.h"
#include "src/parse/ast.h"
#include "src/parse/parser.h"
#include "symbols/checker/checker.h"
#include "symbols/declarations/declaration_checks.h"
#include "symbols/tables/node_info.h"
#include "symbols/tables/symtab.h"

namespace vexa {

namespace {

struct ResultUse {
  bool sawReturn = false;
  bool sawResultSet = false;
  int32_t firstValueReturn = 0;
};

// Searches statements only, and no nested procedure, on a stack the
// checker keeps.
void ScanResultUse(Checker& k, int32_t root, ResultUse& use) {
  std::vector<int32_t>& stack = k.resultScanStack;
  stack.assign(1, root);
  int64_t budget = 4 * static_cast<int64_t>(NodeCount(*k.tree)) + 64;
  while (!stack.empty() && --budget > 0) {
    const int32_t n = stack.back();
    stack.pop_back();
    if (!IsNode(k, n) || n == 0) continue;
    const uint16_t kind = KindOf(k, n);
    const uint8_t cls = NodeKindClass(kind);
    if (cls == 0 || cls == 1) continue;
    switch (kind) {
      case N_AMBIGUOUS:
        if (NodeStmtClass(*k.nodeInfo, n) == kStmtFunctionResult) use.sawResultSet = true;
        break;
      case N_RETURN:
        use.sawReturn = true;
        if (use.firstValueReturn == 0 && NodeDeclRecord(k, n).a != 0) use.firstValueReturn = n;
        continue;
      case N_EXIT: {
        const uint16_t word = NodeDeclRecord(k, n).op;
        if (word == KW_FUNCTION || word == KW_OPERATOR || word == KW_PROPERTY) use.sawResultSet = true;
        continue;
      }
      case N_PROC:
        if (n != root) continue;
        break;
      default: break;
    }
    // The children go on the stack last first, so that they come off it
    // in their order: a list's items; a declaration's b, c and items.
    if (kind == N_MODULE || kind == N_BLOCK) {
      const ListHeader h = NodeListRecord(k, n);
      for (int32_t i = h.count - 1; i >= 0; --i) stack.push_back(PoolItem(k, h.start, h.count, i));
    } else {
      const DeclRecord& d = NodeDeclRecord(k, n);
      for (int32_t i = d.count - 1; i >= 0; --i) stack.push_back(PoolItem(k, d.start, d.count, i));
      stack.push_back(d.c);
      stack.push_back(d.b);
    }
  }
}

bool ReturnsByref(const Checker& k, int32_t proc) { return (FlagsOf(k, proc) & NF_BYREF) != 0; }

// The scopes that hold a RETURN with a value, and every scope around one:
// a body whose procedure's scope is not among them holds no such RETURN,
// so it need not be searched for one. With a RETURN of no scope, or a
// chain too long to follow, every body is searched.
struct ValueReturnScopes {
  std::vector<uint8_t> around;
  bool everywhere = false;
};

ValueReturnScopes FindValueReturnScopes(Checker& k) {
  ValueReturnScopes r;
  r.around.assign(static_cast<size_t>(ScopeCount(*k.symbols)) + 1, 0);
  for (int32_t n : NodesOfKind(k, N_RETURN)) {
    if (NodeDeclRecord(k, n).a == 0) continue;
    int32_t z = NodeScope(*k.nodeInfo, n);
    if (z <= 0) r.everywhere = true;
    int32_t steps = 0;
    for (; z > 0 && steps < 4096; ++steps, z = ScopeParentAt(k, z)) {
      if (static_cast<size_t>(z) >= r.around.size()) {
        r.everywhere = true;
        break;
      }
      if (r.around[static_cast<size_t>(z)]) break;
      r.around[static_cast<size_t>(z)] = 1;
    }
    if (steps == 4096) r.everywhere = true;
  }
  return r;
}

bool MayHoldValueReturn(Checker& k, const ValueReturnScopes& r, int32_t proc) {
  if (r.everywhere) return true;
  const int32_t z = NodeScope(*k.nodeInfo, proc);
  return z <= 0 || static_cast<size_t>(z) >= r.around.size() || r.around[static_cast<size_t>(z)] != 0;
}

void CheckProcResults(Checker& k, int32_t proc, const ValueReturnScopes& returns) {
  const DeclRecord& d = NodeDeclRecord(k, proc);
  const int32_t body = d.b;
  if (ReturnsByref(k, proc) && body != 0) {
    ResultUse use;
    ScanResultUse(k, body, use);
    if (!use.sawReturn && !use.sawResultSet) ReportWithName(k, kVXA0710, proc, static_cast<int32_t>(d.name));
  }
  if (d.a == 0 && d.op != KW_FUNCTION && body != 0) {
    ResultUse use;
    if (MayHoldValueReturn(k, returns, proc)) ScanResultUse(k, body, use);
    if (use.firstValueReturn != 0) ReportAt(k, kVXA0952, use.firstValueReturn);
  }
  if (body != 0 && d.extra != 0 && d.op != KW_OPERATOR) {
    const int32_t decl = SymDeclNodeOf(k, SymOf(k, proc));
    if (decl != proc && KindOf(k, decl) == N_PROC) {
      const int32_t alias = NodeDeclRecord(k, decl).extra;
      if (alias != 0 && InternedView(*k.interner, alias) != InternedView(*k.interner, d.extra))
        ReportWithName(k, kVXA0712, proc, static_cast<int32_t>(d.name));
    }
  }
  if (d.a != 0 && !ReturnsByref(k, proc)) {
    const int32_t t = Unqual(k, TypeOfNode(k, d.a));
    if (TypeKindAt(k, t) == kTkUdt && FindTypeMember(k, t, "__ctor") != 0) {
      ResultUse use;
      const DeclRecord& again = NodeDeclRecord(k, proc);
      for (int32_t i = 0; i < again.count; ++i) ScanResultUse(k, DeclItem(k, NodeDeclRecord(k, proc), i), use);
      if (body != 0) ScanResultUse(k, body, use);
      if (use.sawReturn && use.sawResultSet) ReportWithName(k, kVXA0676, proc, static_cast<int32_t>(d.name));
    }
  }
}

// A FUNCTION written without 'as' and a result type has no value to give:
// left to pass, every call of it stopped the build at an internal error.
// The instances of one generic share its source offset, which `reported`
// holds, and are told once.
void ReportUntypedFunction(Checker& k, int32_t proc, std::unordered_set<uint32_t>& reported) {
  const DeclRecord& d = NodeDeclRecord(k, proc);
  if (d.a != 0 || d.op != KW_FUNCTION || !reported.insert(static_cast<uint32_t>(OffsetOf(k, proc))).second) return;
  const std::string name = NameText(k, static_cast<int32_t>(d.name));
  if (name.rfind("__vxa_lambda_", 0) == 0) ReportAt(k, kVXA0320, proc, "function( ... )");
  else ReportWithWrittenName(k, kVXA0320, proc, static_cast<int32_t>(d.name));
}

}  // namespace

bool BodyHasReturn(Checker& k, int32_t body) {
  ResultUse use;
  ScanResultUse(k, body, use);
  return use.sawReturn;
}

void CheckProcedureResults(Checker& k) {
  const ValueReturnScopes returns = FindValueReturnScopes(k);
  std::unordered_set<uint32_t> untyped;
  for (int32_t n : NodesOfKind(k, N_PROC)) {
    CheckProcResults(k, n, returns);
    ReportUntypedFunction(k, n, untyped);
  }
}

}  // namespace vexa
