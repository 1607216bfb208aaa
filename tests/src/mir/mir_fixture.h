// A MIR module with its own interner, and short builders for the records the
// tests put together by hand.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "src/base/interner.h"
#include "src/mir/mir.h"

namespace vexa::testing {

// The interner is set up first and freed last, because names in the module are ids into it.
// Functions returned by Def and Decl stay usable while more are added, since the module holds each
// one through its own pointer.
struct MirRig {
  StringInterner in;
  MirModule m;

  MirRig() {
    InitStringInterner(in);
    InitMirModule(m);
  }
  // The destructor frees both records by hand, so a rig has one owner and is passed by reference.
  MirRig(const MirRig&) = delete;
  MirRig& operator=(const MirRig&) = delete;
  ~MirRig() {
    FreeMirModule(m);
    FreeStringInterner(in);
  }

  int32_t Id(const std::string& text) { return InternName(in, text); }
  std::string Text(int32_t id) { return InternedText(in, id); }
  std::string Print() { return PrintMir(m, in); }
  MirVerifyResult Verify(bool reach = false) { return VerifyMir(m, in, reach); }

  // A definition with the given parameters and `blocks` empty blocks named
  // entry, b1, b2 ... (terminator none).
  MirFunction* Def(const std::string& name, MirType ret, std::initializer_list<MirType> params = {},
                   int32_t blocks = 1) {
    MirFunction* fn = NewMirFunction(m, Id(name), ret);
    fn->isDefinition = 1;
    for (MirType p : params) AddMirParam(*fn, p, 0, 0, 0, 0);
    for (int32_t i = 0; i < blocks; ++i) {
      MirBlock b;
      b.name = Id(i == 0 ? "entry" : "b" + std::to_string(i));
      fn->blocks.push_back(b);
    }
    // tempCount is not raised for instructions added later. Tests that add results set it
    // themselves to the highest result plus one.
    return fn;
  }
  MirFunction* Decl(const std::string& name, MirType ret, std::initializer_list<MirType> params = {}) {
    MirFunction* fn = NewMirFunction(m, Id(name), ret);
    for (MirType p : params) AddMirParam(*fn, p, 0, 0, 0, 0);
    return fn;
  }

  static MirInst Op(MirOpcode op, MirType type, int32_t result, MirValue a = {}, MirValue b = {}) {
    return MirMakeInst(op, type, result, a, b);
  }
  static MirInst Const(MirType type, int32_t result, int64_t value) {
    MirInst in = Op(kMirOpConst, type, result);
    in.imm = value;
    return in;
  }
  // A call with its arguments appended to the pool.
  MirInst Call(MirOpcode op, MirType type, int32_t result, int32_t callee, std::initializer_list<MirValue> args) {
    MirInst in = Op(op, type, result);
    in.callee = callee;
    // The pool takes two integers per argument, kind then payload, while argStart counts
    // arguments: with 6 integers already stored, the new call starts at 3. The instruction is
    // therefore only meaningful in this rig's module.
    in.argStart = static_cast<int32_t>(m.argPool.size() / 2);
    in.argCount = static_cast<int32_t>(args.size());
    for (const MirValue& v : args) {
      m.argPool.push_back(v.kind);
      m.argPool.push_back(v.payload);
    }
    return in;
  }
  static void Ret(MirBlock& b, MirValue v = {}) {
    b.termKind = kMirTermRet;
    b.termValue = v;
  }
  static void Br(MirBlock& b, int32_t target) {
    b.termKind = kMirTermBr;
    b.target = target;
  }
  static MirValue T(int32_t n, MirType type = kMirI32) { return MirTempValue(n, type); }
  static MirValue P(int32_t n, MirType type = kMirI32) { return MirParamValue(n, type); }
  static MirValue I(int32_t n, MirType type = kMirI32) { return MirIntValue(n, type); }
};

// gtest builds a new object for each test, so a TEST_F on this base starts with a fresh module and
// interner.
struct MirFixture : ::testing::Test, MirRig {};

}  // namespace vexa::testing
