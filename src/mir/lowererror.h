// Run-time errors in lowered procedures: ON ERROR GOTO and ON ... GOTO, the
// error branches after failing checks and runtime statements, and the
// finishing step that connects those branches to the procedure's handler
// labels (loweronerror.cpp).
//
// How an error reaches its handler: a failing check, ERROR n or a runtime
// statement hands back the address of the installed handler. Each frame
// keeps a flag saying whether the installed handler is its own (set by its
// ON ERROR GOTO label, cleared by ON ERROR GOTO 0; a callee that installs
// one puts ours back before it returns). When the flag is set, the address
// is one of this procedure's handler labels, installed by this very
// activation, and the code branches there through an indirect branch that
// lists every handler label of the procedure. Otherwise the handler belongs
// to a caller (or to an outer activation of the same procedure), and the
// code calls the runtime's vx_ErrorUnwind, which jumps through the runtime's
// jump buffer, which the caller's ON ERROR filled with setjmp, back into the
// caller's frame ("onerr.caught"), which branches to its handler. A procedure that installs a handler saves the
// caller's handler and jump buffer on entry and puts them back before every
// return, so no handler outlives the frame it points into.
//
// A frame between the one that raised and the handler's never gets control
// back from that jump, yet it must end as its normal exit would. A
// procedure with cleanups that calls other procedures does so in one of
// two ways. When the runtime can release all it owns (strings, wide
// temporaries, dynamic arrays of plain elements or strings, fixed arrays
// of strings, records that only release, a string result), it keeps a record of their addresses in
// its frame and puts it on the runtime's per-thread chain where it starts,
// taking it off before every return; vx_ErrorUnwind releases the records
// above the handler's mark before it jumps (runtime/README.md). No setjmp
// is left in such a procedure, which is optimised like any other.
// Otherwise it arms a catcher when it starts while a handler is installed:
// it saves the runtime's jump buffer, marks the chain's top there and
// fills it with setjmp of its own. An error on its way to the
// handler comes back there first ("frame.catch"), which runs the frame's
// cleanups, the latest registered first, as the end of its scopes would:
// strings, arrays and records are released (all of them start empty, and a
// release leaves one empty, so one not live is released as a no-op), and an
// object's destructor or a DEFER statement runs when its flag says it is
// live. Each such cleanup has a flag of its own (an i8 slot), set where
// the object has been built or the DEFER reached and cleared wherever its
// cleanup runs (the end of its scope, a jump out of it, a RETURN), before
// the cleanup's own code, so none runs twice even when it raises. Then the
// catcher puts the saved buffer back and jumps on. Every return of an armed
// frame puts the buffer back too ("frame.restore"). A frame with ON ERROR of
// its own arms one as well: until its handler is installed, an error from a
// callee belongs to the caller's handler and passes through it the same way;
// once installed, its own setjmp takes the buffer over and its handler
// catches the error.
//
// The statement an error cuts short ends too. Its string temporaries are
// all released by the catcher (cleared where the frame arms, and emptied by
// every consumer), its object temporaries and the objects built for a
// by-value parameter have live flags like destructors (cleared where they
// end, where their value moves on, and once the call's last argument is
// lowered, from when the callee owns them), and a string result being
// built is released. Pooled results held in registers are the runtime's
// to give back (runtime/README.md).
//
// A handler that runs is no handler for its own errors. Where the code
// enters a handler label it puts the caller's handler and jump buffer back,
// as a return would, and notes that the handler runs: an error raised
// there, or in a procedure it calls, goes to the caller's handler, or ends
// the program when there is none, instead of coming back to the same label
// for ever. Reaching any other label of the procedure (by GOTO or by
// running into it), the next turn of a loop around the handler's label and
// every ON ERROR statement end the handler's run: a label or a loop's turn
// installs the handler again with a setjmp of its own, and vexa has no
// RESUME, so a GOTO back into the body is how a handler goes on. ERR is
// cleared by each ON ERROR statement and when the procedure returns while
// its handler runs.
//
// A handler label of the frame itself is entered through an "errscope"
// block when the error may come from blocks the label is outside of: it
// runs, live and the latest first, what a GOTO to the label would end
// (the cleanups of blocks not around the label, those registered after
// the label was reached, the temporaries of statements not around it),
// whether the error was raised here or came back through setjmp.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "src/mir/mir.h"

namespace vexa {

struct Lowerer;

// The error-handling state of the procedure being lowered; reset by
// FinishErrorHandling.
struct LowerErrorState {
  std::vector<int32_t> jumpSites;    // blocks ending in indirectbr through a handler address
  std::vector<uint8_t> siteCaught;   // parallel: 1 for a block that setjmp brought back
  std::vector<int32_t> siteUnwind;   // parallel: the block that leaves for a caller's handler, or -1
  std::vector<int32_t> patchAt;      // argument-pool positions of vx_ErrorSetHandler operands
  std::vector<int32_t> patchLabel;   // parallel: label index
  uint8_t savesContext = 0;          // the procedure installs a handler
  // An ON ERROR GOTO label of this body comes before the statement in the
  // source: a runtime statement that fails (OPEN, GET, CLOSE ...) goes to
  // the handler as it would under -e, instead of being passed over while
  // the program believes it succeeded. ON ERROR GOTO 0 ends it.
  uint8_t checksUnderHandler = 0;
  int32_t ownsSlot = -1;             // i8 slot: the active handler is this activation's
  // A handler that runs is no handler for its own errors: from its entry
  // the caller's handler and buffer are active again, until the frame
  // reaches a label or runs an ON ERROR statement. The i8 slot says the
  // handler runs; the ptr slot keeps its address for the label that puts
  // it back. The caller's handler and buffer, saved on entry, sit in
  // callerSlot and bufferSlot (-1 in the module body, which has no caller).
  int32_t runningSlot = -1, takenSlot = -1;
  int32_t callerSlot = -1, bufferSlot = -1;
  // Per label index: where the continue blocks of the loops around it
  // (a count, then the blocks) start in labelTurns, -1 for none; a loop
  // around a handler's label that starts its next turn ends the run too.
  std::vector<int32_t> labelTurnAt, labelTurns;
  // Every cleanup the body registered, each once (action, slot, extra), for
  // the frame's catcher, with the byte of its live flag (-1 for a release
  // that may run twice).
  std::vector<int32_t> frameActions, frameSlots, frameExtras, frameFlags;
  std::unordered_map<int64_t, int32_t> frameIndex;  // (action, slot) -> entry
  int32_t liveCount = 0;                            // live flags
  std::vector<int32_t> flagSlots;                   // their i8 slots, once the frame arms
  const MirFunction* frameFn = nullptr;             // the function the entries belong to
  // Per entry: the statement under way for a statement temporary (-1 for
  // a scope's cleanup), and where the scopes it was registered in (a count,
  // then their nodes from the body's own down) start in framePaths.
  std::vector<int32_t> frameStmts, framePathAt, framePaths;
  // String temporaries of the body, each once, with their kind (0 string,
  // 1 ustring, 2 wstring buffer); a catcher releases them all, so they are
  // cleared where it arms.
  std::vector<int32_t> tempSlots, tempSlotStmts;  // and the statement each serves
  std::vector<uint8_t> tempSlotKinds;
  // Objects built for by-value parameters of the calls whose arguments are
  // being lowered (slot, type), live until the callee owns them.
  std::vector<int32_t> argObjects, argObjectTypes;
  // Per label index: the entries registered when it was lowered, and
  // where the statements under way there start in labelStmts (a count,
  // then the nodes).
  std::vector<int32_t> labelEntries, labelStmtAt, labelStmts;
  // The statements being lowered, outermost first (kept across bodies).
  std::vector<int32_t> stmtsUnderWay;
  // Slots of `clearedFn` zeroed where it starts, each once.
  std::vector<int32_t> clearedAtEntry;
  const MirFunction* clearedFn = nullptr;
  uint8_t armed = 0;        // a catcher or an errscope reads the temporaries
  uint8_t setsJump = 0;     // a handler or a catcher calls setjmp
  int32_t clearMarks = 0;   // marks that clear a released wide buffer's slot
};

void LowerOnError(Lowerer& l, int32_t stmt);
// FOR EACH (lowerforeach.cpp); false when the statement is not lowered.
bool LowerForEach(Lowerer& l, int32_t stmt);
// After a check whose result is null when it passed, else the handler's
// address. Nothing for an empty value.
void EmitErrorBranch(Lowerer& l, MirValue result);
// After a runtime call that returns an error number (0 for success), when
// error checking (-e) is on. Returns whether the call yielded a value.
bool EmitErrorCheck(Lowerer& l, int32_t node, MirValue result);
// Ends the current block with an indirect branch through a handler address
// and enters it in the jump sites (the ERROR statement).
void EmitErrorJump(Lowerer& l, MirValue handler);
// Bound check of index `index` against dimension `dim` of a fixed-size
// array type (nothing when a bound is unknown).
void EmitFixedBoundCheck(Lowerer& l, int32_t node, int32_t arrayNode, int32_t type, int32_t dim, MirValue index);
// Bound check of an index against bounds computed at run time.
void EmitArrayBoundCheck(Lowerer& l, int32_t node, int32_t arrayNode, MirValue index, MirValue low, MirValue high);
void EmitNullPointerCheck(Lowerer& l, int32_t node, MirValue pointer);
// With line tracking (-ex): stores the statement's line and file where the
// runtime's signal handler reads them (ERL and the report of a fault).
void EmitStatementPlace(Lowerer& l, int32_t stmt);
// The same for the line of source offset `offset` (0: nothing): code of a
// loop that runs after its body (a test at its head or at LOOP) names its
// own line, not the body's last statement's.
void EmitPlaceAt(Lowerer& l, int32_t offset);
// The statement place as it stands (a procedure's caller's, read on entry),
// and the same place stored back; false and nothing when lines are not
// tracked.
bool LoadStatementPlace(Lowerer& l, MirValue& line, MirValue& file);
void StoreStatementPlace(Lowerer& l, MirValue line, MirValue file);
// The upper-cased name of an identifier node, as the array checks report a
// variable; "" for any other node.
std::string VariableNameText(Lowerer& l, int32_t node);
// Records a cleanup the body registers (scope cleanups of locals, DEFER),
// which the frame's catcher may run when an error passes through; for a
// destructor or DEFER it marks the cleanup live here.
void NoteFrameCleanup(Lowerer& l, int32_t action, int32_t slot, int32_t extra);
// Where a cleanup's code is emitted: marks it no longer live.
void NoteFrameCleanupRun(Lowerer& l, int32_t action, int32_t slot);
// A statement temporary object (or one built for a by-value parameter)
// that has been built: live until it is destroyed or its value moves on,
// each marked with NoteFrameCleanupRun(kCleanupDestroyValue, slot).
void NoteFrameTemp(Lowerer& l, int32_t slot, int32_t type);
// A string temporary slot of the body (kind as in LowerErrorState), and
// the release of a wide one, whose slot a catcher must then find empty.
void NoteTempStringSlot(Lowerer& l, int32_t slot, uint8_t kind);
void NoteWideTempReleased(Lowerer& l, int32_t slot);
// An object built for a by-value parameter, and the end of a call's
// arguments: the objects built since `mark` are the callee's from then on.
void NoteArgumentObject(Lowerer& l, int32_t slot, int32_t type);
void SettleArgumentObjects(Lowerer& l, size_t mark);
// Where a label is lowered: what its errscope must end, and the loops
// around it, are told from here.
void NoteLabelReached(Lowerer& l, int32_t label);
// Emits the code of one cleanup, as the end of its scope would
// (lowervarinit.cpp).
void EmitOneCleanup(Lowerer& l, int32_t action, int32_t slot, int32_t extra);
void FinishErrorHandling(Lowerer& l);

}  // namespace vexa
