/*
 * Builds each build event as the text of one JSON object and passes it to EmitEventLine, which
 * alone decides whether and where it is written. The run's outcome is only stored in the sink and
 * prints nothing. With a null sink every function here has no effect.
 */
#include "src/build/events.h"

#include <cstdio>

#include "src/build/cache_store.h"

namespace vexa {

void EmitEventLine(BuildEventSink* sink, const std::string& object) {
  if (!sink || !sink->jsonLines) return;
  if (sink->capture) {
    *sink->capture += object + "\n";
    return;
  }
  std::string line = object + "\n";
  std::fwrite(line.data(), 1, line.size(), stdout);
  // Output to a pipe is usually block-buffered, so without this flush the driving command would
  // see events late.
  std::fflush(stdout);
}

void EventPlan(BuildEventSink* sink, int32_t units) {
  EmitEventLine(sink, "{\"event\":\"plan\",\"units\":" + std::to_string(units) + "}");
}

void EventUnit(BuildEventSink* sink, const std::string& kind, const std::string& unit, const std::string& status) {
  // JsonString has to supply the quotes around each value, since the literals here add none.
  EmitEventLine(sink, "{\"event\":\"unit\",\"kind\":" + JsonString(kind) + ",\"unit\":" + JsonString(unit) +
                          ",\"status\":" + JsonString(status) + "}");
}

void EventArtifact(BuildEventSink* sink, const std::string& kind, const std::string& path) {
  EmitEventLine(sink, "{\"event\":\"artifact\",\"kind\":" + JsonString(kind) + ",\"path\":" + JsonString(path) + "}");
}

void EventRuntimeLib(BuildEventSink* sink, const std::string& path) {
  // insert().second is false for a path already in the set. The path is recorded even when
  // jsonLines is off.
  if (!sink || !sink->runtimeLibs.insert(path).second) return;
  EmitEventLine(sink, "{\"event\":\"runtime-lib\",\"path\":" + JsonString(path) + "}");
}

void SetBuildOutcome(BuildEventSink* sink, int32_t errors, int32_t warnings, int32_t exitCode) {
  if (!sink) return;
  sink->finished = true;
  sink->exitCode = exitCode;
  sink->errorCount = errors;
  sink->warningCount = warnings;
}

}  // namespace vexa
