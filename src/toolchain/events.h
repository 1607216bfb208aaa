// The JSON build events a run prints for the build command that drives it:
// one object per line on standard output, each beginning {"event":.
#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <vector>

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
  // Every runtime file placed since the command last cleared it, announced
  // before or not: what one compile of a command put beside its output.
  std::set<std::string> runtimeLibsPlaced;
  // Whether this compile announced its plan: a compile restarted by a
  // #cmdline before it made its plan makes it in the restarted run, one
  // restarted later has made it already. Cleared as each compile starts.
  bool planSent = false;
  // The last program announced: the run command starts the file the build
  // wrote, also where a source's #cmdline moved it from the project's.
  std::string lastProgram;
  // Where the lines go; standard output when null (tests collect them).
  std::string* capture = nullptr;
  // The module graph --print-graph collects for the build command: one
  // JSON object per module (once per chain), the root object with the
  // search roots and the package folder, and the -i folders and -d
  // definitions as JSON arrays.
  std::set<std::string> modulesSeen;
  std::vector<std::string> moduleObjects;
  // The folder and package of each module collected, in the same order.
  std::vector<std::string> moduleDirs, modulePackages;
  std::string graphRoot;
  std::string includeDirsJson;
  std::string definesJson;
  // The modules (by chain) whose four documentation files --emit-doc wrote
  // in this command, so that it can tell the pages of modules gone since.
  std::vector<std::string> documentedChains;
};

// Writes one event line (the object text without its line feed).
void EmitEventLine(BuildEventSink* sink, const std::string& object);
// {"event":"plan","units":n}, once per compile (planSent).
void EventPlan(BuildEventSink* sink, int32_t units);
// {"event":"unit","kind":kind,"unit":name,"status":status}
void EventUnit(BuildEventSink* sink, const std::string& kind, const std::string& unit, const std::string& status);
// {"event":"artifact","kind":kind,"path":path}
void EventArtifact(BuildEventSink* sink, const std::string& kind, const std::string& path);
// {"event":"copy","from":from,"path":path}: a built output copied to a
// folder its target names; the IDE runs the first copy's path.
void EventCopy(BuildEventSink* sink, const std::string& from, const std::string& path);
// {"event":"runtime-lib","path":path}, once per path text in a run.
void EventRuntimeLib(BuildEventSink* sink, const std::string& path);
// The JSON array of JSON strings: ["a","b"], [] for none.
std::string JsonStringArray(const std::vector<std::string>& items);
// {"chain":..,"package":..,"dir":..,"files":[..],"imports":[..]} appended
// once per chain; `imports` is written sorted and without duplicates.
void WriteModuleJson(BuildEventSink* sink, const std::string& chain, const std::string& dir,
                     const std::string& package, const std::vector<std::string>& files,
                     std::vector<std::string> imports);
// {"roots":[..],"pkg":..} and the include and definition arrays.
void WriteGraphJson(BuildEventSink* sink, const std::vector<std::string>& roots, const std::string& pkg,
                    const std::vector<std::string>& includeDirs, const std::vector<std::string>& defines);
// The collected graph as one JSON object: {"graph":root,"include":[..],
// "defines":[..],"modules":[..]}; "" when no graph was collected.
std::string GraphJsonText(const BuildEventSink& sink);
void SetBuildOutcome(BuildEventSink* sink, int32_t errors, int32_t warnings, int32_t exitCode);

}  // namespace vexa
