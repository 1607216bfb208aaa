/*
 * Stops a run by exception or by process exit, chosen by a flag that each thread holds for itself
 * and that starts false.
 */
#include "src/base/fatal.h"

#include <cstdio>
#include <cstdlib>

namespace vexa {

static thread_local bool t_unwind = false;

bool FatalStopsUnwind() { return t_unwind; }
void SetFatalStopsUnwind(bool on) { t_unwind = on; }

void FatalStop(int status, const std::string& line, bool toStderr) {
  if (t_unwind) throw CompilerStop{status, line};
  std::FILE* f = toStderr ? stderr : stdout;
  std::fwrite(line.data(), 1, line.size(), f);
  std::fflush(f);
  // _Exit need not flush stdio buffers, so both streams are flushed first.
  std::fflush(stdout);
  std::fflush(stderr);
  std::_Exit(status);
}

}  // namespace vexa
