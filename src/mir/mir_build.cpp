// Creating, filling and querying MIR records; the opcode table; the module's
// string pools; the UTF-16 promotion pass.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>
#include <type_traits>

#include "src/base/fatal.h"
#include "src/base/interner.h"
#include "src/base/text.h"
#include "src/base/types.h"
#include "src/mir/mir.h"

namespace vexa {

// One row per opcode, in opcode order.
const MirOpcodeRow kMirOpcodeRows[kMirOpcodeCount] = {
    {"?", 0, 0},            // 0 removed
    {"const", 0, 1},        // 1
    {"alloca", 0, 1},       // 2
    {"load", 1, 1},         // 3
    {"field.addr", 1, 1},   // 4
    {"ptr.add", 2, 1},      // 5
    {"store", 2, 0},        // 6
    {"add", 2, 1},          // 7
    {"sub", 2, 1},          // 8
    {"mul", 2, 1},          // 9
    {"sdiv", 2, 1},         // 10
    {"udiv", 2, 1},         // 11
    {"fdiv", 2, 1},         // 12
    {"srem", 2, 1},         // 13
    {"urem", 2, 1},         // 14
    {"neg", 1, 1},          // 15
    {"and", 2, 1},          // 16
    {"or", 2, 1},           // 17
    {"xor", 2, 1},          // 18
    {"not", 1, 1},          // 19
    {"shl", 2, 1},          // 20
    {"lshr", 2, 1},         // 21
    {"ashr", 2, 1},         // 22
    {"icmp.eq", 2, 1},      // 23
    {"icmp.ne", 2, 1},      // 24
    {"icmp.slt", 2, 1},     // 25
    {"icmp.sgt", 2, 1},     // 26
    {"icmp.sle", 2, 1},     // 27
    {"icmp.sge", 2, 1},     // 28
    {"icmp.ult", 2, 1},     // 29
    {"icmp.ugt", 2, 1},     // 30
    {"icmp.ule", 2, 1},     // 31
    {"icmp.uge", 2, 1},     // 32
    {"fcmp.eq", 2, 1},      // 33
    {"fcmp.ne", 2, 1},      // 34
    {"fcmp.lt", 2, 1},      // 35
    {"fcmp.gt", 2, 1},      // 36
    {"fcmp.le", 2, 1},      // 37
    {"fcmp.ge", 2, 1},      // 38
    {"trunc", 1, 1},        // 39
    {"sext", 1, 1},         // 40
    {"zext", 1, 1},         // 41
    {"fptrunc", 1, 1},      // 42
    {"fpext", 1, 1},        // 43
    {"fptosi", 1, 1},       // 44
    {"fptoui", 1, 1},       // 45
    {"sitofp", 1, 1},       // 46
    {"nearbyint", 1, 1},    // 47
    {"uitofp", 1, 1},       // 48
    {"floor", 1, 1},        // 49
    {"sqrt", 1, 1},         // 50
    {"sin", 1, 1},          // 51
    {"cos", 1, 1},          // 52
    {"tan", 1, 1},          // 53
    {"asin", 1, 1},         // 54
    {"acos", 1, 1},         // 55
    {"atan", 1, 1},         // 56
    {"log", 1, 1},          // 57
    {"exp", 1, 1},          // 58
    {"fabs", 1, 1},         // 59
    {"iabs", 1, 1},         // 60
    {"bitcast", 1, 1},      // 61
    {"call", -1, 1},        // 62
    {"call.ind", -1, 1},    // 63
    {"func.addr", 0, 1},    // 64
    {"call.rtl", -1, 1},    // 65
    {"va.start", 2, 0},     // 66
    {"va.arg", 1, 1},       // 67
    {"va.end", 1, 0},       // 68
    {"va.copy", 2, 0},      // 69
};

namespace {

// Pool positions, counts and indices are stored as int32_t throughout the module, so container
// sizes are narrowed here.
int32_t Size32(size_t n) { return static_cast<int32_t>(n); }

// Appends a global, names it `prefix` + its index when a prefix is given, and
// records it as the name's latest global.
int32_t AppendGlobal(MirModule& m, MirGlobal g, const char* prefix, StringInterner* interner) {
  int32_t index = Size32(m.globals.size());
  // The number is the position among all globals, not among those with the same prefix: a string
  // added when five globals exist becomes "$str5". Callers that pass no prefix set g.name
  // themselves and may pass a null interner, which is read only here.
  if (prefix) g.name = InternName(*interner, std::string(prefix) + std::to_string(index));
  // The name's previous entry comes back as index + 1, or 0 when there was none, and so links this
  // global to the older one of the same name. This must come before the push below, which moves g
  // away.
  g.prevByName = NameMapPut(m.globalByName, g.name, index);
  m.globals.push_back(std::move(g));
  return index;
}

// The latest global of the name whose sort flag (member) is set.
int32_t FindGlobalOfSort(const MirModule& m, int32_t name, uint8_t MirGlobal::*flag) {
  // Links hold index + 1, so an absent entry turns into -1 and ends the walk. If globals 2 and 7
  // share a name, the map holds 8, global 7 holds 3 and global 2 holds 0, and the walk visits 7,
  // then 2, then stops. One name can thus belong to a variable and a pointer table at once, told
  // apart by the flag.
  int32_t at = NameMapGet(m.globalByName, name) - 1;
  while (at >= 0 && at < Size32(m.globals.size())) {
    const MirGlobal& g = m.globals[static_cast<size_t>(at)];
    if (g.*flag) return at;
    at = g.prevByName - 1;
  }
  return -1;
}

// Word k of a table lies at ptrStart + k in all three pools, so they must grow together. A table
// is known only by its start and count, and the start is set when the table is created, so its
// words must be added before another table gets any. MirGlobalAt comes first so that a bad index
// stops before the pools are touched.
void AddPtrWord(MirModule& m, int32_t global, int32_t kind, int32_t value, int32_t offset) {
  MirGlobal& g = MirGlobalAt(m, global);
  m.ptrKinds.push_back(kind);
  m.ptrValues.push_back(value);
  m.ptrOffsets.push_back(offset);
  ++g.ptrCount;
}

}  // namespace

// Stores index + 1, so that the zeros that fill a grown map mean "no entry", and returns the old
// value in the same form. With an empty map, key 5 and index 0, the map grows to six cells, cell 5
// becomes 1 and the result is 0. A negative key stores nothing and also returns 0.
int32_t NameMapPut(std::vector<int32_t>& map, int32_t key, int32_t index) {
  if (key < 0) return 0;
  if (Size32(map.size()) <= key) map.resize(static_cast<size_t>(key) + 1, 0);
  int32_t old = map[static_cast<size_t>(key)];
  map[static_cast<size_t>(key)] = index + 1;
  return old;
}

// Returns index + 1, or 0 for a negative, unseen or unset key. Callers subtract 1, which turns a
// miss into -1.
int32_t NameMapGet(const std::vector<int32_t>& map, int32_t key) {
  if (key < 0 || key >= Size32(map.size())) return 0;
  return map[static_cast<size_t>(key)];
}

void InitMirModule(MirModule& module) { module = MirModule(); }

void FreeMirModule(MirModule& module) {
  // Emptying the module frees every function with its blocks in one walk.
  module = MirModule();
}

// Builds the record inside the module's arena, which is created with the first function, and
// registers it under its name. The record does not move when module.functions grows, so the
// returned pointer outlasts later additions. A negative name leaves the function out of both maps.
MirFunction* NewMirFunction(MirModule& module, int32_t name, MirType retType) {
  if (!module.arena.arena) module.arena.arena = std::make_unique<MirArena>();
  MirArena* arena = module.arena.arena.get();
  // The memory belongs to the arena, so the owning pointer uses MirFunctionDrop, which destroys
  // the record without freeing it. A plain delete would hand the heap an address inside an arena
  // chunk.
  std::unique_ptr<MirFunction, MirFunctionDrop> fn(new (TakeMirArenaRoom(*arena, sizeof(MirFunction))) MirFunction());
  // Its lists take their room from the arena too (a move of an empty list
  // with another allocator only sets the allocator).
  fn->slots = MirList<MirSlot>(MirArenaAllocator<MirSlot>(arena));
  fn->blocks = MirList<MirBlock>(MirArenaAllocator<MirBlock>(arena));
  fn->params = MirList<MirParam>(MirArenaAllocator<MirParam>(arena));
  fn->name = name;
  fn->retType = retType;
  int32_t index = Size32(module.functions.size());
  // Both name maps are written here at once, as NameMapPut would, each
  // grown to the name only when it is short of it.
  if (name >= 0) {
    const size_t key = static_cast<size_t>(name);
    if (module.fnByName.size() <= key) module.fnByName.resize(key + 1, 0);
    if (module.fnFirstByName.size() <= key) module.fnFirstByName.resize(key + 1, 0);
    // For functions 3 and 9 of one name, fnByName ends as 10, fnFirstByName stays 4, and function
    // 9 keeps 4 in prevByName as its link back to function 3.
    fn->prevByName = module.fnByName[key];
    module.fnByName[key] = index + 1;
    if (module.fnFirstByName[key] == 0) module.fnFirstByName[key] = index + 1;
  }
  module.functions.push_back(std::move(fn));
  return module.functions.back().get();
}

// Gives the newest function of the name, or -1 when there is none; older ones are reached through
// prevByName.
int32_t FindMirFunction(const MirModule& module, int32_t name) { return NameMapGet(module.fnByName, name) - 1; }

// Gives the oldest function of the name, or -1. Its map entry is written once and later functions
// of that name leave it alone.
int32_t FindFirstMirFunction(const MirModule& module, int32_t name) {
  return NameMapGet(module.fnFirstByName, name) - 1;
}

// The reference points into the globals vector, so it must not be kept across an AppendGlobal,
// which may move the whole vector.
MirGlobal& MirGlobalAt(MirModule& module, int32_t index) {
  if (index < 0 || index >= Size32(module.globals.size()))
    FatalStop(4, "internal compiler error: MIR global " + std::to_string(index) + " does not exist\n", true);
  return module.globals[static_cast<size_t>(index)];
}

void FreeMirFunction(MirFunction& fn) {
  // Emptying the function frees its blocks with their lists in one walk.
  fn = MirFunction();
}

void MirAppendInst(MirInstList& insts, const MirInst& inst) { insts.push_back(inst); }

// ---------------------------------------------------------------------------
// Packed instructions

void MirPackedChunkFree::operator()(uint8_t* chunk) const noexcept { std::free(chunk); }

namespace {

// Records are gathered in chunks of this size; a larger record gets a
// chunk of its own.
constexpr size_t kPackedChunk = size_t{1} << 20;

// Which fields of an instruction follow its opcode and type.
enum : uint8_t {
  // A clear bit means that the field takes no bytes and GetInst leaves it as a fresh MirInst has
  // it. The exception is kPackLine, where a clear bit means the same line as the previous
  // instruction. The eight flags fill the mask byte, so another optional field would need a wider
  // mask.
  kPackResult = 0x01,
  kPackA = 0x02,
  kPackB = 0x04,
  kPackCallee = 0x08,
  kPackLine = 0x10,
  kPackWord0 = 0x20,
  kPackWord1 = 0x40,
  kPackAlias = 0x80,
};

// The most bytes one instruction takes packed: a 3-byte opcode, type and
// mask, two values of 2 + 5 bytes, three 32-bit fields, two words and the
// alias class.
constexpr size_t kPackedInstMax = 3 + 2 + 2 * 7 + 3 * 5 + 2 * 10 + 1;
// A slot: four 32-bit fields and its type. A block: its name, terminator
// kind, two values, two targets and three counts (its switch words are
// counted apart).
constexpr size_t kPackedSlotMax = 4 * 5 + 1;
// A varint carries 7 bits per byte, so a 32-bit field takes at most 5 bytes and a 64-bit one at
// most 10, which makes 60 bytes here. PackMirFunction reserves room by these sums before it
// writes, so a field added to a record must be added to its sum as well.
constexpr size_t kPackedBlockMax = 5 + 1 + 2 * 7 + 2 * 5 + 3 * 10;

// Writes the low seven bits first and sets the top bit of each byte that has another after it. 300
// becomes 0xAC 0x02: its low seven bits are 0x2C, marked with 0x80, and 300 >> 7 leaves 2. It
// moves out past what it wrote and relies on the caller for the room.
void PutVarint(uint8_t*& out, uint64_t v) {
  while (v >= 0x80) {
    *out++ = static_cast<uint8_t>(v | 0x80);
    v >>= 7;
  }
  *out++ = static_cast<uint8_t>(v);
}

// Folds the sign into the lowest bit so that small negative numbers stay short too: -1 becomes 1,
// 1 becomes 2, -3 becomes 5. Without this a negative value would take all ten bytes. The left
// shift is done unsigned, so the top bit may fall out without overflow.
void PutSigned(uint8_t*& out, int64_t v) {
  PutVarint(out, (static_cast<uint64_t>(v) << 1) ^ static_cast<uint64_t>(v >> 63));
}

// Reads until a byte without the top bit, or until the tenth byte, after which no bits of a 64-bit
// value are left. A record holds no field marks or lengths in bytes, so reads must follow the
// order of the writes exactly.
uint64_t GetVarint(const uint8_t*& p) {
  uint64_t v = 0;
  for (int shift = 0;; shift += 7) {
    const uint8_t byte = *p++;
    v |= static_cast<uint64_t>(byte & 0x7F) << shift;
    if (byte < 0x80 || shift >= 63) return v;
  }
}

// Undoes PutSigned: the lowest bit becomes a mask of all zeros or all ones. For 5, v >> 1 is 2,
// and flipping every bit of 2 gives -3.
int64_t GetSigned(const uint8_t*& p) {
  const uint64_t v = GetVarint(p);
  return static_cast<int64_t>((v >> 1) ^ (~(v & 1) + 1));
}

// Such an operand is left out of the record, so a value with any nonzero part must not count as
// none. A kind of 0 with a payload, for instance, is still written.
bool IsNoValue(const MirValue& v) { return v.kind == 0 && v.type == 0 && v.payload == 0; }

// The bit of a packed terminator kind that marks a br of a line of its
// own (MirBlock::jumpOnLine).
constexpr uint8_t kPackedJumpOnLine = 0x80;
static_assert(kMirTermSwitch < kPackedJumpOnLine, "terminator kinds stay below the packed flag");

// Kind and type take a byte each and the payload up to five, the 2 + 5 bytes that the size limits
// count for a value. GetValue reads the three in the same order.
void PutValue(uint8_t*& out, const MirValue& v) {
  *out++ = v.kind;
  *out++ = v.type;
  PutSigned(out, v.payload);
}

MirValue GetValue(const uint8_t*& p) {
  MirValue v;
  v.kind = *p++;
  v.type = static_cast<MirType>(*p++);
  v.payload = static_cast<int32_t>(GetSigned(p));
  return v;
}

// The previous instruction's result and line, from which the next ones
// differ by little.
struct PackCursor {
  // Writer and reader start a cursor at zero for each function and must update it at the same
  // points, or the values that follow would decode wrongly. The result advances only at
  // instructions that have one.
  int32_t result = 0;
  int32_t line = 0;
};

void PutInst(uint8_t*& out, const MirInst& in, PackCursor& at) {
  // The shared room is two words whichever fields fill it.
  const int64_t word0 = in.imm, word1 = in.immHigh;
  uint8_t mask = 0;
  if (in.result != 0) mask |= kPackResult;
  if (!IsNoValue(in.a)) mask |= kPackA;
  if (!IsNoValue(in.b)) mask |= kPackB;
  if (in.callee != 0) mask |= kPackCallee;
  // Compared with the cursor before it is moved on below. A run of instructions on one source line
  // thus stores that line once, at the first of them.
  if (in.line != at.line) mask |= kPackLine;
  if (word0 != 0) mask |= kPackWord0;
  if (word1 != 0) mask |= kPackWord1;
  if (in.alias != kMirAliasAny) mask |= kPackAlias;
  PutVarint(out, in.op);
  *out++ = in.type;
  *out++ = mask;
  if (mask & kPackResult) {
    // Consecutive results usually differ by one, which packs into a single byte whatever the temp
    // number: after 5000, 5001 is stored as 1. The subtraction is done in 64 bits because two
    // 32-bit values can differ by 33 bits' worth; folded, that still fits the five bytes allowed.
    PutSigned(out, static_cast<int64_t>(in.result) - at.result);
    at.result = in.result;
  }
  if (mask & kPackA) PutValue(out, in.a);
  if (mask & kPackB) PutValue(out, in.b);
  if (mask & kPackCallee) PutSigned(out, in.callee);
  if (mask & kPackLine) {
    PutSigned(out, static_cast<int64_t>(in.line) - at.line);
    at.line = in.line;
  }
  if (mask & kPackWord0) PutSigned(out, word0);
  if (mask & kPackWord1) PutSigned(out, word1);
  if (mask & kPackAlias) *out++ = in.alias;
}

MirInst GetInst(const uint8_t*& p, PackCursor& at) {
  MirInst in;
  // The fixed part comes first, as PutInst wrote it: opcode, type, mask. The mask then decides
  // which of the reads below take place, and their order must stay that of the writes.
  in.op = static_cast<MirOpcode>(GetVarint(p));
  in.type = static_cast<MirType>(*p++);
  const uint8_t mask = *p++;
  if (mask & kPackResult) {
    at.result = static_cast<int32_t>(at.result + GetSigned(p));
    in.result = at.result;
  }
  if (mask & kPackA) in.a = GetValue(p);
  if (mask & kPackB) in.b = GetValue(p);
  if (mask & kPackCallee) in.callee = static_cast<int32_t>(GetSigned(p));
  if (mask & kPackLine) at.line = static_cast<int32_t>(at.line + GetSigned(p));
  // Set even when the mask has no line bit, since that means the line is unchanged rather than
  // zero.
  in.line = at.line;
  // Putting the two raw words back restores whichever fields share that room, so no case per
  // opcode is needed here.
  if (mask & kPackWord0) in.imm = GetSigned(p);
  if (mask & kPackWord1) in.immHigh = GetSigned(p);
  if (mask & kPackAlias) in.alias = static_cast<MirAlias>(*p++);
  return in;
}

[[noreturn]] void PackedFunctionChanged(int32_t index) {
  FatalStop(4, "vexa-lang: internal error: MIR function " + std::to_string(index) + " changed after it was packed\n",
            false);
}

}  // namespace

// Writes the function's slots and blocks as one record into module.packed and then empties both
// lists; the name, parameters and other fields stay in the MirFunction. tails may give extra
// instructions for the first tailCount blocks. They are packed right behind the block's own, so
// UnpackMirModule gives back one joined list. An index without a function is ignored.
void PackMirFunction(MirModule& module, int32_t index, const std::vector<MirInst>* tails, size_t tailCount) {
  if (index < 0 || static_cast<size_t>(index) >= module.functions.size() || !module.functions[static_cast<size_t>(index)])
    return;
  MirFunction& fn = *module.functions[static_cast<size_t>(index)];
  // An empty function gets no record and is left as it is by unpacking. It also makes a second
  // call for the same function harmless, since the first one emptied both lists.
  if (fn.blocks.empty() && fn.slots.empty()) return;
  size_t insts = 0, caseWords = 0;
  for (size_t b = 0; b < fn.blocks.size(); ++b) {
    const MirBlock& block = fn.blocks[b];
    insts += block.insts.size() + (b < tailCount ? tails[b].size() : 0);
    caseWords += block.caseTargets.size() + block.caseValues.size();
  }
  // The record is written straight into the newest chunk, which must have
  // room for the most it can take.
  MirPackedInsts& packed = module.packed;
  // The first term covers the function index and the counts of slots and blocks. Two slots, one
  // block and ten instructions without switch words give 30 + 2 * 21 + 60 + 10 * 55 = 682 bytes.
  // This is a ceiling, and the real record is usually much shorter.
  const size_t most = 3 * 10 + fn.slots.size() * kPackedSlotMax + fn.blocks.size() * kPackedBlockMax +
                      caseWords * 10 + insts * kPackedInstMax;
  // room is the size of the newest chunk alone. Once another chunk is added the older ones take no
  // more records, and their used counts tell the reader where to stop.
  if (packed.chunks.empty() || packed.room - packed.used.back() < most) {
    const size_t room = std::max(kPackedChunk, most);
    uint8_t* chunk = static_cast<uint8_t*>(std::malloc(room));
    if (!chunk)
      FatalStop(4, "vexa-lang: internal error: out of memory allocating " + std::to_string(room) + " bytes\n", false);
    packed.chunks.emplace_back(chunk);
    packed.used.push_back(0);
    packed.room = room;
  }
  uint8_t* const start = packed.chunks.back().get() + packed.used.back();
  uint8_t* out = start;
  // Each record starts with its function's index, so functions may be packed in any order and the
  // reader still finds where a record belongs.
  PutVarint(out, static_cast<uint64_t>(index));
  PutVarint(out, fn.slots.size());
  for (const MirSlot& slot : fn.slots) {
    PutSigned(out, slot.name);
    *out++ = slot.type;
    PutSigned(out, slot.langType);
    PutSigned(out, slot.size);
    PutSigned(out, slot.symbol);
  }
  PutVarint(out, fn.blocks.size());
  // One cursor runs through all blocks of the function, so the first instruction of a block is
  // stored relative to the last one of the block before.
  PackCursor at;
  for (size_t b = 0; b < fn.blocks.size(); ++b) {
    MirBlock& block = fn.blocks[b];
    PutSigned(out, block.name);
    // A jump's own line rides in the kind's top bit: kinds stay below it.
    *out++ = static_cast<uint8_t>(block.termKind | (block.jumpOnLine ? kPackedJumpOnLine : 0));
    PutValue(out, block.termValue);
    PutValue(out, block.termValue2);
    PutSigned(out, block.target);
    PutSigned(out, block.target2);
    PutVarint(out, block.caseTargets.size());
    for (int32_t t : block.caseTargets) PutSigned(out, t);
    PutVarint(out, block.caseValues.size());
    for (int64_t v : block.caseValues) PutSigned(out, v);
    const std::vector<MirInst>* tail = b < tailCount ? &tails[b] : nullptr;
    // The count covers the block and its tail, because the reader sees no border between them.
    PutVarint(out, block.insts.size() + (tail ? tail->size() : 0));
    for (const MirInst& in : block.insts) PutInst(out, in, at);
    if (tail)
      for (const MirInst& in : *tail) PutInst(out, in, at);
  }
  // Only the bytes really written are claimed. The rest of the reserved ceiling stays available to
  // the next record.
  packed.used.back() += static_cast<size_t>(out - start);
  // The lists' room goes back to the arena, where the next function's
  // lists, growing the same way, take it.
  fn.blocks.clear();
  fn.blocks.shrink_to_fit();
  fn.slots.clear();
  fn.slots.shrink_to_fit();
}

// Goes through the records chunk by chunk and rebuilds each function's slots and blocks, with the
// instructions placed in module.instStore. Functions that were never packed have no record and are
// not touched. A packed function must stay empty until this runs, otherwise the run ends with an
// error.
void UnpackMirModule(MirModule& module) {
  MirPackedInsts& packed = module.packed;
  // A scratch buffer shared by all blocks. It only grows, so entries past the current count are
  // leftovers, and the count must be passed along with it.
  std::vector<MirInst> insts;
  for (size_t c = 0; c < packed.chunks.size(); ++c) {
    const uint8_t* p = packed.chunks[c].get();
    const uint8_t* const end = p + packed.used[c];
    while (p < end) {
      const int32_t index = static_cast<int32_t>(GetVarint(p));
      // Converting to size_t turns a negative index into a huge one, so a single comparison
      // catches both ends.
      if (static_cast<size_t>(index) >= module.functions.size() || !module.functions[static_cast<size_t>(index)])
        PackedFunctionChanged(index);
      MirFunction& fn = *module.functions[static_cast<size_t>(index)];
      // Nothing may have gone into the function since it was packed.
      if (!fn.blocks.empty() || !fn.slots.empty()) PackedFunctionChanged(index);
      fn.slots.resize(GetVarint(p));
      for (MirSlot& slot : fn.slots) {
        slot.name = static_cast<int32_t>(GetSigned(p));
        slot.type = static_cast<MirType>(*p++);
        slot.langType = static_cast<int32_t>(GetSigned(p));
        slot.size = static_cast<int32_t>(GetSigned(p));
        slot.symbol = static_cast<int32_t>(GetSigned(p));
      }
      fn.blocks.resize(GetVarint(p));
      // Has to start afresh at the same place as in PackMirFunction: once per function, not once
      // per block.
      PackCursor at;
      for (MirBlock& block : fn.blocks) {
        block.name = static_cast<int32_t>(GetSigned(p));
        const uint8_t kind = *p++;
        // The top bit is the jump's flag and must be masked off before the kind is used.
        block.termKind = static_cast<MirTermKind>(kind & ~kPackedJumpOnLine);
        block.jumpOnLine = (kind & kPackedJumpOnLine) ? 1 : 0;
        block.termValue = GetValue(p);
        block.termValue2 = GetValue(p);
        block.target = static_cast<int32_t>(GetSigned(p));
        block.target2 = static_cast<int32_t>(GetSigned(p));
        const size_t targets = GetVarint(p);
        block.caseTargets.reserve(targets);
        for (size_t i = 0; i < targets; ++i) block.caseTargets.push_back(static_cast<int32_t>(GetSigned(p)));
        const size_t values = GetVarint(p);
        block.caseValues.reserve(values);
        for (size_t i = 0; i < values; ++i) block.caseValues.push_back(GetSigned(p));
        const size_t count = GetVarint(p);
        if (insts.size() < count) insts.resize(count);
        for (size_t i = 0; i < count; ++i) insts[i] = GetInst(p, at);
        // Copies into the module's store, because the scratch buffer is overwritten by the next
        // block.
        FillMirInstList(block.insts, module.instStore, insts.data(), count);
      }
    }
    // What is unpacked goes back at once: the store's chunks take it.
    packed.chunks[c].reset();
  }
  // Drops the used counts and the room along with the emptied chunk list, so that later packing
  // opens a new chunk instead of writing into one already released.
  packed = MirPackedInsts();
}

// ---------------------------------------------------------------------------
// Instruction lists

// Lists copy, move and grow their instructions as bytes.
static_assert(std::is_trivially_copyable_v<MirInst> && std::is_trivially_destructible_v<MirInst>);

namespace {

// The first chunk suits a small unit; a unit that outgrows it takes 2 MB
// chunks. They are not advised for huge pages: taken one by one as the
// lowering goes, each such fault clears and often compacts a whole 2 MB
// page, which cost more system time than the small pages' faults it saved.
constexpr size_t kFirstStoreChunk = 1024;
constexpr size_t kLargestStoreChunk = (size_t{2} << 20) / sizeof(MirInst);

constexpr size_t kFirstArenaChunk = size_t{16} << 10;
constexpr size_t kArenaChunk = size_t{512} << 10;

// The memory is not initialised. That is fine for MirInst, which is plain bytes, provided that
// callers fill the entries before reading them.
MirInst* AllocateInsts(size_t count) {
  const size_t bytes = count * sizeof(MirInst);
  void* p = std::malloc(bytes);
  if (!p)
    FatalStop(4, "vexa-lang: internal error: out of memory allocating " + std::to_string(bytes) + " bytes\n", false);
  return static_cast<MirInst*>(p);
}

// Room from a new chunk: the newest one has too little left.
[[gnu::noinline]] MirInst* TakeRoomFromNewChunk(MirInstStore& store, size_t count) {
  // A moved-from store keeps no chunk to carve.
  if (store.chunks.empty()) store.left = 0;
  // The limit for a long list below follows from this size: with a first chunk of 1024
  // instructions, a list of 257 or more gets its own chunk, while 256 still fit into the shared
  // one.
  const size_t chunk = store.chunks.empty() ? kFirstStoreChunk : kLargestStoreChunk;
  if (count > chunk / 4) {
    // A long list gets a chunk of its own; the newest chunk keeps its room.
    MirInst* own = AllocateInsts(count);
    store.chunks.emplace_back(own);
    return own;
  }
  MirInst* fresh = AllocateInsts(chunk);
  store.chunks.emplace_back(fresh);
  store.next = fresh + count;
  store.left = chunk - count;
  return fresh;
}

}  // namespace

void MirListOutOfMemory() {
  FatalStop(4, "vexa-lang: internal error: out of memory growing a MIR block\n", false);
}

void MirInstStoreFree::operator()(MirInst* chunk) const noexcept { std::free(chunk); }

void MirArenaChunkFree::operator()(char* chunk) const noexcept { std::free(chunk); }

// Runs the destructor alone. The record's bytes lie in the arena, so the arena must still exist at
// this point.
void MirFunctionDrop::operator()(MirFunction* fn) const noexcept { fn->~MirFunction(); }

// Called for room that must come from a new chunk. Small requests leave the remainder of that
// chunk as the arena's current room.
void* TakeMirArenaRoomSlow(MirArena& arena, size_t bytes) {
  // A small unit's functions fit the first chunk; a larger unit's take
  // chunks of 512 KB, and a list longer than an eighth of that one of its
  // own, so the newest chunk keeps its room.
  const size_t chunk = arena.chunks.empty() ? kFirstArenaChunk : kArenaChunk;
  const bool own = bytes > kArenaChunk / 8;
  // A request may exceed the first chunk without being long enough for one of its own: 40 KB is
  // under the 64 KB limit but over 16 KB, so the chunk is made 40 KB long and nothing is left in
  // it.
  const size_t take = own ? bytes : chunk < bytes ? bytes : chunk;
  void* p = std::malloc(take);
  if (!p)
    FatalStop(4, "vexa-lang: internal error: out of memory allocating " + std::to_string(take) + " bytes\n", false);
  char* room = static_cast<char*>(p);
  arena.chunks.emplace_back(room);
  // For a chunk of its own, next and left stay untouched, so small requests go on filling the
  // chunk they used before.
  if (!own) {
    arena.next = room + bytes;
    arena.left = take - bytes;
  }
  return room;
}

// Freed rooms are kept in one chain per size, linked through their own first bytes. Only an exact
// match is reused, so bytes must already be rounded to a multiple of 16 as GiveBackMirArenaRoom
// does. The result is null when no room of that size is free.
void* TakeFreedMirArenaRoom(MirArena& arena, size_t bytes) {
  for (MirArena::FreedRoom& f : arena.freed) {
    if (f.bytes != bytes) continue;
    void* room = f.first;
    // Takes the first room off the chain by reading the link to the next from inside it. The entry
    // stays in the list with a null head when the last room goes, ready for the next one given
    // back.
    if (room) std::memcpy(&f.first, room, sizeof(void*));
    return room;
  }
  return nullptr;
}

void GiveBackMirArenaRoom(MirArena& arena, void* room, size_t bytes) {
  // Rounding to 16 makes lists of nearly equal length share a chain, 40 and 48 bytes both counting
  // as 48. It also guarantees that a room is large enough for the link stored in it.
  bytes = (bytes + 15) & ~size_t{15};
  if (!room || bytes == 0) return;
  for (MirArena::FreedRoom& f : arena.freed) {
    if (f.bytes != bytes) continue;
    // The room goes to the front of its chain, so the one freed last is handed out first. Its old
    // contents are overwritten from here on.
    std::memcpy(room, &f.first, sizeof(void*));
    f.first = room;
    return;
  }
  const void* none = nullptr;
  // The first room of a new size ends its chain, so its link must be null; TakeFreedMirArenaRoom
  // would otherwise follow leftover bytes.
  std::memcpy(room, &none, sizeof(void*));
  arena.freed.push_back({bytes, room});
}

// Carves uninitialised room off the newest chunk. Single rooms are never given back; they last as
// long as the store's chunks do.
MirInst* TakeMirInstRoom(MirInstStore& store, size_t count) {
  // A request for nothing still takes one entry, so that each caller gets an address of its own.
  if (count == 0) count = 1;
  // The test for an empty chunk list is needed besides the count, because a store that was moved
  // from may still show a nonzero left.
  if (count > store.left || store.chunks.empty()) return TakeRoomFromNewChunk(store, count);
  MirInst* room = store.next;
  store.next += count;
  store.left -= count;
  return room;
}

// Appends when the list already holds instructions or has enough room. Otherwise the list gets
// room of exactly count entries in the store and is marked as borrowing it, which spares a heap
// block per MIR block.
void FillMirInstList(MirInstList& list, MirInstStore& store, const MirInst* insts, size_t count) {
  if (count == 0) return;
  if (list.size_ != 0 || list.room_ >= count) {
    list.InsertRange(list.end(), insts, count);
    return;
  }
  list.Release();
  list.data_ = TakeMirInstRoom(store, count);
  std::memcpy(static_cast<void*>(list.data_), insts, count * sizeof(MirInst));
  list.size_ = static_cast<uint32_t>(count);
  // With room equal to size, the next insertion has to go through Grow, where the borrowed mark
  // makes Move copy the instructions out of the store.
  list.room_ = static_cast<uint32_t>(count);
  list.borrowed_ = 1;
}

// Moves a list that has grown on the heap into the store at its exact size, giving up the spare
// room left by doubling. Lists that already borrow, or have no storage, are left alone, so calling
// it again changes nothing.
void SettleMirInstList(MirInstList& list, MirInstStore& store) {
  if (list.borrowed_ || !list.data_) return;
  if (list.size_ == 0) {
    list.Release();
    return;
  }
  MirInst* room = TakeMirInstRoom(store, list.size_);
  std::memcpy(static_cast<void*>(room), list.data_, list.size_ * sizeof(MirInst));
  // Comes after the copy, and is allowed because borrowed lists left at the top: data_ is a heap
  // block of its own here.
  std::free(list.data_);
  list.data_ = room;
  list.room_ = list.size_;
  list.borrowed_ = 1;
}

// Doubles the room, starting at 8, so that adding one instruction at a time stays cheap. A larger
// want wins: with room 16 and want 100, the new room is 100 rather than 32.
void MirInstList::Grow(size_t want) {
  size_t room = room_ < 8 ? 8 : 2 * static_cast<size_t>(room_);
  Move(room < want ? want : room);
}

// Gives the list heap storage of its own with the asked room, but never less than its size, so no
// instruction is lost.
void MirInstList::Move(size_t room) {
  if (room < size_) room = size_;
  if (room >= (size_t{1} << 31))
    FatalStop(4, "vexa-lang: internal error: a MIR block has too many instructions\n", false);
  // Borrowed storage lies inside a chunk of the store, where realloc or free would be undefined.
  // It is copied instead, and the old place stays unused in the store. An empty list also takes
  // the other branch, as it has nothing worth carrying over.
  if (!borrowed_ && size_ != 0) {
    // Storage of its own may grow in place.
    void* p = std::realloc(data_, room * sizeof(MirInst));
    if (!p) MirListOutOfMemory();
    data_ = static_cast<MirInst*>(p);
  } else {
    MirInst* own = AllocateInsts(room);
    if (size_ != 0) std::memcpy(static_cast<void*>(own), data_, size_ * sizeof(MirInst));
    if (!borrowed_) std::free(data_);
    data_ = own;
    borrowed_ = 0;
  }
  room_ = static_cast<uint32_t>(room);
}

// Inserts before at and returns the place of the first new instruction; any older pointer into the
// list may be stale afterwards. insts must not point into this same list, because growing or
// shifting would move the source before it is copied.
MirInst* MirInstList::InsertRange(const MirInst* at, const MirInst* insts, size_t count) {
  // Kept as an offset because Grow may move the storage that at points into.
  const size_t pos = static_cast<size_t>(at - data_);
  if (count == 0) return data_ + pos;
  if (size_ + count > room_) Grow(size_ + count);
  MirInst* place = data_ + pos;
  // The ranges can overlap, so this has to be memmove. Inserting two at position 3 of a list of
  // five moves entries 3 and 4 to 5 and 6.
  if (pos < size_) std::memmove(static_cast<void*>(place + count), place, (size_ - pos) * sizeof(MirInst));
  std::memcpy(static_cast<void*>(place), insts, count * sizeof(MirInst));
  size_ += static_cast<uint32_t>(count);
  return place;
}

// Closes the gap and returns the position of the first instruction after it; an empty range
// changes nothing. Erasing entries 1 and 2 of six moves 3 to 5 down to 1 to 3. The room is kept,
// and a borrowed list stays borrowed, since nothing here needs to grow.
MirInst* MirInstList::erase(const MirInst* first, const MirInst* last) {
  const size_t from = static_cast<size_t>(first - data_), to = static_cast<size_t>(last - data_);
  if (from < to) {
    std::memmove(static_cast<void*>(data_ + from), data_ + to, (size_ - to) * sizeof(MirInst));
    size_ -= static_cast<uint32_t>(to - from);
  }
  return data_ + from;
}

void MirInstList::AssignRange(const MirInst* insts, size_t count) {
  // Set to zero first so that Move does not carry over instructions that are about to be replaced.
  // insts must therefore not come from this list.
  size_ = 0;
  if (count > room_) Move(count);
  if (count != 0) std::memcpy(static_cast<void*>(data_), insts, count * sizeof(MirInst));
  size_ = static_cast<uint32_t>(count);
}

int32_t AddMirTailArgs(MirModule& module, std::span<const MirTailArg> args) {
  // Counts records rather than words and starts at 1, so that 0 in tailStart can mean none: with
  // three records in the pool the next call gets 4. The pushes below must match kMirTailWords in
  // number and order, as MirTailArgAt reads them back by position.
  const int32_t start = Size32(module.tailArgs.size() / kMirTailWords) + 1;
  for (const MirTailArg& a : args) {
    module.tailArgs.push_back(a.type);
    module.tailArgs.push_back(a.size);
    module.tailArgs.push_back(static_cast<int32_t>(a.cls));
    module.tailArgs.push_back(a.flags);
  }
  return start;
}

bool MirTailArgAt(const MirModule& module, const MirInst& call, int32_t i, MirTailArg& out) {
  if (call.tailStart <= 0 || i < 0) return false;
  // With tailStart 4 and i 1 this is record 4 counted from zero. The check after it is against the
  // end of the pool, not the end of this call's own records, so the caller must keep i within the
  // call's tail arguments.
  const size_t at = (static_cast<size_t>(call.tailStart) - 1 + static_cast<size_t>(i)) * kMirTailWords;
  if (at + kMirTailWords > module.tailArgs.size()) return false;
  const int32_t type = module.tailArgs[at];
  // A stored number outside the known types reads as void instead of becoming an invalid MirType.
  out.type = type >= 0 && type < static_cast<int32_t>(kMirTypeCount) ? static_cast<MirType>(type) : kMirVoid;
  out.size = module.tailArgs[at + 1];
  out.cls = static_cast<MirAggClass>(module.tailArgs[at + 2]);
  out.flags = static_cast<uint8_t>(module.tailArgs[at + 3]);
  return true;
}

void InitMirBlock(MirBlock& block) { block = MirBlock(); }

void FreeMirBlock(MirBlock& block) { block = MirBlock(); }

void CopyMirBlock(MirBlock& to, const MirBlock& from) { to = from; }

// String constants

int32_t AddStringLiteral(MirModule& module, std::string_view text, StringInterner& interner) {
  // The interned id of the text is the key, so equal literals share one global. strByText also
  // holds index + 1, with 0 for a text not seen before.
  int32_t t = InternName(interner, text);
  int32_t entry = NameMapGet(module.strByText, t);
  if (entry > 0) return entry - 1;
  MirGlobal g;
  g.text = std::string(text);
  g.isString = 1;
  int32_t index = AppendGlobal(module, std::move(g), "$str", &interner);
  NameMapPut(module.strByText, t, index);
  return index;
}

namespace {

// The length and bounds checks must come first, since they keep the comparison inside codeUnits.
bool SameUnits(const MirModule& m, const MirGlobal& g, std::span<const int32_t> units) {
  if (g.unitCount != Size32(units.size())) return false;
  if (g.unitStart < 0 || static_cast<size_t>(g.unitStart) + units.size() > m.codeUnits.size()) return false;
  return std::equal(units.begin(), units.end(), m.codeUnits.begin() + g.unitStart);
}

}  // namespace

namespace {

// A wide constant of the given units, one per contents and unit width.
int32_t AddWideUnits(MirModule& module, std::string_view text, std::span<const int32_t> units, bool utf16,
                     const char* base, StringInterner& interner) {
  // Text, units and width must all agree. The same units as a plain wide constant and as a UTF-16
  // one therefore stay two globals.
  for (size_t i = 0; i < module.globals.size(); ++i) {
    const MirGlobal& g = module.globals[i];
    if (g.isString && g.isWide && (g.isUtf16 != 0) == utf16 && g.text == text && SameUnits(module, g, units))
      return Size32(i);
  }
  MirGlobal g;
  g.text = std::string(text);
  g.isString = 1;
  g.isWide = 1;
  g.isUtf16 = utf16 ? 1 : 0;
  // Taken before the units are added at the end of the function. AppendGlobal does not touch
  // codeUnits, so the start is still right when they follow.
  g.unitStart = Size32(module.codeUnits.size());
  g.unitCount = Size32(units.size());
  int32_t index = AppendGlobal(module, std::move(g), base, &interner);
  module.codeUnits.insert(module.codeUnits.end(), units.begin(), units.end());
  return index;
}

}  // namespace

int32_t AddWideStringLiteral(MirModule& module, std::string_view text, std::span<const int32_t> units,
                             StringInterner& interner) {
  return AddWideUnits(module, text, units, false, "$wstr", interner);
}

int32_t AddWideStringFromText(MirModule& module, std::string_view text, StringInterner& interner) {
  std::vector<int32_t> units;
  units.reserve(text.size());
  // Each byte becomes one unit, with no UTF-8 decoding. The cast keeps bytes above 127 positive:
  // 0xE9 gives 233, not -23.
  for (char c : text) units.push_back(static_cast<unsigned char>(c));
  return AddWideStringLiteral(module, text, units, interner);
}

int32_t AddUtf16StringFromText(MirModule& module, std::string_view text, StringInterner& interner) {
  std::vector<int32_t> units;
  units.reserve(text.size());
  int64_t pos = 0;
  while (pos < static_cast<int64_t>(text.size())) {
    // The loop depends on this call to move pos past the character it read.
    const uint32_t c = DecodeUtf8At(text, pos);
    if (c > 0xFFFF) {
      // A character above 0xFFFF becomes a surrogate pair. For 0x1F600, subtracting 0x10000 leaves
      // 0xF600, whose upper bits 0x3D give 0xD83D, and the low ten bits 0x200 give 0xDE00. The low
      // half needs no subtraction because 0x10000 has zeros there.
      units.push_back(static_cast<int32_t>(0xD800 + ((c - 0x10000) >> 10)));
      units.push_back(static_cast<int32_t>(0xDC00 + (c & 0x3FF)));
    } else {
      units.push_back(static_cast<int32_t>(c));
    }
  }
  return AddWideUnits(module, text, units, true, "$ustr", interner);
}

// Data tables, pointer tables and variables

int32_t AddDataGlobal(MirModule& module, StringInterner& interner) {
  MirGlobal g;
  g.isData = 1;
  // The table's entries are found from this start and dataCount, so they must all be added before
  // another data table receives any.
  g.dataStart = Size32(module.dataKeys.size());
  return AppendGlobal(module, std::move(g), "$data", &interner);
}

// An index without a global is ignored here, while the pointer-table functions stop the run for
// it. Keys and targets are pushed as a pair to keep both pools aligned.
void AddDataEntry(MirModule& module, int32_t global, int32_t key, int32_t target) {
  if (global < 0 || global >= Size32(module.globals.size())) return;
  module.dataKeys.push_back(key);
  module.dataTargets.push_back(target);
  ++module.globals[static_cast<size_t>(global)].dataCount;
}

int32_t FindPtrTable(const MirModule& module, int32_t name) {
  return FindGlobalOfSort(module, name, &MirGlobal::isPtrTable);
}

// Creates the table at first use. The name is set by hand and no prefix is passed, so AppendGlobal
// keeps it and links the table to other globals of that name.
int32_t GetPtrTable(MirModule& module, int32_t name) {
  int32_t at = FindPtrTable(module, name);
  if (at >= 0) return at;
  MirGlobal g;
  g.name = name;
  g.isPtrTable = 1;
  g.ptrStart = Size32(module.ptrKinds.size());
  return AppendGlobal(module, std::move(g), nullptr, nullptr);
}

int32_t FindGlobalVar(const MirModule& module, int32_t name) {
  return FindGlobalOfSort(module, name, &MirGlobal::isVar);
}

// The type, langType and size count only when the variable is created. If the name already has a
// variable, that one is returned unchanged, even when these differ.
int32_t GetGlobalVar(MirModule& module, int32_t name, MirType type, int32_t langType, int32_t size) {
  int32_t at = FindGlobalVar(module, name);
  if (at >= 0) return at;
  MirGlobal g;
  g.name = name;
  g.isVar = 1;
  g.addrInit = -1;
  g.varType = type;
  g.langType = langType;
  g.size = size;
  return AppendGlobal(module, std::move(g), nullptr, nullptr);
}

void AddPtrNull(MirModule& module, int32_t global, int32_t offset) {
  AddPtrWord(module, global, kMirPtrNull, 0, offset);
}

void AddPtrGlobal(MirModule& module, int32_t global, int32_t target, int32_t offset) {
  AddPtrWord(module, global, kMirPtrGlobal, target, offset);
}

void AddPtrSymbol(MirModule& module, int32_t global, int32_t name, int32_t offset) {
  AddPtrWord(module, global, kMirPtrSymbol, name, offset);
}

void AddPtrGlobalOffset(MirModule& module, int32_t global, int32_t target, int32_t offset) {
  AddPtrWord(module, global, kMirPtrGlobalOffset, target, offset);
}

// Integer maps

[[gnu::noinline]] void IntMapGrow(IntMap& map) {
  // Most maps are a procedure's slots, a handful each: they start small.
  const size_t slots = map.cells.empty() ? 16 : map.cells.size();
  // Cells come in pairs of key and value, so the vector has two per slot. An empty map gets 16
  // slots in 32 cells; the next growth takes that 32 as its slot count and makes 64 cells, which
  // doubles it. Key 0 marks a free slot and so cannot be stored as a key.
  std::vector<int32_t> old(2 * slots, 0);
  old.swap(map.cells);
  // Starts over because all old pairs are put in again one by one.
  map.count = 0;
  for (size_t i = 0; i < old.size(); i += 2)
    if (old[i] != 0) IntMapPut(map, old[i], old[i + 1]);
}

// With the cells gone as well, the next growth starts again from the small size.
void IntMapClear(IntMap& map) {
  map.cells.clear();
  map.count = 0;
}

// Types and opcodes

MirType MirTypeOf(int32_t langType, const TypeTable& types) {
  // Asked of nearly every node the lowering meets: the entry is read once.
  const TypeEntry* e = langType == 0 ? nullptr : TypeEntryOrNull(types, langType);
  // Type 0 and ids without an entry both end up as void, so callers need not check the id first.
  if (!e) return kMirVoid;
  // builtin matters for kind 1 alone. There, 6 gives i32, whereas an entry of kind 7 is i64
  // whatever its builtin says.
  switch (e->kind) {
    case 1:
      switch (e->builtin) {
        case 2: case 3: case 14: return kMirI8;              // byte, ubyte, boolean
        case 4: case 5: case 22: return kMirI16;             // short, ushort, fixustr
        case 6: case 7: return kMirI32;                      // long, ulong
        case 8: case 9: return kMirI64;                      // integer, uinteger: pointer-sized
        case 10: case 11: return kMirI64;                    // longint, ulongint
        case 12: return kMirF32;                             // single
        case 13: return kMirF64;                             // double
        case 15: case 18: case 20: return kMirAgg;           // string, ustring, cva_list
        case 23: case 24: return kMirI128;                   // int128, uint128
        default: return kMirVoid;                            // void, zstring, wstring, fixstr, any
      }
    case 2: case 3: case 5: return kMirPtr;  // pointer, by-reference, procedure
    case 4: case 6: return kMirAgg;          // fixed-length string or array, records
    case 7: return kMirI64;                  // enumeration: pointer-sized
    default: return kMirVoid;
  }
}

const char* MirTypeName(uint32_t type) {
  // Indexed by the MirType value, so the order must follow the enumeration. A type added without a
  // name here would leave a null pointer at the end.
  static const char* const kNames[kMirTypeCount] = {"void",  "i8",    "i16",   "i32",   "i64",
                                                    "f32",   "f64",   "ptr",   "agg",   "f32x1",
                                                    "f32x2", "f32x3", "f32x4", "f64x1", "f64x2",
                                                    "f64x3", "f64x4", "i64x2", "i128",  "v2i64"};
  return type < kMirTypeCount ? kNames[type] : "?";
}

const char* MirOpcodeName(uint32_t op) {
  return op >= 1 && op < kMirOpcodeCount ? kMirOpcodeRows[op].text : "?";
}

int32_t MirOperandCount(uint32_t op) {
  // The call opcodes give -1, since their arguments are counted by the instruction's argCount and
  // lie in the argument pool. A caller must handle that value before using the result as a count.
  return op >= 3 && op < kMirOpcodeCount ? kMirOpcodeRows[op].operands : 0;
}

// The bound of 67 agrees with the table, as the two rows after it have no result. An opcode with a
// result added behind them would need the bound raised.
bool MirOpcodeHasResult(uint32_t op) { return op >= 1 && op <= 67 && kMirOpcodeRows[op].result != 0; }

// Temp uses and UTF-16 promotion

namespace {

bool IsCallOp(MirOpcode op) { return op == kMirOpCall || op == kMirOpCallInd || op == kMirOpCallRtl; }

// Whether argument i of the instruction has both pool words inside the pool.
bool ArgInPool(const MirModule& m, const MirInst& in, int32_t i) {
  // An argument takes two words, its kind and then its payload: with argStart 5, argument 1 is in
  // words 12 and 13. The sum is done in 64 bits so that a large argStart cannot wrap into the
  // pool.
  int64_t word = 2 * (static_cast<int64_t>(in.argStart) + i);
  return word >= 0 && word + 1 < static_cast<int64_t>(m.argPool.size());
}

}  // namespace

void CountTempUses(const MirModule& module, const MirFunction& fn, std::vector<int32_t>& counts) {
  // One entry more than tempCount, because temps are numbered up to and including it. A negative
  // count is taken as 0, and old contents of counts are replaced.
  counts.assign(static_cast<size_t>(fn.tempCount < 0 ? 0 : fn.tempCount) + 1, 0);
  auto count = [&](int32_t kind, int32_t temp) {
    // Other kinds of value and numbers out of range are skipped. An instruction that uses one temp
    // for both operands counts it twice.
    if (kind == kMirValTemp && temp >= 0 && temp <= fn.tempCount) ++counts[static_cast<size_t>(temp)];
  };
  for (const MirBlock& b : fn.blocks) {
    for (const MirInst& in : b.insts) {
      count(in.a.kind, in.a.payload);
      count(in.b.kind, in.b.payload);
      if (!IsCallOp(in.op)) continue;
      for (int32_t i = 0; i < in.argCount; ++i) {
        // Later arguments lie further on in the pool, so there is no point in trying them once one
        // falls outside.
        if (!ArgInPool(module, in, i)) break;
        size_t w = 2 * static_cast<size_t>(in.argStart + i);
        count(module.argPool[w], module.argPool[w + 1]);
      }
    }
    // Terminators use temps too. Without these two lines a temp read only by a branch or return
    // would appear unused.
    count(b.termValue.kind, b.termValue.payload);
    count(b.termValue2.kind, b.termValue2.payload);
  }
}

namespace {

// The first instruction of the function that defines the temp.
MirInst* FirstDefinition(MirFunction& fn, int32_t temp) {
  // Searches in block order, which costs a walk of the function per call. The pointer leads into a
  // block's list, so it holds only until that list is changed.
  for (MirBlock& b : fn.blocks)
    for (MirInst& in : b.insts)
      if (in.result == temp) return &in;
  return nullptr;
}

}  // namespace

// In runtime calls to functions whose name starts with "vx_UStr", replaces each plain wide
// constant with a UTF-16 one of the same contents. The wide global itself is kept, as other code
// may still refer to it. A replaced argument is already UTF-16, so a second run passes over it.
void PromoteUStrLiterals(MirModule& module, StringInterner& interner) {
  int32_t fnCount = Size32(module.functions.size());
  for (auto& fnPtr : module.functions) {
    if (!fnPtr) continue;
    MirFunction& fn = *fnPtr;
    for (MirBlock& b : fn.blocks) {
      for (MirInst& in : b.insts) {
        if (in.op != kMirOpCallRtl || in.callee < 0 || in.callee >= fnCount || in.argCount < 1) continue;
        const MirFunction* callee = module.functions[static_cast<size_t>(in.callee)].get();
        if (!callee) continue;
        if (MirNameText(interner, callee->name).compare(0, 7, "vx_UStr") != 0) continue;
        for (int32_t i = 0; i < in.argCount; ++i) {
          if (!ArgInPool(module, in, i)) break;
          size_t w = 2 * static_cast<size_t>(in.argStart + i);
          int32_t gi = module.argPool[w + 1];
          if (module.argPool[w] != kMirValGlobal || gi < 0 || gi >= Size32(module.globals.size())) continue;
          const MirGlobal& wide = module.globals[static_cast<size_t>(gi)];
          if (!wide.isWide || wide.isUtf16) continue;
          std::vector<int32_t> utf16;
          for (int32_t u = 0; u < wide.unitCount; ++u) {
            uint32_t cp = static_cast<uint32_t>(module.codeUnits[static_cast<size_t>(wide.unitStart + u)]);
            if (cp < 0x10000u) {
              utf16.push_back(static_cast<int32_t>(cp));
            } else {
              utf16.push_back(static_cast<int32_t>(0xD800u + ((cp - 0x10000u) >> 10)));
              utf16.push_back(static_cast<int32_t>(0xDC00u + (cp & 0x3FFu)));
            }
          }
          // The count grows only if some unit was above 0xFFFF and became a pair. Otherwise the
          // length passed along with the constant is still right and needs no change.
          if (Size32(utf16.size()) > wide.unitCount) {
            // The length argument that follows must be a const we can fix.
            if (i + 1 >= in.argCount || !ArgInPool(module, in, i + 1)) continue;
            // The next argument's kind follows this argument's two words, and its temp number
            // comes after that. Where the length cannot be corrected, the steps below leave the
            // wide constant in place rather than pair it with a wrong length.
            size_t lw = w + 2;
            if (module.argPool[lw] != kMirValTemp) continue;
            MirInst* def = FirstDefinition(fn, module.argPool[lw + 1]);
            constexpr int64_t kTopBit = INT64_MIN;
            // The top bit of the constant is set apart from the length, so it is masked off for
            // the comparison and put back afterwards. For three units of which one becomes a pair,
            // a constant of 3 turns into 4 with its top bit unchanged.
            if (!def || def->op != kMirOpConst || (def->imm & ~kTopBit) != wide.unitCount) continue;
            def->imm = (def->imm & kTopBit) | static_cast<int64_t>(utf16.size());
          }
          int32_t found = -1;
          for (size_t g = 0; g < module.globals.size() && found < 0; ++g) {
            const MirGlobal& cand = module.globals[g];
            // Matches by units alone, not by text, so any UTF-16 constant with the same units is
            // reused.
            if (cand.isUtf16 && SameUnits(module, cand, utf16)) found = Size32(g);
          }
          if (found < 0) {
            MirGlobal g;
            g.text = module.globals[static_cast<size_t>(gi)].text;
            g.isString = 1;
            g.isWide = 1;
            g.isUtf16 = 1;
            g.unitStart = Size32(module.codeUnits.size());
            g.unitCount = Size32(utf16.size());
            // This may move the globals vector, after which the reference wide no longer holds.
            // Nothing below may use it, and the text was fetched again by index above.
            found = AppendGlobal(module, std::move(g), "$ustr", &interner);
            module.codeUnits.insert(module.codeUnits.end(), utf16.begin(), utf16.end());
          }
          module.argPool[w + 1] = found;
        }
      }
    }
  }
}

}  // namespace vexa
