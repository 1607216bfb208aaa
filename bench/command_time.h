// Timing a whole command as a user would start it, and the generated work,
// for the benchmarks that compare this build's tools with clang.
#pragma once

#include <dirent.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <ostream>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "bench/verdict.h"

namespace benchcmd {

// A command that failed is printed and makes the bench miss: the time it
// took measures nothing.
inline void CommandFailed(const std::string& command) {
  std::printf("  (command failed: %s)\n", command.c_str());
  benchverdict::RunFailed("command: " + command);
}

// The wall-clock seconds the command took; a failure is printed, not hidden.
inline double Seconds(const std::string& command) {
  auto start = std::chrono::steady_clock::now();
  int status = std::system(command.c_str());
  double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) CommandFailed(command);
  return s;
}

// What a command cost as a whole: its process tree's processor time, the
// highest sum of the tree's proportional set sizes seen while it ran
// (sampled every few milliseconds, in a run of its own), and the peak
// resident size of its largest single process.
struct Usage {
  double wallSeconds = 0;
  double cpuSeconds = 0;  // user + system of every process of the tree
  double pssMiB = 0;
  double largestRssMiB = 0;
};

namespace detail {

// The descendants of `root` (itself included) from /proc's parent links.
inline std::vector<pid_t> ProcessTree(pid_t root) {
  std::unordered_map<pid_t, std::vector<pid_t>> children;
  if (DIR* d = opendir("/proc")) {
    while (dirent* e = readdir(d)) {
      if (e->d_name[0] < '0' || e->d_name[0] > '9') continue;
      std::ifstream stat(std::string("/proc/") + e->d_name + "/stat");
      std::string line;
      if (!std::getline(stat, line)) continue;
      // The name in parentheses may hold spaces; the parent follows the state.
      size_t close = line.rfind(')');
      if (close == std::string::npos) continue;
      char state = 0;
      int ppid = 0;
      if (std::sscanf(line.c_str() + close + 1, " %c %d", &state, &ppid) != 2) continue;
      children[ppid].push_back(static_cast<pid_t>(std::atoi(e->d_name)));
    }
    closedir(d);
  }
  std::vector<pid_t> tree = {root};
  for (size_t k = 0; k < tree.size(); ++k)
    for (pid_t c : children[tree[k]]) tree.push_back(c);
  return tree;
}

// The proportional set size of one process in KiB; 0 once it is gone.
inline long PssKiB(pid_t pid) {
  std::ifstream f("/proc/" + std::to_string(pid) + "/smaps_rollup");
  std::string key;
  long value = 0;
  while (f >> key) {
    if (key == "Pss:") {
      f >> value;
      return value;
    }
    f.ignore(1 << 20, '\n');
  }
  return 0;
}

}  // namespace detail

namespace detail {

// One run of the command through the shell. With `samplePss` the tree's
// proportional set sizes are read every few milliseconds; that reading
// walks /proc and takes each process's memory-map lock, which on a
// two-core machine costs the command a large share of its time (most of
// all a command that uses both cores), so timed runs do not sample.
inline Usage RunOnce(const std::string& command, bool samplePss) {
  Usage u;
  auto start = std::chrono::steady_clock::now();
  std::fflush(stdout);
  pid_t pid = fork();
  if (pid == 0) {
    execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  int status = -1;
  rusage ru{};
  long peakPss = 0;
  while (pid > 0) {
    pid_t r = wait4(pid, &status, samplePss ? WNOHANG : 0, &ru);
    if (r == pid || r < 0) break;
    long sum = 0;
    for (pid_t p : ProcessTree(pid)) sum += PssKiB(p);
    peakPss = std::max(peakPss, sum);
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  u.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  // The rusage of a reaped child counts the children it reaped in turn.
  u.cpuSeconds = static_cast<double>(ru.ru_utime.tv_sec + ru.ru_stime.tv_sec) +
                 static_cast<double>(ru.ru_utime.tv_usec + ru.ru_stime.tv_usec) / 1e6;
  u.pssMiB = static_cast<double>(peakPss) / 1024.0;
  u.largestRssMiB = static_cast<double>(ru.ru_maxrss) / 1024.0;
  if (pid <= 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) CommandFailed(command);
  return u;
}

}  // namespace detail

// Runs the command through the shell and measures it; a failure is
// printed, not hidden. The times and the largest process come from a run
// nothing samples; with `samplePss` a second run gives the PSS peak.
inline Usage Measure(const std::string& command, bool samplePss = true) {
  Usage u = detail::RunOnce(command, false);
  if (samplePss) u.pssMiB = detail::RunOnce(command, true).pssMiB;
  return u;
}

// One ten-line function written twice, in vexa (public when `exported`)
// and in C, so both compilers get the same work.
inline void WriteTwinFunction(std::ostream& v, std::ostream& c, const std::string& name, bool exported = false) {
  v << (exported ? "public " : "") << "function " << name << "(byval n as integer) as integer\n"
    << "  dim s as integer = 0\n  for j as integer = 1 to n\n    s = s + j * 3\n  next\n  if s > 100 then\n"
    << "    s = s - 1\n  end if\n  return s\nend function\n";
  c << "long " << name << "(long n) {\n  long s = 0;\n  for (long j = 1; j <= n; j++)\n    s = s + j * 3;\n"
    << "  if (s > 100) {\n    s = s - 1;\n  }\n  return s;\n}\n\n";
}

}  // namespace benchcmd
