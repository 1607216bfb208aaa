// Built-in functions the main road needs: len and sizeof, str, chr, and
// the decimal text of numbers that string operands and str() are made of.
#include <string>

#include "src/driver/types.h"
#include "src/lexer/tokens.h"
#include "src/mir/lowerer.h"
#include "src/mir/lowernamed.h"
#include "src/parse/ast.h"
#include "src/parse/parser.h"
#include "symbols/node_info.h"
#include "symbols/symtab.h"

namespace vexa {

namespace {

// Lowers calls of built-in functions to MIR: a call becomes a constant, a call of a runtime
// procedure picked by one of these ids, or, for iif, a branch over new blocks. LowerBuiltinCall
// chooses the path by the callee's name and passes names it does not handle on to
// LowerNamedBuiltinCall. The Lowerer is the shared state: code goes into its current block, so the
// order of the lowering calls is the order of evaluation, and its tempStrings list holds the
// temporaries still to be released. A result of false declines the form, and out counts only after
// true.
constexpr uint32_t kRtlStrLen = 92;
constexpr uint32_t kRtlBoolToStr = 181;
constexpr uint32_t kRtlIntToStr = 182;
constexpr uint32_t kRtlUIntToStr = 183;
constexpr uint32_t kRtlLongintToStr = 184;
constexpr uint32_t kRtlULongintToStr = 185;
constexpr uint32_t kRtlFloatToStr = 188;
constexpr uint32_t kRtlDoubleToStr = 189;
constexpr uint32_t kRtlChr = 190;

std::string CalleeName(Lowerer& l, int32_t call) {
  const ListHeader h = ListOfNode(*l.tree, call);
  return KindOf(l, h.head) == N_IDENT ? NameText(l, IdentOfNode(*l.tree, h.head).name) : "";
}

// The byte size that sizeof and len give for a type: a fixed-size array
// counts as its innermost element.
int32_t ElementByteSize(Lowerer& l, int32_t type) {
  type = TypeUnqualified(*l.types, type);
  // The walk goes down one array dimension per step, so an array of arrays of a 4-byte type gives
  // 4. A dynamic array ends it and is measured by its own type, and 16 levels bound it whatever
  // the type chain looks like.
  for (int32_t level = 0; level < 16 && TypeKindOf(*l.types, type) == kTkArray && !TypeIsDynArray(*l.types, type);
       ++level) {
    const int32_t base = TypeUnqualified(*l.types, TypeBaseOf(*l.types, type));
    const int b = TypeKindOf(*l.types, base) == kTkBuiltin ? TypeBuiltinOf(*l.types, base) : 0;
    // Stops above the fixed text element, so the size is that of the innermost array holding such
    // texts, not of one text.
    if (b == kTyZstring || b == kTyWstring || b == kTyFixstr || b == kTyFixustr) break;
    type = base;
  }
  return TypeSize(l, type);
}

// Any name but len is measured as sizeof. Only len of a string value emits a runtime call; the
// other accepted forms fold to a 64-bit constant.
bool LowerSizeofLen(Lowerer& l, int32_t call, const std::string& name, MirValue& out) {
  const ListHeader h = ListOfNode(*l.tree, call);
  if (h.count != 1) return false;
  const int32_t arg = UnaliasNode(l, ChildAt(l, h.start));
  const bool isLen = name == "len";
  int32_t type = TypeOfNode(l, arg);
  // Measured by type alone: the argument is never lowered here, so a call inside sizeof does not
  // run.
  if (KindOf(l, arg) == N_TYPEREF || !isLen) {
    if (isLen && IsStringType(l, type)) return false;
    if (!isLen && KindOf(l, arg) == N_STRING_LIT) {
      // The NUL counts for sizeof but not for len: sizeof("abc") is 4, len("abc") is 3.
      out = EmitConst(l, static_cast<int64_t>(StringLiteralText(l, arg, true).size()) + 1, kMirI64);
      return true;
    }
    const int32_t size = ElementByteSize(l, type);
    // A type without a positive size is declined rather than folded to 0.
    if (size <= 0) return false;
    out = EmitConst(l, size, kMirI64);
    return true;
  }
  if (KindOf(l, arg) == N_STRING_LIT) {
    out = EmitConst(l, static_cast<int64_t>(StringLiteralText(l, arg, true).size()), kMirI64);
    return true;
  }
  if (!IsStringType(l, type)) {
    const int b = BuiltinOf(l, type);
    if (b == kTyZstring || b == kTyWstring || b == kTyFixstr || b == kTyFixustr || type == 0) return false;
    // A by-reference argument is measured as the object it refers to, not as the reference.
    const int32_t size = TypeSize(l, StripByref(l, type));
    if (size <= 0) return false;
    out = EmitConst(l, size, kMirI64);
    return true;
  }
  if (IsUStringType(l, type)) return false;
  RtlArgList args;
  if (!PushStringArg(l, args, arg)) return false;
  out = ConvertValue(l, EmitRtlCall(l, kRtlStrLen, args), kMirI64, false, false);
  return out.kind != kMirValNone;
}

bool LowerChr(Lowerer& l, int32_t call, MirValue& out) {
  const ListHeader h = ListOfNode(*l.tree, call);
  if (h.count < 1) return false;
  RtlArgList args;
  // The number of codes goes before the codes themselves: chr(65, 66) passes 2, 65, 66.
  PushConstArg(args, h.count);
  for (int32_t i = 0; i < h.count; ++i) {
    const int32_t arg = ChildAt(l, h.start + i);
    MirValue v = ConvertValueForTypes(l, LowerExpr(l, arg), kMirI64, TypeOfNode(l, arg), BuiltinType(kTyLongint));
    if (v.kind == kMirValNone) return false;
    PushValueArg(args, v);
  }
  out = EmitRtlCall(l, kRtlChr, args);
  return out.kind != kMirValNone;
}

// iif(condition, a, b): the condition once, then exactly one arm, whose
// value lands in a slot joined after both. Scalars give the slot loaded,
// strings the address of a string temporary released with the statement.
bool LowerIif(Lowerer& l, int32_t call, MirType wanted, MirValue& out) {
  const ListHeader h = ListOfNode(*l.tree, call);
  if (h.count != 3) return false;
  const int32_t cond = ChildAt(l, h.start), a = ChildAt(l, h.start + 1), b = ChildAt(l, h.start + 2);
  int32_t type = TypeOfNode(l, call);
  // The first node with a type decides for both arms: the call, then a, then b.
  if (!type) type = TypeOfNode(l, a);
  if (!type) type = TypeOfNode(l, b);
  const bool isString = IsStringType(l, type);
  if (isString && IsUStringType(l, type)) return false;
  // A void wanted type means the caller asks for none in particular, so the value's own type is
  // used.
  if (wanted == kMirVoid && type) wanted = MirTypeOf(StripByref(l, type), *l.types);
  if (!isString && (wanted == kMirVoid || wanted == kMirAgg)) return false;
  MirValue c = LowerCondition(l, cond);
  if (c.kind == kMirValNone) return false;
  if (c.type == kMirPtr || c.type == kMirAgg) c = ToBool(l, c);
  const int32_t slot = isString ? NewTempSlot(l, kMirAgg, StringDescriptorSize(l))
                                : NewTempSlot(l, wanted, MirTypeByteSize(wanted));
  // Cleared before the branch, so either arm starts from an empty descriptor.
  if (isString) ZeroStringDescriptor(l, MirSlotValue(slot));
  const int32_t thenBlock = NewBlock(l, "iif.then");
  const int32_t elseBlock = NewBlock(l, "iif.else");
  const int32_t join = NewBlock(l, "iif.join");
  SetTerminator(l, kMirTermCondBr, thenBlock, elseBlock, c);
  bool lowered = true;
  for (int32_t arm : {a, b}) {
    l.block = arm == a ? thenBlock : elseBlock;
    // Temporaries above this depth belong to the arm and are released before it branches to the
    // join; on the other path they were never made.
    const int32_t depth = static_cast<int32_t>(l.tempStrings.size());
    if (isString) {
      // The call stands before the && so that the second arm is still lowered after the first has
      // failed, and both blocks get their branch to the join.
      lowered = InitStringDescriptor(l, MirSlotValue(slot), arm) && lowered;
    } else {
      MirValue v = ConvertValueForTypes(l, LowerExpr(l, arm), wanted, TypeOfNode(l, arm), type);
      if (v.kind == kMirValNone) lowered = false;
      else EmitStore(l, MirSlotValue(slot), v);
    }
    ReleaseTempStrings(l, depth);
    EmitBranch(l, join);
  }
  // Set before the failure test, so later code never lands in an arm that has already ended.
  l.block = join;
  if (!lowered) return false;
  if (isString) {
    // Registered only after the join: pushed inside an arm, the slot would be released with that
    // arm's own temporaries.
    l.tempStrings.push_back(slot);
    out = MirSlotValue(slot);
  } else {
    out = EmitLoad(l, MirSlotValue(slot), wanted, 0);
  }
  return out.kind != kMirValNone;
}

}  // namespace

// The type picks both the runtime procedure and the width of its argument. This happens before the
// operand is lowered, so an unsupported type returns false with nothing emitted.
bool LowerNumberToString(Lowerer& l, int32_t node, MirValue& out) {
  const int32_t type = StripByref(l, TypeOfNode(l, node));
  if (type == 0 || IsStringType(l, type)) return false;
  const bool p32 = PointerBits(l) == 32;
  uint32_t proc = 0;
  MirType mt = kMirVoid;
  switch (TypeKindOf(*l.types, type)) {
    case kTkEnum: proc = kRtlIntToStr; mt = kMirI32; break;
    // A pointer is always passed as 64 bits, on 32-bit targets too.
    case kTkPointer: proc = kRtlULongintToStr; mt = kMirI64; break;
    case kTkBuiltin:
      switch (TypeBuiltinOf(*l.types, type)) {
        case kTyByte: case kTyShort: case kTyLong: proc = kRtlIntToStr; mt = kMirI32; break;
        case kTyUbyte: case kTyUshort: case kTyUlong: proc = kRtlUIntToStr; mt = kMirI32; break;
        // The width of integer and uinteger follows the target's pointers; the other types keep
        // one width everywhere.
        case kTyInteger: proc = p32 ? kRtlIntToStr : kRtlLongintToStr; mt = p32 ? kMirI32 : kMirI64; break;
        case kTyUinteger: proc = p32 ? kRtlUIntToStr : kRtlULongintToStr; mt = p32 ? kMirI32 : kMirI64; break;
        case kTyLongint: proc = kRtlLongintToStr; mt = kMirI64; break;
        case kTyUlongint: proc = kRtlULongintToStr; mt = kMirI64; break;
        case kTySingle: proc = kRtlFloatToStr; mt = kMirF32; break;
        case kTyDouble: proc = kRtlDoubleToStr; mt = kMirF64; break;
        case kTyBoolean: proc = kRtlBoolToStr; mt = kMirI8; break;
        default: return false;
      }
      break;
    default:
      return false;
  }
  MirValue v = LowerExpr(l, node);
  // The source's signedness steers the widening: a ubyte of 200 must reach the runtime as 200, not
  // as -56.
  v = ConvertValue(l, v, mt, IsUnsignedType(l, type), IsUnsignedType(l, type));
  if (v.kind == kMirValNone) return false;
  RtlArgList args;
  PushValueArg(args, v);
  out = EmitRtlCall(l, proc, args);
  return out.kind != kMirValNone;
}

// The wanted type matters only to iif and the named built-ins; the other lowerings fix their
// result type themselves.
bool LowerBuiltinCall(Lowerer& l, int32_t call, MirType wanted, MirValue& out) {
  const std::string name = CalleeName(l, call);
  if (name == "iif") return LowerIif(l, call, wanted, out);
  if (name == "len" || name == "sizeof") return LowerSizeofLen(l, call, name, out);
  if (name == "chr") return LowerChr(l, call, out);
  if (name == "str") {
    const ListHeader h = ListOfNode(*l.tree, call);
    if (h.count != 1) return false;
    const int32_t arg = ChildAt(l, h.start);
    // Text is its own str() result. It has to be caught here, as LowerNumberToString declines
    // strings.
    if (IsStringType(l, TypeOfNode(l, arg))) return LowerStringValue(l, arg, out);
    return LowerNumberToString(l, arg, out);
  }
  return LowerNamedBuiltinCall(l, call, wanted, out);
}

}  // namespace vexa
