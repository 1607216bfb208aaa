/*
 * Checks two MIR passes, NarrowIntWidths and PruneMirModule, on small modules built by hand. The
 * narrowing tests mostly run through a table: a builder fills block 0 of a fixed function, the
 * pass runs, and the printed module is compared with the expected text before the verifier looks
 * at it. The pruning tests build functions and globals whose indices matter, prune once, and then
 * check both what survived and that references and lookup maps were renumbered to match. Since
 * calls and operands refer to functions and globals by index, the order in which a test creates
 * them is part of its setup.
 */
#include <gtest/gtest.h>

#include <functional>

#include "tests/src/mir/mir_fixture.h"

namespace vexa {
namespace mir_passes_test {

using F = testing::MirRig;

// ---------------------------------------------------------------------------
// Integer narrowing and dead-instruction removal

struct NarrowCase {
  const char* what;
  std::function<void(F&, MirFunction&)> build;  // fills block 0 of f(i8 $0, i8 $1, i16 $2, i64 $3)
  // Each line carries its four-space indent and newline; the runner adds the header, the entry
  // label and the closing brace.
  const char* body;                             // the block's lines after the pass
};

void RunNarrowCases(const std::vector<NarrowCase>& cases) {
  for (const NarrowCase& c : cases) {
    // A new rig per case keeps indices fixed: "use" is function 0 and "f" is function 1, so a
    // builder calls "use" with callee 0.
    F f;
    f.Decl("use", kMirVoid, {kMirI32});
    MirFunction* fn = f.Def("f", kMirI32, {kMirI8, kMirI8, kMirI16, kMirI64});
    c.build(f, *fn);
    NarrowIntWidths(f.m);
    EXPECT_EQ(f.Print(), "declare void use(i32 $0)\nfunc i32 f(i8 $0, i8 $1, i16 $2, i64 $3) {\n  entry:\n" +
                             std::string(c.body) + "}\n")
        << c.what;
    EXPECT_EQ(VerifyMir(f.m, f.in, false).report, "") << c.what;
  }
}

// Replaces the contents of block 0, sets its return value and derives tempCount from the highest
// result. Results 1, 2 and 3 give a tempCount of 4. Void calls carry result 0, so they do not
// raise it.
void Body(MirFunction& fn, std::vector<MirInst> insts, MirValue ret) {
  fn.blocks[0].insts.assign(insts.begin(), insts.end());
  F::Ret(fn.blocks[0], ret);
  int32_t top = 0;
  for (const MirInst& in : fn.blocks[0].insts) top = std::max(top, in.result);
  fn.tempCount = top + 1;
}

MirInst Ext(MirOpcode op, MirType to, int32_t r, MirValue from) { return F::Op(op, to, r, from); }

TEST(MirNarrowing, Comparisons) {
  RunNarrowCases({
      {"unsigned compare of two zero-extended bytes",
       [](F&, MirFunction& fn) {
         // The input predicate is signed, but zero-extended bytes are never negative in i32, so
         // the narrow compare must be unsigned. For 200 and 100 the wide slt is false; a signed
         // byte compare would see -56 and 100 and say true.
         Body(fn,
              {Ext(kMirOpZExt, kMirI32, 1, F::P(0, kMirI8)), Ext(kMirOpZExt, kMirI32, 2, F::P(1, kMirI8)),
               F::Op(kMirOpICmpSlt, kMirI32, 3, F::T(1), F::T(2))},
              F::T(3));
       },
       "    %3 = icmp.ult $0, $1\n    ret %3\n"},
      {"sign-extended short against a constant that fits",
       [](F&, MirFunction& fn) {
         // 300 lies within -32768..32767, so the compare can read the i16 parameter directly and
         // the unused extension disappears.
         Body(fn, {Ext(kMirOpSExt, kMirI32, 1, F::P(2, kMirI16)), F::Op(kMirOpICmpEq, kMirI32, 2, F::T(1), F::I(300))},
              F::T(2));
       },
       "    %2 = icmp.eq $2, 300\n    ret %2\n"},
      {"a constant that does not fit in 16 bits",
       [](F&, MirFunction& fn) {
         // As an i16, 40000 would become -25536, and the narrow compare could then be true for a
         // parameter holding that value, while the wide one never is.
         Body(fn,
              {Ext(kMirOpSExt, kMirI32, 1, F::P(2, kMirI16)), F::Op(kMirOpICmpEq, kMirI32, 2, F::T(1), F::I(40000))},
              F::T(2));
       },
       "    %1 = sext $2\n    %2 = icmp.eq %1, 40000\n    ret %2\n"},
      {"signed compare keeps its predicate",
       [](F&, MirFunction& fn) {
         // Sign extension preserves signed order, so sge on the bytes gives the same answer as sge
         // on the i64 values.
         Body(fn,
              {Ext(kMirOpSExt, kMirI64, 1, F::P(0, kMirI8)), Ext(kMirOpSExt, kMirI64, 2, F::P(1, kMirI8)),
               F::Op(kMirOpICmpSge, kMirI32, 3, F::T(1, kMirI64), F::T(2, kMirI64))},
              F::T(3));
       },
       "    %3 = icmp.sge $0, $1\n    ret %3\n"},
      {"mixed extensions stay",
       [](F&, MirFunction& fn) {
         // The byte 0xFF is -1 on the left and 255 on the right. Comparing the raw bytes would
         // treat them as equal, so no single narrow predicate fits.
         Body(fn,
              {Ext(kMirOpSExt, kMirI32, 1, F::P(0, kMirI8)), Ext(kMirOpZExt, kMirI32, 2, F::P(1, kMirI8)),
               F::Op(kMirOpICmpSlt, kMirI32, 3, F::T(1), F::T(2))},
              F::T(3));
       },
       "    %1 = sext $0\n    %2 = zext $1\n    %3 = icmp.slt %1, %2\n    ret %3\n"},
      {"first operand extended from i64",
       [](F&, MirFunction& fn) {
         // The first source is already i64, which leaves no narrower type to compare in, even
         // though the second source is a byte.
         Body(fn,
              {Ext(kMirOpZExt, kMirI64, 1, F::P(3, kMirI64)), Ext(kMirOpZExt, kMirI64, 2, F::P(1, kMirI8)),
               F::Op(kMirOpICmpUlt, kMirI32, 3, F::T(1, kMirI64), F::T(2, kMirI64))},
              F::T(3));
       },
       "    %1 = zext $3\n    %2 = zext $1\n    %3 = icmp.ult %1, %2\n    ret %3\n"},
  });
}

// The printed compare shows no operand types, so this reads them from the instruction. The
// constant has to be retyped along with the parameter, or the two sides would disagree.
TEST(MirNarrowing, NarrowedCompareOperandsTakeTheNarrowType) {
  F f;
  MirFunction* fn = f.Def("f", kMirI32, {kMirI16});
  Body(*fn, {Ext(kMirOpSExt, kMirI32, 1, F::P(0, kMirI16)), F::Op(kMirOpICmpEq, kMirI32, 2, F::T(1), F::I(300))},
       F::T(2));
  NarrowIntWidths(f.m);
  ASSERT_EQ(fn->blocks[0].insts.size(), 1u);
  EXPECT_EQ(fn->blocks[0].insts[0].a.type, kMirI16);
  EXPECT_EQ(fn->blocks[0].insts[0].b.type, kMirI16);
}

TEST(MirNarrowing, ConversionsOfConstants) {
  auto fold = [](MirOpcode op, MirType to, MirValue from) {
    // Captures by value, because the returned builder is stored in the case table and runs after
    // fold's own parameters are gone.
    return [=](F&, MirFunction& fn) { Body(fn, {Ext(op, to, 1, from)}, F::T(1, to)); };
  };
  RunNarrowCases({
      {"sext i8 -1", fold(kMirOpSExt, kMirI32, F::I(-1, kMirI8)), "    ret -1\n"},
      {"zext i8 -1", fold(kMirOpZExt, kMirI32, F::I(-1, kMirI8)), "    ret 255\n"},
      {"zext i32 -1 to i64 does not fit", fold(kMirOpZExt, kMirI64, F::I(-1, kMirI32)),
       "    %1 = zext -1\n    ret %1\n"},
      {"trunc of a const instruction",
       [](F&, MirFunction& fn) {
         // Truncation keeps the low 32 bits of 4294967301, which are 5. Once the return holds the
         // constant, both instructions are unused and go away.
         Body(fn, {F::Const(kMirI64, 1, (int64_t{1} << 32) + 5), Ext(kMirOpTrunc, kMirI32, 2, F::T(1, kMirI64))},
              F::T(2));
       },
       "    ret 5\n"},
      {"a call argument is not folded",
       [](F& f, MirFunction& fn) {
         // The only use of %1 sits in the argument pool, not in an instruction operand or the
         // terminator, and there it keeps its temporary.
         Body(fn, {Ext(kMirOpSExt, kMirI32, 1, F::I(-1, kMirI8)), f.Call(kMirOpCall, kMirVoid, 0, 0, {F::T(1)})},
              F::I(0));
       },
       "    %1 = sext -1\n    call void use(%1)\n    ret 0\n"},
  });
}

TEST(MirNarrowing, TruncTrees) {
  RunNarrowCases({
      {"byte add computed in bytes",
       [](F&, MirFunction& fn) {
         // The low byte of a sum depends only on the low bytes of its operands: 100 + 100 gives
         // 0xC8 in either width. The add becomes an i8 operation, the truncation vanishes and the
         // last extension reads %3. Surviving temporaries keep their numbers.
         Body(fn,
              {Ext(kMirOpSExt, kMirI32, 1, F::P(0, kMirI8)), Ext(kMirOpSExt, kMirI32, 2, F::P(1, kMirI8)),
               F::Op(kMirOpAdd, kMirI32, 3, F::T(1), F::T(2)), Ext(kMirOpTrunc, kMirI8, 4, F::T(3)),
               Ext(kMirOpZExt, kMirI32, 5, F::T(4, kMirI8))},
              F::T(5));
       },
       "    %3 = add $0, $1\n    %5 = zext %3\n    ret %5\n"},
      {"shift, divide and constants",
       [](F&, MirFunction& fn) {
         // Constants are reduced to the narrow width: 70000 - 65536 = 4464. The division can be
         // narrowed because its operand is sign-extended from i16 and the divisor 7 fits, so the
         // quotient is the same in both widths.
         Body(fn,
              {Ext(kMirOpSExt, kMirI64, 1, F::P(2, kMirI16)), F::Op(kMirOpShl, kMirI64, 2, F::T(1, kMirI64), F::I(3)),
               F::Op(kMirOpSDiv, kMirI64, 3, F::T(1, kMirI64), F::I(7)),
               F::Op(kMirOpXor, kMirI64, 4, F::T(2, kMirI64), F::T(3, kMirI64)),
               F::Op(kMirOpMul, kMirI64, 5, F::T(4, kMirI64), F::I(70000)), Ext(kMirOpTrunc, kMirI16, 6, F::T(5, kMirI64)),
               Ext(kMirOpSExt, kMirI32, 7, F::T(6, kMirI16))},
              F::T(7));
       },
       // %1 has two uses, but extensions never need a single use.
       "    %2 = shl $2, 3\n    %3 = sdiv $2, 7\n    %4 = xor %2, %3\n    %5 = mul %4, 4464\n    %7 = sext %5\n"
       "    ret %7\n"},
      {"division by zero is not narrowed",
       [](F&, MirFunction& fn) {
         Body(fn,
              {Ext(kMirOpZExt, kMirI32, 1, F::P(0, kMirI8)), F::Op(kMirOpUDiv, kMirI32, 2, F::T(1), F::I(0)),
               Ext(kMirOpTrunc, kMirI8, 3, F::T(2)), Ext(kMirOpZExt, kMirI32, 4, F::T(3, kMirI8))},
              F::T(4));
       },
       "    %1 = zext $0\n    %2 = udiv %1, 0\n    %3 = trunc %2\n    %4 = zext %3\n    ret %4\n"},
      {"signed division by -1 is not narrowed",
       [](F&, MirFunction& fn) {
         // In i32, -128 / -1 is 128, but that quotient does not fit in a signed byte, so the i8
         // division would overflow.
         Body(fn,
              {Ext(kMirOpSExt, kMirI32, 1, F::P(0, kMirI8)), F::Op(kMirOpSDiv, kMirI32, 2, F::T(1), F::I(-1)),
               Ext(kMirOpTrunc, kMirI8, 3, F::T(2)), Ext(kMirOpSExt, kMirI32, 4, F::T(3, kMirI8))},
              F::T(4));
       },
       "    %1 = sext $0\n    %2 = sdiv %1, -1\n    %3 = trunc %2\n    %4 = sext %3\n    ret %4\n"},
      {"logical shift right is not narrowed",
       [](F&, MirFunction& fn) {
         // A right shift moves higher bits down into the kept part. In i32, 0x100 >> 1 has low
         // byte 0x80, whereas shifting only the low byte gives 0. The pass leaves the shift alone
         // even here, where the upper bits are known to be zero.
         Body(fn,
              {Ext(kMirOpZExt, kMirI32, 1, F::P(0, kMirI8)), F::Op(kMirOpLShr, kMirI32, 2, F::T(1), F::I(1)),
               Ext(kMirOpTrunc, kMirI8, 3, F::T(2)), Ext(kMirOpZExt, kMirI32, 4, F::T(3, kMirI8))},
              F::T(4));
       },
       "    %1 = zext $0\n    %2 = lshr %1, 1\n    %3 = trunc %2\n    %4 = zext %3\n    ret %4\n"},
      {"a result used twice is not narrowed",
       [](F&, MirFunction& fn) {
         // The add reads the full i32 value of %2, whose upper bits are all ones after the not, so
         // %2 cannot become a byte just for the truncation.
         Body(fn,
              {Ext(kMirOpZExt, kMirI32, 1, F::P(0, kMirI8)), F::Op(kMirOpNot, kMirI32, 2, F::T(1)),
               Ext(kMirOpTrunc, kMirI8, 3, F::T(2)), Ext(kMirOpZExt, kMirI32, 4, F::T(3, kMirI8)),
               F::Op(kMirOpAdd, kMirI32, 5, F::T(4), F::T(2))},
              F::T(5));
       },
       "    %1 = zext $0\n    %2 = not %1\n    %3 = trunc %2\n    %4 = zext %3\n    %5 = add %4, %2\n    ret %5\n"},
  });
}

// A chain of `n` negations of a zero-extended byte, truncated back.
void NegChain(MirFunction& fn, int32_t n) {
  // Temporaries run in order: the extension is 1, the negations are 2 to n + 1, the truncation is
  // n + 2 and the final extension is n + 3.
  std::vector<MirInst> insts = {Ext(kMirOpZExt, kMirI32, 1, F::P(0, kMirI8))};
  for (int32_t i = 0; i < n; ++i) insts.push_back(F::Op(kMirOpNeg, kMirI32, 2 + i, F::T(1 + i)));
  insts.push_back(Ext(kMirOpTrunc, kMirI8, 2 + n, F::T(1 + n)));
  insts.push_back(Ext(kMirOpSExt, kMirI32, 3 + n, F::T(2 + n, kMirI8)));
  Body(fn, insts, F::T(3 + n));
}

// Sits on both sides of the limit: a chain of 32 negations is narrowed, one of 33 keeps its
// truncation and its i32 type.
TEST(MirNarrowing, TreeDepthIsLimited) {
  for (int32_t n : {32, 33}) {
    F f;
    MirFunction* fn = f.Def("f", kMirI32, {kMirI8});
    NegChain(*fn, n);
    NarrowIntWidths(f.m);
    const MirInstList& insts = fn->blocks[0].insts;
    bool truncLeft = std::any_of(insts.begin(), insts.end(), [](const MirInst& in) { return in.op == kMirOpTrunc; });
    EXPECT_EQ(truncLeft, n == 33) << n;
    // With 32 negations the leading extension is dead and removed, so the first negation is at
    // index 0. With 33 it stays in front, and the first negation is at index 1.
    EXPECT_EQ(insts[n == 32 ? 0 : 1].type, n == 32 ? kMirI8 : kMirI32) << n;
  }
}

TEST(MirNarrowing, DeadInstructionsGoInAtMostEightRounds) {
  F f;
  MirFunction* fn = f.Def("f", kMirI32, {kMirPtr});
  std::vector<MirInst> insts = {F::Const(kMirI32, 1, 1)};
  // Each add is the only user of the one before it and nothing reads %10, so a round can remove
  // just the current last link. Eight rounds take away %10 down to %3 and leave %1 and %2.
  for (int32_t i = 2; i <= 10; ++i) insts.push_back(F::Op(kMirOpAdd, kMirI32, i, F::T(i - 1), F::I(1)));
  // The load, the call and the division have unused results too, yet all three stay.
  insts.push_back(F::Op(kMirOpLoad, kMirI32, 11, F::P(0, kMirPtr)));
  insts.push_back(f.Call(kMirOpCall, kMirI32, 12, 0, {}));
  insts.push_back(F::Op(kMirOpSDiv, kMirI32, 13, F::P(0), F::I(2)));
  Body(*fn, insts, F::I(0));
  NarrowIntWidths(f.m);
  EXPECT_EQ(f.Print(),
            "func i32 f(ptr $0) {\n  entry:\n    %1 = const i32 1\n    %2 = add %1, 1\n    %11 = load $0\n"
            "    %12 = call i32 f()\n    %13 = sdiv $0, 2\n    ret 0\n}\n");
}

// ---------------------------------------------------------------------------
// Removal of unused functions and globals

struct PruneRun {
  int32_t functions = 0, globals = 0;
};

// The counters start at zero and are filled in by the pass through reference parameters.
PruneRun Prune(F& f) {
  PruneRun r;
  PruneMirModule(f.m, f.in, r.functions, r.globals);
  return r;
}

// Functions 0 and 4 go away, so old indices 1 to 3 drop by one and 5 to 9 drop by two. The checks
// follow that shift through call operands, the signature table and the name lookups.
TEST(MirPrune, FunctionsKeptAndRemoved) {
  F f;
  f.Decl("unused", kMirVoid);                                 // 0: removed
  f.Decl("called", kMirVoid);                                 // 1
  f.Decl("called", kMirVoid);                                 // 2: same name, stays
  MirFunction* internal = f.Def("helper", kMirVoid);          // 3: kept though nothing calls it
  internal->isInternal = 1;
  F::Ret(internal->blocks[0]);
  auto linkOnce = [&](const char* name) {
    MirFunction* fn = f.Def(name, kMirVoid);
    fn->isLinkOnce = 1;
    F::Ret(fn->blocks[0]);
    return fn;
  };
  linkOnce("lo_unused");                       // 4: removed
  linkOnce("lo_export")->isDllExport = 1;      // 5
  linkOnce("lo_ctor")->isCtor = 1;             // 6
  linkOnce("lo_dtor")->isDtor = 1;             // 7
  MirFunction* caller = linkOnce("lo_calls");  // 8: calls an internal definition
  // This reference to function 3, an internal definition, is what sets the function apart from
  // lo_unused, and it is kept although nothing refers to it.
  caller->blocks[0].insts.push_back(f.Call(kMirOpFuncAddr, kMirPtr, 1, 3, {}));
  caller->tempCount = 2;
  MirFunction* main = f.Def("main", kMirVoid);  // 9
  main->blocks[0].insts.push_back(f.Call(kMirOpCall, kMirVoid, 0, 1, {}));
  // An indirect call stores a function index plus one, so it must be renumbered differently from a
  // direct callee: 5 + 1 becomes 3 + 1.
  main->blocks[0].insts.push_back(f.Call(kMirOpCallInd, kMirVoid, 0, 5 + 1, {}));
  F::Ret(main->blocks[0]);
  // Entries are also function index plus one, with 0 for none. They do not keep a function alive:
  // those naming a removed function are cleared, and main goes from 10 to 8.
  f.m.procSigFns = {0, 5, 1};  // type 1 -> lo_unused (removed), type 2 -> unused (removed)
  f.m.procSigFns.push_back(10);  // type 3 -> main
  PruneRun r = Prune(f);
  EXPECT_EQ(r.functions, 2);
  EXPECT_EQ(r.globals, 0);
  std::vector<std::string> names;
  for (auto& fn : f.m.functions) names.push_back(f.Text(fn->name));
  EXPECT_EQ(names, (std::vector<std::string>{"called", "called", "helper", "lo_export", "lo_ctor", "lo_dtor",
                                             "lo_calls", "main"}));
  EXPECT_EQ(f.m.functions[6]->blocks[0].insts[0].callee, 2);      // helper
  EXPECT_EQ(f.m.functions[7]->blocks[0].insts[0].callee, 0);      // called
  EXPECT_EQ(f.m.functions[7]->blocks[0].insts[1].callee, 3 + 1);  // lo_export
  EXPECT_EQ(f.m.procSigFns, (std::vector<int32_t>{0, 0, 0, 8}));
  // The plain lookup returns the latest function of a name and FindFirstMirFunction the earliest.
  // prevByName links them as index plus one, so 1 here means function 0.
  EXPECT_EQ(FindMirFunction(f.m, f.Id("called")), 1);
  EXPECT_EQ(FindFirstMirFunction(f.m, f.Id("called")), 0);
  EXPECT_EQ(f.m.functions[1]->prevByName, 1);
  EXPECT_EQ(FindMirFunction(f.m, f.Id("unused")), -1);
  EXPECT_EQ(VerifyMir(f.m, f.in, false).faultCount, 0);
}

// Of globals 0 to 10, numbers 0, 1, 4 and 6 are removed. The strings kept become 0 to 3, the data
// global 4, the wide string 5 and the variable 6. String names follow the new index, while $data8
// keeps its name.
TEST(MirPrune, GlobalsRenumberedAndConstantsRenamed) {
  F f;
  for (int i = 0; i < 8; ++i) AddStringLiteral(f.m, "s" + std::to_string(i), f.in);  // 0..7
  int32_t data = AddDataGlobal(f.m, f.in);                                             // 8: "$data8"
  std::vector<int32_t> units = {'w'};
  int32_t wide = AddWideStringLiteral(f.m, "w", units, f.in);                          // 9
  AddDataEntry(f.m, data, 1, 7);
  AddDataEntry(f.m, data, 2, -1);
  int32_t var = GetGlobalVar(f.m, f.Id("v"), kMirPtr, 0, 8);  // 10, refers to $wstr9
  // Nothing else refers to the wide string, so it survives only if the pass follows this
  // initializer from the variable.
  MirGlobalAt(f.m, var).addrInit = wide;
  MirFunction* dead = f.Def("dead", kMirVoid);  // linkonce, unused: its constant goes too
  dead->isLinkOnce = 1;
  dead->blocks[0].insts.push_back(F::Op(kMirOpLoad, kMirI8, 1, MirGlobalValue(0)));
  dead->tempCount = 2;
  F::Ret(dead->blocks[0]);
  MirFunction* main = f.Def("main", kMirPtr);
  // Function 1 is main itself. Together with the store and both return values, this covers call
  // arguments, instruction operands and terminator values as places that hold global indices.
  main->blocks[0].insts.push_back(f.Call(kMirOpCall, kMirVoid, 0, 1, {MirGlobalValue(2), MirGlobalValue(5)}));
  main->blocks[0].insts.push_back(F::Op(kMirOpStore, kMirVoid, 0, MirGlobalValue(var), MirGlobalValue(data)));
  F::Ret(main->blocks[0], MirGlobalValue(3));
  main->blocks[0].termValue2 = MirGlobalValue(7);
  // A call from the dead function to main does not make the dead function reachable, and its
  // removal shifts main from 1 to 0.
  dead->blocks[0].insts.push_back(f.Call(kMirOpCall, kMirVoid, 0, 1, {}));
  // strByText maps a text id to global index plus one, so s7 at index 7 reads 8. After pruning it
  // sits at 3 and reads 4, while 0 means that no literal exists.
  int32_t sBefore = f.m.strByText[static_cast<size_t>(f.Id("s7"))];
  EXPECT_EQ(sBefore, 8);
  PruneRun r = Prune(f);
  EXPECT_EQ(r.functions, 1);
  EXPECT_EQ(r.globals, 4);  // $str0 (only the dead function), $str1, $str4, $str6
  EXPECT_EQ(f.Print(),
            "global str $str0 \"s2\"\n"
            "global str $str1 \"s3\"\n"
            "global str $str2 \"s5\"\n"
            "global str $str3 \"s7\"\n"
            "global data $data8 [ 1 -> $str3, 2 -> null ]\n"
            "global wstr $wstr5 \"w\"\n"
            "global var ptr v = @$wstr5\n"
            "func ptr main() {\n  entry:\n    call void main(@@$str0, @@$str2)\n    store @@v, @@$data8\n"
            "    ret @@$str1, @@$str3\n}\n");
  EXPECT_EQ(f.m.strByText[static_cast<size_t>(f.Id("s7"))], 4);
  EXPECT_EQ(f.m.strByText[static_cast<size_t>(f.Id("s0"))], 0);
  EXPECT_EQ(FindGlobalVar(f.m, f.Id("v")), 6);
  // Adding a surviving text again has to find the existing literal, which shows the rebuilt map is
  // usable for later additions.
  EXPECT_EQ(AddStringLiteral(f.m, "s5", f.in), 2);
}

TEST(MirPrune, PointerTablesAndTheObjectTypeName) {
  F f;
  MirFunction* pub = f.Def("pub", kMirVoid);
  F::Ret(pub->blocks[0]);
  int32_t object = GetGlobalVar(f.m, f.Id("__vx_ZTS6Object"), kMirPtr, 0, 8);
  MirGlobalAt(f.m, object).isExtern = 1;
  MirGlobalAt(f.m, object).isVar = 0;  // an external non-variable: removable
  int32_t other = GetPtrTable(f.m, f.Id("ext_other"));
  MirGlobalAt(f.m, other).isExtern = 1;
  // Both tables are linkonce and point to the object type name and to "pub", an ordinary
  // definition. Only the optional third word, naming another external global, differs, and it
  // decides whether the table is kept.
  auto table = [&](const char* name, bool naming) {
    int32_t t = GetPtrTable(f.m, f.Id(name));
    MirGlobalAt(f.m, t).isLinkOnce = 1;
    AddPtrGlobal(f.m, t, object, -1);
    AddPtrSymbol(f.m, t, f.Id("pub"), -1);
    if (naming) AddPtrGlobal(f.m, t, other, -1);
  };
  table("vt_plain", false);
  table("vt_names_other", true);
  PruneRun r = Prune(f);
  EXPECT_EQ(r.globals, 1);
  ASSERT_EQ(f.m.globals.size(), 3u);
  EXPECT_EQ(f.Text(f.m.globals[0].name), "__vx_ZTS6Object");  // reached through the kept table
  EXPECT_EQ(f.Text(f.m.globals[2].name), "vt_names_other");
  // The third word of the kept table must still name ext_other, which stays at index 1. Going
  // through ptrStart keeps the check independent of where the table's words now begin.
  EXPECT_EQ(f.m.ptrValues[f.m.globals[2].ptrStart + 2], 1);
}

// None of these linkonce tables is referenced, yet all stay, unlike vt_plain above, whose symbol
// word names a definition that is not internal.
TEST(MirPrune, SymbolWordsKeepTheirTables) {
  F f;
  MirFunction* internal = f.Def("internal", kMirVoid);
  internal->isInternal = 1;
  F::Ret(internal->blocks[0]);
  f.Decl("declared", kMirVoid);
  auto table = [&](const char* name, const char* symbol) {
    int32_t t = GetPtrTable(f.m, f.Id(name));
    MirGlobalAt(f.m, t).isLinkOnce = 1;
    AddPtrSymbol(f.m, t, f.Id(symbol), -1);
  };
  table("t_nofn", "nowhere");     // no function of that name: kept
  table("t_internal", "internal");
  table("t_decl", "declared");    // no definition of that name: kept, and keeps the declaration
  PruneRun r = Prune(f);
  EXPECT_EQ(r.globals, 0);
  EXPECT_EQ(r.functions, 0);
}

TEST(MirPrune, NothingRemovedLeavesTheModuleAlone) {
  F f;
  int32_t s = AddStringLiteral(f.m, "x", f.in);
  MirFunction* main = f.Def("main", kMirVoid);
  main->blocks[0].insts.push_back(f.Call(kMirOpCall, kMirVoid, 0, 0, {MirGlobalValue(s)}));
  F::Ret(main->blocks[0]);
  // The extra size acts as a marker: if it is still 100 afterwards, the pass left its lookup maps
  // untouched.
  f.m.fnByName.resize(100, 0);  // a rebuild would shrink the map
  std::string before = f.Print();
  PruneRun r = Prune(f);
  EXPECT_EQ(r.functions + r.globals, 0);
  EXPECT_EQ(f.Print(), before);
  EXPECT_EQ(f.m.fnByName.size(), 100u);
}

TEST(MirPrune, EmptyEntriesAreDroppedWithTheirReferencesRenumbered) {
  F f;
  f.Decl("gone", kMirVoid);
  MirFunction* callee = f.Def("callee", kMirVoid);
  F::Ret(callee->blocks[0]);
  MirFunction* main = f.Def("main", kMirVoid);
  main->blocks[0].insts.push_back(f.Call(kMirOpCall, kMirVoid, 0, 1, {}));
  F::Ret(main->blocks[0]);
  // Leaves a null entry at index 0. Pruning drops it without counting it as a removed function,
  // but must still shift callee 1 to 0 and rebuild the name lookup.
  f.m.functions[0].reset();
  PruneRun r = Prune(f);
  EXPECT_EQ(r.functions, 0);
  ASSERT_EQ(f.m.functions.size(), 2u);
  EXPECT_EQ(f.m.functions[1]->blocks[0].insts[0].callee, 0);
  EXPECT_EQ(FindMirFunction(f.m, f.Id("main")), 1);
}

}  // namespace mir_passes_test
}  // namespace vexa
