// Small vexa programs per runtime family, compiled by this build's vexa and
// run: each programs/<name>.vexa prints <name>.out and exits with the code
// in <name>.exit (0 without one). Skipped while the compiler of this build
// cannot compile programs yet.
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace {

std::string ReadFile(const fs::path& p) {
  std::ifstream f(p, std::ios::binary);
  std::stringstream ss;
  ss << f.rdbuf();
  return ss.str();
}

// Runs a shell command line built from paths this test controls; returns
// its output and exit code.
std::string RunCommand(const std::string& cmd, int* code) {
  std::string out;
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return out;
  char buf[4096];
  size_t n;
  while ((n = fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
  int st = pclose(p);
  *code = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
  return out;
}

std::string Quote(const std::string& s) { return "'" + s + "'"; }

}  // namespace

TEST(RuntimePrograms, PrintWhatTheyShould) {
  fs::path dir = fs::path(VX_SOURCE_DIR) / "tests/runtime/programs";
  fs::path work = fs::temp_directory_path() / "vxrt_programs";
  fs::create_directories(work);
  int ran = 0;
  for (const auto& e : fs::directory_iterator(dir)) {
    if (e.path().extension() != ".vexa") continue;
    std::string name = e.path().stem().string();
    fs::path exe = work / name;
    int code = 0;
    std::string log = RunCommand(Quote(VEXA_EXE) + " " + Quote(e.path().string()) + " -o " + Quote(exe.string()) + " 2>&1", &code);
    if (log.find("VXA0992") != std::string::npos) GTEST_SKIP() << "this build's vexa cannot compile programs yet";
    ASSERT_EQ(code, 0) << name << ": " << log;
    std::string out = RunCommand("cd " + Quote(work.string()) + " && " + Quote(exe.string()) + " 2>/dev/null", &code);
    EXPECT_EQ(out, ReadFile(dir / (name + ".out"))) << name;
    fs::path exitFile = dir / (name + ".exit");
    int want = fs::exists(exitFile) ? std::stoi(ReadFile(exitFile)) : 0;
    EXPECT_EQ(code, want) << name;
    ++ran;
  }
  EXPECT_GT(ran, 0);
  fs::remove_all(work);
}
