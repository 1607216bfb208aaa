// NEW and DELETE of objects of user types: the memory comes from calloc
// (malloc for NEW T(ANY)), from the type's own operator new or the
// program's own allocator when there is one, or is the address of
// NEW (p) T, zeroed first; it goes back the same way. Behind a null test
// the object is constructed (a constructor, a copy, its fields from the
// arguments, or its default value) or destroyed.
//
// NEW T[n] of a type that needs destruction keeps the element count in
// the pointer-sized word in front of the elements, so DELETE[] can end
// every one of them:
//
//   block:  count | element 0 | ... | element n-1
//                 ^-- NEW[] yields this address
//
// The block is calloc(n × size + word, 1). A count for which that size does
// not fit the pointer-sized integer (a negative count among them) asks for
// the largest size instead, so the allocation fails and NEW[] yields null
// rather than a block too short for its elements. Types that need no
// destruction get no count: calloc(n, size) checks the product itself and
// NEW[] yields the block.
#include "src/base/types.h"
#include "src/mir/lowerer.h"
#include "src/mir/lowernew.h"
#include "src/mir/lowerobj.h"
#include "src/parse/ast.h"
#include "src/parse/parser.h"
#include "symbols/tables/node_info.h"
#include "symbols/rtl/rtl_ids.h"
#include "symbols/tables/symtab.h"

namespace vexa {

namespace {

MirValue NonNull(Lowerer& l, MirValue p) {
  return EmitBinary(l, kMirOpICmpNe, kMirI8, ConvertValue(l, p, PointerIntType(l), false, false),
                    EmitZeroConst(l, PointerIntType(l)));
}

// Object types this file allocates: user types whose values this build
// constructs and destroys.
bool IsNewObjectType(Lowerer& l, int32_t type) {
  return IsUdtType(l, type) && ObjectTypeSupported(l, type) && TypeSize(l, type) >= 1;
}

// The type's own "new", "new[]", "delete" or "delete[]" operator taking one
// argument, 0 when it has none.
int32_t OwnAllocator(Lowerer& l, int32_t type, const char* name) {
  return SelectOverloadByArity(l, FindMemberProc(l, type, name), 1);
}

// A call of such an operator with `arg` (a byte count or the block), as
// its parameter's type takes it.
MirValue CallOwnAllocator(Lowerer& l, int32_t own, MirValue arg) {
  const MirType m = LowerMirType(l, TypeUnqualified(*l.types, StripByref(l, ProcParamType(l, own, 0))));
  if (m == kMirVoid || m == kMirAgg) return ZeroResult();
  const MirValue v = ConvertValue(l, arg, m, true, false);
  // They are static: no object goes first.
  return EmitMethodCall(l, own, ZeroResult(), &v, 1);
}

// The block of `bytes` bytes for NEW of `type`: the type's own operator
// `name`, else calloc (zeroed) or malloc, or the program's own allocator
// in their place.
MirValue AllocateBlock(Lowerer& l, int32_t type, const char* name, MirValue bytes, bool zeroed) {
  if (const int32_t own = OwnAllocator(l, type, name)) return CallOwnAllocator(l, own, bytes);
  if (zeroed) return EmitAllocCall(l, kRtlCalloc, {bytes, EmitConst(l, 1, PointerIntType(l))});
  return EmitAllocCall(l, kRtlMalloc, {bytes});
}

// n × size + word bytes, or all ones when that does not fit: the
// allocation of that fails as any other failed allocation.
MirValue CountedBlockSize(Lowerer& l, MirValue n, int32_t size) {
  const MirType w = PointerIntType(l);
  const int64_t word = PointerBits(l) / 8;
  const uint64_t top = PointerBits(l) == 32 ? 0xFFFFFFFFull : ~0ull;
  const int64_t limit = static_cast<int64_t>((top - static_cast<uint64_t>(word)) / static_cast<uint64_t>(size));
  const MirValue bytes =
      EmitBinary(l, kMirOpAdd, w, EmitBinary(l, kMirOpMul, w, n, EmitConst(l, size, w)), EmitConst(l, word, w));
  const MirValue tooMany = EmitBinary(l, kMirOpICmpUgt, kMirI8, n, EmitConst(l, limit, w));
  const MirValue mask = EmitBinary(l, kMirOpSub, w, EmitZeroConst(l, w), EmitUnary(l, kMirOpZExt, w, tooMany));
  return EmitBinary(l, kMirOpOr, w, bytes, mask);
}

bool ElementsNeedConstruction(Lowerer& l, int32_t type) {
  if (!IsUdtType(l, type)) return false;
  return UserDefaultCtor(l, type) != 0 || TypeNeedsConstructor(l, type);
}

// Runs a loop over `count` elements of `size` bytes from `first` (or from
// the last one down when `reverse`); `body` gets each element's address.
template <typename Body>
void CountedLoop(Lowerer& l, MirValue first, MirValue count, int32_t size, bool reverse, Body body) {
  const MirType w = PointerIntType(l);
  const int32_t cursor = NewTempSlot(l, kMirPtr, PointerBits(l) / 8);
  const int32_t counter = NewTempSlot(l, w, MirTypeByteSize(w));
  MirValue start = first;
  if (reverse) {
    start = EmitBinary(l, kMirOpPtrAdd, kMirPtr, first,
                       EmitBinary(l, kMirOpMul, w, EmitBinary(l, kMirOpSub, w, count, EmitConst(l, 1, w)),
                                  EmitConst(l, size, w)));
  }
  EmitStore(l, MirSlotValue(cursor), start);
  EmitStore(l, MirSlotValue(counter), count);
  const int32_t test = NewBlock(l, "objarr.test");
  const int32_t loop = NewBlock(l, "objarr.body");
  const int32_t done = NewBlock(l, "objarr.done");
  EmitBranch(l, test);
  l.block = test;
  const MirValue left = EmitLoad(l, MirSlotValue(counter), w, 0);
  SetTerminator(l, kMirTermCondBr, loop, done, EmitBinary(l, kMirOpICmpNe, kMirI8, left, EmitZeroConst(l, w)));
  l.block = loop;
  const MirValue at = EmitLoad(l, MirSlotValue(cursor), kMirPtr, 0);
  body(at);
  EmitStore(l, MirSlotValue(cursor), EmitBinary(l, kMirOpPtrAdd, kMirPtr, at, EmitConst(l, reverse ? -size : size, w)));
  EmitStore(l, MirSlotValue(counter),
            EmitBinary(l, kMirOpSub, w, EmitLoad(l, MirSlotValue(counter), w, 0), EmitConst(l, 1, w)));
  EmitBranch(l, test);
  l.block = done;
}

bool LowerNewObjectArray(Lowerer& l, int32_t node, int32_t type, MirValue& out) {
  NewArguments a;
  if (!SplitNewArguments(l, node, a) || a.count != 1) return false;
  const bool placed = a.place.kind != kMirValNone;
  const int32_t size = TypeSize(l, type);
  const MirType w = PointerIntType(l);
  const int32_t countNode = ChildAt(l, a.start);
  MirValue n = ConvertValueForTypes(l, LowerExpr(l, countNode), w, TypeOfNode(l, countNode), 0);
  if (n.kind == kMirValNone) return false;
  // Placement storage is never handed to DELETE[]: it keeps no count.
  const bool counted = !placed && TypeNeedsDestructor(l, type);
  MirValue block = a.place;
  if (placed) {
    const bool any = (NodeFlagsAt(*l.tree, node) & NF_NEW_ANY) != 0;
    if (!any || TypeNeedsConstructor(l, type) || IsStringType(l, type))
      ZeroPlacement(l, block, EmitBinary(l, kMirOpMul, w, n, EmitConst(l, size, w)));
  } else if (const int32_t own = OwnAllocator(l, type, "new[]")) {
    block = AllocateForCount(l, n, [&] {
      return CallOwnAllocator(l, own, counted ? CountedBlockSize(l, n, size)
                                              : EmitBinary(l, kMirOpMul, w, n, EmitConst(l, size, w)));
    });
  } else {
    block = AllocateForCount(l, n, [&] {
      return EmitAllocCall(l, kRtlCalloc,
                           {counted ? CountedBlockSize(l, n, size) : n, EmitConst(l, counted ? 1 : size, w)});
    });
  }
  if (block.kind == kMirValNone) return false;
  const int32_t slot = NewTempSlot(l, kMirPtr, PointerBits(l) / 8);
  EmitStore(l, MirSlotValue(slot), block);
  const bool construct = ElementsNeedConstruction(l, type);
  if (counted || construct) {
    const int32_t body = NewBlock(l, "newarr.init");
    const int32_t join = NewBlock(l, "newarr.done");
    SetTerminator(l, kMirTermCondBr, body, join, NonNull(l, block));
    l.block = body;
    MirValue first = block;
    if (counted) {
      EmitStore(l, block, n);
      first = EmitBinary(l, kMirOpPtrAdd, kMirPtr, block, EmitConst(l, PointerBits(l) / 8, w));
      EmitStore(l, MirSlotValue(slot), first);
    }
    if (construct) CountedLoop(l, first, n, size, false, [&](MirValue at) { ConstructValue(l, at, type); });
    EmitBranch(l, join);
    l.block = join;
  }
  out = EmitLoad(l, MirSlotValue(slot), kMirPtr, 0);
  return true;
}

}  // namespace

bool LowerNewObject(Lowerer& l, int32_t node, MirValue& out) {
  if (KindOf(l, node) != N_NEW) return false;
  const uint16_t flags = NodeFlagsAt(*l.tree, node);
  const ListHeader h = ListOfNode(*l.tree, node);
  const int32_t type = TypeUnqualified(*l.types, NodeType(*l.info, h.head));
  // Dynamic strings start empty as zeros, but their count must be kept for
  // DELETE[] to release every one.
  if ((flags & NF_ARRAY) && IsStringType(l, type)) return LowerNewObjectArray(l, node, type, out);
  if (!IsNewObjectType(l, type)) return false;
  if (flags & NF_ARRAY) return LowerNewObjectArray(l, node, type, out);
  NewArguments a;
  if (!SplitNewArguments(l, node, a)) return false;
  const bool ctors = FindMemberProc(l, type, "__ctor") != 0;
  if (a.count == 1 && !ctors) {
    // TYPE( ... ) without a type name stands for its items.
    const int32_t only = UnaliasNode(l, ChildAt(l, a.start));
    if (KindOf(l, only) == N_TUPLE && ListOfNode(*l.tree, only).head == 0) {
      a.start = ListOfNode(*l.tree, only).start;
      a.count = ListOfNode(*l.tree, only).count;
    }
  }
  // One value of a base type fills the base part of an object that needs
  // no construction of its own; the rest stays as allocated.
  int32_t basePart = 0;
  if (a.count == 1 && !ctors && !TypeNeedsConstructor(l, type)) {
    const int32_t from = TypeUnqualified(*l.types, StripByref(l, TypeOfNode(l, ChildAt(l, a.start))));
    if (IsUdtType(l, from) && TypeDerivationDepth(*l.types, type, from) > 0 && TypeSize(l, from) > 0) basePart = from;
  }
  const int32_t size = TypeSize(l, type);
  const MirType w = PointerIntType(l);
  const bool any = (flags & NF_NEW_ANY) != 0;
  MirValue p = a.place;
  if (p.kind != kMirValNone) {
    ZeroPlacement(l, p, EmitConst(l, size, w));
  } else {
    p = AllocateBlock(l, type, "new", EmitConst(l, size, w), !any);
  }
  if (p.kind == kMirValNone) return false;
  const int32_t slot = NewTempSlot(l, kMirPtr, PointerBits(l) / 8);
  EmitStore(l, MirSlotValue(slot), p);
  const bool construct = a.count > 0 || (!any && ElementsNeedConstruction(l, type));
  if (construct) {
    const int32_t body = NewBlock(l, "new.ctor");
    const int32_t join = NewBlock(l, "new.join");
    SetTerminator(l, kMirTermCondBr, body, join, NonNull(l, p));
    l.block = body;
    bool ok = true;
    if (a.count == 0) {
      ConstructValue(l, p, type);
    } else if (basePart) {
      const MirValue from = ObjectOperandAddress(l, ChildAt(l, a.start), basePart);
      ok = from.kind != kMirValNone;
      if (ok) {
        RtlArgList args;
        PushValueArg(args, p);
        PushValueArg(args, from);
        PushIntArg(l, args, TypeSize(l, basePart));
        EmitRtlCall(l, kRtlMemcpy, args);
      }
    } else {
      // NEW T(args) builds the object as the constructor call T(args) would.
      ok = LowerConstructorCallArgs(l, p, type, node, a.start, a.count);
    }
    EmitBranch(l, join);
    l.block = join;
    if (!ok) return false;
  }
  out = EmitLoad(l, MirSlotValue(slot), kMirPtr, 0);
  return true;
}

bool LowerDeleteObject(Lowerer& l, int32_t stmt) {
  const DeclRecord d = DeclOfNode(*l.tree, stmt);
  if (!d.a) return false;
  const int32_t ptrType = StripByref(l, TypeOfNode(l, d.a));
  if (TypeKindOf(*l.types, ptrType) != kTkPointer) return false;
  const int32_t type = TypeUnqualified(*l.types, TypeBaseOf(*l.types, ptrType));
  const bool isArray = d.declFlags & kDeleteArray;
  if (!IsNewObjectType(l, type) && !(isArray && IsStringType(l, type))) return false;
  const bool destroy = TypeNeedsDestructor(l, type);
  const MirValue p = ConvertValue(l, LowerExpr(l, d.a), kMirPtr, false, false);
  if (p.kind == kMirValNone) return false;
  const MirType w = PointerIntType(l);
  const int32_t size = TypeSize(l, type);
  const int32_t body = NewBlock(l, "del.body");
  const int32_t join = NewBlock(l, "del.join");
  SetTerminator(l, kMirTermCondBr, body, join, NonNull(l, p));
  l.block = body;
  MirValue block = p;
  if (isArray && destroy) {
    // The elements end from the last to the first, with the count that
    // NEW[] kept in front of them.
    const int32_t word = PointerBits(l) / 8;
    const MirValue n = EmitLoad(l, EmitBinary(l, kMirOpPtrAdd, kMirPtr, p, EmitConst(l, -word, w)), w, 0);
    CountedLoop(l, p, n, size, true, [&](MirValue at) { EmitDestroyValue(l, at, type); });
    block = EmitBinary(l, kMirOpPtrAdd, kMirPtr, p, EmitConst(l, -word, w));
  } else if (destroy && !EmitVirtualDtorCall(l, type, p)) {
    EmitDestroyValue(l, p, type);
  }
  if (const int32_t own = OwnAllocator(l, type, isArray ? "delete[]" : "delete")) {
    CallOwnAllocator(l, own, block);
  } else {
    EmitAllocCall(l, kRtlFree, {block});
  }
  EmitBranch(l, join);
  l.block = join;
  return true;
}

}  // namespace vexa
