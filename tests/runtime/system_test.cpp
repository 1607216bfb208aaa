// The environment family: dates and times, RND, environment variables,
// folders and DIR, SHELL/EXEC/CHAIN, dynamic libraries, threads.
#include <sched.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>

#include "rt_test_util.h"

using vxrt_test::Lit;
using vxrt_test::Take;

TEST(System, DateTimeAndTimerHaveTheirLayouts) {
  std::string d = Take(vx_Date());
  ASSERT_EQ(d.size(), 10u);
  EXPECT_EQ(d[2], '-');
  EXPECT_EQ(d[5], '-');
  std::string t = Take(vx_Time());
  ASSERT_EQ(t.size(), 8u);
  EXPECT_EQ(t[2], ':');
  double timer = vx_Timer();
  EXPECT_GE(timer, 0.0);
  // A day has 86400 seconds, so the limit leaves one second to spare.
  EXPECT_LT(timer, 86401.0);
  // Setting the clock needs privileges; bad texts are refused first.
  EXPECT_EQ(vx_SetDate(Lit("13-45-2020")), VX_ERR_ILLEGAL_CALL);
  EXPECT_EQ(vx_SetTime(Lit("25:00:00")), VX_ERR_ILLEGAL_CALL);
  EXPECT_EQ(vx_SetTime(Lit("noon")), VX_ERR_ILLEGAL_CALL);
  vx_ErrorSetNum(0);
}

TEST(System, RndIsInRangeAndRepeatsForASeed) {
  vx_Randomize(42.0, 0);
  // Declarators in one declaration are evaluated from left to right, so a is the first number
  // after the seed and b the second.
  double a = vx_Rnd(1), b = vx_Rnd(1);
  EXPECT_EQ(vx_Rnd(0), b);  // RND(0) repeats the last number
  vx_Randomize(42.0, 0);
  EXPECT_EQ(vx_Rnd(1), a);
  std::set<double> seen;
  for (int i = 0; i < 1000; ++i) {
    double r = vx_Rnd(1);
    EXPECT_GE(r, 0.0);
    EXPECT_LT(r, 1.0);
    seen.insert(r);
  }
  // A few repeated values among the 1000 are tolerated; a generator stuck in a short cycle would
  // fail.
  EXPECT_GT(seen.size(), 990u);
  // Both calls start again from the same seed, so the order in which the arguments are evaluated
  // does not matter.
  EXPECT_EQ(vx_Rnd(-3), vx_Rnd(-3));  // a negative argument reseeds
}

TEST(System, Environment) {
  EXPECT_EQ(vx_SetEnviron(Lit("VXRT_TEST_VAR=some value")), 0);
  EXPECT_EQ(Take(vx_GetEnviron(Lit("VXRT_TEST_VAR"))), "some value");
  EXPECT_EQ(vx_SetEnviron(Lit("VXRT_TEST_VAR=")), 0);
  // Take gives "" for an empty value and for a missing variable alike, so this holds whichever of
  // the two the runtime leaves.
  EXPECT_EQ(Take(vx_GetEnviron(Lit("VXRT_TEST_VAR"))), "");
  EXPECT_EQ(vx_SetEnviron(Lit("no equals sign")), VX_ERR_ILLEGAL_CALL);
  EXPECT_EQ(vx_SetEnviron(Lit("=x")), VX_ERR_ILLEGAL_CALL);
  EXPECT_EQ(Take(vx_GetEnviron(Lit(""))), "");
  vx_ErrorSetNum(0);
}

TEST(System, CommandArguments) {
  // The runtime keeps the vector, so it must outlive the test.
  static char a0[] = "prog", a1[] = "one", a2[] = "two words";
  static char* argv[] = {a0, a1, a2, nullptr};
  vx_Init(3, argv, 0);
  EXPECT_EQ(Take(vx_Command(0)), "prog");
  EXPECT_EQ(Take(vx_Command(2)), "two words");
  // -1 joins the arguments with blanks and leaves out the program name, which is argument 0.
  EXPECT_EQ(Take(vx_Command(-1)), "one two words");
  EXPECT_EQ(Take(vx_Command(3)), "");
  EXPECT_EQ(Take(vx_Command(INT32_MAX)), "");
  EXPECT_NE(Take(vx_ExePath()), "");
}

TEST(System, FoldersAndDir) {
  char tmpl[] = "/tmp/vxrt_dir_XXXXXX";
  std::string dir = mkdtemp(tmpl);
  // The current folder belongs to the whole process, so it is put back before the scratch folder
  // is removed.
  std::string old = Take(vx_CurDir());
  ASSERT_EQ(vx_ChDir(vx_StrAllocTempDescZ(dir.c_str())), 0);
  EXPECT_EQ(Take(vx_CurDir()), dir);
  EXPECT_EQ(vx_MkDir(Lit("sub")), 0);
  EXPECT_EQ(vx_MkDir(Lit("sub")), VX_ERR_FILE_IO);
  for (const char* f : {"a.txt", "b.txt", "c.dat", ".hidden.txt"}) {
    FILE* fp = std::fopen(f, "w");
    std::fclose(fp);
  }
  // The order of a listing is not fixed, so the names are compared as a set.
  std::set<std::string> found;
  int32_t attr = 0;
  // The first call starts the listing and DirNext continues it; an empty name ends it. The hidden
  // file must not appear under this attribute mask.
  for (std::string n = Take(vx_Dir(Lit("*.txt"), 33, &attr)); !n.empty(); n = Take(vx_DirNext(&attr))) {
    found.insert(n);
    EXPECT_EQ(attr & 16, 0);
  }
  EXPECT_EQ(found, (std::set<std::string>{"a.txt", "b.txt"}));
  int64_t attr64 = 0;
  EXPECT_EQ(Take(vx_Dir64(Lit("s*"), 16, &attr64)), "sub");
  // Bit 16 marks a folder, which is why it had to be clear for the files above.
  EXPECT_EQ(attr64 & 16, 16);
  EXPECT_EQ(Take(vx_DirNext(nullptr)), "");
  EXPECT_EQ(Take(vx_DirNext(nullptr)), "");  // an ended listing stays ended
  EXPECT_EQ(Take(vx_Dir(Lit("nowhere/*"), 33, nullptr)), "");
  EXPECT_EQ(vx_hPathRename("a.txt", "b.txt"), VX_ERR_FILE_IO);  // an existing target is kept
  EXPECT_EQ(vx_hPathRename("a.txt", "z.txt"), 0);
  EXPECT_EQ(vx_FileKill(Lit("z.txt")), 0);
  EXPECT_EQ(vx_FileKill(Lit("z.txt")), VX_ERR_FILE_NOT_FOUND);
  EXPECT_EQ(vx_RmDir(Lit("sub")), 0);
  EXPECT_EQ(vx_ChDir(Lit("")), VX_ERR_FILE_NOT_FOUND);
  ASSERT_EQ(vx_ChDir(vx_StrAllocTempDescZ(old.c_str())), 0);
  std::string cmd = "rm -rf '" + dir + "'";
  ASSERT_EQ(std::system(cmd.c_str()), 0);
  vx_ErrorSetNum(0);
}

TEST(System, OtherPrograms) {
  EXPECT_EQ(vx_Shell(Lit("exit 3")), 3);
  // EXEC passes its arguments as a vector: no shell sees the text.
  EXPECT_EQ(vx_Exec(Lit("/bin/sh"), Lit("-c \"exit 4\"")), 4);
  EXPECT_EQ(vx_Exec(Lit("/bin/test"), Lit("a = a")), 0);
  // The semicolon reaches the program as plain text: "a;" differs from "a", so the comparison
  // gives 1.
  EXPECT_EQ(vx_Exec(Lit("/bin/test"), Lit("\"a;\" = a")), 1);
  // -1 tells that the program could not be started, as opposed to an exit code of its own.
  EXPECT_EQ(vx_Exec(Lit("/no/such/program"), Lit("")), -1);
  EXPECT_EQ(vx_Exec(Lit(""), Lit("")), -1);
  EXPECT_EQ(vx_Chain(Lit("/bin/true")), 0);
}

TEST(System, DynamicLibraries) {
  void* lib = vx_DylibLoad(Lit("m"));  // tries libm.so
  // The plain libm.so name often exists only where development files are installed; libm.so.6 is
  // the name glibc programs load at run time.
  if (!lib) lib = vx_DylibLoad(Lit("libm.so.6"));
  ASSERT_NE(lib, nullptr);
  auto cosine = reinterpret_cast<double (*)(double)>(vx_DylibSymbol(lib, Lit("cos")));
  ASSERT_NE(cosine, nullptr);
  EXPECT_DOUBLE_EQ(cosine(0.0), 1.0);
  EXPECT_EQ(vx_DylibSymbol(lib, Lit("no_such_symbol_here")), nullptr);
  EXPECT_EQ(vx_DylibSymbol(nullptr, Lit("cos")), nullptr);
  vx_DylibFree(lib);
  EXPECT_EQ(vx_DylibLoad(Lit("")), nullptr);
  EXPECT_EQ(vx_DylibLoad(Lit("no_such_library_xyz")), nullptr);
  EXPECT_GT(vx_GetMemAvail(0), 0);
}

namespace {
// Atomic because several threads add to it at the same time.
std::atomic<int> ran{0};
// The argument points at a local of the test, so the test has to wait for its threads before it
// returns.
void Work(void* p) { ran += *static_cast<int*>(p); }

// The thread writes these plain variables and the test reads them only after vx_ThreadWait, which
// orders the two.
int64_t seenLong;
double seenDouble;
float seenSingle;
// An integer and a floating-point field together: under the x86-64 System V convention such a
// struct is passed in one register of each kind.
struct Pair {
  int32_t a;
  double b;
};
Pair seenPair;
int64_t seenLast;
void Mixed(int64_t l, double d, float f, Pair p, int64_t x1, int64_t x2, int64_t x3, int64_t x4, int64_t x5,
           int64_t last) {
  seenLong = l;
  seenDouble = d;
  seenSingle = f;
  seenPair = p;
  // The fillers 1 to 5 add up to 15, so a correct call leaves exactly the last argument, and one
  // misplaced filler changes the result.
  seenLast = last + x1 + x2 + x3 + x4 + x5 - 15;
}
std::string seenText;
// The mask clears the top bit of the length, which marks a temporary and is not part of the count.
void TakesString(VxStr* s) { seenText.assign(s->data ? s->data : "", static_cast<size_t>(s->len & INT64_MAX)); }

TEST(Threads, CreateWaitMutexCond) {
  ran = 0;
  int add = 5;
  void* m = vx_MutexCreate();
  void* c = vx_CondCreate();
  void* t[4];
  for (void*& h : t) h = vx_ThreadCreate(reinterpret_cast<void*>(Work), &add, 0);
  for (void* h : t) vx_ThreadWait(h);
  EXPECT_EQ(ran.load(), 20);
  vx_MutexLock(m);
  vx_MutexUnlock(m);
  vx_CondSignal(c);
  vx_CondBroadcast(c);
  vx_CondDestroy(c);
  vx_MutexDestroy(m);
  EXPECT_EQ(vx_ThreadCreate(nullptr, nullptr, 0), nullptr);
  vx_ThreadWait(nullptr);
  vx_ErrorSetNum(0);
}

// The first wait frees the thread; waiting again, on a handle never made
// or on a handle of a thread already gone, does nothing and leaves a
// thread made later to its own handle.
TEST(Threads, WaitingAgainOrOnNoThreadIsHarmless) {
  ran = 0;
  int add = 3;
  void* first = vx_ThreadCreate(reinterpret_cast<void*>(Work), &add, 0);
  ASSERT_NE(first, nullptr);
  vx_ThreadWait(first);
  vx_ThreadWait(first);
  void* second = vx_ThreadCreate(reinterpret_cast<void*>(Work), &add, 0);
  ASSERT_NE(second, nullptr);
  // The first thread has been freed, yet its handle value must not be given out again; otherwise a
  // late wait on it would reach the second thread.
  EXPECT_NE(second, first);
  vx_ThreadWait(first);
  vx_ThreadWait(second);
  EXPECT_EQ(ran.load(), 6);
  vx_ThreadWait(second);
  VxStr s{};
  vx_StrAssign(&s, -1, "copied", 7, 0);
  void* call = vx_ThreadCall(reinterpret_cast<void*>(TakesString), 1, 0, 1, 14, &s);
  ASSERT_NE(call, nullptr);
  vx_ThreadWait(call);
  vx_ThreadWait(call);  // the thread's copy of the string was freed once
  EXPECT_EQ(seenText, "copied");
  vx_StrDelete(&s);
  int local = 0;
  // The address of a local and a made-up number are not handles, so the wait has to recognise its
  // own handles without reading through the pointer.
  vx_ThreadWait(&local);
  vx_ThreadWait(reinterpret_cast<void*>(uintptr_t{0x12345}));
  EXPECT_EQ(vx_ErrorGetNum(), 0);
}

// The thread may be running before vx_ThreadCreate has returned its handle, so it spins until the
// creator has stored it here.
std::atomic<void*> ownHandle{nullptr};
std::atomic<int> selfWaitReturned{0};
std::atomic<int> waitedForItself{0};
void WaitsForItself(void*) {
  void* self;
  while (!(self = ownHandle.load())) sched_yield();
  vx_ThreadWait(self);
  // Tells the creator that the wait on itself came back, so the creator's own wait starts only
  // after that.
  selfWaitReturned = 1;
  usleep(20000);  // still running when the creator waits
  waitedForItself = 1;
}

// A thread given its own handle to wait for goes on; the handle still
// waits for it to end.
TEST(Threads, AThreadWaitingForItselfGoesOn) {
  void* h = vx_ThreadCreate(reinterpret_cast<void*>(WaitsForItself), nullptr, 0);
  ASSERT_NE(h, nullptr);
  ownHandle = h;
  while (!selfWaitReturned.load()) sched_yield();
  vx_ThreadWait(h);
  // The flag is set after the 20 ms pause, so it is seen as 1 only if the creator's wait lasted
  // until the thread ended.
  EXPECT_EQ(waitedForItself.load(), 1);
}

TEST(Threads, ThreadCallPassesDescribedArguments) {
  int64_t l = 123456789012;
  double d = 2.5;
  float f = 1.25f;
  Pair p{7, -0.5};
  int64_t x[6] = {1, 2, 3, 4, 5, 99};
  // After the count of ten, each argument is a type code and an address: 8 goes with int64_t, 11
  // with double, 10 with float. The struct is described by 12, its number of fields and a code for
  // each field, followed by its address.
  void* h = vx_ThreadCall(reinterpret_cast<void*>(Mixed), 1, 0, 10, 8, &l, 11, &d, 10, &f, 12, 2, 6, 11, &p, 8,
                          &x[0], 8, &x[1], 8, &x[2], 8, &x[3], 8, &x[4], 8, &x[5]);
  ASSERT_NE(h, nullptr);
  vx_ThreadWait(h);
  EXPECT_EQ(seenLong, l);
  EXPECT_EQ(seenDouble, 2.5);
  EXPECT_EQ(seenSingle, 1.25f);
  EXPECT_EQ(seenPair.a, 7);
  EXPECT_EQ(seenPair.b, -0.5);
  EXPECT_EQ(seenLast, 99);  // the tenth argument travelled on the stack
  EXPECT_EQ(vx_ThreadCall(reinterpret_cast<void*>(Mixed), 1, 0, 1, 99, &l), nullptr);  // unknown code
  vx_ErrorSetNum(0);
}

TEST(Threads, ThreadCallKeepsItsOwnCopyOfAStringByValue) {
  VxStr s{};
  vx_StrAssign(&s, -1, "text", 5, 0);
  void* h = vx_ThreadCall(reinterpret_cast<void*>(TakesString), 1, 0, 1, 14, &s);
  ASSERT_NE(h, nullptr);
  // The caller's string may change or go before the thread reads it.
  vx_StrAssign(&s, -1, "other", 6, 0);
  vx_StrDelete(&s);
  vx_ThreadWait(h);
  EXPECT_EQ(seenText, "text");
}

}  // namespace
