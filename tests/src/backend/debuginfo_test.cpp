// Debug information: a program written with -g stops in lldb at a
// breakpoint set as file:line and shows its integer, double, string, record
// and dynamic-array locals with their values; llvm-dwarfdump finds no error.
#include "src/base/source.h"
#include "src/base/types.h"
#include "symbols/tables/udt_layout.h"
#include "tests/src/backend/backend_fixture.h"

namespace backendtest {
namespace debuginfo_test {

// Written to disk and registered as a source, but never compiled: Build makes the code for it by
// hand. The line numbers given there must match these lines, so adding or moving one here means
// changing them too.
const char* kSource =
    "dim n as long = 42\n"
    "dim x as double = 2.5\n"
    "dim s as string = \"hello\"\n"
    "dim p as Point = Point(3, 4)\n"
    "dim a(1 to 3) as long = {10, 20, 30}\n"
    "c_show n\n"
    "end\n";

const char* kSupport = R"(
#include <stdio.h>
int vx_elements[3] = {10, 20, 30};
void c_show(int n) { printf("shown %d\n", n); }
)";

// Build fills the module and the layouts, then LowerWithDebug turns them into LLVM IR text, so a
// test has to call them in that order.
class DebugInfoTest : public BackendTest {
 protected:
  // The emitter is handed the address of this table and finds in it the fields of Point.
  UdtLayoutTable layouts_;

  void Build() {
    std::string path = dir_ + "/prog.vx";
    WriteAll(path, kSource);
    int32_t file = AddSourceFile(ctx_.sources, path, "prog.vx", kSource, false);
    TypeTable& types = ctx_.types;
    int32_t point = InternType(types, kTkUdt, Name("Point"), 0, 0);
    layouts_.layouts.push_back(UdtLayout{point, 8, 4, 0, 2});
    layouts_.fields.push_back(UdtField{Name("x"), kTyLong, 0, 0, 0, 0, 0});
    layouts_.fields.push_back(UdtField{Name("y"), kTyLong, 4, 0, 0, 0, 0});
    // The value is the index of Point's entry in layouts, 0 because it was pushed first.
    layouts_.byType[point] = 0;
    int32_t arrayType = DynArrayType(types, kTyLong, 1);

    int32_t show = Declare("c_show", kMirVoid, {kMirI32});
    int32_t elements = GetGlobalVar(m_, Name("vx_elements"), kMirAgg, 0, 12);
    // Storage comes from the support code, whose three 4-byte ints match the 12 bytes given here.
    m_.globals[static_cast<size_t>(elements)].isExtern = 1;
    int32_t hello = AddStringLiteral(m_, "hello", ctx_.interner);
    int32_t total = GetGlobalVar(m_, Name("vx_total"), kMirI64, kTyLongint, 8);
    m_.globals[static_cast<size_t>(total)].hasInit = 1;
    m_.globals[static_cast<size_t>(total)].intInit = 99;

    FnBuilder b = Define("main", kMirI32);
    // Holds the source's index plus one, not the index itself.
    b.fn->dbgFile = file + 1;
    b.fn->dbgLine = 1;
    // Adds a named slot and records its language type, from which lldb's type names such as
    // (string) or (Point) come.
    auto slot = [&](const char* name, MirType t, int32_t size, int32_t lang) {
      int32_t k = b.Slot(t, size, Name(name), Name(name));
      b.fn->slots[static_cast<size_t>(k)].langType = lang;
      return k;
    };
    int32_t n = slot("n", kMirI32, 4, kTyLong);
    int32_t x = slot("x", kMirF64, 8, kTyDouble);
    int32_t s = slot("s", kMirAgg, 24, kTyString);
    int32_t p = slot("p", kMirAgg, 8, point);
    int32_t a = slot("a", kMirAgg, 72, arrayType);
    // A temporary with no language type, there so that the lldb test can check that it is not
    // listed.
    b.Slot(kMirI32, 4, Name("$tmp9"));
    // Offset 0 is the slot's own address, so only a later field needs an address instruction.
    auto at = [&](int32_t sl, int64_t off, int32_t line) {
      return off ? b.Inst(kMirOpFieldAddr, kMirPtr, MirSlotValue(sl), {}, off, line) : MirSlotValue(sl);
    };
    b.Store(MirSlotValue(n), MirIntValue(42, kMirI32), 1);
    b.Store(MirSlotValue(x), b.FConst(kMirF64, 2.5), 2);
    b.Store(at(s, 0, 3), MirGlobalValue(hello), 3);
    b.Store(at(s, 8, 3), MirIntValue(5, kMirI64), 3);
    b.Store(at(s, 16, 3), MirIntValue(5, kMirI64), 3);
    b.Store(at(p, 0, 4), MirIntValue(3, kMirI32), 4);
    b.Store(at(p, 4, 4), MirIntValue(4, kMirI32), 4);
    // The data pointer is biased by the lower bound: with bound 1 and 4-byte elements it lies 4
    // bytes before the storage, so index 1 lands on the first element, 10.
    MirValue origin = b.Inst(kMirOpPtrAdd, kMirPtr, MirGlobalValue(elements), MirIntValue(-4, kMirI64), 0, 5);
    b.Store(at(a, 0, 5), origin, 5);
    b.Store(at(a, 8, 5), MirGlobalValue(elements), 5);
    // These fill offsets 16 to 64 of the 72-byte descriptor. The last three are the dimension's
    // element count and its lower and upper bounds, which lldb must show as 3, 1 and 3.
    const int64_t words[] = {12, 4, 1, 17, 3, 1, 3};
    for (int i = 0; i < 7; ++i) b.Store(at(a, 16 + 8 * i, 5), MirIntValue(static_cast<int32_t>(words[i]), kMirI64), 5);
    MirValue loaded = b.Inst(kMirOpLoad, kMirI32, MirSlotValue(n), {}, 0, 6);
    b.Call(kMirOpCall, show, kMirVoid, {loaded}, 6);
    b.Ret(MirIntValue(0, kMirI32));
  }

  // Returns the IR text, or an empty string when emission fails, with the reason left in failure_.
  std::string LowerWithDebug(Target t) {
    TargetInfo info = TargetFor(t);
    AbiScratch scratch;
    // The module is lowered in place, so a second call, for another target, must not lower it
    // again.
    if (!m_.abiLowered) LowerModule(m_, ctx_, info, scratch);
    LlvmEmitResult r;
    EmitterConfig config;
    config.types = &ctx_.types;
    config.udtLayouts = &layouts_;
    EmitLlvmModule(r, m_, ctx_, info, ctx_.sources, true, dir_ + "/prog.vx", config, false, false, false);
    failure_ = r.failureText;
    std::string path = dir_ + "/dbg.ll";
    std::FILE* f = std::fopen(path.c_str(), "wb");
    WriteIrBufferTo(f, r.ir);
    std::fclose(f);
    // Read before the result is freed on the next line.
    bool ok = r.success != 0;
    FreeLlvmEmitResult(r);
    return ok ? ReadAll(path) : "";
  }
};

TEST_F(DebugInfoTest, LldbShowsLocalsAtAFileLineBreakpoint) {
  Build();
  std::string ir = LowerWithDebug(kTargetLinuxX64);
  ASSERT_FALSE(ir.empty()) << failure_;
  ShellRun built = LinkAndRun(ir, kSupport, "-g");
  ASSERT_EQ(built.code, 0) << built.out << ir;
  EXPECT_EQ(built.out, "shown 42\n");
  std::string cmd = "cd " + Quote(dir_) +
                    " && /usr/bin/lldb-19 -b -o 'breakpoint set --file prog.vx --line 6' -o run"
                    " -o 'frame variable' -o 'frame variable a.dimtb[0]' -o 'target variable vx_total' ./prog";
  ShellRun r = Shell(cmd, dir_ + "/lldb.txt");
  // Some sandboxes forbid a debugger to start processes; that says nothing about the debug
  // information, so the test is skipped.
  if (r.out.find("error: process launch failed") != std::string::npos ||
      r.out.find("Operation not permitted") != std::string::npos)
    GTEST_SKIP() << "the debugger cannot start processes here:\n" << r.out;
  EXPECT_NE(r.out.find("stop reason = breakpoint"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("prog.vx:6"), std::string::npos) << r.out;
  // Matched from the closing parenthesis on, which leaves the type's name open.
  EXPECT_NE(r.out.find(") n = 42\n"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("(double) x = 2.5"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("(string) s = (data = \"hello\", len = 5, size = 5)"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("(Point) p = {\n  x = 3\n  y = 4\n}"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("(VXARRAY(long)) a"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("(VXARRAYDIM) a.dimtb[0] = (elements = 3, lbound = 1, ubound = 3)"), std::string::npos)
      << r.out;
  EXPECT_NE(r.out.find(") vx_total = 99"), std::string::npos) << r.out;
  EXPECT_EQ(r.out.find("$tmp"), std::string::npos) << "temporaries stay hidden\n" << r.out;
}

TEST_F(DebugInfoTest, DwarfVerifiesCleanForTheElfAndMachOTargets) {
  Build();
  TargetInfo info = TargetFor(kTargetLinuxX64);
  AbiScratch scratch;
  LowerModule(m_, ctx_, info, scratch);
  for (Target t : {kTargetLinuxX64, kTargetLinuxArm64, kTargetMacosArm64, kTargetWin64, kTargetAndroidX64}) {
    std::string ir = LowerWithDebug(t);
    ASSERT_FALSE(ir.empty()) << failure_;
    // The target's number goes into the name, so each target gets an object file of its own.
    std::string stem = "dbg" + std::to_string(static_cast<int>(t));
    ShellRun c = CompileObject(ir, t, stem, "-g");
    ASSERT_EQ(c.code, 0) << TargetName(t) << c.out << ir;
    ShellRun v = Shell("/usr/bin/llvm-dwarfdump-19 --verify " + Quote(dir_ + "/" + stem + ".o"), dir_ + "/verify.txt");
    EXPECT_EQ(v.code, 0) << TargetName(t) << v.out;
    EXPECT_NE(v.out.find("No errors."), std::string::npos) << v.out;
  }
  // The MSVC target carries CodeView instead; its object compiles.
  std::string msvc = LowerWithDebug(kTargetWindowsX64);
  EXPECT_NE(msvc.find("\"CodeView\""), std::string::npos);
  EXPECT_EQ(CompileObject(msvc, kTargetWindowsX64, "dbgmsvc", "-g").code, 0);
}

}  // namespace debuginfo_test
}  // namespace backendtest
