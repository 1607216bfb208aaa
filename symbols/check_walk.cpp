// The node walk of the checking pass: one traversal of the unit's tree that
// carries a small context down (the owner type of the enclosing method,
// whether it is const, whether it returns byref and what it returns,
// whether the innermost WITH subject is `this`) and applies the node rules
// of each kind in a fixed order before visiting the children.
//
// The walk keeps its own stack instead of recursing: a left-deep chain of
// 100,000 operators is as deep as it is long, and the IDE runs this pass in
// process.
#include <algorithm>
#include <vector>

#include "src/base/diag_ids.h"
#include "src/base/diagnostics.h"
#include "src/base/types.h"
#include "src/parse/ast.h"
#include "src/parse/parser.h"
#include "symbols/check.h"
#include "symbols/literal_kinds.h"
#include "symbols/node_info.h"
#include "symbols/symtab.h"

namespace vexa {

namespace {

constexpr uint32_t kModConstMethod = 0x2;
constexpr uint32_t kModStatic = 0x4;

struct WalkContext {
  int32_t ownerType = 0;
  bool byrefResult = false;
  bool constMethod = false;
  bool withThis = false;
  int32_t resultType = 0;
};

// One entry of the walk's stack: a node to visit with its context, or the
// end of a statement's subtree, where the enclosing procedure and the
// diagnostic scope of a generic instance are put back.
struct WalkEntry {
  int32_t node = 0;
  WalkContext ctx;
  bool restore = false;
  int32_t savedProc = 0;
  int32_t savedScope = 0;
  int32_t poppedScope = 0;
};

bool IsStatementOrDecl(uint16_t kind) {
  const uint8_t c = NodeKindClass(kind);
  return c == 2 || c == 3;
}

// The const-write rule: a const method writes neither `this` nor a field of
// its own object.
void CheckConstWrite(Checker& k, int32_t node, const WalkContext& ctx) {
  const DeclRecord& d = NodeDeclRecord(k, node);
  const int32_t t = d.a;
  if (d.op == 0 || t == 0) return;
  if (IsThisIdent(k, t)) {
    ReportAt(k, kVXA0664, t, "this");
    return;
  }
  bool own = KindOf(k, t) == N_IDENT;
  if (KindOf(k, t) == N_MEMBER) {
    const int32_t object = NodeBinaryLeft(k, t);
    own = (object != 0 && IsThisIdent(k, object)) || (object == 0 && ctx.withThis);
  }
  if (!own) return;
  const int32_t s = SymOf(k, t);
  if (SymKindOf(k, s) == kDeclField && OwnerTypeOfMember(k, s) == ctx.ownerType && ctx.ownerType != 0)
    ReportAt(k, kVXA0664, t, SymName(k, s));
}

// The const-call rule: a const method calls only const or static methods of
// its own type through its own object.
void CheckConstCall(Checker& k, int32_t node, const WalkContext& ctx) {
  const int32_t c = ListHead(k, node);
  if (KindOf(k, c) == N_MEMBER) {
    const int32_t object = NodeBinaryLeft(k, c);
    if (object == 0 || !IsThisIdent(k, object)) return;
  } else if (KindOf(k, c) != N_IDENT) {
    return;
  }
  const int32_t s = SymOf(k, c);
  if (SymKindOf(k, s) != kDeclProc) return;
  if (OwnerTypeOfMember(k, s) != ctx.ownerType) return;
  const int32_t decl = SymDeclNodeOf(k, s);
  if (KindOf(k, decl) != N_PROC) return;
  const uint32_t mods = NodeDeclRecord(k, decl).declFlags;
  if (mods & (kModConstMethod | kModStatic)) return;
  ReportAt(k, kVXA0665, node, SymName(k, s));
}

bool ProcIsConst(Checker& k, int32_t proc) {
  const DeclRecord& d = NodeDeclRecord(k, proc);
  if (d.declFlags & kModConstMethod) return true;
  const int32_t decl = SymDeclNodeOf(k, SymOf(k, proc));
  if (decl != 0 && decl != proc && KindOf(k, decl) == N_PROC)
    return (NodeDeclRecord(k, decl).declFlags & kModConstMethod) != 0;
  return false;
}

// The rules of one node, in the walk's fixed order. `ctx` is the incoming
// context; `own` the context the node hands its children.
void ApplyRules(Checker& k, int32_t node, uint16_t kind, const WalkContext& ctx, const WalkContext& own) {
  const int32_t R = ctx.resultType;
  const bool B = ctx.byrefResult;
  // Step 1.
  switch (kind) {
    case N_IDENT: CheckMemberUse(k, node, ctx.ownerType); break;
    case N_BINARY:
      CheckProcPtrArithmetic(k, node);
      CheckBinaryOperands(k, node);
      break;
    case N_MEMBER:
      CheckMemberUse(k, node, ctx.ownerType);
      CheckMemberOperator(k, node);
      CheckTypeAsMemberValue(k, node);
      CheckArrowOperand(k, node);
      CheckBaseAbstractCall(k, node);
      break;
    case N_AMBIGUOUS:
      CheckByrefResultAddress(k, node, B);
      WarnByrefCallComparison(k, node);
      CheckAssignToByvalResult(k, node);
      CheckByrefResultType(k, node, B, R);
      CheckConcatAssign(k, node);
      CheckAssignTarget(k, node);
      CheckAssignmentConversion(k, node, R, B);
      CheckArrayAssignment(k, node, R);
      CheckModifyConstant(k, node);
      CheckStringNumberConversion(k, node, R);
      BindTypeBuildToTarget(k, node, R);
      CheckViewConversions(k, node, R);
      CheckEscape(k, node, R);
      break;
    case N_RETURN:
      CheckReturnValue(k, node, R, B);
      CheckReturnArray(k, node, R);
      CheckByrefResultAddress(k, node, B);
      CheckByrefResultType(k, node, B, R);
      CheckReturnCopy(k, node, R, B, ctx.ownerType);
      CheckStringNumberConversion(k, node, R);
      BindTypeBuildToTarget(k, node, R);
      CheckViewConversions(k, node, R);
      CheckEscape(k, node, R);
      break;
    case N_DELETE_STMT: CheckDelete(k, node, ctx.ownerType); break;
    case N_VAR_ITEM:
      CheckInitializerConversion(k, node);
      CheckVarArrayInit(k, node);
      CheckViewConversions(k, node, R);
      CheckEscape(k, node, R);
      break;
    case N_CLOSURE:
    case N_FIELD: CheckEscape(k, node, R); break;
    default: break;
  }
  // Steps 2 and 3: the const-method rules.
  if (kind == N_AMBIGUOUS && ctx.constMethod) CheckConstWrite(k, node, ctx);
  if (kind == N_CALL && ctx.ownerType != 0 && ctx.constMethod) CheckConstCall(k, node, ctx);
  // Step 4.
  if (kind == N_MEMBER) CheckCtorDtorMemberCall(k, node);
  // Step 5.
  if (kind == N_CALL || kind == N_INDEX) {
    CheckArraySubscripts(k, node);
    CheckSubscriptCount(k, node);
  }
  // Step 6.
  if (kind == N_CALL) {
    CheckArrayArgs(k, node, ctx.ownerType);
    const int32_t e = ErrorsSoFar(k);
    CheckCallArguments(k, node);
    if (ErrorsSoFar(k) == e) CheckCallNodeArgs(k, node);
    CheckBaseCall(k, node, ctx.ownerType);
    CheckArrayCallArguments(k, node);
    CheckViewConversions(k, node, R);
  }
  if (kind == N_PARAM) CheckParamDefault(k, node);
  // Step 7.
  if (kind == N_AMBIGUOUS) CheckStatementCallArgs(k, node);
  // Step 8.
  if (kind == N_CALL) CheckIifArms(k, node);
  // Step 9.
  if (kind == N_IDENT || kind == N_MEMBER || kind == N_AMBIGUOUS) {
    CheckBareCallArgs(k, node, kind);
    CheckStaticMemberCall(k, node, kind);
  }
  // Step 10.
  if (kind == N_IDENT) {
    BuildCallMarks(k);
    CheckArrayFunctionName(k, node);
  }
  // Step 11.
  if (kind == N_CALL) {
    CheckCallableValue(k, node);
    CheckStaticMemberCall(k, node, N_CALL);
    CheckProcPointerCall(k, node);
  }
  // Step 12.
  if (kind == N_INTRINSIC) {
    CheckSwapOperands(k, node);
    CheckSwapArrays(k, node);
  }
  // Step 13.
  if (kind == N_CALL || kind == N_INTRINSIC) CheckCVaBuiltins(k, node, kind);
  // Step 14.
  if (kind == N_PROC) {
    const int32_t e = ErrorsSoFar(k);
    CheckByrefDefinitionAgrees(k, node);
    CheckDefinitionModifiers(k, node);
    if (ErrorsSoFar(k) == e) CheckDefinitionAgainstDeclaration(k, node);
    CheckMemberOnlyOperator(k, node);
    CheckOperatorArity(k, node);
    CheckOperatorOverloadable(k, node);
  }
  // Step 15.
  if (kind == N_BINARY) CheckBinaryArrayOperands(k, node);
  // Step 16.
  if (kind == N_BINARY || kind == N_CALL || kind == N_AMBIGUOUS || kind == N_INTRINSIC || kind == N_VAR_ITEM)
    CheckValueOperands(k, node, kind);
  // Step 17: the per-node statement checks, for every kind.
  if (kind == N_INTRINSIC) {
    CheckPrintArrayArgs(k, node);
    CheckGraphicsTarget(k, node);
  }
  CheckStatement(k, node, kind, kind == N_PROC ? own.byrefResult : B, ctx.ownerType);
  if (kind == N_INTRINSIC) CheckEraseElementType(k, node, ctx.ownerType);
  // Step 18.
  if (kind == N_SELECT) CheckSelectCase(k, node);
  // Step 19.
  if (kind == N_VAR_ITEM) CheckMatch(k, node);
  // Step 20.
  if (kind == N_WITH) CheckWithTarget(k, node);
  if (kind == N_DEREF || kind == N_ADDROF) CheckDerefAddrOf(k, node, kind);
  // Step 21.
  if (kind == N_UNARY) {
    CheckNotOverPointer(k, node);
    CheckUnaryOperand(k, node);
  }
  if (kind == N_INDEX) CheckIndexTarget(k, node);
  if (kind == N_NEW) {
    CheckNewTarget(k, node);
    CheckEscape(k, node, R);
  }
  if (kind == N_DEREF) CheckProcPtrDeref(k, node);
  // Step 22.
  if (kind == N_AMBIGUOUS) {
    CheckProcPointerCompoundAssign(k, node);
    CheckUdtCompoundAssign(k, node);
    CheckPointerCompoundAssign(k, node);
    CheckStringCompoundAssign(k, node);
  }
}

// The context an N_PROC or N_WITH hands its children; every other node
// passes its own on.
WalkContext ChildContext(Checker& k, int32_t node, uint16_t kind, const WalkContext& ctx) {
  WalkContext c = ctx;
  if (kind == N_WITH) {
    c.withThis = IsThisIdent(k, NodeDeclRecord(k, node).a);
  } else if (kind == N_PROC) {
    c.resultType = ProcResultType(k, node);
    c.ownerType = OwnerTypeOfProc(k, node);
    c.byrefResult = (FlagsOf(k, node) & NF_BYREF) != 0;
    c.withThis = false;
    c.constMethod = ProcIsConst(k, node);
  }
  return c;
}

// Pushes the children of a node so that they are visited in order.
void PushChildren(Checker& k, std::vector<WalkEntry>& stack, int32_t node, uint16_t kind, const WalkContext& c) {
  const size_t mark = stack.size();
  auto push = [&](int32_t child) {
    if (child > 0) stack.push_back(WalkEntry{child, c, false, 0, 0, 0});
  };
  const uint8_t cls = NodeKindClass(kind);
  if (kind == N_TYPEREF) return;
  if (cls == 0) {
    switch (kind) {
      case N_STRCAT:
      case N_CALL:
      case N_INDEX:
      case N_PAREN:
      case N_TUPLE:
      case N_INITIALIZER:
        push(ListHead(k, node));
        for (int32_t i = 0; i < ListCount(k, node); ++i) push(ListItem(k, node, i));
        break;
      case N_NEW:
        for (int32_t i = 0; i < ListCount(k, node); ++i) push(ListItem(k, node, i));
        break;
      case N_UNARY:
      case N_DEREF:
      case N_ADDROF: push(NodeUnaryOperand(k, node)); break;
      case N_BINARY:
        push(NodeBinaryLeft(k, node));
        push(NodeBinaryRight(k, node));
        break;
      case N_MEMBER: push(NodeBinaryLeft(k, node)); break;
      default: break;
    }
  } else if (kind == N_BLOCK || kind == N_MODULE) {
    for (int32_t i = 0; i < ListCount(k, node); ++i) push(ListItem(k, node, i));
  } else {
    const DeclRecord& d = NodeDeclRecord(k, node);
    push(d.a);
    push(d.b);
    push(d.c);
    if (kind == N_VAR_ITEM) push(NodeAttachment(*k.tree, node));
    for (int32_t i = 0; i < d.count; ++i) push(DeclItem(k, d, i));
  }
  // Pushed in order; reversed so that the first child is on top.
  std::reverse(stack.begin() + static_cast<std::ptrdiff_t>(mark), stack.end());
}

}  // namespace

int32_t ProcResultType(Checker& k, int32_t procNode) {
  const DeclRecord& d = NodeDeclRecord(k, procNode);
  if (d.a != 0) return TypeOfNode(k, d.a);
  // A procedure symbol's type is its result type (0 for a sub).
  const int32_t result = SymTypeOf(k, SymOf(k, procNode));
  if (TypeKindAt(k, Unqual(k, result)) == kTkProc || BuiltinOf(k, result) == kTyVoid) return 0;
  return result;
}

void CheckWalk(Checker& k, int32_t root, int32_t ownerType, bool byrefResult, bool constMethod, bool withThis,
               int32_t resultType) {
  if (root == 0) return;
  std::vector<WalkEntry> stack;
  stack.push_back(WalkEntry{root, WalkContext{ownerType, byrefResult, constMethod, withThis, resultType}, false, 0, 0, 0});
  // A damaged tree whose links form a cycle must end the walk, not hang it.
  int64_t budget = 8 * static_cast<int64_t>(NodeCount(*k.tree)) + 64;
  int32_t currentScope = CurrentDiagScope(*k.sink);
  while (!stack.empty()) {
    const WalkEntry e = stack.back();
    stack.pop_back();
    if (e.restore) {
      k.currentProc = e.savedProc;
      k.currentScope = e.savedScope;
      if (e.poppedScope > 0) {
        DiagPopScope(*k.sink, e.poppedScope);
        currentScope = CurrentDiagScope(*k.sink);
      }
      continue;
    }
    if (DiagLimitReached(*k.sink) || --budget < 0) break;
    const int32_t node = e.node;
    if (!IsNode(k, node)) continue;
    const uint16_t kind = KindOf(k, node);
    const bool statement = IsStatementOrDecl(kind);
    const int32_t savedProc = k.currentProc, savedScope = k.currentScope;
    if (statement && NodeScope(*k.nodeInfo, node) != 0) k.currentScope = NodeScope(*k.nodeInfo, node);
    // Code of a generic instance reports inside its instantiation scope.
    int32_t pushed = 0;
    if (statement) {
      const int32_t instance = NodeInstance(*k.nodeInfo, node);
      if (instance > 0 && instance != currentScope) {
        DiagPushScope(*k.sink, instance);
        pushed = instance;
        currentScope = instance;
      }
    }
    if (kind == N_PROC) k.currentProc = node;
    const WalkContext own = ChildContext(k, node, kind, e.ctx);
    ApplyRules(k, node, kind, e.ctx, own);
    if (statement) stack.push_back(WalkEntry{0, {}, true, savedProc, savedScope, pushed});
    PushChildren(k, stack, node, kind, own);
  }
  // An early stop leaves pushed scopes behind: take them off.
  while (!stack.empty()) {
    const WalkEntry e = stack.back();
    stack.pop_back();
    if (!e.restore) continue;
    k.currentProc = e.savedProc;
    k.currentScope = e.savedScope;
    if (e.poppedScope > 0) DiagPopScope(*k.sink, e.poppedScope);
  }
}

void CheckInstanceBodies(Checker&) {
  // Generic instances join the unit's own statement list when they are
  // made, so the walk from the root reaches them, inside their scopes.
}

}  // namespace vexa
