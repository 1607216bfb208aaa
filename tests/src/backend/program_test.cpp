// A whole program through the ABI pass and the IR writer: main starts the
// runtime, prints a string constant and ends it; clang-19 compiles the IR,
// and on this host the program links against stand-in runtime procedures and
// runs.
#include "tests/src/backend/backend_fixture.h"

namespace backendtest {
namespace backend_program_test {

class BackendProgramTest : public BackendTest {
 protected:
  // main(argc, argv): vx_Init(argc, argv, 0); vx_PrintString(0, "$str", 1); vx_End(0); return 0
  void BuildHello() {
    int32_t init = DeclareRtl(1);
    int32_t print = DeclareRtl(280);
    int32_t end = DeclareRtl(2);
    int32_t str = AddStringLiteral(m_, "hello, vexa", ctx_.interner);
    FnBuilder b = Define("main", kMirI32, {kMirI32, kMirPtr});
    b.Call(kMirOpCallRtl, init, kMirVoid, {MirParamValue(0, kMirI32), MirParamValue(1, kMirPtr), MirIntValue(0, kMirI32)}, 1);
    b.Call(kMirOpCallRtl, print, kMirVoid, {MirIntValue(0, kMirI32), MirGlobalValue(str), MirIntValue(1, kMirI32)}, 2);
    b.Call(kMirOpCallRtl, end, kMirVoid, {MirIntValue(0, kMirI32)}, 3);
    b.Ret(MirIntValue(0, kMirI32));
  }
};

const char* kHelloRuntime = R"(
#include <stdio.h>
static int started;
void vx_Init(int argc, char** argv, int flags) { (void)argv; started = argc > 0 && flags == 0; }
void vx_PrintString(int file, const char* s, int mode) { if (started && file == 0 && mode == 1) printf("%s\n", s); }
void vx_End(int code) { printf("end %d\n", code); }
)";

TEST_F(BackendProgramTest, HelloCompilesForEveryTarget) {
  BuildHello();
  TargetInfo info = TargetFor(kTargetLinuxX64);
  AbiScratch scratch;
  LowerModule(m_, ctx_, info, scratch);
  EXPECT_EQ(m_.abiLowered, 1);
  for (Target t : kAllTargets) {
    std::string ir = EmitOnly(t);
    ASSERT_FALSE(ir.empty()) << failure_;
    EXPECT_NE(ir.find("target triple = \"" + TargetFor(t).triple + "\""), std::string::npos);
    EXPECT_NE(ir.find("target datalayout = \"" + TargetFor(t).dataLayout + "\""), std::string::npos);
    ShellRun r = CompileObject(ir, t, "hello" + std::to_string(static_cast<int>(t)));
    EXPECT_EQ(r.code, 0) << TargetName(t) << "\n" << r.out << "\n" << ir;
  }
}

TEST_F(BackendProgramTest, HelloRunsOnThisHost) {
  BuildHello();
  std::string ir = Lower(kTargetLinuxX64);
  ASSERT_FALSE(ir.empty()) << failure_;
  ShellRun r = LinkAndRun(ir, kHelloRuntime);
  EXPECT_EQ(r.code, 0) << r.out << ir;
  EXPECT_EQ(r.out, "hello, vexa\nend 0\n");
}

TEST_F(BackendProgramTest, RefusesAModuleWithoutTheAbiPass) {
  BuildHello();
  EXPECT_EQ(EmitOnly(kTargetLinuxX64), "");
  EXPECT_EQ(failure_, "the module reached the emitter without the ABI pass");
}

}  // namespace backend_program_test
}  // namespace backendtest

namespace backendtest {
namespace backend_program_test {

TEST_F(BackendProgramTest, SanitizerSizeAndSetjmpAttributes) {
  int32_t setjmp = DeclareRtl(486);  // _setjmp
  FnBuilder b = Define("main", kMirI32);
  int32_t buf = b.Slot(kMirAgg, 512);
  b.Ret(b.Call(kMirOpCallRtl, setjmp, kMirI32, {MirSlotValue(buf), MirIntValue(0, kMirPtr)}));
  TargetInfo info = TargetFor(kTargetLinuxX64);
  AbiScratch scratch;
  LowerModule(m_, ctx_, info, scratch);
  auto emit = [&](bool optimising) {
    LlvmEmitResult r;
    EmitterConfig config;
    EmitLlvmModule(r, m_, ctx_, info, ctx_.sources, false, "attrs.vx", config, true, true, optimising);
    EXPECT_EQ(r.success, 1) << r.failureText;
    std::string text = r.ir.text;
    FreeLlvmEmitResult(r);
    return text;
  };
  // Optimised code without debug information gets its frame-pointer
  // register back; unoptimised code keeps the frames.
  const std::string ir = emit(true);
  EXPECT_NE(ir.find("attributes #0 = { nounwind uwtable sanitize_address optsize }"), std::string::npos) << ir;
  EXPECT_EQ(ir.find("frame-pointer"), std::string::npos) << ir;
  EXPECT_NE(emit(false).find("attributes #0 = { nounwind uwtable \"frame-pointer\"=\"all\" sanitize_address optsize }"),
            std::string::npos);
  EXPECT_NE(ir.find("declare i32 @_setjmp(ptr, ptr) #1"), std::string::npos) << ir;
  EXPECT_NE(ir.find("attributes #1 = { returns_twice }"), std::string::npos) << ir;
  EXPECT_EQ(CompileObject(ir, kTargetLinuxX64, "attrs", "-fsanitize=address -Os").code, 0);
}

}  // namespace backend_program_test
}  // namespace backendtest

namespace backendtest {
namespace backend_program_test {

// Fills of memory are LLVM's memset intrinsic, not a call of the C library's
// memset (which takes the block off clang's fast instruction selection at
// -O0); memset's result, the destination, stays usable.
TEST_F(BackendProgramTest, FillsOfMemoryAreTheMemsetIntrinsic) {
  const int32_t memset = DeclareRtl(359);
  FnBuilder b = Define("vx_fill", kMirI64, {kMirI32});
  const int32_t zeroed = b.Slot(kMirAgg, 32);
  const int32_t filled = b.Slot(kMirAgg, 16);
  b.Call(kMirOpCallRtl, memset, kMirPtr, {MirSlotValue(zeroed), MirIntValue(0, kMirI32), MirIntValue(32, kMirI64)});
  // The fill byte a program computes, and the result of the call read back.
  MirValue dest = b.Call(kMirOpCallRtl, memset, kMirPtr,
                         {MirSlotValue(filled), MirParamValue(0, kMirI32), MirIntValue(16, kMirI64)});
  MirValue low = b.Load(kMirI64, MirSlotValue(zeroed));
  MirValue high = b.Load(kMirI64, dest);
  b.Ret(b.Inst(kMirOpAdd, kMirI64, low, high));
  std::string ir = Lower(kTargetLinuxX64);
  ASSERT_FALSE(ir.empty()) << failure_;
  EXPECT_EQ(ir.find("call ptr @memset("), std::string::npos) << ir;
  EXPECT_NE(ir.find("call void @llvm.memset.p0.i64(ptr %s0, i8 0, i64 32, i1 false)"), std::string::npos) << ir;
  ShellRun r = LinkAndRun(ir, R"(
#include <stdio.h>
long long vx_fill(int byte);
int main(void) { printf("%llx\n", (unsigned long long)vx_fill(0x1ab)); return 0; }
)");
  EXPECT_EQ(r.code, 0) << r.out << ir;
  EXPECT_EQ(r.out, "abababababababab\n");
}

// A small fill of a constant byte (a scalar local zeroed at its
// declaration) is stores, with no call at all, and reaches exactly its
// bytes: the ones past it keep what they held.
TEST_F(BackendProgramTest, SmallConstantFillsAreStoresOfExactlyTheirBytes) {
  const int32_t memset = DeclareRtl(359);
  struct Case {
    int64_t bytes;
    int32_t fill;
    const char* after;  // the 17 bytes of a buffer of 0xff, in hex
  } cases[] = {
      {1, 0, "00ffffffffffffffffffffffffffffffff"},
      {3, 0x20, "202020ffffffffffffffffffffffffffff"},
      {8, 0, "0000000000000000ffffffffffffffffff"},
      {13, 0x20, "20202020202020202020202020ffffffff"},
      {16, 0x1ab, "ababababababababababababababababff"},
  };
  std::string driver = "#include <stdio.h>\n#include <string.h>\n";
  std::string calls;
  std::string expected;
  for (const Case& c : cases) {
    const std::string name = "vx_fill" + std::to_string(c.bytes);
    FnBuilder b = Define(name.c_str(), kMirVoid, {kMirPtr});
    b.Call(kMirOpCallRtl, memset, kMirPtr,
           {MirParamValue(0, kMirPtr), MirIntValue(c.fill, kMirI32), MirIntValue(static_cast<int32_t>(c.bytes), kMirI64)});
    b.Ret(MirNoValue());
    driver += "void " + name + "(unsigned char*);\n";
    calls += "  memset(b, 0xff, sizeof b); " + name + "(b); show(b);\n";
    expected += std::string(c.after) + "\n";
  }
  std::string ir = Lower(kTargetLinuxX64);
  ASSERT_FALSE(ir.empty()) << failure_;
  EXPECT_EQ(ir.find("call "), std::string::npos) << ir;
  driver += "static void show(const unsigned char* b) { for (int i = 0; i < 17; ++i) printf(\"%02x\", b[i]); "
            "printf(\"\\n\"); }\nint main(void) {\n  unsigned char b[17];\n" + calls + "  return 0;\n}\n";
  ShellRun r = LinkAndRun(ir, driver);
  EXPECT_EQ(r.code, 0) << r.out << ir;
  EXPECT_EQ(r.out, expected) << ir;
}

}  // namespace backend_program_test
}  // namespace backendtest

namespace backendtest {
namespace backend_program_test {

// Copies of memory (the error frame's saved jump buffer, MEMCOPY, MEMMOVE)
// are LLVM's intrinsics too; an overlapping move keeps memmove's meaning and
// the call's result, the destination, stays usable.
TEST_F(BackendProgramTest, CopiesOfMemoryAreTheIntrinsics) {
  const int32_t memcpy = DeclareRtl(563);
  const int32_t memmove = DeclareRtl(562);
  FnBuilder b = Define("vx_copy", kMirI64, {kMirPtr});
  const int32_t bytes = b.Slot(kMirAgg, 16);
  b.Call(kMirOpCallRtl, memcpy, kMirPtr, {MirSlotValue(bytes), MirParamValue(0, kMirPtr), MirIntValue(16, kMirI64)});
  MirValue later = b.Inst(kMirOpPtrAdd, kMirPtr, MirSlotValue(bytes), MirIntValue(4, kMirI64));
  MirValue dest = b.Call(kMirOpCallRtl, memmove, kMirPtr, {later, MirSlotValue(bytes), MirIntValue(8, kMirI64)});
  MirValue low = b.Load(kMirI64, MirSlotValue(bytes));
  MirValue moved = b.Load(kMirI64, dest);
  b.Ret(b.Inst(kMirOpAdd, kMirI64, low, moved));
  std::string ir = Lower(kTargetLinuxX64);
  ASSERT_FALSE(ir.empty()) << failure_;
  EXPECT_EQ(ir.find("call ptr @memcpy("), std::string::npos) << ir;
  EXPECT_EQ(ir.find("call ptr @memmove("), std::string::npos) << ir;
  EXPECT_NE(ir.find("call void @llvm.memcpy.p0.p0.i64(ptr %s0, ptr %p0, i64 16, i1 false)"), std::string::npos) << ir;
  EXPECT_NE(ir.find("call void @llvm.memmove.p0.p0.i64("), std::string::npos) << ir;
  ShellRun r = LinkAndRun(ir, R"(
#include <stdio.h>
long long vx_copy(const unsigned char* from);
int main(void) {
  unsigned char b[16];
  for (int i = 0; i < 16; ++i) b[i] = (unsigned char)(i + 1);
  printf("%llx\n", (unsigned long long)vx_copy(b));
  return 0;
}
)");
  EXPECT_EQ(r.code, 0) << r.out << ir;
  // After the move the bytes are 1 2 3 4 1 2 3 4 5 6 7 8 13 14 15 16.
  EXPECT_EQ(r.out, "c0a080608060402\n");
}

}  // namespace backend_program_test
}  // namespace backendtest
