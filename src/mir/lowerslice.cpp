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
#include "symbols/tables/node_info.h"
#include "symbols/rtl/rtl_ids.h"
#include "symbols/slices/slices.h"
#include "symbols/tables/symtab.h"

namespace vexa {

namespace {

// Clears the top bit of a length word. It also serves as the upper limit reported for an index
// when the source's length is unknown.
constexpr int64_t kLengthMask = 0x7FFFFFFFFFFFFFFF;

// One view while its code is being emitted. The words lie at offsets 0, 8 and 16 in memory, an
// order that StoreView and LoadView share. StoreView writes the anchor unconditionally, so whoever
// fills a View must give it one, a null constant if there is nothing to recheck.
struct View {
  MirValue data, length, anchor;
  // False only for text reached through a bare pointer. The length is then a placeholder 0 that
  // must not be used as a limit: LowerSlicing drops the upper test and WholeStringView measures
  // the text.
  bool lengthGiven = true;
};

// Bytes in one code unit. Wide units take the width from the target's layout, not from the machine
// the compiler runs on.
int32_t CharWidth(const Lowerer& l, int32_t kind) {
  if (kind == 1) return 1;
  if (kind == 2) return 2;
  return l.types->layout.wcharBytes;
}

// A slicing is a call of the internal name with exactly three arguments: source, lo and hi.
// LowerSlicing relies on that count when it fetches them.
bool IsSlicingCall(Lowerer& l, int32_t node) {
  if (KindOf(l, node) != N_CALL) return false;
  const ListHeader h = ListOfNode(*l.tree, node);
  const int32_t callee = UnaliasNode(l, h.head);
  return h.count == 3 && KindOf(l, callee) == N_IDENT && NameText(l, IdentOfNode(*l.tree, callee).name) == "__vxa_slice";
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

// The length word sits at offset 8. The mask keeps the low 63 bits, so a word of
// 0x8000000000000005 gives 5.
MirValue DescriptorLength(Lowerer& l, MirValue descriptor) {
  return EmitBinary(l, kMirOpAnd, kMirI64, EmitLoad(l, Field(l, descriptor, 8), kMirI64, 0),
                    EmitConst(l, kLengthMask, kMirI64));
}

// Data, length and anchor of a descriptor of the node's text: the
// variable's own, or a copy released with the statement.
bool DescriptorView(Lowerer& l, int32_t node, int32_t stringType, View& v) {
  MirValue d;
  // The variable's own descriptor serves only if its text is of the same family, ustring or not,
  // as the wanted type. Otherwise the text is converted by the copy below, and the anchor keeps
  // the null its caller set, since a temporary needs no later recheck.
  if (IsStorageExpr(l, node) && IsStringType(l, TypeOfNode(l, node)) &&
      IsUStringType(l, TypeOfNode(l, node)) == IsUStringType(l, stringType)) {
    d = LowerAddress(l, node);
    v.anchor = d;
  } else {
    int32_t slot = -1;
    if (!CopyStringToNewTemp(l, node, stringType, d, slot)) return false;
    RegisterStringTemp(l, slot, stringType);
  }
  if (d.kind == kMirValNone) return false;
  // The data pointer and length are read now and do not follow the variable. EmitSliceChecks
  // exists to notice when they no longer match the descriptor.
  v.data = EmitLoad(l, d, kMirPtr, 0);
  v.length = DescriptorLength(l, d);
  return true;
}

void LoadView(Lowerer& l, MirValue address, View& v) {
  v.data = EmitLoad(l, address, kMirPtr, 0);
  v.length = EmitLoad(l, Field(l, address, 8), kMirI64, 0);
  v.anchor = EmitLoad(l, Field(l, address, 16), kMirPtr, 0);
}

void EmitOutOfBounds(Lowerer& l, int32_t node);

// With array-bounds checking on: a slice of a string variable must still
// lie inside that variable's text when it is used (the variable may have
// been given new storage or shortened since).
void EmitSliceChecks(Lowerer& l, int32_t node, MirValue address, int32_t w) {
  if (!(l.options & kLowerCheckArray) || address.kind == kMirValNone || !BlockOpen(l)) return;
  View v;
  LoadView(l, address, v);
  const int32_t check = NewBlock(l, "sliceanchor");
  const int32_t bad = NewBlock(l, "sliceanchorbad");
  const int32_t ok = NewBlock(l, "sliceanchorok");
  // A null anchor means there is no variable to compare with, so control skips the check block,
  // which loads through the anchor.
  SetTerminator(l, kMirTermCondBr, ok, check, EmitBinary(l, kMirOpICmpEq, kMirI8, v.anchor, EmitZeroConst(l, kMirPtr)));
  l.block = check;
  // This reads the variable's present descriptor. Say it starts at 1000 with 10 one-byte units,
  // and the view starts at 1002 with 3. The view ends at 1005, within 1010. If the text is later
  // cut to 4 units in place, the limit becomes 1004 and the check fails.
  const MirValue srcData = EmitLoad(l, v.anchor, kMirPtr, 0);
  const MirValue width = EmitConst(l, w, kMirI64);
  const MirValue srcEnd =
      EmitBinary(l, kMirOpPtrAdd, kMirPtr, srcData, EmitBinary(l, kMirOpMul, kMirI64, DescriptorLength(l, v.anchor), width));
  const MirValue end = EmitBinary(l, kMirOpPtrAdd, kMirPtr, v.data, EmitBinary(l, kMirOpMul, kMirI64, v.length, width));
  // Equality is allowed at both ends, so a view of the whole text passes, and so does an empty
  // view just past the last unit.
  const MirValue inside = EmitBinary(l, kMirOpAnd, kMirI8, EmitBinary(l, kMirOpICmpUle, kMirI8, srcData, v.data),
                                     EmitBinary(l, kMirOpICmpUle, kMirI8, end, srcEnd));
  SetTerminator(l, kMirTermCondBr, ok, bad, inside);
  l.block = bad;
  EmitOutOfBounds(l, node);
  EmitBranch(l, ok);
  l.block = ok;
}

// The view of a source of the slice's own kind, by its shape.
bool SourceView(Lowerer& l, int32_t node, int32_t kind, View& v) {
  node = UnaliasNode(l, node);
  const int32_t type = TypeOfNode(l, node);
  int32_t shape = 0;
  if (SliceableTextKind(*l.types, type, shape) != kind) return false;
  // The null is set first because only shape 5 and a string variable with its own descriptor
  // replace it.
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
      // The narrow routine also takes the declared length and the ustring one a size word built
      // from the string kind. The wide one takes the address alone.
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
      // Slicing a slice comes back through LowerSliceAddress, so nested slicings recurse. The
      // inner view is checked before its words are loaded, and the new view takes over its anchor.
      // It is thus tied to the original variable and not to the slice in between.
      const MirValue a = LowerSliceAddress(l, node, 0);
      if (a.kind == kMirValNone) return false;
      EmitSliceChecks(l, node, a, CharWidth(l, kind));
      LoadView(l, a, v);
      return true;
    }
    default:
      return false;
  }
}

MirValue StoreView(Lowerer& l, int32_t sliceType, const View& v) {
  const int32_t size = TypeSize(l, sliceType);
  // Three 8-byte words are stored, at offsets 0, 8 and 16. A smaller slot would be overrun by the
  // last store.
  if (size < 24) return ZeroResult();
  const int32_t slot = NewTempSlot(l, kMirAgg, size);
  const MirValue a = MirSlotValue(slot);
  EmitStore(l, a, v.data);
  EmitStore(l, Field(l, a, 8), v.length);
  EmitStore(l, Field(l, a, 16), v.anchor);
  return a;
}

// An index and the range it must lie in.
struct RangeCheck {
  MirValue index, lower, upper;
};

// Ends the current block with the range test `ok` of a new view. Where it
// fails, the runtime reports the first of the two indexes outside its
// range (the second is tested only when the first passes); lowering goes
// on where the test passed. The failure path comes first, so the blocks
// keep the order in which they run.
void EmitViewRangeCheck(Lowerer& l, int32_t node, int32_t source, MirValue ok, const std::string& base,
                        const RangeCheck& first, const RangeCheck& second) {
  const int32_t test = l.block;
  const int32_t bad = NewBlock(l, base + "bad");
  l.block = bad;
  // The order matters: the range of the second index is derived from the first, so it means
  // something only after the first has passed.
  for (const RangeCheck* c : {&first, &second}) {
    RtlArgList args;
    PushValueArg(args, c->index);
    PushValueArg(args, c->lower);
    PushValueArg(args, c->upper);
    PushCheckPlace(l, args, node, source);
    EmitCheckJump(l, EmitRtlCall(l, kRtlArrayBoundChk, args));
  }
  const int32_t good = NewBlock(l, base + "ok");
  EmitBranch(l, good);
  // The failure path moved the current block, so the test block is restored by its saved number
  // before it gets its terminator. It is closed last because both targets must exist by then.
  l.block = test;
  SetTerminator(l, kMirTermCondBr, good, bad, ok);
  l.block = good;
}

// For a five-byte string, s[1 to 3] gives end = 4. The tests 4 <= 5 and 1 <= 4 hold, and the view
// starts at data + 1 with length 4 - 1 = 3. With s[2 to 1], end is 2 and the result is an empty
// view at offset 2.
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
  // Working with the exclusive end keeps empty slices simple: hi = -1 gives end 0, which passes
  // against a length of 0.
  const MirValue end = EmitBinary(l, kMirOpAdd, kMirI64, hi, EmitConst(l, 1, kMirI64));
  // Unsigned comparisons: a negative lo or end fails them.
  const MirValue hiOk = v.lengthGiven ? EmitBinary(l, kMirOpICmpUle, kMirI8, end, v.length)
                                      : EmitBinary(l, kMirOpICmpSge, kMirI8, end, EmitConst(l, 0, kMirI64));
  const MirValue loOk = EmitBinary(l, kMirOpICmpUle, kMirI8, lo, end);
  const MirValue ok = EmitBinary(l, kMirOpAnd, kMirI8, hiOk, loOk);
  // hi must lie in -1 .. length - 1, then lo in 0 .. hi + 1.
  EmitViewRangeCheck(l, call, UnaliasNode(l, source), ok, "slice",
                     {hi, EmitConst(l, -1, kMirI64),
                      v.lengthGiven ? EmitBinary(l, kMirOpSub, kMirI64, v.length, EmitConst(l, 1, kMirI64))
                                    : EmitConst(l, kLengthMask, kMirI64)},
                     {lo, EmitConst(l, 0, kMirI64), end});
  const int32_t w = CharWidth(l, kind);
  // The indexes count code units while the pointer moves in bytes, so lo is scaled unless a unit
  // is one byte.
  const MirValue offset = w == 1 ? lo : EmitBinary(l, kMirOpMul, kMirI64, lo, EmitConst(l, w, kMirI64));
  // Copying the source view carries its anchor into the result; only data and length are replaced.
  View out = v;
  out.data = EmitBinary(l, kMirOpPtrAdd, kMirPtr, v.data, offset);
  out.length = EmitBinary(l, kMirOpSub, kMirI64, end, lo);
  return StoreView(l, sliceType, out);
}

// The address of a view value: the variable's own, or a slot holding the
// value of any other expression (a function result, say).
MirValue ViewStorage(Lowerer& l, int32_t node, int32_t type) {
  if (IsStorageExpr(l, node)) return LowerAddress(l, node);
  const MirValue v = LowerExpr(l, node);
  if (v.kind == kMirValNone) return v;
  const int32_t slot = NewTempSlot(l, kMirAgg, TypeSize(l, type));
  EmitStore(l, MirSlotValue(slot), v);
  return MirSlotValue(slot);
}

// slicetype(p[, n]) and span(of T)(p, n): a view built from a pointer;
// no anchor, nothing checked.
bool IsViewConstructorCall(Lowerer& l, int32_t node) {
  if (KindOf(l, node) != N_CALL || IsSlicingCall(l, node)) return false;
  const ListHeader h = ListOfNode(*l.tree, node);
  const int32_t callee = UnaliasNode(l, h.head);
  if (KindOf(l, callee) != N_IDENT || h.count < 1 || h.count > 2) return false;
  if (NameText(l, IdentOfNode(*l.tree, callee).name) == "__vxa_aslice") return false;
  const Symbol* s = SymbolOf(l, NodeSymbol(*l.info, callee));
  // A callee bound to something other than a type is an ordinary call. Without this test, a
  // function that returns a slice would be lowered as a constructor and its arguments taken for a
  // pointer and a length.
  if (s && s->kind != kDeclType && s->kind != kDeclTypedef) return false;
  const int32_t type = StripByref(l, TypeOfNode(l, node));
  // The one-argument form is for slices only. Their text has a terminator to measure, while the
  // elements of a span do not, so a span needs its count.
  return SliceKindOfType(l, type) != 0 || (IsSpanType(*l.types, StripRefLayers(*l.types, type)) && h.count == 2);
}

// With two arguments the given length is stored as it stands. With one, the text is measured by a
// runtime call, a case only slice types reach because IsViewConstructorCall asks for two arguments
// from a span.
MirValue ConstructView(Lowerer& l, int32_t call) {
  const int32_t type = StripRefLayers(*l.types, StripByref(l, TypeOfNode(l, call)));
  const ListHeader h = ListOfNode(*l.tree, call);
  const int32_t first = ChildAt(l, h.start);
  View v;
  v.data = ConvertValue(l, LowerExpr(l, first), kMirPtr, false, false);
  v.anchor = EmitZeroConst(l, kMirPtr);
  if (v.data.kind == kMirValNone) return ZeroResult();
  if (h.count == 2) {
    const int32_t n = ChildAt(l, h.start + 1);
    v.length = ConvertValueForTypes(l, LowerExpr(l, n), kMirI64, TypeOfNode(l, n), 0);
  } else {
    // The length of the terminated text the pointer reaches.
    RtlArgList args;
    PushValueArg(args, v.data);
    const bool narrow = SliceKindOfType(l, type) == 1;
    // The narrow length routine takes a second argument. SourceView passes the declared length
    // there; a bare pointer has none, so 0 is passed.
    if (narrow) PushConstArg(args, 0);
    v.length = ConvertValue(l, EmitRtlCall(l, narrow ? kRtlStrLen : kRtlWstrLen, args), kMirI64, false, false);
  }
  if (v.length.kind == kMirValNone) return ZeroResult();
  return StoreView(l, type, v);
}

// A view of a whole string for a slice of `kind`; the text is copied when
// it is not of the slice's own kind or has no descriptor of its own.
MirValue WholeStringView(Lowerer& l, int32_t node, int32_t sliceType) {
  const int32_t kind = SliceKindOfType(l, sliceType);
  View v;
  v.anchor = EmitZeroConst(l, kMirPtr);
  int32_t shape = 0;
  const int32_t own = SliceableTextKind(*l.types, TypeOfNode(l, node), shape);
  // The text can be viewed in place if it is of the right kind and has an address, or is itself a
  // pointer (shape 4). The result of a string expression has neither and falls through to the
  // conversions below.
  if (own == kind && shape >= 1 && shape <= 4 && (shape == 4 || IsStorageExpr(l, node))) {
    if (!SourceView(l, node, kind, v)) return ZeroResult();
    // No index is involved here, so the missing length must be measured; the placeholder 0 would
    // make the view empty.
    if (!v.lengthGiven) {
      RtlArgList args;
      PushValueArg(args, v.data);
      if (kind == 1) PushConstArg(args, 0);
      v.length = ConvertValue(l, EmitRtlCall(l, kind == 1 ? kRtlStrLen : kRtlWstrLen, args), kMirI64, false, false);
    }
    return StoreView(l, sliceType, v);
  }
  // The wide operand arrives as a plain pointer with no descriptor, so its length is measured and
  // the anchor stays null.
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
  // The view borrows the temporary's text instead of owning it, so the temporary is registered for
  // release here and the anchor stays null.
  RegisterStringTemp(l, slot, stringType);
  v.data = EmitLoad(l, d, kMirPtr, 0);
  v.length = DescriptorLength(l, d);
  return StoreView(l, sliceType, v);
}

// Runtime error 6 where the current block fails; lowering goes on after.
void EmitOutOfBounds(Lowerer& l, int32_t node) {
  RtlArgList args;
  PushConstArg(args, 6);
  // The place goes into a list of its own because this runtime call takes only its first four
  // entries. PushCheckPlace must therefore keep adding at least four, with line and file in front.
  RtlArgList place;
  PushCheckPlace(l, place, node, 0);
  args.insert(args.end(), place.begin(), place.begin() + 4);  // line and file
  PushValueArg(args, EmitZeroConst(l, kMirPtr));
  PushValueArg(args, EmitZeroConst(l, kMirPtr));
  EmitCheckJump(l, EmitRtlCall(l, kRtlErrorThrowEx, args));
}

}  // namespace

// Type 0 and types that are not slices give 0, which callers use as the plain no. Kinds 1, 2 and 3
// become string, ustring and wide text in LowerSliceAsString.
int32_t SliceKindOfType(Lowerer& l, int32_t type) { return type ? StrSliceTextKind(*l.types, type) : 0; }

namespace {

// cast(T, v) and cptr(T, v) of a slice stand for the slice: its text is
// what the cast gives, and consumers convert it to their own kind.
int32_t UnwrapSliceCast(Lowerer& l, int32_t node) {
  node = UnaliasNode(l, node);
  if (KindOf(l, node) != N_CALL) return node;
  const ListHeader h = ListOfNode(*l.tree, node);
  const int32_t callee = UnaliasNode(l, h.head);
  // A callee with a symbol is something the program declared, so only the built-in forms, which
  // have none, are unwrapped.
  if (h.count != 2 || KindOf(l, callee) != N_IDENT || NodeSymbol(*l.info, callee)) return node;
  const std::string& name = NameText(l, IdentOfNode(*l.tree, callee).name);
  if (name != "cast" && name != "cptr") return node;
  const int32_t operand = UnaliasNode(l, ChildAt(l, h.start + 1));
  // The cast is dropped only if its operand is itself a slice; other casts come back unchanged and
  // are lowered as usual. One layer is removed, not a chain of them.
  return SliceKindOfType(l, StripByref(l, TypeOfNode(l, operand))) != 0 ? operand : node;
}

}  // namespace

// The answer is kept per type id: 2 for a view, 1 for none, with 0 left for types not yet asked
// about. Id 0 and ids outside the type table are computed but not stored.
bool IsViewTypeSlow(Lowerer& l, int32_t type) {
  const size_t at = static_cast<size_t>(type);
  const bool memo = type > 0 && at < l.types->entries.size();
  const int32_t stripped = StripByref(l, type);
  const bool view =
      SliceKindOfType(l, stripped) != 0 || IsSpanType(*l.types, StripRefLayers(*l.types, stripped));
  if (memo) {
    // The table grows past the present number of types by 64 entries, so that types added later do
    // not each force a resize.
    if (at >= l.memo.viewTypeMemo.size()) l.memo.viewTypeMemo.resize(l.types->entries.size() + 64, 0);
    l.memo.viewTypeMemo[at] = view ? 2 : 1;
  }
  return view;
}

bool IsSliceValueSlow(Lowerer& l, int32_t node) {
  if (LacksUnitText(l, node, kUnitHasSlice)) return false;
  node = UnwrapSliceCast(l, node);
  return node != 0 && (IsSlicingCall(l, node) || SliceKindOfType(l, TypeOfNode(l, node)) != 0);
}

// Slicing and constructor calls are tried before the type test. Their own type is a slice too, so
// ViewStorage would otherwise pass them to LowerExpr as ordinary values. The result is the address
// of the three words.
MirValue LowerSliceAddress(Lowerer& l, int32_t node, int32_t sliceType) {
  node = UnwrapSliceCast(l, node);
  if (node == 0) return ZeroResult();
  if (IsSlicingCall(l, node)) return LowerSlicing(l, node);
  if (IsViewConstructorCall(l, node)) return ConstructView(l, node);
  const int32_t type = StripByref(l, TypeOfNode(l, node));
  if (SliceKindOfType(l, type) != 0) return ViewStorage(l, node, type);
  // Plain text becomes a view only if the caller names the slice type it wants. With sliceType 0
  // such a node gives no result, which is how callers insist on a real slice.
  if (sliceType && SliceKindOfType(l, sliceType) != 0) return WholeStringView(l, node, StripByref(l, sliceType));
  return ZeroResult();
}

bool LowerSliceAsString(Lowerer& l, int32_t node, MirValue& out) {
  if (!IsSliceValue(l, node)) return false;
  node = UnwrapSliceCast(l, node);
  const int32_t kind = SliceKindOfType(l, StripByref(l, TypeOfNode(l, node)));
  const MirValue a = LowerSliceAddress(l, node, 0);
  if (a.kind == kMirValNone || kind == 0) return false;
  // The check comes before the words are loaded for use, and it leaves the current block on the
  // path where the view was found good.
  EmitSliceChecks(l, node, a, CharWidth(l, kind));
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
  // The buffer pointer is kept in a slot so that it can be registered as a wide temporary. That
  // happens before the copy, which may then use the buffer freely.
  const int32_t slot = NewTempSlot(l, kMirPtr, PointerBits(l) / 8);
  EmitStore(l, MirSlotValue(slot), buffer);
  RegisterStringTemp(l, slot, BuiltinType(kTyWstring));
  RtlArgList copy;
  PushValueArg(copy, buffer);
  PushValueArg(copy, v.data);
  // The allocation above was asked for in units, but the copy counts bytes. With 2-byte units, a
  // view of 5 units copies 10 bytes.
  PushValueArg(copy, EmitBinary(l, kMirOpMul, kMirI64, v.length, EmitConst(l, w, kMirI64)));
  EmitRtlCall(l, kRtlMemcpy, copy);
  out = buffer;
  return true;
}

// Narrow slices come back from LowerSliceAsString unchanged. The other two kinds become text of
// their own kind first and then go through a second runtime call that makes a string of it.
bool LowerSliceAsNarrow(Lowerer& l, int32_t node, MirValue& out) {
  node = UnwrapSliceCast(l, node);
  const int32_t kind = SliceKindOfType(l, StripByref(l, TypeOfNode(l, node)));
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

// Only the view's words are copied, never the text or elements, so the destination shares storage
// with the source. A slice destination also accepts a plain string, turned into a view by
// LowerSliceAddress; a span destination accepts only spans.
bool StoreSliceValue(Lowerer& l, MirValue dest, int32_t sliceType, int32_t value) {
  sliceType = StripByref(l, sliceType);
  const bool span = IsSpanType(*l.types, sliceType);
  if (dest.kind == kMirValNone || (!span && SliceKindOfType(l, sliceType) == 0)) return false;
  const MirValue a = span ? LowerSpanAddress(l, value) : LowerSliceAddress(l, value, sliceType);
  if (a.kind == kMirValNone) return false;
  const int32_t size = TypeSize(l, sliceType);
  // The whole record is loaded before it is stored, so the destination may be the variable the
  // value came from.
  EmitStore(l, dest, EmitLoad(l, a, kMirAgg, size));
  return true;
}

// The length is read from the view without looking at the text, so no anchor check is emitted. The
// view itself is still evaluated, and a slicing inside it still has its range checked.
bool LowerSliceLength(Lowerer& l, int32_t node, MirValue& out) {
  if (!IsSliceValue(l, node) && !IsSpanValue(l, node)) return false;
  const MirValue a = IsSpanValue(l, node) ? LowerSpanAddress(l, node) : LowerSliceAddress(l, node, 0);
  if (a.kind == kMirValNone) return false;
  out = EmitLoad(l, Field(l, a, 8), kMirI64, 0);
  return out.kind != kMirValNone;
}

}  // namespace vexa

namespace vexa {

namespace {

// Tested against word 5 of an array descriptor. BuildSpanDescriptor writes 49 there, which
// contains 32, so slicing an array received through such a descriptor gives a view with no anchor.
constexpr int64_t kFlagForeignStorage = 32;

bool IsArraySlicingCall(Lowerer& l, int32_t node) {
  if (KindOf(l, node) != N_CALL) return false;
  const ListHeader h = ListOfNode(*l.tree, node);
  const int32_t callee = UnaliasNode(l, h.head);
  return h.count == 3 && KindOf(l, callee) == N_IDENT &&
         NameText(l, IdentOfNode(*l.tree, callee).name) == "__vxa_aslice";
}

// Gives 0 for a type that is not a span or has no element type. Callers take a size of 0 or less
// as a reason to stop.
int32_t SpanElementSize(Lowerer& l, int32_t spanType) {
  if (!IsSpanType(*l.types, spanType)) return 0;
  const int32_t element = SpanElementQualified(*l.types, spanType);
  return element ? TypeSize(l, element) : 0;
}

// Words are counted in the target's pointer size: word 5 is at offset 40 with 8-byte pointers and
// at 20 with 4-byte ones. Integer words are widened to 64 bits, so callers can do all their
// arithmetic in that type.
MirValue WordAt(Lowerer& l, MirValue base, int32_t word, MirType type) {
  const MirValue v = EmitLoad(l, Field(l, base, static_cast<int64_t>(word) * (PointerBits(l) / 8)), type, 0);
  return type == kMirPtr ? v : ConvertValue(l, v, kMirI64, false, false);
}

MirValue StoreSpan(Lowerer& l, int32_t spanType, MirValue data, MirValue count, MirValue anchor) {
  const int32_t size = TypeSize(l, spanType);
  const int32_t word = PointerBits(l) / 8;
  if (size < 3 * word) return ZeroResult();
  const int32_t slot = NewTempSlot(l, kMirAgg, size);
  const MirValue a = MirSlotValue(slot);
  EmitStore(l, a, data);
  EmitStore(l, Field(l, a, word), ConvertValue(l, count, PointerIntType(l), false, false));
  EmitStore(l, Field(l, a, 2 * word), anchor);
  return a;
}

// Each kind of source first supplies data, anchor and inclusive bounds; the arithmetic after that
// is shared. For an array (5 to 9) of 4-byte elements sliced 6 to 8: end is 9, total 5, rel 4 and
// relLo 1. Since 4 <= 5 and 1 <= 4, the view starts 4 bytes in and has 9 - 6 = 3 elements.
MirValue LowerArraySlicing(Lowerer& l, int32_t call) {
  const int32_t spanType = StripByref(l, TypeOfNode(l, call));
  const int32_t s = SpanElementSize(l, spanType);
  if (s <= 0) return ZeroResult();
  const ListHeader h = ListOfNode(*l.tree, call);
  const int32_t source = UnaliasNode(l, ChildAt(l, h.start));
  const int32_t loNode = ChildAt(l, h.start + 1), hiNode = ChildAt(l, h.start + 2);
  const int32_t sourceType = StripRefLayers(*l.types, TypeOfNode(l, source));
  MirValue data, anchor = EmitZeroConst(l, kMirPtr), lower, upper;
  if (IsSpanType(*l.types, sourceType)) {
    const MirValue a = LowerSpanAddress(l, source);
    if (a.kind == kMirValNone) return a;
    data = WordAt(l, a, 0, kMirPtr);
    const MirValue count = WordAt(l, a, 1, PointerIntType(l));
    // The new span keeps the source span's anchor, so later checks go to the original array's
    // descriptor.
    anchor = WordAt(l, a, 2, kMirPtr);
    lower = EmitConst(l, 0, kMirI64);
    // An empty span gets the bounds 0 to -1, so only an empty slicing of it can pass.
    upper = EmitBinary(l, kMirOpSub, kMirI64, count, EmitConst(l, 1, kMirI64));
  } else if (TypeIsDynArray(*l.types, sourceType)) {
    const MirValue d = LowerAddress(l, source);
    if (d.kind == kMirValNone) return d;
    if (DynArrayDims(*l.types, sourceType) == 0) {
      // An array of undeclared rank must have exactly one dimension.
      const MirValue dims = WordAt(l, d, 4, PointerIntType(l));
      const int32_t bad = NewBlock(l, "spanbaddims");
      const int32_t ok = NewBlock(l, "spanokdims");
      SetTerminator(l, kMirTermCondBr, ok, bad, EmitBinary(l, kMirOpICmpEq, kMirI8, dims, EmitConst(l, 1, kMirI64)));
      l.block = bad;
      EmitOutOfBounds(l, call);
      EmitBranch(l, ok);
      l.block = ok;
    }
    data = WordAt(l, d, 1, kMirPtr);
    // Storage the descriptor does not own gives no anchor.
    const int32_t slot = NewTempSlot(l, kMirPtr, PointerBits(l) / 8);
    EmitStore(l, MirSlotValue(slot), d);
    const MirValue foreign = EmitBinary(l, kMirOpAnd, kMirI64, WordAt(l, d, 5, PointerIntType(l)),
                                        EmitConst(l, kFlagForeignStorage, kMirI64));
    const int32_t fixedDesc = NewBlock(l, "spanfixeddesc");
    const int32_t dynDesc = NewBlock(l, "spandyndesc");
    SetTerminator(l, kMirTermCondBr, dynDesc, fixedDesc,
                  EmitBinary(l, kMirOpICmpEq, kMirI8, foreign, EmitConst(l, 0, kMirI64)));
    l.block = fixedDesc;
    EmitStore(l, MirSlotValue(slot), EmitZeroConst(l, kMirPtr));
    EmitBranch(l, dynDesc);
    l.block = dynDesc;
    anchor = EmitLoad(l, MirSlotValue(slot), kMirPtr, 0);
    // The first pass asks the runtime for the lower bound of dimension 1, the second for the
    // upper, since a dynamic array's bounds are known only when the program runs.
    for (int upperBound = 0; upperBound < 2; ++upperBound) {
      RtlArgList args;
      PushValueArg(args, d);
      PushIntArg(l, args, 1);
      MirValue b = ConvertValue(l, EmitRtlCall(l, upperBound ? kRtlArrayUBound : kRtlArrayLBound, args), kMirI64,
                                false, false);
      (upperBound ? upper : lower) = b;
    }
  } else if (TypeKindOf(*l.types, sourceType) == kTkArray) {
    bool ok = false;
    // A fixed array has its bounds in its type, so they become constants. Its storage cannot be
    // redimensioned, so the anchor stays null.
    const int64_t lo = ArrayDimBound(*l.types, sourceType, 0, false, ok);
    if (!ok) return ZeroResult();
    const int64_t hi = ArrayDimBound(*l.types, sourceType, 0, true, ok);
    if (!ok) return ZeroResult();
    data = LowerAddress(l, source);
    if (data.kind == kMirValNone) return data;
    lower = EmitConst(l, lo, kMirI64);
    upper = EmitConst(l, hi, kMirI64);
  } else {
    return ZeroResult();
  }
  const MirValue lo = ConvertValueForTypes(l, LowerExpr(l, loNode), kMirI64, TypeOfNode(l, loNode), 0);
  const MirValue hi = ConvertValueForTypes(l, LowerExpr(l, hiNode), kMirI64, TypeOfNode(l, hiNode), 0);
  if (lo.kind == kMirValNone || hi.kind == kMirValNone || lower.kind == kMirValNone || upper.kind == kMirValNone)
    return ZeroResult();
  const MirValue one = EmitConst(l, 1, kMirI64);
  const MirValue end = EmitBinary(l, kMirOpAdd, kMirI64, hi, one);
  // The number of elements in the source, upper + 1 - lower.
  const MirValue total = EmitBinary(l, kMirOpSub, kMirI64, EmitBinary(l, kMirOpAdd, kMirI64, upper, one), lower);
  const MirValue rel = EmitBinary(l, kMirOpSub, kMirI64, end, lower);
  const MirValue relLo = EmitBinary(l, kMirOpSub, kMirI64, lo, lower);
  // Taking lower off first lets unsigned comparisons work for arrays with negative bounds. In an
  // array (-2 to 2), lo = -1 becomes 1, while lo = -3 becomes -1, a huge unsigned number, and
  // fails.
  const MirValue ok = EmitBinary(l, kMirOpAnd, kMirI8, EmitBinary(l, kMirOpICmpUle, kMirI8, rel, total),
                                 EmitBinary(l, kMirOpICmpUle, kMirI8, relLo, rel));
  // hi must lie in lower - 1 .. upper, then lo in lower .. hi + 1.
  EmitViewRangeCheck(l, call, source, ok, "span", {hi, EmitBinary(l, kMirOpSub, kMirI64, lower, one), upper},
                     {lo, lower, end});
  const MirValue offset = s == 1 ? relLo : EmitBinary(l, kMirOpMul, kMirI64, relLo, EmitConst(l, s, kMirI64));
  return StoreSpan(l, spanType, EmitBinary(l, kMirOpPtrAdd, kMirPtr, data, offset),
                   EmitBinary(l, kMirOpSub, kMirI64, end, lo), anchor);
}

// The index check of an element and the check that the array still holds
// the viewed storage, both only with array-bounds checking on.
void EmitSpanChecks(Lowerer& l, int32_t node, MirValue address, int32_t s, MirValue index) {
  if (!(l.options & kLowerCheckArray) || address.kind == kMirValNone) return;
  const MirValue data = WordAt(l, address, 0, kMirPtr);
  const MirValue count = WordAt(l, address, 1, PointerIntType(l));
  const MirValue anchor = WordAt(l, address, 2, kMirPtr);
  if (index.kind != kMirValNone) {
    const int32_t bad = NewBlock(l, "spanbadidx");
    const int32_t ok = NewBlock(l, "spanokidx");
    // The unsigned comparison refuses negative indexes as well, and with a count of 0 it refuses
    // them all.
    SetTerminator(l, kMirTermCondBr, ok, bad, EmitBinary(l, kMirOpICmpUlt, kMirI8, index, count));
    l.block = bad;
    EmitOutOfBounds(l, node);
    EmitBranch(l, ok);
    l.block = ok;
  }
  const int32_t check = NewBlock(l, "spananchor");
  const int32_t bad = NewBlock(l, "spananchorbad");
  const int32_t ok = NewBlock(l, "spananchorok");
  SetTerminator(l, kMirTermCondBr, ok, check, EmitBinary(l, kMirOpICmpEq, kMirI8, anchor, EmitZeroConst(l, kMirPtr)));
  l.block = check;
  // Words 1 and 2 of the array's descriptor are the start of its storage and its size in bytes,
  // read afresh so that a changed array is noticed.
  const MirValue first = WordAt(l, anchor, 1, kMirPtr);
  const MirValue size = WordAt(l, anchor, 2, PointerIntType(l));
  const MirValue arrEnd = EmitBinary(l, kMirOpPtrAdd, kMirPtr, first, size);
  const MirValue end =
      EmitBinary(l, kMirOpPtrAdd, kMirPtr, data, EmitBinary(l, kMirOpMul, kMirI64, count, EmitConst(l, s, kMirI64)));
  const MirValue inside = EmitBinary(l, kMirOpAnd, kMirI8, EmitBinary(l, kMirOpICmpUle, kMirI8, first, data),
                                     EmitBinary(l, kMirOpICmpUle, kMirI8, end, arrEnd));
  // An empty view passes wherever it points, since it reaches no element, even if the array has
  // since lost its storage.
  const MirValue good = EmitBinary(l, kMirOpOr, kMirI8,
                                   EmitBinary(l, kMirOpICmpEq, kMirI8, count, EmitConst(l, 0, kMirI64)), inside);
  SetTerminator(l, kMirTermCondBr, ok, bad, good);
  l.block = bad;
  EmitOutOfBounds(l, node);
  EmitBranch(l, ok);
  l.block = ok;
}

}  // namespace

bool IsSpanValue(Lowerer& l, int32_t node) {
  node = UnaliasNode(l, node);
  return node != 0 && IsSpanType(*l.types, StripRefLayers(*l.types, TypeOfNode(l, node)));
}

// The counterpart of LowerSliceAddress for spans, with the calls again tried before the type. An
// array is not turned into a span here: a node of another type gives no result.
MirValue LowerSpanAddress(Lowerer& l, int32_t node) {
  node = UnaliasNode(l, node);
  if (IsArraySlicingCall(l, node)) return LowerArraySlicing(l, node);
  if (IsViewConstructorCall(l, node)) return ConstructView(l, node);
  const int32_t type = StripRefLayers(*l.types, TypeOfNode(l, node));
  if (!IsSpanType(*l.types, type)) return ZeroResult();
  return ViewStorage(l, node, type);
}

bool BuildSpanDescriptor(Lowerer& l, int32_t node, MirValue& out) {
  node = UnaliasNode(l, node);
  const int32_t type = StripRefLayers(*l.types, TypeOfNode(l, node));
  const int32_t s = SpanElementSize(l, type);
  if (s <= 0) return false;
  const MirValue address = LowerSpanAddress(l, node);
  if (address.kind == kMirValNone) return false;
  // The empty index asks for the anchor check only. It runs before the words are read for the
  // descriptor, so the callee is not handed stale storage when checking is on.
  EmitSpanChecks(l, node, address, s, ZeroResult());
  const MirType wt = PointerIntType(l);
  const MirValue data = WordAt(l, address, 0, kMirPtr);
  // WordAt widened the count to 64 bits, but descriptor words are as wide as a pointer, so it is
  // narrowed again.
  const MirValue count = ConvertValue(l, WordAt(l, address, 1, wt), wt, false, false);
  if (data.kind == kMirValNone || count.kind == kMirValNone) return false;
  // One dimension, 0 to count - 1, over storage the descriptor does not own:
  // the callee may read and write the elements but never redimension them.
  const int32_t word = PointerBits(l) / 8;
  const MirValue d = MirSlotValue(NewTempSlot(l, kMirAgg, 9 * word));
  // Six words describe the array and three its single dimension: count, lower and upper bound. A
  // span of three 4-byte elements gives a size of 12, an element size of 4, one dimension, a count
  // of 3 and the bounds 0 and 2. An empty span gets the upper bound -1.
  const MirValue words[9] = {data,
                             data,
                             EmitBinary(l, kMirOpMul, wt, count, EmitConst(l, s, wt)),
                             EmitConst(l, s, wt),
                             EmitConst(l, 1, wt),
                             EmitConst(l, 49, wt),
                             count,
                             EmitConst(l, 0, wt),
                             EmitBinary(l, kMirOpSub, wt, count, EmitConst(l, 1, wt))};
  for (int32_t k = 0; k < 9; ++k) EmitStore(l, Field(l, d, static_cast<int64_t>(k) * word), words[k]);
  out = d;
  return true;
}

// Lowers span(i), which has the form of a call with one argument. The span is evaluated before the
// index, and the data word is loaded after the checks, on the path where they passed. For i = 3
// and 8-byte elements the address is data + 24.
MirValue LowerSpanElementAddress(Lowerer& l, int32_t call) {
  if (KindOf(l, call) != N_CALL) return ZeroResult();
  const ListHeader h = ListOfNode(*l.tree, call);
  if (h.count != 1) return ZeroResult();
  const int32_t callee = UnaliasNode(l, h.head);
  const int32_t type = StripRefLayers(*l.types, TypeOfNode(l, callee));
  const int32_t s = SpanElementSize(l, type);
  if (s <= 0) return ZeroResult();
  const MirValue address = LowerSpanAddress(l, callee);
  if (address.kind == kMirValNone) return address;
  const int32_t arg = ChildAt(l, h.start);
  const MirValue i = ConvertValueForTypes(l, LowerExpr(l, arg), kMirI64, TypeOfNode(l, arg), 0);
  if (i.kind == kMirValNone) return i;
  EmitSpanChecks(l, call, address, s, i);
  const MirValue data = WordAt(l, address, 0, kMirPtr);
  return EmitBinary(l, kMirOpPtrAdd, kMirPtr, data, s == 1 ? i : EmitBinary(l, kMirOpMul, kMirI64, i, EmitConst(l, s, kMirI64)));
}

// For code that already has a view's address and is about to use it. The type picks the slice or
// the span check; for other types nothing is emitted.
void EmitViewUseCheck(Lowerer& l, int32_t node, MirValue address, int32_t type) {
  type = StripRefLayers(*l.types, type);
  if (const int32_t kind = SliceKindOfType(l, type)) EmitSliceChecks(l, node, address, CharWidth(l, kind));
  else if (IsSpanType(*l.types, type)) EmitSpanChecks(l, node, address, SpanElementSize(l, type), ZeroResult());
}

bool LowerSpanBound(Lowerer& l, int32_t call, bool upper, MirValue& out) {
  const ListHeader h = ListOfNode(*l.tree, call);
  if (h.count < 1 || h.count > 2) return false;
  const int32_t span = ChildAt(l, h.start);
  if (!IsSpanValue(l, span)) return false;
  const MirValue a = LowerSpanAddress(l, span);
  if (a.kind == kMirValNone) return false;
  const MirValue count = WordAt(l, a, 1, PointerIntType(l));
  // The lower bound is fixed at 0, so an empty span answers 0 and -1.
  const MirValue d = upper ? EmitBinary(l, kMirOpSub, kMirI64, count, EmitConst(l, 1, kMirI64)) : EmitConst(l, 0, kMirI64);
  if (h.count == 1) {
    out = d;
    return true;
  }
  // Dimension 1 is the view; dimension 0 asks for the number of
  // dimensions; any other has the empty range 0 to -1.
  const int32_t dimNode = ChildAt(l, h.start + 1);
  const MirValue dim = ConvertValueForTypes(l, LowerExpr(l, dimNode), kMirI64, TypeOfNode(l, dimNode), 0);
  if (dim.kind == kMirValNone) return false;
  const int32_t slot = NewTempSlot(l, kMirI64, 8);
  // The answer for dimensions the span does not have is stored first. The path where neither
  // comparison matches goes straight to the join and relies on it: dimension 2 gives a lower bound
  // of 0 and an upper bound of -1.
  EmitStore(l, MirSlotValue(slot), EmitConst(l, upper ? -1 : 0, kMirI64));
  const int32_t one = NewBlock(l, "spanbnd1");
  const int32_t notOne = NewBlock(l, "spanbndn1");
  const int32_t zero = NewBlock(l, "spanbnd0");
  const int32_t join = NewBlock(l, "spanbnd");
  SetTerminator(l, kMirTermCondBr, one, notOne, EmitBinary(l, kMirOpICmpEq, kMirI8, dim, EmitConst(l, 1, kMirI64)));
  l.block = one;
  EmitStore(l, MirSlotValue(slot), d);
  EmitBranch(l, join);
  l.block = notOne;
  SetTerminator(l, kMirTermCondBr, zero, join, EmitBinary(l, kMirOpICmpEq, kMirI8, dim, EmitConst(l, 0, kMirI64)));
  l.block = zero;
  // Dimension 0 answers 1 for both bounds, since a span has exactly one dimension.
  EmitStore(l, MirSlotValue(slot), EmitConst(l, 1, kMirI64));
  EmitBranch(l, join);
  l.block = join;
  out = EmitLoad(l, MirSlotValue(slot), kMirI64, 0);
  return out.kind != kMirValNone;
}

}  // namespace vexa
