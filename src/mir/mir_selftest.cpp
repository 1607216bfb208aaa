// The verifier's self-test: one valid module it must accept and six modules
// with one kind of fault each that it must reject for that fault. The modules
// are built straight from the records, with no source text, so only the
// verifier is under test.
#include "src/base/interner.h"
#include "src/mir/mir.h"

namespace vexa {

namespace {

// Builds small MIR modules by hand, passes each to VerifyMir and turns the outcomes into a report
// with one line per module and a closing tally. Each case gets a fresh module, which its callback
// fills, SelfTestVerdict judges and RunMirVerifySelfTest then frees. A faulty case passes only
// when the verifier's report holds the expected phrase, so the phrases here must follow the
// verifier's wording. All cases share the caller's interner and one count of wrong outcomes.
constexpr int32_t kFaultyCases = 6;

// A defined function with the given parameters (0 = none) and one block
// "entry" that returns nothing.
MirFunction* NewSelfTestFunction(MirModule& m, StringInterner& in, const char* name, MirType ret, MirType p1,
                                 MirType p2) {
  MirFunction* fn = NewMirFunction(m, InternName(in, name), ret);
  fn->isDefinition = 1;
  // kMirVoid marks an absent parameter, so (kMirPtr, kMirVoid) gives one parameter, with index 0.
  for (MirType p : {p1, p2})
    if (p != kMirVoid) AddMirParam(*fn, p, 0, 0, 0, 0);
  MirBlock entry;
  InitMirBlock(entry);
  entry.name = InternName(in, "entry");
  entry.termKind = kMirTermRet;
  fn->blocks.push_back(std::move(entry));
  return fn;
}

// A declaration: the same function without body.
void NewSelfTestDeclaration(MirModule& m, StringInterner& in, const char* name, MirType p1, MirType p2) {
  MirFunction* fn = NewSelfTestFunction(m, in, name, kMirVoid, p1, p2);
  fn->isDefinition = 0;
  // The shared builder always adds an entry block, which a declaration must not keep.
  fn->blocks.clear();
}

// Appends one argument to the pool; returns the call's pool start.
int32_t PushArg(MirModule& m, MirValue v) {
  // Each argument takes two pool entries, and the start counts arguments, not entries: the first
  // push into an empty pool returns 0, the second 1. A call with several arguments would keep the
  // start of its first push.
  int32_t start = static_cast<int32_t>(m.argPool.size() / 2);
  m.argPool.push_back(v.kind);  // the pool keeps no type
  m.argPool.push_back(v.payload);
  return start;
}

std::string SelfTestVerdict(MirModule& m, StringInterner& in, const char* label, bool faultExpected, int32_t& wrong,
                            const char* expected) {
  MirVerifyResult r = VerifyMir(m, in, false);
  // Only the first line is shown; without a line feed, find returns npos and substr takes the
  // whole report.
  std::string first = r.report.substr(0, r.report.find('\n'));
  std::string line = std::string("verify-selftest: ") + label;
  if (!faultExpected) {
    if (r.faultCount == 0) {
      line += ": ok";
    } else {
      line += ": REJECTED A VALID MODULE --" + first;
      ++wrong;
    }
  } else if (r.faultCount == 0) {
    line += ": NOT REJECTED";
    // The phrase is searched for in the whole report, so the line shown below may belong to a
    // different fault than the one that matched.
    ++wrong;
  } else if (r.report.find(expected) != std::string::npos) {
    line += ": rejected --" + first;
  } else {
    line += ": REJECTED FOR ANOTHER REASON --" + first;
    ++wrong;
  }
  return line + "\n";
}

}  // namespace

std::string RunMirVerifySelfTest(StringInterner& in) {
  std::string out;
  int32_t wrong = 0;
  auto run = [&](const char* label, bool faultExpected, const char* expected, auto build) {
    MirModule m;
    InitMirModule(m);
    build(m);
    out += SelfTestVerdict(m, in, label, faultExpected, wrong, expected);
    FreeMirModule(m);
  };
  run("control (valid add)", false, "", [&](MirModule& m) {
    MirFunction* fn = NewSelfTestFunction(m, in, "ok_add", kMirI32, kMirI32, kMirI32);
    MirBlock& b = fn->blocks[0];
    MirAppendInst(b.insts, MirMakeInst(kMirOpAdd, kMirI32, 1, MirParamValue(0, kMirI32), MirParamValue(1, kMirI32)));
    b.termValue = MirTempValue(1, kMirI32);
    // One above the highest temp number in use, here temp 1.
    fn->tempCount = 2;
  });
  run("binary operands of two types", true, "operands of two types", [&](MirModule& m) {
    MirFunction* fn = NewSelfTestFunction(m, in, "bad_binop", kMirI32, kMirI32, kMirI64);
    MirBlock& b = fn->blocks[0];
    MirAppendInst(b.insts, MirMakeInst(kMirOpAdd, kMirI32, 1, MirParamValue(0, kMirI32), MirParamValue(1, kMirI64)));
    b.termValue = MirTempValue(1, kMirI32);
    fn->tempCount = 2;
  });
  run("call with the wrong arity", true, "which declares 2", [&](MirModule& m) {
    NewSelfTestDeclaration(m, in, "two_args", kMirI32, kMirI32);
    MirFunction* fn = NewSelfTestFunction(m, in, "bad_arity", kMirVoid, kMirI32, kMirVoid);
    MirInst call = MirMakeInst(kMirOpCall, kMirVoid, 0, MirNoValue(), MirNoValue());
    // The type given here is lost, because PushArg stores just the kind and payload.
    call.argStart = PushArg(m, MirParamValue(0, kMirVoid));
    call.argCount = 1;
    // The declaration was created first in this fresh module, so its function index is 0.
    call.callee = 0;
    MirAppendInst(fn->blocks[0].insts, call);
  });
  run("indirect call with the wrong arity", true, "which declares 2", [&](MirModule& m) {
    NewSelfTestDeclaration(m, in, "sig_two", kMirI32, kMirI32);
    MirFunction* fn = NewSelfTestFunction(m, in, "bad_ind_arity", kMirVoid, kMirPtr, kMirI32);
    MirInst call = MirMakeInst(kMirOpCallInd, kMirVoid, 0, MirParamValue(0, kMirPtr), MirNoValue());
    call.argStart = PushArg(m, MirParamValue(1, kMirVoid));
    call.argCount = 1;
    // An indirect call holds the index of its signature function plus one, so 1 means function 0,
    // "sig_two"; PrintTail undoes the same shift.
    call.callee = 1;
    MirAppendInst(fn->blocks[0].insts, call);
  });
  run("store wider than its slot", true, "stores i64 into a i32 slot", [&](MirModule& m) {
    MirFunction* fn = NewSelfTestFunction(m, in, "bad_store", kMirVoid, kMirI64, kMirVoid);
    MirSlot x;
    x.name = InternName(in, "x");
    x.type = kMirI32;
    x.size = 4;
    MirAppendSlot(fn->slots, x);
    MirBlock& b = fn->blocks[0];
    MirInst alloca = MirMakeInst(kMirOpAlloca, kMirPtr, 1, MirNoValue(), MirNoValue());
    // The alloca's immediate is the slot index, which matches MirSlotValue(0) in the store below.
    alloca.imm = 0;
    MirAppendInst(b.insts, alloca);
    MirAppendInst(b.insts, MirMakeInst(kMirOpStore, kMirVoid, 0, MirSlotValue(0), MirParamValue(0, kMirI64)));
    fn->tempCount = 2;
  });
  run("use of a temp nothing defined", true, "before it is defined", [&](MirModule& m) {
    MirFunction* fn = NewSelfTestFunction(m, in, "bad_use", kMirI32, kMirVoid, kMirVoid);
    fn->blocks[0].termValue = MirTempValue(3, kMirI32);
    // Temp 3 lies inside a count of 4, so its number is in range and the missing definition is the
    // fault under test.
    fn->tempCount = 4;
  });
  run("void function returning a value", true, "returning void returns a value", [&](MirModule& m) {
    MirFunction* fn = NewSelfTestFunction(m, in, "bad_ret", kMirVoid, kMirI32, kMirVoid);
    fn->blocks[0].termValue = MirParamValue(0, kMirI32);
  });
  // kFaultyCases must equal the number of run calls that expect a fault. With no wrong outcome
  // this prints "6 of 6 faults rejected, all as expected".
  out += "verify-selftest: " + std::to_string(kFaultyCases - wrong) + " of " + std::to_string(kFaultyCases) +
         " faults rejected, " + (wrong != 0 ? std::to_string(wrong) + " WRONG" : std::string("all as expected")) +
         "\n";
  return out;
}

}  // namespace vexa
