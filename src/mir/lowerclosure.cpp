// Closures. An anonymous procedure with a capture list is a record of its
// captured values (one field "__CAP_<name>" per capture: the variable's
// address for a BYREF capture, a copy of its value otherwise) whose hidden
// procedure takes the record as its first argument. Calling the record
// calls that procedure with the record's address in front of the written
// arguments.
#include <string>
#include <vector>

#include "src/base/interner.h"
#include "src/base/types.h"
#include "src/mir/lowerer.h"
#include "src/mir/lowerobj.h"
#include "src/mir/lowerustr.h"
#include "src/parse/ast.h"
#include "src/parse/parser.h"
#include "symbols/tables/node_info.h"
#include "symbols/tables/symtab.h"
#include "symbols/tables/udt_layout.h"

namespace vexa {

namespace {

int32_t CaptureFieldName(Lowerer& l, int32_t capture) {
  const std::string field = "__CAP_" + NameText(l, IdentOfNode(*l.tree, capture).name);
  return InternedLowerId(*l.interner, Intern(l, field));
}

// The capture's field, which starts zeroed, takes its value.
bool StoreCapture(Lowerer& l, MirValue field, int32_t capture, bool byref) {
  if (byref) {
    const MirValue a = LowerAddress(l, capture);
    if (a.kind == kMirValNone) return false;
    EmitStore(l, field, ConvertValue(l, a, kMirPtr, false, false));
    return true;
  }
  const int32_t type = TypeUnqualified(*l.types, StripByref(l, TypeOfNode(l, capture)));
  if (type == 0) return false;
  if (IsStringType(l, type)) {
    if (IsUStringType(l, type)) return AssignUStringToAddress(l, field, capture, true);
    return AssignStringToAddress(l, field, 0, capture);
  }
  const MirValue source = LowerAddress(l, capture);
  if (source.kind == kMirValNone) return false;
  if (TypeIsDynArray(*l.types, type)) {
    // The record owns a copy of the array, erased with the record. Its
    // descriptor is built at run time: the record was just zeroed, so
    // the start-up bytes of a record held in a global no longer stand.
    if (field.kind == kMirValGlobal) {
      MirInst i;
      i.op = kMirOpFieldAddr;
      i.type = kMirPtr;
      i.a = field;
      field = EmitInst(l, i);
    }
    CopyConstructValue(l, field, source, type);
    return true;
  }
  if (IsUdtType(l, type) || TypeKindOf(*l.types, type) == kTkArray) {
    if (!ObjectTypeSupported(l, type)) return false;
    CopyConstructValue(l, field, source, type);
    return true;
  }
  const int32_t size = TypeSize(l, type);
  if (size < 1) return false;
  EmitStore(l, field, EmitLoad(l, source, kMirAgg, size));
  return true;
}

}  // namespace

bool BuildClosureRecord(Lowerer& l, int32_t node, MirValue& out, MirValue dest) {
  if (KindOf(l, node) != N_CLOSURE || !l.udtLayouts) return false;
  const int32_t type = TypeUnqualified(*l.types, TypeOfNode(l, node));
  const int32_t size = TypeSize(l, type);
  if (!IsUdtType(l, type) || size < 1) return false;
  const DeclRecord d = DeclOfNode(*l.tree, node);
  // Every field must be found before anything is stored.
  std::vector<int64_t> offsets;
  for (int32_t i = 0; i < d.count; ++i) {
    const int32_t capture = ChildAt(l, d.start + i);
    if (KindOf(l, capture) != N_IDENT) return false;
    bool found = false;
    offsets.push_back(FieldOffsetOf(*l.udtLayouts, type, CaptureFieldName(l, capture), found));
    if (!found) return false;
  }
  if (dest.kind == kMirValNone) {
    const int32_t slot = NewTempSlot(l, kMirAgg, size);
    if (slot < 0) return false;
    dest = MirSlotValue(slot);
  }
  // Zero first, so the record is sound to end whatever the captures do.
  EmitMemset(l, dest, 0, size);
  for (int32_t i = 0; i < d.count; ++i) {
    const int32_t capture = ChildAt(l, d.start + i);
    const bool byref = (NodeFlagsAt(*l.tree, capture) & NF_BYREF) != 0;
    if (!StoreCapture(l, FieldAddress(l, dest, offsets[static_cast<size_t>(i)]), capture, byref)) return false;
  }
  out = dest;
  return true;
}

MirValue ClosureTemporary(Lowerer& l, int32_t node) {
  MirValue address;
  if (!BuildClosureRecord(l, node, address, ZeroResult())) return ZeroResult();
  if (address.kind == kMirValSlot) {
    const int32_t type = TypeUnqualified(*l.types, TypeOfNode(l, node));
    l.fn->slots[static_cast<size_t>(address.payload)].langType = type;
    if (TypeNeedsDestructor(l, type)) {
      l.tempObjects.push_back(address.payload);
      l.tempObjectTypes.push_back(type);
      NoteFrameTemp(l, address.payload, type);
    }
  }
  return address;
}

bool LowerClosure(Lowerer& l, int32_t node, MirValue& out) {
  const MirValue address = ClosureTemporary(l, node);
  if (address.kind == kMirValNone) return false;
  out = EmitLoad(l, address, kMirAgg, TypeSize(l, TypeUnqualified(*l.types, TypeOfNode(l, node))));
  return out.kind != kMirValNone;
}

int32_t ClosureInvokeTarget(Lowerer& l, int32_t callee, int32_t symbol, bool* asMethod) {
  const Symbol* s = SymbolOf(l, symbol);
  if (s && s->kind == kDeclProc) return 0;
  int32_t type = TypeOfNode(l, callee);
  if (!type && s) type = s->type;
  type = TypeUnqualified(*l.types, StripByref(l, type));
  if (!IsUdtType(l, type)) return 0;
  const int32_t scope = UdtMemberScope(l, type);
  if (scope == 0) return 0;
  const int32_t invoke = LookupInScope(*l.symbols, scope, InternedLowerId(*l.interner, Intern(l, "__vxinvoke")));
  const Symbol* is = SymbolOf(l, invoke);
  if (!is || is->kind != kDeclProc) return 0;
  // A method the type declares runs on the object as its `this`; the member
  // made for a closure has no parameters of its own and names the closure's
  // procedure, which takes the record as its first parameter.
  if (is->memberScope != 0) {
    if (asMethod) *asMethod = true;
    return KindOf(l, static_cast<int32_t>(is->payload)) == N_PROC ? invoke : 0;
  }
  const Symbol* target = SymbolOf(l, static_cast<int32_t>(is->payload));
  return target && target->kind == kDeclProc ? static_cast<int32_t>(is->payload) : 0;
}

}  // namespace vexa
