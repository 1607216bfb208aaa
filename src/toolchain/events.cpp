/*
 * Turns the steps of a build into one-line JSON objects and gathers the module graph in the same
 * sink. The event functions hand their object to EmitEventLine, which drops it unless JSON lines
 * are on; the graph functions store finished JSON fragments whatever that switch says, and
 * GraphJsonText joins them. Functions that take the sink by pointer accept null and then do
 * nothing.
 */
#include "src/toolchain/events.h"

#include <algorithm>
#include <utility>

#include "src/toolchain/cache_store.h"
#include "src/base/text.h"

namespace vexa {

void EmitEventLine(BuildEventSink* sink, const std::string& object) {
  if (!sink || !sink->jsonLines) return;
  if (sink->capture) {
    *sink->capture += object + "\n";
    return;
  }
  (void)WriteToStdout(object + "\n");
}

void EventPlan(BuildEventSink* sink, int32_t units) {
  // The flag is set even when JSON lines are off, and the null test must come first because
  // exchange writes through the sink.
  if (!sink || std::exchange(sink->planSent, true)) return;
  EmitEventLine(sink, "{\"event\":\"plan\",\"units\":" + std::to_string(units) + "}");
}

void EventUnit(BuildEventSink* sink, const std::string& kind, const std::string& unit, const std::string& status) {
  EmitEventLine(sink, "{\"event\":\"unit\",\"kind\":" + JsonString(kind) + ",\"unit\":" + JsonString(unit) +
                          ",\"status\":" + JsonString(status) + "}");
}

void EventArtifact(BuildEventSink* sink, const std::string& kind, const std::string& path) {
  // Kept apart from the event line, so the path is known with JSON lines off too.
  if (sink && kind == "exe") sink->lastProgram = path;
  EmitEventLine(sink, "{\"event\":\"artifact\",\"kind\":" + JsonString(kind) + ",\"path\":" + JsonString(path) + "}");
}

void EventCopy(BuildEventSink* sink, const std::string& from, const std::string& path) {
  EmitEventLine(sink, "{\"event\":\"copy\",\"from\":" + JsonString(from) + ",\"path\":" + JsonString(path) + "}");
}

void EventRuntimeLib(BuildEventSink* sink, const std::string& path) {
  // Recorded before the once-per-run test: after this set is cleared, a path placed again returns
  // here although no second event goes out.
  if (sink) sink->runtimeLibsPlaced.insert(path);
  if (!sink || !sink->runtimeLibs.insert(path).second) return;
  EmitEventLine(sink, "{\"event\":\"runtime-lib\",\"path\":" + JsonString(path) + "}");
}

std::string JsonStringArray(const std::vector<std::string>& items) {
  std::string out = "[";
  for (size_t i = 0; i < items.size(); ++i) out += (i ? "," : "") + JsonString(items[i]);
  return out + "]";
}

void WriteModuleJson(BuildEventSink* sink, const std::string& chain, const std::string& dir,
                     const std::string& package, const std::vector<std::string>& files,
                     std::vector<std::string> imports) {
  // The first call for a chain wins. Past this test the three lists grow together, so one index
  // names the same module in each.
  if (!sink || !sink->modulesSeen.insert(chain).second) return;
  sink->moduleDirs.push_back(dir);
  sink->modulePackages.push_back(package);
  // unique drops only equal neighbours, hence the sort: b, a, b becomes a, b, b and then a, b.
  std::sort(imports.begin(), imports.end());
  imports.erase(std::unique(imports.begin(), imports.end()), imports.end());
  sink->moduleObjects.push_back("{\"chain\":" + JsonString(chain) + ",\"package\":" + JsonString(package) +
                                ",\"dir\":" + JsonString(dir) + ",\"files\":" + JsonStringArray(files) +
                                ",\"imports\":" + JsonStringArray(imports) + "}");
}

void WriteGraphJson(BuildEventSink* sink, const std::vector<std::string>& roots, const std::string& pkg,
                    const std::vector<std::string>& includeDirs, const std::vector<std::string>& defines) {
  if (!sink) return;
  sink->graphRoot = "{\"roots\":" + JsonStringArray(roots) + ",\"pkg\":" + JsonString(pkg) + "}";
  sink->includeDirsJson = JsonStringArray(includeDirs);
  sink->definesJson = JsonStringArray(defines);
}

std::string GraphJsonText(const BuildEventSink& sink) {
  // The root text is never empty once WriteGraphJson has run, so modules gathered without it yield
  // no graph.
  if (sink.graphRoot.empty()) return "";
  std::string modules = "[";
  for (size_t i = 0; i < sink.moduleObjects.size(); ++i) modules += (i ? "," : "") + sink.moduleObjects[i];
  return "{\"graph\":" + sink.graphRoot + ",\"include\":" + sink.includeDirsJson + ",\"defines\":" +
         sink.definesJson + ",\"modules\":" + modules + "]}";
}

void SetBuildOutcome(BuildEventSink* sink, int32_t errors, int32_t warnings, int32_t exitCode) {
  if (!sink) return;
  sink->finished = true;
  sink->exitCode = exitCode;
  sink->errorCount = errors;
  sink->warningCount = warnings;
}

}  // namespace vexa
