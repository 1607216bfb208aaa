// Whatever MIR the writer is given, the IR it writes is IR that clang takes:
// modules made of random opcodes, types and operands (wrong types, missing
// operands, operands of no kind, calls with wrong argument counts, branches
// to blocks that do not exist) either write cleanly or are reported as
// faults, and clang-19 compiles the text in both cases.
#include <random>

#include "tests/src/backend/backend_fixture.h"

namespace backendtest {
namespace robustness_test {

class RobustnessTest : public BackendTest {
 protected:
  std::mt19937 rng_{20261217};

  int32_t Rand(int32_t n) { return static_cast<int32_t>(rng_() % static_cast<uint32_t>(n)); }

  MirType RandType() { return static_cast<MirType>(Rand(21)); }

  // An operand a block may use: a temp defined earlier in the same block or
  // in block 0 (which every block follows), or any other kind.
  MirValue RandOperand(const std::vector<MirValue>& visible, int32_t params, int32_t slots, int32_t blocks) {
    MirValue v;
    switch (Rand(12)) {
      case 0: case 1: case 2: case 3:
        if (!visible.empty()) return visible[static_cast<size_t>(Rand(static_cast<int32_t>(visible.size())))];
        return MirIntValue(Rand(100) - 50, kMirI32);
      case 4: return MirIntValue(Rand(1000) - 500, RandType());
      case 5: return MirParamValue(Rand(params + 2), RandType());
      case 6: return MirSlotValue(Rand(slots + 1));
      case 7: return MirGlobalValue(Rand(static_cast<int32_t>(m_.globals.size()) + 1));
      case 8: return MirUndefValue(RandType());
      case 9: return MirBlockValue(Rand(blocks + 1));
      default:
        v.kind = static_cast<uint8_t>(Rand(12));
        v.type = RandType();
        v.payload = Rand(10);
        return v;
    }
  }

  void BuildRandomModule() {
    AddStringLiteral(m_, "text", ctx_.interner);
    GetGlobalVar(m_, Name("g"), kMirI64, 0, 8);
    Declare("ext", kMirI32, {kMirI32, kMirF64});
    Declare("vext", kMirVoid, {kMirPtr}, true);
    for (int f = 0; f < 3; ++f) {
      std::vector<MirType> params;
      for (int i = Rand(4); i > 0; --i) params.push_back(static_cast<MirType>(1 + Rand(7)));
      FnBuilder b = Define("f" + std::to_string(f), static_cast<MirType>(Rand(8)), params);
      int32_t slots = 1 + Rand(3);
      for (int32_t s = 0; s < slots; ++s) b.Slot(static_cast<MirType>(Rand(9)), Rand(40));
      int32_t blocks = 1 + Rand(4);
      for (int32_t k = 1; k < blocks; ++k) b.NewBlock();
      std::vector<MirValue> entryTemps;
      for (int32_t k = 0; k < blocks; ++k) {
        b.At(k);
        std::vector<MirValue> visible = entryTemps;
        for (int i = 0; i < 25; ++i) {
          MirOpcode op = static_cast<MirOpcode>(Rand(71));
          MirType t = RandType();
          MirValue a = RandOperand(visible, static_cast<int32_t>(params.size()), slots, blocks);
          MirValue c = RandOperand(visible, static_cast<int32_t>(params.size()), slots, blocks);
          MirValue r;
          if (op == kMirOpCall || op == kMirOpCallRtl || op == kMirOpCallInd || op == kMirOpFuncAddr) {
            std::vector<MirValue> args;
            for (int n = Rand(4); n > 0; --n)
              args.push_back(RandOperand(visible, static_cast<int32_t>(params.size()), slots, blocks));
            r = b.Call(op, Rand(static_cast<int32_t>(m_.functions.size()) + 1), t, args);
            if (op == kMirOpCallInd) b.Cur().insts.back().a = a;
          } else {
            r = b.Inst(op, t, a, c, Rand(64) - 8);
            b.Cur().insts.back().immHigh = Rand(3) - 1;
            b.Cur().insts.back().fimm = Rand(100) / 7.0;
          }
          if (r.kind == kMirValTemp) {
            visible.push_back(r);
            if (k == 0) entryTemps.push_back(r);
          }
        }
        MirBlock& blk = b.Cur();
        blk.termKind = static_cast<MirTermKind>(Rand(8));
        blk.termValue = RandOperand(visible, static_cast<int32_t>(params.size()), slots, blocks);
        blk.termValue2 = Rand(4) == 0 ? RandOperand(visible, static_cast<int32_t>(params.size()), slots, blocks)
                                      : MirNoValue();
        blk.target = Rand(blocks + 1);
        blk.target2 = Rand(blocks + 1);
        for (int n = Rand(4); n > 0; --n) {
          blk.caseTargets.push_back(Rand(blocks + 1));
          blk.caseValues.push_back(Rand(5));
        }
      }
    }
  }
};

TEST_F(RobustnessTest, RandomModulesAlwaysGiveIrThatClangTakes) {
  int faulted = 0;
  for (int round = 0; round < 70; ++round) {
    SCOPED_TRACE(round);
    FreeMirModule(m_);
    InitMirModule(m_);
    BuildRandomModule();
    Target target = kAllTargets[round % 7];
    TargetInfo info = TargetFor(target);
    AbiScratch scratch;
    LowerModule(m_, ctx_, info, scratch);
    LlvmEmitResult r;
    EmitterConfig config;
    EmitLlvmModule(r, m_, ctx_, info, ctx_.sources, round % 2 == 1, "random.vx", config, false, false, false);
    if (!r.success) ++faulted;
    std::string ir = r.ir.text;
    FreeLlvmEmitResult(r);
    // Every third module also goes through the optimiser.
    ShellRun c = CompileObject(ir, target, "random", round % 3 == 0 ? "-O2" : "");
    ASSERT_EQ(c.code, 0) << c.out << "\n" << ir;
  }
  // Random code is nearly always faulty; the point is that it stays IR.
  EXPECT_GT(faulted, 0);
}

}  // namespace robustness_test
}  // namespace backendtest

namespace backendtest {
namespace robustness_test {

// Procedures with random aggregate parameters and results calling one
// another: after the calling-convention pass the MIR still verifies, the
// writer reports no fault and clang compiles the IR, for every target.
TEST_F(RobustnessTest, RandomAggregateSignaturesStaySoundThroughThePass) {
  for (int round = 0; round < 28; ++round) {
    SCOPED_TRACE(round);
    FreeMirModule(m_);
    InitMirModule(m_);
    Target target = kAllTargets[round % 7];
    bool arm64 = TargetArch(target) == 1;
    auto randClass = [&](int32_t size) -> MirAggClass {
      if (arm64) {
        if (Rand(2) && size % 4 == 0 && size / 4 <= 4) return 0x80000000u + static_cast<uint32_t>(size / 4);
        if (Rand(2) && size % 8 == 0 && size / 8 <= 4) return 0x80000000u + 8 + static_cast<uint32_t>(size / 8);
        return 0x80000000u;
      }
      if (size > 16) return 3;
      int32_t lo = 1 + Rand(2), hi = size > 8 ? 1 + Rand(2) : 0;
      return static_cast<MirAggClass>(lo + 4 * hi);
    };
    struct Sig {
      int32_t index;
      std::vector<int32_t> sizes;  // 0: an i64 parameter
      int32_t retSize;             // 0: returns i64
    };
    std::vector<Sig> sigs;
    for (int f = 0; f < 5; ++f) {
      Sig s;
      int32_t count = Rand(7);
      for (int32_t k = 0; k < count; ++k) s.sizes.push_back(Rand(3) ? 1 + Rand(40) : 0);
      s.retSize = Rand(3) ? 1 + Rand(40) : 0;
      MirFunction* fn = NewMirFunction(m_, Name("a" + std::to_string(f)), s.retSize ? kMirAgg : kMirI64);
      fn->isDefinition = 1;
      if (s.retSize) {
        fn->retSize = s.retSize;
        fn->retClass = randClass(s.retSize);
      }
      for (int32_t size : s.sizes) {
        if (size) AddMirParam(*fn, kMirAgg, size, randClass(size), 0, 0);
        else AddMirParam(*fn, kMirI64, 0, 0, 0, 0);
      }
      s.index = Index(fn);
      sigs.push_back(s);
    }
    for (const Sig& s : sigs) {
      MirFunction* fn = m_.functions[static_cast<size_t>(s.index)].get();
      FnBuilder b{m_, fn};
      b.NewBlock();
      int32_t slot = b.Slot(kMirAgg, 48);
      // Each parameter goes to memory and back; then a call of another
      // procedure with aggregates loaded from the slot.
      for (size_t k = 0; k < s.sizes.size(); ++k)
        b.Store(MirSlotValue(slot), MirParamValue(static_cast<int32_t>(k), s.sizes[k] ? kMirAgg : kMirI64));
      const Sig& callee = sigs[static_cast<size_t>(Rand(static_cast<int32_t>(sigs.size())))];
      std::vector<MirValue> args;
      for (int32_t size : callee.sizes)
        args.push_back(size ? b.Load(kMirAgg, MirSlotValue(slot), size) : MirIntValue(Rand(9), kMirI64));
      MirValue got = b.Call(kMirOpCall, callee.index, callee.retSize ? kMirAgg : kMirI64, args);
      if (callee.retSize) b.Store(MirSlotValue(slot), got);
      b.Ret(s.retSize ? b.Load(kMirAgg, MirSlotValue(slot), s.retSize) : MirIntValue(1, kMirI64));
    }
    std::string ir = Lower(target);
    ASSERT_FALSE(ir.empty()) << failure_;
    ShellRun c = CompileObject(ir, target, "aggs");
    ASSERT_EQ(c.code, 0) << c.out << "\n" << ir;
  }
}

}  // namespace robustness_test
}  // namespace backendtest
