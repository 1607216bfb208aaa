// Unit lowering: LowerUnit builds the Lowerer, lowers every procedure
// definition, then the module body (the program's entry function or the
// module constructor), and the statement walk with its per-statement
// bookkeeping that procedure and module bodies share.
#include <algorithm>
#include <cstdlib>
#include <string>

#include "src/base/interner.h"
#include "src/base/source.h"
#include "src/base/types.h"
#include "src/lexer/tokens.h"
#include "src/mir/lowerdata.h"
#include "src/mir/lowerderive.h"
#include "src/mir/lowerglobal.h"
#include "src/mir/lowerbyref.h"
#include "src/mir/lowerer.h"
#include "src/mir/lowererror.h"
#include "src/mir/lowernew.h"
#include "src/mir/lowerobj.h"
#include "src/mir/lowerustr.h"
#include "src/parse/ast.h"
#include "src/parse/parser.h"
#include "symbols/tables/node_info.h"
#include "symbols/rtl/rtl_ids.h"
#include "symbols/tables/symtab.h"
#include "platform/os.h"

namespace vexa {

namespace {

// The runtime's unsigned text-to-number reading: leading blanks, then
// decimal digits or the &H, &O and &B forms; 0 when it is no number.
int32_t ParseDeclineLine(const char* text) {
  if (!text) return 0;
  while (*text == ' ' || *text == '\t') ++text;
  int32_t radix = 10;
  if (text[0] == '&' && text[1]) {
    const char r = static_cast<char>(text[1] | 0x20);
    radix = r == 'h' ? 16 : r == 'o' ? 8 : r == 'b' ? 2 : 0;
    if (radix == 0) return 0;
    text += 2;
  }
  int64_t value = 0;
  bool any = false;
  for (; *text; ++text) {
    const char c = static_cast<char>(*text | 0x20);
    int32_t d = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
    if (d < 0 || d >= radix) break;
    value = value * radix + d;
    if (value > 0x7FFFFFFF) return 0;
    any = true;
  }
  return any ? static_cast<int32_t>(value) : 0;
}

int32_t StatementLineOf(Lowerer& l, int32_t node) {
  if (!l.sources) return 0;
  return ResolveLine(*l.sources, static_cast<int32_t>(NodeOffsetAt(*l.tree, node))).line;
}

void CountAssignNotLowered(Lowerer& l, int32_t target, int32_t value) {
  LoweringStats& s = *l.stats;
  ++s.assignsNotLowered;
  const int32_t t = TypeOfNode(l, target);
  if (t == 0) ++s.assignUntyped;
  else CountByCode(s.assignByTargetKind, std::min<int32_t>(TypeKindOf(*l.types, TypeUnqualified(*l.types, t)), 15));
  CountByCode(s.assignByValueKind, std::min<int32_t>(KindOf(l, value), 127));
}

void LowerWhile(Lowerer& l, int32_t stmt) {
  const DeclRecord d = DeclOfNode(*l.tree, stmt);
  const int32_t head = NewBlock(l, "while.head");
  const int32_t body = NewBlock(l, "while.body");
  const int32_t exit = NewBlock(l, "while.exit");
  EmitBranch(l, head);
  l.block = head;
  // The test runs again after each pass: a fault in it names the WHILE
  // line, not the line of the body's last statement.
  EmitPlaceAt(l, static_cast<int32_t>(NodeOffsetAt(*l.tree, stmt)));
  MirValue c = LowerCondition(l, d.a);
  // A whole aggregate is no truth value; it is a skip, not a comparison.
  if (c.kind == kMirValNone || c.type == kMirAgg) {
    NoteSkipSite(l, "src/mir/lower", 1401);
    c = EmitZeroConst(l, kMirI8);
  } else if (c.type == kMirPtr) {
    c = ToBool(l, c);
  }
  if (!CurrentBlockTerminated(l)) SetTerminator(l, kMirTermCondBr, body, exit, c);
  l.block = body;
  l.exitTargets.push_back(exit);
  l.continueTargets.push_back(head);
  l.loopDepths.push_back(static_cast<int32_t>(l.scopeHeights.size()));
  l.loopKeywords.push_back(KW_WHILE);
  OpenScope(l, d.b);
  LowerBody(l, d.b);
  CloseScope(l);
  l.loopDepths.pop_back();
  l.loopKeywords.pop_back();
  l.exitTargets.pop_back();
  l.continueTargets.pop_back();
  EmitBranch(l, head);
  l.block = exit;
}

// WITH o: the object's address is computed once; every .member of the
// body names o's node, whose address is then this saved one. Objects and
// strings the expression made live until the block is left, by any path.
void LowerWith(Lowerer& l, int32_t stmt) {
  const DeclRecord d = DeclOfNode(*l.tree, stmt);
  if (d.a == 0) {
    LowerBody(l, d.b);
    return;
  }
  const size_t objects = l.tempObjects.size();
  const int32_t strings = static_cast<int32_t>(l.tempStrings.size());
  const MirValue address = LowerAddress(l, d.a);
  // A label inside is reached with the body's scope open, as the label
  // pre-pass counted it.
  const bool made = l.tempObjects.size() > objects || TempsAbove(l.tempStrings, strings);
  const bool scoped = (made || HoldsLabel(l, stmt)) && BlockOpen(l);
  if (scoped) {
    OpenScope(l, static_cast<int32_t>(static_cast<uint32_t>(d.b) | 0x80000000u));
    ScopeTempObjects(l, objects);
    ScopeTempStrings(l, strings);
  }
  if (address.kind != kMirValNone) {
    const int32_t slot = NewTempSlot(l, kMirPtr, PointerBits(l) / 8);
    EmitStore(l, MirSlotValue(slot), address);
    l.withNodes.push_back(UnaliasNode(l, d.a));
    l.withSlots.push_back(slot);
    LowerBody(l, d.b);
    l.withNodes.pop_back();
    l.withSlots.pop_back();
  } else {
    LowerBody(l, d.b);
  }
  if (scoped) CloseScope(l);
}

void LowerScopeStatement(Lowerer& l, int32_t stmt) {
  const DeclRecord d = DeclOfNode(*l.tree, stmt);
  l.exitTargets.push_back(-1);
  l.continueTargets.push_back(-1);
  l.loopDepths.push_back(static_cast<int32_t>(l.scopeHeights.size()));
  l.loopKeywords.push_back(KW_SCOPE);
  OpenScope(l, d.b);
  LowerBody(l, d.b);
  CloseScope(l);
  const int32_t exit = l.exitTargets.back();
  l.loopDepths.pop_back();
  l.loopKeywords.pop_back();
  l.exitTargets.pop_back();
  l.continueTargets.pop_back();
  if (exit >= 0) {
    EmitBranch(l, exit);
    l.block = exit;
  }
}

// The value of a RETURN converted from its language type to the result's,
// so that an unsigned value is zero-extended.
MirValue ReturnValueOf(Lowerer& l, int32_t value) {
  MirValue v = LowerExpr(l, value);
  if (v.kind == kMirValNone) return v;
  if (l.resultType != kMirVoid && l.resultType != kMirAgg)
    v = ConvertValueForTypes(l, v, l.resultType, TypeOfNode(l, value), l.resultLangType);
  return v;
}

void LowerReturn(Lowerer& l, int32_t stmt) {
  const int32_t value = DeclOfNode(*l.tree, stmt).a;
  if (LowerStringReturn(l, value)) return;
  MirValue v;
  if (ResultIsObject(l) || l.resultVarSlot >= 0) {
    // An object result is built in its slot and handed over by value; a
    // result in the caller's memory is there already, and the pointer to
    // it goes back.
    const bool caller = l.resultVarSlot >= 0;
    if (value && !(caller ? AssignResultVariable(l, value, true) : AssignObjectResult(l, value, true)))
      NoteSkipSite(l, "src/mir/lower", caller ? 769 : 744);
    ReleaseTempObjects(l, l.markObjects);
    ReleaseTempStrings(l, l.markStrings);
    EmitScopeCleanups(l, 0);
    l.movedFromSlot = -1;
    SetTerminator(l, kMirTermRet, -1, -1, caller ? LoadResultVariable(l) : LoadResultSlot(l));
    l.block = -1;
    return;
  }
  if (l.returnsByref) {
    // The address of the value is the result; without a value the result
    // slot keeps what FUNCTION = gave it.
    if (value && !LowerByrefResult(l, value)) NoteSkipSite(l, "src/mir/lower", 259);
    v = LoadResultSlot(l);
  } else if (l.resultInMemory && IsFixedStringType(l, l.resultLangType)) {
    if (value && StoreFixedString(l, MirSlotValue(l.resultSlot), l.resultLangType, value, false) != 1)
      NoteSkipSite(l, "src/mir/lower", 744);
    v = LoadResultSlot(l);
  } else if (l.resultInMemory) {
    // Results in memory or by reference need the object services.
    NoteSkipSite(l, "src/mir/lower", 744);
    v = ZeroResult();
  } else if (value && l.fn->retType == kMirVoid) {
    // A value returned from a procedure without result (the checker has
    // reported it) is not passed on.
    v = ZeroResult();
  } else if (value) {
    v = ReturnValueOf(l, value);
    if (v.kind == kMirValNone) NoteSkipSite(l, "src/mir/lower", 849);
  } else {
    v = LoadResultSlot(l);
  }
  // A value computed from objects holds nothing of them by now (a
  // reference might point into them: those are left as they are).
  if (!l.returnsByref) ReleaseTempObjects(l, l.markObjects);
  ReleaseTempStrings(l, l.markStrings);
  EmitScopeCleanups(l, 0);
  if (v.kind == kMirValNone && l.fn->retType != kMirVoid) {
    // A skipped value still returns a well-formed value, so the skip site
    // is what the build reports, not the verifier.
    v = LoadResultSlot(l);
    if (v.kind == kMirValNone && l.fn->retType != kMirAgg) v = EmitZeroConst(l, l.fn->retType);
    if (v.kind == kMirValNone) v = MirUndefValue(l.fn->retType);
  }
  SetTerminator(l, kMirTermRet, -1, -1, v);
  l.block = -1;
}

void LowerResultAssignment(Lowerer& l, int32_t stmt) {
  const DeclRecord d = DeclOfNode(*l.tree, stmt);
  // A part of the result (a field of a record result) is stored as any
  // place is: the function's name there stands for its result's storage.
  if (KindOf(l, UnaliasNode(l, d.a)) == N_MEMBER) {
    if (d.op == TK_EQ) LowerAssignment(l, d.a, d.b);
    else if (!LowerOpAssign(l, d.a, d.b, d.op)) NoteSkipSite(l, "src/mir/lower", 334);
    return;
  }
  if (l.resultSlot < 0) {
    if (l.resultVarSlot < 0) {
      ++l.stats->resultNoSlot;
      CountByCode(l.stats->resultNoSlotByKind, std::min<int32_t>(TypeKindOf(*l.types, l.resultLangType), 15));
      NoteSkipSite(l, "src/mir/lower", 244);
    } else if (d.op != TK_EQ || !AssignResultVariable(l, d.b, false)) {
      NoteSkipSite(l, "src/mir/lower", 236);
    }
    return;
  }
  if (d.op != TK_EQ) {
    // The name of the function with a compound operator works on what the
    // result holds so far.
    if (!LowerResultOpAssign(l, d.b, d.op)) NoteSkipSite(l, "src/mir/lower", 334);
    return;
  }
  if (l.returnsByref) {
    if (!LowerByrefResult(l, d.b)) NoteSkipSite(l, "src/mir/lower", 259);
    return;
  }
  if (IsStringType(l, l.resultLangType)) {
    const MirValue slot = MirSlotValue(l.resultSlot);
    if (!(IsUStringType(l, l.resultLangType) ? AssignUStringToAddress(l, slot, d.b, false)
                                             : AssignStringToAddress(l, slot, 0, d.b)))
      NoteSkipSite(l, "src/mir/lower", 272);
    return;
  }
  if (ResultIsObject(l)) {
    if (!AssignObjectResult(l, d.b)) NoteSkipSite(l, "src/mir/lower", 296);
    return;
  }
  if (l.resultInMemory && IsFixedStringType(l, l.resultLangType)) {
    if (StoreFixedString(l, MirSlotValue(l.resultSlot), l.resultLangType, d.b, false) != 1)
      NoteSkipSite(l, "src/mir/lower", 296);
    return;
  }
  if (l.resultType == kMirAgg) {
    NoteSkipSite(l, "src/mir/lower", 296);
    return;
  }
  MirValue v = LowerExpr(l, d.b);
  v = ConvertValueForTypes(l, v, l.resultType, TypeOfNode(l, d.b), l.resultLangType);
  if (v.kind == kMirValNone) {
    NoteSkipSite(l, "src/mir/lower", 296);
    return;
  }
  EmitStore(l, MirSlotValue(l.resultSlot), v);
}

void LowerAmbiguous(Lowerer& l, int32_t stmt) {
  const DeclRecord d = DeclOfNode(*l.tree, stmt);
  const uint8_t cls = NodeStmtClass(*l.info, stmt);
  switch (cls) {
    case kStmtCall:
      LowerCallStatement(l, stmt);
      return;
    case kStmtAssign: {
      const int32_t blockBefore = l.block;
      const size_t countBefore = BlockOpen(l) ? BlockInstCount(l, l.block) : 0;
      const int32_t skipsBefore = l.stats->skipSites;
      if (d.op == TK_EQ) {
        LowerAssignment(l, d.a, d.b);
      } else if (!LowerOpAssign(l, d.a, d.b, d.op)) {
        NoteSkipSite(l, "src/mir/lower", 334);
      }
      const bool nothing = l.block == blockBefore && (!BlockOpen(l) || BlockInstCount(l, l.block) == countBefore);
      if (nothing && l.stats->skipSites != skipsBefore) CountAssignNotLowered(l, d.a, d.b);
      return;
    }
    case kStmtFunctionResult:
      LowerResultAssignment(l, stmt);
      return;
    default:
      ++l.stats->otherAmbiguous;
      CountByCode(l.stats->otherByKind, KindOf(l, d.a));
      CountByCode(l.stats->otherByClass, cls);
      NoteSkipSite(l, "src/mir/lower", 514);
      return;
  }
}

}  // namespace

// ---------------------------------------------------------------------------
// Statements

namespace {

// A statement that opens a block scope keeps its lines, from its own to
// the last of the statements inside it (or of a loop's NEXT or LOOP).
void NoteBlockLines(Lowerer& l, int32_t stmt, int32_t firstLine) {
  switch (KindOf(l, stmt)) {
    case N_IF: case N_SELECT: case N_FOR: case N_FOREACH: case N_DO: case N_WHILE: case N_WITH: case N_SCOPE:
      break;
    default:
      return;
  }
  const int32_t scope = NodeScope(*l.info, stmt);
  const Scope* sc = scope > 0 ? ScopeAt(static_cast<const SymbolTable&>(*l.symbols), scope) : nullptr;
  if (!sc || sc->kind != kScopeBlock) return;
  const int32_t lastLine = std::max(l.deepestLine, LoopEndLine(l, stmt));
  l.deepestLine = lastLine;
  l.fn->blockLines.push_back({scope, firstLine, lastLine});
}

}  // namespace

void LowerStatementList(Lowerer& l, int32_t stmt) {
  if (stmt == 0) return;
  if (!BlockOpen(l) && KindOf(l, stmt) != N_LABEL) {
    // Past a jump, a statement holding a label that a jump may enter is
    // lowered all the same, from a block nothing else reaches.
    if (!l.fn || !HoldsLabel(l, stmt)) return;
    l.block = NewBlock(l, "unreached");
  }
  const uint16_t savedKind = l.stmtKind;
  const int32_t savedNode = l.stmtNode;
  const int32_t savedMark = l.markStrings;
  const int32_t savedObjects = l.markObjects;
  // The line known for the enclosing statement stays known after this one
  // (a loop's step follows its body): it is not looked up again.
  const int32_t savedLineNode = l.memo.lineNode, savedLine = l.memo.line;
  const MirFunction* const savedLineFn = l.memo.lineFn;
  const int32_t savedDeepest = l.deepestLine;
  l.deepestLine = 0;
  l.stmtKind = KindOf(l, stmt);
  l.stmtNode = stmt;
  l.markStrings = static_cast<int32_t>(l.tempStrings.size());
  l.markObjects = static_cast<int32_t>(l.tempObjects.size());
  // The line is known before the statement's first instruction, which then
  // takes EmitInst's short path; a procedure or a block emits none itself.
  int32_t firstLine = 0;
  if (l.fn && l.stmtKind != N_PROC && l.stmtKind != N_BLOCK) {
    firstLine = StatementLine(l);
    l.deepestLine = firstLine;
    if (l.options & kLowerTrackLines) EmitStatementPlace(l, stmt);
  }
  l.err.stmtsUnderWay.push_back(stmt);
  if (l.declineLine > 0 && l.sources && KindOf(l, stmt) != N_BLOCK && StatementLineOf(l, stmt) == l.declineLine)
    NoteSkipSite(l, "src/mir/lower", 151);
  else
    LowerStatement(l, stmt);
  if (firstLine > 0) NoteBlockLines(l, stmt, firstLine);
  l.deepestLine = std::max(savedDeepest, l.deepestLine);
  ReleaseTempObjects(l, l.markObjects);
  ReleaseTempStrings(l, l.markStrings);
  l.err.stmtsUnderWay.pop_back();
  l.markObjects = savedObjects;
  l.markStrings = savedMark;
  l.stmtKind = savedKind;
  l.stmtNode = savedNode;
  l.memo.lineNode = savedLineNode;
  l.memo.line = savedLine;
  l.memo.lineFn = savedLineFn;
}

void LowerBody(Lowerer& l, int32_t node) {
  if (KindOf(l, node) == N_BLOCK) {
    const ListHeader h = ListOfNode(*l.tree, node);
    for (int32_t i = 0; i < h.count; ++i) LowerStatementList(l, ChildAt(l, h.start + i));
    return;
  }
  LowerStatementList(l, node);
}

void LowerMarkedList(Lowerer& l, int32_t node) { LowerStatementList(l, node); }

void LowerStatement(Lowerer& l, int32_t stmt) {
  switch (KindOf(l, stmt)) {
    case N_AMBIGUOUS: LowerAmbiguous(l, stmt); return;
    case N_IF: LowerIf(l, stmt); return;
    case N_DO: LowerDo(l, stmt); return;
    case N_SELECT: LowerSelect(l, stmt); return;
    case N_FOR: LowerFor(l, stmt); return;
    case N_FOREACH:
      if (!LowerForEach(l, stmt)) NoteUnloweredStatement(l, stmt);
      return;
    case N_WHILE: LowerWhile(l, stmt); return;
    case N_BLOCK: LowerBody(l, stmt); return;
    case N_SCOPE: LowerScopeStatement(l, stmt); return;
    case N_WITH: LowerWith(l, stmt); return;
    case N_DEFER: {
      const int32_t deferred = DeclOfNode(*l.tree, stmt).b ? DeclOfNode(*l.tree, stmt).b : DeclOfNode(*l.tree, stmt).a;
      NoteFrameCleanup(l, deferred, -1, 0);
      l.cleanupAction.push_back(deferred);
      l.cleanupSlot.push_back(-1);
      l.cleanupExtra.push_back(0);
      return;
    }
    case N_SPAWN: {
      // The parser has made the spawn into a scope of ordinary statements
      // (the argument frame filled and handed to the tasks module); a spawn
      // it could not expand has none, and the checks have reported it.
      const int32_t expanded = DeclOfNode(*l.tree, stmt).b;
      if (expanded)
        LowerMarkedList(l, expanded);
      else
        NoteSkipSite(l, "src/mir/lower", 206);
      return;
    }
    case N_RETURN: LowerReturn(l, stmt); return;
    case N_DELETE_STMT:
      if (!LowerDelete(l, stmt)) NoteUnloweredStatement(l, stmt);
      return;
    case N_EXIT:
      if (!LowerExitContinue(l, stmt, true)) NoteUnloweredStatement(l, stmt);
      return;
    case N_CONTINUE:
      if (!LowerExitContinue(l, stmt, false)) NoteUnloweredStatement(l, stmt);
      return;
    case N_END_STMT: LowerEnd(l, stmt); return;
    case N_LABEL: LowerLabel(l, stmt); return;
    case N_GOTO: LowerGoto(l, stmt); return;
    case N_INTRINSIC:
      if (!LowerIntrinsicStatement(l, stmt)) NoteUnloweredStatement(l, stmt);
      return;
    case N_VAR: LowerVarInit(l, stmt); return;
    case N_NAMESPACE:
    case N_EXTERN_BLOCK: {
      const DeclRecord d = DeclOfNode(*l.tree, stmt);
      for (int32_t i = 0; i < d.count; ++i) {
        const int32_t c = ChildAt(l, d.start + i);
        const uint16_t k = KindOf(l, c);
        if (k == N_VAR || k == N_NAMESPACE || k == N_EXTERN_BLOCK) LowerMarkedList(l, c);
      }
      return;
    }
    case N_ASSERT: case N_UNDEF: case N_CONST: case N_TYPE: case N_FIELD: case N_ENUM: case N_TYPEDEF:
    case N_PROC: case N_PARAM: case N_USING: case N_INTERFACE: case N_OPTION: case N_ERROR_DECL:
    case N_ENUM_ITEM:
      return;
    default:
      NoteUnloweredStatement(l, stmt);
      return;
  }
}

// ---------------------------------------------------------------------------
// Procedures and the module body

namespace {

// The methods written with their bodies inside the body of type `type` (and
// of the types nested in it) are lowered as those written outside it are;
// an imported module's interface brings them too, lowered in that module
// already. A generic type's own are its template, and so are those of the
// types nested in it: each instance has copies of its own (of its nested
// types too), lowered where they stand in the unit.
void LowerMethodsInTypeBody(Lowerer& l, int32_t type) {
  const DeclRecord d = DeclOfNode(*l.tree, type);
  if (d.b != 0) return;
  for (int32_t i = 0; i < d.count; ++i) {
    const int32_t member = ChildAt(l, d.start + i);
    if (KindOf(l, member) == N_TYPE) LowerMethodsInTypeBody(l, member);
    if (KindOf(l, member) == N_PROC && DeclOfNode(*l.tree, member).b != 0) LowerProcedure(l, member);
  }
}

}  // namespace

void LowerDeclarations(Lowerer& l, int32_t node) {
  switch (KindOf(l, node)) {
    case N_MODULE:
    case N_BLOCK: {
      const ListHeader h = ListOfNode(*l.tree, node);
      for (int32_t i = 0; i < h.count; ++i) LowerDeclarations(l, ChildAt(l, h.start + i));
      return;
    }
    case N_PROC:
      LowerProcedure(l, node);
      return;
    case N_NAMESPACE:
    case N_EXTERN_BLOCK: {
      const DeclRecord d = DeclOfNode(*l.tree, node);
      for (int32_t i = 0; i < d.count; ++i) LowerDeclarations(l, ChildAt(l, d.start + i));
      return;
    }
    case N_TYPE: {
      const Symbol* type = SymbolOf(l, NodeSymbol(*l.info, node));
      if (!type || !(type->flags & kSymImported)) LowerMethodsInTypeBody(l, node);
      return;
    }
    default:
      return;
  }
}

// The kinds LowerStatement lowers to no code are none: a USING or OPTION
// line that got a statement place would be a line the debugger stops on
// (the program's first stop, before any of its code).
bool IsExecutableNode(Lowerer& l, int32_t node) {
  switch (KindOf(l, node)) {
    case N_NONE: case N_CONST: case N_TYPE: case N_FIELD: case N_ENUM: case N_TYPEDEF: case N_PROC: case N_PARAM:
    case N_INTERFACE: case N_ASSERT: case N_UNDEF: case N_USING: case N_OPTION: case N_ERROR_DECL: case N_ENUM_ITEM:
      return false;
    case N_NAMESPACE:
    case N_EXTERN_BLOCK: {
      const DeclRecord d = DeclOfNode(*l.tree, node);
      for (int32_t i = 0; i < d.count; ++i)
        if (IsExecutableNode(l, ChildAt(l, d.start + i))) return true;
      return false;
    }
    default:
      return true;
  }
}

bool HasExecutableStatements(Lowerer& l, int32_t root) {
  if (KindOf(l, root) != N_MODULE) return false;
  const ListHeader h = ListOfNode(*l.tree, root);
  for (int32_t i = 0; i < h.count; ++i)
    if (IsExecutableNode(l, ChildAt(l, h.start + i))) return true;
  return false;
}

// The line a module body is declared at for the debugger: that of its
// first statement that runs in the body's own file, else the body's own
// line. Line 1 is often a procedure's header, and a debugger takes a
// breakpoint on a procedure's line for the start of every procedure
// declared there: F9 on that header would stop where the body begins too.
int32_t BodyDeclarationLine(Lowerer& l, int32_t root, int32_t dbgFile, int32_t fallback) {
  const ListHeader h = ListOfNode(*l.tree, root);
  for (int32_t i = 0; i < h.count; ++i) {
    const int32_t node = ChildAt(l, h.start + i);
    if (!IsExecutableNode(l, node)) continue;
    const SourceLocation loc = ResolveLocation(*l.sources, static_cast<int32_t>(NodeOffsetAt(*l.tree, node)));
    if (loc.file + 1 == dbgFile && loc.physicalLine > 0) return loc.physicalLine;
  }
  return fallback;
}

// A module unit's top-level code is a start-up procedure of its own, which
// runs ahead of the unit's "_GLOBAL__I": it calls that one before its first
// statement, so what it runs sees the static data members built (their
// guards make the later run a no-op). It is the last of the unit's code
// that can use a member, so the members are known now, before the body is
// finished and packed. (The main program's code runs after every start-up
// procedure.)
static void BuildStaticMembersFirst(Lowerer& l) {
  const int32_t start = LowerStaticMembers(l);
  if (start < 0) return;
  MirInst call = DirectCallInst(l, kMirVoid, start, 0);
  call.line = kMirNoLine;
  MirInstList& entry = BlockAt(l, 0).insts;
  entry.insert(entry.begin(), call);
  ++l.stats->instructions;
}

void LowerModuleBody(Lowerer& l, int32_t root, bool programEntry, const std::string& moduleName) {
  if (KindOf(l, root) != N_MODULE) return;
  MirFunction* fn = nullptr;
  if (programEntry) {
    fn = NewMirFunction(*l.module, Intern(l, l.entryName), kMirI32);
    fn->isDefinition = 1;
    AddMirParam(*fn, kMirI32, 0, 0, 0, 0);
    AddMirParam(*fn, kMirPtr, 0, 0, 0, 0);
  } else {
    if (!HasExecutableStatements(l, root)) return;
    fn = NewMirFunction(*l.module, Intern(l, "vx_ctor__" + moduleName), kMirVoid);
    fn->isDefinition = 1;
    fn->isCtor = 1;
    fn->isInternal = 1;
    l.moduleBody = fn;
  }
  MirFunction* savedFn = l.fn;
  const int32_t savedBlock = l.block;
  l.fn = fn;
  l.elementFn = nullptr;
  // Its blocks end on the way to its handlers as a procedure's do.
  l.err.frameFn = fn;
  if (l.sources) {
    const SourceLocation loc = ResolveLocation(*l.sources, static_cast<int32_t>(NodeOffsetAt(*l.tree, root)));
    fn->dbgFile = (l.mainFile >= 0 ? l.mainFile : loc.file) + 1;
    fn->dbgLine = BodyDeclarationLine(l, root, fn->dbgFile, fn->dbgFile == loc.file + 1 ? loc.physicalLine : 1);
  }
  ++l.stats->functions;
  l.block = NewBlock(l, "entry");
  // The body's own code (the runtime's start-up and end, the error frame)
  // belongs to no statement: counted to the body's first line (line 1 of
  // the file, often a procedure's header) a debugger would stop there at
  // the start and show it again when a step runs off the last statement.
  PinStatementLine(l, kMirNoLine);
  int32_t exitSlot = -1;
  if (programEntry) {
    exitSlot = NewTempSlot(l, kMirI32, 4);
    EmitStore(l, MirSlotValue(exitSlot), EmitConst(l, 0, kMirI32));
    RtlArgList args;
    PushValueArg(args, MirParamValue(0, kMirI32));
    PushValueArg(args, MirParamValue(1, kMirPtr));
    PushValueArg(args, EmitConst(l, 0, kMirI32));
    EmitRtlCall(l, kRtlInit, args);
    if (l.options & kLowerInstallSignals) EmitRtlCall(l, kRtlInitSignals, {});
    EmitInitialRestore(l);
  }
  const ErrorPlace place = BeginErrorPlace(l, root, "", l.mainFile);
  // The result state of procedures does not apply to the module body.
  const int32_t savedResultSlot = l.resultSlot;
  const MirType savedResultType = l.resultType;
  const uint8_t savedAtCaller = l.resultAtCaller;
  l.resultSlot = -1;
  l.resultType = kMirVoid;
  l.resultAtCaller = 0;
  const size_t depth = l.scopeHeights.size();
  OpenScope(l, root);
  ResetLabels(l);
  l.labelScopeBase = static_cast<int32_t>(l.scopeHeights.size());
  DeclareLabels(l, root, 0);
  const ListHeader h = ListOfNode(*l.tree, root);
  for (int32_t i = 0; i < h.count; ++i) LowerMarkedList(l, ChildAt(l, h.start + i));
  CloseScope(l);
  if (l.scopeHeights.size() != depth) ++l.stats->scopeImbalances;
  PinStatementLine(l, kMirNoLine);
  if (BlockOpen(l) && !CurrentBlockTerminated(l)) {
    if (programEntry) {
      RtlArgList args;
      PushValueArg(args, EmitConst(l, 0, kMirI32));
      EmitRtlCall(l, kRtlEnd, args);
      SetTerminator(l, kMirTermRet, -1, -1, EmitLoad(l, MirSlotValue(exitSlot), kMirI32, 0));
    } else {
      SetTerminator(l, kMirTermRet, -1, -1, ZeroResult());
    }
  }
  EndErrorPlace(l, place);
  FinishErrorHandling(l);
  if (!programEntry) BuildStaticMembersFirst(l);
  RepairBlocks(l);
  l.resultSlot = savedResultSlot;
  l.resultType = savedResultType;
  l.resultAtCaller = savedAtCaller;
  l.fn = savedFn;
  l.block = savedBlock;
}

// ---------------------------------------------------------------------------
// The unit

int32_t LowerUnit(const LowerInput& input, MirModule& module, LoweringStats& stats) {
  Lowerer l;
  l.sources = input.sources;
  l.diags = input.diags;
  l.mainFile = input.mainFile;
  l.tree = input.tree;
  l.symbols = input.symbols;
  l.types = input.types;
  l.interner = input.interner;
  l.info = input.info;
  l.udtLayouts = input.udtLayouts;
  l.vtables = input.vtables;
  l.interfaces = input.interfaces;
  l.input = &input;
  l.module = &module;
  l.stats = &stats;
  l.block = -1;
  l.options = input.options;
  module.faultsCaught = (input.options & kLowerInstallSignals) ? 1 : 0;
  l.entryName = input.entryName.empty() ? std::string("main") : input.entryName;
  l.declineLine = ParseDeclineLine(vx::GetEnvVar("VEXA_TEST_DECLINE_LINE").c_str());
  l.moduleName = input.moduleName;
  l.argcName = Intern(l, "__vx_argc__");
  l.argvName = Intern(l, "__vx_argv__");
  const int32_t rootScope = NodeScope(*l.info, input.root);
  l.rootScope = rootScope ? rootScope : 1;
  BuildDataTable(l);
  LowerDeclarations(l, input.root);
  LowerModuleBody(l, input.root, input.programEntry != 0, l.moduleName);
  // Last of the code that can use a static data member (a module unit's
  // top-level code has built them already: BuildStaticMembersFirst).
  if (!l.moduleBody) LowerStaticMembers(l);
  LowerModuleTermination(l);
  LowerDerivedHelpers(l);
  RegisterVirtualImplicitDtors(l);
  EmitImplicitMembers(l);
  EmitClassTables(l);
  SettleModuleInsts(l);
  return stats.functions;
}

}  // namespace vexa
