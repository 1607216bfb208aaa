// The variadic-argument intrinsics: cva_start, cva_copy and cva_end as
// statements and cva_arg in expressions, lowered to the va.* opcodes on the
// address of a cva_list. The back end lowers those per calling convention.
#include <cstdint>
#include <utility>

#include "src/base/types.h"
#include "src/mir/lowerer.h"
#include "src/mir/lowerva.h"
#include "src/parse/ast.h"
#include "src/parse/parser.h"

namespace vexa {

namespace {

// Windows x86-64 passes 128-bit variable arguments by address.
bool Int128ByAddress(const Lowerer& l) { return l.types && l.types->layout.os == 0 && l.types->layout.arch == 0; }

// The argument items of an intrinsic; one parenthesised group or tuple
// stands for its own items.
std::pair<int32_t, int32_t> IntrinsicArgs(Lowerer& l, int32_t start, int32_t count) {
  if (count == 1) {
    const int32_t only = ChildAt(l, start);
    const uint16_t k = KindOf(l, only);
    if (k == N_PAREN || k == N_TUPLE) {
      const ListHeader h = ListOfNode(*l.tree, only);
      return {h.start, h.count};
    }
  }
  return {start, count};
}

// The address of a cva_list operand; one held only as a value is copied
// into a temporary, on which the opcodes then work.
bool VaListAddress(Lowerer& l, int32_t node, MirValue& out) {
  const int32_t type = StripByref(l, TypeOfNode(l, node));
  if (BuiltinOf(l, type) != kTyCvaList) return false;
  out = LowerAddress(l, node);
  if (out.kind != kMirValNone) return true;
  const int32_t size = TypeSize(l, type);
  if (size <= 0) return false;
  const MirType mt = LowerMirType(l, type);
  const MirValue v = LowerExpr(l, node);
  if (v.kind == kMirValNone) return false;
  const int32_t slot = NewTempSlot(l, mt, size);
  EmitStore(l, MirSlotValue(slot), v);
  out = MirSlotValue(slot);
  return true;
}

bool EmitVa(Lowerer& l, MirOpcode op, MirValue a, MirValue b) {
  if (!BlockOpen(l)) return false;
  MirInst in;
  in.op = op;
  in.type = kMirVoid;
  in.a = a;
  in.b = b;
  EmitInst(l, in);
  return true;
}

}  // namespace

bool LowerCvaStatement(Lowerer& l, int32_t stmt, uint16_t keyword) {
  const DeclRecord d = DeclOfNode(*l.tree, stmt);
  const auto [start, count] = IntrinsicArgs(l, d.start, d.count);
  MirValue list, other;
  switch (keyword) {
    case kKeywordCvaStart: {
      if (count != 2 || !VaListAddress(l, ChildAt(l, start), list)) return false;
      const MirValue last = LowerExpr(l, ChildAt(l, start + 1));
      if (last.kind == kMirValNone) return false;
      return EmitVa(l, kMirOpVaStart, list, last);
    }
    case kKeywordCvaCopy:
      if (count != 2 || !VaListAddress(l, ChildAt(l, start), list) ||
          !VaListAddress(l, ChildAt(l, start + 1), other))
        return false;
      return EmitVa(l, kMirOpVaCopy, list, other);
    case kKeywordCvaEnd:
      if (count != 1 || !VaListAddress(l, ChildAt(l, start), list)) return false;
      return EmitVa(l, kMirOpVaEnd, list, MirValue{});
    default: return false;
  }
}

bool LowerCvaArg(Lowerer& l, int32_t call, MirValue& out) {
  if (KindOf(l, call) != N_CALL) return false;
  const ListHeader h = ListOfNode(*l.tree, call);
  if (h.count != 2 || KindOf(l, h.head) != N_IDENT || NameText(l, IdentOfNode(*l.tree, h.head).name) != "cva_arg")
    return false;
  const int32_t type = TypeOfNode(l, call);
  const MirType m = LowerMirType(l, StripByref(l, type));
  if (m == kMirVoid || m == kMirAgg) return false;
  MirValue list;
  if (!VaListAddress(l, ChildAt(l, h.start), list) || !BlockOpen(l)) return false;
  // A list reached through a pointer (a cva_list parameter, which some
  // targets pass by address) is read through a local copy that is written
  // back: the code generator's unoptimised va.arg loses a list address
  // that is not a local's own.
  const int32_t listSize = TypeSize(l, BuiltinType(kTyCvaList));
  MirValue origin;
  if (list.kind != kMirValSlot && listSize > 0) {
    const int32_t copy = NewTempSlot(l, kMirAgg, listSize);
    EmitStore(l, MirSlotValue(copy), EmitLoad(l, list, kMirAgg, listSize));
    origin = list;
    list = MirSlotValue(copy);
  }
  MirInst in;
  in.op = kMirOpVaArg;
  in.a = list;
  if (m == kMirI128 && Int128ByAddress(l)) {
    in.type = kMirPtr;
    out = EmitLoad(l, EmitInst(l, in), kMirI128, 0);
  } else if (m == kMirI8 || m == kMirI16 || m == kMirI32) {
    // Small integers travel widened to 64 bits.
    in.type = kMirI64;
    const bool isUnsigned = IsUnsignedType(l, type);
    out = ConvertValue(l, EmitInst(l, in), m, isUnsigned, isUnsigned);
  } else {
    in.type = m;
    out = EmitInst(l, in);
  }
  if (origin.kind != kMirValNone) EmitStore(l, origin, EmitLoad(l, list, kMirAgg, listSize));
  return out.kind != kMirValNone;
}

}  // namespace vexa
