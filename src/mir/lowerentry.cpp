// Code placed at the start of a procedure, before everything lowered so
// far: the clearing of slots whose cleanups may run on paths that never
// reached their declaration.
#include <algorithm>
#include <functional>
#include <vector>

#include "src/mir/lowerer.h"
#include "symbols/rtl/rtl_ids.h"

namespace vexa {

void EmitAtEntry(Lowerer& l, const std::function<void()>& body) {
  if (!l.fn || l.fn->blocks.empty()) return;
  MirInstList rest = std::move(BlockAt(l, 0).insts);
  l.fn->blocks[0].insts.clear();
  const int32_t saved = l.block;
  l.block = 0;
  // The code put before everything is the procedure's set-up, of no
  // source line: a debugger ends the prologue after it (and after the
  // parameters' stores) instead of at the line being lowered now, which is
  // the procedure's last when its end is what asks for the set-up.
  const int32_t savedLineNode = l.memo.lineNode, savedLine = l.memo.line;
  const MirFunction* const savedLineFn = l.memo.lineFn;
  PinStatementLine(l, kMirNoLine);
  body();
  l.memo.lineNode = savedLineNode;
  l.memo.line = savedLine;
  l.memo.lineFn = savedLineFn;
  l.block = saved;
  MirInstList& insts = BlockAt(l, 0).insts;
  insts.insert(insts.end(), rest.begin(), rest.end());
}

// A GOTO may jump past a declaration to a place where the declaration's
// scope ends; its cleanup then finds the storage as the procedure began,
// which is therefore all zero (an empty string, an empty array, a record
// without contents).
void ClearSlotAtEntry(Lowerer& l, int32_t slot) {
  // Without labels nothing can jump past a declaration.
  if (!l.labelNames.empty()) ClearSlotOnceAtEntry(l, slot);
}

void ClearSlotOnceAtEntry(Lowerer& l, int32_t slot) {
  if (!l.fn || slot < 0 || static_cast<size_t>(slot) >= l.fn->slots.size()) return;
  std::vector<int32_t>& cleared = l.err.clearedAtEntry;
  if (l.err.clearedFn != l.fn) {
    cleared.clear();
    l.err.clearedFn = l.fn;
  }
  if (std::find(cleared.begin(), cleared.end(), slot) != cleared.end()) return;
  cleared.push_back(slot);
  const int32_t size = l.fn->slots[static_cast<size_t>(slot)].size;
  if (size <= 0) return;
  EmitAtEntry(l, [&] {
    RtlArgList args;
    PushValueArg(args, MirSlotValue(slot));
    PushConstArg(args, 0);
    PushIntArg(l, args, size);
    EmitRtlCall(l, kRtlMemset, args);
  });
}

// The entry's clearing serves as the declaration's own when the
// declaration finds the slot as the entry left it, or as the last pass of
// a loop left it. Nothing names the local before its declaration, so that
// holds unless code can run there a second time with a value still in the
// slot:
// - a label lets a GOTO, GOSUB, RESUME or an error handler come back past
//   the declaration, its scope still open;
// - a DEFER's code is lowered once for every way out of its scope;
// - a loop comes back to the declaration, which is safe only when the
//   declaration's scope opened inside the loop's body: every way out of
//   that scope releases the string, and the release leaves the descriptor
//   all zero.
void EmptyDeclaredString(Lowerer& l, int32_t slot) {
  const bool reachedEmpty = l.fn && !l.fn->blocks.empty() && l.labelNames.empty() && l.deferDepth == 0 &&
                            (l.loopDepths.empty() || static_cast<int32_t>(l.scopeHeights.size()) > l.loopDepths.back());
  if (reachedEmpty) ClearSlotOnceAtEntry(l, slot);
  else ZeroStringDescriptor(l, MirSlotValue(slot));
}

}  // namespace vexa
