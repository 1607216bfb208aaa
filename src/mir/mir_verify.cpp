// The MIR verifier: structural checks of a finished module. It never changes
// the module; it counts faults and writes one "  location: message" line per
// fault, and goes on after each one.
#include <map>

#include "src/base/interner.h"
#include "src/mir/mir.h"

namespace vexa {

namespace {

std::string Temp(int32_t n) { return "%" + std::to_string(static_cast<uint32_t>(n)); }

void AddFault(MirVerifyResult& r, const std::string& location, const std::string& message) {
  ++r.faultCount;
  r.report += "  ";
  r.report += location;
  r.report += ": ";
  r.report += message;
  r.report += '\n';
}

bool IsCall(MirOpcode op) { return op == kMirOpCall || op == kMirOpCallInd || op == kMirOpCallRtl; }

// Binary opcodes whose two operands must share a type.
bool IsTypedBinary(MirOpcode op) {
  return (op >= kMirOpAdd && op <= kMirOpURem) || (op >= kMirOpAnd && op <= kMirOpXor) ||
         (op >= kMirOpShl && op <= kMirOpFCmpGe);
}

bool IsRealType(MirType t) { return t != kMirVoid && t != kMirAgg; }

// The function's and a block's location texts, made only when a fault needs
// them: a module without faults names none of its functions and blocks.
struct LazyFunctionLocation {
  const StringInterner& interner;
  int32_t name;
  std::string text;
  bool made = false;
  operator const std::string&() {
    if (!made) {
      text = MirNameText(interner, name);
      made = true;
    }
    return text;
  }
};

struct LazyBlockLocation {
  LazyFunctionLocation& fn;
  size_t index;
  std::string text;
  bool made = false;
  operator const std::string&() {
    if (!made) {
      text = static_cast<const std::string&>(fn) + ":" + std::to_string(index);
      made = true;
    }
    return text;
  }
};

// Whether a value is a temp not yet flagged in `defined` (or no temp of the
// function at all): what VerifyTempUse reports.
inline bool FaultyTempUse(const MirValue& value, const std::vector<uint8_t>& defined) {
  if (value.kind != kMirValTemp) return false;
  const int32_t n = value.payload;
  return !(n >= 0 && n < static_cast<int32_t>(defined.size()) && defined[static_cast<size_t>(n)]);
}

// Bits of an opcode for FunctionCheck::Sound.
constexpr uint8_t kSoundResult = 1;       // defines a temp when its type is not void
constexpr uint8_t kSoundOperandA = 2;     // reads `a`
constexpr uint8_t kSoundOperandB = 4;     // reads `b`
constexpr uint8_t kSoundCall = 8;         // call, call.ind, call.rtl
constexpr uint8_t kSoundTypedBinary = 16;  // two operands of one type

struct FunctionCheck {
  const MirModule& m;
  const MirFunction& fn;
  LazyFunctionLocation& fnLocation;
  MirVerifyResult& r;
  // The module's functions share these two lists, each refilled for the
  // next function in the room the last one left.
  std::vector<uint8_t>& defined;
  std::vector<uint8_t>& allocated;

  int32_t BlockCount() const { return static_cast<int32_t>(fn.blocks.size()); }
  bool ValidBlock(int32_t b) const { return b >= 0 && b < BlockCount(); }

  void Terminator(LazyBlockLocation& loc, const MirBlock& b) {
    if (b.termKind == kMirTermNone) AddFault(r, loc, "block has no terminator");
    if ((b.termKind == kMirTermBr || b.termKind == kMirTermCondBr) && !ValidBlock(b.target))
      AddFault(r, loc, "branch target " + std::to_string(b.target) + " does not exist");
    if (b.termKind == kMirTermCondBr && !ValidBlock(b.target2))
      AddFault(r, loc, "false target " + std::to_string(b.target2) + " does not exist");
    if (b.termKind != kMirTermSwitch) return;
    if (!ValidBlock(b.target2)) AddFault(r, loc, "switch default " + std::to_string(b.target2) + " does not exist");
    if (b.caseValues.size() != b.caseTargets.size())
      AddFault(r, loc,
               "switch has " + std::to_string(b.caseValues.size()) + " values for " +
                   std::to_string(b.caseTargets.size()) + " targets");
    std::map<int64_t, int32_t> seen;
    for (size_t i = 0; i < b.caseTargets.size(); ++i) {
      if (!ValidBlock(b.caseTargets[i]))
        AddFault(r, loc, "switch target " + std::to_string(b.caseTargets[i]) + " does not exist");
      if (i >= b.caseValues.size()) continue;
      int32_t& k = seen[b.caseValues[i]];
      for (int32_t n = 0; n < k; ++n)
        AddFault(r, loc, "switch value " + std::to_string(b.caseValues[i]) + " appears twice");
      ++k;
    }
  }

  template <typename Location>
  void SlotUse(Location& loc, const MirValue& v) {
    if (v.kind != kMirValSlot || v.payload < 0 || v.payload >= static_cast<int32_t>(allocated.size())) return;
    if (!allocated[static_cast<size_t>(v.payload)])
      AddFault(r, loc, "uses slot " + std::to_string(v.payload) + " which is never allocated");
  }

  // One temp use of an instruction (or, at index -1, of a terminator).
  void TempUse(LazyBlockLocation& blockLoc, int32_t index, MirOpcode op, const MirValue& value) {
    if (FaultyTempUse(value, defined)) VerifyTempUse(r, blockLoc, index, op, value, defined);
  }

  // What Sound needs to know of each opcode, one byte per opcode (kSound*
  // bits), made once per module from the opcode table.
  const uint8_t* opcodeBits = nullptr;

  bool TempDefined(int32_t n) const {
    return static_cast<uint32_t>(n) < defined.size() && defined[static_cast<size_t>(n)];
  }
  bool SlotAllocatedOrUnknown(int32_t n) const {
    return static_cast<uint32_t>(n) >= allocated.size() || allocated[static_cast<size_t>(n)];
  }

  // Whether Instruction would find no fault in the instruction; changes
  // nothing. It may answer no for an instruction without fault (one that
  // reads its own result, a described tail), which Instruction then
  // judges: nearly every instruction is sound, and this test of the same
  // rules costs a fraction of the full one with its fault texts.
  bool Sound(int32_t blockIndex, const MirInst& in) const {
    const uint32_t op = in.op;
    if (op >= kMirOpcodeCount || (in.tailStart != 0 && op != kMirOpConst)) return false;
    const uint8_t bits = opcodeBits[op];
    const int32_t n = in.result;
    if (in.type != kMirVoid && (bits & kSoundResult)) {
      // A new temp: 1 or more, below the counter, not defined yet.
      if (static_cast<uint32_t>(n) - 1u >= static_cast<uint32_t>(defined.size()) - 1u ||
          defined[static_cast<size_t>(n)])
        return false;
    } else if (n != 0 || (bits & (kSoundResult | kSoundCall)) == kSoundResult) {
      // A result where none belongs, or a non-call opcode that produces void.
      return false;
    }
    if (op == kMirOpAlloca && blockIndex != 0) return false;
    if (in.a.kind == kMirValSlot && !SlotAllocatedOrUnknown(in.a.payload)) return false;
    if (in.b.kind == kMirValSlot && !SlotAllocatedOrUnknown(in.b.payload)) return false;
    if ((bits & kSoundOperandA) && in.a.kind == kMirValTemp && !TempDefined(in.a.payload)) return false;
    if ((bits & kSoundOperandB) && in.b.kind == kMirValTemp && !TempDefined(in.b.payload)) return false;
    if (bits & kSoundCall) {
      if (in.argCount >= 1) {
        const int64_t end = 2 * (static_cast<int64_t>(in.argStart) + in.argCount);
        if (in.argStart < 0 || end > static_cast<int64_t>(m.argPool.size())) return false;
        const int32_t* word = m.argPool.data() + 2 * static_cast<size_t>(in.argStart);
        for (int32_t i = 0; i < in.argCount; ++i, word += 2)
          if (word[0] == kMirValTemp && !TempDefined(word[1])) return false;
      }
      const int32_t callee = in.op == kMirOpCallInd ? in.callee - 1 : in.callee;
      const bool check = in.op != kMirOpCallInd || in.callee != 0;
      if (check && callee >= 0 && callee < static_cast<int32_t>(m.functions.size()) &&
          m.functions[static_cast<size_t>(callee)]) {
        const MirFunction& target = *m.functions[static_cast<size_t>(callee)];
        if (target.isVariadic ? in.argCount < target.paramCount : in.argCount != target.paramCount) return false;
      }
    }
    if ((bits & kSoundTypedBinary) && in.a.type != in.b.type && IsRealType(in.a.type) && IsRealType(in.b.type))
      return false;
    if (op == kMirOpStore && IsRealType(in.b.type)) {
      MirType dest = kMirAgg;
      if (in.a.kind == kMirValSlot && in.a.payload >= 0 && in.a.payload < static_cast<int32_t>(fn.slots.size()))
        dest = fn.slots[static_cast<size_t>(in.a.payload)].type;
      else if (in.a.kind == kMirValGlobal && in.a.payload >= 0 &&
               in.a.payload < static_cast<int32_t>(m.globals.size()) &&
               m.globals[static_cast<size_t>(in.a.payload)].isVar)
        dest = m.globals[static_cast<size_t>(in.a.payload)].varType;
      if (dest != kMirAgg && in.b.type != dest) return false;
    }
    return true;
  }

  void Instruction(LazyBlockLocation& blockLoc, int32_t blockIndex, int32_t index, const MirInst& in) {
    // Built only when a fault needs it: most instructions have none.
    struct LazyLocation {
      LazyBlockLocation& block;
      int32_t index;
      MirOpcode op;
      std::string text;
      operator const std::string&() {
        if (text.empty()) text = MirFaultLocation(block, index, op);
        return text;
      }
    } loc{blockLoc, index, in.op, {}};
    // The opcode table read in place (MirOpcodeHasResult, MirOperandCount).
    const uint32_t op = in.op;
    const bool hasResult = op >= 1 && op <= 67 && kMirOpcodeRows[op].result != 0;
    if (in.op == kMirOpAlloca && blockIndex != 0) AddFault(r, loc, "alloca outside the entry block");
    if (in.type != kMirVoid && hasResult) {
      int32_t n = in.result;
      if (n == 0) {
        AddFault(r, loc, "result-producing opcode with no result temp");
      } else if (n > 0 && n < static_cast<int32_t>(defined.size())) {
        if (defined[static_cast<size_t>(n)]) AddFault(r, loc, "temp " + Temp(n) + " defined twice");
        defined[static_cast<size_t>(n)] = 1;
      } else {
        // A negative number cannot be a temp either; it is reported with the
        // ones past the counter rather than indexing the flags.
        AddFault(r, loc, "temp " + Temp(n) + " is past the function's temp counter");
      }
    } else if (in.result != 0) {
      AddFault(r, loc, "opcode with no result carries a result temp");
    }
    SlotUse(loc, in.a);
    SlotUse(loc, in.b);
    const int32_t operands = op >= 3 && op < kMirOpcodeCount ? kMirOpcodeRows[op].operands : 0;
    if (operands >= 1) TempUse(blockLoc, index, in.op, in.a);
    if (operands == 2) TempUse(blockLoc, index, in.op, in.b);
    if (IsCall(in.op) && in.argCount >= 1) {
      int64_t end = 2 * (static_cast<int64_t>(in.argStart) + in.argCount);
      if (in.argStart < 0 || end > static_cast<int64_t>(m.argPool.size())) {
        AddFault(r, loc, "call arguments past the end of the pool");
      } else {
        for (int32_t i = 0; i < in.argCount; ++i) {
          size_t w = 2 * static_cast<size_t>(in.argStart + i);
          MirValue v;
          int32_t kind = m.argPool[w];
          v.kind = kind >= 0 && kind <= 255 ? static_cast<uint8_t>(kind) : static_cast<uint8_t>(kMirValUnused3);
          v.payload = m.argPool[w + 1];
          TempUse(blockLoc, index, in.op, v);
        }
      }
    }
    if (IsCall(in.op)) {
      int32_t callee = in.op == kMirOpCallInd ? in.callee - 1 : in.callee;
      bool check = in.op != kMirOpCallInd || in.callee != 0;
      if (check && callee >= 0 && callee < static_cast<int32_t>(m.functions.size()) &&
          m.functions[static_cast<size_t>(callee)]) {
        const MirFunction& target = *m.functions[static_cast<size_t>(callee)];
        bool wrong = target.isVariadic ? in.argCount < target.paramCount : in.argCount != target.paramCount;
        if (wrong)
          AddFault(r, loc,
                   "calls " + MirNameText(*interner, target.name) + " with " + std::to_string(in.argCount) +
                       " arguments, which declares " + std::to_string(target.paramCount));
        if (in.tailStart != 0 && !wrong) TailDescriptors(loc, in, target);
      } else if (in.tailStart != 0) {
        AddFault(r, loc, "a described tail on a call without a signature");
      }
    }
    // A constant's high word, and the array key of an access of an array
    // variable's elements, lie where a call keeps its tail.
    const bool keyed = in.alias == kMirAliasArrayVariableElements && (in.op == kMirOpLoad || in.op == kMirOpStore);
    if (in.tailStart != 0 && !IsCall(in.op) && in.op != kMirOpConst && !keyed)
      AddFault(r, loc, "a described tail on an instruction that is no call");
    if (IsTypedBinary(in.op) && IsRealType(in.a.type) && IsRealType(in.b.type) && in.a.type != in.b.type)
      AddFault(r, loc,
               std::string("operands of two types, ") + MirTypeName(in.a.type) + " and " + MirTypeName(in.b.type));
    if (in.op == kMirOpStore) {
      bool known = false;
      MirType dest = kMirVoid;
      if (in.a.kind == kMirValSlot && in.a.payload >= 0 && in.a.payload < static_cast<int32_t>(fn.slots.size())) {
        known = true;
        dest = fn.slots[static_cast<size_t>(in.a.payload)].type;
      } else if (in.a.kind == kMirValGlobal && in.a.payload >= 0 &&
                 in.a.payload < static_cast<int32_t>(m.globals.size()) &&
                 m.globals[static_cast<size_t>(in.a.payload)].isVar) {
        known = true;
        dest = m.globals[static_cast<size_t>(in.a.payload)].varType;
      }
      if (known && dest != kMirAgg && IsRealType(in.b.type) && in.b.type != dest)
        AddFault(r, loc, std::string("stores ") + MirTypeName(in.b.type) + " into a " + MirTypeName(dest) + " slot");
    }
    if (hasResult && !IsCall(in.op) && in.type == kMirVoid) AddFault(r, loc, "non-call opcode produces void");
  }

  // Every argument past the callee's parameters has its descriptor, of a
  // known type, and an aggregate one has a size.
  template <typename Location>
  void TailDescriptors(Location& loc, const MirInst& in, const MirFunction& target) {
    if (!target.isVariadic || in.op == kMirOpCallRtl) {
      AddFault(r, loc, "a described tail on a call of a function that takes none");
      return;
    }
    for (int32_t i = 0; i + target.paramCount < in.argCount; ++i) {
      MirTailArg a;
      const size_t at = (static_cast<size_t>(in.tailStart) - 1 + static_cast<size_t>(i)) * kMirTailWords;
      if (in.tailStart < 0 || !MirTailArgAt(m, in, i, a)) {
        AddFault(r, loc, "tail descriptors past the end of their list");
        return;
      }
      if (m.tailArgs[at] <= 0 || m.tailArgs[at] >= static_cast<int32_t>(kMirTypeCount)) {
        AddFault(r, loc, "a tail argument of no known type");
      } else if (a.type == kMirAgg && a.size <= 0) {
        AddFault(r, loc, "an aggregate tail argument without a size");
      }
    }
  }

  void TerminatorValues(LazyBlockLocation& loc, const MirBlock& b) {
    if (b.termKind == kMirTermCondBr || b.termKind == kMirTermSwitch) TempUse(loc, -1, kMirOpNone, b.termValue);
    if (b.termKind != kMirTermRet) return;
    TempUse(loc, -1, kMirOpNone, b.termValue);
    TempUse(loc, -1, kMirOpNone, b.termValue2);
    if (fn.retType == kMirVoid && b.termValue.kind != kMirValNone)
      AddFault(r, loc, "a function returning void returns a value");
    if (fn.retType != kMirVoid && b.termValue.kind == kMirValNone)
      AddFault(r, loc, std::string("a function returning ") + MirTypeName(fn.retType) + " returns no value");
  }

  void Reachability() {
    std::vector<uint8_t> reached(fn.blocks.size(), 0);
    reached[0] = 1;
    auto mark = [&](int32_t t, bool& changed) {
      if (ValidBlock(t) && !reached[static_cast<size_t>(t)]) {
        reached[static_cast<size_t>(t)] = 1;
        changed = true;
      }
    };
    for (bool changed = true; changed;) {
      changed = false;
      for (size_t i = 0; i < fn.blocks.size(); ++i) {
        if (!reached[i]) continue;
        const MirBlock& b = fn.blocks[i];
        if (b.termKind == kMirTermBr || b.termKind == kMirTermCondBr) mark(b.target, changed);
        if (b.termKind == kMirTermCondBr || b.termKind == kMirTermSwitch) mark(b.target2, changed);
        if (b.termKind == kMirTermSwitch)
          for (int32_t t : b.caseTargets) mark(t, changed);
      }
    }
    for (size_t i = 0; i < fn.blocks.size(); ++i)
      if (!reached[i])
        AddFault(r, static_cast<const std::string&>(fnLocation) + ":" + std::to_string(i), "block is unreachable from entry");
  }

  const StringInterner* interner = nullptr;
};

}  // namespace

std::string MirFaultLocation(const std::string& blockLocation, int32_t instIndex, MirOpcode op) {
  if (instIndex < 0) return blockLocation;
  return blockLocation + ":" + std::to_string(instIndex) + " " + MirOpcodeName(op);
}

void VerifyTempUse(MirVerifyResult& result, const std::string& blockLocation, int32_t instIndex, MirOpcode op,
                   const MirValue& value, const std::vector<uint8_t>& defined) {
  if (value.kind != kMirValTemp) return;
  int32_t n = value.payload;
  if (n >= 0 && n < static_cast<int32_t>(defined.size())) {
    if (!defined[static_cast<size_t>(n)])
      AddFault(result, MirFaultLocation(blockLocation, instIndex, op), "uses " + Temp(n) + " before it is defined");
    return;
  }
  AddFault(result, MirFaultLocation(blockLocation, instIndex, op),
           "uses " + Temp(n) + " past the function's temp counter");
}

MirVerifyResult VerifyMir(const MirModule& module, const StringInterner& interner, bool checkReachability) {
  MirVerifyResult r;
  std::vector<uint8_t> defined, allocated;
  uint8_t opcodeBits[kMirOpcodeCount];
  for (uint32_t op = 0; op < kMirOpcodeCount; ++op) {
    const MirOpcode code = static_cast<MirOpcode>(op);
    const int32_t operands = MirOperandCount(op);
    opcodeBits[op] = static_cast<uint8_t>((MirOpcodeHasResult(op) ? kSoundResult : 0) |
                                          (operands >= 1 ? kSoundOperandA : 0) | (operands == 2 ? kSoundOperandB : 0) |
                                          (IsCall(code) ? kSoundCall : 0) | (IsTypedBinary(code) ? kSoundTypedBinary : 0));
  }
  for (const auto& fnPtr : module.functions) {
    if (!fnPtr || !fnPtr->isDefinition) continue;
    const MirFunction& fn = *fnPtr;
    LazyFunctionLocation fnLocation{interner, fn.name, {}};
    if (fn.blocks.empty()) {
      AddFault(r, fnLocation, "a definition with no blocks");
      continue;
    }
    FunctionCheck check{module, fn, fnLocation, r, defined, allocated};
    check.interner = &interner;
    check.opcodeBits = opcodeBits;
    check.defined.assign(static_cast<size_t>(fn.tempCount < 0 ? 0 : fn.tempCount) + 1, 0);
    check.allocated.assign(fn.slots.size() + 1, 0);
    for (const MirBlock& b : fn.blocks)
      for (const MirInst& in : b.insts)
        if (in.op == kMirOpAlloca && in.imm >= 0 && in.imm < static_cast<int64_t>(check.allocated.size()))
          check.allocated[static_cast<size_t>(in.imm)] = 1;
    for (size_t bi = 0; bi < fn.blocks.size(); ++bi) {
      const MirBlock& b = fn.blocks[bi];
      LazyBlockLocation blockLoc{fnLocation, bi, {}};
      check.Terminator(blockLoc, b);
      for (size_t ii = 0; ii < b.insts.size(); ++ii) {
        const MirInst& in = b.insts[ii];
        if (!check.Sound(static_cast<int32_t>(bi), in)) {
          check.Instruction(blockLoc, static_cast<int32_t>(bi), static_cast<int32_t>(ii), in);
        } else if (in.result != 0) {
          // A sound instruction with a result defines its temp.
          check.defined[static_cast<size_t>(in.result)] = 1;
        }
      }
      check.TerminatorValues(blockLoc, b);
    }
    if (checkReachability) check.Reachability();
  }
  for (const MirGlobal& g : module.globals) {
    if (!g.isThreadLocal) continue;
    // A per-thread copy exists only of a variable; a common symbol has no
    // thread-local form the linkers agree on.
    const std::string location = "global " + MirNameText(interner, g.name);
    if (!g.isVar) AddFault(r, location, "a thread-local global that is no variable");
    else if (g.isCommon) AddFault(r, location, "a thread-local global with common linkage");
  }
  return r;
}

}  // namespace vexa
