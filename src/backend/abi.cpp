/*
 * Rewrites a module so that aggregates are passed the way the target's calling convention wants:
 * as typed register pieces, through memory, or through a hidden result pointer. LowerModule plans
 * the functions, then rewrites the bodies of definitions, then replaces the parameter lists. The
 * plans are the shared state: a definition and its callers read the same one, which keeps both
 * sides in step on parameter order. AbiScratch holds the plans and the lists reused from one body
 * to the next, and module.abiLowered stops a second pass. SlotAt, at the end, is separate: checked
 * access to a slot list.
 */
#include "src/backend/abi.h"

#include <algorithm>
#include <string>

#include "src/run/context.h"
#include "src/base/fatal.h"
#include "src/base/interner.h"
#include "symbols/rtl/rtl_inventory.h"

namespace vexa {

namespace {

// LowerModule checks the kind as a range from kAbiWin64 to kAbiAapcs, so these values must stay
// consecutive, and a new kind needs a case in PlanAggregate.
constexpr int64_t kAbiWin64 = 0;
constexpr int64_t kAbiSysV = 1;
constexpr int64_t kAbiApple = 2;
constexpr int64_t kAbiAapcs = 3;

MirType IntOfBytes(int32_t bytes) {
  switch (bytes) {
    case 1: return kMirI8;
    case 2: return kMirI16;
    case 4: return kMirI32;
    default: return kMirI64;
  }
}

// The whole aggregate travels as a single value at offset 0. The type may also be one of the
// multi-register types that PlanArm64 picks.
AbiValuePlan OnePiece(MirType t, int32_t size) {
  AbiValuePlan p;
  p.kind = kAbiPieces;
  p.size = size;
  p.pieceCount = 1;
  p.pieces[0] = {t, 0};
  return p;
}

// A result in memory becomes kAbiSret whatever paramKind says; paramKind matters for parameters
// alone, kAbiByval for System V and kAbiIndirect for the others.
AbiValuePlan InMemory(int32_t size, bool isResult, AbiPassKind paramKind) {
  AbiValuePlan p;
  p.kind = isResult ? kAbiSret : paramKind;
  p.size = size;
  return p;
}

// System V: an eightbyte of class 2 is a float register; a last eightbyte of
// four bytes or fewer travels as a single, else as a double (same bits).
MirType SysVPiece(uint32_t cls, int32_t bytesLeft) {
  if (cls == 2) return bytesLeft <= 4 ? kMirF32 : kMirF64;
  return kMirI64;
}

// Bits 0-1 of cls give the class of the first eightbyte and bits 2-3 that of the second. With size
// 12 and cls 10, both are class 2: the first piece is a double at offset 0, and the second has 4
// bytes left and is a single at offset 8. Bit 31 marks the form PlanArm64 reads, which goes to
// memory here, as does anything over 16 bytes.
AbiValuePlan PlanSysV(int32_t size, MirAggClass cls, bool isResult) {
  if (size <= 0 || size > 16 || (cls & 0x80000000u) || (cls & 0xF) == 3 || (cls & 3) == 0)
    return InMemory(size, isResult, kAbiByval);
  AbiValuePlan p;
  p.kind = kAbiPieces;
  p.size = size;
  p.pieceCount = size > 8 ? 2 : 1;
  p.pieces[0] = {SysVPiece(cls & 3, size), 0};
  if (size > 8) p.pieces[1] = {SysVPiece((cls >> 2) & 3, size - 8), 8};
  return p;
}

// With bit 31 set, the low three bits of cls count floating members and bit 3 says they are
// doubles: 0x8000000B means three doubles. Such an aggregate is one piece even above 16 bytes, so
// this test has to come before the size limit.
AbiValuePlan PlanArm64(int32_t size, MirAggClass cls, bool isResult) {
  uint32_t count = (cls & 0x80000000u) ? (cls & 7) : 0;
  if (size > 0 && count >= 1 && count <= 4) {
    bool doubles = (cls & 8) != 0;
    // Adding count - 1 relies on the x1 to x4 types standing next to each other in MirType, for
    // singles and for doubles.
    MirType t = static_cast<MirType>((doubles ? kMirF64x1 : kMirF32x1) + (count - 1));
    return OnePiece(t, size);
  }
  if (size <= 0 || size > 16) return InMemory(size, isResult, kAbiIndirect);
  return OnePiece(size > 8 ? kMirI64x2 : kMirI64, size);
}

// The size alone decides: 1, 2, 4 or 8 bytes travel as an integer, even when the members are
// floating. A 3-byte or 16-byte aggregate is passed by pointer.
AbiValuePlan PlanWin64(int32_t size, bool isResult) {
  if (size == 1 || size == 2 || size == 4 || size == 8) return OnePiece(IntOfBytes(size), size);
  return InMemory(size, isResult, kAbiIndirect);
}

// Registers of the System V convention still free while parameters are
// assigned; an aggregate that no longer fits whole goes to memory, as C does.
struct SysVRegs {
  int32_t ints = 6;
  int32_t floats = 8;
};

bool IsFloatType(MirType t) { return t == kMirF32 || t == kMirF64; }
bool MirIsSmallInt(MirType t) { return t == kMirI8 || t == kMirI16; }

// Counts the registers a scalar uses up. An exhausted counter stays at 0, the value then being on
// the stack. A 128-bit integer takes two integer registers or none, so a single free one is left
// for a later argument.
void TakeScalar(SysVRegs& regs, MirType t) {
  if (IsFloatType(t)) {
    if (regs.floats > 0) --regs.floats;
  } else if (t == kMirI128) {
    if (regs.ints >= 2) regs.ints -= 2;
  } else if (regs.ints > 0) {
    --regs.ints;
  }
}

// All or nothing: with one integer register left, two integer pieces do not fit, nothing is taken,
// and that register remains for a later parameter.
bool FitPieces(SysVRegs& regs, const AbiValuePlan& p) {
  int32_t ints = 0, floats = 0;
  for (int32_t i = 0; i < p.pieceCount; ++i) (IsFloatType(p.pieces[i].type) ? floats : ints)++;
  if (ints > regs.ints || floats > regs.floats) return false;
  regs.ints -= ints;
  regs.floats -= floats;
  return true;
}

void PlanFunction(const MirFunction& fn, int64_t abiKind, AbiFunctionPlan& plan) {
  plan.planned = true;
  plan.sourceCount = fn.paramCount;
  plan.result = AbiValuePlan{};
  if (fn.retType == kMirAgg) plan.result = PlanAggregate(abiKind, fn.retSize, fn.retClass, true);
  plan.params.assign(static_cast<size_t>(fn.paramCount), AbiValuePlan{});
  SysVRegs regs;
  // The hidden result pointer uses up the first integer register, so it must be counted before the
  // parameters. The counters are kept for all conventions, but they decide something under System
  // V alone.
  if (plan.result.kind == kAbiSret) --regs.ints;
  for (int32_t k = 0; k < fn.paramCount; ++k) {
    AbiValuePlan& p = plan.params[static_cast<size_t>(k)];
    const MirParam& param = fn.params[static_cast<size_t>(k)];
    MirType t = param.type;
    if (t != kMirAgg) {
      TakeScalar(regs, t);
      continue;
    }
    p = PlanAggregate(abiKind, param.size, param.cls, false);
    if (abiKind == kAbiSysV && p.kind == kAbiPieces && !FitPieces(regs, p)) p = InMemory(p.size, false, kAbiByval);
  }
  // What the named parameters leave free is where RewriteTail starts counting for a variadic tail.
  plan.intsLeft = regs.ints;
  plan.floatsLeft = regs.floats;
  // first is a parameter's index in the new list. With a hidden result pointer, the parameters
  // int, two-piece aggregate, int get 1, 2 and 4. RewriteSignature has to add its entries in this
  // same order, since the bodies are numbered by it.
  int32_t next = plan.result.kind == kAbiSret ? 1 : 0;
  for (AbiValuePlan& p : plan.params) {
    p.first = next;
    next += p.kind == kAbiPieces ? p.pieceCount : 1;
  }
}

// Rebuilds the parameter list of `fn` from its plan.
void RewriteSignature(MirFunction& fn, const AbiFunctionPlan& plan, int64_t abiKind) {
  // Built aside, because the old fn.params is still read until the loop is done.
  MirList<MirParam> params;
  auto add = [&](MirType t, int32_t size, MirAggClass cls, uint8_t flag, uint8_t ext, MirType orig, int32_t src,
                 int32_t off) {
    MirParam p;
    p.type = t;
    p.size = size;
    p.cls = cls;
    p.flags = flag;
    p.ext = ext;
    p.origType = orig;
    p.source = src;
    p.sourceOffset = off;
    params.push_back(p);
  };
  // The source index -1 tells that this parameter stems from no parameter of the source.
  if (plan.result.kind == kAbiSret) add(kMirPtr, fn.retSize, fn.retClass, kParamSret, 0, kMirPtr, -1, 0);
  for (int32_t k = 0; k < fn.paramCount; ++k) {
    size_t ks = static_cast<size_t>(k);
    const AbiValuePlan& p = plan.params[ks];
    const MirParam& param = fn.params[ks];
    MirType orig = param.origType;
    MirAggClass cls = param.cls;
    switch (p.kind) {
      case kAbiDirect:
        add(param.type, param.size, cls, param.flags, param.ext, orig, k, 0);
        break;
      case kAbiPieces:
        for (int32_t i = 0; i < p.pieceCount; ++i) {
          MirType t = p.pieces[i].type;
          // Single-precision members would take 4-byte stack slots otherwise.
          bool alignStack = abiKind == kAbiAapcs && t >= kMirF32x1 && t <= kMirF32x4;
          add(t, 0, cls, static_cast<uint8_t>(kParamPiece | (alignStack ? kParamAlignStack : 0)), 0, orig, k,
              p.pieces[i].offset);
        }
        break;
      case kAbiByval: add(kMirPtr, p.size, cls, kParamByval, 0, orig, k, 0); break;
      case kAbiIndirect:
      case kAbiSret: add(kMirPtr, p.size, cls, kParamIndirect, 0, orig, k, 0); break;
    }
  }
  fn.params = std::move(params);
  fn.paramCount = static_cast<int32_t>(fn.params.size());
  // A result in memory leaves the function void, as the value goes through the hidden pointer. One
  // in pieces returns one or two register values, and retType2 is void when there is no second.
  if (plan.result.kind == kAbiSret) {
    fn.hasSret = 1;
    fn.retType = kMirVoid;
    fn.retType2 = kMirVoid;
  } else if (plan.result.kind == kAbiPieces) {
    fn.retType = plan.result.pieces[0].type;
    fn.retType2 = plan.result.pieceCount > 1 ? plan.result.pieces[1].type : kMirVoid;
  }
}

// Rewrites the body of one definition; `plans` holds every function's plan.
class BodyRewriter {
 public:
  BodyRewriter(MirModule& module, MirFunction& fn, const AbiFunctionPlan& self, AbiScratch& scratch,
               StringInterner& interner, int64_t abiKind)
      : module_(module), fn_(fn), self_(self), scratch_(scratch), interner_(interner), abiKind_(abiKind) {}

  void Run() {
    if (fn_.blocks.empty() || !NeedsRewrite()) return;
    std::vector<MirInst> prologue;
    // Must run before any block is rewritten: Remap looks up the temporaries that this step
    // records.
    BuildParamTemps(prologue);
    for (size_t bi = 0; bi < fn_.blocks.size(); ++bi) {
      MirBlock& block = fn_.blocks[bi];
      std::vector<MirInst>& out = scratch_.insts;
      out.clear();
      if (bi == 0) out.insert(out.end(), prologue.begin(), prologue.end());
      for (const MirInst& in : block.insts) RewriteInst(in, out);
      RewriteReturn(block, out);
      // The block's own room is reused where it suffices; the scratch list
      // keeps its room for the next block.
      block.insts.assign(out.begin(), out.end());
    }
    // Slots made here need their alloca in block 0, in front of everything.
    if (!newSlotAllocas_.empty()) {
      MirBlock& entry = fn_.blocks[0];
      // Rewriting any block can add slots, so their allocas can go in only after the loop. In
      // front, they also precede the prologue, which stores into some of them.
      newSlotAllocas_.insert(newSlotAllocas_.end(), entry.insts.begin(), entry.insts.end());
      entry.insts.assign(newSlotAllocas_.begin(), newSlotAllocas_.end());
    }
  }

 private:
  int32_t NewTemp() { return fn_.tempCount++; }

  static bool AllDirect(const AbiFunctionPlan& plan) {
    if (plan.result.kind != kAbiDirect) return false;
    for (const AbiValuePlan& p : plan.params)
      if (p.kind != kAbiDirect) return false;
    return true;
  }

  // Most functions pass only scalars and call only such functions: their
  // bodies stay as they are.
  bool NeedsRewrite() const {
    if (!AllDirect(self_)) return true;
    for (const MirBlock& block : fn_.blocks)
      for (const MirInst& in : block.insts) {
        if (in.op != kMirOpCall && in.op != kMirOpCallRtl && in.op != kMirOpCallInd) continue;
        // A described tail may hold aggregates that the callee's plan knows nothing about, so the
        // call is rewritten even if all named parameters are direct.
        if (in.tailStart != 0) return true;
        const AbiFunctionPlan* plan = CalleePlan(in);
        if (plan && !AllDirect(*plan)) return true;
      }
    return false;
  }

  // Adds the slot to the function at once but only queues its alloca; Run puts the queue into
  // block 0. The returned index is what MirSlotValue takes.
  int32_t NewSlot(int32_t size) {
    int32_t index = static_cast<int32_t>(fn_.slots.size());
    MirSlot slot;
    slot.name = InternName(interner_, "$abi" + std::to_string(index));
    slot.type = kMirAgg;
    slot.size = size;
    fn_.slots.push_back(slot);
    MirInst a;
    a.op = kMirOpAlloca;
    a.type = kMirPtr;
    a.result = NewTemp();
    a.imm = index;
    newSlotAllocas_.push_back(a);
    return index;
  }

  static MirInst Inst(MirOpcode op, MirType type, int32_t result, MirValue a, MirValue b, int32_t line) {
    MirInst i;
    i.op = op;
    i.type = type;
    i.result = result;
    i.a = a;
    i.b = b;
    i.line = line;
    return i;
  }

  // Loads piece `p` of the aggregate in slot `slot`; returns its temp.
  MirValue LoadPiece(int32_t slot, const AbiPiece& p, int32_t line, std::vector<MirInst>& out) {
    MirValue addr = MirSlotValue(slot);
    if (p.offset != 0) {
      MirInst fa = Inst(kMirOpFieldAddr, kMirPtr, NewTemp(), addr, MirNoValue(), line);
      fa.imm = p.offset;
      out.push_back(fa);
      addr = MirTempValue(fa.result, kMirPtr);
    }
    MirInst ld = Inst(kMirOpLoad, p.type, NewTemp(), addr, MirNoValue(), line);
    out.push_back(ld);
    return MirTempValue(ld.result, p.type);
  }

  // A nonzero result makes the load define that existing temporary instead of a new one.
  // RewriteInst uses this to give a call's old result temporary its value.
  MirValue LoadAgg(MirValue addr, int32_t size, int32_t line, std::vector<MirInst>& out, int32_t result = 0) {
    MirInst ld = Inst(kMirOpLoad, kMirAgg, result ? result : NewTemp(), addr, MirNoValue(), line);
    ld.imm = size;
    out.push_back(ld);
    return MirTempValue(ld.result, kMirAgg);
  }

  // Pieces are read and written as whole eightbytes: the memory they pass
  // through must hold the last one entirely.
  static int32_t PieceMemory(const AbiValuePlan& p) {
    // A 12-byte aggregate in pieces gets (12 + 7) / 8 * 8 = 16 bytes, so an 8-byte access at
    // offset 8 stays inside the slot.
    return p.kind == kAbiPieces ? (p.size + 7) / 8 * 8 : p.size;
  }

  // Stores an aggregate value into a new slot of `size` bytes; the slot index.
  int32_t Spill(MirValue v, int32_t size, int32_t line, std::vector<MirInst>& out) {
    int32_t slot = NewSlot(size);
    out.push_back(Inst(kMirOpStore, kMirVoid, 0, MirSlotValue(slot), v, line));
    return slot;
  }

  // Makes each aggregate parameter whole again at function entry, so the body can go on using it
  // as one value. Pieces are stored into a slot and loaded back as one aggregate; a parameter in
  // memory is loaded through its pointer. Direct parameters keep the entry 0, which Remap does not
  // read.
  void BuildParamTemps(std::vector<MirInst>& out) {
    scratch_.paramTemps.assign(static_cast<size_t>(self_.sourceCount), 0);
    for (int32_t k = 0; k < self_.sourceCount; ++k) {
      const AbiValuePlan& p = self_.params[static_cast<size_t>(k)];
      if (p.kind == kAbiDirect) continue;
      MirValue value;
      if (p.kind == kAbiPieces) {
        int32_t slot = NewSlot(PieceMemory(p));
        for (int32_t i = 0; i < p.pieceCount; ++i) {
          MirValue addr = MirSlotValue(slot);
          if (p.pieces[i].offset != 0) {
            MirInst fa = Inst(kMirOpFieldAddr, kMirPtr, NewTemp(), addr, MirNoValue(), fn_.dbgLine);
            fa.imm = p.pieces[i].offset;
            out.push_back(fa);
            addr = MirTempValue(fa.result, kMirPtr);
          }
          out.push_back(Inst(kMirOpStore, kMirVoid, 0, addr, MirParamValue(p.first + i, p.pieces[i].type),
                             fn_.dbgLine));
        }
        // The load takes the true size, not the rounded size of the slot.
        value = LoadAgg(MirSlotValue(slot), p.size, fn_.dbgLine, out);
      } else {
        value = LoadAgg(MirParamValue(p.first, kMirPtr), p.size, fn_.dbgLine, out);
      }
      scratch_.paramTemps[static_cast<size_t>(k)] = value.payload;
    }
  }

  // Turns a source parameter number into the new one, or into the temporary from BuildParamTemps.
  // Apply it once per value: behind a hidden pointer, parameter 0 becomes 1, and a second call
  // would take that 1 for a source number and shift it again.
  MirValue Remap(MirValue v) const {
    if (v.kind != kMirValParam || v.payload < 0 || v.payload >= self_.sourceCount) return v;
    const AbiValuePlan& p = self_.params[static_cast<size_t>(v.payload)];
    if (p.kind == kAbiDirect) return MirValue{kMirValParam, v.type, p.first};
    return MirTempValue(scratch_.paramTemps[static_cast<size_t>(v.payload)], kMirAgg);
  }

  const AbiFunctionPlan* CalleePlan(const MirInst& in) const {
    int32_t index = -1;
    if (in.op == kMirOpCall || in.op == kMirOpCallRtl) index = in.callee;
    else if (in.op == kMirOpCallInd) index = in.callee - 1;
    if (index < 0 || index >= static_cast<int32_t>(scratch_.plans.size())) return nullptr;
    const AbiFunctionPlan& plan = scratch_.plans[static_cast<size_t>(index)];
    return plan.planned ? &plan : nullptr;
  }

  void RewriteInst(const MirInst& src, std::vector<MirInst>& out) {
    MirInst in = src;
    in.a = Remap(in.a);
    in.b = Remap(in.b);
    bool isCall = in.op == kMirOpCall || in.op == kMirOpCallRtl || in.op == kMirOpCallInd;
    if (!isCall) {
      out.push_back(in);
      return;
    }
    std::vector<MirValue>& args = scratch_.args;
    args.clear();
    for (int32_t i = 0; i < in.argCount; ++i) {
      // The pool holds two words per argument, kind and payload, while argStart counts arguments;
      // hence the factor 2.
      size_t w = static_cast<size_t>(2 * (in.argStart + i));
      MirValue v;
      if (w + 1 < module_.argPool.size()) {
        v.kind = static_cast<uint8_t>(module_.argPool[w]);
        v.payload = module_.argPool[w + 1];
      }
      args.push_back(Remap(v));
    }
    const AbiFunctionPlan* plan = CalleePlan(in);
    std::vector<MirValue> lowered;
    int32_t sretSlot = -1;
    if (plan && plan->result.kind == kAbiSret && in.type == kMirAgg) {
      // The slot's address goes in front of the other arguments, matching the hidden pointer that
      // RewriteSignature puts first.
      sretSlot = NewSlot(plan->result.size);
      lowered.push_back(MirSlotValue(sretSlot));
    } else if (plan && plan->result.kind == kAbiSret) {
      // The result is not wanted: it still needs memory to land in.
      lowered.push_back(MirSlotValue(NewSlot(plan->result.size)));
    }
    // A described tail is rewritten after the parameters, by its descriptors.
    const bool describedTail = plan && in.tailStart != 0;
    for (int32_t i = 0; i < static_cast<int32_t>(args.size()); ++i) {
      if (describedTail && i >= plan->sourceCount) break;
      MirValue v = args[static_cast<size_t>(i)];
      const AbiValuePlan* p = plan && i < plan->sourceCount ? &plan->params[static_cast<size_t>(i)] : nullptr;
      if (!p || p->kind == kAbiDirect) {
        lowered.push_back(v);
        continue;
      }
      // An aggregate argument is first stored in a slot of its own. The call then gets either the
      // pieces loaded from it or the slot's address, so a callee that writes through the pointer
      // changes this copy and not the caller's value.
      int32_t slot = Spill(v, PieceMemory(*p), in.line, out);
      if (p->kind == kAbiPieces) {
        for (int32_t k = 0; k < p->pieceCount; ++k) lowered.push_back(LoadPiece(slot, p->pieces[k], in.line, out));
      } else {
        lowered.push_back(MirSlotValue(slot));
      }
    }
    if (describedTail) RewriteTail(in, *plan, args, lowered, out);
    // The new arguments are appended to the pool and the old ones left in place, since one
    // aggregate may have become two values and would not fit there.
    in.argStart = static_cast<int32_t>(module_.argPool.size() / 2);
    in.argCount = static_cast<int32_t>(lowered.size());
    for (const MirValue& v : lowered) {
      module_.argPool.push_back(v.kind);
      module_.argPool.push_back(v.payload);
    }
    if (plan && plan->result.kind == kAbiSret) {
      // The call itself becomes void. The aggregate is then loaded from the slot into the
      // temporary the call used to define, so later uses of that temporary need no change. The
      // load has to follow the call, which fills the slot.
      int32_t result = in.result;
      bool wanted = sretSlot >= 0 && result != 0;
      in.type = kMirVoid;
      in.result = 0;
      out.push_back(in);
      if (wanted) LoadAgg(MirSlotValue(sretSlot), plan->result.size, in.line, out, result);
      return;
    }
    out.push_back(in);
  }

  // The arguments of a described variadic tail (past the callee's
  // parameters in `args`), appended to `lowered` as C passes them, with
  // their new descriptors.
  void RewriteTail(MirInst& in, const AbiFunctionPlan& plan, const std::vector<MirValue>& args,
                   std::vector<MirValue>& lowered, std::vector<MirInst>& out) {
    std::vector<MirTailArg>& tail = scratch_.tail;
    tail.clear();
    // Counting goes on from the named parameters. After a hidden pointer and five integers no
    // integer register is left, so a tail aggregate with an integer piece is passed by value in
    // memory.
    SysVRegs regs{plan.intsLeft, plan.floatsLeft};
    // The descriptors are read before any are added: the list may move.
    const int32_t first = plan.sourceCount;
    std::vector<MirTailArg> given(static_cast<size_t>(std::max<int32_t>(0, static_cast<int32_t>(args.size()) - first)));
    for (size_t j = 0; j < given.size(); ++j)
      if (!MirTailArgAt(module_, in, static_cast<int32_t>(j), given[j])) given[j] = MirTailArg{};
    for (size_t j = 0; j < given.size(); ++j) {
      const MirTailArg& d = given[j];
      MirValue v = args[static_cast<size_t>(first) + j];
      if (d.type != kMirAgg) {
        TakeScalar(regs, d.type);
        // tail and lowered grow together, one descriptor per value passed; an aggregate in two
        // pieces adds two to each.
        tail.push_back(d);
        lowered.push_back(v);
        continue;
      }
      AbiValuePlan p = PlanAggregate(abiKind_, d.size, d.cls, false);
      if (abiKind_ == kAbiSysV && p.kind == kAbiPieces && !FitPieces(regs, p)) p = InMemory(p.size, false, kAbiByval);
      int32_t slot = Spill(v, PieceMemory(p), in.line, out);
      if (p.kind == kAbiPieces) {
        for (int32_t k = 0; k < p.pieceCount; ++k) {
          MirType t = p.pieces[k].type;
          bool alignStack = abiKind_ == kAbiAapcs && t >= kMirF32x1 && t <= kMirF32x4;
          lowered.push_back(LoadPiece(slot, p.pieces[k], in.line, out));
          tail.push_back(MirTailArg{t, 0, d.cls, static_cast<uint8_t>(kParamPiece | (alignStack ? kParamAlignStack : 0))});
        }
      } else {
        lowered.push_back(MirSlotValue(slot));
        tail.push_back(MirTailArg{kMirPtr, p.size, d.cls, p.kind == kAbiByval ? kParamByval : kParamIndirect});
      }
    }
    in.tailStart = tail.empty() ? 0 : AddMirTailArgs(module_, tail);
  }

  void RewriteReturn(MirBlock& block, std::vector<MirInst>& out) {
    // Done for every kind of terminator, since the value of a block that does not return may also
    // be a parameter.
    block.termValue = Remap(block.termValue);
    block.termValue2 = Remap(block.termValue2);
    if (block.termKind != kMirTermRet || block.termValue.kind == kMirValNone) return;
    const AbiValuePlan& r = self_.result;
    if (r.kind == kAbiSret) {
      int32_t hidden = 0;  // the hidden pointer is always the first parameter
      // This index is already a new one, so it must not pass through Remap.
      out.push_back(Inst(kMirOpStore, kMirVoid, 0, MirParamValue(hidden, kMirPtr), block.termValue, 0));
      block.termValue = MirNoValue();
      block.termValue2 = MirNoValue();
    } else if (r.kind == kAbiPieces) {
      // The return value goes through memory to be split: it is stored whole in a rounded slot,
      // and each register piece is loaded from its own offset.
      int32_t slot = Spill(block.termValue, PieceMemory(r), 0, out);
      block.termValue = LoadPiece(slot, r.pieces[0], 0, out);
      block.termValue2 = r.pieceCount > 1 ? LoadPiece(slot, r.pieces[1], 0, out) : MirNoValue();
    }
  }

  MirModule& module_;
  MirFunction& fn_;
  const AbiFunctionPlan& self_;
  AbiScratch& scratch_;
  StringInterner& interner_;
  int64_t abiKind_;
  std::vector<MirInst> newSlotAllocas_;
};

uint8_t ExtensionOfLetter(char c) {
  if (c == 'b' || c == 's') return 1;
  if (c == 'B' || c == 'S') return 2;
  return 0;
}

// A runtime procedure declared without its extension marks gets them from
// the inventory's signature letters: the callee relies on its caller to
// widen bytes and shorts on some conventions.
void MarkRuntimeExtensions(MirFunction& fn, const StringInterner& interner) {
  if (fn.isDefinition) return;
  std::string_view name = InternedView(interner, fn.name);
  uint32_t id = RtlLookup(name);
  // RtlLookup gives 0 for an unknown name. The name must also equal one of the entry's two link
  // names, or the declaration is left unmarked.
  if (id == 0 || (RtlLinkName(id, false) != name && RtlLinkName(id, true) != name)) return;
  const RtlEntry& e = kRtlEntries[id - 1];
  // A mark that is already set is kept, and types other than 8-bit and 16-bit integers get none.
  if (fn.retExt == 0 && MirIsSmallInt(fn.retType)) fn.retExt = ExtensionOfLetter(e.result);
  // Letters and parameters are matched by position; a '.' ends the letters that are used, so
  // parameters beyond it stay unmarked.
  for (int32_t i = 0; e.signature[i] && e.signature[i] != '.' && i < fn.paramCount; ++i) {
    size_t k = static_cast<size_t>(i);
    MirParam& p = fn.params[k];
    if (p.ext == 0 && MirIsSmallInt(p.type)) p.ext = ExtensionOfLetter(e.signature[i]);
  }
}

}  // namespace

void LowerModule(MirModule& module, CompilerContext& context, const TargetInfo& target, AbiScratch& scratch) {
  LowerModule(module, context.interner, target, scratch);
}

// Plans for declared parameters, results and tail arguments all come from here, so a rule changed
// for one convention reaches each of them. cls is not used for Win64.
AbiValuePlan PlanAggregate(int64_t abiKind, int32_t size, MirAggClass cls, bool isResult) {
  switch (abiKind) {
    case kAbiWin64: return PlanWin64(size, isResult);
    case kAbiSysV: return PlanSysV(size, cls, isResult);
    case kAbiApple:
    case kAbiAapcs: return PlanArm64(size, cls, isResult);
    default: InternalErrorNoCase("abi LowerModule", static_cast<uint64_t>(abiKind));
  }
}

void LowerModule(MirModule& module, StringInterner& interner, const TargetInfo& target, AbiScratch& scratch) {
  if (target.abiKind < kAbiWin64 || target.abiKind > kAbiAapcs)
    InternalErrorNoCase("abi LowerModule", static_cast<uint64_t>(target.abiKind));
  // A second pass would take pieces and hidden pointers for source parameters and number them
  // anew.
  if (module.abiLowered) return;
  size_t count = module.functions.size();
  // Plans share the index of module.functions. An empty entry keeps an unplanned plan, which
  // CalleePlan reports as null.
  scratch.plans.assign(count, AbiFunctionPlan{});
  for (size_t i = 0; i < count; ++i) {
    MirFunction* fn = module.functions[i].get();
    if (!fn) continue;
    // Runs before RewriteSignature, which copies each direct parameter's ext into the new list.
    MarkRuntimeExtensions(*fn, interner);
    PlanFunction(*fn, target.abiKind, scratch.plans[i]);
  }
  // Bodies first, while the plans still describe the source parameters.
  for (size_t i = 0; i < count; ++i) {
    MirFunction* fn = module.functions[i].get();
    if (!fn || !fn->isDefinition) continue;
    BodyRewriter(module, *fn, scratch.plans[i], scratch, interner, target.abiKind).Run();
  }
  for (size_t i = 0; i < count; ++i) {
    MirFunction* fn = module.functions[i].get();
    if (fn) RewriteSignature(*fn, scratch.plans[i], target.abiKind);
  }
  module.abiLowered = 1;
}

namespace {

[[noreturn]] void SlotBoundsFailure(int32_t index, size_t count) {
  FatalStop(4,
            "vexa: internal compiler error: SlotAt: slot " + std::to_string(index) + " of " + std::to_string(count) +
                " slots\n",
            true);
}

}  // namespace

// A negative index or one past the end stops the compiler with an internal error that names the
// index and the slot count; the failure function does not return, so the access below is reached
// with a valid index.
MirSlot& SlotAt(MirList<MirSlot>& slots, int32_t index) {
  if (index < 0 || static_cast<size_t>(index) >= slots.size()) SlotBoundsFailure(index, slots.size());
  return slots[static_cast<size_t>(index)];
}

const MirSlot& SlotAt(const MirList<MirSlot>& slots, int32_t index) {
  if (index < 0 || static_cast<size_t>(index) >= slots.size()) SlotBoundsFailure(index, slots.size());
  return slots[static_cast<size_t>(index)];
}

}  // namespace vexa
