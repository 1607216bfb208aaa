// Building small MIR modules by hand and handing their IR to clang-19: the
// shared pieces of the back end's tests.
#pragma once

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "src/backend/abi.h"
#include "src/backend/llvm_ir.h"
#include "src/run/context.h"
#include "src/base/interner.h"
#include "src/base/target.h"
#include "src/mir/mir.h"
#include "symbols/rtl/rtl_inventory.h"
#include "src/mir/rtl_kinds.h"
#include "tests/src/vexa_run.h"

namespace backendtest {

using namespace vexa;

inline const char* kClang = "/usr/bin/clang-19";

using vexatest::Quote;
using vexatest::ReadAll;

// The stream closes when the function returns, so the file is complete before a compiler run
// started next reads it. Binary mode keeps the text byte for byte.
inline void WriteAll(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary);
  out << text;
}

// What a command left behind; a code of -1 means that it gave no exit code.
struct ShellRun {
  int code = -1;
  std::string out;
};

// Runs a shell command; its standard output and error together.
inline ShellRun Shell(const std::string& cmd, const std::string& outFile) {
  // The command goes to the shell as it is, so callers quote the paths inside it; only the output
  // path is quoted here.
  int status = std::system((cmd + " >" + Quote(outFile) + " 2>&1").c_str());
  ShellRun r;
  // A shell that was ended by a signal or could not be started has no exit status to take apart,
  // which leaves -1.
  r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  r.out = ReadAll(outFile);
  return r;
}

// Builds one function's body block by block.
struct FnBuilder {
  MirModule& m;
  MirFunction* fn;
  // An index and not a pointer, so that it still names the same block after NewBlock has grown the
  // list.
  int32_t block = 0;

  int32_t NewBlock() {
    fn->blocks.emplace_back();
    return static_cast<int32_t>(fn->blocks.size()) - 1;
  }
  void At(int32_t b) { block = b; }
  MirBlock& Cur() { return fn->blocks[static_cast<size_t>(block)]; }

  // Appends to the current block. Void types and opcodes without a result use up no temp number,
  // and a result of 0 is read as "no value" when the return value is made.
  MirValue Inst(MirOpcode op, MirType type, MirValue a = {}, MirValue b = {}, int64_t imm = 0, int32_t line = 0) {
    MirInst in;
    in.op = op;
    in.type = type;
    in.a = a;
    in.b = b;
    in.imm = imm;
    in.line = line;
    if (type != kMirVoid && MirOpcodeHasResult(op)) in.result = fn->tempCount++;
    Cur().insts.push_back(in);
    return in.result ? MirTempValue(in.result, type) : MirNoValue();
  }
  MirValue Const(MirType type, int64_t v) { return Inst(kMirOpConst, type, {}, {}, v); }
  MirValue FConst(MirType type, double v) {
    MirValue r = Inst(kMirOpConst, type);
    // Inst has just appended the constant to the current block, so back() is that instruction; its
    // floating value has a field apart from imm.
    Cur().insts.back().fimm = v;
    return r;
  }
  // Needs block 0, which Define creates. The returned slot index is also the alloca's imm, which
  // ties the instruction to its slot.
  int32_t Slot(MirType type, int32_t size, int32_t name = 0, int32_t symbol = 0) {
    MirSlot s;
    s.name = name;
    s.type = type;
    s.size = size;
    s.symbol = symbol;
    fn->slots.push_back(s);
    int32_t index = static_cast<int32_t>(fn->slots.size()) - 1;
    // Allocas stand at the front of block 0.
    MirInst in;
    in.op = kMirOpAlloca;
    in.type = kMirPtr;
    in.result = fn->tempCount++;
    in.imm = index;
    // Each new alloca goes before the older ones, so their order in the block is the reverse of
    // the slot order.
    fn->blocks[0].insts.insert(fn->blocks[0].insts.begin(), in);
    return index;
  }
  MirValue Call(MirOpcode op, int32_t callee, MirType type, const std::vector<MirValue>& args, int32_t line = 0) {
    MirInst in;
    in.op = op;
    in.type = type;
    in.callee = callee;
    in.line = line;
    // The pool holds two entries for each argument, kind and payload, and argStart counts
    // arguments: with 6 entries in the pool the next call starts at 3.
    in.argStart = static_cast<int32_t>(m.argPool.size() / 2);
    in.argCount = static_cast<int32_t>(args.size());
    for (const MirValue& v : args) {
      m.argPool.push_back(v.kind);
      m.argPool.push_back(v.payload);
    }
    if (type != kMirVoid) in.result = fn->tempCount++;
    Cur().insts.push_back(in);
    return in.result ? MirTempValue(in.result, type) : MirNoValue();
  }
  void Store(MirValue addr, MirValue v, int32_t line = 0) { Inst(kMirOpStore, kMirVoid, addr, v, 0, line); }
  // The byte size travels in imm; a load of a whole record gives it, as vx_echo does, and scalar
  // loads leave it 0.
  MirValue Load(MirType t, MirValue addr, int32_t size = 0) { return Inst(kMirOpLoad, t, addr, {}, size); }
  // Terminators are fields of the block and not instructions, so a second one in the same block
  // overwrites the first.
  void Ret(MirValue v = {}) {
    Cur().termKind = kMirTermRet;
    Cur().termValue = v;
  }
  void Br(int32_t target) {
    Cur().termKind = kMirTermBr;
    Cur().target = target;
  }
  void CondBr(MirValue c, int32_t t, int32_t f) {
    Cur().termKind = kMirTermCondBr;
    Cur().termValue = c;
    Cur().target = t;
    Cur().target2 = f;
  }
};

// A compiler context and one MIR module, with the shortcuts the tests use.
class BackendTest : public ::testing::Test {
 protected:
  void SetUp() override {
    InitCompilerContext(ctx_);
    InitMirModule(m_);
    // mkdtemp writes the final name into its argument, which must therefore be a writable array;
    // dir_ takes a copy of it.
    char tmpl[] = "/tmp/vexa-backend-XXXXXX";
    dir_ = mkdtemp(tmpl);
  }
  void TearDown() override {
    // Tests that build several modules free and initialise m_ themselves between rounds, so it is
    // an initialised module here too.
    FreeMirModule(m_);
    FreeCompilerContext(ctx_);
    (void)std::system(("rm -rf " + Quote(dir_)).c_str());
  }

  int32_t Name(const std::string& s) { return InternName(ctx_.interner, s); }

  // A definition with the given parameters and an empty entry block.
  FnBuilder Define(const std::string& name, MirType ret, const std::vector<MirType>& params = {}) {
    MirFunction* fn = NewMirFunction(m_, Name(name), ret);
    fn->isDefinition = 1;
    // Size and class stay 0, which suits scalars only. For a record the caller adds the parameter
    // itself after Define.
    for (MirType t : params) AddMirParam(*fn, t, 0, 0, 0, 0);
    // The module holds its functions through pointers, so the builder's fn stays valid when more
    // functions are added.
    FnBuilder b{m_, fn};
    b.NewBlock();
    return b;
  }
  // Calls name their callee by this position in the module; -1 means that the function is not in
  // it.
  int32_t Index(const MirFunction* fn) const {
    for (size_t i = 0; i < m_.functions.size(); ++i)
      if (m_.functions[i].get() == fn) return static_cast<int32_t>(i);
    return -1;
  }
  // A runtime procedure declared from the inventory; its function index.
  int32_t DeclareRtl(uint32_t id) {
    MirFunction* fn = NewMirFunction(m_, Name(RtlLinkName(id, false)), RtlResultKindOf(id, false));
    RtlDeclare(fn, id, false, true);
    return Index(fn);
  }
  int32_t Declare(const std::string& name, MirType ret, const std::vector<MirType>& params, bool variadic = false) {
    MirFunction* fn = NewMirFunction(m_, Name(name), ret);
    for (MirType t : params) AddMirParam(*fn, t, 0, 0, 0, 0);
    fn->isVariadic = variadic ? 1 : 0;
    return Index(fn);
  }

  // The ABI pass and the writer for `target`; the IR text ("" on failure,
  // with the reason in `failure_`).
  std::string Lower(Target target, bool debug = false, const std::string& source = "unit.vx") {
    TargetInfo info = TargetFor(target);
    AbiScratch scratch;
    // Rewrites m_ in place for one target's convention, so a module is lowered once. EmitOnly can
    // then write the result again.
    LowerModule(m_, ctx_, info, scratch);
    // As the unit pipeline does: narrowing runs after the pass, then the
    // verifier; what they leave must still be sound MIR.
    NarrowIntWidths(m_);
    MirVerifyResult v = VerifyMir(m_, ctx_.interner, false);
    // A fault is reported without stopping, so the text is still written and can be shown by the
    // test.
    EXPECT_EQ(v.faultCount, 0) << v.report;
    return EmitOnly(target, debug, source);
  }
  std::string EmitOnly(Target target, bool debug = false, const std::string& source = "unit.vx") {
    TargetInfo info = TargetFor(target);
    LlvmEmitResult r;
    EmitterConfig config;
    config.types = &ctx_.types;
    EmitLlvmModule(r, m_, ctx_, info, ctx_.sources, debug, source, config, false, false, false);
    failure_ = r.failureText;
    std::string path = dir_ + "/emit.ll";
    std::FILE* f = std::fopen(path.c_str(), "wb");
    bool ok = WriteIrBufferTo(f, r.ir);
    std::fclose(f);
    // Success flag and trailing text are copied out before the result that owns them is freed.
    bool success = r.success != 0;
    std::string trailing = r.trailingText;
    FreeLlvmEmitResult(r);
    // Callers tell failure by the empty string, so no partial text gets to clang.
    if (!ok || !success) return "";
    return ReadAll(path) + trailing;
  }

  // clang-19 -c of the IR for the target triple; exit code and messages.
  ShellRun CompileObject(const std::string& ir, Target target, const std::string& stem = "unit",
                    const std::string& extra = "") {
    std::string ll = dir_ + "/" + stem + ".ll";
    WriteAll(ll, ir);
    TargetInfo info = TargetFor(target);
    // The -Wno-override-module flag silences clang's warning when -target replaces the triple that
    // the module names.
    return Shell(std::string(kClang) + " -c -Wno-override-module -target " + info.triple + " " + extra + " " +
                     Quote(ll) + " -o " + Quote(dir_ + "/" + stem + ".o"),
                 dir_ + "/" + stem + ".clang");
  }

  // Links the IR with C sources for this host and runs the program.
  ShellRun LinkAndRun(const std::string& ir, const std::string& c, const std::string& flags = "") {
    // The file names are fixed, so each call overwrites the files of the one before.
    std::string ll = dir_ + "/prog.ll";
    std::string cs = dir_ + "/support.c";
    WriteAll(ll, ir);
    WriteAll(cs, c);
    ShellRun built = Shell(std::string(kClang) + " -Wno-override-module " + flags + " " + Quote(ll) + " " + Quote(cs) +
                          " -o " + Quote(dir_ + "/prog") + " -lm",
                      dir_ + "/link.txt");
    // A failed build returns clang's code and messages in place of the program's, so the caller's
    // check of the code covers both steps.
    if (built.code != 0) return built;
    return Shell(Quote(dir_ + "/prog"), dir_ + "/run.txt");
  }

  CompilerContext ctx_;
  MirModule m_;
  std::string dir_;
  std::string failure_;
};

inline const Target kAllTargets[] = {kTargetWin64,       kTargetLinuxX64,   kTargetWindowsX64,  kTargetMacosArm64,
                                     kTargetLinuxArm64, kTargetAndroidX64, kTargetAndroidArm64};

}  // namespace backendtest
