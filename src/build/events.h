// The JSON build events a run prints for the build command that drives it:
// one object per line on standard output, each beginning {"event":.
#pragma once

#include <cstdint>
#include <set>
#include <string>

namespace vexa {

struct BuildEventSink {
  // The outcome, set once per run by the diagnostics' finish.
  bool finished = false;
  int32_t exitCode = 0;
  int32_t errorCount = 0;
  int32_t warningCount = 0;
  // Whether event lines are printed (--message-format json).
  bool jsonLines = false;
  // Runtime files already announced in this run.
  std::set<std::string> runtimeLibs;
  // Where the lines go; standard output when null (tests collect them).
  std::string* capture = nullptr;
};

// Writes one event line (the object text without its line feed).
void EmitEventLine(BuildEventSink* sink, const std::string& object);
// {"event":"plan","units":n}
void EventPlan(BuildEventSink* sink, int32_t units);
// {"event":"unit","kind":kind,"unit":name,"status":status}
void EventUnit(BuildEventSink* sink, const std::string& kind, const std::string& unit, const std::string& status);
// {"event":"artifact","kind":kind,"path":path}
void EventArtifact(BuildEventSink* sink, const std::string& kind, const std::string& path);
// {"event":"runtime-lib","path":path}, once per path text in a run.
void EventRuntimeLib(BuildEventSink* sink, const std::string& path);
void SetBuildOutcome(BuildEventSink* sink, int32_t errors, int32_t warnings, int32_t exitCode);

}  // namespace vexa
