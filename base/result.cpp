/*
 * Reports a misuse at its caller's source position on standard error, then aborts the process.
 */
#include "base/result.h"

#include <cstdio>
#include <cstdlib>

namespace vx {

void Panic(const char* text, std::source_location where) {
  std::fprintf(stderr, "%s:%u: panic: %s\n", where.file_name(), static_cast<unsigned>(where.line()), text);
  std::fflush(stderr);
  std::abort();
}

}  // namespace vx
