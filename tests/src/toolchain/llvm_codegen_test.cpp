// The in-process code generator's own interface: objects from IR text on
// several threads at once, and LLVM's reason when the IR is faulty.
#include "src/toolchain/llvm_codegen.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <cstdlib>
#include <unistd.h>

#include <string>
#include <vector>

#include "platform/fs.h"
#include "tests/support/tools.h"

namespace vexa {
namespace llvm_codegen_test {

class LlvmCodegenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!InProcessCodegenAvailable()) VX_SKIP_FOR_TOOL("LLVM 19's library (libllvm19) is not installed");
    // A death test's child runs this set-up again, in a process that ends
    // without its tear-down: its folder goes inside the parent's, which the
    // parent's tear-down removes.
    const char* parent = std::getenv(kParentDir);
    std::string tmpl = std::string(parent ? parent : "/tmp") + "/vexa-llvmcg-XXXXXX";
    if (const char* made = mkdtemp(tmpl.data())) dir_ = made;
  }
  static constexpr const char* kParentDir = "VEXA_LLVMCG_TEST_PARENT";
  void TearDown() override {
    if (!dir_.empty()) (void)std::system(("rm -rf '" + dir_ + "'").c_str());
  }
  LlvmObjectJob Job(const std::string& text, const std::string& name) {
    LlvmObjectJob job;
    job.text = text;
    job.irPath = dir_ + "/" + name + ".ll";
    job.objectPath = dir_ + "/" + name + ".o";
    job.triple = "x86_64-pc-linux-gnu";
    return job;
  }
  std::string dir_;
};

// A function returning `n`, named after it.
std::string Unit(int n) {
  return "define i32 @f" + std::to_string(n) + "() {\n  ret i32 " + std::to_string(n) + "\n}\n";
}

TEST_F(LlvmCodegenTest, JobsOnSeveralThreadsEachWriteTheirOwnObject) {
  std::vector<int64_t> tickets;
  for (int n = 0; n < 12; ++n) tickets.push_back(StartLlvmObject(Job(Unit(n), "u" + std::to_string(n)), 4));
  for (int n = 0; n < 12; ++n) {
    EXPECT_EQ(WaitLlvmObject(tickets[static_cast<size_t>(n)]), "") << n;
    auto bytes = vx::ReadFileBytes(dir_ + "/u" + std::to_string(n) + ".o");
    ASSERT_TRUE(bytes.Ok()) << n;
    const std::string& object = bytes.Value();
    EXPECT_EQ(object.compare(0, 4, "\x7f" "ELF"), 0) << n;
    // Its own function, and no other unit's.
    EXPECT_NE(object.find("f" + std::to_string(n) + '\0'), std::string::npos) << n;
    EXPECT_EQ(object.find("f" + std::to_string((n + 1) % 12) + '\0'), std::string::npos) << n;
  }
  // Each answer is collected once; a ticket never given or already
  // answered does not wait.
  EXPECT_EQ(WaitLlvmObject(tickets[0]), "no such job");
  EXPECT_EQ(WaitLlvmObject(0), "no such job");
}

// Each job's object holds its own function only.
void ExpectOwnObject(const std::string& dir, const std::string& name, int n) {
  auto bytes = vx::ReadFileBytes(dir + "/" + name + ".o");
  ASSERT_TRUE(bytes.Ok()) << name;
  EXPECT_EQ(bytes.Value().compare(0, 4, "\x7f" "ELF"), 0) << name;
  EXPECT_NE(bytes.Value().find("f" + std::to_string(n) + '\0'), std::string::npos) << name;
}

// A process that ends after its compile keeps the modules of finished
// jobs: the workers, readied before, still make every object of later
// rounds, with the kept modules released between rounds or left to the
// next job, and a faulty unit among them fails alone.
TEST_F(LlvmCodegenTest, KeptModulesGoBeforeTheNextJobsOfAReadiedPool) {
  PrepareLlvmObjects("x86_64-pc-linux-gnu");
  KeepFinishedModules(true);
  struct Round {
    bool releaseAfter;
    int faulty;  // the job whose IR is broken, -1 none
  };
  const Round rounds[] = {{true, -1}, {false, 2}, {false, -1}, {true, 0}};
  int n = 0;
  for (const Round& round : rounds) {
    std::vector<int64_t> tickets;
    const int first = n;
    for (int k = 0; k < 6; ++k, ++n) {
      const std::string text = k == round.faulty ? "define i32 @f( {\n" : Unit(n);
      tickets.push_back(StartLlvmObject(Job(text, "k" + std::to_string(n)), 2));
    }
    for (int k = 0; k < 6; ++k) {
      const std::string name = "k" + std::to_string(first + k);
      const std::string answer = WaitLlvmObject(tickets[static_cast<size_t>(k)]);
      if (k == round.faulty) {
        EXPECT_NE(answer, "") << name;
        EXPECT_FALSE(vx::IsRegularFile(dir_ + "/" + name + ".o"));
      } else {
        EXPECT_EQ(answer, "") << name;
        ExpectOwnObject(dir_, name, first + k);
      }
    }
    if (round.releaseAfter) ReleaseFinishedModules();
  }
  KeepFinishedModules(false);
  EXPECT_EQ(WaitLlvmObject(StartLlvmObject(Job(Unit(99), "last"), 2)), "");
  ExpectOwnObject(dir_, "last", 99);
}

TEST_F(LlvmCodegenTest, FaultyIrGivesLlvmsReasonAndNoObject) {
  const int64_t ticket = StartLlvmObject(Job("define i32 @f( {\n", "bad"), 2);
  const std::string reason = WaitLlvmObject(ticket);
  // The file the IR would have been written to, the place and the fault.
  EXPECT_EQ(reason, dir_ + "/bad.ll:2:1: error: expected type");
  EXPECT_EQ(reason.find('\n'), std::string::npos) << reason;
  EXPECT_FALSE(vx::IsRegularFile(dir_ + "/bad.o"));
  // The thread that met it goes on with the next job.
  EXPECT_EQ(WaitLlvmObject(StartLlvmObject(Job(Unit(1), "good"), 2)), "");
  EXPECT_TRUE(vx::IsRegularFile(dir_ + "/good.o"));
}

TEST_F(LlvmCodegenTest, ABrokenModuleEndsTheCompileWithAMessageNotAnAbort) {
  // A use its definition does not dominate, in a module with debug
  // information, which LLVM verifies as it reads it and cannot return.
  const std::string broken =
      "define i32 @f() {\nentry:\n  br label %b\nb:\n  ret i32 %x\nc:\n  %x = add i32 1, 1\n  br label %b\n}\n"
      "!llvm.module.flags = !{!0}\n!0 = !{i32 2, !\"Debug Info Version\", i32 3}\n";
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  ASSERT_EQ(setenv(kParentDir, dir_.c_str(), 1), 0);
  EXPECT_EXIT(WaitLlvmObject(StartLlvmObject(Job(broken, "broken"), 1)), ::testing::ExitedWithCode(5),
              "vexa: error: LLVM failed on '.*/broken.ll': Broken module found");
  unsetenv(kParentDir);
}

TEST_F(LlvmCodegenTest, IrReadFromItsFileWhenNoTextIsGiven) {
  ASSERT_TRUE(vx::WriteAtomic(dir_ + "/file.ll", Unit(7)).Ok());
  EXPECT_EQ(WaitLlvmObject(StartLlvmObject(Job("", "file"), 1)), "");
  EXPECT_TRUE(vx::IsRegularFile(dir_ + "/file.o"));
  const std::string missing = WaitLlvmObject(StartLlvmObject(Job("", "missing"), 1));
  EXPECT_NE(missing, "");
  EXPECT_FALSE(vx::IsRegularFile(dir_ + "/missing.o"));
}

}  // namespace llvm_codegen_test
}  // namespace vexa
