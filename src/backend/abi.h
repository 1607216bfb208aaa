// The calling-convention pass: rewrites a lowered module so that every
// signature, call and return says how its values travel on the target
// (registers, pieces of an aggregate, memory), for the four conventions:
// Windows x64, System V AMD64, Apple arm64 and AAPCS64.
//
// After the pass the module is self-consistent MIR again:
// - each function's parameter list describes the machine-level parameters;
//   a parameter's `source`/`sourceOffset` say which source parameter (and
//   which byte of it) it carries, -1 for a hidden result pointer;
// - a parameter reference in a body names the new parameter; an aggregate
//   parameter that arrives in pieces or in memory is rebuilt in block 0 into
//   a slot and loaded as `agg`, and the body uses that temp;
// - a call passes exactly the callee's new parameters; an aggregate argument
//   is spilled into a slot and passed as pieces loaded from it or as the
//   slot's address; a result returned in memory is received in a slot whose
//   address is the hidden first argument, then loaded as `agg`;
// - an aggregate in the described variadic tail of a call travels as C
//   passes it there (as a parameter would, with the registers the named
//   arguments left), and the call's new tail descriptors say how;
// - a `ret` of an aggregate returned in registers carries its pieces in
//   `termValue`/`termValue2` (`retType`/`retType2`); one returned in memory
//   is stored through the hidden pointer.
// A call whose result type stays `agg` while the callee's `retType` is a
// register piece receives the pieces and the IR writer stores them back into
// memory.
#pragma once

#include <cstdint>
#include <vector>

#include "src/base/target.h"
#include "src/mir/mir.h"

namespace vexa {

struct CompilerContext;
struct StringInterner;

// Bits of a parameter's `flags` after the pass.
inline constexpr uint8_t kParamByval = 1;     // pointer to a stack copy the callee owns (byval)
inline constexpr uint8_t kParamIndirect = 2;  // pointer to a copy the caller made
inline constexpr uint8_t kParamSret = 4;      // hidden pointer to the caller's result memory
inline constexpr uint8_t kParamPiece = 8;     // one register piece of an aggregate
inline constexpr uint8_t kParamAlignStack = 16;  // on the stack it takes an 8-byte aligned slot (AAPCS64)

// How one source parameter or a result travels.
enum AbiPassKind : uint8_t {
  kAbiDirect = 0,    // as its own type
  kAbiPieces = 1,    // one or two register pieces
  kAbiByval = 2,     // in memory on the stack (byval parameter)
  kAbiIndirect = 3,  // as a pointer to a copy
  kAbiSret = 4,      // a result in the caller's memory
};

struct AbiPiece {
  MirType type = kMirVoid;
  int32_t offset = 0;
};

struct AbiValuePlan {
  AbiPassKind kind = kAbiDirect;
  int32_t size = 0;
  int32_t pieceCount = 0;
  AbiPiece pieces[2];
  int32_t first = 0;  // index of its first new parameter
};

struct AbiFunctionPlan {
  bool planned = false;
  int32_t sourceCount = 0;  // parameters before the pass
  AbiValuePlan result;
  std::vector<AbiValuePlan> params;
  // System V registers still free after the parameters, where a variadic
  // tail goes on.
  int32_t intsLeft = 0;
  int32_t floatsLeft = 0;
};

// Working state of one run of the pass, kept by the caller so that its lists
// are reused from unit to unit.
struct AbiScratch {
  std::vector<AbiFunctionPlan> plans;  // by function index
  std::vector<MirValue> args;
  std::vector<MirTailArg> tail;
  std::vector<MirInst> insts;
  std::vector<int32_t> paramTemps;
};

// Rewrites the module for `target`'s convention and sets `abiLowered`. An
// unknown ABI kind stops the compile with the internal error "abi LowerModule".
// The interner is the one the module's names were interned in; the pass
// interns the names of the temporaries it adds.
void LowerModule(MirModule& module, StringInterner& interner, const TargetInfo& target, AbiScratch& scratch);
// The same with the run's interner.
void LowerModule(MirModule& module, CompilerContext& context, const TargetInfo& target, AbiScratch& scratch);

// The plan of one aggregate of `size` bytes with class word `cls`; exposed
// for tests and for the writer's checks.
AbiValuePlan PlanAggregate(int64_t abiKind, int32_t size, MirAggClass cls, bool isResult);

// The slot record; an index outside the list stops the compile with an
// internal error.
MirSlot& SlotAt(MirList<MirSlot>& slots, int32_t index);
const MirSlot& SlotAt(const MirList<MirSlot>& slots, int32_t index);

}  // namespace vexa
