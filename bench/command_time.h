// Timing a whole command as a user would start it, and the generated work,
// for the benchmarks that compare this build's tools with clang.
#pragma once

#include <sys/wait.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ostream>
#include <string>

namespace benchcmd {

// The wall-clock seconds the command took; a failure is printed, not hidden.
inline double Seconds(const std::string& command) {
  auto start = std::chrono::steady_clock::now();
  int status = std::system(command.c_str());
  double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) std::printf("  (command failed: %s)\n", command.c_str());
  return s;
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
