// Class tables and virtual dispatch. A class derived from the runtime's
// root class "object" holds in its first word the address point of its
// virtual table; the runtime walks the records behind it for IS:
//
//   _ZTS<class>: { null, mangled class name, base class's _ZTS or null }
//   _ZTV<class>: { class descriptor, _ZTS<class>, slot 0, slot 1 ... }
//                                                        ^ address point
//
// The root class's type-name record is the runtime's "__vx_ZTS6Object".
// Both records are internal to each module and emitted once, at the end of
// the unit; the runtime compares type-name records by their names.
#include <string>

#include "src/base/interner.h"
#include "src/base/types.h"
#include "src/lexer/tokens.h"
#include "src/mir/lowerer.h"
#include "src/mir/lowerinterface.h"
#include "src/mir/lowerobj.h"
#include "src/parse/ast.h"
#include "src/parse/parser.h"
#include "symbols/tables/node_info.h"
#include "symbols/rtl/rtl_ids.h"
#include "symbols/tables/symtab.h"
#include "symbols/types/vtable.h"

namespace vexa {

namespace {

int32_t Unqual(Lowerer& l, int32_t type) { return TypeUnqualified(*l.types, type); }

// Bytes in a target pointer: 4 for a 32-bit target, 8 for a 64-bit one. Slot offsets below are
// multiples of it.
int32_t WordSize(const Lowerer& l) { return PointerBits(l) / 8; }

// A mangled name that already starts with 'N' is nested and closed, so the prefix just goes in
// front; a plain one is wrapped first. With "_ZTV", "3Foo" becomes "_ZTVN3FooE" and "N2Ns3FooE"
// becomes "_ZTVN2Ns3FooE". An empty result means the type has no mangled name, and callers then
// emit nothing.
std::string TypeInfoSymbolName(Lowerer& l, const char* prefix, int32_t type) {
  const std::string m = MangledTypeName(l, type);
  if (m.empty()) return {};
  return m[0] == 'N' ? prefix + m : std::string(prefix) + "N" + m + "E";
}

// The result points into the tables vector, so it holds only while that vector does not grow; the
// functions that loop over slots copy the record instead.
const VtableRecord* TableOf(Lowerer& l, int32_t type) {
  if (!l.vtables) return nullptr;
  const int32_t index = VtableIndexOf(*l.vtables, Unqual(l, type));
  return index < 0 ? nullptr : &l.vtables->tables[static_cast<size_t>(index)];
}

// The link name of the procedure a slot of the class's table holds;
// empty for an abstract slot.
std::string SlotProcName(Lowerer& l, int32_t type, const VtableSlot& slot) {
  if (slot.symbol == 0) return {};
  const Symbol* s = SymbolOf(l, slot.symbol);
  if (s && NameText(l, s->name) == "__dtor" && !UserDtor(l, type) && TypeNeedsDestructor(l, type)) {
    // The class inherits a virtual destructor but declares none: its own
    // implicit destructor ends its fields and then calls the base's.
    RegisterImplicitMember(l, type, kImplicitDtor);
    return ImplicitMemberName(l, type, kImplicitDtor);
  }
  // A callee that cannot be declared gives the empty name too, so its slot ends up null just like
  // an abstract one.
  const int32_t fn = DeclareCallee(l, slot.symbol);
  return fn < 0 ? std::string() : RawNameText(l, l.module->functions[static_cast<size_t>(fn)]->name);
}

}  // namespace

// The root class answers false even if it has a table, which keeps StoreVptr and EmitVtableRecord
// from producing anything for it.
bool HasVtable(Lowerer& l, int32_t type) {
  const int32_t t = Unqual(l, type);
  return TableOf(l, t) != nullptr && !IsRootObjectType(l, t);
}

// Returns the index of the record's global, or -1 when the type has no usable name. Bases are
// emitted first by recursion: for C extending B extending object, C's call creates B's record,
// which points to the runtime's root record, and then its own.
int32_t EmitTypeNameRecord(Lowerer& l, int32_t type) {
  const int32_t t = Unqual(l, type);
  if (t == 0) return -1;
  if (IsRootObjectType(l, t)) {
    const int32_t g = GetPtrTable(*l.module, Intern(l, "__vx_ZTS6Object"));
    // Marked extern and given no words: the module only refers to the runtime's record.
    MirGlobalAt(*l.module, g).isExtern = 1;
    return g;
  }
  const std::string name = TypeInfoSymbolName(l, "_ZTS", t);
  if (name.empty()) return -1;
  const int32_t id = Intern(l, name);
  // The interned name is the key, so a repeated request returns the existing record and adds no
  // second set of words.
  if (FindPtrTable(*l.module, id) >= 0) return FindPtrTable(*l.module, id);
  const int32_t base = UdtBaseType(l, t);
  // The test against t stops a type reported as its own base from recursing without end. With no
  // base record the third word is null, which ends the chain.
  const int32_t baseRecord = base && base != t ? EmitTypeNameRecord(l, base) : -1;
  const int32_t text = AddStringLiteral(*l.module, MangledTypeName(l, t), *l.interner);
  // The words of one table are contiguous: everything it points to exists first.
  const int32_t g = GetPtrTable(*l.module, id);
  MirGlobalAt(*l.module, g).isInternal = 1;
  AddPtrNull(*l.module, g, 0);
  AddPtrGlobal(*l.module, g, text, 0);
  if (baseRecord >= 0) AddPtrGlobal(*l.module, g, baseRecord, 0);
  else AddPtrNull(*l.module, g, 0);
  return g;
}

// Returns the index of the table's global, or -1 for a class without one. It works in two phases:
// first whatever the table refers to is created and the slot names are collected, then the table's
// words are added in one uninterrupted run.
int32_t EmitVtableRecord(Lowerer& l, int32_t type) {
  const int32_t t = Unqual(l, type);
  if (!HasVtable(l, t)) return -1;
  const std::string name = TypeInfoSymbolName(l, "_ZTV", t);
  if (name.empty()) return -1;
  const int32_t id = Intern(l, name);
  if (FindPtrTable(*l.module, id) >= 0) return FindPtrTable(*l.module, id);
  const int32_t record = EmitTypeNameRecord(l, t);
  const int32_t classDescriptor = BuildClassDescriptor(l, t);  // null without interfaces
  const VtableRecord table = *TableOf(l, t);
  std::vector<int32_t> procs;
  for (int32_t i = 0; i < table.slotCount; ++i) {
    const VtableSlot slot = l.vtables->slots[static_cast<size_t>(table.firstSlot + i)];
    const std::string proc = SlotProcName(l, t, slot);
    int32_t procName = 0;
    if (!proc.empty()) {
      procName = Intern(l, proc);
      // Implicit destructors are declared here for the writer; their
      // bodies come with the unit's other implicit members.
      if (FindFirstMirFunction(*l.module, procName) < 0) {
        MirFunction* fn = NewMirFunction(*l.module, procName, kMirVoid);
        AddMirParam(*fn, kMirPtr, 0, 0, 0, 0);
      }
    }
    // An empty slot still pushes 0, so slot i stays at position i; skipping it would shift the
    // later slots away from the numbers that calls use.
    procs.push_back(procName);
  }
  const int32_t g = GetPtrTable(*l.module, id);
  MirGlobalAt(*l.module, g).isInternal = 1;
  // These two header words come before slot 0, and StoreVptr steps over exactly two. A missing
  // descriptor or name record must still take up its word as null.
  if (classDescriptor >= 0) AddPtrGlobal(*l.module, g, classDescriptor, 0);
  else AddPtrNull(*l.module, g, 0);
  if (record >= 0) AddPtrGlobal(*l.module, g, record, 0);
  else AddPtrNull(*l.module, g, 0);
  for (int32_t proc : procs) {
    if (proc) AddPtrSymbol(*l.module, g, proc, 0);
    else AddPtrNull(*l.module, g, 0);
  }
  return g;
}

// Emits nothing when there is no object, no table, or the current block is already closed.
void StoreVptr(Lowerer& l, int32_t type, MirValue object) {
  if (object.kind == kMirValNone || !HasVtable(l, type) || !BlockOpen(l)) return;
  const std::string name = TypeInfoSymbolName(l, "_ZTV", type);
  if (name.empty()) return;
  // The table is filled at the end of the unit; its name is fixed now.
  int32_t g = FindPtrTable(*l.module, Intern(l, name));
  // A table created here is found again by name when EmitClassTables runs, so it is not filled
  // twice.
  if (g < 0) g = EmitVtableRecord(l, type);
  if (g < 0) return;
  // The object receives the address point, not the start of the table: _ZTV + 16 on a 64-bit
  // target, _ZTV + 8 on a 32-bit one.
  EmitStore(l, object, FieldAddress(l, MirGlobalValue(g), 2 * WordSize(l)));
}

// Applies the same conditions as SlotProcName, so the implicit destructor a table will name is
// registered even if no other code asks for it. The loops hold references into the tables and
// slots, so nothing called inside may add to either vector.
void RegisterVirtualImplicitDtors(Lowerer& l) {
  if (!l.vtables) return;
  for (const VtableRecord& table : l.vtables->tables) {
    if (!HasVtable(l, table.type) || UserDtor(l, table.type) || !TypeNeedsDestructor(l, table.type)) continue;
    for (int32_t i = 0; i < table.slotCount; ++i) {
      const VtableSlot& slot = l.vtables->slots[static_cast<size_t>(table.firstSlot + i)];
      const Symbol* s = SymbolOf(l, slot.symbol);
      if (s && NameText(l, s->name) == "__dtor") RegisterImplicitMember(l, table.type, kImplicitDtor);
    }
  }
}

// The size is read again on each turn and the type is passed by value, so the loop stays valid if
// the vector grows.
void EmitClassTables(Lowerer& l) {
  if (!l.vtables) return;
  for (size_t i = 0; i < l.vtables->tables.size(); ++i) EmitVtableRecord(l, l.vtables->tables[i].type);
}

// Finds the table slot for a call to symbol, or -1 when the call does not go through a table. The
// slot is looked up in the static class of the receiver; which procedure runs is decided later by
// the table of the actual object.
int32_t VirtualCallSlot(Lowerer& l, int32_t callee, int32_t symbol) {
  // Through an interface value the interface's table serves as the table.
  const int32_t interfaceSlot = InterfaceSlotOf(l, callee, symbol);
  if (interfaceSlot >= 0) return interfaceSlot;
  if (!l.vtables || !ProcTakesThis(l, symbol)) return -1;
  const Symbol* s = SymbolOf(l, symbol);
  if (!s || KindOf(l, static_cast<int32_t>(s->payload)) != N_PROC) return -1;
  callee = UnaliasNode(l, callee);
  int32_t cls = 0;
  if (KindOf(l, callee) == N_MEMBER) {
    // Dispatching such a call through the table would lead an override that calls its base version
    // straight back to itself.
    const BinaryRecord b = BinaryOfNode(*l.tree, callee);
    // A call through "base" names the base's own procedure.
    if (KindOf(l, b.left) == N_IDENT && NameText(l, IdentOfNode(*l.tree, b.left).name) == "base") return -1;
    cls = Unqual(l, StripByref(l, TypeOfNode(l, b.left)));
    // One pointer level is removed, so a call through a pointer to a class finds the same slot as
    // a call on the object.
    if (TypeKindOf(*l.types, cls) == kTkPointer) cls = Unqual(l, TypeBaseOf(*l.types, cls));
    // Through a smart pointer the class is that of the object it leads to.
    if (int32_t target = 0; SmartPointerOperator(l, callee, target)) cls = target;
  } else {
    // A bare method name has no receiver expression, so the class is the one the current
    // procedure's `this` refers to. Outside a method there is none, and the result is -1.
    const Symbol* self = SymbolOf(l, CurrentThisSymbol(l));
    if (!self) return -1;
    cls = Unqual(l, TypeBaseOf(*l.types, Unqual(l, self->type)));
  }
  if (!HasVtable(l, cls)) return -1;
  return VtableSlotOf(*l.vtables, cls, symbol, static_cast<int32_t>(s->payload));
}

// Same lookup as VirtualCallSlot for a receiver node already at hand, but with no interface,
// "base", smart pointer or raw pointer handling; only a reference is stripped.
int32_t ObjectVirtualSlot(Lowerer& l, int32_t object, int32_t symbol) {
  const Symbol* s = SymbolOf(l, symbol);
  if (!l.vtables || !ProcTakesThis(l, symbol) || !s || KindOf(l, static_cast<int32_t>(s->payload)) != N_PROC) return -1;
  const int32_t cls = Unqual(l, StripByref(l, TypeOfNode(l, object)));
  return HasVtable(l, cls) ? VtableSlotOf(*l.vtables, cls, symbol, static_cast<int32_t>(s->payload)) : -1;
}

// The class here is the one that owns the symbol, for use where there is no receiver expression to
// take a type from.
int32_t OwnVirtualSlot(Lowerer& l, int32_t symbol) {
  const Symbol* s = SymbolOf(l, symbol);
  if (!l.vtables || !ProcTakesThis(l, symbol) || !s || KindOf(l, static_cast<int32_t>(s->payload)) != N_PROC) return -1;
  const int32_t cls = Unqual(l, OwnerTypeOf(l, symbol));
  return HasVtable(l, cls) ? VtableSlotOf(*l.vtables, cls, symbol, static_cast<int32_t>(s->payload)) : -1;
}

// Two loads: the object's first word gives the address point, and the slot is read relative to it.
// Slot 3 on a 64-bit target is at byte 24; the header needs no allowance because the stored
// pointer is already past it.
MirValue LoadVirtualFunctionPointer(Lowerer& l, MirValue object, int32_t slot) {
  if (object.kind == kMirValNone || slot < 0) return ZeroResult();
  MirValue table;
  if (!CachedVtablePointer(l, object, table)) table = EmitLoad(l, object, kMirPtr, 0);
  return EmitLoad(l, FieldAddress(l, table, static_cast<int64_t>(slot) * WordSize(l)), kMirPtr, 0);
}

// sig is the index of a declared function that lends its return type and signature; the address
// called is target. The index is stored plus one, so function 0 becomes 1. The caller still has to
// fill in the arguments.
MirInst IndirectCallInst(Lowerer& l, MirValue target, int32_t sig) {
  const MirFunction& fn = *l.module->functions[static_cast<size_t>(sig)];
  MirInst inst;
  inst.op = kMirOpCallInd;
  inst.type = fn.retType;
  inst.a = target;
  inst.callee = sig + 1;
  return inst;
}

MirValue EmitSlotCall(Lowerer& l, int32_t symbol, int32_t slot, MirValue object, const MirValue* args, int32_t count,
                      MirValue result) {
  // The receiver must be adjusted before the table is loaded, since both the load and the first
  // argument use the adjusted object.
  object = ReceiverForInterfaceCall(l, symbol, object);
  const int32_t sig = DeclareCallee(l, symbol);
  const MirValue target = LoadVirtualFunctionPointer(l, object, slot);
  if (sig < 0 || target.kind == kMirValNone) return ZeroResult();
  MirInst inst = IndirectCallInst(l, target, sig);
  // Each argument takes two pool entries, kind and payload, so the start is half the pool's size:
  // 10 entries give 5. Nothing else may push to the pool until the instruction is emitted.
  // Arguments go in as result address if given, object, then the written ones; with a result and
  // two written arguments the count is 4.
  inst.argStart = static_cast<int32_t>(l.module->argPool.size() / 2);
  inst.argCount = count + 1;
  if (result.kind != kMirValNone) {
    l.module->argPool.push_back(result.kind);
    l.module->argPool.push_back(result.payload);
    ++inst.argCount;
  }
  l.module->argPool.push_back(object.kind);
  l.module->argPool.push_back(object.payload);
  for (int32_t i = 0; i < count; ++i) {
    l.module->argPool.push_back(args[i].kind);
    l.module->argPool.push_back(args[i].payload);
  }
  return EmitInst(l, inst);
}

// Here args is the complete list, including the object, and count covers all of it; nothing is
// added in front as EmitSlotCall does.
void EmitIndirectVoidCall(Lowerer& l, MirValue target, int32_t sig, const MirValue* args, int32_t count) {
  MirInst inst;
  inst.op = kMirOpCallInd;
  inst.type = kMirVoid;
  inst.a = target;
  inst.callee = sig + 1;
  inst.argStart = static_cast<int32_t>(l.module->argPool.size() / 2);
  inst.argCount = count;
  for (int32_t i = 0; i < count; ++i) {
    l.module->argPool.push_back(args[i].kind);
    l.module->argPool.push_back(args[i].payload);
  }
  EmitInst(l, inst);
}

// Returns false, with nothing emitted, when the class has no table or no destructor slot, so the
// caller knows the object has not been destroyed.
bool EmitVirtualDtorCall(Lowerer& l, int32_t type, MirValue object) {
  const int32_t t = Unqual(l, type);
  if (!HasVtable(l, t)) return false;
  const VtableRecord table = *TableOf(l, t);
  for (int32_t i = 0; i < table.slotCount; ++i) {
    const VtableSlot slot = l.vtables->slots[static_cast<size_t>(table.firstSlot + i)];
    const Symbol* s = SymbolOf(l, slot.symbol);
    if (!s || NameText(l, s->name) != "__dtor") continue;
    // The dynamic class's destructor, through the object's own table.
    const MirValue target = LoadVirtualFunctionPointer(l, object, i);
    int32_t sig = -1;
    // The static class's destructor supplies just the signature, a void procedure with one
    // argument; the procedure that runs is the one loaded from the table.
    FindOrDeclareVoidProc(l, ImplicitMemberName(l, t, kImplicitDtor), 1, sig);
    EmitIndirectVoidCall(l, target, sig, &object, 1);
    return true;
  }
  return false;
}

MirValue LowerIsTypeTest(Lowerer& l, int32_t node, MirType wanted) {
  const BinaryRecord b = BinaryOfNode(*l.tree, node);
  // Interface tests are tried first and skip the class record comparison below.
  if (MirValue v; LowerInterfaceIs(l, b.left, b.right, wanted, v)) return v;
  int32_t cls = 0;
  // The right side normally names a type, taken from its symbol; otherwise the type of the
  // expression itself is used. A type that is not user-defined gives no value.
  const Symbol* named = SymbolOf(l, NodeSymbol(*l.info, UnaliasNode(l, b.right)));
  if (named && named->kind == kDeclType) cls = Unqual(l, named->type);
  if (!cls) cls = Unqual(l, TypeOfNode(l, b.right));
  if (!IsUdtType(l, cls)) return ZeroResult();
  const MirValue object = LowerAddress(l, b.left);
  const int32_t record = EmitTypeNameRecord(l, cls);
  if (object.kind == kMirValNone || record < 0) return ZeroResult();
  RtlArgList args;
  PushValueArg(args, object);
  PushValueArg(args, MirGlobalValue(record));
  const MirValue v = EmitRtlCall(l, kRtlIsTypeOf, args);
  // The runtime's result goes back unconverted when the caller asks for no particular scalar type
  // or already wants this one.
  if (wanted == kMirVoid || wanted == kMirAgg || wanted == v.type) return v;
  return ConvertValue(l, v, wanted, false, false);
}

}  // namespace vexa
