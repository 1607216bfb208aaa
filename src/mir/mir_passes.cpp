// Module passes over the MIR: integer width narrowing with dead-instruction
// removal, the removal of unused functions and globals, and of the frame
// records no error can ever read.
#include <algorithm>
#include <utility>
#include <vector>

#include "src/base/interner.h"
#include "src/mir/mir.h"

namespace vexa {

namespace {

// These three opcodes own a range of argument pairs in argPool. kMirOpFuncAddr also names a
// function but passes no arguments, so it is left out.
bool IsCallOp(MirOpcode op) { return op == kMirOpCall || op == kMirOpCallInd || op == kMirOpCallRtl; }

// Width in bits of the four integer types; 0 for every other type.
int32_t IntWidth(MirType t) {
  switch (t) {
    case kMirI8: return 8;
    case kMirI16: return 16;
    case kMirI32: return 32;
    case kMirI64: return 64;
    default: return 0;
  }
}

// Any width other than 8 or 16 yields i32, so callers must pass 8, 16 or 32.
MirType NarrowTypeOf(int32_t width) { return width == 8 ? kMirI8 : width == 16 ? kMirI16 : kMirI32; }

// The low `width` bits of v, sign-extended (v itself for 64).
int64_t LowBitsSigned(int64_t v, int32_t width) {
  if (width >= 64) return v;
  // Shifting as unsigned keeps the left shift defined for negative v; the signed shift back then
  // copies the top kept bit. For v = 200 and width 8 the result is -56.
  uint64_t u = static_cast<uint64_t>(v) << (64 - width);
  return static_cast<int64_t>(u) >> (64 - width);
}

// The low `width` bits of v, read as unsigned (v itself for 64).
int64_t LowBitsUnsigned(int64_t v, int32_t width) {
  // A shift by 64 would be undefined, so the full width returns before the mask is built. For v =
  // -1 and width 8 the result is 255.
  if (width >= 64) return v;
  return static_cast<int64_t>(static_cast<uint64_t>(v) & ((uint64_t{1} << width) - 1));
}

bool FitsInt32(int64_t v) { return v >= INT32_MIN && v <= INT32_MAX; }

// The working state of the width pass over one function.
struct Narrower {
  MirModule& m;
  MirFunction& fn;
  // Position of each temp's defining instruction, indexed by temp number, with -1 where there is
  // none. The positions hold only while no instruction is erased, so the pass sets dead ones to
  // kMirOpNone and compacts after the rewriting is done.
  std::vector<int32_t> defBlock, defInst;
  // 1 for a temp that some call passes as an argument; FoldConversion treats those with more care.
  std::vector<uint8_t> callArg;
  std::vector<int32_t> uses;
  // What each temp is to be replaced by; an entry of kind kMirValNone means the temp stays.
  std::vector<MirValue> repl;

  bool InTemps(int32_t t) const { return t >= 0 && t <= fn.tempCount; }

  void Build() {
    // One entry more than tempCount, because temps are numbered from 1 and are used directly as
    // indexes.
    size_t n = static_cast<size_t>(fn.tempCount < 0 ? 0 : fn.tempCount) + 1;
    defBlock.assign(n, -1);
    defInst.assign(n, -1);
    callArg.assign(n, 0);
    repl.assign(n, MirValue());
    for (size_t bi = 0; bi < fn.blocks.size(); ++bi) {
      const MirBlock& b = fn.blocks[bi];
      for (size_t ii = 0; ii < b.insts.size(); ++ii) {
        const MirInst& in = b.insts[ii];
        if (MirOpcodeHasResult(in.op) && in.result >= 1 && in.result <= fn.tempCount) {
          defBlock[static_cast<size_t>(in.result)] = static_cast<int32_t>(bi);
          defInst[static_cast<size_t>(in.result)] = static_cast<int32_t>(ii);
        }
        if (!IsCallOp(in.op)) continue;
        for (int32_t i = 0; i < in.argCount; ++i) {
          // argPool holds (kind, payload) pairs, so an argument takes two words: with argStart 3,
          // argument 1 has its kind in word 8 and its payload in word 9. A range that runs past
          // the pool is cut short.
          int64_t w = 2 * (static_cast<int64_t>(in.argStart) + i);
          if (w < 0 || w + 1 >= static_cast<int64_t>(m.argPool.size())) break;
          int32_t t = m.argPool[static_cast<size_t>(w) + 1];
          if (m.argPool[static_cast<size_t>(w)] == kMirValTemp && InTemps(t)) callArg[static_cast<size_t>(t)] = 1;
        }
      }
    }
    CountTempUses(m, fn, uses);
  }

  // Null for a temp with no recorded definition. The pointer goes into the block's instruction
  // vector, so it lasts only until that vector changes.
  MirInst* DefiningInst(int32_t temp) {
    if (!InTemps(temp) || defBlock[static_cast<size_t>(temp)] < 0) return nullptr;
    return &fn.blocks[static_cast<size_t>(defBlock[static_cast<size_t>(temp)])]
                .insts[static_cast<size_t>(defInst[static_cast<size_t>(temp)])];
  }

  MirInst* DefOf(const MirValue& v) { return v.kind == kMirValTemp ? DefiningInst(v.payload) : nullptr; }

  // Accepts both an immediate and a temp defined by kMirOpConst. `value` is written only when the
  // answer is true.
  bool IntConstantOf(const MirValue& v, int64_t& value) {
    if (IntWidth(v.type) == 0) return false;
    if (v.kind == kMirValInt) {
      value = v.payload;
      return true;
    }
    MirInst* d = DefOf(v);
    if (!d || d->op != kMirOpConst || IntWidth(d->type) == 0) return false;
    value = d->imm;
    return true;
  }

  bool HasSingleUse(const MirValue& v) const {
    return v.kind == kMirValTemp && InTemps(v.payload) && uses[static_cast<size_t>(v.payload)] == 1;
  }

  // The extension (sext or zext) that defines the value, or null.
  MirInst* ExtensionOf(const MirValue& v) {
    MirInst* d = DefOf(v);
    return d && (d->op == kMirOpSExt || d->op == kMirOpZExt) ? d : nullptr;
  }

  // Tells whether the value survives a cut to `width` bits followed by a sign or zero extension. A
  // constant is tested by range: for width 8 that is -128 to 127 signed and 0 to 255 unsigned.
  // Anything else must be defined by an extension of the same kind from exactly that width, so a
  // sign extension from i8 does not count as fitting 16 bits.
  bool FitsInWidth(const MirValue& v, int32_t width, bool isSigned) {
    int64_t c;
    if (IntConstantOf(v, c)) {
      if (isSigned) return width >= 64 || (c >= -(int64_t{1} << (width - 1)) && c < (int64_t{1} << (width - 1)));
      if (width >= 64) return c >= 0;
      return c >= 0 && c < (int64_t{1} << width);
    }
    MirInst* d = ExtensionOf(v);
    return d && d->op == (isSigned ? kMirOpSExt : kMirOpZExt) && IntWidth(d->a.type) == width;
  }

  // Gives the narrow form of an operand that FitsInWidth has accepted. An extension is bypassed by
  // taking its source. A constant keeps its bit pattern but is stored sign-extended, so 200 at
  // width 8 becomes -56.
  MirValue NarrowOperand(const MirValue& v, int32_t width, MirType type) {
    int64_t c;
    if (IntConstantOf(v, c)) return MirIntValue(static_cast<int32_t>(LowBitsSigned(c, width)), type);
    MirInst* d = ExtensionOf(v);
    return d ? d->a : v;
  }

  // Follows replacements of replacements, since the value that stands in for one temp may itself
  // be replaced. The step limit ends the walk if the entries form a cycle.
  MirValue ResolveReplacement(MirValue v) {
    for (int32_t step = 0; step < 64; ++step) {
      if (v.kind != kMirValTemp || !InTemps(v.payload)) return v;
      const MirValue& r = repl[static_cast<size_t>(v.payload)];
      if (r.kind == kMirValNone) return v;
      v = r;
    }
    return v;
  }

  // Decides, without changing anything, whether the low n bits of the value can be computed by
  // n-bit instructions alone. NarrowTree makes the change afterwards and relies on this answer: it
  // does not test for a missing definition, so it must be given the same value and width.
  bool CanNarrowTree(const MirValue& v, int32_t n, int32_t depth) {
    if (depth > 32) return false;
    int64_t c;
    if (IntConstantOf(v, c)) return true;
    MirInst* d = DefOf(v);
    if (!d) return false;
    // The source of an extension from exactly n bits already is the low n bits of the result.
    if (d->op == kMirOpSExt || d->op == kMirOpZExt) return IntWidth(d->a.type) == n;
    // NarrowTree rewrites instructions in place, which is why a second user matters: it would find
    // the narrow result where it expects the wide one.
    if (IntWidth(d->type) <= n || !HasSingleUse(v) || d->op < kMirOpAdd || d->op > kMirOpShl) return false;
    switch (d->op) {
      // The low n bits of these results depend only on the low n bits of the operands. With n = 8,
      // 300 + 5 = 305 has the low byte 49, and so has 44 + 5, where 44 is the low byte of 300.
      case kMirOpAdd: case kMirOpSub: case kMirOpMul: case kMirOpAnd: case kMirOpOr: case kMirOpXor:
        return CanNarrowTree(d->a, n, depth + 1) && CanNarrowTree(d->b, n, depth + 1);
      case kMirOpNeg: case kMirOpNot:
        return CanNarrowTree(d->a, n, depth + 1);
      // The count must be a constant below n, as a shift by the full narrow width or more is not a
      // valid n-bit shift. The count itself is never cut down: 9 is refused for n = 8.
      case kMirOpShl: {
        int64_t s;
        return IntConstantOf(d->b, s) && s >= 0 && s < n && CanNarrowTree(d->a, n, depth + 1);
      }
      // A quotient or remainder depends on the high bits too: 256 / 2 is 128, but the low byte of
      // 256 is 0 and 0 / 2 is 0. So both operands must fit n bits as whole values, and the
      // recursion stops here.
      case kMirOpSDiv: case kMirOpSRem: case kMirOpUDiv: case kMirOpURem: {
        bool isSigned = d->op == kMirOpSDiv || d->op == kMirOpSRem;
        int64_t divisor;
        // A signed divisor of -1 is refused because the quotient may not fit: -128 / -1 is 128,
        // which overflows i8. A zero or unknown divisor is refused as well.
        if (!IntConstantOf(d->b, divisor) || divisor == 0 || (isSigned && divisor == -1)) return false;
        if (!FitsInWidth(d->b, n, isSigned)) return false;
        return FitsInWidth(d->a, n, isSigned);
      }
      default:
        return false;  // fdiv
    }
  }

  // Carries out what CanNarrowTree approved and returns the value to use in place of the wide one.
  // Arithmetic instructions keep their temp number and change type; constants become immediates of
  // the narrow type, and extensions give way to their source.
  MirValue NarrowTree(const MirValue& v, int32_t n, MirType t) {
    int64_t c;
    if (IntConstantOf(v, c)) return MirIntValue(static_cast<int32_t>(LowBitsSigned(c, n)), t);
    MirInst* d = DefOf(v);
    // The extension itself stays in its block, since others may use it; RemoveDead takes it if no
    // use is left.
    if (d->op == kMirOpSExt || d->op == kMirOpZExt) return d->a;
    switch (d->op) {
      case kMirOpAdd: case kMirOpSub: case kMirOpMul: case kMirOpAnd: case kMirOpOr: case kMirOpXor:
        d->a = NarrowTree(d->a, n, t);
        d->b = NarrowTree(d->b, n, t);
        if (d->op == kMirOpAdd) d->imm = 0;  // a narrower add may wrap where the wide one did not
        break;
      case kMirOpSDiv: case kMirOpUDiv: case kMirOpSRem: case kMirOpURem:
        // Division operands were accepted by FitsInWidth rather than by the tree walk, so they are
        // replaced directly and no instruction below them is changed.
        d->a = NarrowOperand(d->a, n, t);
        d->b = NarrowOperand(d->b, n, t);
        break;
      case kMirOpNeg: case kMirOpNot:
        d->a = NarrowTree(d->a, n, t);
        break;
      case kMirOpShl: {
        int64_t s = 0;
        if (!IntConstantOf(d->b, s)) s = 0;
        d->a = NarrowTree(d->a, n, t);
        // The count keeps its value and only takes the narrow type, so that both operands agree.
        d->b = MirIntValue(static_cast<int32_t>(s), t);
        break;
      }
      default:
        break;
    }
    d->type = t;
    return MirTempValue(v.payload, t);
  }

  // Compares in the width the operands were extended from when both fit it. For example, an i32
  // comparison of a sign-extended i8 with 100 becomes an i8 comparison of the source with 100. The
  // extension of the left operand decides width and signedness; the right one is consulted only
  // when the left has none.
  void NarrowCompare(MirInst& in) {
    int32_t w = IntWidth(in.a.type);
    if (w == 0 || IntWidth(in.b.type) != w) return;
    int32_t n = 0;
    MirOpcode x = kMirOpNone;
    if (MirInst* e = ExtensionOf(in.a); e && (e->a.type == kMirI8 || e->a.type == kMirI16 || e->a.type == kMirI32 ||
                                               e->a.type == kMirI64)) {
      // There is no wider integer type to come back from, so an extension out of i64 offers
      // nothing to narrow.
      if (e->a.type == kMirI64) return;
      n = IntWidth(e->a.type);
      x = e->op;
    } else if (MirInst* f = ExtensionOf(in.b);
               f && (f->a.type == kMirI8 || f->a.type == kMirI16 || f->a.type == kMirI32)) {
      n = IntWidth(f->a.type);
      x = f->op;
    } else {
      return;
    }
    if (n >= w) return;
    bool isSigned = x == kMirOpSExt;
    // Both operands must fit under the same kind of extension. A sign-extended value against a
    // zero-extended one is left wide, because no single narrow comparison covers both.
    if (!FitsInWidth(in.a, n, isSigned) || !FitsInWidth(in.b, n, isSigned)) return;
    MirValue a = NarrowOperand(in.a, n, NarrowTypeOf(n));
    MirValue b = NarrowOperand(in.b, n, NarrowTypeOf(n));
    in.a = a;
    in.b = b;
    // Zero-extended values are never negative when wide, but their narrow form may look so: 200 as
    // i8 reads as -56. The signed order tests therefore become unsigned ones, which relies on the
    // opcodes listing the four unsigned tests in the same order, four places after the signed
    // ones. Equality and unsigned tests stay as they are.
    if (x == kMirOpZExt && in.op >= kMirOpICmpSlt && in.op <= kMirOpICmpSge)
      in.op = static_cast<MirOpcode>(in.op + 4);
  }

  // Handles trunc, sext and zext. A constant operand is folded to an immediate; a truncation of
  // anything else disappears if the tree below it can be computed in the narrow type.
  void FoldConversion(MirInst& in) {
    int32_t d = IntWidth(in.type), s = IntWidth(in.a.type);
    int32_t r = in.result;
    if (d == 0 || s == 0 || !InTemps(r)) return;
    int64_t v;
    if (IntConstantOf(in.a, v)) {
      // RewriteUses can put only temps into argPool, so a folded constant would leave the call
      // naming a temp whose definition is gone.
      if (callArg[static_cast<size_t>(r)]) return;
      int64_t g;
      if (in.op == kMirOpTrunc) g = LowBitsSigned(v, d);
      else if (in.op == kMirOpZExt) g = LowBitsSigned(LowBitsUnsigned(v, s), d);
      else g = LowBitsSigned(v, s);
      // An immediate carries a 32-bit payload, so a larger i64 result stays an instruction.
      if (!FitsInt32(g)) return;
      repl[static_cast<size_t>(r)] = MirIntValue(static_cast<int32_t>(g), in.type);
      // The instruction is only marked, not erased, which keeps the positions in defBlock and
      // defInst valid for the rest of the scan.
      in.op = kMirOpNone;
      return;
    }
    if (in.op != kMirOpTrunc || d >= s || !CanNarrowTree(in.a, d, 0)) return;
    // For a call argument the replacement has to be a temp. With an extension at the root it would
    // be the extension's source, which need not be one; with arithmetic at the root it is the same
    // temp, retyped.
    if (callArg[static_cast<size_t>(r)]) {
      MirInst* od = DefOf(in.a);
      if (!od || od->op == kMirOpSExt || od->op == kMirOpZExt) return;
    }
    repl[static_cast<size_t>(r)] = NarrowTree(in.a, d, in.type);
    in.op = kMirOpNone;
  }

  // Operands are resolved before an instruction is examined, so a conversion sees the results of
  // earlier folds. Uses that come before the replaced definition in block order, call arguments
  // and terminators are left to RewriteUses.
  void MainScan() {
    for (MirBlock& b : fn.blocks) {
      for (MirInst& in : b.insts) {
        in.a = ResolveReplacement(in.a);
        in.b = ResolveReplacement(in.b);
        if (in.op >= kMirOpICmpEq && in.op <= kMirOpICmpUge) NarrowCompare(in);
        else if (in.op >= kMirOpTrunc && in.op <= kMirOpZExt) FoldConversion(in);
      }
    }
  }

  void RewriteUses() {
    for (MirBlock& b : fn.blocks) {
      for (MirInst& in : b.insts) {
        in.a = ResolveReplacement(in.a);
        in.b = ResolveReplacement(in.b);
        if (!IsCallOp(in.op)) continue;
        for (int32_t i = 0; i < in.argCount; ++i) {
          int64_t w = 2 * (static_cast<int64_t>(in.argStart) + i);
          if (w < 0 || w + 1 >= static_cast<int64_t>(m.argPool.size())) break;
          if (m.argPool[static_cast<size_t>(w)] != kMirValTemp) continue;
          // The pool stores no type, so void merely fills the argument; only the payload of the
          // result is written back.
          MirValue r = ResolveReplacement(MirTempValue(m.argPool[static_cast<size_t>(w) + 1], kMirVoid));
          if (r.kind == kMirValTemp) m.argPool[static_cast<size_t>(w) + 1] = r.payload;
        }
      }
      b.termValue = ResolveReplacement(b.termValue);
      b.termValue2 = ResolveReplacement(b.termValue2);
    }
  }

  // Lists operations whose only effect is their result. Divisions fall to the default and are kept
  // even when unused, as they can trap, and so are loads, stores and calls.
  static bool Removable(MirOpcode op) {
    switch (op) {
      case kMirOpConst: case kMirOpAdd: case kMirOpSub: case kMirOpMul: case kMirOpNeg: case kMirOpAnd:
      case kMirOpOr: case kMirOpXor: case kMirOpNot: case kMirOpShl: case kMirOpLShr: case kMirOpAShr:
      case kMirOpTrunc: case kMirOpSExt: case kMirOpZExt:
        return true;
      default:
        return op >= kMirOpICmpEq && op <= kMirOpICmpUge;
    }
  }

  void RemoveDead() {
    // Erasing an instruction can leave its operands unused, so the uses are counted afresh each
    // round. A dead chain loses its last link first; whatever is still dead after eight rounds
    // stays in place.
    for (int32_t iteration = 0; iteration < 8; ++iteration) {
      CountTempUses(m, fn, uses);
      bool marked = false;
      for (MirBlock& b : fn.blocks)
        for (MirInst& in : b.insts)
          if (Removable(in.op) && in.result >= 1 && in.result <= fn.tempCount &&
              uses[static_cast<size_t>(in.result)] == 0) {
            in.op = kMirOpNone;
            marked = true;
          }
      if (!marked) return;
      CompactBlocks(fn);
    }
  }
};

}  // namespace

// Erases the instructions marked kMirOpNone, keeps the order of the rest and returns how many
// went. Instruction indexes and pointers taken before the call no longer hold.
int32_t CompactBlocks(MirFunction& fn) {
  int32_t removed = 0;
  for (MirBlock& b : fn.blocks) {
    auto end = std::remove_if(b.insts.begin(), b.insts.end(), [](const MirInst& in) { return in.op == kMirOpNone; });
    removed += static_cast<int32_t>(b.insts.end() - end);
    b.insts.erase(end, b.insts.end());
  }
  return removed;
}

void NarrowIntWidths(MirModule& module) {
  for (auto& fnPtr : module.functions) {
    if (!fnPtr || fnPtr->blocks.empty()) continue;
    // The order of the steps matters: Build records the positions that MainScan uses, and
    // RewriteUses must redirect the remaining uses of folded temps before their marked definitions
    // are erased. RemoveDead needs no positions, so it can follow the compaction.
    Narrower n{module, *fnPtr, {}, {}, {}, {}, {}};
    n.Build();
    n.MainScan();
    n.RewriteUses();
    CompactBlocks(*fnPtr);
    n.RemoveDead();
  }
}

// ---------------------------------------------------------------------------
// Removal of unused functions and globals

namespace {

// Marks what is reachable from the roots, slides the survivors together and then corrects every
// stored index. Run drives all of it.
struct Pruner {
  MirModule& m;
  StringInterner& in;
  std::vector<uint8_t> fnMarked, globalMarked;
  // Entries that are marked but not yet scanned. The mark is set at the push, so an index enters
  // its stack at most once and cycles of references end.
  std::vector<int32_t> fnStack, globalStack;
  int32_t typeInfoName = 0;  // "__vx_ZTS6Object"

  int32_t FnCount() const { return static_cast<int32_t>(m.functions.size()); }
  int32_t GlobalCount() const { return static_cast<int32_t>(m.globals.size()); }
  // Null both for an index out of range, such as -1 for "none", and for an empty entry.
  const MirFunction* Fn(int32_t i) const {
    return i >= 0 && i < FnCount() ? m.functions[static_cast<size_t>(i)].get() : nullptr;
  }

  // Calls `visit` with every function of the name, newest first, until it
  // returns true; answers whether it did.
  template <typename Visit>
  bool AnyFunctionNamed(int32_t name, Visit visit) const {
    for (int32_t i : FunctionsNamed(name))
      if (visit(*Fn(i))) return true;
    return false;
  }

  // The indexes of the functions of the name, newest first, along the
  // prevByName links; the walk ends at an empty entry and never takes more
  // steps than there are functions, so a broken link cannot loop.
  std::vector<int32_t> FunctionsNamed(int32_t name) const {
    std::vector<int32_t> out;
    // prevByName holds the index plus one, so 0 turns into -1, for which Fn answers null and the
    // walk ends.
    for (int32_t i = FindMirFunction(m, name); Fn(i) && static_cast<int32_t>(out.size()) < FnCount();
         i = Fn(i)->prevByName - 1)
      out.push_back(i);
    return out;
  }

  // A function that passes this test is also a root in Run. The test is used to keep what refers
  // to such a function: functions that call it or take its address, and removable globals that
  // point to it.
  static bool IsPublicStrong(const MirFunction& f) { return f.isInternal && f.isDefinition && !f.isLinkOnce; }

  // Keeps all functions of a name together, so a declaration never survives without the
  // definitions that share its name. An index without a function is ignored, which lets callers
  // pass a failed lookup straight on.
  void MarkFunction(int32_t i) {
    const MirFunction* self = Fn(i);
    if (!self || fnMarked[static_cast<size_t>(i)]) return;
    for (int32_t j : FunctionsNamed(self->name)) {
      if (fnMarked[static_cast<size_t>(j)]) continue;
      fnMarked[static_cast<size_t>(j)] = 1;
      fnStack.push_back(j);
    }
    // The walk by name may miss the function itself, for instance when an empty entry cuts the
    // chain before it is reached.
    if (!fnMarked[static_cast<size_t>(i)]) {
      fnMarked[static_cast<size_t>(i)] = 1;
      fnStack.push_back(i);
    }
  }

  // Indexes out of range are ignored, so callers need not test the fields they pass.
  void MarkGlobal(int32_t g) {
    if (g < 0 || g >= GlobalCount() || globalMarked[static_cast<size_t>(g)]) return;
    globalMarked[static_cast<size_t>(g)] = 1;
    globalStack.push_back(g);
  }

  static int32_t CalleeIndex(const MirInst& inst) {
    switch (inst.op) {
      case kMirOpCall: case kMirOpFuncAddr: case kMirOpCallRtl: return inst.callee;
      // Indirect calls store the function index plus one: 5 stands for function 4, and 0 gives -1,
      // no known function.
      case kMirOpCallInd: return inst.callee - 1;
      default: return -1;
    }
  }

  // Looks at address-taking as well as calls, since CalleeIndex answers for both.
  bool CallsStrongInternal(const MirFunction& f) const {
    for (const MirBlock& b : f.blocks)
      for (const MirInst& inst : b.insts) {
        const MirFunction* callee = Fn(CalleeIndex(inst));
        if (callee && IsPublicStrong(*callee)) return true;
      }
    return false;
  }

  // Calls `visit` with (kind, value) of every pointer word of the global.
  template <typename Visit>
  void ForPtrWords(const MirGlobal& g, Visit visit) const {
    for (int32_t i = 0; i < g.ptrCount; ++i) {
      size_t at = static_cast<size_t>(g.ptrStart) + static_cast<size_t>(i);
      // Kinds and values lie in two parallel pools; the walk stops at the end of the shorter one.
      if (g.ptrStart < 0 || at >= m.ptrKinds.size() || at >= m.ptrValues.size()) break;
      visit(m.ptrKinds[at], m.ptrValues[at]);
    }
  }

  // Decides whether a global that could be removed must stay even if nothing reaches it, judging
  // by what it points to.
  bool GlobalRootAnyway(const MirGlobal& g) const {
    bool keep = false;
    ForPtrWords(g, [&](int32_t kind, int32_t value) {
      if (kind == kMirPtrGlobal || kind == kMirPtrGlobalOffset) {
        if (value >= 0 && value < GlobalCount()) {
          const MirGlobal& t = m.globals[static_cast<size_t>(value)];
          if (t.isExtern && t.name != typeInfoName) keep = true;
        }
      } else if (kind == kMirPtrSymbol) {
        bool any = FindMirFunction(m, value) >= 0;
        bool strongInternal = AnyFunctionNamed(value, IsPublicStrong);
        bool defined = AnyFunctionNamed(value, [](const MirFunction& f) { return f.isDefinition != 0; });
        // A symbol keeps the global if no function has that name, if one passes IsPublicStrong or
        // if none is a definition. A table that names only link-once definitions is thus still
        // removable.
        if (!any || strongInternal || !defined) keep = true;
      }
    });
    if (g.isVar && g.symInit != 0 && AnyFunctionNamed(g.symInit, IsPublicStrong)) keep = true;
    return keep;
  }

  // Marks everything the body refers to: callees, operands, call arguments and the values of block
  // terminators. A new place that can hold a function or global index must be added here and in
  // Renumber alike.
  void ScanFunction(const MirFunction& f) {
    auto markValue = [&](const MirValue& v) {
      if (v.kind == kMirValGlobal) MarkGlobal(v.payload);
    };
    for (const MirBlock& b : f.blocks) {
      for (const MirInst& inst : b.insts) {
        int32_t callee = CalleeIndex(inst);
        if (callee >= 0) MarkFunction(callee);
        markValue(inst.a);
        markValue(inst.b);
        if (!IsCallOp(inst.op)) continue;
        for (int32_t i = 0; i < inst.argCount; ++i) {
          int64_t w = 2 * (static_cast<int64_t>(inst.argStart) + i);
          if (w < 0 || w + 1 >= static_cast<int64_t>(m.argPool.size())) break;
          if (m.argPool[static_cast<size_t>(w)] == kMirValGlobal) MarkGlobal(m.argPool[static_cast<size_t>(w) + 1]);
        }
      }
      markValue(b.termValue);
      markValue(b.termValue2);
    }
  }

  // Follows the references out of a kept global: pointer words, data targets and the initializers
  // of a variable. Symbols are name ids, so they are looked up first, and id 0 names nothing.
  void ScanGlobal(const MirGlobal& g) {
    ForPtrWords(g, [&](int32_t kind, int32_t value) {
      if (kind == kMirPtrGlobal || kind == kMirPtrGlobalOffset) MarkGlobal(value);
      else if (kind == kMirPtrSymbol && value != 0) MarkFunction(FindMirFunction(m, value));
    });
    if (g.isData)
      for (int32_t i = 0; i < g.dataCount; ++i) {
        size_t at = static_cast<size_t>(g.dataStart) + static_cast<size_t>(i);
        if (g.dataStart < 0 || at >= m.dataTargets.size()) break;
        MarkGlobal(m.dataTargets[at]);
      }
    if (g.isVar) {
      MarkGlobal(g.addrInit);
      if (g.symInit != 0) MarkFunction(FindMirFunction(m, g.symInit));
    }
  }

  void Run(int32_t& removedFunctions, int32_t& removedGlobals) {
    // Needed before the globals are judged, because GlobalRootAnyway compares names with it.
    typeInfoName = InternName(in, "__vx_ZTS6Object");
    fnMarked.assign(m.functions.size(), 0);
    globalMarked.assign(m.globals.size(), 0);
    for (int32_t i = 0; i < FnCount(); ++i) {
      const MirFunction* f = Fn(i);
      if (!f) continue;
      // Link-once definitions are roots only if exported or run as constructor or destructor;
      // otherwise they must be reached or pass the test below. Mere declarations have to be
      // reached.
      bool root = f->isDefinition && (!f->isLinkOnce || f->isDllExport || f->isCtor || f->isDtor);
      if (root || CallsStrongInternal(*f)) MarkFunction(i);
    }
    for (int32_t g = 0; g < GlobalCount(); ++g) {
      const MirGlobal& gl = m.globals[static_cast<size_t>(g)];
      // Only these kinds of global may be dropped. Every other one is a root, whether or not
      // something refers to it.
      bool candidate = gl.isLinkOnce || gl.isString || (!gl.isVar && (gl.isExtern || (gl.isPtrTable && gl.isInternal)));
      if (!candidate || GlobalRootAnyway(gl)) MarkGlobal(g);
    }
    // Functions can mark globals and globals can mark functions, so the outer loop runs until both
    // stacks are empty.
    while (!fnStack.empty() || !globalStack.empty()) {
      while (!fnStack.empty()) {
        int32_t i = fnStack.back();
        fnStack.pop_back();
        ScanFunction(*m.functions[static_cast<size_t>(i)]);
      }
      while (!globalStack.empty()) {
        int32_t g = globalStack.back();
        globalStack.pop_back();
        ScanGlobal(m.globals[static_cast<size_t>(g)]);
      }
    }
    // Old index to new index; -1 stands for a removed entry.
    std::vector<int32_t> fnNew(m.functions.size(), -1), globalNew(m.globals.size(), -1);
    int32_t fnRemoved = 0, globalRemoved = 0;
    // Dropping an empty entry moves the functions after it, so it too calls
    // for renumbering, though it is not counted as a removal.
    bool moved = false;
    size_t kept = 0;
    for (size_t i = 0; i < m.functions.size(); ++i) {
      if (!m.functions[i]) moved = true;
      // Only entries that hold a function are ever marked, so no empty entry is left afterwards
      // and Renumber can dereference them all.
      if (fnMarked[i]) {
        fnNew[i] = static_cast<int32_t>(kept);
        m.functions[kept++] = std::move(m.functions[i]);
      } else if (m.functions[i]) {
        FreeMirFunction(*m.functions[i]);
        m.functions[i].reset();
        ++fnRemoved;
      }
    }
    m.functions.resize(kept);
    kept = 0;
    for (size_t j = 0; j < m.globals.size(); ++j) {
      if (!globalMarked[j]) {
        ++globalRemoved;
        continue;
      }
      // The new index is never above the old one, so moving in ascending order cannot overwrite a
      // global that is still to be moved.
      size_t h = kept++;
      globalNew[j] = static_cast<int32_t>(h);
      if (h != j) {
        RenameMovedConstant(m.globals[j], static_cast<int32_t>(j), static_cast<int32_t>(h));
        m.globals[h] = std::move(m.globals[j]);
      }
    }
    m.globals.resize(kept);
    removedFunctions += fnRemoved;
    removedGlobals += globalRemoved;
    // With nothing removed or moved, all indexes and name maps still fit.
    if (fnRemoved == 0 && globalRemoved == 0 && !moved) return;
    Renumber(fnNew, globalNew);
  }

  // "$str" and "$wstr" constants are named after their index; a moved one
  // follows its new index. Other names never change.
  void RenameMovedConstant(MirGlobal& g, int32_t from, int32_t to) {
    std::string text = MirNameText(in, g.name);
    std::string_view name = text;
    std::string digits = std::to_string(from);
    // The name must end in the old index with something before it. With index 12 moving to 9,
    // "$str12" becomes "$str9", while "$str112" also ends in 12 but is left alone because its
    // prefix is "$str1".
    if (name.size() <= digits.size() || name.substr(name.size() - digits.size()) != digits) return;
    std::string_view prefix = name.substr(0, name.size() - digits.size());
    if (prefix != "$str" && prefix != "$wstr") return;
    g.name = InternName(in, std::string(prefix) + std::to_string(to));
  }

  // Must run after both vectors have their final order, as it rewrites the stored indexes and then
  // rebuilds the name maps from the vectors.
  void Renumber(const std::vector<int32_t>& fnNew, const std::vector<int32_t>& globalNew) {
    auto mapIndex = [](const std::vector<int32_t>& map, int32_t& index) {
      // An index that is out of range or belongs to a removed entry keeps its old value.
      if (index >= 0 && index < static_cast<int32_t>(map.size()) && map[static_cast<size_t>(index)] >= 0)
        index = map[static_cast<size_t>(index)];
    };
    auto mapValue = [&](MirValue& v) {
      if (v.kind == kMirValGlobal) mapIndex(globalNew, v.payload);
    };
    for (auto& f : m.functions) {
      for (MirBlock& b : f->blocks) {
        for (MirInst& inst : b.insts) {
          if (inst.op == kMirOpCall || inst.op == kMirOpFuncAddr || inst.op == kMirOpCallRtl) {
            mapIndex(fnNew, inst.callee);
          } else if (inst.op == kMirOpCallInd && inst.callee != 0) {
            // The field is one-based here, so it is brought to a plain index for the lookup and
            // shifted back.
            int32_t c = inst.callee - 1;
            mapIndex(fnNew, c);
            inst.callee = c + 1;
          }
          mapValue(inst.a);
          mapValue(inst.b);
        }
        mapValue(b.termValue);
        mapValue(b.termValue2);
      }
    }
    // Walking the pool itself, not the ranges of the calls, maps each pair exactly once even if
    // ranges share it.
    for (size_t w = 0; w + 1 < m.argPool.size(); w += 2)
      if (m.argPool[w] == kMirValGlobal) mapIndex(globalNew, m.argPool[w + 1]);
    for (MirGlobal& g : m.globals) {
      for (int32_t i = 0; i < g.ptrCount; ++i) {
        size_t at = static_cast<size_t>(g.ptrStart) + static_cast<size_t>(i);
        if (g.ptrStart < 0 || at >= m.ptrKinds.size() || at >= m.ptrValues.size()) break;
        // Symbol words hold name ids, which do not change. Pointer ranges of two globals must not
        // overlap, or a shared word would be mapped twice.
        if (m.ptrKinds[at] == kMirPtrGlobal || m.ptrKinds[at] == kMirPtrGlobalOffset) mapIndex(globalNew, m.ptrValues[at]);
      }
      if (g.isData)
        for (int32_t i = 0; i < g.dataCount; ++i) {
          size_t at = static_cast<size_t>(g.dataStart) + static_cast<size_t>(i);
          if (g.dataStart < 0 || at >= m.dataTargets.size()) break;
          mapIndex(globalNew, m.dataTargets[at]);
        }
      mapIndex(globalNew, g.addrInit);
    }
    // These tables hold the index plus one, with 0 for none. If old index 5 moves to 3, an entry
    // of 6 becomes 4.
    auto mapEntries = [](std::vector<int32_t>& map, const std::vector<int32_t>& news) {
      for (int32_t& e : map) {
        int32_t old = e - 1;
        if (old < 0 || old >= static_cast<int32_t>(news.size())) continue;
        e = news[static_cast<size_t>(old)] + 1;  // 0 when removed
      }
    };
    mapEntries(m.strByText, globalNew);
    mapEntries(m.procSigFns, fnNew);
    // The chains of equal names may run through removed entries, so they are built anew. Going
    // upwards makes the highest index the latest of its name, and what NameMapPut returns becomes
    // the link to the one before.
    m.fnByName.clear();
    m.fnFirstByName.clear();
    m.globalByName.clear();
    for (size_t i = 0; i < m.functions.size(); ++i) {
      MirFunction& f = *m.functions[i];
      f.prevByName = NameMapPut(m.fnByName, f.name, static_cast<int32_t>(i));
      // A lookup of 0 means the name has no entry yet, so only the lowest index is recorded as
      // first.
      if (NameMapGet(m.fnFirstByName, f.name) == 0) NameMapPut(m.fnFirstByName, f.name, static_cast<int32_t>(i));
    }
    for (size_t g = 0; g < m.globals.size(); ++g)
      m.globals[g].prevByName = NameMapPut(m.globalByName, m.globals[g].name, static_cast<int32_t>(g));
  }
};

}  // namespace

// Both counters are added to, not reset, so a caller can sum over several runs.
void PruneMirModule(MirModule& module, StringInterner& interner, int32_t& removedFunctions, int32_t& removedGlobals) {
  Pruner p{module, interner, {}, {}, {}, {}, 0};
  p.Run(removedFunctions, removedGlobals);
}

// Lowering gives a frame that owns strings or arrays and calls procedures a
// record on the runtime's frame chain, judging each procedure alone: any
// call might bring an error back. Only vx_ErrorUnwind reads the chain, on
// the way to a handler in an older frame, so a frame that no error can
// leave needs no record. An error leaves a frame through a call of
// vx_ErrorUnwind (its own sites for a caller's handler, its catcher), of
// anything else without a body here (another unit, C, a procedure a link
// may replace), through an indirect call, or out of a procedure of the
// unit it calls that an error can leave. Runtime procedures hand their
// errors back to the code that called them, which is where those sites
// are.
void DropUnreadFrameRecords(MirModule& module) {
  // A fault caught as a signal may come from any statement of any frame.
  if (module.faultsCaught) return;
  const size_t count = module.functions.size();
  // Null for everything whose body cannot be relied on, including a bad index or an empty entry; a
  // direct call to such a callee counts as one an error can leave through.
  const auto defined = [&](int32_t f) -> const MirFunction* {
    if (f < 0 || static_cast<size_t>(f) >= count) return nullptr;
    const MirFunction* fn = module.functions[static_cast<size_t>(f)].get();
    return fn && fn->isDefinition && !fn->isLinkOnce && !fn->blocks.empty() ? fn : nullptr;
  };
  // 1 for each function an error can leave: first those with such a call of their own, then their
  // callers.
  std::vector<uint8_t> leaves(count, 0);
  // The callee comes first so that sorting puts all callers of one function side by side.
  std::vector<std::pair<int32_t, int32_t>> calls;  // (callee, caller)
  bool records = false;
  for (size_t f = 0; f < count; ++f) {
    const MirFunction* fn = defined(static_cast<int32_t>(f));
    if (!fn) continue;
    for (const MirBlock& b : fn->blocks)
      for (const MirInst& in : b.insts) {
        if (in.alias == kMirAliasFrameChain) records = true;
        if (in.op == kMirOpCallInd) leaves[f] = 1;
        if (in.op != kMirOpCall) continue;
        if (defined(in.callee)) calls.emplace_back(in.callee, static_cast<int32_t>(f));
        else leaves[f] = 1;
      }
  }
  // Without a single access to the frame chain there is nothing to drop, and the propagation is
  // skipped.
  if (!records) return;
  // Callers of a frame an error can leave, until none is added.
  std::sort(calls.begin(), calls.end());
  std::vector<int32_t> work;
  for (size_t f = 0; f < count; ++f)
    if (leaves[f]) work.push_back(static_cast<int32_t>(f));
  while (!work.empty()) {
    const int32_t callee = work.back();
    work.pop_back();
    // Callers are never negative, so INT32_MIN sorts before them all and the search lands on the
    // first pair of this callee.
    auto it = std::lower_bound(calls.begin(), calls.end(), std::make_pair(callee, INT32_MIN));
    for (; it != calls.end() && it->first == callee; ++it) {
      const size_t caller = static_cast<size_t>(it->second);
      // A function enters the work list only once, so recursion ends and repeated calls of one
      // callee do no harm. If A calls B and B makes an indirect call, B starts in the list and A
      // is added through the pair (B, A).
      if (leaves[caller]) continue;
      leaves[caller] = 1;
      work.push_back(it->second);
    }
  }
  std::vector<uint8_t> fed;
  std::vector<int32_t> uses;
  for (size_t f = 0; f < count; ++f) {
    if (leaves[f] || !defined(static_cast<int32_t>(f))) continue;
    MirFunction& fn = *module.functions[f];
    // The temps the record's stores used: the words' addresses in the
    // record and the values' addresses, which nothing else may use.
    fed.assign(static_cast<size_t>(std::max(fn.tempCount, 0)) + 1, 0);
    const auto feed = [&](const MirValue& v) {
      if (v.kind == kMirValTemp && v.payload >= 0 && v.payload <= fn.tempCount) fed[static_cast<size_t>(v.payload)] = 1;
    };
    bool removed = false;
    for (MirBlock& b : fn.blocks)
      for (MirInst& in : b.insts)
        if (in.alias == kMirAliasFrameChain && (in.op == kMirOpLoad || in.op == kMirOpStore)) {
          // The operands are noted before the access goes, because they are the only trace of
          // which address computations served the record.
          feed(in.a);
          feed(in.b);
          in.op = kMirOpNone;
          removed = true;
        }
    if (!removed) continue;
    // The accesses are erased before the count, so that they no longer hold their addresses in
    // use.
    CompactBlocks(fn);
    CountTempUses(module, fn, uses);
    // Only addresses that fed a removed access and have no use left are dropped; an address still
    // used elsewhere stays. The pass is made once and does not follow the operands of what it
    // drops.
    for (MirBlock& b : fn.blocks)
      for (MirInst& in : b.insts)
        if ((in.op == kMirOpFieldAddr || in.op == kMirOpFuncAddr) && in.result > 0 && in.result <= fn.tempCount &&
            fed[static_cast<size_t>(in.result)] && uses[static_cast<size_t>(in.result)] == 0)
          in.op = kMirOpNone;
    CompactBlocks(fn);
  }
}

}  // namespace vexa
