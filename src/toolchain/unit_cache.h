// The unit cache of a run: the plan of unit builds, cache keys, hits and
// misses, and storing what a unit built. What runs the compiler for missed
// units, and the link record, are the driver's (src/driver/unit_builds.h).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "src/run/options.h"

namespace vexa {

struct CompilerContext;
struct Diagnostic;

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
  TextList unitInterfaces;     // per unit: a module's interface text ("" for a root unit)
  std::vector<int32_t> unitStates;
  int32_t lastEmitted = 0;
  bool storePending = false;
};

void FreeUnitPlan(UnitPlan& plan);

// The argument signature of a run: the arguments that change an object.
std::string UnitArgSignature(const CompilerContext& c);
// The folders an #include searches, one "include <absolute folder>" line
// each, in search order. They belong to a key because the arguments do not
// say them all: the default folder comes from VEXA_INCLUDE or the compiler's
// place, and a relative -i is relative to the folder the build starts in.
// Only files a unit found or probed are stamped, so a header that another
// folder list would find first is seen only through this text. The same
// goes for a #cinclude: clang adds the folders these variables name, and
// each one set gives a "c-env <name> <value>" line.
inline constexpr const char* kCHeaderSearchVariables[] = {"CPATH", "C_INCLUDE_PATH", "INCLUDE", "VCToolsInstallDir",
                                                          "WindowsSdkDir"};
std::string IncludeFoldersKeyText(const CompilerContext& c);
// The key text of a unit's cache entry. `first`: the unit is the run's
// first, whose #cmdline is honoured (a later one's is warned of).
std::string UnitCacheKey(CompilerContext& c, const UnitPlan& plan, int32_t file, bool holdsMain, bool first);
// True when the unit's object is taken from the cache: the object joins the
// link inputs and its link requirements the run's. With -v explains itself,
// naming the unit by `label` ("unit <file name>" when empty) and saying
// `how` it came to be there: "hit", or the parallel job that just built it.
bool UnitCacheHit(CompilerContext& c, const UnitPlan& plan, int32_t file, const std::string& key,
                  TextList& linkInputs, const std::string& label = "", const std::string& how = "hit");
// With -v, why the unit (named by `label`, else "unit <file name>") was
// not found in the cache.
void ExplainUnitMiss(CompilerContext& c, const UnitPlan& plan, int32_t file, const std::string& key,
                     const std::string& label = "");
// Whether the unit's cache entry for `key` is whole and its files unchanged;
// when it is, `objectStamp` (if given) gets its object's content stamp.
bool UnitEntryValid(const UnitPlan& plan, const std::string& key, std::string* objectStamp = nullptr);
// One file of the entry for `key`, read as the entry's checks read it (no
// link followed, its hash as stored); false when it is missing or differs.
bool ReadUnitEntryFile(const UnitPlan& plan, const std::string& key, const std::string& name, std::string& out);
// Remembers a compiled unit for storing once its object exists; a module
// keeps its interface text with it ("iface.vxi").
void NoteUnitForStore(UnitPlan& plan, const std::string& name, const std::string& key, const std::string& object,
                      const std::string& deps, const std::string& libs, const std::string& interfaceText = "",
                      const std::string& warnings = "");
// The warnings a unit gave, as its cache entry keeps them ("warnings.txt"):
// one line per warning with its id, file, place and message. A hit reports
// them again.
std::string CachedWarningsText(const CompilerContext& c, const std::vector<Diagnostic>& warnings);
// Why the warnings cannot be reported again as this run reports them, ""
// when they can: a hit would give them without their place or their notes.
std::string UnrepeatableWarnings(const CompilerContext& c, const std::vector<Diagnostic>& warnings);
void ReportCachedWarnings(CompilerContext& c, const std::string& text);
// Writes the entries of the noted units whose objects exist, and names the
// stored objects in the link inputs in place of the temporary ones (which
// the link still reads, LinkedObjectPath).
void StoreUnitCacheEntries(CompilerContext& c, UnitPlan& plan, TextList& linkInputs);
// The file the link reads for a link input: the run's hold on a cached
// object (CompilerContext::heldObjects), else the input itself.
std::string LinkedObjectPath(const CompilerContext& c, const std::string& object);
// The link requirements a unit added, as the entry's libs.txt holds them.
std::string LinkRequirementsText(const CompilerContext& c, size_t libs, size_t paths, size_t files, bool mt);

// The module cache root: VEXA_MODCACHE, else the user cache folder's
// "modcache"; "" when none is known.
std::string ModCacheRootDir();
// The root to read and write: made 0700 when missing, used only when it is
// this user's and nobody else can write it. "" (with a note on why, once per
// run) when caching is off.
std::string UsableModCacheRoot(CompilerContext& c);
// With -v, one line of the unit builds' account on standard output.
void ExplainUnitBuild(const CompilerContext& c, const std::string& line);

}  // namespace vexa
