#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "tests/src/mir/mir_fixture.h"

namespace vexa {
namespace mir_text_test {

using F = testing::MirRig;

struct TextCase {
  const char* what;
  std::function<void(F&)> build;
  const char* text;
};

void RunTextCases(const std::vector<TextCase>& cases) {
  for (const TextCase& c : cases) {
    F f;
    c.build(f);
    EXPECT_EQ(f.Print(), c.text) << c.what;
  }
}

TEST(MirTextForm, ModulesAndFunctions) {
  RunTextCases({
      {"empty module", [](F&) {}, ""},
      {"valid add",
       [](F& f) {
         MirFunction* fn = f.Def("ok_add", kMirI32, {kMirI32, kMirI32});
         fn->blocks[0].insts.push_back(F::Op(kMirOpAdd, kMirI32, 1, F::P(0), F::P(1)));
         F::Ret(fn->blocks[0], F::T(1));
         fn->tempCount = 2;
       },
       "func i32 ok_add(i32 $0, i32 $1) {\n  entry:\n    %1 = add $0, $1\n    ret %1\n}\n"},
      {"declaration",
       [](F& f) { f.Decl("puts", kMirVoid, {kMirPtr, kMirI32}); },
       "declare void puts(ptr $0, i32 $1)\n"},
      {"signature details",
       [](F& f) {
         MirFunction* fn = f.Decl("g", kMirAgg);
         fn->retSize = 16;
         fn->retClass = 0x80 | 1 | (2 << 2);
         fn->retType2 = kMirF64;
         AddMirParam(*fn, kMirAgg, 12, 0x80000000u | 3, 0, 0);
         AddMirParam(*fn, kMirAgg, 0, 0x83, 0, 0);  // size 0: no class shown
         fn->isVariadic = 1;
         fn->callConv = 1;
         MirFunction* v = f.Decl("v", kMirVoid);
         v->isVariadic = 1;
         v->callConv = 2;
         v->isCtor = 1;
         v->isDtor = 1;
       },
       "declare agg:16[I,S],f64 g(agg:12[H3f] $0, agg $1, ...) stdcall\n"
       "attribute constructor\nattribute destructor\ndeclare void v(...) pascal\n"},
      {"locals, unnamed blocks and terminators",
       [](F& f) {
         MirFunction* fn = f.Def("t", kMirI32, {kMirI32}, 4);
         fn->blocks[1].name = 0;
         MirAppendSlot(fn->slots, MirSlot{f.Id("x"), kMirI32, 0, 4, 0});
         MirAppendSlot(fn->slots, MirSlot{f.Id("$tmp1"), kMirAgg, 0, 24, 0});
         MirInst a = F::Op(kMirOpAlloca, kMirPtr, 1);
         a.imm = 0;
         MirInst a2 = F::Op(kMirOpAlloca, kMirPtr, 2);
         a2.imm = 7;  // no such slot: no name
         fn->blocks[0].insts = {a, a2};
         fn->blocks[0].termKind = kMirTermCondBr;
         fn->blocks[0].termValue = F::P(0);
         fn->blocks[0].target = 1;
         fn->blocks[0].target2 = 9;
         F::Br(fn->blocks[1], 2);
         fn->blocks[2].termKind = kMirTermUnreachable;
         fn->blocks[3].termKind = static_cast<MirTermKind>(9);  // not a kind
         fn->tempCount = 3;
       },
       "func i32 t(i32 $0) {\n  local i32 x\n  local agg $tmp1 size 24\n  entry:\n    %1 = alloca ptr x\n"
       "    %2 = alloca ptr\n    condbr $0, bb1, bb?\n  bb1:\n    br b2\n  b2:\n    unreachable\n  b3:\n"
       "    <NO TERMINATOR>\n}\n"},
      {"switch runs and indirect branches",
       [](F& f) {
         MirFunction* fn = f.Def("s", kMirVoid, {kMirI32}, 3);
         MirBlock& b = fn->blocks[0];
         b.termKind = kMirTermSwitch;
         b.termValue = F::P(0);
         b.target2 = 2;
         b.caseValues = {1, 2, 3, 5, 7, 8, 9};
         b.caseTargets = {1, 1, 1, 1, 2, 1, 1};
         fn->blocks[1].termKind = kMirTermIndirectBr;
         fn->blocks[1].termValue = MirBlockValue(2);
         fn->blocks[1].caseTargets = {0, 2};
         F::Ret(fn->blocks[2]);
       },
       "func void s(i32 $0) {\n  entry:\n    switch $0, b2, 1..3: b1, 5: b1, 7: b2, 8..9: b1\n  b1:\n"
       "    indirectbr blockaddr b2, entry, b2\n  b2:\n    ret\n}\n"},
  });
}

// Each case builds one instruction in function f (slot x, parameter $0)
// of a module with the declaration callee (function 0) and the constant
// $str0; the case's text is that instruction's line.
struct InstCase {
  const char* text;
  std::function<MirInst(F&)> build;
};

TEST(MirTextForm, Instructions) {
  auto op = [](MirOpcode o, MirType t, int32_t r, MirValue a = {}, MirValue b = {}) {
    return [=](F&) { return F::Op(o, t, r, a, b); };
  };
  auto withImm = [](MirInst in, int64_t imm, int64_t high = 0, double fimm = 0) {
    in.imm = imm;
    // The high word and the float value share their room: each constant
    // sets the one of its type.
    if (in.type == kMirF32 || in.type == kMirF64) in.fimm = fimm;
    else in.immHigh = high;
    return [=](F&) { return in; };
  };
  const double inf = std::numeric_limits<double>::infinity();
  std::vector<InstCase> cases = {
      {"%1 = const i32 -5", withImm(F::Op(kMirOpConst, kMirI32, 1), -5)},
      {"%1 = const i64 -9223372036854775808", withImm(F::Op(kMirOpConst, kMirI64, 1), INT64_MIN)},
      {"%1 = const f64 nan", withImm(F::Op(kMirOpConst, kMirF64, 1), 0, 0, std::nan(""))},
      {"%1 = const f32 inf", withImm(F::Op(kMirOpConst, kMirF32, 1), 0, 0, inf)},
      {"%1 = const f64 -inf", withImm(F::Op(kMirOpConst, kMirF64, 1), 0, 0, -inf)},
      {"%1 = const f64 0.1", withImm(F::Op(kMirOpConst, kMirF64, 1), 0, 0, 0.1)},
      {"%1 = const f64 1e+300", withImm(F::Op(kMirOpConst, kMirF64, 1), 0, 0, 1e300)},
      {"%1 = const i128 -18446744073709551616", withImm(F::Op(kMirOpConst, kMirI128, 1), 0, -1)},
      {"%1 = const i128 18446744073709551617", withImm(F::Op(kMirOpConst, kMirI128, 1), 1, 1)},
      {"%1 = const i128 -170141183460469231731687303715884105728",
       withImm(F::Op(kMirOpConst, kMirI128, 1), 0, INT64_MIN)},
      {"%1 = alloca ptr x", withImm(F::Op(kMirOpAlloca, kMirPtr, 1), 0)},
      {"%1 = alloca ptr", withImm(F::Op(kMirOpAlloca, kMirPtr, 1), 3)},
      {"%1 = load @x", op(kMirOpLoad, kMirI32, 1, MirSlotValue(0))},
      {"%2 = field.addr %1, 8", withImm(F::Op(kMirOpFieldAddr, kMirPtr, 2, F::T(1, kMirPtr)), 8)},
      {"store @x, 5", op(kMirOpStore, kMirVoid, 0, MirSlotValue(0), F::I(5))},
      {"%3 = icmp.ult %1, undef", op(kMirOpICmpUlt, kMirI8, 3, F::T(1), MirUndefValue(kMirI32))},
      {"%3 = sext %1", op(kMirOpSExt, kMirI64, 3, F::T(1), F::T(2))},
      {"va.end $0", op(kMirOpVaEnd, kMirVoid, 0, F::P(0, kMirPtr))},
      {"va.copy $0, @?5", op(kMirOpVaCopy, kMirVoid, 0, F::P(0, kMirPtr), MirSlotValue(5))},
      {"%1 = add @@?9, _", op(kMirOpAdd, kMirI32, 1, MirGlobalValue(9), MirValue{3, kMirI32, 1})},
      {"%1 = neg %4294967295", op(kMirOpNeg, kMirI32, 1, F::T(-1))},
      {"?", op(kMirOpNone, kMirI32, 1, F::T(1))},
      {"%1 = call i32 callee($0, @@$str0, -2, %3)",
       [](F& f) { return f.Call(kMirOpCall, kMirI32, 1, 0, {F::P(0), MirGlobalValue(0), F::I(-2), F::T(3)}); }},
      {"call void callee()", [](F& f) { return f.Call(kMirOpCall, kMirVoid, 0, 0, {}); }},
      {"call void callee() into @x",
       [](F& f) {
         MirInst in = f.Call(kMirOpCall, kMirVoid, 0, 0, {});
         in.b = MirSlotValue(0);
         return in;
       }},
      {"call void ?7()", [](F& f) { return f.Call(kMirOpCall, kMirVoid, 0, 7, {}); }},
      {"call void callee($0, _)",
       [](F& f) {
         MirInst in = f.Call(kMirOpCall, kMirVoid, 0, 0, {F::P(0)});
         in.argCount = 2;
         return in;
       }},
      {"%1 = call.ind i32 $0(7)", [](F& f) {
         MirInst in = f.Call(kMirOpCallInd, kMirI32, 1, 1, {F::I(7)});
         in.a = F::P(0, kMirPtr);
         return in;
       }},
      {"call void callee(%1, %3) tail(i32, agg:12[S,S])",
       [](F& f) {
         MirInst in = f.Call(kMirOpCall, kMirVoid, 0, 0, {F::T(1), F::T(3)});
         const MirTailArg tail[] = {{kMirI32, 0, 0, 0}, {kMirAgg, 12, 2 + 8, 0}};
         in.tailStart = AddMirTailArgs(f.m, tail);
         return in;
       }},
      {"call void callee(%1, %2, %3) tail(f64 piece[S,S], f32 piece[S,S], ptr byval:24)",
       [](F& f) {
         MirInst in = f.Call(kMirOpCall, kMirVoid, 0, 0, {F::T(1), F::T(2), F::T(3)});
         const MirTailArg tail[] = {{kMirF64, 0, 2 + 8, 8}, {kMirF32, 0, 2 + 8, 8}, {kMirPtr, 24, 3, 1}};
         in.tailStart = AddMirTailArgs(f.m, tail);
         return in;
       }},
      {"call void callee(%1) tail(_)",
       [](F& f) {
         MirInst in = f.Call(kMirOpCall, kMirVoid, 0, 0, {F::T(1)});
         in.tailStart = 40;
         return in;
       }},
      {"%1 = call.rtl ptr callee()", [](F& f) { return f.Call(kMirOpCallRtl, kMirPtr, 1, 0, {}); }},
      {"%1 = func.addr ptr callee", [](F& f) { return f.Call(kMirOpFuncAddr, kMirPtr, 1, 0, {}); }},
      {"%1 = func.addr ptr ?4294967295", [](F& f) { return f.Call(kMirOpFuncAddr, kMirPtr, 1, -1, {}); }},
  };
  for (const InstCase& c : cases) {
    F f;
    f.Decl("callee", kMirVoid);
    MirFunction* fn = f.Def("f", kMirVoid, {kMirPtr});
    MirAppendSlot(fn->slots, MirSlot{f.Id("x"), kMirI32, 0, 4, 0});
    AddStringLiteral(f.m, "Hi", f.in);
    fn->blocks[0].insts.push_back(c.build(f));
    F::Ret(fn->blocks[0]);
    fn->tempCount = 4;
    EXPECT_EQ(f.Print(),
              "global str $str0 \"Hi\"\ndeclare void callee()\nfunc void f(ptr $0) {\n  local i32 x\n  entry:\n    " +
                  std::string(c.text) + "\n    ret\n}\n");
  }
}

TEST(MirTextForm, Globals) {
  auto var = [](MirType t, auto fill) {
    return [=](F& f) {
      int32_t g = GetGlobalVar(f.m, f.Id("g"), t, 0, 16);
      fill(f, MirGlobalAt(f.m, g));
    };
  };
  RunTextCases({
      {"narrow constants print unescaped",
       [](F& f) {
         AddStringLiteral(f.m, "Hi", f.in);
         AddStringLiteral(f.m, "a\"b\nc", f.in);
       },
       "global str $str0 \"Hi\"\nglobal str $str1 \"a\"b\nc\"\n"},
      {"wide constants escape",
       [](F& f) {
         std::vector<int32_t> units = {'A', '"', '\\', 9, 0xE9, 0x1F600, '~', ' '};
         AddWideStringLiteral(f.m, "x", units, f.in);
         MirGlobalAt(f.m, AddWideStringLiteral(f.m, "y", {}, f.in)).isUtf16 = 1;
       },
       "global wstr $wstr0 \"A\\u0022\\u005C\\u0009\\u00E9\\uF600~ \"\nglobal u16str $wstr1 \"\"\n"},
      {"data tables",
       [](F& f) {
         int32_t s = AddStringLiteral(f.m, "k", f.in);
         int32_t d = AddDataGlobal(f.m, f.in);
         AddDataEntry(f.m, d, 1, s);
         AddDataEntry(f.m, d, -2, -1);
         AddDataGlobal(f.m, f.in);
       },
       "global str $str0 \"k\"\nglobal data $data1 [ 1 -> $str0, -2 -> null ]\nglobal data $data2 [ ]\n"},
      {"pointer tables",
       [](F& f) {
         int32_t s = AddStringLiteral(f.m, "k", f.in);
         int32_t t = GetPtrTable(f.m, f.Id("vt"));
         AddPtrNull(f.m, t, -1);
         AddPtrGlobal(f.m, t, s, -1);
         AddPtrGlobalOffset(f.m, t, s, 8);
         AddPtrSymbol(f.m, t, f.Id("sym"), -1);
         int32_t e = GetPtrTable(f.m, f.Id("ext"));
         MirGlobalAt(f.m, e).isExtern = 1;
         f.m.globals.push_back(MirGlobal());  // no sort: prints nothing
       },
       "global str $str0 \"k\"\nglobal ptrs vt [ 0, @$str0, @$str0+8, sym ]\nextern ptrs ext [ ]\n"},
      {"integer variable", var(kMirI32, [](F&, MirGlobal& g) { g.intInit = -42, g.hasInit = 1; }),
       "global var i32 g = -42\n"},
      {"zero variable", var(kMirI64, [](F&, MirGlobal& g) { g.intInit = 5; }), "global var i64 g\n"},
      {"bytes", var(kMirAgg, [](F&, MirGlobal& g) { g.bytesInit = std::string("\0\xff\x1a", 3), g.hasInit = 1; }),
       "global var agg g size 16 = bytes 00 FF 1A\n"},
      {"f32 infinity",
       var(kMirF32, [](F&, MirGlobal& g) { g.floatInit = std::numeric_limits<double>::infinity(), g.hasInit = 1; }),
       "global var f32 g = 0x7F800000\n"},
      {"f64 nan", var(kMirF64, [](F&, MirGlobal& g) { g.floatInit = std::nan(""), g.hasInit = 1; }),
       "global var f64 g = 0x7FF8000000000000\n"},
      {"f64 value", var(kMirF64, [](F&, MirGlobal& g) { g.floatInit = 2.5, g.hasInit = 1; }),
       "global var f64 g = 2.5\n"},
      {"address of a global",
       var(kMirPtr, [](F& f, MirGlobal& g) { g.addrInit = 0, g.addrOffset = 4, g.symInit = f.Id("s"); }),
       "global var ptr g = @g + 4\n"},
      {"address of a symbol", var(kMirPtr, [](F& f, MirGlobal& g) { g.symInit = f.Id("s"), g.hasInit = 1; }),
       "global var ptr g = s\n"},
      {"initialiser words",
       [](F& f) {
         int32_t g = GetGlobalVar(f.m, f.Id("g"), kMirAgg, 0, 16);
         MirGlobalAt(f.m, g).ptrStart = static_cast<int32_t>(f.m.ptrKinds.size());
         AddPtrNull(f.m, g, 0);
         AddPtrGlobal(f.m, g, g, 8);
         AddPtrSymbol(f.m, g, f.Id("s"), 16);
         int32_t h = GetGlobalVar(f.m, f.Id("h"), kMirAgg, 0, 24);
         MirGlobalAt(f.m, h).ptrStart = static_cast<int32_t>(f.m.ptrKinds.size());
         MirGlobalAt(f.m, h).isImage = 1;
         AddPtrNull(f.m, h, 0);
         AddPtrGlobal(f.m, h, g, 8);
         AddPtrGlobalOffset(f.m, h, g, 16);
       },
       "global var agg g size 16 = [ 0, @g, s ]\nglobal var agg h size 24 = image [ +0 0, +8 @g, +16 @g ]\n"},
  });
}

}  // namespace mir_text_test
}  // namespace vexa
