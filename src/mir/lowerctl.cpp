// Control flow: IF, DO, FOR, EXIT and CONTINUE, and END. Each loop pushes
// its exit and continue targets with the scope depth at its entry, so EXIT
// and CONTINUE run the cleanups of the scopes they leave.
#include <algorithm>
#include <string>
#include <vector>

#include "src/base/types.h"
#include "src/lexer/tokens.h"
#include "src/mir/lowerer.h"
#include "src/mir/lowererror.h"
#include "src/mir/lowerslice.h"
#include "src/mir/lowerustr.h"
#include "src/mir/lowerobj.h"
#include "src/parse/ast.h"
#include "src/parse/parser.h"
#include "symbols/constants/const_eval.h"
#include "symbols/constants/const_value.h"
#include "symbols/types/conversion_costs.h"
#include "symbols/tables/node_info.h"
#include "symbols/rtl/rtl_ids.h"

namespace vexa {

namespace {

// The branch condition of a loop or IF (taken when not zero); a condition
// that is not lowered is a skip site and branches as false.
MirValue BranchCondition(Lowerer& l, int32_t node, int32_t site) {
  MirValue c = LowerCondition(l, node);
  if (c.kind == kMirValNone) {
    NoteSkipSite(l, "src/mir/lowerctl", site);
    return EmitZeroConst(l, kMirI8);
  }
  // A pointer or an aggregate is no branch value; compare it with zero.
  return c.type == kMirPtr || c.type == kMirAgg ? ToBool(l, c) : c;
}

// The body of `loop` (0 for none) ends its pass on the loop's closing
// line: what ends the body's locals is written there, as the step is.
void LowerScopedBody(Lowerer& l, int32_t body, int32_t loop = 0) {
  OpenScope(l, body);
  LowerBody(l, body);
  if (loop) PinLoopEndLine(l, loop);
  CloseScope(l);
}

}  // namespace

void PushLoop(Lowerer& l, int32_t exit, int32_t cont, int32_t keyword) {
  l.exitTargets.push_back(exit);
  l.continueTargets.push_back(cont);
  l.loopDepths.push_back(static_cast<int32_t>(l.scopeHeights.size()));
  l.loopKeywords.push_back(keyword);
}

void PopLoop(Lowerer& l) {
  l.exitTargets.pop_back();
  l.continueTargets.pop_back();
  l.loopDepths.pop_back();
  l.loopKeywords.pop_back();
}

void LowerIf(Lowerer& l, int32_t stmt) {
  const DeclRecord d = DeclOfNode(*l.tree, stmt);
  const ListHeader branches = ListOfNode(*l.tree, d.b);
  if (branches.count <= 0) {
    NoteSkipSite(l, "src/mir/lowerctl", 1314);
    return;
  }
  if (!BlockOpen(l)) return;
  // The join first, then a then/else pair per branch: the numbers of the
  // blocks follow this order, which the MIR listing shows.
  const int32_t join = NewBlock(l, "if.join");
  for (int32_t i = 0; i < branches.count; ++i) {
    const int32_t branch = ChildAt(l, branches.start + i);
    if (KindOf(l, branch) != N_IF_BRANCH) continue;
    const DeclRecord br = DeclOfNode(*l.tree, branch);
    const int32_t then = NewBlock(l, "if.then");
    const int32_t otherwise = NewBlock(l, "if.else");
    // An ELSEIF's condition is no statement of its own: a fault in it names
    // its line, not the IF's, and a debugger steps onto that line to test it.
    const int32_t ifLine = StatementLine(l);
    if (i > 0) {
      const int32_t at = static_cast<int32_t>(NodeOffsetAt(*l.tree, br.a));
      if (const int32_t line = LineInFunction(l, at)) PinStatementLine(l, line);
      EmitPlaceAt(l, at);
    }
    MirValue c = BranchCondition(l, br.a, 1370);
    PinStatementLine(l, ifLine);
    if (BlockOpen(l)) SetTerminator(l, kMirTermCondBr, then, otherwise, c);
    l.block = then;
    LowerScopedBody(l, br.b);
    if (BlockOpen(l)) EmitBranch(l, join);
    l.block = otherwise;
  }
  if (d.c) LowerScopedBody(l, d.c);
  if (BlockOpen(l)) EmitBranch(l, join);
  l.block = join;
}

namespace {

// The type a CASE value of another integer type is compared in, 0 for the
// selector's own: a constant that fits the selector, or a value of the same
// signedness and no wider, compares at the selector's width; anything else
// at the width of selector + value, so that 300 never equals a byte.
int32_t SelectCompareType(Lowerer& l, int32_t selType, int32_t valueType, int32_t value) {
  if (!selType || !valueType || IsBoolType(l, selType) || IsBoolType(l, valueType)) return 0;
  const MirType c = LowerMirType(l, selType), d = LowerMirType(l, valueType);
  if (!IsIntMirType(c) || !IsIntMirType(d)) return 0;
  const bool selUnsigned = IsUnsignedType(l, selType);
  if (selUnsigned == IsUnsignedType(l, valueType)) {
    if (MirTypeBits(c) >= MirTypeBits(d)) return 0;
    const int32_t scope = NodeScope(*l.info, value) ? NodeScope(*l.info, value) : l.rootScope;
    const ConstValue k = EvalIntConstNode(ConstInputOf(l), value, scope, 0);
    const int32_t bits = MirTypeBits(c);
    if (k.ok && bits < 64) {
      const int64_t e = static_cast<int64_t>(ConstToInt128(k).lo);
      const int64_t span = int64_t{1} << bits;
      if (selUnsigned ? e >= 0 && e < span : e >= -(span / 2) && e < span / 2) return 0;
    }
  }
  const int32_t f = LowerBinaryResultType(l, TK_PLUS, selType, valueType);
  return f && IsIntMirType(LowerMirType(l, f)) ? f : 0;
}

// One comparison of a SELECT CASE: the selector (its copy in `slot`) against
// a value by the operator, as an i8 truth value (1 or 0).
MirValue CaseCompare(Lowerer& l, int32_t slot, int32_t selType, bool isString, uint16_t op, int32_t value) {
  // A selector copied as a ustring is compared as UTF-16 text.
  if (isString && IsUStringType(l, l.fn->slots[static_cast<size_t>(slot)].langType))
    return CompareUStringWith(l, MirSlotValue(slot), op, value);
  if (isString) {
    RtlArgList args;
    PushArg(args, MirSlotValue(slot));
    if (!PushStringArg(l, args, value)) return ZeroResult();
    MirValue r = EmitRtlCall(l, kRtlStrCompare, args);
    return EmitBinary(l, MirBinaryOpcode(op, kMirI32, false), kMirI8, r, EmitZeroConst(l, kMirI32));
  }
  const MirType held = l.fn->slots[static_cast<size_t>(slot)].type;
  const int32_t valueType = StripByref(l, TypeOfNode(l, value));
  MirType mt = held;
  bool isUnsigned = held == kMirPtr || IsUnsignedType(l, selType);
  const int32_t common = SelectCompareType(l, selType, valueType, value);
  if (common) {
    mt = LowerMirType(l, common);
    isUnsigned = IsUnsignedType(l, common);
  }
  MirValue v = ConvertValueForTypes(l, LowerExpr(l, value), mt, valueType, common ? common : selType);
  if (v.kind == kMirValNone) return ZeroResult();
  // A truth value may be held as -1 (a TRUE) or 1 (a converted number);
  // the selector's copy is 0 or 1, so the value is made so too.
  if (IsBoolType(l, selType)) v = ConvertValue(l, ToBool(l, v), mt, true, true);
  MirValue sel = EmitLoad(l, MirSlotValue(slot), held, 0);
  if (common) sel = ConvertValueForTypes(l, sel, mt, selType, common);
  return EmitBinary(l, MirBinaryOpcode(op, mt, isUnsigned), kMirI8, sel, v);
}

MirValue CaseItemTest(Lowerer& l, int32_t slot, int32_t selType, bool isString, int32_t item) {
  if (KindOf(l, item) != N_CASE_RANGE) return CaseCompare(l, slot, selType, isString, TK_EQ, item);
  const DeclRecord r = DeclOfNode(*l.tree, item);
  if (r.op != 0) return CaseCompare(l, slot, selType, isString, r.op, r.a);
  MirValue low = CaseCompare(l, slot, selType, isString, TK_GE, r.a);
  MirValue high = CaseCompare(l, slot, selType, isString, TK_LE, r.b);
  return EmitBinary(l, kMirOpAnd, kMirI8, low, high);
}

// A CASE item's test as a truth value. What the item's values made ends
// before the branch, as a condition's does: the body may leave by RETURN
// or GOTO, and a later item is tried from here too.
MirValue CaseItemCondition(Lowerer& l, int32_t slot, int32_t selType, bool isString, int32_t item) {
  const int32_t objects = static_cast<int32_t>(l.tempObjects.size());
  const int32_t strings = static_cast<int32_t>(l.tempStrings.size());
  const MirValue v = CaseItemTest(l, slot, selType, isString, item);
  ReleaseTempObjects(l, objects);
  ReleaseTempStrings(l, strings);
  return v;
}

}  // namespace

void LowerSelect(Lowerer& l, int32_t stmt) {
  const DeclRecord d = DeclOfNode(*l.tree, stmt);
  const int32_t selType = StripByref(l, TypeOfNode(l, d.a));
  // Wide selectors are compared as UTF-16 text too.
  int32_t wideLength = 0;
  const int32_t textKind = StringKindOfType(l, selType, wideLength);
  const int32_t sliceKind = SliceKindOfType(l, selType);
  const bool wide = IsUStringKindType(l, selType) || textKind == 2 || sliceKind == 2;
  // Fixed-length texts, zstring buffers and string slices select as text.
  const bool isString = IsStringType(l, selType) || wide || textKind >= 0 || sliceKind != 0;
  const MirType mt = LowerMirType(l, selType);
  // A pointer is compared as the address it holds.
  if (!isString && !IsIntMirType(mt) && !IsFloatMirType(mt) && mt != kMirPtr) {
    NoteUnloweredStatement(l, stmt);
    return;
  }
  // The selector is evaluated once, into a slot of its own. A string copy
  // belongs to the statement's scope, so that leaving the statement by
  // RETURN or GOTO releases it too.
  int32_t slot = -1;
  if (isString) {
    slot = NewStringTemp(l);
    ZeroStringDescriptor(l, MirSlotValue(slot));
    OpenScope(l, stmt);
    const int32_t stringType = BuiltinType(wide ? kTyUstring : kTyString);
    l.fn->slots[static_cast<size_t>(slot)].langType = stringType;
    PushScopeCleanup(l, kCleanupDestroyValue, slot, stringType);
    const bool stored = wide ? AssignUStringToAddress(l, MirSlotValue(slot), d.a, false)
                             : AssignStringToAddress(l, MirSlotValue(slot), 0, d.a);
    if (!stored) {
      NoteSkipSite(l, "src/mir/lowerctl", 500);
      CloseScope(l);
      return;
    }
  } else {
    MirValue v = LowerExpr(l, d.a);
    if (v.kind == kMirValNone) {
      NoteSkipSite(l, "src/mir/lowerctl", 500);
      return;
    }
    slot = NewTempSlot(l, mt, MirTypeByteSize(mt));
    // A truth-value selector is kept as 0 or 1, whichever nonzero it held,
    // so that SELECT CASE TRUE matches a CASE whose comparison holds.
    if (IsBoolType(l, selType)) v = ToBool(l, v);
    EmitStore(l, MirSlotValue(slot), ConvertValue(l, v, mt, IsUnsignedType(l, selType), IsUnsignedType(l, selType)));
  }
  // The selector is held in its slot: what computing it made ends here,
  // before any CASE body can leave the statement.
  ReleaseTempObjects(l, l.markObjects);
  ReleaseTempStrings(l, l.markStrings);
  // The join first (EXIT SELECT leaves to it), then per CASE its body and
  // the block its tests fail to: the numbers of the blocks follow this order.
  const int32_t join = NewBlock(l, "sel.join");
  PushLoop(l, join, -1, KW_SELECT);
  if (isString || !LowerSelectSwitch(l, stmt, slot, selType, join)) {
    const ListHeader cases = ListOfNode(*l.tree, d.b);
    for (int32_t i = 0; i < cases.count && BlockOpen(l); ++i) {
      const DeclRecord c = DeclOfNode(*l.tree, ChildAt(l, cases.start + i));
      const int32_t body = NewBlock(l, "sel.body");
      const int32_t next = NewBlock(l, "sel.next");
      // The values are tried in turn; the first that matches wins. A fault
      // in one names the CASE line, not the SELECT's, and a debugger steps
      // onto that line to test them.
      const int32_t selectLine = StatementLine(l);
      if (c.count > 0) {
        const int32_t at = static_cast<int32_t>(NodeOffsetAt(*l.tree, ChildAt(l, c.start)));
        if (const int32_t line = LineInFunction(l, at)) PinStatementLine(l, line);
        EmitPlaceAt(l, at);
      }
      for (int32_t k = 0; k < c.count && BlockOpen(l); ++k) {
        const int32_t fail = k + 1 < c.count ? NewBlock(l, "sel.alt") : next;
        const MirValue one = CaseItemCondition(l, slot, selType, isString, ChildAt(l, c.start + k));
        if (one.kind == kMirValNone) {
          NoteSkipSite(l, "src/mir/lowerctl", 639);
          EmitBranch(l, fail);
        } else {
          SetTerminator(l, kMirTermCondBr, body, fail, one);
        }
        l.block = fail;
      }
      if (c.count == 0) EmitBranch(l, body);
      PinStatementLine(l, selectLine);
      const int32_t resume = l.block;
      l.block = body;
      LowerScopedBody(l, c.b);
      EmitBranch(l, join);
      l.block = resume;
    }
    if (d.c && BlockOpen(l)) LowerScopedBody(l, d.c);
  }
  EmitBranch(l, join);
  PopLoop(l);
  l.block = join;
  if (isString) CloseScope(l);
}

void LowerDo(Lowerer& l, int32_t stmt) {
  const DeclRecord d = DeclOfNode(*l.tree, stmt);
  const uint16_t flags = NodeFlagsAt(*l.tree, stmt);
  const bool post = (flags & NF_POST) != 0;
  // With both conditions NF_UNTIL belongs to the LOOP one and NF_DO_PRE_UNTIL
  // to the DO one; with one condition NF_UNTIL says it is an UNTIL.
  const bool preUntil = d.a && d.c ? (flags & NF_DO_PRE_UNTIL) != 0 : !post && (flags & NF_UNTIL) != 0;
  const bool postUntil = d.c ? (flags & NF_UNTIL) != 0 : false;
  // The one condition of a loop is tested in "do.head", which a loop with
  // the test at LOOP enters only after its first pass; CONTINUE goes there
  // either way. A loop with both conditions tests the LOOP one in a block
  // of its own, "do.cond", made last.
  const int32_t head = NewBlock(l, "do.head");
  const int32_t body = NewBlock(l, "do.body");
  const int32_t exit = NewBlock(l, "do.exit");
  const bool both = d.a && d.c;
  const int32_t tail = both ? NewBlock(l, "do.cond") : head;
  EmitBranch(l, d.c && !d.a ? body : head);
  l.block = head;
  // A test that runs again after each pass names its own line when it
  // faults, not the line of the body's last statement.
  const int32_t doOffset = static_cast<int32_t>(NodeOffsetAt(*l.tree, stmt));
  if (d.a) {
    EmitPlaceAt(l, doOffset);
    MirValue c = BranchCondition(l, d.a, 110);
    SetTerminator(l, kMirTermCondBr, preUntil ? exit : body, preUntil ? body : exit, c);
  } else if (!d.c) {
    EmitBranch(l, body);
  }
  // The test at LOOP, and the jump back of a loop without one, are the
  // LOOP line's.
  const int32_t doLine = StatementLine(l);
  if (d.c && !d.a) {
    PinLoopEndLine(l, stmt);
    EmitPlaceAt(l, LoopEndOffset(l, stmt));
    MirValue c = BranchCondition(l, d.c, 120);
    SetTerminator(l, kMirTermCondBr, postUntil ? exit : body, postUntil ? body : exit, c);
    PinStatementLine(l, doLine);
  }
  l.block = body;
  PushLoop(l, exit, tail, KW_DO);
  LowerScopedBody(l, d.b, stmt);
  PopLoop(l);
  // A loop with no test at all writes nothing on its LOOP line but the jump
  // back, which is then that line's: each pass stops there, as other loops
  // stop on their test, and a breakpoint on LOOP stays where it was put.
  if (!d.a && !d.c) EmitBranchOnLine(l, tail, LoopEndLine(l, stmt));
  else EmitBranch(l, tail);
  if (both) {
    l.block = tail;
    EmitPlaceAt(l, LoopEndOffset(l, stmt));
    MirValue c = BranchCondition(l, d.c, 120);
    SetTerminator(l, kMirTermCondBr, postUntil ? exit : head, postUntil ? head : exit, c);
  }
  l.block = exit;
}

namespace {

// FOR over a counter of a user type: the type's operators "for", "step" and
// "next" drive the loop, and "next" decides before the first pass too. A
// counter declared by the FOR is built from the start value and ended when
// the loop is left; a variable declared before it already owns a value, so
// the start value is assigned to it and the variable's own scope ends it.
// The end and the step values are copies made once and ended with the loop.
bool LowerUdtFor(Lowerer& l, int32_t stmt, int32_t startNode, int32_t endNode, int32_t stepNode, int32_t type) {
  const DeclRecord d = DeclOfNode(*l.tree, stmt);
  const int32_t t = TypeUnqualified(*l.types, type);
  const int32_t args = stepNode ? 1 : 0;
  const int32_t opFor = SelectOverloadByArity(l, FindMemberProc(l, t, "for"), args);
  const int32_t opStep = SelectOverloadByArity(l, FindMemberProc(l, t, "step"), args);
  const int32_t opNext = SelectOverloadByArity(l, FindMemberProc(l, t, "next"), args + 1);
  if (!opFor || !opStep || !opNext || TypeSize(l, t) <= 0) return false;
  const int32_t nextFn = DeclareCallee(l, opNext);
  if (nextFn < 0 || !IsIntMirType(l.module->functions[static_cast<size_t>(nextFn)]->retType)) return false;
  const MirValue counter = LowerAddress(l, d.a);
  if (counter.kind == kMirValNone) return false;
  const bool ends = TypeNeedsDestructor(l, t);
  const int32_t ownSlot = d.c && ends ? SlotOfLocal(l, NodeSymbol(*l.info, d.a)) : -1;
  const int32_t mark = static_cast<int32_t>(l.tempObjects.size());
  const bool started = d.c && (!ends || ownSlot >= 0) ? ConstructFromExpr(l, counter, t, startNode)
                                                       : LowerObjectAssign(l, d.a, startNode);
  ReleaseTempObjects(l, mark);
  if (!started) return false;
  OpenScope(l, stmt);
  if (ownSlot >= 0) PushScopeCleanup(l, kCleanupDestroyValue, ownSlot, t);
  // Each copy is registered once built, so that a failure leaves nothing
  // half made behind.
  auto copyOf = [&](int32_t node) {
    const int32_t slot = NewObjectTemp(l, t);
    if (slot < 0 || !ConstructFromExpr(l, MirSlotValue(slot), t, node)) return -1;
    ReleaseTempObjects(l, mark);
    if (ends) PushScopeCleanup(l, kCleanupDestroyValue, slot, t);
    return slot;
  };
  const int32_t endSlot = copyOf(endNode);
  const int32_t stepSlot = stepNode && endSlot >= 0 ? copyOf(stepNode) : -1;
  if (endSlot < 0 || (stepNode && stepSlot < 0)) {
    CloseScope(l);
    return false;
  }
  // The loop holds its own copies: the strings made for them end before
  // the body, which may leave by RETURN or GOTO.
  ReleaseTempStrings(l, l.markStrings);
  const MirValue extra[2] = {MirSlotValue(endSlot), stepSlot >= 0 ? MirSlotValue(stepSlot) : ZeroResult()};
  EmitMethodCall(l, opFor, LowerAddress(l, d.a), extra + 1, args);
  const int32_t body = NewBlock(l, "for.body");
  const int32_t step = NewBlock(l, "for.step");
  const int32_t test = NewBlock(l, "for.test");
  const int32_t exit = NewBlock(l, "for.exit");
  EmitBranch(l, test);
  l.block = body;
  // The step is the NEXT line's; the test, which the first pass meets too,
  // stays the FOR line's.
  const int32_t forLine = StatementLine(l);
  PushLoop(l, exit, step, KW_FOR);
  LowerScopedBody(l, d.b, stmt);
  PopLoop(l);
  EmitBranch(l, step);
  l.block = step;
  EmitMethodCall(l, opStep, LowerAddress(l, d.a), extra + 1, args);
  EmitBranch(l, test);
  PinStatementLine(l, forLine);
  l.block = test;
  const MirValue more = EmitMethodCall(l, opNext, LowerAddress(l, d.a), extra, args + 1);
  if (more.kind != kMirValNone) SetTerminator(l, kMirTermCondBr, body, exit, ToBool(l, more));
  l.block = exit;
  CloseScope(l);
  return more.kind != kMirValNone;
}

// What the step of an integer FOR knows about its counter and its step,
// and the blocks it ends in.
struct IntegerForStep {
  MirType type = kMirVoid;
  int32_t varType = 0;
  bool isUnsigned = false;
  int8_t direction = 1;  // 1 up, -1 down, 0 decided at run time by the step's sign
  bool unit = false;     // a step of 1 in the loop's direction
  int64_t noWrap = 0;    // the add flags that the step which goes on may carry
  bool wideTest = false;  // a step other than 1 of a signed counter of 32 bits or less, tested in 64
  bool keepsLast = true;  // the step that leaves the loop is stored: the counter is read after it
  int32_t more = -1;     // steps and goes on with the body
  int32_t last = -1;     // steps and leaves the loop
  int32_t room[2] = {-1, -1};  // tests the room left for the step, up and down
  int32_t stepUp = -1, stepDown = -1;  // for a step whose sign is read
};

// The step's facts of an integer FOR with its counter's type `vt`: `step`
// is the step's value (1 when there is none), `folded` whether that value
// is known; the blocks of the step are made here, after the loop's own.
IntegerForStep IntegerForStepOf(Lowerer& l, MirType vt, int32_t varType, bool isUnsigned, bool runtimeSign,
                                bool down, bool folded, int64_t step) {
  IntegerForStep f;
  f.type = vt;
  f.varType = varType;
  f.isUnsigned = isUnsigned;
  f.direction = static_cast<int8_t>(runtimeSign ? 0 : down ? -1 : 1);
  // The step's value in the counter's type.
  const int32_t bits = static_cast<int32_t>(MirTypeByteSize(vt)) * 8;
  const int64_t known = bits >= 64 ? step : (step << (64 - bits)) >> (64 - bits);
  f.unit = folded && known == f.direction;
  // An unsigned counter counting up adds within the end, never past its
  // top; a signed one adds within the end where the step's sign in its
  // type is the loop's direction: a known step of that sign, or a step
  // whose sign the loop reads at run time.
  const bool signedWithinEnd = !isUnsigned && (runtimeSign || (folded && (known < 0) == down));
  if (isUnsigned && f.direction > 0) f.noWrap = kMirAddNoUnsignedWrap;
  if (signedWithinEnd) f.noWrap = kMirAddNoSignedWrap;
  // There too the step of a counter of 32 bits or less may be tested in 64.
  f.wideTest = !f.unit && signedWithinEnd && bits <= 32;
  f.more = NewBlock(l, "for.more");
  f.last = NewBlock(l, "for.last");
  if (runtimeSign) {
    f.stepUp = NewBlock(l, "for.stepup");
    f.stepDown = NewBlock(l, "for.stepdown");
  }
  if (!f.unit && !f.wideTest && f.direction >= 0) f.room[0] = NewBlock(l, "for.room");
  if (!f.unit && !f.wideTest && f.direction <= 0) f.room[1] = NewBlock(l, "for.room");
  return f;
}

// The step of an integer FOR. The counter is tested against the end before
// it is stepped: the loop goes on only when one more step stays within the
// end, so the step that goes on cannot wrap and its add says so to the
// optimiser, which then sees a plain counted loop. The step that ends the
// loop still leaves the counter one step beyond the end, wrapping at the
// type's edge as the add always did, so a loop up to the type's top ends;
// a counter nothing reads after the loop is left as it is (keepsLast).
// The counter is read again here, so an assignment to it in the body
// counts, and a counter the body moved past the end ends the loop.
void LowerIntegerForStep(Lowerer& l, int32_t counter, int32_t endNode, int32_t endSlot, int32_t stepSlot,
                         int32_t signSlot, int32_t body, int32_t exit, const IntegerForStep& f) {
  const MirType vt = f.type;
  MirValue value = EmitLoad(l, LowerAddress(l, counter), vt, 0);
  MirValue limit = endSlot < 0 ? ConvertValueForTypes(l, LowerExpr(l, endNode), vt, TypeOfNode(l, endNode), f.varType)
                               : EmitLoad(l, MirSlotValue(endSlot), vt, 0);
  MirValue inc = stepSlot >= 0 ? EmitLoad(l, MirSlotValue(stepSlot), vt, 0) : EmitConst(l, 1, vt);
  // Whether one more step up or down stays within the end: the counter is
  // short of the end by at least the step's size (the difference and the
  // size taken as unsigned, which holds them whole at any width). A step of
  // 1 needs only the counter short of the end.
  auto within = [&](bool up) {
    if (f.wideTest) {
      // The counter, the step and the end of a signed counter of 32 bits
      // or less fit 64 bits, where the counter's next value is exact: one
      // comparison of it with the end says the same as the two below.
      auto wide = [&](MirValue v) { return EmitUnary(l, kMirOpSExt, kMirI64, v); };
      const MirValue next = EmitBinary(l, kMirOpAdd, kMirI64, wide(value), wide(inc));
      const MirOpcode within = up ? kMirOpICmpSle : kMirOpICmpSge;
      SetTerminator(l, kMirTermCondBr, f.more, f.last, EmitBinary(l, within, kMirI8, next, wide(limit)));
      return;
    }
    const MirOpcode short_ = MirBinaryOpcode(up ? (f.unit ? TK_LT : TK_LE) : (f.unit ? TK_GT : TK_GE), vt,
                                             f.isUnsigned);
    MirValue ok = EmitBinary(l, short_, kMirI8, value, limit);
    if (f.unit) {
      SetTerminator(l, kMirTermCondBr, f.more, f.last, ok);
      return;
    }
    const int32_t room = f.room[up ? 0 : 1];
    SetTerminator(l, kMirTermCondBr, room, f.last, ok);
    l.block = room;
    MirValue gap = up ? EmitBinary(l, kMirOpSub, vt, limit, value) : EmitBinary(l, kMirOpSub, vt, value, limit);
    MirValue size = up ? inc : EmitUnary(l, kMirOpNeg, vt, inc);
    SetTerminator(l, kMirTermCondBr, f.more, f.last, EmitBinary(l, kMirOpICmpUge, kMirI8, gap, size));
  };
  if (f.direction != 0) {
    within(f.direction > 0);
  } else {
    // The step's sign was decided once, before the loop, as the head uses it.
    SetTerminator(l, kMirTermCondBr, f.stepUp, f.stepDown, EmitLoad(l, MirSlotValue(signSlot), kMirI8, 0));
    l.block = f.stepUp;
    within(true);
    l.block = f.stepDown;
    within(false);
  }
  l.block = f.more;
  MirInst add = MirMakeInst(kMirOpAdd, vt, 0, value, inc);
  add.imm = f.noWrap;
  EmitStore(l, LowerAddress(l, counter), EmitInst(l, add));
  EmitBranch(l, body);
  l.block = f.last;
  if (f.keepsLast) EmitStore(l, LowerAddress(l, counter), EmitBinary(l, kMirOpAdd, vt, value, inc));
  EmitBranch(l, exit);
}

// Whether the FOR keeps its end `e` as it was before the narrowing to its
// counter's type `vt`, to tell the optimiser how the counter stands to it:
// a signed counter that counts up with a known step and an integer end
// wider than the counter, as in FOR i AS LONG = 1 TO len(s).
bool KeepsWideEnd(Lowerer& l, MirValue e, int32_t endNode, MirType vt, bool isUnsigned, bool notUp) {
  return IsIntMirType(vt) && !isUnsigned && !notUp && e.kind != kMirValNone && IsIntMirType(e.type) &&
         MirTypeByteSize(e.type) > MirTypeByteSize(vt) && MirTypeByteSize(e.type) <= 8 &&
         !IsBoolType(l, TypeOfNode(l, endNode));
}

// At the top of the body of such a loop the counter c is at most the
// narrowed end, so that, the end E being wide, E < 0 or c <= E (a
// non-negative E is at least its own low bits when they are non-negative,
// and a negative narrowed end leaves c negative). That is written as a
// branch whose other side cannot be reached, which LLVM takes for a fact:
// with it, it sees that 1 <= i <= len(s) holds in FOR i AS LONG = 1 TO
// len(s) and drops asc's and mid's checks of i. The body is entered only
// from the loop's head and its step (a label in it has a block of its own),
// and both test the counter against the end first.
void StateCounterWithinWideEnd(Lowerer& l, MirValue counter, MirType vt, int32_t wideEndSlot, MirType wt) {
  const MirValue c = EmitUnary(l, kMirOpSExt, wt, EmitLoad(l, counter, vt, 0));
  const MirValue e = EmitLoad(l, MirSlotValue(wideEndSlot), wt, 0);
  const MirValue negative = EmitBinary(l, kMirOpICmpSlt, kMirI8, e, EmitConst(l, 0, wt));
  const MirValue within = EmitBinary(l, kMirOpICmpSle, kMirI8, c, e);
  const int32_t on = NewBlock(l, "for.within");
  const int32_t never = NewBlock(l, "for.never");
  SetTerminator(l, kMirTermCondBr, on, never, EmitBinary(l, kMirOpOr, kMirI8, negative, within));
  l.block = never;
  SetTerminator(l, kMirTermUnreachable, -1, -1, ZeroResult());
  l.block = on;
}

// Whether anything may read the counter of FOR `stmt` once the loop has
// ended. A counter the FOR declares is out of sight after NEXT, so only a
// jump into the body (a label in it) or an address or capture of it taken
// inside reaches it there. The loop's nodes are the ones the parser made
// between its counter and the FOR itself.
bool CounterReadAfterLoop(Lowerer& l, int32_t stmt, const DeclRecord& d) {
  if (!d.c || HoldsLabel(l, stmt) || d.a <= 0 || d.a >= stmt) return true;
  for (int32_t n = d.a + 1; n < stmt; ++n) {
    const uint16_t kind = KindOf(l, n);
    if (kind == N_ADDROF || kind == N_CLOSURE || kind == N_LABEL || kind == N_ASM) return true;
  }
  return false;
}

}  // namespace

void LowerFor(Lowerer& l, int32_t stmt) {
  const DeclRecord d = DeclOfNode(*l.tree, stmt);
  if (KindOf(l, d.a) == N_TUPLE || d.count < 2) {
    NoteUnloweredStatement(l, stmt);
    return;
  }
  const int32_t startNode = ChildAt(l, d.start);
  const int32_t endNode = ChildAt(l, d.start + 1);
  const int32_t stepNode = d.count > 2 ? ChildAt(l, d.start + 2) : 0;
  const int32_t varType = StripByref(l, TypeOfNode(l, d.a));
  if (IsUdtType(l, varType)) {
    if (!LowerUdtFor(l, stmt, startNode, endNode, stepNode, varType)) NoteSkipSite(l, "src/mir/lowerctl", 334);
    return;
  }
  const MirType vt = LowerMirType(l, varType);
  if (!IsIntMirType(vt) && !IsFloatMirType(vt) && vt != kMirPtr) {
    NoteUnloweredStatement(l, stmt);
    return;
  }
  // A pointer counter steps by whole pointees; its step is an integer.
  const MirType stepType = vt == kMirPtr ? PointerIntType(l) : vt;
  // The direction of the loop: known from a constant step (an unsigned
  // one always counts up), else decided at run time by the step's sign.
  int64_t step = 1;
  double fstep = 1;
  bool runtimeSign = false;
  bool stepFolded = false;
  const bool stepUnsigned = stepNode && !IsFloatMirType(vt) && IsUnsignedType(l, TypeOfNode(l, stepNode));
  const int32_t scope = NodeScope(*l.info, stmt) ? NodeScope(*l.info, stmt) : l.rootScope;
  if (stepNode) {
    const ConstValue v = EvalIntConstNode(ConstInputOf(l), stepNode, scope, 0);
    if (v.ok) {
      const Int128 wide = ConstToInt128(v);
      step = static_cast<int64_t>(wide.lo);
      // A step beyond 64 bits (of a 128-bit counter) is only read.
      stepFolded = wide.hi == (step < 0 ? ~uint64_t{0} : 0);
      fstep = static_cast<double>(step);
    } else if (KindOf(l, stepNode) == N_FLOAT_LIT) {
      fstep = LiteralOfNode(*l.tree, stepNode).floatValue;
      step = fstep < 0 ? -1 : 1;
    } else {
      runtimeSign = !stepUnsigned;
    }
  }
  const bool down = !stepUnsigned && (IsFloatMirType(vt) ? fstep < 0 : step < 0);
  const bool isUnsigned = IsUnsignedType(l, varType);
  MirValue address = LowerAddress(l, d.a);
  MirValue first = ConvertValueForTypes(l, LowerExpr(l, startNode), vt, TypeOfNode(l, startNode), varType);
  // A constant end is written again in the head, and the step of 1 in the
  // step block, so a jump into the body finds the loop whole; any other end
  // or step is evaluated once, before the loop.
  const bool constEnd = !NoIntConstValue(l, endNode) && EvalIntConstNode(ConstInputOf(l), endNode, scope, 0).ok;
  MirValue last, inc, wideEnd;
  if (!constEnd) {
    const MirValue e = LowerExpr(l, endNode);
    last = ConvertValueForTypes(l, e, vt, TypeOfNode(l, endNode), varType);
    if (KeepsWideEnd(l, e, endNode, vt, isUnsigned, runtimeSign || down)) wideEnd = e;
  }
  if (stepNode && vt == kMirPtr)
    inc = ConvertValue(l, LowerExpr(l, stepNode), stepType, IsUnsignedType(l, TypeOfNode(l, stepNode)), false);
  else if (stepNode) inc = ConvertValueForTypes(l, LowerExpr(l, stepNode), vt, TypeOfNode(l, stepNode), varType);
  if (address.kind == kMirValNone || first.kind == kMirValNone || (!constEnd && last.kind == kMirValNone) ||
      (stepNode && inc.kind == kMirValNone)) {
    NoteSkipSite(l, "src/mir/lowerctl", 310);
    return;
  }
  const int32_t endSlot = constEnd ? -1 : NewTempSlot(l, vt, MirTypeByteSize(vt));
  if (!constEnd) EmitStore(l, MirSlotValue(endSlot), last);
  const int32_t wideEndSlot = wideEnd.kind == kMirValNone ? -1 : NewTempSlot(l, wideEnd.type, 8);
  if (wideEndSlot >= 0) EmitStore(l, MirSlotValue(wideEndSlot), wideEnd);
  const int32_t stepSlot = stepNode ? NewTempSlot(l, stepType, MirTypeByteSize(stepType)) : -1;
  if (stepNode) EmitStore(l, MirSlotValue(stepSlot), inc);
  int32_t signSlot = -1;
  if (runtimeSign) {
    // Whether the loop counts up, decided once from the step's sign.
    signSlot = NewTempSlot(l, kMirI8, 1);
    const MirOpcode ge = IsFloatMirType(vt) ? kMirOpFCmpGe : kMirOpICmpSge;
    EmitStore(l, MirSlotValue(signSlot),
              EmitBinary(l, ge, kMirI8, EmitLoad(l, MirSlotValue(stepSlot), stepType, 0), EmitZeroConst(l, stepType)));
  }
  EmitStore(l, address, first);
  // The start, the end and the step are held now: what computing them made
  // ends before the body, which may leave the loop by RETURN or GOTO.
  ReleaseTempObjects(l, l.markObjects);
  ReleaseTempStrings(l, l.markStrings);
  const int32_t head = NewBlock(l, "for.head");
  const int32_t body = NewBlock(l, "for.body");
  const int32_t next = NewBlock(l, "for.step");
  const int32_t exit = NewBlock(l, "for.exit");
  const int32_t up = runtimeSign ? NewBlock(l, "for.up") : -1;
  const int32_t downBlock = runtimeSign ? NewBlock(l, "for.down") : -1;
  IntegerForStep intStep = IsIntMirType(vt) ? IntegerForStepOf(l, vt, varType, isUnsigned, runtimeSign, down,
                                                                    !stepNode || stepFolded, step)
                                                 : IntegerForStep{};
  intStep.keepsLast = CounterReadAfterLoop(l, stmt, d);
  EmitBranch(l, head);
  l.block = head;
  MirValue now = EmitLoad(l, LowerAddress(l, d.a), vt, 0);
  MirValue limit = constEnd ? ConvertValueForTypes(l, LowerExpr(l, endNode), vt, TypeOfNode(l, endNode), varType)
                            : EmitLoad(l, MirSlotValue(endSlot), vt, 0);
  if (runtimeSign) {
    SetTerminator(l, kMirTermCondBr, up, downBlock, EmitLoad(l, MirSlotValue(signSlot), kMirI8, 0));
    for (const int32_t b : {up, downBlock}) {
      l.block = b;
      const MirOpcode cmp = MirBinaryOpcode(b == up ? TK_LE : TK_GE, vt, isUnsigned);
      SetTerminator(l, kMirTermCondBr, body, exit, EmitBinary(l, cmp, kMirI8, now, limit));
    }
  } else {
    const MirOpcode cmp = MirBinaryOpcode(down ? TK_GE : TK_LE, vt, isUnsigned);
    SetTerminator(l, kMirTermCondBr, body, exit, EmitBinary(l, cmp, kMirI8, now, limit));
  }
  l.block = body;
  if (wideEndSlot >= 0) StateCounterWithinWideEnd(l, LowerAddress(l, d.a), vt, wideEndSlot, wideEnd.type);
  PushLoop(l, exit, next, KW_FOR);
  // The step and the test after it are the NEXT line's.
  LowerScopedBody(l, d.b, stmt);
  PopLoop(l);
  EmitBranch(l, next);
  l.block = next;
  if (IsIntMirType(vt)) {
    LowerIntegerForStep(l, d.a, endNode, endSlot, stepNode ? stepSlot : -1, signSlot, body, exit, intStep);
    l.block = exit;
    return;
  }
  MirValue at = LowerAddress(l, d.a);
  MirValue value = EmitLoad(l, at, vt, 0);
  MirValue stepValue = stepNode ? EmitLoad(l, MirSlotValue(stepSlot), stepType, 0)
                              : IsFloatMirType(vt) ? EmitFloatConst(l, 1, vt)
                                                   : EmitConst(l, 1, stepType);
  if (vt == kMirPtr) {
    const int32_t pointee = TypeSize(l, TypeBaseOf(*l.types, varType));
    if (pointee > 1) stepValue = EmitBinary(l, kMirOpMul, stepType, stepValue, EmitConst(l, pointee, stepType));
    EmitStore(l, at, EmitBinary(l, kMirOpPtrAdd, kMirPtr, value, stepValue));
  } else {
    EmitStore(l, at, EmitBinary(l, kMirOpAdd, vt, value, stepValue));
  }
  EmitBranch(l, head);
  l.block = exit;
}

bool LowerExitContinue(Lowerer& l, int32_t stmt, bool isExit) {
  const DeclRecord d = DeclOfNode(*l.tree, stmt);
  const uint16_t keyword = d.op;
  if (keyword == KW_SUB || keyword == KW_FUNCTION || keyword == KW_CONSTRUCTOR || keyword == KW_DESTRUCTOR ||
      keyword == KW_OPERATOR || keyword == KW_PROPERTY) {
    if (!isExit || !l.fn) return false;
    if (LowerStringReturn(l, 0)) return true;
    if (l.resultInMemory && !ResultIsObject(l)) return false;
    // Where nothing holds a result for a function that returns one (the
    // module body's main, which the checker keeps EXIT SUB out of), a bare
    // return would be malformed: not lowered.
    if (l.resultVarSlot < 0 && (l.resultSlot < 0 || l.resultType == kMirVoid) && l.fn->retType != kMirVoid)
      return false;
    ReleaseTempObjects(l, l.markObjects);
    MirValue v = l.resultVarSlot >= 0 ? LoadResultVariable(l) : LoadResultSlot(l);
    EmitScopeCleanups(l, 0);
    SetTerminator(l, kMirTermRet, -1, -1, v);
    l.block = -1;
    return true;
  }
  int32_t wanted = d.declFlags > 0 ? static_cast<int32_t>(d.declFlags) : 1;
  for (size_t i = l.loopKeywords.size(); i-- > 0;) {
    const int32_t kw = l.loopKeywords[i];
    if (keyword != 0 && kw != keyword) continue;
    if (keyword == 0 && (kw == KW_SCOPE || kw == KW_SELECT)) continue;
    if (!isExit && l.continueTargets[i] < 0) continue;  // SCOPE and SELECT cannot be continued
    if (--wanted > 0) continue;
    int32_t target = isExit ? l.exitTargets[i] : l.continueTargets[i];
    if (target < 0) {
      if (!isExit || (kw != KW_SCOPE && kw != KW_SELECT)) return false;
      target = NewBlock(l, kw == KW_SELECT ? "select.exit" : "scope.exit");
      l.exitTargets[i] = target;
    }
    EmitScopeCleanups(l, l.loopDepths[i]);
    EmitBranch(l, target);
    l.block = -1;
    return true;
  }
  return false;
}

void LowerEnd(Lowerer& l, int32_t stmt) {
  const int32_t code = DeclOfNode(*l.tree, stmt).a;
  MirValue v = code ? LowerExpr(l, code) : EmitConst(l, 0, kMirI32);
  v = code ? ConvertValueForTypes(l, v, kMirI32, TypeOfNode(l, code), BuiltinType(kTyLong)) : v;
  if (v.kind == kMirValNone) {
    NoteSkipSite(l, "src/mir/lowerctl", 400);
    return;
  }
  RtlArgList args;
  PushValueArg(args, v);
  EmitRtlCall(l, kRtlEnd, args);
  SetTerminator(l, kMirTermUnreachable, -1, -1, ZeroResult());
  l.block = NewBlock(l, "end.after");
}

}  // namespace vexa

namespace vexa {

void ResetLabels(Lowerer& l) {
  l.labelNames.clear();
  l.labelBlocks.clear();
  l.labelLevels.clear();
  l.labelPathStart.clear();
  l.labelCleanupDepth.clear();
  l.labelPathPool.clear();
  l.labelPathStack.clear();
  l.labelHolders.clear();
}

namespace {

// The labels inside one statement, each with its path.
void DeclareLabelsOf(Lowerer& l, int32_t node, int32_t level);

// Visits a body that its construct lowers inside a scope of its own
// (opened with the body's node), keeping the path of such bodies.
void DeclareLabelsInBody(Lowerer& l, int32_t body, int32_t level) {
  l.labelPathStack.push_back(body);
  DeclareLabels(l, body, level + 1);
  l.labelPathStack.pop_back();
}

// The label's path: the scope nodes that enclose it, outermost first.
int32_t PathLength(const Lowerer& l, size_t index) { return l.labelLevels[index]; }

// How many of the open scopes below the body's own the label is also
// inside (the common start of the two paths).
int32_t CommonLevels(const Lowerer& l, size_t index) {
  const int32_t start = l.labelPathStart[index];
  const int32_t n = PathLength(l, index);
  const int32_t open = static_cast<int32_t>(l.scopeNodes.size()) - l.labelScopeBase;
  int32_t c = 0;
  while (c < n && c < open &&
         l.labelPathPool[static_cast<size_t>(start + c)] == l.scopeNodes[static_cast<size_t>(l.labelScopeBase + c)])
    ++c;
  return c;
}

}  // namespace

bool UnitHasLabels(Lowerer& l) {
  const int32_t count = NodeCount(*l.tree);
  for (; !l.memo.unitHasLabels && l.memo.labelScanNodes < count; ++l.memo.labelScanNodes)
    if (KindOf(l, l.memo.labelScanNodes + 1) == N_LABEL) l.memo.unitHasLabels = 1;
  return l.memo.unitHasLabels != 0;
}

void DeclareLabels(Lowerer& l, int32_t node, int32_t level) {
  if (level > 1024 || (level == 0 && !UnitHasLabels(l))) return;
  const size_t labels = l.labelNames.size();
  DeclareLabelsOf(l, node, level);
  if (l.labelNames.size() > labels && KindOf(l, node) != N_LABEL) l.labelHolders.push_back(node);
}

bool HoldsLabel(const Lowerer& l, int32_t stmt) {
  return std::find(l.labelHolders.begin(), l.labelHolders.end(), stmt) != l.labelHolders.end();
}

namespace {

void DeclareLabelsOf(Lowerer& l, int32_t node, int32_t level) {
  switch (KindOf(l, node)) {
    case N_MODULE:
    case N_BLOCK: {
      const ListHeader h = ListOfNode(*l.tree, node);
      for (int32_t i = 0; i < h.count; ++i) DeclareLabels(l, ChildAt(l, h.start + i), level);
      return;
    }
    case N_LABEL: {
      const int32_t name = static_cast<int32_t>(DeclOfNode(*l.tree, node).name);
      for (int32_t known : l.labelNames)
        if (known == name) return;
      l.labelNames.push_back(name);
      l.labelBlocks.push_back(-1);
      l.labelLevels.push_back(static_cast<int32_t>(l.labelPathStack.size()));
      l.labelPathStart.push_back(static_cast<int32_t>(l.labelPathPool.size()));
      l.labelPathPool.insert(l.labelPathPool.end(), l.labelPathStack.begin(), l.labelPathStack.end());
      l.labelCleanupDepth.push_back(-1);
      return;
    }
    case N_IF: {
      const DeclRecord d = DeclOfNode(*l.tree, node);
      const ListHeader branches = ListOfNode(*l.tree, d.b);
      for (int32_t i = 0; i < branches.count; ++i)
        DeclareLabelsInBody(l, DeclOfNode(*l.tree, ChildAt(l, branches.start + i)).b, level);
      DeclareLabelsInBody(l, d.c, level);
      return;
    }
    case N_SELECT: {
      const DeclRecord d = DeclOfNode(*l.tree, node);
      const ListHeader cases = ListOfNode(*l.tree, d.b);
      for (int32_t i = 0; i < cases.count; ++i) DeclareLabelsInBody(l, DeclOfNode(*l.tree, ChildAt(l, cases.start + i)).b, level);
      DeclareLabelsInBody(l, d.c, level);
      return;
    }
    case N_WHILE: case N_DO: case N_SCOPE:
      DeclareLabelsInBody(l, DeclOfNode(*l.tree, node).b, level);
      return;
    case N_WITH: {
      // A WITH that holds a label lowers its body in a scope of its own,
      // tagged with the body's node and bit 31.
      const int32_t body = DeclOfNode(*l.tree, node).b;
      l.labelPathStack.push_back(static_cast<int32_t>(static_cast<uint32_t>(body) | 0x80000000u));
      DeclareLabels(l, body, level + 1);
      l.labelPathStack.pop_back();
      return;
    }
    case N_FOR:
      // A FOR over a record counter holds its loop in a scope of its own
      // around the body's, as FOR EACH does.
      if (!IsUdtType(l, StripByref(l, TypeOfNode(l, DeclOfNode(*l.tree, node).a)))) {
        DeclareLabelsInBody(l, DeclOfNode(*l.tree, node).b, level);
        return;
      }
      [[fallthrough]];
    case N_FOREACH:
      // FOR EACH holds its loop in a scope of its own around the body's.
      l.labelPathStack.push_back(node);
      DeclareLabelsInBody(l, DeclOfNode(*l.tree, node).b, level);
      l.labelPathStack.pop_back();
      return;
    default:
      return;
  }
}

}  // namespace

int32_t LabelIndexOf(const Lowerer& l, int32_t name) {
  for (size_t i = 0; i < l.labelNames.size(); ++i)
    if (l.labelNames[i] == name) return static_cast<int32_t>(i);
  return -1;
}

int32_t LabelBlockOf(Lowerer& l, int32_t index) {
  if (l.labelBlocks[static_cast<size_t>(index)] < 0) {
    // Named after the label, so a listing shows which block is which.
    const int32_t block = NewBlock(l, "lbl." + RawNameText(l, l.labelNames[static_cast<size_t>(index)]));
    l.labelBlocks[static_cast<size_t>(index)] = block;
  }
  return l.labelBlocks[static_cast<size_t>(index)];
}

void LowerLabel(Lowerer& l, int32_t stmt) {
  const int32_t index = LabelIndexOf(l, static_cast<int32_t>(DeclOfNode(*l.tree, stmt).name));
  if (index < 0 || !l.fn) {
    NoteUnloweredStatement(l, stmt);
    return;
  }
  const size_t i = static_cast<size_t>(index);
  // The pre-pass and the lowering must agree on where the label stands.
  const int32_t open = static_cast<int32_t>(l.scopeNodes.size()) - l.labelScopeBase;
  if (CommonLevels(l, i) != PathLength(l, i) || open != PathLength(l, i)) ++l.stats->labelDepthMismatches;
  l.labelCleanupDepth[i] = static_cast<int32_t>(l.cleanupAction.size());
  NoteLabelReached(l, index);
  const int32_t block = LabelBlockOf(l, index);
  EmitBranch(l, block);
  l.block = block;
}

void LowerGoto(Lowerer& l, int32_t stmt) {
  const int32_t index = LabelIndexOf(l, static_cast<int32_t>(DeclOfNode(*l.tree, stmt).name));
  if (index < 0) {
    NoteUnloweredStatement(l, stmt);
    return;
  }
  const size_t i = static_cast<size_t>(index);
  // Leaving scopes runs their cleanups: a jump back to a label whose scope
  // is still open runs those registered since the label; any other jump
  // those of the scopes it leaves. A jump into a scope skips its
  // declarations, whose storage was cleared when the procedure began.
  const int32_t common = CommonLevels(l, i);
  if (l.labelCleanupDepth[i] >= 0 && common == PathLength(l, i)) EmitCleanupsAbove(l, l.labelCleanupDepth[i]);
  else EmitScopeCleanups(l, l.labelScopeBase + common);
  EmitBranch(l, LabelBlockOf(l, index));
  // What follows up to the next label is unreachable but still lowered,
  // into a block of its own.
  l.block = NewBlock(l, "goto.after");
}

}  // namespace vexa
