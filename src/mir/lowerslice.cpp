// String slices. s[lo to hi] views the code units lo to hi (from 0) of its
// source: data, length and an anchor (the source's descriptor when the
// source is a string variable, else null). The range 0 <= lo <= hi + 1 <=
// length is checked whenever a view is made; a failure reports the index
// and the range it had to lie in. Slice values are records of the three
// words; used as text they give a string of their own kind.
#include "src/mir/lowerslice.h"

#include <string>

#include "src/base/types.h"
#include "src/mir/lowerargs.h"
#include "src/mir/lowerer.h"
#include "src/mir/lowerustr.h"
#include "src/mir/lowerwide.h"
#include "src/parse/ast.h"
#include "src/parse/parser.h"
#include "symbols/node_info.h"
#include "symbols/slices.h"
#include "symbols/symtab.h"

namespace vexa {

namespace {

constexpr uint32_t kRtlUStrToStr = 21, kRtlWstrToStr = 76;
constexpr uint32_t kRtlUStrLen = 14, kRtlWstrAlloc = 51, kRtlWstrLen = 50, kRtlStrLen = 92, kRtlUStrLeft = 266,
                   kRtlStrAllocTempDescZEx = 250, kRtlArrayBoundChk = 470, kRtlMemcpy = 563;
constexpr int64_t kLengthMask = 0x7FFFFFFFFFFFFFFF;

struct View {
  MirValue data, length, anchor;
  bool lengthGiven = true;
};

int32_t CharWidth(const Lowerer& l, int32_t kind) {
  if (kind == 1) return 1;
  if (kind == 2) return 2;
  return l.types->layout.wcharBytes;
}

bool IsSlicingCall(Lowerer& l, int32_t node) {
  if (KindOf(l, node) != N_CALL) return false;
  const ListHeader h = ListOfNode(*l.tree, node);
  const int32_t callee = UnaliasNode(l, h.head);
  return h.count == 3 && KindOf(l, callee) == N_IDENT && NameText(l, IdentOfNode(*l.tree, callee).name) == "__vxa_slice";
}

bool IsLvalue(Lowerer& l, int32_t node) {
  switch (KindOf(l, node)) {
    case N_IDENT: {
      const Symbol* s = SymbolOf(l, NodeSymbol(*l.info, node));
      return s && (s->kind == kDeclVar || s->kind == kDeclParam);
    }
    case N_MEMBER: case N_DEREF: return true;
    case N_CALL: return IsArrayElementCall(l, node);
    default: return false;
  }
}

MirValue Field(Lowerer& l, MirValue base, int64_t offset) {
  if (offset == 0) return base;
  MirInst f;
  f.op = kMirOpFieldAddr;
  f.type = kMirPtr;
  f.a = base;
  f.imm = offset;
  return EmitInst(l, f);
}

MirValue DescriptorLength(Lowerer& l, MirValue descriptor) {
  return EmitBinary(l, kMirOpAnd, kMirI64, EmitLoad(l, Field(l, descriptor, 8), kMirI64, 0),
                    EmitConst(l, kLengthMask, kMirI64));
}

// Data, length and anchor of a descriptor of the node's text: the
// variable's own, or a copy released with the statement.
bool DescriptorView(Lowerer& l, int32_t node, int32_t stringType, View& v) {
  MirValue d;
  if (IsLvalue(l, node) && IsStringType(l, TypeOfNode(l, node)) &&
      IsUStringType(l, TypeOfNode(l, node)) == IsUStringType(l, stringType)) {
    d = LowerAddress(l, node);
    v.anchor = d;
  } else {
    int32_t slot = -1;
    if (!CopyStringToNewTemp(l, node, stringType, d, slot)) return false;
    RegisterStringTemp(l, slot, stringType);
  }
  if (d.kind == kMirValNone) return false;
  v.data = EmitLoad(l, d, kMirPtr, 0);
  v.length = DescriptorLength(l, d);
  return true;
}

void LoadView(Lowerer& l, MirValue address, View& v) {
  v.data = EmitLoad(l, address, kMirPtr, 0);
  v.length = EmitLoad(l, Field(l, address, 8), kMirI64, 0);
  v.anchor = EmitLoad(l, Field(l, address, 16), kMirPtr, 0);
}

// The view of a source of the slice's own kind, by its shape.
bool SourceView(Lowerer& l, int32_t node, int32_t kind, View& v) {
  node = UnaliasNode(l, node);
  const int32_t type = TypeOfNode(l, node);
  int32_t shape = 0;
  if (SliceableTextKind(*l.types, type, shape) != kind) return false;
  v.anchor = EmitZeroConst(l, kMirPtr);
  int32_t length = 0;
  const int32_t strKind = StringKindOfType(l, type, length);
  switch (shape) {
    case 1:
      return DescriptorView(l, node, StripByref(l, type), v);
    case 2:
      v.data = LowerAddress(l, node);
      v.length = EmitConst(l, length, kMirI64);
      return v.data.kind != kMirValNone;
    case 3: {
      v.data = LowerAddress(l, node);
      if (v.data.kind == kMirValNone) return false;
      RtlArgList args;
      PushValueArg(args, v.data);
      uint32_t id = kRtlWstrLen;
      if (kind == 1) {
        PushIntArg(l, args, length);
        id = kRtlStrLen;
      } else if (kind == 2) {
        PushIntArg(l, args, StringSizeWord(l, strKind, length));
        id = kRtlUStrLen;
      }
      v.length = ConvertValue(l, EmitRtlCall(l, id, args), kMirI64, false, false);
      return v.length.kind != kMirValNone;
    }
    case 4:
      v.data = ConvertValue(l, LowerExpr(l, node), kMirPtr, false, false);
      v.length = EmitConst(l, 0, kMirI64);
      v.lengthGiven = false;
      return v.data.kind != kMirValNone;
    case 5: {
      const MirValue a = LowerSliceAddress(l, node, 0);
      if (a.kind == kMirValNone) return false;
      LoadView(l, a, v);
      return true;
    }
    default:
      return false;
  }
}

MirValue StoreView(Lowerer& l, int32_t sliceType, const View& v) {
  const int32_t size = TypeSize(l, sliceType);
  if (size < 24) return ZeroResult();
  const int32_t slot = NewTempSlot(l, kMirAgg, size);
  const MirValue a = MirSlotValue(slot);
  EmitStore(l, a, v.data);
  EmitStore(l, Field(l, a, 8), v.length);
  EmitStore(l, Field(l, a, 16), v.anchor);
  return a;
}

MirValue LowerSlicing(Lowerer& l, int32_t call) {
  const int32_t sliceType = StripByref(l, TypeOfNode(l, call));
  const int32_t kind = SliceKindOfType(l, sliceType);
  if (kind == 0 || CharWidth(l, kind) <= 0) return ZeroResult();
  const ListHeader h = ListOfNode(*l.tree, call);
  const int32_t source = ChildAt(l, h.start), loNode = ChildAt(l, h.start + 1), hiNode = ChildAt(l, h.start + 2);
  View v;
  if (!SourceView(l, source, kind, v)) return ZeroResult();
  const MirValue lo = ConvertValueForTypes(l, LowerExpr(l, loNode), kMirI64, TypeOfNode(l, loNode), 0);
  const MirValue hi = ConvertValueForTypes(l, LowerExpr(l, hiNode), kMirI64, TypeOfNode(l, hiNode), 0);
  if (lo.kind == kMirValNone || hi.kind == kMirValNone) return ZeroResult();
  const MirValue end = EmitBinary(l, kMirOpAdd, kMirI64, hi, EmitConst(l, 1, kMirI64));
  // Unsigned comparisons: a negative lo or end fails them.
  const MirValue hiOk = v.lengthGiven ? EmitBinary(l, kMirOpICmpUle, kMirI8, end, v.length)
                                      : EmitBinary(l, kMirOpICmpSge, kMirI8, end, EmitConst(l, 0, kMirI64));
  const MirValue loOk = EmitBinary(l, kMirOpICmpUle, kMirI8, lo, end);
  const MirValue ok = EmitBinary(l, kMirOpAnd, kMirI8, hiOk, loOk);
  const int32_t bad = NewBlock(l, "slicebad");
  const int32_t good = NewBlock(l, "sliceok");
  SetTerminator(l, kMirTermCondBr, good, bad, ok);
  l.block = bad;
  // hi must lie in -1 .. length - 1, then lo in 0 .. hi + 1; the runtime
  // reports the first that does not.
  RtlArgList hiArgs;
  PushValueArg(hiArgs, hi);
  PushValueArg(hiArgs, EmitConst(l, -1, kMirI64));
  PushValueArg(hiArgs, v.lengthGiven ? EmitBinary(l, kMirOpSub, kMirI64, v.length, EmitConst(l, 1, kMirI64))
                                     : EmitConst(l, kLengthMask, kMirI64));
  PushCheckPlace(l, hiArgs, call, UnaliasNode(l, source));
  EmitCheckJump(l, EmitRtlCall(l, kRtlArrayBoundChk, hiArgs));
  RtlArgList loArgs;
  PushValueArg(loArgs, lo);
  PushValueArg(loArgs, EmitConst(l, 0, kMirI64));
  PushValueArg(loArgs, end);
  PushCheckPlace(l, loArgs, call, UnaliasNode(l, source));
  EmitCheckJump(l, EmitRtlCall(l, kRtlArrayBoundChk, loArgs));
  EmitBranch(l, good);
  l.block = good;
  const int32_t w = CharWidth(l, kind);
  const MirValue offset = w == 1 ? lo : EmitBinary(l, kMirOpMul, kMirI64, lo, EmitConst(l, w, kMirI64));
  View out = v;
  out.data = EmitBinary(l, kMirOpPtrAdd, kMirPtr, v.data, offset);
  out.length = EmitBinary(l, kMirOpSub, kMirI64, end, lo);
  return StoreView(l, sliceType, out);
}

// A view of a whole string for a slice of `kind`; the text is copied when
// it is not of the slice's own kind or has no descriptor of its own.
MirValue WholeStringView(Lowerer& l, int32_t node, int32_t sliceType) {
  const int32_t kind = SliceKindOfType(l, sliceType);
  View v;
  v.anchor = EmitZeroConst(l, kMirPtr);
  int32_t shape = 0;
  const int32_t own = SliceableTextKind(*l.types, TypeOfNode(l, node), shape);
  if (own == kind && shape >= 1 && shape <= 4 && (shape == 4 || IsLvalue(l, node))) {
    if (!SourceView(l, node, kind, v)) return ZeroResult();
    if (!v.lengthGiven) {
      RtlArgList args;
      PushValueArg(args, v.data);
      if (kind == 1) PushConstArg(args, 0);
      v.length = ConvertValue(l, EmitRtlCall(l, kind == 1 ? kRtlStrLen : kRtlWstrLen, args), kMirI64, false, false);
    }
    return StoreView(l, sliceType, v);
  }
  if (kind == 3) {
    MirValue w;
    if (!LowerWideOperand(l, node, w)) return ZeroResult();
    RtlArgList args;
    PushValueArg(args, w);
    v.data = w;
    v.length = ConvertValue(l, EmitRtlCall(l, kRtlWstrLen, args), kMirI64, false, false);
    return StoreView(l, sliceType, v);
  }
  const int32_t stringType = BuiltinType(kind == 2 ? kTyUstring : kTyString);
  MirValue d;
  int32_t slot = -1;
  if (!CopyStringToNewTemp(l, node, stringType, d, slot)) return ZeroResult();
  RegisterStringTemp(l, slot, stringType);
  v.data = EmitLoad(l, d, kMirPtr, 0);
  v.length = DescriptorLength(l, d);
  return StoreView(l, sliceType, v);
}

}  // namespace

int32_t SliceKindOfType(Lowerer& l, int32_t type) { return type ? StrSliceTextKind(*l.types, type) : 0; }

bool IsSliceValue(Lowerer& l, int32_t node) {
  node = UnaliasNode(l, node);
  return node != 0 && (IsSlicingCall(l, node) || SliceKindOfType(l, TypeOfNode(l, node)) != 0);
}

MirValue LowerSliceAddress(Lowerer& l, int32_t node, int32_t sliceType) {
  node = UnaliasNode(l, node);
  if (node == 0) return ZeroResult();
  if (IsSlicingCall(l, node)) return LowerSlicing(l, node);
  const int32_t type = StripByref(l, TypeOfNode(l, node));
  if (SliceKindOfType(l, type) != 0) {
    if (IsLvalue(l, node)) return LowerAddress(l, node);
    const MirValue v = LowerExpr(l, node);
    if (v.kind == kMirValNone) return v;
    const int32_t slot = NewTempSlot(l, kMirAgg, TypeSize(l, type));
    EmitStore(l, MirSlotValue(slot), v);
    return MirSlotValue(slot);
  }
  if (sliceType && SliceKindOfType(l, sliceType) != 0) return WholeStringView(l, node, StripByref(l, sliceType));
  return ZeroResult();
}

bool LowerSliceAsString(Lowerer& l, int32_t node, MirValue& out) {
  if (!IsSliceValue(l, node)) return false;
  const int32_t kind = SliceKindOfType(l, StripByref(l, TypeOfNode(l, UnaliasNode(l, node))));
  const MirValue a = LowerSliceAddress(l, node, 0);
  if (a.kind == kMirValNone || kind == 0) return false;
  View v;
  LoadView(l, a, v);
  RtlArgList args;
  if (kind == 1) {
    // A temporary descriptor over the viewed bytes; its reader copies them.
    PushValueArg(args, v.data);
    PushValueArg(args, v.length);
    out = EmitRtlCall(l, kRtlStrAllocTempDescZEx, args);
    return out.kind != kMirValNone;
  }
  if (kind == 2) {
    // A descriptor over the view, copied into a ustring temporary.
    const int32_t slot = NewTempSlot(l, kMirAgg, StringDescriptorSize(l));
    const MirValue d = MirSlotValue(slot);
    EmitStore(l, d, v.data);
    EmitStore(l, Field(l, d, 8), v.length);
    EmitStore(l, Field(l, d, 16), EmitConst(l, 0, kMirI64));
    PushValueArg(args, d);
    PushValueArg(args, v.length);
    out = EmitRtlCall(l, kRtlUStrLeft, args);
    return out.kind != kMirValNone;
  }
  const int32_t w = CharWidth(l, 3);
  PushValueArg(args, v.length);
  const MirValue buffer = EmitRtlCall(l, kRtlWstrAlloc, args);
  if (buffer.kind == kMirValNone) return false;
  const int32_t slot = NewTempSlot(l, kMirPtr, PointerBits(l) / 8);
  EmitStore(l, MirSlotValue(slot), buffer);
  RegisterStringTemp(l, slot, BuiltinType(kTyWstring));
  RtlArgList copy;
  PushValueArg(copy, buffer);
  PushValueArg(copy, v.data);
  PushValueArg(copy, EmitBinary(l, kMirOpMul, kMirI64, v.length, EmitConst(l, w, kMirI64)));
  EmitRtlCall(l, kRtlMemcpy, copy);
  out = buffer;
  return true;
}

bool LowerSliceAsNarrow(Lowerer& l, int32_t node, MirValue& out) {
  const int32_t kind = SliceKindOfType(l, StripByref(l, TypeOfNode(l, UnaliasNode(l, node))));
  MirValue text;
  if (!LowerSliceAsString(l, node, text)) return false;
  if (kind == 1) {
    out = text;
    return true;
  }
  RtlArgList args;
  PushValueArg(args, text);
  if (kind == 2) PushConstArg(args, -1);
  out = EmitRtlCall(l, kind == 2 ? kRtlUStrToStr : kRtlWstrToStr, args);
  return out.kind != kMirValNone;
}

bool StoreSliceValue(Lowerer& l, MirValue dest, int32_t sliceType, int32_t value) {
  sliceType = StripByref(l, sliceType);
  if (dest.kind == kMirValNone || SliceKindOfType(l, sliceType) == 0) return false;
  const MirValue a = LowerSliceAddress(l, value, sliceType);
  if (a.kind == kMirValNone) return false;
  const int32_t size = TypeSize(l, sliceType);
  EmitStore(l, dest, EmitLoad(l, a, kMirAgg, size));
  return true;
}

bool LowerSliceLength(Lowerer& l, int32_t node, MirValue& out) {
  if (!IsSliceValue(l, node)) return false;
  const MirValue a = LowerSliceAddress(l, node, 0);
  if (a.kind == kMirValNone) return false;
  out = EmitLoad(l, Field(l, a, 8), kMirI64, 0);
  return out.kind != kMirValNone;
}

}  // namespace vexa
