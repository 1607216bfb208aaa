// Runs a folder of small vexa programs: each <name>.vexa is compiled by this
// build's vexa and run in a scratch folder; its standard output must equal
// <name>.out and its exit code the number in <name>.exit (0 without one).
// Every program is tried, so one failure does not hide the others. The
// programs are skipped while the compiler of this build cannot compile
// programs yet (VXA0992).
#pragma once

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

namespace vxtest {

inline std::string ReadProgramFile(const std::filesystem::path& p) {
  std::ifstream f(p, std::ios::binary);
  std::stringstream ss;
  ss << f.rdbuf();
  return ss.str();
}

// Runs a shell command line built from paths the runner controls; returns
// its output and exit code.
inline std::string RunProgramCommand(const std::string& cmd, int* code) {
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

inline std::string QuotePath(const std::string& s) { return "'" + s + "'"; }

// `folder` is relative to the source tree; `scratch` names the work folder
// under the system's temporary folder.
inline void RunProgramFolder(const std::string& folder, const std::string& scratch) {
  namespace fs = std::filesystem;
  fs::path dir = fs::path(VX_SOURCE_DIR) / folder;
  fs::path work = fs::temp_directory_path() / scratch;
  fs::create_directories(work);
  int ran = 0;
  for (const auto& e : fs::directory_iterator(dir)) {
    if (e.path().extension() != ".vexa") continue;
    std::string name = e.path().stem().string();
    fs::path exe = work / name;
    int code = 0;
    std::string log = RunProgramCommand(
        QuotePath(VEXA_EXE) + " " + QuotePath(e.path().string()) + " -o " + QuotePath(exe.string()) + " 2>&1", &code);
    if (log.find("VXA0992") != std::string::npos) GTEST_SKIP() << "this build's vexa cannot compile programs yet";
    ++ran;
    EXPECT_EQ(code, 0) << name << ": " << log;
    if (code != 0) continue;
    std::string out = RunProgramCommand("cd " + QuotePath(work.string()) + " && " + QuotePath(exe.string()) + " 2>/dev/null", &code);
    EXPECT_EQ(out, ReadProgramFile(dir / (name + ".out"))) << name;
    fs::path exitFile = dir / (name + ".exit");
    int want = fs::exists(exitFile) ? std::stoi(ReadProgramFile(exitFile)) : 0;
    EXPECT_EQ(code, want) << name;
  }
  EXPECT_GT(ran, 0);
  fs::remove_all(work);
}

}  // namespace vxtest
