// Generated code against C -O2 on the kernels a BASIC program lives on, each
// written the same way in vexa and in C and built at -O2 by this build's
// vexa and by clang-19: recursion, a sieve over a dynamic array, a float
// series, a floating-point loop, building a string by appending one
// character at a time, and sorting an array of TYPE records (a quicksort that
// SWAPs records), scanning a string by the code of each character,
// counting the digits of a string (a scan that vectorises), appending the
// temporaries of an expression, a matrix product, and a function with a
// string local that calls a function. A variable of the
// vexa program's main level is a global in the C, as it is in the vexa
// program's code (the record sort's array, the sieve's flags, the appended
// string, the matrices). Each pair runs seven times in
// turns, and the medians of the CPU time (which a loaded machine disturbs
// less than the wall clock) are compared: goal, vexa at most 1.1 times the
// C. Both programs print one checksum, which the bench compares before it
// times anything.
//
// Run from the build folder, or give the path of vexa; names after it pick
// kernels: ./bench_kernels [vexa] [fib sieve series mandel append sort scan
// digits appendtemp matrix local]

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include <sys/resource.h>
#include <unistd.h>

#include "bench/command_time.h"
#include "bench/verdict.h"

namespace {

constexpr int kRuns = 7;
// The most the vexa program's CPU time may be, in times the C's.
constexpr double kGoal = 1.1;
const std::string kDir = "/tmp/vexa-bench-kernels-" + std::to_string(getpid());

struct Kernel {
  const char* name;
  const char* what;
  const char* vexa;
  const char* c;
};

constexpr const char* kFibVexa = R"(function fib(byval n as long) as long
  if n < 2 then return n
  return fib(n - 1) + fib(n - 2)
end function
print fib(40)
)";

constexpr const char* kFibC = R"(#include <stdio.h>
int fib(int n) {
  if (n < 2) return n;
  return fib(n - 1) + fib(n - 2);
}
int main(void) {
  printf("%d\n", fib(40));
  return 0;
}
)";

constexpr const char* kSieveVexa = R"(const n = 60000000
dim flags() as ubyte
redim flags(0 to n)
dim count as long = 0
for i as long = 2 to n
  if flags(i) = 0 then
    count += 1
    if i <= n \ i then
      for j as long = i * i to n step i
        flags(j) = 1
      next
    end if
  end if
next
print count
)";

constexpr const char* kSieveC = R"(#include <stdio.h>
#include <stdlib.h>
static unsigned char* flags;
int main(void) {
  const int n = 60000000;
  flags = calloc(n + 1, 1);
  int count = 0;
  for (int i = 2; i <= n; i++) {
    if (flags[i] == 0) {
      count += 1;
      if (i <= n / i)
        for (int j = i * i; j <= n; j += i) flags[j] = 1;
    }
  }
  printf("%d\n", count);
  free(flags);
  return 0;
}
)";

constexpr const char* kSeriesVexa = R"(dim s as double = 0
for k as long = 1 to 200000000
  s += 1.0 / (cdbl(k) * k)
next
print int(s * 1000000000)
)";

constexpr const char* kSeriesC = R"(#include <math.h>
#include <stdio.h>
int main(void) {
  double s = 0;
  for (int k = 1; k <= 200000000; k++) s += 1.0 / ((double)k * k);
  printf("%.0f\n", floor(s * 1000000000));
  return 0;
}
)";

// Points of a grid that stay in the Mandelbrot set for 200 iterations.
constexpr const char* kMandelVexa = R"(dim inside as long = 0
for py as long = 0 to 999
  dim ci as double = py / 500.0 - 1.0
  for px as long = 0 to 1399
    dim cr as double = px / 560.0 - 1.75
    dim zr as double = 0, zi as double = 0
    dim it as long = 0
    do while it < 200 andalso zr * zr + zi * zi <= 4.0
      dim t as double = zr * zr - zi * zi + cr
      zi = 2.0 * zr * zi + ci
      zr = t
      it += 1
    loop
    if it = 200 then inside += 1
  next
next
print inside
)";

constexpr const char* kMandelC = R"(#include <stdio.h>
int main(void) {
  int inside = 0;
  for (int py = 0; py <= 999; py++) {
    double ci = py / 500.0 - 1.0;
    for (int px = 0; px <= 1399; px++) {
      double cr = px / 560.0 - 1.75;
      double zr = 0, zi = 0;
      int it = 0;
      while (it < 200 && zr * zr + zi * zi <= 4.0) {
        double t = zr * zr - zi * zi + cr;
        zi = 2.0 * zr * zi + ci;
        zr = t;
        it += 1;
      }
      if (it == 200) inside += 1;
    }
  }
  printf("%d\n", inside);
  return 0;
}
)";

// 50,000,000 characters appended one by one. The C's string is a buffer
// that grows by doubling, appended to through a function of its own, as a
// C program keeps its text.
// The C kernels' string: a growing buffer with its NUL, one character
// appended at a time, as the vexa string grows.
const std::string kStringBuilderC = R"(#include <stdio.h>
#include <stdlib.h>
static struct {
  char* data;
  size_t len, cap;
} s;
static void append_char(char c) {
  if (s.len + 2 > s.cap) {
    s.cap = s.cap ? s.cap * 2 : 16;
    s.data = realloc(s.data, s.cap);
  }
  s.data[s.len++] = c;
  s.data[s.len] = 0;
}
)";

constexpr const char* kAppendVexa = R"(dim s as string
for i as long = 1 to 50000000
  s &= chr(65 + i mod 26)
next
print len(s) + asc(s, 25000000)
)";

const std::string kAppendC = kStringBuilderC + R"(int main(void) {
  for (int i = 1; i <= 50000000; i++) append_char((char)(65 + i % 26));
  printf("%zu\n", s.len + (unsigned char)s.data[25000000 - 1]);
  free(s.data);
  return 0;
}
)";

// 3,000,000 records of 24 bytes, keys from one linear congruential series.
constexpr const char* kSortVexa = R"(type Rec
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

constexpr const char* kSortC = R"(#include <stdio.h>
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

// 20 passes over a text of 10,000,000 characters, the code of each
// character read by its position into a running hash. The C reads the
// byte at the same position of its buffer.
constexpr const char* kScanVexa = R"(dim s as string
for i as long = 1 to 10000000
  s &= chr(65 + (i * 7) mod 26)
next
dim h as long = 0
for pass as long = 1 to 20
  for i as long = 1 to len(s)
    h = (h * 31 + asc(s, i)) and &hFFFFF
  next
next
print h
)";

const std::string kScanC = kStringBuilderC + R"(int main(void) {
  for (int i = 1; i <= 10000000; i++) append_char((char)(65 + (i * 7) % 26));
  int h = 0;
  for (int pass = 1; pass <= 20; pass++)
    for (size_t i = 1; i <= s.len; i++) h = (h * 31 + (unsigned char)s.data[i - 1]) & 0xFFFFF;
  printf("%d\n", h);
  free(s.data);
  return 0;
}
)";

// 10,000,000 numbers appended as text, each with a comma: the number's
// text and the comma are temporaries of the expression. The C formats the
// number into a buffer of its own and appends that, then the comma.
constexpr const char* kAppendTempVexa = R"(dim s as string
for i as long = 1 to 10000000
  s &= str(i) & ","
next
print len(s) + asc(s, 40000000)
)";

constexpr const char* kAppendTempC = R"(#include <stdio.h>
#include <stdlib.h>
#include <string.h>
static struct {
  char* data;
  size_t len, cap;
} s;
static void append_text(const char* p, size_t n) {
  if (s.len + n + 1 > s.cap) {
    while (s.len + n + 1 > s.cap) s.cap = s.cap ? s.cap * 2 : 16;
    s.data = realloc(s.data, s.cap);
  }
  memcpy(s.data + s.len, p, n);
  s.len += n;
  s.data[s.len] = 0;
}
int main(void) {
  char t[16];
  for (int i = 1; i <= 10000000; i++) {
    int n = snprintf(t, sizeof t, "%d", i);
    append_text(t, (size_t)n);
    append_text(",", 1);
  }
  printf("%zu\n", s.len + (unsigned char)s.data[40000000 - 1]);
  free(s.data);
  return 0;
}
)";

// The product of two 600x600 matrices of doubles in dynamic arrays, in the
// i, k, j order whose inner loop walks rows. The C's matrices are global
// pointers to rows of n doubles, indexed as the arrays are.
constexpr const char* kMatrixVexa = R"(const n = 600
dim a() as double, b() as double, c() as double
redim a(0 to n - 1, 0 to n - 1), b(0 to n - 1, 0 to n - 1), c(0 to n - 1, 0 to n - 1)
for i as long = 0 to n - 1
  for j as long = 0 to n - 1
    a(i, j) = (i + j) mod 7
    b(i, j) = (i * j) mod 5
  next
next
for rep as long = 1 to 3
  for i as long = 0 to n - 1
    for k as long = 0 to n - 1
      dim aik as double = a(i, k)
      for j as long = 0 to n - 1
        c(i, j) += aik * b(k, j)
      next
    next
  next
next
dim total as double = 0
for i as long = 0 to n - 1
  for j as long = 0 to n - 1
    total += c(i, j) * ((i + 2 * j) mod 3)
  next
next
print clngint(total)
)";

constexpr const char* kMatrixC = R"(#include <stdio.h>
#include <stdlib.h>
static double *a, *b, *c;
int main(void) {
  const int n = 600;
  a = calloc((size_t)n * n, sizeof(double));
  b = calloc((size_t)n * n, sizeof(double));
  c = calloc((size_t)n * n, sizeof(double));
  for (int i = 0; i < n; i++)
    for (int j = 0; j < n; j++) {
      a[i * n + j] = (i + j) % 7;
      b[i * n + j] = (i * j) % 5;
    }
  for (int rep = 1; rep <= 3; rep++)
    for (int i = 0; i < n; i++)
      for (int k = 0; k < n; k++) {
        double aik = a[i * n + k];
        for (int j = 0; j < n; j++) c[i * n + j] += aik * b[k * n + j];
      }
  double total = 0;
  for (int i = 0; i < n; i++)
    for (int j = 0; j < n; j++) total += c[i * n + j] * ((i + 2 * j) % 3);
  printf("%lld\n", (long long)total);
  free(a);
  free(b);
  free(c);
  return 0;
}
)";

// 10,000 counts of the digits among 100,000 characters, by the code of
// each position, in a function: a scan C's compiler vectorises, as LLVM
// does the vexa one's once it sees that the position stays within the
// string. The text stays in the core's own cache, so that what is timed
// is the scan rather than the memory the machine's other work shares. The
// C's function takes the text and its length.
constexpr const char* kDigitsVexa = R"(function countdigits(byref s as string) as long
  dim n as long = 0
  for i as long = 1 to len(s)
    dim c as long = asc(s, i)
    if c >= 48 andalso c <= 57 then n += 1
  next
  return n
end function

dim s as string
for i as long = 1 to 100000
  s &= chr(48 + (i * 7) mod 40)
next
dim count as longint = 0
for pass as long = 1 to 10000
  count += countdigits(s)
next
print count
)";

const std::string kDigitsC = kStringBuilderC + R"(int countdigits(const char* p, size_t len) {
  int n = 0;
  for (size_t i = 1; i <= len; i++) {
    int c = (unsigned char)p[i - 1];
    if (c >= 48 && c <= 57) n += 1;
  }
  return n;
}
int main(void) {
  for (int i = 1; i <= 100000; i++) append_char((char)(48 + (i * 7) % 40));
  long long count = 0;
  for (int pass = 1; pass <= 10000; pass++) count += countdigits(s.data, s.len);
  printf("%lld\n", count);
  free(s.data);
  return 0;
}
)";

// A function with a string local that calls a function for each of its
// characters, called 5,000,000 times. The C's local is a buffer on its
// stack.
constexpr const char* kLocalVexa = R"(function weight(byval c as long) as long
  return (c * 3) and 7
end function

function score(byval x as long) as long
  dim t as string = str(x)
  dim total as long = 0
  for i as long = 1 to len(t)
    total += weight(asc(t, i))
  next
  return total
end function

dim sum as longint = 0
for k as long = 1 to 5000000
  sum += score(k)
next
print sum
)";

constexpr const char* kLocalC = R"(#include <stdio.h>
int weight(int c) { return (c * 3) & 7; }
int score(int x) {
  char t[16];
  int n = snprintf(t, sizeof t, "%d", x);
  int total = 0;
  for (int i = 1; i <= n; i++) total += weight((unsigned char)t[i - 1]);
  return total;
}
int main(void) {
  long long sum = 0;
  for (int k = 1; k <= 5000000; k++) sum += score(k);
  printf("%lld\n", sum);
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

// One run of the command, timed.
Figures Run(const std::string& command) {
  const double before = ChildrenCpuSeconds();
  const double wall = benchcmd::Seconds(command + " > /dev/null");
  return {wall, ChildrenCpuSeconds() - before};
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  std::string vexa = argc > 1 ? argv[1] : "toolchain/bin/vexa";
  if (vexa[0] != '/') vexa = std::string(std::getenv("PWD") ? std::getenv("PWD") : ".") + "/" + vexa;
  const Kernel kernels[] = {
      {"fib", "recursion, fib(40)", kFibVexa, kFibC},
      {"sieve", "a sieve of 60,000,000 over a dynamic array", kSieveVexa, kSieveC},
      {"series", "a float series of 200,000,000 terms", kSeriesVexa, kSeriesC},
      {"mandel", "a floating-point loop, a 1400x1000 Mandelbrot grid", kMandelVexa, kMandelC},
      {"append", "a string built by 50,000,000 appends of one character", kAppendVexa, kAppendC.c_str()},
      {"sort", "sorting 3,000,000 TYPE records", kSortVexa, kSortC},
      {"scan", "20 scans of 10,000,000 characters by asc of each position", kScanVexa, kScanC.c_str()},
      {"digits", "10,000 counts of the digits among 100,000 characters", kDigitsVexa, kDigitsC.c_str()},
      {"appendtemp", "10,000,000 appends of str(i) & \",\"", kAppendTempVexa, kAppendTempC},
      {"matrix", "three products of 600x600 matrices of doubles", kMatrixVexa, kMatrixC},
      {"local", "5,000,000 calls of a function with a string local that calls a function", kLocalVexa,
       kLocalC},
  };
  auto picked = [&](const char* name) {
    if (argc <= 2) return true;
    for (int i = 2; i < argc; ++i)
      if (std::strcmp(argv[i], name) == 0) return true;
    return false;
  };
  (void)std::system(("rm -rf " + kDir + " && mkdir -p " + kDir).c_str());
  int failed = 0;
  for (const Kernel& k : kernels) {
    if (!picked(k.name)) continue;
    const std::string name = k.name;
    std::ofstream(kDir + "/" + name + ".vexa") << k.vexa;
    std::ofstream(kDir + "/" + name + ".c") << k.c;
    const std::string builds[] = {vexa + " -O2 " + name + ".vexa -x " + name + "_vexa",
                                  "clang-19 -O2 " + name + ".c -o " + name + "_c -lm"};
    bool built = true;
    for (const std::string& build : builds)
      if (std::system(("cd " + kDir + " && " + build).c_str()) != 0) {
        std::printf("%s: the build failed: %s\n", k.name, build.c_str());
        built = false;
      }
    if (!built) {
      ++failed;
      continue;
    }
    const std::string ours = kDir + "/" + name + "_vexa", peer = kDir + "/" + name + "_c";
    const std::string a = Output(ours), b = Output(peer);
    if (a.empty() || a != b) {
      std::printf("%s: the two programs disagree: vexa printed \"%s\", C printed \"%s\"\n", k.name, a.c_str(),
                  b.c_str());
      ++failed;
      continue;
    }
    std::vector<double> oursCpu, peerCpu, oursWall, peerWall;
    for (int i = 0; i < kRuns; ++i) {
      const Figures t = Run(ours), p = Run(peer);
      oursCpu.push_back(t.cpu);
      oursWall.push_back(t.wall);
      peerCpu.push_back(p.cpu);
      peerWall.push_back(p.wall);
    }
    const double t = Median(oursCpu), p = Median(peerCpu);
    const double ratio = t / (p > 0 ? p : 1);
    std::printf("%s: vexa -O2 %.3f s CPU (%.3f s wall), clang-19 -O2 on the C %.3f s CPU (%.3f s wall): "
                "%.2fx (goal <= %.1f): %s\n",
                k.what, t, Median(oursWall), p, Median(peerWall), ratio, kGoal, ratio <= kGoal ? "holds" : "misses");
    benchverdict::AtMost(std::string(k.what) + ": vexa -O2 / clang-19 -O2, CPU", ratio, kGoal, "x");
    std::fflush(stdout);
  }
  (void)std::system(("rm -rf " + kDir).c_str());
  const int verdict = benchverdict::Finish();
  return failed ? 1 : verdict;
}
