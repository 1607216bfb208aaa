// FOR EACH over a one-dimensional array (fixed or dynamic), a dynamic array
// whose rank is left open (every element in storage order, so one that
// holds several dimensions at run time is walked whole), a narrow string
// (its character codes), a span or a string slice: an index walks
// the elements and each pass binds the element to the loop variable (string
// and ustring elements go into string or ustring variables, records are
// copied into the variable for each pass, a BYREF variable refers to the
// element itself). A record with "getiterator" is walked through its
// iterator's "isvalid", "value" and "movenext".
#include <cstdint>

#include "src/base/types.h"
#include "src/lexer/tokens.h"
#include "src/mir/lowerer.h"
#include "src/mir/lowerobj.h"
#include "src/mir/lowerslice.h"
#include "src/parse/ast.h"
#include "src/parse/parser.h"
#include "symbols/tables/node_info.h"
#include "symbols/rtl/rtl_ids.h"
#include "symbols/slices/slices.h"
#include "symbols/tables/symtab.h"

namespace vexa {

namespace {

enum class EachKind { kFixed, kDynamic, kStorage, kString, kView };

struct EachSource {
  EachKind kind = EachKind::kFixed;
  MirValue base;        // element 0 (fixed), or the descriptor (dynamic, storage, string)
  int32_t firstSlot = -1, lastSlot = -1;  // index range read before the loop
  int32_t dataSlot = -1, countSlot = -1;  // a view's data and length (storage: count), read before the loop
  int64_t count = 0;    // fixed: the element count
  int32_t stride = 1;
  int32_t element = 0;  // language type; 0 for the characters of a string
  MirType elementMir = kMirI8;
  bool stringElement = false;
  bool wideElement = false;  // the string elements are ustrings
  bool udtElement = false;   // the elements are records, copied into the variable
  bool textElement = false;  // fixed-length texts, copied whole into a variable of their type
  int32_t ownedSlot = -1;    // a string value the loop keeps, released when it is left
};

MirValue LoadSlot(Lowerer& l, int32_t slot) {
  return EmitLoad(l, MirSlotValue(slot), l.fn->slots[static_cast<size_t>(slot)].type, 0);
}

int32_t StoreInSlot(Lowerer& l, MirValue v) {
  const int32_t slot = NewTempSlot(l, v.type, MirTypeByteSize(v.type));
  EmitStore(l, MirSlotValue(slot), v);
  return slot;
}

// The number of elements an open-rank array holds now, over all its
// dimensions.
MirValue StorageCount(Lowerer& l, const EachSource& s) {
  const MirType w = PointerIntType(l);
  return EmitBinary(l, kMirOpUDiv, w, LoadStorageSize(l, s.base, w), EmitConst(l, s.stride, w));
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
    case EachKind::kView: return EmitBinary(l, kMirOpICmpSlt, kMirI8, i, LoadSlot(l, s.countSlot));
    case EachKind::kStorage: {
      const MirValue inRange = EmitBinary(l, kMirOpICmpSlt, kMirI8, i, LoadSlot(l, s.countSlot));
      const MirValue held = EmitBinary(l, kMirOpICmpSlt, kMirI8, i, StorageCount(l, s));
      return EmitBinary(l, kMirOpAnd, kMirI8, inRange, held);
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
  MirValue base = s.kind == EachKind::kView ? LoadSlot(l, s.dataSlot) : s.base;
  if (s.kind == EachKind::kDynamic || s.kind == EachKind::kString) {
    if (s.kind == EachKind::kDynamic && (l.options & kLowerCheckArray))
      EmitArrayBoundCheck(l, stmt, coll, i, LoadDimField(l, s.base, 0, 1, w), LoadDimField(l, s.base, 0, 2, w));
    // The data may move while the body runs; it is read on every pass.
    base = LoadDataPointer(l, s.base);
  }
  if (s.kind == EachKind::kStorage) base = LoadStoragePointer(l, s.base);
  const MirValue offset = s.stride == 1 ? i : EmitBinary(l, kMirOpMul, w, i, EmitConst(l, s.stride, w));
  return EmitBinary(l, kMirOpPtrAdd, kMirPtr, base, offset);
}

// The variable keeps its text from pass to pass, so each element is
// assigned, converted when one side is a ustring and the other not.
bool AssignStringElement(Lowerer& l, MirValue var, MirValue element, bool wideElement, bool wideVar) {
  const uint32_t proc = wideElement == wideVar ? (wideVar ? kRtlUStrAssign : kRtlStrAssign)
                        : wideVar              ? kRtlUStrAssignFromA
                                               : kRtlUStrAssignToA;
  RtlArgList args;
  PushArg(args, var);
  PushArg(args, element);
  PushConstArg(args, 0);
  if (proc == kRtlUStrAssignFromA || proc == kRtlUStrAssignToA) PushConstArg(args, 0);
  return EmitRtlCall(l, proc, args).kind != kMirValNone;
}

bool BindElement(Lowerer& l, const EachSource& s, MirValue var, int32_t varType, MirValue element) {
  if (s.stringElement) return AssignStringElement(l, var, element, s.wideElement, IsUStringType(l, varType));
  if (s.textElement) {
    if (IsStringType(l, varType) && !IsUStringType(l, varType)) {
      // The characters the buffer holds become the string's text.
      int32_t length = 0;
      const int32_t kind = StringKindOfType(l, s.element, length);
      RtlArgList args;
      PushArg(args, var);
      PushValueArg(args, element);
      PushIntArg(l, args, StringSizeWord(l, kind, length));
      PushConstArg(args, 0);
      return EmitRtlCall(l, kRtlStrAssign, args).kind != kMirValNone;
    }
    if (TypeUnqualified(*l.types, varType) != s.element) return false;
    EmitStore(l, var, EmitLoad(l, element, kMirAgg, s.stride));
    return true;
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
  const MirType vt = LowerMirType(l, varType);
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

// The element type of an array or span: strings, records this build can
// copy, and scalars.
bool AdmitElement(Lowerer& l, int32_t element, EachSource& s) {
  s.element = TypeUnqualified(*l.types, element);
  s.stringElement = IsStringType(l, s.element);
  s.wideElement = s.stringElement && IsUStringType(l, s.element);
  s.elementMir = LowerMirType(l, s.element);
  s.stride = TypeSize(l, s.element);
  s.udtElement = s.elementMir == kMirAgg && IsUdtType(l, s.element) && ObjectTypeSupported(l, s.element);
  int32_t length = 0;
  s.textElement = s.elementMir == kMirAgg && !s.udtElement && TypeKindOf(*l.types, s.element) == kTkArray &&
                  !TypeIsDynArray(*l.types, s.element) && StringKindOfType(l, s.element, length) >= 1;
  if (!s.stringElement && !s.udtElement && !s.textElement && (s.elementMir == kMirVoid || s.elementMir == kMirAgg))
    return false;
  return s.stride > 0;
}

// A span or a string slice: its data and length are read once, before the
// loop, and the view is checked against its storage then.
bool DescribeView(Lowerer& l, int32_t coll, int32_t type, EachSource& s) {
  const MirType w = PointerIntType(l);
  const int32_t sliceKind = SliceKindOfType(l, type);
  MirValue view;
  MirType lengthType = w;
  if (sliceKind) {
    s.element = 0;
    s.stride = sliceKind == 1 ? 1 : sliceKind == 2 ? 2 : l.types->layout.wcharBytes;
    s.elementMir = s.stride == 1 ? kMirI8 : s.stride == 2 ? kMirI16 : kMirI32;
    lengthType = kMirI64;
    view = LowerSliceAddress(l, coll, 0);
  } else {
    if (!AdmitElement(l, SpanElementQualified(*l.types, type), s)) return false;
    view = LowerSpanAddress(l, coll);
  }
  if (view.kind == kMirValNone) return false;
  EmitViewUseCheck(l, coll, view, type);
  s.kind = EachKind::kView;
  s.dataSlot = StoreInSlot(l, EmitLoad(l, view, kMirPtr, 0));
  const MirValue length = EmitLoad(l, FieldAddress(l, view, sliceKind ? 8 : PointerBits(l) / 8), lengthType, 0);
  s.countSlot = StoreInSlot(l, ConvertValue(l, length, w, false, false));
  s.firstSlot = StoreInSlot(l, EmitConst(l, 0, w));
  return true;
}

// The collection's range and element; false for a form not lowered here.
bool DescribeSource(Lowerer& l, int32_t coll, int32_t type, EachSource& s) {
  const MirType w = PointerIntType(l);
  int32_t length = 0;
  if (IsViewType(l, type)) return DescribeView(l, coll, type, s);
  if (IsStringType(l, type)) {
    if (IsUStringType(l, type)) return false;
    s.kind = EachKind::kString;
    s.base = LowerAddress(l, coll);
    if (s.base.kind == kMirValNone) {
      // A string value (a literal, a join, a call's result) is a temporary
      // that the first runtime call reading it releases; the walk reads it
      // on every pass, so it keeps the text in a string of its own.
      MirValue value;
      if (!LowerStringValue(l, coll, value)) return false;
      s.ownedSlot = NewStringTemp(l);
      if (s.ownedSlot < 0) return false;
      s.base = MirSlotValue(s.ownedSlot);
      RtlArgList args;
      PushArg(args, s.base);
      PushArg(args, value);
      PushConstArg(args, 0);
      if (EmitRtlCall(l, kRtlStrAssign, args).kind == kMirValNone) return false;
    }
    s.firstSlot = StoreInSlot(l, EmitConst(l, 0, w));
    return true;
  }
  if (TypeKindOf(*l.types, type) != kTkArray || StringKindOfType(l, type, length) >= 0) return false;
  if (!AdmitElement(l, TypeBaseOf(*l.types, type), s)) return false;
  if (TypeIsDynArray(*l.types, type)) {
    if (DynArrayDims(*l.types, type) > 1) return false;
    if (DynArrayDims(*l.types, type) == 0) {
      // The rank is known only at run time: the walk counts what the
      // storage holds, so two dimensions are not read as the first row.
      s.kind = EachKind::kStorage;
      s.base = LowerAddress(l, coll);
      if (s.base.kind == kMirValNone) return false;
      s.firstSlot = StoreInSlot(l, EmitConst(l, 0, w));
      s.countSlot = StoreInSlot(l, StorageCount(l, s));
      return true;
    }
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

// The storage of a BYREF variable itself (the pointer it holds).
MirValue ReferenceStorage(Lowerer& l, int32_t symbol) {
  if (IsModuleStorage(l, symbol)) {
    const int32_t g = GlobalOfSymbol(l, symbol);
    return g < 0 ? ZeroResult() : MirGlobalValue(g);
  }
  const int32_t slot = SlotOfLocal(l, symbol);
  return slot < 0 ? ZeroResult() : MirSlotValue(slot);
}

struct EachVar {
  int32_t symbol = 0;
  int32_t type = 0;  // the variable's type; for a reference, its referent's
  bool byref = false;
  MirValue storage;  // the variable's address, or for a reference the pointer's
};

bool DescribeVariable(Lowerer& l, int32_t var, EachVar& v) {
  v.symbol = NodeSymbol(*l.info, var);
  const Symbol* vs = SymbolOf(l, v.symbol);
  if (!vs || vs->type == 0) return false;
  v.byref = TypeKindOf(*l.types, TypeUnqualified(*l.types, vs->type)) == kTkByref || (vs->flags & kSymByref);
  v.type = v.byref ? StripByref(l, vs->type) : vs->type;
  return v.type != 0;
}

// A string variable the loop declares lives for the whole loop: empty
// before the first pass, released when the loop is left (a module-level
// one is a global, zero from the start).
// A string slot of the loop, released however the loop is left.
void ReleaseWhenLeft(Lowerer& l, int32_t slot) {
  NoteFrameCleanup(l, kCleanupReleaseString, slot, 0);
  l.cleanupAction.push_back(kCleanupReleaseString);
  l.cleanupSlot.push_back(slot);
  l.cleanupExtra.push_back(0);
}

void OwnLoopString(Lowerer& l, int32_t stmt, const EachVar& v) {
  const Symbol* vs = SymbolOf(l, v.symbol);
  if (!vs || vs->scope != NodeScope(*l.info, stmt) || v.storage.kind != kMirValSlot) return;
  ZeroStringDescriptor(l, v.storage);
  ReleaseWhenLeft(l, v.storage.payload);
}

bool LowerIndexedEach(Lowerer& l, int32_t stmt, const DeclRecord& d, int32_t coll, int32_t type, EachVar& v) {
  const size_t objects = l.tempObjects.size();
  const int32_t strings = static_cast<int32_t>(l.tempStrings.size());
  EachSource s;
  if (!DescribeSource(l, coll, type, s)) return false;
  if (v.byref) {
    // The variable refers to each element in turn.
    if (s.element == 0 || TypeUnqualified(*l.types, v.type) != s.element) return false;
    v.storage = ReferenceStorage(l, v.symbol);
  } else {
    if (s.stringElement && !IsStringType(l, v.type)) return false;
    v.storage = LowerAddress(l, d.a);
  }
  if (v.storage.kind == kMirValNone) return false;
  const MirType w = PointerIntType(l);
  const int32_t index = NewTempSlot(l, w, MirTypeByteSize(w));
  EmitStore(l, MirSlotValue(index), LoadSlot(l, s.firstSlot));
  OpenScope(l, stmt);
  // A collection a call made, and the strings made on the way, live until
  // the loop is left, by any path.
  ScopeTempObjects(l, objects);
  ScopeTempStrings(l, strings);
  if (s.ownedSlot >= 0) ReleaseWhenLeft(l, s.ownedSlot);
  if ((s.stringElement || (s.textElement && IsStringType(l, v.type))) && !v.byref) OwnLoopString(l, stmt, v);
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
  if (ok && v.byref) EmitStore(l, v.storage, element);
  else ok = ok && BindElement(l, s, v.storage, v.type, element);
  if (ok) LowerBody(l, d.b);
  // The pass ends, and the index steps, on the NEXT line.
  PinLoopEndLine(l, stmt);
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

int32_t MemberResultType(Lowerer& l, int32_t member) {
  const Symbol* s = SymbolOf(l, member);
  return s ? s->type : 0;
}

bool ReturnsByref(Lowerer& l, int32_t member) {
  const Symbol* s = SymbolOf(l, member);
  const int32_t proc = s ? static_cast<int32_t>(s->payload) : 0;
  return KindOf(l, proc) == N_PROC && (NodeFlagsAt(*l.tree, proc) & NF_BYREF) != 0;
}

// A record walked through its iterator: "getiterator" once, then "isvalid"
// before each pass, "value" to bind the variable and "movenext" after it.
bool LowerEachIterator(Lowerer& l, int32_t stmt, const DeclRecord& d, int32_t coll, int32_t type, EachVar& v) {
  const int32_t getIt = FindMemberProc(l, type, "getiterator");
  const int32_t itType = TypeUnqualified(*l.types, StripByref(l, MemberResultType(l, getIt)));
  if (!getIt || !IsUdtType(l, itType) || !ObjectTypeSupported(l, itType)) return false;
  const int32_t isValid = FindMemberProc(l, itType, "isvalid");
  const int32_t value = FindMemberProc(l, itType, "value");
  const int32_t moveNext = FindMemberProc(l, itType, "movenext");
  if (!isValid || !value || !moveNext) return false;
  const bool valueByref = ReturnsByref(l, value);
  const int32_t e = TypeUnqualified(*l.types, StripByref(l, MemberResultType(l, value)));
  const MirType em = LowerMirType(l, e);
  if (e == 0 || em == kMirVoid) return false;
  const bool stringE = IsStringType(l, e);
  const bool recordE = !stringE && IsUdtType(l, e);
  const int32_t varType = TypeUnqualified(*l.types, v.type);
  if (v.byref) {
    // Only a by-reference "value" gives storage a reference can keep.
    if (!valueByref || varType != e) return false;
    v.storage = ReferenceStorage(l, v.symbol);
  } else {
    if (stringE != IsStringType(l, varType)) return false;
    if (recordE && (varType != e || !ObjectTypeSupported(l, e))) return false;
    v.storage = LowerAddress(l, d.a);
  }
  if (v.storage.kind == kMirValNone) return false;
  if ((stringE || recordE) && !v.byref && v.storage.kind != kMirValSlot && v.storage.kind != kMirValGlobal) return false;
  const size_t objects = l.tempObjects.size();
  const int32_t strings = static_cast<int32_t>(l.tempStrings.size());
  const MirValue object = ObjectOperandAddress(l, coll, type);
  if (object.kind == kMirValNone) return false;
  OpenScope(l, stmt);
  // What the collection's expression made lives until the loop is left.
  ScopeTempObjects(l, objects);
  ScopeTempStrings(l, strings);
  if (stringE && !v.byref) OwnLoopString(l, stmt, v);
  // The iterator lives for the whole loop and is ended when it is left.
  const int32_t itSize = TypeSize(l, itType);
  const int32_t itSlot = NewTempSlot(l, kMirAgg, itSize);
  const MirValue iterator = MirSlotValue(itSlot);
  const MirValue first = EmitMethodCall(l, getIt, object, nullptr, 0);
  if (first.kind == kMirValNone) {
    CloseScope(l);
    return false;
  }
  EmitStore(l, iterator, first);
  if (TypeNeedsDestructor(l, itType)) PushScopeCleanup(l, kCleanupDestroyValue, itSlot, itType);
  const int32_t body = NewBlock(l, "each.body");
  const int32_t cont = NewBlock(l, "each.cont");
  const int32_t test = NewBlock(l, "each.test");
  const int32_t exit = NewBlock(l, "each.exit");
  EmitBranch(l, test);
  l.block = body;
  PushLoop(l, exit, cont, KW_FOR);
  OpenScope(l, d.b);
  bool ok = true;
  const MirValue got = EmitMethodCall(l, value, iterator, nullptr, 0);
  if (got.kind == kMirValNone) {
    ok = false;
  } else if (v.byref) {
    EmitStore(l, v.storage, got);
  } else if (stringE) {
    // The variable takes the text (the assignment consumes a temporary
    // result).
    ok = AssignStringElement(l, v.storage, got, IsUStringType(l, e), IsUStringType(l, varType));
  } else if (recordE) {
    // Each pass works on a value of its own, ended when the pass ends.
    if (valueByref) CopyConstructValue(l, v.storage, got, e);
    else EmitStore(l, v.storage, got);
    if (TypeNeedsDestructor(l, e))
      PushScopeCleanup(l, v.storage.kind == kMirValSlot ? kCleanupDestroyValue : kCleanupDestroyGlobal,
                       v.storage.payload, e);
  } else {
    MirValue x = valueByref ? EmitLoad(l, got, em, 0) : got;
    const MirType vt = LowerMirType(l, varType);
    if (vt == kMirVoid || vt == kMirAgg) ok = false;
    else if (vt != x.type) x = ConvertValueForTypes(l, x, vt, e, varType);
    ok = ok && x.kind != kMirValNone;
    if (ok) EmitStore(l, v.storage, x);
  }
  if (ok) LowerBody(l, d.b);
  // The pass ends, and the iterator moves on, on the NEXT line; its test,
  // which the first pass meets too, stays the FOR line's.
  const int32_t forLine = StatementLine(l);
  PinLoopEndLine(l, stmt);
  CloseScope(l);
  PopLoop(l);
  EmitBranch(l, cont);
  l.block = cont;
  EmitMethodCall(l, moveNext, iterator, nullptr, 0);
  EmitBranch(l, test);
  PinStatementLine(l, forLine);
  l.block = test;
  const MirValue valid = EmitMethodCall(l, isValid, iterator, nullptr, 0);
  SetTerminator(l, kMirTermCondBr, body, exit, EmitBinary(l, kMirOpICmpNe, kMirI8, valid, EmitZeroConst(l, valid.type)));
  l.block = exit;
  CloseScope(l);
  if (!ok) NoteSkipSite(l, "src/mir/lowerforeach", 2);
  return true;
}

}  // namespace

bool LowerForEach(Lowerer& l, int32_t stmt) {
  const DeclRecord d = DeclOfNode(*l.tree, stmt);
  if (d.count != 1 || d.a == 0 || !BlockOpen(l)) return false;
  const int32_t coll = ChildAt(l, d.start);
  const int32_t type = TypeUnqualified(*l.types, StripByref(l, TypeOfNode(l, coll)));
  if (type == 0) return false;
  EachVar v;
  if (!DescribeVariable(l, d.a, v)) return false;
  if (IsUdtType(l, type) && !IsViewType(l, type)) return LowerEachIterator(l, stmt, d, coll, type, v);
  return LowerIndexedEach(l, stmt, d, coll, type, v);
}

}  // namespace vexa
