// Interface descriptors, tables and class descriptors; interface values and
// the conversions that make them; trycast and IS against interfaces; calls
// through interface values (the interface table stands in for the virtual
// table). The record layouts are described in lowerinterface.h.
#include "src/mir/lowerinterface.h"

#include <string>
#include <vector>

#include "src/base/interner.h"
#include "src/base/types.h"
#include "src/lexer/tokens.h"
#include "src/mir/lowererror.h"
#include "src/mir/lowerer.h"
#include "src/mir/lowerobj.h"
#include "src/parse/ast.h"
#include "src/parse/parser.h"
#include "symbols/types/itable.h"
#include "symbols/tables/node_info.h"
#include "symbols/rtl/rtl_ids.h"
#include "symbols/tables/symtab.h"
#include "symbols/types/vtable.h"

namespace vexa {

namespace {

// Parents followed when a slot is looked for in the bases of a class, and
// steps of a conversion between interfaces.
constexpr int32_t kParentSteps = 64;
// This bounds the walk up the interface bases in LowerInterfaceConversion; a walk that uses up its
// steps before reaching the target makes the conversion report false.
constexpr int32_t kInterfaceSteps = 63;

int32_t Unqual(Lowerer& l, int32_t type) { return TypeUnqualified(*l.types, type); }

// Bytes in one pointer of the target. An interface value is two such words, so with 64-bit
// pointers it takes 16 bytes and its table pointer sits at offset 8.
int32_t Word(const Lowerer& l) { return PointerBits(l) / 8; }

// The node's type with the qualifier and one reference removed.
int32_t ValueType(Lowerer& l, int32_t node) { return Unqual(l, StripByref(l, TypeOfNode(l, node))); }

bool IsPointer(Lowerer& l, int32_t type) { return TypeKindOf(*l.types, Unqual(l, type)) == kTkPointer; }

int32_t Pointee(Lowerer& l, int32_t type) { return Unqual(l, TypeBaseOf(*l.types, Unqual(l, type))); }

// Null means that there is no interface table at all or that the type is not in it, so callers
// test the result before use. The pointer refers into the interfaces list and owns nothing.
const InterfaceEntry* RecordOf(Lowerer& l, int32_t iface) {
  if (!l.interfaces) return nullptr;
  const int32_t r = InterfaceIndex(*l.interfaces, Unqual(l, iface));
  return r < 0 ? nullptr : &l.interfaces->interfaces[static_cast<size_t>(r)];
}

// The index counts from the interface's own first parent and is not checked here: it must lie in 0
// to parentCount - 1. The type comes back as recorded, so callers strip its qualifier before
// comparing it.
int32_t ParentOf(Lowerer& l, const InterfaceEntry& e, int32_t i) {
  return l.interfaces->parents[static_cast<size_t>(e.firstParent + i)];
}

// Words before the address point of an interface's tables: one per base
// after the first, then the interface descriptor and the class descriptor.
int32_t HeaderWords(Lowerer& l, int32_t iface) {
  // With no base or one base the header is 2 words. With three bases it is 4: base 2, base 1, the
  // interface descriptor, the class descriptor, at words -4, -3, -2 and -1 from the address point.
  // BuildInterfaceTable has to write exactly this many words before the first slot.
  const InterfaceEntry* e = RecordOf(l, iface);
  return !e || e->parentCount < 2 ? 2 : e->parentCount + 1;
}

// Whether the class implements the interface by its declaration or its
// bases' (an implementation record lists every interface a class names and
// their bases), not by what conversions were asked about while typing.
bool Implements(Lowerer& l, int32_t cls, int32_t iface) {
  if (!l.interfaces || cls == 0 || iface == 0) return false;
  // The pair key holds the class in the upper 32 bits and the interface in the lower 32, so class
  // 5 with interface 9 is 0x0000000500000009. The casts to unsigned keep a sign from spreading
  // into the other half.
  const uint32_t i = static_cast<uint32_t>(Unqual(l, iface));
  int32_t x = Unqual(l, cls);
  for (int32_t steps = 0; x != 0 && steps < kParentSteps; ++steps) {
    if (l.interfaces->implOfPair.count((static_cast<uint64_t>(static_cast<uint32_t>(x)) << 32) | i)) return true;
    const int32_t parent = Unqual(l, TypeParentOf(*l.types, x));
    // A type recorded as its own parent ends the walk here instead of using up the remaining
    // steps.
    x = parent == x ? 0 : parent;
  }
  return false;
}

MirValue NullPointer(Lowerer& l) { return EmitZeroConst(l, kMirPtr); }

MirValue LoadPointer(Lowerer& l, MirValue address) { return EmitLoad(l, address, kMirPtr, 0); }

// A fresh two-word temporary for an interface value. A failed allocation gives an empty value and
// leaves `slot` negative; callers test the kind of the returned value.
MirValue InterfaceSlotValue(Lowerer& l, int32_t& slot) {
  slot = NewTempSlot(l, kMirAgg, 2 * Word(l));
  return slot < 0 ? ZeroResult() : MirSlotValue(slot);
}

// Both words are loaded as one aggregate, so object and table travel together as a single value.
MirValue LoadInterfaceSlot(Lowerer& l, MirValue at) { return EmitLoad(l, at, kMirAgg, 2 * Word(l)); }

// This name is the only link between the builder and the lookup: BuildInterfaceTable registers the
// table under it and InterfaceTableFor finds it again by the same text.
std::string InterfaceTableName(Lowerer& l, int32_t cls, int32_t iface) {
  return "__vxa_itab_" + MangledTypeName(l, cls) + "_" + MangledTypeName(l, iface);
}

// The class whose member scope holds a procedure symbol.
int32_t OwnerClassOf(Lowerer& l, int32_t symbol) {
  // A procedure whose scope is not that of a type gives 0, which callers read as having no owner
  // class.
  const Symbol* s = SymbolOf(l, symbol);
  const Scope* sc = s ? ScopeAt(static_cast<const SymbolTable&>(*l.symbols), s->scope) : nullptr;
  const Symbol* owner = sc && sc->kind == kScopeType ? SymbolOf(l, sc->owner) : nullptr;
  return owner && owner->kind == kDeclType ? Unqual(l, owner->type) : 0;
}

// A forwarder of interface calls to a virtual procedure: it reads the
// procedure from the object's own table, so an override is reached.
int32_t InterfaceThunk(Lowerer& l, int32_t symbol, int32_t slot) {
  // The procedure is declared first because the thunk copies its whole signature; without a
  // signature there is no thunk, and 0 leaves the table slot null.
  const int32_t sig = DeclareCallee(l, symbol);
  if (sig < 0) return 0;
  const MirFunction& target = *l.module->functions[static_cast<size_t>(sig)];
  const int32_t name = Intern(l, "__vxa_ithunk_" + RawNameText(l, target.name));
  // The name depends on the procedure alone, so tables of several classes and interfaces that
  // reach the same procedure share one thunk.
  if (FindFirstMirFunction(*l.module, name) >= 0) return name;
  MirFunction* fn = NewMirFunction(*l.module, name, target.retType);
  fn->isDefinition = 1;
  fn->isInternal = 1;
  fn->retSize = target.retSize;
  fn->retClass = target.retClass;
  fn->retExt = target.retExt;
  fn->callConv = target.callConv;
  fn->hasSret = target.hasSret;
  // Return convention and parameters are copied one for one, so the arguments can be passed on
  // just as they arrive, including a hidden result pointer.
  for (int32_t i = 0; i < target.paramCount; ++i) {
    const MirParam& p = target.params[static_cast<size_t>(i)];
    AddMirParam(*fn, p.type, p.size, p.cls, 0, p.ext);
  }
  // The thunk may be needed while another function is being lowered. That function's state is kept
  // in `outer` and must be given back by LeaveGeneratedFunction before returning, or later
  // instructions would land in the thunk.
  const OuterFunction outer = EnterGeneratedFunction(l, fn);
  // The object follows the caller's result pointer, when there is one.
  const MirValue self = MirParamValue(fn->hasSret ? 1 : 0, kMirPtr);
  const MirValue callee = LoadVirtualFunctionPointer(l, self, slot);
  MirInst inst;
  inst.op = kMirOpCallInd;
  inst.type = fn->retType;
  inst.a = callee;
  // The index of the signature is stored plus one: function 4 is recorded as 5.
  inst.callee = sig + 1;
  // The pool holds two integers per argument, kind and payload, while argStart counts arguments:
  // with 10 integers in the pool this call starts at 5. The pairs pushed below must follow
  // directly, with no other call's arguments in between.
  inst.argStart = static_cast<int32_t>(l.module->argPool.size() / 2);
  inst.argCount = fn->paramCount;
  for (int32_t i = 0; i < fn->paramCount; ++i) {
    l.module->argPool.push_back(kMirValParam);
    l.module->argPool.push_back(i);
  }
  const MirValue result = EmitInst(l, inst);
  SetTerminator(l, kMirTermRet, -1, -1, fn->retType == kMirVoid ? ZeroResult() : result);
  LeaveGeneratedFunction(l, outer);
  return name;
}

// The function that fills a slot of the class's table for an interface
// method (found by the method's declaration): the implementing procedure of
// the class or its nearest base, through a thunk when it is virtual; 0 when
// none implements it.
int32_t ResolveSlot(Lowerer& l, int32_t cls, int32_t method) {
  const InterfaceTable& table = *l.interfaces;
  int32_t x = Unqual(l, cls);
  for (int32_t steps = 0; x != 0 && steps < kParentSteps; ++steps) {
    // The records of the class itself are searched before those of its parent, so the nearest
    // implementation fills the slot.
    for (const InterfaceImpl& impl : table.impls) {
      if (impl.type != x || impl.slotCount < 1) continue;
      const InterfaceEntry* j = RecordOf(l, impl.interfaceType);
      if (!j) continue;
      // Both counts limit k, since it indexes the slots of the implementation record and the
      // members of the interface side by side.
      for (int32_t k = 0; k < impl.slotCount && k < j->memberCount; ++k) {
        // Methods are matched by their declaration node and not by position, so a method can also
        // be found through the record of another interface that lists the same declaration.
        if (table.members[static_cast<size_t>(j->firstMember + k)].node != method) continue;
        const InterfaceSlot entry = table.slots[static_cast<size_t>(impl.firstSlot + k)];
        // An entry the class leaves to its base does not resolve here.
        if (entry.node == 0 || entry.symbol == 0) continue;
        const int32_t owner = OwnerClassOf(l, entry.symbol);
        // The slot is looked up in the virtual table of the class that declares the procedure,
        // which need not be the class being searched. A procedure without a virtual slot falls
        // through and is named directly in the table, with no thunk.
        if (l.vtables && owner && HasVtable(l, owner)) {
          const int32_t h = VtableSlotOf(*l.vtables, owner, entry.symbol, entry.node);
          if (h >= 0) return InterfaceThunk(l, entry.symbol, h);
        }
        const int32_t fn = DeclareCallee(l, entry.symbol);
        return fn < 0 ? 0 : l.module->functions[static_cast<size_t>(fn)]->name;
      }
    }
    const int32_t parent = Unqual(l, TypeParentOf(*l.types, x));
    x = parent == x ? 0 : parent;
  }
  return 0;
}

// The address of a global's word as the pointer words record it.
void AddTableWord(Lowerer& l, int32_t global, int32_t target, int64_t offset) {
  // A negative target still adds a word, a null one, so the words after it keep their positions.
  if (target < 0) AddPtrNull(*l.module, global, 0);
  else if (offset == 0) AddPtrGlobal(*l.module, global, target, 0);
  else AddPtrGlobalOffset(*l.module, global, target, static_cast<int32_t>(offset));
}

bool IsTypeRef(Lowerer& l, int32_t node) { return KindOf(l, node) == N_TYPEREF; }

// The callee name of a call with no procedure bound to it, lower case.
const std::string* BuiltinCallName(Lowerer& l, int32_t call) {
  // Only a call with exactly two arguments and an unbound identifier as its head qualifies. A
  // user's own procedure named like a built-in has a symbol bound to it and is left to ordinary
  // call lowering.
  if (KindOf(l, call) != N_CALL) return nullptr;
  const ListHeader h = ListOfNode(*l.tree, call);
  if (KindOf(l, h.head) != N_IDENT || NodeSymbol(*l.info, h.head) != 0 || h.count != 2) return nullptr;
  return &NameText(l, IdentOfNode(*l.tree, h.head).name);
}

// Whether the class of the object behind a value is known only at run time:
// a class with a virtual table, or the root class, whose objects are all of
// classes deriving from it.
bool ClassKnownAtRunTime(Lowerer& l, int32_t cls) { return HasVtable(l, cls) || IsRootObjectType(l, cls); }

MirValue CompareResult(Lowerer& l, MirValue pointer, MirType wanted) {
  const MirType w = PointerIntType(l);
  // The comparison gives 1 or 0 and the negation below turns this into the language's truth
  // values: a non-null pointer becomes -1, a null one 0.
  MirValue c = EmitBinary(l, kMirOpICmpNe, kMirI32, ConvertValue(l, pointer, w, true, true),
                          ConvertValue(l, NullPointer(l), w, true, true));
  MirValue r = EmitUnary(l, kMirOpNeg, kMirI32, c);
  if (wanted == kMirVoid || wanted == kMirAgg || wanted == kMirI32) return r;
  return ConvertValue(l, r, wanted, false, false);
}

MirValue ConstTruth(Lowerer& l, bool yes, MirType wanted) {
  // Where no scalar type is asked for, the answer is an i32, as in CompareResult.
  const MirType t = wanted == kMirVoid || wanted == kMirAgg ? kMirI32 : wanted;
  return IsFloatMirType(t) ? EmitFloatConst(l, yes ? -1 : 0, t) : EmitConst(l, yes ? -1 : 0, t);
}

// The runtime's conversion of an interface value to another interface.
MirValue EmitInterfaceTryCastValue(Lowerer& l, MirValue object, MirValue table, int32_t iface) {
  int32_t slot = -1;
  const MirValue at = InterfaceSlotValue(l, slot);
  const int32_t desc = InterfaceDescriptor(l, iface);
  if (at.kind == kMirValNone || desc < 0 || object.kind == kMirValNone || table.kind == kMirValNone)
    return ZeroResult();
  // The runtime receives the address of the result slot as its last argument and writes the
  // converted value there; the slot is loaded only after the call.
  RtlArgList args;
  PushValueArg(args, object);
  PushValueArg(args, table);
  PushValueArg(args, MirGlobalValue(desc));
  PushValueArg(args, at);
  EmitRtlCall(l, kRtlIfaceTryCast, args);
  return LoadInterfaceSlot(l, at);
}

// trycast( T, x ): the object as T when its class fits, else T's null value.
bool LowerTryCast(Lowerer& l, int32_t call, MirValue& out) {
  const ListHeader h = ListOfNode(*l.tree, call);
  const int32_t typeArg = ChildAt(l, h.start), x = ChildAt(l, h.start + 1);
  if (!IsTypeRef(l, typeArg)) return false;
  const int32_t t = Unqual(l, TypeOfNode(l, typeArg));
  const int32_t s = ValueType(l, x);
  const bool toInterface = IsInterfaceValueType(l, t);
  // A target must be an interface or a pointer to a record; anything else is declined before any
  // code for the operand is emitted.
  if (!toInterface && !(IsPointer(l, t) && IsUdtType(l, Pointee(l, t)))) return false;
  MirValue object, table;
  // The operand is lowered once here, ahead of the choice between the cases, and each case below
  // uses these two values.
  InterfaceParts(l, x, object, table);
  if (object.kind == kMirValNone) return false;
  const bool fromInterface = IsInterfaceValueType(l, s);
  // A pointer and a record value are treated alike from here on: the class is the pointee or the
  // type itself.
  const int32_t cls = IsPointer(l, s) ? Pointee(l, s) : s;
  if (toInterface) {
    if (fromInterface) {
      out = EmitInterfaceTryCastValue(l, object, table, t);
    } else if (!ClassKnownAtRunTime(l, cls)) {
      // Without a virtual table the object's class is its static class.
      out = Implements(l, cls, t) ? MakeInterfaceValue(l, object, InterfaceTableAddress(l, cls, t))
                                  : MakeInterfaceValue(l, NullPointer(l), NullPointer(l));
    } else {
      // Only the runtime can tell which class the object has, so it gets the object, the wanted
      // interface's descriptor and a slot to fill with the resulting pair.
      int32_t slot = -1;
      const MirValue at = InterfaceSlotValue(l, slot);
      const int32_t desc = InterfaceDescriptor(l, t);
      if (at.kind == kMirValNone || desc < 0) return false;
      RtlArgList args;
      PushValueArg(args, object);
      PushValueArg(args, MirGlobalValue(desc));
      PushValueArg(args, at);
      EmitRtlCall(l, kRtlObjIfaceTryCast, args);
      out = LoadInterfaceSlot(l, at);
    }
    return out.kind != kMirValNone;
  }
  const int32_t target = Pointee(l, t);
  if (fromInterface) {
    // An interface source needs its table as well as the object, because the class is found
    // through the table; the wanted class is passed as its type-name record.
    const int32_t record = EmitTypeNameRecord(l, target);
    if (record < 0) return false;
    RtlArgList args;
    PushValueArg(args, object);
    PushValueArg(args, table);
    PushValueArg(args, MirGlobalValue(record));
    out = EmitRtlCall(l, kRtlIfaceTypeCast, args);
  } else if (!ClassKnownAtRunTime(l, cls)) {
    // The static class decides: the object itself, or its base part for a
    // base class; null for any other class.
    const int64_t offset = IsUdtType(l, cls) ? BasePartOffset(l, cls, target) : -1;
    out = offset < 0 ? NullPointer(l) : FieldAddress(l, object, offset);
  } else {
    const int32_t record = EmitTypeNameRecord(l, target);
    if (record < 0) return false;
    RtlArgList args;
    PushValueArg(args, object);
    PushValueArg(args, MirGlobalValue(record));
    out = EmitRtlCall(l, kRtlObjTypeCast, args);
  }
  return out.kind != kMirValNone;
}

}  // namespace

// ---------------------------------------------------------------------------
// Descriptors and tables

bool IsInterfaceValueType(Lowerer& l, int32_t type) {
  // References are looked through, so a parameter passed by reference counts as an interface
  // value. A pointer to an interface does not, as its kind is not that of a record.
  const int32_t t = Unqual(l, StripByref(l, type));
  return t != 0 && TypeKindOf(*l.types, t) == kTkUdt && TypeFlagBit6(*l.types, t);
}

// The descriptor is a global of one word that points to the mangled name as text. It is made once
// per module and found by name afterwards; an interface without a mangled name gives -1.
int32_t InterfaceDescriptor(Lowerer& l, int32_t iface) {
  const std::string mangled = MangledTypeName(l, iface);
  if (mangled.empty()) return -1;
  const int32_t name = Intern(l, "__vxa_idesc_" + mangled);
  if (FindPtrTable(*l.module, name) >= 0) return FindPtrTable(*l.module, name);
  const int32_t text = AddStringLiteral(*l.module, mangled, *l.interner);
  const int32_t g = GetPtrTable(*l.module, name);
  MirGlobalAt(*l.module, g).isInternal = 1;
  AddPtrGlobal(*l.module, g, text, 0);
  return g;
}

// Builds the table of one class for one interface, or returns the one already registered. The
// class descriptor word stays null here, so code that needs a complete table goes through
// InterfaceTableFor, which has BuildClassDescriptor fill it.
int32_t BuildInterfaceTable(Lowerer& l, int32_t cls, int32_t iface) {
  cls = Unqual(l, cls);
  iface = Unqual(l, iface);
  const InterfaceEntry* record = RecordOf(l, iface);
  if (!record || MangledTypeName(l, cls).empty()) return -1;
  const int32_t name = Intern(l, InterfaceTableName(l, cls, iface));
  if (FindPtrTable(*l.module, name) >= 0) return FindPtrTable(*l.module, name);
  const InterfaceEntry e = *record;
  const int32_t desc = InterfaceDescriptor(l, iface);
  // The words of one table are contiguous: everything it points to is made
  // before it, the tables of its other bases and the thunks of its slots.
  std::vector<int32_t> bases(static_cast<size_t>(e.parentCount > 0 ? e.parentCount : 0), -1);
  // The loop starts at 1 because base 0 shares this table's address point and needs no pointer of
  // its own.
  for (int32_t i = 1; i < e.parentCount; ++i) bases[static_cast<size_t>(i)] = BuildInterfaceTable(l, cls, ParentOf(l, e, i));
  std::vector<int32_t> procs;
  for (int32_t s = 0; s < e.memberCount; ++s)
    procs.push_back(ResolveSlot(l, cls, l.interfaces->members[static_cast<size_t>(e.firstMember + s)].node));
  const int32_t g = GetPtrTable(*l.module, name);
  MirGlobalAt(*l.module, g).isInternal = 1;
  // Bases are written from last to first so that base i ends up i + 2 words before the address
  // point, where LowerInterfaceConversion reads it. With three bases the order is base 2, base 1,
  // interface descriptor, class descriptor, then the slots.
  for (int32_t i = e.parentCount - 1; i >= 1; --i) {
    const int32_t base = bases[static_cast<size_t>(i)];
    // The word points at the base table's own address point, not at its start: past a two-word
    // header with 64-bit pointers that is an offset of 16.
    AddTableWord(l, g, base, base < 0 ? 0 : static_cast<int64_t>(HeaderWords(l, ParentOf(l, e, i))) * Word(l));
  }
  AddTableWord(l, g, desc, 0);
  AddPtrNull(*l.module, g, 0);  // the class descriptor, once it is built
  for (int32_t proc : procs) {
    // A method that resolved to nothing keeps a null word, because InterfaceSlotOf numbers the
    // slots by member position and a gap would shift all later ones.
    if (proc) AddPtrSymbol(*l.module, g, proc, 0);
    else AddPtrNull(*l.module, g, 0);
  }
  return g;
}

int32_t BuildClassDescriptor(Lowerer& l, int32_t cls) {
  // The descriptor holds the type-name record, the same record again or null when the class has no
  // virtual table, then one pair per implemented interface (descriptor, table address point),
  // closed by a null pair. A class that implements no interface has none and gives -1.
  if (!l.interfaces) return -1;
  cls = Unqual(l, cls);
  std::vector<int32_t> implemented;
  for (const InterfaceEntry& e : l.interfaces->interfaces)
    if (Implements(l, cls, e.type)) implemented.push_back(e.type);
  if (implemented.empty()) return -1;
  const std::string mangled = MangledTypeName(l, cls);
  if (mangled.empty()) return -1;
  const int32_t name = Intern(l, "__vxa_cdesc_" + mangled);
  // A descriptor found by name has already been entered in its tables, so nothing is repeated.
  if (FindPtrTable(*l.module, name) >= 0) return FindPtrTable(*l.module, name);
  std::vector<int32_t> tables, descs;
  // All tables, descriptors and the type record are made before the descriptor's global is opened:
  // building them adds pointer words of their own, which would otherwise fall between this
  // global's words.
  for (int32_t iface : implemented) {
    tables.push_back(BuildInterfaceTable(l, cls, iface));
    descs.push_back(InterfaceDescriptor(l, iface));
  }
  const int32_t record = EmitTypeNameRecord(l, cls);
  const bool virtualTable = HasVtable(l, cls);
  const int32_t g = GetPtrTable(*l.module, name);
  MirGlobalAt(*l.module, g).isInternal = 1;
  AddTableWord(l, g, record, 0);
  AddTableWord(l, g, virtualTable ? record : -1, 0);
  for (size_t i = 0; i < implemented.size(); ++i) {
    // A table that could not be built drops its whole pair, so the list never holds a descriptor
    // without a table.
    if (tables[i] < 0) continue;
    AddTableWord(l, g, descs[i], 0);
    AddTableWord(l, g, tables[i], static_cast<int64_t>(HeaderWords(l, implemented[i])) * Word(l));
  }
  // Two null words, the size of one pair, mark the end of the list.
  AddPtrNull(*l.module, g, 0);
  AddPtrNull(*l.module, g, 0);
  // Each listed table learns its class descriptor (the word before its
  // address point).
  MirModule& m = *l.module;
  for (size_t i = 0; i < implemented.size(); ++i) {
    if (tables[i] < 0) continue;
    const MirGlobal& t = m.globals[static_cast<size_t>(tables[i])];
    // The class descriptor is the last header word. A table whose words start at 40 with a
    // two-word header has it at 41 and its first slot at 42.
    const size_t at = static_cast<size_t>(t.ptrStart + HeaderWords(l, implemented[i]) - 1);
    if (at >= m.ptrKinds.size()) continue;
    // The null entry written by BuildInterfaceTable is overwritten in place, which keeps the
    // table's length and layout. The two globals point at each other, so one of the links has to
    // be filled in afterwards.
    m.ptrKinds[at] = kMirPtrGlobal;
    m.ptrValues[at] = g;
    m.ptrOffsets[at] = 0;
  }
  return g;
}

int32_t InterfaceTableFor(Lowerer& l, int32_t cls, int32_t iface) {
  if (!l.interfaces || !RecordOf(l, iface)) return -1;
  cls = Unqual(l, cls);
  iface = Unqual(l, iface);
  // Building the class descriptor makes the tables of all interfaces the class implements and
  // links them back to it, so the lookup below finds a finished table. When none was built under
  // that name the result is negative.
  BuildClassDescriptor(l, cls);
  return FindPtrTable(*l.module, Intern(l, InterfaceTableName(l, cls, iface)));
}

MirValue InterfaceTableAddress(Lowerer& l, int32_t cls, int32_t iface) {
  const int32_t t = InterfaceTableFor(l, cls, iface);
  if (t < 0) return ZeroResult();
  // The address handed out is the address point, just past the header, so slot i is i words
  // further on and header words are reached with negative offsets. With 64-bit pointers and a
  // two-word header that is 16 bytes into the global.
  return FieldAddress(l, MirGlobalValue(t), static_cast<int64_t>(HeaderWords(l, iface)) * Word(l));
}

// ---------------------------------------------------------------------------
// Values and conversions

MirValue MakeInterfaceValue(Lowerer& l, MirValue object, MirValue table) {
  // Null pointers are valid parts and make a null interface value; only empty values, the mark of
  // a failed lowering, are refused.
  if (object.kind == kMirValNone || table.kind == kMirValNone) return ZeroResult();
  int32_t slot = -1;
  const MirValue at = InterfaceSlotValue(l, slot);
  if (at.kind == kMirValNone) return at;
  // Word 0 is the object and word 1 the table. Every reader of an interface value in this code
  // relies on that order.
  EmitStore(l, at, object);
  EmitStore(l, FieldAddress(l, at, Word(l)), table);
  return LoadInterfaceSlot(l, at);
}

MirValue InterfaceValueAddress(Lowerer& l, int32_t node) {
  node = UnaliasNode(l, node);
  // A call goes straight to the spill below. Other operands are used where they lie, and only
  // those without an address are lowered as values and stored in a temporary. Having an address
  // lets callers load the two words separately while lowering the operand once.
  if (KindOf(l, node) != N_CALL) {
    const MirValue at = LowerAddress(l, node);
    if (at.kind != kMirValNone) return at;
  }
  const MirValue v = LowerExpr(l, node);
  if (v.kind == kMirValNone) return v;
  int32_t slot = -1;
  const MirValue at = InterfaceSlotValue(l, slot);
  if (at.kind == kMirValNone) return at;
  EmitStore(l, at, v);
  return at;
}

void InterfaceParts(Lowerer& l, int32_t node, MirValue& object, MirValue& table) {
  // A source that is not an interface has no table, so callers get a null one. Failure shows in
  // `object` alone, which is then empty.
  table = NullPointer(l);
  const int32_t s = ValueType(l, node);
  if (!IsInterfaceValueType(l, s)) {
    if (IsPointer(l, s)) {
      object = ConvertValue(l, LowerExpr(l, node), kMirPtr, false, false);
    } else {
      object = LowerAddress(l, node);
      // A record value that has no address of its own gets one from ObjectOperandAddress.
      if (object.kind == kMirValNone && IsUdtType(l, s)) object = ObjectOperandAddress(l, node, s);
    }
    return;
  }
  const MirValue at = InterfaceValueAddress(l, node);
  if (at.kind == kMirValNone) {
    object = at;
    return;
  }
  table = LoadPointer(l, FieldAddress(l, at, Word(l)));
  object = LoadPointer(l, at);
}

bool LowerInterfaceConversion(Lowerer& l, int32_t node, int32_t target, MirValue& out) {
  if (!l.interfaces) return false;
  const int32_t t = Unqual(l, StripByref(l, target));
  const int32_t s = ValueType(l, node);
  const bool fromInterface = IsInterfaceValueType(l, s);
  // To a pointer only the object word is taken. The pointee type plays no part and no run-time
  // test is made; that is what trycast is for.
  if (fromInterface && IsPointer(l, t)) {
    const MirValue at = InterfaceValueAddress(l, node);
    if (at.kind == kMirValNone) return false;
    out = LoadPointer(l, at);
    return out.kind != kMirValNone;
  }
  // A value already of the target interface is not converted: false leaves the plain copy to the
  // caller.
  if (!IsInterfaceValueType(l, t) || t == s) return false;
  MirValue object, table;
  if (fromInterface) {
    const MirValue at = InterfaceValueAddress(l, node);
    if (at.kind == kMirValNone) return false;
    object = LoadPointer(l, at);
    table = LoadPointer(l, FieldAddress(l, at, Word(l)));
    // Towards a base the tables are walked: base 0 shares the address
    // point, base i > 0 has its table's address i + 2 words before it.
    int32_t cur = s;
    for (int32_t steps = 0; cur != t && steps < kInterfaceSteps; ++steps) {
      const InterfaceEntry* e = RecordOf(l, cur);
      if (!e) return false;
      const int32_t want = InterfaceIndex(*l.interfaces, t);
      int32_t found = -1;
      for (int32_t i = 0; i < e->parentCount && found < 0; ++i) {
        const int32_t base = Unqual(l, ParentOf(l, *e, i));
        const int32_t bi = InterfaceIndex(*l.interfaces, base);
        // The base to follow is the target itself or one that inherits from it; the first match in
        // declaration order wins.
        if (base == t || (bi >= 0 && want >= 0 && InterfaceInheritsFrom(*l.interfaces, bi, want))) found = i;
      }
      if (found < 0) {
        // With no static path from the source interface to the target, the object's class decides
        // at run time. This can only happen before the first step, or after steps through bases
        // that do not lead on.
        out = EmitInterfaceTryCastValue(l, object, table, t);
        return out.kind != kMirValNone;
      }
      // Only the table pointer changes on the way, the object stays the same. Stepping to base 1
      // loads the word 3 before the address point, at -24 bytes with 64-bit pointers; a step to
      // base 0 needs no load.
      if (found > 0) table = LoadPointer(l, FieldAddress(l, table, -static_cast<int64_t>(found + 2) * Word(l)));
      cur = Unqual(l, ParentOf(l, *e, found));
    }
    if (cur != t) return false;
  } else if (IsPointer(l, s)) {
    object = ConvertValue(l, LowerExpr(l, node), kMirPtr, false, false);
    const int32_t p = Pointee(l, s);
    // A pointer to something other than a record gets a null table. A pointer to a record that has
    // no table for the interface gets an empty value, which the check below turns into false.
    table = IsUdtType(l, p) ? InterfaceTableAddress(l, p, t) : NullPointer(l);
  } else if (IsUdtType(l, s)) {
    // The table is looked up before the operand is lowered, so a class without this interface is
    // declined without emitting the operand's code.
    table = InterfaceTableAddress(l, s, t);
    if (table.kind == kMirValNone) return false;
    object = LowerAddress(l, node);
    if (object.kind == kMirValNone) object = ObjectOperandAddress(l, node, s);
  } else {
    return false;
  }
  if (object.kind == kMirValNone || table.kind == kMirValNone) return false;
  out = MakeInterfaceValue(l, object, table);
  return out.kind != kMirValNone;
}

bool StoreInterfaceConversion(Lowerer& l, MirValue dest, int32_t iface, int32_t node) {
  // False also covers a source that already has this interface type, which the caller can store as
  // an ordinary value.
  if (dest.kind == kMirValNone || !IsInterfaceValueType(l, iface) || ValueType(l, node) == Unqual(l, iface))
    return false;
  MirValue v;
  if (!LowerInterfaceConversion(l, node, iface, v)) return false;
  EmitStore(l, dest, v);
  return true;
}

bool LowerInterfaceCompare(Lowerer& l, int32_t node, int32_t left, int32_t right, uint16_t op, MirType wanted,
                           MirValue& out) {
  if (op != TK_EQ && op != TK_NE) return false;
  // One interface side is enough; the other may be a pointer or a null constant, which is lowered
  // as an ordinary expression.
  const bool li = IsInterfaceValueType(l, TypeOfNode(l, left)), ri = IsInterfaceValueType(l, TypeOfNode(l, right));
  if (!li && !ri) return false;
  MirValue sides[2];
  const int32_t operands[2] = {left, right};
  const bool interfaces[2] = {li, ri};
  for (int32_t i = 0; i < 2; ++i) {
    if (interfaces[i]) {
      const MirValue at = InterfaceValueAddress(l, operands[i]);
      // Only the object words are compared. Two values of different interfaces that refer to the
      // same object are equal even though their tables differ.
      sides[i] = at.kind == kMirValNone ? at : LoadPointer(l, at);
    } else {
      sides[i] = LowerExpr(l, operands[i]);
    }
    if (sides[i].kind == kMirValNone) return false;
    sides[i] = ConvertValue(l, ConvertValue(l, sides[i], kMirPtr, false, false), PointerIntType(l), true, true);
  }
  const MirType m = wanted == kMirVoid || wanted == kMirAgg ? kMirI32 : wanted;
  // A floating-point result is compared as i32 first and converted afterwards, since the
  // comparison and the negation are integer operations.
  const MirType cmpType = IsFloatMirType(m) ? kMirI32 : m;
  MirValue c = EmitBinary(l, op == TK_EQ ? kMirOpICmpEq : kMirOpICmpNe, cmpType, sides[0], sides[1]);
  // When the comparison is the condition being branched on, its 0 or 1 is used as it is. Anywhere
  // else it is negated to 0 or -1.
  if (node != l.conditionNode) {
    c = EmitUnary(l, kMirOpNeg, cmpType, c);
    if (cmpType != m) c = ConvertValue(l, c, m, false, false);
  }
  out = c;
  return out.kind != kMirValNone;
}

// ---------------------------------------------------------------------------
// Casts and tests

bool IsInterfaceValueCall(Lowerer& l, int32_t node) {
  node = UnaliasNode(l, node);
  const std::string* name = BuiltinCallName(l, node);
  // Of the built-in casts only these two count here; LowerInterfaceBuiltinCall also takes cptr.
  if (!name || (*name != "cast" && *name != "trycast")) return false;
  return IsInterfaceValueType(l, TypeOfNode(l, node));
}

bool LowerInterfaceBuiltinCall(Lowerer& l, int32_t call, MirValue& out) {
  const std::string* name = BuiltinCallName(l, call);
  if (!name) return false;
  if (*name == "trycast") return LowerTryCast(l, call, out);
  if (*name != "cast" && *name != "cptr") return false;
  const ListHeader h = ListOfNode(*l.tree, call);
  const int32_t typeArg = ChildAt(l, h.start);
  if (!IsTypeRef(l, typeArg)) return false;
  const int32_t x = ChildAt(l, h.start + 1), target = Unqual(l, TypeOfNode(l, typeArg));
  // This case is handled apart because LowerInterfaceConversion declines a source that already has
  // the target type.
  if (IsInterfaceValueType(l, target) && ValueType(l, x) == target) {
    // A cast to the value's own interface is the value itself.
    const MirValue at = InterfaceValueAddress(l, x);
    out = at.kind == kMirValNone ? at : LoadInterfaceSlot(l, at);
    return out.kind != kMirValNone;
  }
  return LowerInterfaceConversion(l, x, target, out);
}

bool LowerInterfaceIs(Lowerer& l, int32_t operand, int32_t typeNode, MirType wanted, MirValue& out) {
  if (!l.interfaces) return false;
  const int32_t s = ValueType(l, operand);
  int32_t t = 0;
  // The type operand may be an identifier bound to a type declaration, whose symbol then supplies
  // the type; otherwise the node's own type is used.
  const Symbol* named = SymbolOf(l, NodeSymbol(*l.info, UnaliasNode(l, typeNode)));
  if (named && named->kind == kDeclType) t = Unqual(l, named->type);
  if (!t) t = Unqual(l, TypeOfNode(l, typeNode));
  const bool si = IsInterfaceValueType(l, s), ti = IsInterfaceValueType(l, t);
  if (!si && !ti) return false;
  MirValue object, table;
  InterfaceParts(l, operand, object, table);
  if (object.kind == kMirValNone) return false;
  MirValue found;
  if (!si) {
    const int32_t cls = IsPointer(l, s) ? Pointee(l, s) : s;
    if (!ClassKnownAtRunTime(l, cls)) {
      // The answer is a constant taken from the static class. The operand was already lowered
      // above, so its side effects remain.
      out = ConstTruth(l, Implements(l, cls, t), wanted);
      return true;
    }
    const int32_t desc = InterfaceDescriptor(l, t);
    if (desc < 0) return false;
    RtlArgList args;
    PushValueArg(args, object);
    PushValueArg(args, MirGlobalValue(desc));
    // Here the target must be an interface, since at least one side is. The runtime's result
    // serves only as found or not found: CompareResult tests it against null.
    found = EmitRtlCall(l, kRtlObjIfaceFind, args);
  } else if (ti) {
    const int32_t desc = InterfaceDescriptor(l, t);
    if (desc < 0) return false;
    RtlArgList args;
    PushValueArg(args, object);
    PushValueArg(args, table);
    PushValueArg(args, MirGlobalValue(desc));
    found = EmitRtlCall(l, kRtlIfaceFind, args);
  } else {
    const int32_t record = EmitTypeNameRecord(l, t);
    if (record < 0) return false;
    RtlArgList args;
    PushValueArg(args, object);
    PushValueArg(args, table);
    PushValueArg(args, MirGlobalValue(record));
    // For a class target the test is the same runtime call that trycast makes, with the resulting
    // pointer reduced to a truth value.
    found = EmitRtlCall(l, kRtlIfaceTypeCast, args);
  }
  if (found.kind == kMirValNone) return false;
  out = CompareResult(l, found, wanted);
  return out.kind != kMirValNone;
}

// ---------------------------------------------------------------------------
// Calls through interface values

int32_t InterfaceSlotOf(Lowerer& l, int32_t callee, int32_t symbol) {
  callee = UnaliasNode(l, callee);
  if (!l.interfaces || callee == 0 || KindOf(l, callee) != N_MEMBER) return -1;
  const int32_t base = ValueType(l, BinaryOfNode(*l.tree, callee).left);
  const Symbol* s = SymbolOf(l, symbol);
  const InterfaceEntry* e = IsInterfaceValueType(l, base) ? RecordOf(l, base) : nullptr;
  if (!s || !e) return -1;
  // The position of the member is also its slot: BuildInterfaceTable writes one word per member in
  // this same order, so member 2 is called through the word 2 past the address point.
  for (int32_t i = 0; i < e->memberCount; ++i)
    if (l.interfaces->members[static_cast<size_t>(e->firstMember + i)].node == static_cast<int32_t>(s->payload))
      return i;
  return -1;
}

MirValue LowerInterfaceReceiver(Lowerer& l, int32_t base) {
  if (!IsInterfaceValueType(l, TypeOfNode(l, base))) return ZeroResult();
  const MirValue at = InterfaceValueAddress(l, base);
  if (at.kind == kMirValNone) return at;
  const MirValue object = LoadPointer(l, at);
  const MirValue table = LoadPointer(l, FieldAddress(l, at, Word(l)));
  if (object.kind == kMirValNone || table.kind == kMirValNone) return ZeroResult();
  // The check covers the object word and is emitted before the receiver is handed on to the call.
  if (l.options & kLowerCheckNullPtr) EmitNullPointerCheck(l, base, object);
  // The table is remembered under the object value it came with, and CachedVtablePointer later
  // returns it in place of the object's own virtual table. The function is part of the key because
  // values are numbered within one function.
  l.receiverTables[{l.fn, object.kind, object.payload}] = {table.kind, table.payload};
  return object;
}

MirValue ReceiverForInterfaceCall(Lowerer& l, int32_t symbol, MirValue receiver) {
  // A receiver already registered is an object pointer from LowerInterfaceReceiver and must not be
  // taken apart again. Past this line the receiver is the address of an interface value, provided
  // the procedure belongs to an interface.
  if (receiver.kind == kMirValNone || l.receiverTables.count({l.fn, receiver.kind, receiver.payload})) return receiver;
  const int32_t owner = OwnerClassOf(l, symbol);
  if (!owner || !IsInterfaceValueType(l, owner)) return receiver;
  const MirValue object = LoadPointer(l, receiver);
  const MirValue table = LoadPointer(l, FieldAddress(l, receiver, Word(l)));
  if (object.kind == kMirValNone || table.kind == kMirValNone) return receiver;
  l.receiverTables[{l.fn, object.kind, object.payload}] = {table.kind, table.payload};
  return object;
}

bool CachedVtablePointer(Lowerer& l, MirValue receiver, MirValue& table) {
  // False means the receiver did not come from an interface value, and the caller loads the
  // virtual table from the object as usual.
  const auto it = l.receiverTables.find({l.fn, receiver.kind, receiver.payload});
  if (it == l.receiverTables.end()) return false;
  table = MirValue{static_cast<uint8_t>(it->second.first), kMirPtr, it->second.second};
  return true;
}

}  // namespace vexa
