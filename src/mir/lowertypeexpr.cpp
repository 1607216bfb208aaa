// Records built on the spot: a TYPE expression (type<T>( ... ), type( ... )
// or a tuple the checker typed as a record) is built in a temporary slot
// and then read as a value or used as an address; a type name used as a
// value is a zeroed temporary. A derived record converts to its base part
// by reading the base type's first bytes.
#include <cstdint>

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

constexpr int32_t kParentSteps = 64;

// Records whose temporaries need nothing released at the statement's end.
bool PlainRecord(Lowerer& l, int32_t type) {
  return TypeKindOf(*l.types, type) == kTkUdt && TypeSize(l, type) > 0 && !RecordNeedsObjectCode(l, type, 0) &&
         !RecordHoldsStrings(l, type, 0);
}

}  // namespace

int32_t MaterialiseTypeExpr(Lowerer& l, int32_t node) {
  if (KindOf(l, node) != N_TUPLE) return -1;
  const int32_t head = ListOfNode(*l.tree, node).head;
  if (head != 0 && KindOf(l, head) != N_TYPEREF) return -1;
  const int32_t type = TypeUnqualified(*l.types, StripByref(l, TypeOfNode(l, node)));
  if (!PlainRecord(l, type) || !l.fn) return -1;
  const int32_t slot = NewTempSlot(l, kMirAgg, TypeSize(l, type));
  if (slot < 0 || !LowerAggregateInit(l, slot, type, node, ZeroResult())) return -1;
  return slot;
}

bool LowerTypeExprValue(Lowerer& l, int32_t node, MirValue& out) {
  const int32_t slot = MaterialiseTypeExpr(l, node);
  if (slot < 0) return false;
  out = EmitLoad(l, MirSlotValue(slot), kMirAgg, TypeSize(l, TypeOfNode(l, node)));
  return out.kind != kMirValNone;
}

bool LowerTypeExprAddress(Lowerer& l, int32_t node, MirValue& out) {
  const int32_t slot = MaterialiseTypeExpr(l, node);
  if (slot >= 0) {
    out = MirSlotValue(slot);
    return true;
  }
  // A record built by code (constructors, a destructor, strings) is built
  // in an object temporary, which the statement ends.
  if (KindOf(l, node) != N_TUPLE || !l.fn) return false;
  const int32_t head = ListOfNode(*l.tree, node).head;
  if (head != 0 && KindOf(l, head) != N_TYPEREF) return false;
  out = ObjectTemporaryAddress(l, node, TypeOfNode(l, node));
  return out.kind != kMirValNone;
}

bool LowerTypeNameValue(Lowerer& l, int32_t node, MirValue& out) {
  node = UnaliasNode(l, node);
  if (KindOf(l, node) != N_IDENT || !l.fn) return false;
  const Symbol* s = SymbolOf(l, NodeSymbol(*l.info, node));
  if (!s || s->kind != kDeclType) return false;
  const int32_t type = TypeUnqualified(*l.types, s->type);
  if (TypeKindOf(*l.types, type) == kTkUdt && !PlainRecord(l, type)) {
    // A record built by code (a constructor, strings) named as a value is
    // its default value, built in a temporary the statement ends, as
    // 'P()' builds it.
    const int32_t slot = NewObjectTemp(l, type);
    if (slot < 0) return false;
    ConstructValue(l, MirSlotValue(slot), type);
    RegisterTempObject(l, slot, type);
    out = MirSlotValue(slot);
    return true;
  }
  if (!PlainRecord(l, type)) return false;
  const int32_t size = TypeSize(l, type);
  const int32_t slot = NewTempSlot(l, kMirAgg, size);
  if (slot < 0) return false;
  out = MirSlotValue(slot);
  RtlArgList args;
  PushValueArg(args, out);
  PushConstArg(args, 0);
  PushIntArg(l, args, size);
  EmitRtlCall(l, kRtlMemset, args);
  return true;
}

bool IsProperBaseOf(Lowerer& l, int32_t base, int32_t type) {
  if (base == 0 || type == 0) return false;
  base = TypeUnqualified(*l.types, base);
  int32_t t = TypeUnqualified(*l.types, type);
  if (base == t) return false;
  for (int32_t step = 0; step < kParentSteps; ++step) {
    t = TypeParentOf(*l.types, t);
    if (t == 0) return false;
    t = TypeUnqualified(*l.types, t);
    if (t == base) return true;
  }
  return false;
}

bool LoadBasePart(Lowerer& l, int32_t node, int32_t base, MirValue& out) {
  if (node == 0 || base == 0) return false;
  base = TypeUnqualified(*l.types, base);
  if (TypeKindOf(*l.types, base) != kTkUdt) return false;
  const int32_t derived = TypeUnqualified(*l.types, StripByref(l, TypeOfNode(l, node)));
  if (derived == 0 || derived == base || TypeKindOf(*l.types, derived) != kTkUdt) return false;
  if (!IsProperBaseOf(l, base, derived)) return false;
  const int32_t size = TypeSize(l, base);
  if (size <= 0) return false;
  MirValue address = LowerAddress(l, node);
  if (address.kind == kMirValNone) return false;
  out = EmitLoad(l, address, kMirAgg, size);
  return out.kind != kMirValNone;
}

}  // namespace vexa
