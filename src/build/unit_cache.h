// The unit builds of a run: the unit cache, and the link record that lets
// an unchanged program skip its link.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "src/driver/options.h"

namespace vexa {

struct CompilerContext;

// One run's plan of unit builds.
struct UnitPlan {
  std::string cacheDir;        // "" when the unit cache is off
  std::string argSignature;    // the arguments that change a unit's object
  TextList unitNames;          // per unit: name
  TextList unitKeys;           // per unit: cache key text
  TextList unitObjects;        // per unit: object path
  TextList unitStamps;         // per unit: stamps of the files it read
  TextList unitLibraries;      // per unit: link requirements text
  TextList unitWarnings;       // per unit: the diagnostics it gave, replayed on a hit
  TextList unitStatus;         // per unit: the status word of its event
  TextList unitKinds;          // per unit: "module" or "root"
  std::vector<int32_t> unitStates;
  int32_t lastEmitted = 0;
  bool storePending = false;
};

void FreeUnitPlan(UnitPlan& plan);

// The module cache root: VEXA_MODCACHE, else the user cache folder's
// "modcache"; "" when none is known.
std::string ModCacheRootDir();
// The root to read and write: made 0700 when missing, used only when it is
// this user's and nobody else can write it. "" (with a note on why, once per
// run) when caching is off.
std::string UsableModCacheRoot(CompilerContext& c);

// The link record of the run's output, "" when the run keeps none.
std::string LinkRecordText(CompilerContext& c, const UnitPlan& plan, const TextList& arguments,
                           const TextList& linkInputs);
// Where the record of an output is stored: <root>/links/<hash>.link.
std::string LinkRecordPath(CompilerContext& c, const std::string& output);
bool LinkIsUpToDate(CompilerContext& c, const std::string& record);
void StoreLinkRecord(CompilerContext& c, const std::string& record, bool linkSucceeded);

}  // namespace vexa
