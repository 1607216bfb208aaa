// STATIC variables of object types: the object lives in the variable's
// global, is built the first time control reaches its declaration (under
// the "$init" guard) and is ended once at program exit by a small
// procedure ("$dtor") registered with the C runtime's atexit. A type's
// static data member is built the same way by every unit that uses it,
// under a guard the units share, so it is built once ("$idtor" ends it).
#include "src/mir/lowerglobal.h"

#include <string>

#include "src/base/types.h"
#include "src/mir/lowerer.h"
#include "src/mir/lowerobj.h"
#include "symbols/rtl/rtl_ids.h"

namespace vexa {

namespace {

// The procedure that ends the object of global g at program exit; a shared
// member's is the same in every unit, which keeps one of the copies.
int32_t MakeStaticDtorThunk(Lowerer& l, int32_t g, int32_t type, bool shared) {
  const MirGlobal variable = MirGlobalAt(*l.module, g);
  const int32_t name = Intern(l, RawNameText(l, variable.name) + (shared ? "$idtor" : "$dtor"));
  const int32_t known = FindMirFunction(*l.module, name);
  if (known >= 0) return known;
  MirFunction* fn = NewMirFunction(*l.module, name, kMirVoid);
  fn->isDefinition = 1;
  // It ends a global of this unit only, and is named after it.
  fn->isInternal = shared ? 0 : variable.isInternal;
  fn->isLinkOnce = shared ? 1 : 0;
  const OuterFunction outer = EnterGeneratedFunction(l, fn);
  EmitDestroyValue(l, MirGlobalValue(g), type);
  if (BlockOpen(l) && !CurrentBlockTerminated(l)) SetTerminator(l, kMirTermRet, -1, -1, ZeroResult());
  RepairBlocks(l);
  LeaveGeneratedFunction(l, outer);
  return FindMirFunction(*l.module, name);
}

// Registers the procedure that ends global g with the C runtime's atexit.
bool EndAtExit(Lowerer& l, int32_t g, int32_t type, bool shared) {
  const int32_t thunk = MakeStaticDtorThunk(l, g, type, shared);
  MirInst i;
  i.op = kMirOpFuncAddr;
  i.type = kMirPtr;
  i.callee = thunk;
  RtlArgList args;
  PushValueArg(args, EmitInst(l, i));
  return thunk >= 0 && EmitRtlCall(l, kRtlAtExit, args).kind != kMirValNone;
}

}  // namespace

bool LowerStaticObject(Lowerer& l, int32_t symbol, int32_t type, int32_t init, bool shared) {
  const int32_t t = TypeUnqualified(*l.types, type);
  const int32_t g = GlobalOfSymbol(l, symbol);
  if (g < 0 || !ObjectTypeSupported(l, t) || !BlockOpen(l)) return false;
  const int32_t done = BeginStaticGuard(l, g, "$init", shared);
  if (done < 0) return false;
  const int32_t strings = static_cast<int32_t>(l.tempStrings.size());
  const int32_t objects = static_cast<int32_t>(l.tempObjects.size());
  const MirValue address = MirGlobalValue(g);
  // What a local of the type cannot be built from is refused here too.
  bool built = LowerObjectDecl(l, address, t, init);
  if (built && TypeNeedsDestructor(l, t)) built = EndAtExit(l, g, t, shared);
  ReleaseTempObjects(l, objects);
  ReleaseTempStrings(l, strings);
  EndStaticGuard(l, done);
  return built;
}

bool EndStaticArrayAtExit(Lowerer& l, int32_t g, int32_t type) {
  const int32_t done = BeginStaticGuard(l, g, "$end", false);
  if (done < 0) return false;
  const bool registered = EndAtExit(l, g, type, false);
  EndStaticGuard(l, done);
  return registered;
}

}  // namespace vexa
