// Dynamic arrays that functions return. Such a function fills a descriptor
// its caller provides (the hidden first parameter); the caller's descriptor
// is a temporary of the statement, erased at its end unless its contents
// were relocated into a variable. Relocation copies the descriptor's words
// and leaves the source empty or forgotten, so the elements are never
// copied and never freed twice.
#include "src/base/types.h"
#include "src/mir/lowerer.h"
#include "src/mir/lowerinit.h"
#include "src/mir/lowerobj.h"
#include "src/parse/ast.h"
#include "symbols/tables/node_info.h"
#include "symbols/rtl/rtl_ids.h"
#include "symbols/tables/symtab.h"

namespace vexa {

namespace {

int32_t UnqualifiedArrayType(Lowerer& l, int32_t type) { return TypeUnqualified(*l.types, StripByref(l, type)); }

int32_t ArrayElementType(Lowerer& l, int32_t arrayType) {
  return TypeUnqualified(*l.types, TypeBaseOf(*l.types, arrayType));
}

int32_t DescriptorBytes(Lowerer& l, int32_t arrayType) {
  return DescriptorSize(l, DynArrayDims(*l.types, arrayType));
}

// Moves the descriptor at `source` into the valid array at `dest` (whose
// old elements are erased first); true when the words moved, and the
// source must then be made empty or forgotten. Descriptors of different
// sizes have room for different ranks, so their words cannot simply be
// copied: the elements are copied instead (false) and the source keeps
// its own.
bool RelocateDescriptor(Lowerer& l, MirValue dest, int32_t destType, MirValue source, int32_t sourceType) {
  if (DescriptorBytes(l, destType) != DescriptorBytes(l, sourceType)) {
    LowerImplicitCopy(l, dest, source, destType);
    return false;
  }
  EmitArrayErase(l, dest, destType);
  RtlArgList args;
  PushValueArg(args, dest);
  PushValueArg(args, source);
  PushIntArg(l, args, DescriptorBytes(l, destType));
  EmitRtlCall(l, kRtlMemcpy, args);
  return true;
}

// A local array's descriptor moved into `dest`; the local is left empty,
// so its own cleanup erases nothing.
bool StealArrayFromLocal(Lowerer& l, MirValue dest, int32_t type, int32_t node) {
  const int32_t localType = UnqualifiedArrayType(l, TypeOfNode(l, node));
  if (!TypeIsDynArray(*l.types, localType)) return false;
  const MirValue local = LowerAddress(l, node);
  if (local.kind != kMirValSlot) return false;
  if (RelocateDescriptor(l, dest, type, local, localType)) InitArrayDescriptor(l, local, localType);
  return true;
}

// The array at `dest` (empty) gets the `count` items of the child list from
// `first` on, at indexes 0 to count - 1.
bool FillArrayFromItems(Lowerer& l, MirValue dest, int32_t type, int32_t first, int32_t count) {
  const int32_t e = ArrayElementType(l, type);
  const int32_t size = TypeSize(l, e);
  if (size <= 0) return false;
  const MirType wt = PointerIntType(l);
  const std::vector<MirValue> bounds = {EmitConst(l, 0, wt), EmitConst(l, count - 1, wt)};
  if (!EmitRedimCall(l, dest, e, 1, bounds, false)) return false;
  const MirValue data = LoadDataPointer(l, dest);
  const bool objects = IsUdtType(l, e) && ObjectTypeSupported(l, e);
  for (int32_t i = 0; i < count; ++i) {
    const MirValue at = EmitBinary(l, kMirOpPtrAdd, kMirPtr, data, EmitConst(l, static_cast<int64_t>(i) * size, wt));
    const int32_t item = ChildAt(l, first + i);
    if (!objects) {
      // Numbers and empty strings, which the item overwrites.
      if (!StoreVariableInitialiser(l, at, e, item)) return false;
      continue;
    }
    // The object REDIM built is ended before the item's takes its place.
    EmitDestroyValue(l, at, e);
    if (!ConstructFromExpr(l, at, e, item)) return false;
  }
  return true;
}

// The array at `dest` becomes the list's items, at indexes 0 to n - 1; an
// empty list leaves it erased.
bool AssignBraceListToArray(Lowerer& l, MirValue dest, int32_t type, int32_t list) {
  EmitArrayErase(l, dest, type);
  const ListHeader h = ListOfNode(*l.tree, list);
  if (h.count == 0) return true;
  if (FlatInitializerCount(l, list) != h.count) return false;
  return FillArrayFromItems(l, dest, type, h.start, h.count);
}

// The value of a dynamic-array result put into the caller's descriptor
// `dest`. RETURN leaves the function, so a local's elements move; after
// FUNCTION = local the local is still in use, so it is copied.
bool AssignArrayResult(Lowerer& l, MirValue dest, int32_t type, int32_t value, bool fromReturn) {
  value = UnaliasNode(l, value);
  const uint16_t k = KindOf(l, value);
  if (k == N_INITIALIZER) return AssignBraceListToArray(l, dest, type, value);
  if (k == N_CALL) {
    const ListHeader h = ListOfNode(*l.tree, value);
    const int32_t callee = UnaliasNode(l, h.head);
    const Symbol* named = SymbolOf(l, NodeSymbol(*l.info, callee));
    // a() names the whole array a; any other call gives its result.
    if (h.count != 0 || KindOf(l, callee) != N_IDENT || !named || named->kind == kDeclProc)
      return RelocateArrayCallResult(l, dest, type, value);
    value = callee;
  }
  if (KindOf(l, value) != N_IDENT) return false;
  if (fromReturn) return StealArrayFromLocal(l, dest, type, value);
  const MirValue source = LowerAddress(l, value);
  if (source.kind == kMirValNone || !TypeIsDynArray(*l.types, UnqualifiedArrayType(l, TypeOfNode(l, value))))
    return false;
  LowerImplicitCopy(l, dest, source, type);
  return true;
}

}  // namespace

bool ResultInCallerMemory(Lowerer& l, int32_t result, bool byref, int32_t proc) {
  return (result != 0 && !byref && TypeIsDynArray(*l.types, UnqualifiedArrayType(l, result))) ||
         ObjectResultInCallerMemory(l, result, byref, proc);
}

bool IsArrayFunctionCall(Lowerer& l, int32_t node, int32_t& type) {
  node = UnaliasNode(l, node);
  if (KindOf(l, node) != N_CALL) return false;
  const int32_t t = UnqualifiedArrayType(l, TypeOfNode(l, node));
  if (!TypeIsDynArray(*l.types, t)) return false;
  int32_t symbol = NodeSymbol(*l.info, node);
  if (!symbol) symbol = NodeSymbol(*l.info, UnaliasNode(l, ListOfNode(*l.tree, node).head));
  const Symbol* s = SymbolOf(l, symbol);
  if (!s || s->kind != kDeclProc) return false;
  type = t;
  return true;
}

MirValue NewArrayResultTemp(Lowerer& l, int32_t type) {
  const int32_t t = UnqualifiedArrayType(l, type);
  const int32_t slot = NewTempSlot(l, kMirAgg, DescriptorBytes(l, t));
  if (slot < 0) return ZeroResult();
  l.fn->slots[static_cast<size_t>(slot)].langType = t;
  return MirSlotValue(slot);
}

MirValue GatherRestArguments(Lowerer& l, int32_t paramType, int32_t first, int32_t count) {
  const int32_t element = ArrayElementType(l, UnqualifiedArrayType(l, paramType));
  int32_t length = 0;
  // Elements of these kinds have no room of their own in an array of one
  // dimension built here.
  const int32_t kind = element ? StringKindOfType(l, element, length) : -1;
  if (!element || (kind >= 1 && kind <= 4)) return ZeroResult();
  const int32_t type = DynArrayType(*l.types, element, 1);
  const MirValue temp = NewArrayResultTemp(l, type);
  if (temp.kind == kMirValNone) return ZeroResult();
  InitArrayDescriptor(l, temp, type);
  // Registered first, so that the array is erased at the statement's end
  // whatever its items leave behind.
  RegisterTempObject(l, temp.payload, type);
  if (count > 0 && !FillArrayFromItems(l, temp, type, first, count)) return ZeroResult();
  return temp;
}

MirValue TakeArrayResult(Lowerer& l, MirValue call, MirValue temp, int32_t type) {
  if (call.kind == kMirValNone || temp.kind != kMirValSlot) return ZeroResult();
  RegisterTempObject(l, temp.payload, type);
  return temp;
}

bool LowerArrayCallAddress(Lowerer& l, int32_t node, MirValue& out) {
  int32_t type = 0;
  if (!IsArrayFunctionCall(l, node, type)) return false;
  out = LowerCallValue(l, UnaliasNode(l, node), kMirPtr);
  return true;
}

bool RelocateArrayCallResult(Lowerer& l, MirValue dest, int32_t destType, int32_t call) {
  int32_t callType = 0;
  if (!IsArrayFunctionCall(l, call, callType) || dest.kind == kMirValNone ||
      ArrayElementType(l, destType) != ArrayElementType(l, callType))
    return false;
  const size_t mark = l.tempObjects.size();
  MirValue temp;
  if (!LowerArrayCallAddress(l, call, temp) || temp.kind != kMirValSlot || l.tempObjects.size() <= mark) return false;
  bool registered = false;
  for (size_t i = mark; i < l.tempObjects.size(); ++i) registered = registered || l.tempObjects[i] == temp.payload;
  if (!registered) return false;
  // A copied temporary is still erased with the statement.
  if (RelocateDescriptor(l, dest, destType, temp, callType)) ForgetTempObject(l, temp);
  return true;
}

bool AssignArrayCallResult(Lowerer& l, int32_t target, int32_t source) {
  int32_t callType = 0;
  const int32_t targetType = UnqualifiedArrayType(l, TypeOfNode(l, target));
  if (!TypeIsDynArray(*l.types, targetType) || !IsArrayFunctionCall(l, source, callType)) return false;
  return RelocateArrayCallResult(l, LowerAddress(l, target), targetType, source);
}

MirValue LoadResultVariable(Lowerer& l) {
  if (l.resultVarSlot < 0) return ZeroResult();
  return EmitLoad(l, MirSlotValue(l.resultVarSlot), kMirPtr, 0);
}

bool AssignResultVariable(Lowerer& l, int32_t value, bool fromReturn) {
  if (l.resultVarSlot < 0 || value == 0) return false;
  const int32_t type = UnqualifiedArrayType(l, l.resultLangType);
  if (!TypeIsDynArray(*l.types, type)) return false;
  return AssignArrayResult(l, LoadResultVariable(l), type, value, fromReturn);
}

}  // namespace vexa
