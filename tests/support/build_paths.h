// Where this build keeps its sources, its build folder and the programs the
// tests start. Every test program gets this header first (cmake/vx.cmake)
// and one small file of its own that the build writes with the strings, so
// no other object of the tests holds a path of the checkout: a clone in
// another folder then reuses all of them from the compiler cache.
//
// The names are pointers, not string literals: build a string to append to
// them, std::string(VX_SOURCE_DIR) + "/tests/...".
#pragma once

namespace testsupport {

extern const char* const kSourceDir;
extern const char* const kBinaryDir;
extern const char* const kVxeditExe;
extern const char* const kVexaExe;
extern const char* const kHarnessProbe;

}  // namespace testsupport

#define VX_SOURCE_DIR (::testsupport::kSourceDir)
#define VX_BINARY_DIR (::testsupport::kBinaryDir)
#define VXEDIT_EXE (::testsupport::kVxeditExe)
#define VEXA_EXE (::testsupport::kVexaExe)
#define HARNESS_PROBE (::testsupport::kHarnessProbe)
