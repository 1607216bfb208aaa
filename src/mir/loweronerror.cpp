// ON ERROR GOTO, ON ... GOTO, the error branches of checks and runtime
// statements, and the per-procedure finish that connects them to the
// handler labels. The protocol with the runtime is described in
// lowererror.h and runtime/README.md.
#include "src/mir/lowererror.h"

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "src/base/interner.h"
#include "src/base/source.h"
#include "src/base/types.h"
#include "src/mir/lower.h"
#include "src/mir/lowerer.h"
#include "src/mir/lowerobj.h"
#include "src/parse/ast.h"
#include "src/parse/parser.h"
#include "symbols/rtl/rtl_ids.h"

namespace vexa {

namespace {

constexpr int32_t kJmpBufBytes = 512;

struct Place {
  int32_t line = 0;
  std::string file;      // the source file's own name
  std::string lineFile;  // the name a #line directive gave, else the file's
};

Place PlaceAtOffset(Lowerer& l, int32_t offset) {
  Place p;
  if (!l.sources || offset <= 0) return p;
  const SourceLocation loc = ResolveLocation(*l.sources, offset);
  p.line = loc.line;
  if (loc.file > 0) {
    p.file = SourceFileName(*l.sources, loc.file);
    p.lineFile = LocationFileName(*l.sources, loc);
  }
  return p;
}

Place PlaceOf(Lowerer& l, int32_t node) {
  return node > 0 ? PlaceAtOffset(l, static_cast<int32_t>(NodeOffsetAt(*l.tree, node))) : Place{};
}

// A C function the error handling calls (the runtime's vx_ErrorUnwind,
// vx_ErrorMarkFrame and vx_ErrorKeepFrame), declared once per module.
int32_t CFunction(Lowerer& l, const char* name, std::initializer_list<MirType> params) {
  const int32_t id = Intern(l, name);
  const int32_t f = FindFirstMirFunction(*l.module, id);
  if (f >= 0) return f;
  MirFunction* fn = NewMirFunction(*l.module, id, kMirVoid);
  for (MirType t : params) AddMirParam(*fn, t, 0, 0, 0, 0);
  return static_cast<int32_t>(l.module->functions.size()) - 1;
}

void EmitCFunctionCall(Lowerer& l, int32_t f, std::initializer_list<MirValue> args) {
  MirInst call;
  call.op = kMirOpCall;
  call.type = kMirVoid;
  call.callee = f;
  call.argStart = static_cast<int32_t>(l.module->argPool.size() / 2);
  call.argCount = static_cast<int32_t>(args.size());
  for (const MirValue& v : args) PushValueArg(l.module->argPool, v);
  EmitInst(l, call);
}

// Hands an address to the runtime, which does nothing with it: storage
// whose address has left the function stays in memory, where code after a
// second return of setjmp reads what the body last stored.
void EmitKeepInMemory(Lowerer& l, MirValue address) {
  EmitCFunctionCall(l, CFunction(l, "vx_ErrorKeepFrame", {kMirPtr}), {address});
}

constexpr const char* kUnwindFunction = "vx_ErrorUnwind";

// Jumps back into the frame whose ON ERROR filled the runtime's jump
// buffer; the runtime first ends the frames on its chain above that one.
void EmitUnwindToHandlerFrame(Lowerer& l) {
  EmitCFunctionCall(l, CFunction(l, kUnwindFunction, {}), {});
  SetTerminator(l, kMirTermUnreachable, -1, -1, ZeroResult());
}

// A thread-local variable of the runtime, which generated code reads and
// writes directly.
int32_t RuntimeThreadLocal(Lowerer& l, const char* name, MirType type, int32_t size) {
  const int32_t g = GetGlobalVar(*l.module, Intern(l, name), type, 0, size);
  MirGlobalAt(*l.module, g).isExtern = 1;
  MirGlobalAt(*l.module, g).isThreadLocal = (l.options & kLowerExecutableTls) ? 2 : 1;
  return g;
}

// The handler was installed by this very frame but is none of its labels:
// report the error as unhandled (the runtime ends the program).
void EmitUnhandled(Lowerer& l) {
  RtlArgList off;
  PushConstArg(off, 0);
  EmitRtlCall(l, kRtlErrorSetHandler, off);
  RtlArgList args;
  PushConstArg(args, 0);
  PushValueArg(args, StringLiteralGlobal(l, ""));
  PushConstArg(args, 0);
  PushConstArg(args, 0);
  EmitRtlCall(l, kRtlErrorThrowAt, args);
  SetTerminator(l, kMirTermUnreachable, -1, -1, ZeroResult());
}

// The temporaries of the statements under way (the one that raised and
// those it sits in), released on a path that leaves the frame; the stacks
// stay as they are for the path that goes on.
void ReleaseLiveTemporaries(Lowerer& l) {
  const std::vector<int32_t> strings = l.tempStrings;
  const std::vector<int32_t> objects = l.tempObjects, objectTypes = l.tempObjectTypes;
  // Objects built for by-value parameters of a call not made yet.
  for (size_t i = l.err.argObjects.size(); i-- > 0;) {
    NoteFrameCleanupRun(l, kCleanupDestroyValue, l.err.argObjects[i]);
    EmitDestroyValue(l, MirSlotValue(l.err.argObjects[i]), l.err.argObjectTypes[i]);
  }
  ReleaseTempObjects(l, 0);
  ReleaseTempStrings(l, 0);
  l.tempStrings = strings;
  l.tempObjects = objects;
  l.tempObjectTypes = objectTypes;
}

void AddJumpSite(Lowerer& l, int32_t block, bool caught, int32_t unwind = -1) {
  l.err.jumpSites.push_back(block);
  l.err.siteCaught.push_back(caught ? 1 : 0);
  l.err.siteUnwind.push_back(unwind);
}

void CopyJmpBuf(Lowerer& l, MirValue to, MirValue from) {
  RtlArgList args;
  PushValueArg(args, to);
  PushValueArg(args, from);
  PushIntArg(l, args, kJmpBufBytes);
  EmitRtlCall(l, kRtlMemcpy, args);
}

// ERR := 0: every ON ERROR statement starts with no error, and so does the
// caller when the procedure returns while its handler runs.
void ClearErrorNumber(Lowerer& l) {
  RtlArgList args;
  PushConstArg(args, 0);
  EmitRtlCall(l, kRtlErrorSetNum, args);
}

// The caller's handler and jump buffer: saved on entry, put back before
// every return.
void SaveAndRestoreContext(Lowerer& l) {
  const int32_t previous = NewTempSlot(l, kMirPtr, PointerBits(l) / 8);
  const int32_t buffer = NewTempSlot(l, kMirAgg, kJmpBufBytes);
  l.err.callerSlot = previous;
  l.err.bufferSlot = buffer;
  EmitAtEntry(l, [&] {
    const MirValue j = EmitRtlCall(l, kRtlErrorJmpBuf, {});
    CopyJmpBuf(l, MirSlotValue(buffer), j);
    EmitStore(l, MirSlotValue(previous), EmitRtlCall(l, kRtlErrorGetHandler, {}));
  });
  const int32_t saved = l.block;
  const int32_t count = static_cast<int32_t>(l.fn->blocks.size());
  for (int32_t b = 0; b < count; ++b) {
    if (l.fn->blocks[static_cast<size_t>(b)].termKind != kMirTermRet) continue;
    l.block = b;
    // Leaving while the handler runs ends the error: the caller's ERR
    // reads 0. The return moves to a block of its own after that test.
    if (l.err.runningSlot >= 0) {
      MirBlock& from = l.fn->blocks[static_cast<size_t>(b)];
      const MirValue value = from.termValue, value2 = from.termValue2;
      from.termKind = kMirTermNone;
      from.termValue = MirValue{};
      from.termValue2 = MirValue{};
      const int32_t clear = NewBlock(l, "ret.clear");
      const int32_t done = NewBlock(l, "ret.restore");
      const MirValue runs = EmitLoad(l, MirSlotValue(l.err.runningSlot), kMirI8, 0);
      SetTerminator(l, kMirTermCondBr, clear, done, EmitBinary(l, kMirOpICmpNe, kMirI8, runs, EmitConst(l, 0, kMirI8)));
      l.block = clear;
      ClearErrorNumber(l);
      EmitBranch(l, done);
      l.block = done;
      SetTerminator(l, kMirTermRet, -1, -1, value);
      l.fn->blocks[static_cast<size_t>(done)].termValue2 = value2;
    }
    // The handler first: setting it notes the pool's count in the buffer,
    // which the caller's saved buffer then replaces with the caller's own.
    RtlArgList args;
    PushValueArg(args, EmitLoad(l, MirSlotValue(previous), kMirPtr, 0));
    EmitRtlCall(l, kRtlErrorSetHandler, args);
    CopyJmpBuf(l, EmitRtlCall(l, kRtlErrorJmpBuf, {}), MirSlotValue(buffer));
  }
  l.block = saved;
}

// The flag of this activation saying the active handler is its own,
// cleared on entry; made by the first ON ERROR of the procedure.
int32_t OwnsHandlerSlot(Lowerer& l) {
  if (l.err.ownsSlot >= 0) return l.err.ownsSlot;
  const int32_t slot = NewTempSlot(l, kMirI8, 1);
  EmitAtEntry(l, [&] { EmitStore(l, MirSlotValue(slot), EmitConst(l, 0, kMirI8)); });
  l.err.ownsSlot = slot;
  return slot;
}

void SetOwnsHandler(Lowerer& l, bool owns) {
  EmitStore(l, MirSlotValue(OwnsHandlerSlot(l)), EmitConst(l, owns ? 1 : 0, kMirI8));
}

// The flag saying this activation's handler runs, and the slot that keeps
// the handler's address meanwhile; made by the first ON ERROR GOTO label.
void SetHandlerRuns(Lowerer& l, bool runs) {
  LowerErrorState& e = l.err;
  if (e.runningSlot < 0) {
    e.runningSlot = NewTempSlot(l, kMirI8, 1);
    e.takenSlot = NewTempSlot(l, kMirPtr, PointerBits(l) / 8);
    const int32_t slot = e.runningSlot;
    EmitAtEntry(l, [&] { EmitStore(l, MirSlotValue(slot), EmitConst(l, 0, kMirI8)); });
  }
  EmitStore(l, MirSlotValue(e.runningSlot), EmitConst(l, runs ? 1 : 0, kMirI8));
}

// Fills the runtime's jump buffer right after the handler was installed:
// when an error comes back through it ("onerr.caught"), the code branches
// to the installed handler. Lowering goes on in "onerr.armed".
void EmitHandlerSetjmp(Lowerer& l) {
  const MirValue j = EmitRtlCall(l, kRtlErrorJmpBuf, {});
  if (j.kind == kMirValNone) return;
  RtlArgList sj;
  PushValueArg(sj, j);
  PushConstArg(sj, 0);
  const bool windows = l.types && l.types->layout.os == 0 && l.types->layout.arch == 0;
  const MirValue r = EmitRtlCall(l, windows ? kRtlIntrinsicSetjmp : kRtlSetjmp, sj);
  l.err.setsJump = 1;
  const MirValue c = EmitBinary(l, kMirOpICmpNe, kMirI8, r, EmitZeroConst(l, kMirI32));
  if (c.kind == kMirValNone) return;
  const int32_t caught = NewBlock(l, "onerr.caught");
  const int32_t armed = NewBlock(l, "onerr.armed");
  SetTerminator(l, kMirTermCondBr, caught, armed, c);
  l.block = caught;
  const MirValue h = EmitRtlCall(l, kRtlErrorGetHandler, {});
  SetTerminator(l, kMirTermIndirectBr, -1, -1, h);
  AddJumpSite(l, caught, true);
  l.block = armed;
}

// Where an error enters one of this activation's handler labels: the
// handler keeps its address, and the caller's handler and jump buffer are
// active again while it runs (none in the module body).
void EmitHandlerEntry(Lowerer& l) {
  const LowerErrorState& e = l.err;
  if (e.runningSlot < 0) return;
  EmitStore(l, MirSlotValue(e.takenSlot), EmitRtlCall(l, kRtlErrorGetHandler, {}));
  RtlArgList args;
  if (e.callerSlot >= 0) PushValueArg(args, EmitLoad(l, MirSlotValue(e.callerSlot), kMirPtr, 0));
  else PushConstArg(args, 0);
  EmitRtlCall(l, kRtlErrorSetHandler, args);
  if (e.bufferSlot >= 0) CopyJmpBuf(l, EmitRtlCall(l, kRtlErrorJmpBuf, {}), MirSlotValue(e.bufferSlot));
  if (e.ownsSlot >= 0) EmitStore(l, MirSlotValue(e.ownsSlot), EmitConst(l, 0, kMirI8));
  EmitStore(l, MirSlotValue(e.runningSlot), EmitConst(l, 1, kMirI8));
}

// Gives the indirect branch that ends a jump site its destinations, every
// handler label of the procedure. A site that setjmp brought back always
// holds this activation's handler; any other one takes the branch only
// while the flag says the handler is this activation's, and otherwise
// leaves the frame for the caller's handler. An address outside the list
// can so never reach the branch.
void ConnectJumpSite(Lowerer& l, int32_t site, bool caught, int32_t unwind, const std::vector<int32_t>& targets) {
  MirBlock& b = l.fn->blocks[static_cast<size_t>(site)];
  const MirValue address = b.termValue;
  b.termKind = kMirTermNone;
  b.termValue = MirValue{};
  b.caseTargets.clear();
  l.block = site;
  const auto leave = [&] {
    if (caught) EmitUnhandled(l);
    else if (unwind >= 0) EmitBranch(l, unwind);
    else EmitUnwindToHandlerFrame(l);
  };
  if (targets.empty() || (!caught && l.err.ownsSlot < 0)) {
    leave();
    return;
  }
  if (!caught) {
    const MirValue owns = EmitLoad(l, MirSlotValue(l.err.ownsSlot), kMirI8, 0);
    const MirValue mine = EmitBinary(l, kMirOpICmpNe, kMirI8, owns, EmitConst(l, 0, kMirI8));
    const int32_t dispatch = NewBlock(l, "errdispatch");
    const int32_t away = NewBlock(l, "erraway");
    SetTerminator(l, kMirTermCondBr, dispatch, away, mine);
    l.block = away;
    leave();
    l.block = dispatch;
  }
  EmitHandlerEntry(l);
  SetTerminator(l, kMirTermIndirectBr, -1, -1, address);
  MirBlock& d = l.fn->blocks[static_cast<size_t>(l.block)];
  for (int32_t t : targets) d.caseTargets.push_back(t);
}

bool InProcedure(const Lowerer& l) { return l.procSymbol != 0; }

// Runtime statements report their failures under -e, and after an ON
// ERROR GOTO label of the body being lowered.
bool StatementChecksOn(const Lowerer& l) { return (l.options & kLowerCheckErrors) || l.err.checksUnderHandler; }

void LowerHandlerForm(Lowerer& l, int32_t stmt, const DeclRecord& d) {
  // A procedure that installs or removes a handler gives the caller's back
  // when it returns.
  if (InProcedure(l)) l.err.savesContext = 1;
  const int32_t name = static_cast<int32_t>(d.name);
  if (name == 0) {
    ClearErrorNumber(l);
    RtlArgList args;
    PushConstArg(args, 0);
    EmitRtlCall(l, kRtlErrorSetHandler, args);
    if (l.err.ownsSlot >= 0) SetOwnsHandler(l, false);
    if (l.err.runningSlot >= 0) SetHandlerRuns(l, false);
    l.err.checksUnderHandler = 0;
    return;
  }
  const int32_t label = LabelIndexOf(l, name);
  if (label < 0) {
    NoteSkipSite(l, "src/mir/lowerctl", 1048);
    return;
  }
  if (!BlockOpen(l)) return;
  (void)stmt;
  ClearErrorNumber(l);
  SetHandlerRuns(l, false);
  // The operand is patched with the label's block address at the finish.
  const int32_t at = static_cast<int32_t>(l.module->argPool.size() / 2);
  RtlArgList args;
  PushConstArg(args, 0);
  if (EmitRtlCall(l, kRtlErrorSetHandler, args).kind == kMirValNone) return;
  l.err.patchAt.push_back(at);
  l.err.patchLabel.push_back(label);
  SetOwnsHandler(l, true);
  EmitHandlerSetjmp(l);
  l.err.checksUnderHandler = 1;
}

void LowerComputedGoto(Lowerer& l, const DeclRecord& d) {
  const int32_t n = d.count;
  if (n < 1 || d.a == 0) {
    NoteSkipSite(l, "src/mir/lowerctl", 1144);
    return;
  }
  std::vector<int32_t> blocks;
  for (int32_t k = 0; k < n; ++k) {
    const int32_t target = ChildAt(l, d.start + k);
    if (KindOf(l, target) != N_IDENT) {
      NoteSkipSite(l, "src/mir/lowerctl", 1155);
      return;
    }
    const int32_t label = LabelIndexOf(l, static_cast<int32_t>(IdentOfNode(*l.tree, target).name));
    if (label < 0) {
      NoteSkipSite(l, "src/mir/lowerctl", 1163);
      return;
    }
    blocks.push_back(LabelBlockOf(l, label));
  }
  MirValue v = LowerExpr(l, d.a);
  if (v.kind == kMirValNone) {
    NoteSkipSite(l, "src/mir/lowerctl", 1171);
    return;
  }
  if (!BlockOpen(l)) return;
  // The jump leaves the statement at once: what the selector made ends
  // before it.
  ReleaseTempObjects(l, l.markObjects);
  ReleaseTempStrings(l, l.markStrings);
  // A floating-point selector rounds like any integer conversion; an
  // integer one is taken as unsigned, so a negative selector is far out of
  // range.
  v = IsFloatMirType(v.type) ? ConvertValue(l, v, kMirI64, false, false) : ConvertValue(l, v, kMirI64, true, true);
  const MirValue i = EmitBinary(l, kMirOpSub, kMirI64, v, EmitConst(l, 1, kMirI64));
  if (i.kind == kMirValNone) {
    NoteSkipSite(l, "src/mir/lowerctl", 1188);
    return;
  }
  const MirValue out = EmitBinary(l, kMirOpICmpUgt, kMirI8, i, EmitConst(l, n - 1, kMirI64));
  if (out.kind == kMirValNone) {
    NoteSkipSite(l, "src/mir/lowerctl", 1205);
    return;
  }
  const int32_t after = NewBlock(l, "on.after");
  int32_t test = NewBlock(l, "on.test");
  SetTerminator(l, kMirTermCondBr, after, test, out);
  for (int32_t k = 0; k < n; ++k) {
    l.block = test;
    const MirValue e = EmitBinary(l, kMirOpICmpEq, kMirI8, i, EmitConst(l, k, kMirI64));
    if (e.kind == kMirValNone) {
      NoteSkipSite(l, "src/mir/lowerctl", 1226);
      return;
    }
    const int32_t next = k + 1 < n ? NewBlock(l, "on.test") : after;
    SetTerminator(l, kMirTermCondBr, blocks[static_cast<size_t>(k)], next, e);
    test = next;
  }
  l.block = after;
}

}  // namespace

void EmitStatementPlace(Lowerer& l, int32_t stmt) {
  if (!BlockOpen(l) || KindOf(l, stmt) == N_LABEL || !IsExecutableNode(l, stmt)) return;
  EmitPlaceAt(l, stmt > 0 ? static_cast<int32_t>(NodeOffsetAt(*l.tree, stmt)) : 0);
}

void EmitPlaceAt(Lowerer& l, int32_t offset) {
  if (!BlockOpen(l) || !(l.options & kLowerTrackLines)) return;
  const Place p = PlaceAtOffset(l, offset);
  if (p.line <= 0) return;
  StoreStatementPlace(l, EmitConst(l, p.line, kMirI32), StringLiteralGlobal(l, p.lineFile));
}

// The runtime keeps both per thread.
static int32_t StatementLineVar(Lowerer& l) { return RuntimeThreadLocal(l, "vxh_stmtLine", kMirI32, 4); }
static int32_t StatementFileVar(Lowerer& l) {
  return RuntimeThreadLocal(l, "vxh_stmtFile", kMirPtr, PointerBits(l) / 8);
}

void StoreStatementPlace(Lowerer& l, MirValue line, MirValue file) {
  EmitStore(l, MirGlobalValue(StatementLineVar(l)), line);
  EmitStore(l, MirGlobalValue(StatementFileVar(l)), file);
}

bool LoadStatementPlace(Lowerer& l, MirValue& line, MirValue& file) {
  if (!BlockOpen(l) || !(l.options & kLowerTrackLines)) return false;
  line = EmitLoad(l, MirGlobalValue(StatementLineVar(l)), kMirI32, 0);
  file = EmitLoad(l, MirGlobalValue(StatementFileVar(l)), kMirPtr, 0);
  return line.kind != kMirValNone && file.kind != kMirValNone;
}

std::string VariableNameText(Lowerer& l, int32_t node) {
  if (KindOf(l, node) != N_IDENT) return "";
  std::string s = RawNameText(l, IdentOfNode(*l.tree, node).name);
  for (char& c : s)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return s;
}

void LowerOnError(Lowerer& l, int32_t stmt) {
  const DeclRecord d = DeclOfNode(*l.tree, stmt);
  switch (d.declFlags) {
    case kOnErrorGoto:
    case kOnLocalErrorGoto: LowerHandlerForm(l, stmt, d); return;
    case kOnGoto: LowerComputedGoto(l, d); return;
    default: NoteSkipSite(l, "src/mir/lowerctl", 1140); return;
  }
}

void EmitErrorJump(Lowerer& l, MirValue handler) {
  if (!BlockOpen(l) || handler.kind == kMirValNone) return;
  const int32_t site = l.block;
  SetTerminator(l, kMirTermIndirectBr, -1, -1, handler);
  // A handler that is none of this procedure's own belongs to a caller, so
  // this frame is left for good: its strings, arrays and objects are
  // released first, as a RETURN from here would release them.
  int32_t unwind = -1;
  if (InProcedure(l)) {
    unwind = NewBlock(l, "errunwind");
    l.block = unwind;
    ReleaseLiveTemporaries(l);
    EmitScopeCleanups(l, 0);
    EmitUnwindToHandlerFrame(l);
  }
  AddJumpSite(l, site, false, unwind);
  l.block = -1;
}

void EmitErrorBranch(Lowerer& l, MirValue r) {
  if (r.kind == kMirValNone || !BlockOpen(l)) return;
  const int32_t jump = NewBlock(l, "errjmp");
  const int32_t ok = NewBlock(l, "errok");
  SetTerminator(l, kMirTermCondBr, jump, ok, EmitBinary(l, kMirOpICmpNe, kMirI8, r, EmitZeroConst(l, kMirPtr)));
  l.block = jump;
  EmitErrorJump(l, r);
  l.block = ok;
}

bool EmitErrorCheck(Lowerer& l, int32_t node, MirValue r) {
  if (r.kind == kMirValNone) return false;
  if (!StatementChecksOn(l) || !BlockOpen(l)) return true;
  const MirValue failed = EmitBinary(l, kMirOpICmpNe, kMirI8, r, EmitZeroConst(l, r.type));
  const int32_t bad = NewBlock(l, "rterr");
  const int32_t ok = NewBlock(l, "rtok");
  SetTerminator(l, kMirTermCondBr, bad, ok, failed);
  l.block = bad;
  if (!(l.options & kLowerCheckErrors)) {
    // Checked only for the body's ON ERROR: while no handler is in force
    // (its own code runs, or the module body's handler has not come back
    // to a label) the failure stays in ERR, as it would without one, so a
    // handler that closes what never opened does not end the program.
    const MirValue h = EmitRtlCall(l, kRtlErrorGetHandler, {});
    if (h.kind != kMirValNone) {
      const int32_t armed = NewBlock(l, "rterr");
      SetTerminator(l, kMirTermCondBr, armed, ok, EmitBinary(l, kMirOpICmpNe, kMirI8, h, EmitZeroConst(l, kMirPtr)));
      l.block = armed;
    }
  }
  const Place p = PlaceOf(l, node);
  RtlArgList args;
  PushConstArg(args, p.line);
  PushValueArg(args, StringLiteralGlobal(l, p.lineFile));
  PushConstArg(args, 0);
  PushConstArg(args, 0);
  const MirValue h = EmitRtlCall(l, kRtlErrorThrowAt, args);
  if (h.kind != kMirValNone) EmitErrorJump(l, h);
  else SetTerminator(l, kMirTermUnreachable, -1, -1, ZeroResult());
  l.block = ok;
  return true;
}

void EmitChannelOutput(Lowerer& l, uint32_t proc, const RtlArgList& args, MirValue channel) {
  // Output without a file number goes to the console, which is always
  // open: it stays one plain call, under -e too.
  const bool console = channel.kind == kMirValInt && channel.payload == 0;
  if (!StatementChecksOn(l) || console || !BlockOpen(l)) {
    EmitRtlCall(l, proc, args);
    return;
  }
  RtlArgList clear;
  PushConstArg(clear, 0);
  const MirValue before = EmitRtlCall(l, kRtlErrorSetNum, clear);
  EmitRtlCall(l, proc, args);
  const MirValue now = EmitRtlCall(l, kRtlErrorGetNum, RtlArgList());
  EmitErrorCheck(l, l.stmtNode, now);
  if (!BlockOpen(l)) return;
  int32_t done = -1;
  if (!(l.options & kLowerCheckErrors) && now.kind != kMirValNone) {
    // With no handler in force a failure comes on here: it stays in ERR.
    const int32_t passed = NewBlock(l, "rtpassed");
    done = NewBlock(l, "rtdone");
    SetTerminator(l, kMirTermCondBr, passed, done, EmitBinary(l, kMirOpICmpEq, kMirI8, now, EmitZeroConst(l, now.type)));
    l.block = passed;
  }
  RtlArgList restore;
  PushValueArg(restore, before);
  EmitRtlCall(l, kRtlErrorSetNum, restore);
  if (done >= 0) {
    EmitBranch(l, done);
    l.block = done;
  }
}

void EmitFixedBoundCheck(Lowerer& l, int32_t node, int32_t arrayNode, int32_t type, int32_t dim, MirValue index) {
  if (index.kind == kMirValNone) return;
  bool okLow = false, okHigh = false;
  const int64_t low = ArrayDimBound(*l.types, type, dim, false, okLow);
  const int64_t high = ArrayDimBound(*l.types, type, dim, true, okHigh);
  if (!okLow || !okHigh) return;
  const MirType w = index.type;
  RtlArgList args;
  PushValueArg(args, index);
  if (low != 0) PushValueArg(args, EmitConst(l, low, w));
  PushValueArg(args, EmitConst(l, high, w));
  const Place p = PlaceOf(l, node);
  PushValueArg(args, EmitConst(l, p.line, kMirI32));
  PushValueArg(args, StringLiteralGlobal(l, p.file));
  PushValueArg(args, StringLiteralGlobal(l, VariableNameText(l, arrayNode)));
  EmitErrorBranch(l, EmitRtlCall(l, low != 0 ? kRtlArrayBoundChk : kRtlArraySngBoundChk, args));
}

void EmitArrayBoundCheck(Lowerer& l, int32_t node, int32_t arrayNode, MirValue index, MirValue low, MirValue high) {
  if (index.kind == kMirValNone || low.kind == kMirValNone || high.kind == kMirValNone) return;
  RtlArgList args;
  PushValueArg(args, index);
  PushValueArg(args, low);
  PushValueArg(args, high);
  const Place p = PlaceOf(l, node);
  PushValueArg(args, EmitConst(l, p.line, kMirI32));
  PushValueArg(args, StringLiteralGlobal(l, p.file));
  PushValueArg(args, StringLiteralGlobal(l, VariableNameText(l, arrayNode)));
  EmitErrorBranch(l, EmitRtlCall(l, kRtlArrayBoundChk, args));
}

void EmitNullPointerCheck(Lowerer& l, int32_t node, MirValue pointer) {
  if (pointer.kind == kMirValNone) return;
  const Place p = PlaceOf(l, node);
  RtlArgList args;
  PushValueArg(args, pointer);
  PushValueArg(args, EmitConst(l, p.line, kMirI32));
  PushValueArg(args, StringLiteralGlobal(l, p.file));
  EmitErrorBranch(l, EmitRtlCall(l, kRtlNullPtrChk, args));
}

namespace {

int64_t FrameKey(int32_t action, int32_t slot) {
  return (static_cast<int64_t>(action) << 32) | static_cast<uint32_t>(slot);
}

// Marks of the live flags are emitted as placeholders (an instruction
// removed by a pass, tagged), since only the end of the procedure knows
// whether it arms a catcher: then they become stores of the flags, else
// they go, and a frame that arms nothing has no trace of them.
constexpr int32_t kLiveMarkTag = -0x4C495645;
// The same for the store that empties a wide temporary's slot after its
// buffer went back, which only a frame that reads the slots needs.
constexpr int32_t kClearMarkTag = -0x434C5220;

void EmitLiveMark(Lowerer& l, int32_t flag, int32_t value) {
  if (!BlockOpen(l)) return;
  MirInst mark;
  mark.op = kMirOpNone;
  mark.callee = kLiveMarkTag;
  mark.imm = flag;
  mark.tailStart = value;
  EmitInst(l, mark);
}

bool IsMark(const MirInst& in) { return in.op == kMirOpNone && (in.callee == kLiveMarkTag || in.callee == kClearMarkTag); }

// Turns the marks into stores of the flag slots (and of the wide slots,
// when `armed`), or removes them when there is nothing to store into.
void ResolveLiveMarks(Lowerer& l, const std::vector<int32_t>& flagSlots, bool armed) {
  FlushStagedInsts(l);
  for (MirBlock& b : l.fn->blocks) {
    bool removed = false;
    for (MirInst& in : b.insts) {
      if (!IsMark(in)) continue;
      MirInst store;
      store.op = kMirOpStore;
      store.line = in.line;
      if (in.callee == kClearMarkTag) {
        if (!armed) {
          removed = true;
          continue;
        }
        store.a = MirSlotValue(in.imm);
        store.b = MirValue{kMirValInt, kMirPtr, 0};
        in = store;
        continue;
      }
      if (flagSlots.empty() || in.imm < 0 || static_cast<size_t>(in.imm) >= flagSlots.size()) {
        removed = true;
        continue;
      }
      store.a = MirSlotValue(flagSlots[static_cast<size_t>(in.imm)]);
      store.b = MirValue{kMirValInt, kMirI8, in.tailStart};
      in = store;
    }
    if (!removed) continue;
    MirInstList kept;
    for (const MirInst& in : b.insts)
      if (!IsMark(in)) kept.push_back(in);
    b.insts = kept;
  }
}

// Whether the body being lowered keeps records for a catcher or an
// errscope: a procedure (not the functions the lowering makes itself
// inside one), or the module body, which names itself when it starts.
bool RecordsFrame(Lowerer& l) {
  if (!l.fn) return false;
  LowerErrorState& e = l.err;
  if (l.procSymbol == 0 && e.frameFn != l.fn) return false;
  if (!e.frameFn) e.frameFn = l.fn;
  return e.frameFn == l.fn;
}

void NoteFrameEntry(Lowerer& l, int32_t action, int32_t slot, int32_t extra, bool temporary) {
  if (!RecordsFrame(l)) return;
  LowerErrorState& e = l.err;
  const auto [at, fresh] = e.frameIndex.try_emplace(FrameKey(action, slot), static_cast<int32_t>(e.frameActions.size()));
  if (fresh) {
    // Releases of strings, arrays and records leave their storage empty, so
    // running one twice, or on storage still as the procedure began, does
    // nothing; destructors and DEFER statements must run once, and only
    // when live. A temporary's bytes may have moved on to a variable, so
    // its end is flagged whatever its type.
    const bool twice = !temporary && slot >= 0 &&
                       (action == kCleanupReleaseString || action == kCleanupEraseArray ||
                        action == kCleanupDestroyRecord || action == kCleanupReleaseStringArray ||
                        (action == kCleanupDestroyValue && DestructionOnlyReleases(l, extra)));
    const int32_t flag = twice ? -1 : e.liveCount++;
    e.frameActions.push_back(action);
    e.frameSlots.push_back(slot);
    e.frameExtras.push_back(extra);
    e.frameFlags.push_back(flag);
    e.frameStmts.push_back(temporary ? (e.stmtsUnderWay.empty() ? 0 : e.stmtsUnderWay.back()) : -1);
    e.framePathAt.push_back(static_cast<int32_t>(e.framePaths.size()));
    const size_t from = std::min(static_cast<size_t>(std::max(l.labelScopeBase, 0)), l.scopeNodes.size());
    e.framePaths.push_back(static_cast<int32_t>(l.scopeNodes.size() - from));
    e.framePaths.insert(e.framePaths.end(), l.scopeNodes.begin() + static_cast<std::ptrdiff_t>(from), l.scopeNodes.end());
  }
  const int32_t flag = e.frameFlags[static_cast<size_t>(at->second)];
  if (flag >= 0) EmitLiveMark(l, flag, 1);
}

}  // namespace

void NoteFrameCleanup(Lowerer& l, int32_t action, int32_t slot, int32_t extra) {
  NoteFrameEntry(l, action, slot, extra, false);
}

void NoteFrameTemp(Lowerer& l, int32_t slot, int32_t type) {
  if (slot >= 0) NoteFrameEntry(l, kCleanupDestroyValue, slot, type, true);
}

void NoteTempStringSlot(Lowerer& l, int32_t slot, uint8_t kind) {
  if (slot < 0 || !RecordsFrame(l)) return;
  LowerErrorState& e = l.err;
  if (std::find(e.tempSlots.begin(), e.tempSlots.end(), slot) != e.tempSlots.end()) return;
  e.tempSlots.push_back(slot);
  e.tempSlotKinds.push_back(kind);
  e.tempSlotStmts.push_back(e.stmtsUnderWay.empty() ? 0 : e.stmtsUnderWay.back());
}

void NoteWideTempReleased(Lowerer& l, int32_t slot) {
  if (!BlockOpen(l) || !RecordsFrame(l)) return;
  MirInst mark;
  mark.op = kMirOpNone;
  mark.callee = kClearMarkTag;
  mark.imm = slot;
  EmitInst(l, mark);
  ++l.err.clearMarks;
}

void NoteArgumentObject(Lowerer& l, int32_t slot, int32_t type) {
  if (slot < 0 || !TypeNeedsDestructor(l, type)) return;
  l.err.argObjects.push_back(slot);
  l.err.argObjectTypes.push_back(type);
  NoteFrameTemp(l, slot, type);
}

void SettleArgumentObjects(Lowerer& l, size_t mark) {
  LowerErrorState& e = l.err;
  while (e.argObjects.size() > mark) {
    NoteFrameCleanupRun(l, kCleanupDestroyValue, e.argObjects.back());
    e.argObjects.pop_back();
    e.argObjectTypes.pop_back();
  }
}

void NoteLabelReached(Lowerer& l, int32_t label) {
  if (label < 0) return;
  LowerErrorState& e = l.err;
  const size_t i = static_cast<size_t>(label);
  if (e.labelTurnAt.size() <= i) e.labelTurnAt.resize(i + 1, -1);
  e.labelTurnAt[i] = static_cast<int32_t>(e.labelTurns.size());
  e.labelTurns.push_back(0);
  for (int32_t cont : l.continueTargets) {
    if (cont < 0) continue;
    e.labelTurns.push_back(cont);
    ++e.labelTurns[static_cast<size_t>(e.labelTurnAt[i])];
  }
  if (!RecordsFrame(l)) return;
  if (e.labelEntries.size() <= i) {
    e.labelEntries.resize(i + 1, 0);
    e.labelStmtAt.resize(i + 1, -1);
  }
  e.labelEntries[i] = static_cast<int32_t>(e.frameActions.size());
  e.labelStmtAt[i] = static_cast<int32_t>(e.labelStmts.size());
  e.labelStmts.push_back(static_cast<int32_t>(e.stmtsUnderWay.size()));
  e.labelStmts.insert(e.labelStmts.end(), e.stmtsUnderWay.begin(), e.stmtsUnderWay.end());
}

void NoteFrameCleanupRun(Lowerer& l, int32_t action, int32_t slot) {
  LowerErrorState& e = l.err;
  if (e.liveCount == 0 || e.frameFn != l.fn || !BlockOpen(l)) return;
  const auto at = e.frameIndex.find(FrameKey(action, slot));
  if (at == e.frameIndex.end()) return;
  const int32_t flag = e.frameFlags[static_cast<size_t>(at->second)];
  if (flag >= 0) EmitLiveMark(l, flag, 0);
}

namespace {

// Whether the body calls a procedure (not the runtime), through which an
// error raised deeper down can pass.
bool CallsProcedures(Lowerer& l) {
  // The body's instructions may still be staged.
  FlushStagedInsts(l);
  const int32_t unwind = FindFirstMirFunction(*l.module, Intern(l, kUnwindFunction));
  for (const MirBlock& b : l.fn->blocks)
    for (const MirInst& in : b.insts) {
      if (in.op == kMirOpCallInd) return true;
      if (in.op != kMirOpCall || in.callee == unwind || in.callee < 0 ||
          static_cast<size_t>(in.callee) >= l.module->functions.size())
        continue;
      const MirFunction* f = l.module->functions[static_cast<size_t>(in.callee)].get();
      // The members the compiler writes for a record that only releases
      // strings and arrays hold no code of the user's, so no error comes
      // out of them.
      bool generated = false;
      for (size_t i = 0; f && !generated && i < l.implicitTypes.size(); ++i)
        generated = DestructionOnlyReleases(l, l.implicitTypes[i]) &&
                    Intern(l, ImplicitMemberName(l, l.implicitTypes[i], l.implicitKinds[i])) == f->name;
      if (!generated) return true;
    }
  return false;
}

bool BranchesTo(const MirBlock& b, int32_t target) {
  switch (b.termKind) {
    case kMirTermBr: return b.target == target;
    case kMirTermCondBr: return b.target == target || b.target2 == target;
    case kMirTermSwitch:
    case kMirTermIndirectBr: {
      if (b.termKind == kMirTermSwitch && b.target2 == target) return true;
      for (int32_t t : b.caseTargets)
        if (t == target) return true;
      return false;
    }
    default: return false;
  }
}

// Renumbers the blocks of the function: block k goes to `to[k]`, in every
// branch and block address.
void RenumberBlocks(Lowerer& l, const std::vector<int32_t>& to) {
  MirFunction& fn = *l.fn;
  const auto map = [&](int32_t& b) {
    if (b >= 0 && static_cast<size_t>(b) < to.size()) b = to[static_cast<size_t>(b)];
  };
  const auto mapValue = [&](MirValue& v) {
    if (v.kind == kMirValBlock) map(v.payload);
  };
  std::vector<int32_t>& pool = l.module->argPool;
  for (MirBlock& b : fn.blocks) {
    if (b.termKind == kMirTermBr || b.termKind == kMirTermCondBr || b.termKind == kMirTermSwitch) {
      map(b.target);
      if (b.termKind != kMirTermBr) map(b.target2);
    }
    for (int32_t& t : b.caseTargets) map(t);
    mapValue(b.termValue);
    mapValue(b.termValue2);
    for (MirInst& in : b.insts) {
      mapValue(in.a);
      mapValue(in.b);
      // Only a call has arguments: any other instruction keeps its
      // immediate in their room, which names no arguments.
      if (in.op != kMirOpCall && in.op != kMirOpCallRtl && in.op != kMirOpCallInd) continue;
      for (int32_t i = 0; i < in.argCount; ++i) {
        const size_t at = 2 * static_cast<size_t>(in.argStart + i);
        if (at + 1 < pool.size() && pool[at] == kMirValBlock) map(pool[at + 1]);
      }
    }
  }
  for (int32_t& b : l.labelBlocks) map(b);
}

// A string result being built, which a frame left for good releases.
bool HasTextResult(Lowerer& l) {
  return l.resultSlot >= 0 && l.resultType == kMirAgg && IsStringType(l, l.resultLangType);
}

void ClearSlotBytes(Lowerer& l, int32_t slot) {
  const int32_t size = l.fn->slots[static_cast<size_t>(slot)].size;
  if (size <= 0) return;
  RtlArgList args;
  PushValueArg(args, MirSlotValue(slot));
  PushConstArg(args, 0);
  PushIntArg(l, args, size);
  EmitRtlCall(l, kRtlMemset, args);
}

// The i8 slots of the live flags, made once; `atEntry` clears them where
// the procedure starts and hands their addresses out (see ArmFrameCatcher).
void EnsureFlagSlots(Lowerer& l, bool atEntry) {
  LowerErrorState& e = l.err;
  if (!e.flagSlots.empty() || e.liveCount == 0) return;
  for (int32_t k = 0; k < e.liveCount; ++k) e.flagSlots.push_back(NewTempSlot(l, kMirI8, 1));
  if (!atEntry) return;
  EmitAtEntry(l, [&] {
    for (int32_t slot : e.flagSlots) {
      EmitStore(l, MirSlotValue(slot), EmitConst(l, 0, kMirI8));
      EmitKeepInMemory(l, MirSlotValue(slot));
    }
  });
}

// The string temporaries of the body (those `keep` does not ask to keep);
// each is empty or holds a value the statement that raised never consumed.
template <typename Keep>
void ReleaseTempSlots(Lowerer& l, Keep keep) {
  const LowerErrorState& e = l.err;
  for (size_t i = 0; i < e.tempSlots.size() && BlockOpen(l); ++i) {
    if (keep(e.tempSlotStmts[i])) continue;
    RtlArgList args;
    const MirValue slot = MirSlotValue(e.tempSlots[i]);
    if (e.tempSlotKinds[i] == 2) {
      PushValueArg(args, EmitLoad(l, slot, kMirPtr, 0));
      EmitRtlCall(l, kRtlWstrDelete, args);
      EmitStore(l, slot, EmitZeroConst(l, kMirPtr));
      continue;
    }
    PushValueArg(args, slot);
    EmitRtlCall(l, e.tempSlotKinds[i] == 1 ? kRtlUStrDelete : kRtlStrDelete, args);
  }
}

// Runs the frame's entries `order` (indexes, in the order given) as the end
// of their scopes would: a release at once, a destructor or DEFER when its
// flag says it is live.
void EmitFrameEntries(Lowerer& l, const std::vector<size_t>& order) {
  LowerErrorState& e = l.err;
  const int32_t moved = l.movedFromSlot;
  l.movedFromSlot = -1;
  const std::vector<int32_t> actions = e.frameActions, slots = e.frameSlots, extras = e.frameExtras,
                             flags = e.frameFlags;
  for (size_t i : order) {
    if (!BlockOpen(l)) break;
    if (flags[i] < 0) {
      EmitOneCleanup(l, actions[i], slots[i], extras[i]);
      continue;
    }
    const MirValue live = EmitLoad(l, MirSlotValue(e.flagSlots[static_cast<size_t>(flags[i])]), kMirI8, 0);
    const int32_t run = NewBlock(l, "frame.cleanup");
    const int32_t next = NewBlock(l, "frame.next");
    SetTerminator(l, kMirTermCondBr, run, next, EmitBinary(l, kMirOpICmpNe, kMirI8, live, EmitConst(l, 0, kMirI8)));
    l.block = run;
    EmitOneCleanup(l, actions[i], slots[i], extras[i]);
    // The statement temporaries a DEFER's code made.
    ReleaseTempObjects(l, 0);
    ReleaseTempStrings(l, 0);
    if (BlockOpen(l)) EmitBranch(l, next);
    l.block = next;
  }
  l.movedFromSlot = moved;
}

// The catcher of a frame that errors may pass through (see lowererror.h).
// It is armed ahead of the body, so the blocks become: the entry (the
// slots' allocas and the test for a handler), "frame.arm", "frame.catch",
// then the body's blocks in their order.
void ArmFrameCatcher(Lowerer& l) {
  LowerErrorState& e = l.err;
  for (const MirBlock& b : l.fn->blocks)
    if (BranchesTo(b, 0)) return;
  // Every block ends in a terminator before the order changes: a block
  // without one would fall through to another block. The function is not
  // finished: its blocks still grow, so they do not settle into the store
  // yet, which would leave each slice unused behind the list that grew.
  RepairTerminators(l);
  const int32_t armed = NewTempSlot(l, kMirI8, 1);
  const int32_t saved = NewTempSlot(l, kMirAgg, kJmpBufBytes);
  EnsureFlagSlots(l, false);
  e.armed = 1;
  // Each local starts empty, so the catcher may release one that its
  // declaration has not reached yet.
  for (size_t i = 0; i < e.frameSlots.size(); ++i)
    if (e.frameSlots[i] >= 0 && e.frameFlags[i] < 0) ClearSlotOnceAtEntry(l, e.frameSlots[i]);
  FlushStagedInsts(l);
  const int32_t count = static_cast<int32_t>(l.fn->blocks.size());
  const int32_t arm = NewBlock(l, "frame.arm");
  const int32_t caught = NewBlock(l, "frame.catch");
  const int32_t body = NewBlock(l, "frame.body");
  {
    // The entry block's code moves to "frame.body"; the slots' allocas
    // stay in the entry block.
    MirBlock& entry = l.fn->blocks[0];
    MirBlock& moved = l.fn->blocks[static_cast<size_t>(body)];
    const int32_t name = moved.name;
    moved = entry;
    moved.name = name;
    MirBlock fresh;
    fresh.name = entry.name;
    MirInstList rest;
    for (const MirInst& in : moved.insts) {
      if (in.op == kMirOpAlloca) fresh.insts.push_back(in);
      else rest.push_back(in);
    }
    moved.insts = rest;
    entry = fresh;
  }
  // New order: entry, arm, catch, body, then blocks 1 .. count-1.
  std::vector<int32_t> to(static_cast<size_t>(count) + 3);
  to[0] = 0;
  for (int32_t k = 1; k < count; ++k) to[static_cast<size_t>(k)] = k + 3;
  to[static_cast<size_t>(arm)] = 1;
  to[static_cast<size_t>(caught)] = 2;
  to[static_cast<size_t>(body)] = 3;
  RenumberBlocks(l, to);
  {
    std::vector<MirBlock> ordered(to.size());
    for (size_t k = 0; k < to.size(); ++k) ordered[static_cast<size_t>(to[k])] = l.fn->blocks[k];
    for (size_t k = 0; k < to.size(); ++k) l.fn->blocks[k] = ordered[k];
  }
  l.block = 0;
  EmitStore(l, MirSlotValue(armed), EmitConst(l, 0, kMirI8));
  const MirValue h = EmitRtlCall(l, kRtlErrorGetHandler, {});
  SetTerminator(l, kMirTermCondBr, 1, 3, EmitBinary(l, kMirOpICmpNe, kMirI8, h, EmitZeroConst(l, kMirPtr)));
  l.block = 1;
  EmitStore(l, MirSlotValue(armed), EmitConst(l, 1, kMirI8));
  // Nothing is live yet. Each flag's address goes out to the runtime, so the
  // optimiser keeps the flags in memory: the catcher reads them after setjmp
  // returns a second time, which no path of the function shows.
  for (int32_t slot : e.flagSlots) {
    EmitStore(l, MirSlotValue(slot), EmitConst(l, 0, kMirI8));
    EmitKeepInMemory(l, MirSlotValue(slot));
  }
  // The string temporaries too start empty here, so the catcher may
  // release those the body never reached; their addresses go out with
  // every use.
  for (int32_t slot : e.tempSlots) ClearSlotBytes(l, slot);
  CopyJmpBuf(l, MirSlotValue(saved), EmitRtlCall(l, kRtlErrorJmpBuf, {}));
  // An error that comes here ends the frames on the runtime's chain above
  // this one first.
  EmitCFunctionCall(l, CFunction(l, "vx_ErrorMarkFrame", {}), {});
  RtlArgList sj;
  PushValueArg(sj, EmitRtlCall(l, kRtlErrorJmpBuf, {}));
  PushConstArg(sj, 0);
  const bool windows = l.types && l.types->layout.os == 0 && l.types->layout.arch == 0;
  const MirValue r = EmitRtlCall(l, windows ? kRtlIntrinsicSetjmp : kRtlSetjmp, sj);
  e.setsJump = 1;
  SetTerminator(l, kMirTermCondBr, 2, 3, EmitBinary(l, kMirOpICmpNe, kMirI8, r, EmitZeroConst(l, kMirI32)));
  l.block = 2;
  // The handler the error goes to is a caller's: code of a DEFER that
  // raises here leaves the frame too.
  if (e.ownsSlot >= 0) EmitStore(l, MirSlotValue(e.ownsSlot), EmitConst(l, 0, kMirI8));
  // The statement under way first, then the latest registered first, as
  // the scopes would end, then the text result being built.
  ReleaseTempSlots(l, [](int32_t) { return false; });
  std::vector<size_t> order;
  for (size_t i = e.frameActions.size(); i-- > 0;) order.push_back(i);
  EmitFrameEntries(l, order);
  if (HasTextResult(l) && BlockOpen(l)) {
    RtlArgList args;
    PushValueArg(args, MirSlotValue(l.resultSlot));
    EmitRtlCall(l, IsUStringType(l, l.resultLangType) ? kRtlUStrDelete : kRtlStrDelete, args);
  }
  CopyJmpBuf(l, EmitRtlCall(l, kRtlErrorJmpBuf, {}), MirSlotValue(saved));
  EmitUnwindToHandlerFrame(l);
  FlushStagedInsts(l);
  // An armed frame gives the saved buffer back when it returns.
  const int32_t blocks = static_cast<int32_t>(l.fn->blocks.size());
  for (int32_t at = 3; at < blocks; ++at) {
    if (l.fn->blocks[static_cast<size_t>(at)].termKind != kMirTermRet) continue;
    const MirValue value = l.fn->blocks[static_cast<size_t>(at)].termValue;
    const MirValue value2 = l.fn->blocks[static_cast<size_t>(at)].termValue2;
    const int32_t restore = NewBlock(l, "frame.restore");
    const int32_t done = NewBlock(l, "frame.ret");
    MirBlock& from = l.fn->blocks[static_cast<size_t>(at)];
    from.termKind = kMirTermNone;
    from.termValue = MirValue{};
    from.termValue2 = MirValue{};
    l.block = at;
    const MirValue on = EmitLoad(l, MirSlotValue(armed), kMirI8, 0);
    SetTerminator(l, kMirTermCondBr, restore, done, EmitBinary(l, kMirOpICmpNe, kMirI8, on, EmitConst(l, 0, kMirI8)));
    l.block = restore;
    CopyJmpBuf(l, EmitRtlCall(l, kRtlErrorJmpBuf, {}), MirSlotValue(saved));
    EmitBranch(l, done);
    l.block = done;
    SetTerminator(l, kMirTermRet, -1, -1, value);
    l.fn->blocks[static_cast<size_t>(done)].termValue2 = value2;
  }
}

// The letter by which the runtime ends frame entry `i` (see rt_error.c), '-'
// for one with nothing to release, 'r' for a plain record, whose strings
// are entered one by one, 'f' for a record the compiler's destructor member
// ends, 0 for one only the frame's own code can end (a destructor of the
// program's, a DEFER, an object, a flagged temporary). `count` is set for a
// fixed array of strings.
char RuntimeReleaseKind(Lowerer& l, size_t i, int64_t& count) {
  const LowerErrorState& e = l.err;
  const int32_t action = e.frameActions[i], slot = e.frameSlots[i];
  if (e.frameFlags[i] >= 0 || slot < 0) return 0;
  const auto erase = [&](int32_t type) -> char {
    const uint32_t id = ArrayEraseRtl(l, type);
    return id == kRtlArrayErase ? 'a' : id == kRtlArrayStrErase ? 'A' : id == kRtlArrayUStrErase ? 'U' : 0;
  };
  if (action == kCleanupReleaseString) return 's';
  if (action == kCleanupDestroyRecord) return 'r';
  if (action == kCleanupEraseArray) return erase(l.fn->slots[static_cast<size_t>(slot)].langType);
  if (action == kCleanupReleaseStringArray) {
    const int32_t type = TypeUnqualified(*l.types, e.frameExtras[i]);
    const int32_t word = PointerBits(l) / 8;
    count = FixedArrayElementCount(l, type);
    const int32_t element = TypeUnqualified(*l.types, TypeBaseOf(*l.types, type));
    return count > 0 && count <= INT32_MAX && TypeSize(l, element) == 3 * word ? 'S' : 0;
  }
  if (action != kCleanupDestroyValue) return 0;
  const int32_t t = TypeUnqualified(*l.types, StripByref(l, e.frameExtras[i]));
  int32_t length = 0;
  if (IsStringType(l, t)) return StringKindOfType(l, t, length) != 0 ? '-' : IsUStringType(l, t) ? 'u' : 's';
  if (TypeIsDynArray(*l.types, t)) return erase(t);
  const uint8_t k = TypeKindOf(*l.types, t);
  // A record whose end only releases, through the member the compiler
  // writes for it, which runs none of the program's code.
  if (k == kTkUdt) return !DestructionOnlyReleases(l, t) ? 0 : TypeNeedsDestructor(l, t) ? 'f' : '-';
  if (k == kTkArray) {
    const int32_t element = TypeBaseOf(*l.types, t);
    return StringKindOfType(l, t, length) >= 0 || element == 0 || !TypeNeedsDestructor(l, element) ? '-' : 0;
  }
  return '-';
}

// The record of a frame whose owned values the runtime can all release
// itself (strings, wide buffers, dynamic arrays of plain elements or
// strings, fixed arrays of strings, plain records): made in the frame, put on the
// runtime's chain where the procedure starts and taken off before every
// return, so an error passing through ends the frame without a setjmp here
// (see rt_error.c). False when some value needs the frame's own code.
bool PushFrameRecord(Lowerer& l) {
  LowerErrorState& e = l.err;
  if (e.liveCount > 0) return false;
  std::string kinds;
  // The words after the kinds: the address of a slot's value (`offset`
  // bytes in), a count (in `offset`) where `slot` is -1, the destructor
  // member of record type `type` where it is -2.
  struct Word {
    int32_t slot;
    int64_t offset;
    int32_t type = 0;
  };
  std::vector<Word> words;
  std::vector<int32_t> slots;
  const auto add = [&](char kind, int32_t slot, int64_t offset = 0) {
    kinds.push_back(kind);
    words.push_back({slot, offset});
    slots.push_back(slot);
  };
  // As the catcher would end them: the statement under way, the entries
  // the latest registered first, then the text result being built.
  for (size_t i = 0; i < e.tempSlots.size(); ++i)
    add(e.tempSlotKinds[i] == 2 ? 'w' : e.tempSlotKinds[i] == 1 ? 'u' : 's', e.tempSlots[i]);
  for (size_t i = e.frameActions.size(); i-- > 0;) {
    int64_t count = 0;
    const char kind = RuntimeReleaseKind(l, i, count);
    if (kind == 0) return false;
    if (kind == '-') continue;
    const int32_t slot = e.frameSlots[i];
    if (kind == 'r') {
      // A plain record: each of its strings on its own.
      slots.push_back(slot);
      ForEachRecordString(l, e.frameExtras[i], 0, 0,
                          [&](int64_t offset, bool ustring) { add(ustring ? 'u' : 's', slot, offset); });
      continue;
    }
    add(kind, slot);
    if (kind == 'S') words.push_back({-1, count});
    if (kind == 'f') words.push_back({-2, 0, TypeUnqualified(*l.types, StripByref(l, e.frameExtras[i]))});
  }
  if (HasTextResult(l)) add(IsUStringType(l, l.resultLangType) ? 'u' : 's', l.resultSlot);
  if (kinds.empty()) return true;
  // Code that branches back to the entry would put the record on the chain
  // twice.
  for (const MirBlock& b : l.fn->blocks)
    if (BranchesTo(b, 0)) return false;
  FlushStagedInsts(l);
  // Each value starts empty, so the runtime may release one the body has
  // not reached yet; a wide temporary's slot is emptied where its buffer
  // goes back.
  for (int32_t slot : slots) ClearSlotOnceAtEntry(l, slot);
  e.armed = 1;
  const int32_t word = PointerBits(l) / 8;
  const int32_t record = NewTempSlot(l, kMirAgg, word * (2 + static_cast<int32_t>(words.size())));
  const int32_t top = RuntimeThreadLocal(l, "vxh_frameTop", kMirPtr, word);
  EmitAtEntry(l, [&] {
    const size_t from = BlockInstCount(l, 0);
    EmitStore(l, MirSlotValue(record), EmitLoad(l, MirGlobalValue(top), kMirPtr, 0));
    EmitStore(l, EmitFieldAddr(l, MirSlotValue(record), word), StringLiteralGlobal(l, kinds));
    for (size_t k = 0; k < words.size(); ++k) {
      const Word& w = words[k];
      MirValue value = MirIntValue(static_cast<int32_t>(w.offset), PointerIntType(l));
      if (w.slot == -2) value = ImplicitMemberAddress(l, w.type, kImplicitDtor);
      if (w.slot >= 0) value = w.offset != 0 ? EmitFieldAddr(l, MirSlotValue(w.slot), w.offset) : MirSlotValue(w.slot);
      EmitStore(l, EmitFieldAddr(l, MirSlotValue(record), word * (2 + static_cast<int64_t>(k))), value);
    }
    EmitStore(l, MirGlobalValue(top), MirSlotValue(record));
    SetAliasFrom(l, 0, from, kMirAliasFrameChain);
  });
  for (int32_t b = 0; b < static_cast<int32_t>(l.fn->blocks.size()); ++b) {
    if (l.fn->blocks[static_cast<size_t>(b)].termKind != kMirTermRet) continue;
    l.block = b;
    const size_t from = BlockInstCount(l, b);
    EmitStore(l, MirGlobalValue(top), EmitLoad(l, MirSlotValue(record), kMirPtr, 0));
    SetAliasFrom(l, b, from, kMirAliasFrameChain);
  }
  return true;
}

// A function whose setjmp returns a second time when an error comes back
// from a call: what it reads then is what the body last stored, as long as
// every slot stays in memory, so each slot's address goes out where the
// function starts and the back end may optimise it. A fault caught as a
// signal may come back between any two instructions, when a store may not
// have been made yet: with the signals installed the function's accesses
// to memory are also kept in their order (see MirFunction::ordersMemory).
void KeepSlotsForSetjmp(Lowerer& l) {
  FlushStagedInsts(l);
  const int32_t count = static_cast<int32_t>(l.fn->slots.size());
  EmitAtEntry(l, [&] {
    for (int32_t slot = 0; slot < count; ++slot) EmitKeepInMemory(l, MirSlotValue(slot));
  });
  l.fn->setjmpSafe = 1;
  if (l.options & kLowerInstallSignals) l.fn->ordersMemory = 1;
}

// Whether the frame's entry `i` ends on the way to handler label `label`,
// as a GOTO there would end it: a statement temporary unless the label is
// inside its statement; a scope's cleanup when the label is outside its
// scope, or inside it but lowered before the cleanup was registered.
bool AroundLabel(const LowerErrorState& e, size_t label, int32_t stmt) {
  const int32_t at = e.labelStmtAt[label];
  const int32_t count = e.labelStmts[static_cast<size_t>(at)];
  for (int32_t k = 0; k < count; ++k)
    if (e.labelStmts[static_cast<size_t>(at + 1 + k)] == stmt) return true;
  return false;
}

bool EndsOnTheWayTo(const Lowerer& l, size_t i, size_t label) {
  const LowerErrorState& e = l.err;
  if (e.frameStmts[i] >= 0) return !AroundLabel(e, label, e.frameStmts[i]);
  const int32_t at = e.framePathAt[i];
  const int32_t length = e.framePaths[static_cast<size_t>(at)];
  if (length > l.labelLevels[label]) return true;
  const int32_t start = l.labelPathStart[label];
  for (int32_t k = 0; k < length; ++k)
    if (e.framePaths[static_cast<size_t>(at + 1 + k)] != l.labelPathPool[static_cast<size_t>(start + k)]) return true;
  return static_cast<int32_t>(i) >= e.labelEntries[label];
}

// The block an error handed to `label` enters: an "errscope" that ends the
// statement under way and the blocks the label is outside of, the latest
// first, then goes to the label; the label itself when there is nothing to
// end.
int32_t ErrorScopeBlock(Lowerer& l, int32_t label, int32_t block) {
  LowerErrorState& e = l.err;
  const size_t index = static_cast<size_t>(label);
  if (e.frameFn != l.fn || index >= e.labelStmtAt.size() || e.labelStmtAt[index] < 0) return block;
  std::vector<size_t> order;
  for (size_t i = e.frameActions.size(); i-- > 0;)
    if (EndsOnTheWayTo(l, i, index)) order.push_back(i);
  const auto kept = [&](int32_t stmt) { return AroundLabel(e, index, stmt); };
  bool releases = false;
  for (int32_t stmt : e.tempSlotStmts) releases = releases || !kept(stmt);
  if (order.empty() && !releases) return block;
  // The flags are read here after setjmp's second return too. What is
  // released may never have been reached: it starts empty.
  EnsureFlagSlots(l, true);
  for (size_t i = 0; i < e.tempSlots.size(); ++i)
    if (!kept(e.tempSlotStmts[i])) ClearSlotOnceAtEntry(l, e.tempSlots[i]);
  for (size_t i : order)
    if (e.frameFlags[i] < 0 && e.frameSlots[i] >= 0) ClearSlotOnceAtEntry(l, e.frameSlots[i]);
  if (releases) e.armed = 1;
  const int32_t scope = NewBlock(l, "errscope");
  l.block = scope;
  ReleaseTempSlots(l, kept);
  EmitFrameEntries(l, order);
  if (BlockOpen(l)) EmitBranch(l, block);
  return scope;
}

// A label other than a handler's ends the run of this activation's
// handler: code that reaches it (by GOTO or by running into it) while the
// handler runs installs the handler again, so the next error is the
// handler's once more; so does the next turn of a loop around a handler's
// label. Every branch to such a block goes through a gate block that tests
// the flag first; an error enters a handler's label directly.
void EndHandlerRunAtLabels(Lowerer& l) {
  LowerErrorState& e = l.err;
  if (e.patchAt.empty() || e.runningSlot < 0) return;
  FlushStagedInsts(l);
  // A block without a terminator falls through to the next one, which
  // would miss its label's gate.
  RepairTerminators(l);
  const size_t count = l.fn->blocks.size();
  std::vector<int32_t> gateOf(count, -1);
  std::vector<std::pair<int32_t, int32_t>> gates;
  const auto gated = [&](int32_t at) {
    if (at < 0 || static_cast<size_t>(at) >= count || gateOf[static_cast<size_t>(at)] >= 0) return;
    const int32_t gate = NewBlock(l, "lbl.gate");
    gateOf[static_cast<size_t>(at)] = gate;
    gates.push_back({gate, at});
  };
  // The handler's own labels are where it runs.
  for (size_t i = 0; i < l.labelBlocks.size(); ++i)
    if (std::find(e.patchLabel.begin(), e.patchLabel.end(), static_cast<int32_t>(i)) == e.patchLabel.end())
      gated(l.labelBlocks[i]);
  // The next turn of each loop around a handler's label.
  for (int32_t label : e.patchLabel) {
    const size_t i = static_cast<size_t>(label);
    if (i >= e.labelTurnAt.size() || e.labelTurnAt[i] < 0) continue;
    const size_t at = static_cast<size_t>(e.labelTurnAt[i]);
    for (int32_t k = 0; k < e.labelTurns[at]; ++k) gated(e.labelTurns[at + 1 + static_cast<size_t>(k)]);
  }
  const auto map = [&](int32_t& b) {
    if (b >= 0 && static_cast<size_t>(b) < count && gateOf[static_cast<size_t>(b)] >= 0) b = gateOf[static_cast<size_t>(b)];
  };
  for (size_t k = 0; k < count; ++k) {
    MirBlock& b = l.fn->blocks[k];
    if (b.termKind == kMirTermBr || b.termKind == kMirTermCondBr || b.termKind == kMirTermSwitch) {
      map(b.target);
      if (b.termKind != kMirTermBr) map(b.target2);
    }
    for (int32_t& t : b.caseTargets) map(t);
  }
  for (const auto& [gate, at] : gates) {
    const int32_t again = NewBlock(l, "lbl.rearm");
    l.block = gate;
    const MirValue runs = EmitLoad(l, MirSlotValue(e.runningSlot), kMirI8, 0);
    SetTerminator(l, kMirTermCondBr, again, at, EmitBinary(l, kMirOpICmpNe, kMirI8, runs, EmitConst(l, 0, kMirI8)));
    l.block = again;
    SetHandlerRuns(l, false);
    RtlArgList args;
    PushValueArg(args, EmitLoad(l, MirSlotValue(e.takenSlot), kMirPtr, 0));
    EmitRtlCall(l, kRtlErrorSetHandler, args);
    SetOwnsHandler(l, true);
    EmitHandlerSetjmp(l);
    if (BlockOpen(l)) EmitBranch(l, at);
  }
}

}  // namespace

void FinishErrorHandling(Lowerer& l) {
  LowerErrorState& e = l.err;
  std::vector<int32_t> stmtsUnderWay = std::move(e.stmtsUnderWay);
  if (!l.fn) {
    e = LowerErrorState{};
    e.stmtsUnderWay = std::move(stmtsUnderWay);
    return;
  }
  const int32_t saved = l.block;
  if (e.savesContext) SaveAndRestoreContext(l);
  EndHandlerRunAtLabels(l);
  // The handler labels, each once, in the order they were installed, each
  // entered through its errscope.
  std::vector<int32_t> targets, labels, entered;
  std::vector<int32_t>& pool = l.module->argPool;
  for (size_t i = 0; i < e.patchAt.size(); ++i) {
    const size_t at = static_cast<size_t>(e.patchAt[i]) * 2;
    const int32_t label = e.patchLabel[i];
    int32_t block = l.labelBlocks[static_cast<size_t>(label)];
    // A label never reached by the lowering keeps the null handler.
    if (at + 1 >= pool.size() || block < 0) continue;
    const auto known = std::find(labels.begin(), labels.end(), label);
    if (known == labels.end()) {
      block = ErrorScopeBlock(l, label, block);
      labels.push_back(label);
      entered.push_back(block);
      targets.push_back(block);
    } else {
      block = entered[static_cast<size_t>(known - labels.begin())];
    }
    pool[at] = kMirValBlock;
    pool[at + 1] = block;
  }
  // An errscope's DEFER may raise too: its sites are connected like any.
  for (size_t i = 0; i < e.jumpSites.size(); ++i)
    ConnectJumpSite(l, e.jumpSites[i], e.siteCaught[i] != 0, e.siteUnwind[i], targets);
  // A frame with something to end goes on the runtime's chain, or arms a
  // catcher when the runtime cannot end all it owns, when errors may pass
  // through it (it calls procedures), and when its temporaries may be left
  // half-built by an error it raises itself for a caller's handler.
  bool unwinds = false;
  for (int32_t u : e.siteUnwind) unwinds = unwinds || u >= 0;
  const bool ends = !e.frameActions.empty() || !e.tempSlots.empty() || HasTextResult(l);
  if (InProcedure(l) && ends && e.frameFn == l.fn) {
    if (CallsProcedures(l) || (unwinds && !e.tempSlots.empty())) {
      // Code the catcher lowers (a DEFER's statement) may raise: its error
      // leaves the frame like any other.
      const size_t before = e.jumpSites.size();
      if (!PushFrameRecord(l)) ArmFrameCatcher(l);
      for (size_t i = before; i < e.jumpSites.size(); ++i)
        ConnectJumpSite(l, e.jumpSites[i], e.siteCaught[i] != 0, e.siteUnwind[i], targets);
    } else if (l.options & kLowerInstallSignals) {
      // A fault caught as a signal may come from any statement, also in a
      // frame that calls nothing: one the runtime can end goes on its chain.
      PushFrameRecord(l);
    }
  }
  if ((e.liveCount > 0 || e.clearMarks > 0) && e.frameFn == l.fn) ResolveLiveMarks(l, e.flagSlots, e.armed != 0);
  if (e.setsJump) KeepSlotsForSetjmp(l);
  l.block = saved;
  e = LowerErrorState{};
  e.stmtsUnderWay = std::move(stmtsUnderWay);
}

}  // namespace vexa
