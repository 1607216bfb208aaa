// Running the `vexa` command in a folder of its own, as a user would: the
// exit code and both output streams, for the tests of its modes.
#pragma once

#include <gtest/gtest.h>
#include <dirent.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/tools.h"

namespace vexatest {

struct Outcome {
  int code = -1;
  std::string out;
  std::string err;
};

inline std::string Quote(const std::string& s) {
  std::string q = "'";
  for (char c : s) {
    if (c == '\'') q += "'\\''";
    else q.push_back(c);
  }
  return q + "'";
}

inline std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// A fresh temporary folder per test, removed afterwards.
class VexaFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/vexa-test-XXXXXX";
    dir_ = mkdtemp(tmpl);
  }
  void TearDown() override { (void)std::system(("rm -rf " + Quote(dir_)).c_str()); }

  // Runs vexa in the test folder; no clang is found unless `env` says so,
  // so every run sees the same toolchain.
  Outcome Vexa(const std::vector<std::string>& args, const std::string& env = "") {
    std::string cmd = "cd " + Quote(dir_) + " && env VEXA_CLANG=/nonexistent/clang " + env + " " + Quote(VEXA_EXE);
    for (const std::string& a : args) cmd += " " + Quote(a);
    cmd += " >" + Quote(dir_ + "/.out") + " 2>" + Quote(dir_ + "/.err");
    const int status = std::system(cmd.c_str());
    Outcome r;
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    r.out = ReadAll(dir_ + "/.out");
    r.err = ReadAll(dir_ + "/.err");
    return r;
  }
  // Runs the program ./main built in `folder` with the environment `env`
  // (and no inherited library path), reading no input. A program that hangs
  // is killed after two minutes (a windowed one may not end on SIGTERM), so
  // it fails as itself rather than as the test runner's timeout.
  Outcome RunMain(const std::string& folder, const std::string& env) {
    const std::string cmd = "cd " + Quote(folder) + " && env -u LD_LIBRARY_PATH " + env +
                            " timeout -s KILL 120 ./main </dev/null >" +
                            Quote(dir_ + "/.run") + " 2>" + Quote(dir_ + "/.runerr");
    const int status = std::system(cmd.c_str());
    Outcome r;
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    r.out = ReadAll(dir_ + "/.run");
    r.err = ReadAll(dir_ + "/.runerr");
    return r;
  }
  std::string Write(const std::string& name, const std::string& bytes) {
    const std::string p = dir_ + "/" + name;
    std::ofstream(p, std::ios::binary) << bytes;
    return p;
  }
  // Builds `name`.vexa from `source` with -g and runs lldb on it, stopped at
  // `line`, with `commands` (its -o options): lldb's output into `out`, left
  // empty once the test failed or was skipped (no lldb, or it cannot start
  // processes here).
  void LldbAtLine(const std::string& name, const char* source, int line, const std::string& commands,
                  std::string& out) {
    out.clear();
    const char* lldb = "/usr/bin/lldb-19";
    if (access(lldb, X_OK) != 0) VX_SKIP_FOR_TOOL("no lldb-19");
    Write(name + ".vexa", source);
    Outcome b = Vexa({"-g", name + ".vexa", "-o", name}, "VEXA_CLANG=");
    ASSERT_EQ(b.code, 0) << b.err;
    const std::string cmd = "cd " + Quote(dir_) + " && " + lldb + " -b -o 'b " + name + ".vexa:" +
                            std::to_string(line) + "' -o run " + commands + " ./" + name + " >lldb.out 2>&1";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << ReadAll(dir_ + "/lldb.out");
    const std::string text = ReadAll(dir_ + "/lldb.out");
    if (text.find("error: process launch failed") != std::string::npos)
      GTEST_SKIP() << "the debugger cannot start processes here:\n" << text;
    out = text;
  }
  // A shell command run in the test folder: its exit code and what it
  // wrote to both streams.
  Outcome Shell(const std::string& command) {
    std::string cmd = "cd " + Quote(dir_) + " && (" + command + ") >" + Quote(dir_ + "/.run") + " 2>&1";
    int status = std::system(cmd.c_str());
    Outcome r;
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    r.out = ReadAll(dir_ + "/.run");
    return r;
  }
  // The last frame a program run here presented, as SDL's offscreen driver
  // saves them with SDL_VIDEO_OFFSCREEN_SAVE_FRAMES=1
  // (SDL_window<id>-<frame>.bmp, frames counted across its windows); empty
  // when there is none.
  std::string LastFramePath() const {
    std::string last;
    int lastFrame = 0;
    if (DIR* d = opendir(dir_.c_str())) {
      while (dirent* e = readdir(d)) {
        unsigned window = 0;
        int frame = 0;
        if (std::sscanf(e->d_name, "SDL_window%u-%d.bmp", &window, &frame) == 2 && frame > lastFrame) {
          lastFrame = frame;
          last = dir_ + "/" + e->d_name;
        }
      }
      closedir(d);
    }
    return last;
  }
  std::string dir_;
};

}  // namespace vexatest
