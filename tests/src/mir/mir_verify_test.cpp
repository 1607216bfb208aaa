#include <gtest/gtest.h>

#include <functional>

#include "tests/src/mir/mir_fixture.h"

namespace vexa {
namespace mir_verify_test {

using F = testing::MirRig;

// One module per fault kind, built by hand; the case's report is the whole
// report, so both the message and its location are fixed.
struct FaultCase {
  const char* what;
  std::function<void(F&)> build;
  const char* report;
  bool reach = false;
};

void RunFaultCases(const std::vector<FaultCase>& cases) {
  for (const FaultCase& c : cases) {
    F f;
    c.build(f);
    MirVerifyResult r = f.Verify(c.reach);
    EXPECT_EQ(r.report, c.report) << c.what;
    EXPECT_EQ(r.faultCount, static_cast<int32_t>(std::count(r.report.begin(), r.report.end(), '\n'))) << c.what;
  }
}

// A definition f returning i32 of (i32, i64) whose one block returns $0.
MirFunction* Basic(F& f, MirType ret = kMirI32) {
  MirFunction* fn = f.Def("f", ret, {kMirI32, kMirI64});
  if (ret == kMirVoid) F::Ret(fn->blocks[0]);
  else F::Ret(fn->blocks[0], F::P(0));
  return fn;
}

TEST(MirVerifier, CleanModules) {
  RunFaultCases({
      {"empty", [](F&) {}, ""},
      {"declarations only", [](F& f) { f.Decl("d", kMirI32, {kMirI32}); }, ""},
      {"valid body",
       [](F& f) {
         MirFunction* fn = Basic(f);
         MirAppendSlot(fn->slots, MirSlot{f.Id("x"), kMirI32, 0, 4, 0});
         MirInst a = F::Op(kMirOpAlloca, kMirPtr, 1);
         fn->blocks[0].insts = {a, F::Op(kMirOpStore, kMirVoid, 0, MirSlotValue(0), F::P(0)),
                                F::Op(kMirOpAdd, kMirI32, 2, F::P(0), F::I(1)),
                                F::Op(kMirOpAdd, kMirAgg, 3, F::T(2), F::I(1, kMirAgg))};
         fn->blocks[0].termValue = F::T(3);
         fn->tempCount = 3;  // the last temp may equal the counter
       },
       ""},
      // Sound instructions the quick test declines, which the full one passes.
      {"an instruction reading its own result",
       [](F& f) {
         MirFunction* fn = Basic(f);
         fn->blocks[0].insts = {F::Op(kMirOpAdd, kMirI32, 1, F::T(1), F::P(0))};
         fn->tempCount = 1;
       },
       ""},
      // A constant's high word and float value lie where a call keeps its
      // described tail: they are no tail.
      {"constants filling the room a call's tail takes",
       [](F& f) {
         MirFunction* fn = Basic(f);
         MirInst wide = F::Const(kMirI128, 1, -1);
         wide.immHigh = -1;
         MirInst real = F::Op(kMirOpConst, kMirF64, 2);
         real.fimm = -2.5;
         fn->blocks[0].insts = {wide, real, F::Const(kMirI64, 3, -7)};
         fn->tempCount = 3;
       },
       ""},
  });
}

TEST(MirVerifier, OneFixturePerFault) {
  RunFaultCases({
      {"no blocks",
       [](F& f) { f.Def("f", kMirVoid, {}, 0); },
       "  f: a definition with no blocks\n"},
      {"no terminator", [](F& f) { f.Def("f", kMirVoid, {}, 2); F::Ret(f.m.functions[0]->blocks[0]); },
       "  f:1: block has no terminator\n"},
      {"branch targets",
       [](F& f) {
         MirFunction* fn = f.Def("f", kMirVoid, {kMirI32}, 3);
         F::Br(fn->blocks[0], 3);
         fn->blocks[1].termKind = kMirTermCondBr;
         fn->blocks[1].termValue = F::P(0);
         fn->blocks[1].target = -1;
         fn->blocks[1].target2 = 7;
         F::Ret(fn->blocks[2]);
       },
       "  f:0: branch target 3 does not exist\n  f:1: branch target -1 does not exist\n"
       "  f:1: false target 7 does not exist\n"},
      {"switch faults",
       [](F& f) {
         MirFunction* fn = f.Def("f", kMirVoid, {kMirI32}, 2);
         MirBlock& b = fn->blocks[0];
         b.termKind = kMirTermSwitch;
         b.termValue = F::T(5);
         b.target2 = 2;
         b.caseValues = {4, 4, 9, 4, 4};
         b.caseTargets = {1, 1, 5, 1};
         F::Ret(fn->blocks[1]);
         fn->tempCount = 5;
       },
       "  f:0: switch default 2 does not exist\n  f:0: switch has 5 values for 4 targets\n"
       "  f:0: switch value 4 appears twice\n  f:0: switch target 5 does not exist\n"
       "  f:0: switch value 4 appears twice\n  f:0: switch value 4 appears twice\n"
       "  f:0: uses %5 before it is defined\n"},
      {"alloca outside the entry block",
       [](F& f) {
         MirFunction* fn = f.Def("f", kMirVoid, {}, 2);
         MirAppendSlot(fn->slots, MirSlot{f.Id("x"), kMirI32, 0, 4, 0});
         F::Br(fn->blocks[0], 1);
         fn->blocks[1].insts = {F::Op(kMirOpAlloca, kMirPtr, 1)};
         F::Ret(fn->blocks[1]);
         fn->tempCount = 2;
       },
       "  f:1:0 alloca: alloca outside the entry block\n"},
      {"result temps",
       [](F& f) {
         MirFunction* fn = Basic(f);
         fn->tempCount = 3;
         fn->blocks[0].insts = {F::Op(kMirOpAdd, kMirI32, 0, F::P(0), F::P(0)),
                                F::Op(kMirOpAdd, kMirI32, 2, F::P(0), F::P(0)),
                                F::Op(kMirOpAdd, kMirI32, 2, F::P(0), F::P(0)),
                                F::Op(kMirOpAdd, kMirI32, 4, F::P(0), F::P(0)),
                                F::Op(kMirOpStore, kMirVoid, 1, MirSlotValue(0), F::P(0)),
                                F::Op(kMirOpSub, kMirVoid, 1, F::P(0), F::P(0)),
                                F::Op(kMirOpMul, kMirI32, -3, F::P(0), F::P(0))};
       },
       "  f:0:0 add: result-producing opcode with no result temp\n"
       "  f:0:2 add: temp %2 defined twice\n"
       "  f:0:3 add: temp %4 is past the function's temp counter\n"
       "  f:0:4 store: opcode with no result carries a result temp\n"
       "  f:0:4 store: uses slot 0 which is never allocated\n"
       "  f:0:5 sub: opcode with no result carries a result temp\n"
       "  f:0:5 sub: non-call opcode produces void\n"
       "  f:0:6 mul: temp %4294967293 is past the function's temp counter\n"},
      {"temp uses",
       [](F& f) {
         MirFunction* fn = f.Def("f", kMirI32, {kMirI32}, 3);
         fn->tempCount = 2;
         F::Br(fn->blocks[0], 2);
         // Used in block 1, defined in block 2: the list order decides.
         fn->blocks[1].insts = {F::Op(kMirOpNeg, kMirI32, 1, F::T(2)),
                                F::Op(kMirOpAdd, kMirI32, 0, F::T(0), F::T(3))};
         F::Ret(fn->blocks[1], F::T(1));
         fn->blocks[2].insts = {F::Op(kMirOpNeg, kMirI32, 2, F::P(0))};
         F::Ret(fn->blocks[2], F::T(2));
         fn->blocks[2].termValue2 = F::T(7);
       },
       "  f:1:0 neg: uses %2 before it is defined\n"
       "  f:1:1 add: result-producing opcode with no result temp\n"
       "  f:1:1 add: uses %0 before it is defined\n"
       "  f:1:1 add: uses %3 past the function's temp counter\n"
       "  f:2: uses %7 past the function's temp counter\n"},
      {"calls",
       [](F& f) {
         f.Decl("two", kMirVoid, {kMirI32, kMirI32});
         MirFunction* va = f.Decl("va", kMirVoid, {kMirI32});
         va->isVariadic = 1;
         MirFunction* fn = f.Def("f", kMirVoid, {kMirI32});
         MirInst past = F::Op(kMirOpCall, kMirVoid, 0);
         past.callee = 0;
         past.argStart = 100;
         past.argCount = 5;
         MirInst ind = f.Call(kMirOpCallInd, kMirVoid, 0, 1, {F::P(0)});
         ind.a = F::T(9, kMirPtr);  // the address is not checked
         MirInst unknown = f.Call(kMirOpCallInd, kMirVoid, 0, 0, {F::P(0)});
         fn->blocks[0].insts = {f.Call(kMirOpCall, kMirVoid, 0, 0, {F::P(0)}), ind, unknown, past,
                                    f.Call(kMirOpCallRtl, kMirVoid, 0, 1, {}),
                                    f.Call(kMirOpCall, kMirVoid, 0, 1, {F::P(0), F::T(1), F::I(3)})};
         F::Ret(fn->blocks[0]);
       },
       "  f:0:0 call: calls two with 1 arguments, which declares 2\n"
       "  f:0:1 call.ind: calls two with 1 arguments, which declares 2\n"
       "  f:0:3 call: call arguments past the end of the pool\n"
       "  f:0:3 call: calls two with 5 arguments, which declares 2\n"
       "  f:0:4 call.rtl: calls va with 0 arguments, which declares 1\n"
       "  f:0:5 call: uses %1 before it is defined\n"},
      {"described tails",
       [](F& f) {
         f.Decl("two", kMirVoid, {kMirI32, kMirI32});
         MirFunction* va = f.Decl("va", kMirVoid, {kMirI32});
         va->isVariadic = 1;
         MirFunction* fn = f.Def("f", kMirVoid, {kMirI32});
         const MirTailArg rec{kMirAgg, 12, 2 + 8, 0};
         const MirTailArg sized[] = {{kMirI32, 0, 0, 0}, rec};
         const MirTailArg bad[] = {{kMirAgg, 0, 0, 0}, {kMirVoid, 0, 0, 0}};
         MirInst good = f.Call(kMirOpCall, kMirVoid, 0, 1, {F::P(0), F::P(0), F::P(0, kMirAgg)});
         good.tailStart = AddMirTailArgs(f.m, sized);
         MirInst faulty = f.Call(kMirOpCall, kMirVoid, 0, 1, {F::P(0), F::P(0, kMirAgg), F::P(0)});
         faulty.tailStart = AddMirTailArgs(f.m, bad);
         // The last list holds one descriptor, the call needs two.
         MirInst past = f.Call(kMirOpCall, kMirVoid, 0, 1, {F::P(0), F::P(0), F::P(0)});
         past.tailStart = AddMirTailArgs(f.m, std::span<const MirTailArg>(&rec, 1));
         MirInst fixed = f.Call(kMirOpCall, kMirVoid, 0, 0, {F::P(0), F::P(0)});
         fixed.tailStart = good.tailStart;
         MirInst notCall = F::Op(kMirOpNeg, kMirI32, 1, F::P(0));
         notCall.tailStart = 1;
         fn->tempCount = 2;
         fn->blocks[0].insts = {good, faulty, past, fixed, notCall};
         F::Ret(fn->blocks[0]);
       },
       "  f:0:1 call: an aggregate tail argument without a size\n"
       "  f:0:1 call: a tail argument of no known type\n"
       "  f:0:2 call: tail descriptors past the end of their list\n"
       "  f:0:3 call: a described tail on a call of a function that takes none\n"
       "  f:0:4 neg: a described tail on an instruction that is no call\n"},
      {"operand types",
       [](F& f) {
         MirFunction* fn = Basic(f);
         fn->tempCount = 4;
         fn->blocks[0].insts = {F::Op(kMirOpAdd, kMirI32, 1, F::P(0), F::P(1, kMirI64)),
                                F::Op(kMirOpAdd, kMirI32, 2, F::P(0), F::P(1, kMirAgg)),
                                F::Op(kMirOpFCmpLt, kMirI8, 3, F::P(0, kMirF32), F::P(1, kMirF64)),
                                F::Op(kMirOpPtrAdd, kMirPtr, 4, F::P(0, kMirPtr), F::P(1, kMirI64))};
       },
       "  f:0:0 add: operands of two types, i32 and i64\n"
       "  f:0:2 fcmp.lt: operands of two types, f32 and f64\n"},
      {"stores",
       [](F& f) {
         MirFunction* fn = f.Def("f", kMirVoid, {kMirI64});
         F::Ret(fn->blocks[0]);
         MirAppendSlot(fn->slots, MirSlot{f.Id("x"), kMirI32, 0, 4, 0});
         MirAppendSlot(fn->slots, MirSlot{f.Id("r"), kMirAgg, 0, 16, 0});
         int32_t g = GetGlobalVar(f.m, f.Id("g"), kMirI8, 0, 1);
         int32_t s = AddStringLiteral(f.m, "s", f.in);
         MirInst a0 = F::Op(kMirOpAlloca, kMirPtr, 1);
         MirInst a1 = F::Op(kMirOpAlloca, kMirPtr, 2);
         a1.imm = 1;
         fn->tempCount = 3;
         fn->blocks[0].insts = {a0, a1,
                                F::Op(kMirOpStore, kMirVoid, 0, MirSlotValue(0), F::P(0, kMirI64)),
                                F::Op(kMirOpStore, kMirVoid, 0, MirSlotValue(1), F::P(0, kMirI64)),
                                F::Op(kMirOpStore, kMirVoid, 0, MirSlotValue(0), F::P(0, kMirAgg)),
                                F::Op(kMirOpStore, kMirVoid, 0, MirGlobalValue(g), F::P(0, kMirI32)),
                                F::Op(kMirOpStore, kMirVoid, 0, MirGlobalValue(s), F::P(0, kMirI32)),
                                F::Op(kMirOpStore, kMirVoid, 0, MirSlotValue(2), F::P(0, kMirI32))};
       },
       "  f:0:2 store: stores i64 into a i32 slot\n"
       "  f:0:5 store: stores i32 into a i8 slot\n"
       "  f:0:7 store: uses slot 2 which is never allocated\n"},
      {"returns",
       [](F& f) {
         MirFunction* v = f.Def("v", kMirVoid, {kMirI32});
         F::Ret(v->blocks[0], F::P(0));
         MirFunction* i = f.Def("i", kMirI32);
         F::Ret(i->blocks[0]);
       },
       "  v:0: a function returning void returns a value\n  i:0: a function returning i32 returns no value\n"},
      {"reachability",
       [](F& f) {
         MirFunction* fn = f.Def("f", kMirVoid, {kMirI32}, 5);
         F::Br(fn->blocks[0], 3);
         F::Br(fn->blocks[1], 2);  // only reached from an unreachable block
         F::Ret(fn->blocks[2]);
         fn->blocks[3].termKind = kMirTermSwitch;
         fn->blocks[3].termValue = F::P(0);
         fn->blocks[3].target2 = 0;
         fn->blocks[3].caseValues = {1};
         fn->blocks[3].caseTargets = {4};
         fn->blocks[4].termKind = kMirTermIndirectBr;
         fn->blocks[4].termValue = MirBlockValue(1);
         fn->blocks[4].caseTargets = {1};
       },
       "  f:1: block is unreachable from entry\n  f:2: block is unreachable from entry\n", true},
  });
}

TEST(MirVerifier, Locations) {
  EXPECT_EQ(MirFaultLocation("main:2", 5, kMirOpStore), "main:2:5 store");
  EXPECT_EQ(MirFaultLocation("main:2", -1, kMirOpStore), "main:2");
}

TEST(MirVerifier, SelfTestAcceptsTheControlAndRejectsEachFault) {
  StringInterner in;
  InitStringInterner(in);
  EXPECT_EQ(RunMirVerifySelfTest(in),
            "verify-selftest: control (valid add): ok\n"
            "verify-selftest: binary operands of two types: rejected --  bad_binop:0:0 add: operands of two types, "
            "i32 and i64\n"
            "verify-selftest: call with the wrong arity: rejected --  bad_arity:0:0 call: calls two_args with 1 "
            "arguments, which declares 2\n"
            "verify-selftest: indirect call with the wrong arity: rejected --  bad_ind_arity:0:0 call.ind: calls "
            "sig_two with 1 arguments, which declares 2\n"
            "verify-selftest: store wider than its slot: rejected --  bad_store:0:1 store: stores i64 into a i32 "
            "slot\n"
            "verify-selftest: use of a temp nothing defined: rejected --  bad_use:0: uses %3 before it is defined\n"
            "verify-selftest: void function returning a value: rejected --  bad_ret:0: a function returning void "
            "returns a value\n"
            "verify-selftest: 6 of 6 faults rejected, all as expected\n");
  FreeStringInterner(in);
}

}  // namespace mir_verify_test
}  // namespace vexa
