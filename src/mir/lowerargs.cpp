// String arguments of procedure calls. A by-value string parameter gets a
// copy of its argument in a temporary of the caller, which the callee may
// change freely and which the caller releases at the end of the statement;
// the callee receives the copy's address (or, where the callee only reads
// the parameter and nothing else can change the caller's variable while
// the call runs, the variable's own: see lowercall.cpp). A by-reference
// string parameter gets a string variable's own descriptor; anything else
// (a literal, a result, a concatenation, a fixed-length or zstring buffer)
// is copied into a temporary first, since the runtime releases a temporary
// result the first time it reads it. A buffer variable's copy is written
// back into the buffer right after the call.
#include "src/mir/lowerargs.h"

#include "src/base/types.h"
#include "src/mir/lowerbyref.h"
#include "src/mir/lowercastop.h"
#include "src/mir/lowerer.h"
#include "src/mir/lowerobj.h"
#include "src/mir/lowerslice.h"
#include "src/mir/lowerustr.h"
#include "src/mir/lowerwide.h"
#include "src/parse/ast.h"
#include "src/parse/parser.h"
#include "symbols/tables/node_info.h"
#include "symbols/rtl/rtl_ids.h"
#include "symbols/tables/symtab.h"

namespace vexa {

bool IsStorageExpr(Lowerer& l, int32_t node) {
  node = UnaliasNode(l, node);
  switch (KindOf(l, node)) {
    case N_IDENT: {
      const Symbol* s = SymbolOf(l, NodeSymbol(*l.info, node));
      // A field named bare inside a method is the object's field.
      return s && (s->kind == kDeclVar || s->kind == kDeclParam || s->kind == kDeclField);
    }
    case N_MEMBER: {
      // A property read through its owner is its getter's result, which
      // lives nowhere a reference could point to, unless the getter
      // returns by reference; one with a setter the code may call still
      // stands for a place, which takes back what a callee leaves in the
      // value passed for it.
      const int32_t symbol = NodeSymbol(*l.info, node);
      const Symbol* s = SymbolOf(l, symbol);
      // An enum's member named through its enum (Colr.Red) is a value.
      if (s && (s->kind == kDeclEnumConst || s->kind == kDeclConst)) return false;
      return !s || s->kind != kDeclProc || ProcReturnsByref(l, symbol) || IsSettableProperty(l, node);
    }
    case N_DEREF:
      return true;
    case N_CALL:
      return IsArrayElementCall(l, node);
    default:
      return false;
  }
}

bool HasOwnStorage(Lowerer& l, int32_t node) {
  node = UnaliasNode(l, node);
  if (!IsStorageExpr(l, node)) return false;
  if (KindOf(l, node) != N_MEMBER) return true;
  int32_t symbol = NodeSymbol(*l.info, node);
  if (!symbol) symbol = NodeSymbol(*l.info, BinaryOfNode(*l.tree, node).right);
  const Symbol* s = SymbolOf(l, symbol);
  return !s || s->kind != kDeclProc || ProcReturnsByref(l, symbol);
}

bool StandInForProperty(Lowerer& l, int32_t node, PropertyStandIn& p) {
  p = {};
  node = UnaliasNode(l, node);
  if (!IsSettableProperty(l, node) || HasOwnStorage(l, node)) return false;
  const int32_t type = StripByref(l, TypeOfNode(l, node));
  if (IsStringType(l, type)) {
    MirValue copy;
    int32_t slot = -1;
    if (!CopyStringToNewTemp(l, node, type, copy, slot)) return false;
    RegisterStringTemp(l, slot, type);
    p = {node, slot, type};
    return true;
  }
  const MirType mt = LowerMirType(l, type);
  if (mt == kMirVoid || mt == kMirAgg) return false;
  const MirValue v = ConvertValueForTypes(l, LowerExpr(l, node), mt, TypeOfNode(l, node), type);
  if (v.kind == kMirValNone) return false;
  const int32_t slot = NewTempSlot(l, mt, MirTypeByteSize(mt));
  EmitStore(l, MirSlotValue(slot), v);
  p = {node, slot, type};
  return true;
}

bool StoreStandIn(Lowerer& l, const PropertyStandIn& p) {
  if (p.slot < 0) return true;
  const MirValue at = MirSlotValue(p.slot);
  if (IsStringType(l, p.type)) return StorePropertyValue(l, p.node, at, p.type);
  return StorePropertyValue(l, p.node, EmitLoad(l, at, l.fn->slots[static_cast<size_t>(p.slot)].type, 0), p.type);
}

bool ParamTakesAddress(const Lowerer& l, int32_t paramType) {
  const int32_t t = TypeUnqualified(*l.types, paramType);
  return TypeKindOf(*l.types, t) == kTkByref || IsStringType(l, t);
}

bool CopyStringToNewTemp(Lowerer& l, int32_t node, int32_t stringType, MirValue& out, int32_t& slot) {
  slot = -1;
  if (node == 0 || !IsStringType(l, stringType)) return false;
  const int32_t s = NewStringTemp(l);
  if (s < 0) return false;
  if (IsUStringType(l, stringType) ? !AssignUStringToAddress(l, MirSlotValue(s), node, true)
                                   : !InitStringDescriptor(l, MirSlotValue(s), node))
    return false;
  slot = s;
  out = MirSlotValue(s);
  return true;
}

void RegisterStringTemp(Lowerer& l, int32_t slot, int32_t stringType) {
  if (slot < 0 || !l.fn) return;
  l.fn->slots[static_cast<size_t>(slot)].langType = StripByref(l, stringType);
  l.tempStrings.push_back(slot);
}

bool LowerStringValueArgument(Lowerer& l, int32_t arg, int32_t paramType, MirValue& out) {
  const int32_t type = StripByref(l, paramType);
  int32_t slot = -1;
  if (!CopyStringToNewTemp(l, arg, type, out, slot)) return false;
  RegisterStringTemp(l, slot, type);
  return true;
}

bool LowerStringRefArgument(Lowerer& l, int32_t arg, int32_t paramType, CallWriteBacks& writeBacks, MirValue& out) {
  const int32_t type = StripByref(l, paramType);
  const int32_t node = UnaliasNode(l, arg);
  const int32_t argType = TypeOfNode(l, node);
  // A named constant has no storage: it is passed in a copy kept as it is.
  const bool storage = IsStorageExpr(l, node) && !ConstantInitializer(l, node);
  if (IsStringType(l, argType) && IsUStringType(l, argType) == IsUStringType(l, type) && storage) {
    out = LowerAddress(l, node);
    return out.kind != kMirValNone;
  }
  int32_t length = 0;
  const int32_t kind = StringKindOfType(l, argType, length);
  int32_t slot = -1;
  if (!CopyStringToNewTemp(l, node, type, out, slot)) return false;
  RegisterStringTemp(l, slot, type);
  // A variable of another string kind, or a buffer of known size, takes
  // back what the callee left in the copy. So does a named buffer of no
  // known size (a BYREF zstring or wstring parameter), without a bound, as
  // an assignment to it stores.
  const bool buffer = kind >= 1 && kind <= 3 && (length > 0 || KindOf(l, node) == N_IDENT);
  if ((kind == 0 || buffer) && storage) {
    writeBacks.nodes.push_back(node);
    writeBacks.slots.push_back(slot);
  }
  return true;
}

// An empty string's descriptor has no buffer, and a C procedure expects ""
// rather than a null pointer.
MirValue DescriptorChars(Lowerer& l, MirValue descriptor) {
  const MirValue p = EmitLoad(l, descriptor, kMirPtr, 0);
  const int32_t slot = NewTempSlot(l, kMirPtr, PointerBits(l) / 8);
  EmitStore(l, MirSlotValue(slot), p);
  const int32_t empty = NewBlock(l, "chars.empty");
  const int32_t join = NewBlock(l, "chars.join");
  SetTerminator(l, kMirTermCondBr, empty, join, EmitBinary(l, kMirOpICmpEq, kMirI8, p, EmitZeroConst(l, kMirPtr)));
  l.block = empty;
  EmitStore(l, MirSlotValue(slot), StringLiteralGlobal(l, ""));
  EmitBranch(l, join);
  l.block = join;
  return EmitLoad(l, MirSlotValue(slot), kMirPtr, 0);
}

namespace {

bool IsStringArgument(Lowerer& l, int32_t node) {
  const int32_t type = TypeOfNode(l, node);
  int32_t length = 0;
  return KindOf(l, node) == N_STRING_LIT || IsStringType(l, type) || StringKindOfType(l, type, length) >= 0 ||
         IsSliceValue(l, node) || IsWideValue(l, node) || IsStringConcatExpr(l, node);
}

// A user type that converts to narrow text, where it has no cast to the
// parameter's own pointer type.
bool IsTextCastArgument(Lowerer& l, int32_t node, int32_t paramType) {
  const int32_t type = StripByref(l, TypeOfNode(l, node));
  return IsUdtType(l, type) && !CastOperatorTo(l, type, paramType) && CastOperatorTo(l, type, BuiltinType(kTyString));
}

}  // namespace

bool LowerCharPtrArgument(Lowerer& l, int32_t arg, int32_t paramType, CallWriteBacks& writeBacks, MirValue& out) {
  // A zstring ptr or wstring ptr by value, or a zstring or wstring by
  // reference: both receive the address of characters.
  const int32_t declared = TypeUnqualified(*l.types, paramType);
  int32_t target = 0;
  if (TypeKindOf(*l.types, declared) == kTkByref) {
    target = StripByref(l, declared);
  } else if (TypeKindOf(*l.types, declared) == kTkPointer) {
    target = TypeUnqualified(*l.types, TypeBaseOf(*l.types, declared));
  } else {
    return false;
  }
  const int b = TypeKindOf(*l.types, target) == kTkBuiltin ? TypeBuiltinOf(*l.types, target) : 0;
  const int32_t node = UnaliasNode(l, arg);
  if ((b != kTyZstring && b != kTyWstring) || !(IsStringArgument(l, node) || IsTextCastArgument(l, node, declared)))
    return false;
  out = ZeroResult();
  if (b == kTyWstring) {
    // Any string as wide characters; UTF-16 and narrow text are converted.
    if (!LowerWideOperand(l, node, out)) out = ZeroResult();
    return true;
  }
  const int32_t type = TypeOfNode(l, node);
  int32_t length = 0;
  const int32_t kind = StringKindOfType(l, type, length);
  if (KindOf(l, node) == N_STRING_LIT) {
    out = LowerStringLiteral(l, node);
    return true;
  }
  if (kind == 1 && IsStorageExpr(l, node)) {
    out = LowerAddress(l, node);  // a zstring buffer is its characters
    return true;
  }
  const int32_t stringType = BuiltinType(kTyString);
  int32_t slot = -1;
  MirValue copy;
  if (!CopyStringToNewTemp(l, node, stringType, copy, slot)) return true;
  RegisterStringTemp(l, slot, stringType);
  // The callee may change a fixed-length string's characters.
  if (kind == 3 && length > 0 && IsStorageExpr(l, node)) {
    writeBacks.nodes.push_back(node);
    writeBacks.slots.push_back(slot | kCharsWriteBack);
  }
  out = DescriptorChars(l, copy);
  return true;
}

MirValue LowerSliceArgument(Lowerer& l, int32_t arg, int32_t paramType) {
  const int32_t base = StripByref(l, paramType);
  const MirValue address =
      IsSpanValue(l, arg) ? LowerSpanAddress(l, arg) : LowerSliceAddress(l, arg, base);
  if (address.kind == kMirValNone) return address;
  if (TypeKindOf(*l.types, TypeUnqualified(*l.types, paramType)) == kTkByref) return address;
  return EmitLoad(l, address, kMirAgg, TypeSize(l, base));
}

void EmitStringWriteBacks(Lowerer& l, const CallWriteBacks& writeBacks) {
  for (size_t i = 0; i < writeBacks.nodes.size(); ++i) {
    const int32_t node = writeBacks.nodes[i];
    if (writeBacks.slots[i] & kPropertyWriteBack) {
      const int32_t slot = writeBacks.slots[i] & ~kPropertyWriteBack;
      const MirSlot& temp = l.fn->slots[static_cast<size_t>(slot)];
      // Text goes to the setter as its descriptor, a number as its value.
      const MirValue value =
          IsStringType(l, temp.langType) ? MirSlotValue(slot) : EmitLoad(l, MirSlotValue(slot), temp.type, 0);
      StorePropertyValue(l, node, value, temp.langType);
      continue;
    }
    const int32_t slot = writeBacks.slots[i] & ~kCharsWriteBack;
    const int32_t type = TypeOfNode(l, node);
    int32_t length = 0;
    const int32_t kind = StringKindOfType(l, type, length);
    if ((writeBacks.slots[i] & kCharsWriteBack) && kind == 3 && length > 0) {
      // The copy's characters up to the first NUL (at most the buffer's
      // length), padded with blanks as any text stored into it is: the
      // NUL a C function ends its text with and the blanks after it are
      // no characters of the text.
      const MirValue dest = LowerAddress(l, node);
      if (dest.kind == kMirValNone) continue;
      RtlArgList args;
      PushValueArg(args, dest);
      PushIntArg(l, args, StringSizeWord(l, kind, length));
      PushValueArg(args, DescriptorChars(l, MirSlotValue(slot)));
      PushIntArg(l, args, length);
      PushConstArg(args, -1);
      EmitRtlCall(l, kRtlStrAssign, args);
      continue;
    }
    const bool fromUString = IsUStringType(l, l.fn->slots[static_cast<size_t>(slot)].langType);
    const MirValue dest = LowerAddress(l, node);
    if (dest.kind == kMirValNone) continue;
    RtlArgList args;
    PushValueArg(args, dest);
    uint32_t id = 0;
    if (kind == 2) {
      // A wide buffer of N characters.
      PushIntArg(l, args, length);
      PushArg(args, MirSlotValue(slot));
      id = fromUString ? kRtlUStrAssignToW : kRtlWstrAssignFromA;
    } else if (kind == 0 && IsUStringType(l, type)) {
      PushIntArg(l, args, -1);
      PushArg(args, MirSlotValue(slot));
      PushConstArg(args, 0);
      PushConstArg(args, 0);
      id = kRtlUStrAssignFromA;
    } else {
      PushIntArg(l, args, StringSizeWord(l, kind, length));
      PushArg(args, MirSlotValue(slot));
      // A fixed-length string is padded with blanks to its length.
      PushConstArg(args, kind == 3 ? -1 : 0);
      if (fromUString) PushConstArg(args, 0);
      id = fromUString ? kRtlUStrAssignToA : kRtlStrAssign;
    }
    EmitRtlCall(l, id, args);
  }
}

}  // namespace vexa
