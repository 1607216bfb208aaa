// NEW, NEW[] and DELETE of values and plain records: the memory comes from
// calloc, or the program's own callocate (see EmitAllocCall). It is
// zero-filled, and calloc checks count × size for overflow, so an
// impossible size fails as null instead of yielding a short block. A
// single value may be initialised from its one argument, and DELETE
// releases a record's strings before freeing. A null pointer skips
// everything but the test. Types with constructors or destructors are left
// to the object lowering.
#include <string>
#include <vector>

#include "src/base/interner.h"
#include "src/base/source.h"
#include "src/base/types.h"
#include "src/lexer/tokens.h"
#include "src/mir/lowerer.h"
#include "src/mir/lowerobj.h"
#include "src/mir/lowernew.h"
#include "src/mir/lowerustr.h"
#include "src/parse/ast.h"
#include "src/parse/parser.h"
#include "symbols/tables/node_info.h"
#include "symbols/rtl/rtl_ids.h"
#include "symbols/tables/symtab.h"
#include "symbols/tables/udt_layout.h"

namespace vexa {

namespace {

// Whether a record holds dynamic strings that its release must free.
bool HoldsStrings(Lowerer& l, int32_t type, int32_t depth) {
  type = TypeUnqualified(*l.types, type);
  if (depth > 16) return true;
  if (IsStringType(l, type)) return true;
  if (TypeKindOf(*l.types, type) == kTkArray && !TypeIsDynArray(*l.types, type))
    return HoldsStrings(l, TypeBaseOf(*l.types, type), depth + 1);
  if (TypeKindOf(*l.types, type) != kTkUdt || !l.udtLayouts) return false;
  const int32_t layout = UdtLayoutIndex(*l.udtLayouts, type);
  if (layout < 0) return true;
  const UdtLayout& u = l.udtLayouts->layouts[static_cast<size_t>(layout)];
  for (int32_t f = 0; f < u.fieldCount; ++f)
    if (HoldsStrings(l, l.udtLayouts->fields[static_cast<size_t>(u.firstField + f)].type, depth + 1)) return true;
  return false;
}

// A type whose values NEW and DELETE can make and release here.
bool PlainType(Lowerer& l, int32_t type) {
  const uint8_t k = TypeKindOf(*l.types, type);
  if (IsStringType(l, type)) return true;
  // The characters a zstring or wstring pointer reaches hold nothing to
  // release but their memory.
  if (k == kTkBuiltin && (BuiltinOf(l, type) == kTyZstring || BuiltinOf(l, type) == kTyWstring)) return true;
  if (k == kTkUdt || (k == kTkArray && !TypeIsDynArray(*l.types, type))) return !RecordNeedsObjectCode(l, type, 0);
  const MirType mt = LowerMirType(l, type);
  return mt != kMirVoid && mt != kMirAgg;
}

MirValue NonNull(Lowerer& l, MirValue p) {
  return EmitBinary(l, kMirOpICmpNe, kMirI8, ConvertValue(l, p, PointerIntType(l), false, false),
                    EmitZeroConst(l, PointerIntType(l)));
}

// The program's own procedure `name` that takes `count` numbers by value:
// one it defined in a source file, not one of the built-in prelude or of
// another text the compiler made up.
int32_t UserAllocator(Lowerer& l, const char* name, int32_t count) {
  const int32_t id = InternedLowerId(*l.interner, Intern(l, name));
  int32_t s = l.rootScope ? LookupInScope(*l.symbols, l.rootScope, id) : 0;
  if (!s) s = LookupInScope(*l.symbols, 1, id);
  const Symbol* sym = SymbolOf(l, s);
  if (!sym || sym->kind != kDeclProc || sym->declOffset <= 0 || !l.sources) return 0;
  int32_t file = 0;
  LocalOffset(*l.sources, sym->declOffset, file);
  const SourceFile* f = SourceFileAt(*l.sources, file);
  if (!f || f->synthetic) return 0;
  const int64_t decl = sym->payload;
  if (decl <= 0 || decl >= NodeCount(*l.tree) || KindOf(l, static_cast<int32_t>(decl)) != N_PROC) return 0;
  if (ProcTakesThis(l, s) || ProcParamCount(l, s) != count) return 0;
  for (int32_t i = 0; i < count; ++i) {
    const int32_t pt = ProcParamType(l, s, i);
    const MirType m = LowerMirType(l, pt);
    if (TypeKindOf(*l.types, TypeUnqualified(*l.types, pt)) == kTkByref || m == kMirVoid || m == kMirAgg) return 0;
  }
  return s;
}

}  // namespace

MirValue EmitAllocCall(Lowerer& l, uint32_t id, std::initializer_list<MirValue> args) {
  const char* name = id == kRtlFree ? "deallocate" : id == kRtlMalloc ? "allocate" : id == kRtlCalloc ? "callocate" : nullptr;
  const int32_t count = static_cast<int32_t>(args.size());
  if (const int32_t user = name ? UserAllocator(l, name, count) : 0) {
    std::vector<MirValue> values;
    int32_t i = 0;
    for (const MirValue& v : args) {
      const int32_t pt = ProcParamType(l, user, i++);
      const int32_t from = v.type == kMirPtr ? 0 : BuiltinType(kTyUinteger);  // sizes and counts
      values.push_back(ConvertValueForTypes(l, v, LowerMirType(l, pt), from, pt));
    }
    const MirValue r = EmitMethodCall(l, user, ZeroResult(), values.data(), count);
    if (id == kRtlFree || r.kind == kMirValNone) return r;
    return ConvertValue(l, r, kMirPtr, false, false);
  }
  RtlArgList list;
  for (const MirValue& v : args) PushValueArg(list, v);
  return EmitRtlCall(l, id, list);
}

MirValue AllocateForCount(Lowerer& l, MirValue count, const std::function<MirValue()>& allocate) {
  if (!BlockOpen(l)) return ZeroResult();
  const int32_t slot = NewTempSlot(l, kMirPtr, PointerBits(l) / 8);
  const int32_t none = NewBlock(l, "newarr.none");
  const int32_t make = NewBlock(l, "newarr.make");
  const int32_t join = NewBlock(l, "newarr.made");
  const MirValue negative = EmitBinary(l, kMirOpICmpSlt, kMirI8, count, EmitZeroConst(l, count.type));
  SetTerminator(l, kMirTermCondBr, none, make, negative);
  l.block = none;
  EmitStore(l, MirSlotValue(slot), EmitZeroConst(l, kMirPtr));
  EmitBranch(l, join);
  l.block = make;
  const MirValue block = allocate();
  if (block.kind == kMirValNone) return block;
  EmitStore(l, MirSlotValue(slot), block);
  EmitBranch(l, join);
  l.block = join;
  return EmitLoad(l, MirSlotValue(slot), kMirPtr, 0);
}

bool SplitNewArguments(Lowerer& l, int32_t node, NewArguments& out) {
  const ListHeader h = ListOfNode(*l.tree, node);
  out = NewArguments{h.start, h.count, MirValue{}};
  if (!(NodeFlagsAt(*l.tree, node) & NF_PLACEMENT)) return true;
  if (h.count < 1) return false;
  out.place = ConvertValue(l, LowerExpr(l, ChildAt(l, h.start)), kMirPtr, false, false);
  ++out.start;
  --out.count;
  return out.place.kind != kMirValNone;
}

void ZeroPlacement(Lowerer& l, MirValue p, MirValue bytes) {
  const int32_t zero = NewBlock(l, "newp.zero");
  const int32_t join = NewBlock(l, "newp.join");
  SetTerminator(l, kMirTermCondBr, zero, join, NonNull(l, p));
  l.block = zero;
  RtlArgList args;
  PushValueArg(args, p);
  PushConstArg(args, 0);
  PushValueArg(args, bytes);
  EmitRtlCall(l, kRtlMemset, args);
  EmitBranch(l, join);
  l.block = join;
}

MirValue LowerNewExpr(Lowerer& l, int32_t node) {
  if (KindOf(l, node) != N_NEW) return ZeroResult();
  MirValue object;
  if (LowerNewObject(l, node, object)) return object;
  const uint16_t flags = NodeFlagsAt(*l.tree, node);
  const ListHeader h = ListOfNode(*l.tree, node);
  const int32_t type = TypeUnqualified(*l.types, NodeType(*l.info, h.head));
  if (!type || !PlainType(l, type)) return ZeroResult();
  const int32_t size = TypeSize(l, type);
  if (size <= 0) return ZeroResult();
  NewArguments a;
  if (!SplitNewArguments(l, node, a)) return ZeroResult();
  const bool placed = a.place.kind != kMirValNone;
  const MirType z = PointerIntType(l);
  if (flags & NF_ARRAY) {
    // Elements that need releasing would need a count in front of them,
    // which only the object lowering writes; placement storage is never
    // released by DELETE[].
    if (a.count != 1 || (!placed && HoldsStrings(l, type, 0))) return ZeroResult();
    const int32_t countNode = ChildAt(l, a.start);
    MirValue n = LowerExpr(l, countNode);
    n = ConvertValueForTypes(l, n, z, TypeOfNode(l, countNode), 0);
    if (n.kind == kMirValNone) return ZeroResult();
    if (placed) {
      if (!(flags & NF_NEW_ANY) || HoldsStrings(l, type, 0))
        ZeroPlacement(l, a.place, EmitBinary(l, kMirOpMul, z, n, EmitConst(l, size, z)));
      return a.place;
    }
    return AllocateForCount(l, n, [&] { return EmitAllocCall(l, kRtlCalloc, {n, EmitConst(l, size, z)}); });
  }
  if (a.count > 1) return ZeroResult();
  const MirType mt = LowerMirType(l, type);
  const bool isString = IsStringType(l, type);
  if (a.count == 1 && !isString && (mt == kMirVoid || mt == kMirAgg)) return ZeroResult();
  MirValue p = a.place;
  if (placed) {
    ZeroPlacement(l, p, EmitConst(l, size, z));
  } else {
    p = EmitAllocCall(l, kRtlCalloc, {EmitConst(l, size, z), EmitConst(l, 1, z)});
  }
  if (p.kind == kMirValNone || a.count == 0) return p;
  const int32_t slot = NewTempSlot(l, kMirPtr, PointerBits(l) / 8);
  EmitStore(l, MirSlotValue(slot), p);
  const int32_t init = NewBlock(l, "new.ctor");
  const int32_t join = NewBlock(l, "new.join");
  SetTerminator(l, kMirTermCondBr, init, join, NonNull(l, p));
  l.block = init;
  const int32_t arg = ChildAt(l, a.start);
  bool ok;
  if (isString) {
    ok = IsUStringType(l, type) ? AssignUStringToAddress(l, p, arg, true) : AssignStringToAddress(l, p, 0, arg);
  } else {
    MirValue v = LowerExpr(l, arg);
    v = ConvertValueForTypes(l, v, mt, TypeOfNode(l, arg), type);
    ok = v.kind != kMirValNone;
    if (ok) EmitStore(l, p, v);
  }
  EmitBranch(l, join);
  l.block = join;
  if (!ok) return ZeroResult();
  return EmitLoad(l, MirSlotValue(slot), kMirPtr, 0);
}

bool LowerDelete(Lowerer& l, int32_t stmt) {
  if (LowerDeleteObject(l, stmt)) return true;
  const DeclRecord d = DeclOfNode(*l.tree, stmt);
  if (!d.a) return false;
  const int32_t ptrType = StripByref(l, TypeOfNode(l, d.a));
  if (TypeKindOf(*l.types, ptrType) != kTkPointer) return false;
  const int32_t type = TypeUnqualified(*l.types, TypeBaseOf(*l.types, ptrType));
  const bool isArray = d.declFlags & kDeleteArray;
  const bool isVoid = type == 0 || (TypeKindOf(*l.types, type) == kTkBuiltin && (BuiltinOf(l, type) == kTyVoid || BuiltinOf(l, type) == kTyAny));
  if (!isVoid && !PlainType(l, type) && !IsStringType(l, type)) return false;
  const bool releaseStrings = !isVoid && HoldsStrings(l, type, 0);
  // An array's strings are released only with the count the object
  // lowering writes in front of them.
  if (isArray && releaseStrings) return false;
  MirValue p = ConvertValue(l, LowerExpr(l, d.a), kMirPtr, false, false);
  if (p.kind == kMirValNone) return false;
  const int32_t body = NewBlock(l, "del.body");
  const int32_t join = NewBlock(l, "del.join");
  SetTerminator(l, kMirTermCondBr, body, join, NonNull(l, p));
  l.block = body;
  if (releaseStrings) {
    if (IsStringType(l, type)) {
      RtlArgList args;
      PushValueArg(args, p);
      EmitRtlCall(l, IsUStringType(l, type) ? kRtlUStrDelete : kRtlStrDelete, args);
    } else {
      DestroyRecordFields(l, p, type, 0);
    }
  }
  EmitAllocCall(l, kRtlFree, {p});
  EmitBranch(l, join);
  l.block = join;
  return true;
}

}  // namespace vexa
