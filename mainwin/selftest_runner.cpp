/*
 * Runs a table of self-tests against one shared pair of counters and reports in text lines. The
 * suite runner points the output pointer at its stream, calls each entry's procedure at one or two
 * scales, and compares the counters around each call to catch a test that checked nothing. Failed
 * checks and notes reach the stream through that pointer, so a test is handed only counters and a
 * scale.
 */
#include "mainwin/selftest_runner.h"

#include <charconv>
#include <iostream>
#include <ostream>

#include "mainwin/entry.h"
#include "platform/platform.h"

namespace vx {
namespace {

// Borrowed, not owned: a stream set here must stay alive until another one, or null, replaces it.
std::ostream* gOutput = nullptr;

// The count of checks so far; a test that leaves it unchanged checked nothing.
int64_t ChecksMade(const SelfTestCounters& c) { return int64_t(c.passed) + int64_t(c.failed); }

void Fail(SelfTestCounters& counters, float scale, std::string_view text) {
  SelfTestCheck(counters, scale, false, text);
}

}  // namespace

std::string ScaleText(float scale) {
  char buffer[32];
  const auto r = std::to_chars(buffer, buffer + sizeof buffer, scale);
  // to_chars writes no terminating null, so the end of the text comes from r.ptr.
  return std::string(buffer, r.ptr);
}

std::string ScaleLabel(float scale, std::string_view text) {
  std::string label = "[" + ScaleText(scale) + "] ";
  label += text;
  return label;
}

void SetSelfTestOutput(std::ostream* out) { gOutput = out; }

std::ostream& SelfTestOutput() { return gOutput ? *gOutput : std::cout; }

bool SelfTestCheck(SelfTestCounters& counters, float scale, bool ok, std::string_view text) {
  if (ok) {
    ++counters.passed;
    return true;
  }
  ++counters.failed;
  std::ostream& out = SelfTestOutput();
  out << "FAIL " << ScaleLabel(scale, text) << "\n";
  out.flush();
  return false;
}

void SelfTestNote(std::string_view line) {
  std::ostream& out = SelfTestOutput();
  out << line << "\n";
  out.flush();
}

SelfTestCounters RunSelfTestSuite(std::span<const SelfTestEntry> suite, std::ostream& out) {
  std::ostream* previous = gOutput;
  SetSelfTestOutput(&out);
  SelfTestCounters counters;
  if (suite.empty()) Fail(counters, 1.0f, "selftest: this build has no tests");
  for (const SelfTestEntry& entry : suite) {
    const std::string name = entry.name ? entry.name : "?";
    // The counters run on across tests, so each test's line prints differences: 10 passed before
    // and 14 after gives "4 passed".
    const SelfTestCounters before = counters;
    for (float scale : {1.0f, 1.75f}) {
      if (scale != 1.0f && !entry.twice) break;
      if (!entry.proc) {
        // An entry with `twice` set fails here once per scale, so it adds two failures.
        Fail(counters, scale, name + ": not in this build");
        continue;
      }
      const int64_t made = ChecksMade(counters);
      entry.proc(counters, scale);
      if (ChecksMade(counters) == made) Fail(counters, scale, name + ": made no check");
    }
    // A line per test, so a test that is missing or never ran shows by name.
    out << name << ": " << counters.passed - before.passed << " passed, " << counters.failed - before.failed
        << " failed\n";
    out.flush();
  }
  SetSelfTestOutput(previous);
  return counters;
}

int PrintSelfTestSummary(const SelfTestCounters& counters, std::ostream& out) {
  out << "vxEdit [" << PlatformName() << "] selftest: " << counters.passed << " passed, " << counters.failed
      << " failed\n";
  out.flush();
  // Where a process status keeps only its low eight bits, 256 failures unclamped would read as 0,
  // a success.
  return ClampExitCode(counters.failed);
}

}  // namespace vx
