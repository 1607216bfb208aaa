// FOR EACH over a one-dimensional array (fixed or dynamic) or a narrow
// string (string and ustring elements go into string or ustring variables,
// records are copied into the variable for each pass): an index walks the elements and each pass binds the element to
// the loop variable. Spans, slices and the iterator protocol of records
// are not lowered here (the statement is counted as not lowered).
#include <cstdint>

#include "src/base/types.h"
#include "src/lexer/tokens.h"
#include "src/mir/lowerer.h"
#include "src/mir/lowerobj.h"
#include "src/parse/ast.h"
#include "src/parse/parser.h"
#include "symbols/node_info.h"
#include "symbols/symtab.h"

namespace vexa {

namespace {

constexpr uint32_t kRtlStrAssign = 4;
constexpr uint32_t kRtlUStrAssign = 10;
constexpr uint32_t kRtlUStrAssignFromA = 17;
constexpr uint32_t kRtlUStrAssignToA = 18;
constexpr uint32_t kRtlStrLen = 92;
constexpr uint32_t kRtlArrayLBound = 329;
constexpr uint32_t kRtlArrayUBound = 330;

enum class EachKind { kFixed, kDynamic, kString };

struct EachSource {
  EachKind kind = EachKind::kFixed;
  MirValue base;        // element 0 (fixed), or the descriptor (dynamic, string)
  int32_t firstSlot = -1, lastSlot = -1;  // index range read before the loop
  int64_t count = 0;    // fixed: the element count
  int32_t stride = 1;
  int32_t element = 0;  // language type; 0 for the characters of a string
  MirType elementMir = kMirI8;
  bool stringElement = false;
  bool wideElement = false;  // the string elements are ustrings
  bool udtElement = false;   // the elements are records, copied into the variable
};

MirValue LoadSlot(Lowerer& l, int32_t slot) {
  return EmitLoad(l, MirSlotValue(slot), l.fn->slots[static_cast<size_t>(slot)].type, 0);
}

int32_t StoreInSlot(Lowerer& l, MirValue v) {
  const int32_t slot = NewTempSlot(l, v.type, MirTypeByteSize(v.type));
  EmitStore(l, MirSlotValue(slot), v);
  return slot;
}

// Whether the walk may go on at index i: inside the range read before the
// loop, and, for a string or a dynamic array, inside what the collection
// holds now, so a body that shortens it never makes the walk read freed
// memory.
MirValue HeadTest(Lowerer& l, const EachSource& s, MirValue i) {
  const MirType w = PointerIntType(l);
  switch (s.kind) {
    case EachKind::kFixed: return EmitBinary(l, kMirOpICmpSlt, kMirI8, i, EmitConst(l, s.count, w));
    case EachKind::kString: {
      RtlArgList args;
      PushArg(args, s.base);
      const MirValue n = ConvertValue(l, EmitRtlCall(l, kRtlStrLen, args), w, false, false);
      return EmitBinary(l, kMirOpICmpSlt, kMirI8, i, n);
    }
    case EachKind::kDynamic: {
      const MirValue inRange = EmitBinary(l, kMirOpICmpSle, kMirI8, i, LoadSlot(l, s.lastSlot));
      const MirValue held = EmitBinary(l, kMirOpICmpSle, kMirI8, i, LoadDimField(l, s.base, 0, 2, w));
      return EmitBinary(l, kMirOpAnd, kMirI8, inRange, held);
    }
  }
  return ZeroResult();
}

MirValue ElementAddress(Lowerer& l, int32_t stmt, int32_t coll, const EachSource& s, MirValue i) {
  const MirType w = PointerIntType(l);
  MirValue base = s.base;
  if (s.kind != EachKind::kFixed) {
    if (s.kind == EachKind::kDynamic && (l.options & kLowerCheckArray))
      EmitArrayBoundCheck(l, stmt, coll, i, LoadDimField(l, s.base, 0, 1, w), LoadDimField(l, s.base, 0, 2, w));
    // The data may move while the body runs; it is read on every pass.
    base = LoadDataPointer(l, s.base);
  }
  const MirValue offset = s.stride == 1 ? i : EmitBinary(l, kMirOpMul, w, i, EmitConst(l, s.stride, w));
  return EmitBinary(l, kMirOpPtrAdd, kMirPtr, base, offset);
}

bool BindElement(Lowerer& l, const EachSource& s, MirValue var, int32_t varType, MirValue element) {
  if (s.stringElement) {
    // The variable keeps its text from pass to pass, so each element is
    // assigned, converted when one side is a ustring and the other not.
    const bool wideVar = IsUStringType(l, varType);
    const uint32_t proc = s.wideElement == wideVar ? (wideVar ? kRtlUStrAssign : kRtlStrAssign)
                          : wideVar                ? kRtlUStrAssignFromA
                                                   : kRtlUStrAssignToA;
    RtlArgList args;
    PushArg(args, var);
    PushArg(args, element);
    PushConstArg(args, 0);
    if (proc == kRtlUStrAssignFromA || proc == kRtlUStrAssignToA) PushConstArg(args, 0);
    return EmitRtlCall(l, proc, args).kind != kMirValNone;
  }
  if (s.udtElement) {
    // Each pass works on a copy of the element, ended when the pass ends.
    if (TypeUnqualified(*l.types, varType) != s.element) return false;
    if (var.kind != kMirValSlot && var.kind != kMirValGlobal) return false;
    CopyConstructValue(l, var, element, s.element);
    if (TypeNeedsDestructor(l, s.element))
      PushScopeCleanup(l, var.kind == kMirValSlot ? kCleanupDestroyValue : kCleanupDestroyGlobal, var.payload, s.element);
    return true;
  }
  const MirType vt = MirTypeOf(varType, *l.types);
  if (vt == kMirVoid || vt == kMirAgg) return false;
  MirValue v = EmitLoad(l, element, s.elementMir, 0);
  if (v.kind == kMirValNone) return false;
  if (vt != s.elementMir) {
    const bool fromUnsigned = s.element == 0 || IsUnsignedType(l, s.element);
    v = s.element ? ConvertValueForTypes(l, v, vt, s.element, varType)
                  : ConvertValue(l, v, vt, fromUnsigned, IsUnsignedType(l, varType));
    if (v.kind == kMirValNone) return false;
  }
  EmitStore(l, var, v);
  return true;
}

// The collection's range and element; false for a form not lowered here.
bool DescribeSource(Lowerer& l, int32_t coll, int32_t type, EachSource& s) {
  const MirType w = PointerIntType(l);
  int32_t length = 0;
  if (IsStringType(l, type)) {
    if (IsUStringType(l, type)) return false;
    s.kind = EachKind::kString;
    s.base = LowerAddress(l, coll);
    if (s.base.kind == kMirValNone && !LowerStringValue(l, coll, s.base)) return false;
    s.firstSlot = StoreInSlot(l, EmitConst(l, 0, w));
    return true;
  }
  if (TypeKindOf(*l.types, type) != kTkArray || StringKindOfType(l, type, length) >= 0) return false;
  s.element = TypeUnqualified(*l.types, TypeBaseOf(*l.types, type));
  s.stringElement = IsStringType(l, s.element);
  s.wideElement = s.stringElement && IsUStringType(l, s.element);
  s.elementMir = MirTypeOf(s.element, *l.types);
  s.stride = TypeSize(l, s.element);
  s.udtElement = s.elementMir == kMirAgg && IsUdtType(l, s.element) && ObjectTypeSupported(l, s.element);
  if (!s.stringElement && !s.udtElement && (s.elementMir == kMirVoid || s.elementMir == kMirAgg)) return false;
  if (s.stride <= 0) return false;
  if (TypeIsDynArray(*l.types, type)) {
    if (DynArrayDims(*l.types, type) > 1) return false;
    s.kind = EachKind::kDynamic;
    s.base = LowerAddress(l, coll);
    if (s.base.kind == kMirValNone) return false;
    RtlArgList lo, hi;
    PushValueArg(lo, s.base);
    PushIntArg(l, lo, 1);
    PushValueArg(hi, s.base);
    PushIntArg(l, hi, 1);
    const MirValue first = EmitRtlCall(l, kRtlArrayLBound, lo);
    const MirValue last = EmitRtlCall(l, kRtlArrayUBound, hi);
    if (first.kind == kMirValNone || last.kind == kMirValNone) return false;
    s.firstSlot = StoreInSlot(l, first);
    s.lastSlot = StoreInSlot(l, last);
    return true;
  }
  if (TypeEntryAt(*l.types, type).count / 2 != 1) return false;
  s.kind = EachKind::kFixed;
  s.count = FixedArrayElementCount(l, type);
  if (s.count <= 0) return false;
  s.base = LowerAddress(l, coll);
  if (s.base.kind == kMirValNone) return false;
  s.firstSlot = StoreInSlot(l, EmitConst(l, 0, w));
  return true;
}

}  // namespace

bool LowerForEach(Lowerer& l, int32_t stmt) {
  const DeclRecord d = DeclOfNode(*l.tree, stmt);
  if (d.count != 1 || d.a == 0 || !BlockOpen(l)) return false;
  const int32_t coll = ChildAt(l, d.start);
  const int32_t type = TypeUnqualified(*l.types, StripByref(l, TypeOfNode(l, coll)));
  if (type == 0) return false;
  const int32_t varSymbol = NodeSymbol(*l.info, d.a);
  const Symbol* vs = SymbolOf(l, varSymbol);
  if (!vs || vs->type == 0 || TypeKindOf(*l.types, vs->type) == kTkByref || (vs->flags & kSymByref)) return false;
  const int32_t varType = vs->type;
  EachSource s;
  if (!DescribeSource(l, coll, type, s)) return false;
  if (s.stringElement && !IsStringType(l, varType)) return false;
  const MirValue var = LowerAddress(l, d.a);
  if (var.kind == kMirValNone) return false;
  const MirType w = PointerIntType(l);
  const int32_t index = NewTempSlot(l, w, MirTypeByteSize(w));
  EmitStore(l, MirSlotValue(index), LoadSlot(l, s.firstSlot));
  // A string variable the loop declares lives for the whole loop: empty
  // before the first pass, released when the loop is left (a module-level
  // one is a global, zero from the start).
  const bool ownString = s.stringElement && vs->scope == NodeScope(*l.info, stmt);
  OpenScope(l, stmt);
  if (ownString && var.kind == kMirValSlot) {
    ZeroStringDescriptor(l, var);
    l.cleanupAction.push_back(kCleanupReleaseString);
    l.cleanupSlot.push_back(var.payload);
    l.cleanupExtra.push_back(0);
  }
  const int32_t head = NewBlock(l, "each.head");
  const int32_t body = NewBlock(l, "each.body");
  const int32_t step = NewBlock(l, "each.step");
  const int32_t exit = NewBlock(l, "each.exit");
  EmitBranch(l, head);
  l.block = head;
  SetTerminator(l, kMirTermCondBr, body, exit, HeadTest(l, s, LoadSlot(l, index)));
  l.block = body;
  const MirValue element = ElementAddress(l, stmt, coll, s, LoadSlot(l, index));
  bool ok = element.kind != kMirValNone;
  PushLoop(l, exit, step, KW_FOR);
  OpenScope(l, d.b);
  ok = ok && BindElement(l, s, var, varType, element);
  if (ok) LowerBody(l, d.b);
  CloseScope(l);
  PopLoop(l);
  EmitBranch(l, step);
  l.block = step;
  EmitStore(l, MirSlotValue(index), EmitBinary(l, kMirOpAdd, w, LoadSlot(l, index), EmitConst(l, 1, w)));
  EmitBranch(l, head);
  l.block = exit;
  CloseScope(l);
  if (!ok) NoteSkipSite(l, "src/mir/lowerforeach", 1);
  return true;
}

}  // namespace vexa
