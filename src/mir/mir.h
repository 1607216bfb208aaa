// The compiler's mid-level IR: one MirModule per compiled unit, made of
// functions with numbered temps, stack slots and basic blocks, plus module
// globals (string constants, data tables, pointer tables, variables) and the
// shared pools they index. Records refer to one another by index into the
// owning list; link fields and direct name maps hold index + 1 so 0 means
// none; look-ups answer -1 for absent. Lists only grow (appends keep indexes
// valid); only the removal pass renumbers functions and globals, and passes
// delete an instruction by setting its opcode to 0 and compacting the list.
//
// A module has no global state behind it: each unit may build and rewrite its
// own module on its own thread.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace vexa {

struct MirFunction;
struct StringInterner;
struct TypeTable;

// ---------------------------------------------------------------------------
// Enumerations

enum MirType : uint8_t {
  kMirVoid = 0,
  kMirI8 = 1,  // also booleans
  kMirI16 = 2,
  kMirI32 = 3,
  kMirI64 = 4,
  kMirF32 = 5,
  kMirF64 = 6,
  kMirPtr = 7,
  kMirAgg = 8,  // held in memory; its byte size travels beside it
  // 9..17 and 19 appear only where the ABI pass rewrote a signature or call.
  kMirF32x1 = 9,
  kMirF32x2 = 10,
  kMirF32x3 = 11,
  kMirF32x4 = 12,
  kMirF64x1 = 13,
  kMirF64x2 = 14,
  kMirF64x3 = 15,
  kMirF64x4 = 16,
  kMirI64x2 = 17,
  kMirI128 = 18,
  kMirV2i64 = 19,
};
inline constexpr uint32_t kMirTypeCount = 20;

// How an aggregate parameter or return value is passed; 0 = no class.
// Bit 31 clear (x86-64): bits 0-1 first eightbyte class, bits 2-3 second
// (1 integer, 2 floating point; low four bits == 3: memory), bits 4+ the
// alignment. Bit 31 set (arm64): bits 0-2 homogeneous float element count,
// bit 3 doubles, bits 4-30 the alignment.
using MirAggClass = uint32_t;
inline constexpr MirAggClass kMirAggArm64 = 0x80000000u;

// MirValue kinds.
enum MirValueKind : uint8_t {
  kMirValNone = 0,     // no operand; payload 0
  kMirValTemp = 1,     // payload: temp number (1 or more)
  kMirValInt = 2,      // payload: the signed 32-bit value
  kMirValUnused3 = 3,  // never made by any producer
  kMirValSlot = 4,     // address of a slot of the current function; payload: slot index
  kMirValParam = 5,    // parameter of the current function; payload: parameter index
  kMirValGlobal = 6,   // address of a module global; payload: global index
  kMirValUndef = 7,    // undefined value; payload 0
  kMirValBlock = 8,    // address of a block of the current function; payload: block index
};

enum MirOpcode : uint16_t {
  kMirOpNone = 0,  // removed by a pass
  kMirOpConst = 1,
  kMirOpAlloca = 2,
  kMirOpLoad = 3,
  kMirOpFieldAddr = 4,
  kMirOpPtrAdd = 5,
  kMirOpStore = 6,
  kMirOpAdd = 7,
  kMirOpSub = 8,
  kMirOpMul = 9,
  kMirOpSDiv = 10,
  kMirOpUDiv = 11,
  kMirOpFDiv = 12,
  kMirOpSRem = 13,
  kMirOpURem = 14,
  kMirOpNeg = 15,
  kMirOpAnd = 16,
  kMirOpOr = 17,
  kMirOpXor = 18,
  kMirOpNot = 19,
  kMirOpShl = 20,
  kMirOpLShr = 21,
  kMirOpAShr = 22,
  kMirOpICmpEq = 23,
  kMirOpICmpNe = 24,
  kMirOpICmpSlt = 25,
  kMirOpICmpSgt = 26,
  kMirOpICmpSle = 27,
  kMirOpICmpSge = 28,
  kMirOpICmpUlt = 29,
  kMirOpICmpUgt = 30,
  kMirOpICmpUle = 31,
  kMirOpICmpUge = 32,
  kMirOpFCmpEq = 33,
  kMirOpFCmpNe = 34,
  kMirOpFCmpLt = 35,
  kMirOpFCmpGt = 36,
  kMirOpFCmpLe = 37,
  kMirOpFCmpGe = 38,
  kMirOpTrunc = 39,
  kMirOpSExt = 40,
  kMirOpZExt = 41,
  kMirOpFPTrunc = 42,
  kMirOpFPExt = 43,
  kMirOpFPToSI = 44,
  kMirOpFPToUI = 45,
  kMirOpSIToFP = 46,
  kMirOpNearbyInt = 47,
  kMirOpUIToFP = 48,
  kMirOpFloor = 49,
  kMirOpSqrt = 50,
  kMirOpSin = 51,
  kMirOpCos = 52,
  kMirOpTan = 53,
  kMirOpASin = 54,
  kMirOpACos = 55,
  kMirOpATan = 56,
  kMirOpLog = 57,
  kMirOpExp = 58,
  kMirOpFAbs = 59,
  kMirOpIAbs = 60,
  kMirOpBitcast = 61,
  kMirOpCall = 62,      // callee: function index
  kMirOpCallInd = 63,   // through address a; callee: signature function index + 1, 0 unknown
  kMirOpFuncAddr = 64,  // callee: function index
  kMirOpCallRtl = 65,   // callee: index of the declared runtime function
  kMirOpVaStart = 66,
  kMirOpVaArg = 67,
  kMirOpVaEnd = 68,
  kMirOpVaCopy = 69,
};
inline constexpr uint32_t kMirOpcodeCount = 70;  // 0..69

// One row per opcode, in opcode order: its text, its operand count (-1: the
// call's arguments in the argument pool) and whether it defines a temp when
// its result type is not void.
struct MirOpcodeRow {
  const char* text;
  int8_t operands;
  uint8_t result;
};
extern const MirOpcodeRow kMirOpcodeRows[kMirOpcodeCount];

enum MirTermKind : uint8_t {
  kMirTermNone = 0,
  kMirTermRet = 1,          // termValue (none when nothing is returned), termValue2
  kMirTermBr = 2,           // target; termValue2 the jump's own line when jumpOnLine is set
  kMirTermCondBr = 3,       // termValue, target (non-zero), target2
  kMirTermUnreachable = 4,  //
  kMirTermIndirectBr = 5,   // termValue, caseTargets
  kMirTermSwitch = 6,       // termValue, target2 (default), caseValues, caseTargets
};

// Pointer word kinds of pointer tables and variable initialisers.
enum MirPtrKind : int32_t {
  kMirPtrNull = 0,          // value 0
  kMirPtrGlobal = 1,        // value: global index
  kMirPtrSymbol = 2,        // value: interned symbol name
  kMirPtrGlobalOffset = 3,  // value: global index; offset: bytes added
};

// ---------------------------------------------------------------------------
// Records

// plain layout
struct MirValue {
  uint8_t kind = kMirValNone;
  MirType type = kMirVoid;
  int32_t payload = 0;
};

inline MirValue MirNoValue() { return MirValue{}; }
inline MirValue MirTempValue(int32_t temp, MirType type) { return MirValue{kMirValTemp, type, temp}; }
inline MirValue MirIntValue(int32_t value, MirType type) { return MirValue{kMirValInt, type, value}; }
inline MirValue MirSlotValue(int32_t slot) { return MirValue{kMirValSlot, kMirPtr, slot}; }
inline MirValue MirParamValue(int32_t index, MirType type) { return MirValue{kMirValParam, type, index}; }
inline MirValue MirGlobalValue(int32_t global) { return MirValue{kMirValGlobal, kMirPtr, global}; }
inline MirValue MirUndefValue(MirType type) { return MirValue{kMirValUndef, type, 0}; }
inline MirValue MirBlockValue(int32_t block) { return MirValue{kMirValBlock, kMirPtr, block}; }

// What a load, store or runtime call may touch, as far as LLVM is told:
// anything (the default), a string descriptor's own fields, or memory that
// holds no such field (a string's text bytes; a runtime call handed a
// private copy of the descriptor). Two accesses of the last two classes
// never alias, which lets LLVM keep a descriptor's fields in registers
// across the bytes an append stores. The array classes do the same for a
// dynamic array's descriptor fields and the elements of an array of plain
// values (numbers, pointers), which hold no descriptor, so that element
// stores leave the data pointer and strides in registers. The last class
// is that element storage when the array is one variable's own: distinct
// array variables never share their elements (a whole array is never
// assigned or swapped, and a moved one is left empty), so the elements of
// two of them never alias, and a loop over one that stores into another
// needs no run-time overlap check. Such an access's `immHigh` names the
// variable by its descriptor's storage (MirArrayKeyOfGlobal); accesses
// through a parameter, a field or a pointer keep the plain element class.
enum MirAlias : uint8_t {
  kMirAliasAny = 0,
  kMirAliasStringFields = 1,
  kMirAliasNotStringFields = 2,
  kMirAliasArrayFields = 3,
  kMirAliasNotArrayFields = 4,
  kMirAliasArrayVariableElements = 5,
  // The frame chain: the thread's chain top and a frame's record on it.
  // Only the runtime reads them, behind calls, when an error ends frames;
  // no access to them is ever dead or redundant, so optimised code writes
  // them as volatile and the optimiser spends no time looking for stores
  // that would kill them.
  kMirAliasFrameChain = 6,
};

// The `immHigh` of a kMirAliasArrayVariableElements access: a global's
// index plus 1, or minus (a local's slot plus 1) for a descriptor in the
// function's own frame.
inline int64_t MirArrayKeyOfGlobal(int32_t global) { return int64_t{global} + 1; }
inline int64_t MirArrayKeyOfSlot(int32_t slot) { return -(int64_t{slot} + 1); }

// plain layout
struct MirInst {
  MirOpcode op = kMirOpNone;
  MirType type = kMirVoid;  // result type
  MirAlias alias = kMirAliasAny;  // loads, stores and calls only
  int32_t result = 0;       // result temp; 0 when none
  MirValue a;
  MirValue b;
  int32_t callee = 0;  // call, call.rtl, func.addr: function index; call.ind: index + 1 (0 none)
  int32_t line = 0;    // source line of the producing statement, 0 unknown, kMirNoLine none
  // A call has no immediate and nothing else has arguments, so the two
  // share their room, which keeps the record at 48 bytes (a large unit
  // holds millions of them at once): each field is read only for the
  // opcodes it names. Only an i128 constant has a high word and only a
  // float constant a float value, so those two share theirs as well.
  union {
    struct {
      int64_t imm = 0;      // integer constant (low word), alloca slot, agg load size, field.addr offset
      int64_t immHigh = 0;  // high word of a 128-bit constant; the array key of an access (MirAlias)
    };
    struct {
      int64_t : 64;
      double fimm;  // float constant
    };
    struct {
      int32_t argStart;  // in arguments: pool words 2*(argStart+i) and +1
      int32_t argCount;
      // call, call.ind of a variadic callee: 1 + the first of the
      // descriptors in `tailArgs` of the arguments past the callee's
      // parameters, one each; 0 when the tail is not described (its
      // arguments then take C's default promotions, which suits scalars
      // only).
      int32_t tailStart;
    };
  };
};
static_assert(sizeof(MirInst) == 48, "MirInst grew: a large unit's MIR grows with it");

// The `imm` of an add: flags that promise the optimiser the add does not
// wrap as a signed or as an unsigned number (poison if it does); 0 by
// default. A pass that changes what an add computes drops them.
constexpr int64_t kMirAddNoSignedWrap = 1;
constexpr int64_t kMirAddNoUnsignedWrap = 2;

// An instruction with its opcode, result type, result temp and operands;
// every other field 0.
inline MirInst MirMakeInst(MirOpcode op, MirType type, int32_t result, MirValue a = {}, MirValue b = {}) {
  MirInst in;
  in.op = op;
  in.type = type;
  in.result = result;
  in.a = a;
  in.b = b;
  return in;
}

// Room for the instruction lists of a module's blocks, taken from the system
// in large chunks and handed out in exact slices, so that lowering does not
// make one allocation per block; nothing is given back before the whole
// store goes with its module.
struct MirInstStoreFree {
  void operator()(MirInst* chunk) const noexcept;
};
struct MirArenaChunkFree {
  void operator()(char* chunk) const noexcept;
};
// plain layout
struct MirInstStore {
  std::vector<std::unique_ptr<MirInst, MirInstStoreFree>> chunks;
  MirInst* next = nullptr;  // the free room of the newest chunk
  size_t left = 0;          // instructions free at `next`
};

// Room for `count` instructions (at least 1), valid while the store lives.
MirInst* TakeMirInstRoom(MirInstStore& store, size_t count);

// Room for a module's functions and the lists of their slots, blocks and
// parameters, taken from the system in chunks and handed out by bumping a
// pointer, so that a new function costs no allocation of its own; nothing is
// given back to the system before the whole arena goes with its module.
// plain layout
struct MirArena {
  std::vector<std::unique_ptr<char, MirArenaChunkFree>> chunks;
  char* next = nullptr;  // the free room of the newest chunk
  size_t left = 0;       // bytes free at `next`
  // Room a list left when it grew, by size, each a chain through its first
  // word: the next list of that size takes it. A function's blocks grow
  // from 8 to 16 to 32 and beyond, and the room they leave suits the next
  // function's as it grows the same way.
  struct FreedRoom {
    size_t bytes = 0;
    void* first = nullptr;
  };
  std::vector<FreedRoom> freed;
};

// Finished functions packed into bytes (about a fifth of their size), for a
// lowering that keeps its input's syntax tree to the end
// (kLowerPackFinished): one record per function, in chunks that go as they
// are unpacked. A record holds the function's index, its slots, and block
// by block the block's name, terminator and switch words, the instruction
// count and the instructions, each a varint opcode, its result type, a byte
// telling which other fields are not 0 (the result temp and line as
// differences from the instruction before), and those fields. A packed
// function has no slot and no block until it is unpacked.
struct MirPackedChunkFree {
  void operator()(uint8_t* chunk) const noexcept;
};
// plain layout
struct MirPackedInsts {
  std::vector<std::unique_ptr<uint8_t, MirPackedChunkFree>> chunks;
  std::vector<size_t> used;   // bytes of records in each chunk
  size_t room = 0;            // bytes of the newest chunk
};

// Room from a new chunk: the newest one has too little left.
void* TakeMirArenaRoomSlow(MirArena& arena, size_t bytes);
// Room of exactly `bytes` (already rounded) a list gave back; null if none.
void* TakeFreedMirArenaRoom(MirArena& arena, size_t bytes);
// Gives back room a list no longer uses, for a later list of its size.
void GiveBackMirArenaRoom(MirArena& arena, void* room, size_t bytes);

// `bytes` of room aligned for any MIR record, valid while the arena lives.
inline void* TakeMirArenaRoom(MirArena& arena, size_t bytes) {
  bytes = (bytes + 15) & ~size_t{15};
  if (!arena.freed.empty())
    if (void* room = TakeFreedMirArenaRoom(arena, bytes)) return room;
  if (bytes > arena.left) return TakeMirArenaRoomSlow(arena, bytes);
  char* room = arena.next;
  arena.next += bytes;
  arena.left -= bytes;
  return room;
}

// The allocator of a function's lists: from its module's arena when it has
// one (lists the module made), from the heap otherwise (lists made on their
// own, and every copy). Room a list leaves in the arena when it grows goes
// to the next list of its size; the arena drops it all at once.
template <typename T>
struct MirArenaAllocator {
  using value_type = T;
  using propagate_on_container_move_assignment = std::true_type;
  using propagate_on_container_swap = std::true_type;
  using is_always_equal = std::false_type;

  MirArena* arena = nullptr;

  MirArenaAllocator() = default;
  explicit MirArenaAllocator(MirArena* from) : arena(from) {}
  template <typename U>
  MirArenaAllocator(const MirArenaAllocator<U>& other) : arena(other.arena) {}

  T* allocate(size_t count) {
    if (arena) return static_cast<T*>(TakeMirArenaRoom(*arena, count * sizeof(T)));
    return std::allocator<T>().allocate(count);
  }
  void deallocate(T* room, size_t count) {
    if (!arena) std::allocator<T>().deallocate(room, count);
    else GiveBackMirArenaRoom(*arena, room, count * sizeof(T));
  }
  // A copy may outlive the module it was copied from.
  MirArenaAllocator select_on_container_copy_construction() const { return MirArenaAllocator(); }
  template <typename U>
  bool operator==(const MirArenaAllocator<U>& other) const {
    return arena == other.arena;
  }
};

template <typename T>
using MirList = std::vector<T, MirArenaAllocator<T>>;

// The module's arena behind a pointer, so that the allocators' pointers to
// it stay good when the module moves. A move-assignment swaps the arenas:
// the one left behind goes with the moved-from module, after the functions
// it held have gone.
struct MirArenaHolder {
  std::unique_ptr<MirArena> arena;
  MirArenaHolder() = default;
  MirArenaHolder(MirArenaHolder&& other) noexcept = default;
  MirArenaHolder& operator=(MirArenaHolder&& other) noexcept {
    arena.swap(other.arena);
    return *this;
  }
};

// A function lies in its module's arena: dropping it runs its destructor
// only.
struct MirFunctionDrop {
  void operator()(MirFunction* fn) const noexcept;
};

// A block's instructions: a vector of MirInst in what it offers, whose
// storage is either its own (from the heap) or a slice of the module's
// MirInstStore. A list grown past the room of its slice moves to storage of
// its own; a copy always has storage of its own, so only a move carries a
// slice, which must then stay within the module that holds the store.
class MirInstList {
 public:
  MirInstList() = default;
  MirInstList(std::initializer_list<MirInst> insts) { assign(insts.begin(), insts.end()); }
  MirInstList(const MirInstList& other) { assign(other.begin(), other.end()); }
  MirInstList(MirInstList&& other) noexcept
      : data_(other.data_), size_(other.size_), room_(other.room_), borrowed_(other.borrowed_) {
    other.Forget();
  }
  MirInstList& operator=(const MirInstList& other) {
    if (this != &other) assign(other.begin(), other.end());
    return *this;
  }
  MirInstList& operator=(MirInstList&& other) noexcept {
    if (this != &other) {
      Release();
      data_ = other.data_;
      size_ = other.size_;
      room_ = other.room_;
      borrowed_ = other.borrowed_;
      other.Forget();
    }
    return *this;
  }
  MirInstList& operator=(std::initializer_list<MirInst> insts) {
    assign(insts.begin(), insts.end());
    return *this;
  }
  ~MirInstList() { Release(); }

  MirInst* data() { return data_; }
  const MirInst* data() const { return data_; }
  size_t size() const { return size_; }
  size_t capacity() const { return room_; }
  bool empty() const { return size_ == 0; }
  MirInst* begin() { return data_; }
  MirInst* end() { return data_ + size_; }
  const MirInst* begin() const { return data_; }
  const MirInst* end() const { return data_ + size_; }
  MirInst& operator[](size_t i) { return data_[i]; }
  const MirInst& operator[](size_t i) const { return data_[i]; }
  MirInst& front() { return data_[0]; }
  const MirInst& front() const { return data_[0]; }
  MirInst& back() { return data_[size_ - 1]; }
  const MirInst& back() const { return data_[size_ - 1]; }

  void push_back(const MirInst& inst) {
    if (size_ == room_) {
      // `inst` may be one of the list's own, which growing moves.
      const MirInst copy = inst;
      Grow(size_ + 1);
      data_[size_++] = copy;
      return;
    }
    data_[size_++] = inst;
  }
  void reserve(size_t count) {
    if (count > room_) Move(count);
  }
  void clear() { size_ = 0; }
  // `first`..`last` must not lie within this list.
  template <std::contiguous_iterator It>
  MirInst* insert(const MirInst* at, It first, It last) {
    return InsertRange(at, std::to_address(first), static_cast<size_t>(last - first));
  }
  MirInst* insert(const MirInst* at, const MirInst& inst) {
    const MirInst copy = inst;
    return InsertRange(at, &copy, 1);
  }
  MirInst* erase(const MirInst* first, const MirInst* last);
  MirInst* erase(const MirInst* at) { return erase(at, at + 1); }
  template <std::contiguous_iterator It>
  void assign(It first, It last) {
    AssignRange(std::to_address(first), static_cast<size_t>(last - first));
  }
  void swap(MirInstList& other) noexcept {
    MirInstList held = std::move(other);
    other = std::move(*this);
    *this = std::move(held);
  }

 private:
  friend void FillMirInstList(MirInstList& list, MirInstStore& store, const MirInst* insts, size_t count);
  friend void SettleMirInstList(MirInstList& list, MirInstStore& store);

  void Forget() {
    data_ = nullptr;
    size_ = 0;
    room_ = 0;
    borrowed_ = 0;
  }
  void Release() noexcept {
    // Most lists hold a slice of the store, and many blocks have none.
    if (!borrowed_ && data_) std::free(data_);
    Forget();
  }
  // Room for at least `want`, doubling as appends would.
  void Grow(size_t want);
  // Storage of its own for exactly `room` instructions (at least the size).
  void Move(size_t room);
  MirInst* InsertRange(const MirInst* at, const MirInst* insts, size_t count);
  void AssignRange(const MirInst* insts, size_t count);

  MirInst* data_ = nullptr;
  uint32_t size_ = 0;
  uint32_t room_ : 31 = 0;
  uint32_t borrowed_ : 1 = 0;  // the storage is a slice of a MirInstStore
};

// Appends `count` instructions to the list. An empty list without room for
// them takes an exact slice of the store instead of an allocation.
void FillMirInstList(MirInstList& list, MirInstStore& store, const MirInst* insts, size_t count);
// Moves a list with storage of its own into an exact slice of the store and
// frees that storage: for a block whose instructions will not change again,
// it drops the room grown by doubling and the heap's own overhead.
void SettleMirInstList(MirInstList& list, MirInstStore& store);

// Stops the compile: a list of a block could not grow.
[[noreturn]] void MirListOutOfMemory();

// A switch's values or targets: a vector of T (a plain number) in what it
// offers, in one pointer, since nearly every block has neither and a
// block's record should stay small (a large unit holds millions at once):
// the counts lie in the list's own room, ahead of its words.
template <typename T>
class MirWordList {
 public:
  MirWordList() = default;
  MirWordList(std::initializer_list<T> words) { Assign(words.begin(), words.size()); }
  MirWordList(const MirWordList& other) { Assign(other.data(), other.size()); }
  MirWordList(MirWordList&& other) noexcept : room_(other.room_) { other.room_ = nullptr; }
  MirWordList& operator=(const MirWordList& other) {
    if (this != &other) Assign(other.data(), other.size());
    return *this;
  }
  MirWordList& operator=(MirWordList&& other) noexcept {
    if (this != &other) {
      std::free(room_);
      room_ = other.room_;
      other.room_ = nullptr;
    }
    return *this;
  }
  MirWordList& operator=(std::initializer_list<T> words) {
    Assign(words.begin(), words.size());
    return *this;
  }
  ~MirWordList() {
    // Nearly every block has no switch: no call for it.
    if (room_) std::free(room_);
  }

  T* data() { return room_ ? Words() : nullptr; }
  const T* data() const { return room_ ? Words() : nullptr; }
  size_t size() const { return room_ ? Counts().size : 0; }
  bool empty() const { return size() == 0; }
  T* begin() { return data(); }
  T* end() { return data() + size(); }
  const T* begin() const { return data(); }
  const T* end() const { return data() + size(); }
  T& operator[](size_t i) { return Words()[i]; }
  const T& operator[](size_t i) const { return Words()[i]; }
  T& back() { return Words()[size() - 1]; }
  const T& back() const { return Words()[size() - 1]; }
  void push_back(T word) {
    const size_t n = size(), room = Room();
    if (n == room) Reserve(room < 8 ? 8 : 2 * room);
    Words()[n] = word;
    Counts().size = static_cast<uint32_t>(n + 1);
  }
  void reserve(size_t count) {
    if (count > Room()) Reserve(count);
  }
  void clear() {
    if (room_) Counts().size = 0;
  }

 private:
  static_assert(std::is_trivially_copyable_v<T>);
  struct CountWords {
    uint32_t size;
    uint32_t room;
  };
  // The words start past the counts, aligned for T.
  static constexpr size_t kWordsAt = sizeof(CountWords) > alignof(T) ? sizeof(CountWords) : alignof(T);
  CountWords& Counts() const { return *static_cast<CountWords*>(room_); }
  T* Words() const { return reinterpret_cast<T*>(static_cast<char*>(room_) + kWordsAt); }
  size_t Room() const { return room_ ? Counts().room : 0; }
  void Reserve(size_t room) {
    const size_t n = size();
    void* p = room < (size_t{1} << 31) ? std::realloc(room_, kWordsAt + room * sizeof(T)) : nullptr;
    if (!p) MirListOutOfMemory();
    room_ = p;
    Counts() = CountWords{static_cast<uint32_t>(n), static_cast<uint32_t>(room)};
  }
  void Assign(const T* words, size_t count) {
    clear();
    reserve(count);
    if (count != 0) std::memcpy(static_cast<void*>(Words()), words, count * sizeof(T));
    if (room_) Counts().size = static_cast<uint32_t>(count);
  }

  void* room_ = nullptr;
};

// plain layout
struct MirBlock {
  int32_t name = 0;  // interned; 0 prints as "bb" + index
  MirTermKind termKind = kMirTermNone;
  // A br that belongs to a source line of its own, termValue2's payload (a
  // loop's closing line, which writes nothing else): debug information
  // gives the jump that line, so a debugger stops there; the block's
  // instructions keep theirs.
  uint8_t jumpOnLine = 0;
  MirValue termValue;
  MirValue termValue2;
  int32_t target = 0;
  int32_t target2 = 0;
  MirInstList insts;
  MirWordList<int32_t> caseTargets;
  MirWordList<int64_t> caseValues;
};
static_assert(sizeof(MirBlock) == 64, "MirBlock grew: a large unit's MIR grows with it");

// plain layout
struct MirSlot {
  int32_t name = 0;  // variable name, or "$tmp" + slot number
  MirType type = kMirVoid;
  int32_t langType = 0;
  int32_t size = 0;
  int32_t symbol = 0;  // 0 for temporary slots
};

// Non-zero 32-bit keys to 32-bit values, open addressing with linear
// probing; at most half full. Each slot is a key and its value side by
// side, so a map is one allocation and a probe reads one cache line.
// plain layout
struct IntMap {
  std::vector<int32_t> cells;  // key (0 = empty), value; 0 slots or a power of two >= 16
  int32_t count = 0;
};

// One parameter of a function: its facts side by side, so a function's
// parameters are one list (one allocation) rather than a list per fact.
// The line of an instruction that belongs to no line of the source (a
// procedure's entry code, storing its parameters), so a debugger neither
// stops on it nor counts it to a line of the program.
inline constexpr int32_t kMirNoLine = -1;

// plain layout
struct MirParam {
  MirType type = kMirVoid;
  MirType origType = kMirVoid;
  uint8_t flags = 0;  // 0 from lowering; the ABI pass rewrites them
  uint8_t ext = 0;    // 0 none, 1 sign-extend, 2 zero-extend
  int32_t size = 0;   // agg parameters, else 0
  MirAggClass cls = 0;
  int32_t source = 0;        // ABI pass: the parameter split or rewritten from
  int32_t sourceOffset = 0;  // ABI pass: byte offset within it (0 or 8)
};

// The source lines of a block statement (a FOR, an IF, a SCOPE ...) of a
// function: a variable declared in its scope, or in a scope inside it that
// has no lines of its own, exists only there, and the debugger shows it
// only while the function stands on them. plain layout
struct MirBlockLines {
  int32_t scope = 0;  // the statement's block scope
  int32_t firstLine = 0;
  int32_t lastLine = 0;
};

// The words first, then the bytes, then the lists, so the record has no
// holes. plain layout
struct MirFunction {
  int32_t name = 0;  // mangled or runtime name
  int32_t retSize = 0;  // of an agg return value
  MirAggClass retClass = 0;
  int32_t dbgFile = 0;
  int32_t dbgLine = 0;
  int32_t dbgSymbol = 0;
  int32_t dbgEndLine = 0;  // the line of the procedure's END, which its returns carry; 0 unknown
  int32_t paramCount = 0;        // the length of `params`
  int32_t tempCount = 1;         // the next temp number
  int32_t structorPriority = 0;
  int32_t prevByName = 0;  // link to the previous function of the same name
  MirType retType = kMirVoid;
  MirType retType2 = kMirVoid;  // second return part (ABI pass)
  uint8_t retExt = 0;           // 0 none, 1 sign-extend, 2 zero-extend
  uint8_t isCtor = 0;            // runs at module start-up
  uint8_t isInternal = 0;
  uint8_t isHidden = 0;
  uint8_t isDllExport = 0;
  uint8_t isDtor = 0;  // runs at module shutdown
  uint8_t isLinkOnce = 0;
  uint8_t isDefinition = 0;
  uint8_t hasSret = 0;
  uint8_t isVariadic = 0;
  uint8_t callConv = 0;  // 0 default, 1 stdcall, 2 pascal
  // Calls setjmp with every slot kept in memory, so that code after its
  // second return reads what the body last stored: it may be optimised.
  uint8_t setjmpSafe = 0;
  // Faults come back to that setjmp as signals (-e), which may land
  // between any two instructions: every access to memory stays where the
  // body put it and every call stays a call, so that the memory is up to
  // date wherever a fault lands.
  uint8_t ordersMemory = 0;
  MirList<MirSlot> slots;
  MirList<MirBlock> blocks;  // block 0 is the entry
  MirList<MirParam> params;
  MirList<MirBlockLines> blockLines;  // in the order the statements end
};

// One global: a string constant, data table, pointer table or variable, told
// by its flags. plain layout
struct MirGlobal {
  int32_t name = 0;
  std::string text;  // a string constant's literal text
  uint8_t isString = 0;
  uint8_t isWide = 0;
  uint8_t isUtf16 = 0;
  uint8_t isData = 0;
  int32_t dataStart = 0;
  int32_t dataCount = 0;
  uint8_t isPtrTable = 0;
  int32_t ptrStart = 0;
  int32_t ptrCount = 0;
  uint8_t isImage = 0;
  int32_t unitStart = 0;
  int32_t unitCount = 0;
  uint8_t isExtern = 0;
  uint8_t isDllImport = 0;
  uint8_t isInternal = 0;
  uint8_t isHidden = 0;
  uint8_t isCommon = 0;
  uint8_t isLinkOnce = 0;
  // One copy per thread; 2: of the program's own image, which the code of
  // an executable reaches without a call (initial-exec).
  uint8_t isThreadLocal = 0;
  uint8_t isVar = 0;
  MirType varType = kMirVoid;
  int32_t langType = 0;
  int32_t size = 0;
  int64_t intInit = 0;
  double floatInit = 0;
  int32_t addrInit = -1;  // global index whose address initialises it; -1 none
  int64_t addrOffset = 0;
  int32_t symInit = 0;  // interned symbol name; 0 none
  std::string bytesInit;
  uint8_t hasInit = 0;
  int32_t prevByName = 0;
  int32_t symbol = 0;
};

// plain layout
struct MirModule {
  uint8_t abiLowered = 0;   // set by the ABI pass; the IR writer needs it
  uint8_t overAligned = 0;  // set by the unit driver
  // Faults become runtime errors (-e): a store through null is kept, and
  // code past a fault never runs.
  uint8_t faultsCaught = 0;
  // Where the functions and their lists lie; before `functions`, so that
  // it goes after them.
  MirArenaHolder arena;
  std::vector<std::unique_ptr<MirFunction, MirFunctionDrop>> functions;  // an entry may be empty
  std::vector<MirGlobal> globals;
  std::vector<int32_t> dataKeys;
  std::vector<int32_t> dataTargets;  // global index, -1 none
  std::vector<int32_t> ptrKinds;
  std::vector<int32_t> ptrValues;
  std::vector<int32_t> ptrOffsets;
  std::vector<int32_t> codeUnits;
  std::vector<int32_t> argPool;  // two words per argument: kind, payload
  // kMirTailWords words per described variadic-tail argument (MirTailArg).
  std::vector<int32_t> tailArgs;
  // Direct maps, indexed by key, entries index + 1 (0 absent).
  std::vector<int32_t> strByText;      // interned text -> narrow string constant
  std::vector<int32_t> globalByName;   // name -> latest global
  std::vector<int32_t> fnByName;       // name -> latest function
  std::vector<int32_t> fnFirstByName;  // name -> first function
  std::vector<int32_t> procSigFns;     // procedure type id -> "$vxa.procsig." declaration
  // Where the lowering puts its blocks' instruction lists (see MirInstList).
  MirInstStore instStore;
  // Functions that wait packed for UnpackMirModule.
  MirPackedInsts packed;
};

// What a call passes in one position of a variadic tail, where the callee's
// signature says nothing: the value's type, and for an aggregate its size
// and class word. The ABI pass rewrites a described tail as it rewrites
// parameters, so afterwards `flags` holds the same bits as a parameter's `flags`
// (a piece of an aggregate, a byval copy, a pointer to a copy).
struct MirTailArg {
  MirType type = kMirVoid;
  int32_t size = 0;
  MirAggClass cls = 0;
  uint8_t flags = 0;
};
inline constexpr size_t kMirTailWords = 4;

// ---------------------------------------------------------------------------
// Building (mir_build.cpp)

void InitMirModule(MirModule& module);
void FreeMirModule(MirModule& module);
// A new declaration (tempCount 1, every flag 0) appended to `functions`; it
// becomes the name's latest function. The pointer stays valid until the
// function is freed (later appends do not move it).
MirFunction* NewMirFunction(MirModule& module, int32_t name, MirType retType);
int32_t FindMirFunction(const MirModule& module, int32_t name);
int32_t FindFirstMirFunction(const MirModule& module, int32_t name);
// An index outside `globals` is an internal error that stops the compile.
MirGlobal& MirGlobalAt(MirModule& module, int32_t index);
// In line, as every parameter of every procedure and callee adds one.
inline void AddMirParam(MirFunction& fn, MirType type, int32_t size, MirAggClass cls, uint8_t flag, uint8_t ext) {
  // Room for the usual few parameters at once rather than growing one
  // element at a time.
  if (fn.params.capacity() == 0) fn.params.reserve(4);
  MirParam p;
  p.type = type;
  p.origType = type;
  p.size = size;
  p.cls = cls;
  p.flags = flag;
  p.ext = ext;
  // The ABI pass fills the source and its offset.
  fn.params.push_back(p);
  fn.paramCount = static_cast<int32_t>(fn.params.size());
}
void FreeMirFunction(MirFunction& fn);

void MirAppendInst(MirInstList& insts, const MirInst& inst);
// Packs the slots and blocks of function `index` into the module's packed
// store and empties its lists; block b's instructions are its own list
// followed by `tails[b]` when b < tailCount (the caller clears those). A
// function without slots and blocks leaves no record.
void PackMirFunction(MirModule& module, int32_t index, const std::vector<MirInst>* tails, size_t tailCount);
// Puts every packed function's slots and blocks back, each instruction list
// an exact slice of the store, freeing the packed chunks as it passes them.
// A packed function that gained a slot or a block since is an internal
// error that stops the compile.
void UnpackMirModule(MirModule& module);
// Appends the descriptors of a call's tail; the value for `tailStart`.
int32_t AddMirTailArgs(MirModule& module, std::span<const MirTailArg> args);
// Descriptor `i` of the call's tail (0 = its first argument past the
// callee's parameters); false when the call has none there.
bool MirTailArgAt(const MirModule& module, const MirInst& call, int32_t i, MirTailArg& out);
// Appends a slot, the list doubling from at least 8 entries, so appends
// stay amortised constant whatever the library's own growth policy; in
// line, as every local and temporary of the lowering adds one.
inline void MirAppendSlot(MirList<MirSlot>& slots, const MirSlot& slot) {
  if (slots.size() == slots.capacity()) slots.reserve(slots.capacity() < 8 ? 8 : slots.capacity() * 2);
  slots.push_back(slot);
}
void InitMirBlock(MirBlock& block);
void FreeMirBlock(MirBlock& block);
void CopyMirBlock(MirBlock& to, const MirBlock& from);

// Direct map write for key k: extends with zeros, stores index + 1 and
// returns the entry it replaced.
int32_t NameMapPut(std::vector<int32_t>& map, int32_t key, int32_t index);
// The stored entry (index + 1), 0 when the key is negative or past the map.
int32_t NameMapGet(const std::vector<int32_t>& map, int32_t key);

// String constants; each returns a global index.
int32_t AddStringLiteral(MirModule& module, std::string_view text, StringInterner& interner);
int32_t AddWideStringLiteral(MirModule& module, std::string_view text, std::span<const int32_t> units,
                             StringInterner& interner);
int32_t AddWideStringFromText(MirModule& module, std::string_view text, StringInterner& interner);
// The UTF-8 text as a constant of UTF-16 units, whatever the target's wchar_t.
int32_t AddUtf16StringFromText(MirModule& module, std::string_view text, StringInterner& interner);

// Data tables, pointer tables and variables.
int32_t AddDataGlobal(MirModule& module, StringInterner& interner);
void AddDataEntry(MirModule& module, int32_t global, int32_t key, int32_t target);
int32_t GetPtrTable(MirModule& module, int32_t name);
int32_t FindPtrTable(const MirModule& module, int32_t name);
int32_t GetGlobalVar(MirModule& module, int32_t name, MirType type, int32_t langType, int32_t size);
int32_t FindGlobalVar(const MirModule& module, int32_t name);
// Pointer words of a pointer table or a variable initialiser (kinds 0..3).
void AddPtrNull(MirModule& module, int32_t global, int32_t offset);
void AddPtrGlobal(MirModule& module, int32_t global, int32_t target, int32_t offset);
void AddPtrSymbol(MirModule& module, int32_t global, int32_t name, int32_t offset);
void AddPtrGlobalOffset(MirModule& module, int32_t global, int32_t target, int32_t offset);

// -1 when absent (a stored -1 reads the same).
inline uint32_t IntMapHash(int32_t key) { return static_cast<uint32_t>(key) * 2654435761u; }
inline int32_t IntMapGet(const IntMap& map, int32_t key) {
  if (map.cells.empty()) return -1;
  const uint32_t mask = static_cast<uint32_t>(map.cells.size() / 2) - 1;
  uint32_t h = IntMapHash(key);
  for (;;) {
    const uint32_t i = h & mask;
    const int32_t k = map.cells[2 * static_cast<size_t>(i)];
    if (k == 0) return -1;
    if (k == key) return map.cells[2 * static_cast<size_t>(i) + 1];
    h = i + 1;
  }
}
// Doubles the room and puts the entries in again.
void IntMapGrow(IntMap& map);
// In line, as the lowering puts every slot it adds; growing is out of line.
inline void IntMapPut(IntMap& map, int32_t key, int32_t value) {
  if (key == 0) return;  // 0 marks an empty slot and cannot be stored
  if (map.cells.size() / 2 < 2 * static_cast<size_t>(map.count) + 2) IntMapGrow(map);
  const uint32_t mask = static_cast<uint32_t>(map.cells.size() / 2) - 1;
  uint32_t h = IntMapHash(key);
  for (;;) {
    const size_t at = 2 * static_cast<size_t>(h & mask);
    if (map.cells[at] == key) {
      map.cells[at + 1] = value;
      return;
    }
    if (map.cells[at] == 0) {
      map.cells[at] = key;
      map.cells[at + 1] = value;
      ++map.count;
      return;
    }
    h = static_cast<uint32_t>(at / 2) + 1;
  }
}
void IntMapClear(IntMap& map);

MirType MirTypeOf(int32_t langType, const TypeTable& types);
const char* MirTypeName(uint32_t type);        // "?" for values above 19
const char* MirOpcodeName(uint32_t op);        // "?" for 0 and values above 69
int32_t MirOperandCount(uint32_t op);          // 0 outside 3..69
bool MirOpcodeHasResult(uint32_t op);          // false outside 1..67

// Rewrites wide constants passed to the runtime's "vx_UStr" procedures into
// UTF-16 constants (targets whose wide character is not 2 bytes).
void PromoteUStrLiterals(MirModule& module, StringInterner& interner);
// counts[t] = uses of temp t, for t in 0..tempCount.
void CountTempUses(const MirModule& module, const MirFunction& fn, std::vector<int32_t>& counts);

// ---------------------------------------------------------------------------
// Text form (mir_text.cpp)

std::string PrintMir(const MirModule& module, const StringInterner& interner);
// `fn` gives slot names; either pointer may be null.
std::string MirValueText(const MirValue& value, const StringInterner& interner, const MirModule* module,
                         const MirFunction* fn);
std::string MirBlockName(const MirFunction& fn, int32_t block, const StringInterner& interner);
std::string MirAggClassText(MirAggClass cls);
// The decimal text of a 128-bit value, two's complement when `isSigned`.
std::string Int128Text(int64_t high, int64_t low, bool isSigned = true);
// The text of a name id; an id the interner never issued prints as "?" and
// the number rather than reading outside the interner.
std::string MirNameText(const StringInterner& interner, int32_t id);

// ---------------------------------------------------------------------------
// Verifier (mir_verify.cpp)

// plain layout
struct MirVerifyResult {
  int32_t faultCount = 0;
  std::string report;  // one "  location: message\n" line per fault
};

MirVerifyResult VerifyMir(const MirModule& module, const StringInterner& interner, bool checkReachability);
// One fault when `value` is a temp not yet flagged in `defined` (instIndex
// -1: a terminator's value, located at the block).
void VerifyTempUse(MirVerifyResult& result, const std::string& blockLocation, int32_t instIndex, MirOpcode op,
                   const MirValue& value, const std::vector<uint8_t>& defined);
std::string MirFaultLocation(const std::string& blockLocation, int32_t instIndex, MirOpcode op);

// ---------------------------------------------------------------------------
// Passes (mir_passes.cpp)

// Narrows integer compares and trunc trees, folds conversions of constants
// and removes dead side-effect-free instructions.
void NarrowIntWidths(MirModule& module);
// Drops the instructions with opcode 0 from every block; returns how many.
int32_t CompactBlocks(MirFunction& fn);
// Removes unreachable functions and globals, renumbers every reference and
// rebuilds the name maps; adds the removed counts to the two counters.
void PruneMirModule(MirModule& module, StringInterner& interner, int32_t& removedFunctions,
                    int32_t& removedGlobals);
// Takes the frame-chain record out of every function no error can leave
// (one that raises none for a caller's handler and calls only procedures
// of the module that raise none), unless faults are caught as signals.
void DropUnreadFrameRecords(MirModule& module);

// ---------------------------------------------------------------------------
// Verifier self-test (mir_selftest.cpp)

// The verdict lines and the summary of the verifier's self-test; contains
// "all as expected" only when every verdict was right.
std::string RunMirVerifySelfTest(StringInterner& interner);

}  // namespace vexa
