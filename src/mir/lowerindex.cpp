// x[i]: a character of a string or an element through a pointer. Indexes
// are zero-based and scaled by the element's size from a base pointer: the
// characters in place for zstring, wstring and fixed-length strings, the
// data pointer of a string or ustring descriptor, a constant's "$str"
// global, or a pointer's value.
#include "src/mir/lowerindex.h"

#include <cstdint>
#include <string>
#include <vector>

#include "src/base/interner.h"
#include "src/base/types.h"
#include "src/mir/lowerargs.h"
#include "src/mir/lowerbyref.h"
#include "src/mir/lowercastop.h"
#include "src/mir/lowerer.h"
#include "src/mir/lowererror.h"
#include "src/mir/lowerobj.h"
#include "src/parse/ast.h"
#include "src/parse/parser.h"
#include "symbols/rtl/rtl_ids.h"
#include "symbols/tables/node_info.h"
#include "symbols/tables/symtab.h"
#include "symbols/tables/udt_layout.h"

namespace vexa {

namespace {

bool IsConstName(Lowerer& l, int32_t ident) {
  const Symbol* s = SymbolOf(l, NodeSymbol(*l.info, ident));
  return s && s->kind == kDeclConst;
}

// base[i] on a record: a call of the operator [] typing bound to the node,
// on the base's storage (or a temporary holding its value). `byref` tells
// whether the operator returned the element's address.
MirValue CallIndexOperator(Lowerer& l, int32_t node, int32_t base, int32_t index, bool& byref) {
  const int32_t symbol = NodeSymbol(*l.info, node);
  const Symbol* s = SymbolOf(l, symbol);
  if (!s || s->kind != kDeclProc || !ProcTakesThis(l, symbol) || ProcParamCount(l, symbol) != 1) return ZeroResult();
  MirValue object = LowerAddress(l, base);
  if (object.kind == kMirValNone) object = UdtOperandAddress(l, base);
  if (object.kind == kMirValNone) return ZeroResult();
  bool refused = false;
  const MirValue arg = LowerArgumentFor(l, index, ProcParamType(l, symbol, 0), refused);
  if (refused || arg.kind == kMirValNone) return ZeroResult();
  byref = ProcReturnsByref(l, symbol);
  return EmitMethodCall(l, symbol, object, &arg, 1);
}

// The characters of a narrow string literal or string constant, which
// live in a "$str" global; false for any other expression.
bool ConstantStringChars(Lowerer& l, int32_t base, MirValue& out) {
  std::string text;
  if (KindOf(l, base) == N_STRING_LIT) {
    out = StringLiteralGlobal(l, StringLiteralText(l, base, false));
  } else if ((KindOf(l, base) == N_IDENT || KindOf(l, base) == N_MEMBER) && IsConstName(l, base) &&
             ConstStringText(l, base, text, 0)) {
    out = StringLiteralGlobal(l, text);
  } else {
    return false;
  }
  return true;
}

// x[i] of a string or a pointer; `held` is the descriptor of a string
// that has no storage of its own, copied into a temporary beforehand.
MirValue IndexAddress(Lowerer& l, int32_t node, const MirValue* held);

}  // namespace

bool LowerIndexOperatorValue(Lowerer& l, int32_t node, MirValue& out) {
  if (KindOf(l, node) != N_INDEX) return false;
  const ListHeader h = ListOfNode(*l.tree, node);
  const int32_t base = UnaliasNode(l, h.head);
  if (h.count != 1 || !IsUdtType(l, TypeUnqualified(*l.types, StripByref(l, TypeOfNode(l, base))))) return false;
  bool byref = false;
  const MirValue v = CallIndexOperator(l, node, base, ChildAt(l, h.start), byref);
  if (v.kind == kMirValNone) return false;
  const int32_t type = TypeUnqualified(*l.types, StripByref(l, TypeOfNode(l, node)));
  const MirType m = LowerMirType(l, type);
  if (m == kMirVoid) return false;
  out = byref ? EmitLoad(l, v, m, m == kMirAgg ? TypeSize(l, type) : 0) : v;
  return out.kind != kMirValNone;
}

int32_t StringTypeCharSize(const Lowerer& l, int32_t type) {
  type = TypeUnqualified(*l.types, type);
  if (TypeKindOf(*l.types, type) == kTkArray) type = TypeUnqualified(*l.types, TypeBaseOf(*l.types, type));
  if (type == 0 || TypeKindOf(*l.types, type) != kTkBuiltin) return 0;
  switch (TypeBuiltinOf(*l.types, type)) {
    case kTyZstring: case kTyFixstr: return 1;
    case kTyWstring: return l.types->layout.wcharBytes;
    case kTyFixustr: return 2;
    default: return 0;
  }
}

MirValue LowerIndexAddress(Lowerer& l, int32_t node) { return IndexAddress(l, node, nullptr); }

bool LowerCharOfStringValue(Lowerer& l, int32_t node, MirType t, MirValue& out) {
  if (KindOf(l, node) != N_INDEX || t == kMirVoid) return false;
  const ListHeader h = ListOfNode(*l.tree, node);
  const int32_t base = UnaliasNode(l, h.head);
  if (h.count != 1 || base == 0) return false;
  const int32_t type = TypeUnqualified(*l.types, StripByref(l, TypeOfNode(l, base)));
  if (!IsStringType(l, type) || HasOwnStorage(l, base)) return false;
  if (MirValue chars; !IsUStringType(l, type) && ConstantStringChars(l, base, chars)) return false;
  // A string made for the expression (a call, a property, a concatenation)
  // is read from a copy that lives until the statement's end, as an
  // argument's copy does.
  MirValue descriptor;
  int32_t slot = -1;
  if (!CopyStringToNewTemp(l, base, type, descriptor, slot)) return false;
  RegisterStringTemp(l, slot, type);
  const MirValue address = IndexAddress(l, node, &descriptor);
  if (address.kind == kMirValNone) return false;
  out = EmitLoad(l, address, t, 0);
  return out.kind != kMirValNone;
}

namespace {

MirValue IndexAddress(Lowerer& l, int32_t node, const MirValue* held) {
  if (KindOf(l, node) != N_INDEX) return ZeroResult();
  const ListHeader h = ListOfNode(*l.tree, node);
  const int32_t base = UnaliasNode(l, h.head);
  if (h.count != 1 || base == 0) return ZeroResult();
  const int32_t type = TypeUnqualified(*l.types, StripByref(l, TypeOfNode(l, base)));
  if (type == 0) return ZeroResult();
  if (IsUdtType(l, type)) {
    // The element an operator [] returns by reference; a value it returns
    // has no storage of its own.
    bool byref = false;
    const MirValue v = CallIndexOperator(l, node, base, ChildAt(l, h.start), byref);
    return byref ? v : ZeroResult();
  }
  const int32_t width = IsUStringType(l, type) ? 2 : IsStringType(l, type) ? 1 : 0;
  const int32_t charSize = StringTypeCharSize(l, type);
  MirValue pointer, descriptor;
  int32_t size = 0;
  if (width <= 1 && charSize < 2 && ConstantStringChars(l, base, pointer)) {
    size = 1;
  } else if (width == 0 && charSize == 0) {
    if (TypeKindOf(*l.types, type) != kTkPointer) return ZeroResult();
    const int32_t pointee = TypeUnqualified(*l.types, TypeBaseOf(*l.types, type));
    size = TypeSize(l, pointee);
    if (size <= 0) size = StringTypeCharSize(l, pointee);
    if (size <= 0) return ZeroResult();
    pointer = ConvertValue(l, LowerExpr(l, base), kMirPtr, false, false);
    if (pointer.kind == kMirValNone) return ZeroResult();
    int32_t length = 0;
    if ((l.options & kLowerCheckNullPtr) && !IsStringType(l, pointee) && StringKindOfType(l, pointee, length) != 1 &&
        StringKindOfType(l, pointee, length) != 2)
      EmitNullPointerCheck(l, node, pointer);
  } else if (width == 0) {
    // The characters lie in place.
    pointer = LowerAddress(l, base);
    size = charSize;
  } else {
    // The descriptor's first word is its data pointer.
    descriptor = held ? *held : LowerAddress(l, base);
    if (descriptor.kind == kMirValNone) return ZeroResult();
    pointer = EmitLoad(l, descriptor, kMirPtr, 0);
    size = width;
  }
  if (pointer.kind == kMirValNone) return ZeroResult();
  const MirType w = PointerIntType(l);
  const int32_t index = ChildAt(l, h.start);
  MirValue i = IsUdtType(l, StripByref(l, TypeOfNode(l, index))) ? LowerScalarOperand(l, index, w) : LowerExpr(l, index);
  if (i.kind == kMirValNone) return ZeroResult();
  i = ConvertValueForTypes(l, i, w, TypeOfNode(l, index), 0);
  if (i.kind == kMirValNone) return ZeroResult();
  // A character of a string or ustring is checked as an array element is:
  // 0 to its length - 1 (the length word's top bit marks a temporary).
  if (descriptor.kind != kMirValNone && (l.options & kLowerCheckArray) && BlockOpen(l)) {
    const MirValue word = EmitLoad(l, EmitFieldAddr(l, descriptor, 8), kMirI64, 0);
    const MirValue length = EmitBinary(l, kMirOpAnd, kMirI64, word, EmitConst(l, INT64_MAX, kMirI64));
    const MirValue last = EmitBinary(l, kMirOpSub, kMirI64, length, EmitConst(l, 1, kMirI64));
    EmitArrayBoundCheck(l, node, base, i, EmitConst(l, 0, w), w == kMirI64 ? last : ConvertValue(l, last, w, false, false));
  }
  if (size != 1) i = EmitBinary(l, kMirOpMul, w, i, EmitConst(l, size, w));
  return EmitBinary(l, kMirOpPtrAdd, kMirPtr, pointer, i);
}

}  // namespace

MirValue LowerFirstCharAddress(Lowerer& l, int32_t base) {
  base = UnaliasNode(l, base);
  const int32_t type = TypeUnqualified(*l.types, StripByref(l, TypeOfNode(l, base)));
  if (type == 0 || IsUStringType(l, type)) return ZeroResult();
  const int32_t charSize = StringTypeCharSize(l, type);
  if (IsStringType(l, type)) {
    MirValue pointer;
    if (ConstantStringChars(l, base, pointer)) return pointer;
    // An empty string has no buffer; its first character reads as the
    // terminator of "" instead of through a null pointer.
    const MirValue descriptor = LowerAddress(l, base);
    return descriptor.kind == kMirValNone ? ZeroResult() : DescriptorChars(l, descriptor);
  }
  if (charSize == 0) return ZeroResult();
  MirValue pointer;
  if (charSize == 1 && ConstantStringChars(l, base, pointer)) return pointer;
  return LowerAddress(l, base);
}

MirValue LowerStoreAddress(Lowerer& l, int32_t target) {
  target = UnaliasNode(l, target);
  if (KindOf(l, target) != N_DEREF || NodeSymbol(*l.info, target) || !(l.options & kLowerCheckArray))
    return LowerAddress(l, target);
  const int32_t base = UnaliasNode(l, UnaryOfNode(*l.tree, target).operand);
  const int32_t type = TypeUnqualified(*l.types, StripByref(l, TypeOfNode(l, base)));
  if (!IsStringType(l, type) || IsUStringType(l, type)) return LowerAddress(l, target);
  if (MirValue chars; ConstantStringChars(l, base, chars)) return LowerAddress(l, target);
  const MirValue descriptor = LowerAddress(l, base);
  if (descriptor.kind == kMirValNone) return ZeroResult();
  if (BlockOpen(l)) {
    // The length word's top bit marks a temporary.
    const MirType w = PointerIntType(l);
    const MirValue word = EmitLoad(l, EmitFieldAddr(l, descriptor, 8), kMirI64, 0);
    const MirValue length = EmitBinary(l, kMirOpAnd, kMirI64, word, EmitConst(l, INT64_MAX, kMirI64));
    const MirValue last = EmitBinary(l, kMirOpSub, kMirI64, length, EmitConst(l, 1, kMirI64));
    EmitArrayBoundCheck(l, target, base, EmitConst(l, 0, w), EmitConst(l, 0, w),
                        w == kMirI64 ? last : ConvertValue(l, last, w, false, false));
  }
  // Past the check the string has a buffer.
  return EmitLoad(l, descriptor, kMirPtr, 0);
}

bool LowerFirstCharOfValue(Lowerer& l, int32_t node, MirType t, MirValue& out) {
  if (KindOf(l, node) != N_DEREF || NodeSymbol(*l.info, node) != 0 || t == kMirVoid) return false;
  const int32_t operand = UnaliasNode(l, UnaryOfNode(*l.tree, node).operand);
  const int32_t type = TypeUnqualified(*l.types, StripByref(l, TypeOfNode(l, operand)));
  if (!IsStringType(l, type) || IsUStringType(l, type) || HasOwnStorage(l, operand)) return false;
  if (MirValue chars; ConstantStringChars(l, operand, chars)) return false;
  // A string made for the expression (a call, a property, a concatenation)
  // has no storage to point into: asc reads its first code, 0 when it is empty,
  // and releases it as it releases any temporary.
  MirValue v;
  if (!LowerStringValue(l, operand, v)) return false;
  RtlArgList args;
  PushValueArg(args, v);
  PushValueArg(args, MirIntValue(1, PointerIntType(l)));
  const MirValue code = EmitRtlCall(l, kRtlAsc, args);
  if (code.kind == kMirValNone) return false;
  out = ConvertValue(l, code, t, false, true);
  return out.kind != kMirValNone;
}

bool LowerOffsetof(Lowerer& l, int32_t call, MirValue& out) {
  if (KindOf(l, call) != N_CALL || !l.udtLayouts) return false;
  const ListHeader h = ListOfNode(*l.tree, call);
  const int32_t callee = UnaliasNode(l, h.head);
  if (h.count != 2 || KindOf(l, callee) != N_IDENT || NameText(l, IdentOfNode(*l.tree, callee).name) != "offsetof")
    return false;
  const int32_t first = ChildAt(l, h.start);
  int32_t type = TypeOfNode(l, first);
  if (!type) {
    const Symbol* s = SymbolOf(l, NodeSymbol(*l.info, first));
    type = s ? s->type : 0;
  }
  type = TypeUnqualified(*l.types, type);
  if (!IsUdtType(l, type)) return false;
  // The path a.b.c is a chain of member accesses ending in the name a.
  std::vector<int32_t> names;
  int32_t path = ChildAt(l, h.start + 1);
  for (int32_t steps = 0; KindOf(l, path) == N_MEMBER && steps < 64; ++steps) {
    const BinaryRecord b = BinaryOfNode(*l.tree, path);
    if (KindOf(l, b.right) != N_IDENT) return false;
    names.push_back(static_cast<int32_t>(IdentOfNode(*l.tree, b.right).name));
    path = b.left;
  }
  if (KindOf(l, path) != N_IDENT) return false;
  names.push_back(static_cast<int32_t>(IdentOfNode(*l.tree, path).name));
  int64_t offset = 0;
  for (size_t i = names.size(); i-- > 0;) {
    if (!IsUdtType(l, type)) return false;
    bool found = false;
    int32_t member = 0;
    offset += FieldOffsetAndType(*l.udtLayouts, type, InternedLowerId(*l.interner, names[i]), found, member);
    if (!found) return false;
    type = TypeUnqualified(*l.types, member);
  }
  out = EmitConst(l, offset, kMirI64);
  return out.kind != kMirValNone;
}

}  // namespace vexa
