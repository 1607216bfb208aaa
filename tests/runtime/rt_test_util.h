// Helpers for the runtime's tests: descriptors over literals, reading a
// temporary result into a std::string (releasing it), capturing PRINT.
#pragma once

#include <cstdio>
#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "vxrt.h"

namespace vxrt_test {

// A temporary descriptor over a literal, as generated code passes literals.
inline VxStr* Lit(const char* s) { return vx_StrAllocTempDescZEx(s, static_cast<intptr_t>(std::strlen(s))); }

inline std::string Text(const VxStr* d) {
  if (!d || !d->data) return "";
  return std::string(d->data, static_cast<size_t>(static_cast<uint64_t>(d->len) & ~(uint64_t{1} << 63)));
}

// The text of a runtime result; the temporary is released as a consumer would.
inline std::string Take(VxStr* d) {
  std::string s = Text(d);
  vx_hStrDelTemp(d);
  return s;
}

// The length bit that marks a descriptor whose buffer is fixed (a fixed-length
// string), not owned by the descriptor.
inline constexpr intptr_t kFixed = static_cast<intptr_t>(uint64_t{1} << 63);

inline bool IsTemp(const VxStr* d) { return (static_cast<uint64_t>(d->len) >> 63) != 0; }

// Runs f with standard output captured and returns what it printed.
template <class F>
std::string Printed(F f) {
  std::fflush(stdout);
  ::testing::internal::CaptureStdout();
  f();
  std::fflush(stdout);
  return ::testing::internal::GetCapturedStdout();
}

}  // namespace vxrt_test
