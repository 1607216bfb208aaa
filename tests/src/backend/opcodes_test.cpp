// Every opcode, operand kind and terminator of the MIR written as IR: the
// program runs on this host and reports each result to C, which prints it;
// the expected lines are computed here with the same semantics. The same
// module compiles for all seven targets.
#include <cmath>
#include <cstring>
#include <iostream>

#include "tests/src/backend/backend_fixture.h"

namespace backendtest {
namespace opcodes_test {

// Builds MIR by hand, lowers it to IR and checks the results by running them. ReportI and ReportD
// each add a call to a C reporter and, at the same moment, the line it should print, so the order
// in which reports are built must be the order in which they run. LinkAndRun joins the IR with a C
// program, and its output is compared with expected_. Build makes the large module that two tests
// share; the later tests build small functions and also search the IR text for what the writer
// should fold, skip or keep.
const char* kReporters = R"(
#include <stdio.h>
#include <stdarg.h>
void c_i(int id, long long v) { printf("%d i %lld\n", id, v); }
void c_d(int id, double v) { printf("%d d %.6g\n", id, v); }
void c_q(int id, __int128 v) { printf("%d q %llx %llx\n", id, (unsigned long long)(v >> 64), (unsigned long long)v); }
#include <stdlib.h>
/* Where a division by zero goes before it would fault; none of these does. */
void vx_ErrorDivideFault(void) { abort(); }
long long vx_ops(long long x, long long y, double p, double q);
long long vx_sum(int n, ...);
int main(void) {
  printf("ret %lld\n", vx_ops(-17, 5, 2.75, -0.5));
  printf("sum %lld\n", vx_sum(4, 10LL, 20LL, 30LL, 40LL));
  return 0;
}
)";

class OpcodeTest : public BackendTest {
 protected:
  // Indices of the C reporters in the current module. A test has to declare those it uses before
  // its first report, and again after the module is replaced.
  int32_t ci_ = 0, cd_ = 0, cq_ = 0;
  std::string expected_;
  int id_ = 0;

  // The id is both passed to C and written in the expected line, so a mismatch points to the
  // report that caused it. Ids start at 1.
  void ReportI(FnBuilder& b, MirValue v, long long want) {
    ++id_;
    b.Call(kMirOpCall, ci_, kMirVoid, {MirIntValue(id_, kMirI32), v});
    expected_ += std::to_string(id_) + " i " + std::to_string(want) + "\n";
  }
  // Both sides print with %.6g, so values are compared to six significant digits; a last-bit
  // difference between the host's math library and the IR's does not matter.
  void ReportD(FnBuilder& b, MirValue v, double want) {
    ++id_;
    b.Call(kMirOpCall, cd_, kMirVoid, {MirIntValue(id_, kMirI32), v});
    char buf[64];
    std::snprintf(buf, sizeof buf, "%d d %.6g\n", id_, want);
    expected_ += buf;
  }

  void Build() {
    ci_ = Declare("c_i", kMirVoid, {kMirI32, kMirI64});
    cd_ = Declare("c_d", kMirVoid, {kMirI32, kMirF64});
    cq_ = Declare("c_q", kMirVoid, {kMirI32, kMirI128});
    // These repeat the arguments kReporters passes to vx_ops. The expected values are computed
    // from them here while the IR computes from its parameters, so the two places must agree.
    const long long x = -17, y = 5;
    const double p = 2.75, q = -0.5;

    FnBuilder b = Define("vx_ops", kMirI64, {kMirI64, kMirI64, kMirF64, kMirF64});
    MirValue X = MirParamValue(0, kMirI64), Y = MirParamValue(1, kMirI64);
    MirValue P = MirParamValue(2, kMirF64), Q = MirParamValue(3, kMirF64);
    // The type is that of the result; compares pass a narrower one than their operands have.
    auto bin = [&](MirOpcode op, MirValue a, MirValue c, MirType t = kMirI64) { return b.Inst(op, t, a, c); };
    ReportI(b, bin(kMirOpAdd, X, Y), x + y);
    ReportI(b, bin(kMirOpSub, X, Y), x - y);
    ReportI(b, bin(kMirOpMul, X, Y), x * y);
    // Division truncates toward zero: -17 / 5 is -3, and the signed remainder below is -2.
    ReportI(b, bin(kMirOpSDiv, X, Y), x / y);
    ReportI(b, bin(kMirOpUDiv, X, Y), static_cast<long long>(static_cast<unsigned long long>(x) / y));
    ReportI(b, bin(kMirOpSRem, X, Y), x % y);
    // As an unsigned number -17 is 2 to the 64th minus 17, which leaves 4 where the signed
    // remainder is -2.
    ReportI(b, bin(kMirOpURem, X, Y), static_cast<long long>(static_cast<unsigned long long>(x) % y));
    ReportI(b, b.Inst(kMirOpNeg, kMirI64, X), -x);
    ReportI(b, bin(kMirOpAnd, X, Y), x & y);
    ReportI(b, bin(kMirOpOr, X, Y), x | y);
    ReportI(b, bin(kMirOpXor, X, Y), x ^ y);
    ReportI(b, b.Inst(kMirOpNot, kMirI64, X), ~x);
    // The host shifts an unsigned copy, because a left shift of a negative number is not defined
    // in older C++. The result is -544.
    ReportI(b, bin(kMirOpShl, X, Y), static_cast<long long>(static_cast<unsigned long long>(x) << y));
    // A logical shift brings in zeros and gives 2 to the 59th minus 1; the arithmetic one below
    // brings in the sign and gives -1.
    ReportI(b, bin(kMirOpLShr, X, Y), static_cast<long long>(static_cast<unsigned long long>(x) >> y));
    ReportI(b, bin(kMirOpAShr, X, Y), x >> y);
    // The entries must stand in the order of the opcodes from kMirOpICmpEq on, since k picks both
    // the opcode and the expected value. The last four are the unsigned compares, where -17 is
    // larger than 5.
    const bool icmp[] = {x == y, x != y, x < y, x > y, x <= y, x >= y,
                         static_cast<unsigned long long>(x) < static_cast<unsigned long long>(y),
                         static_cast<unsigned long long>(x) > static_cast<unsigned long long>(y),
                         static_cast<unsigned long long>(x) <= static_cast<unsigned long long>(y),
                         static_cast<unsigned long long>(x) >= static_cast<unsigned long long>(y)};
    for (int k = 0; k < 10; ++k)
      ReportI(b, bin(static_cast<MirOpcode>(kMirOpICmpEq + k), X, Y, kMirI32), icmp[k]);
    // Same rule as above: the order is that of the opcodes from kMirOpFCmpEq on.
    const bool fcmp[] = {p == q, p != q, p < q, p > q, p <= q, p >= q};
    for (int k = 0; k < 6; ++k)
      ReportI(b, bin(static_cast<MirOpcode>(kMirOpFCmpEq + k), P, Q, kMirI8), fcmp[k]);
    // NaN compares: only "ne" holds.
    MirValue nan = b.FConst(kMirF64, std::nan(""));
    for (int k = 0; k < 6; ++k)
      ReportI(b, bin(static_cast<MirOpcode>(kMirOpFCmpEq + k), nan, P, kMirI32), k == 1);
    // The low byte of -17 is 0xEF. Extended with its sign it is -17 again, with zeros it is 239,
    // so a mixed-up extension shows.
    MirValue t8 = b.Inst(kMirOpTrunc, kMirI8, X);
    ReportI(b, b.Inst(kMirOpSExt, kMirI64, t8), static_cast<int8_t>(x));
    ReportI(b, b.Inst(kMirOpZExt, kMirI64, t8), static_cast<uint8_t>(x));
    MirValue t16 = b.Inst(kMirOpTrunc, kMirI16, X);
    ReportI(b, b.Inst(kMirOpZExt, kMirI64, t16), static_cast<uint16_t>(x));
    ReportD(b, bin(kMirOpAdd, P, Q, kMirF64), p + q);
    ReportD(b, bin(kMirOpSub, P, Q, kMirF64), p - q);
    ReportD(b, bin(kMirOpMul, P, Q, kMirF64), p * q);
    ReportD(b, bin(kMirOpFDiv, P, Q, kMirF64), p / q);
    ReportD(b, b.Inst(kMirOpNeg, kMirF64, P), -p);
    MirValue f = b.Inst(kMirOpFPTrunc, kMirF32, P);
    ReportD(b, b.Inst(kMirOpFPExt, kMirF64, f), static_cast<double>(static_cast<float>(p)));
    // Conversion drops the fraction toward zero: -0.5 gives 0, and 2.75 below gives 2.
    ReportI(b, b.Inst(kMirOpFPToSI, kMirI64, Q), static_cast<long long>(q));
    ReportI(b, b.Inst(kMirOpFPToUI, kMirI32, P), static_cast<unsigned>(p));
    ReportD(b, b.Inst(kMirOpSIToFP, kMirF64, X), static_cast<double>(x));
    ReportD(b, b.Inst(kMirOpUIToFP, kMirF64, Y), static_cast<double>(y));
    struct Math {
      MirOpcode op;
      double (*fn)(double);
    };
    const Math math[] = {{kMirOpNearbyInt, std::nearbyint}, {kMirOpFloor, std::floor}, {kMirOpSqrt, std::sqrt},
                         {kMirOpSin, std::sin},             {kMirOpCos, std::cos},     {kMirOpTan, std::tan},
                         {kMirOpASin, std::asin},           {kMirOpACos, std::acos},   {kMirOpATan, std::atan},
                         {kMirOpLog, std::log},             {kMirOpExp, std::exp},     {kMirOpFAbs, std::fabs}};
    for (const Math& m : math) {
      // asin and acos are defined from -1 to 1, so they take q, -0.5; p, 2.75, would give NaN.
      double arg = (m.op == kMirOpASin || m.op == kMirOpACos) ? q : p;
      ReportD(b, b.Inst(m.op, kMirF64, (m.op == kMirOpASin || m.op == kMirOpACos) ? Q : P), m.fn(arg));
    }
    // A single-precision math call widened for the report.
    ReportD(b, b.Inst(kMirOpFPExt, kMirF64, b.Inst(kMirOpSqrt, kMirF32, f)), std::sqrt(static_cast<float>(p)));
    ReportI(b, b.Inst(kMirOpIAbs, kMirI64, X), 17);
    long long bits;
    std::memcpy(&bits, &p, sizeof bits);
    // A bitcast keeps the 64 bits as they are, so the expected value is the memory of p read as an
    // integer.
    ReportI(b, b.Inst(kMirOpBitcast, kMirI64, P), bits);

    // Memory: slots of every scalar width, field and pointer offsets, an
    // aggregate copy, a global.
    int32_t s = b.Slot(kMirAgg, 32);
    // The slot is filled as x at 0, an i32 of 5 at 8, an i16 of -2 at 12 and a float of 2.75 at
    // 16. Offsets 8 and 16 come from field addresses, 12 from a pointer add.
    b.Store(MirSlotValue(s), X);
    MirValue fa = b.Inst(kMirOpFieldAddr, kMirPtr, MirSlotValue(s), {}, 8);
    b.Store(fa, b.Inst(kMirOpTrunc, kMirI32, Y));
    MirValue pa = b.Inst(kMirOpPtrAdd, kMirPtr, MirSlotValue(s), MirIntValue(12, kMirI64));
    b.Store(pa, b.Const(kMirI16, -2));
    MirValue fa16 = b.Inst(kMirOpFieldAddr, kMirPtr, MirSlotValue(s), {}, 16);
    b.Store(fa16, f);
    int32_t copy = b.Slot(kMirAgg, 32);
    MirValue whole = b.Load(kMirAgg, MirSlotValue(s), 32);
    // The reads below go to the copy, so they are right when the stores, the 32-byte load and this
    // store all are. Offset 12 is read through a field address though it was written through a
    // pointer add.
    b.Store(MirSlotValue(copy), whole);
    ReportI(b, b.Load(kMirI64, MirSlotValue(copy)), x);
    ReportI(b, b.Inst(kMirOpSExt, kMirI64, b.Load(kMirI32, b.Inst(kMirOpFieldAddr, kMirPtr, MirSlotValue(copy), {}, 8))), y);
    ReportI(b, b.Inst(kMirOpSExt, kMirI64, b.Load(kMirI16, b.Inst(kMirOpFieldAddr, kMirPtr, MirSlotValue(copy), {}, 12))), -2);
    ReportD(b, b.Inst(kMirOpFPExt, kMirF64, b.Load(kMirF32, b.Inst(kMirOpFieldAddr, kMirPtr, MirSlotValue(copy), {}, 16))),
            static_cast<float>(p));
    int32_t gv = GetGlobalVar(m_, Name("vx_counter"), kMirI64, 0, 8);
    m_.globals[static_cast<size_t>(gv)].hasInit = 1;
    m_.globals[static_cast<size_t>(gv)].intInit = 40;
    // The global starts at 40 and the sum is stored back, so 42 depends on the initialiser, the
    // load and the store.
    b.Store(MirGlobalValue(gv), b.Inst(kMirOpAdd, kMirI64, b.Load(kMirI64, MirGlobalValue(gv)), MirIntValue(2, kMirI64)));
    ReportI(b, b.Load(kMirI64, MirGlobalValue(gv)), 42);
    // 128-bit constants and arithmetic.
    MirValue big = b.Inst(kMirOpConst, kMirI128);
    // The halves are set on the instruction just added, so no other instruction may come between.
    // The low half is all ones: adding 1 carries into the high half and turns 0x10 into 0x11,
    // hence "11 0".
    b.Cur().insts.back().imm = -1;
    b.Cur().insts.back().immHigh = 0x10;
    MirValue big2 = b.Inst(kMirOpAdd, kMirI128, big, b.Inst(kMirOpSExt, kMirI128, MirIntValue(1, kMirI32)));
    // There is no helper for 128-bit reports, so the id is raised here and the expected line is
    // added by hand after it.
    b.Call(kMirOpCall, cq_, kMirVoid, {MirIntValue(++id_, kMirI32), big2});
    expected_ += std::to_string(id_) + " q 11 0\n";

    // Indirect call through a function address.
    FnBuilder twice = Define("vx_twice", kMirI64, {kMirI64});
    twice.fn->isInternal = 1;
    twice.Ret(twice.Inst(kMirOpAdd, kMirI64, MirParamValue(0, kMirI64), MirParamValue(0, kMirI64)));
    MirValue addr = b.Inst(kMirOpFuncAddr, kMirPtr);
    // The function address takes the index itself; the indirect call below stores the index plus
    // one.
    b.Cur().insts.back().callee = Index(twice.fn);
    MirInst ind;
    ind.op = kMirOpCallInd;
    ind.type = kMirI64;
    ind.a = addr;
    ind.callee = Index(twice.fn) + 1;
    // The argument pool holds two numbers for each argument, a kind and an index, so the start is
    // counted in pairs. The pair pushed below is parameter 1, which is y.
    ind.argStart = static_cast<int32_t>(m_.argPool.size() / 2);
    ind.argCount = 1;
    m_.argPool.push_back(kMirValParam);
    m_.argPool.push_back(1);
    // The instruction is pushed without the builder's help, so its result number has to be taken
    // from the function's counter here.
    ind.result = b.fn->tempCount++;
    b.Cur().insts.push_back(ind);
    ReportI(b, MirTempValue(ind.result, kMirI64), 2 * y);

    // Control flow: switch, indirect branch, conditional branch, and a block
    // that is never reached.
    int32_t caseA = b.NewBlock(), caseB = b.NewBlock(), dflt = b.NewBlock(), join = b.NewBlock();
    int32_t viaAddr = b.NewBlock(), never = b.NewBlock(), done = b.NewBlock();
    // caseValues and caseTargets go together by position, and target2 is the default. With y at 5
    // control goes to caseB.
    b.Cur().termKind = kMirTermSwitch;
    b.Cur().termValue = Y;
    b.Cur().target2 = dflt;
    b.Cur().caseValues = {1, 5};
    b.Cur().caseTargets = {caseA, caseB};
    b.At(caseA);
    ReportI(b, MirIntValue(1, kMirI64), 1);
    // The call in caseA is written to the IR but does not run, so its expected line is taken out
    // again. rfind finds the line just added at the end, and the id is handed back for caseB to
    // use.
    expected_.erase(expected_.rfind(std::to_string(id_) + " i 1\n"));
    --id_;
    b.Br(join);
    b.At(caseB);
    ReportI(b, MirIntValue(55, kMirI64), 55);
    b.Br(join);
    b.At(dflt);
    b.Br(join);
    b.At(join);
    b.Cur().termKind = kMirTermIndirectBr;
    b.Cur().termValue = MirBlockValue(viaAddr);
    // An indirect branch has to list the blocks it may reach. never is listed too, though the
    // address given is that of viaAddr.
    b.Cur().caseTargets = {viaAddr, never};
    b.At(viaAddr);
    ReportI(b, MirIntValue(7, kMirI64), 7);
    // -17 is less than 5, so this goes to done and the unreachable block is not entered.
    b.CondBr(b.Inst(kMirOpICmpSlt, kMirI8, X, Y), done, never);
    b.At(never);
    b.Cur().termKind = kMirTermUnreachable;
    b.At(done);
    b.Ret(MirIntValue(123, kMirI64));
    // main prints this after vx_ops returns, so it follows the reports; the line for vx_sum comes
    // after it.
    expected_ += "ret 123\n";

    // A variadic procedure: sums n 64-bit arguments through va_arg, with a
    // copied list read in step.
    FnBuilder v = Define("vx_sum", kMirI64, {kMirI32});
    v.fn->isVariadic = 1;
    // Room for the largest va_list in use here: 24 bytes on x86-64 Linux and 32 on AArch64 Linux.
    int32_t list = v.Slot(kMirAgg, 32);
    int32_t list2 = v.Slot(kMirAgg, 32);
    int32_t acc = v.Slot(kMirI64, 8);
    int32_t left = v.Slot(kMirI32, 4);
    v.Inst(kMirOpVaStart, kMirVoid, MirSlotValue(list), MirParamValue(0, kMirI32));
    // Copied before an argument is read, so both lists start at the first one.
    v.Inst(kMirOpVaCopy, kMirVoid, MirSlotValue(list2), MirSlotValue(list));
    v.Store(MirSlotValue(acc), MirIntValue(0, kMirI64));
    v.Store(MirSlotValue(left), MirParamValue(0, kMirI32));
    int32_t head = v.NewBlock(), body = v.NewBlock(), exit = v.NewBlock();
    v.Br(head);
    v.At(head);
    // The 32-bit count is the condition itself: a value other than zero enters the body, and a
    // count of 0 would leave at once with a sum of 0.
    v.CondBr(v.Load(kMirI32, MirSlotValue(left)), body, exit);
    v.At(body);
    MirValue a1 = v.Inst(kMirOpVaArg, kMirI64, MirSlotValue(list));
    MirValue a2 = v.Inst(kMirOpVaArg, kMirI64, MirSlotValue(list2));
    // Each round reads the same argument from both lists, so the total is twice 10 + 20 + 30 + 40,
    // which is 200. If the lists shared their position, the values would not match in pairs.
    MirValue both = v.Inst(kMirOpAdd, kMirI64, a1, a2);
    v.Store(MirSlotValue(acc), v.Inst(kMirOpAdd, kMirI64, v.Load(kMirI64, MirSlotValue(acc)), both));
    v.Store(MirSlotValue(left), v.Inst(kMirOpSub, kMirI32, v.Load(kMirI32, MirSlotValue(left)), MirIntValue(1, kMirI32)));
    v.Br(head);
    v.At(exit);
    v.Inst(kMirOpVaEnd, kMirVoid, MirSlotValue(list));
    v.Inst(kMirOpVaEnd, kMirVoid, MirSlotValue(list2));
    v.Ret(v.Load(kMirI64, MirSlotValue(acc)));
    expected_ += "sum 200\n";
  }
};

TEST_F(OpcodeTest, EveryOpcodeGivesTheValueItStandsFor) {
  Build();
  std::string ir = Lower(kTargetLinuxX64);
  ASSERT_FALSE(ir.empty()) << failure_;
  ShellRun r = LinkAndRun(ir, kReporters);
  // Guards the amount of coverage: comparing the output alone would also pass with reports taken
  // out.
  EXPECT_GT(id_, 70);
  EXPECT_EQ(r.out, expected_) << ir;
  // Setting VX_SHOW_IR prints the IR and the program's output even when the test passes.
  if (getenv("VX_SHOW_IR")) std::cout << ir << r.out;
}

TEST_F(OpcodeTest, TheModuleCompilesForEveryTarget) {
  Build();
  TargetInfo info = TargetFor(kTargetLinuxX64);
  AbiScratch scratch;
  // Lowering is called once, before the loop; the loop then emits the lowered module for one
  // target after another.
  LowerModule(m_, ctx_, info, scratch);
  for (Target t : kAllTargets) {
    std::string ir = EmitOnly(t);
    ASSERT_FALSE(ir.empty()) << failure_;
    ShellRun r = CompileObject(ir, t, "ops" + std::to_string(static_cast<int>(t)));
    EXPECT_EQ(r.code, 0) << TargetName(t) << "\n" << r.out;
  }
}

TEST_F(OpcodeTest, OperandsWithNoKindAreFaultsWrittenAsUndef) {
  ci_ = Declare("c_i", kMirVoid, {kMirI32, kMirI64});
  for (uint8_t kind : {uint8_t{0}, uint8_t{3}, uint8_t{9}, uint8_t{200}}) {
    // Each kind starts with an empty module, so the reporter declared for the previous one is gone
    // and is declared again.
    FreeMirModule(m_);
    InitMirModule(m_);
    ci_ = Declare("c_i", kMirVoid, {kMirI32, kMirI64});
    FnBuilder b = Define("bad", kMirVoid);
    MirValue v;
    v.kind = kind;
    v.type = kMirI64;
    b.Inst(kMirOpAdd, kMirI64, v, MirIntValue(1, kMirI64));
    b.Ret();
    TargetInfo info = TargetFor(kTargetLinuxX64);
    AbiScratch scratch;
    LowerModule(m_, ctx_, info, scratch);
    LlvmEmitResult r;
    EmitterConfig config;
    // The emitter is called directly because the test needs the result object: its success flag,
    // its failure text and the IR written in spite of the fault.
    EmitLlvmModule(r, m_, ctx_, info, ctx_.sources, false, "bad.vx", config, false, false, false);
    EXPECT_EQ(r.success, 0);
    EXPECT_EQ(r.failureText, "an operand with no kind") << int(kind);
    std::FILE* f = std::fopen((dir_ + "/bad.ll").c_str(), "wb");
    WriteIrBufferTo(f, r.ir);
    // The file must be closed before it is read back, or text still in the stream's buffer would
    // be missing.
    std::fclose(f);
    std::string ir = ReadAll(dir_ + "/bad.ll");
    EXPECT_NE(ir.find("add i64 undef, 1"), std::string::npos) << ir;
    // What was written is still IR that clang takes.
    EXPECT_EQ(CompileObject(ir, kTargetLinuxX64, "bad").code, 0);
    FreeLlvmEmitResult(r);
  }
}


TEST_F(OpcodeTest, ABranchOnACompareTestsTheComparesOwnBit) {
  // The compare's widened value is also returned, so it is still made; the
  // branch must not compare it with zero again.
  FnBuilder b = Define("pick", kMirI64, {kMirI64, kMirI64});
  MirValue less = b.Inst(kMirOpICmpSlt, kMirI64, MirParamValue(0, kMirI64), MirParamValue(1, kMirI64));
  int32_t yes = b.NewBlock(), no = b.NewBlock();
  b.CondBr(less, yes, no);
  b.At(yes);
  b.Ret(less);
  b.At(no);
  b.Ret(MirIntValue(7, kMirI64));
  std::string ir = Lower(kTargetLinuxX64);
  ASSERT_FALSE(ir.empty()) << failure_;
  // The match starts right after the result's name, so searching back to the nearest percent sign
  // gives the name without knowing how the writer numbers it.
  size_t cmp = ir.find(" = icmp slt i64 %p0, %p1");
  ASSERT_NE(cmp, std::string::npos) << ir;
  std::string bit = ir.substr(ir.rfind('%', cmp), cmp - ir.rfind('%', cmp));
  // The blocks made above are b1 and b2, as the entry block has number 0.
  EXPECT_NE(ir.find("br i1 " + bit + ", label %b1, label %b2"), std::string::npos) << ir;
  EXPECT_EQ(ir.find("icmp ne"), std::string::npos) << ir;
  EXPECT_EQ(CompileObject(ir, kTargetLinuxX64, "pick").code, 0);
}

// Arithmetic and integer conversions of constants are worked out by the
// writer: no instruction is left, and each result is the value the
// instruction would give at its width, as a float bit for bit.
TEST_F(OpcodeTest, ConstantArithmeticGivesTheValuesTheInstructionsWould) {
  ci_ = Declare("c_i", kMirVoid, {kMirI32, kMirI64});
  cd_ = Declare("c_d", kMirVoid, {kMirI32, kMirF64});
  // Name and signature are those kReporters declares, so the same C program can be linked; vx_sum
  // gets a stub below for the same reason.
  FnBuilder b = Define("vx_ops", kMirI64, {kMirI64, kMirI64, kMirF64, kMirF64});
  // Operands are given as 64-bit numbers and want is the result at the width of the type. At 8
  // bits 100 * 3 = 300 becomes 300 - 256 = 44; at 32 bits the lowest value minus 1 wraps to the
  // highest, and 1 shifted by 31 is the lowest.
  struct Case {
    MirOpcode op;
    MirType type;
    int64_t a, c;
    long long want;
  } cases[] = {
      {kMirOpAdd, kMirI64, INT64_MAX, 1, INT64_MIN},
      {kMirOpSub, kMirI32, INT32_MIN, 1, INT32_MAX},
      {kMirOpMul, kMirI8, 100, 3, 44},
      {kMirOpMul, kMirI64, 3, 8, 24},
      {kMirOpAnd, kMirI16, -1, 0x1234, 0x1234},
      {kMirOpOr, kMirI32, 0x0f, 0x30, 0x3f},
      {kMirOpXor, kMirI64, -1, 5, -6},
      {kMirOpShl, kMirI32, 1, 31, INT32_MIN},
  };
  for (const Case& c : cases) ReportI(b, b.Inst(c.op, c.type, b.Const(c.type, c.a), b.Const(c.type, c.c)), c.want);
  // 0x1ff cut to 8 bits is 0xff, which is -1. The two extensions below start from this folded
  // value and must still treat it as 8 bits wide: 255 with zeros, -1 with the sign.
  MirValue low = b.Inst(kMirOpTrunc, kMirI8, b.Const(kMirI64, 0x1ff));
  ReportI(b, low, -1);
  ReportI(b, b.Inst(kMirOpZExt, kMirI64, low), 255);
  ReportI(b, b.Inst(kMirOpSExt, kMirI64, low), -1);
  // The zeros start above bit 31, so -1 becomes 4294967295 and not -1.
  ReportI(b, b.Inst(kMirOpZExt, kMirI64, b.Const(kMirI32, -1)), 4294967295LL);
  ReportI(b, b.Inst(kMirOpAdd, kMirI32, b.Inst(kMirOpTrunc, kMirI32, b.Const(kMirI64, 2)), MirIntValue(0, kMirI32)), 2);
  const double p = 2.75;
  long long bits;
  std::memcpy(&bits, &p, sizeof bits);
  // An integer add whose result goes to a double parameter: (bits - 1) + 1 is the pattern of 2.75,
  // and C must receive that pattern, not the integer converted to a double.
  ReportD(b, b.Inst(kMirOpAdd, kMirI64, b.Const(kMirI64, bits - 1), b.Const(kMirI64, 1)), p);
  b.Ret(MirIntValue(0, kMirI64));
  Define("vx_sum", kMirI64, {kMirI32}).Ret(MirIntValue(200, kMirI64));
  std::string ir = Lower(kTargetLinuxX64);
  ASSERT_FALSE(ir.empty()) << failure_;
  const size_t body = ir.find("define i64 @vx_ops");
  ASSERT_NE(body, std::string::npos) << ir;
  // The search is limited to the body of vx_ops, from its define to the closing brace at the start
  // of a line.
  const std::string ops = ir.substr(body, ir.find("\n}", body) - body);
  for (const char* op : {" = add ", " = sub ", " = mul ", " = and ", " = or ", " = xor ", " = shl ", " = trunc ",
                         " = zext ", " = sext "})
    EXPECT_EQ(ops.find(op), std::string::npos) << op << "\n" << ops;
  ShellRun r = LinkAndRun(ir, kReporters);
  EXPECT_EQ(r.code, 0) << r.out << ir;
  EXPECT_EQ(r.out, expected_ + "ret 0\nsum 200\n") << ir;
}

// A compare that only branches read is its bit alone: no widened copy.
TEST_F(OpcodeTest, ACompareOnlyBranchesReadIsNotWidened) {
  FnBuilder b = Define("vx_sign", kMirI64, {kMirI64});
  // The result type is i8 while the compare gives one bit, so a use as a value would need a zext.
  // The branch is its single reader, and so the IR must hold no zext at all.
  MirValue negative = b.Inst(kMirOpICmpSlt, kMirI8, MirParamValue(0, kMirI64), MirIntValue(0, kMirI64));
  int32_t yes = b.NewBlock(), no = b.NewBlock();
  b.CondBr(negative, yes, no);
  b.At(yes);
  b.Ret(MirIntValue(-1, kMirI64));
  b.At(no);
  b.Ret(MirIntValue(1, kMirI64));
  std::string ir = Lower(kTargetLinuxX64);
  ASSERT_FALSE(ir.empty()) << failure_;
  EXPECT_EQ(ir.find("zext"), std::string::npos) << ir;
  ShellRun r = LinkAndRun(ir, R"(
#include <stdio.h>
long long vx_sign(long long x);
int main(void) { printf("%lld %lld %lld\n", vx_sign(-5), vx_sign(0), vx_sign(5)); return 0; }
)");
  EXPECT_EQ(r.code, 0) << r.out << ir;
  EXPECT_EQ(r.out, "-1 1 1\n") << ir;
}

// Blocks of a jump alone are left out: a branch goes straight to where
// their jumps lead. A block whose address is taken stays, and so does an
// empty block that jumps to itself, the endless loop it stands for.
TEST_F(OpcodeTest, BranchesSkipBlocksOfAJumpAlone) {
  FnBuilder b = Define("vx_pick", kMirI64, {kMirI64});
  // A positive x goes through first and second, two blocks of a jump alone, to one. Other values
  // go through other and two to viaAddr, which must stay because its address is taken.
  const int32_t first = b.NewBlock(), second = b.NewBlock(), one = b.NewBlock(), other = b.NewBlock();
  const int32_t viaAddr = b.NewBlock(), spin = b.NewBlock(), two = b.NewBlock();
  MirValue x = MirParamValue(0, kMirI64);
  b.CondBr(b.Inst(kMirOpICmpSgt, kMirI8, x, MirIntValue(0, kMirI64)), first, other);
  b.At(first);
  b.Br(second);
  b.At(second);
  b.Br(one);
  b.At(one);
  b.Ret(MirIntValue(1, kMirI64));
  b.At(other);
  b.CondBr(b.Inst(kMirOpICmpEq, kMirI8, x, MirIntValue(-99, kMirI64)), spin, two);
  b.At(two);
  b.Cur().termKind = kMirTermIndirectBr;
  b.Cur().termValue = MirBlockValue(viaAddr);
  b.Cur().caseTargets = {viaAddr};
  b.At(viaAddr);
  b.Br(first);
  // Following this block's jump leads back to itself, so a search for the end of the chain has to
  // stop here and keep the block.
  b.At(spin);
  b.Br(spin);
  std::string ir = Lower(kTargetLinuxX64);
  ASSERT_FALSE(ir.empty()) << failure_;
  // The line break before and the colon after make this match the label where it is defined, not a
  // branch to it or a longer number.
  auto label = [](int32_t block) { return "\nb" + std::to_string(block) + ":"; };
  EXPECT_EQ(ir.find(label(first)), std::string::npos) << ir;
  EXPECT_EQ(ir.find(label(second)), std::string::npos) << ir;
  EXPECT_NE(ir.find(label(viaAddr)), std::string::npos) << ir;
  EXPECT_NE(ir.find(label(spin) + "\n  br label %b" + std::to_string(spin) + "\n"), std::string::npos) << ir;
  // 5 takes the skipped chain and -5 the indirect branch; both return 1. -99 is not called, as it
  // would enter the endless loop.
  ShellRun r = LinkAndRun(ir, R"(
#include <stdio.h>
long long vx_pick(long long x);
int main(void) { printf("%lld %lld\n", vx_pick(5), vx_pick(-5)); return 0; }
)");
  EXPECT_EQ(r.code, 0) << r.out << ir;
  EXPECT_EQ(r.out, "1 1\n") << ir;
}

// A slot that only holds a parameter is no memory: its reads are the
// parameter, also when it was read from another such slot; nor is one
// only stored to. One stored twice and read, one
// whose address goes elsewhere and one a temp names stay, and so does
// every slot with debug information, which describes them.
TEST_F(OpcodeTest, SlotsThatOnlyHoldAParameterOrAreNeverReadAreNoMemory) {
  const int32_t sink = Declare("c_sink", kMirVoid, {kMirPtr});
  FnBuilder b = Define("vx_params", kMirI64, {kMirI64, kMirI64, kMirI64});
  const int32_t held = b.Slot(kMirI64, 8), stored = b.Slot(kMirI64, 8), passed = b.Slot(kMirI64, 8);
  const int32_t unread = b.Slot(kMirI64, 8), named = b.Slot(kMirI64, 8), copied = b.Slot(kMirI64, 8);
  // This temp holds the address of the slot named, and the slot is later read through it, so its
  // stores cannot be dropped.
  MirValue namedAt = b.Inst(kMirOpAlloca, kMirPtr, {}, {}, named);
  b.Store(MirSlotValue(unread), MirParamValue(0, kMirI64));
  b.Store(MirSlotValue(unread), MirIntValue(0, kMirI64));
  b.Store(MirSlotValue(named), MirParamValue(0, kMirI64));
  b.Store(MirSlotValue(held), MirParamValue(0, kMirI64));
  b.Store(MirSlotValue(stored), MirParamValue(1, kMirI64));
  b.Store(MirSlotValue(passed), MirParamValue(2, kMirI64));
  // The second store makes the slot differ from parameter 1: 20 becomes 21, so it has to stay
  // memory.
  b.Store(MirSlotValue(stored), b.Inst(kMirOpAdd, kMirI64, b.Load(kMirI64, MirSlotValue(stored)), MirIntValue(1, kMirI64)));
  // c_sink multiplies what the pointer leads to by 10, so the later read of this slot must give
  // 3000 and not the parameter's 300.
  b.Call(kMirOpCall, sink, kMirVoid, {MirSlotValue(passed)});
  MirValue sum = b.Inst(kMirOpAdd, kMirI64, b.Load(kMirI64, MirSlotValue(held)), b.Load(kMirI64, MirSlotValue(stored)));
  sum = b.Inst(kMirOpAdd, kMirI64, sum, b.Load(kMirI64, namedAt));
  b.Store(MirSlotValue(copied), b.Load(kMirI64, MirSlotValue(held)));
  sum = b.Inst(kMirOpAdd, kMirI64, sum, b.Load(kMirI64, MirSlotValue(copied)));
  // With 1, 20 and 300 the sum is held 1 + stored 21 + named 1 + copied 1 + passed 3000 = 3024.
  b.Ret(b.Inst(kMirOpAdd, kMirI64, sum, b.Load(kMirI64, MirSlotValue(passed))));
  std::string ir = Lower(kTargetLinuxX64);
  ASSERT_FALSE(ir.empty()) << failure_;
  const std::string slot = "%s" + std::to_string(held);
  EXPECT_EQ(ir.find(slot + " = alloca"), std::string::npos) << ir;
  EXPECT_EQ(ir.find("%s" + std::to_string(unread)), std::string::npos) << ir;
  EXPECT_EQ(ir.find("%s" + std::to_string(copied)), std::string::npos) << ir;
  for (int32_t kept : {stored, passed, named})
    EXPECT_NE(ir.find("%s" + std::to_string(kept) + " = alloca"), std::string::npos) << kept << "\n" << ir;
  ShellRun r = LinkAndRun(ir, R"(
#include <stdio.h>
void c_sink(long long* p) { *p *= 10; }
long long vx_params(long long a, long long b, long long c);
int main(void) { printf("%lld\n", vx_params(1, 20, 300)); return 0; }
)");
  EXPECT_EQ(r.code, 0) << r.out << ir;
  EXPECT_EQ(r.out, "3024\n") << ir;
  // The second argument asks for debug information; the slot left out above must then be present.
  EXPECT_NE(Lower(kTargetLinuxX64, true).find(slot + " = alloca"), std::string::npos);
}

// An index scaled by 2, 4 or 8 for the next instruction's address is one
// getelementptr of the element; a product used twice, or by another size,
// is still computed on its own.
TEST_F(OpcodeTest, AnIndexScaledForAnAddressIsOneElementStep) {
  ci_ = Declare("c_i", kMirVoid, {kMirI32, kMirI64});
  FnBuilder b = Define("vx_index", kMirVoid, {kMirPtr, kMirI64});
  MirValue base = MirParamValue(0, kMirPtr), k = MirParamValue(1, kMirI64);
  unsigned char bytes[64];
  // The 64 bytes all differ, so a load from a wrong offset gives a wrong number. The C driver
  // fills its array by the same formula.
  for (int i = 0; i < 64; ++i) bytes[i] = static_cast<unsigned char>(i * 7 + 1);
  // Reads the host's copy as the IR would, at the width of the type and with its sign. memcpy is
  // used because offsets such as 9 are not aligned.
  auto at = [&](int64_t offset, MirType type) {
    long long v = 0;
    if (type == kMirI64) std::memcpy(&v, bytes + offset, 8);
    if (type == kMirI32) { int32_t w; std::memcpy(&w, bytes + offset, 4); v = w; }
    if (type == kMirI16) { int16_t w; std::memcpy(&w, bytes + offset, 2); v = w; }
    return v;
  };
  // Must equal the index the driver passes to vx_index.
  const int64_t kk = 3;
  struct Case {
    int32_t size;
    MirType type;
  } cases[] = {{8, kMirI64}, {4, kMirI32}, {2, kMirI16}};
  for (const Case& c : cases) {
    // The scale equals the size of what is loaded, so index 3 reads at offsets 24, 12 and 6.
    MirValue step = b.Inst(kMirOpMul, kMirI64, k, MirIntValue(c.size, kMirI64));
    MirValue v = b.Load(c.type, b.Inst(kMirOpPtrAdd, kMirPtr, base, step));
    ReportI(b, c.type == kMirI64 ? v : b.Inst(kMirOpSExt, kMirI64, v), at(kk * c.size, c.type));
  }
  // The product is reported as well as used for the address, so the multiplication must still be
  // in the IR.
  MirValue twice = b.Inst(kMirOpMul, kMirI64, k, MirIntValue(8, kMirI64));
  ReportI(b, b.Load(kMirI64, b.Inst(kMirOpPtrAdd, kMirPtr, base, twice)), at(kk * 8, kMirI64));
  ReportI(b, twice, kk * 8);
  // 3 is the size of no element here, so this multiplication also stays. The load is at offset 9.
  MirValue odd = b.Inst(kMirOpMul, kMirI64, MirIntValue(3, kMirI64), k);
  ReportI(b, b.Inst(kMirOpSExt, kMirI64, b.Load(kMirI16, b.Inst(kMirOpPtrAdd, kMirPtr, base, odd))), at(kk * 3, kMirI16));
  b.Ret(MirNoValue());
  std::string ir = Lower(kTargetLinuxX64);
  ASSERT_FALSE(ir.empty()) << failure_;
  for (const char* step : {"getelementptr i64, ptr %p0, i64 %p1", "getelementptr i32, ptr %p0, i64 %p1",
                           "getelementptr i16, ptr %p0, i64 %p1", "mul i64 %p1, 8", "mul i64 3, %p1"})
    EXPECT_NE(ir.find(step), std::string::npos) << step << "\n" << ir;
  // A driver of its own is needed, since the program in kReporters calls vx_ops and vx_sum, which
  // this module does not define.
  std::string driver = "#include <stdio.h>\nvoid c_i(int id, long long v) { printf(\"%d i %lld\\n\", id, v); }\n"
                       "void vx_index(unsigned char* p, long long k);\nint main(void) {\n  unsigned char b[64];\n"
                       "  for (int i = 0; i < 64; ++i) b[i] = (unsigned char)(i * 7 + 1);\n  vx_index(b, 3);\n"
                       "  return 0;\n}\n";
  ShellRun r = LinkAndRun(ir, driver);
  EXPECT_EQ(r.code, 0) << r.out << ir;
  EXPECT_EQ(r.out, expected_) << ir;
}

TEST_F(OpcodeTest, AnAddWrittenAsNotWrappingSaysSo) {
  // The flags promise the optimiser that the add does not wrap; an add
  // without them, and any other operation, is written plain.
  FnBuilder b = Define("adds", kMirI32, {kMirI32, kMirI32});
  const MirValue x = MirParamValue(0, kMirI32), y = MirParamValue(1, kMirI32);
  // The flags are given in the instruction's immediate operand. Each add takes the one before as
  // an operand, so all four lead to the returned value.
  MirValue s = b.Inst(kMirOpAdd, kMirI32, x, y, kMirAddNoSignedWrap);
  MirValue u = b.Inst(kMirOpAdd, kMirI32, s, y, kMirAddNoUnsignedWrap);
  MirValue both = b.Inst(kMirOpAdd, kMirI32, u, y, kMirAddNoSignedWrap | kMirAddNoUnsignedWrap);
  MirValue plain = b.Inst(kMirOpAdd, kMirI32, both, y);
  b.Ret(b.Inst(kMirOpSub, kMirI32, plain, x));
  std::string ir = Lower(kTargetLinuxX64);
  ASSERT_FALSE(ir.empty()) << failure_;
  // With both flags the text is "nuw nsw", in that order. The last pattern has the type right
  // after add, so an add with a flag does not match it.
  for (const char* text : {" = add nsw i32 %p0, %p1", " = add nuw i32 ", " = add nuw nsw i32 ", " = add i32 "})
    EXPECT_NE(ir.find(text), std::string::npos) << text << "\n" << ir;
  EXPECT_EQ(ir.find("sub nsw"), std::string::npos) << ir;
  EXPECT_EQ(CompileObject(ir, kTargetLinuxX64, "adds").code, 0);
}
}  // namespace opcodes_test
}  // namespace backendtest
