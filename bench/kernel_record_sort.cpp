// Generated code against C -O2 on a kernel a BASIC program lives on: sorting
// an array of TYPE records (a quicksort that SWAPs records), the same program
// in C beside it, both built at -O2 and run five times in the same run; the
// figures are the medians of the wall clock and of the CPU time the program
// took (goal: vexa at most 1.2x the C, judged on the CPU time, which a loaded
// machine disturbs less). Both print the same checksum of the sorted array,
// which the bench compares.
//
// Run from the build folder, or give the path of vexa: ./bench_kernel_record_sort [vexa]

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include <sys/resource.h>
#include <unistd.h>

#include "bench/command_time.h"

namespace {

constexpr int kRuns = 5;
const std::string kDir = "/tmp/vexa-bench-record-sort-" + std::to_string(getpid());

// 3,000,000 records of 24 bytes, keys from one linear congruential series.
constexpr const char* kVexa = R"(type Rec
  key as long
  id as long
  weight as double
  tag as long
  spare as long
end type

dim shared recs() as Rec

sub sortrange(byval lo as long, byval hi as long)
  dim pivot as long, i as long, j as long
  do while lo < hi
    pivot = recs((lo + hi) \ 2).key
    i = lo
    j = hi
    do while i <= j
      do while recs(i).key < pivot
        i += 1
      loop
      do while recs(j).key > pivot
        j -= 1
      loop
      if i <= j then
        swap recs(i), recs(j)
        i += 1
        j -= 1
      end if
    loop
    if j - lo < hi - i then
      sortrange(lo, j)
      lo = i
    else
      sortrange(i, hi)
      hi = j
    end if
  loop
end sub

const n = 3000000
redim recs(0 to n - 1)
dim seed as longint = 12345
for k as long = 0 to n - 1
  seed = (seed * 1103515245 + 12345) and &h7FFFFFFF
  recs(k).key = seed shr 8
  recs(k).id = k
  recs(k).weight = k * 0.5
  recs(k).tag = k and 7
next
sortrange(0, n - 1)
dim check as longint = 0
for k as long = 0 to n - 1 step 1000
  check += recs(k).key + recs(k).id + recs(k).tag
next
print check
)";

constexpr const char* kC = R"(#include <stdio.h>
#include <stdlib.h>

typedef struct { int key; int id; double weight; int tag; int spare; } Rec;

static Rec* recs;

void sortrange(int lo, int hi) {
  int pivot, i, j;
  while (lo < hi) {
    pivot = recs[(lo + hi) / 2].key;
    i = lo;
    j = hi;
    while (i <= j) {
      while (recs[i].key < pivot) i += 1;
      while (recs[j].key > pivot) j -= 1;
      if (i <= j) {
        Rec t = recs[i];
        recs[i] = recs[j];
        recs[j] = t;
        i += 1;
        j -= 1;
      }
    }
    if (j - lo < hi - i) {
      sortrange(lo, j);
      lo = i;
    } else {
      sortrange(i, hi);
      hi = j;
    }
  }
}

int main(void) {
  const int n = 3000000;
  recs = calloc(n, sizeof(Rec));
  long long seed = 12345;
  for (int k = 0; k < n; k++) {
    seed = (seed * 1103515245 + 12345) & 0x7FFFFFFF;
    recs[k].key = (int)(seed >> 8);
    recs[k].id = k;
    recs[k].weight = k * 0.5;
    recs[k].tag = k & 7;
  }
  sortrange(0, n - 1);
  long long check = 0;
  for (int k = 0; k < n; k += 1000) check += recs[k].key + recs[k].id + recs[k].tag;
  printf("%lld\n", check);
  free(recs);
  return 0;
}
)";

std::string Output(const std::string& command) {
  std::string text;
  if (FILE* p = popen(command.c_str(), "r")) {
    char buf[256];
    while (std::fgets(buf, sizeof buf, p)) text += buf;
    pclose(p);
  }
  // BASIC's PRINT puts a space before a positive number.
  const size_t first = text.find_first_not_of(" \n"), last = text.find_last_not_of(" \n");
  return first == std::string::npos ? std::string() : text.substr(first, last - first + 1);
}

// User and system seconds of the finished children so far.
double ChildrenCpuSeconds() {
  rusage u{};
  getrusage(RUSAGE_CHILDREN, &u);
  return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) + double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

struct Figures {
  double wall = 0, cpu = 0;
};

// The medians of kRuns runs of the command.
Figures Medians(const std::string& command) {
  std::vector<double> wall, cpu;
  for (int i = 0; i < kRuns; ++i) {
    const double before = ChildrenCpuSeconds();
    wall.push_back(benchcmd::Seconds(command + " > /dev/null"));
    cpu.push_back(ChildrenCpuSeconds() - before);
  }
  std::sort(wall.begin(), wall.end());
  std::sort(cpu.begin(), cpu.end());
  return {wall[kRuns / 2], cpu[kRuns / 2]};
}

}  // namespace

int main(int argc, char** argv) {
  std::string vexa = argc > 1 ? argv[1] : "toolchain/bin/vexa";
  if (vexa[0] != '/') vexa = std::string(std::getenv("PWD") ? std::getenv("PWD") : ".") + "/" + vexa;
  (void)std::system(("rm -rf " + kDir + " && mkdir -p " + kDir).c_str());
  std::ofstream(kDir + "/sort.vexa") << kVexa;
  std::ofstream(kDir + "/sort.c") << kC;
  for (const std::string& build : {vexa + " -O2 sort.vexa -x sort_vexa", std::string("clang-19 -O2 sort.c -o sort_c")})
    if (std::system(("cd " + kDir + " && " + build).c_str()) != 0) {
      std::printf("the build failed: %s\n", build.c_str());
      return 1;
    }
  const std::string ours = kDir + "/sort_vexa", peer = kDir + "/sort_c";
  const std::string a = Output(ours), b = Output(peer);
  if (a.empty() || a != b) {
    std::printf("the two programs disagree: vexa printed \"%s\", C printed \"%s\"\n", a.c_str(), b.c_str());
    (void)std::system(("rm -rf " + kDir).c_str());
    return 1;
  }
  const Figures t = Medians(ours), p = Medians(peer);
  const double ratio = t.cpu / (p.cpu > 0 ? p.cpu : 1);
  std::printf("sorting 3,000,000 TYPE records, vexa -O2: %.3f s wall, %.3f s CPU (medians of %d)\n", t.wall, t.cpu,
              kRuns);
  std::printf("peer: clang-19 -O2, the same program in C: %.3f s wall, %.3f s CPU  (ratio %.2f wall, %.2f CPU; "
              "goal <= 1.2: %s)\n",
              p.wall, p.cpu, t.wall / (p.wall > 0 ? p.wall : 1), ratio, ratio <= 1.2 ? "holds" : "fails");
  (void)std::system(("rm -rf " + kDir).c_str());
  return 0;
}
