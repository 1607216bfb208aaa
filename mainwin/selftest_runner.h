// The runner of "--selftest": the suite's table, the check convention every
// self-test follows, the counters and the summary line. The tests themselves
// live in a library of their own above the IDE (tests/selftest) and hand
// their table to the main procedure, so nothing here knows a test by name.
//
// Output contract (other tools read it): one "FAIL [<scale>] <text>" line per
// failed check, the skip lines tests print for checks they cannot make on
// this machine, "<test>: P passed, F failed" after each test's own lines,
// and last "vxEdit [<platform>] selftest: P passed, F failed".
// The exit code is the failed count, clamped at 255.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <span>
#include <string>
#include <string_view>

namespace vx {

// Passed, then failed; zeroed once by the runner and shared by every test.
struct SelfTestCounters {
  int32_t passed = 0;
  int32_t failed = 0;
};

using SelfTestProc = void (*)(SelfTestCounters& counters, float scale);

// One test of the suite in running order. `twice` runs it at scale 1 and
// again at 1.75. A null `proc` is a test this build lacks: it counts as a
// failure, never as a pass.
struct SelfTestEntry {
  const char* name;
  bool twice;
  SelfTestProc proc;
};

// The scale in the shortest text that reads back exactly: "1", "1.75".
std::string ScaleText(float scale);
// "[<scale>] <text>".
std::string ScaleLabel(float scale, std::string_view text);

// Where FAIL and skip lines go; std::cout until set (null sets it back).
void SetSelfTestOutput(std::ostream* out);
std::ostream& SelfTestOutput();

// One check: counts it and prints "FAIL <label>" when `ok` is false. Gives `ok`.
bool SelfTestCheck(SelfTestCounters& counters, float scale, bool ok, std::string_view text);
// A line of its own, for checks a test leaves out on this machine.
void SelfTestNote(std::string_view line);

// Runs every entry of the suite in order, each at its scales, with FAIL lines
// and each test's line (its passed and failed counts, both scales) on `out`.
// A missing test, a test that made no check and an empty suite are failures:
// a run that checked nothing must not read as success.
SelfTestCounters RunSelfTestSuite(std::span<const SelfTestEntry> suite, std::ostream& out);
// Prints the summary line; the exit code (failed count clamped at 255).
int PrintSelfTestSummary(const SelfTestCounters& counters, std::ostream& out);

}  // namespace vx
