// LPRINT and OPEN "LPT": the text reaches `lp` on its standard input, as
// one job sent when the program ends (or the file is closed). A stand-in
// `lp` first on PATH keeps what it is given; without any `lp` LPRINT ends
// the program with the file-not-found error.
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "rt_test_util.h"

namespace runtime_printer_test {

using vxrt_test::Lit;

class Printer : public ::testing::Test {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/vxrt_lp_XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    dir_ = tmpl;
  }
  void TearDown() override { std::system(("rm -rf '" + dir_ + "'").c_str()); }

  // A stand-in lp that appends its input (and its arguments) to a file.
  void FakeLp(int exitCode) {
    const std::string lp = dir_ + "/lp";
    std::ofstream(lp) << "#!/bin/sh\necho \"job: $#\" >> '" << dir_ << "/jobs'\n/bin/cat >> '" << dir_ << "/jobs'\nexit "
                      << exitCode << "\n";
    chmod(lp.c_str(), 0755);
  }

  // Runs f in a child whose PATH is only the test's folder; its exit status.
  int Child(const std::function<void()>& f) {
    std::fflush(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
      setenv("PATH", dir_.c_str(), 1);
      freopen((dir_ + "/stderr").c_str(), "w", stderr);
      f();
      vx_End(0);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return status;
  }

  std::string Read(const std::string& name) {
    std::ifstream in(dir_ + "/" + name);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }

  std::string dir_;
};

TEST_F(Printer, LprintSendsOneJobWhenTheProgramEnds) {
  FakeLp(0);
  const int status = Child([] {
    vx_LPrintString(0, Lit("first"), 2);
    vx_LPrintInt(0, 42, 1);
    vx_PrintString(0, Lit(""), 0);
    vx_LPrintDouble(0, 1.5, 1);
  });
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(Read("jobs"), "job: 0\nfirst          42\n 1.5\n") << "one lp, no arguments, zones of its own";
}

TEST_F(Printer, AnLptFileIsAJobOfItsOwn) {
  FakeLp(0);
  // The child's exit code says whether the job was there right after CLOSE.
  const int status = Child([this] {
    if (vx_FileOpenLpt(Lit("LPT1:"), 3, 0, 0, 1, 0, nullptr) != 0) vx_End(10);
    vx_PrintString(1, Lit("page"), 1);
    if (vx_FileClose(1) != 0) vx_End(11);
    vx_End(Read("jobs") == "job: 0\npage\n" ? 0 : 12);
  });
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

TEST_F(Printer, WithoutLpLprintFailsWithTheFileNotFoundError) {
  const int status = Child([] { vx_LPrintString(0, Lit("lost"), 1); });
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 2);
  EXPECT_NE(Read("stderr").find("runtime error 2"), std::string::npos) << Read("stderr");
  const int opened = Child([] { vx_End(vx_FileOpenLpt(Lit("LPT1:"), 3, 0, 0, 1, 0, nullptr)); });
  EXPECT_EQ(WEXITSTATUS(opened), 2) << "OPEN LPT gives the error too";
}

TEST_F(Printer, AJobLpRefusesIsReported) {
  FakeLp(1);
  const int status = Child([] { vx_LPrintString(0, Lit("refused"), 1); });
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 3);
  EXPECT_NE(Read("stderr").find("runtime error 3"), std::string::npos) << Read("stderr");
}

}  // namespace runtime_printer_test
