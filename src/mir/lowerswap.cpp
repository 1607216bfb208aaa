// SWAP a, b: two scalars through one temporary, two small records of one
// size through two aggregate copies (plain loads and stores once optimised;
// the runtime's byte swap was a call per swap in a sort's inner loop),
// larger records through the runtime's byte swap, and strings through the runtime's string
// swaps; bit fields through their units, and numbers held by properties
// through their getters and setters. Strings made by cast operators are not
// lowered here (the statement is counted as not lowered).
#include <cstdint>

#include "src/base/types.h"
#include "src/mir/lowerer.h"
#include "src/mir/lowerindex.h"
#include "src/mir/lowerinit.h"
#include "src/mir/lowerobj.h"
#include "src/mir/lowerswap.h"
#include "src/parse/ast.h"
#include "src/parse/parser.h"
#include "symbols/rtl/rtl_ids.h"

namespace vexa {

namespace {

// Records up to this size are swapped through copies in the frame; larger
// ones in place by the runtime, so no swap puts a large record on the stack.
constexpr int32_t kInlineSwapBytes = 256;

struct SwapOperand {
  int32_t node = 0;
  int32_t type = 0;
  MirValue address;
  int32_t kind = -1;  // string kind, -1 not a string
  int32_t length = 0;
  bool utf16 = false;
};

bool Prepare(Lowerer& l, int32_t node, SwapOperand& o) {
  o.node = node;
  o.type = StripByref(l, TypeOfNode(l, node));
  if (o.type == 0) return false;
  o.kind = StringKindOfType(l, o.type, o.length);
  o.utf16 = IsUStringType(l, o.type) || o.kind == 4;
  o.address = LowerStoreAddress(l, node);
  return o.address.kind != kMirValNone;
}

bool SwapStrings(Lowerer& l, const SwapOperand& a, const SwapOperand& b) {
  RtlArgList args;
  if (a.utf16 || b.utf16) {
    if (!a.utf16 || !b.utf16) return false;
    for (const SwapOperand* o : {&a, &b}) {
      PushValueArg(args, o->address);
      PushIntArg(l, args, StringSizeWord(l, o->kind, o->length));
    }
    return EmitRtlCall(l, kRtlUStrSwap, args), true;
  }
  if ((a.kind == 2) != (b.kind == 2)) return false;
  if (a.kind == 2) {
    for (const SwapOperand* o : {&a, &b}) {
      PushValueArg(args, o->address);
      PushIntArg(l, args, o->length > 0 ? o->length : 0);
    }
    return EmitRtlCall(l, kRtlWstrSwap, args), true;
  }
  for (const SwapOperand* o : {&a, &b}) {
    PushValueArg(args, o->address);
    PushIntArg(l, args, StringSizeWord(l, o->kind, o->length));
    PushConstArg(args, o->kind == 3 ? -1 : 0);
  }
  return EmitRtlCall(l, kRtlStrSwap, args), true;
}

bool SwapValues(Lowerer& l, const SwapOperand& a, const SwapOperand& b) {
  const MirType ma = LowerMirType(l, a.type);
  const MirType mb = LowerMirType(l, b.type);
  if (ma == kMirVoid || mb == kMirVoid) return false;
  if ((ma == kMirAgg) != (mb == kMirAgg)) return false;
  if (ma == kMirAgg) {
    const int32_t size = TypeSize(l, a.type);
    if (size < 1 || size != TypeSize(l, b.type)) return false;
    if (size <= kInlineSwapBytes) {
      // Both read before either is written: the same record on both sides
      // (SWAP x, x) stays as it was.
      const MirValue first = EmitLoad(l, a.address, kMirAgg, size);
      const MirValue second = EmitLoad(l, b.address, kMirAgg, size);
      EmitStore(l, a.address, second);
      EmitStore(l, b.address, first);
      return true;
    }
    RtlArgList args;
    PushValueArg(args, a.address);
    PushValueArg(args, b.address);
    PushIntArg(l, args, size);
    return EmitRtlCall(l, kRtlMemSwap, args), true;
  }
  const int32_t temp = NewTempSlot(l, ma, MirTypeByteSize(ma));
  EmitStore(l, MirSlotValue(temp), EmitLoad(l, a.address, ma, 0));
  const MirValue second = ConvertValueForTypes(l, EmitLoad(l, b.address, mb, 0), ma, b.type, a.type);
  const MirValue first = ConvertValueForTypes(l, EmitLoad(l, MirSlotValue(temp), ma, 0), mb, a.type, b.type);
  if (second.kind == kMirValNone || first.kind == kMirValNone) return false;
  EmitStore(l, a.address, second);
  EmitStore(l, b.address, first);
  return true;
}

// A number stored into a place: a property through its setter, else the
// place's storage.
bool StoreNumber(Lowerer& l, int32_t node, MirValue v, int32_t valueType) {
  if (StorePropertyValue(l, node, v, valueType)) return true;
  if (StoreBitFieldValue(l, node, v, IsUnsignedType(l, valueType))) return true;
  const int32_t type = StripByref(l, TypeOfNode(l, node));
  const MirType m = LowerMirType(l, type);
  const MirValue at = LowerStoreAddress(l, node);
  if (m == kMirVoid || m == kMirAgg || at.kind == kMirValNone) return false;
  const MirValue x = ConvertValueForTypes(l, v, m, valueType, type);
  if (x.kind == kMirValNone) return false;
  EmitStore(l, at, x);
  return true;
}

// Two numbers of which one at least has no storage of its own (a
// property): both values are read, then each is stored into the other.
bool SwapThroughValues(Lowerer& l, int32_t first, int32_t second) {
  const int32_t ta = StripByref(l, TypeOfNode(l, first)), tb = StripByref(l, TypeOfNode(l, second));
  int32_t length = 0;
  for (int32_t t : {ta, tb}) {
    const MirType m = LowerMirType(l, t);
    if (t == 0 || m == kMirVoid || m == kMirAgg || StringKindOfType(l, t, length) >= 0) return false;
  }
  const MirValue va = LowerExpr(l, first);
  if (va.kind == kMirValNone) return false;
  const int32_t temp = NewTempSlot(l, va.type, MirTypeByteSize(va.type));
  EmitStore(l, MirSlotValue(temp), va);
  const MirValue vb = LowerExpr(l, second);
  if (vb.kind == kMirValNone || !StoreNumber(l, first, vb, tb)) return false;
  return StoreNumber(l, second, EmitLoad(l, MirSlotValue(temp), va.type, 0), ta);
}

}  // namespace

bool LowerSwap(Lowerer& l, int32_t stmt) {
  const DeclRecord d = DeclOfNode(*l.tree, stmt);
  if (d.a == 0 || d.b == 0) return false;
  if (LowerBitFieldSwap(l, d.a, d.b)) return true;
  SwapOperand a, b;
  if (!Prepare(l, d.a, a) || !Prepare(l, d.b, b)) return SwapThroughValues(l, d.a, d.b);
  if (a.kind >= 0 && b.kind >= 0) return SwapStrings(l, a, b);
  // A string is swapped only with a string.
  if (a.kind >= 0 || b.kind >= 0) return false;
  return SwapValues(l, a, b);
}

}  // namespace vexa
