// Objects of user types: whether a type needs generated code to be built,
// copied or ended (lowerlife.cpp), the implicit members that provide that
// code (called by link name, generated once per unit at its end), the
// constructor prologue and destructor epilogue around user-written
// constructors and destructors, constructor calls and construction of
// declared variables, assignment of objects, methods and their `this`
// (lowerctor.cpp).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "src/mir/lowerer.h"
#include "src/mir/mir.h"

namespace vexa {

struct CallWriteBacks;

struct Lowerer;
struct MangleContext;

// Kinds of implicit members.
inline constexpr int32_t kImplicitDtor = 0;
inline constexpr int32_t kImplicitDefaultCtor = 1;
inline constexpr int32_t kImplicitAssign = 2;
inline constexpr int32_t kImplicitCopyCtor = 3;
// A procedure of the object alone that calls the default constructor with
// its default arguments, for the runtime's element callbacks.
inline constexpr int32_t kImplicitCtorThunk = 20;

// ---------------------------------------------------------------------------
// Structure of user types (lowerlife.cpp)

// Asked of nearly every value and target the lowering meets, so inline.
inline bool IsUdtType(const Lowerer& l, int32_t type) {
  return TypeKindOf(*l.types, TypeUnqualified(*l.types, type)) == kTkUdt;
}
bool IsRootObjectType(Lowerer& l, int32_t type);
// The symbol that declares the user type, 0 when none.
int32_t UdtDeclSymbol(Lowerer& l, int32_t type);
int32_t UdtMemberScope(Lowerer& l, int32_t type);
// The type of the field "base", 0 when the type derives from nothing.
int32_t UdtBaseType(Lowerer& l, int32_t type);
// The first procedure symbol of a member name ("__ctor", "__dtor", "let"),
// 0 when the type has none; its overloads follow on the same-name chain.
int32_t FindMemberProc(Lowerer& l, int32_t type, std::string_view name);
// The next overload of a procedure, 0 after the last.
int32_t NextOverload(Lowerer& l, int32_t symbol);
// The overload callable with `argc` arguments (trailing defaults allowed),
// an exact count first; 0 when none.
int32_t SelectOverloadByArity(Lowerer& l, int32_t first, int32_t argc);
// Parameters of a procedure symbol's declaration: count, type (by
// reference when declared so) and whether it has a default value.
int32_t ProcParamCount(Lowerer& l, int32_t symbol);
int32_t ProcParamType(Lowerer& l, int32_t symbol, int32_t index);
bool ProcParamHasDefault(Lowerer& l, int32_t symbol, int32_t index);
// The overload of `first` whose one parameter takes `argType` (through a
// reference or by value, qualifiers ignored); 0 when none.
int32_t SelectOverloadForType(Lowerer& l, int32_t first, int32_t argType);
// Of the candidate procedures, the one whose parameter `index` takes
// `argType` exactly; without one, a number goes to the only candidate that
// takes a number there, text to the only one taking text, and a pointer to
// one pointing at the same kind of characters or else to the only one
// taking `any ptr`; 0 when none.
int32_t PickOverloadForArg(Lowerer& l, const std::vector<int32_t>& candidates, int32_t index, int32_t argType);
int32_t UserDefaultCtor(Lowerer& l, int32_t type);
int32_t UserDtor(Lowerer& l, int32_t type);
// Whether destroying a value of the type only releases strings and arrays
// (no destructor of the user's anywhere in it): each release leaves its
// storage empty, so destroying the value twice, or while it is still as
// the procedure began, does nothing.
bool DestructionOnlyReleases(Lowerer& l, int32_t type, int32_t depth = 0);
int32_t FindCopyCtor(Lowerer& l, int32_t type);
// The type's own "let" taking a value of `source`, 0 when none.
int32_t FindUserLet(Lowerer& l, int32_t type, int32_t source);

// ---------------------------------------------------------------------------
// Lifetime predicates (memoised per unit)

bool TypeNeedsConstructor(Lowerer& l, int32_t type);
bool TypeNeedsDestructor(Lowerer& l, int32_t type);
bool TypeContainsDynArray(Lowerer& l, int32_t type);
// Copying a value must run generated or user code, not a byte copy.
bool TypeHasCustomCopy(Lowerer& l, int32_t type);
bool TypeNeedsCtorPrologue(Lowerer& l, int32_t type);
// The type, its base or one of its fields has a "let" of its own, so its
// values are assigned through code and never relocated.
bool TypeHasLet(Lowerer& l, int32_t type);
bool TypeFieldsNeedDestruction(Lowerer& l, int32_t type);
// Whether this build can construct, copy and destroy values of the type
// (false for what still needs class tables or services not lowered).
bool ObjectTypeSupported(Lowerer& l, int32_t type);

// ---------------------------------------------------------------------------
// Implicit members: link names, queue, calls

// The tables the mangler reads, taken from the lowering's.
MangleContext MangleContextOf(const Lowerer& l);
std::string MangledTypeName(Lowerer& l, int32_t type);
// The linkage name of a module variable as the module's interface states it.
std::string ModuleVarLinkName(Lowerer& l, int32_t symbol);
std::string ImplicitMemberName(Lowerer& l, int32_t type, int32_t kind);
std::string CtorThunkName(Lowerer& l, int32_t type);  // "__vxa_ctor0$" + the mangled type
void RegisterImplicitMember(Lowerer& l, int32_t type, int32_t kind);
void EmitCallByName(Lowerer& l, const std::string& name, MirValue object);
void EmitCallByName2(Lowerer& l, const std::string& name, MirValue dest, MirValue source);
void EmitDefaultConstruct(Lowerer& l, int32_t type, MirValue object);
void EmitDestructCall(Lowerer& l, int32_t type, MirValue object);
void EmitAssignCall(Lowerer& l, int32_t type, MirValue dest, MirValue source);
void EmitCopyConstruct(Lowerer& l, int32_t type, MirValue dest, MirValue source);
// The address of the type's default constructor (kind 1) or destructor
// (kind 0), its own or the implicit one, for the runtime's element
// callbacks; the null pointer when its values need none.
MirValue ImplicitMemberAddress(Lowerer& l, int32_t type, int32_t kind);
// Generates the bodies of the queued implicit members (once, at unit end).
void EmitImplicitMembers(Lowerer& l);

// Finds or declares a procedure without result taking `params` pointers.
MirFunction* FindOrDeclareVoidProc(Lowerer& l, const std::string& name, int32_t params, int32_t& index);

// ---------------------------------------------------------------------------
// Class tables and virtual dispatch (lowerclass.cpp)

bool HasVtable(Lowerer& l, int32_t type);
int32_t EmitTypeNameRecord(Lowerer& l, int32_t type);
int32_t EmitVtableRecord(Lowerer& l, int32_t type);
// Points the object's first word at the class's table.
void StoreVptr(Lowerer& l, int32_t type, MirValue object);
void RegisterVirtualImplicitDtors(Lowerer& l);
void EmitClassTables(Lowerer& l);
// The table slot a call of the procedure goes through; -1 for a direct call.
int32_t VirtualCallSlot(Lowerer& l, int32_t callee, int32_t symbol);
// The same for a method called on the object expression `object` itself.
int32_t ObjectVirtualSlot(Lowerer& l, int32_t object, int32_t symbol);
// The slot a virtual procedure fills in its own type's table; -1 for one
// that is not virtual.
int32_t OwnVirtualSlot(Lowerer& l, int32_t symbol);
MirValue LoadVirtualFunctionPointer(Lowerer& l, MirValue object, int32_t slot);
// `result`, when given, is the caller's memory for the result, passed first.
MirValue EmitSlotCall(Lowerer& l, int32_t symbol, int32_t slot, MirValue object, const MirValue* args, int32_t count,
                      MirValue result = MirValue{});
// Ends an object through the destructor of its dynamic class; false when
// the class has no virtual destructor.
// A call.ind through `target` with the signature of function `sig` (its
// index in the module): its result type and, for a record, the result's
// size; the arguments are the caller's to add.
MirInst IndirectCallInst(Lowerer& l, MirValue target, int32_t sig);
// A call of the procedure at `target` with the signature of function `sig`
// (its index in the module) and no result.
void EmitIndirectVoidCall(Lowerer& l, MirValue target, int32_t sig, const MirValue* args, int32_t count);
bool EmitVirtualDtorCall(Lowerer& l, int32_t type, MirValue object);
// object IS class.
MirValue LowerIsTypeTest(Lowerer& l, int32_t node, MirType wanted);

// ---------------------------------------------------------------------------
// Construction, destruction and copies of values

MirValue FieldAddress(Lowerer& l, MirValue object, int64_t offset);
// The byte offset of the part of type `base` in a `derived` object, -1
// when `derived` does not derive from it (lowerctor.cpp).
int64_t BasePartOffset(Lowerer& l, int32_t derived, int32_t base);
void EmitMemset(Lowerer& l, MirValue address, int32_t byte, int64_t size);
// Brings storage of any type into its initial (default) state.
void ConstructValue(Lowerer& l, MirValue address, int32_t type);
// Ends the value stored at the address.
void EmitDestroyValue(Lowerer& l, MirValue address, int32_t type);
void EmitCtorPrologue(Lowerer& l, int32_t type, MirValue object, bool skipBase);
void EmitDtorEpilogue(Lowerer& l, int32_t type, MirValue object);
// Assigns the value at `source` to the valid value at `dest`.
void LowerImplicitCopy(Lowerer& l, MirValue dest, MirValue source, int32_t type);
// Builds a fixed array of records from a brace list at `address`: each
// element from its initialiser, the rest by default construction. False
// when the form is not this one, or when an element could not be built (it
// is then default-constructed, so the array is sound to end).
bool ConstructArrayFromList(Lowerer& l, MirValue address, int32_t type, int32_t init);
// Builds a new value at `dest` from the valid value at `source`.
void CopyConstructValue(Lowerer& l, MirValue dest, MirValue source, int32_t type);
// A temporary slot holding a value of the type; -1 for a type without one.
int32_t NewObjectTemp(Lowerer& l, int32_t type);
// Has the statement end the temporary object in `slot` (when its type
// needs ending).
void RegisterTempObject(Lowerer& l, int32_t slot, int32_t type);

// ---------------------------------------------------------------------------
// Closures (lowerclosure.cpp)

// Builds the capture record of an N_CLOSURE at `dest` (a new temporary
// when `dest` is empty); its address in `out`. False when a capture has no
// field or cannot be copied.
bool BuildClosureRecord(Lowerer& l, int32_t node, MirValue& out, MirValue dest);
// The record in a temporary ended with the statement; empty on failure.
MirValue ClosureTemporary(Lowerer& l, int32_t node);
// The record's value (agg).
bool LowerClosure(Lowerer& l, int32_t node, MirValue& out);
// The procedure symbol that calling the object `callee` (of symbol
// `symbol`) runs: the target of a closure type's "__vxinvoke", or a
// "__vxinvoke" method of the object's type (then `asMethod` is set: the
// object is its `this`); 0 for an object that cannot be called.
int32_t ClosureInvokeTarget(Lowerer& l, int32_t callee, int32_t symbol, bool* asMethod = nullptr);

// ---------------------------------------------------------------------------
// Methods, constructor calls, declarations and assignment (lowerctor.cpp)

// A procedure that receives the object as a hidden first parameter.
bool ProcTakesThisSlow(Lowerer& l, int32_t symbol);
// Asked several times of each procedure lowered and called: the answer
// kept by symbol is read in line.
inline bool ProcTakesThis(Lowerer& l, int32_t symbol) {
  const size_t at = static_cast<size_t>(symbol);
  if (symbol > 0 && at < l.memo.takesThisMemo.size() && l.memo.takesThisMemo[at] != 0)
    return l.memo.takesThisMemo[at] == 2;
  return ProcTakesThisSlow(l, symbol);
}
// The `this` parameter symbol of the procedure being lowered, 0 outside a method.
int32_t CurrentThisSymbolSlow(Lowerer& l);
// The answer kept for the procedure and scope asked last is read in line.
inline int32_t CurrentThisSymbol(Lowerer& l) {
  if (l.memo.thisMemoProc == l.procSymbol && l.memo.thisMemoScope == l.procScope) return l.memo.thisMemoSymbol;
  return CurrentThisSymbolSlow(l);
}
MirValue LoadThis(Lowerer& l);
// `this` named where an object of a user type is wanted: the address of
// the object, which the hidden parameter holds; none for any other node.
MirValue ThisObjectAddress(Lowerer& l, int32_t node, int32_t type);
bool NamesThisObject(Lowerer& l, int32_t node, int32_t type);
// The address of a field named by its bare name inside a method.
MirValue ThisFieldAddress(Lowerer& l, int32_t fieldSymbol);
// The object a method call is made on, from its callee expression.
MirValue MethodReceiver(Lowerer& l, int32_t callee);
// `sp->m` on a smart pointer sp of user type whose own members have no m:
// the address of the object its operator -> leads to (a temporary holding
// it when the operator returns it by value), its type in `targetType`;
// none for any other member access.
MirValue SmartPointerTarget(Lowerer& l, int32_t member, int32_t& targetType);
// The object whose member `member` (b.m or b->m) names: its address, and
// its type, unqualified, in `type`: b itself, what pointer b points to
// (checked for null under -exx), or what a smart pointer's operator -> gives.
MirValue MemberObjectAddress(Lowerer& l, int32_t member, int32_t& type);
// The operator -> that SmartPointerTarget calls for `member`, and the type
// it leads to in `targetType`; 0 when the access is no such one.
int32_t SmartPointerOperator(Lowerer& l, int32_t member, int32_t& targetType);
// Calls a procedure symbol with the object and already lowered arguments;
// `node` is the expression the call is made for (an operator's), when the
// caller may have asked for its object result in a place of its own.
MirValue EmitMethodCall(Lowerer& l, int32_t symbol, MirValue object, const MirValue* args, int32_t count,
                        int32_t node = 0);
// The same, through the object's table when the procedure is virtual: a
// cast or other operator applied to an object reaches its class's own.
MirValue EmitDispatchedCall(Lowerer& l, int32_t symbol, MirValue object, const MirValue* args, int32_t count,
                            int32_t node = 0);
// A call T(args) (or a call whose decision is a constructor of T) built at
// `dest`; false when the node is no construction of T.
bool LowerConstructorCall(Lowerer& l, MirValue dest, int32_t type, int32_t node);
// The construction of a type from an argument list (a constructor chosen
// for `node` or by the count, a copy, or the leading fields).
bool LowerConstructorCallArgs(Lowerer& l, MirValue dest, int32_t type, int32_t node, int32_t first, int32_t count);
// NEW and DELETE of objects of user types (lowerobjnew.cpp); false when
// the expression or statement is not one of theirs.
bool LowerNewObject(Lowerer& l, int32_t node, MirValue& out);
bool LowerDeleteObject(Lowerer& l, int32_t stmt);
// Builds a new object at `dest` from an initialiser expression.
bool ConstructFromExpr(Lowerer& l, MirValue dest, int32_t type, int32_t init);
// "constructor(...)" and "base(...)" statements inside a constructor.
bool LowerConstructorChainStatement(Lowerer& l, int32_t stmt);
// Whether a constructor's body starts by constructing the base or
// delegating, so the prologue must not build the base (or anything) itself.
int32_t ConstructorChainKind(Lowerer& l, int32_t body);  // 0 none, 1 base, 2 constructor
// target = value for a target of user type; false when not handled.
bool LowerObjectAssign(Lowerer& l, int32_t target, int32_t value);
// Assigns the value to the object of type `t` at `dest`.
bool AssignObjectAt(Lowerer& l, MirValue dest, int32_t t, int32_t value);
// `this = value` in a method: the value replaces the object itself.
bool LowerThisAssign(Lowerer& l, int32_t target, int32_t value);
// The address of an object-valued expression: its storage, or a temporary
// holding a call's result (registered for destruction at statement end).
MirValue ObjectOperandAddress(Lowerer& l, int32_t node, int32_t type);
// Only the temporary forms: a construction T(args) or an object result.
MirValue ObjectTemporaryAddress(Lowerer& l, int32_t node, int32_t type);
// A temporary whose bytes were relocated is no longer ended.
void ForgetTempObject(Lowerer& l, MirValue temp);

// Object results in the caller's memory. An object of a nomove type may
// have handed out its address while it was built, so a function returning
// one by value builds it at an address its caller passes as the hidden
// first parameter; a `proc` of a foreign linkage or convention keeps that
// convention's way.
bool ObjectResultInCallerMemory(Lowerer& l, int32_t result, bool byref, int32_t proc);
// A by-value parameter of a nomove type takes the address of the value
// the caller names, and the procedure builds its own copy from it where
// the copy stays; a `proc` of a foreign linkage or convention takes the
// value as that convention says.
bool NomoveValueParam(Lowerer& l, int32_t paramType, int32_t proc);
// Whether `proc`'s declaration gives it a foreign linkage or convention.
bool ProcHasForeignAbi(Lowerer& l, int32_t proc);
// Inside such a function (or one keeping its object result in a slot of
// its own): the address of the result object.
MirValue ObjectResultAddress(Lowerer& l);
// The place a call of `callee` passes for such a result: the destination
// armed for that call (ArmResultInto), else a new temporary of the type.
MirValue NewObjectResultPlace(Lowerer& l, int32_t type, int32_t callee);
// The value of the call once made: the object read from its place, which
// CallerResultSlot knows again; the place itself when it was the armed
// destination. Empty when the call made nothing.
MirValue TakeObjectResult(Lowerer& l, MirValue call, MirValue place, int32_t type);
// The temporary a value read by TakeObjectResult came from, which now
// belongs to the asker; empty for any other value.
MirValue CallerResultSlot(Lowerer& l, MirValue value);
// Asks the call that `node` lowers to build its object result at `dest`,
// giving back the request it replaces; ResultIntoTaken puts that one back
// and tells whether a call took this one.
Lowerer::ResultInto ArmResultInto(Lowerer& l, int32_t node, MirValue dest);
bool ResultIntoTaken(Lowerer& l, const Lowerer::ResultInto& outer);
// Hands the statement's object temporaries above `mark` to the innermost
// scope, which ends them however it is left.
void ScopeTempObjects(Lowerer& l, size_t mark);
// Destroys the statement's object temporaries down to `depth`.
void ReleaseTempObjectsSlow(Lowerer& l, int32_t depth);
// Asked at the end of every statement, which mostly made no object.
inline void ReleaseTempObjects(Lowerer& l, int32_t depth) {
  if (TempsAbove(l.tempObjects, depth)) ReleaseTempObjectsSlow(l, depth);
}
// A declared object (local or global storage at `address`) built from its
// initialiser (0: its default value); false when the type is not handled.
bool LowerObjectDecl(Lowerer& l, MirValue address, int32_t type, int32_t init);
// At entry of a function with an object result: a type that needs
// construction is built now, unless the body returns with RETURN
// (`builtByReturn`); any other starts as zero bytes that the first
// assignment builds (copy or relocation), or the final return.
void BeginObjectResult(Lowerer& l, int32_t type, bool builtByReturn);
// Before a return: a result whose construction waited and that no
// assignment built gets its default value.
void FinishObjectResult(Lowerer& l);
// The procedure being lowered returns an object of user type by value.
bool ResultIsObject(Lowerer& l);
// Assigns an expression to the object result slot; a RETURN of a plain
// local relocates it (the caller skips its cleanup through movedFromSlot).
bool AssignObjectResult(Lowerer& l, int32_t value, bool fromReturn = false);
// "_GLOBAL__D" of a module unit: ends the module variables its start-up
// built, the last built first.
void LowerModuleTermination(Lowerer& l);
// The priority written after CONSTRUCTOR or DESTRUCTOR in a procedure's
// declaration, 0 when none (the program's default order).
int32_t StructorPriorityOf(Lowerer& l, int32_t proc);
// At the start of a procedure's body: the constructor prologue, the
// destructor epilogue's cleanup, and the cleanups of by-value objects.
void BeginObjectProcedure(Lowerer& l, int32_t proc);

// Operator and property procedures (loweroper.cpp).
// An expression bound to an OPERATOR procedure, lowered as its call.
MirValue LowerOperatorNode(Lowerer& l, int32_t node, MirType wanted);
bool IsOperatorCallNode(Lowerer& l, int32_t node);
// The storage an operator call that returns by reference refers to (*sp
// through a user operator *); none for any other node.
MirValue LowerByrefOperatorAddress(Lowerer& l, int32_t node);
// An object converted to a number or pointer type through its cast
// operator; empty when the node is no object or has no such operator.
MirValue LowerObjectCast(Lowerer& l, int32_t node, int32_t target);
// target op= value on an object; false when not handled.
bool LowerOperatorAssign(Lowerer& l, int32_t target, int32_t value, uint16_t op);
// target = value where the target is a property with a setter.
bool LowerPropertyAssign(Lowerer& l, int32_t target, int32_t value);
// target op= value on a number property: its getter read, the operator
// applied, the result handed to its setter.
bool LowerPropertyOpAssign(Lowerer& l, int32_t target, int32_t value, uint16_t op);
// target = a number already lowered (of language type `valueType`), or
// text already in a string temporary, where the target is a property whose
// setter takes it; false when it is no such property.
bool StorePropertyValue(Lowerer& l, int32_t target, MirValue value, int32_t valueType);
// The user type whose member scope holds a procedure symbol, 0 when none.
int32_t OwnerTypeOf(Lowerer& l, int32_t symbol);
// Whether the node reads a property that also has a setter for it, which
// the procedure being lowered may call.
bool IsSettableProperty(Lowerer& l, int32_t node);

// Argument services of calls (lowercall.cpp) and the scope cleanup stack
// (lowervarinit.cpp) that the object lowering shares.
// One argument against its parameter; with `writeBacks`, an argument passed
// through a temporary is listed there, for the caller to write back after
// its call (EmitStringWriteBacks), else it is refused.
MirValue LowerArgumentFor(Lowerer& l, int32_t arg, int32_t paramType, bool& refused,
                          CallWriteBacks* writeBacks = nullptr);
// The values of a call's arguments in parameter order, defaults filled in;
// false when one has no form.
bool LowerArgumentsFor(Lowerer& l, int32_t symbol, int32_t first, int32_t count, std::vector<MirValue>& values,
                       CallWriteBacks* writeBacks = nullptr);
void PushScopeCleanup(Lowerer& l, int32_t action, int32_t slot, int32_t extra);

}  // namespace vexa
