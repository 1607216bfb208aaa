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
// code jumps through the runtime's jump buffer, which the caller's ON ERROR
// filled with setjmp, back into the caller's frame ("onerr.caught"), which
// branches to its handler. A procedure that installs a handler saves the
// caller's handler and jump buffer on entry and puts them back before every
// return, so no handler outlives the frame it points into.
//
// A frame between the one that raised and the handler's never gets control
// back from that jump. So that its strings and arrays are still released,
// a procedure that holds such locals and calls other procedures arms a
// catcher when it starts while a handler is installed: it saves the
// runtime's jump buffer and fills it with setjmp of its own. An error on its
// way to the handler comes back there first ("frame.catch"), which releases
// every local the procedure registers (all of them start empty, and a
// release leaves one empty, so one that is not live is released as a
// no-op), puts the saved buffer back and jumps on. Every return of an armed
// frame puts the buffer back too ("frame.restore"). Objects with
// destructors and DEFER statements cannot be run on storage that may not
// be live, so a procedure with one arms no catcher.
#pragma once

#include <cstdint>
#include <string>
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
  int32_t ownsSlot = -1;             // i8 slot: the active handler is this activation's
  // Every cleanup the body registered, each once (action, slot, extra), for
  // the frame's catcher; set when one of them cannot run twice.
  std::vector<int32_t> frameActions, frameSlots, frameExtras;
  uint8_t frameCleanupsOnce = 0;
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
// The upper-cased name of an identifier node, as the array checks report a
// variable; "" for any other node.
std::string VariableNameText(Lowerer& l, int32_t node);
// Records a cleanup the body registers (scope cleanups of locals, DEFER),
// which the frame's catcher may run when an error passes through.
void NoteFrameCleanup(Lowerer& l, int32_t action, int32_t slot, int32_t extra);
void FinishErrorHandling(Lowerer& l);

}  // namespace vexa
