// Methods and construction: the hidden `this` of member procedures, calls
// made on an object, constructor calls T(args) into a destination, the
// construction of declared objects from their initialisers, assignment of
// objects (through the type's own "let", its generated assignment or a
// byte copy), the statement's object temporaries, and the prologue and
// epilogue that user-written constructors and destructors get.
#include <algorithm>
#include <string>
#include <vector>

#include "src/base/interner.h"
#include "src/base/text.h"
#include "src/base/types.h"
#include "src/lexer/tokens.h"
#include "src/mir/lowerargs.h"
#include "src/mir/lowerbyref.h"
#include "src/mir/lowercastop.h"
#include "src/mir/lowerer.h"
#include "src/mir/lowererror.h"
#include "src/mir/lowerinit.h"
#include "src/mir/lowerinterface.h"
#include "src/mir/lowerobj.h"
#include "src/mir/lowerslice.h"
#include "src/mir/lowerustr.h"
#include "src/mir/lowerwide.h"
#include "src/parse/ast.h"
#include "src/parse/parser.h"
#include "symbols/members/member_lookup.h"
#include "symbols/tables/node_info.h"
#include "symbols/values/nomove.h"
#include "symbols/tables/symtab.h"
#include "symbols/tables/udt_layout.h"
#include "symbols/typing/operators.h"

namespace vexa {

namespace {

int32_t Unqual(Lowerer& l, int32_t type) { return TypeUnqualified(*l.types, type); }

int32_t LowerId(Lowerer& l, std::string_view text) { return InternedLowerId(*l.interner, Intern(l, text)); }

int32_t ProcNode(Lowerer& l, int32_t symbol) {
  const Symbol* s = SymbolOf(l, symbol);
  if (!s || s->kind != kDeclProc) return 0;
  const int32_t node = static_cast<int32_t>(s->payload);
  return KindOf(l, node) == N_PROC ? node : 0;
}

bool IsCtorSymbol(Lowerer& l, int32_t symbol) {
  const int32_t node = ProcNode(l, symbol);
  return node && DeclOfNode(*l.tree, node).op == KW_CONSTRUCTOR;
}

bool IsDtorSymbol(Lowerer& l, int32_t symbol) {
  const int32_t node = ProcNode(l, symbol);
  return node && DeclOfNode(*l.tree, node).op == KW_DESTRUCTOR;
}

}  // namespace

// The user type whose member scope holds a procedure symbol, 0 when none.
int32_t OwnerTypeOf(Lowerer& l, int32_t symbol) {
  const Symbol* s = SymbolOf(l, symbol);
  if (!s) return 0;
  const Scope* sc = ScopeAt(static_cast<const SymbolTable&>(*l.symbols), s->scope);
  if (!sc || sc->kind != kScopeType) return 0;
  const Symbol* owner = SymbolOf(l, sc->owner);
  return owner && owner->kind == kDeclType ? Unqual(l, owner->type) : 0;
}

void ForgetTempObject(Lowerer& l, MirValue temp) {
  if (temp.kind != kMirValSlot) return;
  for (size_t i = l.tempObjects.size(); i-- > 0;) {
    if (l.tempObjects[i] != temp.payload) continue;
    NoteFrameCleanupRun(l, kCleanupDestroyValue, temp.payload);
    l.tempObjects.erase(l.tempObjects.begin() + static_cast<std::ptrdiff_t>(i));
    l.tempObjectTypes.erase(l.tempObjectTypes.begin() + static_cast<std::ptrdiff_t>(i));
    return;
  }
}

namespace {

// The type a call constructs: the named type of its head, or the owner of
// the constructor the checker chose for it.
int32_t ConstructedType(Lowerer& l, int32_t node) {
  if (KindOf(l, node) != N_CALL) return 0;
  const int32_t head = UnaliasNode(l, ListOfNode(*l.tree, node).head);
  const Symbol* s = SymbolOf(l, NodeSymbol(*l.info, head));
  // A generic type named with its arguments, T(of A)(...), builds the
  // instance the call was typed as.
  if (s && s->kind == kDeclType && IsUdtType(l, Unqual(l, TypeOfNode(l, node)))) return Unqual(l, TypeOfNode(l, node));
  if (s && s->kind == kDeclType && IsUdtType(l, s->type)) return Unqual(l, s->type);
  const int32_t decided = NodeDecision(*l.info, node);
  if (IsCtorSymbol(l, decided)) return OwnerTypeOf(l, decided);
  return 0;
}

// Whether an object of the type may be relocated by a byte copy: not one of
// a nomove type, whose objects may have handed their address out.
bool TypeMayRelocate(Lowerer& l, int32_t type) {
  return !TypeIsNomove(*l.tree, *l.symbols, *l.types, type);
}

// move(x): a call of "move" with one argument that resolved to no symbol.
bool IsMoveCall(Lowerer& l, int32_t node) {
  node = UnaliasNode(l, node);
  if (KindOf(l, node) != N_CALL || NodeSymbol(*l.info, node)) return false;
  const ListHeader h = ListOfNode(*l.tree, node);
  const int32_t head = UnaliasNode(l, h.head);
  return h.count == 1 && KindOf(l, head) == N_IDENT && !NodeSymbol(*l.info, head) &&
         NameText(l, IdentOfNode(*l.tree, head).name) == "move" && TypeOfNode(l, node) != 0;
}

// The value of a call whose result is an object of user type, as an agg.
bool IsObjectResultCall(Lowerer& l, int32_t node) {
  node = UnaliasNode(l, node);
  if (IsInterfaceValueCall(l, node)) return true;
  if (IsOperatorCallNode(l, node)) {
    const Symbol* op = SymbolOf(l, NodeSymbol(*l.info, node));
    return op && IsUdtType(l, op->type) && !(NodeFlagsAt(*l.tree, static_cast<int32_t>(op->payload)) & NF_BYREF);
  }
  if (KindOf(l, node) != N_CALL && KindOf(l, node) != N_IDENT && KindOf(l, node) != N_MEMBER) return false;
  // A call through a procedure pointer whose type returns a record by value.
  if (const int32_t r = IndirectCallResult(l, node))
    return IsUdtType(l, r) && TypeKindOf(*l.types, TypeUnqualified(*l.types, r)) != kTkByref;
  int32_t symbol = NodeSymbol(*l.info, node);
  if (KindOf(l, node) == N_CALL && !symbol) symbol = NodeSymbol(*l.info, ListOfNode(*l.tree, node).head);
  const Symbol* s = SymbolOf(l, symbol);
  // A called object runs its invoke procedure.
  if (KindOf(l, node) == N_CALL && (!s || s->kind != kDeclProc)) {
    symbol = ClosureInvokeTarget(l, UnaliasNode(l, ListOfNode(*l.tree, node).head), symbol);
    s = SymbolOf(l, symbol);
  }
  // A result by reference is an existing object, reached by its address.
  return s && s->kind == kDeclProc && IsUdtType(l, s->type) && !ProcReturnsByref(l, symbol);
}

// Fills the leading fields of a type without constructors from arguments,
// the rest keeping their default values.
bool InitRecordFieldwise(Lowerer& l, MirValue dest, int32_t type, int32_t first, int32_t count) {
  if (!l.udtLayouts) return false;
  const int32_t layoutIndex = UdtLayoutIndex(*l.udtLayouts, type);
  if (layoutIndex < 0) return false;
  const UdtLayout u = l.udtLayouts->layouts[static_cast<size_t>(layoutIndex)];
  std::vector<UdtField> fields;
  for (int32_t i = 0; i < u.fieldCount; ++i) {
    const UdtField f = l.udtLayouts->fields[static_cast<size_t>(u.firstField + i)];
    if (f.name != LowerId(l, "base") && f.bitWidth == 0) fields.push_back(f);
  }
  if (count > static_cast<int32_t>(fields.size())) return false;
  ConstructValue(l, dest, type);
  for (int32_t i = 0; i < count; ++i) {
    const int32_t arg = ChildAt(l, first + i);
    const UdtField f = fields[static_cast<size_t>(i)];
    const MirValue at = FieldAddress(l, dest, f.offset);
    if (IsUdtType(l, f.type)) {
      const MirValue src = ObjectOperandAddress(l, arg, f.type);
      if (src.kind == kMirValNone) return false;
      LowerImplicitCopy(l, at, src, f.type);
    } else if (IsStringType(l, f.type)) {
      if (IsUStringType(l, f.type) || !AssignStringToAddress(l, at, 0, arg)) return false;
    } else {
      const MirType mt = LowerMirType(l, Unqual(l, f.type));
      if (mt == kMirVoid || mt == kMirAgg) return false;
      MirValue v = ConvertValueForTypes(l, LowerExpr(l, arg), mt, TypeOfNode(l, arg), f.type);
      if (v.kind == kMirValNone) return false;
      EmitStore(l, at, v);
    }
  }
  return true;
}

// Lowers arguments against a procedure's parameters and calls it on the
// object; false when an argument has no form.
bool CallWithArgs(Lowerer& l, int32_t symbol, MirValue object, int32_t first, int32_t count) {
  std::vector<MirValue> values;
  CallWriteBacks writeBacks;
  if (!LowerArgumentsFor(l, symbol, first, count, values, &writeBacks)) return false;
  EmitMethodCall(l, symbol, object, values.data(), static_cast<int32_t>(values.size()));
  EmitStringWriteBacks(l, writeBacks);
  return true;
}

// A member taking one argument called on the object; an argument passed
// through a temporary (a wide string for a BYREF STRING) is written back
// after the call. `prepare` runs between the argument and the call.
template <typename Prepare>
bool CallWithOneArg(Lowerer& l, int32_t symbol, MirValue object, int32_t arg, Prepare prepare) {
  bool refused = false;
  CallWriteBacks writeBacks;
  const MirValue value = LowerArgumentFor(l, arg, ProcParamType(l, symbol, 0), refused, &writeBacks);
  if (refused || value.kind == kMirValNone) return false;
  prepare();
  EmitMethodCall(l, symbol, object, &value, 1);
  EmitStringWriteBacks(l, writeBacks);
  return true;
}

}  // namespace

int32_t NewObjectTemp(Lowerer& l, int32_t type) {
  const int32_t t = Unqual(l, type);
  const MirType mt = LowerMirType(l, t);
  const int32_t size = TypeSize(l, t);
  if (mt == kMirVoid || size < 1) return -1;
  const int32_t slot = NewTempSlot(l, mt, size);
  if (slot >= 0) l.fn->slots[static_cast<size_t>(slot)].langType = t;
  return slot;
}

void RegisterTempObject(Lowerer& l, int32_t slot, int32_t type) {
  if (slot < 0 || !TypeNeedsDestructor(l, type)) return;
  l.tempObjects.push_back(slot);
  l.tempObjectTypes.push_back(Unqual(l, type));
  NoteFrameTemp(l, slot, Unqual(l, type));
}

// ---------------------------------------------------------------------------
// Methods and `this`

namespace {

bool ProcTakesThisNow(Lowerer& l, int32_t symbol) {
  const int32_t node = ProcNode(l, symbol);
  if (!node || !OwnerTypeOf(l, symbol)) return false;
  const DeclRecord d = DeclOfNode(*l.tree, node);
  if (d.declFlags & kModStatic) return false;
  // A type's allocation operators run before its object exists or after it
  // has ended: they are static without being marked so.
  if (d.op != KW_OPERATOR) return true;
  const std::string name = AsciiLower(NameText(l, static_cast<int32_t>(d.name)));
  return name != "new" && name != "new[]" && name != "delete" && name != "delete[]";
}

}  // namespace

bool ProcTakesThisSlow(Lowerer& l, int32_t symbol) {
  const bool takes = ProcTakesThisNow(l, symbol);
  const size_t at = static_cast<size_t>(symbol);
  if (symbol > 0 && at < l.symbols->symbols.size()) {
    if (at >= l.memo.takesThisMemo.size()) l.memo.takesThisMemo.resize(SymbolTableSpan(l, symbol), 0);
    l.memo.takesThisMemo[at] = takes ? 2 : 1;
  }
  return takes;
}

int32_t CurrentThisSymbolSlow(Lowerer& l) {
  int32_t self = 0;
  if (l.procSymbol && l.procScope && ProcTakesThis(l, l.procSymbol)) {
    const int32_t s = LookupInScopeAs(*l.symbols, l.procScope, LowerId(l, "this"), false);
    const Symbol* sym = SymbolOf(l, s);
    self = sym && sym->kind == kDeclParam ? s : 0;
  }
  l.memo.thisMemoProc = l.procSymbol;
  l.memo.thisMemoScope = l.procScope;
  l.memo.thisMemoSymbol = self;
  return self;
}

MirValue LoadThis(Lowerer& l) {
  const int32_t self = CurrentThisSymbol(l);
  if (!self) return ZeroResult();
  const MirValue at = SymbolAddress(l, self);
  return at.kind == kMirValNone ? at : EmitLoad(l, at, kMirPtr, 0);
}

MirValue ThisFieldAddress(Lowerer& l, int32_t fieldSymbol) {
  const Symbol* f = SymbolOf(l, fieldSymbol);
  const Symbol* self = SymbolOf(l, CurrentThisSymbol(l));
  if (!f || f->kind != kDeclField || !self || !l.udtLayouts) return ZeroResult();
  const int32_t owner = Unqual(l, TypeBaseOf(*l.types, Unqual(l, self->type)));
  bool found = false;
  int32_t memberType = 0;
  const int64_t offset = FieldOffsetAndType(*l.udtLayouts, owner, f->name, found, memberType);
  if (!found) return ZeroResult();
  return FieldAddress(l, LoadThis(l), offset);
}

int32_t SmartPointerOperator(Lowerer& l, int32_t member, int32_t& targetType) {
  member = UnaliasNode(l, member);
  if (KindOf(l, member) != N_MEMBER || !(NodeFlagsAt(*l.tree, member) & NF_ARROW)) return 0;
  const BinaryRecord b = BinaryOfNode(*l.tree, member);
  const int32_t type = Unqual(l, StripByref(l, TypeOfNode(l, b.left)));
  if (!IsUdtType(l, type) || KindOf(l, b.right) != N_IDENT) return 0;
  // A member of the smart pointer itself is reached as with '.', as typing
  // found it.
  const int32_t name = InternedLowerId(*l.interner, static_cast<int32_t>(IdentOfNode(*l.tree, b.right).name));
  if (FindMemberById(*l.symbols, *l.types, *l.interner, type, name)) return 0;
  const int32_t op = ArrowOperatorOf(*l.types, *l.symbols, *l.interner, *l.tree, *l.info, type);
  if (!op || ProcTakesThis(l, op) || ProcParamCount(l, op) != 1) return 0;
  const int32_t target = Unqual(l, ArrowTargetType(*l.types, *l.symbols, op));
  if (!IsUdtType(l, target)) return 0;
  targetType = target;
  return op;
}

MirValue SmartPointerTarget(Lowerer& l, int32_t member, int32_t& targetType) {
  int32_t target = 0;
  const int32_t op = SmartPointerOperator(l, member, target);
  if (!op) return ZeroResult();
  const BinaryRecord b = BinaryOfNode(*l.tree, UnaliasNode(l, member));
  bool refused = false;
  const MirValue arg = LowerArgumentFor(l, b.left, ProcParamType(l, op, 0), refused);
  if (refused || arg.kind == kMirValNone) return ZeroResult();
  const MirValue v = EmitMethodCall(l, op, ZeroResult(), &arg, 1);
  if (v.kind == kMirValNone) return ZeroResult();
  targetType = target;
  if (ProcReturnsByref(l, op)) return v;
  // An object returned by value lives in a temporary of the statement.
  if (const MirValue at = CallerResultSlot(l, v); at.kind != kMirValNone) {
    RegisterTempObject(l, at.payload, target);
    return at;
  }
  const int32_t slot = NewObjectTemp(l, target);
  if (slot < 0) return ZeroResult();
  EmitStore(l, MirSlotValue(slot), v);
  RegisterTempObject(l, slot, target);
  return MirSlotValue(slot);
}

MirValue MethodReceiver(Lowerer& l, int32_t callee) {
  callee = UnaliasNode(l, callee);
  if (KindOf(l, callee) != N_MEMBER) return LoadThis(l);
  const BinaryRecord b = BinaryOfNode(*l.tree, callee);
  const int32_t leftType = StripByref(l, TypeOfNode(l, b.left));
  if (IsInterfaceValueType(l, leftType)) return LowerInterfaceReceiver(l, b.left);
  // A smart pointer's own methods are called on it as with '.'.
  const bool smart = (NodeFlagsAt(*l.tree, callee) & NF_ARROW) && IsUdtType(l, Unqual(l, leftType));
  if (int32_t target = 0; smart) {
    const MirValue object = SmartPointerTarget(l, callee, target);
    if (object.kind != kMirValNone) return object;
  }
  if (((NodeFlagsAt(*l.tree, callee) & NF_ARROW) && !smart) || TypeKindOf(*l.types, Unqual(l, leftType)) == kTkPointer) {
    const MirValue p = ConvertValue(l, LowerExpr(l, b.left), kMirPtr, false, false);
    // p->method( ) goes through p as p->field does: under the null-pointer
    // checks a null p is the program's error here, not a fault in the
    // method or its dispatch.
    if (l.options & kLowerCheckNullPtr) EmitNullPointerCheck(l, callee, p);
    return p;
  }
  MirValue at = LowerAddress(l, b.left);
  if (at.kind == kMirValNone && IsUdtType(l, leftType)) at = ObjectOperandAddress(l, b.left, leftType);
  return at;
}

namespace {

// `dispatch`: a virtual procedure is called through the object's table.
MirValue EmitMethodCallVia(Lowerer& l, int32_t symbol, MirValue object, const MirValue* args, int32_t count,
                           int32_t node, bool dispatch) {
  if (!BlockOpen(l)) return ZeroResult();
  const bool self = ProcTakesThis(l, symbol);
  if (self && object.kind == kMirValNone) return ZeroResult();
  const int32_t index = DeclareCallee(l, symbol);
  if (index < 0) return ZeroResult();
  // An operator or property that returns an array fills a temporary of
  // the statement, passed first; one returning a nomove object builds it
  // in a temporary of the caller.
  const int32_t resultType = SymbolOf(l, symbol)->type;
  const bool objectResult = IsUdtType(l, StripByref(l, resultType));
  const MirValue result = !l.module->functions[static_cast<size_t>(index)]->hasSret ? ZeroResult()
                          : objectResult ? NewObjectResultPlace(l, resultType, node)
                                   : NewArrayResultTemp(l, resultType);
  const int32_t slot = dispatch && self ? OwnVirtualSlot(l, symbol) : -1;
  const MirValue target = slot >= 0 ? LoadVirtualFunctionPointer(l, object, slot) : ZeroResult();
  MirInst inst;
  if (target.kind != kMirValNone) {
    inst = IndirectCallInst(l, target, index);
  } else {
    inst.op = kMirOpCall;
    inst.type = l.module->functions[static_cast<size_t>(index)]->retType;
    inst.callee = index;
  }
  inst.argStart = static_cast<int32_t>(l.module->argPool.size() / 2);
  inst.argCount = count + (self ? 1 : 0) + (result.kind != kMirValNone ? 1 : 0);
  if (result.kind != kMirValNone) {
    l.module->argPool.push_back(result.kind);
    l.module->argPool.push_back(result.payload);
  }
  if (self) {
    l.module->argPool.push_back(object.kind);
    l.module->argPool.push_back(object.payload);
  }
  for (int32_t i = 0; i < count; ++i) {
    l.module->argPool.push_back(args[i].kind);
    l.module->argPool.push_back(args[i].payload);
  }
  const MirValue out = EmitInst(l, inst);
  if (result.kind == kMirValNone) return out;
  return objectResult ? TakeObjectResult(l, out, result, resultType) : TakeArrayResult(l, out, result, resultType);
}

}  // namespace

MirValue EmitMethodCall(Lowerer& l, int32_t symbol, MirValue object, const MirValue* args, int32_t count,
                        int32_t node) {
  return EmitMethodCallVia(l, symbol, object, args, count, node, false);
}

MirValue EmitDispatchedCall(Lowerer& l, int32_t symbol, MirValue object, const MirValue* args, int32_t count,
                            int32_t node) {
  return EmitMethodCallVia(l, symbol, object, args, count, node, true);
}

// ---------------------------------------------------------------------------
// Constructor calls and construction from initialisers

bool LowerConstructorCallArgs(Lowerer& l, MirValue dest, int32_t type, int32_t node, int32_t first, int32_t count) {
  const int32_t t = Unqual(l, type);
  if (!IsUdtType(l, t) || dest.kind == kMirValNone) return false;
  const int32_t ctors = FindMemberProc(l, t, "__ctor");
  int32_t chosen = NodeDecision(*l.info, node);
  if (!IsCtorSymbol(l, chosen) || OwnerTypeOf(l, chosen) != t) chosen = SelectOverloadByArity(l, ctors, count);
  if (chosen) return CallWithArgs(l, chosen, dest, first, count);
  if (ctors) return false;
  // A type without constructors: one value of the type is copied, else
  // the arguments fill its leading fields.
  if (count == 1 && Unqual(l, StripByref(l, TypeOfNode(l, ChildAt(l, first)))) == t) {
    const MirValue src = ObjectOperandAddress(l, ChildAt(l, first), t);
    if (src.kind == kMirValNone) return false;
    CopyConstructValue(l, dest, src, t);
    return true;
  }
  return InitRecordFieldwise(l, dest, t, first, count);
}

bool LowerConstructorCall(Lowerer& l, MirValue dest, int32_t type, int32_t node) {
  node = UnaliasNode(l, node);
  if (ConstructedType(l, node) != Unqual(l, type)) return false;
  const ListHeader h = ListOfNode(*l.tree, node);
  return LowerConstructorCallArgs(l, dest, type, node, h.start, h.count);
}

// The overload of a chain (constructors or "let"s) taking one pointer to
// characters of one width (zstring or wstring), or with `byref` also such
// characters by reference; 0 when none.
static int32_t FindCharOverload(Lowerer& l, int32_t first, int chars, bool byref) {
  int32_t steps = 0;
  for (int32_t s = first; s && steps < 4096; s = NextOverload(l, s), ++steps) {
    if (ProcParamCount(l, s) != 1) continue;
    const int32_t p = Unqual(l, ProcParamType(l, s, 0));
    const int32_t kind = TypeKindOf(*l.types, p);
    if ((kind == kTkPointer || (byref && kind == kTkByref)) && BuiltinOf(l, TypeBaseOf(*l.types, p)) == chars) return s;
  }
  return 0;
}

// A constructor of the type taking one pointer to characters (zstring by
// default, or wstring), 0 when none.
static int32_t FindCharPointerCtor(Lowerer& l, int32_t type, int chars = kTyZstring) {
  return FindCharOverload(l, FindMemberProc(l, type, "__ctor"), chars, false);
}

// The characters of a narrow string expression as a NUL-terminated
// pointer: a literal's constant, a buffer's address, a descriptor's
// characters ("" for an empty string, whose descriptor holds none).
static MirValue StringCharacters(Lowerer& l, int32_t node) {
  node = UnaliasNode(l, node);
  if (KindOf(l, node) == N_STRING_LIT) return StringLiteralGlobal(l, StringLiteralText(l, node, false));
  const int32_t type = StripByref(l, TypeOfNode(l, node));
  int32_t length = 0;
  const int32_t kind = StringKindOfType(l, type, length);
  if (kind == 1 || kind == 3) return LowerAddress(l, node);
  if (kind != 0 || IsUStringType(l, type)) return ZeroResult();
  MirValue desc = LowerAddress(l, node);
  if (desc.kind == kMirValNone && !LowerStringValue(l, node, desc)) return ZeroResult();
  const MirValue chars = EmitLoad(l, desc, kMirPtr, 0);
  const int32_t slot = NewTempSlot(l, kMirPtr, PointerBits(l) / 8);
  EmitStore(l, MirSlotValue(slot), StringLiteralGlobal(l, ""));
  const int32_t set = NewBlock(l, "chars.set");
  const int32_t join = NewBlock(l, "chars.join");
  const MirType w = PointerIntType(l);
  SetTerminator(l, kMirTermCondBr, set, join,
                EmitBinary(l, kMirOpICmpNe, kMirI8, ConvertValue(l, chars, w, false, false), EmitZeroConst(l, w)));
  l.block = set;
  EmitStore(l, MirSlotValue(slot), chars);
  EmitBranch(l, join);
  l.block = join;
  return EmitLoad(l, MirSlotValue(slot), kMirPtr, 0);
}

// The byte offset of the part of type `base` in a `derived` object, -1
// when `derived` does not derive from it.
int64_t BasePartOffset(Lowerer& l, int32_t derived, int32_t base) {
  int64_t offset = 0;
  for (int32_t t = Unqual(l, derived), depth = 0; t && depth < 64; ++depth) {
    if (t == base) return offset;
    const int32_t parent = UdtBaseType(l, t);
    bool found = false;
    const int64_t at = parent && l.udtLayouts ? FieldOffsetOf(*l.udtLayouts, t, LowerId(l, "base"), found) : 0;
    if (!parent || !found) return -1;
    offset += at;
    t = parent;
  }
  return -1;
}

// A parenthesised list, a tuple or a brace list: values for the fields.
static bool IsFieldList(Lowerer& l, int32_t node) {
  const uint16_t k = KindOf(l, node);
  return k == N_PAREN || k == N_TUPLE || k == N_INITIALIZER;
}

// A TYPE expression or a parenthesised list for a type that the aggregate
// initialiser leaves to the object code (one with constructors, a
// destructor or a "let" of its own): a constructor takes the list's values
// as its arguments, an argument passed through a temporary written back
// after the call; a single value of the type is copied; a type without
// constructors gets its leading fields from the values. `handled` is false
// when the list is left to the other forms.
static bool ConstructFromList(Lowerer& l, MirValue dest, int32_t t, int32_t init, bool& handled) {
  handled = false;
  const uint16_t kind = KindOf(l, init);
  if (kind != N_TUPLE && kind != N_PAREN) return false;
  const int32_t ctors = FindMemberProc(l, t, "__ctor");
  if (!ctors && !FindMemberProc(l, t, "__dtor") && !FindMemberProc(l, t, "let")) return false;
  handled = true;
  const ListHeader h = ListOfNode(*l.tree, init);
  const int32_t only = h.count == 1 ? ChildAt(l, h.start) : 0;
  const int32_t onlyType = only ? Unqual(l, StripByref(l, TypeOfNode(l, only))) : 0;
  if (only && onlyType == t && !FindCopyCtor(l, t)) {
    const MirValue src = ObjectOperandAddress(l, only, t);
    if (src.kind == kMirValNone) return false;
    CopyConstructValue(l, dest, src, t);
    return true;
  }
  // The values of a derived record start with its base's fields, which
  // the field-wise fill does not reach.
  if (!ctors) return !UdtBaseType(l, t) && InitRecordFieldwise(l, dest, t, h.start, h.count);
  int32_t chosen = NodeDecision(*l.info, init);
  if (!IsCtorSymbol(l, chosen) || OwnerTypeOf(l, chosen) != t)
    chosen = only && onlyType ? SelectOverloadForType(l, ctors, onlyType) : 0;
  if (!chosen) chosen = SelectOverloadByArity(l, ctors, h.count);
  return chosen && CallWithArgs(l, chosen, dest, h.start, h.count);
}

bool ConstructFromExpr(Lowerer& l, MirValue dest, int32_t type, int32_t init) {
  const int32_t t = Unqual(l, type);
  if (!init || dest.kind == kMirValNone || !IsUdtType(l, t)) return false;
  const int32_t written = init;
  init = UnaliasNode(l, init);
  if (KindOf(l, init) == N_CLOSURE) {
    MirValue built;
    return Unqual(l, TypeOfNode(l, init)) == t && BuildClosureRecord(l, init, built, dest);
  }
  if (StoreInterfaceConversion(l, dest, t, init)) return true;
  // iif(c, a, b): the chosen arm is built in place.
  if (BuiltinCalleeName(l, init) == "iif" && Unqual(l, StripByref(l, TypeOfNode(l, init))) == t)
    return LowerIifArms(l, init, [&](int32_t arm) { return ConstructFromExpr(l, dest, t, arm); });
  if (ConstructedType(l, init) == t) return LowerConstructorCall(l, dest, t, init);
  // ( value ) of another type is a list of one value, not that value.
  const bool oneValueList = KindOf(l, written) == N_PAREN && written != init &&
                            Unqual(l, StripByref(l, TypeOfNode(l, init))) != t;
  bool listHandled = false;
  const bool listBuilt = ConstructFromList(l, dest, t, oneValueList ? written : init, listHandled);
  if (listHandled) return listBuilt;
  const int32_t source = Unqual(l, StripByref(l, TypeOfNode(l, init)));
  // A copy of `this`: of the object the hidden parameter points at.
  if (NamesThisObject(l, init, t) && TypeKindOf(*l.types, source) == kTkPointer &&
      Unqual(l, TypeBaseOf(*l.types, source)) == t) {
    CopyConstructValue(l, dest, LoadThis(l), t);
    return true;
  }
  if (IsMoveCall(l, init) && source == t) {
    // The moved bytes become the new object; the temporary is forgotten.
    const MirValue src = ObjectTemporaryAddress(l, init, t);
    if (src.kind == kMirValNone) return false;
    EmitStore(l, dest, EmitLoad(l, src, kMirAgg, TypeSize(l, t)));
    ForgetTempObject(l, src);
    return true;
  }
  // cast(T, x) of an object with a cast operator to T.
  if (source == t && ConstructFromUdtCast(l, dest, t, init)) return true;
  if (source == t) {
    if (IsObjectResultCall(l, init)) {
      // A result comes back as a new value: it moves into place. A nomove
      // one is built in place by the function called, or, where the call
      // cannot be given the place, copied from the temporary it was built
      // in, which ends there with the statement.
      const Lowerer::ResultInto outer = ArmResultInto(l, init, dest);
      const MirValue v = LowerExpr(l, init);
      const bool builtInPlace = ResultIntoTaken(l, outer);
      if (v.kind == kMirValNone) return false;
      if (builtInPlace) return true;
      if (const MirValue at = CallerResultSlot(l, v); at.kind != kMirValNone) {
        RegisterTempObject(l, at.payload, t);
        CopyConstructValue(l, dest, at, t);
        return true;
      }
      EmitStore(l, dest, v);
      return true;
    }
    const MirValue src = IsFieldList(l, init) ? ZeroResult() : LowerAddress(l, init);
    if (src.kind != kMirValNone) {
      CopyConstructValue(l, dest, src, t);
      return true;
    }
    if (!IsFieldList(l, init)) return false;
  }
  // An object of a derived class gives its base part (no table pointer
  // of its own class comes along: the copy keeps the base's), through the
  // base's copy constructor when it has one.
  if (IsUdtType(l, source) && !IsFieldList(l, init) && BasePartOffset(l, source, t) > -1) {
    const MirValue src = ObjectOperandAddress(l, init, source);
    if (src.kind == kMirValNone) return false;
    CopyConstructValue(l, dest, FieldAddress(l, src, BasePartOffset(l, source, t)), t);
    return true;
  }
  // A converting constructor taking the initialiser's type.
  const int32_t ctors = FindMemberProc(l, t, "__ctor");
  int32_t chosen = NodeDecision(*l.info, init);
  if (!IsCtorSymbol(l, chosen) || OwnerTypeOf(l, chosen) != t) chosen = SelectOverloadForType(l, ctors, source);
  if (!chosen && ctors && source == 0) chosen = SelectOverloadByArity(l, ctors, 1);
  if (chosen && ProcParamCount(l, chosen) >= 1) return CallWithOneArg(l, chosen, dest, init, [] {});
  if (ConstructFromUdtCast(l, dest, t, init)) return true;
  // Text for a constructor that takes characters: the one of the text's
  // own width, else the other one, which gets the text converted as any
  // argument of that parameter does. Narrow characters go as they are.
  const bool wide = IsWideValue(l, init) || IsUStringKindType(l, source);
  if (wide || IsStringType(l, source) || IsFixedStringType(l, source) || KindOf(l, init) == N_STRING_LIT) {
    const int32_t same = FindCharPointerCtor(l, t, wide ? kTyWstring : kTyZstring);
    if (same && !wide) {
      const MirValue p = StringCharacters(l, init);
      if (p.kind != kMirValNone) {
        EmitMethodCall(l, same, dest, &p, 1);
        return true;
      }
    }
    const int32_t chars = same ? same : FindCharPointerCtor(l, t, wide ? kTyZstring : kTyWstring);
    if (chars && CallWithOneArg(l, chars, dest, init, [] {})) return true;
  }
  // Else the default value, then the type's "let" for the source.
  if (const int32_t let = FindUserLet(l, t, source))
    return CallWithOneArg(l, let, dest, init, [&] { ConstructValue(l, dest, t); });
  // A list of field values (a tuple of another tuple type among them, or
  // one value in parentheses), for a type without constructors of its
  // own: the default value, then the fields assigned.
  const int32_t list = oneValueList ? written : init;
  if (IsFieldList(l, list) && ctors == 0) {
    // A tuple whose elements the per-leaf fill cannot reach (a record
    // holding an array of strings) takes its elements field by field.
    InitLeaves leaves;
    if (KindOf(l, list) != N_INITIALIZER && IsTupleType(l, t) && !FlattenUdtLeaves(l, t, 0, leaves, 0)) {
      const ListHeader h = ListOfNode(*l.tree, list);
      return InitRecordFieldwise(l, dest, t, h.start, h.count);
    }
    ConstructValue(l, dest, t);
    return LowerAggregateInit(l, -1, t, list, dest);
  }
  return false;
}

bool NamesThisObject(Lowerer& l, int32_t node, int32_t type) {
  node = UnaliasNode(l, node);
  const int32_t self = CurrentThisSymbol(l);
  // A base type's part lies at the start of the object, so its address
  // serves for a base type too.
  return self && KindOf(l, node) == N_IDENT && NodeSymbol(*l.info, node) == self &&
         IsUdtType(l, Unqual(l, StripByref(l, type)));
}

MirValue ThisObjectAddress(Lowerer& l, int32_t node, int32_t type) {
  return NamesThisObject(l, node, type) ? LoadThis(l) : ZeroResult();
}

MirValue ObjectOperandAddress(Lowerer& l, int32_t node, int32_t type) {
  if (const MirValue self = ThisObjectAddress(l, node, type); self.kind != kMirValNone) return self;
  const MirValue temp = ObjectTemporaryAddress(l, node, type);
  return temp.kind != kMirValNone ? temp : LowerAddress(l, UnaliasNode(l, node));
}

MirValue ObjectTemporaryAddress(Lowerer& l, int32_t node, int32_t type) {
  node = UnaliasNode(l, node);
  const int32_t t = Unqual(l, StripByref(l, type));
  if (BuiltinCalleeName(l, node) == "iif" && Unqual(l, StripByref(l, TypeOfNode(l, node))) == t) {
    const int32_t slot = NewObjectTemp(l, t);
    if (slot < 0 || !ConstructFromExpr(l, MirSlotValue(slot), t, node)) return ZeroResult();
    RegisterTempObject(l, slot, t);
    return MirSlotValue(slot);
  }
  if (IsMoveCall(l, node) && Unqual(l, StripByref(l, TypeOfNode(l, node))) == t) {
    // The object's bytes go into a temporary, and the variable is left as
    // a fresh default value of its type.
    const int32_t arg = ChildAt(l, ListOfNode(*l.tree, node).start);
    const MirValue from = ObjectOperandAddress(l, arg, t);
    const int32_t slot = from.kind == kMirValNone ? -1 : NewObjectTemp(l, t);
    if (slot < 0) return ZeroResult();
    const int32_t size = TypeSize(l, t);
    EmitStore(l, MirSlotValue(slot), EmitLoad(l, from, kMirAgg, size));
    EmitMemset(l, from, 0, size);
    ConstructValue(l, from, t);
    RegisterTempObject(l, slot, t);
    return MirSlotValue(slot);
  }
  if (KindOf(l, node) == N_CLOSURE && Unqual(l, TypeOfNode(l, node)) == t) return ClosureTemporary(l, node);
  if (IsFieldList(l, node) && IsUdtType(l, t) && (RecordNeedsObjectCode(l, t, 0) || RecordHoldsStrings(l, t, 0))) {
    // A list of values for a type built by code: built in a temporary.
    const int32_t slot = NewObjectTemp(l, t);
    if (slot < 0 || !ConstructFromExpr(l, MirSlotValue(slot), t, node)) return ZeroResult();
    RegisterTempObject(l, slot, t);
    return MirSlotValue(slot);
  }
  if (ConstructedType(l, node) == t) {
    const int32_t slot = NewObjectTemp(l, t);
    if (slot < 0 || !LowerConstructorCall(l, MirSlotValue(slot), t, node)) return ZeroResult();
    RegisterTempObject(l, slot, t);
    return MirSlotValue(slot);
  }
  // cast(T, x) through x's own operator for T makes a new object; other
  // casts (to an interface, say) are lowered as they were.
  if (BuiltinCalleeName(l, node) == "cast" && ListOfNode(*l.tree, node).count == 2 &&
      Unqual(l, StripByref(l, TypeOfNode(l, node))) == t && IsUdtType(l, t)) {
    const int32_t x = UnaliasNode(l, ChildAt(l, ListOfNode(*l.tree, node).start + 1));
    const int32_t from = Unqual(l, StripByref(l, TypeOfNode(l, x)));
    const int32_t slot = IsUdtType(l, from) && from != t && CastOperatorTo(l, from, t) ? NewObjectTemp(l, t) : -1;
    if (slot >= 0 && ConstructFromUdtCast(l, MirSlotValue(slot), t, node)) {
      RegisterTempObject(l, slot, t);
      return MirSlotValue(slot);
    }
  }
  if (IsObjectResultCall(l, node)) {
    const MirValue v = LowerExpr(l, node);
    // An object built in a temporary of this function is already there.
    if (const MirValue at = CallerResultSlot(l, v); at.kind != kMirValNone) {
      RegisterTempObject(l, at.payload, t);
      return at;
    }
    const int32_t slot = v.kind == kMirValNone ? -1 : NewObjectTemp(l, t);
    if (slot < 0) return ZeroResult();
    EmitStore(l, MirSlotValue(slot), v);
    RegisterTempObject(l, slot, t);
    return MirSlotValue(slot);
  }
  return ZeroResult();
}

void ScopeTempObjects(Lowerer& l, size_t mark) {
  for (size_t i = mark; i < l.tempObjects.size(); ++i)
    PushScopeCleanup(l, kCleanupDestroyValue, l.tempObjects[i], l.tempObjectTypes[i]);
  if (mark < l.tempObjects.size()) {
    l.tempObjects.resize(mark);
    l.tempObjectTypes.resize(mark);
  }
}

void ReleaseTempObjectsSlow(Lowerer& l, int32_t depth) {
  while (TempsAbove(l.tempObjects, depth)) {
    const int32_t slot = l.tempObjects.back(), type = l.tempObjectTypes.back();
    l.tempObjects.pop_back();
    l.tempObjectTypes.pop_back();
    if (!BlockOpen(l)) continue;
    NoteFrameCleanupRun(l, kCleanupDestroyValue, slot);
    EmitDestroyValue(l, MirSlotValue(slot), type);
  }
}

// ---------------------------------------------------------------------------
// Constructor chains, prologue and epilogue

// The kind of a statement that calls "base" (1) or "constructor" (2).
static int32_t ChainKindOfStatement(Lowerer& l, int32_t stmt) {
  if (KindOf(l, stmt) != N_AMBIGUOUS) return 0;
  int32_t head = DeclOfNode(*l.tree, stmt).a;
  if (KindOf(l, head) == N_CALL) head = ListOfNode(*l.tree, head).head;
  if (KindOf(l, head) != N_IDENT) return 0;
  const std::string& name = NameText(l, IdentOfNode(*l.tree, head).name);
  return name == "base" ? 1 : name == "constructor" ? 2 : 0;
}

// The first top-level statement of a constructor's body that calls "base"
// or "constructor", 0 when none; `kind` says which.
static int32_t FindChainStatement(Lowerer& l, int32_t body, int32_t& kind) {
  kind = 0;
  if (KindOf(l, body) != N_BLOCK) {
    kind = ChainKindOfStatement(l, body);
    return kind ? body : 0;
  }
  const ListHeader h = ListOfNode(*l.tree, body);
  for (int32_t i = 0; i < h.count; ++i) {
    const int32_t stmt = ChildAt(l, h.start + i);
    kind = ChainKindOfStatement(l, stmt);
    if (kind) return stmt;
  }
  return 0;
}

int32_t ConstructorChainKind(Lowerer& l, int32_t body) {
  int32_t kind = 0;
  FindChainStatement(l, body, kind);
  return kind;
}

// The offsets of the base fields from an object of `type` down to its
// `target` part; false when `type` does not derive from `target`.
static bool BasePartOffsets(Lowerer& l, int32_t type, int32_t target, std::vector<int64_t>& offsets) {
  type = Unqual(l, type);
  for (int32_t steps = 0; type != 0 && steps < 64; ++steps) {
    if (type == Unqual(l, target)) return true;
    bool found = false;
    const int64_t off = l.udtLayouts ? FieldOffsetOf(*l.udtLayouts, type, LowerId(l, "base"), found) : 0;
    if (!found) return false;
    offsets.push_back(off);
    type = UdtBaseType(l, type);
  }
  return false;
}

// base( o ) with o an object of the base's type or of one derived from it,
// when the base declares no copy constructor: the base part of o is copied
// as the generated copy constructor copies it. Returns whether the call is
// such a copy; `done` whether it was emitted.
static bool CopyBasePart(Lowerer& l, MirValue object, int32_t target, int32_t first, int32_t count, bool& done) {
  if (count != 1 || FindCopyCtor(l, target) != 0) return false;
  const int32_t arg = ChildAt(l, first);
  const int32_t from = StripByref(l, TypeOfNode(l, arg));
  std::vector<int64_t> offsets;
  if (!IsUdtType(l, from) || !BasePartOffsets(l, from, target, offsets)) return false;
  MirValue source = LowerAddress(l, arg);
  for (int64_t off : offsets) source = FieldAddress(l, source, off);
  if (source.kind == kMirValNone) return true;
  EmitCopyConstruct(l, target, object, source);
  done = true;
  return true;
}

bool LowerConstructorChainStatement(Lowerer& l, int32_t stmt) {
  if (KindOf(l, stmt) != N_AMBIGUOUS || !IsCtorSymbol(l, l.procSymbol)) return false;
  const int32_t call = DeclOfNode(*l.tree, stmt).a;
  int32_t head = call, first = 0, count = 0;
  if (KindOf(l, call) == N_CALL) {
    const ListHeader h = ListOfNode(*l.tree, call);
    head = h.head;
    first = h.start;
    count = h.count;
  }
  if (KindOf(l, head) != N_IDENT) return false;
  const std::string name = NameText(l, IdentOfNode(*l.tree, head).name);
  if (name != "base" && name != "constructor") return false;
  const int32_t owner = OwnerTypeOf(l, l.procSymbol);
  MirValue object = LoadThis(l);
  int32_t target = owner;
  if (name == "base") {
    target = UdtBaseType(l, owner);
    bool found = false;
    const int64_t off = l.udtLayouts ? FieldOffsetOf(*l.udtLayouts, owner, LowerId(l, "base"), found) : 0;
    if (!target || !found) return false;
    object = FieldAddress(l, object, off);
  }
  if (object.kind == kMirValNone) return false;
  const int32_t ctors = FindMemberProc(l, target, "__ctor");
  bool done = false;
  if (name == "base" && CopyBasePart(l, object, target, first, count, done)) {
    // done says whether the copy was emitted.
  } else if (ctors) {
    int32_t chosen = NodeDecision(*l.info, call);
    if (!IsCtorSymbol(l, chosen) || OwnerTypeOf(l, chosen) != target) chosen = SelectOverloadByArity(l, ctors, count);
    done = chosen && CallWithArgs(l, chosen, object, first, count);
  } else if (name == "base") {
    done = InitRecordFieldwise(l, object, target, first, count);
  }
  if (!done) {
    NoteSkipSite(l, "src/mir/lowerctor", 402);
    return true;
  }
  // The fields of the class are built once its base is.
  if (name == "base" && l.prologueStmt == stmt) EmitCtorPrologue(l, owner, LoadThis(l), true);
  return true;
}

void BeginObjectProcedure(Lowerer& l, int32_t proc) {
  const int32_t symbol = l.procSymbol;
  const int32_t owner = OwnerTypeOf(l, symbol);
  const int32_t self = CurrentThisSymbol(l);
  l.prologueStmt = 0;
  if (owner && self && IsCtorSymbol(l, symbol) && TypeNeedsCtorPrologue(l, owner)) {
    // Fields are built after a base(...) call of the body, and not at all
    // by a constructor that delegates to another one.
    int32_t chain = 0;
    const int32_t stmt = FindChainStatement(l, DeclOfNode(*l.tree, proc).b, chain);
    if (chain == 1) {
      l.prologueStmt = stmt;
    } else if (chain == 0) {
      EmitCtorPrologue(l, owner, LoadThis(l), false);
    }
  }
  // A destructor runs as its own class's: calls of virtual methods in it
  // do not reach a derived class that is already ended.
  if (owner && self && IsDtorSymbol(l, symbol)) StoreVptr(l, owner, LoadThis(l));
  if (owner && self && IsDtorSymbol(l, symbol) && TypeFieldsNeedDestruction(l, owner)) {
    const int32_t slot = SlotOfLocal(l, self);
    if (slot >= 0) PushScopeCleanup(l, kCleanupDtorEpilogue, slot, owner);
  }
  // Objects passed by value belong to the procedure, which ends them.
  const DeclRecord d = DeclOfNode(*l.tree, proc);
  for (int32_t i = 0; i < d.count; ++i) {
    const int32_t p = ChildAt(l, d.start + i);
    if (KindOf(l, p) != N_PARAM || (NodeFlagsAt(*l.tree, p) & NF_BYREF)) continue;
    const int32_t ps = ParamSymbolIn(l, l.procSymbol, l.procScope, p, static_cast<int32_t>(DeclOfNode(*l.tree, p).name));
    const Symbol* s = SymbolOf(l, ps);
    if (!s || s->kind != kDeclParam || !IsUdtType(l, s->type) || !TypeNeedsDestructor(l, s->type)) continue;
    const int32_t slot = SlotOfLocal(l, ps);
    if (slot >= 0) PushScopeCleanup(l, kCleanupDestroyValue, slot, Unqual(l, s->type));
  }
}

// ---------------------------------------------------------------------------
// Declarations and assignment

bool LowerObjectDecl(Lowerer& l, MirValue address, int32_t type, int32_t init) {
  const int32_t t = Unqual(l, type);
  if (!ObjectTypeSupported(l, t)) return false;
  if (!init) {
    ConstructValue(l, address, t);
    return true;
  }
  if (KindOf(l, init) == N_INITIALIZER && TypeKindOf(*l.types, t) == kTkArray && RecordNeedsObjectCode(l, t, 0) &&
      IsUdtType(l, Unqual(l, TypeBaseOf(*l.types, t)))) {
    if (!ConstructArrayFromList(l, address, t, init)) NoteSkipSite(l, "src/mir/lowerctor", 471);
    return true;
  }
  if (!IsUdtType(l, t)) return false;
  // A record without constructors or destructors given a list is left to
  // the aggregate initialisers, which also make constant images of it.
  const uint16_t initKind = KindOf(l, init);
  if (!RecordNeedsObjectCode(l, t, 0) && (initKind == N_INITIALIZER || initKind == N_PAREN || initKind == N_TUPLE))
    return false;
  if (!ConstructFromExpr(l, address, t, init)) {
    // The object still starts valid, so that its destruction is sound.
    ConstructValue(l, address, t);
    NoteSkipSite(l, "src/mir/lowerctor", 470);
  }
  return true;
}

// An object assigned to a record whose "let" takes none of the object's
// own types but what one of its cast operators gives: its text for a let
// taking a string, else a record of the type another let takes, built in
// a temporary.
static bool AssignThroughSourceCast(Lowerer& l, MirValue dest, int32_t type, int32_t value) {
  const int32_t source = Unqual(l, StripByref(l, TypeOfNode(l, UnaliasNode(l, value))));
  if (!IsUdtType(l, source) || source == type || !FindMemberProc(l, source, "cast")) return false;
  std::vector<int32_t> lets;
  int32_t steps = 0;
  for (int32_t g = FindMemberProc(l, type, "let"); g && steps < 256; g = NextOverload(l, g), ++steps) {
    const int32_t operand = Unqual(l, StripByref(l, ProcParamType(l, g, 0)));
    if (!operand) continue;
    // A let taking the source or one of its bases is called as it is.
    if (operand == source || (IsUdtType(l, operand) && BasePartOffset(l, source, operand) > -1)) return false;
    lets.push_back(g);
  }
  if (CastOperatorTo(l, source, BuiltinType(kTyString)))
    for (int32_t g : lets)
      if (Unqual(l, StripByref(l, ProcParamType(l, g, 0))) == Unqual(l, BuiltinType(kTyString)))
        return CallWithOneArg(l, g, dest, value, [] {});
  for (int32_t g : lets) {
    const int32_t operand = Unqual(l, StripByref(l, ProcParamType(l, g, 0)));
    if (!IsUdtType(l, operand) || !CastOperatorTo(l, source, operand)) continue;
    const int32_t slot = NewObjectTemp(l, operand);
    if (slot < 0 || !ConstructFromUdtCast(l, MirSlotValue(slot), operand, value)) return false;
    MirValue arg = MirSlotValue(slot);
    // A by-value parameter takes the object over and ends it; a
    // reference leaves it to the end of the statement.
    if (TypeKindOf(*l.types, Unqual(l, ProcParamType(l, g, 0))) == kTkByref)
      RegisterTempObject(l, slot, operand);
    else
      arg = EmitLoad(l, arg, kMirAgg, TypeSize(l, operand));
    EmitMethodCall(l, g, dest, &arg, 1);
    return true;
  }
  return false;
}

// The "let" of the type taking characters of one width, 0 when none.
static int32_t FindCharLet(Lowerer& l, int32_t type, int chars) {
  return FindCharOverload(l, FindMemberProc(l, type, "let"), chars, true);
}

// Text assigned to an object whose "let" takes characters: the overload
// of the text's own width, else the other one, with the text converted
// as any argument of that parameter is.
static int32_t FindTextLet(Lowerer& l, int32_t type, int32_t value, int32_t source) {
  const bool wide = IsWideValue(l, value) || IsUStringKindType(l, source);
  if (!wide && !IsStringType(l, source) && KindOf(l, UnaliasNode(l, value)) != N_STRING_LIT) return 0;
  const int32_t same = FindCharLet(l, type, wide ? kTyWstring : kTyZstring);
  return same ? same : FindCharLet(l, type, wide ? kTyZstring : kTyWstring);
}

// The "let" of the type taking a base of the source's record, the nearest
// base first: the derived object goes to it as that base, as to any
// parameter of the base type; 0 when there is none.
static int32_t FindBaseLet(Lowerer& l, int32_t type, int32_t source) {
  int32_t steps = 0;
  for (int32_t b = IsUdtType(l, source) ? UdtBaseType(l, source) : 0; b && steps < 64; b = UdtBaseType(l, b), ++steps)
    if (const int32_t let = FindUserLet(l, type, b)) return let;
  return 0;
}

bool LowerObjectAssign(Lowerer& l, int32_t target, int32_t value) {
  const int32_t t = Unqual(l, StripByref(l, TypeOfNode(l, target)));
  if (!IsUdtType(l, t) || !ObjectTypeSupported(l, t)) return false;
  const MirValue dest = LowerAddress(l, target);
  if (dest.kind == kMirValNone) return false;
  return AssignObjectAt(l, dest, t, value);
}

bool LowerThisAssign(Lowerer& l, int32_t target, int32_t value) {
  const int32_t self = CurrentThisSymbol(l);
  if (!self || KindOf(l, target) != N_IDENT || NodeSymbol(*l.info, target) != self) return false;
  // `this` is typed as a pointer to its object; a value of the object's
  // type assigned to it replaces the object, as through `*this`.
  const int32_t pointer = Unqual(l, StripByref(l, TypeOfNode(l, target)));
  if (TypeKindOf(*l.types, pointer) != kTkPointer) return false;
  const int32_t t = Unqual(l, TypeBaseOf(*l.types, pointer));
  const int32_t source = Unqual(l, StripByref(l, TypeOfNode(l, UnaliasNode(l, value))));
  if (!IsUdtType(l, t) || !ObjectTypeSupported(l, t) || TypeKindOf(*l.types, source) == kTkPointer) return false;
  const MirValue dest = LoadThis(l);
  return dest.kind != kMirValNone && AssignObjectAt(l, dest, t, value);
}

bool AssignObjectAt(Lowerer& l, MirValue dest, int32_t t, int32_t value) {
  if (StoreInterfaceConversion(l, dest, t, UnaliasNode(l, value))) return true;
  const int32_t source = Unqual(l, StripByref(l, TypeOfNode(l, UnaliasNode(l, value))));
  if (source == t || ConstructedType(l, UnaliasNode(l, value)) == t) {
    const MirValue temp = TypeHasLet(l, t) ? ZeroResult() : ObjectTemporaryAddress(l, value, t);
    if (temp.kind != kMirValNone && !TypeMayRelocate(l, t)) {
      // A nomove temporary stays where it was built: it is copied like any
      // other value and ends there with the statement's temporaries.
      LowerImplicitCopy(l, dest, temp, t);
      return true;
    }
    if (temp.kind != kMirValNone) {
      // A temporary of the type is relocated: the old value ends and the
      // temporary's bytes take its place.
      EmitDestroyValue(l, dest, t);
      EmitStore(l, dest, EmitLoad(l, temp, kMirAgg, TypeSize(l, t)));
      ForgetTempObject(l, temp);
      return true;
    }
    const MirValue src = ObjectOperandAddress(l, value, t);
    if (src.kind == kMirValNone) return false;
    LowerImplicitCopy(l, dest, src, t);
    return true;
  }
  if (const int32_t let = FindUserLet(l, t, source)) return CallWithOneArg(l, let, dest, value, [] {});
  if (const int32_t let = FindBaseLet(l, t, source)) return CallWithOneArg(l, let, dest, value, [] {});
  if (IsUdtType(l, source)) {
    // A derived object assigned to its base type gives its base part,
    // copied as an object of the base type itself would be; its copy
    // constructor builds no object here.
    if (const int64_t offset = BasePartOffset(l, source, t); offset >= 0) {
      const MirValue src = ObjectOperandAddress(l, value, source);
      if (src.kind == kMirValNone) return false;
      LowerImplicitCopy(l, dest, FieldAddress(l, src, offset), t);
      return true;
    }
  }
  if (const int32_t let = FindTextLet(l, t, value, source)) return CallWithOneArg(l, let, dest, value, [] {});
  if (AssignThroughSourceCast(l, dest, t, value)) return true;
  // A list of values for a record that needs no code of its own is stored
  // field by field, by the aggregate assignment.
  if (IsFieldList(l, UnaliasNode(l, value)) && !RecordNeedsObjectCode(l, t, 0)) return false;
  // A converting constructor builds a temporary that is then assigned.
  const int32_t slot = NewObjectTemp(l, t);
  if (slot < 0 || !ConstructFromExpr(l, MirSlotValue(slot), t, value)) return false;
  RegisterTempObject(l, slot, t);
  LowerImplicitCopy(l, dest, MirSlotValue(slot), t);
  return true;
}

bool ProcHasForeignAbi(Lowerer& l, int32_t proc) {
  constexpr uint32_t kForeignAbi = kModForeign | kModCxx | kModCdecl | kModStdcall;
  return proc > 0 && (DeclOfNode(*l.tree, proc).declFlags & kForeignAbi) != 0;
}

// An object type whose values a procedure passes by address, not by
// their bytes: one of a nomove type.
static bool PassedInPlace(Lowerer& l, int32_t type, int32_t proc) {
  // A procedure of a foreign linkage or convention passes its records as
  // that convention says.
  if (ProcHasForeignAbi(l, proc)) return false;
  const int32_t t = Unqual(l, type);
  return IsUdtType(l, t) && ObjectTypeSupported(l, t) && !IsViewType(l, t) && !TypeMayRelocate(l, t);
}

bool ObjectResultInCallerMemory(Lowerer& l, int32_t result, bool byref, int32_t proc) {
  return result != 0 && !byref && PassedInPlace(l, StripByref(l, result), proc);
}

bool NomoveValueParam(Lowerer& l, int32_t paramType, int32_t proc) {
  return paramType != 0 && TypeKindOf(*l.types, Unqual(l, paramType)) != kTkByref &&
         PassedInPlace(l, paramType, proc);
}

MirValue ObjectResultAddress(Lowerer& l) {
  if (l.resultAtCaller) return EmitLoad(l, MirSlotValue(l.resultSlot), kMirPtr, 0);
  return MirSlotValue(l.resultSlot);
}

MirValue NewObjectResultPlace(Lowerer& l, int32_t type, int32_t callee) {
  callee = UnaliasNode(l, callee);
  Lowerer::ResultInto& r = l.resultInto;
  if (callee > 0 && r.dest.kind != kMirValNone && !r.taken && (callee == r.callee || callee == r.node)) {
    r.taken = 1;
    return r.dest;
  }
  const int32_t slot = NewObjectTemp(l, type);
  return slot < 0 ? ZeroResult() : MirSlotValue(slot);
}

MirValue TakeObjectResult(Lowerer& l, MirValue call, MirValue place, int32_t type) {
  if (call.kind == kMirValNone || place.kind == kMirValNone) return ZeroResult();
  const Lowerer::ResultInto& r = l.resultInto;
  if (place.kind != kMirValSlot || (r.taken && place.kind == r.dest.kind && place.payload == r.dest.payload))
    return place;
  // Read as the value other callers take; the ones that keep objects ask
  // CallerResultSlot for the place instead, so the object stays there.
  const MirValue v = EmitLoad(l, place, kMirAgg, TypeSize(l, Unqual(l, StripByref(l, type))));
  l.callerResultSlot = place.payload;
  l.callerResultValue = v;
  l.callerResultFn = l.fn;
  return v;
}

MirValue CallerResultSlot(Lowerer& l, MirValue value) {
  if (l.callerResultSlot < 0 || l.callerResultFn != l.fn || value.kind == kMirValNone ||
      value.kind != l.callerResultValue.kind ||
      value.payload != l.callerResultValue.payload || value.type != l.callerResultValue.type)
    return ZeroResult();
  const int32_t slot = l.callerResultSlot;
  l.callerResultSlot = -1;
  return MirSlotValue(slot);
}

Lowerer::ResultInto ArmResultInto(Lowerer& l, int32_t node, MirValue dest) {
  const Lowerer::ResultInto outer = l.resultInto;
  node = UnaliasNode(l, node);
  l.resultInto.node = node;
  l.resultInto.callee = KindOf(l, node) == N_CALL ? UnaliasNode(l, ListOfNode(*l.tree, node).head) : 0;
  l.resultInto.dest = dest;
  l.resultInto.taken = 0;
  return outer;
}

bool ResultIntoTaken(Lowerer& l, const Lowerer::ResultInto& outer) {
  const bool taken = l.resultInto.taken != 0;
  l.resultInto = outer;
  return taken;
}

bool ResultIsObject(Lowerer& l) {
  return l.resultInMemory && l.resultSlot >= 0 && IsUdtType(l, l.resultLangType) &&
         ObjectTypeSupported(l, StripByref(l, l.resultLangType));
}

// A result that only the implicit constructor built (the type has no
// constructor without arguments of its own, but a destructor): no user
// code has seen it, so its user destructor must not end it.
static bool ResultBuiltImplicitly(Lowerer& l, int32_t type) {
  const int32_t t = Unqual(l, StripByref(l, type));
  return TypeNeedsConstructor(l, t) && UserDefaultCtor(l, t) == 0 && UserDtor(l, t) != 0;
}

// A result whose construction waits for the body: its RETURN builds it
// (a copy or a relocation), and a way out without a value builds the
// default value just before it returns.
static bool ResultBuiltLate(Lowerer& l, int32_t type) {
  return l.resultBuiltSlot >= 0 && TypeNeedsConstructor(l, type) && !ResultBuiltImplicitly(l, type);
}

void BeginObjectResult(Lowerer& l, int32_t type, bool builtByReturn) {
  const MirValue slot = ObjectResultAddress(l);
  // An object built at entry only to be overwritten by the RETURN would be
  // a second object the program sees made and ended.
  if (TypeNeedsConstructor(l, type) && !(builtByReturn && !ResultBuiltImplicitly(l, type))) {
    ConstructValue(l, slot, type);
    if (!ResultBuiltImplicitly(l, type)) return;
  } else {
    EmitMemset(l, slot, 0, TypeSize(l, StripByref(l, type)));
  }
  l.resultBuiltSlot = NewTempSlot(l, kMirI8, 1);
  EmitStore(l, MirSlotValue(l.resultBuiltSlot), EmitConst(l, 0, kMirI8));
}

void FinishObjectResult(Lowerer& l) {
  const int32_t t = Unqual(l, StripByref(l, l.resultLangType));
  if (!BlockOpen(l) || !ResultBuiltLate(l, t)) return;
  const int32_t fresh = NewBlock(l, "result.default");
  const int32_t join = NewBlock(l, "result.ready");
  SetTerminator(l, kMirTermCondBr, join, fresh, EmitLoad(l, MirSlotValue(l.resultBuiltSlot), kMirI8, 0));
  l.block = fresh;
  ConstructValue(l, ObjectResultAddress(l), t);
  EmitStore(l, MirSlotValue(l.resultBuiltSlot), EmitConst(l, 1, kMirI8));
  EmitBranch(l, join);
  l.block = join;
}

// The slot of a plain local object that a RETURN hands over as it is: its
// bytes become the result, it is left zeroed and its cleanup is skipped on
// that RETURN's way out. -1 when the value is copied instead.
static int32_t ReturnableLocalSlot(Lowerer& l, int32_t value, int32_t t) {
  value = UnaliasNode(l, value);
  if (KindOf(l, value) != N_IDENT) return -1;
  const Symbol* s = SymbolOf(l, NodeSymbol(*l.info, value));
  constexpr uint32_t kNotPlain = kSymShared | kSymStatic | kSymExtern | kSymByref | kSymCommon;
  if (!s || s->kind != kDeclVar || (s->flags & kNotPlain) || Unqual(l, s->type) != t) return -1;
  if (!TypeMayRelocate(l, t)) return -1;
  const MirValue at = LowerAddress(l, value);
  if (at.kind != kMirValSlot) return -1;
  bool registered = false;
  for (size_t i = 0; i < l.cleanupAction.size(); ++i) {
    const int32_t action = l.cleanupAction[i];
    // A DEFER still to run may use the local.
    if (l.cleanupSlot[i] < 0) return -1;
    if (action == kCleanupDestroyGlobal || l.cleanupSlot[i] != at.payload) continue;
    if ((action != kCleanupDestroyRecord && action != kCleanupDestroyValue) || Unqual(l, l.cleanupExtra[i]) != t)
      return -1;
    registered = true;
  }
  // Without a cleanup of its own the local is copied, unless copying is
  // a constructor of the program's.
  if (!registered && (TypeNeedsDestructor(l, t) || !FindCopyCtor(l, t))) return -1;
  return at.payload;
}

// Stores the object at `src` into the result: over a built value an
// assignment (or, for a temporary, its relocation), into the zero bytes
// of an unbuilt one a construction.
static void StoreObjectResult(Lowerer& l, int32_t t, MirValue src, bool temporary) {
  const MirValue dest = ObjectResultAddress(l);
  // A nomove temporary is copied into the result and ends where it was
  // built, with the statement's temporaries.
  temporary = temporary && TypeMayRelocate(l, t);
  auto assign = [&]() {
    if (temporary) {
      EmitDestroyValue(l, dest, t);
      EmitStore(l, dest, EmitLoad(l, src, kMirAgg, TypeSize(l, t)));
    } else {
      LowerImplicitCopy(l, dest, src, t);
    }
  };
  if (l.resultBuiltSlot < 0) {
    assign();
  } else {
    const int32_t built = NewBlock(l, "result.assign");
    const int32_t fresh = NewBlock(l, "result.build");
    const int32_t join = NewBlock(l, "result.join");
    SetTerminator(l, kMirTermCondBr, built, fresh, EmitLoad(l, MirSlotValue(l.resultBuiltSlot), kMirI8, 0));
    l.block = built;
    assign();
    EmitBranch(l, join);
    l.block = fresh;
    // The implicit constructor's value gives up its members without the
    // user's destructor; zero bytes have nothing to give up.
    if (ResultBuiltImplicitly(l, t)) EmitDtorEpilogue(l, t, dest);
    if (temporary) EmitStore(l, dest, EmitLoad(l, src, kMirAgg, TypeSize(l, t)));
    else CopyConstructValue(l, dest, src, t);
    EmitStore(l, MirSlotValue(l.resultBuiltSlot), EmitConst(l, 1, kMirI8));
    EmitBranch(l, join);
    l.block = join;
  }
  if (temporary) ForgetTempObject(l, src);
}

bool AssignObjectResult(Lowerer& l, int32_t value, bool fromReturn) {
  const int32_t t = Unqual(l, StripByref(l, l.resultLangType));
  // A slice or span result is plain words, stored as any view is.
  if (IsViewType(l, t)) return StoreSliceValue(l, ObjectResultAddress(l), t, value);
  const int32_t source = Unqual(l, StripByref(l, TypeOfNode(l, UnaliasNode(l, value))));
  if (const int32_t local = fromReturn && source == t ? ReturnableLocalSlot(l, value, t) : -1; local >= 0) {
    StoreObjectResult(l, t, MirSlotValue(local), true);
    EmitMemset(l, MirSlotValue(local), 0, TypeSize(l, t));
    l.movedFromSlot = local;
    return true;
  }
  // RETURN builds the result from a temporary (its bytes, unless the type
  // is nomove); FUNCTION = assigns it, through the type's "let" when it has
  // one.
  const bool relocates = fromReturn || !TypeHasLet(l, t);
  if (source == t || ConstructedType(l, UnaliasNode(l, value)) == t) {
    const MirValue temp = relocates ? ObjectTemporaryAddress(l, value, t) : ZeroResult();
    if (temp.kind != kMirValNone) {
      StoreObjectResult(l, t, temp, true);
      return true;
    }
    const MirValue src = IsFieldList(l, UnaliasNode(l, value)) ? ZeroResult() : ObjectOperandAddress(l, value, t);
    if (src.kind != kMirValNone) {
      StoreObjectResult(l, t, src, false);
      return true;
    }
    if (!IsFieldList(l, UnaliasNode(l, value))) return false;
  }
  const int32_t slot = NewObjectTemp(l, t);
  if (slot < 0 || !ConstructFromExpr(l, MirSlotValue(slot), t, value)) return false;
  RegisterTempObject(l, slot, t);
  StoreObjectResult(l, t, MirSlotValue(slot), relocates);
  return true;
}

int32_t StructorPriorityOf(Lowerer& l, int32_t proc) {
  const std::vector<int32_t>& pairs = l.tree->procPairs;
  for (size_t i = 0; i + 1 < pairs.size(); i += 2)
    if (pairs[i] == proc) return pairs[i + 1];
  return 0;
}

void LowerModuleTermination(Lowerer& l) {
  if (l.termGlobals.empty()) return;
  MirFunction* fn = NewMirFunction(*l.module, Intern(l, "_GLOBAL__D"), kMirVoid);
  fn->isDefinition = 1;
  fn->isInternal = 1;
  fn->isDtor = 1;
  const OuterFunction outer = EnterGeneratedFunction(l, fn);
  for (size_t i = l.termGlobals.size(); i-- > 0;)
    EmitDestroyValue(l, MirGlobalValue(l.termGlobals[i]), l.termTypes[i]);
  if (BlockOpen(l) && !CurrentBlockTerminated(l)) SetTerminator(l, kMirTermRet, -1, -1, ZeroResult());
  RepairBlocks(l);
  LeaveGeneratedFunction(l, outer);
}

}  // namespace vexa
