// The thread-safe runtime: string temporaries, the file table, channels,
// RND and the per-thread error state used from many threads at once.
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "vxrt.h"

namespace shared_state_test {

VxStr* Lit(const char* s) { return vx_StrAllocTempDescZEx(s, static_cast<intptr_t>(std::strlen(s))); }


TEST(ThreadSafeRuntime, TemporariesFilesAndErrorsFromManyThreads) {
  char tmpl[] = "/tmp/vxrt_mt_XXXXXX";
  std::string dir = mkdtemp(tmpl);
  const int kThreads = 8, kRounds = 2000;
  std::atomic<int> failures{0};
  std::string sharedPath = dir + "/shared";
  ASSERT_EQ(vx_FileOpen(vx_StrAllocTempDescZ(sharedPath.c_str()), 3, 0, 0, kThreads + 1, 0), 0);
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&, t] {
      // Each thread owns one file number and writes its own file, while
      // all of them share the pool of temporaries and one shared file.
      std::string path = dir + "/f" + std::to_string(t);
      int32_t fnum = t + 1;
      if (vx_FileOpen(vx_StrAllocTempDescZ(path.c_str()), 3, 0, 0, fnum, 0) != 0) ++failures;
      vx_ErrorSetNum(100 + t);
      for (int i = 0; i < kRounds; ++i) {
        VxStr acc{nullptr, 0, 0};
        VxStr tmp{nullptr, 0, 0};
        vx_StrConcat(&tmp, Lit("n="), -1, vx_IntToStr(i), -1);
        vx_StrAssign(&acc, -1, &tmp, -1, 0);
        vx_PrintString(fnum, &acc, 1);
        vx_PrintString(kThreads + 1, Lit("shared line"), 1);
        double r = vx_Rnd(1);
        if (r < 0 || r >= 1) ++failures;
        vx_StrDelete(&acc);
      }
      if (vx_ErrorGetNum() != 100 + t) ++failures;  // nobody else's error
      vx_FileClose(fnum);
    });
  }
  for (auto& th : threads) th.join();
  vx_FileClose(kThreads + 1);
  EXPECT_EQ(failures.load(), 0);
  EXPECT_EQ(vx_ErrorGetNum(), 0);
  for (int t = 0; t < kThreads; ++t) {
    std::ifstream f(dir + "/f" + std::to_string(t));
    std::string line;
    int n = 0;
    while (std::getline(f, line)) {
      EXPECT_EQ(line, "n=" + std::to_string(n));
      ++n;
    }
    EXPECT_EQ(n, kRounds);
  }
  std::ifstream shared(dir + "/shared");
  std::string line;
  int lines = 0;
  while (std::getline(shared, line)) {
    EXPECT_EQ(line, "shared line");  // items of different threads never interleave
    ++lines;
  }
  EXPECT_EQ(lines, kThreads * kRounds);
  std::string cmd = "rm -rf '" + dir + "'";
  ASSERT_EQ(std::system(cmd.c_str()), 0);
}

// An error handed to one thread's handler gives back only that thread's
// temporaries taken since: another thread's, taken in between, live on.
TEST(ThreadSafeRuntime, AnErrorReleasesOnlyItsOwnThreadsTemporaries) {
  static char label;
  std::atomic<int> step{0};
  VxStr* others = nullptr;
  std::thread other([&] {
    while (step.load() != 1) std::this_thread::yield();
    others = vx_IntToStr(77);
    step = 2;
    while (step.load() != 3) std::this_thread::yield();
  });
  void* old = vx_ErrorSetHandler(&label);
  step = 1;
  while (step.load() != 2) std::this_thread::yield();
  VxStr* mine = vx_IntToStr(5);
  EXPECT_EQ(vx_ErrorThrowEx(5, 1, "prog.vexa", nullptr, nullptr), &label);
  EXPECT_EQ(mine->cap, -1);
  ASSERT_NE(others->cap, -1);
  EXPECT_STREQ(others->data, "77");
  step = 3;
  other.join();
  vx_hStrDelTemp(others);
  vx_ErrorSetHandler(old);
  vx_ErrorSetNum(0);
}

TEST(ThreadSafeRuntime, FreeFileAndOpenRaceForNumbers) {
  char tmpl[] = "/tmp/vxrt_mt2_XXXXXX";
  std::string dir = mkdtemp(tmpl);
  std::atomic<int> opened{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < 8; ++t)
    threads.emplace_back([&, t] {
      std::string path = dir + "/g" + std::to_string(t);
      // Everyone races for file number 1; exactly one wins.
      if (vx_FileOpen(vx_StrAllocTempDescZ(path.c_str()), 3, 0, 0, 1, 0) == 0) ++opened;
    });
  for (auto& th : threads) th.join();
  EXPECT_EQ(opened.load(), 1);
  vx_FileCloseAll();
  std::string cmd = "rm -rf '" + dir + "'";
  ASSERT_EQ(std::system(cmd.c_str()), 0);
}

// STATIC initialisers: exactly one thread runs each one, the others wait
// until it has finished and then skip it; a recursive pass skips it too.
TEST(ThreadSafeRuntime, StaticInitialiserRunsOnceWhileOthersWait) {
  static int64_t guard = 0, inner = 0;
  static int value = 0;
  std::atomic<int> runs{0}, innerRuns{0}, sawUnfinished{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < 8; ++t) {
    threads.emplace_back([&] {
      if (vx_StaticInitBegin(&guard)) {
        ++runs;
        // Recursion from inside the initialiser: skipped, not deadlocked.
        EXPECT_EQ(vx_StaticInitBegin(&guard), 0);
        // Another STATIC first reached inside this one's initialiser.
        if (vx_StaticInitBegin(&inner)) {
          ++innerRuns;
          vx_StaticInitEnd(&inner);
        }
        usleep(20000);
        value = 42;
        vx_StaticInitEnd(&guard);
      }
      if (value != 42) ++sawUnfinished;
    });
  }
  for (auto& th : threads) th.join();
  EXPECT_EQ(runs.load(), 1);
  EXPECT_EQ(innerRuns.load(), 1);
  EXPECT_EQ(sawUnfinished.load(), 0);
  EXPECT_EQ(guard, 1);
  EXPECT_EQ(vx_StaticInitBegin(&guard), 0);
}

}  // namespace shared_state_test
