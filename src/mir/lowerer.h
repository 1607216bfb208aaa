// The lowering context of one unit and the operations the lowering files
// share. Every operation takes the Lowerer first. An operation that lowered
// nothing returns the empty MirValue (kind 0); that is never an error by
// itself: the statement that needed the value records the skip site.
//
// When no block is open (after a jump or a return) nothing is emitted and
// every emitting operation returns the empty value, so statements after a
// jump vanish without a skip site.
#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "src/base/inline_words.h"
#include "src/base/types.h"
#include "src/mir/lower.h"
#include "src/mir/lowererror.h"
#include "src/mir/lowermemo.h"
#include "symbols/constants/const_eval.h"
#include "src/mir/mir.h"
#include "src/parse/ast.h"
#include "symbols/tables/node_info.h"
#include "symbols/tables/symtab.h"

namespace vexa {

struct Symbol;
struct SourceFile;

// Cleanup actions of the scope cleanup stack.
inline constexpr int32_t kCleanupReleaseString = 0;
inline constexpr int32_t kCleanupEraseArray = -1;
inline constexpr int32_t kCleanupDestroyRecord = -2;  // extra: the record type
inline constexpr int32_t kCleanupDestroyValue = -3;   // extra: the value's type
inline constexpr int32_t kCleanupDtorEpilogue = -4;   // slot holds `this`; extra: the class
inline constexpr int32_t kCleanupDestroyGlobal = -5;  // slot: the global's index; extra: its type
inline constexpr int32_t kCleanupReleaseStringArray = -6;  // extra: the fixed array type

struct Lowerer {
  // Links (not owned).
  SyntaxTree* tree = nullptr;
  SymbolTable* symbols = nullptr;
  TypeTable* types = nullptr;
  StringInterner* interner = nullptr;
  NodeInfo* info = nullptr;
  MirModule* module = nullptr;
  MirFunction* fn = nullptr;  // current function, null outside one
  LoweringStats* stats = nullptr;
  SourceTable* sources = nullptr;
  DiagnosticSink* diags = nullptr;
  UdtLayoutTable* udtLayouts = nullptr;  // record sizes; none: records have no size
  VtableTable* vtables = nullptr;        // classes with virtual tables; may be null
  InterfaceTable* interfaces = nullptr;  // interfaces and their implementations; may be null
  const LowerInput* input = nullptr;     // embed sites

  // Calls of built-ins whose lowering failed, and those reported as taking
  // no such arguments.
  std::vector<int32_t> failedBuiltinCalls;
  std::vector<int32_t> misusedBuiltinCalls;

  int32_t block = -1;  // current block, -1 when none is open
  int32_t options = 0;
  // The temps of `elementFn` that hold the address of an element of an
  // array of plain values: loads and stores through them get the alias
  // class of element storage. 0 for other temps, kElementOfAnyArray, or
  // the array variable's key (MirArrayKeyOfGlobal, MirArrayKeyOfSlot).
  const MirFunction* elementFn = nullptr;
  std::vector<int64_t> elementTemps;
  int32_t declineLine = 0;  // VEXA_TEST_DECLINE_LINE
  std::string moduleName;
  std::string entryName;
  int32_t rootScope = 1;
  int32_t procScope = 0;
  // While a parameter's default is lowered for a call that leaves its
  // argument out: the scope the default was written in, where its names
  // are looked up (0 otherwise).
  int32_t defaultScope = 0;
  int32_t procSymbol = 0;  // 0 while the module body is lowered
  int32_t mainFile = -1;
  int32_t argcName = 0, argvName = 0;  // "__vx_argc__", "__vx_argv__"

  // Runtime procedures already declared: id -> function index + 1.
  std::vector<int32_t> rtlCache;
  // Their result kinds, by the same id, set with rtlCache (a runtime call
  // reads it instead of the inventory's entry).
  std::vector<MirType> rtlResultKinds;
  // Module variables: symbol -> global index + 1.
  std::vector<int32_t> globalBySymbol;
  // Procedures called: symbol -> MIR function index + 1.
  std::vector<int32_t> calleeBySymbol;

  // Call-statement state.
  uint8_t callLowered = 0;
  int32_t callSkipLine = 0;

  // Current statement (stamps instruction lines, named by skip sites).
  uint16_t stmtKind = 0;
  int32_t stmtNode = 0;
  int32_t skipNode = 0;  // reported by the next skip site instead of the statement
  // The last line of the statements lowered so far inside the statement
  // being lowered: where a block statement's lines end.
  int32_t deepestLine = 0;

  // Loops and conditions.
  std::vector<int32_t> exitTargets, continueTargets;
  std::vector<int32_t> loopDepths, loopKeywords;
  int32_t conditionNode = 0;

  // Cleanup stack (action, slot, extra) and scope stack.
  std::vector<int32_t> cleanupAction, cleanupSlot, cleanupExtra;
  std::vector<int32_t> scopeHeights, scopeNodes;
  // How many DEFER statements' code is being lowered: such code is copied
  // to every way out of its scope, so its declarations are reached by more
  // than one path.
  int32_t deferDepth = 0;

  // The nodes LowerWideAsNarrow is lowering now (innermost last).
  std::vector<int32_t> wideAsNarrow;

  // Set while narrow constant text is lowered to become wide or UTF-16
  // text: a literal of a file that was no UTF-8 then gives each of its
  // bytes as the character of that code (U+0000 to U+00FF), written in
  // UTF-8 for the runtime's widening, instead of bytes it would refuse.
  uint8_t widenSourceBytes = 0;

  // Temporaries released at the end of the statement.
  std::vector<int32_t> tempStrings;
  int32_t markStrings = 0;

  // Function-result state.
  uint8_t resultInMemory = 0;
  uint8_t returnsByref = 0;
  int32_t resultVarSlot = -1;
  int32_t resultSlot = -1;
  MirType resultType = kMirVoid;
  int32_t resultLangType = 0;
  // An object result built where the caller wants it: `resultSlot` then
  // holds the address the caller passed, not the object.
  uint8_t resultAtCaller = 0;
  // A call about to be lowered whose object result the caller wants built
  // at `resultIntoDest` (the call's node and its callee's), and whether a
  // call took that place; the last object a callee built in a temporary
  // of the caller, and the value it was read as.
  struct ResultInto {
    int32_t node = 0;
    int32_t callee = 0;
    MirValue dest;
    uint8_t taken = 0;
  } resultInto;
  int32_t callerResultSlot = -1;
  MirValue callerResultValue;
  const MirFunction* callerResultFn = nullptr;
  // The arguments being lowered are for a procedure of a foreign linkage
  // or convention, which takes its records by value as that convention
  // says (NomoveValueParam).
  uint8_t foreignCallArgs = 0;

  int32_t dataTable = -1;
  // DATA statements in the table and the index of each one's first item.
  std::vector<int32_t> dataStmtNodes, dataStmtIndex;
  // Derived helpers asked for: (type, member kind) pairs, each once.
  std::vector<int32_t> deriveRequests;

  // Guard globals of the STATIC initialisers being lowered, innermost last.
  std::vector<int32_t> staticGuards;
  // Open WITH blocks, innermost last: the object expression's node and the
  // slot holding the address computed once at the top of the block.
  std::vector<int32_t> withNodes, withSlots;

  // Labels of the current body: name id, block, nesting level below the
  // body; the scope depth at which the body's own statements live.
  std::vector<int32_t> labelNames, labelBlocks, labelLevels;
  // Per label: where its path (the bodies around it) starts in the pool,
  // and the cleanup depth at its definition (-1 until lowered).
  std::vector<int32_t> labelPathStart, labelCleanupDepth;
  std::vector<int32_t> labelPathPool, labelPathStack;
  // Statements with a label somewhere inside, which a jump may enter.
  std::vector<int32_t> labelHolders;
  int32_t labelScopeBase = 0;

  LowerErrorState err;  // ON ERROR and error branches of the current body
  // Objects (lowerobj.h): the implicit members asked for, in order, and the
  // statement's object temporaries (slot, type) destroyed at its end.
  std::vector<int32_t> implicitTypes, implicitKinds;
  std::vector<int32_t> tempObjects, tempObjectTypes;
  int32_t markObjects = 0;
  int32_t prologueStmt = 0;  // the base(...) call after which the constructor prologue runs
  int32_t resultBuiltSlot = -1;  // i8 flag: the object result holds a built value (-1: always)
  int32_t movedFromSlot = -1;    // a local a RETURN relocated: its cleanup is skipped on that path
  // Receivers of calls through interface values: (function, value kind,
  // payload) of an object pointer -> (kind, payload) of the interface table
  // loaded with it, which stands in for the object's own table.
  std::map<std::tuple<const MirFunction*, int32_t, int32_t>, std::pair<int32_t, int32_t>> receiverTables;
  // Module variables a module unit's start-up built, ended at program exit.
  std::vector<int32_t> termGlobals, termTypes;
  // Static data members of types whose globals this unit made, in order,
  // and those a DIM of this unit defines (the rest get their declared start
  // from LowerStaticMembers).
  std::vector<int32_t> staticMembers, definedStaticMembers;
  // A module unit's top-level code ("vx_ctor__" + name), when it has any.
  MirFunction* moduleBody = nullptr;

  // Instructions emitted into the blocks of `stagedFn`, by block, not yet
  // in the blocks: they move there when another function is lowered, when
  // a block is asked for (BlockAt) and when a body is finished, so each
  // block gets its instructions in one allocation of the exact size, and
  // the staging lists keep their room from one function to the next.
  MirFunction* stagedFn = nullptr;
  std::vector<std::vector<MirInst>> stagedInsts;
  // How many blocks of `stagedFn` have a staging list, which is both of
  // the counts it is the least of while blocks and lists only grow; 0 with
  // no function staged. One test of EmitInst's then says a block is both.
  uint32_t stagedBlocks = 0;

  std::vector<std::pair<int32_t, int32_t>> foundParams;  // LowerProcedure's, while it declares them
  // The argument lists of the procedure calls being lowered, one for each
  // depth of calls within arguments, kept with their room from call to
  // call (see LowerCallWith).
  std::vector<std::unique_ptr<std::vector<MirValue>>> callValueLists;
  size_t callValueDepth = 0;

  // The unit's memos (lowermemo.h). Mutable: filling one changes no answer,
  // so the readers that take the Lowerer as const fill them too.
  mutable LowerMemo memo;
};

// ---------------------------------------------------------------------------
// Skip sites and statistics (lowerstats.cpp)

void NoteSkipSite(Lowerer& l, const char* file, int32_t line);
void NoteUnloweredStatement(Lowerer& l, int32_t stmt);
// Tells the user of a built-in's call in a statement that could not be
// lowered that no form of the built-in takes (lowercall.cpp).
void ReportBuiltinMisuseIn(Lowerer& l, int32_t stmt);
// Grows a list by kind with zero entries and counts one at `code`.
void CountByCode(std::vector<int32_t>& list, int32_t code);

// ---------------------------------------------------------------------------
// Syntax-tree and symbol access (lowerutil.cpp)

// The readers below run for nearly every node the lowering meets, so they
// are inline.
inline uint16_t KindOf(const Lowerer& l, int32_t node) { return NodeKindAt(*l.tree, node); }
// The item at a position of the tree's item pool.
inline int32_t ChildAt(const Lowerer& l, int32_t position) { return ItemAt(*l.tree, position); }
inline const Symbol* SymbolOf(const Lowerer& l, int32_t symbol) {
  return symbol > 0 ? SymbolAt(static_cast<const SymbolTable&>(*l.symbols), symbol) : nullptr;
}
inline int32_t TypeOfNode(const Lowerer& l, int32_t node) { return node > 0 ? NodeType(*l.info, node) : 0; }
// A variable or a parameter: a symbol with storage of its own.
inline bool IsVariableSymbol(const Symbol* s) { return s && (s->kind == kDeclVar || s->kind == kDeclParam); }
// The length a table by symbol id grows to for `symbol`: the whole symbol
// table at once (and some room), rather than one symbol after another,
// since the lowering meets the procedures in symbol order.
inline size_t SymbolTableSpan(const Lowerer& l, int32_t symbol) {
  return std::max(static_cast<size_t>(symbol) + 1, l.symbols->symbols.size() + 64);
}
// The symbol the declaration `node` (a parameter or a DIM item) made, as
// LookupInScopeAs(scope, name, false) finds it. The collector made the
// symbols of a procedure one after another, in the order the lowering
// meets their declarations, so the records just after the one found last
// nearly always hold it: read there, it costs no probe of the symbol hash,
// a cache miss in a large unit.
int32_t DeclaredSymbol(Lowerer& l, int32_t node, int32_t scope, int32_t name, uint8_t kind);
// The lower-cased text of a name id (cached per unit; valid until the next
// call that caches a new name); empty for id 0.
const std::string& NameText(Lowerer& l, int32_t name);
// The text of a name id as interned.
std::string RawNameText(const Lowerer& l, int32_t name);
int32_t Intern(Lowerer& l, std::string_view text);

// ---------------------------------------------------------------------------
// Emission primitives (lowerutil.cpp)

inline MirValue ZeroResult() { return MirValue{}; }
int32_t NewBlock(Lowerer& l, std::string_view base);
// A function the lowering makes itself (helpers, thunks, termination):
// entering it keeps the position in the function being lowered, counts it,
// and opens its entry block; leaving it returns to the kept position.
struct OuterFunction {
  MirFunction* fn = nullptr;
  int32_t block = -1, procSymbol = 0, procScope = 0;
};
OuterFunction EnterGeneratedFunction(Lowerer& l, MirFunction* fn);
void LeaveGeneratedFunction(Lowerer& l, const OuterFunction& outer);
// A block of the current function with every instruction emitted into it.
MirBlock& BlockAt(Lowerer& l, int32_t block);
// How many instructions a block of the current function holds so far; a
// block with a staging list of the function staged now (nearly every one
// asked, as the statement lowered now is) is answered in line.
size_t BlockInstCountSlow(const Lowerer& l, int32_t block);
inline size_t BlockInstCount(const Lowerer& l, int32_t block) {
  if (l.stagedFn == l.fn && static_cast<uint32_t>(block) < l.stagedBlocks)
    return l.fn->blocks[static_cast<size_t>(block)].insts.size() + l.stagedInsts[static_cast<size_t>(block)].size();
  return BlockInstCountSlow(l, block);
}
// Gives the loads, stores and calls emitted into `block` from its
// instruction `from` on (a BlockInstCount taken before) the alias class.
void SetAliasFrom(Lowerer& l, int32_t block, size_t from, MirAlias alias);
// Moves the staged instructions into their blocks (see Lowerer::stagedFn).
void FlushStagedInsts(Lowerer& l);
// Moves the instructions of the function lowered now, which is finished,
// into exact slices of the module's store.
void SettleFunctionInsts(Lowerer& l);
// The same for every function of the module, once the unit is lowered.
void SettleModuleInsts(Lowerer& l);
// The file and line of a global offset, as LineAtOffset answers them, found
// from the line asked about last (the lowering meets procedures and
// statements in source order); needs the unit's sources.
int32_t LineOfOffset(Lowerer& l, int32_t global, int32_t& line);
// The line the instructions of the current statement carry in the current
// function (0 unknown), worked out once per statement and function; needs
// a function.
int32_t StatementLine(Lowerer& l);
// Gives the instructions of the current statement `line` from now on
// (kMirNoLine for none); a statement lowered inside still carries its own.
void PinStatementLine(Lowerer& l, int32_t line);
// In a list of (node, offset) pairs in ascending node order, such as the
// tree's loop and procedure ends, the offset paired with `node`, 0 when none.
int32_t PairedEndOffset(const std::vector<int32_t>& pairs, int32_t node);
// The offset of the last token of the NEXT or LOOP line that closes FOR
// or DO `loop`, 0 unknown.
int32_t LoopEndOffset(const Lowerer& l, int32_t loop);
// The line of global `offset` when it lies in the current function's file,
// 0 otherwise or unknown.
int32_t LineInFunction(Lowerer& l, int32_t offset);
// The line of the NEXT or LOOP that closes FOR or DO `loop` in the current
// function, 0 unknown; the step of a FOR and the test at LOOP are written
// there, so a debugger stepping through the loop stops on that line.
int32_t LoopEndLine(Lowerer& l, int32_t loop);
// Gives the instructions of the current statement that line from now on,
// when it is known.
void PinLoopEndLine(Lowerer& l, int32_t loop);
inline bool BlockOpen(const Lowerer& l) { return l.fn && l.block >= 0; }
bool CurrentBlockTerminated(Lowerer& l);
// The instruction is read in place and copied once, into its block's list.
MirValue EmitInst(Lowerer& l, const MirInst& inst);
MirValue EmitUnary(Lowerer& l, MirOpcode op, MirType type, MirValue a);
MirValue EmitBinary(Lowerer& l, MirOpcode op, MirType type, MirValue a, MirValue b);
// A field.addr of `base` plus `offset` bytes.
MirValue EmitFieldAddr(Lowerer& l, MirValue base, int64_t offset);
// A call of function `callee` whose `argCount` arguments are the next to
// go into the pool.
MirInst DirectCallInst(Lowerer& l, MirType type, int32_t callee, int32_t argCount);
// A call.rtl of function `callee` with arguments already in the pool.
MirValue EmitCallRtlInst(Lowerer& l, MirType type, int32_t callee, int32_t argStart, int32_t argCount);
void SetTerminator(Lowerer& l, MirTermKind kind, int32_t target, int32_t target2, MirValue value);
// A branch that is source line `line`'s own (0: none), whatever line the
// block's instructions have: the jump back of a loop whose closing line
// writes nothing else.
void EmitBranchOnLine(Lowerer& l, int32_t target, int32_t line);
void EmitBranch(Lowerer& l, int32_t target);
MirValue EmitConst(Lowerer& l, int64_t value, MirType type);
MirValue EmitFloatConst(Lowerer& l, double value, MirType type);
MirValue EmitZeroConst(Lowerer& l, MirType type);
MirValue ToBool(Lowerer& l, MirValue v);
MirValue ConvertValue(Lowerer& l, MirValue v, MirType t, bool srcUnsigned, bool dstUnsigned);
MirValue ConvertValueForTypesSlow(Lowerer& l, MirValue v, MirType t, int32_t srcType, int32_t dstType);
MirValue EmitLoad(Lowerer& l, MirValue address, MirType type, int32_t size);
// Marks a temp of the function lowered now as the address of an element of
// an array of plain values, which loads and stores through it then name:
// of the array variable whose key is `arrayKey` (MirArrayKeyOfGlobal,
// MirArrayKeyOfSlot), or of any array with kElementOfAnyArray.
inline constexpr int64_t kElementOfAnyArray = INT64_MIN;
void NoteElementAddress(Lowerer& l, MirValue address, int64_t arrayKey);
// The array key NoteElementAddress gave `address`, 0 when none: a field's
// address within such an element is given the same.
int64_t ElementAddressKey(const Lowerer& l, MirValue address);
MirValue EmitStore(Lowerer& l, MirValue address, MirValue value);
int32_t NewTempSlot(Lowerer& l, MirType type, int32_t size);
// BinaryResultType of the unit's types, through a small cache of the
// latest answers (the answer depends on the operator and the two types
// alone, and type entries never change).
int32_t LowerBinaryResultType(Lowerer& l, int32_t op, int32_t left, int32_t right);
// Appends a slot to the current function with its alloca in block 0.
int32_t AddSlot(Lowerer& l, const MirSlot& slot);
// Makes the slot maps describe the current function (see
// LowerMemo::slotMapsFn).
void UseSlotMapsSlow(Lowerer& l);
inline void UseSlotMaps(Lowerer& l) {
  if (l.memo.slotMapsFn != l.fn) UseSlotMapsSlow(l);
}
// Ends what the slot maps and the slot cache hold of a function whose
// lowering is finished (nothing looks a slot up in it again).
void ReleaseSlotMaps(Lowerer& l, const MirFunction& fn);
// The constant evaluator's view of the unit.
ConstEvalInput ConstInputOf(const Lowerer& l);
// The scope a node's names are looked up in: its own, else the procedure's
// or the unit's.
int32_t ScopeForNode(const Lowerer& l, int32_t node);
// Whether EvalIntConstNode must find no value for `node` whatever the
// scope: a name that no constant or enum member is called (looked up where
// no 'using' applies), or an operator with such an operand; false when it
// may find one, which it is then asked (lowerexpr.cpp).
bool NoIntConstValue(Lowerer& l, int32_t node);
// In line: asked of both operands of nearly every operator and conversion.
inline int32_t MirTypeBits(uint32_t type) {
  switch (type) {
    case kMirI8: return 8;
    case kMirI16: return 16;
    case kMirI32: case kMirF32: return 32;
    case kMirI64: case kMirF64: case kMirPtr: return 64;
    case kMirI128: case kMirV2i64: return 128;
    default: return 0;
  }
}
int32_t MirTypeByteSize(uint32_t type);
inline bool IsFloatMirType(uint32_t type) { return type == kMirF32 || type == kMirF64; }
inline bool IsIntMirType(uint32_t type) { return (type >= kMirI8 && type <= kMirI64) || type == kMirI128; }
// 64 on every target layout of this build.
inline int32_t PointerBits(const Lowerer& l) { return l.types && l.types->layout.pointerBits == 32 ? 32 : 64; }
inline MirType PointerIntType(const Lowerer& l) { return PointerBits(l) == 32 ? kMirI32 : kMirI64; }

// Types (lowerutil.cpp)
int32_t TypeSizeSlow(const Lowerer& l, int32_t type);
// A size worked out before is read from its memo in line.
inline int32_t TypeSize(const Lowerer& l, int32_t type) {
  const size_t at = static_cast<size_t>(type);
  if (type > 0 && at < l.memo.typeSizeMemo.size() && l.memo.typeSizeMemo[at] >= 0) return l.memo.typeSizeMemo[at];
  return TypeSizeSlow(l, type);
}
// The class word with which C passes a value of the type on the unit's
// target; 0 for a type without a size (lowerabiclass.cpp).
MirAggClass AbiClassOfType(const Lowerer& l, int32_t type);
// The type through const and one by-reference layer.
inline int32_t StripByref(const Lowerer& l, int32_t type) {
  type = TypeUnqualified(*l.types, type);
  if (TypeKindOf(*l.types, type) == kTkByref) type = TypeUnqualified(*l.types, TypeBaseOf(*l.types, type));
  return type;
}
int32_t StringDescriptorSize(const Lowerer& l);
MirOpcode MirBinaryOpcode(uint16_t op, MirType type, bool isUnsigned);
inline bool IsCompareOpcode(uint32_t op) { return op >= kMirOpICmpEq && op <= kMirOpFCmpGe; }
// The builtin-number of a type through const and byref, 0 when not builtin.
int BuiltinOfSlow(const Lowerer& l, int32_t type);
// No type (0, asked for a side without one, as in a conversion to "no
// particular type") is no builtin, told without the call.
inline int BuiltinOf(const Lowerer& l, int32_t type) {
  if (type > 0) {
    if (static_cast<size_t>(type) < l.memo.builtinMemo.size() && l.memo.builtinMemo[static_cast<size_t>(type)] != 0)
      return l.memo.builtinMemo[static_cast<size_t>(type)] - 1;
  } else if (type == 0) {
    return 0;
  }
  return BuiltinOfSlow(l, type);
}
int32_t BuiltinType(int builtin);
// MirTypeOf a type of the unit, asked of nearly every node: the answers are
// kept by type id (+ 1, 0 not asked yet), as type entries never change.
MirType LowerMirTypeSlow(const Lowerer& l, int32_t type);
inline MirType LowerMirType(const Lowerer& l, int32_t type) {
  const size_t at = static_cast<size_t>(type);
  if (type > 0 && at < l.memo.mirTypeMemo.size() && l.memo.mirTypeMemo[at] != 0)
    return static_cast<MirType>(l.memo.mirTypeMemo[at] - 1);
  return LowerMirTypeSlow(l, type);
}
// The predicates below run for nearly every value, so they are inline.
inline bool IsBoolType(const Lowerer& l, int32_t type) { return BuiltinOf(l, type) == kTyBoolean; }
// The byte a boolean constant is stored as: 1 for true, as comparisons
// leave one and as C's bool holds it, although true is -1 as a number.
inline int64_t BooleanByte(int64_t value) { return value != 0 ? 1 : 0; }
inline bool IsUnsignedType(const Lowerer& l, int32_t type) {
  switch (BuiltinOf(l, type)) {
    case kTyUbyte: case kTyUshort: case kTyUlong: case kTyUinteger: case kTyUlongint: case kTyUint128:
    case kTyString: case kTyZstring: case kTyWstring: case kTyUstring: case kTyFixstr: case kTyFixustr:
      return true;
    default:
      return false;
  }
}
// How a small integer of `type` travels in a register as MirType `m`: 2
// zero-extended (boolean and unsigned), 1 sign-extended (signed), when `m`
// is i8 or i16; 0 otherwise. Callers and callees must agree, since the
// callee reads the whole register: a declaration of a procedure defined
// elsewhere (C, or another module) marks its parameters as a definition
// does.
inline uint8_t ParamExtension(const Lowerer& l, int32_t type, MirType m) {
  if (m != kMirI8 && m != kMirI16) return 0;
  return IsBoolType(l, type) || IsUnsignedType(l, type) ? 2 : 1;
}
inline uint8_t ReturnExtension(const Lowerer& l, int32_t type, MirType m) { return ParamExtension(l, type, m); }
// string and ustring
inline bool IsStringType(const Lowerer& l, int32_t type) {
  const int b = BuiltinOf(l, type);
  return b == kTyString || b == kTyUstring;
}
inline bool IsUStringType(const Lowerer& l, int32_t type) { return BuiltinOf(l, type) == kTyUstring; }
// Whether every conversion step would leave the value as it is: it is of
// the wanted form already, and neither side alone is a truth value.
inline bool ConversionKeepsValue(const Lowerer& l, MirValue v, MirType t, int32_t srcType, int32_t dstType) {
  return v.type == t && IsBoolType(l, srcType) == IsBoolType(l, dstType);
}
// A value the conversion keeps (the commonest case) is told inline.
inline MirValue ConvertValueForTypes(Lowerer& l, MirValue v, MirType t, int32_t srcType, int32_t dstType) {
  if (v.kind == kMirValNone || ConversionKeepsValue(l, v, t, srcType, dstType)) return v;
  return ConvertValueForTypesSlow(l, v, t, srcType, dstType);
}

// ---------------------------------------------------------------------------
// Slots, scopes and storage (lowervarinit.cpp)

// Slot of a local variable or parameter in the current function, made on
// first use; -1 when the symbol has no storage in a slot.
int32_t SlotOfLocal(Lowerer& l, int32_t symbol);
// Moves the slot cache on to the current function, its slots made before
// put in again.
void RestartSlotCache(Lowerer& l);
// The entry of the slot cache for a symbol of the current function (see
// LowerMemo::slotCache); null for a symbol outside the symbol table.
inline std::pair<uint32_t, int32_t>* SlotCacheEntry(Lowerer& l, int32_t symbol) {
  if (l.memo.slotCacheFn != l.fn) RestartSlotCache(l);
  const size_t at = static_cast<size_t>(symbol);
  if (at >= l.memo.slotCache.size()) {
    if (at >= l.symbols->symbols.size()) return nullptr;
    l.memo.slotCache.resize(l.symbols->symbols.size() + 64, {0, -1});
  }
  return &l.memo.slotCache[at];
}
// The bits of LowerMemo::storageMemo.
inline constexpr uint8_t kStorageKnown = 1, kStorageModule = 2, kStorageByref = 4;
bool IsModuleStorageSlow(Lowerer& l, int32_t symbol);
// Asked at nearly every variable met: the answer kept by symbol is read in
// line, the first asking out of line.
inline bool IsModuleStorage(Lowerer& l, int32_t symbol) {
  const size_t at = static_cast<size_t>(symbol);
  if (symbol > 0 && at < l.memo.storageMemo.size() && l.memo.storageMemo[at])
    return (l.memo.storageMemo[at] & kStorageModule) != 0;
  return IsModuleStorageSlow(l, symbol);
}
// Global variable of a module-storage symbol, made on first use; -1 none.
int32_t GlobalOfSymbol(Lowerer& l, int32_t symbol);
MirValue SymbolAddress(Lowerer& l, int32_t symbol);
void OpenScope(Lowerer& l, int32_t node);
void CloseScope(Lowerer& l);
void EmitScopeCleanups(Lowerer& l, int32_t depth);
// Emits every cleanup registered above a cleanup-stack height, the latest
// first, whatever scope it belongs to; pops nothing.
void EmitCleanupsAbove(Lowerer& l, int32_t height);
void ZeroStringDescriptor(Lowerer& l, MirValue address);
void LowerVarInit(Lowerer& l, int32_t decl);
// True for an initialiser spelled `any`, which leaves the variable uninitialised.
bool IsAnyInitialiser(Lowerer& l, int32_t node);
// Records nest as deep as a program writes them: a record never holds
// itself (the checks refuse that), so this bound only stops a walk over a
// damaged type table.
inline constexpr int32_t kRecordNestingLimit = 4096;
// The answer of walk() for a record type at a depth, asked once per
// (type, depth) and kept in `memo`.
template <class Walk>
bool MemoizedTypeWalk(std::map<int64_t, bool>& memo, int32_t type, int32_t depth, Walk walk) {
  const int64_t key = (static_cast<int64_t>(type) << 16) | (depth & 0xFFFF);
  if (const auto known = memo.find(key); known != memo.end()) return known->second;
  const bool answer = walk();
  memo[key] = answer;
  return answer;
}
// Whether values of the type need constructors, destructors, copies or
// array services this build does not lower (true when unknown).
bool RecordNeedsObjectCode(Lowerer& l, int32_t type, int32_t depth);
// Whether a record holds dynamic strings, directly or in nested records.
bool RecordHoldsStrings(Lowerer& l, int32_t type, int32_t depth);
// Releases the dynamic strings a plain record holds, nested records too.
void DestroyRecordFields(Lowerer& l, MirValue address, int32_t type, int32_t depth);
// Visits those strings, each by its offset in the record (from `offset`)
// and whether it is a ustring, in the order they are released.
void ForEachRecordString(Lowerer& l, int32_t type, int32_t depth, int64_t offset,
                         const std::function<void(int64_t offset, bool ustring)>& visit);
// Whether a list of the statement's temporaries holds any above `depth`
// (a depth below 0 counts as 0): what the releases below take away.
inline bool TempsAbove(const std::vector<int32_t>& temps, int32_t depth) {
  return static_cast<int32_t>(temps.size()) > (depth < 0 ? 0 : depth);
}
void ReleaseTempStringsSlow(Lowerer& l, int32_t depth);
// Asked at the end of every statement, which mostly made no temporary.
inline void ReleaseTempStrings(Lowerer& l, int32_t depth) {
  if (TempsAbove(l.tempStrings, depth)) ReleaseTempStringsSlow(l, depth);
}
// Hands the statement's narrow and ustring temporaries above `depth` to
// the open scope, which releases them on every way out of it: for what a
// statement's head made that its body still reads. Wide ones stay with
// the statement.
void ScopeTempStrings(Lowerer& l, int32_t depth);
// Emits `body` at the start of block 0, before everything lowered so far
// (lowerentry.cpp).
void EmitAtEntry(Lowerer& l, const std::function<void()>& body);
// Zeroes a slot at the procedure's start, so a cleanup reached past the
// slot's declaration finds it empty.
void ClearSlotAtEntry(Lowerer& l, int32_t slot);
// The same whether or not there are labels; a slot is cleared once.
void ClearSlotOnceAtEntry(Lowerer& l, int32_t slot);
// Empties the string descriptor of a local being declared: at the
// procedure's start when nothing can have stored in it by the time the
// declaration is reached, else where it stands.
void EmptyDeclaredString(Lowerer& l, int32_t slot);

// Whether any node of the unit other than a type name has wide text (a
// wstring type, an escaped literal with a \u escape, a call of a wide
// built-in), ustring text (a ustring, a fixed-length ustring or a uslice
// type) or a slice (a slice type, a slicing call); what asks for such
// text of an expression other than a type name answers no at once when
// the unit has none (lowerwide.cpp).
inline constexpr uint8_t kUnitHasWide = 1;
inline constexpr uint8_t kUnitHasUString = 2;
inline constexpr uint8_t kUnitHasSlice = 4;
inline constexpr uint8_t kUnitTextKindsAll = kUnitHasWide | kUnitHasUString | kUnitHasSlice;
// Scans the nodes not scanned yet.
uint8_t ScanUnitTextKinds(Lowerer& l);
// Whether the scan has nothing to learn at `node`: every kind is found,
// or the node is scanned already.
inline bool TextScanPassed(const Lowerer& l, int32_t node) {
  return l.memo.textKinds == kUnitTextKindsAll || node <= l.memo.textScanNodes;
}
// Whether the scan's step reads the type of a node: one other than a type
// name, of a type other than the one the step read last.
inline bool TextScanReadsType(uint16_t kind, int32_t type, int32_t lastType) {
  return type > 0 && kind != N_TYPEREF && type != lastType;
}
// The scan's step for `node` of `kind` and `type`, for a sweep over every
// node in order from the first that reads the nodes anyway: nodes at or
// before the place are scanned already. `lastType` is the sweep's, 0 at
// its start.
void NoteTextKindsOfNodeSlow(Lowerer& l, int32_t node, uint16_t kind, int32_t type, int32_t& lastType);
inline void NoteTextKindsOfNode(Lowerer& l, int32_t node, uint16_t kind, int32_t type, int32_t& lastType) {
  if (TextScanPassed(l, node)) return;
  // Most nodes bring no new type and are no literal or call: they add
  // nothing.
  if (!TextScanReadsType(kind, type, lastType) && kind != N_STRING_LIT && kind != N_CALL) return;
  NoteTextKindsOfNodeSlow(l, node, kind, type, lastType);
}
inline uint8_t UnitTextKinds(Lowerer& l) {
  return TextScanPassed(l, NodeCount(*l.tree)) ? l.memo.textKinds : ScanUnitTextKinds(l);
}

// ---------------------------------------------------------------------------
// Expressions (lowerexpr.cpp)

MirValue LowerExpr(Lowerer& l, int32_t node);
MirValue LowerCondition(Lowerer& l, int32_t node);
// i8, i16 or i32 when the node reads one character through a zstring or
// wstring pointer (*p, p[i]); void otherwise.
MirType CharPointerElementType(Lowerer& l, int32_t node);
// A number, a boolean or an enum value (builtins past the string kinds
// count as well): what stands for one character code where a character of
// a string pointer meets it.
bool IsScalarValueExpr(Lowerer& l, int32_t node);
MirValue LowerAddressSlow(Lowerer& l, int32_t node);
// A variable or parameter named bare (outside WITH blocks, whose object
// may be one), the commonest address, is told inline.
inline MirValue LowerAddress(Lowerer& l, int32_t node) {
  if (l.withNodes.empty() && KindOf(l, node) == N_IDENT) {
    const int32_t symbol = NodeSymbol(*l.info, node);
    const Symbol* s = SymbolOf(l, symbol);
    if (IsVariableSymbol(s)) return SymbolAddress(l, symbol);
  }
  return LowerAddressSlow(l, node);
}
// The expression inside parentheses (nearly every node has none: inline).
int32_t UnaliasParens(const Lowerer& l, int32_t node);
inline int32_t UnaliasNode(const Lowerer& l, int32_t node) {
  return KindOf(l, node) == N_PAREN ? UnaliasParens(l, node) : node;
}
// Whether `node` holds no text of the kUnitHas* `kinds` because the unit
// holds none: the first test of the text predicates, told without looking
// at the expression. A type name itself is always asked about in full.
inline bool LacksUnitText(Lowerer& l, int32_t node, uint8_t kinds) {
  return !(UnitTextKinds(l) & kinds) && KindOf(l, UnaliasNode(l, node)) != N_TYPEREF;
}
bool LowerArgcArgvName(Lowerer& l, int32_t node, MirValue& out);

// ---------------------------------------------------------------------------
// Assignment (lowerassign.cpp)

void LowerAssignment(Lowerer& l, int32_t target, int32_t value);
bool LowerOpAssign(Lowerer& l, int32_t target, int32_t value, uint16_t op);
// The binary operator of a compound assignment's token (+= gives +), 0 for
// the word operators and ^=.
uint16_t BinaryOperatorOf(uint16_t op);
// FUNCTION += value and the like inside the function: the operator works on
// the result so far (numbers, pointers and strings).
bool LowerResultOpAssign(Lowerer& l, int32_t value, uint16_t op);

// ---------------------------------------------------------------------------
// Procedures and results (lower.cpp, lowerprocret.cpp)

// Error-location tracking (option kLowerTrackErrorPlace): the runtime's
// current module and procedure names are set on entry and the caller's
// restored before every `ret`. The names are those of the file `node`
// stands in, or of `file` when it is 0 or more: a unit's body starts where
// its first text does, which may be the interface of a module it imports.
// With statement lines tracked (kLowerTrackLines) the caller's line and
// file are given back the same way, so a signal taken after the call
// returns (in the rest of the caller's statement, or in the C code that
// called a handler) is not reported at this procedure's last statement.
struct ErrorPlace {
  bool on = false;
  MirValue previousModule, previousFunction;
  bool lines = false;
  MirValue callerLine, callerFile;
};
ErrorPlace BeginErrorPlace(Lowerer& l, int32_t node, const std::string& funcName, int32_t file = -1);
// The namespaces and type procedure `symbol` belongs to, outermost first,
// in capitals and each followed by a dot ("GEO.", "BOX(OF INTEGER)."); ""
// for one at the top of its unit. __FUNCTION__ and the error reports put
// it before the procedure's name.
std::string ProcOwnerPath(Lowerer& l, int32_t symbol);
// What the runtime's reports call the procedure being lowered ("" in a
// unit's main code, whose reports name the module alone).
std::string ReportPlaceName(Lowerer& l);
void EndErrorPlace(Lowerer& l, const ErrorPlace& place);

void LowerDeclarations(Lowerer& l, int32_t node);
void LowerProcedure(Lowerer& l, int32_t proc);
void LowerModuleBody(Lowerer& l, int32_t root, bool programEntry, const std::string& moduleName);
bool HasExecutableStatements(Lowerer& l, int32_t root);
bool IsExecutableNode(Lowerer& l, int32_t node);
MirValue LoadResultSlot(Lowerer& l);
bool LowerStringReturn(Lowerer& l, int32_t value);
// The final `ret` of a function body, by the function-result state.
void EmitFinalReturn(Lowerer& l);
// Gives every block still without terminator a `br` to the next block, or
// the function's zero value as `ret` for the last one.
void RepairTerminators(Lowerer& l);
// RepairTerminators for a function that is finished, whose instructions
// then settle into the module's store (SettleFunctionInsts).
void RepairBlocks(Lowerer& l);

// ---------------------------------------------------------------------------
// Statements (lower.cpp, lowerctl.cpp)

void LowerStatementList(Lowerer& l, int32_t stmt);
void LowerStatement(Lowerer& l, int32_t stmt);
void LowerBody(Lowerer& l, int32_t node);
void LowerMarkedList(Lowerer& l, int32_t node);
void LowerIf(Lowerer& l, int32_t stmt);
void LowerDo(Lowerer& l, int32_t stmt);
void LowerSelect(Lowerer& l, int32_t stmt);
// The switch form of a SELECT CASE whose subject (in `slot`) is an integer
// and whose cases are all integer constants; false, with nothing emitted,
// when the test chain must be used (lowerselect.cpp). Every case body, and
// the CASE ELSE body, ends with a branch to `join`; no block is left current.
bool LowerSelectSwitch(Lowerer& l, int32_t stmt, int32_t slot, int32_t selType, int32_t join);
void LowerFor(Lowerer& l, int32_t stmt);
// The loop context of EXIT and CONTINUE: exit and continue blocks and the
// scope depth at the loop's entry.
void PushLoop(Lowerer& l, int32_t exit, int32_t cont, int32_t keyword);
void PopLoop(Lowerer& l);
bool LowerExitContinue(Lowerer& l, int32_t stmt, bool isExit);
void LowerEnd(Lowerer& l, int32_t stmt);
void ResetLabels(Lowerer& l);
// Whether the unit has a label anywhere; without one, no body needs its
// labels declared.
bool UnitHasLabels(Lowerer& l);
// Registers the labels of a body before its statements are lowered, so a
// GOTO may jump forward.
void DeclareLabels(Lowerer& l, int32_t node, int32_t level);
// Whether a label stands somewhere inside the statement (not the label itself).
bool HoldsLabel(const Lowerer& l, int32_t stmt);
// The label table's index of a label name (-1 none) and its block, made
// on first use.
int32_t LabelIndexOf(const Lowerer& l, int32_t name);
int32_t LabelBlockOf(Lowerer& l, int32_t index);
void LowerLabel(Lowerer& l, int32_t stmt);
void LowerGoto(Lowerer& l, int32_t stmt);

// ---------------------------------------------------------------------------
// Runtime calls and strings (lowerstr.cpp)


// (kind, payload) word pairs, one per argument.
using RtlArgList = InlineWords<16>;
MirValue EmitRtlCall(Lowerer& l, uint32_t id, const RtlArgList& args);
// A PRINT or WRITE procedure `proc` whose first argument is `channel`
// (loweronerror.cpp). Those procedures return nothing and leave a failure
// (a file number not open, a file not open for output, a failed write) in
// ERR alone, so with error checking on and a channel other than the
// console, ERR is cleared before the call and its number after it goes to
// EmitErrorCheck; an output that passed puts the earlier ERR back.
void EmitChannelOutput(Lowerer& l, uint32_t proc, const RtlArgList& args, MirValue channel);
// The module's function of a runtime procedure, declared on first use.
int32_t RtlCallee(Lowerer& l, uint32_t id);
// (Each pair is appended with one test of the list's room.)
inline void PushValueArg(RtlArgList& list, MirValue v) {
  const int32_t words[2] = {v.kind, v.payload};
  list.Append(words, 2);
}
inline void PushConstArg(RtlArgList& list, int32_t value) {
  const int32_t words[2] = {kMirValInt, value};
  list.Append(words, 2);
}
// The same words appended straight to the module's argument pool.
inline void PushValueArg(std::vector<int32_t>& pool, MirValue v) {
  pool.push_back(v.kind);
  pool.push_back(v.payload);
}
inline void PushConstArg(std::vector<int32_t>& pool, int32_t value) {
  pool.push_back(kMirValInt);
  pool.push_back(value);
}
// A descriptor's address and -1, in line as the other pushes are.
inline void PushArg(RtlArgList& list, MirValue v) {
  const int32_t words[4] = {v.kind, v.payload, kMirValInt, -1};
  list.Append(words, 4);
}
void PushIntArg(Lowerer& l, RtlArgList& list, int64_t value);
void PushLiteralArg(RtlArgList& list, int32_t global, int32_t length);
std::string StringLiteralText(Lowerer& l, int32_t node, bool keepNul);
// Sets widenSourceBytes for one lowering when `on`, restoring it after.
struct WidenSourceBytes {
  WidenSourceBytes(Lowerer& l, bool on) : l_(l), saved_(l.widenSourceBytes) {
    if (on) l.widenSourceBytes = 1;
  }
  ~WidenSourceBytes() { l_.widenSourceBytes = saved_; }
  WidenSourceBytes(const WidenSourceBytes&) = delete;
  WidenSourceBytes& operator=(const WidenSourceBytes&) = delete;

 private:
  Lowerer& l_;
  uint8_t saved_;
};
// True when the node's text is known while compiling (ConstStringText).
bool IsConstantStringText(Lowerer& l, int32_t node);
MirValue StringLiteralGlobal(Lowerer& l, std::string_view text);
MirValue LowerStringLiteral(Lowerer& l, int32_t node);
// The operand nodes of a concatenation chain.
using OperandList = InlineWords<16>;
// Appends the operands of a concatenation chain in source order.
void CollectConcatOperands(Lowerer& l, int32_t node, OperandList& list);
bool IsStringConcatExpr(Lowerer& l, int32_t node);
bool PushStringArg(Lowerer& l, RtlArgList& list, int32_t node);
// dest &= value through the runtime's concatenating store (size word -1 for
// a dynamic string).
bool ConcatAssignTo(Lowerer& l, MirValue dest, int64_t sizeWord, int32_t value);
// dest &= a & b & ... of the string variable `destNode` (its descriptor at
// `dest`) as one append of each operand in turn, with no temporary of the
// whole chain, where that gives what appending the chain gives: no
// operand after the first reads the variable, calls a procedure or can
// raise an error. -1 when it does not (nothing emitted), 0 when an append
// failed, else 1.
int32_t AppendOperandsTo(Lowerer& l, MirValue dest, int32_t destNode, int32_t value);
// The argument of `value` when it is a call of the built-in chr with one
// numeric argument in a unit of narrow text alone; 0 otherwise.
int32_t OneChrArgument(Lowerer& l, int32_t value);
// Appends chr(arg) to the string descriptor at `dest`, the argument
// evaluated once.
bool AppendOneChr(Lowerer& l, MirValue dest, int32_t arg);
// The text of a constant string expression (literals, their concatenations
// and string constants), appended to `out`.
bool ConstStringText(Lowerer& l, int32_t node, std::string& out, int32_t depth);
// The decimal text of a double as C's "%.16g" lays it out, computed exactly
// from its bits so that it does not depend on the host.
std::string DoubleToDecimalText(double v);
// The initialiser expression of the constant a name resolves to; 0 when
// the name is no constant declared with one.
int32_t ConstantInitializer(Lowerer& l, int32_t node);
std::string FloatBitsToDecimal(uint64_t bits, int fractionBits, int exponentBits, int digits);
// -1 not a string, 0 dynamic, 1 zstring (and zstring * N), 2 wstring forms,
// 3 fixed-length string, 4 fixed-length ustring; `length` the N of the
// buffer forms (N - 1 for kind 4).
int32_t StringKindOfTypeSlow(const Lowerer& l, int32_t type, int32_t& length);
// Asked of nearly every value: a kind already worked out is read inline.
inline int32_t StringKindOfType(const Lowerer& l, int32_t type, int32_t& length) {
  const size_t at = static_cast<size_t>(type);
  if (type > 0 && at < l.memo.stringKindMemo.size() && l.memo.stringKindMemo[at].first != 0) {
    length = l.memo.stringKindMemo[at].second;
    return l.memo.stringKindMemo[at].first - 2;
  }
  return StringKindOfTypeSlow(l, type, length);
}
// A buffer type: zstring * N, wstring * N, string * N or ustring * N.
bool IsFixedStringType(const Lowerer& l, int32_t type);
// The address of a temporary holding what a call of a function returning
// a fixed-length string gave (its buffer type in `bufferType`, when asked);
// false for any other node.
bool LowerFixedStringCallAddress(Lowerer& l, int32_t node, MirValue& out, int32_t* bufferType = nullptr);
// N with the runtime's fixed-length mark (the top bit of the pointer-sized integer).
int64_t FixedLengthSize(const Lowerer& l, int64_t n);
// The size word of a string argument of that kind and length.
int64_t StringSizeWord(const Lowerer& l, int32_t kind, int32_t length);
// Stores a narrow string value into a buffer or descriptor at `address`
// whose size word is given.
bool StoreStringToBuffer(Lowerer& l, MirValue address, int64_t sizeWord, int32_t value);
// Stores `value` (0: none) into the fixed-length string buffer of `type` at
// `address`; with `init` the buffer holds nothing yet and is cleared first.
// -1 when the type is no such buffer, 0 when the store failed, else 1.
int32_t StoreFixedString(Lowerer& l, MirValue address, int32_t type, int32_t value, bool init);
bool LowerStringValue(Lowerer& l, int32_t node, MirValue& out);
// Whether a node (unaliased) is a string variable or parameter named bare
// in a unit without slices, UTF-16 or wide text: what stands for its own
// descriptor, as every test of PushStringArg and LowerStringValue would
// find after asking about all the other forms.
bool IsPlainStringVariable(Lowerer& l, int32_t node);
bool AssignStringToAddress(Lowerer& l, MirValue dest, int32_t destNode, int32_t src);
// Empties a declared string's slot (EmptyDeclaredString) and initialises
// it from the initialiser (0: none).
bool InitStringSlot(Lowerer& l, int32_t slot, int32_t init);
// Initialises an already cleared descriptor from the initialiser.
bool InitStringDescriptor(Lowerer& l, MirValue dest, int32_t init);
int32_t NewStringTemp(Lowerer& l);
MirValue LowerStringCompare(Lowerer& l, int32_t node, uint16_t op, int32_t left, int32_t right);
bool LowerPrint(Lowerer& l, int32_t stmt);
// The decimal text of a number, boolean, enumeration or pointer as a
// temporary string descriptor (lowerbuiltincall.cpp).
bool LowerNumberToString(Lowerer& l, int32_t node, MirValue& out);
// len, sizeof, str, chr and iif; false when the call is not one of them.
bool LowerBuiltinCall(Lowerer& l, int32_t call, MirType wanted, MirValue& out);
bool LowerIntrinsicStatement(Lowerer& l, int32_t stmt);

// ---------------------------------------------------------------------------
// Calls (lowercall.cpp)

MirValue LowerCallValue(Lowerer& l, int32_t call, MirType wanted);
MirValue LowerCallToProc(Lowerer& l, int32_t callee, int32_t symbol, int32_t firstArg, int32_t argCount,
                         MirType wanted, bool raw);
bool TryLowerDirectCall(Lowerer& l, int32_t node, MirType wanted, MirValue& out);
// The procedure type a call goes through when its callee is a value (a
// variable, parameter or field holding a procedure pointer, or a call that
// returns one); 0 when the callee is a procedure.
int32_t IndirectCallType(Lowerer& l, int32_t callee, int32_t symbol);
// The result type of a call node that goes through a procedure pointer; 0
// for a SUB or a call of a procedure.
int32_t IndirectCallResult(Lowerer& l, int32_t call);
// A call through the procedure pointer `callee` of procedure type
// `procType`, with its arguments passed as to a procedure of that type.
MirValue LowerIndirectCall(Lowerer& l, int32_t callee, int32_t procType, int32_t firstArg, int32_t argCount,
                           MirType wanted, bool raw = false);
// The "$vxa.procsig." declaration whose signature the calls through
// pointers of the procedure type use (once per type); -1 for another type.
int32_t ProcSignatureFunction(Lowerer& l, int32_t procType);
// Declares (once) the MIR function of a procedure symbol; -1 when it can't.
int32_t DeclareCallee(Lowerer& l, int32_t symbol);
// Declares the MIR function of a procedure under its link name.
int32_t DeclareProcFunction(Lowerer& l, int32_t symbol, int32_t proc, int32_t name);
std::string ProcLinkName(Lowerer& l, int32_t procNode, int32_t symbol);
// The symbol a parameter node's name gives in the scope of its procedure
// (symbol `proc`), as LookupInScopeAs answers; what the procedure's lowering
// found is read again.
int32_t ParamSymbolIn(Lowerer& l, int32_t proc, int32_t scope, int32_t param, int32_t name);
// Records the parameters the lowering of procedure `proc` found: (node,
// symbol) pairs in `found`, looked up in `scope`.
void NoteParamSymbols(Lowerer& l, int32_t proc, int32_t scope, const std::vector<std::pair<int32_t, int32_t>>& found);
// The interned link name of a procedure (ProcLinkName), 0 when it has none;
// made once per procedure symbol and declaration node.
int32_t ProcLinkNameId(Lowerer& l, int32_t procNode, int32_t symbol);
void LowerCallStatement(Lowerer& l, int32_t stmt);

// ---------------------------------------------------------------------------
// Dynamic arrays and array descriptors (lowerdesc.cpp)

// The ERASE statement's keyword (the lexer keeps it among the statement keywords).
inline constexpr uint16_t kKeywordErase = 141;

int32_t DescriptorSize(const Lowerer& l, int32_t rank);
void InitArrayDescriptor(Lowerer& l, MirValue descriptor, int32_t type);
bool BuildFixedArrayDescriptor(Lowerer& l, MirValue address, int32_t type, MirValue& out);
int64_t FixedArrayElementCount(const Lowerer& l, int32_t type);
MirValue LoadDataPointer(Lowerer& l, MirValue descriptor);
MirValue LoadDimField(Lowerer& l, MirValue descriptor, int32_t dim, int32_t field, MirType type);
// The storage (the first element in memory, null when empty) and the byte
// size of all elements, whatever the rank.
MirValue LoadStoragePointer(Lowerer& l, MirValue descriptor);
MirValue LoadStorageSize(Lowerer& l, MirValue descriptor, MirType type);
bool EmitRedimCall(Lowerer& l, MirValue descriptor, int32_t element, int32_t n, const std::vector<MirValue>& bounds,
                   bool preserve);
bool LowerRedimBounds(Lowerer& l, MirValue descriptor, int32_t type, int32_t item, bool preserve);
// DIM of a dynamic array: the empty state, then the declared bounds; the
// slot to free at scope exit (-1 none).
bool LowerDynArrayDecl(Lowerer& l, int32_t item, int32_t symbol, int32_t& cleanupSlot);
bool LowerRedimStatement(Lowerer& l, int32_t stmt);
bool LowerEraseStatement(Lowerer& l, int32_t stmt);
void EmitArrayErase(Lowerer& l, MirValue descriptor, int32_t type);
// The runtime procedure that erases a dynamic array of `type`
// (kRtlArrayEraseObj for elements with object code).
uint32_t ArrayEraseRtl(Lowerer& l, int32_t type);
void EraseLocalDynArray(Lowerer& l, int32_t slot);
// Enters a local dynamic array in the scope cleanups (lowervarinit.cpp).
void RegisterArrayCleanup(Lowerer& l, int32_t slot);
// Ends module variable `g` of `type`, declared by the body being lowered,
// when that body's scope closes (the program's) or at program exit (a
// module unit's start-up procedure) (lowervarinit.cpp).
void EndGlobalWithBody(Lowerer& l, int32_t g, int32_t type);
// Whether a call-shaped node indexes an array variable or parameter.
bool IsArrayElementCall(Lowerer& l, int32_t call);
// Whether a callee of this kind (N_IDENT or N_MEMBER) naming this symbol
// names an array's storage: a variable (by name, or through its namespace
// or type), a parameter by name, or a field.
bool NamesArrayStorage(const Symbol* s, uint16_t calleeKind);
// The descriptor address passed for an array parameter: a dynamic array's
// own, or a temporary one over a fixed-size array.
MirValue LowerArrayArgument(Lowerer& l, int32_t arg, bool& refused);
MirValue LowerDynArrayElementAddress(Lowerer& l, int32_t call, int32_t base, int32_t type);
MirValue EmitDescriptorBound(Lowerer& l, MirValue descriptor, int64_t a, bool upper);
// The (line, file name, variable name) arguments of a failed-check call at
// a node; `base` names the variable.
void PushCheckPlace(Lowerer& l, RtlArgList& args, int32_t node, int32_t base);
// A failed check returns where the runtime resumes: the code jumps there;
// a null answer goes on.
void EmitCheckJump(Lowerer& l, MirValue answer);
bool LowerBoundBuiltin(Lowerer& l, int32_t call, bool upper, MirValue& out);

// Dynamic arrays that functions return (lowerarrresult.cpp): the function
// fills a descriptor its caller passes as the hidden first parameter.
// A nomove object result comes the same way (ObjectResultInCallerMemory).
bool ResultInCallerMemory(Lowerer& l, int32_t result, bool byref, int32_t proc);
// A call of a procedure whose result is a dynamic array; `type` its type.
bool IsArrayFunctionCall(Lowerer& l, int32_t node, int32_t& type);
// The caller's descriptor for such a result (a slot of the current function).
MirValue NewArrayResultTemp(Lowerer& l, int32_t type);
// The trailing arguments of a rest parameter of type `paramType` (the
// `count` children from `first` on) gathered into a temporary array with
// bounds 0 to count - 1, erased at the statement's end.
MirValue GatherRestArguments(Lowerer& l, int32_t paramType, int32_t first, int32_t count);
// What a call `call` that filled the descriptor `temp` gives: the
// descriptor, now a temporary of the statement of type `type`; nothing when
// the call was not emitted.
MirValue TakeArrayResult(Lowerer& l, MirValue call, MirValue temp, int32_t type);
// For such a call: true, and the call's temporary descriptor in `out`
// (erased at the statement's end unless relocated).
bool LowerArrayCallAddress(Lowerer& l, int32_t node, MirValue& out);
// The result of the call `call` relocated into the valid array at `dest`;
// false when the node is no such call or its result is not this
// statement's temporary.
bool RelocateArrayCallResult(Lowerer& l, MirValue dest, int32_t destType, int32_t call);
// a = f( ): f's result relocated into a; false when not that form.
bool AssignArrayCallResult(Lowerer& l, int32_t target, int32_t source);
// The caller's result pointer of a function with a result in caller memory.
MirValue LoadResultVariable(Lowerer& l);
// RETURN value or FUNCTION = value stored into the caller's memory.
bool AssignResultVariable(Lowerer& l, int32_t value, bool fromReturn);

}  // namespace vexa
